// TServoEditorPanel: the editors of the active servo, made at their designed places; pack and fill.
#include "editor/ServoEditorPanel.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "EditUpDown.h"
#include "NumberNotes.h"
#include "ServoTableModel.h"
#include "controls/Cspin.h"
#include "editor/ServoTable.h"

namespace {

constexpr int ColumnPitch = TServoTable::ColumnPitch;
constexpr int EditWidth = 40;
constexpr int UpDownWidth = 16;
constexpr int EditorHeight = 21;

QLabel* MakeEditorLabel(QWidget* parent, const QString& name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at); // sized to its text when the window fits its texts
    return label;
}

// An edit of 40 x 21 with its up-down of 16 x 21 right of it.
TEditUpDown* MakeEditUpDown(QWidget* parent, const QString& editName, const QString& upDownName,
                            QPoint at, const dorv::EditorRange& range) {
    return TEditUpDown::Create(parent, editName, upDownName,
                               QRect(at, QSize(EditWidth + UpDownWidth, EditorHeight)), range);
}

QCheckBox* MakeRunTimeCheckBox(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setFocusPolicy(Qt::ClickFocus);
    box->move(at); // sized to its text when the window fits its texts
    return box;
}

QPushButton* MakeStepButton(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    QFont font = button->font();
    font.setPointSize(14);
    button->setFont(font);
    button->setFocusPolicy(Qt::ClickFocus);
    button->setGeometry(at.x(), at.y(), 20, 20);
    return button;
}

// The largest font up to the box's own that shows the widest RPM value, as a cell shows it,
// inside the 40 px edit.
QFont EditorFont(const QFont& base) {
    constexpr int TextRoom = EditWidth - 8;
    const QString widest = TServoTable::ValueText(dorv::RpmRange.Max);
    QFont font = base;
    for (int size = base.pixelSize(); size > 7; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(widest) <= TextRoom)
            break;
    }
    return font;
}

} // namespace

TServoEditorPanel::TServoEditorPanel(QWidget* page) : QGroupBox(page) {
    setObjectName(QStringLiteral("GroupBoxServo"));
    page->layout()->addWidget(this);
    CreateTable();
    CreateControls();
    Wire();
}

// The editors' last focus moves, while the box's children go after it, reach it no more: what a
// text still typed in one says would call a box that is gone.
TServoEditorPanel::~TServoEditorPanel() {
    for (const QObject* editor : std::initializer_list<const QObject*>{table_, hystMv_, hystRpm_})
        disconnect(editor, nullptr, this, nullptr);
}

void TServoEditorPanel::CreateTable() {
    labelAxisRpm_ =
        MakeEditorLabel(this, QStringLiteral("LabelAxisRpm"), QStringLiteral("RPM"), {13, 16});
    labelAxisThrottle_ =
        MakeEditorLabel(this, QStringLiteral("LabelAxisThrottle"), QStringLiteral("TPS"), {7, 37});
    table_ = new TServoTable(this);
    for (int c = 0; c < dorv::RpmColumns; ++c) {
        columnSpins_[c] = new TCSpinButton(this);
        columnSpins_[c]->setObjectName(QStringLiteral("CSpinButtonColumn[%1]").arg(c));
        columnSpins_[c]->setGeometry(59 + ColumnPitch * c, 350, 17, 23);
    }
}

