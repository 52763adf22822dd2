// Differences between two parameter sets, named by the key words of the .ign file.
#pragma once

#include "ParameterImage.h"

#include <string>
#include <vector>

namespace dorv::cli {

// One line of the .ign file whose numbers differ: its name ("TPS", "NAP_SERVO1 row 3") and the
// numbers of each side.
struct ParameterDifference {
    std::string Name;
    std::string A;
    std::string B;
    friend bool operator==(const ParameterDifference&, const ParameterDifference&) = default;
};

// The parameters a file carries that differ between a and b, in the order of the file: the lines
// that hold a field CompareImages finds differing. A table written in the other per-cent mode
// differs only where its values do.
std::vector<ParameterDifference> DifferingParameters(const ParameterImage& a,
                                                     const ParameterImage& b);

// Every difference in blocks 1..7, the bytes a unit holds: the differing parameters, then each
// differing byte that no parameter of the file holds ("byte 62", decimal values). Empty exactly
// when the blocks are the same byte for byte.
std::vector<ParameterDifference> DifferingUnitBytes(const ParameterImage& a,
                                                    const ParameterImage& b);

} // namespace dorv::cli
