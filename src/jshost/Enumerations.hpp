#pragma once

#include <cstdint>

namespace ScriptHost::Hosting {

/// The high 16 bits name the category.
enum class JavaScriptErrorCode : std::uint32_t {
    NoError = 0,

    CategoryUsage = 0x10000,
    InvalidArgument,
    NullArgument,
    NoCurrentContext,
    InExceptionState,
    NotImplemented,
    WrongThread,
    RuntimeInUse,
    BadSerializedScript,
    InDisabledState,
    CannotDisableExecution,
    HeapEnumInProgress,
    ArgumentNotObject,
    InProfileCallback,
    InThreadServiceCallback,
    CannotSerializeDebugScript,
    AlreadyDebuggingContext,
    AlreadyProfilingContext,
    IdleNotEnabled,
    CannotSetProjectionEnqueueCallback,
    CannotStartProjection,
    InObjectBeforeCollectCallback,
    ObjectNotInspectable,
    PropertyNotSymbol,
    PropertyNotString,

    CategoryEngine = 0x20000,
    OutOfMemory,

    CategoryScript = 0x30000,
    ScriptException,
    ScriptCompile,
    ScriptTerminated,
    ScriptEvalDisabled,

    CategoryFatal = 0x40000,
    Fatal,
    WrongRuntime,
};

enum class JavaScriptRuntimeAttributes : std::uint32_t {
    None = 0,
    DisableBackgroundWork = 1,
    AllowScriptInterrupt = 2,
    EnableIdleProcessing = 4,
    DisableNativeCodeGeneration = 8,
    DisableEval = 16,
    EnableExperimentalFeatures = 32,
    DispatchSetExceptionsToDebugger = 64,
};

constexpr JavaScriptRuntimeAttributes operator|(JavaScriptRuntimeAttributes left,
                                                JavaScriptRuntimeAttributes right) {
    return JavaScriptRuntimeAttributes{static_cast<std::uint32_t>(left) |
                                       static_cast<std::uint32_t>(right)};
}

constexpr bool HasFlag(JavaScriptRuntimeAttributes attributes, JavaScriptRuntimeAttributes flag) {
    return (attributes | flag) == attributes;
}

enum class JavaScriptRuntimeVersion { Version10, Version11, VersionEdge = -1 };

enum class JavaScriptValueType {
    Undefined,
    Null,
    Number,
    String,
    Boolean,
    Object,
    Function,
    Error,
    Array,
    Symbol,
    ArrayBuffer,
    TypedArray,
    DataView
};

enum class JavaScriptTypedArrayType {
    Int8,
    Uint8,
    Uint8Clamped,
    Int16,
    Uint16,
    Int32,
    Uint32,
    Float32,
    Float64
};

enum class JavaScriptPropertyIdType { String, Symbol };

enum class JavaScriptMemoryEventType { Allocate, Free, Failure };

}  // namespace ScriptHost::Hosting
