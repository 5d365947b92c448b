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

/// A delay that a stop cuts short.
Task<> Pause(Runtime* runtime, Duration duration, std::stop_token stop);

}  // namespace Quorvalette
