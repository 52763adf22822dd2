// The times and file places of a log's samples, kept small so that a long log is replayed
// without holding its samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dorv {

// Each sample's log time (milliseconds, never decreasing) and the offset of its line in the file
// (increasing). Samples are kept in blocks of at most 4096: a block holds its first sample's time
// and offset in full and every sample's as 32-bit steps from them, about 8 bytes a sample, with no
// room reserved beyond the last block.
class LogIndex {
public:
    // Adds the next sample; false (and nothing added) when its time goes back or its offset does
    // not move forward.
    bool Add(std::int64_t elapsedMs, std::uint64_t offset);

    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    std::int64_t ElapsedMs(std::size_t i) const;
    std::uint64_t Offset(std::size_t i) const;
    // The last sample at or before the time; -1 when the first sample comes after it.
    long long LastAtOrBefore(std::int64_t elapsedMs) const;
    // Bytes held, for the measures.
    std::size_t HeldBytes() const;

private:
    static constexpr std::size_t BlockSamples = 4096;
    struct Block {
        std::size_t First = 0;
        std::int64_t ElapsedMs = 0;
        std::uint64_t Offset = 0;
        std::vector<std::uint32_t> ElapsedStep; // from ElapsedMs, one per sample of the block
        std::vector<std::uint32_t> OffsetStep;  // from Offset
    };
    const Block& BlockOf(std::size_t i) const;

    std::vector<Block> blocks_;
    std::size_t size_ = 0;
};

} // namespace dorv
