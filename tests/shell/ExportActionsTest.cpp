/*
 * Runs exports to the local folder, to a drive and to the online service over simulated disk,
 * drives, network and formula engine. The fixture records the headers of the progress window, so a
 * test starts an action, lets time run until the window closes and takes the last header as the
 * outcome. Files, requests and log entries then show what really went out. One measurement and the
 * formula 6*7 are selected from the start.
 */
#include <gmock/gmock.h>

#include <QDir>

#include "calculations/FormulaEvaluator.hpp"
#include "exports/Orchalune.hpp"
#include "runtime/StringResources.hpp"
#include "shell/ExportActions.hpp"
#include "simulator/MadeUpMeasurement.hpp"
#include "simulator/SimulatedFormulaEngine.hpp"
#include "support/InstrumentTest.hpp"
#include "support/Paths.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

/// The formula process's twin, whose first programs are lost as with a process that stalls twice.
class LosingFormulaEngine final : public FormulaEngine {
public:
    // Each call uses up one loss before the simulated engine gets a program. With losses at 2, the
    // third call is the first that can give a value.
    Task<ScriptResult> Run(QString program, qsizetype cells, QString equation) override {
        if (losses > 0) {
            --losses;
            co_return ScriptResult{ScriptResult::Outcome::Lost, "stalled"};
        }
        co_return co_await formulas_.Run(std::move(program), cells, std::move(equation));
    }

    int losses = 0;

private:
    Simulation::SimulatedFormulaEngine formulas_;
};

class ExportActionsTest : public InstrumentTest {
protected:
    ExportActionsTest() {
        device.SetWavelengths(leaf->ReflectanceData->Wavelengths);
        measurements.Add(leaf);
        calculations.Add(answer);
        QObject::connect(&actions, &ExportActions::windowChanged, [this] {
            // A signal that leaves the header as it was adds nothing, nor does one from a closed
            // window. On the empty list endsWith is false, so the first header goes in.
            if (actions.WindowVisible() && !headers.endsWith(actions.Header())) {
                headers += actions.Header();
            }
        });
    }

    // The header seen last is the outcome once the window has closed. An action must have shown a
    // header before, since last() needs a list that is not empty.
    [[nodiscard]] QString LastHeader() {
        AdvanceUntil([&] { return !actions.WindowVisible(); });
        return headers.last();
    }

    MeasurementPtr leaf = std::make_shared<Measurement>(Simulation::MadeUpMeasurement(1));
    CalculationPtr answer =
        std::make_shared<Calculation>(CalculationRecord{.Title = "Answer", .Equation = "6*7"});
    const QString drive = folder.filePath("drive");

    SelectedMeasurements measurements;
    SelectedCalculations calculations;
    LosingFormulaEngine formulas;
    FormulaEvaluator evaluator{runtime, formulas};
    StringResources strings;
    Orchalune orchalune{
        runtime, simulator.http(), {"https://maps.example", "KEY"}, appData.ApplicationSettings};
    ExportActions actions{
        runtime,
        simulator.platform(),
        xml.Local(),
        orchalune,
        {measurements,
         [](std::vector<MeasurementPtr> selected) -> Task<std::vector<MeasurementPtr>> {
             co_return selected;
         },
         calculations, evaluator, device},
        strings};
    QStringList headers;
};

TEST_F(ExportActionsTest, ExportsCurrentResultsOfWhatWasSelectedAtTheTap) {
    // An outdated result on purpose: the file has to say 42, so the export must work the formula
    // out again and not pass on the -1.
    leaf->CalculationValues = {{"Answer", -1}};
    actions.exportToLocalStorage();
    // Both lists are emptied before time moves on, so the export has to hold on to the selection
    // it began with.
    measurements.Clear();
    calculations.Clear();

    // At 499 ms after the tap the work is done and its outcome still shows; at 500 ms the window
    // closes.
    Advance(499ms);
    EXPECT_THAT(headers, ElementsAre("Exporting", "Exporting.", "Exporting..", "Exporting...",
                                     "Exporting....", "Export Finished"));
    EXPECT_EQ(actions.Progress(), actions.ProgressMaximum());
    Advance(1ms);
    EXPECT_FALSE(actions.WindowVisible());

    const QString exported = xml.Local().ExportedFiles();
    ASSERT_EQ(FilesIn(exported).size(), 4);
    EXPECT_TRUE(ReadFile(exported + "/" + FilesIn(exported).first()).contains(",Answer,6*7,42,"));
}

