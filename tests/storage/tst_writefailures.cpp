// Every writer of the tool against a disk that refuses it: full, read-only, or a device node where
// the file should be. The disk is a small tmpfs mounted in the test's own mount namespace.
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "History.h"
#include "LogWriter.h"
#include "Profile.h"
#include "Settings.h"
#include "StorageFiles.h"

using namespace dorv;

namespace {

bool WriteProcFile(const char* path, const QByteArray& text) {
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Gives the process a mount table of its own, so that the disks it mounts are seen by nobody
// else and go with it: as root a mount namespace, otherwise a user namespace in which the process
// is root. Must run while the process has one thread. Empty when it worked, else why not.
QString EnterOwnMounts() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid != 0 || ::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("no namespace of its own: %1").arg(qt_error_string(errno));
        if (!WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return QStringLiteral("the user namespace cannot map the user");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("the mounts cannot be made private: %1").arg(qt_error_string(errno));
    return {};
}

QString& OwnMountsTrouble() {
    static QString trouble;
    return trouble;
}

// A 64 KiB tmpfs in a temporary folder, unmounted at the end.
class SmallDisk {
public:
    SmallDisk() : root_(base_.filePath(QStringLiteral("disk"))) {
        mounted_ = QDir().mkpath(root_) &&
                   ::mount("dorv-test", Native(root_), "tmpfs", 0, "size=64k,mode=0755") == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(Native(root_), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    QString Path(const QString& name) const { return root_ + QLatin1Char('/') + name; }

    // A file of its own takes every byte left: the next block anybody asks for is refused.
    bool Fill() const {
        const int fd = ::open(Native(Path(QStringLiteral("filler"))), O_WRONLY | O_CREAT, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'x');
        int error = 0;
        for (qint64 chunk = block.size(); chunk > 0; chunk /= 2)
            while ((error = WriteAllBytes(fd, block.constData(), chunk)) == 0) {
            }
        ::close(fd);
        return error == ENOSPC;
    }

    bool MakeReadOnly() const {
        return ::mount(nullptr, Native(root_), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // The null device under `name`: a node of its own where the process may make one (root),
    // else the system's own mounted over an empty file.
    bool MakeDeviceNode(const QString& name) const {
        const QByteArray path = QFile::encodeName(Path(name));
        if (::mknod(path.constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0)
            return true;
        QFile placeholder(Path(name));
        return placeholder.open(QIODevice::WriteOnly) &&
               ::mount("/dev/null", path.constData(), nullptr, MS_BIND, nullptr) == 0;
    }

    // Every name under the disk with what it holds: a file's bytes, a device's number.
    QMap<QString, QByteArray> Contents() const {
        QMap<QString, QByteArray> contents;
        QDirIterator it(root_,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat st {};
            if (::lstat(Native(path), &st) != 0)
                continue;
            QByteArray& held = contents[path.mid(root_.size() + 1)];
            if (S_ISREG(st.st_mode)) {
                QFile file(path);
                held = file.open(QIODevice::ReadOnly) ? file.readAll() : "(unreadable)";
            } else if (S_ISCHR(st.st_mode)) {
                held = "device " + QByteArray::number(quint64(st.st_rdev));
            } else {
                held = "mode " + QByteArray::number(st.st_mode & S_IFMT);
            }
        }
        return contents;
    }

private:
    static const char* Native(const QString& path) {
        static thread_local QByteArray bytes;
        bytes = QFile::encodeName(path);
        return bytes.constData();
    }

    QTemporaryDir base_;
    QString root_;
    bool mounted_ = false;
};

ParameterImage Parameters(int variant) {
    ParameterImage image;
    SetDefaultParameters(image);
    for (int r = 0; r < ThrottleRows; ++r)
        for (int k = 0; k < RpmColumns; ++k)
            image.ServoTable(0, r, k) = static_cast<Byte>(60 + 7 * r + k + variant);
    NormalizeRpmPoints(image);
    return image;
}

HistoryRecord Record(HistoryKind kind, int variant) {
    HistoryRecord record;
    record.Kind = kind;
    record.Image = Parameters(variant);
    record.Time = QDateTime(QDate(2026, 3, 1), QTime(10, variant, 0));
    return record;
}

LogSample Sample(int n) {
    LogSample sample;
    sample.LocalTime = "2026-03-01 10:00:00.000";
    sample.ElapsedMs = 330 * n;
    sample.Rpm = 1000 + 100 * n;
    return sample;
}

// A log of `samples` samples in the disk's folder "logs", started at `start`; what became of it.
LogRecorder::StopResult RecordLog(const SmallDisk& disk, const QString& start, int samples,
                                  FileWriteResult& failure) {
    LogRecorder recorder;
    if (recorder.Start(disk.Path(QStringLiteral("logs")), start) !=
        LogRecorder::StartResult::Started) {
        failure = recorder.Failure();
        return {};
    }
    for (int n = 0; n < samples; ++n)
        recorder.Record(Sample(n));
    LogRecorder::StopResult stopped = recorder.Stop();
    failure = stopped.WriteFailed ? stopped.Failure : FileWriteResult::Written();
    return stopped;
}

// The writers, each by the name of the file it keeps; `variant` 0 writes the old file, 1 the new.
FileWriteResult Write(const QString& writer, const SmallDisk& disk, int variant) {
    if (writer == "parameter file")
        return SaveParameterFile(disk.Path(QStringLiteral("saved.ign")), Parameters(variant));
    if (writer == "settings DORV.ini") {
        const Profile profile(disk.Path(QStringLiteral("DORV.ini")));
        Settings settings;
        settings.Left = 10 + variant;
        settings.File = QStringLiteral("/home/user/tuning %1.ign").arg(variant);
        if (variant == 0 && !profile.WriteString("PORTS", "COM1", "/dev/ttyUSB0").Ok)
            return {false, QStringLiteral("[PORTS] not written"), FileWriteError::Refused};
        return SaveSettings(profile, settings);
    }
    if (writer == "settings data _DORV.ini")
        return SaveSettingsData(disk.Path(QStringLiteral("_DORV.ini")), Parameters(variant),
                                AllCellsFlags{Byte(variant), 0});
    const QString history = disk.Path(QStringLiteral("history"));
    if (writer == "history entry") {
        HistoryStore store(history);
        return store
            .Write(Record(variant == 0 ? HistoryKind::Read : HistoryKind::Programmed, variant))
            .Failure;
    }
    if (writer == "history sidecar") {
        if (variant == 0)
            return HistoryStore(history).Write(Record(HistoryKind::Read, 0)).Failure;
        const std::vector<HistoryEntry> entries = ListHistory(history);
        if (entries.size() != 1)
            return {false, QStringLiteral("no entry"), FileWriteError::Refused};
        const HistoryChangeResult noted = SetHistoryNote(entries[0], "after the run on the dyno");
        return noted.Ok() ? FileWriteResult{true, {}, FileWriteError::None} : noted.Failure;
    }
    FileWriteResult failure;
    const QString start = variant == 0 ? QStringLiteral("2026-03-01_10-00-00")
                                       : QStringLiteral("2026-03-01_11-00-00");
    const LogRecorder::StopResult stopped = RecordLog(disk, start, 3, failure);
    // A log that failed is never called kept unless its file holds samples.
    if (stopped.WriteFailed && stopped.Kept)
        return {true, QStringLiteral("a failed log kept"), FileWriteError::None};
    return failure;
}

} // namespace

Q_DECLARE_METATYPE(dorv::FileWriteError)

class TestWriteFailures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oldFileSurvivesEveryWriter_data();
    void oldFileSurvivesEveryWriter();
    void logCutShortKeepsWholeLines();
    void damagedStoreWithoutRoomForItsCopy();
};

void TestWriteFailures::initTestCase() {
    if (OwnMountsTrouble().isEmpty())
        return;
    // Root (as in CI) can always have a mount table of its own: anything else is a fault here.
    if (::getuid() == 0)
        QFAIL(qPrintable(OwnMountsTrouble()));
    QSKIP(qPrintable(OwnMountsTrouble() + "; run as root"));
}

void TestWriteFailures::oldFileSurvivesEveryWriter_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("disk");
    QTest::addColumn<FileWriteError>("kind");
    const QStringList named{"parameter file", "settings DORV.ini", "settings data _DORV.ini"};
    const QStringList writers = named + QStringList{"history entry", "history sidecar", "data log"};
    for (const QString& writer : writers) {
        QTest::newRow(qPrintable(writer + ", full disk"))
            << writer << "full" << FileWriteError::DiskFull;
        QTest::newRow(qPrintable(writer + ", read-only disk"))
            << writer << "read-only" << FileWriteError::ReadOnly;
    }
    for (const QString& writer : named) {
        QTest::newRow(qPrintable(writer + ", device node"))
            << writer << "device node" << FileWriteError::NotRegularFile;
        QTest::newRow(qPrintable(writer + ", link to a device node"))
            << writer << "link to a device node" << FileWriteError::NotRegularFile;
    }
}

// The write fails and says why, and everything on the disk is as it was before: the old file
// byte for byte, the device still a device, no temporary file left behind.
void TestWriteFailures::oldFileSurvivesEveryWriter() {
    QFETCH(QString, writer);
    QFETCH(QString, disk);
    QFETCH(FileWriteError, kind);
    const SmallDisk small;
    QVERIFY(small.Mounted());
    if (disk == "device node" || disk == "link to a device node") {
        QVERIFY(small.MakeDeviceNode(QStringLiteral("null")));
        const QString target = writer == "parameter file"      ? QStringLiteral("saved.ign")
                               : writer == "settings DORV.ini" ? QStringLiteral("DORV.ini")
                                                               : QStringLiteral("_DORV.ini");
        if (disk == "device node")
            QVERIFY(small.MakeDeviceNode(target));
        else
            QVERIFY(QFile::link(small.Path(QStringLiteral("null")), small.Path(target)));
    } else {
        const FileWriteResult old = Write(writer, small, 0);
        QVERIFY2(old.Ok, qPrintable(old.Error));
        QVERIFY(disk == "full" ? small.Fill() : small.MakeReadOnly());
    }
    const QMap<QString, QByteArray> before = small.Contents();

    const FileWriteResult written = Write(writer, small, 1);
    QVERIFY2(!written.Ok, qPrintable(written.Error));
    QCOMPARE(written.Kind, kind);
    QVERIFY(!written.Error.isEmpty());
    const QMap<QString, QByteArray> after = small.Contents();
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.begin(); it != before.end(); ++it)
        QVERIFY2(after[it.key()] == it.value(), qPrintable(it.key() + " changed"));
}

// A log whose disk fills while it records keeps the samples written whole before, and says how
// many; the file ends with a whole line.
void TestWriteFailures::logCutShortKeepsWholeLines() {
    const SmallDisk small;
    QVERIFY(small.Mounted());
    LogRecorder recorder;
    QCOMPARE(recorder.Start(small.Path(QStringLiteral("logs")), "2026-03-01_10-00-00"),
             LogRecorder::StartResult::Started);
    for (int n = 0; n < 4; ++n)
        recorder.Record(Sample(n));
    const QString path = recorder.Path();
    const auto fileHolds = [&](int lines) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().count('\n') == lines;
    };
    QTRY_VERIFY(fileHolds(5)); // the header and four samples reached the file
    QVERIFY(small.Fill());
    for (int n = 4; n < 300; ++n) // more than the room left in the file's last block
        recorder.Record(Sample(n));
    QTRY_VERIFY(recorder.WriteFailed());
    const LogRecorder::StopResult stopped = recorder.Stop();
    QVERIFY(stopped.WriteFailed);
    QCOMPARE(stopped.Failure.Kind, FileWriteError::DiskFull);
    QVERIFY(stopped.Kept);
    QCOMPARE(stopped.Samples, 4);
    QCOMPARE(stopped.Recorded, 300);
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    QVERIFY(in);
    const LogRead read = ReadLog(in);
    QCOMPARE(read.Status, LogReadStatus::Whole);
    QCOMPARE(read.Samples.size(), std::size_t(4));
}

// A damaged _DORV.ini on a full disk: no copy can be made, so none is claimed and the store is
// not to be replaced; nothing on the disk changes.
void TestWriteFailures::damagedStoreWithoutRoomForItsCopy() {
    const SmallDisk small;
    QVERIFY(small.Mounted());
    const QString store = small.Path(QStringLiteral("_DORV.ini"));
    QFile damaged(store);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(3000, '7') + " x12 \r\n");
    damaged.close();
    QVERIFY(small.Fill());
    const QMap<QString, QByteArray> before = small.Contents();
    ParameterImage image;
    AllCellsFlags flags{};
    const SettingsDataLoad load = LoadSettingsData(store, image, flags);
    QVERIFY(load.Damaged());
    QVERIFY2(load.CopyPath.isEmpty(), qPrintable(load.CopyPath));
    QVERIFY(!load.MayReplace());
    QCOMPARE(small.Contents(), before);
}

int main(int argc, char** argv) {
    OwnMountsTrouble() = EnterOwnMounts();
    QCoreApplication app(argc, argv);
    TestWriteFailures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_writefailures.moc"
