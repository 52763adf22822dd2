// Playing a recorded log back in time: position, pause, seek and speed over its samples.
#include "LogPlayback.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace dorv {

LogPlayback::LogPlayback(LogIndex index) : index_(std::move(index)) {
    MoveTo(StartMs());
}

std::int64_t LogPlayback::StartMs() const {
    return index_.Empty() ? 0 : index_.ElapsedMs(0);
}

std::int64_t LogPlayback::EndMs() const {
    return index_.Empty() ? 0 : index_.ElapsedMs(index_.Size() - 1);
}

void LogPlayback::Play() {
    if (index_.Empty())
        return;
    if (AtEnd())
        MoveTo(StartMs());
    playing_ = true;
}

void LogPlayback::SetSpeed(double speed) {
    speed_ = std::clamp(speed, std::begin(ReplaySpeeds)[0], std::end(ReplaySpeeds)[-1]);
}

bool LogPlayback::Seek(std::int64_t positionMs) {
    carryMs_ = 0;
    return MoveTo(positionMs);
}

bool LogPlayback::Advance(std::int64_t realMs) {
    if (!playing_ || index_.Empty() || realMs <= 0)
        return false;
    const double step = static_cast<double>(realMs) * speed_ + carryMs_;
    const double whole = std::floor(step);
    carryMs_ = step - whole;
    const bool moved = MoveTo(positionMs_ + static_cast<std::int64_t>(whole));
    if (AtEnd())
        playing_ = false;
    return moved;
}

bool LogPlayback::MoveTo(std::int64_t positionMs) {
    if (index_.Empty()) {
        positionMs_ = 0;
        current_ = -1;
        return false;
    }
    positionMs_ = std::clamp(positionMs, StartMs(), EndMs());
    const int current = static_cast<int>(index_.LastAtOrBefore(positionMs_));
    const bool moved = current != current_;
    current_ = current;
    return moved;
}

} // namespace dorv
