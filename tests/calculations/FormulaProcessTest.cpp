#include <gmock/gmock.h>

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

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;
using Outcome = ScriptResult::Outcome;

constexpr auto kMemoryBomb = "Array.prototype.fill.call({length: 1e9}, 1)";
constexpr auto kEndless = "(() => { for (;;); })()";

/// What the kernel says this process holds in memory, in bytes.
qint64 ResidentSize() {
    QFile status("/proc/self/status");
    status.open(QFile::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return 0;
}

std::vector<CalculationPtr> Calculations(const QStringList& equations) {
    std::vector<CalculationPtr> calculations;
    for (const QString& equation : equations) {
        calculations.push_back(std::make_shared<Calculation>(
            CalculationRecord{.Title = "of " + equation, .Equation = equation}));
    }
    return calculations;
}

/// Fresh leaves, of which no evaluator knows anything.
std::vector<MeasurementPtr> Leaves(int count) {
    std::vector<MeasurementPtr> leaves;
    for (int seed = 1; seed <= count; ++seed) {
        leaves.push_back(std::make_shared<Measurement>(Simulation::MadeUpMeasurement(seed)));
        leaves.back()->Mode = "Absorbance";
    }
    return leaves;
}

class FormulaProcessTest : public RealTimeTest {
protected:
    LinuxFormulaEngine engine{runtime, LinuxFormulaEngine::Locate()};
    FormulaEvaluator evaluator{runtime, engine};
};

TEST_F(FormulaProcessTest, ARunawayOrAMemoryBombCostsOnlyItsOwnCells) {
    QStringList equations{"R700 * 2", kEndless, "(function f() { return f() + 1; })()"};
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
    EXPECT_EQ(logged.size(), equations.size() - 2);
    EXPECT_LT(ResidentSize() - before, qint64{100} << 20);

    // Whatever ended, the engine comes back for the next.
    EXPECT_EQ(Await(evaluator.Evaluate(Leaves(1), Calculations({"6 * 7"}))),
              (CalculationResults{{42}}));
}

TEST_F(FormulaProcessTest, AProcessThatDiesIsReplaced) {
    EXPECT_EQ(Await(engine.Run("1 + 1", 1)).text, "2");
    const std::vector<qint64> first = engine.ProcessIds();
    ASSERT_FALSE(first.empty());
    for (const qint64 id : first) {
        kill(static_cast<pid_t>(id), SIGKILL);
    }
    EXPECT_EQ(Await(engine.Run("1 + 1", 1)).outcome, Outcome::Exhausted);
    EXPECT_EQ(Await(engine.Run("1 + 2", 1)).text, "3");
    EXPECT_NE(engine.ProcessIds(), first);
}

TEST_F(FormulaProcessTest, NoProgramReachesTheBuiltInsOrGlobalsOfAnother) {
    for (const char* program :
         {"Math.max = () => 42; seen = 1; Object.prototype.seen = 1",
          "Object.getPrototypeOf([][Symbol.iterator]()).next = () => ({done: true})",
          "results = {toString: () => '42'}; this.results"}) {
        Await(engine.Run(program, 1));
    }
    EXPECT_EQ(Await(engine.Run("var x = 1", 1)).outcome, Outcome::Failed);
    EXPECT_EQ(Await(engine.Run("Math.max(1, 2) + typeof seen + ({}).seen + [...[1, 2]]", 1)).text,
              "2undefinedundefined1,2");
    EXPECT_EQ(Await(engine.Run("var results = [1, 2]; results.toString();", 1)).text, "1,2");
}

// A process that answers nothing is killed at its deadline.
TEST_F(FormulaProcessTest, TheDeadlineComesFromOutside) {
    const QString silent = folder.filePath("silent");
    WriteFile(silent, "#!/bin/sh\nexec sleep 600\n");
    QFile::setPermissions(silent, QFile::ReadOwner | QFile::ExeOwner);
    LinuxFormulaEngine stuck(runtime, silent, 1);
    const Instant start = runtime.clock().Now();
    EXPECT_EQ(Await(stuck.Run("1", 1)).outcome, Outcome::Interrupted);
    EXPECT_LT(runtime.clock().Now() - start, 5s);
    EXPECT_TRUE(stuck.ProcessIds().empty());

    LinuxFormulaEngine missing(runtime, folder.filePath("nothing here"), 1);
    EXPECT_EQ(Await(missing.Run("1", 1)).outcome, Outcome::Failed);
    EXPECT_EQ(Await(missing.Run("1", 1)).outcome, Outcome::Failed);
    EXPECT_EQ(logged.size(), 1);
}

// Honest catalogue formulas among generated hostile ones: the honest results never change.
TEST_F(FormulaProcessTest, HostileFormulasChangeNothingOfTheHonestOnes) {
    const QStringList hostile{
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
        std::mt19937_64 random(seed);
        QStringList mixed = honest + bombs;
        std::shuffle(mixed.begin(), mixed.end(), random);
        // An equation only tried out in an editor must not reach the others either.
        Await(check.CalculationTest(bombs[random() % bombs.size()]));

        const CalculationResults results =
            Await(evaluator.Evaluate(Leaves(kLeaves), Calculations(mixed)));
        for (qsizetype index = 0; index < honest.size(); ++index) {
            EXPECT_EQ(results[mixed.indexOf(honest[index])], expected[index])
                << qPrintable(honest[index]);
        }
    }
    EXPECT_LT(ResidentSize() - before, qint64{100} << 20);
}

TEST_F(FormulaProcessTest, TheProcessInheritsNothingButTheSanitizersOptions) {
    qputenv("QUORVALETTE_PROBE", "of the program");
    const auto unset = qScopeGuard([] { qunsetenv("QUORVALETTE_PROBE"); });
    EXPECT_EQ(Await(evaluator.Evaluate(Leaves(1), Calculations({"6 * 7"}))),
              (CalculationResults{{42}}));
    ASSERT_FALSE(engine.ProcessIds().empty());

    QFile environ(QString("/proc/%1/environ").arg(engine.ProcessIds().front()));
    ASSERT_TRUE(environ.open(QFile::ReadOnly));
    QByteArrayList variables = environ.readAll().split('\0');
    variables.removeAll({});
    QByteArrayList expected{"LANG=C.UTF-8"};
    const QProcessEnvironment ours = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (ours.contains(name)) {
            expected.append(QByteArray(name) + '=' + ours.value(name).toUtf8());
        }
    }
    EXPECT_THAT(variables, UnorderedElementsAreArray(expected));
}

}  // namespace
}  // namespace Quorvalette::Testing
