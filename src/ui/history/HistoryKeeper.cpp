// The main window's image history: what it keeps when, File > History, and failed writes.
#include "history/HistoryKeeper.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

#include "CompareImages.h"
#include "MenuAction.h"
#include "history/HistoryWindow.h"
#include "live/LiveDisplay.h"
#include "text/ErrorTexts.h"
#include "text/Hints.h"
#include "text/Jazyk1.h"
#include "unit/UnitLink.h"

using dorv::HistoryKind;
using dorv::LanguageTexts;
using dorv::TextFor;

namespace {

// clang-format off
const LanguageTexts MenuHistoryText = {"&Historie...", "&History...", "&Verlauf...", "&Historique..."};
const LanguageTexts MenuHistoryHint = {
    "Historie|Parametry přečtené z jednotky, naprogramované a uschované před změnou",
    "History|The parameters read from the unit, programmed, and kept before a change",
    "Verlauf|Die vom Gerät gelesenen, programmierten und vor einer Änderung gesicherten Parameter",
    "Historique|Les paramètres lus dans l'unité, programmés et gardés avant un changement"};
const LanguageTexts HistoryNotKept = {
    "Historie se neukládá: %1",
    "History not kept: %1",
    "Verlauf wird nicht gespeichert: %1",
    "Historique non conservé : %1"};
// clang-format on

} // namespace

THistoryKeeper::THistoryKeeper(THistoryFace face, TUnitLink& link)
    : QObject(face.Window), face_(std::move(face)), link_(link),
      folder_(dorv::HistoryFolderPath()) {
    setObjectName(QStringLiteral("HistoryKeeper"));
    MenuHistory = new QAction(MenuHistoryText[1], this);
    MenuHistory->setObjectName(QStringLiteral("MenuHistory"));
    MenuHistory->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(MenuHistory, &QAction::triggered, this, &THistoryKeeper::ShowHistory);
}

THistoryKeeper::~THistoryKeeper() {
    // Whatever is queued is written before the window goes.
    writer_.reset();
}

void THistoryKeeper::TakeLiveValues(const dorv::MonitorValues& values) {
    programCount_ = values.Report.ProgramCount;
}

void THistoryKeeper::ReadReplacedImage(const dorv::ParameterImage& before) {
    // Parameters the Read did not change are not lost: they are the read entry's.
    if (!Held(before) && dorv::ParameterFileText(before) != dorv::ParameterFileText(Image()))
        Keep(HistoryKind::BeforeRead, before);
    readImage_ = Image();
    // The Read is one undo step; the unit holds the image already, so nothing is programmed.
    face_.Session->RecordFromUnit();
}

void THistoryKeeper::TakeUnitCopy(const dorv::ParameterImage& copy) {
    if (unitCopyWanted_)
        Keep(HistoryKind::UnitDiffers, copy);
}

void THistoryKeeper::PassEnded(const dorv::PassOutcome& outcome) {
    // The copy read covered the failure's message with its own: the failure is what counts.
    if (outcome.Pass == dorv::PassKind::UnitCopy && unitCopyWanted_ && failureShown_)
        link_.ShowMessage(failureShown_->Message, failureShown_->Suffix, dorv::MessageTime,
                          failureShown_->Colour);
    failureShown_.reset();
    // Whatever pass ended, a copy asked for earlier has come, failed or been replaced by it.
    unitCopyWanted_ = false;
    if (outcome.Pass == dorv::PassKind::Read && outcome.Ok && readImage_)
        Keep(HistoryKind::Read, *readImage_);
    readImage_.reset();
    if (outcome.Pass == dorv::PassKind::Program && outcome.Ok)
        Keep(HistoryKind::Programmed, Image());
    if (!outcome.Ok && outcome.UnitDiffered && outcome.Pass != dorv::PassKind::UnitCopy) {
        failureShown_ = link_.Display();
        unitCopyWanted_ = link_.RequestUnitCopy();
    }
}

void THistoryKeeper::KeepBeforeReplace(HistoryKind kind) {
    if (!Held(Image()))
        Keep(kind, Image());
}

