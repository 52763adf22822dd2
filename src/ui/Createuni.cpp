// CreateEditors: the servo editors made at run time on the active servo page, and the Com items.
#include "Hlav.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "editor/ServoEditorPanel.h"

void TFormHlav::CreateEditors() {
    QWidget* page = ActivePage() == 1 ? TabSheet_Servo1 : TabSheet_Servo2;
    for (QWidget* servoPage : {TabSheet_Servo1, TabSheet_Servo2}) {
        auto* fill = new QVBoxLayout(servoPage);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    ServoEditor = new TServoEditorPanel(page);
    // "Programming after change" comes after the servo editors in tab order, not before them:
    // a servo page opens with the focus in its first editor.
    setTabOrder(ServoEditor->LastInTabOrder(), Live.CheckBoxProgHned);
    CreateComPortItems();
}
