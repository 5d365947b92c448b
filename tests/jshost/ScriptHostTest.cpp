/*
 * Runs scripts through ScriptHost and checks the outcome and text it reports for values, thrown
 * errors, syntax errors and runaways. Every test in the fixture starts from a fresh host on which
 * init has succeeded. Many tests follow a failing script with a simple sum on the same host, since
 * a pending exception or a leftover continuation would show only in the next run. Promise
 * continuations belong to the run that queued them and are finished or interrupted before it
 * returns.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "jshost/ScriptHost.hpp"
#include "support/Printers.hpp"

namespace Quorvalette::Testing {
namespace {

using Outcome = ScriptHost::ScriptResult::Outcome;

class ScriptHostTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(host.init(), "NoError"); }
    QString Text(const QString& script) { return host.runScript(script).text; }

    ScriptHost::ScriptHost host;
};

TEST_F(ScriptHostTest, ReportsEveryOutcomeAndWorksAfterwards) {
    const struct {
        const char* script;
        Outcome outcome;
        const char* text;
    } cases[] = {
        {"[0.25, -3, 1e-7, 0/0, 1/0, undefined].toString();", Outcome::Completed,
         "0.25,-3,1e-7,NaN,Infinity,"},
        {"", Outcome::Completed, "undefined"},
        {"'cut\\0 here'", Outcome::Completed, "cut"},
        {"new SyntaxError('a value')", Outcome::Completed, "SyntaxError: a value"},
        {"throw new Error('mine')", Outcome::Failed, "mine"},
        {"throw {}", Outcome::Failed, "failed to convert error message"},
        {"throw 5", Outcome::Failed, "failed to get error message"},
        {"throw {get message() { throw 1; }}", Outcome::Failed, "failed to get error message"},
        {"({toString() { throw 1; }})", Outcome::Failed, "failed to convert value to string."},
        {"(function f() { return 1 + f(); })()", Outcome::Failed,
         "Maximum call stack size exceeded."},
    };
    // Only a throw makes a script fail: an Error that is merely the result completes and is turned
    // into text. When something without a usable message is thrown, the text names the step that
    // went wrong: {} has a message that is undefined, while 5 is no object to read one from.
    for (const auto& c : cases) {
        const auto result = host.runScript(c.script);
        EXPECT_EQ(result.outcome, c.outcome) << c.script;
        EXPECT_EQ(result.text, c.text) << c.script;
        EXPECT_EQ(Text("1 + 1"), "2") << "after " << c.script;
    }
}

TEST_F(ScriptHostTest, KnowsASyntaxErrorHoweverItIsWorded) {
    // Some of these consist of valid tokens and are still refused before running, such as "1 = 2"
    // or a second let of one name. Only the outcome is fixed; the wording just must not be empty.
    for (const char* script : {"(1", "1 2", "1 +", "--1", "1--2", "1++", "1 = 2", "1.5.5", "2x",
                               "'open", "/* open", "break", "let a; let a;", "§"}) {
        const auto result = host.runScript(script);
        EXPECT_EQ(result.outcome, Outcome::SyntaxError)
            << script << ": " << qPrintable(result.text);
        EXPECT_FALSE(result.text.isEmpty()) << script;
    }
}

TEST_F(ScriptHostTest, GlobalsLastUntilTheNextInitAndStayInTheirHost) {
    Text("var kept = 7");
    {
        ScriptHost::ScriptHost other;
        // Without init there is no engine state to run in, and the host answers with an error text
        // instead of crashing.
        EXPECT_EQ(other.runScript("1").text, "failed to get and clear exception");
        other.init();
        EXPECT_EQ(other.runScript("typeof kept").text, "undefined");
    }
    EXPECT_EQ(Text("kept"), "7");
    EXPECT_EQ(host.init(), "NoError");
    EXPECT_EQ(Text("typeof kept"), "undefined");
}

TEST_F(ScriptHostTest, ContinuesPromisesAfterTheScriptWithoutTheEventLoop) {
    bool spun = false;
    QObject context;
    // Queued calls are delivered by the event loop alone, so spun would turn true if the host
    // processed events while it waits for promises.
    QMetaObject::invokeMethod(
        &context, [&] { spun = true; }, Qt::QueuedConnection);

    // The result is turned into text after the continuations: "script" is logged first, then 1;
    // the throw of 2 skips one step, and 2 and 3 are joined as "2+3".
    EXPECT_EQ(Text(R"(var log = [];
        Promise.resolve(1).then(v => { log.push(v); throw 2; }).then(() => log.push("skipped"))
            .catch(v => Promise.all([v, Promise.race([3])])).then(all => log.push(all.join("+")));
        log.push("script"); log)"),
              "script,1,2+3");
    EXPECT_FALSE(spun);

    // What a script queued runs within its own time, also when it threw, and never later.
    Text("log = []; Promise.resolve().then(() => log.push('late')); throw new Error('x')");
    EXPECT_EQ(Text("log.push('next'); log"), "late,next");
}

// An error made where no script was entered, thrown at the top, is no syntax error: the
// continuation queued before it runs in its own script's time and not in the next one's.
TEST_F(ScriptHostTest, TellsAScriptThatThrewFromOneThatDidNotCompile) {
    Text("var made; Promise.resolve().then(() => { made = new Error('made in a continuation'); })");
    const auto thrown = host.runScript("throw made");
    EXPECT_EQ(thrown.outcome, Outcome::Failed);
    EXPECT_EQ(thrown.text, "made in a continuation");
    // Each continuation queues the next, so draining the queue has no end and the time limit has
    // to stop it, though the script itself threw at once.
    EXPECT_EQ(host.runScript("Promise.resolve().then(function spin() { "
                             "Promise.resolve().then(spin); }); throw made")
                  .outcome,
              Outcome::Interrupted);
    // Nothing of a script that does not compile is run, so the endless continuation is not even
    // queued.
    EXPECT_EQ(host.runScript("Promise.resolve().then(() => { for (;;); }); 1 +").outcome,
              Outcome::SyntaxError);
    EXPECT_EQ(host.runScript("6 * 7").outcome, Outcome::Completed);
}

TEST_F(ScriptHostTest, ScriptsSeeTheLanguageAndNothingElse) {
    // The in operator also finds inherited names and names that are not enumerable, which a
    // listing of keys would miss.
    EXPECT_EQ(Text(R"(["Windows", "Qt", "console", "print", "gc", "XMLHttpRequest", "require",
        "qsTr", "realm", "enqueue", "setTimeout"].filter(name => name in this))"),
              "");
}

TEST_F(ScriptHostTest, ABuiltInCallThatNoInterruptionWouldEndIsRefused) {
    for (const char* script :
         {"Array(2e9).fill(1)", "Math.max(...new Array(2e9))", "'1'.repeat(1e9)", "'1'.padEnd(1e9)",
          "new Int8Array(1e9).reverse()"}) {
        EXPECT_EQ(Text(script), "Too long") << script;
    }
    EXPECT_EQ(Text("Array(2).fill('ab'.repeat(2)).concat(Array.from('c'))"), "abab,abab,c");
    EXPECT_EQ(Text("[] instanceof Array && Array.isArray(Array(1))"), "true");
    // The limits stand as the built-ins did, unlisted.
    EXPECT_EQ(Text("let keys = []; for (const key in 'ab') keys.push(key); keys"), "0,1");
}

TEST(Watchdog, DoesNotCountTimeInWhichTheThreadCouldNotWork) {
    ScriptHost::Watchdog watchdog([] {});
    watchdog.Arm(std::chrono::milliseconds(100));
    // Sleeping for 200 ms outlasts the limit of 100 ms on the clock but uses hardly any processor
    // time, so Disarm has to report that the limit was not reached.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(watchdog.Disarm());
}

class RunawayTest : public ScriptHostTest, public testing::WithParamInterface<const char*> {};

TEST_P(RunawayTest, IsInterruptedAndLeavesNothingBehind) {
    EXPECT_EQ(host.runScript(GetParam()).outcome, Outcome::Interrupted);
    // Gives work left in the event queue a chance to run before the host is used again.
    QCoreApplication::processEvents();
    EXPECT_EQ(Text("6 * 7"), "42");
}

// The loops sit where a limit is easily missed: inside a try that would catch an ordinary
// exception, in the conversion of the result to text, and in continuations, alone or behind a
// script that itself has no end.
INSTANTIATE_TEST_SUITE_P(Scripts, RunawayTest,
                         testing::Values("for (;;) try { for (;;); } catch (e) {}",
                                         "({toString() { for (;;); }})",
                                         "(function again() { Promise.resolve().then(again); })()",
                                         "Promise.resolve().then(() => { for (;;); }); for (;;);"));

}  // namespace
}  // namespace Quorvalette::Testing
