#include "jshost/EnginePool.hpp"

#include <algorithm>

namespace ScriptHost {

EnginePool::EnginePool(std::function<void()> stuck, QString seal, std::size_t engines)
    : seal_(std::move(seal)),
      size_(std::max<std::size_t>(engines, 1)),
      watchdog_([] {}, std::move(stuck)),
      thread_(std::make_shared<GuardedThread>()) {}

SealedEngine& EnginePool::For(const QString& key) {
    if (thread_->GivenUp()) {
        // An overflow took the thread on which all of them live.
        for (auto& [_, engine] : engines_) {
            engine->Abandon();
        }
        engines_.clear();
        thread_ = std::make_shared<GuardedThread>();
    }
    const auto found =
        std::ranges::find_if(engines_, [&](const auto& entry) { return entry.first == key; });
    if (found != engines_.end()) {
        engines_.splice(engines_.begin(), engines_, found);
        return *engines_.front().second;
    }
    if (engines_.size() >= size_) {
        engines_.pop_back();
    }
    ++made_;
    engines_.emplace_front(key, std::make_unique<SealedEngine>(seal_, thread_, watchdog_));
    return *engines_.front().second;
}

}  // namespace ScriptHost
