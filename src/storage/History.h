// The image history folder: writing entries (on a worker thread), listing, pin, note, delete.
#pragma once

#include <QDateTime>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FileSystem.h"
#include "HistoryText.h"
#include "ParameterFile.h"

namespace dorv {

// DataFolderPath()/history.
QString HistoryFolderPath();

// The file in the history folder whose kernel lock every change of the folder holds: a write
// with its retention, a pin, a note and a delete, from the window or the command line.
inline constexpr char HistoryLockFileName[] = "history.lock";
// How long a change waits for another program's change of the folder to end.
inline constexpr int HistoryLockPatienceMs = 10000;

// One entry of the folder, as listed: its name, and its sidecar when that could be read.
struct HistoryEntry {
    QString Folder;
    QString Stem;
    HistoryName Name;                      // time and kind from the name
    std::optional<HistorySidecar> Sidecar; // nothing: unreadable; from the name when missing
    bool EntryPresent = false;             // the .ign file is there
    bool SidecarPresent = false;           // the .txt file is there
    qint64 Bytes = 0;                      // the entry and its sidecar

    QString EntryPath() const;
    QString SidecarPath() const;
    // Listed, but not whole: its sidecar cannot be read or its .ign file is missing. An entry
    // without a sidecar is whole: its writer stopped before the sidecar, and what the sidecar
    // would tell beyond the name is not known.
    bool Damaged() const { return !Sidecar || !EntryPresent; }
    bool Pinned() const { return Sidecar && Sidecar->Pinned; }
};

// The entries of the folder, newest first. Files whose names are not entry or sidecar names are
// passed over; a damaged entry is listed all the same. Without sidecars, only names and sizes
// are read (each Sidecar is then empty).
enum class SidecarReading { Read, Skip };
std::vector<HistoryEntry> ListHistory(const QString& folder,
                                      SidecarReading sidecars = SidecarReading::Read);

// The entry's image over a copy of current (as Open reads a file).
ParameterFileResult LoadHistoryEntry(const HistoryEntry& entry, const ParameterImage& current);

// What became of a pin, a note or a delete. Each holds the folder's lock and looks at the entry
// on disk again, whatever the caller listed before.
enum class HistoryChange {
    Done,
    EntryGone,    // the entry is no longer there (deleted meanwhile): nothing was written
    EntryDamaged, // the entry is damaged and stays as it is
    FolderBusy,   // another program held the folder's lock longer than the patience
    Failed,       // the sidecar could not be written or the files removed: Failure tells why
};
struct HistoryChangeResult {
    HistoryChange What = HistoryChange::Failed;
    FileWriteResult Failure;
    bool Ok() const { return What == HistoryChange::Done; }
};

// Rewrites the sidecar with the pin or the note (an entry without sidecar gets one).
HistoryChangeResult SetHistoryPinned(const HistoryEntry& entry, bool pinned);
HistoryChangeResult SetHistoryNote(const HistoryEntry& entry, const std::string& note);
// Removes the entry and its sidecar (the user's choice); Done also when they were gone already.
HistoryChangeResult DeleteHistoryEntry(const HistoryEntry& entry);

// What an entry is made of.
struct HistoryRecord {
    HistoryKind Kind = HistoryKind::Read;
    ParameterImage Image;
    QDateTime Time; // local time of the event
    std::optional<int> ProgramCount;
    QString FileName;
};

struct HistoryWriteResult {
    enum class Outcome { Written, SameAsNewest, Failed };
    Outcome What = Outcome::Failed;
    HistoryKind Kind = HistoryKind::Read;
    ParameterImage Image; // the record's image
    QString Stem;         // the entry written
    FileWriteResult Failure;
    bool FolderBusy = false; // Failed: another program held the folder's lock too long
    int Removed = 0;         // entries retention removed after the write
};

// Writes entries into one folder, holding the folder's lock for each write and its retention.
// Each entry gets a name of its own (two in the same millisecond get the next free millisecond):
// its files are written complete under names no lister reads, then linked to the entry's names,
// which fails rather than replace a file; the entry first, then its sidecar. An entry the same
// as the newest one of its kind and unit is not written again. After each write the oldest
// unpinned entries beyond the limits go.
class HistoryStore {
public:
    explicit HistoryStore(QString folder, int maxEntries = HistoryMaxEntries,
                          std::int64_t maxBytes = HistoryMaxBytes);

    HistoryWriteResult Write(const HistoryRecord& record);
    // Removes the oldest unpinned, undamaged entries beyond the limits; how many went.
    int ApplyRetention();
    const QString& Folder() const { return folder_; }

private:
    HistoryWriteResult WriteLocked(const HistoryRecord& record);
    int RetentionLocked();
    // The parameter text of the newest entry of the kind and unit, when there is one.
    std::optional<std::string> NewestText(HistoryKind kind, const std::string& unit);
    QDateTime FreeTime(QDateTime time) const;

    QString folder_;
    int maxEntries_;
    std::int64_t maxBytes_;
    QDateTime lastTime_;
    // "<kind> <unit>" -> the newest entry of that kind and unit, and its parameter text.
    struct Newest {
        QString Stem;
        std::string Text;
    };
    std::map<std::string, Newest> newest_;
};

// Runs a HistoryStore on a thread of its own: Queue never waits for the disk. Done is called on
// that thread after each record.
class HistoryWriter {
public:
    using Done = std::function<void(const HistoryWriteResult&)>;

    HistoryWriter(QString folder, Done done);
    // Writes what is queued, then ends the thread.
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    void Queue(HistoryRecord record);
    // Waits until everything queued so far is written (tests, shut-down).
    void WaitUntilWritten();

private:
    void Run();

    HistoryStore store_;
    Done done_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<HistoryRecord> queued_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

} // namespace dorv
