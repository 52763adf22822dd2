// The data log: Log > Record and Marker, the recording's status, samples of live frames, Log > Open
// log (the replay of a recorded log) and the chart windows.
#include "DataLog.h"

#include <QAction>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

#include <chrono>

#include "ChartLoader.h"
#include "ChartWindows.h"
#include "LiveSample.h"
#include "LogFormat.h"
#include "LogPlayback.h"
#include "LogReplayFile.h"
#include "LogWriter.h"
#include "MakeControls.h"
#include "MenuAction.h"
#include "ReplayBar.h"
#include "text/ErrorTexts.h"
#include "text/Jazyk1.h"
#include "text/Jazyk2.h"
#include "unit/UnitLink.h"

namespace {

std::int64_t SteadyNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// "hh:mm:ss" of a duration.
QString Duration(std::int64_t ms) {
    const std::int64_t s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// clang-format on

// What became of a log: kept whole, empty and removed, or cut short or lost by a failed write.
QString StoppedLogNote(const dorv::LanguageMessages& m,
                       const dorv::LogRecorder::StopResult& stopped) {
    const QString name = QFileInfo(stopped.Path).fileName();
    if (!stopped.WriteFailed)
        return stopped.Kept ? m.MsgLogSaved.arg(stopped.Samples).arg(name) : m.MsgLogEmpty;
    const QString reason = dorv::FileWriteReason(stopped.Failure.Kind, dorv::CurrentLanguage);
    if (!stopped.Kept)
        return m.MsgLogNotSaved.arg(reason);
    return m.MsgLogCutShort.arg(reason, QString::number(stopped.Samples),
                                QString::number(stopped.Recorded), name);
}

} // namespace

TDataLog::TDataLog(QWidget* window, const dorv::ParameterImage& image, TUnitLink& link,
                   const dorv::LanguageMessages& messages,
                   std::function<dorv::ServoIndex()> activeServo)
    : QObject(window), window_(window), image_(image), link_(link), messages_(messages),
      activeServo_(std::move(activeServo)), recorder_(std::make_unique<dorv::LogRecorder>()) {
    CreateMenu(window);
    CreateStatusWidgets();
    WireLink();
}

TDataLog::~TDataLog() = default;

void TDataLog::CreateMenu(QWidget* window) {
    menu_ = new QMenu(QStringLiteral("L&og"), window);
    menu_->setObjectName(QStringLiteral("MenuLog"));
    recordItem_ = dorv::MakeAction(menu_, "MenuRecord", QStringLiteral("&Record"),
                                   QKeySequence(Qt::CTRL | Qt::Key_L));
    recordItem_->setCheckable(true);
    markerItem_ = dorv::MakeAction(menu_, "MenuMarker", QStringLiteral("&Marker"),
                                   QKeySequence(Qt::CTRL | Qt::Key_M));
    markerItem_->setEnabled(false);
    menu_->addSeparator();
    openLogItem_ = dorv::MakeAction(menu_, "MenuOpenLog", QStringLiteral("&Open log..."));
    menu_->addSeparator();
    chartItem_ = dorv::MakeAction(menu_, "MenuChart", QStringLiteral("&Chart"));
    tableChartItem_ = dorv::MakeAction(menu_, "MenuTableChart", QStringLiteral("&Table chart"));
    connect(chartItem_, &QAction::triggered, this, &TDataLog::OnChart);
    connect(tableChartItem_, &QAction::triggered, this, &TDataLog::OnTableChart);
    connect(recordItem_, &QAction::triggered, this, &TDataLog::OnRecord);
    connect(markerItem_, &QAction::triggered, this, &TDataLog::OnMarker);
    connect(openLogItem_, &QAction::triggered, this, &TDataLog::OnOpenLog);
    logDialog_.Prepare(window, "LogDialog", [](QFileDialog* dialog) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilters(
            {dorv::CaptionFor(&dorv::LanguageCaptions::LogFilesFilter, dorv::CurrentLanguage)});
        dialog->setDirectory(dorv::LogFolderPath());
    });
}

