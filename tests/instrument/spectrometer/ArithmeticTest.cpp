/*
 * Checks the numeric rules behind a measurement without any instrument: the search for an
 * integration time is fed made-up peaks, and the mode functions get short curves whose results can
 * be worked out by hand. Results may be longer than the curves put in, so most checks compare only
 * the leading values.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "instrument/spectrometer/IntegrationSearch.hpp"
#include "instrument/spectrometer/ModeArithmetic.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::DoubleNear;
using testing::Each;
using testing::Pointwise;

constexpr double kFullScale = 65535;

// Compares as many leading values as are expected, each within 1e-4. The result must have at least
// that many, because the copy does not check its length.
auto StartsWith(const std::vector<double>& expected) {
    const auto head = [size = expected.size()](const auto& values) {
        return std::vector(values.begin(), values.begin() + size);
    };
    return testing::ResultOf(head, Pointwise(DoubleNear(1e-4), expected));
}

SpectrometerData Raw(Samples counts, double time) {
    SpectrometerData raw;
    raw.Values = std::move(counts);
    raw.IntegrationTime = time;
    return raw;
}

TEST(IntegrationSearch, ClimbsByHowFarThePeakIsFromTheWindow) {
    const std::pair<double, double> peakAndNextTime[] = {
        {6000, 15},    {30000, 16.66667}, {45000, 12},   {0.75 * kFullScale, 10.05},
        {52000, 10.5}, {57000, 10.1},     {64500, 10.1}, {0.9 * kFullScale, 10.1},
        {65535, 0.03}};
    for (const auto& [peak, next] : peakAndNextTime) {
        // Judge changes the time it holds, so each peak needs a fresh search starting at 10.
        IntegrationSearch search(10, kFullScale);
        EXPECT_FALSE(search.Judge(peak)) << peak;
        EXPECT_NEAR(search.Time(), next, 1e-5) << peak;
    }
}

TEST(IntegrationSearch, EndsInTheWindowOrWithAFixedTime) {
    const struct {
        double start;
        std::vector<double> peaks;
        double time;
        bool found;
    } cases[] = {
        {10, {60000}, 10, true},       {200, {65535, 100, 60000}, 0.045, true},
        {0.03, {65535}, 0.03, false},  {200, {65535, 100, 65535}, 0.03, false},
        {40000, {100, 100}, 2, false},
    };
    // In the second case 65535 drops the time from 200 to 0.03, the dark 100 raises it by half to
    // 0.045, and 60000 is accepted there. The assertion inside the loop makes sure that no case
    // ends before its last peak.
    for (const auto& [start, peaks, time, found] : cases) {
        IntegrationSearch search(start, kFullScale);
        std::optional<IntegrationSearch::Result> result;
        for (const double peak : peaks) {
            ASSERT_FALSE(result);
            result = search.Judge(peak);
        }
        ASSERT_TRUE(result);
        EXPECT_DOUBLE_EQ(result->time, time);
        EXPECT_EQ(result->found, found);
    }
}

TEST(ModeArithmetic, LaterScansWeighMore) {
    // (100 + 200) / 2 = 150, then (150 + 400) / 2 = 275; a plain mean would give 233.3.
    EXPECT_EQ(Halved(Halved({100.0}, {200.0}), {400.0})[0], 275);
}

TEST(ModeArithmetic, ReflectanceRunsFromBlackToWhiteAtAnyIntegrationTime) {
    Calibration calibration;
    calibration.ReflectanceIntegrationTime = 10;
    calibration.ReflectanceDarknessLampOFFCalibrationValues = {100, 100, 100, 100, 100};
    calibration.ReflectanceDarknessCalibrationValues = {200, 200, 200, 200, 200};
    calibration.ReflectanceLightCalibrationValues = {1200, 1200, 1200, 1200, 200};

    // Below black is zero; where white equals black, the left neighbour stands in.
    EXPECT_THAT(Reflectance(Raw({1200, 200, 150, 700, 900}, 10), calibration),
                StartsWith({100, 0, 0, 50, 50, 0}));
    // Twice the calibration time doubles only what exceeds the lamp-off level of 100: black
    // becomes 100 + 2 × 100 = 300 and white 100 + 2 × 1100 = 2300. So 1300 lies halfway.
    EXPECT_THAT(Reflectance(Raw({2300, 300, 1300}, 20), calibration), StartsWith({100, 0, 50}));
}

TEST(ModeArithmetic, TransmittanceTakesItsDarkLevelFromTheFirstThirtyPixels) {
    Calibration calibration;
    calibration.TransmittanceIntegrationTime = 5;
    calibration.TransmittanceLightCalibrationValues = {1100, 1100, 1100};
    std::vector<double> dark(kPixelCount, 9999);
    std::fill_n(dark.begin(), 30, 90);
    // The last pixel that counts lifts the mean to (29 × 90 + 390) / 30 = 100. White above dark is
    // 1000, doubled for twice the time, so 600 gives 500 / 2000 = 25 %.
    dark[29] = 390;

    EXPECT_THAT(Transmittance(Raw({2100, 600, 50}, 10), dark, calibration),
                StartsWith({100, 25, 0}));
}

TEST(ModeArithmetic, AbsorbanceFollowsTheVariant) {
    const Samples reflectance{0, 4, 0, 80};
    const Samples transmittance{0, 6, 0, 100};
    // Reflectance and transmittance add up to 10 at the second pixel, and (2 - log10(10)) × 100 /
    // 3 = 33.33333. A sum of 0 gives 100 here, whereas variant 1 takes the left neighbour's
    // result.
    EXPECT_THAT(Absorbance(0, reflectance, transmittance), StartsWith({100, 33.33333, 100, 0}));
    EXPECT_THAT(Absorbance(1, {}, {0, 10, 0, 100, 0}), StartsWith({0, 33.33333, 33.33333, 0, 0}));
    EXPECT_THAT(Absorbance(2, reflectance, transmittance), Each(0));
}

TEST(ModeArithmetic, MissingCurvesGiveZeros) {
    Calibration missing;
    missing.ReflectanceLightCalibrationValues = Samples::Absent();
    missing.TransmittanceLightCalibrationValues = {};
    for (const Calibration& calibration : {Calibration(), missing}) {
        EXPECT_EQ(Samples(Reflectance(Raw({5, 5}, 1), calibration)), Samples::Zeros());
        EXPECT_EQ(Samples(Transmittance(Raw({5, 5}, 1), {}, calibration)), Samples::Zeros());
    }
}

TEST(ModeArithmetic, SmoothingWorksInPlaceAndStaysInBounds) {
    const std::vector<double> values{3, 6, 9, 12};
    // Each mean uses the left value already smoothed: (3 + 6) / 2 = 4.5, then (4.5 + 6 + 9) / 3 =
    // 6.5. At the ends only existing neighbours are counted.
    EXPECT_THAT(Smoothed(values, 1, Edges::Smoothed), StartsWith({4.5, 6.5, 9.16667, 10.58333}));
    EXPECT_THAT(Smoothed({3, 9, 9, 12}, 1, Edges::Untouched), StartsWith({3, 7, 9.33333, 12}));
    EXPECT_THAT(Smoothed(values, 0, Edges::Smoothed), StartsWith(values));
    for (const std::size_t pixels : {2, 3, 4, 65535}) {
        EXPECT_THAT(Smoothed(values, pixels, Edges::Untouched), StartsWith(values));
        EXPECT_THAT(Smoothed({7, 7, 7, 7}, pixels, Edges::Smoothed), StartsWith({7, 7, 7, 7}));
    }
}

TEST(ModeArithmetic, ScopePointsArePercentagesAtWholeNanometres) {
    SpectrometerData raw = Raw({32767.5}, 1);
    raw.Wavelengths = {400.9};
    // The wavelength is cut off, not rounded: 400.9 becomes 400.
    const MainChartData point = ScopePoints(raw, kFullScale).at(0);
    EXPECT_EQ(point.Wavelength, 400);
    EXPECT_EQ(point.Value, 50);
}

}  // namespace
}  // namespace Quorvalette::Testing
