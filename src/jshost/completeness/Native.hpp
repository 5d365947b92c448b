/*
 * Declares entry points that return a Code and hand their results back through reference
 * parameters, which come last. Handles.cpp wraps many of them in methods, with Ask where there is
 * a result and ThrowIfError where there is none. The inline functions at the end answer kNoMeans
 * at once: they read no argument and write no result, so a caller must look at the code before it
 * uses an out parameter.
 */
#pragma once

#include "jshost/Native.hpp"

// A declaration is enough here, since QObject appears only as a pointer and QVariant only by
// reference. Code that makes or reads a QVariant must include its header itself.
class QObject;
class QVariant;

// The rest of the engine's entry points, which the host never calls. They make the binding whole,
// and its tests keep them working, but nothing on the way from a formula to its result runs them.
namespace ScriptHost::Hosting::Native {

// Runtimes.
Code JsCollectGarbage(JavaScriptRuntime runtime);
// Gives the largest UIntPtr, for no limit.
Code JsGetRuntimeMemoryLimit(JavaScriptRuntime runtime, UIntPtr& limit);
// May be asked from a thread other than the runtime's own; most others here may not count on that.
Code JsIsRuntimeExecutionDisabled(JavaScriptRuntime runtime, bool& disabled);

// Contexts. Each lasts as long as its runtime, and its values are of no use in another.
Code JsGetCurrentContext(JavaScriptContext& context);
Code JsGetRuntime(JavaScriptContext context, JavaScriptRuntime& runtime);
Code JsContextAddRef(JavaScriptContext context, unsigned& count);
// Fails when the count is already 0.
Code JsContextRelease(JavaScriptContext context, unsigned& count);
// Looks the object up in the current context, so that context must be the object's own.
Code JsGetContextOfObject(Value object, JavaScriptContext& context);
Code JsGetContextData(JavaScriptContext context, IntPtr& data);
// Replaces the earlier number and calls nothing, so whoever set a pointer here must release what
// it points to.
Code JsSetContextData(JavaScriptContext context, IntPtr data);

// This one succeeds and exposes nothing, as JsProjectWinRTNamespace does.
Code JsSetProjectionEnqueueCallback(JavaScriptProjectionEnqueueCallback callback, IntPtr context);

// Scripts.
Code JsParseScript(const QString& script, Cookie sourceContext, const QString& sourceUrl,
                   Value& result);
Code JsHasException(bool& hasException);
// Leaves the value pending in the current context, where JsHasException finds it, and replaces one
// already there.
Code JsSetException(Value exception);

// Values.
Code JsGetUndefinedValue(Value& value);
Code JsGetNullValue(Value& value);
Code JsGetTrueValue(Value& value);
Code JsGetFalseValue(Value& value);
Code JsGetValueType(Value value, JavaScriptValueType& type);
Code JsBoolToBoolean(bool value, Value& result);
Code JsBooleanToBool(Value value, bool& result);
Code JsDoubleToNumber(double value, Value& result);
Code JsIntToNumber(int value, Value& result);
Code JsNumberToDouble(Value value, double& result);
Code JsNumberToInt(Value value, int& result);
Code JsGetStringLength(Value value, int& length);
// The length counts QChar units, not bytes or whole characters.
Code JsPointerToString(const QChar* value, UIntPtr stringLength, Value& stringValue);
Code JsConvertValueToBoolean(Value value, Value& result);
Code JsConvertValueToNumber(Value value, Value& result);
Code JsConvertValueToObject(Value value, Value& result);
Code JsVariantToValue(const QVariant& variant, Value& value);
Code JsValueToVariant(Value object, QVariant& variant);
Code JsEquals(Value left, Value right, bool& result);
Code JsStrictEquals(Value left, Value right, bool& result);
Code JsCreateSymbol(Value description, Value& result);

// Property identifiers.
Code JsGetPropertyNameFromId(PropertyId id, QString& name);
Code JsGetPropertyIdFromSymbol(Value symbol, PropertyId& id);
Code JsGetSymbolFromPropertyId(PropertyId id, Value& symbol);
// An identifier comes from a name or from a symbol. The type tells which, and so whether to go on
// with JsGetPropertyNameFromId or JsGetSymbolFromPropertyId.
Code JsGetPropertyIdType(PropertyId id, JavaScriptPropertyIdType& type);

// Objects.
Code JsCreateObject(Value& object);
Code JsCreateArray(unsigned length, Value& array);
Code JsGetPrototype(Value object, Value& prototype);
Code JsSetPrototype(Value object, Value prototype);
Code JsInstanceOf(Value object, Value constructor, bool& result);
Code JsGetExtensionAllowed(Value object, bool& allowed);
Code JsPreventExtension(Value object);
Code JsGetOwnPropertyDescriptor(Value object, PropertyId id, Value& descriptor);
Code JsGetOwnPropertyNames(Value object, Value& names);
Code JsGetOwnPropertySymbols(Value object, Value& symbols);
Code JsHasProperty(Value object, PropertyId id, bool& result);
Code JsSetProperty(Value object, PropertyId id, Value value, bool useStrictRules);
// The result is a script value, while that of JsDefineProperty is a C++ bool.
Code JsDeleteProperty(Value object, PropertyId id, bool useStrictRules, Value& result);
Code JsDefineProperty(Value object, PropertyId id, Value descriptor, bool& result);
// Takes the index as a script value, so a number first goes through JsIntToNumber.
Code JsHasIndexedProperty(Value object, Value index, bool& result);
Code JsGetIndexedProperty(Value object, Value index, Value& value);
Code JsSetIndexedProperty(Value object, Value index, Value value);
Code JsDeleteIndexedProperty(Value object, Value index);

// External data. A finalizer runs when the runtime is disposed.
Code JsCreateExternalObject(IntPtr data, JavaScriptObjectFinalizeCallback finalizeCallback,
                            Value& object);
Code JsHasExternalData(Value object, bool& result);
Code JsGetExternalData(Value object, IntPtr& data);
Code JsSetExternalData(Value object, IntPtr data);
Code JsHasIndexedPropertiesExternalData(Value object, bool& result);

// Functions. The first argument of a call is `this`.
Code JsConstructObject(Value function, const Value* arguments, std::uint16_t argumentCount,
                       Value& result);
Code JsCreateFunction(JavaScriptNativeFunction nativeFunction, IntPtr externalData,
                      Value& function);
// The name is a script value, not a QString; JsPointerToString makes one.
Code JsCreateNamedFunction(Value name, JavaScriptNativeFunction nativeFunction,
                           IntPtr callbackState, Value& function);

// Errors.
Code JsCreateError(Value message, Value& error);
Code JsCreateRangeError(Value message, Value& error);
Code JsCreateReferenceError(Value message, Value& error);
Code JsCreateSyntaxError(Value message, Value& error);
Code JsCreateTypeError(Value message, Value& error);
Code JsCreateURIError(Value message, Value& error);

// Buffers.
Code JsCreateArrayBuffer(unsigned byteLength, Value& result);
/// Without a buffer the array gets one of its own.
Code JsCreateTypedArray(JavaScriptTypedArrayType arrayType, Value arrayBuffer, unsigned byteOffset,
                        unsigned elementLength, Value& result);
// Offset and length are both in bytes, whereas JsCreateTypedArray takes its length in elements.
Code JsCreateDataView(Value arrayBuffer, unsigned byteOffset, unsigned byteLength, Value& result);
// Reports the length in bytes, not in the elements with which the array was made: an array of four
// 8-byte elements gives 32.
Code JsGetTypedArrayInfo(Value typedArray, JavaScriptTypedArrayType& arrayType, Value& arrayBuffer,
                         unsigned& byteOffset, unsigned& byteLength);

// The engine lets nobody at its heap, its byte code or the memory of its buffers, and is given no
// object of the application.
inline Code JsGetRuntimeMemoryUsage(JavaScriptRuntime, UIntPtr&) {
    return kNoMeans;
}
// Refuses every limit, in keeping with JsGetRuntimeMemoryLimit, which reports none.
inline Code JsSetRuntimeMemoryLimit(JavaScriptRuntime, UIntPtr) {
    return kNoMeans;
}
// The callback is not stored, so it is never called; a caller must not wait for it. This holds for
// the two collection callbacks below as well.
inline Code JsSetRuntimeMemoryAllocationCallback(JavaScriptRuntime, IntPtr,
                                                 JavaScriptMemoryAllocationCallback) {
    return kNoMeans;
}
inline Code JsSetRuntimeBeforeCollectCallback(JavaScriptRuntime, IntPtr,
                                              JavaScriptBeforeCollectCallback) {
    return kNoMeans;
}
inline Code JsSetObjectBeforeCollectCallback(Value, IntPtr, JavaScriptObjectBeforeCollectCallback) {
    return kNoMeans;
}
// The size keeps the value the caller gave it, which is therefore not the length of anything
// written.
inline Code JsSerializeScript(const QString&, std::byte*, std::uint64_t&) {
    return kNoMeans;
}
inline Code JsParseSerializedScript(const QString&, const std::byte*, Cookie, const QString&,
                                    Value&) {
    return kNoMeans;
}
// Does not fall back on the script's text, although it is given: nothing runs. JsRunScript is the
// way to run text.
inline Code JsRunSerializedScript(const QString&, const std::byte*, Cookie, const QString&,
                                  Value&) {
    return kNoMeans;
}
// Neither callback is called. What the unload callback would have released therefore stays with
// the caller, as it does for JsRunSerializedScriptWithCallback.
inline Code JsParseSerializedScriptWithCallback(JavaScriptSerializedScriptLoadSourceCallback,
                                                JavaScriptSerializedScriptUnloadCallback,
                                                const std::byte*, Cookie, const QString&, Value&) {
    return kNoMeans;
}
inline Code JsRunSerializedScriptWithCallback(JavaScriptSerializedScriptLoadSourceCallback,
                                              JavaScriptSerializedScriptUnloadCallback,
                                              const std::byte*, Cookie, const QString&, Value&) {
    return kNoMeans;
}
// Leaves the pointer and the length as they were, so start them at null and 0 if they may be read
// after a failure.
inline Code JsGetArrayBufferStorage(Value, IntPtr&, unsigned&) {
    return kNoMeans;
}
inline Code JsGetTypedArrayStorage(Value, IntPtr&, unsigned&, JavaScriptTypedArrayType&, int&) {
    return kNoMeans;
}
inline Code JsGetDataViewStorage(Value, IntPtr&, unsigned&) {
    return kNoMeans;
}
// The memory is not taken over and the finalizer does not run, so the caller must free the data
// itself.
inline Code JsCreateExternalArrayBuffer(IntPtr, unsigned, JavaScriptObjectFinalizeCallback, IntPtr,
                                        Value&) {
    return kNoMeans;
}
// Here too the data stays the caller's, and the object keeps the elements it had.
inline Code JsSetIndexedPropertiesToExternalData(Value, IntPtr, JavaScriptTypedArrayType,
                                                 unsigned) {
    return kNoMeans;
}
inline Code JsGetIndexedPropertiesExternalData(Value, IntPtr, JavaScriptTypedArrayType&,
                                               unsigned&) {
    return kNoMeans;
}
// The QObject is not touched, so its parent and its lifetime stay as they were.
inline Code JsInspectableToObject(QObject*, Value&) {
    return kNoMeans;
}

}  // namespace ScriptHost::Hosting::Native
