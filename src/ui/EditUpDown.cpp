// An edit with its attached up-down as one spin box.
#include "EditUpDown.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

TEditUpDown::TEditUpDown(QWidget* parent) : QSpinBox(parent) {
    setWrapping(false);
    setAccelerated(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // The typed text is read as a whole when the position is read, not digit by digit.
    setKeyboardTracking(false);
    // Not the spin box's wheel focus: a wheel turned over an editor neither takes the focus nor,
    // without it, the value (see wheelEvent).
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TEditUpDown::TextEdited);
}

TEditUpDown* TEditUpDown::Create(QWidget* parent, const QString& editName,
                                 const QString& upDownName, const QRect& at,
                                 const dorv::EditorRange& range) {
    auto* editor = new TEditUpDown(parent);
    editor->setObjectName(upDownName);
    editor->Edit()->setObjectName(editName);
    editor->SetRange(range);
    editor->setGeometry(at);
    return editor;
}

// Only a range that differs is set: setting one, even the same, ends the auto-repeat of an arrow
// held down, and every step of a held arrow commits and refreshes the ranges.
void TEditUpDown::SetRange(const dorv::EditorRange& range) {
    if (minimum() != range.Min || maximum() != range.Max)
        setRange(range.Min, range.Max);
    if (singleStep() != range.Step)
        setSingleStep(range.Step);
}

void TEditUpDown::SetDecimalMark(dorv::DecimalMark mark) {
    mark_ = mark;
}

dorv::FieldReading TEditUpDown::Read(const QString& text) const {
    return dorv::ReadFieldValue(text.toStdString(), mark_, Range());
}

bool TEditUpDown::IsTyped() const {
    return text() != textFromValue(value());
}

int TEditUpDown::Position() {
    if (!IsTyped())
        return value();
    const QString typed = text();
    const dorv::FieldReading reading = Read(typed);
    if (reading.Fault != dorv::NumberFault::None) {
        SetRefused(true);
        emit TypedValueRefused(reading.Fault, typed);
        return value();
    }
    const bool wasRefused = refused_;
    SetRefused(false);
    setValue(reading.Value);
    if (reading.Rounded)
        emit TypedValueRounded(typed, reading.Value);
    else if (wasRefused)
        emit RefusalEnded();
    return value();
}

void TEditUpDown::SetPosition(int v) {
    if (refused_ && v == value())
        return;
    const bool wasRefused = refused_;
    SetRefused(false);
    setValue(v);
    if (wasRefused)
        emit RefusalEnded();
}

void TEditUpDown::RestorePosition() {
    const bool wasRefused = refused_;
    SetRefused(false);
    setValue(value());
    lineEdit()->selectAll();
    if (wasRefused)
        emit RefusalEnded();
}

// Red text marks a refused one; the ground stays the cell's own (operating cell, heat map).
void TEditUpDown::SetRefused(bool refused) {
    if (refused_ == refused)
        return;
    refused_ = refused;
    QPalette marked = palette();
    marked.setColor(QPalette::Text,
                    refused ? QColor(Qt::red) : QApplication::palette(this).color(QPalette::Text));
    setPalette(marked);
}

// A refused text corrected into one that can be taken is no longer marked.
void TEditUpDown::TextEdited() {
    if (refused_ && Read(text()).Fault == dorv::NumberFault::None) {
        SetRefused(false);
        emit RefusalEnded();
    }
}

// Shown as the language writes whole numbers: digits alone, never a group separator.
QString TEditUpDown::textFromValue(int v) const {
    return QString::number(v);
}

// Never Invalid: every keystroke stays, so that a text is refused whole when it is read, never cut
// into one nobody typed ("6000" into a cell of at most 5000 would otherwise become "600").
QValidator::State TEditUpDown::validate(QString& input, int&) const {
    return Read(input).Fault == dorv::NumberFault::None ? QValidator::Acceptable
                                                        : QValidator::Intermediate;
}

int TEditUpDown::valueFromText(const QString& text) const {
    const dorv::FieldReading reading = Read(text);
    return reading.Fault == dorv::NumberFault::None ? reading.Value : value();
}

void TEditUpDown::fixup(QString&) const {}

void TEditUpDown::stepBy(int steps) {
    if (refused_) {
        SetRefused(false);
        emit RefusalEnded();
    }
    QSpinBox::stepBy(steps);
    emit ArrowClicked();
}

// The wheel steps only the editor that has the keyboard focus. Over any other editor it is left to
// the parents, so scrolling across a table never changes, commits or programs a value.
void TEditUpDown::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QSpinBox::wheelEvent(event);
}

void TEditUpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit EnterPressed();
        return;
    }
    if (event->key() == Qt::Key_Escape && (refused_ || IsTyped())) {
        event->accept();
        RestorePosition();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

// The spin box would put the position's text back over a text it cannot take when the focus
// leaves: such a text is read (refused, so the user learns why) and stays. A popup menu takes the
// focus only for a while: then the text stays without a word.
void TEditUpDown::focusOutEvent(QFocusEvent* event) {
    if (IsTyped() && event->reason() != Qt::PopupFocusReason)
        Position();
    if (IsTyped() && Read(text()).Fault != dorv::NumberFault::None) {
        QCoreApplication::sendEvent(lineEdit(), event);
        QWidget::focusOutEvent(event); // NOLINT(bugprone-parent-virtual-call): the text stays
        return;
    }
    QSpinBox::focusOutEvent(event);
}

// Hidden (the servo box moves between pages), the spin box would put back the position's text too.
void TEditUpDown::hideEvent(QHideEvent* event) {
    if (IsTyped() && Read(text()).Fault != dorv::NumberFault::None) {
        QWidget::hideEvent(event); // NOLINT(bugprone-parent-virtual-call): the text stays
        return;
    }
    QSpinBox::hideEvent(event);
}

bool TEditUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        lineEdit()->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        emit EditClicked();
    return QSpinBox::eventFilter(watched, event);
}
