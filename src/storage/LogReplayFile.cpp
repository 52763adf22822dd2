// A recorded log opened for replay: one pass makes the index of its samples, and each sample is
// read again from the file when it is shown, so a long log is never held whole.
#include "LogReplayFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace dorv {

LogReplayFile::Opened LogReplayFile::Open(const QString& path,
                                          const std::function<void(const LogSample&)>& each) {
    Opened opened;
    file_.close();
    file_.clear();
    const QFileInfo info(path);
    if (!info.isFile()) // a folder, a FIFO or a device is no log, and may block a read
        return opened;
    if (info.size() > MaxBytes) {
        opened.Result = OpenResult::TooLarge;
        return opened;
    }
    file_.open(QFile::encodeName(path).toStdString(), std::ios::in | std::ios::binary);
    if (!file_)
        return opened;
    opened.Scan = ScanLog(file_, [&](LogSample&& sample, std::uint64_t offset) {
        each(sample);
        opened.Index.Add(sample.ElapsedMs, offset);
    });
    opened.Result = OpenResult::Opened;
    file_.clear();
    return opened;
}

std::optional<LogSample> LogReplayFile::SampleAt(std::uint64_t offset) {
    if (!file_.is_open())
        return std::nullopt;
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(offset));
    if (!file_)
        return std::nullopt;
    return ReadLogLineAt(file_);
}

std::vector<LogSample> LogReplayFile::SamplesBetween(const LogIndex& index, std::size_t first,
                                                     std::size_t last) {
    std::vector<LogSample> samples;
    if (index.Empty() || first > last)
        return samples;
    last = std::min(last, index.Size() - 1);
    samples.reserve(last - first + 1);
    for (std::size_t i = first; i <= last; ++i)
        if (std::optional<LogSample> sample = SampleAt(index.Offset(i)))
            samples.push_back(std::move(*sample));
    return samples;
}

} // namespace dorv
