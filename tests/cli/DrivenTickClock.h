// A tick clock for dorv-cli's link in tests and benchmarks: ticks without the 55 ms waits.
#pragma once

#include "CliLink.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace dorv::testing {

// Time on this clock is the ticks counted, TickPeriodMs each. A tick comes at once unless the
// link may await a reply (a pass is running, or a poll went out on the last tick): then it comes
// as soon as bytes arrive on the port, or after replyWaitMs of real time when none do. Time-outs
// and resends stay counted in ticks as in the program; with the default wait, one period, a
// tick without a reply lasts as long as in the program too, so a unit answering in real time
// gets the same time to answer. A shorter wait suits a unit that answers at once, where a reply
// dropped or refused never comes.
class DrivenTickClock final : public cli::TickClock {
public:
    explicit DrivenTickClock(int replyWaitMs = TickPeriodMs) : replyWaitMs_(replyWaitMs) {}
    void Start() override {}
    void AwaitTick(const TransferSequencer& sequencer, SerialPort& port) override {
        ++ticks_;
        QCoreApplication::processEvents(); // received bytes reach the port's buffer
        if (!ReplyAwaited(sequencer))
            return;
        bool waitOver = false;
        QTimer wait;
        wait.setSingleShot(true);
        QObject::connect(&wait, &QTimer::timeout, [&waitOver] { waitOver = true; });
        wait.start(replyWaitMs_);
        while (port.BytesWaiting().value_or(1) == 0 && !waitOver)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    qint64 ElapsedMs() const override { return ticks_ * TickPeriodMs; }
    int Ticks() const { return int(ticks_); }

private:
    // In a pass every tick awaits the reply to the frame sent last; when idle, the poll sent
    // on the tick that started the poll count again.
    static bool ReplyAwaited(const TransferSequencer& sequencer) {
        const SequencerState& s = sequencer.State();
        return s.Mode != TransferMode::Idle || s.TickCount == 0;
    }

    int replyWaitMs_;
    qint64 ticks_ = 0;
};

} // namespace dorv::testing