void TDataLog::CreateStatusWidgets() {
    replayBar_ = new TReplayBar(window_);
    replayBar_->hide();
    connect(replayBar_, &TReplayBar::PlayPauseClicked, this, [this] {
        if (!playback_)
            return;
        if (playback_->Playing())
            playback_->Pause();
        else
            playback_->Play();
        replayClockMs_ = LogNow();
        ShowReplayedSample();
    });
    connect(replayBar_, &TReplayBar::StopClicked, this, &TDataLog::StopReplay);
    connect(replayBar_, &TReplayBar::SeekRequested, this, [this](std::int64_t ms) {
        if (playback_ && playback_->Seek(ms))
            ShowReplayedSample();
        else
            ShowReplayPosition();
    });
    connect(replayBar_, &TReplayBar::SpeedChosen, this, [this](double speed) {
        if (playback_)
            playback_->SetSpeed(speed);
    });

    labelRecording_ = new QLabel(window_);
    labelRecording_->setObjectName(QStringLiteral("LabelRecording"));
    // Red while it tells of a log that could not be written; the label's face shows then only.
    dorv::SetFaceColour(labelRecording_, Qt::red);
    labelRecording_->setAutoFillBackground(false);
    labelRecording_->hide();
}

// Live frames are recorded and charted while no log plays; every tick moves the replay, the table
// chart and the recording's status.
void TDataLog::WireLink() {
    connect(&link_, &TUnitLink::LiveValuesReceived, this, [this](const dorv::MonitorValues& v) {
        if (Replaying())
            return;
        RecordMonitorValues(v);
        ChartLiveValues(v);
    });
    connect(&link_, &TUnitLink::Ticked, this, [this] {
        if (Replaying())
            ReplayTick();
        ShowTableChart();
        if (Recording())
            TickRecordingState();
    });
}

void TDataLog::SetLogClock(LogClock clock) {
    logClock_ = std::move(clock);
}

std::int64_t TDataLog::LogNow() const {
    return logClock_ ? logClock_() : SteadyNowMs();
}

bool TDataLog::Recording() const {
    return recorder_ && recorder_->Recording();
}

void TDataLog::OnRecord() {
    if (Recording())
        StopRecording();
    else
        StartRecording();
}

void TDataLog::StartRecording() {
    const QString start =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    const QString folder = dorv::LogFolderPath();
    if (recorder_->Start(folder, start) != dorv::LogRecorder::StartResult::Started) {
        recordItem_->setChecked(false);
        emit BoxPosted(messages_.MsgLogCreateError.arg(folder) + QLatin1Char('\n') +
                       dorv::FileWriteReason(recorder_->Failure().Kind, dorv::CurrentLanguage));
        return;
    }
    recordStartMs_ = LogNow();
    lastMarker_ = 0;
    cellVisits_ = {};
    emit CellVisitsChanged();
    recordingNote_.clear();
    recordingFailed_ = false;
    recordItem_->setChecked(true);
    markerItem_->setEnabled(true);
    ShowRecordingState();
}

void TDataLog::StopRecording() {
    const QString failure = EndRecording();
    if (!failure.isEmpty())
        emit BoxPosted(failure);
}

QString TDataLog::EndRecording() {
    if (!Recording())
        return {};
    const dorv::LogRecorder::StopResult stopped = recorder_->Stop();
    recordItem_->setChecked(false);
    markerItem_->setEnabled(false);
    recordingNote_ = StoppedLogNote(messages_, stopped);
    recordingFailed_ = stopped.WriteFailed;
    ShowRecordingState();
    return stopped.WriteFailed ? recordingNote_ + QLatin1Char('\n') + stopped.Path : QString();
}

void TDataLog::OnMarker() {
    if (!Recording())
        return;
    lastMarker_ = recorder_->AddMarker();
    ShowRecordingState();
}

void TDataLog::RecordMonitorValues(const dorv::MonitorValues& values) {
    if (!Recording())
        return;
    const std::string now = dorv::LocalTimeText(QDateTime::currentMSecsSinceEpoch());
    const dorv::LogSample sample =
        dorv::LogSampleOf(values, image_, LogNow() - recordStartMs_, now);
    cellVisits_.Add(sample);
    recorder_->Record(sample);
}

void TDataLog::TickRecordingState() {
    // Nothing more reaches a log whose file failed: it ends now, and says so.
    if (recorder_->WriteFailed()) {
        StopRecording();
        return;
    }
    if ((LogNow() - recordStartMs_) / 1000 == shownRecordingSecond_)
        return;
    ShowRecordingState();
    if (Recording())
        emit CellVisitsChanged(); // once a second, as the count
}

