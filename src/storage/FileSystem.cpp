// Whole-file reading and atomic replacement of files on disk.
#include "FileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorv {

namespace {

// How deep symbolic links are followed before the path is refused, as the kernel does.
constexpr int MaxLinkDepth = 40;

// The path a write through `path` replaces: symbolic links followed, so that the link stays
// and the file it names gets the contents. Nothing when the links go round or too deep.
std::optional<QString> FinalTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        if (!info.isSymLink())
            return info.filePath();
        info.setFile(info.symLinkTarget());
    }
    return std::nullopt;
}

int CloseFile(int fd) {
    return ::close(fd) == 0 ? 0 : errno;
}

// A fresh file beside `target`, named after it, with the permissions the process gives to new
// files; its descriptor and name, or the system's error number.
struct TemporaryFile {
    int Fd = -1;
    QByteArray Path;
    int Error = 0;
};

TemporaryFile MakeTemporaryFile(const QByteArray& target) {
    TemporaryFile made;
    for (int attempt = 0; attempt < 100; ++attempt) {
        made.Path = target + ".tmp-" +
                    QByteArray::number(QRandomGenerator::global()->generate() & 0xffffff, 16);
        do
            made.Fd = ::open(made.Path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        while (made.Fd < 0 && errno == EINTR);
        if (made.Fd >= 0 || errno != EEXIST)
            break;
    }
    made.Error = made.Fd < 0 ? errno : 0;
    return made;
}

// The new file takes the old one's permissions, and its owner when the process may give it;
// false when it keeps those of a new file.
bool KeepAccessOf(int fd, const struct stat& old) {
    if (::fchmod(fd, old.st_mode & 07777) != 0)
        return false;
    const bool sameOwner = old.st_uid == ::geteuid() && old.st_gid == ::getegid();
    return sameOwner || ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// After `error` (0: none) of the writing, syncs the file to the disk and closes it; 0 or the
// system's error number of the first step that failed. A file system that cannot sync a file
// (EINVAL) has nothing to flush.
int SyncAndClose(int fd, int error) {
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    const int closed = CloseFile(fd);
    return error != 0 ? error : closed;
}

// The folder's entry of the new name reaches the disk too; false when the folder cannot be
// synced, which leaves the file whole all the same, old or new.
bool SyncFolderOf(const QByteArray& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

bool MayReplaceFile(const QString& path) {
    const std::optional<QString> target = FinalTarget(path);
    if (!target)
        return false;
    struct stat st {};
    return ::stat(QFile::encodeName(*target).constData(), &st) != 0 ? errno == ENOENT
                                                                    : S_ISREG(st.st_mode);
}

FileWriteResult NotRegularFileRefusal(const QString& path) {
    return {false, QStringLiteral("%1 is not a regular file; it is never replaced").arg(path),
            FileWriteError::NotRegularFile};
}

FileWriteResult SystemWriteFailure(int systemError, FileWriteError otherwise) {
    FileWriteError kind = otherwise;
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        kind = FileWriteError::DiskFull;
        break;
    case EROFS:
        kind = FileWriteError::ReadOnly;
        break;
    case EACCES:
    case EPERM:
        kind = FileWriteError::PermissionDenied;
        break;
    default:
        break;
    }
    return {false, qt_error_string(systemError), kind};
}

int WriteAllBytes(int fd, const char* data, qint64 size) {
    qint64 written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, static_cast<size_t>(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        written += n;
    }
    return 0;
}

FileWriteResult WriteFileAtomically(const QString& path, const QByteArray& contents,
                                    FolderCreation folders) {
    if (folders == FolderCreation::Create) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            return {false, QStringLiteral("Cannot create the folder %1").arg(folder),
                    FileWriteError::FolderNotMade};
    }
    const std::optional<QString> finalPath = FinalTarget(path);
    if (!finalPath)
        return SystemWriteFailure(ELOOP, FileWriteError::CannotCreate);
    const QByteArray target = QFile::encodeName(*finalPath);
    struct stat old {};
    const bool existed = ::stat(target.constData(), &old) == 0;
    if (!existed && errno != ENOENT)
        return SystemWriteFailure(errno, FileWriteError::CannotCreate);
    if (existed && !S_ISREG(old.st_mode))
        return NotRegularFileRefusal(path);
    // A file the user may not write is not replaced behind its back through the folder's rights.
    if (existed && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return SystemWriteFailure(errno, FileWriteError::PermissionDenied);

    const TemporaryFile temporary = MakeTemporaryFile(target);
    if (temporary.Fd < 0)
        return SystemWriteFailure(temporary.Error, FileWriteError::CannotCreate);
    if (existed)
        KeepAccessOf(temporary.Fd, old);
    const int written = WriteAllBytes(temporary.Fd, contents.constData(), contents.size());
    if (const int error = SyncAndClose(temporary.Fd, written)) {
        ::unlink(temporary.Path.constData());
        return SystemWriteFailure(error, FileWriteError::WriteFailed);
    }
    if (::rename(temporary.Path.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.Path.constData());
        return SystemWriteFailure(error, FileWriteError::NotReplaced);
    }
    SyncFolderOf(target);
    return FileWriteResult::Written();
}

std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxBytes) {
    std::optional<FilePrefix> prefix = ReadFilePrefix(path, maxBytes);
    if (!prefix || !prefix->Whole)
        return std::nullopt;
    return std::move(prefix->Bytes);
}

std::optional<FilePrefix> ReadFilePrefix(const QString& path, qint64 maxBytes) {
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray contents = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    const bool whole = contents.size() <= maxBytes;
    if (!whole)
        contents.truncate(maxBytes);
    return FilePrefix{std::move(contents), whole};
}

QString KeepDamagedCopy(const QString& path) {
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString copy =
            attempt == 0 ? stem : stem + QLatin1Char('-') + QString::number(attempt);
        if (QFileInfo::exists(copy))
            continue;
        return QFile::copy(path, copy) ? copy : QString();
    }
    return {};
}

} // namespace dorv
