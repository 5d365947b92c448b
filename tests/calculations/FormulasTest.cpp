/*
 * Follows a formula from its text to the numbers stored with a measurement. Wavelength tokens give
 * way to spectrum readings, the resulting cells are joined into one script, and the engine's reply
 * is split back into results by calculation and then by measurement. The evaluator tests share one
 * simulated engine, whose program count shows what was run, probed or taken from kept results.
 * Later tests work through the built-in indices on an artificial leaf and compare them with plain
 * C++ arithmetic, then check how offered rows join the built-in ones.
 */
#include <gmock/gmock.h>

#include <QFile>

#include <cmath>

#include "calculations/CalcUtils.hpp"
#include "calculations/FormulaBatch.hpp"
#include "calculations/FormulaEvaluator.hpp"
#include "calculations/WavelengthTokens.hpp"
#include "simulator/SimulatedFormulaEngine.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using Outcome = ScriptResult::Outcome;

// The two lists run in parallel, but their lengths are not compared here, which lets a test build
// a spectrum with fewer values than wavelengths.
SpectrometerData Spectrum(Samples wavelengths, Samples values) {
    SpectrometerData data;
    data.Wavelengths = std::move(wavelengths);
    data.AdjustedValues = std::move(values);
    return data;
}

/// An absorbance measurement, to which no letter test applies, with this reflectance at 700 nm.
MeasurementPtr Reading(double r700) {
    auto measurement = std::make_shared<Measurement>();
    measurement->Mode = "Absorbance";
    measurement->ReflectanceData = Spectrum({700}, {r700});
    return measurement;
}

// The title is derived from the equation, so R700 is recorded under "of R700". Each call makes new
// objects: two calls with the same text share no Calculation, only equal titles and equations.
std::vector<CalculationPtr> Calculations(const QStringList& equations) {
    std::vector<CalculationPtr> calculations;
    for (const QString& equation : equations) {
        calculations.push_back(std::make_shared<Calculation>());
        calculations.back()->Title = "of " + equation;
        calculations.back()->Equation = equation;
    }
    return calculations;
}

// The result does not follow the order in the text: a600 stands first in the formula and comes
// last. Repeats stay, so 700 appears twice, once for R and once for T. PAR2 yields 2 because a
// token may begin inside a word, R700.5 yields 700, and both the bare R and the number too large
// for a 32-bit int are left out.
TEST(Tokens, AreFoundInEitherCaseAndInsideWords) {
    EXPECT_THAT(TokenWavelengths(u"a600 + R700.5 * PAR2 / t700 - R + R99999999999"),
                ElementsAre(700, 700, 2, 600));
}

// One Substitution serves all the cases while the mode changes between them, so nothing it keeps
// from one case may show in the next.
TEST(Substitution, ReplacesTokens) {
    const Samples table{699.5, 700.2, 750.1, 750.4, 750.9, 800.0, 801.5, 802.0};
    MeasurementRecord measurement;
    // A token reads the mean of the samples from its whole nanometre up to the next. R750 covers
    // 750.1, 750.4 and 750.9, giving (1 + 2 + 4) / 3, printed with the digits of a
    // single-precision number. R700 takes only the 40 at 700.2, not the 9 at 699.5.
    measurement.ReflectanceData = Spectrum(table, {9, 40, 1, 2, 4, -2.5, 0x1p-20, NAN});
    // An A token gives the base-10 logarithm of the mean: 100 at 800 becomes 2, and 0.5 at 801
    // becomes -0.30103. A mean of 0 at 750 gives 0 instead of minus infinity, while -1 at 802
    // gives NaN.
    measurement.AbsorbanceData = Spectrum(table, {9, 1, 0, 0, 0, 100, 0.5, -1});

    // Where the letters do not suit the mode, the entire formula becomes "0", so T931 / T653 does
    // not turn into "0 / 0". R699 reads 0 because 699 lies below the first wavelength, 699.5; 720
    // falls in a gap and 803 past the end. Negative readings get brackets, since 40--2.5 would not
    // be valid script. T2 inside SQRT2 is replaced as well, and RR700 ends as 0, not as R40.
    const struct {
        const char* mode;
        const char* formula;
        const char* text;
    } cases[] = {
        {nullptr, "R750 / R705", "R750 / R705"},
        {"Reflectance", "T931 / T653", "0"},
        {"Scope(Reflectance)", "r700", "0"},
        {"Transmittance", "(R800 - R680)", "0"},
        {"Transmittance", "r700 + T700", "40 + 0"},
        {"Absorbance", "R750", "2.3333332538604736"},
        {"Absorbance", "R699 R720 R803", "0 0 0"},
        {"Absorbance", "R700-R800", "40-(-2.5)"},
        {"Absorbance", "R801 R802", "9.5367431640625E-07 NaN"},
        {"Absorbance", "A700 A750 A800 A802", "0 0 2 NaN"},
        {"Absorbance", "A700-A801", "0-(-0.3010299956639812)"},
        {"Absorbance", "R700.5 * Math.SQRT2", "40.5 * Math.SQR0"},
        {"Absorbance", "RR700", "0"},
        {"Absorbance", "rRR700 TR700", "0 0"},
    };
    Substitution substitution;
    for (const auto& c : cases) {
        measurement.Mode = c.mode;
        EXPECT_EQ(substitution.ReplaceWavelengthsWithValues(measurement, c.formula), c.text)
            << c.formula;
    }
}

