/*
 * Tests what a measurement derives from its record and a device profile: the saturated
 * wavelengths, the maximum for display, the change signals and the copy for the graphs. Two of the
 * results are remembered inside the measurement, so the order of calls matters in these tests: a
 * later call with other input may give the earlier answer.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "model/DeviceProfile.hpp"
#include "model/Measurement.hpp"
#include "support/Printers.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using Saturation = Measurement::Saturation;

SpectrometerData Counts(Samples counts) {
    return {.Wavelengths = {900.04, 900.25, 900.51}, .Values = std::move(counts)};
}

TEST(Measurement, SaturationListsTheWavelengthsOfTheSpectraThatTheModeNames) {
    struct Case {
        int variant;
        QString mode;
        Samples reflectance;
        Samples transmittance;
        QString expected;
    };
    // Variant 0 counts as saturated from 19500 and variant 1 from 65035. In the first row 19500
    // and 20000 are listed and 19499 is not, so 900.04 and 900.51 appear as "900, 900.5". NaN is
    // not saturated. Absorbance lists both spectra for variant 0, but for variant 1 the
    // reflectance count of 65535 is left out.
    const Case cases[] = {
        {0, "Reflectance", {19500, 19499, 20000}, {20000}, "900, 900.5"},
        {0, "Transmittance", {20000}, {std::nan(""), 19500}, "900.2"},
        {0, "Absorbance", {20000}, {20000}, "900, 900"},
        {1, "Absorbance", {65535}, {65034}, ""},
        {1, "Transmittance", {}, {65035}, "900"},
    };
    for (const Case& test : cases) {
        // The text that came with the record must be replaced, even by an empty one when nothing
        // is saturated.
        Measurement measurement({.SaturatedValues = "from the file",
                                 .Mode = test.mode,
                                 .TransmittanceData = Counts(test.transmittance),
                                 .ReflectanceData = Counts(test.reflectance)});
        EXPECT_EQ(measurement.IsOverSaturated(DeviceProfile(test.variant)),
                  !test.expected.isEmpty());
        EXPECT_EQ(measurement.SaturatedValues, test.expected);
    }
}

TEST(Measurement, SaturationIsTestedOnceItHasAMode) {
    const DeviceProfile device(0);
    Measurement measurement({.ReflectanceData = Counts({20000})});
    EXPECT_EQ(measurement.Saturated(device), Saturation::NotTested);
    measurement.Mode = "Scope(Reflectance)";
    EXPECT_EQ(measurement.Saturated(device), Saturation::No);
    measurement.Mode = "Reflectance";
    // A count of 20000 would be saturated in this mode, but the test made under the earlier mode
    // stands.
    EXPECT_EQ(measurement.Saturated(device), Saturation::No);
}

TEST(Measurement, MaximumIsOfTheVisibleRangeAndKeptWhileItIsAPercentage) {
    DeviceProfile device(0);
    device.SetWavelengths({400.9, 500.2, 500.7, 600, 700});
    const auto reflectance = [](Samples values) {
        return MeasurementRecord{.Mode = "Reflectance",
                                 .ReflectanceData = SpectrometerData{.AdjustedValues = values}};
    };
    Measurement leaf(reflectance({99, 85, 20, 30, 95}));
    // The range includes its lower end and not its upper one: 85 at 500.2 counts, 95 at 700 does
    // not.
    EXPECT_EQ(leaf.MaxValue(device, {500, 700}), 85);
    // The wider range takes in 99 at 400.9, yet the kept 85 is returned.
    EXPECT_EQ(leaf.MaxValue(device, {400, 700}), 85);

    Measurement glare(reflectance({130, 120}));
    // 120 is above 100 and so is not kept, and the wider range below finds 130.
    EXPECT_EQ(glare.MaxValue(device, {500, 700}), 120);
    EXPECT_EQ(glare.MaxValue(device, {400, 700}), 130);

    Measurement scope({.Mode = "Scope"});
    EXPECT_EQ(scope.MaxValue(device, {}), 0);
    // The 0 found without spectra was not kept either. The maximum is taken over the second number
    // of each pair, so 40 and not 500.
    scope.SpectraData = {{10, 40}, {500, 20}};
    EXPECT_EQ(scope.MaxValue(device, {}), 40);
    EXPECT_EQ(Measurement({.Mode = "Absorbance"}).MaxValue(device, {}), 0);
}

TEST(Measurement, TagTellsTheViews) {
    Measurement measurement;
    QStringList changes;
    QObject::connect(&measurement, &Measurement::PropertyChanged,
                     [&](const QString& name) { changes.append(name); });
    measurement.SetTag("oak");
    EXPECT_TRUE(measurement.IsTagVisible());
    EXPECT_THAT(changes, ElementsAre("Tag", "IsTagVisible"));
}

TEST(Measurement, CopyForDisplayHasOnlyColourModeAndSpectra) {
    const Measurement source({.Tag = "oak",
                              .Mode = "Reflectance",
                              .IntColorG = 200,
                              .ReflectanceData = Counts({1}),
                              .CalibrationData = Calibration()});
    const MeasurementPtr copy = source.CopyForDisplay();
    EXPECT_EQ(copy->Color(), source.Color());
    // The copy shares the samples instead of duplicating them, but has an identity of its own.
    EXPECT_TRUE(copy->MainSpectrum()->Values.SharesStorageWith(source.ReflectanceData->Values));
    EXPECT_NE(copy->UniqueID, source.UniqueID);
    EXPECT_EQ(copy->Tag, "");
    EXPECT_FALSE(copy->CalibrationData);
}

}  // namespace
}  // namespace Quorvalette::Testing
