/*
 * Checks how GraphSettings passes changes on to an AppSettings and to its signals. The tests call
 * setters on one settings object, then read the stored copy, the collected signals or the range
 * offered for drawing. Advance moves the time, so the delay before a range is stored is tested to
 * the millisecond.
 */
#include "controls/GraphSettings.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

class GraphSettingsTest : public RuntimeTest {
protected:
    AppSettings stored;
    // Must follow stored, which its initialiser takes: members are built in the order of their
    // declaration.
    GraphSettings settings{runtime.clock(), stored};
};

TEST_F(GraphSettingsTest, StoresTheRangeOnceItHasRested) {
    settings.SetMaxVisibleWavelength(1000);
    Advance(1s);
    settings.SetMaxVisibleWavelength(1050);
    // The second change starts the rest of 2500 ms anew; counted from the first change, it would
    // have ended 1 s earlier.
    Advance(2499ms);
    EXPECT_EQ(stored.MaxVisibleWavelength, 1100);
    Advance(1ms);
    EXPECT_EQ(stored.MaxVisibleWavelength, 1050);

    settings.SetMinVisibleWavelength(400);
    settings.StorePendingRange();
    EXPECT_EQ(stored.MinVisibleWavelength, 400);
}

TEST_F(GraphSettingsTest, StoresTheThresholdCutToHundreds) {
    // The cut goes towards zero: 199 gives 100, and -150 gives -100, not -200.
    for (const auto& [value, expected] : {std::pair{10, 0}, {199, 100}, {250, 200}, {-150, -100}}) {
        settings.SetMinimumThreshold(value);
        EXPECT_EQ(settings.MinimumThreshold(), value);
        EXPECT_EQ(stored.MinimumThreshold, expected);
    }
}

TEST_F(GraphSettingsTest, AnUnchangedValueIsStillStoredAndNotified) {
    QStringList names;
    QObject::connect(&settings, &GraphSettings::PropertyChanged,
                     [&](const QString& name) { names.append(name); });
    settings.SetRangeofPeaks(50);
    settings.SetMinPeakHeight(50);
    settings.SetMinPeakWidth(50);
    settings.SetDisplayPeaksOnGraph(false);
    EXPECT_EQ(names.join(' '), "RangeofPeaks MinPeakHeight MinPeakWidth DisplayPeaksOnGraph");
    // The flag set to false equals its default here, yet its name is in the list above.
    EXPECT_EQ(stored, (AppSettings{.RangeofPeaks = 50, .MinPeakHeight = 50, .MinPeakWidth = 50}));
}

TEST_F(GraphSettingsTest, TheAddressLeavesTheDrawingSettingsSilent) {
    QStringList names;
    int addresses = 0;
    QObject::connect(&settings, &GraphSettings::PropertyChanged,
                     [&](const QString& name) { names.append(name); });
    QObject::connect(&settings, &GraphSettings::IPAddressChanged, [&] { ++addresses; });
    settings.SetIPAddress("192.0.2.7");
    settings.SetIPAddress("");
    EXPECT_EQ(addresses, 2);
    EXPECT_TRUE(names.isEmpty()) << names.join(' ').toStdString();
}

TEST_F(GraphSettingsTest, AReversedOrEmptyRangeCanStillBeDrawn) {
    settings.SetMinVisibleWavelength(900);
    settings.SetMaxVisibleWavelength(500);
    EXPECT_EQ(settings.VisibleRange(), (WavelengthRange{500, 900}));
    settings.SetMaxVisibleWavelength(900);
    // Equal ends leave no width to draw, so the full 380 to 1100 is given instead.
    EXPECT_EQ(settings.VisibleRange(), (WavelengthRange{380, 1100}));
}

}  // namespace
}  // namespace Quorvalette::Testing
