#pragma once

#include <qcorotask.h>

#include <utility>

namespace Quorvalette {

/// A procedure with waits. It starts at once and runs up to its first wait.
///
/// Await a task or hand it to Runtime::Spawn: one that is just dropped loses its failure.
/// Take its arguments by value, since the caller's may be gone after the first wait.
/// `co_return` moves from whatever it is given, so return a member through std::as_const.
template <typename T = void>
using Task = QCoro::Task<T>;

/// Thrown out of every wait when the runtime shuts down, so that each procedure unwinds while the
/// objects it uses still exist. It is no std::exception, and no handler should catch it.
struct Shutdown {};

}  // namespace Quorvalette
