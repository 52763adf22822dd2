// The image history folder: writing entries (on a worker thread), listing, pin, note, delete.
#include "History.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "ConfigFolder.h"
#include "FileLock.h"
#include "StorageFiles.h"

namespace dorv {

namespace {

// A sidecar holds a few short lines; anything far larger is not one.
constexpr qint64 MaxSidecarBytes = 64 * 1024;

QString Suffixed(const QString& folder, const QString& stem, std::string_view suffix) {
    return folder + QLatin1Char('/') + stem + QString::fromLatin1(suffix.data(), suffix.size());
}

HistoryStamp StampOf(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    return {d.year(),   d.month(),  d.day(),  t.hour(),
            t.minute(), t.second(), t.msec(), time.offsetFromUtc()};
}

std::optional<HistorySidecar> ReadSidecar(const QString& path) {
    const std::optional<QByteArray> bytes = ReadWholeFile(path, MaxSidecarBytes);
    if (!bytes)
        return std::nullopt;
    return ReadSidecarText(std::string_view(bytes->constData(), bytes->size()));
}

// The entry's sidecar: read when its file is there, else what the entry's name tells.
std::optional<HistorySidecar> SidecarAsListed(const HistoryEntry& entry) {
    return entry.SidecarPresent ? ReadSidecar(entry.SidecarPath()) : SidecarOfName(entry.Name);
}

// The suffix of the files a write makes before they take the entry's names. A writer holds the
// folder's lock while they exist, so those found by the lock's next holder are a stopped
// writer's, and go.
constexpr auto UnfinishedSuffix = QLatin1StringView(".part");

// The folder's lock, held while this lives (when Take succeeded).
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
        : lock_(folder + QLatin1Char('/') + QLatin1String(HistoryLockFileName)) {}
    FileLockState Take() { return lock_.Take(std::chrono::milliseconds(HistoryLockPatienceMs)); }
    const QString& Error() const { return lock_.Error(); }
    int ErrorNumber() const { return lock_.ErrorNumber(); }

private:
    FileLock lock_;
};

FileWriteResult LockFailure(FileLockState state, const FolderLock& lock, const QString& folder) {
    if (state == FileLockState::HeldByOther)
        return {false, QStringLiteral("The folder %1 is in use by another program").arg(folder),
                FileWriteError::Refused};
    FileWriteResult failure = SystemWriteFailure(lock.ErrorNumber(), FileWriteError::CannotCreate);
    failure.Error = QStringLiteral("Cannot lock the folder %1: %2").arg(folder, lock.Error());
    return failure;
}

void RemoveUnfinished(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QLatin1Char('*') + UnfinishedSuffix}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
}

// Gives the complete file at from the name to, unless to names a file already (EEXIST); from
// goes. 0, or the system's error number.
int LinkExclusively(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    int error = ::link(source.constData(), target.constData()) == 0 ? 0 : errno;
    // A file system without links: the lock keeps other writers of the tool away meanwhile.
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) {
        if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
            error = EEXIST;
        else
            error = ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
    }
    ::unlink(source.constData());
    return error;
}

// With the folder's lock held: the sidecar as on disk with change made, or why not.
HistoryChangeResult RewriteSidecarLocked(const HistoryEntry& entry,
                                         const std::function<void(HistorySidecar&)>& change) {
    if (!QFileInfo(entry.EntryPath()).isFile())
        return {QFileInfo::exists(entry.EntryPath()) ? HistoryChange::EntryDamaged
                                                     : HistoryChange::EntryGone,
                {}};
    HistoryEntry now = entry;
    const QFileInfo sidecarFile(entry.SidecarPath());
    now.SidecarPresent = sidecarFile.exists() || sidecarFile.isSymLink();
    std::optional<HistorySidecar> sidecar = SidecarAsListed(now);
    if (!sidecar)
        return {HistoryChange::EntryDamaged, {}};
    change(*sidecar);
    const FileWriteResult written =
        WriteFileAtomically(entry.SidecarPath(), QByteArray::fromStdString(SidecarText(*sidecar)));
    return {written.Ok ? HistoryChange::Done : HistoryChange::Failed, written};
}

