// The main window's image history: what it keeps when, File > History, and failed writes.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "EditSession.h"
#include "History.h"
#include "TransferSequencer.h"

class QAction;
class QLabel;
class QStatusBar;
class QWidget;
class TUnitLink;
class THistoryWindow;

// What the history needs of the window it keeps for, and nothing more.
struct THistoryFace {
    QWidget* Window = nullptr; // owns the keeper and the history window
    // The editor's image, a Read recorded as one undo step, a restore as one replace.
    dorv::EditSession* Session = nullptr;
    QStatusBar* StatusBar = nullptr; // shows the note of a failed write
    // The parameter file the editor's image came from (empty when none), and forgetting it.
    std::function<QString()> FileName;
    std::function<void()> ForgetFileName;
    // The file a history entry is saved as, chosen in the Save dialog: empty when cancelled.
    std::function<QString()> ChooseSaveFile;
};

// Keeps the images the window sees in the history folder (HistoryFolderPath() as it stands when
// the window is made). Entries are written on the writer's thread, so a transfer never waits for
// the disk; a write that fails is told once in the status bar, until one succeeds again.
class THistoryKeeper : public QObject {
    Q_OBJECT
public:
    // Makes File > History (MenuHistory), which the window places in its menu.
    THistoryKeeper(THistoryFace face, TUnitLink& link);
    ~THistoryKeeper() override;

    // What the link tells, after the window has shown it: the live values (the programming
    // count of the entries), a Read that replaced the editor's image (before-read, and the Read as
    // one undo step), the unit's copy, a pass that ended (read, programmed; a unit that answered
    // with something else is read into a copy).
    void TakeLiveValues(const dorv::MonitorValues& values);
    void ReadReplacedImage(const dorv::ParameterImage& before);
    void TakeUnitCopy(const dorv::ParameterImage& copy);
    void PassEnded(const dorv::PassOutcome& outcome);
    // Before Open or New replace the editor's image: kept when no entry holds it yet.
    void KeepBeforeReplace(dorv::HistoryKind kind);
    // File > History: the history window, made on first use, listed again each time.
    void ShowHistory();
    void ApplyLanguage();
    // Waits until every entry asked for so far is written and told (tests, benchmarks).
    void WaitUntilWritten();

    QAction* MenuHistory = nullptr;
    QPointer<THistoryWindow> FormHistory;
    // The status bar's note of a failed write; made on the first failure.
    QLabel* LabelHistoryNote = nullptr;

signals:
    // The history window's Compare: the editor's image with an entry, named by label.
    void CompareRequested(const dorv::ParameterImage& other, const QString& label);

private:
    void Keep(dorv::HistoryKind kind, const dorv::ParameterImage& image);
    dorv::HistoryWriter& Writer();
    void Written(const dorv::HistoryWriteResult& result);
    void Restore(const dorv::ParameterImage& image);
    void ShowFailure();
    // The editor's image is held by an entry (written, found the same, or restored).
    void MarkHeld(const dorv::ParameterImage& image);
    bool Held(const dorv::ParameterImage& image) const;

    const dorv::ParameterImage& Image() const { return face_.Session->Image; }

    THistoryFace face_;
    TUnitLink& link_;
    QString folder_;
    std::unique_ptr<dorv::HistoryWriter> writer_;
    std::string heldText_; // the parameter text of the editor's image an entry holds
    std::optional<dorv::ParameterImage> readImage_; // a Read's image until its verify ends
    std::optional<int> programCount_;               // from the last monitor frame
    bool unitCopyWanted_ = false;                   // for a unit-differs entry
    // The failed pass's message, shown again once the copy read after it has ended.
    std::optional<dorv::TransferDisplay> failureShown_;
    std::optional<dorv::HistoryWriteResult> failure_; // the last write's failure, while told
};
