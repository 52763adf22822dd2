// TUnitLink: the serial port, the 55 ms tick, transfers, the port watch, and their signals.
#include "unit/UnitLink.h"

#include <QTimer>

#include "PortDiagnosis.h"
#include "PortSystem.h"
#include "PortsSection.h"
#include "QtSerialPort.h"

namespace {

TUnitLink::SerialPortFactory& PortFactory() {
    static TUnitLink::SerialPortFactory factory;
    return factory;
}

} // namespace

std::optional<std::string> TUnitLink::ConfiguredDevice(int portIndex) {
    return dorv::ConfiguredPortDevice(dorv::ComPortName(portIndex));
}

void TUnitLink::SetSerialPortFactory(SerialPortFactory factory) {
    PortFactory() = std::move(factory);
}

std::unique_ptr<dorv::SerialPort> TUnitLink::MakeSerialPort() {
    if (PortFactory())
        return PortFactory()();
    return std::make_unique<dorv::QtSerialPort>();
}

TUnitLink::TUnitLink(dorv::ParameterImage& image, QObject* parent)
    : QObject(parent), sequencer_(*port_, image) {
    setObjectName(QStringLiteral("UnitLink"));
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(TimerInterval);
    connect(timer1_, &QTimer::timeout, this, &TUnitLink::OnTick);
    portWatch_ = new QTimer(this);
    portWatch_->setObjectName(QStringLiteral("PortWatch"));
    portWatch_->setInterval(PortWatchMs);
    connect(portWatch_, &QTimer::timeout, this, &TUnitLink::WatchForDevice);
}

TUnitLink::~TUnitLink() = default;

void TUnitLink::OpenPortAtStart() {
    if (!ConfiguredDevice(portIndex_)) {
        // No device chosen yet for this COM number: the one USB adapter is taken, several are
        // left to the user's choice.
        const auto decision = dorv::DecideAutoMap(std::nullopt, dorv::PresentSerialDevices());
        if (decision.What == dorv::AutoMapDecision::Action::Map &&
            dorv::StorePortDevice(dorv::ComPortName(portIndex_),
                                  dorv::StoredNameOf(decision.Device))
                .Ok)
            emit DeviceMapped(portIndex_, decision.Device.Path);
        else if (decision.What == dorv::AutoMapDecision::Action::Several)
            emit SeveralDevicesFound();
    }
    OpenPort();
}

void TUnitLink::OpenPort() {
    portWatch_->stop();
    device_ = dorv::ComDevicePath(portIndex_, ConfiguredDevice(portIndex_));
    dorv::ComOpenResult result = dorv::OpenComPort(*port_, device_);
    if (result.Opened) {
        emit PortOpened(portIndex_);
        return;
    }
    dorv::DiagnoseComOpen(result);
    emit PortNotOpened(portIndex_, result);
}

void TUnitLink::ClosePort() {
    dorv::CloseComPort(*port_);
}

void TUnitLink::ReopenPort() {
    ClosePort();
    OpenPort();
}

void TUnitLink::ChoosePort(int chosen) {
    portIndex_ = dorv::PortIndexAfterChoice(portIndex_, chosen);
    ReopenPort();
}

dorv::FileWriteResult TUnitLink::MapDevice(const dorv::SerialDevice& device) {
    return dorv::StorePortDevice(dorv::ComPortName(portIndex_), dorv::StoredNameOf(device));
}

bool TUnitLink::WatchingForDevice() const {
    return portWatch_->isActive();
}

// One stat a second; when the node is back, the port is opened again quietly and the tick's
// polling takes up from there.
void TUnitLink::WatchForDevice() {
    if (port_->IsOpen()) {
        portWatch_->stop();
        return;
    }
    if (!dorv::DeviceNodeExists(device_))
        return;
    if (port_->Open(device_) != dorv::PortOpenError::None)
        return; // not ready yet (the node appears before its permissions are set): next second
    portWatch_->stop();
    emit DeviceBack(device_);
}

void TUnitLink::Start() {
    timer1_->start();
}

void TUnitLink::OnTick() {
    Tell(sequencer_.Tick());
    if (port_->DeviceLost() && !portWatch_->isActive()) {
        portWatch_->start();
        emit DeviceLost();
    }
    emit Ticked();
}

void TUnitLink::Tell(const dorv::TransferEvents& events) {
    if (events.Monitor)
        emit LiveValuesReceived(*events.Monitor);
    if (events.Identity)
        emit IdentityReceived(*events.Identity);
    if (events.ImageChanged)
        emit ImageTaken();
    if (events.ImageFromUnit)
        emit ReadStarted();
    if (events.VersionMismatch)
        emit VersionMismatchFound(*events.VersionMismatch);
    if (events.EditorBeforeRead)
        emit ReadReplacedImage(*events.EditorBeforeRead);
    if (events.UnitCopy)
        emit UnitCopyReady(*events.UnitCopy);
    if (events.Outcome)
        emit PassEnded(*events.Outcome);
}

void TUnitLink::StartRead() {
    Tell(sequencer_.StartRead());
    emit DisplayChanged();
}

void TUnitLink::StartVerify() {
    sequencer_.StartVerify();
    emit DisplayChanged();
}

void TUnitLink::StartProgram() {
    if (sequencer_.Paused()) {
        programWhenResumed_ = true;
        return;
    }
    sequencer_.StartProgramming();
    emit DisplayChanged();
}

bool TUnitLink::RequestUnitCopy() {
    if (sequencer_.State().Mode == dorv::TransferMode::Idle) {
        sequencer_.StartUnitCopyRead();
        emit DisplayChanged();
    }
    return sequencer_.UnitCopyRunning();
}

void TUnitLink::StopTransfer() {
    sequencer_.StopTransfer();
    emit DisplayChanged();
}

bool TUnitLink::TransferRunning() const {
    const dorv::TransferMode mode = sequencer_.State().Mode;
    return mode == dorv::TransferMode::Program || mode == dorv::TransferMode::Verify;
}

void TUnitLink::VersionMismatchBoxClosed() {
    sequencer_.VersionMismatchBoxClosed();
    emit DisplayChanged();
}

void TUnitLink::SetPaused(bool paused) {
    sequencer_.SetPaused(paused);
    if (paused || !programWhenResumed_)
        return;
    programWhenResumed_ = false;
    StartProgram();
}

void TUnitLink::ShowMessage(dorv::MessageId message, const std::string& suffix, int ticks,
                            dorv::StatusColour colour) {
    sequencer_.ShowMessage(message, suffix, ticks, colour);
    emit DisplayChanged();
}