void TServoEditorPanel::CreateControls() {
    servoEnable_ =
        MakeRunTimeCheckBox(this, "CheckBoxServoEnable", QStringLiteral("Servo Enable"), {60, 390});
    const QPoint tpEnable(servoEnable_->x() + 120, 390);
    tpEnable_ =
        MakeRunTimeCheckBox(this, "CheckBoxTpEnable", QStringLiteral("TP Enable"), tpEnable);
    percent_ = MakeRunTimeCheckBox(this, "CheckBoxProcenta", QStringLiteral("Procenta"),
                                   {tpEnable.x(), servoEnable_->y() + 25});

    hystMv_ = MakeEditUpDown(this, QStringLiteral("EditHystMv"), QStringLiteral("UpDownHystMv"),
                             {tpEnable.x() + 120, tpEnable.y() - 2}, dorv::HysteresisRange);
    labelHystMv_ =
        MakeEditorLabel(this, QStringLiteral("LabelHystMv"), QStringLiteral("Hysteresis [mV]"),
                        {hystMv_->x() + 70, tpEnable.y() + 1});
    hystRpm_ = MakeEditUpDown(this, QStringLiteral("EditHystRpm"), QStringLiteral("UpDownHystRpm"),
                              {hystMv_->x(), tpEnable.y() + 28}, dorv::HysteresisRange);
    labelHystRpm_ =
        MakeEditorLabel(this, QStringLiteral("LabelHystRpm"), QStringLiteral("Hysteresis [RPM]"),
                        {labelHystMv_->x(), hystRpm_->y() + 3});

    minus_ = MakeStepButton(this, "ButtonMinus", QStringLiteral("-"), {720, tpEnable.y() - 2});
    plus_ =
        MakeStepButton(this, "ButtonPlus", QStringLiteral("+"), {minus_->x() + 60, minus_->y()});
    all_ = MakeRunTimeCheckBox(this, "CheckBoxAll", QStringLiteral("All"),
                               {minus_->x() + 120, tpEnable.y()});
}

// A click into an editor, an editor's arrow and Enter commit; Enter on a refused text stays in
// the field, which tells why.
void TServoEditorPanel::Wire() {
    for (TEditUpDown* field : {hystMv_, hystRpm_}) {
        connect(field, &TEditUpDown::EditClicked, this, &TServoEditorPanel::commitRequested);
        connect(field, &TEditUpDown::ArrowClicked, this, &TServoEditorPanel::commitRequested);
        connect(field, &TEditUpDown::EnterPressed, this, [this, field] {
            field->Position();
            if (!field->IsRefused())
                emit enterPressed();
        });
    }
    WireTypedNumbers(hystMv_, labelHystMv_);
    WireTypedNumbers(hystRpm_, labelHystRpm_);
    connect(table_, &TServoTable::EditClicked, this, &TServoEditorPanel::commitRequested);
    connect(table_, &TServoTable::EnterPressed, this, &TServoEditorPanel::commitRequested);
    connect(table_, &TServoTable::ArrowClicked, this, &TServoEditorPanel::commitRequested);
    connect(table_, &TServoTable::TypedValueRefused, this,
            [this](dorv::TableCell cell, dorv::NumberFault fault, const QString& text) {
                emit typedValueRefused(CellName(cell), fault, text, table_->Model().RangeOf(cell));
            });
    connect(table_, &TServoTable::TypedValueRounded, this,
            [this](dorv::TableCell cell, const QString& text, int value) {
                emit typedValueRounded(CellName(cell), text, value,
                                       table_->Model().RangeOf(cell).Step);
            });
    connect(table_, &TServoTable::RefusalEnded, this, &TServoEditorPanel::refusalEnded);

    connect(servoEnable_, &QCheckBox::clicked, this, &TServoEditorPanel::commitRequested);
    connect(all_, &QCheckBox::clicked, this, &TServoEditorPanel::commitRequested);
    connect(tpEnable_, &QCheckBox::clicked, this, &TServoEditorPanel::throttleRowsClicked);
    connect(percent_, &QCheckBox::clicked, this, &TServoEditorPanel::percentModeClicked);
    connect(minus_, &QPushButton::clicked, this, &TServoEditorPanel::minusClicked);
    connect(plus_, &QPushButton::clicked, this, &TServoEditorPanel::plusClicked);
    for (int c = 0; c < dorv::RpmColumns; ++c) {
        connect(columnSpins_[c], &TCSpinButton::OnDownClick, this,
                [this, c] { emit columnStepDown(c); });
        connect(columnSpins_[c], &TCSpinButton::OnUpClick, this,
                [this, c] { emit columnStepUp(c); });
    }
}

