#pragma once

#include <deque>
#include <memory>

#include "jshost/Handles.hpp"
#include "jshost/Watchdog.hpp"

namespace ScriptHost {

struct ScriptResult {
    enum class Outcome {
        Completed,
        SyntaxError,
        Failed,
        Interrupted,
        Exhausted,   ///< The memory ran out.
        Overflowed,  ///< A built-in overflowed the native stack; only SealedEngine tells this.
        Unsealed,    ///< The engine could not be set up or sealed; only SealedEngine tells this.
    };

    Outcome outcome = Outcome::Completed;

    /// The completion value, or else what went wrong.
    QString text;
};

/// Runs scripts in a context that holds the language and nothing else. It never throws, and
/// belongs to the thread that calls init().
class ScriptHost {
public:
    static constexpr std::chrono::seconds kTimeLimit{1};

    /// `stuck` runs on a thread of its own when a script that its time limit interrupted works
    /// on all the same, inside one built-in call. With a `watchdog` of hosts that run one after
    /// another, that one's `stuck` runs instead, and the host makes no thread of its own.
    explicit ScriptHost(std::function<void()> stuck = {}, Watchdog* watchdog = nullptr);
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    /// Starts over with fresh globals. Returns "NoError", or which step failed.
    QString init();

    /// Runs the script and then the promise continuations it queued, also when it threw, for
    /// kTimeLimit at most. None is left for a later script.
    ScriptResult runScript(const QString& script) { return runScript(script, kTimeLimit); }

    /// The same with a limit of its own, of processor time. With a `step`, the script has that
    /// long until each Step() it makes, and `limit` in all.
    ScriptResult runScript(const QString& script, std::chrono::nanoseconds limit,
                           std::optional<std::chrono::nanoseconds> step = std::nullopt);

    /// Called by the running script, through a function that it was given, when it has made a
    /// step of progress.
    void Step() { watchdog_->Step(); }

private:
    static void promiseContinuationCallback(Hosting::JavaScriptValue task,
                                            Hosting::IntPtr callbackState);

    ScriptResult RunUnwatched(const QString& script);
    void DrainTasks();
    void DropTasks();
    void DisposeRuntime();

    Hosting::JavaScriptSourceContext currentSourceContext_;
    Hosting::JavaScriptRuntime runtime_;
    Hosting::JavaScriptContext context_;
    std::deque<Hosting::JavaScriptValue> taskQueue_;
    std::unique_ptr<Watchdog> ownWatchdog_;
    Watchdog* watchdog_;
};

}  // namespace ScriptHost