TEST(Substitution, ReadsEachSpectrumByItsOwnWavelengths) {
    Substitution substitution;
    MeasurementRecord measurement = Reading(0)->Record();
    // Only the reflectance changes between calls; the record and the Substitution stay the same. A
    // reading remembered for the record alone would therefore give the wrong answer on the second
    // call.
    const auto substitute = [&](Samples wavelengths, Samples values, const char* formula = "R700") {
        measurement.ReflectanceData = Spectrum(std::move(wavelengths), std::move(values));
        return substitution.ReplaceWavelengthsWithValues(measurement, formula);
    };
    EXPECT_EQ(substitute({700, 701}, {1, 2}), "1");
    EXPECT_EQ(substitute({699, 700}, {1, 2}), "2");
    // Neither a NaN nor a huge wavelength beside it may hide the sample at 700.
    EXPECT_EQ(substitute({NAN, 700, 1e300}, {1, 2, 3}), "2");
    // A value list shorter than its wavelengths, an empty spectrum, a number out of range and
    // digits other than 0 to 9 raise Failure; none of them reads as 0.
    EXPECT_THROW(substitute({699, 700}, {1}), Failure);
    EXPECT_THROW(substitute({}, {}), Failure);
    EXPECT_THROW(substitute({700}, {1}, "R99999999999"), Failure);
    EXPECT_THROW(substitute({700}, {1}, "R٧٠٠"), Failure);
}

// The text is compared exactly, separators included. The array starts with zeros, and each formula
// has its own try block, so one that throws leaves 0 in its own cell and the next still runs. A
// formula that does not parse is different: it stops the whole program, as the batch test below
// shows.
TEST(Batch, WritesOneGuardedCellPerFormula) {
    EXPECT_EQ(BatchProgram({}), "var results = [];results.toString();");
    EXPECT_EQ(BatchProgram({"0.4", "5 %1"}),
              "var results = [0,0];"
              "try { results[0] = (0.4); } catch (err) { results[0] = 0; };\r\n\r\n "
              "try { results[1] = (5 %1); } catch (err) { results[1] = 0; };\r\n\r\n "
              "results.toString();");
}

class EvaluatorTest : public RuntimeTest {
protected:
    // Declared before the evaluator, which is constructed from it; members are initialised in
    // order of declaration. The batch reference comes last because it is obtained from the
    // evaluator.
    Simulation::SimulatedFormulaEngine formulas;
    FormulaEvaluator evaluator{runtime, formulas};
    FormulaBatch& batch = evaluator.Batch();
};

