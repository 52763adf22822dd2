// The amount dialog of the servo table's Set, Add and Scale.
#include "editor/AmountDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

#include "NumberNotes.h"

TAmountDialog::TAmountDialog(QWidget* parent, const Question& question, dorv::DecimalMark mark,
                             const dorv::LanguageMessages& texts)
    : QDialog(parent), question_(question), mark_(mark), texts_(texts) {
    setObjectName(QStringLiteral("AmountDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(question.Prompt, this);
    layout->addWidget(prompt);
    edit_ =
        new QLineEdit(QString::fromStdString(dorv::WrittenNumber(question.Initial, mark)), this);
    edit_->setObjectName(QStringLiteral("EditAmount"));
    edit_->selectAll();
    prompt->setBuddy(edit_);
    layout->addWidget(edit_);
    fault_ = new QLabel(this);
    fault_->setObjectName(QStringLiteral("LabelAmountFault"));
    fault_->setWordWrap(true);
    QPalette red = fault_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    fault_->setPalette(red);
    fault_->hide();
    layout->addWidget(fault_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TAmountDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TAmountDialog::reject);
    layout->addWidget(buttons);
    // A corrected text is no longer marked; the line says why until the next OK.
    connect(edit_, &QLineEdit::textEdited, this, [this] { edit_->setPalette(QPalette()); });
}

void TAmountDialog::accept() {
    const dorv::NumberReading reading = dorv::ReadWrittenNumber(edit_->text().toStdString(), mark_);
    dorv::NumberFault fault = reading.Fault;
    if (fault == dorv::NumberFault::None &&
        !(reading.Value >= question_.Min && reading.Value <= question_.Max))
        fault = dorv::NumberFault::OutOfRange;
    if (fault != dorv::NumberFault::None) {
        ShowFault(dorv::RefusedNumberNote(texts_, texts_.MsgAmountName, fault, edit_->text(),
                                          question_.Min, question_.Max, mark_));
        return;
    }
    amount_ = reading.Value;
    QDialog::accept();
}

void TAmountDialog::ShowFault(const QString& why) {
    fault_->setText(why);
    fault_->show();
    QPalette red = edit_->palette();
    red.setColor(QPalette::Text, Qt::red);
    edit_->setPalette(red);
    edit_->setFocus();
}
