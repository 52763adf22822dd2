// The printed report of the main window: the print view and the client area on one page.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QTabWidget;
class QWidget;
class TEditUpDown;
class TServoTable;
class TUnitLink;

// What the report needs of the window it prints, and nothing more. The controls made after the
// printer (the servo editors) are asked for when printed.
struct TPrintFace {
    QWidget* Window = nullptr; // laid out, on a white ground while printed; owns the printer's box
    QWidget* Client = nullptr; // the client area the report shows
    QLabel* Heading = nullptr; // the transfer line, which carries the print heading
    QWidget* ProgressGauge = nullptr; // hidden under the heading
    QTabWidget* Pages = nullptr;      // only the active page's tab is printed
    std::function<TServoTable*()> Table;
    // What only serves operation (hidden in print view), and the up-downs printed without arrows.
    std::function<std::vector<QWidget*>()> OperationControls;
    std::function<std::vector<TEditUpDown*>()> UpDowns;
    // The servo editors shown again after the print, and what the print view covered put back.
    std::function<void()> ShowEditors;
    std::function<void()> PrintViewEnded;
};

// File > Print: the window's client area in print view (what only serves operation hidden, the
// up-downs without arrows, only the active page's tab, the row labels on white) with the print
// heading on the transfer line, drawn as vector drawing on one page of the default printer or of
// a PDF file.
class TReportPrinter : public QObject {
    Q_OBJECT
public:
    // Makes File > Print (MenuPrint), which the window places in its menu and its toolbar's
    // button triggers.
    TReportPrinter(TPrintFace face, TUnitLink& link);

    // Asks where the report goes, then prints it; a failure is told in a box.
    void Print();
    // Hides (on) or shows (off) what only serves operation; the row labels get a white ground.
    void SetPrintView(bool printView);
    bool PrintView = false; // on only while the report is being printed
    // The part of the client area (the central widget's content) the report shows, in the client
    // area's coordinates: the controls that show there, with a small white margin.
    QRect PrintedArea() const;
    // Where the report goes, asked first: an empty name is the default printer, a name is a PDF
    // file, no value means the choice was cancelled. Empty, it takes the default printer or, with
    // no printer installed, asks for a PDF file.
    std::function<std::optional<QString>()> ChoosePrintTarget;

    QAction* MenuPrint = nullptr;

private:
    // The heading (or, in a language without one, the message shown now) on the transfer line.
    void ShowPrintHeading();
    // Prints the client area on one page: an empty target is the default printer, otherwise the
    // PDF file of that name. Returns what failed, empty when printed.
    QString PrintWindow(const QString& target);

    TPrintFace face_;
    QWidget& window_;
    TUnitLink& link_;
    std::vector<QWidget*> hiddenForPrint_; // what SetPrintView(true) hid, shown again when off
};