TEST_F(EvaluatorTest, ABatchRunsCalculationByCalculation) {
    const std::vector measurements{Reading(2), Reading(0), std::make_shared<Measurement>()};
    const auto run = [&](const QStringList& equations, const std::stop_token& token = {}) {
        return Await(
            batch.BuildJavaScriptForCalculation(measurements, Calculations(equations), token));
    };
    // Results come in rows of three, one row per calculation: 2,0,0 for R700, then 0.5,Infinity,0
    // for its reciprocal. Division by zero is no script error, so Infinity stands. The measurement
    // without a spectrum gives 0 even for 1 / R700, so it is the cell that becomes 0, not the
    // reading.
    EXPECT_EQ(run({"R700", "1 / R700", "nothing(1)"}).text, "2,0,0,0.5,Infinity,0,0,0,0");
    EXPECT_EQ(run({"R700", "(R700"}).outcome, Outcome::SyntaxError);
    EXPECT_EQ(run({}).text, "");

    // The stop is requested before the run begins, and the unchanged count shows that no program
    // reached the engine.
    const std::stop_source cancelled;
    cancelled.request_stop();
    const int programs = formulas.ProgramCount();
    EXPECT_EQ(run({"R700"}, cancelled.get_token()).text, "");
    EXPECT_EQ(formulas.ProgramCount(), programs);

    QStringList published;
    QObject::connect(&batch, &FormulaBatch::StringArrived,
                     [&](const QString& text) { published << text; });
    // A batch with an unreadable token announces nothing, so the single string received belongs to
    // the second call.
    Await(batch.PublishCalculation(measurements, Calculations({"R99999999999"})));
    Await(batch.PublishCalculation(measurements, Calculations({"R700"})));
    EXPECT_THAT(published, ElementsAre("2,0,0"));
}

// Validation does not parse the script: the first formula passes with its bracket left open. An
// unreadable token is refused, and so is a formula with no token when no wavelengths are given.
TEST_F(EvaluatorTest, ValidationAsksOnlyForReadableTokens) {
    EXPECT_TRUE(Await(batch.ValidateFormula("(R700 + T700 - A700", {700})));
    EXPECT_FALSE(Await(batch.ValidateFormula("R99999999999", {700})));
    EXPECT_FALSE(Await(batch.ValidateFormula("1", {})));
}

// The faults strike at different stages: tokens that cannot be read, text that does not parse,
// calls that throw, and replies that are not one number. [1, 2] and 'a,b' are the subtle ones, as
// their commas add parts to the reply and would shift the neighbouring cells if it were split
// without a check. NaN becomes 0, but the -Infinity from -1 / 0 is kept.
TEST_F(EvaluatorTest, AFaultyCalculationSpoilsOnlyItsOwnCells) {
    // The engine's message for the first has a comma, and so as many parts as there are cells.
    for (const char* faulty :
         {"1 2", "(R700", "[1, 2]", "'a,b'", "", "R99999999999", "0 / 0", "'text'", "nothing()"}) {
        EXPECT_THAT(Await(evaluator.EvaluateLive(Reading(3), Calculations({faulty, "R700"}))),
                    ElementsAre(0, 3))
            << faulty;
        EXPECT_EQ(Await(evaluator.Evaluate({Reading(1), Reading(0)},
                                           Calculations({"-1 / R700", faulty, "-1 / R700"}))),
                  (CalculationResults{{-1, -INFINITY}, {0, 0}, {-1, -INFINITY}}))
            << faulty;
    }
}

TEST_F(EvaluatorTest, KeepsStoredResultsUntilTheEquationChanges) {
    const auto doubled = Calculations({"R700 * 2"});
    const MeasurementPtr stored = Reading(1);
    EXPECT_EQ(Await(evaluator.Evaluate({stored}, doubled)), (CalculationResults{{2}}));
    const int programs = formulas.ProgramCount();
    EXPECT_EQ(Await(evaluator.Evaluate({stored}, doubled)), (CalculationResults{{2}}));
    EXPECT_EQ(formulas.ProgramCount(), programs);

    // A live spectrum changes, and a copy with the same UniqueID may have been altered.
    EXPECT_THAT(Await(evaluator.EvaluateLive(stored, doubled)), ElementsAre(2));
    // The copy is made from the same record but then reads 5. Its result must be 10, while the
    // stored measurement keeps its 2.
    const auto sameId = std::make_shared<Measurement>(stored->Record());
    sameId->ReflectanceData = Spectrum({700}, {5});
    EXPECT_EQ(Await(evaluator.Evaluate({stored, sameId}, doubled)), (CalculationResults{{2, 10}}));
    // One program for the live reading and one for the altered copy; the stored measurement needed
    // none.
    EXPECT_EQ(formulas.ProgramCount(), programs + 2);

    // The Calculation object stays the same and only its text changes, so kept results must depend
    // on the equation and not on the object.
    doubled[0]->Equation = "R700 * 9";
    EXPECT_EQ(Await(evaluator.Evaluate({stored}, doubled)), (CalculationResults{{9}}));
}

