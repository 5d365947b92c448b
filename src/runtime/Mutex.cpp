#include "runtime/Mutex.hpp"

#include <utility>

namespace Quorvalette {

Task<Mutex::Guard> Mutex::Lock() {
    if (std::exchange(locked_, true)) {
        Wakeup turn = queue_.emplace_back(dispatcher_);
        co_await turn;
    }
    co_return Guard(this);
}

void Mutex::Unlock::operator()(Mutex* mutex) const {
    if (mutex->queue_.empty()) {
        mutex->locked_ = false;
        return;
    }
    // It stays locked, so that nobody gets in ahead of the next in line.
    mutex->queue_.front().Signal();
    mutex->queue_.pop_front();
}

}  // namespace Quorvalette
