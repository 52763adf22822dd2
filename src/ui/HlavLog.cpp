// The window's side of the data log (log/DataLog.h): where its menu and status widgets stand, and
// what the window shows of what it tells.
#include "Hlav.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "controls/Cgauges.h"
#include "editor/ServoEditorPanel.h"
#include "editor/ServoTable.h"
#include "live/LiveDisplay.h"
#include "log/DataLog.h"
#include "log/ReplayBar.h"

void TFormHlav::CreateLog() {
    log_ = new TDataLog(this, Image, *link_, Messages, [this] { return ActiveServo(); });
    log_->FileChooser = [this](QFileDialog* dialog) { return ChooseFile(dialog); };
    Commands.MenuLog = log_->Menu();
    menuBar()->insertMenu(Commands.MenuLanguage->menuAction(), Commands.MenuLog);
    Commands.MenuRecord = log_->RecordItem();
    Commands.MenuMarker = log_->MarkerItem();
    Commands.MenuOpenLog = log_->OpenLogItem();
    Commands.MenuChart = log_->ChartItem();
    Commands.MenuTableChart = log_->TableChartItem();
    StatusBar1->addPermanentWidget(log_->ReplayBar());
    StatusBar1->addPermanentWidget(log_->LabelRecording());
    WireLog();
}

void TFormHlav::WireLog() {
    connect(log_, &TDataLog::BoxPosted, this, &TFormHlav::PostMessageBox);
    connect(log_, &TDataLog::CellVisitsChanged, this, &TFormHlav::ShowCellVisits);
    connect(log_, &TDataLog::ReplayedFileChanged, this, &TFormHlav::ShowReplayTitle);
    connect(log_, &TDataLog::ReplayStarted, this, [this] {
        KeepLiveShownBeforeReplay();
        Commands.SetTransferEnabled(false);
    });
    connect(log_, &TDataLog::ReplayedValuesShown, this, [this](const dorv::MonitorValues& v) {
        Live.ShowEngineValues(v, Messages);
        TrackOperatingCell();
    });
    connect(log_, &TDataLog::ReplayStopped, this, [this] {
        Commands.SetTransferEnabled(true);
        ShowTransferDisplay();
        RestoreLiveShownBeforeReplay();
        TrackOperatingCell();
    });
}

const dorv::MonitorValues& TFormHlav::LiveValues() const {
    return log_->LiveValues();
}

// The table's marks belong to the visits while they are shown; otherwise marks put there by
// others are left alone.
void TFormHlav::ShowCellVisits() {
    if (!Commands.MenuViewCellVisits->isChecked()) {
        if (visitMarksShown_)
            ServoEditor->Table()->ClearCellMarks();
        visitMarksShown_ = false;
        return;
    }
    ServoEditor->Table()->ClearCellMarks();
    visitMarksShown_ = true;
    const dorv::ServoIndex s = ActiveServo();
    const dorv::CellVisits& visits = log_->CellVisits();
    const int most = visits.Most(s);
    for (int r = 0; r < dorv::ThrottleRows && most > 0; ++r)
        for (int c = 0; c < dorv::RpmColumns; ++c) {
            const int count = visits.At(s, {c, r});
            if (count == 0)
                continue;
            const double share = double(count) / most;
            ServoEditor->Table()->SetCellMark({r, c},
                                              QColor::fromHsvF(0.78, 0.2 + 0.8 * share, 0.85),
                                              Messages.MsgCellVisits.arg(count));
        }
}

void TFormHlav::ShowReplayTitle() {
    const QString separator = QStringLiteral(" – ");
    QString title = windowTitle(); // the language's title, after a language change
    if (!replayTitle_.isEmpty() && title.endsWith(replayTitle_))
        title.chop(replayTitle_.size());
    replayTitle_ = log_->Replaying() ? separator + Messages.MsgReplay + QStringLiteral(": ") +
                                           log_->ReplayedFile()
                                     : QString();
    setWindowTitle(title + replayTitle_);
}

void TFormHlav::KeepLiveShownBeforeReplay() {
    shownBeforeReplay_.clear();
    for (QLabel* label : {Live.LabelRpm, Live.LabelTpsMon, Live.LabelNapeti, Live.LabelServoPoz1,
                          Live.LabelServoMer1, Live.LabelServoPoz2, Live.LabelServoMer2})
        shownBeforeReplay_.push_back({label, label->text(), label->palette()});
    gaugesBeforeReplay_ = {Live.CGaugeRpm->Progress(), Live.CGaugeTps->Progress()};
}

void TFormHlav::RestoreLiveShownBeforeReplay() {
    for (const ShownLabel& shown : shownBeforeReplay_) {
        shown.Label->setPalette(shown.Palette);
        dorv::SetLabelText(shown.Label, shown.Text);
    }
    Live.CGaugeRpm->SetProgress(gaugesBeforeReplay_[0]);
    Live.CGaugeTps->SetProgress(gaugesBeforeReplay_[1]);
}