TEST_F(EvaluatorTest, ALargeBatchComesInStepsAndIsRecordedExactly) {
    std::vector<MeasurementPtr> measurements;
    for (int value = 0; value < 150; ++value) {
        measurements.push_back(Reading(value));
        // This stale entry must be gone afterwards, because the evaluation replaces the whole
        // table of values instead of adding to it.
        measurements.back()->CalculationValues["no longer shown"] = 1;
    }
    auto evaluation = evaluator.Evaluate(measurements, Calculations({"R700", "-R700"}));
    // The call returns before the work is done, so a caller has to wait for the results.
    EXPECT_FALSE(evaluation.isReady());

    const CalculationResults results = Await(std::move(evaluation));
    for (int value = 0; value < 150; ++value) {
        EXPECT_EQ(results[1][value], -value);
        EXPECT_EQ(measurements[value]->CalculationValues,
                  (QHash<QString, double>{{"of R700", value}, {"of -R700", -value}}));
    }
}

TEST_F(EvaluatorTest, ACancelledEvaluationKeepsWhatItWorkedOutAndRecordsNothing) {
    std::vector<MeasurementPtr> measurements;
    for (int value = 0; value < 150; ++value) {
        measurements.push_back(Reading(value));
    }
    std::stop_source newer;
    auto evaluation = evaluator.Evaluate(measurements, Calculations({"R700"}), newer.get_token());
    // The stop arrives after the evaluation has started but before it is awaited. The task still
    // ends normally, without an exception, and leaves the measurements unrecorded.
    newer.request_stop();
    Await(std::move(evaluation));
    EXPECT_TRUE(measurements.back()->CalculationValues.isEmpty());

    const int programs = formulas.ProgramCount();
    EXPECT_EQ(Await(evaluator.Evaluate(measurements, Calculations({"R700"})))[0][149], 149);
    // The first cell was finished as a probe before the stop. The other 149 take three programs,
    // as 64 + 64 + 21; starting afresh would take a fourth for the probe.
    EXPECT_EQ(formulas.ProgramCount() - programs, 3) << "the first program's cells were kept";
}

// A formula not yet known to finish is first run on one cell. R700 passes, and its other 69 cells
// go out as 64 + 5; the endless loop is stopped at its probe, and its 70 cells read 0.
TEST_F(EvaluatorTest, ARunawayIsTriedOnOneCellAndNotRunAgain) {
    const auto calculations = Calculations({"R700", "(() => { for (;;); })()"});
    std::vector<MeasurementPtr> measurements;
    for (int value = 0; value < 70; ++value) {
        measurements.push_back(Reading(value));
    }
    const CalculationResults results = Await(evaluator.Evaluate(measurements, calculations));
    EXPECT_EQ(results[0][69], 69);
    EXPECT_EQ(results[1], std::vector<double>(70, 0));
    EXPECT_EQ(formulas.ProgramCount(), 1 + 2 + 1) << "a probe and two programs, and one probe";

    const int programs = formulas.ProgramCount();
    EXPECT_EQ(Await(evaluator.Evaluate({Reading(4)}, calculations)),
              (CalculationResults{{4}, {0}}));
    EXPECT_THAT(Await(evaluator.EvaluateLive(Reading(3), calculations)), ElementsAre(3, 0));
    // Both calls run R700 once. The runaway is remembered across stored and live evaluation, and
    // it is logged only the first time.
    EXPECT_EQ(formulas.ProgramCount(), programs + 2);
    EXPECT_EQ(logged.size(), 1);
}

// Each cell has its second, however many measurements there are.
TEST_F(EvaluatorTest, ASlowFormulaHasItsTimeInEveryCell) {
    std::vector<MeasurementPtr> measurements;
    for (int value = 0; value < 66; ++value) {
        measurements.push_back(Reading(value));
    }
    // The loop returns undefined, so the || operator passes on the reading. At 25 ms a cell, a
    // program of 64 cells needs about 1.6 seconds, so a limit of one second for the whole program
    // would cut it off.
    const auto slow = Calculations(
        {"(() => { const end = Date.now() + 25; while (Date.now() < end); })() || R700"});
    const CalculationResults results = Await(evaluator.Evaluate(measurements, slow));
    EXPECT_EQ(results[0][65], 65);
    EXPECT_TRUE(logged.isEmpty());
}

