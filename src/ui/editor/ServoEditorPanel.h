// TServoEditorPanel: the editors of the active servo (GroupBoxServo), their pack, fill and showing.
#pragma once

#include <QGroupBox>
#include <array>
#include <vector>

#include "EditingCommands.h"
#include "EditorValues.h"
#include "NumberText.h"
#include "ParameterImage.h"
#include "ServoTableModel.h"
#include "text/Jazyk2.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TCSpinButton;
class TEditUpDown;
class TServoTable;

// The box GroupBoxServo with the servo table editor, the hysteresis fields, the check boxes
// (servo enable, TP enable, per cent, All), the column spins and the Minus and Plus buttons. Both
// servo pages share it: Show puts it on the page of the servo shown. It packs its values into the
// image and fills them from it; what the user does in it, it tells in signals, and the window
// commits. Its controls keep their designed object names (the language tables and the tests find
// them by these).
class TServoEditorPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TServoEditorPanel(QWidget* page);
    ~TServoEditorPanel() override;

    // The RPM row, the 10 x 15 cells and the row labels of the active servo.
    TServoTable* Table() const { return table_; }

    // The editors' values into servo s of the image (the typed value of the table's cell first).
    void Pack(dorv::ParameterImage& image, dorv::ServoIndex s) const;
    // Servo s of the image into the editors, with the All check box as allCells says.
    void Fill(const dorv::ParameterImage& image, dorv::ServoIndex s, bool allCells);
    // Puts the box on page; rows 1..9 of the table, their labels and the column spins as TP
    // enable says; the cells' range by the per-cent mode. Then Shown.
    void Show(QWidget* page, bool percent);
    // The table's font: the largest up to the box's that shows the widest RPM value in a cell;
    // fitted once, when a servo page is first active (fitting loads one font after another).
    void FitTableFont();

    bool TpEnable() const;    // the throttle rows are shown (TP Enable ticked)
    bool AllCells() const;    // Minus and Plus act on all cells (All ticked)
    bool PercentMode() const; // the per-cent mode is ticked

    // The decimal mark numbers are typed with, and the texts cell names in notes are made of.
    void ApplyLanguage(const dorv::LanguageMessages& messages, dorv::DecimalMark mark);
    // The last of its controls in tab order.
    QWidget* LastInTabOrder() const;
    // The controls that only operate the editors (Minus, Plus, All, the column spins): the
    // printed report leaves them out.
    std::vector<QWidget*> OperationControls() const;
    // The hysteresis fields, whose arrows the printed report leaves out.
    std::array<TEditUpDown*, 2> HysteresisFields() const { return {hystMv_, hystRpm_}; }

signals:
    // A click into an editor, an editor's arrow, Enter in the table, servo enable or All clicked:
    // what the editors hold now is to be committed.
    void commitRequested();
    // Enter in a hysteresis field whose text was taken: the focus moves on, then a commit.
    void enterPressed();
    // TP enable was clicked: the rows it shows or hides change with the commit.
    void throttleRowsClicked();
    // The per-cent mode was switched.
    void percentModeClicked(bool percent);
    // Minus or Plus was clicked.
    void minusClicked();
    void plusClicked();
    // A column's down or up spin was clicked.
    void columnStepDown(int column);
    void columnStepUp(int column);
    // A number typed into a cell or field was refused, or rounded to the step; a refusal ended.
    void typedValueRefused(const QString& field, dorv::NumberFault fault, const QString& text,
                           const dorv::EditorRange& range);
    void typedValueRounded(const QString& field, const QString& text, int value, int step);
    void refusalEnded();
    // Show has placed the editors and brought their rows and ranges in step.
    void shown();

private:
    void CreateTable();
    void CreateControls();
    void Wire();
    void WireTypedNumbers(TEditUpDown* field, QLabel* label);
    QString CellName(dorv::TableCell cell) const;

    QLabel* labelAxisRpm_ = nullptr;
    QLabel* labelAxisThrottle_ = nullptr;
    TServoTable* table_ = nullptr;
    std::array<TCSpinButton*, dorv::RpmColumns> columnSpins_{};
    QCheckBox* servoEnable_ = nullptr;
    QCheckBox* tpEnable_ = nullptr;
    QCheckBox* percent_ = nullptr;
    TEditUpDown* hystMv_ = nullptr;
    QLabel* labelHystMv_ = nullptr;
    TEditUpDown* hystRpm_ = nullptr;
    QLabel* labelHystRpm_ = nullptr;
    QPushButton* minus_ = nullptr;
    QPushButton* plus_ = nullptr;
    QCheckBox* all_ = nullptr;
    bool tableFontFitted_ = false;
    dorv::LanguageMessages messages_;
};
