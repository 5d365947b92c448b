/*
 * Parses the command line into Options under a short-lived QCoreApplication, which is gone again
 * when the result is returned, so the caller can then make its own application object. Mistakes
 * that the parser or Require finds end the process instead of reaching the caller. The simulation
 * flag is settled first, since the default data folder and two of the checks depend on it.
 */
#include "app/Options.hpp"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

#include "runtime/Version.hpp"

namespace Quorvalette {
namespace {

// Returns only when the condition holds, so the code after a call can rely on it.
void Require(bool holds, const char* complaint) {
    if (!holds) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     complaint);
        std::exit(EXIT_FAILURE);
    }
}

QString DefaultDataDir(bool simulate) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           (simulate ? "/quorvalette-simulated" : "/quorvalette");
}

}  // namespace

Options ParseOptions(int argc, char** argv, bool alwaysSimulate) {
    const QCoreApplication application(argc, argv);
    // Must come before process(), which prints this version for --version.
    QCoreApplication::setApplicationVersion(GetAppVersion());

    QCommandLineParser parser;
    parser.setApplicationDescription("The operating software of a portable spectrometer.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {"simulate", "Use the simulated instrument in place of the hardware."},
        {"data-dir", "Keep settings, calibration and measurements in DIR.", "DIR"},
        {"board-dir", "Read the board's identity and scripts from DIR.", "DIR", "/etc/quorvalette"},
        {"variant", "Simulate variant 0 (reflectance, GPS) or 1 (transmittance, cooler).", "0|1"},
        {"nmea", "Let the simulated GPS receiver play the capture FILE.", "FILE"},
    });
    parser.process(application);
    Require(parser.positionalArguments().isEmpty(), "Only options are accepted; see --help.");

    Options options;
    options.simulate = alwaysSimulate || parser.isSet("simulate");
    // Made absolute here, so that a later change of the working directory does not move the
    // folder.
    options.dataDir =
        QDir(parser.isSet("data-dir") ? parser.value("data-dir") : DefaultDataDir(options.simulate))
            .absolutePath();
    options.boardDir = QDir(parser.value("board-dir")).absolutePath();
    options.credentialsDir = qEnvironmentVariable("CREDENTIALS_DIRECTORY");
    if (parser.isSet("variant")) {
        const QString variant = parser.value("variant");
        Require(options.simulate, "--variant needs --simulate.");
        Require(variant == "0" || variant == "1", "--variant is 0 or 1.");
        // Only 0 and 1 get this far, so the conversion cannot fail.
        options.variant = variant.toInt();
    }
    if (parser.isSet("nmea")) {
        options.nmeaFile = parser.value("nmea");
        Require(options.simulate, "--nmea needs --simulate.");
        // The open is a trial: the temporary QFile closes the file again at once.
        Require(QFile(options.nmeaFile).open(QIODevice::ReadOnly), "--nmea cannot read its file.");
    }
    return options;
}

}  // namespace Quorvalette
