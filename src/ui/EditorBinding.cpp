// The binding of the editors to the image: pack, fill, commit, per-cent switch, undo and redo.
#include "Hlav.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "EditUpDown.h"
#include "EditorValues.h"
#include "NumberNotes.h"
#include "ServoTableModel.h"
#include "editor/ServoEditorPanel.h"
#include "editor/ServoTable.h"
#include "text/Jazyk1.h"

using dorv::Byte;

void TFormHlav::PackEditors() {
    if (ActivePage() == 0) {
        General.Pack(Image);
        return;
    }
    const dorv::ServoIndex s = ActiveServo();
    ServoEditor->Pack(Image, s);
    AllCellsFlag[s] = ServoEditor->AllCells() ? 1 : 0;
}

// The editors of the active page from the image, then shown once: their rows and ranges follow
// what was filled.
void TFormHlav::FillEditors() {
    if (ActivePage() == 0)
        General.Fill(Image);
    else
        ServoEditor->Fill(Image, ActiveServo(), AllCellsFlag[ActiveServo()] != 0);
    ShowServoEditors();
}

bool TFormHlav::ProgramAfterChange() const {
    return Live.CheckBoxProgHned->isChecked();
}

void TFormHlav::ShowRestored(int page) {
    RefillWithBoxHidden([this, page] {
        if (page != ActivePage())
            SetActivePage(page);
        FillEditors();
    });
}

void TFormHlav::OnUndo() {
    Session.Undo();
}

void TFormHlav::OnRedo() {
    Session.Redo();
}

// Bulk changes to the some 350 servo editors run while their box is hidden, so they are
// repainted once at the end instead of one by one. Hiding the box moves the keyboard focus out of
// it, to the next control in tab order ("Programming after change"): it is given back.
void TFormHlav::RefillWithBoxHidden(const std::function<void()>& change) {
    QWidget* had = QApplication::focusWidget();
    const bool wasHidden = ServoEditor->isHidden();
    ServoEditor->hide();
    change();
    ServoEditor->setHidden(wasHidden);
    KeepFocus(had);
}

namespace {

bool TakesFocus(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() && widget->isEnabled() &&
           widget->focusPolicy() != Qt::NoFocus;
}

} // namespace

QWidget* TFormHlav::FirstEditorOfPage() const {
    return ActivePage() == 0 ? General.UpDownTps0
                             : static_cast<QWidget*>(ServoEditor->Table()->Editor());
}

// A page change has already put the focus on the new page itself when no editor of that page was
// at hand (the servo editors were still on the other servo page): on a servo page the servo
// editor last used takes it then.
void TFormHlav::KeepFocus(QWidget* had) {
    if (had == nullptr || had->window() != this)
        return;
    QWidget* target = had;
    if (!TakesFocus(had)) {
        target = ActivePage() != 0 && TakesFocus(lastServoEditor_) ? lastServoEditor_.data()
                                                                   : FirstEditorOfPage();
    }
    if (!target->hasFocus())
        target->setFocus(Qt::OtherFocusReason);
}

void TFormHlav::OnEditorClick() {
    Session.CommitEditors();
}

void TFormHlav::OnEnterPressed() {
    focusNextChild();
    Session.CommitEditors();
}

dorv::DecimalMark TFormHlav::LanguageDecimalMark() const {
    return dorv::DecimalMarkOf(dorv::CurrentLanguage);
}

QString TFormHlav::FieldName(const TEditUpDown* field) const {
    const QPushButton* button =
        field == General.UpDownTps0 ? General.ButtonTps0 : General.ButtonTps100;
    return QString(button->text()).remove(QLatin1Char('&'));
}

void TFormHlav::WireTypedNumbers() {
    for (TEditUpDown* field : {General.UpDownTps0, General.UpDownTps100}) {
        connect(field, &TEditUpDown::TypedValueRefused, this,
                [this, field](dorv::NumberFault fault, const QString& text) {
                    OnTypedValueRefused(FieldName(field), fault, text, field->Range());
                });
        connect(field, &TEditUpDown::TypedValueRounded, this,
                [this, field](const QString& text, int value) {
                    OnTypedValueRounded(FieldName(field), text, value, field->singleStep());
                });
        connect(field, &TEditUpDown::RefusalEnded, this, [this] { ShowStatusNote({}); });
    }
    connect(ServoEditor, &TServoEditorPanel::typedValueRefused, this,
            &TFormHlav::OnTypedValueRefused);
    connect(ServoEditor, &TServoEditorPanel::typedValueRounded, this,
            &TFormHlav::OnTypedValueRounded);
    connect(ServoEditor, &TServoEditorPanel::refusalEnded, this, [this] { ShowStatusNote({}); });
}

void TFormHlav::OnTypedValueRefused(const QString& field, dorv::NumberFault fault,
                                    const QString& text, const dorv::EditorRange& range) {
    ShowStatusNote(dorv::RefusedNumberNote(Messages, field, fault, text, range.Min, range.Max,
                                           LanguageDecimalMark()) +
                   QLatin1Char(' ') + Messages.MsgNumberEscape);
}

void TFormHlav::OnTypedValueRounded(const QString& field, const QString& text, int value,
                                    int step) {
    ShowStatusNote(
        dorv::RoundedNumberNote(Messages, field, text, value, step, LanguageDecimalMark()));
}

void TFormHlav::OnEditorArrow() {
    Session.CommitEditors();
}

void TFormHlav::OnThrottleRowsClick() {
    RefillWithBoxHidden([this] { Session.CommitEditors(); });
}

void TFormHlav::OnPercentModeClick() {
    dorv::SwitchPercentMode(Image, ActiveServo(), ServoEditor->PercentMode());
    Session.Commit();
}

void TFormHlav::OnPulsesChosen(int item) {
    Image.PulsesMode() = static_cast<Byte>(item);
    Session.Record();
}

void TFormHlav::OnPageChanged(int) {
    if (quietPageSelect_)
        return;
    RefillWithBoxHidden([this] { FillEditors(); });
}

void TFormHlav::StepServoTable(dorv::StepDirection direction) {
    if (ActivePage() == 0)
        return;
    dorv::StepServoCells(Image, ActiveServo(), direction, ServoEditor->AllCells(),
                         ServoEditor->TpEnable(), OperatingCell);
    Session.Commit();
}

void TFormHlav::OnMinus() {
    StepServoTable(dorv::StepDirection::Down);
}
void TFormHlav::OnPlus() {
    StepServoTable(dorv::StepDirection::Up);
}

void TFormHlav::StepColumn(int column, dorv::StepDirection direction) {
    dorv::StepServoColumn(Image, ActiveServo(), column, direction);
    Session.Commit();
}

void TFormHlav::OnColumnStepDown(int column) {
    StepColumn(column, dorv::StepDirection::Down);
}
void TFormHlav::OnColumnStepUp(int column) {
    StepColumn(column, dorv::StepDirection::Up);
}
