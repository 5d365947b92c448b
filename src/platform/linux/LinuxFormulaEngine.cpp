/*
 * Sends formula programs to child processes over their standard channels and turns replies, exits
 * and timeouts into results. Run claims an idle slot, waiting on freed_ while there is none, and
 * RunIn starts a child if the slot lacks a live one, writes the request and waits on the slot's
 * condition. The signal handlers set up in Start gather output into the slot and wake that wait.
 * Retire empties a slot whose child cannot be used again, and the next RunIn fills it.
 */
#include "platform/linux/LinuxFormulaEngine.hpp"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>

#include <algorithm>
#include <csignal>
#include <ctime>

#include "platform/FormulaWire.hpp"
#include "runtime/Trace.hpp"

namespace Quorvalette {
namespace {

using Outcome = ScriptResult::Outcome;

constexpr auto kExecutableName = "quorvalette-formulas";

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVALETTE_ADDRESS_SANITIZER
#endif
#endif

// A number that is not listed counts as Failed, so Run neither repeats the program nor replaces
// the process for it.
Outcome OutcomeOf(qint64 number) {
    switch (number) {
        case FormulaWire::kCompleted:
            return Outcome::Completed;
        case FormulaWire::kSyntaxError:
            return Outcome::SyntaxError;
        case FormulaWire::kInterrupted:
            return Outcome::Interrupted;
        case FormulaWire::kExhausted:
            return Outcome::Exhausted;
        case FormulaWire::kOverflowed:
            return Outcome::Overflowed;
        default:
            return Outcome::Failed;
    }
}

// Formulas need nothing of the program's surroundings: Qt wants a UTF-8 locale, and a build with
// sanitizers the options of their runtime.
QProcessEnvironment FormulaEnvironment() {
    const QProcessEnvironment inherited = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment environment;
    environment.insert("LANG", "C.UTF-8");
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (inherited.contains(name)) {
            environment.insert(name, inherited.value(name));
        }
    }
    return environment;
}

/// The processor time that a process has used, or nothing when it cannot be read.
std::optional<Duration> ProcessorTime(qint64 pid) {
    clockid_t clock = 0;
    timespec time{};
    // The pid must be checked first: QProcess gives 0 when nothing runs, and clock_getcpuclockid
    // takes 0 for the calling process, so the application's own time would be read.
    if (pid <= 0 || clock_getcpuclockid(static_cast<pid_t>(pid), &clock) != 0 ||
        clock_gettime(clock, &time) != 0) {
        return std::nullopt;
    }
    return std::chrono::duration_cast<Duration>(std::chrono::seconds(time.tv_sec) +
                                                std::chrono::nanoseconds(time.tv_nsec));
}

}  // namespace

// One slot for a child, which is null before the first start and after Retire. Slots live on the
// heap and stay for the engine's life, because RunIn and the signal handlers keep references to
// them across waits.
struct LinuxFormulaEngine::Process {
    std::unique_ptr<QProcess> process;
    QByteArray received;
    bool busy = false;
    std::unique_ptr<Condition> changed;
};

LinuxFormulaEngine::LinuxFormulaEngine(Runtime& runtime, QString executable, int processes)
    : runtime_(runtime), executable_(std::move(executable)), freed_(runtime) {
    // At least one slot is made even for zero or a negative count, or Run would wait forever for
    // an idle one.
    for (int count = 0; count < std::max(processes, 1); ++count) {
        processes_.push_back(std::make_unique<Process>());
        processes_.back()->changed = std::make_unique<Condition>(runtime);
    }
}

LinuxFormulaEngine::~LinuxFormulaEngine() {
    for (const auto& entry : processes_) {
        if (entry->process) {
            // Disconnected before the kill, so that the end of the child, seen inside
            // waitForFinished, no longer calls handlers that use the slot.
            entry->process->disconnect();
            entry->process->kill();
            entry->process->waitForFinished(1000);
        }
    }
}

QString LinuxFormulaEngine::Locate() {
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {here.filePath(kExecutableName),
          here.filePath(QStringLiteral(QUORVALETTE_RELATIVE_LIBEXEC "/") + kExecutableName),
          QStringLiteral(QUORVALETTE_LIBEXEC "/") + kExecutableName}) {
        if (QFileInfo(candidate).isExecutable()) {
            return QFileInfo(candidate).absoluteFilePath();
        }
    }
    // With no executable found, the installed path is still returned, and the failure shows when
    // RunIn tries to start it.
    return QStringLiteral(QUORVALETTE_LIBEXEC "/") + kExecutableName;
}