// Runs change with the folder's lock held.
HistoryChangeResult Locked(const HistoryEntry& entry,
                           const std::function<HistoryChangeResult()>& change) {
    if (!QFileInfo(entry.Folder).isDir())
        return {HistoryChange::EntryGone, {}};
    FolderLock lock(entry.Folder);
    const FileLockState state = lock.Take();
    if (state == FileLockState::Held)
        return change();
    return {state == FileLockState::HeldByOther ? HistoryChange::FolderBusy : HistoryChange::Failed,
            LockFailure(state, lock, entry.Folder)};
}

HistoryChangeResult RewriteSidecar(const HistoryEntry& entry,
                                   const std::function<void(HistorySidecar&)>& change) {
    return Locked(entry, [&] { return RewriteSidecarLocked(entry, change); });
}

// With the folder's lock held: removes both files; false when either remains.
bool RemoveEntryFiles(const HistoryEntry& entry) {
    for (const QString& path : {entry.EntryPath(), entry.SidecarPath()})
        if (QFileInfo::exists(path))
            QFile::remove(path);
    return !QFileInfo::exists(entry.EntryPath()) && !QFileInfo::exists(entry.SidecarPath());
}

std::string DedupeKey(HistoryKind kind, const std::string& unit) {
    return std::string(HistoryKindWord(kind)) + ' ' + unit;
}

} // namespace

QString HistoryFolderPath() {
    return DataFolderPath() + QStringLiteral("/history");
}

QString HistoryEntry::EntryPath() const {
    return Suffixed(Folder, Stem, HistoryEntrySuffix);
}

QString HistoryEntry::SidecarPath() const {
    return Suffixed(Folder, Stem, HistorySidecarSuffix);
}

std::vector<HistoryEntry> ListHistory(const QString& folder, SidecarReading sidecars) {
    const QString entrySuffix = QString::fromLatin1(HistoryEntrySuffix.data());
    const QString sidecarSuffix = QString::fromLatin1(HistorySidecarSuffix.data());
    std::map<QString, HistoryEntry> byStem;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        const bool isEntry = name.endsWith(entrySuffix);
        if (!isEntry && !name.endsWith(sidecarSuffix))
            continue;
        const QString stem = name.chopped(isEntry ? entrySuffix.size() : sidecarSuffix.size());
        const std::optional<HistoryName> parsed = ParseHistoryStem(stem.toStdString());
        if (!parsed)
            continue;
        HistoryEntry& entry = byStem[stem];
        entry.Folder = folder;
        entry.Stem = stem;
        entry.Name = *parsed;
        entry.Bytes += file.size();
        (isEntry ? entry.EntryPresent : entry.SidecarPresent) = true;
    }
    std::vector<HistoryEntry> entries;
    entries.reserve(byStem.size());
    // The names sort by time: the map holds them oldest first.
    for (auto it = byStem.rbegin(); it != byStem.rend(); ++it) {
        HistoryEntry& entry = it->second;
        if (sidecars == SidecarReading::Read)
            entry.Sidecar = SidecarAsListed(entry);
        entries.push_back(std::move(it->second));
    }
    return entries;
}

ParameterFileResult LoadHistoryEntry(const HistoryEntry& entry, const ParameterImage& current) {
    return OpenParameterFile(entry.EntryPath(), current);
}

HistoryChangeResult SetHistoryPinned(const HistoryEntry& entry, bool pinned) {
    return RewriteSidecar(entry, [pinned](HistorySidecar& s) { s.Pinned = pinned; });
}

HistoryChangeResult SetHistoryNote(const HistoryEntry& entry, const std::string& note) {
    return RewriteSidecar(entry, [&note](HistorySidecar& s) { s.Note = note; });
}

HistoryChangeResult DeleteHistoryEntry(const HistoryEntry& entry) {
    return Locked(entry, [&entry]() -> HistoryChangeResult {
        if (RemoveEntryFiles(entry))
            return {HistoryChange::Done, {}};
        return {HistoryChange::Failed,
                {false, QStringLiteral("Cannot remove %1").arg(entry.Stem),
                 FileWriteError::PermissionDenied}};
    });
}

