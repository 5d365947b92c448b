// The rest of the entry points for runtimes, contexts and scripts.

#include <limits>

#include "jshost/Machine.hpp"
#include "jshost/completeness/Native.hpp"

namespace ScriptHost::Hosting::Native {

using namespace Runtimes;

Code JsCollectGarbage(JavaScriptRuntime runtime) {
    return Attempt([&] {
        for (const auto& realm : Resolve(runtime).realms) {
            // Comes before the collection, so that what the realm lets go of can be collected in
            // the same pass instead of waiting for the next call.
            realm->DropUnreferenced();
            realm->engine.collectGarbage();
        }
    });
}
Code JsGetRuntimeMemoryLimit(JavaScriptRuntime runtime, UIntPtr& limit) {
    // Written before the runtime is looked up, so `limit` is set even when the call fails.
    limit = std::numeric_limits<UIntPtr>::max();
    return Attempt([&] { Resolve(runtime); });
}
Code JsIsRuntimeExecutionDisabled(JavaScriptRuntime runtime, bool& disabled) {
    return Attempt([&] {
        // Found without Resolve, and read under the machine's mutex, because another thread may be
        // changing the flag.
        Machine& machine = FromAnyThread(runtime);
        const std::scoped_lock lock(machine.mutex);
        disabled = machine.disabled;
    });
}
Code JsGetCurrentContext(JavaScriptContext& context) {
    context = HandleOf(Realm::Current());
    return Code::NoError;
}
Code JsGetRuntime(JavaScriptContext context, JavaScriptRuntime& runtime) {
    return Attempt([&] { runtime = Resolve(context).runtime; });
}
Code JsContextAddRef(JavaScriptContext context, unsigned& count) {
    return Attempt([&] { count = ++Resolve(context).references; });
}
Code JsContextRelease(JavaScriptContext context, unsigned& count) {
    return Attempt([&] {
        // Checked before the decrement, so that the count cannot pass below zero.
        Require(Resolve(context).references > 0);
        count = --Resolve(context).references;
    });
}
Code JsGetContextOfObject(Value object, JavaScriptContext& context) {
    return WithRealm([&](Realm& realm) {
        Require(realm.Find(object).value.isObject(), Code::ArgumentNotObject);
        // Find searched the current realm, so that is the one to report.
        context = HandleOf(&realm);
    });
}
Code JsGetContextData(JavaScriptContext context, IntPtr& data) {
    return Attempt([&] { data = Resolve(context).data; });
}
Code JsSetContextData(JavaScriptContext context, IntPtr data) {
    return Attempt([&] { Resolve(context).data = data; });
}
Code JsSetProjectionEnqueueCallback(JavaScriptProjectionEnqueueCallback, IntPtr) {
    return ExposeNothing();
}
Code JsParseScript(const QString& script, Cookie, const QString&, Value& result) {
    return WithRealm([&](Realm& realm) {
        // `new Function` only compiles, so a syntax error such as "1 +" is reported as
        // ScriptCompile without running anything. The comma then discards that function and leaves
        // the arrow, which runs the text when called: for "1 + 2" it returns 3. Written as (0,
        // eval), the call is indirect and runs in the global scope, so a `var` becomes a global
        // variable.
        result = realm.Hold(realm.Apply("script => (new Function(script), () => (0, eval)(script))",
                                        {script}, Code::ScriptCompile));
    });
}
Code JsHasException(bool& hasException) {
    return WithRealm([&](Realm& realm) { hasException = realm.exception.has_value(); });
}
Code JsSetException(Value exception) {
    // Replaces a pending exception, if there is one.
    return WithRealm([&](Realm& realm) { realm.exception = realm.Find(exception).value; });
}

}  // namespace ScriptHost::Hosting::Native