bool LinuxFormulaEngine::LimitsMemory() {
#ifdef QUORVALETTE_ADDRESS_SANITIZER
    return false;
#else
    return true;
#endif
}

std::vector<qint64> LinuxFormulaEngine::ProcessIds() const {
    std::vector<qint64> ids;
    for (const auto& entry : processes_) {
        if (entry->process && entry->process->state() == QProcess::Running) {
            ids.push_back(entry->process->processId());
        }
    }
    return ids;
}

Task<ScriptResult> LinuxFormulaEngine::Run(QString program, qsizetype cells, QString equation) {
    QByteArray request = FormulaWire::EncodeRequest(cells, equation, program.toUtf8());
    // The limit applies to the whole encoded request, and is checked before a slot is taken.
    if (request.size() > FormulaWire::kLongestText) {
        co_return ScriptResult{Outcome::Failed, "the program is too long"};
    }
    const auto idle = [this] {
        return std::ranges::find_if(processes_, [](const auto& entry) { return !entry->busy; });
    };
    co_await freed_.Until([&] { return idle() != processes_.end(); });
    // No co_await may come between the end of the wait and setting busy, or another Run could
    // claim the same slot.
    Process& process = **idle();
    process.busy = true;
    // Frees the slot on every way out, an exception included. It stays busy across both attempts,
    // so no other program gets in between.
    const auto release = qScopeGuard([&] {
        process.busy = false;
        freed_.NotifyAll();
    });
    ScriptResult result = co_await RunIn(process, request, cells);
    // A Lost result always comes with an emptied slot, so the second RunIn starts a fresh process.
    // There is no third attempt.
    if (result.outcome == Outcome::Lost) {
        LogLoss(result.text + "; the program ran again in another");
        result = co_await RunIn(process, std::move(request), cells);
    } else if (result.outcome == Outcome::Exhausted) {
        // Other equations' engines in that process may have held most of its memory.
        if (process.process) {
            Retire(process);
        }
        result = co_await RunIn(process, std::move(request), cells);
    }
    co_return result;
}

Task<ScriptResult> LinuxFormulaEngine::RunIn(Process& process, QByteArray request,
                                             qsizetype cells) {
    // Once a process has reported that it cannot seal its engine, no further one is started for
    // the life of this object.
    if (unsealed_) {
        co_return ScriptResult{Outcome::Unsealed, "the formula process cannot seal its engine"};
    }
    // A child may also have ended between two programs; Start then replaces it and drops its
    // leftover output.
    if (!process.process || process.process->state() == QProcess::NotRunning) {
        Start(process);
    }
    QProcess& child = *process.process;
    // Processes are reused, so the time already spent on earlier programs has to be taken off
    // later.
    const std::optional<Duration> workedBefore = ProcessorTime(child.processId());
    child.write(request);

    std::optional<FormulaWire::Message> reply;
    bool garbled = false;
    // The end of the process also ends the wait, and unreadable bytes set a flag instead of
    // throwing out of the condition.
    const auto answered = [&] {
        try {
            reply = FormulaWire::Take(process.received, FormulaWire::LongestReply(cells));
        } catch (const std::invalid_argument&) {
            garbled = true;
        }
        return reply || garbled || child.state() == QProcess::NotRunning;
    };
    // Zero cells count as one. If the bound comes to 2 s, the wait lasts at most 2 s * 2 + 1 s = 5
    // s.
    const Duration bound = kTimePerCell * std::max<qsizetype>(cells, 1);
    const bool inTime =
        co_await process.changed->Until(answered, bound * kWallTimeFactor + kWallTimeGrace);
    // Looked at before anything else, so a complete reply counts even if the process ended right
    // after sending it.
    if (reply) {
        const Outcome outcome = OutcomeOf(reply->number);
        if (outcome == Outcome::Overflowed) {
            // It ends by itself, and what it ran next would only find it gone.
            Retire(process);
        }
        co_return ScriptResult{outcome, QString::fromUtf8(reply->text)};
    }
    if (child.error() == QProcess::FailedToStart) {
        Retire(process);
        LogOnce("Cannot start " + executable_);
        co_return ScriptResult{Outcome::Failed, "Cannot start " + executable_};
    }
    if (!inTime) {
        // Must be read before Retire kills the process. With a bound of 2 s, a child that worked
        // 2.5 s is Interrupted, while one that worked 0.3 s is Lost and Run tries again. An
        // unreadable time counts as Lost too.
        const std::optional<Duration> worked = ProcessorTime(child.processId());
        Retire(process);
        if (worked && workedBefore && *worked - *workedBefore >= bound) {
            co_return ScriptResult{Outcome::Interrupted, "Script was terminated."};
        }
        co_return ScriptResult{Outcome::Lost, "The formula process stalled"};
    }
    if (garbled) {
        Retire(process);
        co_return ScriptResult{Outcome::Failed, "the formula process's reply is unreadable"};
    }
    co_return Ended(process);
}

