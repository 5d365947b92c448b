#pragma once

#include <QSet>

#include "model/Records.hpp"

namespace Quorvalette {

/// The settings and the calibration in use. Whoever needs a value reads it here when it is needed.
struct AppData {
    AppSettings ApplicationSettings;
    Calibration CalibrationSettings;

    /// The full paths of the measurement files that are shown; it lasts for one run.
    QSet<QString> SelectedMeasurements;
};

}  // namespace Quorvalette
