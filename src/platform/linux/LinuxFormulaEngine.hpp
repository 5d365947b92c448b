#pragma once

#include <QObject>
#include <QSet>

#include <memory>
#include <vector>

#include "platform/FormulaEngine.hpp"
#include "runtime/Condition.hpp"

namespace Quorvalette {

/// Runs formula programs in processes of the formula program, each under an address-space limit
/// and with no descriptor of the application's. A process that ends or overstays is replaced at
/// its next program. When that was no doing of the program's, because the process stalled, was
/// killed from outside or died, the program runs once more in a fresh process, and each such loss
/// is logged. A program that ran out of memory runs once more in a fresh process too, where no
/// other equation's engine holds any, so that only its own memory tells it ran away.
class LinuxFormulaEngine final : public FormulaEngine {
public:
    /// The most memory a formula process may map. Far more than any honest formula needs, and
    /// little enough for the board to keep the application going.
    static constexpr qint64 kAddressSpace = qint64{768} << 20;

    /// Beyond its time of processor, a program gets this much more on the wall clock, for a board
    /// that is busy with other things. The process stops a program that works too long itself; a
    /// process that is still at it then has stalled, unless it used up that processor time.
    static constexpr int kWallTimeFactor = 2;
    static constexpr Duration kWallTimeGrace = 1s;

    /// Programs run side by side in this many processes.
    static constexpr int kProcesses = 2;

    LinuxFormulaEngine(Runtime& runtime, QString executable, int processes = kProcesses);
    ~LinuxFormulaEngine() override;
    Q_DISABLE_COPY_MOVE(LinuxFormulaEngine)

    Task<ScriptResult> Run(QString program, qsizetype cells, QString equation) override;

    /// The formula program next to the running one, as in the build, or else where it is
    /// installed.
    static QString Locate();

    /// Whether the address space is limited. It is not under the address sanitizer, which maps
    /// far more than the limit before anything runs.
    static bool LimitsMemory();

    /// The process ids at work, for tests.
    [[nodiscard]] std::vector<qint64> ProcessIds() const;

private:
    struct Process;

    Task<ScriptResult> RunIn(Process& process, QByteArray request, qsizetype cells);
    ScriptResult Ended(Process& process);
    void Start(Process& process);
    void Retire(Process& process);
    void LogOnce(const QString& what);
    void LogLoss(const QString& what);

    Runtime& runtime_;
    QString executable_;
    std::vector<std::unique_ptr<Process>> processes_;
    Condition freed_;
    QSet<QString> logged_;
    bool unsealed_ = false;

    /// Killed processes until they have ended, which is never waited for.
    QObject retired_;
};

}  // namespace Quorvalette