// The label changes (and repaints) only when its text does.
void TDataLog::ShowRecordingState() {
    QString text = recordingNote_;
    if (Recording()) {
        shownRecordingSecond_ = (LogNow() - recordStartMs_) / 1000;
        text = messages_.MsgRecordingState.arg(recorder_->SampleCount())
                   .arg(Duration(LogNow() - recordStartMs_));
        if (lastMarker_ > 0)
            text += QStringLiteral(", ") + messages_.MsgMarker.arg(lastMarker_);
    }
    if (labelRecording_->text() != text)
        labelRecording_->setText(text);
    labelRecording_->setAutoFillBackground(!Recording() && recordingFailed_);
    labelRecording_->setVisible(!text.isEmpty());
}

void TDataLog::ApplyLanguage() {
    if (logDialog_.IsCreated())
        logDialog_->setNameFilters(
            {dorv::CaptionFor(&dorv::LanguageCaptions::LogFilesFilter, dorv::CurrentLanguage)});
    replayBar_->SetReplayText(messages_.MsgReplay);
    if (chartWindow_)
        chartWindow_->ApplyLanguage(dorv::CurrentLanguage);
    if (tableChartWindow_)
        tableChartWindow_->ApplyLanguage(dorv::CurrentLanguage);
    ShowRecordingState();
}

bool TDataLog::Replaying() const {
    return playback_ != nullptr;
}

const dorv::MonitorValues& TDataLog::LiveValues() const {
    return playback_ ? replayedValues_ : link_.Sequencer().Live();
}

void TDataLog::OnOpenLog() {
    const QString path = FileChooser ? FileChooser(logDialog_) : dorv::ExecFileDialog(logDialog_);
    if (!path.isEmpty())
        OpenLog(path);
}

bool TDataLog::OpenLog(const QString& path) {
    // A pass that writes or compares the unit is let finish first.
    if (link_.TransferRunning() || link_.Sequencer().State().Mode == dorv::TransferMode::Read)
        return false;
    auto file = std::make_unique<dorv::LogReplayFile>();
    dorv::CellVisits visits;
    dorv::LogReplayFile::Opened read =
        file->Open(path, [&visits](const dorv::LogSample& sample) { visits.Add(sample); });
    switch (read.Result) {
    case dorv::LogReplayFile::OpenResult::Opened:
        break;
    case dorv::LogReplayFile::OpenResult::CannotRead:
        emit BoxPosted(messages_.MsgOpenFileError + QStringLiteral("\n") + path);
        return false;
    case dorv::LogReplayFile::OpenResult::TooLarge:
        emit BoxPosted(messages_.MsgLogTooLarge.arg(dorv::LogReplayFile::MaxBytes / (1024 * 1024)) +
                       QStringLiteral("\n") + path);
        return false;
    }
    QString note;
    switch (read.Scan.Status) {
    case dorv::LogReadStatus::Whole:
        break;
    case dorv::LogReadStatus::NotALog:
        emit BoxPosted(messages_.MsgLogNotALog.arg(read.Scan.Line) + QStringLiteral("\n") + path);
        return false;
    case dorv::LogReadStatus::BadLine:
        note = messages_.MsgLogBadLine.arg(read.Scan.Line);
        break;
    case dorv::LogReadStatus::CutLine:
        note = messages_.MsgLogCutLine.arg(read.Scan.Line);
        break;
    }
    if (read.Index.Empty()) {
        emit BoxPosted((note.isEmpty() ? messages_.MsgLogNoSamples : note) + QStringLiteral("\n") +
                       path);
        return false;
    }
    StopRecording(); // the link is paused: a log would have nothing to record
    if (!Replaying())
        emit ReplayStarted();
    cellVisits_ = visits;
    emit CellVisitsChanged();
    playback_ = std::make_unique<dorv::LogPlayback>(std::move(read.Index));
    replayFile_ = std::move(file);
    chartReplayIndex_ = -1;
    playback_->SetSpeed(replayBar_->ChosenSpeed());
    playback_->Play();
    replayClockMs_ = LogNow();
    link_.SetPaused(true);
    replayBar_->SetReplayText(messages_.MsgReplay);
    replayBar_->show();
    replayedFile_ = QFileInfo(path).fileName();
    emit ReplayedFileChanged(replayedFile_);
    ShowReplayedSample();
    if (!note.isEmpty())
        emit BoxPosted(note + QStringLiteral("\n") + path);
    return true;
}

