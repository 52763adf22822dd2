// The kernel's exclusive lock on a file, held by one open file at a time, between programs too.
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

namespace dorv {

enum class FileLockState { Held, HeldByOther, Unavailable };

// One try, without waiting, at the kernel's exclusive lock (flock) on the file at path, which is
// made when missing. Each try opens the file anew, so two tries of one program hold apart as
// those of two programs do. A lock file replaced by another holder between opening and locking
// is opened again.
//   Held: Fd is the open file that holds the lock; closing it releases the lock.
//   HeldByOther: Fd is the open file, without the lock, for the caller to read and close.
//   Unavailable: the file cannot be opened or locked, or is no regular file; Fd is -1.
struct FileLockAttempt {
    FileLockState State = FileLockState::Unavailable;
    int Fd = -1;
};
FileLockAttempt TryLockFile(const QByteArray& path);

// The lock on one file for as long as this lives, once Take has had it. The file stays in its
// folder when the lock is released.
class FileLock {
public:
    explicit FileLock(QString path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Tries again, a little longer apart each time, while another holds the lock and patience
    // lasts. HeldByOther: patience ran out.
    FileLockState Take(std::chrono::milliseconds patience);
    bool Held() const { return fd_ >= 0; }
    // The system's reason when Take found the lock Unavailable, in words and as its number.
    const QString& Error() const { return error_; }
    int ErrorNumber() const { return errorNumber_; }

private:
    QString path_;
    int fd_ = -1;
    QString error_;
    int errorNumber_ = 0;
};

} // namespace dorv
