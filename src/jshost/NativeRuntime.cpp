// The entry points for runtimes, contexts and scripts.

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "jshost/Realm.hpp"

namespace ScriptHost::Hosting::Native {
namespace {

using Attributes = JavaScriptRuntimeAttributes;

/// What a runtime handle stands for.
struct Machine {
    Attributes attributes = Attributes::None;
    std::thread::id thread = std::this_thread::get_id();

    std::mutex mutex;  ///< Another thread may disable execution.
    bool disabled = false;
    std::vector<std::unique_ptr<Realm>> realms;
};

Machine& FromAnyThread(JavaScriptRuntime runtime) {
    Require(runtime.IsValid());
    return *reinterpret_cast<Machine*>(runtime.handle);
}

Machine& Resolve(JavaScriptRuntime runtime) {
    Machine& machine = FromAnyThread(runtime);
    Require(machine.thread == std::this_thread::get_id(), Code::WrongThread);
    return machine;
}

Realm& Resolve(JavaScriptContext context) {
    Require(context.IsValid());
    Realm& realm = *reinterpret_cast<Realm*>(context.reference);
    Resolve(realm.runtime);
    return realm;
}

JavaScriptContext HandleOf(Realm* realm) {
    return {reinterpret_cast<IntPtr>(realm)};
}

Code SetDisabled(JavaScriptRuntime runtime, bool disabled) {
    return Attempt([&] {
        Machine& machine = FromAnyThread(runtime);
        Require(!disabled || HasFlag(machine.attributes, Attributes::AllowScriptInterrupt),
                Code::CannotDisableExecution);
        const std::scoped_lock lock(machine.mutex);
        machine.disabled = disabled;
        for (const auto& realm : machine.realms) {
            realm->engine.setInterrupted(disabled);
        }
    });
}

Code ExposeNothing() {
    return WithRealm([](Realm&) {});
}

}  // namespace

Code JsCreateRuntime(Attributes attributes, JavaScriptThreadServiceCallback,
                     JavaScriptRuntime& runtime) {
    if (HasFlag(attributes, Attributes::DisableEval)) {
        return kNoMeans;
    }
    auto machine = std::make_unique<Machine>();
    machine->attributes = attributes;
    runtime = {reinterpret_cast<IntPtr>(machine.release())};
    return Code::NoError;
}

Code JsDisposeRuntime(JavaScriptRuntime runtime) {
    return Attempt([&] {
        Machine& machine = Resolve(runtime);
        for (const auto& realm : machine.realms) {
            Require(realm.get() != Realm::Current() && !realm->IsRunning(), Code::RuntimeInUse);
        }
        delete &machine;
    });
}

Code JsCollectGarbage(JavaScriptRuntime runtime) {
    return Attempt([&] {
        for (const auto& realm : Resolve(runtime).realms) {
            realm->DropUnreferenced();
            realm->engine.collectGarbage();
        }
    });
}

Code JsGetRuntimeMemoryLimit(JavaScriptRuntime runtime, UIntPtr& limit) {
    limit = std::numeric_limits<UIntPtr>::max();
    return Attempt([&] { Resolve(runtime); });
}

Code JsDisableRuntimeExecution(JavaScriptRuntime runtime) {
    return SetDisabled(runtime, true);
}

Code JsEnableRuntimeExecution(JavaScriptRuntime runtime) {
    return SetDisabled(runtime, false);
}

Code JsIsRuntimeExecutionDisabled(JavaScriptRuntime runtime, bool& disabled) {
    return Attempt([&] {
        Machine& machine = FromAnyThread(runtime);
        const std::scoped_lock lock(machine.mutex);
        disabled = machine.disabled;
    });
}

Code JsCreateContext(JavaScriptRuntime runtime, JavaScriptContext& newContext) {
    return Attempt([&] {
        Machine& machine = Resolve(runtime);
        const std::scoped_lock lock(machine.mutex);
        Require(!machine.disabled, Code::InDisabledState);
        newContext = HandleOf(machine.realms.emplace_back(std::make_unique<Realm>(runtime)).get());
    });
}

Code JsGetCurrentContext(JavaScriptContext& context) {
    context = HandleOf(Realm::Current());
    return Code::NoError;
}

Code JsSetCurrentContext(JavaScriptContext context) {
    return Attempt([&] { Realm::Current() = context.IsValid() ? &Resolve(context) : nullptr; });
}

Code JsGetRuntime(JavaScriptContext context, JavaScriptRuntime& runtime) {
    return Attempt([&] { runtime = Resolve(context).runtime; });
}

Code JsContextAddRef(JavaScriptContext context, unsigned& count) {
    return Attempt([&] { count = ++Resolve(context).references; });
}

Code JsContextRelease(JavaScriptContext context, unsigned& count) {
    return Attempt([&] {
        Require(Resolve(context).references > 0);
        count = --Resolve(context).references;
    });
}

Code JsGetContextOfObject(Value object, JavaScriptContext& context) {
    return WithRealm([&](Realm& realm) {
        Require(realm.Find(object).value.isObject(), Code::ArgumentNotObject);
        context = HandleOf(&realm);
    });
}

Code JsGetContextData(JavaScriptContext context, IntPtr& data) {
    return Attempt([&] { data = Resolve(context).data; });
}

Code JsSetContextData(JavaScriptContext context, IntPtr data) {
    return Attempt([&] { Resolve(context).data = data; });
}

Code JsSetPromiseContinuationCallback(JavaScriptPromiseContinuationCallback callback,
                                      IntPtr callbackState) {
    return WithRealm([&](Realm& realm) {
        Require(callback != nullptr, Code::NullArgument);
        realm.continuePromise = [=](Value task) { callback(task, callbackState); };
    });
}

Code JsIdle(unsigned& nextIdleTick) {
    return WithRealm([&](Realm& realm) {
        Require(HasFlag(Resolve(realm.runtime).attributes, Attributes::EnableIdleProcessing),
                Code::IdleNotEnabled);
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

Code JsSetProjectionEnqueueCallback(JavaScriptProjectionEnqueueCallback, IntPtr) {
    return ExposeNothing();
}

Code JsParseScript(const QString& script, Cookie, const QString&, Value& result) {
    return WithRealm([&](Realm& realm) {
        result = realm.Hold(realm.Apply("script => (new Function(script), () => (0, eval)(script))",
                                        {script}, Code::ScriptCompile));
    });
}

Code JsRunScript(const QString& script, Cookie, const QString& sourceUrl, Value& result) {
    return WithRealm([&](Realm& realm) { result = realm.Hold(realm.Run(script, sourceUrl)); });
}

Code JsHasException(bool& hasException) {
    return WithRealm([&](Realm& realm) { hasException = realm.exception.has_value(); });
}

Code JsGetAndClearException(Value& exception) {
    return WithRealm([&](Realm& realm) {
        Require(realm.exception.has_value());
        exception = realm.Hold(*std::exchange(realm.exception, std::nullopt));
    });
}

Code JsSetException(Value exception) {
    return WithRealm([&](Realm& realm) { realm.exception = realm.Find(exception).value; });
}

}  // namespace ScriptHost::Hosting::Native
