// Whole-file reading and atomic replacement of files on disk.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace dorv {

// Why a write failed, for the window to tell in its language.
enum class FileWriteError {
    None,
    FolderNotMade,    // a missing folder of the path could not be made
    PermissionDenied, // the folder or the file may not be written
    CannotCreate,     // the file could not be made (a missing folder, a name too long...)
    WriteFailed,      // the contents could not be written (a device error, a size limit)
    NotReplaced,      // the written contents could not take the file's name
    Refused,          // the contents were refused before anything was written
    DiskFull,         // no space left on the disk (or the user's share of it is used up)
    ReadOnly,         // the disk is mounted read-only
    NotRegularFile,   // the name belongs to a device, a pipe or a folder: it is never replaced
};

// What became of a write. On failure the file on disk is as it was before.
struct FileWriteResult {
    bool Ok = false;
    QString Error;                              // the system's reason, empty on success
    FileWriteError Kind = FileWriteError::None; // why it failed, None on success

    static FileWriteResult Written() { return {true, {}, FileWriteError::None}; }
};

enum class FolderCreation { Keep, Create };

// Replaces the file at `path` with `contents` in one step: the new contents go to a temporary
// file beside it, are written, flushed and synced to the disk, and only then take the file's
// name. Any failure on the way (a full or read-only disk, a device error) removes the temporary
// file and leaves the previous file whole. A path that names anything but a regular file (a
// device, a pipe, a folder) is refused and left alone. A symbolic link is followed: the file it
// names is replaced, the link stays. With FolderCreation::Create missing folders of the path are
// made first.
FileWriteResult WriteFileAtomically(const QString& path, const QByteArray& contents,
                                    FolderCreation folders = FolderCreation::Keep);

// Whether a write may replace what `path` names: nothing, or a regular file (through links).
bool MayReplaceFile(const QString& path);

// The refusal of a path that names something other than a regular file.
FileWriteResult NotRegularFileRefusal(const QString& path);

// The failure the system's error number (errno) stands for: a full disk, a read-only disk or no
// permission by its own kind, anything else as `otherwise`; the system's words as the reason.
FileWriteResult SystemWriteFailure(int systemError, FileWriteError otherwise);

// Writes all `size` bytes to the open file `fd`, again after an interruption or a part written;
// 0, or the system's error number of the write that failed.
int WriteAllBytes(int fd, const char* data, qint64 size);

// The whole file, or nothing when it is missing, is not a regular file, cannot be read or is
// larger than `maxBytes`.
std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maxBytes);

// The start of a file: at most maxBytes of it, and whether that is the whole file. Nothing when
// the file is missing, is not a regular file or cannot be read.
struct FilePrefix {
    QByteArray Bytes;
    bool Whole = true;
};
std::optional<FilePrefix> ReadFilePrefix(const QString& path, qint64 maxBytes);

// Copies the file to "<path>.damaged-<yyyyMMdd-HHmmss>" beside it (a number added when that name
// is taken) before anything replaces it. The copy's path, or empty when no copy could be made.
QString KeepDamagedCopy(const QString& path);

} // namespace dorv
