// An edit with its attached up-down as one spin box: numbers as the tool's language writes them,
// typed text refused visibly, click and Enter notifications.
#pragma once

#include <QLineEdit>
#include <QSpinBox>

#include "EditorValues.h"
#include "NumberText.h"

// The value of the spin box is the up-down's position; the text is the edit. Values are shown
// without group separators. A typed text becomes the position when it is read: as a number in the
// language's writing, rounded to the step (with a note) and lying in the range. A text that
// cannot be read or lies outside the range never becomes the position and is never put back
// silently: it stays in the edit, in red, until it is corrected or Escape restores the position.
class TEditUpDown : public QSpinBox {
    Q_OBJECT
public:
    explicit TEditUpDown(QWidget* parent = nullptr);
    // An editor at its place on the parent, with its range: the up-down part carries upDownName,
    // the edit part editName.
    static TEditUpDown* Create(QWidget* parent, const QString& editName, const QString& upDownName,
                               const QRect& at, const dorv::EditorRange& range);

    // Minimum, maximum and increment of the up-down; a held arrow goes on repeating.
    void SetRange(const dorv::EditorRange& range);
    dorv::EditorRange Range() const { return {minimum(), maximum(), singleStep()}; }
    // The decimal mark of the tool's language, for the typed text.
    void SetDecimalMark(dorv::DecimalMark mark);
    // The position as read now: a typed text is read (see the class) and, when taken, becomes the
    // position; when refused, the previous position stands.
    int Position();
    // Shows a position; a refused text stays while the position it refused is shown again.
    void SetPosition(int v);
    // The edit holds a typed text that was refused.
    bool IsRefused() const { return refused_; }
    // The text of the position again, the refusal ended (as Escape does).
    void RestorePosition();
    // The edit part: carries the edit's name and text.
    QLineEdit* Edit() const { return lineEdit(); }
    // Any text may be typed; only one that reads as a value in the range is Acceptable.
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    // Nothing is taken out of a typed text: the spin box's own fixup drops the system's group
    // separator, which would read "1,240" typed in English as 1240, silently.
    void fixup(QString& input) const override;

signals:
    // The mouse was clicked into the edit part.
    void EditClicked();
    // An arrow (mouse, arrow key or, with the keyboard focus, wheel) moved the position; a held
    // arrow moves it step by step.
    void ArrowClicked();
    // Enter was pressed in the edit; the key does not travel further.
    void EnterPressed();
    // A typed text was read and refused (it stays, marked); or taken, rounded to the step.
    void TypedValueRefused(dorv::NumberFault fault, const QString& text);
    void TypedValueRounded(const QString& text, int value);
    // A refused text was corrected, restored by Escape or replaced by another position.
    void RefusalEnded();

protected:
    QString textFromValue(int v) const override;
    void stepBy(int steps) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    dorv::FieldReading Read(const QString& text) const;
    // The edit holds a text other than the position's own.
    bool IsTyped() const;
    void SetRefused(bool refused);
    void TextEdited();

    dorv::DecimalMark mark_ = dorv::DecimalMark::Point;
    bool refused_ = false;
};
