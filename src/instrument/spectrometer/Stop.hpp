#pragma once

#include <stop_token>

#include "runtime/Runtime.hpp"

namespace Quorvalette {

/// Unwinds a measurement whose stop was requested.
class ReadingStopped : public Failure {
public:
    ReadingStopped() : Failure("The measurement was stopped.") {}
};

inline void ThrowIfStopped(const std::stop_token& stop) {
    if (stop.stop_requested()) {
        throw ReadingStopped();
    }
}

/// Stops as soon as either of two tokens does.
class EitherStop {
public:
    EitherStop(const std::stop_token& first, const std::stop_token& second)
        : first_(first, Request{&source_}), second_(second, Request{&source_}) {}
    Q_DISABLE_COPY_MOVE(EitherStop)

    [[nodiscard]] std::stop_token Token() const { return source_.get_token(); }

private:
    struct Request {
        std::stop_source* source;
        void operator()() const { source->request_stop(); }
    };

    std::stop_source source_;
    std::stop_callback<Request> first_;
    std::stop_callback<Request> second_;
};

/// A delay that a stop cuts short.
Task<> Pause(Runtime* runtime, Duration duration, std::stop_token stop);

}  // namespace Quorvalette
