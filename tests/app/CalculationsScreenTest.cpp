/*
 * Drives the calculations page by scripted taps and typing on the simulated instrument, then
 * compares three views of the result: the screen, the files in XmlCalculations and the bars of the
 * measure page. Each test builds its calculations through the page itself, mostly with Add, and
 * reads them back with Files, Stored and Bars. The waits in the scripts matter, because the
 * editors check an equation only after a pause in typing.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ScreenTest.hpp"
#include "app/Areas.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CalculationsScreenTest : public ScreenTest {
protected:
    // Saves the chosen template unchanged. It expects the calculations page to be open and does
    // not check that the save succeeded, so a test must look at the result.
    void Add(const QString& templateTitle) {
        Run("tap AddCalculationButton\n tap CalculationSelection " + templateTitle +
            "\n tap SaveCalculationButton");
    }
    QStringList Files() { return FilesIn(DataPath("XmlCalculations")); }
    // A calculation's file bears its title with no extension, which is why a title must also be
    // usable as a file name.
    CalculationRecord Stored(const QString& title) {
        return ReadXml<CalculationRecord>(ReadFile(DataPath("XmlCalculations/" + title)));
    }
    // Refers to the graph's own groups, so call it again after each Run instead of keeping the
    // reference.
    const std::vector<MyBarGraph::Group>& Bars() {
        return app().areas().graphs.measurePage.BarGraph()->Groups();
    }
};

// Someone put links in place of folders of the program's, and a folder where a save writes first.
TEST_F(CalculationsScreenTest, NothingBehindALinkedFolderIsMovedOrWritten) {
    // All three links lead here, so a move or write through any of them would alter this one
    // listing.
    const QString elsewhere = folder.filePath("elsewhere");
    WriteFile(elsewhere + "/notes.txt", "mine");
    WriteFile(elsewhere + "/config.ini", "mine");
    // The inner folder keeps .saving from being removed as an empty folder could be.
    ASSERT_TRUE(QDir().mkpath(DataPath("XmlMeasurements/.saving/inside")));
    for (const char* linked : {"XmlCalculations", "Unreadable", "Exceptions"}) {
        ASSERT_TRUE(QFile::link(elsewhere, DataPath(linked)));
    }
    Run("wait 3000\n tap MeasurementButton\n wait 8000\n tap CalculationPageButton\n wait 3000");

    EXPECT_THAT(FilesIn(elsewhere), ElementsAre("config.ini", "notes.txt"));
    // The measurement was saved although its .saving place was taken at the start.
    EXPECT_THAT(FilesIn(DataPath("XmlMeasurements")), testing::SizeIs(1));
    // What stood in the way is set aside, not deleted. The Hidden filter is needed to list
    // .saving, whose name begins with a dot.
    EXPECT_THAT(QDir(DataPath("Unreadable"))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                testing::IsSupersetOf({".saving", "Exceptions", "XmlCalculations"}));
    // Each link has given way to something of the program's own, even Unreadable, into which the
    // others were moved.
    for (const char* own : {"XmlCalculations", "Unreadable", "Exceptions"}) {
        EXPECT_FALSE(QFileInfo(DataPath(own)).isSymLink()) << own;
    }
}

TEST_F(CalculationsScreenTest, AnIndexGoesFromTheCatalogueToTheBarsAndLastsOverARestart) {
    Run("wait 3000\n tap MeasurementButton\n wait 8000\n tap CalculationPageButton");
    Add("NDVI");
    Run("expect NewCalcPopup.visible false\n tap MeasurementButton\n wait 1000");
    ASSERT_EQ(Bars().size(), 1U);
    // NDVI is (R800 - R680) / (R800 + R680). A leaf that reflects 52.8 % at 800 nm and 5.0 % at
    // 680 nm gives 47.8 / 57.8, about 0.83.
    EXPECT_NEAR(Bars()[0].values.At(0), 47.8 / 57.8, 0.02);

    const CalculationRecord stored = Stored("NDVI");
    EXPECT_EQ(stored.Mask, "0.##");
    EXPECT_EQ(stored.Color, QColor("papayawhip"));
    EXPECT_TRUE(stored.Category.isNull());

    // The selection has to come back from the stored file, as nothing is tapped before it is
    // checked.
    Quit();
    Run("wait 100");
    EXPECT_EQ(app().core().selectedCalculations.Items().size(), 1U);
    // Tapping a selected calculation deselects it. The file stays and records the new state, so
    // the choice would also hold at the next start.
    Run("tap CalculationPageButton\n tap CalculationsList NDVI");
    EXPECT_THAT(app().core().selectedCalculations.Items(), IsEmpty());
    EXPECT_EQ(Stored("NDVI").IsSelectedVisiblity, Visibility::Collapsed);
}

/// Written only with what the editors' character rule allows, it makes `results` an object that
/// keeps what a later program writes, tenfold.
QString Tenfold() {
    // The property is not writable, so a later plain assignment cannot put an ordinary array back.
    // The set trap returns true because a false result raises a TypeError in strict code.
    const QString script =
        "Object.defineProperty(this, 'results', {writable: false, value: new Proxy([], "
        "{set: (array, key, value) => (array[key] = value * 10, true)})})";
    QStringList codes;
    for (const QChar c : script) {
        // Spelling the script as numbers keeps quotes, braces and other signs out of the typed
        // text: the leading "O" becomes 79.
        codes.append(QString::number(c.unicode()));
    }
    return "Function(String.fromCharCode(" + codes.join(',') + "))()";
}

// The formula is typed but never saved. If it reached the surroundings in which NDVI is worked
// out, the bar would show about 8.3 instead of 0.83.
TEST_F(CalculationsScreenTest, AFormulaTriedInAnEditorChangesNoOtherBars) {
    Run("wait 3000\n tap MeasurementButton\n wait 8000\n tap CalculationPageButton");
    Add("NDVI");
    // The wait of 1000 ms is longer than the 300 ms pause after which this editor checks its
    // equation, so the formula has had its turn before the editor is left.
    Run("tap AddCalculationButton\n tap CalculationSelection Custom\n fill EquationTextBox " +
        Tenfold() + "\n wait 1000\n tap CalculationBackButton\n tap MeasurementButton\n wait 1000");
    ASSERT_EQ(Bars().size(), 1U);
    EXPECT_NEAR(Bars()[0].values.At(0), 47.8 / 57.8, 0.02);
}

// Longer than any equation that runs: both editors say so, in words of their own.
TEST_F(CalculationsScreenTest, AnEquationThatIsTooLongIsRefused) {
    // Starts with 4 characters and grows by 7 while the result fits into 1000: 4 + 142 * 7 = 998.
    // The " + 1" added below makes 1002, so the two texts lie just on either side of the limit.
    QString longest = "R700";
    while (longest.size() + 7 <= 1000) {
        longest += " + R700";
    }
    Run("tap CalculationPageButton");
    Add("ARI1");
    // The shorter text must be accepted in the same box, which shows that the length alone was
    // refused. The last entry has a missing bracket and must bring back the general message, not
    // the one about length.
    Run("tap AddCalculationButton\n tap CalculationSelection Custom\n fill EquationTextBox " +
        longest + " + 1" + R"(
           wait 300
           expect CalcEquationIncorrectBlock.visible true
           expect CalcEquationIncorrectBlock.text The equation is longer than 1000 characters.
           fill EquationTextBox )" +
        longest + R"(
           wait 300
           expect CalcEquationIncorrectBlock.visible false
           expect SaveCalculationButton.enabled true
           tap CalculationBackButton
           swipe CalculationsList ARI1 edit
           fill EditCalcEquation )" +
        longest + " + 1" + R"(
           wait 1000
           expect EditCalcIncorrect.visible true
           expect EditCalcIncorrect.text The equation is longer than 1000 characters.
           expect EditCalcSaveButton.enabled false
           fill EditCalcEquation (R550 / R700
           wait 1000
           expect EditCalcIncorrect.text The equation is incorrect.)");
}

// Pins the pause at 300 ms: at 299 the Save button is still disabled, one millisecond later it is
// enabled. Tapping Save on the empty editor shows the error without a pause. The two bad equations
// differ in effect: R99999999999 hides the button, while an open bracket only disables it. Going
// back keeps the typed text.
TEST_F(CalculationsScreenTest, TheEquationIsCheckedWhenTypingPauses) {
    Run(R"(tap CalculationPageButton
           tap AddCalculationButton
           wait 300
           expect CalcEquationIncorrectBlock.visible false
           tap SaveCalculationButton
           expect CalcEquationIncorrectBlock.visible true
           fill EquationTextBox R750 / R705
           wait 299
           expect SaveCalculationButton.enabled false
           wait 1
           expect SaveCalculationButton.enabled true
           expect CalcEquationIncorrectBlock.visible false
           fill EquationTextBox R99999999999
           wait 300
           expect SaveCalculationButton.visible false
           fill EquationTextBox (R750
           wait 300
           expect SaveCalculationButton.visible true
           expect SaveCalculationButton.enabled false
           tap CalculationBackButton
           tap AddCalculationButton
           expect EquationTextBox.text (R750)");
    EXPECT_THAT(Files(), IsEmpty());
}

TEST_F(CalculationsScreenTest, ABadTitleOrAFullDiskIsShownAndLosesNothing) {
    // Has to precede the first Run. This variant measures transmittance, so its example is written
    // with T and its list of templates is empty.
    options.variant = 1;
    Run(R"(tap CalculationPageButton
           tap AddCalculationButton
           expect CalculationSelection.count 0
           expect EquationTextBox.placeholderText Eg. (T600 + T450) - T600
           fill EquationTextBox T931 / T653)");
    // Each refusal names its own cause.
    for (const auto& [title, refusal] : {std::pair<QString, QString>{"", "Enter a title."},
                                         {"  ", "Enter a title."},
                                         {"../x", R"(Enter a title without "/".)"},
                                         {"a/b", R"(Enter a title without "/".)"},
                                         {"..", "This title cannot be used. Enter another one."},
                                         {QString(300, 'x'), "Enter a shorter title."}}) {
        // The title becomes a file name, so these cases cover what a name cannot be: blank,
        // containing a path separator, the parent folder or too long. Two spaces count as no
        // title.
        Run("fill CalculationTitleTextBox " + title + R"(
             tap SaveCalculationButton
             expect CalculationRefusal.text )" +
            refusal + "\n expect CalculationRefusal.visible true");
    }
    // The fields filled in below are not typed again, so the last save also proves that both
    // refusals left them as they were.
    simulator().disk().SetFull(true);
    Run(R"(fill CalculationTitleTextBox Mine
           fill CalculationNotesTextBox north field
           fill MaskTextBox 0.0
           key Enter
           tap SaveCalculationButton
           expect CalculationRefusal.text The calculation was not saved. Check the free space.
           expect CalculationsList.count 0)");
    simulator().disk().SetFull(false);
    // A failed write says what kept the file from the disk, not always the free space.
    simulator().disk().FailOperation(1);
    // Nothing lifts this failure, yet the next save succeeds: it is used up by a single operation.
    Run(R"(tap SaveCalculationButton
           expect CalculationRefusal.text The calculation was not saved. The storage reported an error.
           expect CalculationsList.count 0)");
    // The selection was empty at the start, so finding Mine there shows that saved calculations
    // are offered as templates too.
    Run(R"(tap SaveCalculationButton
           tap AddCalculationButton
           tap CalculationSelection Mine)");
    EXPECT_THAT(Files(), ElementsAre("Mine"));
    EXPECT_EQ(Stored("Mine").Notes, "north field");
    EXPECT_EQ(Stored("Mine").Mask, "0.0");
}

// Covers three ways out of the edit popup. Saving at once tests the equation without waiting for
// the pause, leaving discards what was typed, and a good equation with a new title is saved. The
// pause here is 1000 ms, so the button is still enabled at 999.
TEST_F(CalculationsScreenTest, EditingTestsWhatWasTypedAndRenamesTheFile) {
    Run("tap CalculationPageButton");
    Add("ARI1");
    Run(R"(swipe CalculationsList ARI1 edit
           fill EditCalcEquation (R550 / R700
           tap EditCalcSaveButton
           expect EditCalcIncorrect.visible true
           tap EditCalcExitButton
           swipe CalculationsList ARI1 edit
           expect EditCalcEquation.text (1/R550) - (1/R700)
           fill EditCalcEquation R550 +
           wait 999
           expect EditCalcSaveButton.enabled true
           wait 1
           expect EditCalcSaveButton.enabled false
           fill EditCalcEquation R550 / R700
           fill EditCalcTitle Ratio
           wait 1000
           tap EditCalcSaveButton
           expect EditCalcPopup.visible false
           expect CalculationsList.count 1)");
    // Ratio is the only file, so the one named ARI1 is gone and the rename left no copy.
    EXPECT_THAT(Files(), ElementsAre("Ratio"));
    EXPECT_EQ(Stored("Ratio").Equation, "R550 / R700");
    // The mask was not touched in the popup and has to survive the edit.
    EXPECT_EQ(Stored("Ratio").Mask, "0.####");
    EXPECT_EQ(app().core().selectedCalculations.Items().at(0)->Title, "Ratio");
}

// Neither editor replaces another calculation by giving its title; its own title stays allowed.
TEST_F(CalculationsScreenTest, ATitleThatAnotherCalculationHasIsRefused) {
    Run("tap CalculationPageButton");
    Add("NDVI");
    Add("PRI");
    // The new-calculation editor is tried first, with a template whose title is taken, then the
    // popup. Saving PRI under its own title must not count as a clash.
    Run(R"(tap AddCalculationButton
           tap CalculationSelection NDVI
           tap SaveCalculationButton
           expect CalculationRefusal.text Another calculation already has this title. Enter another one.
           tap CalculationBackButton
           swipe CalculationsList PRI edit
           fill EditCalcTitle NDVI
           tap EditCalcSaveButton
           expect EditCalcPopup.visible true
           expect EditCalcRefusal.text Another calculation already has this title. Enter another one.
           fill EditCalcTitle PRI
           fill EditCalcNotes kept
           tap EditCalcSaveButton
           expect EditCalcPopup.visible false
           expect CalculationsList.count 2)");
    EXPECT_THAT(Files(), ElementsAre("NDVI", "PRI"));
    // The refused saves have not replaced the equation of the calculation that owns the title.
    EXPECT_EQ(Stored("NDVI").Equation, "(R800 - R680) / (R800 + R680)");
    EXPECT_EQ(Stored("PRI").Notes, "kept");
}

TEST_F(CalculationsScreenTest, OnlyAConfirmedColourCounts) {
    Run(R"(tap CalculationPageButton
           tap AddCalculationButton
           tap CalculationSelection Custom
           expect BarColorPickerButton.color #5f9ea0
           fill EquationTextBox 1
           key Enter
           tap TitleColorPickerButton
           expect ColorList.count 30
           tap ColorList 29
           tap ConfirmColorButton
           tap TitleColorPickerButton
           tap ColorList 0
           tap CancelColorButton
           tap BarColorPickerButton
           tap ColorList 3
           tap HueSlider
           tap ConfirmColorButton
           tap SaveCalculationButton)");
    // Entry 29 was confirmed; entry 0, chosen afterwards, was cancelled and must leave no trace.
    EXPECT_EQ(Stored("Custom").TitleColor, QColor(0xA0, 0x52, 0x2D));
    // The slider was tapped after list entry 3 and just before confirming, so its hue is the one
    // stored: half-way round the 360 degrees.
    EXPECT_NEAR(Stored("Custom").Color.hue(), 180, 2);
}

TEST_F(CalculationsScreenTest, DeletesTheShownOneAtOnceAndAsksAboutMore) {
    Run("tap CalculationPageButton");
    // Each one is selected once saved, so all five are shown when the deleting starts.
    for (const char* title : {"ARI1", "ARI2", "CRI1", "CRI2", "SIPI"}) {
        Add(title);
    }
    // SIPI goes by its own swipe. ARI1 and ARI2 are then deselected, one by a tap and one by a
    // swipe, which leaves CRI1 and CRI2 for the option that deletes the selected ones.
    Run(R"(swipe CalculationsList SIPI delete
           tap CalculationsList ARI1
           swipe CalculationsList ARI2 show
           tap DeleteCalculationButton
           tap DeleteSelectedCalcOptionButton)");
    EXPECT_THAT(Files(), ElementsAre("ARI1", "ARI2"));
    // ARI1 is now the only one selected, so it is deleted without a question.
    Run("tap CalculationsList ARI1\n tap DeleteCalculationButton");
    EXPECT_THAT(Files(), ElementsAre("ARI2"));
    // With none selected the button asks again, and the other option also takes what is not shown.
    Run("tap DeleteCalculationButton\n tap DeleteAllCalcOptionButton\n expect "
        "CalculationsList.count 0");
    EXPECT_THAT(Files(), IsEmpty());
}

}  // namespace
}  // namespace Quorvalette::Testing