HistoryStore::HistoryStore(QString folder, int maxEntries, std::int64_t maxBytes)
    : folder_(std::move(folder)), maxEntries_(maxEntries), maxBytes_(maxBytes) {}

QDateTime HistoryStore::FreeTime(QDateTime time) const {
    // Names follow one another in the order of writing, and never replace an entry.
    if (lastTime_.isValid() && time <= lastTime_)
        time = lastTime_.addMSecs(1);
    for (;;) {
        const QString prefix = QString::fromStdString(HistoryStampPrefix(StampOf(time)));
        // Any kind at that millisecond takes it: the order of the names stays the order of writing.
        const QStringList taken = QDir(folder_).entryList(
            {prefix + QLatin1Char('*')}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System);
        if (taken.isEmpty())
            return time;
        time = time.addMSecs(1);
    }
}

std::optional<std::string> HistoryStore::NewestText(HistoryKind kind, const std::string& unit) {
    const std::string key = DedupeKey(kind, unit);
    const auto cached = newest_.find(key);
    // The folder is looked at every time: the user may have deleted the newest entry, another
    // program may have kept a newer one.
    for (const HistoryEntry& entry : ListHistory(folder_, SidecarReading::Skip)) {
        if (entry.Name.Kind != kind || !entry.EntryPresent)
            continue;
        // Kept from the last write or look: its files need not be read again.
        if (cached != newest_.end() && cached->second.Stem == entry.Stem)
            return cached->second.Text;
        const std::optional<HistorySidecar> sidecar = ReadSidecar(entry.SidecarPath());
        if (!sidecar || sidecar->Unit.Text() != unit)
            continue;
        const std::optional<QByteArray> bytes = ReadWholeFile(entry.EntryPath(), 1024 * 1024);
        if (!bytes)
            return std::nullopt;
        newest_[key] = {entry.Stem, bytes->toStdString()};
        return newest_[key].Text;
    }
    return std::nullopt;
}

HistoryWriteResult HistoryStore::Write(const HistoryRecord& record) {
    HistoryWriteResult result;
    result.Kind = record.Kind;
    result.Image = record.Image;
    if (!QDir().mkpath(folder_)) {
        result.Failure = {false, QStringLiteral("Cannot create the folder %1").arg(folder_),
                          FileWriteError::FolderNotMade};
        return result;
    }
    FolderLock lock(folder_);
    const FileLockState state = lock.Take();
    if (state != FileLockState::Held) {
        result.Failure = LockFailure(state, lock, folder_);
        result.FolderBusy = state == FileLockState::HeldByOther;
        return result;
    }
    RemoveUnfinished(folder_);
    return WriteLocked(record);
}

