/*
 * Runs scripts one at a time under a time limit and turns codes and exceptions into a
 * ScriptResult. init() builds the runtime and context that runScript() needs. A script's promise
 * continuations are queued by promiseContinuationCallback() while it runs, and DrainTasks() calls
 * them afterwards, still under the watchdog. Each run ends by clearing the exception, the queue
 * and the unreferenced handles, so that the next starts without them.
 */
#include "jshost/ScriptHost.hpp"

#include "jshost/Native.hpp"

namespace ScriptHost {
namespace {

using namespace Hosting;
using namespace Hosting::Native;
using Outcome = ScriptResult::Outcome;

bool Fails(Code code) {
    return code != Code::NoError;
}

/// Up to the first NUL; empty when the value is no string.
std::optional<QString> TextOf(Value value) {
    const QChar* characters = nullptr;
    UIntPtr length = 0;
    if (Fails(JsStringToPointer(value, characters, length))) {
        return std::nullopt;
    }
    // Copies the characters, which last only as long as the handle; JsIdle drops that at the end
    // of the run.
    return QString(characters);
}

QString TakeErrorMessage() {
    Value exception;
    if (Fails(JsGetAndClearException(exception))) {
        return "failed to get and clear exception";
    }
    PropertyId name;
    if (Fails(JsGetPropertyIdFromName("message", name))) {
        return "failed to get error message id";
    }
    Value message;
    // Refused when the script threw a primitive: `throw 1` gives this text, while `throw {}` gets
    // as far as TextOf(), which finds undefined instead of a string.
    if (Fails(JsGetProperty(exception, name, message))) {
        return "failed to get error message";
    }
    return TextOf(message).value_or("failed to convert error message");
}

/// An exception left pending would refuse every later call.
void ClearException() {
    Value ignored;
    JsGetAndClearException(ignored);
}

}  // namespace

ScriptHost::ScriptHost(std::function<void()> stuck, Watchdog* watchdog)
    : ownWatchdog_(watchdog != nullptr ? nullptr
                                       : std::make_unique<Watchdog>([] {}, std::move(stuck))),
      watchdog_(watchdog != nullptr ? watchdog : ownWatchdog_.get()) {}

ScriptHost::~ScriptHost() {
    DisposeRuntime();
}

QString ScriptHost::init() {
    // Makes a second init() start afresh, also after one that failed halfway and left a runtime
    // behind.
    DisposeRuntime();
    using enum JavaScriptRuntimeAttributes;
    // runScript() needs both attributes: without the first the time limit could not disable
    // execution, and without the second JsIdle would refuse to drop handles.
    if (Fails(JsCreateRuntime(AllowScriptInterrupt | EnableIdleProcessing, nullptr, runtime_))) {
        return "failed to create runtime.";
    }
    if (Fails(JsCreateContext(runtime_, context_))) {
        return "failed to create execution context.";
    }
    if (Fails(JsSetCurrentContext(context_))) {
        return "failed to set current context.";
    }
    if (Fails(JsSetPromiseContinuationCallback(promiseContinuationCallback,
                                               reinterpret_cast<IntPtr>(this)))) {
        return "failed to setup callback for ES6 Promise";
    }
    if (Fails(JsProjectWinRTNamespace("Windows"))) {
        return "failed to project windows namespace.";
    }
    if (Fails(JsStartDebugging())) {
        return "failed to start debugging.";
    }
    return "NoError";
}

ScriptResult ScriptHost::runScript(const QString& script, std::chrono::nanoseconds limit,
                                   std::optional<std::chrono::nanoseconds> step) {
    // The current context belongs to the thread, and another host on it may have set its own or
    // cleared it since.
    JsSetCurrentContext(context_);
    ScriptResult result;
    watchdog_->Arm(limit, step, [this] { JsDisableRuntimeExecution(runtime_); });
    try {
        result = RunUnwatched(script);
    } catch (const std::bad_alloc&) {
        result = {Outcome::Exhausted, "scripthost: out of memory"};
    } catch (const std::exception& failure) {
        result = {Outcome::Failed,
                  QString("scripthost: fatal error: internal error: ") + failure.what()};
    }
    // The limit wins over whatever the script returned: even a result that was completed is
    // replaced once execution has been disabled.
    if (watchdog_->Disarm()) {
        // While execution is disabled this drops the tasks, which must not spoil the next script.
        DrainTasks();
        // Left disabled, the runtime would refuse every later script with InDisabledState.
        JsEnableRuntimeExecution(runtime_);
        result = {Outcome::Interrupted, "Script was terminated."};
    }
    ClearException();
    // No continuation outlives the script that queued it.
    DropTasks();
    unsigned nextIdleTick = 0;
    // Must follow DropTasks(), as only handles without references go. The completion value, its
    // string and the globals fetched for tasks were never counted and go here too.
    JsIdle(nextIdleTick);
    return result;
}

void ScriptHost::promiseContinuationCallback(Value task, IntPtr callbackState) {
    unsigned count = 0;
    // Called in the middle of the script, so it only queues. The reference keeps the task's handle
    // until DrainTasks() or DropTasks() releases it.
    if (!Fails(JsAddRef(task, count))) {
        reinterpret_cast<ScriptHost*>(callbackState)->taskQueue_.push_back(task);
    }
}

ScriptResult ScriptHost::RunUnwatched(const QString& script) {
    const Cookie cookie = std::exchange(currentSourceContext_, currentSourceContext_ + 1);
    Value completion;
    if (const Code code = JsRunScript(script, cookie, "", completion); Fails(code)) {
        // A terminated script also comes here as Failed, with no exception to fetch; runScript()
        // then replaces the result with Interrupted.
        ScriptResult failure{code == Code::ScriptCompile ? Outcome::SyntaxError : Outcome::Failed,
                             TakeErrorMessage()};
        // What a script that threw queued still belongs to it, and runs within its time.
        DrainTasks();
        return failure;
    }
    DrainTasks();

    Value string;
    if (Fails(JsConvertValueToString(completion, string))) {
        return {Outcome::Failed, "failed to convert value to string."};
    }
    if (const auto text = TextOf(string)) {
        return {Outcome::Completed, *text};
    }
    return {Outcome::Failed, "failed to convert return value."};
}

void ScriptHost::DrainTasks() {
    // A task may queue more, which go to the back: if A and B wait and A queues C, the order is A,
    // B, C. An endless chain stops at the time limit, since JsCallFunction then refuses and
    // nothing new is queued.
    while (!taskQueue_.empty()) {
        const Value task = taskQueue_.front();
        taskQueue_.pop_front();
        Value global;
        Value ignored;
        JsGetGlobalObject(global);
        // The one argument is `this`; the task itself gets none.
        JsCallFunction(task, &global, 1, ignored);
        // What a task throws does not change the script's result, but left pending it would keep
        // the next task from running.
        ClearException();
        task.Release();
    }
}

void ScriptHost::DropTasks() {
    for (const Value task : std::exchange(taskQueue_, {})) {
        task.Release();
    }
}

void ScriptHost::DisposeRuntime() {
    // The tasks need no release, as their handles go with the realm.
    taskQueue_.clear();
    context_ = JavaScriptContext::Invalid();
    // JsDisposeRuntime refuses with RuntimeInUse while one of the runtime's contexts is current.
    JsSetCurrentContext(context_);
    JsDisposeRuntime(std::exchange(runtime_, {}));
}

}  // namespace ScriptHost
