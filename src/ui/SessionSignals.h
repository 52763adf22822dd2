// TSessionSignals: what the edit session tells its listener, as Qt signals for the window's parts.
#pragma once

#include <QObject>

#include "EditSession.h"

// The edit session's listener (EditSession.h) beside it in the window: the comparison, the table
// chart and the undo buttons follow these signals.
class TSessionSignals : public QObject, public dorv::SessionListener {
    Q_OBJECT
public:
    using QObject::QObject;

    void ImageCommitted() override;
    void ImageReplaced() override;
    void UndoStateChanged(bool canUndo, bool canRedo) override;

signals:
    void imageCommitted();
    void imageReplaced();
    void undoStateChanged(bool canUndo, bool canRedo);
};
