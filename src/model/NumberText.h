// Numbers as a user writes them in the tool's language, and a typed value read for a field's range.
#pragma once

#include <string>
#include <string_view>

#include "EditorValues.h"

namespace dorv {

// The mark between whole and decimal digits in the tool's language (not the system's).
enum class DecimalMark : char { Point = '.', Comma = ',' };

// A value rounded to the nearest step of the range (half away from zero), not yet kept in it. It is
// bounded first, to one step beyond either end of the range, so that a value beyond the range,
// however large (an infinity, or no number at all), stays beyond it and is never too large to
// round.
long long RoundToStep(double v, const EditorRange& range);

// The value of decimal digits with at most one decimal point ("2450", "50.5"), read the same
// whatever the system's locale; a number too large for a double is an infinity.
double DecimalValue(std::string_view plain);

// Why a text is not taken as a value.
enum class NumberFault {
    None,
    Empty,      // nothing but blanks
    NotNumber,  // a letter, a sign in the middle, no digit at all
    Separator,  // a group separator, or the decimal mark of the other languages
    OutOfRange, // a number, however large, outside the field's range
};

struct NumberReading {
    NumberFault Fault = NumberFault::None;
    double Value = 0; // a number too long for a double reads as an infinity of its sign
};

// Reads a number written with the language's decimal mark: blanks around it, a sign, decimal
// digits with at most one decimal mark. Any other separator between the digits (a blank, a
// no-break space, an apostrophe, the other mark, a second decimal mark) groups thousands or is
// another language's mark, and is refused: "1,000" is no number where the mark is a point, and
// "50.5" none where it is a comma. Read the same whatever the system's locale.
NumberReading ReadWrittenNumber(std::string_view text, DecimalMark mark);

// A number as the language writes it: the shortest digits that read back as the value, the
// language's decimal mark, no group separators ("50,5" with a comma, "2460").
std::string WrittenNumber(double value, DecimalMark mark);

// A value typed into a field: its text read, rounded to the field's step (half away from zero) and
// kept in its range only when it lies there; Rounded tells that the value differs from the text's.
struct FieldReading {
    NumberFault Fault = NumberFault::None;
    int Value = 0;
    bool Rounded = false;
};
FieldReading ReadFieldValue(std::string_view text, DecimalMark mark, const EditorRange& range);

} // namespace dorv
