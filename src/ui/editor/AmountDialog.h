// The amount dialog of the table operations: a number as the tool's language writes it.
#pragma once

#include <QDialog>
#include <optional>

#include "NumberText.h"
#include "text/Jazyk2.h"

class QLabel;
class QLineEdit;

// The prompt, an edit with the initial amount, OK and Cancel. OK takes the amount only when it
// reads as a number in the language's writing within the bounds; otherwise the dialog stays,
// the edit's text in red, and a line under it says why.
class TAmountDialog : public QDialog {
    Q_OBJECT
public:
    struct Question {
        QString Prompt;
        double Initial;
        double Min;
        double Max;
    };

    TAmountDialog(QWidget* parent, const Question& question, dorv::DecimalMark mark,
                  const dorv::LanguageMessages& texts);

    // The amount taken by OK.
    std::optional<double> Amount() const { return amount_; }
    QLineEdit* Edit() const { return edit_; }
    // The line that says why an amount was refused; hidden while there is none.
    QLabel* Fault() const { return fault_; }

    void accept() override;

private:
    void ShowFault(const QString& why);

    Question question_;
    dorv::DecimalMark mark_;
    const dorv::LanguageMessages& texts_;
    QLineEdit* edit_ = nullptr;
    QLabel* fault_ = nullptr;
    std::optional<double> amount_;
};