void TDataLog::StopReplay() {
    if (!Replaying())
        return;
    playback_.reset();
    replayFile_.reset();
    link_.SetPaused(false); // programming after change asked for meanwhile starts now
    replayBar_->hide();
    replayedFile_.clear();
    emit ReplayedFileChanged(replayedFile_);
    emit ReplayStopped();
    if (ChartShown()) { // the live values again, from now on
        chartWindow_->Clear();
        chartOriginMs_ = LogNow();
    }
}

// Runs on every tick while a log plays: the real time since the last tick, at the speed.
void TDataLog::ReplayTick() {
    const std::int64_t now = LogNow();
    const bool moved = playback_->Advance(now - replayClockMs_);
    replayClockMs_ = now;
    if (moved)
        ShowReplayedSample();
    else
        ShowReplayPosition();
}

void TDataLog::ShowReplayedSample() {
    const int current = playback_->Current();
    const std::optional<dorv::LogSample> sample =
        current >= 0 ? replayFile_->SampleAt(playback_->Index().Offset(current)) : std::nullopt;
    if (sample) { // a line no longer readable keeps the values shown
        replayedValues_ = dorv::MonitorValuesOf(*sample);
        emit ReplayedValuesShown(replayedValues_);
        ChartReplayedSample(*sample);
    }
    ShowReplayPosition();
}

void TDataLog::ShowReplayPosition() {
    replayBar_->ShowPosition(playback_->PositionMs(), playback_->StartMs(), playback_->EndMs(),
                             playback_->Playing());
}

TChartFactory* TDataLog::ChartFactory() {
    const dorv::ChartModuleLoad module = dorv::LoadChartModule();
    if (!module.Factory)
        emit BoxPosted(messages_.MsgChartModuleError.arg(module.Path, module.Error));
    return module.Factory;
}

void TDataLog::OnChart() {
    if (!chartWindow_) {
        TChartFactory* charts = ChartFactory();
        if (!charts)
            return;
        chartWindow_ = charts->MakeLiveChart(window_);
        chartWindow_->ApplyLanguage(dorv::CurrentLanguage);
    }
    if (!chartWindow_->isVisible()) {
        // Nothing was added while it was closed: it starts empty, at the replay's place or now.
        chartWindow_->Clear();
        chartOriginMs_ = LogNow();
        chartReplayIndex_ = -1;
        chartWindow_->show();
        if (Replaying())
            ShowReplayedSample();
    }
    chartWindow_->raise();
    chartWindow_->activateWindow();
}

bool TDataLog::ChartShown() const {
    return chartWindow_ && chartWindow_->isVisible();
}

void TDataLog::ChartLiveValues(const dorv::MonitorValues& values) {
    if (!ChartShown())
        return;
    chartWindow_->AddSample(dorv::LogSampleOf(values, image_, LogNow() - chartOriginMs_, {}));
}

// The chart follows the replay: the next sample added, or after a seek the longest span up to
// the current sample read again.
void TDataLog::ChartReplayedSample(const dorv::LogSample& sample) {
    if (!ChartShown())
        return;
    const int current = playback_->Current();
    const dorv::LogIndex& index = playback_->Index();
    if (current == chartReplayIndex_ + 1 && current > 0) {
        chartWindow_->AddSample(sample);
    } else {
        const std::int64_t from =
            index.ElapsedMs(current) - TLiveChartWindow::Spans.back() * 1000LL;
        const std::size_t first = static_cast<std::size_t>(index.LastAtOrBefore(from - 1) + 1);
        chartWindow_->ShowSamples(replayFile_->SamplesBetween(index, first, current));
    }
    chartReplayIndex_ = current;
}

void TDataLog::OnTableChart() {
    if (!tableChartWindow_) {
        TChartFactory* charts = ChartFactory();
        if (!charts)
            return;
        tableChartWindow_ = charts->MakeTableChart(window_);
        tableChartWindow_->ApplyLanguage(dorv::CurrentLanguage);
    }
    tableChartWindow_->show();
    ShowTableChart();
    tableChartWindow_->raise();
    tableChartWindow_->activateWindow();
}

// On every tick while shown: the curves change only where the table did, the point only when
// the engine moved.
void TDataLog::ShowTableChart() {
    if (!tableChartWindow_ || !tableChartWindow_->isVisible())
        return;
    const dorv::ServoIndex s = activeServo_();
    tableChartWindow_->ShowTable(image_, s);
    const dorv::MonitorValues& live = LiveValues();
    tableChartWindow_->ShowOperatingPoint(live.MonitorRpm, live.Report.ServoRequiredMv[s]);
}
