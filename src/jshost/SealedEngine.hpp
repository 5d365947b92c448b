#pragma once

#include <QJSValue>

#include <memory>

#include "jshost/GuardedThread.hpp"
#include "jshost/ScriptHost.hpp"

namespace ScriptHost {

/// The engine in which formula programs run one after another, for the formula process and for
/// its twin on the virtual clock alike: sealed by Seal.js, so that no program reaches anything of
/// another's, on a thread whose stack may overflow, and closed when it cannot be sealed.
class SealedEngine {
public:
    /// Each cell of a program may take this much processor time, counted from the start of the
    /// cell, and the program as many times this as it has cells.
    static constexpr std::chrono::seconds kTimePerCell{1};

    /// A cell tells that it begins at most this often, so each has at least kTimePerCell.
    static constexpr std::chrono::milliseconds kQuietStart{100};

    /// `stuck` as for ScriptHost.
    explicit SealedEngine(std::function<void()> stuck = {}, QString seal = SealingScript());
    ~SealedEngine();
    SealedEngine(const SealedEngine&) = delete;
    SealedEngine& operator=(const SealedEngine&) = delete;

    /// Runs a program of `cells` cells. It is Unsealed, and runs nothing, from the first time that
    /// the engine could not be set up or sealed; Overflowed when it overflowed the stack.
    ScriptResult Run(const QString& program, qint64 cells);

    /// The script that seals an engine: a function of the global object and of what a cell calls
    /// when it begins, which returns what clears the engine's own state after a program.
    static QString SealingScript();

private:
    bool Prepare();
    void Discard();

    std::function<void()> stuck_;
    QString seal_;
    std::unique_ptr<GuardedThread> thread_;
    std::unique_ptr<ScriptHost> host_;
    QJSValue clear_;
    bool unsealable_ = false;
};

}  // namespace ScriptHost
