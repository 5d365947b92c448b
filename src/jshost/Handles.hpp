#pragma once

#include <QString>

#include <cstdint>
#include <span>

#include "jshost/Enumerations.hpp"

// The engine's objects as plain values: a copy adds no reference. Each operation calls one entry
// point of Native and throws a JavaScriptException for any code but NoError. All but Release() are
// defined in completeness/, since the host calls no other.
namespace ScriptHost::Hosting {

using IntPtr = std::intptr_t;
using UIntPtr = std::uintptr_t;

struct JavaScriptContext;
struct JavaScriptValue;

/// A cookie that names the source of a script.
struct JavaScriptSourceContext {
    static constexpr JavaScriptSourceContext None() { return {-1}; }
    static constexpr JavaScriptSourceContext FromIntPtr(IntPtr cookie) { return {cookie}; }

    static JavaScriptSourceContext Add(JavaScriptSourceContext left, int right) {
        return left + right;
    }
    static JavaScriptSourceContext Subtract(JavaScriptSourceContext left, int right) {
        return left - right;
    }
    static JavaScriptSourceContext Increment(JavaScriptSourceContext value) { return ++value; }
    static JavaScriptSourceContext Decrement(JavaScriptSourceContext value) { return --value; }

    JavaScriptSourceContext operator+(int offset) const { return {context + offset}; }
    JavaScriptSourceContext operator-(int offset) const { return {context - offset}; }
    JavaScriptSourceContext& operator++() { return *this = *this + 1; }
    JavaScriptSourceContext& operator--() { return *this = *this - 1; }
    bool operator==(const JavaScriptSourceContext&) const = default;

    /// Throws std::overflow_error beyond 32 bits.
    [[nodiscard]] std::int32_t GetHashCode() const;

    IntPtr context = 0;
};

struct JavaScriptPropertyId {
    static constexpr JavaScriptPropertyId Invalid() { return {}; }
    static JavaScriptPropertyId FromString(const QString& name);

    [[nodiscard]] QString Name() const;
    [[nodiscard]] QString ToString() const { return Name(); }
    bool operator==(const JavaScriptPropertyId&) const = default;

    /// Throws std::overflow_error beyond 32 bits.
    [[nodiscard]] std::int32_t GetHashCode() const;

    IntPtr id = 0;
};

struct JavaScriptProjectionCallbackContext {
    IntPtr reference = 0;
};

// No exception may leave a callback: the engine's frames lie beneath it.
using JavaScriptPromiseContinuationCallback = void (*)(JavaScriptValue task, IntPtr callbackState);
using JavaScriptNativeFunction = JavaScriptValue (*)(JavaScriptValue callee, bool isConstructCall,
                                                     const JavaScriptValue* arguments,
                                                     std::uint16_t argumentCount,
                                                     IntPtr callbackData);
using JavaScriptBackgroundWorkItemCallback = void (*)(IntPtr callbackData);
using JavaScriptThreadServiceCallback =
    bool (*)(JavaScriptBackgroundWorkItemCallback callbackFunction, IntPtr callbackData);
using JavaScriptMemoryAllocationCallback = bool (*)(IntPtr callbackState,
                                                    JavaScriptMemoryEventType allocationEvent,
                                                    UIntPtr allocationSize);
using JavaScriptBeforeCollectCallback = void (*)(IntPtr callbackState);
using JavaScriptObjectBeforeCollectCallback = void (*)(JavaScriptValue reference,
                                                       IntPtr callbackState);
using JavaScriptObjectFinalizeCallback = void (*)(IntPtr data);
using JavaScriptProjectionCallback = void (*)(JavaScriptProjectionCallbackContext jsContext);
using JavaScriptProjectionEnqueueCallback = void (*)(JavaScriptProjectionCallback jsCallback,
                                                     JavaScriptProjectionCallbackContext jsContext,
                                                     IntPtr callbackState);
using JavaScriptSerializedScriptLoadSourceCallback = bool (*)(JavaScriptSourceContext sourceContext,
                                                              QString& scriptBuffer);
using JavaScriptSerializedScriptUnloadCallback = void (*)(JavaScriptSourceContext sourceContext);

/// A value of the current context. Without a reference of its own it lasts until the next Idle()
/// or CollectGarbage().
struct JavaScriptValue {
    static constexpr JavaScriptValue Invalid() { return {}; }
    static JavaScriptValue Undefined();
    static JavaScriptValue Null();
    static JavaScriptValue True();
    static JavaScriptValue False();
    static JavaScriptValue GlobalObject();

    static JavaScriptValue FromBoolean(bool value);
    static JavaScriptValue FromDouble(double value);
    static JavaScriptValue FromInt32(int value);
    static JavaScriptValue FromString(const QString& value);

    static JavaScriptValue CreateObject();
    static JavaScriptValue CreateExternalObject(IntPtr data,
                                                JavaScriptObjectFinalizeCallback finalizer);
    static JavaScriptValue CreateFunction(JavaScriptNativeFunction function,
                                          IntPtr callbackData = 0);
    static JavaScriptValue CreateArray(unsigned length);
    static JavaScriptValue CreateError(JavaScriptValue message);
    static JavaScriptValue CreateRangeError(JavaScriptValue message);
    static JavaScriptValue CreateReferenceError(JavaScriptValue message);
    static JavaScriptValue CreateSyntaxError(JavaScriptValue message);
    static JavaScriptValue CreateTypeError(JavaScriptValue message);
    static JavaScriptValue CreateUriError(JavaScriptValue message);