HistoryWriteResult HistoryStore::WriteLocked(const HistoryRecord& record) {
    HistoryWriteResult result;
    result.Kind = record.Kind;
    result.Image = record.Image;
    const HistoryUnit unit = HistoryUnitOf(record.Image);
    const std::string text = ParameterFileText(record.Image);
    if (NewestText(record.Kind, unit.Text()) == text) {
        result.What = HistoryWriteResult::Outcome::SameAsNewest;
        return result;
    }
    // Another writer that holds no lock (an earlier version of the tool) may take a name between
    // the look and the link: the next free one is tried then.
    constexpr int NameAttempts = 10;
    QDateTime time = record.Time.isValid() ? record.Time : QDateTime::currentDateTime();
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        time = FreeTime(time);
        const HistoryStamp stamp = StampOf(time);
        HistoryEntry entry;
        entry.Folder = folder_;
        entry.Stem = QString::fromStdString(HistoryEntryStem(stamp, record.Kind));
        HistorySidecar sidecar;
        sidecar.Time = HistoryTimeText(stamp);
        sidecar.Kind = record.Kind;
        sidecar.Unit = unit;
        sidecar.ProgramCount = record.ProgramCount;
        sidecar.FileName = record.FileName.toStdString();
        const QString entryPart = entry.EntryPath() + UnfinishedSuffix;
        const QString sidecarPart = entry.SidecarPath() + UnfinishedSuffix;
        result.Failure = WriteFileAtomically(entryPart, QByteArray::fromStdString(text));
        if (result.Failure.Ok)
            result.Failure =
                WriteFileAtomically(sidecarPart, QByteArray::fromStdString(SidecarText(sidecar)));
        if (!result.Failure.Ok) {
            QFile::remove(entryPart);
            QFile::remove(sidecarPart);
            return result;
        }
        int error = LinkExclusively(entryPart, entry.EntryPath());
        if (error != 0) {
            QFile::remove(sidecarPart);
        } else if ((error = LinkExclusively(sidecarPart, entry.SidecarPath())) != 0) {
            QFile::remove(entry.EntryPath());
        }
        if (error == EEXIST) {
            time = time.addMSecs(1);
            continue;
        }
        if (error != 0) {
            result.Failure = {false, QString::fromLocal8Bit(std::strerror(error)),
                              error == EACCES ? FileWriteError::PermissionDenied
                                              : FileWriteError::NotReplaced};
            return result;
        }
        lastTime_ = time;
        newest_[DedupeKey(record.Kind, unit.Text())] = {entry.Stem, text};
        result.What = HistoryWriteResult::Outcome::Written;
        result.Stem = entry.Stem;
        result.Removed = RetentionLocked();
        return result;
    }
    result.Failure = {false, QStringLiteral("No free name in the folder %1").arg(folder_),
                      FileWriteError::NotReplaced};
    return result;
}

int HistoryStore::ApplyRetention() {
    FolderLock lock(folder_);
    return lock.Take() == FileLockState::Held ? RetentionLocked() : 0;
}

int HistoryStore::RetentionLocked() {
    std::vector<HistoryEntry> entries = ListHistory(folder_, SidecarReading::Skip);
    qint64 bytes = 0;
    for (const HistoryEntry& entry : entries)
        bytes += entry.Bytes;
    if (static_cast<std::int64_t>(entries.size()) <= maxEntries_ && bytes <= maxBytes_)
        return 0;
    std::ranges::reverse(entries); // oldest first
    std::vector<RetentionItem> items;
    items.reserve(entries.size());
    for (HistoryEntry& entry : entries) {
        entry.Sidecar = SidecarAsListed(entry);
        items.push_back({entry.Bytes, entry.Pinned(), entry.Damaged()});
    }
    int removed = 0;
    for (const std::size_t i : EntriesToRemove(items, maxEntries_, maxBytes_)) {
        // The pin is read once more just before the entry goes: a writer of an earlier version
        // of the tool takes no lock.
        const HistoryEntry& entry = entries[i];
        if (entry.SidecarPresent) {
            const std::optional<HistorySidecar> now = ReadSidecar(entry.SidecarPath());
            if (!now || now->Pinned)
                continue;
        }
        removed += RemoveEntryFiles(entry) ? 1 : 0;
    }
    // What was the newest of its kind may be gone: look again when it is asked for.
    if (removed > 0)
        newest_.clear();
    return removed;
}

HistoryWriter::HistoryWriter(QString folder, Done done)
    : store_(std::move(folder)), done_(std::move(done)), worker_([this] { Run(); }) {}

HistoryWriter::~HistoryWriter() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void HistoryWriter::Queue(HistoryRecord record) {
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back(std::move(record));
    }
    wake_.notify_one();
}

void HistoryWriter::WaitUntilWritten() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queued_.empty() && !busy_; });
}

void HistoryWriter::Run() {
    for (;;) {
        HistoryRecord record;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
            if (queued_.empty())
                return; // stopped, and everything written
            record = std::move(queued_.front());
            queued_.pop_front();
            busy_ = true;
        }
        const HistoryWriteResult result = store_.Write(record);
        if (done_)
            done_(result);
        {
            const std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

} // namespace dorv
