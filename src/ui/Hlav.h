// The main window TFormHlav: the composition of its parts and the handlers that tie them together.
#pragma once

#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "EditHistory.h"
#include "EditSession.h"
#include "EditingCommands.h"
#include "GeneralPage.h"
#include "LazyFileDialog.h"
#include "LogSample.h"
#include "ParameterImage.h"
#include "PortDiagnosis.h"
#include "SerialPort.h"
#include "SessionSignals.h"
#include "StorageFiles.h"
#include "TableOperations.h"
#include "TransferSequencer.h"
#include "WindowCommands.h"
#include "controls/ElidedLabel.h"
#include "live/LivePanel.h"
#include "text/Jazyk2.h"
#include "unit/UnitLink.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QFileDialog;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QTabWidget;
class THistoryKeeper;
class TDataLog;
namespace dorv {
class HintLine;
} // namespace dorv
class QTimer;
class QToolButton;
class TCGauge;
class TCSpinButton;
class TFormAbout;
class TEditUpDown;
class TServoEditorPanel;
class TCompareView;
class TReportPrinter;

// The parts (docs/architecture.md): Session (the image, undo and the path of every change),
// Commands (toolbar and menus), General (the general page), the servo editors with ServoTable,
// Live (the live panel), Link (the unit's link), Log (the data log) and Printer (the printed
// report). The window creates them, wires their controls and signals to its handlers and keeps
// the settings.
class TFormHlav : public QMainWindow, public dorv::SessionEditors {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 986;
    static constexpr int DesignHeight = 849;
    static constexpr int ComPortCount = dorv::ComPortCount;
    static constexpr int TimerInterval = TUnitLink::TimerInterval; // the link's tick
    // The designed height of the servo live labels' font; smaller where a language needs it.
    static constexpr int ServoLabelPixelSize = TLivePanel::ServoLabelPixelSize;

    explicit TFormHlav(QWidget* parent = nullptr);
    ~TFormHlav() override;

    // --- The state of the run ---
    // The image, its undo history and the one path of every change (EditSession.h). A change made
    // on the image is committed with Session.Commit(); a whole new image with
    // Session.ReplaceImage(image), one undoable step. What it tells (a change committed, a whole
    // image replaced, undo and redo possible) comes as SessionSignals' signals.
    TSessionSignals SessionSignals;
    dorv::EditSession Session{*this};
    dorv::ParameterImage& Image = Session.Image; // the session's image, for short
    std::array<dorv::Byte, dorv::ServoCount> AllCellsFlag{};
    dorv::IdentityTexts Identity;      // shown in LabelVerze1..3 at every refresh
    dorv::OperatingCell OperatingCell; // the cell Tools Minus and Plus act on
    dorv::LanguageMessages Messages;   // the message texts of the current language
    TFormAbout* FormAbout = nullptr;   // the about box (Help > About), made when first opened

    // Captions, hints, check marks and messages of dorv::CurrentLanguage.
    void ApplyLanguage();
    // The decimal mark numbers are typed with: the language's (Jazyk2.h), not the system's.
    dorv::DecimalMark LanguageDecimalMark() const;

    // --- Editor binding ---
    // Copies the editors of the active page into the image.
    void PackEditors() override;
    // Copies the image into the editors of the active page; visibility, ranges, identity texts.
    void FillEditors() override;
    // Places the servo editors on the active servo page (visibility, cell ranges), then the
    // identity texts, the face of "Programming after change" and the cell visits.
    void ShowServoEditors();
    // "Programming after change" red while ticked, else in the button face; follows each toggle.
    void ShowProgHnedFace();
    // "Programming after change" is ticked.
    bool ProgramAfterChange() const override;
    // Fills the editors from the image restored by undo or redo and selects its page.
    void ShowRestored(int page) override;

    // --- Pages ---
    int ActivePage() const override;
    // Selects a page without the page-change handling; a page outside 0..2 selects page 0.
    void SetActivePage(int page);
    // The servo the shared editors act on: page 1 is servo 1, any other page servo 2.
    dorv::ServoIndex ActiveServo() const;

    // Centres the window in the screen's available area: left = (width there - width) / 2, top
    // likewise; then KeepOnScreen.
    void CenterWindow();
    // Keeps the whole window, frame included, inside the available area of its screen: a window
    // larger than that area is made smaller (the pages then scroll), one partly outside is moved
    // in. Run after the placement is loaded and once the window manager has framed the window.
    void KeepOnScreen();

