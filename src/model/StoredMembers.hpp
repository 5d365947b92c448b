/*
 * Maps the stored records to XML elements, with one Describe() overload per record type. The
 * caller passes a callback that gets each element name with its value, so one body serves to read
 * into a record, to write it out or, in XmlIO, to learn which element follows another. A type
 * takes part once kTypeName is specialised for it, which also makes it Described. Names and order
 * are the file format, so a change to either also affects how existing files are read.
 */
#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>

#include "model/Records.hpp"

// The file formats. Each Describe() calls `member(element name, value)` for the stored members of
// a record, in the order of the file; the reader and the writer both follow it.
namespace Quorvalette {

/// `Record` itself for the reader, and constant for the writer.
template <typename T, typename Record>
concept Is = std::same_as<std::remove_const_t<T>, Record>;

/// A value that follows from other members: it is written, and when read it only has to parse.
template <typename T>
struct Derived {
    // A copy, since the value is computed at the call and has no member to refer to.
    T value;
};

/// A colour as a file holds it.
struct ColorChannels {
    quint8 A = 0;
    quint8 R = 0;
    quint8 G = 0;
    quint8 B = 0;
};

/// The name of a record's type, which is also that of its root element. Empty for a plain value.
template <typename T>
inline constexpr std::string_view kTypeName;

// The unspecialised kTypeName is an empty view, so a type without a specialisation counts as a
// plain value.
template <typename T>
concept Described = !kTypeName<T>.empty();

inline constexpr std::string_view kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

template <>
inline constexpr std::string_view kTypeName<ColorChannels> = "Color";

// Is<> ignores const, so this binds to a constant colour for the writer and a changeable one for
// the reader.
void Describe(Is<ColorChannels> auto& color, auto&& member) {
    member("A", color.A);
    member("R", color.R);
    member("G", color.G);
    member("B", color.B);
}

template <>
inline constexpr std::string_view kTypeName<SpectrometerData> = "SpectrometerData";

// The first three names begin in lower case and the rest in upper case; XML tells the two apart,
// so they have to stay as spelt.
void Describe(Is<SpectrometerData> auto& spectrum, auto&& member) {
    member("wavelengths", spectrum.Wavelengths);
    member("values", spectrum.Values);
    member("secondDerivative", spectrum.SecondDerivative);
    member("IntegrationTime", spectrum.IntegrationTime);
    member("Smoothing", spectrum.Smoothing);
    member("ScansToAverage", spectrum.ScansToAverage);
    member("AdjustedValues", spectrum.AdjustedValues);
}

/// The five reference curves, which a calibration and the combined file store alike.
void DescribeCurves(auto& record, auto&& member) {
    // SamplePool walks a calibration through this function too and replaces the curves in place,
    // so whatever is added here has to be Samples as well.
    member("ReflectanceDarknessCalibrationValues", record.ReflectanceDarknessCalibrationValues);
    member("ReflectanceLightCalibrationValues", record.ReflectanceLightCalibrationValues);
    member("TransmittanceDarknessCalibrationValues", record.TransmittanceDarknessCalibrationValues);
    member("TransmittanceLightCalibrationValues", record.TransmittanceLightCalibrationValues);
    member("ReflectanceDarknessLampOFFCalibrationValues",
           record.ReflectanceDarknessLampOFFCalibrationValues);
}

template <>
inline constexpr std::string_view kTypeName<Calibration> = "Calibration";

void Describe(Is<Calibration> auto& calibration, auto&& member) {
    // The callback is passed on as an lvalue and not forwarded, since the calls below still need
    // it.
    DescribeCurves(calibration, member);
    member("ReflectanceIntegrationTime", calibration.ReflectanceIntegrationTime);
    member("TransmittanceIntegrationTime", calibration.TransmittanceIntegrationTime);
    member("CalibrationID", calibration.CalibrationID);
    member("Version", calibration.Version);
}

// XmlIO compares a file's closing root tag with this name, and reads a lone tag by wrapping it in
// the same element.
template <>
inline constexpr std::string_view kTypeName<MeasurementRecord> = "Measurement";

void Describe(Is<MeasurementRecord> auto& measurement, auto&& member) {
    member("IntColorA", measurement.IntColorA);
    member("IntColorR", measurement.IntColorR);
    member("IntColorG", measurement.IntColorG);
    member("IntColorB", measurement.IntColorB);
    member("AbsorbanceData", measurement.AbsorbanceData);
    member("TransmittanceData", measurement.TransmittanceData);
    member("ReflectanceData", measurement.ReflectanceData);
    member("CalibrationData", measurement.CalibrationData);
    member("UniqueID", measurement.UniqueID);
    member("IsSelectedVisiblity", measurement.IsSelectedVisiblity);
    // An empty Tag gives Collapsed, and a Tag such as "A1" gives Visible. This element comes
    // before Tag, so while reading, the value computed here need not match the tag in the file.
    member("IsTagVisible", Derived<Visibility>{measurement.Tag.isEmpty() ? Visibility::Collapsed
                                                                         : Visibility::Visible});
    // XmlIO looks for the tag in the last 4096 bytes of a file and takes the element that follows
    // here, SaturatedValues, as its end. Long members behind it would push it out of that tail and
    // cost a read of the whole file; with none behind it, XmlIO ends the program.
    member("Tag", measurement.Tag);
    member("SaturatedValues", measurement.SaturatedValues);
    member("Date", measurement.Date);
    member("Version", measurement.Version);
    member("Coordinates", measurement.Coordinates);
    member("sDate", measurement.sDate);
    member("Mode", measurement.Mode);
    member("IntegrationTime", measurement.IntegrationTime);
    member("Smoothing", measurement.Smoothing);
    member("ScansToAverage", measurement.ScansToAverage);
    member("Temperature", measurement.Temperature);
}

template <>
inline constexpr std::string_view kTypeName<CalculationRecord> = "Calculation";

void Describe(Is<CalculationRecord> auto& calculation, auto&& member) {
    member("IsSelectedVisiblity", calculation.IsSelectedVisiblity);
    member("Title", calculation.Title);
    member("Mask", calculation.Mask);
    member("Description", calculation.Description);
    member("Category", calculation.Category);
    member("Notes", calculation.Notes);
    member("Equation", calculation.Equation);
    member("Color", calculation.Color);
    member("TitleColor", calculation.TitleColor);
    member("Values", calculation.Values);
    member("Coordinates", calculation.Coordinates);
    member("Type", calculation.Type);
}

template <>
inline constexpr std::string_view kTypeName<AppSettings> = "AppSettings";

void Describe(Is<AppSettings> auto& settings, auto&& member) {
    // The combined file holds these two limits a second time at its outer level, and SwitchFiles()
    // lets those win.
    member("MaxVisibleWavelength", settings.MaxVisibleWavelength);
    member("MinVisibleWavelength", settings.MinVisibleWavelength);
    member("Version", settings.Version);
    member("ScansToAverage", settings.ScansToAverage);
    member("Mode", settings.Mode);
    member("IntegrationTime", settings.IntegrationTime);
    member("Smoothing", settings.Smoothing);
    member("MinimumThreshold", settings.MinimumThreshold);
    member("RangeofPeaks", settings.RangeofPeaks);
    member("MinPeakHeight", settings.MinPeakHeight);
    member("MinPeakWidth", settings.MinPeakWidth);
    member("LivePreview", settings.LivePreview);
    member("Language", settings.Language);
    member("AutoIntegrationToggled", settings.AutoIntegrationToggled);
    member("BarSize", settings.BarSize);
    member("SerialNumber", settings.SerialNumber);
    member("Brightness", settings.Brightness);
    member("AutomaticTimeSet", settings.AutomaticTimeSet);
    member("TimeZone", settings.TimeZone);
    member("LampOnTime", settings.LampOnTime);
    member("LampOffTime", settings.LampOffTime);
    member("AutoSaveMode", settings.AutoSaveMode);
    member("AutoSaveHowMany", settings.AutoSaveHowMany);
    member("AutoSaveTimeBetween", settings.AutoSaveTimeBetween);
    member("Volume", settings.Volume);
    member("PromptForTag", settings.PromptForTag);
}

template <>
inline constexpr std::string_view kTypeName<AppEnvironment> = "AppEnvironment";

void Describe(Is<AppEnvironment> auto& environment, auto&& member) {
    member("Version", environment.Version);
    member("ApplicationSettings", environment.ApplicationSettings);
    // The curves stand directly under the root here, while the settings above are nested in an
    // element of their own.
    DescribeCurves(environment, member);
    member("CurrentCalibrationID", environment.CurrentCalibrationID);
    member("MaximumValueCT", environment.MaximumValueCT);
    member("MaxVisibleWavelength", environment.MaxVisibleWavelength);
    member("MinVisibleWavelength", environment.MinVisibleWavelength);
    // The split stores these two as ReflectanceIntegrationTime and TransmittanceIntegrationTime of
    // the calibration.
    member("CalibratedIntegrationTimeR", environment.CalibratedIntegrationTimeR);
    member("CalibratedIntegrationTimeT", environment.CalibratedIntegrationTimeT);
}

}  // namespace Quorvalette
