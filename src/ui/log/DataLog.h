// The data log: Log > Record and Marker, the recording's status, samples of live frames, Log > Open
// log (the replay of a recorded log), and the live and table charts.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "LazyFileDialog.h"
#include "LogSample.h"
#include "Monitor.h"
#include "ParameterImage.h"

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QWidget;
class TChartFactory;
class TLiveChartWindow;
class TReplayBar;
class TTableChartWindow;
class TUnitLink;
namespace dorv {
struct LanguageMessages;
class LogPlayback;
class LogRecorder;
class LogReplayFile;
} // namespace dorv

// Owns recording, markers, replay and the chart windows. It listens to the link (live values are
// recorded and charted; a replay pauses the link) and tells the window in signals what the window
// shows: the replayed values, the cell visits, status notes and boxes. Its menu, its replay bar
// and its recording label are made here and placed by the window.
class TDataLog : public QObject {
    Q_OBJECT
public:
    // The window the dialogs and chart windows belong to; the image, the link and the message
    // texts of the current language, which outlive the log; the servo the table chart shows.
    TDataLog(QWidget* window, const dorv::ParameterImage& image, TUnitLink& link,
             const dorv::LanguageMessages& messages, std::function<dorv::ServoIndex()> activeServo);
    ~TDataLog() override;

    // --- What the window places ---
    // The Log menu: Record (Ctrl+L), Marker (Ctrl+M), Open log, Chart, Table chart.
    QMenu* Menu() const { return menu_; }
    QAction* RecordItem() const { return recordItem_; }
    QAction* MarkerItem() const { return markerItem_; }
    QAction* OpenLogItem() const { return openLogItem_; }
    QAction* ChartItem() const { return chartItem_; }
    QAction* TableChartItem() const { return tableChartItem_; }
    // The replay's controls and its "Replay" sign, shown while a log plays.
    TReplayBar* ReplayBar() const { return replayBar_; }
    // Recording on, the samples and the elapsed time; what became of the last log when stopped.
    QLabel* LabelRecording() const { return labelRecording_; }

    // --- Recording ---
    bool Recording() const;
    // Log > Record: starts a log in dorv::LogFolderPath(), or stops the one recorded.
    void StartRecording();
    void StopRecording();
    // Stops the log and shows what became of it; when its file could not be written to its end,
    // the text that tells so (with the file), else nothing.
    QString EndRecording();
    // The clock the samples' times come from; tests and benchmarks give a simulated one.
    using LogClock = std::function<std::int64_t()>; // milliseconds, steady
    void SetLogClock(LogClock clock);
    // When set, the log's file is asked of it instead of the dialog (the window's file chooser).
    std::function<QString(QFileDialog*)> FileChooser;

    // --- Replay ---
    // Plays the log at path: ReplayedValuesShown follows it, and nothing is sent to the unit until
    // the replay stops. A log the tool did not write, or one without a good sample, is refused
    // with a box naming the line; a damaged or cut one plays up to its last good line, with a
    // note. False when refused.
    bool OpenLog(const QString& path);
    // Back to the live link.
    void StopReplay();
    bool Replaying() const;
    const dorv::LogPlayback* Playback() const { return playback_.get(); }
    // The live values: the replayed sample's while replaying, else the link's.
    const dorv::MonitorValues& LiveValues() const;
    // The name of the log played, empty when none.
    const QString& ReplayedFile() const { return replayedFile_; }
    // The cells the recording or the replayed log visited.
    const dorv::CellVisits& CellVisits() const { return cellVisits_; }

    // --- Charts ---
    // Log > Chart: made on first use; it gets samples only while shown. The chart windows come
    // from the chart module, loaded then; without it, a box says why.
    TLiveChartWindow* Chart() const { return chartWindow_; }
    // Log > Table chart: the active servo's table as curves; while shown it follows the image
    // and the operating point on every tick.
    TTableChartWindow* TableChart() const { return tableChartWindow_; }
    // The table chart again, when shown: the curves change only where the table did.
    void ShowTableChart();

    // The log's texts, the replay's sign and the dialog's filter in the current language.
    void ApplyLanguage();

    void OnRecord();     // Log > Record
    void OnMarker();     // Log > Marker
    void OnOpenLog();    // Log > Open log
    void OnChart();      // Log > Chart
    void OnTableChart(); // Log > Table chart

signals:
    // A replay began from the live link (the link is paused; sent before any replayed value), or
    // ended (the link runs again).
    void ReplayStarted();
    void ReplayStopped();
    // The log played is another one, or none (empty) after the replay stopped.
    void ReplayedFileChanged(const QString& file);
    // The values of the replayed sample, for the live panel and the operating cell.
    void ReplayedValuesShown(const dorv::MonitorValues& values);
    // The cells visited changed: a recording started, a log was opened, or a second passed.
    void CellVisitsChanged();
    // A box to post over the window.
    void BoxPosted(const QString& text);

private:
    void CreateMenu(QWidget* window);
    void CreateStatusWidgets();
    void WireLink();
    std::int64_t LogNow() const;
    // Records the live values of an accepted monitor frame while a log is recorded.
    void RecordMonitorValues(const dorv::MonitorValues& values);
    void ShowRecordingState();
    // The status once a second: a text changed on every frame would lay out the status bar and
    // repaint it three times a second.
    void TickRecordingState();
    void ReplayTick();
    void ShowReplayedSample();
    void ShowReplayPosition();
    // The chart module's maker of the chart windows, or null after posting a box that says why.
    TChartFactory* ChartFactory();
    // The chart, when it is shown: a live frame, or the replay's current sample (a step forward
    // is added, any other move shows the samples of the longest span before it).
    bool ChartShown() const;
    void ChartLiveValues(const dorv::MonitorValues& values);
    void ChartReplayedSample(const dorv::LogSample& sample);

    QWidget* window_;
    const dorv::ParameterImage& image_;
    TUnitLink& link_;
    const dorv::LanguageMessages& messages_;
    std::function<dorv::ServoIndex()> activeServo_;

    QMenu* menu_ = nullptr;
    QAction* recordItem_ = nullptr;
    QAction* markerItem_ = nullptr;
    QAction* openLogItem_ = nullptr;
    QAction* chartItem_ = nullptr;
    QAction* tableChartItem_ = nullptr;
    TReplayBar* replayBar_ = nullptr;
    QLabel* labelRecording_ = nullptr;
    TLazyFileDialog logDialog_; // Log > Open log

    dorv::CellVisits cellVisits_;
    std::int64_t shownRecordingSecond_ = -1;
    std::unique_ptr<dorv::LogRecorder> recorder_;
    LogClock logClock_;
    std::int64_t recordStartMs_ = 0;
    int lastMarker_ = 0;
    QString recordingNote_;        // what became of the last log, shown until the next one starts
    bool recordingFailed_ = false; // the last log could not be written: its note shows in red

    QString replayedFile_;
    std::unique_ptr<dorv::LogPlayback> playback_;
    std::unique_ptr<dorv::LogReplayFile> replayFile_; // the samples of the replayed log
    std::int64_t replayClockMs_ = 0;
    dorv::MonitorValues replayedValues_;

    TLiveChartWindow* chartWindow_ = nullptr;
    TTableChartWindow* tableChartWindow_ = nullptr;
    std::int64_t chartOriginMs_ = 0;
    int chartReplayIndex_ = -1;
};
