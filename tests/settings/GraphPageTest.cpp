/*
 * Types into the number fields of the graph settings page and follows the values into the
 * settings, the graph and the settings file. The page and the graph settings share one settings
 * object, so a test can enter a value on one side and read it on the other. Leaving the page is
 * the moment when a misfitting value is either fitted or dropped.
 */
#include "settings/GraphPage.hpp"
#include "support/InstrumentTest.hpp"
#include "support/Paths.hpp"

namespace Quorvalette::Testing {
namespace {

class GraphPageTest : public InstrumentTest {
protected:
    // Sends each prefix as a keyboard would: "450" arrives as "", "4", "45", "450". An empty text
    // still makes one edit.
    static void Type(NumberField* field, const QString& text) {
        for (qsizetype length = 0; length <= text.size(); ++length) {
            field->edit(text.first(length));
        }
    }

    AppSettings& settings = appData.ApplicationSettings;
    GraphSettings graph{runtime.clock(), settings};
    GraphPage page{runtime, settings, store, graph};
};

TEST_F(GraphPageTest, ATypedEndIsFittedOrRefusedWhenThePageIsLeft) {
    struct Case {
        NumberField* field;
        QString typed;
        WavelengthRange stored;
    };
    NumberField* const first = page.FirstWavelength();
    NumberField* const last = page.LastWavelength();
    // Starting from 400 to 800, a first end of 750 pushes the last one to 880, and 100 is raised
    // to 380. 900, 399 and an empty box leave the range alone.
    const Case cases[] = {
        {first, "450", {450, 800}}, {last, "1050", {400, 1050}}, {first, "750", {750, 880}},
        {first, "100", {380, 800}}, {last, "2000", {400, 1100}}, {first, "900", {400, 800}},
        {last, "399", {400, 800}},  {last, "400", {400, 800}},   {first, "", {400, 800}},
    };
    for (const auto& [field, typed, stored] : cases) {
        page.setRange(400, 800);
        Type(field, typed);
        page.unload();
        EXPECT_EQ(settings.MinVisibleWavelength, stored.min) << typed.toStdString();
        EXPECT_EQ(settings.MaxVisibleWavelength, stored.max) << typed.toStdString();
        EXPECT_EQ(first->Value(), stored.min);
        EXPECT_EQ(last->Value(), stored.max);
    }
}

TEST_F(GraphPageTest, WhatFitsReachesTheGraphAtOnceAndAnEmptiedBoxChangesNothing) {
    page.load();
    Type(page.FirstWavelength(), "500");
    Type(page.Threshold(), "250");
    Type(page.PeakWidth(), "");
    EXPECT_EQ(graph.MinVisibleWavelength(), 500);
    EXPECT_EQ(graph.MinimumThreshold(), 250);

    // An empty text holds no number, so finishing the edit brings back the 50.
    page.PeakWidth()->finish();
    EXPECT_EQ(page.PeakWidth()->Text(), "50");
}

TEST_F(GraphPageTest, ABarSizeTooSmallIsShownAndStoredAsTheUsualOne) {
    // 19 and 20 lie on either side of the smallest size that is kept.
    for (const int stored : {0, 19, 20}) {
        settings.BarSize = stored;
        page.load();
        page.unload();
        ASSERT_TRUE(Await(store.SaveSettings()));
        const int wanted = stored < 20 ? 30 : stored;
        EXPECT_EQ(page.BarSize(), wanted) << stored;
        // Read from the file, because the correction has to reach the disk as well as the page.
        EXPECT_EQ(
            ReadXml<AppSettings>(ReadFile(folder.filePath(LocalFolder::kSettingsFile))).BarSize,
            wanted)
            << stored;
    }
}

}  // namespace
}  // namespace Quorvalette::Testing
