// ShowServoEditors: the servo editors shown on the active servo page with what follows them; the
// face of "Programming after change".
#include "Hlav.h"

#include <QCheckBox>

#include "editor/ServoEditorPanel.h"

namespace {

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    if (palette.color(QPalette::Window) == colour && palette.color(QPalette::Button) == colour)
        return;
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

} // namespace

void TFormHlav::ShowServoEditors() {
    if (ActivePage() != 0)
        ServoEditor->FitTableFont();
    ServoEditor->Show(ActivePage() == 1 ? TabSheet_Servo1 : TabSheet_Servo2,
                      Image.servo(ActiveServo()).PercentMode() != 0);
    General.ShowIdentity(Identity);
    ShowProgHnedFace();
    ShowCellVisits(); // the marks of the servo now shown
}

void TFormHlav::ShowProgHnedFace() {
    SetBackground(Live.CheckBoxProgHned, Live.CheckBoxProgHned->isChecked()
                                             ? QColor(Qt::red)
                                             : palette().color(QPalette::Button));
}
