// Writing a data log without waiting for the disk: lines go to a worker thread that writes them.
#pragma once

#include "FileSystem.h"
#include "LogFormat.h"
#include "LogSample.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace dorv {

// Appends lines to a file from a thread of its own. Append only queues the line: the caller
// never waits for the disk. The worker hands what is queued to the system at least every
// FlushIntervalMs, so a process killed at any moment leaves the file whole up to a line end
// (at most its last line cut). The first write that fails ends the writing: the file is cut
// back to the last line written whole and later lines are dropped.
class LogWriter {
public:
    static constexpr int FlushIntervalMs = 250;

    LogWriter() = default;
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Makes a new file (never replaces one) and starts the worker; false when it cannot be made,
    // with the reason in Failure().
    bool Open(const QString& path);
    void Append(std::string line);
    // Writes what is queued, syncs the file to the disk, ends the worker and closes the file;
    // false when any write, the sync or the close failed.
    bool Close();
    bool IsOpen() const { return fd_ >= 0; }
    // A write has failed (disk full, device gone); later lines are dropped.
    bool Failed() const { return failed_; }
    // Why the file could not be made or written; Ok while nothing failed.
    FileWriteResult Failure() const;
    // The lines written whole; after a failure the file ends with the last of them.
    long long LinesWritten() const { return linesWritten_; }

private:
    void Run();
    void Fail(int systemError);

    int fd_ = -1;
    std::thread worker_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::string> queued_;
    bool stop_ = false;
    std::atomic<bool> failed_ = false;
    FileWriteResult failure_ = FileWriteResult::Written(); // guarded by mutex_
    std::atomic<long long> linesWritten_ = 0;
    long long bytesWritten_ = 0; // the worker's, and Close's after it ended
};

// A log being recorded: its file, the samples written, the markers.
class LogRecorder {
public:
    enum class StartResult { Started, CannotCreate };
    struct StopResult {
        QString Path;
        long long Samples = 0;    // the samples the kept file holds
        long long Recorded = 0;   // the samples recorded, written or not
        bool Kept = false;        // false: a log without a sample in its file, removed
        bool WriteFailed = false; // the file could not be written to its end
        FileWriteResult Failure;  // why, when it failed
    };

    // Starts a log in folder, named by its start time (start "yyyy-MM-dd_hh-mm-ss"); the folder
    // is made when missing. When it cannot be made, Failure() tells why.
    StartResult Start(const QString& folder, const QString& start);
    // Writes the sample; a marker asked for since the last sample goes with it.
    void Record(LogSample sample);
    // Asks for a marker on the next sample; its number (counted from 1 in each log).
    int AddMarker();
    StopResult Stop();

    bool Recording() const { return writer_.IsOpen(); }
    long long SampleCount() const { return samples_; }
    const QString& Path() const { return path_; }
    // The file could not be written: the recording should be stopped, for nothing more reaches it.
    bool WriteFailed() const { return writer_.Failed(); }
    // Why the last log could not be made or written.
    FileWriteResult Failure() const { return startFailure_.Ok ? writer_.Failure() : startFailure_; }

private:
    LogWriter writer_;
    FileWriteResult startFailure_ = FileWriteResult::Written();
    QString path_;
    long long samples_ = 0;
    int markers_ = 0;
    int pendingMarker_ = 0;
};

// $XDG_DATA_HOME/DORV/logs when that variable holds an absolute path, else
// ~/.local/share/DORV/logs.
QString LogFolderPath();

} // namespace dorv
