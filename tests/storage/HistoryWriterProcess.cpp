// A program that changes an image history folder as the window and dorv-cli do, for the tests
// of several programs on one folder: it writes one unit's entries or pins the oldest ones.
//   history-writer write FOLDER UNIT COUNT MAX-ENTRIES  one line "written STEM" per entry
//   history-writer pin FOLDER COUNT                     one line "pinned STEM" per pin
// Each starts once the file FOLDER.go exists, so that the programs of a test start together.
#include <QDateTime>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

#include "History.h"
#include "HistoryWriterImages.h"

using namespace dorv;

namespace {

void WaitForGo(const QString& folder) {
    while (!QFileInfo::exists(folder + QStringLiteral(".go")))
        QThread::usleep(200);
}

int WriteEntries(const QString& folder, int unit, int count, int maxEntries) {
    HistoryStore store(folder, maxEntries);
    // One moment for every entry of every writer: each name is fought over.
    const QDateTime time(QDate(2026, 12, 10), QTime(12, 0));
    for (int i = 0; i < count; ++i) {
        HistoryRecord record;
        record.Kind = HistoryKind::Read;
        record.Image = testing::WriterImage(unit, i);
        record.Time = time;
        record.FileName = testing::WriterFileName(unit, i);
        const HistoryWriteResult result = store.Write(record);
        if (result.What != HistoryWriteResult::Outcome::Written) {
            std::printf("failed %d: %s\n", i, qPrintable(result.Failure.Error));
            return 1;
        }
        std::printf("written %s\n", qPrintable(result.Stem));
    }
    return 0;
}

// Pins the oldest unpinned entry, again and again, as a user who keeps what retention is
// about to remove.
int PinEntries(const QString& folder, int count) {
    for (int pinned = 0, tries = 0; pinned < count && tries < 100 * count; ++tries) {
        const std::vector<HistoryEntry> entries = ListHistory(folder);
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            if (e->Pinned() || e->Damaged())
                continue;
            if (SetHistoryPinned(*e, true).Ok()) {
                std::printf("pinned %s\n", qPrintable(e->Stem));
                ++pinned;
            }
            break;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each line told as soon as it is done
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (args.size() == 5 && args[0] == QLatin1String("write")) {
        WaitForGo(args[1]);
        return WriteEntries(args[1], args[2].toInt(), args[3].toInt(), args[4].toInt());
    }
    if (args.size() == 3 && args[0] == QLatin1String("pin")) {
        WaitForGo(args[1]);
        return PinEntries(args[1], args[2].toInt());
    }
    std::fprintf(stderr, "usage: history-writer write FOLDER UNIT COUNT MAX-ENTRIES\n"
                         "       history-writer pin FOLDER COUNT\n");
    return 2;
}
