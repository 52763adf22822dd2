// Writing a data log without waiting for the disk: lines go to a worker thread that writes them.
#include "LogWriter.h"

#include "ConfigFolder.h"
#include "FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

namespace dorv {

namespace {

// Cuts the file after its first `size` bytes; false when it cannot be cut, and then what was
// written of the last line stays, which a reader takes for a cut line.
bool CutAfter(int fd, qint64 size) {
    return ::ftruncate(fd, size) == 0;
}

} // namespace

LogWriter::~LogWriter() {
    Close();
}

bool LogWriter::Open(const QString& path) {
    if (fd_ >= 0)
        return false;
    {
        const std::lock_guard lock(mutex_);
        failure_ = FileWriteResult::Written();
    }
    // O_EXCL: a file of that name is never replaced.
    do
        fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                     0666);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        const std::lock_guard lock(mutex_);
        failure_ = SystemWriteFailure(errno, FileWriteError::CannotCreate);
        return false;
    }
    stop_ = false;
    failed_ = false;
    linesWritten_ = 0;
    bytesWritten_ = 0;
    worker_ = std::thread([this] { Run(); });
    return true;
}

void LogWriter::Append(std::string line) {
    const std::lock_guard lock(mutex_);
    queued_.push_back(std::move(line));
}

FileWriteResult LogWriter::Failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
}

// The first failure is the one told; the file keeps only the lines written whole before it.
void LogWriter::Fail(int systemError) {
    {
        const std::lock_guard lock(mutex_);
        if (failure_.Ok)
            failure_ = SystemWriteFailure(systemError, FileWriteError::WriteFailed);
    }
    if (!failed_)
        CutAfter(fd_, bytesWritten_);
    failed_ = true;
}

bool LogWriter::Close() {
    if (fd_ < 0)
        return !failed_;
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
    if (!failed_ && ::fsync(fd_) != 0 && errno != EINVAL)
        Fail(errno);
    if (::close(fd_) != 0 && !failed_)
        Fail(errno);
    fd_ = -1;
    return !failed_;
}

void LogWriter::Run() {
    std::vector<std::string> lines;
    std::string batch;
    bool stopping = false;
    while (!stopping) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(FlushIntervalMs),
                           [this] { return stop_; });
            lines.swap(queued_);
            stopping = stop_;
        }
        if (failed_ || lines.empty()) {
            lines.clear();
            continue;
        }
        batch.clear();
        for (const std::string& line : lines)
            batch += line;
        if (const int error = WriteAllBytes(fd_, batch.data(), qint64(batch.size()))) {
            Fail(error);
        } else {
            bytesWritten_ += qint64(batch.size());
            linesWritten_ += qint64(lines.size());
        }
        lines.clear();
    }
}

LogRecorder::StartResult LogRecorder::Start(const QString& folder, const QString& start) {
    Stop();
    startFailure_ = FileWriteResult::Written();
    if (!QDir().mkpath(folder)) {
        startFailure_ = {false, QStringLiteral("Cannot create the folder %1").arg(folder),
                         FileWriteError::FolderNotMade};
        return StartResult::CannotCreate;
    }
    // Two logs started in the same second get a number after the time.
    for (int n = 1; n < 100; ++n) {
        const QString name = n == 1 ? start : start + QStringLiteral("-%1").arg(n);
        const QString path = QDir(folder).filePath(name + QStringLiteral(".csv"));
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            continue;
        if (!writer_.Open(path)) {
            startFailure_ = writer_.Failure();
            return StartResult::CannotCreate;
        }
        path_ = path;
        samples_ = 0;
        markers_ = 0;
        pendingMarker_ = 0;
        writer_.Append(LogHeaderLine());
        return StartResult::Started;
    }
    startFailure_ = {false, QStringLiteral("No free log name in %1").arg(folder),
                     FileWriteError::CannotCreate};
    return StartResult::CannotCreate;
}

void LogRecorder::Record(LogSample sample) {
    if (!Recording())
        return;
    sample.Marker = pendingMarker_;
    pendingMarker_ = 0;
    writer_.Append(LogLine(sample));
    ++samples_;
}

int LogRecorder::AddMarker() {
    if (!Recording())
        return 0;
    if (pendingMarker_ == 0)
        pendingMarker_ = ++markers_;
    return pendingMarker_;
}

LogRecorder::StopResult LogRecorder::Stop() {
    if (!Recording())
        return {};
    StopResult result;
    result.Path = path_;
    result.Samples = result.Recorded = samples_;
    result.WriteFailed = !writer_.Close();
    if (result.WriteFailed) {
        result.Failure = writer_.Failure();
        // The header is the first line; the samples written whole follow it.
        result.Samples = std::max(0LL, writer_.LinesWritten() - 1);
    }
    result.Kept = result.Samples > 0;
    if (!result.Kept)
        QFile::remove(path_);
    path_.clear();
    return result;
}

QString LogFolderPath() {
    return DataFolderPath() + QStringLiteral("/logs");
}

} // namespace dorv
