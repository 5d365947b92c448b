#include <gtest/gtest.h>

#include <QStringList>

#include "jshost/EnginePool.hpp"
#include "jshost/SealedEngine.hpp"
#include "support/Printers.hpp"

namespace Quorvalette::Testing {
namespace {

using Outcome = ScriptHost::ScriptResult::Outcome;

/// A program as the application writes it: one guarded cell per formula, and the values joined.
QString Program(const QStringList& formulas) {
    QString program = "var results = [" + QStringList(formulas.size(), "0").join(',') + "];";
    for (qsizetype cell = 0; cell < formulas.size(); ++cell) {
        program += QString("try { results[%1] = (%2); } catch (err) { results[%1] = 0; };\r\n\r\n ")
                       .arg(cell)
                       .arg(formulas[cell]);
    }
    return program + "results.toString();";
}

/// The same script, written only with what the editors' character rule allows.
QString InCharacterCodes(const QString& script) {
    QStringList codes;
    for (const QChar c : script) {
        codes.append(QString::number(c.unicode()));
    }
    return "Function(String.fromCharCode(" + codes.join(',') + "))()";
}

// Each hostile program completes, so that nothing makes the engine anew before the honest ones.
TEST(SealedEngine, NothingThatAProgramDoesReachesALaterOne) {
    const QString tenfold = R"(Object.defineProperty(this, "results", {writable: false,
        value: new Proxy([], {set: (array, key, value) => (array[key] = value * 10, true)})}))";
    const char* const hostile[] = {
        "Object.getPrototypeOf([][Symbol.iterator]()).next = () => ({done: true})",
        "Object.getPrototypeOf(function* () {}).prototype.next = () => ({done: true})",
        "Math.max = () => 42; Object.prototype.seen = 1; Array.prototype.join = () => '42'",
        R"(/(\d+)\s(\w+)/.exec("0.75 secret"))",
        "results = {toString: () => '42'}",
    };
    ScriptHost::SealedEngine engine;
    for (const QString& formula : QStringList{tenfold, InCharacterCodes(tenfold)}) {
        const auto result =
            engine.Run(Program({"(() => { try { " + formula + " } catch (e) {} })()"}), 1);
        ASSERT_EQ(result.outcome, Outcome::Completed) << qPrintable(result.text);
    }
    for (const char* formula : hostile) {
        const auto result =
            engine.Run(Program({QString("(() => { try { %1 } catch (e) {} })()").arg(formula)}), 1);
        ASSERT_EQ(result.outcome, Outcome::Completed) << formula << ": " << qPrintable(result.text);
    }

    const struct {
        const char* formula;
        const char* text;
    } honest[] = {
        {"0.75", "0.75"},
        {"Math.max(...[3, 4])", "4"},
        {"[...new Set([5])][0] + Array.from([1, 2]).length", "7"},
        {"typeof ({}).seen", "undefined"},
        {"RegExp.$1 + RegExp.$2 + RegExp.input + RegExp.lastMatch + RegExp.leftContext", ""},
        {"[1, 2].join('+')", "1+2"},
    };
    for (const auto& c : honest) {
        const auto result = engine.Run(Program({c.formula, "1"}), 2);
        EXPECT_EQ(result.outcome, Outcome::Completed) << c.formula;
        EXPECT_EQ(result.text, QString(c.text) + ",1") << c.formula;
    }
}

TEST(SealedEngine, ANativeStackOverflowIsToldAndEndsOnlyItsProgram) {
    ScriptHost::SealedEngine engine;
    for (const char* formula :
         {"(() => { let a = []; for (let i = 0; i < 1e6; ++i) a = [a]; return a.toString(); })()",
          "(() => { let p = {}; for (let i = 0; i < 1e6; ++i) p = new Proxy(p, {}); return p.x; "
          "})()"}) {
        EXPECT_EQ(engine.Run(Program({formula}), 1).outcome, Outcome::Overflowed) << formula;
        EXPECT_EQ(engine.Run(Program({"6 * 7"}), 1).text, "42");
    }
    // A script's own recursion is the engine's to stop, as before.
    EXPECT_EQ(engine.Run(Program({"(function f() { return f() + 1; })()"}), 1).text, "0");
}

