// The kernel's exclusive lock on a file, held by one open file at a time, between programs too.
#include "FileLock.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace dorv {

namespace {

// How often the lock is tried again when the lock file was replaced between opening and locking.
constexpr int LockAttempts = 5;

int OpenLockFile(const QByteArray& path) {
    int fd;
    do
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Whether path still names the file opened (as fstat described it): a holder that ended may have
// removed its lock file, so the file locked may be gone from the folder by the time the lock was
// had.
bool PathNamesFile(const QByteArray& path, const struct stat& opened) {
    struct stat named {};
    return ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

FileLockAttempt TryLockFile(const QByteArray& path) {
    for (int attempt = 0; attempt < LockAttempts; ++attempt) {
        const int fd = OpenLockFile(path);
        if (fd < 0)
            return {};
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            errno = EINVAL;
            return {};
        }
        int locked;
        do
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            if (errno == EWOULDBLOCK)
                return {FileLockState::HeldByOther, fd};
            const int error = errno;
            ::close(fd);
            errno = error;
            return {};
        }
        if (!PathNamesFile(path, opened)) {
            ::close(fd);
            continue;
        }
        return {FileLockState::Held, fd};
    }
    return {};
}

FileLock::FileLock(QString path) : path_(std::move(path)) {}

FileLock::~FileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

FileLockState FileLock::Take(std::chrono::milliseconds patience) {
    if (fd_ >= 0)
        return FileLockState::Held;
    const QByteArray path = QFile::encodeName(path_);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::chrono::milliseconds pause(1);
    for (;;) {
        const FileLockAttempt attempt = TryLockFile(path);
        if (attempt.State == FileLockState::Held) {
            fd_ = attempt.Fd;
            return FileLockState::Held;
        }
        if (attempt.State == FileLockState::Unavailable) {
            errorNumber_ = errno;
            error_ = QString::fromLocal8Bit(std::strerror(errorNumber_));
            return FileLockState::Unavailable;
        }
        ::close(attempt.Fd);
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return FileLockState::HeldByOther;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

} // namespace dorv
