#pragma once

#include <list>
#include <memory>

#include "jshost/SealedEngine.hpp"

namespace ScriptHost {

/// Sealed engines by key, for the formula process and for its twin on the virtual clock alike. A
/// key's programs run only in an engine in which no other key's program has ever run, so that
/// whatever hole a program finds in the engine leads to no other equation. The engine used least
/// lately makes room for a new key, and its own key starts in a fresh one when it comes back.
class EnginePool {
public:
    /// Enough for every index of the catalogue and a few more to keep their engines from one
    /// evaluation to the next, and few enough that the engines' heaps stay well within the
    /// formula process's address space. The engines share one thread and one watchdog.
    static constexpr std::size_t kEngines = 40;

    /// `stuck` and `seal` as for SealedEngine.
    explicit EnginePool(std::function<void()> stuck = {},
                        QString seal = SealedEngine::SealingScript(),
                        std::size_t engines = kEngines);

    /// The engine of the key, made when the key has none.
    SealedEngine& For(const QString& key);

    /// How many engines have been made, for tests.
    [[nodiscard]] int Made() const { return made_; }

private:
    QString seal_;
    std::size_t size_;
    Watchdog watchdog_;
    std::shared_ptr<GuardedThread> thread_;
    /// The one used last first.
    std::list<std::pair<QString, std::unique_ptr<SealedEngine>>> engines_;
    int made_ = 0;
};

}  // namespace ScriptHost
