#pragma once

#include <exception>
#include <stdexcept>

#include "jshost/Handles.hpp"

namespace ScriptHost::Hosting {

/// What the binding throws for a code of the engine.
class JavaScriptException : public std::runtime_error {
public:
    explicit JavaScriptException(
        JavaScriptErrorCode code,
        const char* message = "A fatal exception has occurred in a JavaScript runtime")
        : std::runtime_error(message), code_(code) {}

    /// A failure from outside the engine has no code of its own: it counts as fatal, unless there
    /// is no message.
    JavaScriptException(const char* message, const std::exception_ptr& innerException)
        : JavaScriptException(message ? JavaScriptErrorCode::Fatal : JavaScriptErrorCode::NoError,
                              message ? message : "") {
        innerException_ = innerException;
    }

    [[nodiscard]] JavaScriptErrorCode ErrorCode() const { return code_; }
    [[nodiscard]] const std::exception_ptr& InnerException() const { return innerException_; }

private:
    JavaScriptErrorCode code_;
    std::exception_ptr innerException_;
};

class JavaScriptUsageException : public JavaScriptException {
public:
    using JavaScriptException::JavaScriptException;
};

class JavaScriptEngineException : public JavaScriptException {
public:
    using JavaScriptException::JavaScriptException;
};

class JavaScriptFatalException : public JavaScriptException {
public:
    using JavaScriptException::JavaScriptException;
};

class JavaScriptScriptException : public JavaScriptException {
public:
    JavaScriptScriptException(JavaScriptErrorCode code, JavaScriptValue error,
                              const char* message = "JavaScript Exception")
        : JavaScriptException(code, message), error_(error) {}
    JavaScriptScriptException(const char* message, const std::exception_ptr& innerException)
        : JavaScriptException(message, innerException) {}

    /// What the script threw.
    [[nodiscard]] JavaScriptValue Error() const { return error_; }

private:
    JavaScriptValue error_;
};

}  // namespace ScriptHost::Hosting