/// The most that the kernel says this process has held in memory, in bytes.
qint64 PeakResidentSize() {
    QFile status("/proc/self/status");
    status.open(QFile::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return 0;
}

// Millions of separators are a failure before anything splits them.
TEST_F(EvaluatorTest, AReplyIsBoundedByItsCells) {
    // Seven doublings of 99,999 commas make 12,799,872 characters. At little more than 12 bytes
    // for each part, a list split from them would already exceed the 150 MiB allowed below.
    const QString commas =
        "(() => { let s = ','.repeat(99999); for (let i = 0; i < 7; ++i) s += s; return s; })()";
    // The peak never falls, so it must be read before the evaluation; the difference counts only
    // growth beyond the earlier peak.
    const qint64 before = PeakResidentSize();
    EXPECT_EQ(Await(evaluator.Evaluate({Reading(1)}, Calculations({commas}))),
              (CalculationResults{{0}}));
    EXPECT_LT(PeakResidentSize() - before, qint64{150} << 20);
}

// What the engine refuses has not shown how long its cells take.
TEST_F(EvaluatorTest, ARefusedProgramProvesNothing) {
    std::vector<MeasurementPtr> measurements;
    for (int value = 0; value < 70; ++value) {
        measurements.push_back(Reading(value));
    }
    EXPECT_EQ(Await(evaluator.Evaluate(measurements, Calculations({"(R700"})))[0],
              std::vector<double>(70, 0));
    // One program for each cell: a refusal does not count as a passed probe, so the next cell is
    // tried alone too. Had it counted, there would be three programs, as 1 + 64 + 5. A refused
    // formula is not logged either.
    EXPECT_EQ(formulas.ProgramCount(), 70);
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(EvaluatorTest, AnEquationFromAFileThatIsTooLongReadsZeroAndIsLoggedOnce) {
    QString longest = "R700";
    // Each step adds seven characters and one more reading. Starting from 4, 142 steps give 998
    // characters and 143 readings, hence the sums 143 and 286 below. The extra " + 1" brings the
    // length to the 1002 named in the log.
    while (longest.size() + 7 <= kLongestEquation) {
        longest += " + R700";
    }
    const QString tooLong = longest + " + 1";
    const CalcUtils catalogue(true);
    for (const CalculationRecord& row : catalogue.getSystemCalculations()) {
        // Built-in equations must stay below a tenth of the limit, which leaves ample room for
        // them.
        EXPECT_LT(row.Equation.size() * 10, kLongestEquation) << qPrintable(row.Title);
    }
    EXPECT_EQ(Await(evaluator.Evaluate({Reading(1), Reading(2)}, Calculations({tooLong, longest}))),
              (CalculationResults{{0, 0}, {143, 286}}));
    const int programs = formulas.ProgramCount();
    EXPECT_EQ(Await(evaluator.Evaluate({Reading(1)}, Calculations({tooLong}))),
              (CalculationResults{{0}}));
    EXPECT_THAT(Await(evaluator.EvaluateLive(Reading(1), Calculations({tooLong}))), ElementsAre(0));
    EXPECT_EQ(formulas.ProgramCount(), programs);
    // An assertion that ends the test, because the next check reads the first entry.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(
        logged[0].startsWith("A formula of 1002 characters is too long to run: R700 + R700"))
        << qPrintable(logged[0]);
}

/// Counts what it is given, and works out nothing but ones, or runs away on more than one cell.
class CountingEngine : public FormulaEngine {
public:
    explicit CountingEngine(Runtime& runtime) : runtime_(runtime) {}

    Task<ScriptResult> Run(QString, qsizetype cells, QString) override {
        // Noted before the wait, so programs started side by side would all appear in the list,
        // even if the first of them is then interrupted.
        sizes.push_back(cells);
        co_await runtime_.clock().Delay(10ms);
        if (cells > 1) {
            co_return ScriptResult{Outcome::Interrupted, "Script was terminated."};
        }
        co_return ScriptResult{Outcome::Completed, "1"};
    }

    std::vector<qsizetype> sizes;

private:
    Runtime& runtime_;
};

// Its first cell behaves, its later ones do not: one full program tells it, not one per process.
TEST_F(EvaluatorTest, ARunawayThatPassesItsProbeRunsInOneFullProgramAlone) {
    CountingEngine counting(runtime);
    FormulaEvaluator counted(runtime, counting);
    std::vector<MeasurementPtr> measurements;
    for (int value = 0; value < 300; ++value) {
        measurements.push_back(Reading(value));
    }
    const CalculationResults results =
        Await(counted.Evaluate(measurements, Calculations({"results.length > 1 ? sly() : 1"})));
    EXPECT_EQ(results[0][0], 1);
    EXPECT_EQ(std::count(results[0].begin(), results[0].end(), 0), 299);
    // The probe passes and gives the 1 in the first cell. The next 64 cells then run with no other
    // program beside them, and after the interruption the remaining 235 are not tried. All 299
    // cells after the first read 0.
    EXPECT_THAT(counting.sizes, ElementsAre(1, 64));
    EXPECT_EQ(logged.size(), 1);
}

using LeafCurve = std::array<double, 14>;
constexpr LeafCurve kLeafNm{400, 450, 500, 550, 600, 650, 680, 700, 720, 750, 800, 900, 970, 1100};

// Straight-line interpolation between the points of kLeafNm. The search leaves out the first and
// last points, so both i - 1 and i stay valid, and a wavelength beyond either end follows the
// outermost segment. At a listed point the fraction is 0 and the listed value comes back; at 710,
// R lies halfway between 16.4 and 37.4, at 26.9.
double Along(const LeafCurve& curve, double nm) {
    const auto i = std::upper_bound(kLeafNm.begin() + 1, kLeafNm.end() - 1, nm) - kLeafNm.begin();
    return std::lerp(curve[i - 1], curve[i], (nm - kLeafNm[i - 1]) / (kLeafNm[i] - kLeafNm[i - 1]));
}
double R(double nm) {
    return Along({4.1, 4.6, 5.2, 14.9, 9.5, 5.7, 5.0, 16.4, 37.4, 50.9, 52.8, 52.9, 51.5, 52.1},
                 nm);
}
double T(double nm) {
    return Along({0, 0, 0.7, 7.7, 4.3, 1.5, 0.4, 9.5, 25.0, 34.8, 36.9, 37.9, 37.3, 38.7}, nm);
}
double Absorbance(double nm) {
    return -std::log10(R(nm) / 100) * 100 / 3;
}
// Takes the logarithm of the absorbance, as the substitution does for an A token.
double A(double nm) {
    return std::log10(Absorbance(nm));
}
double Normalized(double a, double b) {
    return (R(a) - R(b)) / (R(a) + R(b));
}

/// Two pixels to the nanometre, whose mean is the curve's value there.
SpectrometerData Sampled(double (*curve)(double)) {
    std::vector<double> wavelengths;
    std::vector<double> values;
    for (int nm = 400; nm < 1100; ++nm) {
        wavelengths.insert(wavelengths.end(), {nm + 0.1, nm + 0.9});
        values.insert(values.end(), {curve(nm) * 0.9, curve(nm) * 1.1});
    }
    return Spectrum(wavelengths, values);
}

TEST_F(EvaluatorTest, EveryIndexOfALeafEqualsPlainArithmetic) {
    const QHash<QString, double> expected{
        {"Custom", 0},
        {"ARI1", 1 / R(550) - 1 / R(700)},
        {"ARI2", R(800) * (1 / R(550) - 1 / R(700))},
        {"CNDVI", Normalized(750, 705)},
        {"CRI1", 1 / R(510) - 1 / R(550)},
        {"CRI2", 1 / R(510) - 1 / R(700)},
        {"Ctr1", R(695) / R(420)},
        {"Ctr2", R(695) / R(760)},
        {"G", R(554) / R(677)},
        {"GM1", R(750) / R(550)},
        {"GM2", R(750) / R(700)},
        {"Lic1", Normalized(800, 680)},
        {"Lic2", R(440) / R(690)},
        {"MCARI1", 1.2 * (2.5 * (R(800) - R(670)) - 1.3 * (R(800) - R(550)))},
        {"MCARI", (R(700) - R(670) - 0.2 * (R(700) - R(550))) * R(700) / R(670)},
        {"MRESRI", (R(705) - R(445)) * R(455) / R(705)},
        {"NDVI", 47.8 / 57.8},
        {"NPCI", Normalized(680, 430)},
        {"NPQI", Normalized(415, 435)},
        {"PRI", Normalized(531, 570)},
        {"PSRI", (R(680) - R(500)) / R(750)},
        {"RENDVI", Normalized(750, 705)},
        {"SIPI", (R(800) - R(445)) / (R(800) + R(680))},
        {"SRPI", R(430) / R(680)},
        {"TCARI", 3 * (R(700) - R(670) - 0.2 * (R(700) - R(550)) * R(700) / R(670))},
        {"TVI", 60 * (R(750) - R(550)) - 100 * (R(670) - R(550))},
        {"VREI1", R(740) / R(720)},
        {"VREI2", (R(734) - R(747)) / (R(715) + R(726))},
        {"VREI3", (R(734) - R(747)) / (R(715) + R(720))},
        {"WBI", R(900) / R(970)},
        {"FRI", (1 / R(410) - 1 / R(460)) * R(800)},
        {"ZMI", R(750) / R(710)},
        {"MDATT", (R(719) - R(726)) / (R(719) - R(743))},
        {"CCI", T(931) / T(653)},
        {"IAD", A(670) - A(720)},
        {"CPHLA", 12.7 * A(663) - 2.59 * A(645)},
        {"CPHLB", 22.9 * A(645) - 4.7 * A(663)},
        {"CPHLT", 8.2 * A(663) + 20.2 * A(645)},
        {"SPAD", 42.1 * std::pow(T(931) / T(653), 0.215) - 42.9},
    };
    // Reading sets the Absorbance mode, so this one leaf can serve formulas with R, T and A tokens
    // alike.
    const MeasurementPtr leaf = Reading(0);
    leaf->ReflectanceData = Sampled(R);
    leaf->TransmittanceData = Sampled(T);
    leaf->AbsorbanceData = Sampled(Absorbance);
    const CalcUtils catalogue(true);
    std::vector<CalculationPtr> indices;
    for (const CalculationRecord& row : catalogue.getSystemCalculations()) {
        EXPECT_TRUE(row.Color.isValid()) << qPrintable(row.Title);
        indices.push_back(std::make_shared<Calculation>(row));
    }

    Await(evaluator.Evaluate({leaf}, indices));

    // With 39 titles recorded and 39 expected, an index added without an expected value fails
    // here. A missing title fails below, because NAN is near nothing.
    ASSERT_EQ(leaf->CalculationValues.size(), 39);
    for (const auto& [title, value] : expected.asKeyValueRange()) {
        // The tolerance is relative, to allow for readings rounded to single precision. For Custom
        // it is 0, so that value must be exactly 0.
        EXPECT_NEAR(leaf->CalculationValues.value(title, NAN), value, std::abs(value) * 1e-5)
            << qPrintable(title);
    }
}

TEST(CalcUtils, OffersTheOperatorsOwnBesideTheBuiltInRows) {
    CalcUtils full(true);
    CalcUtils bare(false);
    for (const auto& [title, equation] :
         {std::pair("Mine", "1"), {"NDVI", "2"}, {"Custom", "3"}, {"Mine", "4"}}) {
        CalculationRecord record;
        record.Title = title;
        record.Equation = equation;
        full.Offer(record);
        bare.Offer(record);
    }
    const auto equation = [](const char* text) {
        return testing::Field(&CalculationRecord::Equation, text);
    };
    // The later Mine replaces the earlier one and follows NDVI. The offered Custom is not taken,
    // even where the built-in rows are absent.
    EXPECT_THAT(bare.getSystemCalculations(), ElementsAre(equation("2"), equation("4")));
    // Only Mine joins the 39 built-in rows. The built-in NDVI keeps its equation against the one
    // offered under the same title.
    ASSERT_EQ(full.getSystemCalculations().size(), 40U);
    EXPECT_THAT(full.getSystemCalculations()[16], equation("(R800 - R680) / (R800 + R680)"));

    QStringList groups;
    for (const CalculationRecord& row : full.Grouped()) {
        // Only neighbouring rows are merged, so a category whose rows were not kept together would
        // appear twice and fail the comparison.
        if (groups.isEmpty() || groups.last() != row.Category) {
            groups.append(row.Category);
        }
    }
    EXPECT_THAT(groups, ElementsAre("Custom Calculation", "Leaf Pigments", "Uncategorized",
                                    "Narrowband Greenness", "Light Use Efficiency",
                                    "Dry or Senescent Carbon", "Canopy Water Content", ""));
}

}  // namespace
}  // namespace Quorvalette::Testing