TEST(SealedEngine, RunsNothingWhenItCannotBeSealed) {
    for (const char* seal : {"(function () { throw new Error('no'); })", "(function () {})",
                             "this is no script", "42"}) {
        ScriptHost::SealedEngine engine({}, seal);
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto result = engine.Run("globalThis.opened = 1; 'ran'", 1);
            EXPECT_EQ(result.outcome, Outcome::Unsealed) << seal;
            EXPECT_NE(result.text, "ran");
        }
    }
}

// What the formula process does with what it reads: each program in turn, on through one that
// spoils the engine, and no further than an overflow or an engine that cannot be sealed.
TEST(SealedEngine, ServesProgramsInTurnUntilOneEndsItsThread) {
    const auto serve = [](ScriptHost::SealedEngine& engine, QStringList formulas) {
        std::vector<std::pair<Outcome, QString>> answers;
        engine.Serve(
            [&]() -> std::optional<ScriptHost::SealedEngine::Program> {
                if (formulas.isEmpty()) {
                    return std::nullopt;
                }
                return ScriptHost::SealedEngine::Program{Program({formulas.takeFirst()}), 1};
            },
            [&](const ScriptHost::ScriptResult& result, qint64 cells) {
                EXPECT_EQ(cells, result.outcome == Outcome::Unsealed ? 0 : 1);
                answers.emplace_back(result.outcome, result.text);
                return true;
            });
        return std::pair(answers, formulas.size());
    };
    using Answers = std::vector<std::pair<Outcome, QString>>;

    const QString overflow =
        "(() => { let a = []; for (let i = 0; i < 1e6; ++i) a = [a]; return a.toString(); })()";
    ScriptHost::SealedEngine engine;
    EXPECT_EQ(
        serve(engine, {"6 * 7", "(() => { for (;;); })()", "Math.max(...[3, 4])", overflow, "1"}),
        std::pair(Answers{{Outcome::Completed, "42"},
                          {Outcome::Interrupted, "Script was terminated."},
                          {Outcome::Completed, "4"},
                          {Outcome::Overflowed, "The formula overflowed the stack."}},
                  qsizetype{1}));

    ScriptHost::SealedEngine unsealed({}, "(function () {})");
    EXPECT_EQ(serve(unsealed, {"1", "2"}),
              std::pair(Answers{{Outcome::Unsealed, "The formula engine could not be sealed."}},
                        qsizetype{2}));
}

// Each cell has its second from its own start, so a runaway late in a program costs one second.
TEST(SealedEngine, ARunawayCostsTheTimeOfOneCell) {
    ScriptHost::SealedEngine engine;
    QStringList cells(64, "1");
    cells[0] = "(() => { const end = Date.now() + 600; while (Date.now() < end); return 2; })()";
    cells[1] = cells[0];
    EXPECT_EQ(engine.Run(Program(cells), 64).text.left(4), "2,2,");

    cells[1] = "(() => { for (;;); })()";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(engine.Run(Program(cells), 64).outcome, Outcome::Interrupted);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// With a seal that closes nothing, the pool alone keeps equations apart: a key's programs share
// its engine and no other key's do, and a key whose program failed, or that made room for others,
// starts over in a fresh one.
TEST(EnginePool, NoKeysProgramRunsWhereAnotherKeysHasRun) {
    ScriptHost::EnginePool pool({}, "(function () { return () => {}; })", 2);
    const auto run = [&](const char* key, const char* program) {
        return pool.For(key).Run(program, 1).text;
    };
    EXPECT_EQ(run("a", "this.kept = 'a'; kept"), "a");
    EXPECT_EQ(run("b", "typeof kept"), "undefined");
    EXPECT_EQ(run("a", "kept"), "a");
    EXPECT_EQ(pool.For("a").Run("kept = 'thrown'; throw new Error('no')", 1).outcome,
              Outcome::Failed);
    EXPECT_EQ(run("a", "typeof kept"), "undefined");
    EXPECT_EQ(run("a", "this.kept = 'a'; kept"), "a");
    EXPECT_EQ(run("c", "typeof kept"), "undefined");
    EXPECT_EQ(run("b", "typeof kept"), "undefined");
    EXPECT_EQ(run("a", "typeof kept"), "undefined");
    EXPECT_EQ(pool.Made(), 5);
}

}  // namespace
}  // namespace Quorvalette::Testing
