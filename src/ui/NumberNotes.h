// What the status bar and the amount dialog say about a typed number not taken as it stands.
#pragma once

#include <QString>

#include "NumberText.h"
#include "ServoTableModel.h"
#include "text/Jazyk2.h"

namespace dorv {

// How a cell of the servo table is named in messages: "20% / column 3", "RPM / column 3".
QString CellName(const LanguageMessages& texts, TableCell cell);

// Why a typed text was refused, the field named; the range written with the language's mark.
QString RefusedNumberNote(const LanguageMessages& texts, const QString& field, NumberFault fault,
                          const QString& text, double min, double max, DecimalMark mark);

// That a typed number was rounded to the step.
QString RoundedNumberNote(const LanguageMessages& texts, const QString& field, const QString& text,
                          double value, int step, DecimalMark mark);

} // namespace dorv
