#pragma once

#include <QString>

#include <optional>

namespace Quorvalette {

/// What the command line says, and where the service manager has put the program's secrets.
struct Options {
    bool simulate = false;
    QString dataDir;
    QString boardDir;
    QString credentialsDir;      ///< Empty when the program does not run as a service.
    std::optional<int> variant;  ///< Of the simulated instrument; absent, the board folder tells.
    QString nmeaFile;
};

/// Needs no display. For --help, --version and a mistake it prints and ends the process.
Options ParseOptions(int argc, char** argv, bool alwaysSimulate = false);

}  // namespace Quorvalette
