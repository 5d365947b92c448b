#pragma once

#include <QJSValue>

#include <functional>
#include <memory>
#include <optional>

#include "jshost/GuardedThread.hpp"
#include "jshost/ScriptHost.hpp"

namespace ScriptHost {

/// The engine in which the programs of one equation run one after another: sealed by Seal.js, so
/// that no program reaches anything of an earlier one's, on a thread whose stack may overflow,
/// made anew after any program that did not complete, and closed when it cannot be sealed.
class SealedEngine {
public:
    /// Each cell of a program may take this much processor time, counted from the start of the
    /// cell, and the program as many times this as it has cells.
    static constexpr std::chrono::seconds kTimePerCell{1};

    /// A cell tells that it begins at most this often, so each has at least kTimePerCell.
    static constexpr std::chrono::milliseconds kQuietStart{100};

    /// `stuck` as for ScriptHost.
    explicit SealedEngine(std::function<void()> stuck = {}, QString seal = SealingScript());

    /// One of engines that run one after another on one `thread`, watched by one `watchdog`,
    /// which outlives it. After an overflow of that thread each of them must be Abandon()ed.
    SealedEngine(QString seal, std::shared_ptr<GuardedThread> thread, Watchdog& watchdog);
    ~SealedEngine();
    SealedEngine(const SealedEngine&) = delete;
    SealedEngine& operator=(const SealedEngine&) = delete;

    /// Runs a program of `cells` cells. It is Unsealed, and runs nothing, from the first time that
    /// the engine could not be set up or sealed; Overflowed when it overflowed the stack.
    ScriptResult Run(const QString& program, qint64 cells);

    struct Program {
        QString text;
        qint64 cells = 0;
    };

    /// Runs the programs that `next` gives, one after another as Run does, and hands each outcome
    /// to `answer`, until `next` gives none or `answer` returns false. Both are called on the
    /// engine's thread, which thus goes from one program to the next without handing over to the
    /// caller's and back. An outcome that is Unsealed or Overflowed is the last.
    void Serve(const std::function<std::optional<Program>()>& next,
               const std::function<bool(const ScriptResult&, qint64 cells)>& answer);

    /// The script that seals an engine: a function of the global object and of what a cell calls
    /// when it begins, which returns what clears the engine's own state after a program.
    static QString SealingScript();

    /// Gives up the engine as an overflow does, without touching what it holds.
    void Abandon();

private:
    /// On the engine's thread.
    ScriptResult RunHere(const QString& program, qint64 cells);
    /// Whether the engine must be made anew after such an outcome.
    static bool Spoils(const ScriptResult& result);
    void GiveUpThread();
    bool Prepare();
    void Discard();

    std::function<void()> stuck_;
    QString seal_;
    std::shared_ptr<GuardedThread> sharedThread_;
    Watchdog* watchdog_ = nullptr;
    std::shared_ptr<GuardedThread> thread_;
    std::unique_ptr<ScriptHost> host_;
    QJSValue clear_;
    bool unsealable_ = false;

    /// The engine collects its garbage after so many programs.
    static constexpr unsigned kProgramsPerCollection = 64;
    unsigned programs_ = 0;
};

}  // namespace ScriptHost