void THistoryKeeper::Keep(HistoryKind kind, const dorv::ParameterImage& image) {
    dorv::HistoryRecord record;
    record.Kind = kind;
    record.Image = image;
    record.Time = QDateTime::currentDateTime();
    record.ProgramCount = programCount_;
    record.FileName = face_.FileName();
    Writer().Queue(std::move(record));
}

// The writer's thread is started by the first entry kept: many runs keep none.
dorv::HistoryWriter& THistoryKeeper::Writer() {
    if (!writer_)
        writer_ = std::make_unique<dorv::HistoryWriter>(
            folder_, [this](const dorv::HistoryWriteResult& result) {
                // The writer's thread: the window hears of it from its own event loop.
                QMetaObject::invokeMethod(
                    this, [this, result] { Written(result); }, Qt::QueuedConnection);
            });
    return *writer_;
}

void THistoryKeeper::Written(const dorv::HistoryWriteResult& result) {
    if (result.What == dorv::HistoryWriteResult::Outcome::Failed) {
        if (!failure_) {
            failure_ = result;
            ShowFailure();
        }
        return;
    }
    if (result.Kind != HistoryKind::UnitDiffers)
        MarkHeld(result.Image);
    if (failure_) {
        failure_.reset();
        LabelHistoryNote->hide();
    }
    if (FormHistory && FormHistory->isVisible() &&
        result.What == dorv::HistoryWriteResult::Outcome::Written)
        FormHistory->Reload();
}

void THistoryKeeper::ShowFailure() {
    if (!failure_)
        return;
    if (!LabelHistoryNote) {
        LabelHistoryNote = new QLabel(face_.StatusBar);
        LabelHistoryNote->setObjectName(QStringLiteral("LabelHistoryNote"));
        dorv::SetRoleColour(LabelHistoryNote, QPalette::Window, Qt::yellow);
        face_.StatusBar->addPermanentWidget(LabelHistoryNote);
    }
    const dorv::Language language = dorv::CurrentLanguage;
    const QString reason = failure_->FolderBusy
                               ? dorv::HistoryFolderBusyText(language)
                               : dorv::FileWriteReason(failure_->Failure.Kind, language);
    LabelHistoryNote->setText(TextFor(HistoryNotKept, language).arg(reason));
    LabelHistoryNote->setToolTip(QDir::toNativeSeparators(folder_) + QStringLiteral("\n") +
                                 failure_->Failure.Error);
    LabelHistoryNote->show();
}

void THistoryKeeper::MarkHeld(const dorv::ParameterImage& image) {
    heldText_ = dorv::ParameterFileText(image);
}

bool THistoryKeeper::Held(const dorv::ParameterImage& image) const {
    return !heldText_.empty() && dorv::ParameterFileText(image) == heldText_;
}

void THistoryKeeper::ShowHistory() {
    if (!FormHistory) {
        FormHistory = new THistoryWindow(
            folder_, [this] { return Image(); }, face_.Window);
        FormHistory->ChooseSaveFile = face_.ChooseSaveFile;
        connect(FormHistory, &THistoryWindow::RestoreRequested, this, &THistoryKeeper::Restore);
        connect(FormHistory, &THistoryWindow::CompareRequested, this,
                &THistoryKeeper::CompareRequested);
    }
    FormHistory->ApplyLanguage(dorv::CurrentLanguage);
    FormHistory->Reload();
    FormHistory->show();
    FormHistory->raise();
    FormHistory->activateWindow();
}

// As Open loads a file: one undoable change; the editor shows no file, as after a Read.
void THistoryKeeper::Restore(const dorv::ParameterImage& image) {
    face_.Session->ReplaceImage(image);
    face_.ForgetFileName();
    MarkHeld(image);
}

void THistoryKeeper::ApplyLanguage() {
    const dorv::Language language = dorv::CurrentLanguage;
    MenuHistory->setText(TextFor(MenuHistoryText, language));
    dorv::SetHint(MenuHistory, TextFor(MenuHistoryHint, language));
    ShowFailure();
    if (FormHistory)
        FormHistory->ApplyLanguage(language);
}

void THistoryKeeper::WaitUntilWritten() {
    if (writer_)
        writer_->WaitUntilWritten();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}
