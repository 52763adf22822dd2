// A recorded log opened for replay: one pass makes the index of its samples, and each sample is
// read again from the file when it is shown, so a long log is never held whole.
#pragma once

#include "LogFormat.h"
#include "LogIndex.h"

#include <QString>

#include <fstream>
#include <functional>
#include <optional>
#include <vector>

namespace dorv {

class LogReplayFile {
public:
    // The largest log replayed: about ten days of recording.
    static constexpr qint64 MaxBytes = 256LL * 1024 * 1024;

    enum class OpenResult {
        Opened,     // read through: Scan tells how it ended, Index holds its samples
        CannotRead, // missing, not a regular file, or not readable
        TooLarge,   // larger than MaxBytes: nothing read
    };
    struct Opened {
        OpenResult Result = OpenResult::CannotRead;
        LogScan Scan;
        LogIndex Index;
    };

    // Reads the file through once. Each sample is handed to `each` as it is read; only its time
    // and the place of its line are kept, in the index returned. The file stays open for
    // SampleAt, also when it is renamed or removed meanwhile.
    Opened Open(const QString& path, const std::function<void(const LogSample&)>& each);

    // The sample whose line starts at the offset (from the index); nothing when the file no
    // longer holds a sample's line there.
    std::optional<LogSample> SampleAt(std::uint64_t offset);
    // The samples first..last (inclusive) of the index, as many as could be read.
    std::vector<LogSample> SamplesBetween(const LogIndex& index, std::size_t first,
                                          std::size_t last);

private:
    std::ifstream file_;
};

} // namespace dorv
