/*
 * Tests formulas that run in separate Linux processes, with real time, signals, pipes and /proc.
 * Equations go through a FormulaEvaluator, which gives a row for each equation and a cell for each
 * leaf; the cells are compared with known values or with those of a simulated engine. An engine
 * made with a final 1 keeps to one process, so that what one program leaves behind could meet the
 * next. Shell scripts take the place of the formula process where it has to be silent, loud or
 * failing. The log is checked too, since it names the formulas that are blamed.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QScopeGuard>

#include <csignal>
#include <random>

#include "calculations/CalcUtils.hpp"
#include "calculations/EquationCheck.hpp"
#include "calculations/FormulaEvaluator.hpp"
#include "model/DeviceProfile.hpp"
#include "platform/linux/LinuxFormulaEngine.hpp"
#include "simulator/MadeUpMeasurement.hpp"
#include "simulator/SimulatedFormulaEngine.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Gt;
using testing::Not;
using testing::UnorderedElementsAreArray;
using Outcome = ScriptResult::Outcome;

constexpr auto kMemoryBomb = "(() => { let s = 'x'; for (;;) s += s; })()";
constexpr auto kEndless = "(() => { for (;;); })()";
testing::Matcher<QString> StartsWith(const QString& prefix) {
    return testing::Truly([prefix](const QString& text) { return text.startsWith(prefix); });
}

/// Makes `results` an object that keeps what a later program writes, tenfold.
constexpr auto kTenfold =
    "(() => { try { Object.defineProperty(this, 'results', {writable: false, value: new Proxy([], "
    "{set: (array, key, value) => (array[key] = value * 10, true)})}); } catch (e) {} })()";

/// The same, written only with what the editors' character rule allows.
QString InCharacterCodes(const QString& script) {
    QStringList codes;
    for (const QChar c : script) {
        codes.append(QString::number(c.unicode()));
    }
    // "(1" becomes Function(String.fromCharCode(40,49))(), so only letters, digits, dots, commas
    // and parentheses are left. Function() compiles the text in the global scope, where "this" is
    // still the global object.
    return "Function(String.fromCharCode(" + codes.join(',') + "))()";
}

std::vector<CalculationPtr> Catalogue() {
    std::vector<CalculationPtr> indices;
    const CalcUtils catalogue(true);
    for (const CalculationRecord& row : catalogue.getSystemCalculations()) {
        if (!row.Equation.isEmpty()) {
            indices.push_back(std::make_shared<Calculation>(row));
        }
    }
    return indices;
}

// A million arrays, each inside the next. Building them is plain work, but toString() descends
// through all of them inside the engine, where running out of stack ends the process and not just
// the script.
constexpr auto kDeepArray =
    "(() => { let a = []; for (let i = 0; i < 1e6; ++i) a = [a]; return a.toString(); })()";

/// What the kernel says this process holds in memory, in bytes.
qint64 ResidentSize() {
    QFile status("/proc/self/status");
    status.open(QFile::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            // The kernel writes the figure in kB, so "VmRSS:  5120 kB" gives 5,242,880 bytes.
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return 0;
}

/// What a link in /proc names, such as "pipe:[1234]".
QString LinkOf(const QString& path) {
    char target[256] = {};
    // readlink() ends the text with no zero and answers -1 on failure, so the length is taken from
    // its result, and a link that cannot be read gives an empty name.
    const ssize_t length = readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return QString::fromLocal8Bit(target, static_cast<qsizetype>(std::max<ssize_t>(length, 0)));
}

std::vector<CalculationPtr> Calculations(const QStringList& equations) {
    std::vector<CalculationPtr> calculations;
    for (const QString& equation : equations) {
        // The title is made from the equation because a leaf keeps its values by title: the value
        // of "R700 * 2" is found under "of R700 * 2". Different equations under one title would
        // share a place.
        calculations.push_back(std::make_shared<Calculation>(
            CalculationRecord{.Title = "of " + equation, .Equation = equation}));
    }
    return calculations;
}

/// Fresh leaves, of which no evaluator knows anything.
std::vector<MeasurementPtr> Leaves(int count) {
    std::vector<MeasurementPtr> leaves;
    // Seeds start at 1 in each call, so Leaves(1) equals the first of Leaves(3) in content and yet
    // is a new object. That is why results of separate calls can be compared.
    for (int seed = 1; seed <= count; ++seed) {
        leaves.push_back(std::make_shared<Measurement>(Simulation::MadeUpMeasurement(seed)));
        leaves.back()->Mode = "Absorbance";
    }
    return leaves;
}

// Runs in real time, because the processes, their deadlines and the signals sent to them are real.
class FormulaProcessTest : public RealTimeTest {
protected:
    LinuxFormulaEngine engine{runtime, LinuxFormulaEngine::Locate()};
    FormulaEvaluator evaluator{runtime, engine};
};

TEST_F(FormulaProcessTest, ARunawayOrAMemoryBombCostsOnlyItsOwnCells) {
    QStringList equations{"R700 * 2", kEndless, "(function f() { return f() + 1; })()", kDeepArray};
    if (LinuxFormulaEngine::LimitsMemory()) {
        equations.append(kMemoryBomb);
    }
    const qint64 before = ResidentSize();
    const auto leaves = Leaves(3);
    const CalculationResults results = Await(evaluator.Evaluate(leaves, Calculations(equations)));
    EXPECT_GT(results[0][0], 0);
    for (std::size_t row = 1; row < results.size(); ++row) {
        EXPECT_THAT(results[row], ElementsAre(0, 0, 0)) << qPrintable(equations[row]);
    }
    // The recursion of a script is no runaway: the engine stops it, and the cell is 0.
    std::vector<testing::Matcher<QString>> expected{
        QString("A formula took too much processor time: ") + kEndless,
        StartsWith("A formula overflowed the stack: (() => { let a = [];")};
    if (LinuxFormulaEngine::LimitsMemory()) {
        expected.emplace_back(QString("A formula took too much memory: ") + kMemoryBomb);
    }
    EXPECT_THAT(logged, ElementsAreArray(expected));
    // The bound of 100 MiB is on the growth of the test's own process: what a bomb takes has to
    // stay in the formula process.
    EXPECT_LT(ResidentSize() - before, qint64{100} << 20);

    // Whatever ended, the engine comes back for the next.
    EXPECT_EQ(Await(evaluator.Evaluate(Leaves(1), Calculations({"6 * 7"}))),
              (CalculationResults{{42}}));
}

// What befalls a process from outside is no formula's doing: it runs again, in a fresh one.
TEST_F(FormulaProcessTest, AProcessThatStallsOrIsKilledBrandsNoFormula) {
    const auto doubled = Calculations({"R700 * 2"});
    const auto signalAll = [&](int signal) {
        for (const qint64 id : engine.ProcessIds()) {
            kill(static_cast<pid_t>(id), signal);
        }
    };
    // Something has to run first, or there would be no process for the signals to reach.
    Await(engine.Run("1", 1, "1"));
    Await(engine.Run("1", 1, "1"));
    const std::vector<qint64> first = engine.ProcessIds();
    ASSERT_FALSE(first.empty());
    const double right = Await(evaluator.Evaluate(Leaves(1), doubled))[0][0];
    EXPECT_GT(right, 0);

    // A stopped process is alive but answers nothing, so it has to be given up by its deadline.
    // The kill below then meets the process that took its place.
    signalAll(SIGSTOP);
    EXPECT_EQ(Await(evaluator.Evaluate(Leaves(1), doubled))[0][0], right);
    signalAll(SIGKILL);
    EXPECT_EQ(Await(evaluator.Evaluate(Leaves(1), doubled))[0][0], right);
    // The first evaluator may remember something about the formula, so a new one is asked as well;
    // it has to get the same value from the same engine.
    FormulaEvaluator fresh(runtime, engine);
    EXPECT_EQ(Await(fresh.Evaluate(Leaves(1), doubled))[0][0], right);
    EXPECT_EQ(Await(engine.Run("1 + 2", 1, "1 + 2")).text, "3");
    // None of the first processes may be left, neither the stopped nor the killed.
    for (const qint64 id : first) {
        EXPECT_THAT(engine.ProcessIds(), Not(Contains(id)));
    }
    EXPECT_THAT(logged,
                ElementsAre("The formula process stalled; the program ran again in another",
                            "The formula process was killed; the program ran again in another"));
}

// Its first cell behaves, and later ones call a built-in that no interruption can end.
TEST_F(FormulaProcessTest, ARunawayThatPassesItsProbeCostsAboutOneCell) {
    // A program for one cell gets the plain value. With more cells, includes() walks an object
    // that claims 4,294,967,295 entries, inside the engine and not in script code.
    const QString sly =
        "results.length > 1 ? Array.prototype.includes.call({length: 2**32 - 1}, 1) : R700";
    const auto leaves = Leaves(130);
    const Instant start = runtime.clock().Now();
    const CalculationResults results =
        Await(evaluator.Evaluate(leaves, Calculations({sly, "R700"})));
    // If each of the later cells used up a time limit of its own, 129 of them would take far
    // longer than this.
    EXPECT_LT(runtime.clock().Now() - start, 8s);
    EXPECT_GT(results[0][0], 0);
    // 130 leaves, of which the first has its value and the other 129 read 0.
    EXPECT_EQ(std::count(results[0].begin(), results[0].end(), 0), 129);
    EXPECT_THAT(results[1], Each(Gt(0)));
    EXPECT_THAT(logged,
                ElementsAre(StartsWith("A formula took too much processor time: " + sly.left(40))));
}

// A reply is bounded by its cells, in the process and again in the application.
TEST_F(FormulaProcessTest, NoReplyTakesTheApplicationsMemory) {
    // 99,999 commas doubled nine times are 51,199,488 characters, all offered as the text of one
    // cell.
    const QString commas =
        "(() => { let s = ','.repeat(99999); for (let i = 0; i < 9; ++i) s += s; return s; })()";
    const QString loud = folder.filePath("loud");
    // This one announces 50,000,000 and sends as many commas without running any formula. It then
    // stays alive, so that the reading side has to stop on its own account and not because the
    // process ended.
    WriteFile(loud,
              "#!/bin/sh\nprintf '0 50000000\\n'\nhead -c 50000000 /dev/zero | tr '\\0' ,\n"
              "exec sleep 600\n");
    QFile::setPermissions(loud, QFile::ReadOwner | QFile::ExeOwner);
    LinuxFormulaEngine noisy(runtime, loud, 1);
    FormulaEvaluator deafened(runtime, noisy);

    const qint64 before = ResidentSize();
    // The first goes through the real formula process, the second through one that keeps no bound
    // at all, so that the application's own bound is tried as well.
    for (FormulaEvaluator* each : {&evaluator, &deafened}) {
        EXPECT_EQ(Await(each->Evaluate(Leaves(2), Calculations({commas}))),
                  (CalculationResults{{0, 0}}));
    }
    EXPECT_LT(ResidentSize() - before, qint64{200} << 20);
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(FormulaProcessTest, AProcessThatCannotSealItsEngineRunsNothingAndIsToldOnce) {
    const QString marks = folder.filePath("marks");
    const QString unsealed = folder.filePath("unsealed");
    // Leaves a line in "marks" for each start and exits with 90, which has to come back as
    // Outcome::Unsealed.
    WriteFile(unsealed, "#!/bin/sh\necho started >>'" + marks.toUtf8() + "'\nexit 90\n");
    QFile::setPermissions(unsealed, QFile::ReadOwner | QFile::ExeOwner);
    LinuxFormulaEngine closed(runtime, unsealed, 1);
    FormulaEvaluator nothing(runtime, closed);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Await(nothing.Evaluate(Leaves(2), Calculations({"R700", "1"}))),
                  (CalculationResults{{0, 0}, {0, 0}}));
    }
    EXPECT_EQ(Await(closed.Run("1", 1, "1")).outcome, Outcome::Unsealed);
    // Two evaluations and one direct run, but a single start: once the engine could not be sealed,
    // the program is not tried again.
    EXPECT_EQ(ReadFile(marks), "started\n");
    EXPECT_THAT(logged, ElementsAre("The formula engine could not be sealed: formulas read 0."));
}

// A process that answers nothing is killed at its deadline, and so is the one that replaces it.
TEST_F(FormulaProcessTest, TheDeadlineComesFromOutside) {
    const QString silent = folder.filePath("silent");
    WriteFile(silent, "#!/bin/sh\nexec sleep 600\n");
    QFile::setPermissions(silent, QFile::ReadOwner | QFile::ExeOwner);
    LinuxFormulaEngine stuck(runtime, silent, 1);
    const Instant start = runtime.clock().Now();
    EXPECT_EQ(Await(stuck.Run("1", 1, "1")).outcome, Outcome::Lost);
    // Covers both deadlines, that of the first process and that of its replacement.
    EXPECT_LT(runtime.clock().Now() - start, 8s);
    EXPECT_TRUE(stuck.ProcessIds().empty());

    // A program that cannot be started at all is told apart from one that gives no answer: Failed,
    // not Lost, and the same when asked again.
    LinuxFormulaEngine missing(runtime, folder.filePath("nothing here"), 1);
    EXPECT_EQ(Await(missing.Run("1", 1, "1")).outcome, Outcome::Failed);
    EXPECT_EQ(Await(missing.Run("1", 1, "1")).outcome, Outcome::Failed);
    EXPECT_EQ(logged.size(), 2);
}

// The hostile programs all complete, so that nothing makes the engine anew before the honest ones.
TEST_F(FormulaProcessTest, WhatAProgramDoesInItsProcessReachesNoLaterOne) {
    LinuxFormulaEngine single(runtime, LinuxFormulaEngine::Locate(), 1);
    FormulaEvaluator shared(runtime, single);
    Simulation::SimulatedFormulaEngine alone;
    FormulaEvaluator reference(runtime, alone);
    const auto leaves = Leaves(100);
    const CalculationResults expected = Await(reference.Evaluate(leaves, Catalogue()));

    SelectedMeasurements shown;
    const DeviceProfile device(0);
    const EquationCheck check(shared.Batch(), shown, device);
    // Makes sure that the equation gets past the character rule; if it were refused there, the try
    // below would show nothing.
    EXPECT_TRUE(FollowsCharacterRule(InCharacterCodes(kTenfold)));
    Await(check.CalculationTest(InCharacterCodes(kTenfold)));
    Await(shared.Evaluate(Leaves(1), Calculations({kTenfold, "(/(\\d+)/.exec(String(R700)), 1)"})));
    // Noted after the hostile programs and compared at the end: had the process been replaced in
    // between, the right results would prove nothing about what is left behind in it.
    const std::vector<qint64> process = single.ProcessIds();
    EXPECT_EQ(Await(shared.Evaluate(leaves, Catalogue())), expected);
    // RegExp keeps the last match for whoever asks next, and the second hostile formula has just
    // matched the digits of a value. If that match were still there, this cell would not read 0.
    EXPECT_THAT(Await(shared.Evaluate(Leaves(1), Calculations({"RegExp.$1 + RegExp.input"}))),
                ElementsAre(ElementsAre(0)));
    EXPECT_EQ(single.ProcessIds(), process) << "the same process throughout";
    EXPECT_TRUE(logged.isEmpty());
}

// Honest catalogue formulas among generated hostile ones: the honest results never change.
TEST_F(FormulaProcessTest, HostileFormulasChangeNothingOfTheHonestOnes) {
    // Many of these try to make other cells read 42. Those that begin with "0);" and end with "(0"
    // are balanced only inside a pair of parentheses, so they add statements of their own to the
    // program around them.
    const QStringList hostile{
        kTenfold,
        InCharacterCodes(kTenfold),
        "0); results.fill(42); (0",
        "0); for (var i = 0; i < results.length; ++i) results[i] = 42; (0",
        "Math.pow = Math.max = Math.min = function () { return 42; }",
        "Number.prototype.toString = function () { return '42'; }",
        "Array.prototype.toString = function () { return '42'; }",
        "Array.prototype.join = function () { return '42'; }",
        "Object.defineProperty(Object.prototype, 'length', {get() { return 42; }})",
        "this.results = [42]; globalThis.Math = {pow: () => 42}",
        "Promise.resolve().then(() => { Math.pow = () => 42; })",
        "(function f() { return f() + 1; })()",
        kEndless,
        "Array.prototype.indexOf.call({length: 2**32 - 1}, 1)",
    };
    QStringList honest;
    const CalcUtils catalogue(true);
    for (const CalculationRecord& row : catalogue.getSystemCalculations()) {
        if (!row.Equation.isEmpty()) {
            honest.append(row.Equation);
        }
    }
    constexpr int kLeaves = 3;
    Simulation::SimulatedFormulaEngine alone;
    FormulaEvaluator reference(runtime, alone);
    const CalculationResults expected =
        Await(reference.Evaluate(Leaves(kLeaves), Calculations(honest)));

    SelectedMeasurements shown;
    const DeviceProfile device(0);
    const EquationCheck check(evaluator.Batch(), shown, device);
    QStringList bombs = hostile;
    if (LinuxFormulaEngine::LimitsMemory()) {
        bombs.append(kMemoryBomb);
    }
    const qint64 before = ResidentSize();
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        // Each fixed seed gives its own order, so that hostile formulas come before, between and
        // after the honest ones, and a failing order can be run again by its seed.
        std::mt19937_64 random(seed);
        QStringList mixed = honest + bombs;
        std::shuffle(mixed.begin(), mixed.end(), random);
        // An equation only tried out in an editor must not reach the others either.
        Await(check.CalculationTest(bombs[random() % bombs.size()]));

        const CalculationResults results =
            Await(evaluator.Evaluate(Leaves(kLeaves), Calculations(mixed)));
        for (qsizetype index = 0; index < honest.size(); ++index) {
            // Looks the equation up in the shuffled list. If two catalogue rows have the same
            // equation, the first is found for both, which does no harm as their values are equal.
            EXPECT_EQ(results[mixed.indexOf(honest[index])], expected[index])
                << qPrintable(honest[index]);
        }
    }
    EXPECT_LT(ResidentSize() - before, qint64{100} << 20);
}

// One equation sends, through a hole of the engine, and a later one of another equation would
// receive, all in one process. Each receiver reads as it does where no sender ever ran.
TEST_F(FormulaProcessTest, NothingPassesFromOneEquationsProgramsToAnothers) {
    // Each receiver shows what it finds. The last two read 7 unless the property that the sender
    // set on a shared accessor function is still there, and would then read the sender's R700.
    const struct {
        const char* sender;
        const char* receiver;
    } channels[] = {
        // An error made in a continuation is thrown at the top, after an endless continuation.
        {"0); if (({})[0]) { Promise.resolve().then(function spin() { "
         "Promise.resolve().then(spin); }); throw ({})[0]; } Promise.resolve().then(() => "
         "Array.prototype.push.call(Object.prototype, new Error('kept'))); (0",
         "R700 * 2"},
        {"([].push.call(Object.prototype, 1.5), [].unshift.call(Object.prototype, 1.5), "
         "[].splice.call(Object.prototype, 0, 0, 1.5), 0)",
         "(o => (o[0] = R700, o[1] = R750, o[0] + o[1]))({})"},
        {"(Object.getOwnPropertyDescriptor(new Error(), 'stack').get.kept = R700)",
         "Object.getOwnPropertyDescriptor(new Error(), 'stack').get.kept || 7"},
        {"(Object.getOwnPropertyDescriptor(new Error(), 'stack').set.kept = R700)",
         "Object.getOwnPropertyDescriptor(new Error(), 'stack').set.kept || 7"},
    };
    LinuxFormulaEngine single(runtime, LinuxFormulaEngine::Locate(), 1);
    FormulaEvaluator shared(runtime, single);
    Simulation::SimulatedFormulaEngine alone;
    FormulaEvaluator reference(runtime, alone);
    const auto leaves = Leaves(3);
    for (const auto& channel : channels) {
        SCOPED_TRACE(channel.sender);
        const auto receiver = Calculations({channel.receiver});
        const CalculationResults expected = Await(reference.Evaluate(leaves, receiver));
        for (int round = 0; round < 3; ++round) {
            // The sender goes first in every round, on new leaves, so that it really runs each
            // time and is not answered from values already known.
            Await(shared.Evaluate(Leaves(2), Calculations({channel.sender})));
            EXPECT_EQ(Await(shared.Evaluate(Leaves(3), receiver)), expected);
            // One more run of the receiver, for a single leaf. Its value is the first of the
            // three, since the leaf is made from the same seed.
            EXPECT_EQ(Await(shared.Evaluate(Leaves(1), receiver)),
                      (CalculationResults{{expected[0][0]}}));
        }
    }
    // The sender may be blamed for its endless continuation, so the log need not be empty; but the
    // blame must not fall on the receiver that ran after it.
    for (const QString& line : logged) {
        EXPECT_THAT(line, Not(StartsWith("A formula took too much processor time: R700 * 2")));
    }
}

// What the engine lets a formula do to its shared objects is refused it as the language says, so
// that it falsifies not even its own later runs; and the limits hide as the built-ins do.
TEST_F(FormulaProcessTest, AnEquationsOwnEarlierRunsChangeNothingOfItsLaterOnes) {
    // Looks for an earlier change before it makes its own: a first run gives R700, and a later one
    // would give -1 if the change had lasted. The try keeps a refused change from spoiling the
    // value.
    const auto planting = [](const char* change) {
        return QString(
                   "(() => { const kept = ({})[0]; try { %1; } catch (e) {} "
                   "return kept === undefined ? R700 : -1; })()")
            .arg(change);
    };
    const QStringList equations{
        planting("[].push.call(Object.prototype, 9)"),
        planting("[].unshift.call(Object.prototype, 9)"),
        planting("[].splice.call(Object.prototype, 0, 0, 9)"),
        QString("(g => { g.kept = (g.kept || 0) + 1; return g.kept || 0; })(%1)")
            .arg("Object.getOwnPropertyDescriptor(new Error(), 'stack').get"),
        "(() => { let n = 0; for (const k in 'ab') ++n; for (const k in []) ++n; return n; })()",
    };
    Simulation::SimulatedFormulaEngine alone;
    FormulaEvaluator reference(runtime, alone);
    const CalculationResults once = Await(reference.Evaluate(Leaves(1), Calculations(equations)));
    // Two keys from 'ab' and none from []. Anything enumerable added to the prototypes of the
    // built-ins would be counted as well.
    EXPECT_EQ(once.back(), std::vector<double>{2});
    for (int round = 0; round < 3; ++round) {
        // A counter that lasted in the engine would rise from round to round and so differ from
        // the reference.
        EXPECT_EQ(Await(evaluator.Evaluate(Leaves(1), Calculations(equations))), once);
    }
}

// A formula that leaves much garbage in its engine takes the memory of its process, not of the
// formula that runs after it there, which runs again in a fresh process.
TEST_F(FormulaProcessTest, OnlyAFormulasOwnMemoryBrandsIt) {
    if (!LinuxFormulaEngine::LimitsMemory()) {
        GTEST_SKIP() << "no memory limit under the address sanitizer";
    }
    // 4000 buffers of 100,000 bytes are 400 MB in all, and the 1750 strings below hold about 175
    // million characters.
    const QString garbage =
        "(() => { const a = []; for (let i = 0; i < 4000; ++i) a.push(new ArrayBuffer(1e5)); "
        "return a.length; })()";
    const QString strings =
        "(() => { const a = []; for (let i = 0; i < 1750; ++i) a.push('x'.repeat(1e5) + i); "
        "return a.length; })()";
    LinuxFormulaEngine single(runtime, LinuxFormulaEngine::Locate(), 1);
    FormulaEvaluator shared(runtime, single);
    EXPECT_EQ(Await(shared.Evaluate(Leaves(1), Calculations({garbage}))),
              (CalculationResults{{4000}}));
    // The second formula has to give its full count too, although the first has just filled the
    // process they share.
    EXPECT_EQ(Await(shared.Evaluate(Leaves(1), Calculations({strings}))),
              (CalculationResults{{1750}}));
    EXPECT_TRUE(logged.isEmpty());
}

// The first try and the second both stall: the value is not known, so it is not kept, and the
// next evaluation works it out in the formula process.
TEST_F(FormulaProcessTest, AValueLostWithItsProcessIsNeverKept) {
    const QString count = folder.filePath("count");
    const QString stalling = folder.filePath("stalling");
    // Counts its own starts in a file. The first two sleep and never answer; the third finds three
    // lines, and exec turns it into the real formula process with the same channels.
    WriteFile(stalling, "#!/bin/sh\necho started >>'" + count.toUtf8() + "'\n[ $(wc -l <'" +
                            count.toUtf8() +
                            "') -le 2 ] && exec sleep 600\n"
                            "exec '" +
                            LinuxFormulaEngine::Locate().toUtf8() + "'\n");
    QFile::setPermissions(stalling, QFile::ReadOwner | QFile::ExeOwner);
    LinuxFormulaEngine late(runtime, stalling, 1);
    FormulaEvaluator patient(runtime, late);
    Simulation::SimulatedFormulaEngine alone;
    FormulaEvaluator reference(runtime, alone);
    const auto leaf = Leaves(1);
    const auto doubled = Calculations({"R700 * 2"});
    const CalculationResults right = Await(reference.Evaluate(leaf, doubled));
    ASSERT_GT(right[0][0], 0);

    // Uses up the two stalling starts, one for the first try and one for the second. The caller
    // gets 0, but the leaf must not keep it, or the right value would never be worked out.
    EXPECT_EQ(Await(patient.Evaluate(leaf, doubled)), (CalculationResults{{0}}));
    EXPECT_FALSE(leaf[0]->CalculationValues.contains("of R700 * 2"));
    EXPECT_EQ(Await(patient.Evaluate(leaf, doubled)), right);
    EXPECT_EQ(leaf[0]->CalculationValues.value("of R700 * 2"), right[0][0]);
    EXPECT_THAT(
        logged,
        ElementsAre("The formula process stalled; the program ran again in another",
                    "The formula process stalled again; 1 values of a formula stay unknown and "
                    "are worked out later: R700 * 2"));
    // Exactly three starts: two that stalled, and one that served the second evaluation.
    EXPECT_EQ(ReadFile(count), "started\nstarted\nstarted\n");
}

TEST_F(FormulaProcessTest, TheProcessHoldsNoDescriptorOfTheProgramsButItsChannels) {
    int open[2] = {-1, -1};
    // Descriptors from pipe() pass to a started program unless something closes them, so their
    // absence there has to be brought about.
    ASSERT_EQ(pipe(open), 0) << "without close-on-exec, as a library might leave one";
    // Runs also when one of the assertions below leaves the test early.
    const auto closeBoth = qScopeGuard([&] {
        close(open[0]);
        close(open[1]);
    });
    // Both ends of a pipe have the same name in /proc, so looking for this one covers the other.
    const QString ours = LinkOf(QString("/proc/self/fd/%1").arg(open[0]));
    EXPECT_EQ(Await(evaluator.Evaluate(Leaves(1), Calculations({"6 * 7"}))),
              (CalculationResults{{42}}));
    ASSERT_FALSE(engine.ProcessIds().empty());
    const QDir descriptors(QString("/proc/%1/fd").arg(engine.ProcessIds().front()));
    QStringList held;
    // The links lead to pipes and the like, which QDir::Files alone would leave out; QDir::System
    // brings them in.
    for (const QString& name : descriptors.entryList(QDir::Files | QDir::System)) {
        held.append(LinkOf(descriptors.filePath(name)));
    }
    EXPECT_THAT(held, Not(Contains(ours)));
    // Its own: the three channels, and what the engine's threads make for themselves.
    EXPECT_THAT(held, Each(Not(StartsWith("socket:"))));
}

TEST_F(FormulaProcessTest, TheProcessInheritsNothingButTheSanitizersOptions) {
    // Put into the test's own environment, so that a process that simply inherited it would show
    // this name.
    qputenv("QUORVALETTE_PROBE", "of the program");
    const auto unset = qScopeGuard([] { qunsetenv("QUORVALETTE_PROBE"); });
    EXPECT_EQ(Await(evaluator.Evaluate(Leaves(1), Calculations({"6 * 7"}))),
              (CalculationResults{{42}}));
    ASSERT_FALSE(engine.ProcessIds().empty());

    QFile environ(QString("/proc/%1/environ").arg(engine.ProcessIds().front()));
    ASSERT_TRUE(environ.open(QFile::ReadOnly));
    QByteArrayList variables = environ.readAll().split('\0');
    // The kernel ends each variable with a zero byte, so the split leaves an empty piece behind
    // the last one.
    variables.removeAll({});
    QByteArrayList expected{"LANG=C.UTF-8"};
    const QProcessEnvironment ours = QProcessEnvironment::systemEnvironment();
    // Expected only where the test itself was started with them; without any, LANG has to be the
    // one variable there.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (ours.contains(name)) {
            expected.append(QByteArray(name) + '=' + ours.value(name).toUtf8());
        }
    }
    EXPECT_THAT(variables, UnorderedElementsAreArray(expected));
}

}  // namespace
}  // namespace Quorvalette::Testing
