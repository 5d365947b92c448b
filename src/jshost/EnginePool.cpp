#include "jshost/EnginePool.hpp"

#include <algorithm>

namespace ScriptHost {

EnginePool::EnginePool(std::function<void()> stuck, QString seal, std::size_t engines)
    : stuck_(std::move(stuck)), seal_(std::move(seal)), size_(std::max<std::size_t>(engines, 1)) {}

SealedEngine& EnginePool::For(const QString& key) {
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
    engines_.emplace_front(key, std::make_unique<SealedEngine>(stuck_, seal_));
    return *engines_.front().second;
}

}  // namespace ScriptHost
