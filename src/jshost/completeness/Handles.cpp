// The handles' operations that the host never calls, each over one entry point.

#include <stdexcept>
#include <utility>

#include "jshost/completeness/Native.hpp"

namespace ScriptHost::Hosting {
namespace {

using namespace Native;

// Refuses a value that does not fit instead of cutting it down: 2147483647 passes and 2147483648
// throws. std::in_range compares by mathematical value, so a large unsigned number is not mistaken
// for a negative one.
template <typename Integer>
std::int32_t Narrow(Integer value) {
    if (!std::in_range<std::int32_t>(value)) {
        throw std::overflow_error("The value does not fit in 32 bits.");
    }
    return static_cast<std::int32_t>(value);
}

// The entry points count arguments in 16 bits. 65535 arguments pass; 65536 throw here, before the
// engine is called, where the bare cast would have made them 0.
std::uint16_t CountOf(std::span<const Value> arguments) {
    if (!std::in_range<std::uint16_t>(arguments.size())) {
        throw std::out_of_range("arguments");
    }
    return static_cast<std::uint16_t>(arguments.size());
}

}  // namespace

// The hash is the number itself, not a mixture of its bits, so a source context that does not fit
// in 32 bits has no hash and throws std::overflow_error.
std::int32_t JavaScriptSourceContext::GetHashCode() const {
    return Narrow(context);
}

JavaScriptPropertyId JavaScriptPropertyId::FromString(const QString& name) {
    return Ask<JavaScriptPropertyId>(JsGetPropertyIdFromName, name);
}
QString JavaScriptPropertyId::Name() const {
    return Ask<QString>(JsGetPropertyNameFromId, *this);
}
// As for a source context, the hash is the identifier itself and throws when it is too wide.
std::int32_t JavaScriptPropertyId::GetHashCode() const {
    return Narrow(id);
}

Value JavaScriptValue::Undefined() {
    return Ask<Value>(JsGetUndefinedValue);
}
Value JavaScriptValue::Null() {
    return Ask<Value>(JsGetNullValue);
}
Value JavaScriptValue::True() {
    return Ask<Value>(JsGetTrueValue);
}
Value JavaScriptValue::False() {
    return Ask<Value>(JsGetFalseValue);
}
Value JavaScriptValue::GlobalObject() {
    return Ask<Value>(JsGetGlobalObject);
}
Value JavaScriptValue::FromBoolean(bool value) {
    return Ask<Value>(JsBoolToBoolean, value);
}
Value JavaScriptValue::FromDouble(double value) {
    return Ask<Value>(JsDoubleToNumber, value);
}
Value JavaScriptValue::FromInt32(int value) {
    return Ask<Value>(JsIntToNumber, value);
}
// The length travels with the pointer and counts UTF-16 units, so a character outside the basic
// plane counts as two.
Value JavaScriptValue::FromString(const QString& value) {
    return Ask<Value>(JsPointerToString, value.data(), static_cast<UIntPtr>(value.size()));
}
Value JavaScriptValue::CreateObject() {
    return Ask<Value>(JsCreateObject);
}
// With a finalizer, `data` must stay valid until the runtime is disposed, not just until scripts
// let go of the object.
Value JavaScriptValue::CreateExternalObject(IntPtr data,
                                            JavaScriptObjectFinalizeCallback finalizer) {
    return Ask<Value>(JsCreateExternalObject, data, finalizer);
}
// The function gets no name here; JsCreateNamedFunction is the entry point that takes one.
Value JavaScriptValue::CreateFunction(JavaScriptNativeFunction function, IntPtr callbackData) {
    return Ask<Value>(JsCreateFunction, function, callbackData);
}
Value JavaScriptValue::CreateArray(unsigned length) {
    return Ask<Value>(JsCreateArray, length);
}
// Makes the error object and no more. To leave it pending in the current context, hand it to
// JavaScriptContext::SetException. The same holds for the other kinds of error below.
Value JavaScriptValue::CreateError(Value message) {
    return Ask<Value>(JsCreateError, message);
}
Value JavaScriptValue::CreateRangeError(Value message) {
    return Ask<Value>(JsCreateRangeError, message);
}
Value JavaScriptValue::CreateReferenceError(Value message) {
    return Ask<Value>(JsCreateReferenceError, message);
}
Value JavaScriptValue::CreateSyntaxError(Value message) {
    return Ask<Value>(JsCreateSyntaxError, message);
}
Value JavaScriptValue::CreateTypeError(Value message) {
    return Ask<Value>(JsCreateTypeError, message);
}
Value JavaScriptValue::CreateUriError(Value message) {
    return Ask<Value>(JsCreateURIError, message);
}
JavaScriptValueType JavaScriptValue::ValueType() const {
    return Ask<JavaScriptValueType>(JsGetValueType, *this);
}
int JavaScriptValue::StringLength() const {
    return Ask<int>(JsGetStringLength, *this);
}
Value JavaScriptValue::Prototype() const {
    return Ask<Value>(JsGetPrototype, *this);
}
// The entry point has no out parameter, so there is nothing for Ask to return and its code goes
// straight to ThrowIfError. The other setters work the same way.
void JavaScriptValue::SetPrototype(Value prototype) const {
    ThrowIfError(JsSetPrototype(*this, prototype));
}
bool JavaScriptValue::IsExtensionAllowed() const {
    return Ask<bool>(JsGetExtensionAllowed, *this);
}
// There is no way back: in JavaScript an object that has become non-extensible stays so.
void JavaScriptValue::PreventExtension() const {
    ThrowIfError(JsPreventExtension(*this));
}
bool JavaScriptValue::HasExternalData() const {
    return Ask<bool>(JsHasExternalData, *this);
}
IntPtr JavaScriptValue::ExternalData() const {
    return Ask<IntPtr>(JsGetExternalData, *this);
}
void JavaScriptValue::SetExternalData(IntPtr data) const {
    ThrowIfError(JsSetExternalData(*this, data));
}
unsigned JavaScriptValue::AddRef() const {
    return Ask<unsigned>(JsAddRef, *this);
}
bool JavaScriptValue::ToBoolean() const {
    return Ask<bool>(JsBooleanToBool, *this);
}
double JavaScriptValue::ToDouble() const {
    return Ask<double>(JsNumberToDouble, *this);
}
int JavaScriptValue::ToInt32() const {
    return Ask<int>(JsNumberToInt, *this);
}
Value JavaScriptValue::ConvertToBoolean() const {
    return Ask<Value>(JsConvertValueToBoolean, *this);
}
Value JavaScriptValue::ConvertToNumber() const {
    return Ask<Value>(JsConvertValueToNumber, *this);
}
Value JavaScriptValue::ConvertToString() const {
    return Ask<Value>(JsConvertValueToString, *this);
}
Value JavaScriptValue::ConvertToObject() const {
    return Ask<Value>(JsConvertValueToObject, *this);
}
Value JavaScriptValue::GetOwnPropertyDescriptor(JavaScriptPropertyId id) const {
    return Ask<Value>(JsGetOwnPropertyDescriptor, *this, id);
}
Value JavaScriptValue::GetOwnPropertyNames() const {
    return Ask<Value>(JsGetOwnPropertyNames, *this);
}
bool JavaScriptValue::HasProperty(JavaScriptPropertyId id) const {
    return Ask<bool>(JsHasProperty, *this, id);
}
Value JavaScriptValue::GetProperty(JavaScriptPropertyId id) const {
    return Ask<Value>(JsGetProperty, *this, id);
}
void JavaScriptValue::SetProperty(JavaScriptPropertyId id, Value value, bool useStrictRules) const {
    ThrowIfError(JsSetProperty(*this, id, value, useStrictRules));
}
// The outcome comes back as a script value, unlike that of DefineProperty, so a caller that wants
// a bool must still read it with ToBoolean.
Value JavaScriptValue::DeleteProperty(JavaScriptPropertyId id, bool useStrictRules) const {
    return Ask<Value>(JsDeleteProperty, *this, id, useStrictRules);
}
bool JavaScriptValue::DefineProperty(JavaScriptPropertyId id, Value descriptor) const {
    return Ask<bool>(JsDefineProperty, *this, id, descriptor);
}
// The index is a script value as well, so a C++ number has to be wrapped first, as in
// HasIndexedProperty(FromInt32(3)).
bool JavaScriptValue::HasIndexedProperty(Value index) const {
    return Ask<bool>(JsHasIndexedProperty, *this, index);
}
Value JavaScriptValue::GetIndexedProperty(Value index) const {
    return Ask<Value>(JsGetIndexedProperty, *this, index);
}
void JavaScriptValue::SetIndexedProperty(Value index, Value value) const {
    ThrowIfError(JsSetIndexedProperty(*this, index, value));
}
// Returns nothing, since the entry point reports only its code; DeleteProperty hands back a result
// besides.
void JavaScriptValue::DeleteIndexedProperty(Value index) const {
    ThrowIfError(JsDeleteIndexedProperty(*this, index));
}
bool JavaScriptValue::Equals(Value other) const {
    return Ask<bool>(JsEquals, *this, other);
}
bool JavaScriptValue::StrictEquals(Value other) const {
    return Ask<bool>(JsStrictEquals, *this, other);
}
// The first argument is `this`, so calling f(2, 3) takes three values, the receiver, 2 and 3, and
// the count passed on is 3. The receiver uses up one of the 65535 places.
Value JavaScriptValue::CallFunction(std::span<const Value> arguments) const {
    return Ask<Value>(JsCallFunction, *this, arguments.data(), CountOf(arguments));
}
Value JavaScriptValue::ConstructObject(std::span<const Value> arguments) const {
    return Ask<Value>(JsConstructObject, *this, arguments.data(), CountOf(arguments));
}
// The entry point lends a pointer and a length, which are turned into a string of the caller's
// own. A length above 2147483647 throws in Narrow.
QString JavaScriptValue::ToString() const {
    const QChar* characters = nullptr;
    UIntPtr length = 0;
    ThrowIfError(JsStringToPointer(*this, characters, length));
    // This constructor copies the characters, so the result does not depend on how long the engine
    // keeps its string.
    return QString(characters, Narrow(length));
}

// The version has no influence on the runtime: JsCreateRuntime is given only the attributes and
// the callback.
JavaScriptRuntime JavaScriptRuntime::Create(JavaScriptRuntimeAttributes attributes,
                                            JavaScriptRuntimeVersion /*version*/,
                                            JavaScriptThreadServiceCallback threadServiceCallback) {
    return Ask<JavaScriptRuntime>(JsCreateRuntime, attributes, threadServiceCallback);
}
JavaScriptContext JavaScriptRuntime::CreateContext() const {
    return Ask<JavaScriptContext>(JsCreateContext, *this);
}
void JavaScriptRuntime::CollectGarbage() const {
    ThrowIfError(JsCollectGarbage(*this));
}
// The entry point answers kNoMeans for every runtime and writes no figure, so do not build a
// measurement on this.
UIntPtr JavaScriptRuntime::MemoryUsage() const {
    return Ask<UIntPtr>(JsGetRuntimeMemoryUsage, *this);
}
// The entry point reports the largest UIntPtr, which stands for no limit. SetMemoryLimit cannot
// change that, as its own entry point answers kNoMeans.
UIntPtr JavaScriptRuntime::MemoryLimit() const {
    return Ask<UIntPtr>(JsGetRuntimeMemoryLimit, *this);
}
void JavaScriptRuntime::SetMemoryLimit(UIntPtr limit) const {
    ThrowIfError(JsSetRuntimeMemoryLimit(*this, limit));
}
bool JavaScriptRuntime::Disabled() const {
    return Ask<bool>(JsIsRuntimeExecutionDisabled, *this);
}
// The callback is not kept anywhere, since the entry point answers kNoMeans without reading its
// arguments. SetBeforeCollectCallback is no different.
void JavaScriptRuntime::SetMemoryAllocationCallback(
    IntPtr callbackState, JavaScriptMemoryAllocationCallback callback) const {
    ThrowIfError(JsSetRuntimeMemoryAllocationCallback(*this, callbackState, callback));
}
void JavaScriptRuntime::SetBeforeCollectCallback(IntPtr callbackState,
                                                 JavaScriptBeforeCollectCallback callback) const {
    ThrowIfError(JsSetRuntimeBeforeCollectCallback(*this, callbackState, callback));
}
// Disabling and enabling are separate entry points, so the flag chooses which one is called.
void JavaScriptRuntime::SetDisabled(bool disabled) const {
    ThrowIfError(disabled ? JsDisableRuntimeExecution(*this) : JsEnableRuntimeExecution(*this));
}
// Clears only this copy of the handle; other copies keep the old number and must not be used
// afterwards.
void JavaScriptRuntime::Dispose() {
    if (IsValid()) {
        ThrowIfError(JsDisposeRuntime(*this));
    }
    // Reached only when the disposal succeeded or there was nothing to dispose of. If ThrowIfError
    // throws, the handle keeps its value and the caller can try again.
    handle = 0;
}

JavaScriptContext JavaScriptContext::Current() {
    return Ask<JavaScriptContext>(JsGetCurrentContext);
}
void JavaScriptContext::SetCurrent(JavaScriptContext context) {
    ThrowIfError(JsSetCurrentContext(context));
}
bool JavaScriptContext::HasException() {
    return Ask<bool>(JsHasException);
}
Value JavaScriptContext::GetAndClearException() {
    return Ask<Value>(JsGetAndClearException);
}
void JavaScriptContext::SetException(Value exception) {
    ThrowIfError(JsSetException(exception));
}
unsigned JavaScriptContext::Idle() {
    return Ask<unsigned>(JsIdle);
}
Value JavaScriptContext::RunScript(const QString& script, JavaScriptSourceContext sourceContext,
                                   const QString& sourceName) {
    return Ask<Value>(JsRunScript, script, sourceContext, sourceName);
}
// Only the buffer's address goes on, not its size. That does no harm while JsRunSerializedScript
// answers kNoMeans and reads neither the buffer nor the script's text.
Value JavaScriptContext::RunScript(const QString& script, std::span<const std::byte> buffer,
                                   JavaScriptSourceContext sourceContext,
                                   const QString& sourceName) {
    return Ask<Value>(JsRunSerializedScript, script, buffer.data(), sourceContext, sourceName);
}
// Does not run the script: the result is a function that runs it when called. A syntax error shows
// here already, not at that call.
Value JavaScriptContext::ParseScript(const QString& script, JavaScriptSourceContext sourceContext,
                                     const QString& sourceName) {
    return Ask<Value>(JsParseScript, script, sourceContext, sourceName);
}
Value JavaScriptContext::ParseScript(const QString& script, std::span<const std::byte> buffer,
                                     JavaScriptSourceContext sourceContext,
                                     const QString& sourceName) {
    return Ask<Value>(JsParseSerializedScript, script, buffer.data(), sourceContext, sourceName);
}
JavaScriptRuntime JavaScriptContext::Runtime() const {
    return Ask<JavaScriptRuntime>(JsGetRuntime, *this);
}
unsigned JavaScriptContext::AddRef() const {
    return Ask<unsigned>(JsContextAddRef, *this);
}
// Gives the count that remains. Reaching 0 does not end the context, and a release beyond 0 is
// refused.
unsigned JavaScriptContext::Release() const {
    return Ask<unsigned>(JsContextRelease, *this);
}
// `size` goes in as the room in the buffer and is passed by reference, so that an entry point can
// put the length written in its place. JsSerializeScript leaves it alone and answers kNoMeans.
std::uint64_t JavaScriptContext::SerializeScript(const QString& script,
                                                 std::span<std::byte> buffer) {
    std::uint64_t size = buffer.size();
    ThrowIfError(JsSerializeScript(script, buffer.data(), size));
    return size;
}

// The earlier context is read in the initializer list, before SetCurrent replaces it. If
// SetCurrent throws, the destructor does not run. Nested scopes must end in the reverse order of
// their making, or an inner one brings back a context that the outer one had left.
JavaScriptContext::Scope::Scope(JavaScriptContext context) : previousContext_(Current()) {
    SetCurrent(context);
}
JavaScriptContext::Scope::~Scope() {
    if (!disposed_) {
        // The code is dropped because an exception leaving a destructor would end the program.
        // Call Dispose() to hear of a failure.
        JsSetCurrentContext(previousContext_);
    }
}
void JavaScriptContext::Scope::Dispose() {
    if (!disposed_) {
        SetCurrent(previousContext_);
        // Set after the switch, so that when SetCurrent throws, the destructor still tries to
        // restore the context. Later calls of Dispose do nothing.
        disposed_ = true;
    }
}

}  // namespace ScriptHost::Hosting
