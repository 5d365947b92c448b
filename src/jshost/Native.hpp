#pragma once

#include "jshost/Handles.hpp"

// The entry points of the engine that the host calls, laid over QJSEngine. They return a code and
// never throw; their reference arguments are their results. The binding's other entry points are
// in completeness/, which a reader of the formula path can skip.
namespace ScriptHost::Hosting::Native {

using Code = JavaScriptErrorCode;
using Value = JavaScriptValue;
using PropertyId = JavaScriptPropertyId;
using Cookie = JavaScriptSourceContext;

/// What the engine refuses to do.
constexpr Code kNoMeans = Code::NotImplemented;

/// Throws the JavaScriptException that belongs to any code but NoError.
void ThrowIfError(Code error);

/// Calls an entry point whose last argument is its result, and throws for any code but NoError.
template <typename Result, typename EntryPoint, typename... Arguments>
Result Ask(EntryPoint entryPoint, const Arguments&... arguments) {
    Result result{};
    ThrowIfError(entryPoint(arguments..., result));
    return result;
}

// Runtimes. The engine does no background work, so it never calls a thread service; it cannot
// forbid eval, and refuses DisableEval as NotImplemented.
Code JsCreateRuntime(JavaScriptRuntimeAttributes attributes,
                     JavaScriptThreadServiceCallback threadService, JavaScriptRuntime& runtime);
Code JsDisposeRuntime(JavaScriptRuntime runtime);
Code JsDisableRuntimeExecution(JavaScriptRuntime runtime);
Code JsEnableRuntimeExecution(JavaScriptRuntime runtime);

// Contexts. Each lasts as long as its runtime, and its values are of no use in another.
Code JsCreateContext(JavaScriptRuntime runtime, JavaScriptContext& newContext);
Code JsSetCurrentContext(JavaScriptContext context);
Code JsSetPromiseContinuationCallback(JavaScriptPromiseContinuationCallback callback,
                                      IntPtr callbackState);
Code JsIdle(unsigned& nextIdleTick);

// These succeed and expose nothing: a formula has no business with the platform.
Code JsStartDebugging();
Code JsProjectWinRTNamespace(const QString& namespaceName);

// Scripts. After ScriptException or ScriptCompile nothing else runs until the exception is cleared.
Code JsRunScript(const QString& script, Cookie sourceContext, const QString& sourceUrl,
                 Value& result);
Code JsGetAndClearException(Value& exception);

// Values.
Code JsAddRef(Value reference, unsigned& count);
Code JsRelease(Value reference, unsigned& count);
/// The characters end in a NUL and last as long as the handle.
Code JsStringToPointer(Value value, const QChar*& stringValue, UIntPtr& stringLength);
Code JsConvertValueToString(Value value, Value& result);

// Properties and functions. The first argument of a call is `this`.
Code JsGetPropertyIdFromName(const QString& name, PropertyId& id);
Code JsGetGlobalObject(Value& globalObject);
Code JsGetProperty(Value object, PropertyId id, Value& value);
Code JsCallFunction(Value function, const Value* arguments, std::uint16_t argumentCount,
                    Value& result);

}  // namespace ScriptHost::Hosting::Native
