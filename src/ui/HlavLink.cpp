// The window's side of the unit's link: its signals wired to the parts, the Com menu and the
// device list, the port's notes and boxes, Read/Verify/Program and TPS capture.
#include "Hlav.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ComPort.h"
#include "ConfigFolder.h"
#include "PortSystem.h"
#include "compare/CompareView.h"
#include "controls/Cgauges.h"
#include "history/HistoryKeeper.h"
#include "live/LiveDisplay.h"
#include "log/DataLog.h"
#include "text/ErrorTexts.h"
#include "text/Jazyk1.h"
#include "unit/PortTexts.h"

namespace {

// Fills the device list's rows; the row of selected stays selected.
void FillDeviceRows(QTreeWidget* list, const std::vector<dorv::SerialDevice>& devices) {
    const QString selected = list->currentItem() ? list->currentItem()->text(0) : QString();
    list->clear();
    for (const auto& d : devices) {
        auto* row = new QTreeWidgetItem(
            list, {QString::fromStdString(d.Path), QString::fromStdString(d.StableName),
                   QString::fromStdString(d.Description), QString::fromStdString(d.Manufacturer),
                   QString::fromStdString(d.SerialNumber)});
        if (row->text(0) == selected)
            list->setCurrentItem(row);
    }
}

// A modal box with an OK button over the window. The window may go while the box is open
// (the box is its child), so nothing of the box is touched after exec().
void ExecMessageBox(QWidget* window, const QString& text) {
    auto* box =
        new QMessageBox(QMessageBox::Warning, window->windowTitle(), text, QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->exec();
}

} // namespace

void TFormHlav::WireLink() {
    TUnitLink* link = link_.get();
    // The order of the connections is the order each signal reaches the parts.
    // The data log records and charts the live values itself (TDataLog).
    connect(link, &TUnitLink::LiveValuesReceived, this, [this](const dorv::MonitorValues& v) {
        // While a log is replayed, the replay owns the live labels.
        if (!log_->Replaying())
            Live.ShowMonitorValues(v, Messages);
    });
    connect(link, &TUnitLink::LiveValuesReceived, HistoryKeeper, &THistoryKeeper::TakeLiveValues);
    connect(link, &TUnitLink::IdentityReceived, this, &TFormHlav::ShowIdentity);
    connect(link, &TUnitLink::ImageTaken, this,
            [this] { RefillWithBoxHidden([this] { FillEditors(); }); });
    connect(link, &TUnitLink::ReadStarted, General.LabelFile2, &QLabel::clear);
    connect(link, &TUnitLink::VersionMismatchFound, this,
            [this](const dorv::VersionMismatch& m) { PostVersionMismatchBox(m.Suffix); });
    connect(link, &TUnitLink::ReadReplacedImage, Comparison, &TCompareView::ReadReplacedImage);
    connect(link, &TUnitLink::ReadReplacedImage, HistoryKeeper, &THistoryKeeper::ReadReplacedImage);
    connect(link, &TUnitLink::UnitCopyReady, Comparison, &TCompareView::TakeUnitCopy);
    connect(link, &TUnitLink::UnitCopyReady, HistoryKeeper, &THistoryKeeper::TakeUnitCopy);
    connect(link, &TUnitLink::PassEnded, Comparison, &TCompareView::PassEnded);
    connect(link, &TUnitLink::PassEnded, HistoryKeeper, &THistoryKeeper::PassEnded);
    connect(link, &TUnitLink::PassEnded, this, &TFormHlav::TellPassEnded);
    connect(link, &TUnitLink::DisplayChanged, this, &TFormHlav::ShowTransferDisplay);
    connect(link, &TUnitLink::DeviceLost, this, &TFormHlav::DeviceDisconnected);
    connect(link, &TUnitLink::DeviceBack, this, [this](const std::string& device) {
        ShowPortNote(dorv::DeviceReconnectedText(device, dorv::CurrentLanguage));
    });
    connect(link, &TUnitLink::PortOpened, this, &TFormHlav::ShowPortOpened);
    connect(link, &TUnitLink::PortNotOpened, this, &TFormHlav::TellPortNotOpened);
    connect(link, &TUnitLink::DeviceMapped, this, [this](int portIndex, const std::string& device) {
        ShowPortNote(dorv::AutoMappedText(portIndex, device, dorv::CurrentLanguage));
    });
    connect(link, &TUnitLink::SeveralDevicesFound, this,
            [this] { ShowPortNote(dorv::SeveralDevicesText(dorv::CurrentLanguage)); });
    // What runs on every tick, after the tick's signals.
    connect(link, &TUnitLink::Ticked, this, &TFormHlav::ShowLinkState);
    connect(link, &TUnitLink::Ticked, this, &TFormHlav::TrackOperatingCell);
    connect(link, &TUnitLink::Ticked, this, [this] {
        // Exit was chosen during a pass, to be done at its end.
        if (closeAfterTransfer_ && !link_->TransferRunning()) {
            closeAfterTransfer_ = false;
            close();
        }
    });
}

void TFormHlav::ShowPortOpened(int portIndex) {
    for (int k = 0; k < ComPortCount; ++k)
        Commands.MenuComPort[k]->setChecked(k == portIndex);
}

void TFormHlav::TellPortNotOpened(int portIndex, const dorv::ComOpenResult& result) {
    ShowPortOpened(portIndex);
    PostMessageBox(dorv::ComOpenErrorText(Messages, result, dorv::CurrentLanguage));
}

void TFormHlav::RefreshComItems() {
    const auto devices = dorv::PresentSerialDevices();
    for (int k = 0; k < ComPortCount; ++k) {
        const auto configured = TUnitLink::ConfiguredDevice(k);
        const std::string device = dorv::ComDevicePath(k, configured);
        const bool openNow = k == link_->PortIndex() && link_->PortOpen();
        const auto state =
            dorv::ComItemStateOf(k, configured, dorv::ResolvedDevicePath(device), devices, openNow);
        Commands.MenuComPort[k]->setText(dorv::ComItemText(k, state, dorv::CurrentLanguage));
    }
    Commands.MenuSerialDevices->setText(dorv::SerialDevicesText(dorv::CurrentLanguage));
}

void TFormHlav::OnSerialDevices() {
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("SerialDevicesDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(dorv::SerialDevicesText(dorv::CurrentLanguage));
    auto* list = new QTreeWidget(dialog);
    list->setObjectName(QStringLiteral("SerialDeviceList"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(dorv::SerialDeviceColumns(dorv::CurrentLanguage));
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog->resize(760, 260);
    auto devices = std::make_shared<std::vector<dorv::SerialDevice>>();
    const auto refresh = [list, devices] {
        *devices = dorv::PresentSerialDevices();
        FillDeviceRows(list, *devices);
    };
    refresh();
    auto* refreshTimer = new QTimer(dialog);
    connect(refreshTimer, &QTimer::timeout, dialog, refresh);
    refreshTimer->start(TUnitLink::PortWatchMs);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    const auto choose = [this, dialog, list, devices] {
        const int row = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
        if (row < 0 || row >= static_cast<int>(devices->size()))
            return;
        const dorv::SerialDevice chosen = (*devices)[static_cast<std::size_t>(row)];
        dialog->accept();
        MapDeviceToCurrentCom(chosen);
    };
    connect(buttons, &QDialogButtonBox::accepted, dialog, choose);
    connect(list, &QTreeWidget::itemDoubleClicked, dialog, choose);
    dialog->open();
}

void TFormHlav::MapDeviceToCurrentCom(const dorv::SerialDevice& device) {
    const dorv::FileWriteResult stored = link_->MapDevice(device);
    if (!stored.Ok)
        PostMessageBox(Messages.MsgSaveFileError + QLatin1Char('\n') +
                       dorv::ConfigFilePath(QString::fromLatin1(dorv::SettingsFileName)) +
                       QStringLiteral(": ") +
                       dorv::FileWriteReason(stored.Kind, dorv::CurrentLanguage));
    link_->ReopenPort();
}

void TFormHlav::ShowPortNote(const QString& text) {
    if (!LabelPortNote) {
        LabelPortNote = new QLabel(StatusBar1);
        LabelPortNote->setObjectName(QStringLiteral("LabelPortNote"));
        StatusBar1->addPermanentWidget(LabelPortNote);
    }
    LabelPortNote->setText(text);
}

// The device went away under an open port: say so and grey the live values; the link watches
// for it.
void TFormHlav::DeviceDisconnected() {
    ShowPortNote(dorv::DeviceDisconnectedText(dorv::CurrentLanguage));
    Live.SetStale(true);
}

void TFormHlav::OnComPortChosen() {
    int clicked = -1;
    for (int k = 0; k < ComPortCount; ++k)
        if (sender() == Commands.MenuComPort[k])
            clicked = k;
    link_->ChoosePort(clicked);
}

// A box opened from a handler that the tick or a constructor runs would stop the caller until it
// is closed: it is posted and opens from the event loop instead.
void TFormHlav::PostMessageBox(const QString& text) {
    QTimer::singleShot(0, this, [this, text] { ExecMessageBox(this, text); });
}

void TFormHlav::PostVersionMismatchBox(const std::string& suffix) {
    if (versionBoxPending_)
        return;
    versionBoxPending_ = true;
    const QString text = Messages.MsgVersionMismatch + QString::fromStdString(suffix);
    QTimer::singleShot(0, this, [this, text] {
        QPointer<TFormHlav> self(this);
        ExecMessageBox(this, text);
        if (!self)
            return;
        versionBoxPending_ = false;
        link_->VersionMismatchBoxClosed();
    });
}

void TFormHlav::ShowLinkState() {
    // A replay shows its frames as current, whatever the link does meanwhile.
    Live.SetStale(link_->Display().NoConnection && !log_->Replaying());
    ShowTransferDisplay();
}

void TFormHlav::ShowIdentity(const dorv::IdentityTexts& identity) {
    Identity = identity;
    General.ShowIdentity(Identity);
}

void TFormHlav::TellPassEnded(const dorv::PassOutcome& outcome) {
    // No copy came: whoever asked for one is told why, even when the transfer line shows the
    // failure that led to it again.
    if (outcome.RepliesDisagreed)
        ShowStatusNote(Messages.MsgUnitCopyNotTaken);
}

void TFormHlav::ShowTransferDisplay() {
    Live.ShowTransferDisplay(link_->Display(), log_->Replaying(), Messages);
}

void TFormHlav::OnRead() {
    link_->StartRead();
}

void TFormHlav::OnVerify() {
    // What the editors show is sent: packed, normalised and shown again.
    Session.TakeEditors();
    FillEditors();
    link_->StartVerify();
}

void TFormHlav::OnProgram() {
    // What the editors show is sent: packed, normalised and shown again.
    Session.TakeEditors();
    FillEditors();
    StartProgramming();
}

// Also the path of programming after change, undo and redo: the image is already up to date.
// During a replay the link is paused, and programming after change waits for its end.
void TFormHlav::StartProgramming() {
    link_->StartProgram();
}

void TFormHlav::OnCaptureTps0() {
    if (dorv::CaptureTps0(Image, link_->Sequencer().Live().MonitorTpMv))
        Session.Commit();
}

void TFormHlav::OnCaptureTps100() {
    if (dorv::CaptureTps100(Image, link_->Sequencer().Live().MonitorTpMv))
        Session.Commit();
}
