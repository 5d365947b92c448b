#pragma once

#include <deque>

#include "jshost/Handles.hpp"
#include "jshost/Watchdog.hpp"

namespace ScriptHost {

struct ScriptResult {
    enum class Outcome { Completed, SyntaxError, Failed, Interrupted };

    Outcome outcome = Outcome::Completed;

    /// The completion value, or else what went wrong.
    QString text;
};

/// Runs scripts in a context that holds the language and nothing else. It never throws, and
/// belongs to the thread that calls init().
class ScriptHost {
public:
    static constexpr std::chrono::seconds kTimeLimit{1};

    ScriptHost();
    ~ScriptHost();

    /// Starts over with fresh globals. Returns "NoError", or which step failed.
    QString init();

    /// Runs the script and then the promise continuations it queued, for kTimeLimit at most.
    ScriptResult runScript(const QString& script) { return runScript(script, kTimeLimit); }

    /// A script that freezes every object that the programs run afterwards would share, and
    /// closes the global object to new names but `results`, so that they reach nothing of each
    /// other's.
    static QString SealingScript();

    /// The same with a limit of its own, of processor time.
    ScriptResult runScript(const QString& script, std::chrono::nanoseconds limit);

private:
    static void promiseContinuationCallback(Hosting::JavaScriptValue task,
                                            Hosting::IntPtr callbackState);

    ScriptResult RunUnwatched(const QString& script);
    void DrainTasks();
    void DisposeRuntime();

    Hosting::JavaScriptSourceContext currentSourceContext_;
    Hosting::JavaScriptRuntime runtime_;
    Hosting::JavaScriptContext context_;
    std::deque<Hosting::JavaScriptValue> taskQueue_;
    Watchdog watchdog_;
};

}  // namespace ScriptHost