    // The client area at its designed size, scrolling when the window is smaller.
    QScrollArea* ScrollBoxClient = nullptr;

    // --- Toolbar and menus (WindowCommands.h) ---
    TWindowCommands Commands;

    // --- Pages ---
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet_Ruzne = nullptr;
    QWidget* TabSheet_Servo1 = nullptr;
    QWidget* TabSheet_Servo2 = nullptr;
    // The general page's controls and fields (GeneralPage.h).
    TGeneralPage General;

    // --- Live values ---
    // The live values, gauges, transfer line and connection sign (LivePanel.h).
    TLivePanel Live;
    QStatusBar* StatusBar1 = nullptr;
    // The hints of the control under the pointer in StatusBar1, and the window's own notes.
    dorv::HintLine* Hints = nullptr;
    // Tells in the status bar what a command did (held a moment against hints); empty clears.
    void ShowStatusNote(const QString& note);

    // --- Non-visual parts ---
    TLazyFileDialog OpenDialog1; // made on first use: a file dialog is slow to build
    TLazyFileDialog SaveDialog1;

    // --- The servo editors (editor/ServoEditorPanel.h, made by CreateEditors) ---
    // GroupBoxServo: the table editor, hysteresis, check boxes, column spins, Minus and Plus of
    // the active servo, shared by both servo pages.
    TServoEditorPanel* ServoEditor = nullptr;

    // --- The servo table's commands (TableCommands.cpp) ---
    // An operation on the selected cells of the active servo's table, from the image: one undo
    // step through the session's Commit; the status bar tells how many results were kept in range.
    // Set, Add and Scale ask for their amount first.
    void ServoTableOperation(dorv::TableOperation operation);
    // The selected cells to the clipboard as tab-separated lines; with headers, the RPM points
    // over them and the throttle labels before them.
    void CopyServoTable(bool headers);
    // The clipboard's block into the table at the selection's top left (or the current cell): one
    // undo step; refused whole, with a box naming the first bad cell, when any value is wrong.
    void PasteServoTable();
    // Asks for the amount of Set, Add or Scale; no value when cancelled. Tests answer here.
    std::function<std::optional<double>(const QString& prompt, double initial)> AskTableAmount;

    // --- Kept between runs (settings file) ---
    QString LastFilePath; // the parameter file last saved or opened
    bool TestDisplay = false;

    // --- Start-up, shut-down and files (Startup.cpp) ---
    void LoadSettings();
    // Writes DORV.ini and _DORV.ini; what could not be written, each with the reason, in the
    // current language (empty when both were written).
    QStringList SaveSettings();
    void ReadTestMarker();
    // The command-line language word (the first argument), applied over the loaded language.
    void ApplyCommandLineLanguage();
    // Writes the editors' parameters to a .ign file: on success the file label and the last file
    // path take its name; on failure a box tells why and nothing changes.
    bool SaveParameterFile(const QString& path);
    // Loads a .ign file as one undoable change (Session.ReplaceImage); a refused file gets a box
    // and changes nothing.
    bool OpenParameterFile(const QString& path);
    // Reads a .ign file into a copy of the image; a refused file is told in a box as Open tells
    // it, and gives no value.
    std::optional<dorv::ParameterImage> ReadParameterFileTold(const QString& path);
    // Runs OpenDialog1 or SaveDialog1: the chosen file's full path, empty when cancelled.
    QString ChooseFile(QFileDialog* dialog);
    // When set, ChooseFile asks it instead of running the dialog (tests give file names here).
    std::function<QString(QFileDialog*)> FileChooser;

    // --- The link (unit/UnitLink.h; the window's side in HlavLink.cpp, Tune.cpp) ---
    // The unit's link: the port of the COM number chosen, the tick, the transfers; the window
    // shows what it tells (WireLink).
    TUnitLink* Link() const { return link_.get(); }
    // The Com items' texts: each with its device and whether it is present now.
    void RefreshComItems();
    // Com > Serial devices…: the present devices, refreshed while the list is open; the chosen one
    // is mapped to the current COM number in [PORTS] by its stable name and opened.
    void OnSerialDevices();
    // Maps device to the current COM number in [PORTS] and opens it; a mapping that could not
    // be stored is told in a box.
    void MapDeviceToCurrentCom(const dorv::SerialDevice& device);
    // The status bar's note of the port: disconnected, connected again, mapped.
    QLabel* LabelPortNote = nullptr;
    // Highlights the table cell of the live operating point; run on every tick.
    void TrackOperatingCell();