TEST_F(ExportActionsTest, AnyFileOperationThatFailsIsShownAndLogged) {
    simulator.drives().Plug(drive);
    constexpr int kOperations = 4 * 3;  // Each file is written, renamed and synced.
    for (int operation = 1; operation <= kOperations; ++operation) {
        // The count starts at this call, so round 1 breaks the first operation of its export and
        // round 12 the twelfth.
        simulator.disk().FailOperation(operation);
        actions.exportToDrive();
        EXPECT_THAT(LastHeader().toStdString(), StartsWith("Export Failed")) << operation;
    }
    EXPECT_EQ(logged, QStringList(kOperations, "ExportWork"));
    // A success shown for a moment before the failure would be caught here too.
    EXPECT_FALSE(headers.contains("Export Finished"));
}

TEST_F(ExportActionsTest, AMissingDriveIsAFailure) {
    // No drive was plugged in, unlike in the tests that call Plug first.
    actions.exportToDrive();
    EXPECT_EQ(LastHeader(), "Export Failed. Check that the drive is in place.");
    EXPECT_THAT(logged, ElementsAre("ExportWork"));
}

TEST_F(ExportActionsTest, AFailedExportTellsItsCause) {
    struct Case {
        const char* what;
        // Run when its round comes, because the causes would get in each other's way if they were
        // all set up beforehand.
        std::function<void()> arrange;
        bool toDrive;
        const char* header;
    };
    const QString exported = xml.Local().ExportedFiles();
    const Case cases[] = {
        {"no room", [&] { simulator.disk().SetFull(true); }, false,
         "Export Failed. Check the free space."},
        {"the folder is a file",
         [&] {
             // A file takes the place of the folder, so the export finds no folder to write into
             // and cannot make one under that name.
             QDir(exported).removeRecursively();
             WriteFile(exported, "");
         },
         false, "Export Failed. The file or its folder is gone."},
        {"the drive was pulled out", [&] { simulator.disk().SetPresent(drive, false); }, true,
         "Export Failed. Check that the drive is in place."},
    };
    simulator.drives().Plug(drive);
    for (const Case& c : cases) {
        c.arrange();
        if (c.toDrive) {
            actions.exportToDrive();
        } else {
            actions.exportToLocalStorage();
        }
        EXPECT_EQ(LastHeader(), c.header) << c.what;
        // Takes back whichever cause the round had set up. QFile::remove deletes the file that
        // took the folder's place, but leaves a real folder alone.
        simulator.disk().SetFull(false);
        simulator.disk().SetPresent(drive, true);
        QFile::remove(exported);
    }
}

// A result that the formula process lost is worked out again, and never goes out as a 0.
TEST_F(ExportActionsTest, AResultLostWithTheFormulaProcessIsWorkedOutAgainOrNothingGoesOut) {
    const QString exported = xml.Local().ExportedFiles();
    formulas.losses = 2;
    actions.exportToLocalStorage();
    EXPECT_EQ(LastHeader(), "Export Finished");
    ASSERT_EQ(FilesIn(exported).size(), 4);
    EXPECT_TRUE(ReadFile(exported + "/" + FilesIn(exported).first()).contains(",Answer,6*7,42,"));
    // Cleared so that the check for an empty folder further down speaks for the failed export
    // alone.
    QDir(exported).removeRecursively();

    const QString unknown =
        "Export Failed. Some results of the formulas could not be worked out. Please try again.";
    calculations.Clear();
    // This formula has not been worked out before, so no earlier result can fill in for the lost
    // one.
    calculations.Add(
        std::make_shared<Calculation>(CalculationRecord{.Title = "Other", .Equation = "6*8"}));
    formulas.losses = 1'000;
    logged.clear();
    actions.exportToLocalStorage();
    EXPECT_EQ(LastHeader(), unknown);
    EXPECT_TRUE(FilesIn(exported).isEmpty());
    // The upload needs the same results and must stop before it sends a request.
    actions.upload();
    EXPECT_EQ(LastHeader(), unknown);
    EXPECT_TRUE(simulator.http().Requests().isEmpty());
    EXPECT_THAT(logged, testing::IsSupersetOf({"ExportWork", "UploadWork"}));
}

TEST_F(ExportActionsTest, ActionsThatOverlapShowTheirOutcomesInTurn) {
    // Both start before time moves on. The window stays with the upload until its outcome has been
    // shown, and then turns to the export.
    actions.upload();
    actions.exportToLocalStorage();
    Advance(10s);
    EXPECT_THAT(headers.first(3),
                ElementsAre("Exporting to Orchalune", "Successful export.", "Exporting"));
    EXPECT_EQ(headers.last(), "Export Finished");
    // %22 is an encoded quotation mark, so the request holds "Prediction":42. If there were no
    // request, value(0) would give an empty one and the check would fail without a crash.
    EXPECT_TRUE(simulator.http().Requests().value(0).contains("%22Prediction%22:42,"));
}

}  // namespace
}  // namespace Quorvalette::Testing
