// dorv-cli: reads, verifies, programs and monitors a unit from the command line.
#include "CliCommands.h"

#include <QCoreApplication>

#include <iostream>
#include <unistd.h>

using namespace dorv;
using namespace dorv::cli;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dorv-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DORV_VERSION));
    InstallStopHandlers();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (parsed.Options.Version) {
        std::cout << "dorv-cli " << DORV_VERSION << std::endl;
        return ExitOk;
    }
    if (parsed.Options.Help) {
        std::cout << UsageText(parsed.Options.Which);
        return ExitOk;
    }
    if (!parsed.Error.empty()) {
        std::cerr << "dorv-cli: " << parsed.Error << "\n" << UsageText(parsed.Options.Which);
        return ExitBadInput;
    }
    TickTimer clock;
    return RunCommand(parsed.Options, {clock, ::isatty(STDERR_FILENO) != 0});
}