    [[nodiscard]] bool IsValid() const { return reference != 0; }
    [[nodiscard]] JavaScriptValueType ValueType() const;
    [[nodiscard]] int StringLength() const;
    [[nodiscard]] JavaScriptValue Prototype() const;
    void SetPrototype(JavaScriptValue prototype) const;
    [[nodiscard]] bool IsExtensionAllowed() const;
    void PreventExtension() const;
    [[nodiscard]] bool HasExternalData() const;
    [[nodiscard]] IntPtr ExternalData() const;
    void SetExternalData(IntPtr data) const;

    // Both return the new count.
    unsigned AddRef() const;
    unsigned Release() const;

    // For these four the value must be of that type already.
    [[nodiscard]] bool ToBoolean() const;
    [[nodiscard]] double ToDouble() const;
    [[nodiscard]] int ToInt32() const;
    [[nodiscard]] QString ToString() const;

    [[nodiscard]] JavaScriptValue ConvertToBoolean() const;
    [[nodiscard]] JavaScriptValue ConvertToNumber() const;
    [[nodiscard]] JavaScriptValue ConvertToString() const;
    [[nodiscard]] JavaScriptValue ConvertToObject() const;

    [[nodiscard]] JavaScriptValue GetOwnPropertyDescriptor(JavaScriptPropertyId id) const;
    [[nodiscard]] JavaScriptValue GetOwnPropertyNames() const;
    [[nodiscard]] bool HasProperty(JavaScriptPropertyId id) const;
    [[nodiscard]] JavaScriptValue GetProperty(JavaScriptPropertyId id) const;
    void SetProperty(JavaScriptPropertyId id, JavaScriptValue value, bool useStrictRules) const;
    JavaScriptValue DeleteProperty(JavaScriptPropertyId id, bool useStrictRules) const;
    bool DefineProperty(JavaScriptPropertyId id, JavaScriptValue descriptor) const;

    [[nodiscard]] bool HasIndexedProperty(JavaScriptValue index) const;
    [[nodiscard]] JavaScriptValue GetIndexedProperty(JavaScriptValue index) const;
    void SetIndexedProperty(JavaScriptValue index, JavaScriptValue value) const;
    void DeleteIndexedProperty(JavaScriptValue index) const;

    [[nodiscard]] bool Equals(JavaScriptValue other) const;
    [[nodiscard]] bool StrictEquals(JavaScriptValue other) const;

    // The first argument is `this`. More than 65,535 throw std::out_of_range.
    JavaScriptValue CallFunction(std::span<const JavaScriptValue> arguments) const;
    [[nodiscard]] JavaScriptValue ConstructObject(std::span<const JavaScriptValue> arguments) const;

    IntPtr reference = 0;
};

/// Owns contexts, and belongs to the thread that made it. Only the Disabled pair may be called from
/// another.
struct JavaScriptRuntime {
    /// The engine has but one version, so `version` changes nothing.
    static JavaScriptRuntime Create(
        JavaScriptRuntimeAttributes attributes = JavaScriptRuntimeAttributes::None,
        JavaScriptRuntimeVersion version = JavaScriptRuntimeVersion::VersionEdge,
        JavaScriptThreadServiceCallback threadServiceCallback = nullptr);

    [[nodiscard]] bool IsValid() const { return handle != 0; }
    [[nodiscard]] JavaScriptContext CreateContext() const;
    void CollectGarbage() const;
    [[nodiscard]] UIntPtr MemoryUsage() const;
    [[nodiscard]] UIntPtr MemoryLimit() const;
    void SetMemoryLimit(UIntPtr limit) const;
    [[nodiscard]] bool Disabled() const;
    void SetDisabled(bool disabled) const;
    void SetMemoryAllocationCallback(IntPtr callbackState,
                                     JavaScriptMemoryAllocationCallback callback) const;
    void SetBeforeCollectCallback(IntPtr callbackState,
                                  JavaScriptBeforeCollectCallback callback) const;

    /// None of its contexts may be current.
    void Dispose();

    IntPtr handle = 0;
};

/// One set of globals. The static operations act on the calling thread's current context.
struct JavaScriptContext {
    class Scope;

    static constexpr JavaScriptContext Invalid() { return {}; }
    static JavaScriptContext Current();
    static void SetCurrent(JavaScriptContext context);

    static bool HasException();
    static JavaScriptValue GetAndClearException();
    static void SetException(JavaScriptValue exception);
    static unsigned Idle();

    static JavaScriptValue RunScript(
        const QString& script,
        JavaScriptSourceContext sourceContext = JavaScriptSourceContext::None(),
        const QString& sourceName = "");
    static JavaScriptValue RunScript(
        const QString& script, std::span<const std::byte> buffer,
        JavaScriptSourceContext sourceContext = JavaScriptSourceContext::None(),
        const QString& sourceName = "");
    static JavaScriptValue ParseScript(
        const QString& script,
        JavaScriptSourceContext sourceContext = JavaScriptSourceContext::None(),
        const QString& sourceName = "");
    static JavaScriptValue ParseScript(
        const QString& script, std::span<const std::byte> buffer,
        JavaScriptSourceContext sourceContext = JavaScriptSourceContext::None(),
        const QString& sourceName = "");
    static std::uint64_t SerializeScript(const QString& script, std::span<std::byte> buffer);

    [[nodiscard]] bool IsValid() const { return reference != 0; }
    [[nodiscard]] JavaScriptRuntime Runtime() const;
    unsigned AddRef() const;
    unsigned Release() const;

    IntPtr reference = 0;
};

/// Makes a context current until Dispose(), or else until it goes.
class JavaScriptContext::Scope {
public:
    explicit Scope(JavaScriptContext context);
    ~Scope();
    Q_DISABLE_COPY_MOVE(Scope)

    void Dispose();

private:
    JavaScriptContext previousContext_;
    bool disposed_ = false;
};

}  // namespace ScriptHost::Hosting