    // Closes the window as File > Exit does, for a signal: a Program or Verify pass that runs is
    // let finish first (for at most SignalCloseWaitMs), and a save that fails is told on
    // standard error instead of in a box.
    void CloseForSignal();
    static constexpr int SignalCloseWaitMs = 3000;
    // Set by start-up when the configuration folder cannot keep settings and parameters.
    QLabel* LabelNotKept = nullptr;

    // --- Data log (log/DataLog.h; the window's side in HlavLog.cpp) ---
    // Recording, markers, replay and the charts; the window places its menu and status widgets and
    // shows what it tells (WireLog).
    TDataLog* Log() const { return log_; }
    // The live values the window shows: the replayed sample's while replaying, else the link's.
    const dorv::MonitorValues& LiveValues() const;

    // --- Comparison (compare/CompareView.*) ---
    // The panel of the differences between the image and another one, and Tools > Compare.
    TCompareView* Comparison = nullptr;
    // Compares the image with other (a history entry, a file, the unit), named by label.
    void ShowComparison(const dorv::ParameterImage& other, const QString& label);
    // --- The image history (history/HistoryKeeper.*) ---
    // Keeps what the window reads, programs and replaces in the history folder; File > History.
    THistoryKeeper* HistoryKeeper = nullptr;

    // --- Printed report (print/ReportPrinter.h) ---
    // The print view and the printed page; File > Print.
    TReportPrinter* Printer = nullptr;

public slots:
    // Event handlers, named after what they handle; the comment names the designed control.
    void OnEditorClick();  // Edit1Exit: a click into an editor commits what was typed
    void OnEnterPressed(); // FormKeyPress: Enter in an editor moves on and commits
    // A number typed into a cell or field and refused: the status bar names it and says why.
    void OnTypedValueRefused(const QString& field, dorv::NumberFault fault, const QString& text,
                             const dorv::EditorRange& range);
    void OnTypedValueRounded(const QString& field, const QString& text, int value, int step);
    void OnEditorArrow();              // UpDown1Click: an editor's arrow was clicked
    void OnThrottleRowsClick();        // CheckBoxTpEnableMouseUp: the throttle rows were switched
    void OnPercentModeClick();         // CheckBoxProcentaMouseUp: the per-cent mode was switched
    void OnColumnStepDown(int column); // CSpinButtonDownClick_Uni: a column's down spin
    void OnColumnStepUp(int column);   // CSpinButtonUpClick_Uni: a column's up spin
    void OnMinus();                    // Tools > Minus (F4), button Minus
    void OnPlus();                     // Tools > Plus (F5), button Plus
    void OnPulsesChosen(int item);     // RadioGroupPocPulsu: the number of pulses
    void OnPageChanged(int page);      // PageControl1: another page was chosen
    void OnUndo();                     // Zpet: undo (button and Tools > Undo)
    void OnRedo();                     // Znovu: redo
    void OnNew();                      // File > New
    void OnOpen();                     // File > Open
    void OnSave();                     // File > Save
    void OnRead();                     // Ignition > Read
    void OnVerify();                   // Ignition > Verify
    void OnProgram();                  // Ignition > Program
    void OnCaptureTps0();              // button TPS 0 %
    void OnCaptureTps100();            // button TPS 100 %
    void OnComPortChosen();            // Com > Com n
    void OnExit();                     // File > Exit
    void OnEnglish();                  // Language > English
    void OnCzech();                    // Language > Czech
    void OnGerman();                   // Language > German
    void OnHelpContents();             // Help > Contents (F1)
    void OnAbout();                    // Help > About
    void StartProgramming() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the window by any way runs the shut-down sequence (FormClose).
    void closeEvent(QCloseEvent* event) override;
    // Every focused control of the window shows its focus mark.
    void showEvent(QShowEvent* event) override;

private:
    // The start-up sequence (creation handler) and the shut-down sequence.
    void FormCreate();
    void FormClose();
    // Tells once, after the window shows, what start-up found wrong with its own files.
    void NoteFileTrouble();
    // Asks whether to stop the running transfer: true to close now, false to keep the window.
    bool AskStopTransfer();
    void CreateToolBar(QWidget* client);
    void CreatePages(QWidget* client);
    void CreatePageRuzne();
    void CreateLiveValues(QWidget* client);
    void CreateMenus();
    // The comparison's panel and Tools > Compare, given what it needs of the window.
    void CreateComparison();
    // The image history's keeper and File > History, given what it needs of the window.
    void CreateHistoryKeeper();
    // The report printer and File > Print, given what it needs of the window.
    void CreatePrinter();
    void CreateDialogs();
    void CreateEditors();
    void CreateComPortItems();
    void WireTableMenu();
    void WireEvents();
    void WireServoEditor();
    // The undo buttons, the comparison and the table chart follow the session's signals.
    void WireSession();
    // The fields' and the table's notes about typed numbers to the status bar.
    void WireTypedNumbers();
    // The name a TPS field goes by in messages: its button's text.
    QString FieldName(const TEditUpDown* field) const;