// A field goes by its label's text in the notes.
void TServoEditorPanel::WireTypedNumbers(TEditUpDown* field, QLabel* label) {
    connect(field, &TEditUpDown::TypedValueRefused, this,
            [this, field, label](dorv::NumberFault fault, const QString& text) {
                emit typedValueRefused(label->text(), fault, text, field->Range());
            });
    connect(field, &TEditUpDown::TypedValueRounded, this,
            [this, field, label](const QString& text, int value) {
                emit typedValueRounded(label->text(), text, value, field->singleStep());
            });
    connect(field, &TEditUpDown::RefusalEnded, this, &TServoEditorPanel::refusalEnded);
}

QString TServoEditorPanel::CellName(dorv::TableCell cell) const {
    return dorv::CellName(messages_, cell);
}

void TServoEditorPanel::Pack(dorv::ParameterImage& image, dorv::ServoIndex s) const {
    auto servo = image.servo(s);
    servo.PercentMode() = percent_->isChecked() ? 1 : 0;
    dorv::PackTableModel(table_->TakeTypedValue(), image, s);
    servo.HysteresisMv() = dorv::HysteresisStored(hystMv_->Position());
    servo.HysteresisRpm() = dorv::HysteresisStored(hystRpm_->Position());
    servo.ServoEnable() = servoEnable_->isChecked() ? 1 : 0;
    servo.TpEnable() = tpEnable_->isChecked() ? 1 : 0;
}

void TServoEditorPanel::Fill(const dorv::ParameterImage& image, dorv::ServoIndex s, bool allCells) {
    const auto servo = image.servo(s);
    percent_->setChecked(servo.PercentMode() != 0);
    dorv::ServoTableModel table = table_->Model();
    dorv::FillTableModel(table, image, s);
    table_->SetModel(table);
    hystMv_->SetPosition(dorv::HysteresisShown(servo.HysteresisMv()));
    hystRpm_->SetPosition(dorv::HysteresisShown(servo.HysteresisRpm()));
    servoEnable_->setChecked(servo.ServoEnable() != 0);
    tpEnable_->setChecked(servo.TpEnable() != 0);
    all_->setChecked(allCells);
}

void TServoEditorPanel::Show(QWidget* page, bool percent) {
    if (parentWidget() != page) {
        const bool hidden = isHidden();
        parentWidget()->layout()->removeWidget(this);
        page->layout()->addWidget(this);
        setHidden(hidden);
    }
    // Rows 1..9 of the table and their labels, as the check box says; cell ranges by the mode.
    const bool tpEnable = tpEnable_->isChecked();
    dorv::ServoTableModel table = table_->Model();
    table.TpEnable = tpEnable;
    table.CellRange = dorv::CellRange(percent);
    for (int r = 0; r < dorv::ThrottleRows; ++r)
        for (int k = 0; k < dorv::RpmColumns; ++k)
            table.SetValue({r, k}, table.Cells[r][k]);
    if (!(table.TpEnable == table_->Model().TpEnable &&
          table.CellRange == table_->Model().CellRange))
        table_->SetModel(table);
    labelAxisThrottle_->setVisible(tpEnable);
    for (TCSpinButton* spin : columnSpins_)
        spin->setVisible(tpEnable);
    emit shown();
}

void TServoEditorPanel::FitTableFont() {
    if (tableFontFitted_)
        return;
    tableFontFitted_ = true;
    table_->setFont(EditorFont(font()));
}

bool TServoEditorPanel::TpEnable() const {
    return tpEnable_->isChecked();
}

bool TServoEditorPanel::AllCells() const {
    return all_->isChecked();
}

bool TServoEditorPanel::PercentMode() const {
    return percent_->isChecked();
}

void TServoEditorPanel::ApplyLanguage(const dorv::LanguageMessages& messages,
                                      dorv::DecimalMark mark) {
    messages_ = messages;
    for (TEditUpDown* field : {hystMv_, hystRpm_})
        field->SetDecimalMark(mark);
    table_->SetDecimalMark(mark);
}

QWidget* TServoEditorPanel::LastInTabOrder() const {
    return all_;
}

std::vector<QWidget*> TServoEditorPanel::OperationControls() const {
    std::vector<QWidget*> controls{minus_, plus_, all_};
    controls.insert(controls.end(), columnSpins_.begin(), columnSpins_.end());
    return controls;
}
