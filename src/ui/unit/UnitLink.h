// TUnitLink: the unit's link as a part: the serial port, the 55 ms tick, the transfers, the port
// watch; it tells in signals what happened on the line.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ComPort.h"
#include "FileSystem.h"
#include "Monitor.h"
#include "ParameterImage.h"
#include "PortDiagnosis.h"
#include "SerialPort.h"
#include "TransferSequencer.h"

class QTimer;

// Owns the port of a COM number (DORV.ini's [PORTS] COMn, else /dev/ttyS<n-1>), the tick timer
// (Timer1) that drives the sequencer, and the port watch that reopens a device that went away.
// The start commands of Read, Verify and Program and the unit copy go through it; what a tick
// or a command brought is emitted as signals, in the order the sequencer reports it: live
// values, identity, the image taken from the unit, a version mismatch, a Read's image before,
// the unit's copy, the end of a pass; then DeviceLost when the device went away, and Ticked.
class TUnitLink : public QObject {
    Q_OBJECT
public:
    static constexpr int TimerInterval = dorv::TickPeriodMs;
    static constexpr int PortWatchMs = 1000; // the port watch's look for a device that went

    // Makes the serial port of each link made from now on. The program's port is a
    // dorv::QtSerialPort; tests give a scripted one. An empty factory restores the program's.
    using SerialPortFactory = std::function<std::unique_ptr<dorv::SerialPort>()>;
    static void SetSerialPortFactory(SerialPortFactory factory);

    // The sequencer transfers image (the edit session's); the port stays closed until OpenPort.
    TUnitLink(dorv::ParameterImage& image, QObject* parent);
    ~TUnitLink() override;

    // --- The port ---
    // The COM number in use, minus one (COM1 is 0); kept between runs by the settings.
    int PortIndex() const { return portIndex_; }
    void SetPortIndex(int portIndex) { portIndex_ = portIndex; }
    // Opens the device of PortIndex: PortOpened, or PortNotOpened with the diagnosed reason.
    void OpenPort();
    // OpenPort at start-up: with no [PORTS] entry for PortIndex and exactly one USB serial
    // device present, that device is mapped first (DeviceMapped); with several, none is
    // (SeveralDevicesFound).
    void OpenPortAtStart();
    void ClosePort();
    // Closes the port and opens the device of PortIndex again.
    void ReopenPort();
    // Com > Com n: the port chosen from the list (one outside it keeps the current), reopened.
    void ChoosePort(int chosen);
    // Maps device to the current COM number in [PORTS] by its stable name (ReopenPort opens it).
    dorv::FileWriteResult MapDevice(const dorv::SerialDevice& device);
    // The device DORV.ini's [PORTS] section gives for the COM number portIndex, if any.
    static std::optional<std::string> ConfiguredDevice(int portIndex);
    // The device last opened or tried.
    const std::string& Device() const { return device_; }
    bool PortOpen() const { return port_->IsOpen(); }
    // The device went away under the open port, and the watch looks for it once a second.
    bool WatchingForDevice() const;
    dorv::SerialPort& Port() { return *port_; }

    // --- The tick ---
    // Starts the 55 ms tick.
    void Start();
    QTimer* TickTimer() const { return timer1_; }

    // --- Transfers ---
    // Read: the unit's image replaces the editor's (ReadStarted, then on later ticks).
    void StartRead();
    // Verify and Program send the image as it stands: the caller packs and normalises first.
    void StartVerify();
    // A Program asked for while the link is paused starts when the pause ends.
    void StartProgram();
    // Reads the unit's whole image into a copy (UnitCopyReady) unless one is being read already:
    // one copy serves everyone who asks while it runs. True when a copy is on its way (a paused
    // link, or one running another pass, starts none).
    bool RequestUnitCopy();
    // Ends a running pass as a failed one.
    void StopTransfer();
    // A Program or Verify pass is running: the unit would be left half written or unchecked.
    bool TransferRunning() const;
    // The version-mismatch box was closed: the link is idle again and the message goes.
    void VersionMismatchBoxClosed();
    // Paused (while a log is replayed), nothing is sent to the unit; a Program asked for
    // meanwhile starts when the pause ends.
    void SetPaused(bool paused);
    // Shows a message of the caller's own on the transfer line for ticks ticks (DisplayChanged).
    void ShowMessage(dorv::MessageId message, const std::string& suffix, int ticks,
                     dorv::StatusColour colour = dorv::StatusColour::Normal);

    dorv::TransferSequencer& Sequencer() { return sequencer_; }
    const dorv::TransferSequencer& Sequencer() const { return sequencer_; }
    const dorv::TransferDisplay& Display() const { return sequencer_.Display(); }

public slots:
    // Timer1: one tick of the sequencer, and its signals.
    void OnTick();

signals:
    // An accepted monitor frame's values.
    void LiveValuesReceived(const dorv::MonitorValues& values);
    // The unit's version, date and time, from its identity block.
    void IdentityReceived(const dorv::IdentityTexts& identity);
    // A transfer changed the image (blocks taken from the unit, normalised): show it again.
    void ImageTaken();
    // A Read started: the image no longer comes from a file.
    void ReadStarted();
    // The unit's program has another parameter format version; until VersionMismatchBoxClosed
    // the link stays idle.
    void VersionMismatchFound(const dorv::VersionMismatch& mismatch);
    // A Read replaced the image's parameters; before is the image just before.
    void ReadReplacedImage(const dorv::ParameterImage& before);
    // The unit's whole image, read into a copy (RequestUnitCopy).
    void UnitCopyReady(const dorv::ParameterImage& copy);
    // A pass ended, well or not.
    void PassEnded(const dorv::PassOutcome& outcome);
    // The transfer line changed by a command (a tick's change shows with Ticked).
    void DisplayChanged();
    // The device went away under the open port; DeviceBack when it was reopened.
    void DeviceLost();
    void DeviceBack(const std::string& device);
    // OpenPort's outcome; result tells the device and why it failed.
    void PortOpened(int portIndex);
    void PortNotOpened(int portIndex, const dorv::ComOpenResult& result);
    // OpenPortAtStart mapped the one USB serial device present to the COM number.
    void DeviceMapped(int portIndex, const std::string& device);
    // OpenPortAtStart found several USB serial devices and mapped none.
    void SeveralDevicesFound();
    // A tick has ended: its signals are out.
    void Ticked();

private:
    static std::unique_ptr<dorv::SerialPort> MakeSerialPort();
    void Tell(const dorv::TransferEvents& events);
    void WatchForDevice();

    std::unique_ptr<dorv::SerialPort> port_ = MakeSerialPort();
    dorv::TransferSequencer sequencer_;
    QTimer* timer1_ = nullptr;
    QTimer* portWatch_ = nullptr;
    int portIndex_ = 1;
    std::string device_;
    bool programWhenResumed_ = false;
};
