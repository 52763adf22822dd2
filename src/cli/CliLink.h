// The command line's link: the port, the image and the sequencer, ticked every 55 ms.
#pragma once

#include "ComPort.h"
#include "QtSerialPort.h"
#include "TransferSequencer.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace dorv::cli {

// How a transfer pass ended.
// RepliesDisagree: a unit copy got no two readings of a block that agreed.
enum class PassResult { Ok, Failed, VersionMismatch, Stopped, DeviceLost, RepliesDisagree };

// Set from the SIGINT and SIGTERM handler: the signal that asks the program to stop, or 0.
int StopSignal();
// Installs the handlers of SIGINT and SIGTERM that set StopSignal().
void InstallStopHandlers();

// What the tick loop waits on between two ticks, and the time the commands go by.
class TickClock {
public:
    virtual ~TickClock() = default;
    // A run of ticks begins: the first is due one period from now.
    virtual void Start() = 0;
    // Returns once the next tick is due; the sequencer and its port tell what the link waits for.
    virtual void AwaitTick(const TransferSequencer& sequencer, SerialPort& port) = 0;
    // Milliseconds since the clock was made, on this clock.
    virtual qint64 ElapsedMs() const = 0;
};

// The program's clock: a tick every TickPeriodMs of real time, as in the window; received bytes
// reach the port while it waits.
class TickTimer final : public TickClock {
public:
    TickTimer();
    void Start() override;
    void AwaitTick(const TransferSequencer& sequencer, SerialPort& port) override;
    qint64 ElapsedMs() const override;

private:
    QTimer timer_;
    QElapsedTimer elapsed_;
};

// How a link runs: its clock, and whether its progress goes to a terminal (a bar redrawn in
// place) or elsewhere (a line for each step).
struct LinkSetup {
    TickClock& Clock;
    bool ProgressOnTerminal = false;
};

// The device --port names: COMn through DORV.ini [PORTS] (as the window maps it), else the text
// itself.
std::string ResolvePortArgument(const std::string& port);

class CliLink {
public:
    // The program's link is on a QSerialPort; benchmarks give a scripted port.
    explicit CliLink(const LinkSetup& setup,
                     std::unique_ptr<SerialPort> port = std::make_unique<QtSerialPort>());
    ~CliLink();
    CliLink(const CliLink&) = delete;
    CliLink& operator=(const CliLink&) = delete;

    // Opens the device; on failure the result carries its diagnosis.
    ComOpenResult Open(const std::string& device);

    // Ticks as the clock says, calling onTick after each tick, until it returns true (true), a
    // stop signal comes (false) or maxTicks have passed (false).
    bool RunTicks(const std::function<bool(const TransferEvents&)>& onTick, int maxTicks);

    // Runs a Program (with its verify) or Read (with its verify) pass to its end; progress goes
    // to standard error.
    PassResult RunPass(TransferMode mode);

    // Reads the unit's whole image as it is (nothing normalised), each block until two readings
    // agree, into copy; progress goes to standard error. The format version is not checked here.
    PassResult RunUnitCopy(std::optional<ParameterImage>& copy);

    TickClock& Clock() const { return clock_; }

private:
    TickClock& clock_;
    std::unique_ptr<SerialPort> port_;

public:
    SerialPort& Port;
    ParameterImage Image;
    std::string VersionSuffix; // after VersionMismatch: "  PC-56, IGN-55"
    TransferSequencer Sequencer{Port, Image};
    int TicksRun = 0; // ticks since the link was made

private:
    void ShowProgress(bool final);
    bool progressOnTerminal_;
    std::string lastProgress_;
};

} // namespace dorv::cli
