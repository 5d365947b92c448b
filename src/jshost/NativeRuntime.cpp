// The entry points for runtimes, contexts and scripts that the host calls.

#include <limits>

#include "jshost/Machine.hpp"

namespace ScriptHost::Hosting::Native {

using namespace Runtimes;

Code JsCreateRuntime(Attributes attributes, JavaScriptThreadServiceCallback,
                     JavaScriptRuntime& runtime) {
    if (HasFlag(attributes, Attributes::DisableEval)) {
        return kNoMeans;
    }
    auto machine = std::make_unique<Machine>();
    machine->attributes = attributes;
    // The handle owns the machine from here on, and JsDisposeRuntime deletes it.
    runtime = {reinterpret_cast<IntPtr>(machine.release())};
    return Code::NoError;
}

Code JsDisposeRuntime(JavaScriptRuntime runtime) {
    return Attempt([&] {
        Machine& machine = Resolve(runtime);
        for (const auto& realm : machine.realms) {
            // Looking at this thread's current context is enough, since JsSetCurrentContext takes
            // a context only on the thread of its runtime. All realms are checked before the
            // delete, so a refusal leaves the runtime whole.
            Require(realm.get() != Realm::Current() && !realm->IsRunning(), Code::RuntimeInUse);
        }
        delete &machine;
    });
}

Code JsDisableRuntimeExecution(JavaScriptRuntime runtime) {
    return SetDisabled(runtime, true);
}

Code JsEnableRuntimeExecution(JavaScriptRuntime runtime) {
    return SetDisabled(runtime, false);
}

Code JsCreateContext(JavaScriptRuntime runtime, JavaScriptContext& newContext) {
    return Attempt([&] {
        Machine& machine = Resolve(runtime);
        const std::scoped_lock lock(machine.mutex);
        // A realm added now would start uninterrupted, although its runtime is disabled.
        Require(!machine.disabled, Code::InDisabledState);
        // The Realm's constructor runs script and may refuse; the list is then unchanged and
        // newContext unwritten.
        newContext = HandleOf(machine.realms.emplace_back(std::make_unique<Realm>(runtime)).get());
    });
}

Code JsSetCurrentContext(JavaScriptContext context) {
    // An invalid handle leaves the thread without a context, which must happen before the current
    // one's runtime can be disposed of.
    return Attempt([&] { Realm::Current() = context.IsValid() ? &Resolve(context) : nullptr; });
}

Code JsSetPromiseContinuationCallback(JavaScriptPromiseContinuationCallback callback,
                                      IntPtr callbackState) {
    return WithRealm([&](Realm& realm) {
        Require(callback != nullptr, Code::NullArgument);
        // The task arrives with no reference counted. A callback that keeps it must call JsAddRef,
        // or the next JsIdle drops it.
        realm.continuePromise = [=](Value task) { callback(task, callbackState); };
    });
}

Code JsIdle(unsigned& nextIdleTick) {
    return WithRealm([&](Realm& realm) {
        Require(HasFlag(Resolve(realm.runtime).attributes, Attributes::EnableIdleProcessing),
                Code::IdleNotEnabled);
        // Refuses with RuntimeInUse inside a callback from script, where callers further up may
        // still use handles that they never counted.
        realm.DropUnreferenced();
        nextIdleTick = std::numeric_limits<unsigned>::max();
    });
}

Code JsStartDebugging() {
    return ExposeNothing();
}

Code JsProjectWinRTNamespace(const QString&) {
    return ExposeNothing();
}

Code JsRunScript(const QString& script, Cookie, const QString& sourceUrl, Value& result) {
    // The cookie is not used. The result has no reference yet, so it lasts until the next JsIdle
    // unless JsAddRef is called.
    return WithRealm([&](Realm& realm) { result = realm.Hold(realm.Run(script, sourceUrl)); });
}

Code JsGetAndClearException(Value& exception) {
    return WithRealm([&](Realm& realm) {
        // With nothing pending the code is InvalidArgument, which callers that only want a clear
        // state can ignore.
        Require(realm.exception.has_value());
        exception = realm.Hold(*std::exchange(realm.exception, std::nullopt));
    });
}

}  // namespace ScriptHost::Hosting::Native
