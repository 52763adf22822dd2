// dorv-cli's commands, as its main() runs them after parsing the command line.
#pragma once

#include "CliLink.h"
#include "CliOptions.h"

namespace dorv::cli {

// Runs the command the options name against the port they name: its output goes to standard
// output, its messages and progress to standard error; returns the exit status.
int RunCommand(const CliOptions& options, const LinkSetup& setup);

} // namespace dorv::cli
