#pragma once

#include <QColor>
#include <QStringList>
#include <QUuid>

#include <optional>

#include "model/Samples.hpp"

// The values that files hold. They are cheap to copy, so a worker always gets its own. A null
// QString is a text that is absent, which a file tells apart from an empty one. Members are named
// after their elements, so misspellings such as IsSelectedVisiblity stay: files carry them.
namespace Quorvalette {

enum class Visibility { Visible, Collapsed };

/// One spectrum and the settings that produced it.
struct SpectrometerData {
    double IntegrationTime = 0;  ///< In milliseconds.
    int Smoothing = 0;
    int ScansToAverage = 0;
    Samples Wavelengths;     ///< In nanometres.
    Samples AdjustedValues;  ///< In per cent; absorbance as optical density × 100 / 3.
    Samples Values;          ///< Raw counts.
    Samples SecondDerivative;

    bool operator==(const SpectrometerData&) const = default;
};

/// The reference curves, in counts, and the integration times they were taken at.
struct Calibration {
    Samples ReflectanceDarknessCalibrationValues = Samples::Zeros();
    Samples ReflectanceLightCalibrationValues = Samples::Zeros();
    Samples TransmittanceDarknessCalibrationValues = Samples::Zeros();
    Samples TransmittanceLightCalibrationValues = Samples::Zeros();
    Samples ReflectanceDarknessLampOFFCalibrationValues = Samples::Zeros();
    double ReflectanceIntegrationTime = 0;
    double TransmittanceIntegrationTime = 0;
    QUuid CalibrationID;  ///< All zero until a calibration has been made.
    QString Version = "0";

    bool operator==(const Calibration&) const = default;
};

/// What the file of a Measurement holds.
struct MeasurementRecord {
    QUuid UniqueID = QUuid::createUuid();
    Visibility IsSelectedVisiblity = Visibility::Collapsed;
    QString Tag = "";
    QString SaturatedValues = "";
    QString Date;
    QString Version = "0";
    QString Coordinates;
    QString sDate;  ///< The stamp that begins the file's name.
    QString Mode;
    QString IntegrationTime;
    QString Smoothing;
    QString ScansToAverage;
    quint8 IntColorA = 0;
    quint8 IntColorR = 0;
    quint8 IntColorG = 0;
    quint8 IntColorB = 0;
    std::optional<SpectrometerData> AbsorbanceData;
    std::optional<SpectrometerData> TransmittanceData;
    std::optional<SpectrometerData> ReflectanceData;
    std::optional<Calibration> CalibrationData;
    double Temperature = 0;

    bool operator==(const MeasurementRecord&) const = default;
};

/// What the file of a Calculation holds: one index formula and how it is shown.
struct CalculationRecord {
    Visibility IsSelectedVisiblity = Visibility::Collapsed;
    QString Title = "";
    QString Mask;
    QString Description;
    QString Category;
    QString Notes;
    QString Equation;
    QColor Color{0, 0, 0, 0};
    QColor TitleColor{0, 0, 0, 0};
    Samples Values = Samples::Absent();
    std::optional<QStringList> Coordinates;
    QString Type;

    bool operator==(const CalculationRecord&) const = default;
};

/// The operator's settings. Times are in milliseconds, wavelengths in nanometres.
struct AppSettings {
    int ScansToAverage = 16;
    QString Mode;
    double IntegrationTime = 0;  ///< 0 stands for automatic.
    int Smoothing = 0;
    int MinimumThreshold = 0;
    int RangeofPeaks = 0;
    int MinPeakHeight = 0;
    int MinPeakWidth = 0;
    bool LivePreview = false;
    QString Language = "en-US";
    bool AutoIntegrationToggled = true;
    int BarSize = 0;  ///< 0 stands for 30.
    QString SerialNumber;
    double Brightness = 50;  ///< In per cent.
    bool AutomaticTimeSet = true;
    int TimeZone = 0;  ///< A position in the system's list of zones.
    int LampOnTime = 1000;
    int LampOffTime = 1000;
    bool AutoSaveMode = false;
    int AutoSaveHowMany = 0;
    int AutoSaveTimeBetween = 0;
    double Volume = 1;
    bool PromptForTag = false;
    int MaxVisibleWavelength = 1100;
    int MinVisibleWavelength = 380;
    QString Version = "0";

    bool operator==(const AppSettings&) const = default;
};

/// Settings and calibration in one file, as older versions stored them.
struct AppEnvironment {
    QString Version = "0";
    AppSettings ApplicationSettings;
    Samples ReflectanceDarknessCalibrationValues = Samples::Zeros();
    Samples ReflectanceLightCalibrationValues = Samples::Zeros();
    Samples TransmittanceDarknessCalibrationValues = Samples::Zeros();
    Samples TransmittanceLightCalibrationValues = Samples::Zeros();
    Samples ReflectanceDarknessLampOFFCalibrationValues = Samples::Zeros();
    QUuid CurrentCalibrationID;
    double MaximumValueCT = 65535;
    int MaxVisibleWavelength = 1100;
    int MinVisibleWavelength = 380;
    double CalibratedIntegrationTimeR = 1;
    double CalibratedIntegrationTimeT = 1;

    bool operator==(const AppEnvironment&) const = default;
};

}  // namespace Quorvalette
