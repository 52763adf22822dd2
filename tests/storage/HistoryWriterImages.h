// The images and file names the test writers of the image history keep, and how to tell them.
#pragma once

#include <QString>

#include "ParameterImage.h"

namespace dorv::testing {

// Unit unit's image number i: the unit's identity, and unit and i in two cells, so that the
// entry's file tells which unit and which write it holds.
inline ParameterImage WriterImage(int unit, int i) {
    ParameterImage image;
    SetDefaultParameters(image);
    image.ProgramNameChar(0) = 'W';
    image.ProgramNameChar(1) = 'R';
    image.ProgramNameChar(2) = 'T';
    image.ProgramNumber() = static_cast<Byte>(unit);
    image.BuildDay() = 10;
    image.BuildMonthCode() = 12;
    image.BuildYear() = 26;
    image.FormatVersion() = 56;
    image.ServoTable(0, 0, 0) = static_cast<Byte>(unit);
    image.ServoTable(0, 2, 3) = static_cast<Byte>(i);
    return image;
}

inline QString WriterFileName(int unit, int i) {
    return QStringLiteral("/tunes/unit%1-%2.ign").arg(unit).arg(i);
}

} // namespace dorv::testing