    void StepServoTable(dorv::StepDirection direction);
    void StepColumn(int column, dorv::StepDirection direction);
    void RefillWithBoxHidden(const std::function<void()>& change);
    // The editor the keyboard focus belongs in when the one it was in is out of sight: the first
    // editor of the active page.
    QWidget* FirstEditorOfPage() const;
    // Gives the focus back to `had`, the control that held it before a refill, or, when that is
    // out of sight now, to the first editor of the page. Focus outside the window stays put.
    void KeepFocus(QWidget* had);
    void AdjustAutoSizeLabels(QWidget* parent);
    // Grows the controls whose texts differ by language to their texts, and moves their
    // neighbours along; in English everything stays at its designed place.
    void FitControlsToTexts();
    void SwitchLanguage(dorv::Language language);

    QMargins FrameMargins() const;

    QWidget* client_ = nullptr;
    dorv::SettingsDataLoad settingsDataLoad_;
    bool closingBySignal_ = false;
    bool closeAfterTransfer_ = false; // Exit was chosen while a pass ran: close at its end
    bool keptOnScreenAfterShow_ = false;
    static constexpr int FrameSettleMs = 200; // time the window manager takes to frame a window
    bool quietPageSelect_ = false;
    QPointer<QWidget> lastServoEditor_; // the control of GroupBoxServo that last had the focus

    // --- The link (HlavLink.cpp, Tune.cpp) ---
    // The link's signals to the parts that show and keep what it tells.
    void WireLink();
    // The transfer line and the live values' greying after each tick.
    void ShowLinkState();
    void ShowTransferDisplay();
    void ShowIdentity(const dorv::IdentityTexts& identity);
    void ShowPortOpened(int portIndex);
    void TellPortNotOpened(int portIndex, const dorv::ComOpenResult& result);
    // A pass ended: a unit copy that never came is told to whoever asked for it.
    void TellPassEnded(const dorv::PassOutcome& outcome);
    void PostVersionMismatchBox(const std::string& suffix);
    void PostMessageBox(const QString& text);
    void HighlightOperatingCell(dorv::OperatingCell cell, bool highlighted);
    void ShowPortNote(const QString& text);
    void DeviceDisconnected();

    std::unique_ptr<TUnitLink> link_ = std::make_unique<TUnitLink>(Image, this);
    bool versionBoxPending_ = false;
    std::optional<dorv::OperatingCell> highlightedCell_; // the cell now painted lime green

    // --- Data log (HlavLog.cpp) ---
    // Makes the log part, places its menu and status widgets and wires its signals.
    void CreateLog();
    void WireLog();
    // Marks each cell of the active servo that the recording or the replayed log visited: the
    // more samples, the stronger the mark; the count as its tooltip. Nothing while switched off.
    void ShowCellVisits();
    bool visitMarksShown_ = false;
    // The window's title says that a log plays, and which.
    void ShowReplayTitle();
    QString replayTitle_; // what ShowReplayTitle added to the window's title
    // The live labels and gauges are kept when a replay begins and put back when it stops.
    void KeepLiveShownBeforeReplay();
    void RestoreLiveShownBeforeReplay();
    struct ShownLabel {
        QLabel* Label;
        QString Text;
        QPalette Palette;
    };
    std::vector<ShownLabel> shownBeforeReplay_;
    std::array<int, 2> gaugesBeforeReplay_{};
    // The chart, when it is shown: a live frame, or the replay's current sample (a step forward
    // is added, any other move shows the samples of the longest span before it).
    bool ChartShown() const;
    void ChartLiveValues(const dorv::MonitorValues& values);
    void ChartReplayedSample(const dorv::LogSample& sample);
    void ShowTableChart();
    std::int64_t chartOriginMs_ = 0;
    int chartReplayIndex_ = -1;
    TDataLog* log_ = nullptr;
};
