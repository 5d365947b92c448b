#pragma once

#include <QString>

#include <optional>

namespace Quorvalette {

/// What the command line says.
struct Options {
    bool simulate = false;
    QString dataDir;
    QString boardDir;
    std::optional<int> variant;  ///< Of the simulated instrument; absent, the board folder tells.
    QString nmeaFile;
};

/// Needs no display. For --help, --version and a mistake it prints and ends the process.
Options ParseOptions(int argc, char** argv, bool alwaysSimulate = false);

}  // namespace Quorvalette
