// The times and file places of a log's samples, kept small so that a long log is replayed
// without holding its samples.
#include "LogIndex.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace dorv {

bool LogIndex::Add(std::int64_t elapsedMs, std::uint64_t offset) {
    if (size_ > 0 && (elapsedMs < ElapsedMs(size_ - 1) || offset <= Offset(size_ - 1)))
        return false;
    constexpr std::uint64_t StepMax = std::numeric_limits<std::uint32_t>::max();
    const bool fits = !blocks_.empty() && blocks_.back().ElapsedStep.size() < BlockSamples &&
                      static_cast<std::uint64_t>(elapsedMs - blocks_.back().ElapsedMs) <= StepMax &&
                      offset - blocks_.back().Offset <= StepMax;
    if (!fits)
        blocks_.push_back({.First = size_,
                           .ElapsedMs = elapsedMs,
                           .Offset = offset,
                           .ElapsedStep = {},
                           .OffsetStep = {}});
    Block& block = blocks_.back();
    block.ElapsedStep.push_back(static_cast<std::uint32_t>(elapsedMs - block.ElapsedMs));
    block.OffsetStep.push_back(static_cast<std::uint32_t>(offset - block.Offset));
    ++size_;
    return true;
}

const LogIndex::Block& LogIndex::BlockOf(std::size_t i) const {
    const auto after =
        std::upper_bound(blocks_.begin(), blocks_.end(), i,
                         [](std::size_t at, const Block& b) { return at < b.First; });
    return *std::prev(after);
}

std::int64_t LogIndex::ElapsedMs(std::size_t i) const {
    const Block& block = BlockOf(i);
    return block.ElapsedMs + block.ElapsedStep[i - block.First];
}

std::uint64_t LogIndex::Offset(std::size_t i) const {
    const Block& block = BlockOf(i);
    return block.Offset + block.OffsetStep[i - block.First];
}

long long LogIndex::LastAtOrBefore(std::int64_t elapsedMs) const {
    const auto after =
        std::upper_bound(blocks_.begin(), blocks_.end(), elapsedMs,
                         [](std::int64_t ms, const Block& b) { return ms < b.ElapsedMs; });
    if (after == blocks_.begin())
        return -1;
    const Block& block = *std::prev(after);
    // Every sample of a later block comes after the time: the answer lies in this block.
    const std::uint64_t step = static_cast<std::uint64_t>(elapsedMs - block.ElapsedMs);
    const auto within = std::upper_bound(block.ElapsedStep.begin(), block.ElapsedStep.end(), step,
                                         [](std::uint64_t s, std::uint32_t at) { return s < at; });
    return static_cast<long long>(block.First) +
           static_cast<long long>(within - block.ElapsedStep.begin()) - 1;
}

std::size_t LogIndex::HeldBytes() const {
    std::size_t bytes = blocks_.capacity() * sizeof(Block);
    for (const Block& block : blocks_)
        bytes +=
            (block.ElapsedStep.capacity() + block.OffsetStep.capacity()) * sizeof(std::uint32_t);
    return bytes;
}

} // namespace dorv
