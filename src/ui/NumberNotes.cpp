// What the status bar and the amount dialog say about a typed number not taken as it stands.
#include "NumberNotes.h"

namespace dorv {

namespace {

QString Written(double value, DecimalMark mark) {
    return QString::fromStdString(WrittenNumber(value, mark));
}

} // namespace

QString CellName(const LanguageMessages& texts, TableCell cell) {
    const QString row = cell.Row == RpmRow ? QStringLiteral("RPM")
                                           : QStringLiteral("%1%").arg(ThrottleRowAxis[cell.Row]);
    return QString(texts.MsgTableCell).arg(row).arg(cell.Column + 1);
}

// Filled by replacing each placeholder once, so that a typed text holding "%3" stays as typed.
QString RefusedNumberNote(const LanguageMessages& texts, const QString& field, NumberFault fault,
                          const QString& text, double min, double max, DecimalMark mark) {
    switch (fault) {
    case NumberFault::None:
        return {};
    case NumberFault::OutOfRange:
        return texts.MsgNumberOutOfRange.arg(field, text, Written(min, mark), Written(max, mark));
    case NumberFault::Separator:
        return texts.MsgNumberSeparator.arg(field, text);
    case NumberFault::Empty:
    case NumberFault::NotNumber:
        break;
    }
    return texts.MsgNumberNotNumber.arg(field, text);
}

QString RoundedNumberNote(const LanguageMessages& texts, const QString& field, const QString& text,
                          double value, int step, DecimalMark mark) {
    return texts.MsgNumberRounded.arg(field, text, Written(value, mark), QString::number(step));
}

} // namespace dorv