ScriptResult LinuxFormulaEngine::Ended(Process& process) {
    QProcess& child = *process.process;
    // Status and code are copied out first, since Retire deletes a child that has ended. After a
    // crash the code is the signal's number: signal 11 gives "ended (signal 11)" and a Lost
    // result.
    const bool exited = child.exitStatus() == QProcess::NormalExit;
    const int code = child.exitCode();
    Retire(process);
    if (exited && code == FormulaWire::kStatusOutOfMemory) {
        return {Outcome::Exhausted, "the formula took all the memory it may have"};
    }
    if (exited && code == FormulaWire::kStatusStuck) {
        return {Outcome::Interrupted, "Script was terminated."};
    }
    if (exited && code == FormulaWire::kStatusUnsealed) {
        unsealed_ = true;
        return {Outcome::Unsealed, "the formula process cannot seal its engine"};
    }
    if (!exited && code == SIGKILL) {
        return {Outcome::Lost, "The formula process was killed"};
    }
    return {
        Outcome::Lost,
        QString("The formula process ended (%1 %2)").arg(exited ? "status" : "signal").arg(code)};
}

void LinuxFormulaEngine::Retire(Process& process) {
    // Whatever it holds belongs to the program that it ran last. It is not waited for.
    QProcess* const child = process.process.release();
    // Cuts the old child off from the slot, where a new one may soon run. It has to come before
    // the connect below, which it would otherwise undo.
    child->disconnect();
    process.received.clear();
    if (child->state() == QProcess::NotRunning) {
        delete child;
        return;
    }
    // The slot no longer owns the child. It deletes itself once it has ended, or goes with
    // retired_ if the engine is destroyed earlier.
    child->setParent(&retired_);
    QObject::connect(child, &QProcess::finished, child, &QObject::deleteLater);
    child->kill();
}

void LinuxFormulaEngine::LogOnce(const QString& what) {
    qCDebug(TraceFormulas).noquote() << what;
    // Repeats are recognised by their exact text; the trace still gets each one.
    if (!logged_.contains(what)) {
        logged_.insert(what);
        runtime_.log().ExceptionLogging(what);
    }
}

void LinuxFormulaEngine::LogLoss(const QString& what) {
    qCDebug(TraceFormulas).noquote() << what;
    runtime_.log().ExceptionLogging(what);
}

void LinuxFormulaEngine::Start(Process& process) {
    process.received.clear();
    process.process = std::make_unique<QProcess>();
    QProcess& child = *process.process;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setProcessEnvironment(FormulaEnvironment());
    child.setChildProcessModifier([] {
        // Between fork and exec: only calls that are safe there.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // Nothing of the application's but the three standard channels goes over. Closed at
        // the exec, so that a failure to start is still told through its own pipe.
        if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
            // Fallback for a kernel that lacks close_range or this flag: each descriptor below the
            // soft limit is marked by itself.
            rlimit open{};
            getrlimit(RLIMIT_NOFILE, &open);
            for (int descriptor = 3; static_cast<rlim_t>(descriptor) < open.rlim_cur;
                 ++descriptor) {
                fcntl(descriptor, F_SETFD, FD_CLOEXEC);
            }
        }
        if (LimitsMemory()) {
            // Soft and hard limit are the same, so the child cannot simply raise its own.
            const rlimit space{kAddressSpace, kAddressSpace};
            setrlimit(RLIMIT_AS, &space);
        }
    });
    Condition& changed = *process.changed;
    QObject::connect(&child, &QProcess::readyReadStandardOutput, [&process, &changed] {
        process.received += process.process->readAllStandardOutput();
        changed.NotifyAll();
    });
    QObject::connect(&child, &QProcess::finished, [&process, &changed] {
        // Picks up output that arrived together with the end, so that a last reply is not lost.
        process.received += process.process->readAllStandardOutput();
        changed.NotifyAll();
    });
    // A failed start emits no finished signal; without this the wait would run until its time is
    // up.
    QObject::connect(&child, &QProcess::errorOccurred, [&changed] { changed.NotifyAll(); });
    child.start(executable_, {});
    qCDebug(TraceFormulas) << "started" << executable_;
}

}  // namespace Quorvalette
