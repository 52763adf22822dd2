// The command line's link: opening, the tick loop and the program's 55 ms clock, passes with
// progress, stop signals.
#include "CliLink.h"

#include "PortDiagnosis.h"
#include "PortSystem.h"
#include "PortsSection.h"

#include <QEventLoop>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <iostream>

namespace dorv::cli {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
    stopSignal = signal;
}

const char* PassName(MessageId message) {
    switch (message) {
    case MessageId::MsgProgramming:
        return "programming";
    case MessageId::MsgVerifying:
        return "verifying";
    case MessageId::MsgReading:
        return "reading";
    default:
        return nullptr;
    }
}

// A pass (with its verify) ended well: the sequencer is idle and shows Verifying: OK, or, after
// a Program pass, Programming: OK (its idle step shows that in the very tick the verify ends),
// or, after a unit copy, Reading: OK.
bool PassEndedOk(const TransferSequencer& s) {
    const TransferDisplay& d = s.Display();
    const bool okMessage = d.Message == MessageId::MsgVerifying ||
                           (d.Message == MessageId::MsgReading && s.Pass() == PassKind::UnitCopy) ||
                           (d.Message == MessageId::MsgProgramming && s.State().ProgrammedOk);
    return s.State().Mode == TransferMode::Idle && okMessage && d.Suffix == ": OK" &&
           d.Colour == StatusColour::Normal;
}

} // namespace

int StopSignal() {
    return stopSignal;
}

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

TickTimer::TickTimer() {
    timer_.setTimerType(Qt::PreciseTimer);
    elapsed_.start();
}

void TickTimer::Start() {
    timer_.start(TickPeriodMs);
}

void TickTimer::AwaitTick(const TransferSequencer&, SerialPort&) {
    QEventLoop loop;
    QObject::connect(&timer_, &QTimer::timeout, &loop, &QEventLoop::quit);
    loop.exec();
}

qint64 TickTimer::ElapsedMs() const {
    return elapsed_.elapsed();
}

std::string ResolvePortArgument(const std::string& port) {
    if (const auto index = PortIndexOfComName(port))
        return ComDevicePath(*index, ConfiguredPortDevice(ComPortName(*index)));
    return port;
}

CliLink::CliLink(const LinkSetup& setup, std::unique_ptr<SerialPort> port)
    : clock_(setup.Clock), port_(std::move(port)), Port(*port_),
      progressOnTerminal_(setup.ProgressOnTerminal) {
    SetDefaultParameters(Image);
}

CliLink::~CliLink() {
    CloseComPort(Port);
}

ComOpenResult CliLink::Open(const std::string& device) {
    ComOpenResult result = OpenComPort(Port, device);
    DiagnoseComOpen(result);
    return result;
}

bool CliLink::RunTicks(const std::function<bool(const TransferEvents&)>& onTick, int maxTicks) {
    if (StopSignal() != 0)
        return false;
    clock_.Start();
    for (int ticks = 1;; ++ticks) {
        clock_.AwaitTick(Sequencer, Port);
        if (StopSignal() != 0 || ticks > maxTicks)
            return false;
        ++TicksRun;
        if (onTick(Sequencer.Tick()))
            return true;
    }
}

PassResult CliLink::RunPass(TransferMode mode) {
    if (mode == TransferMode::Program)
        Sequencer.StartProgramming();
    else if (mode == TransferMode::Read)
        Sequencer.StartRead();
    else
        Sequencer.StartVerify();
    bool mismatch = false;
    // Each of 16 frames may be sent five times, each waiting four ticks: a bound with room.
    constexpr int PassTickLimit = 2 * BlockCount * MaxSends * TimeoutTicks + 40;
    const bool ended = RunTicks(
        [&](const TransferEvents& events) {
            if (events.VersionMismatch) {
                mismatch = true;
                VersionSuffix = events.VersionMismatch->Suffix;
            }
            ShowProgress(false);
            return Sequencer.State().Mode == TransferMode::Idle;
        },
        PassTickLimit);
    ShowProgress(true);
    if (!ended) {
        Sequencer.StopTransfer();
        return StopSignal() != 0 ? PassResult::Stopped : PassResult::Failed;
    }
    if (mismatch)
        return PassResult::VersionMismatch;
    if (Port.DeviceLost())
        return PassResult::DeviceLost;
    return PassEndedOk(Sequencer) ? PassResult::Ok : PassResult::Failed;
}

PassResult CliLink::RunUnitCopy(std::optional<ParameterImage>& copy) {
    Sequencer.StartUnitCopyRead();
    std::optional<PassOutcome> outcome;
    // Eight blocks, each read up to MaxUnitCopyReadings times, each reading sent up to five
    // times four ticks apart: a bound with room.
    constexpr int CopyTickLimit = BlockCount * MaxUnitCopyReadings * MaxSends * TimeoutTicks + 40;
    const bool ended = RunTicks(
        [&](const TransferEvents& events) {
            if (events.UnitCopy)
                copy = events.UnitCopy;
            outcome = events.Outcome;
            ShowProgress(false);
            return outcome.has_value();
        },
        CopyTickLimit);
    ShowProgress(true);
    if (!ended) {
        Sequencer.StopTransfer();
        return StopSignal() != 0 ? PassResult::Stopped : PassResult::Failed;
    }
    if (Port.DeviceLost())
        return PassResult::DeviceLost;
    if (outcome->RepliesDisagreed)
        return PassResult::RepliesDisagree;
    return outcome->Ok && copy ? PassResult::Ok : PassResult::Failed;
}

// A bar redrawn in place on a terminal; otherwise a plain line whenever the step changes. The
// last line of a pass says how it ended.
void CliLink::ShowProgress(bool final) {
    const TransferDisplay& d = Sequencer.Display();
    const bool ok = final && PassEndedOk(Sequencer);
    // A Program pass ends showing Programming: OK; its last step was the verify.
    const char* name =
        ok && d.Message == MessageId::MsgProgramming ? "verifying" : PassName(d.Message);
    std::string line;
    if (name != nullptr) {
        const int width = 20;
        const int position = ok ? d.ProgressMaximum : d.ProgressPosition;
        const int filled = d.ProgressMaximum > 0 ? width * position / d.ProgressMaximum : 0;
        char text[96];
        std::snprintf(text, sizeof text, "%-11s [%-*s] %d/%d", name, width,
                      std::string(static_cast<std::size_t>(filled), '#').c_str(), position,
                      d.ProgressMaximum);
        line = progressOnTerminal_ ? text
                                   : std::string(name) + " " + std::to_string(position) + "/" +
                                         std::to_string(d.ProgressMaximum);
    }
    if (final)
        line += ok ? " OK" : (line.empty() ? "failed" : " failed");
    if (line == lastProgress_)
        return;
    lastProgress_ = line;
    if (progressOnTerminal_)
        std::cerr << '\r' << line << (final ? "\n" : "");
    else
        std::cerr << line << '\n';
    std::cerr.flush();
}

} // namespace dorv::cli
