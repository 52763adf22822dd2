// TSessionSignals: the edit session's notes passed on as signals.
#include "SessionSignals.h"

void TSessionSignals::ImageCommitted() {
    emit imageCommitted();
}

void TSessionSignals::ImageReplaced() {
    emit imageReplaced();
}

void TSessionSignals::UndoStateChanged(bool canUndo, bool canRedo) {
    emit undoStateChanged(canUndo, canRedo);
}
