#include "jshost/Exceptions.hpp"

#include <array>

#include "jshost/Native.hpp"

namespace ScriptHost::Hosting::Native {
namespace {

/// In the order of the codes, from InvalidArgument to IdleNotEnabled.
constexpr std::array kUsageTexts{
    "Invalid argument.",
    "Null argument.",
    "No current context.",
    "Runtime is in exception state.",
    "Method is not implemented.",
    "Runtime is active on another thread.",
    "Runtime is in use.",
    "Bad serialized script.",
    "Runtime is disabled.",
    "Cannot disable execution.",
    "Heap enumeration is in progress.",
    "Argument is not an object.",
    "In a profile callback.",
    "In a thread service callback.",
    "Cannot serialize a debug script.",
    "Context is already in debug mode.",
    "Already profiling this context.",
    "Idle is not enabled.",
};

Value TakeThrownValue() {
    Value thrown;
    if (const Code code = JsGetAndClearException(thrown); code != Code::NoError) {
        throw JavaScriptFatalException(code);
    }
    return thrown;
}

}  // namespace

void ThrowIfError(Code error) {
    if (error >= Code::InvalidArgument && error <= Code::IdleNotEnabled) {
        const auto row =
            static_cast<std::size_t>(error) - static_cast<std::size_t>(Code::InvalidArgument);
        throw JavaScriptUsageException(error, kUsageTexts.at(row));
    }
    switch (error) {
        case Code::NoError:
            return;
        case Code::OutOfMemory:
            throw JavaScriptEngineException(error, "Out of memory.");
        case Code::ScriptException:
            throw JavaScriptScriptException(error, TakeThrownValue(), "Script threw an exception.");
        case Code::ScriptCompile:
            throw JavaScriptScriptException(error, TakeThrownValue(), "Compile error.");
        case Code::ScriptTerminated:
            throw JavaScriptScriptException(error, Value::Invalid(), "Script was terminated.");
        case Code::ScriptEvalDisabled:
            throw JavaScriptScriptException(error, Value::Invalid(),
                                            "Eval of strings is disabled in this runtime.");
        default:
            throw JavaScriptFatalException(error);
    }
}

}  // namespace ScriptHost::Hosting::Native
