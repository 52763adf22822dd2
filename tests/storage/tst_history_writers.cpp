// Several programs on one image history folder at once: two writers of two units and a user who
// pins, started together again and again; every entry is kept whole, with its own sidecar.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

#include "History.h"
#include "HistoryWriterImages.h"

using namespace dorv;
using dorv::testing::WriterFileName;
using dorv::testing::WriterImage;

namespace {

constexpr int Rounds = 12;
constexpr int EntriesPerWriter = 25;
constexpr int Units[] = {1, 2};

std::unique_ptr<QProcess> Start(const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(DORV_HISTORY_WRITER), args);
    return process;
}

// The words after "<what> " on the lines of the output that start so.
QStringList Reported(const QByteArray& output, const QString& what) {
    QStringList found;
    for (const QString& line : QString::fromUtf8(output).split(QLatin1Char('\n')))
        if (line.startsWith(what + QLatin1Char(' ')))
            found << line.mid(what.size() + 1);
    return found;
}

enum class Sidecar { Needed, MayBeMissing };

// Why the entry is not one of the writers' entries, with its own sidecar; empty when it is.
QString Mismatch(const HistoryEntry& entry, int& unit, int& index,
                 Sidecar sidecar = Sidecar::Needed) {
    if (entry.Damaged() || (!entry.SidecarPresent && sidecar == Sidecar::Needed))
        return entry.Stem + ": not whole";
    const ParameterFileResult read = LoadHistoryEntry(entry, ParameterImage());
    if (!read.Accepted())
        return entry.Stem + ": cannot be read";
    unit = read.Image.ServoTable(0, 0, 0);
    index = read.Image.ServoTable(0, 2, 3);
    if (!entry.SidecarPresent)
        return {};
    if (entry.Sidecar->Unit != HistoryUnitOf(WriterImage(unit, index)))
        return entry.Stem + QStringLiteral(": unit %1's image under the sidecar of %2")
                                .arg(unit)
                                .arg(QString::fromStdString(entry.Sidecar->Unit.Text()));
    if (QString::fromStdString(entry.Sidecar->FileName) != WriterFileName(unit, index))
        return entry.Stem + ": image " + WriterFileName(unit, index) + " under the sidecar of " +
               QString::fromStdString(entry.Sidecar->FileName);
    return {};
}

} // namespace

class TestHistoryWriters : public QObject {
    Q_OBJECT
private slots:
    void everyEntryKeptWhole_data();
    void everyEntryKeptWhole();
    void killedWriterLeavesNothingDamaged();
};

void TestHistoryWriters::everyEntryKeptWhole_data() {
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<int>("pins");
    QTest::newRow("two writers") << HistoryMaxEntries << 0;
    QTest::newRow("two writers, retention, a user who pins") << 6 << 8;
}

void TestHistoryWriters::everyEntryKeptWhole() {
    QFETCH(int, maxEntries);
    QFETCH(int, pins);
    for (int round = 0; round < Rounds; ++round) {
        const QString tag = QStringLiteral("round %1: ").arg(round);
        QTemporaryDir dir;
        const QString folder = dir.filePath("history");
        std::vector<std::unique_ptr<QProcess>> writers;
        for (const int unit : Units)
            writers.push_back(
                Start({"write", folder, QString::number(unit), QString::number(EntriesPerWriter),
                       QString::number(maxEntries)}));
        std::unique_ptr<QProcess> pinner;
        if (pins > 0)
            pinner = Start({"pin", folder, QString::number(pins)});
        for (const auto& writer : writers)
            QVERIFY(writer->waitForStarted());
        QVERIFY(!pinner || pinner->waitForStarted());
        QFile go(folder + ".go");
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();

        QSet<QString> written;
        for (const auto& writer : writers) {
            QVERIFY(writer->waitForFinished(60000));
            const QByteArray output = writer->readAllStandardOutput();
            QVERIFY2(writer->exitCode() == 0, qPrintable(tag + output));
            for (const QString& stem : Reported(output, "written"))
                written.insert(stem);
        }
        // No two writes took the same name (retention frees names for later writes).
        const int writes = int(std::size(Units)) * EntriesPerWriter;
        if (maxEntries >= writes)
            QCOMPARE(written.size(), writes);
        QStringList pinned;
        if (pinner) {
            QVERIFY(pinner->waitForFinished(60000));
            pinned = Reported(pinner->readAllStandardOutput(), "pinned");
        }

        const std::vector<HistoryEntry> entries = ListHistory(folder);
        QSet<QPair<int, int>> seen;
        for (const HistoryEntry& entry : entries) {
            int unit = -1;
            int index = -1;
            const QString mismatch = Mismatch(entry, unit, index);
            QVERIFY2(mismatch.isEmpty(), qPrintable(tag + mismatch));
            QVERIFY2(written.contains(entry.Stem), qPrintable(tag + entry.Stem));
            QVERIFY2(!seen.contains({unit, index}), qPrintable(tag + entry.Stem + ": twice"));
            seen.insert({unit, index});
        }
        if (maxEntries >= writes)
            QCOMPARE(seen.size(), writes);
        // What the user pinned stays, even when retention had it in view.
        for (const QString& stem : pinned) {
            const auto kept = std::ranges::find(entries, stem, &HistoryEntry::Stem);
            QVERIFY2(kept != entries.end() && kept->Pinned(), qPrintable(tag + stem + " lost"));
        }
        QVERIFY2(QDir(folder).entryList({"*.part"}, QDir::Files | QDir::Hidden).isEmpty(),
                 qPrintable(tag + "unfinished files left"));
    }
}

// A writer killed at any moment of a write: every entry listed is whole (one whose sidecar was
// not written yet shows what its name tells), and the next write clears what it left unfinished.
void TestHistoryWriters::killedWriterLeavesNothingDamaged() {
    constexpr int Kills = 30;
    QRandomGenerator random(7);
    for (int kill = 0; kill < Kills; ++kill) {
        const QString tag = QStringLiteral("kill %1: ").arg(kill);
        QTemporaryDir dir;
        const QString folder = dir.filePath("history");
        QFile go(folder + ".go");
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        const std::unique_ptr<QProcess> writer = Start({"write", folder, "1", "60", "2000"});
        // Killed after some entries, some way into the next one.
        const int after = random.bounded(1, 20);
        int written = 0;
        while (written < after && writer->waitForReadyRead(10000))
            while (writer->canReadLine())
                written += writer->readLine().startsWith("written ") ? 1 : 0;
        QVERIFY2(written >= after, qPrintable(tag + "the writer wrote too little"));
        QThread::usleep(random.bounded(2000));
        writer->kill();
        QVERIFY(writer->waitForFinished());

        const auto checkWhole = [&] {
            for (const HistoryEntry& entry : ListHistory(folder)) {
                int unit = -1;
                int index = -1;
                const QString mismatch = Mismatch(entry, unit, index, Sidecar::MayBeMissing);
                QVERIFY2(mismatch.isEmpty(), qPrintable(tag + mismatch));
            }
        };
        checkWhole();
        if (QTest::currentTestFailed())
            return;
        const std::unique_ptr<QProcess> next = Start({"write", folder, "2", "1", "2000"});
        QVERIFY(next->waitForFinished() && next->exitCode() == 0);
        checkWhole();
        QVERIFY2(QDir(folder).entryList({"*.part"}, QDir::Files | QDir::Hidden).isEmpty(),
                 qPrintable(tag + "unfinished files left"));
    }
}

QTEST_GUILESS_MAIN(TestHistoryWriters)
#include "tst_history_writers.moc"
