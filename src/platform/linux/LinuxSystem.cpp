/*
 * Carries out system tasks for the board: scripts as child processes, shutdown, time and zone
 * through the D-Bus services, and the backlight through files. Calls to the services are awaited,
 * and their failures reach the caller as exceptions, apart from one that SetSystemDateTime handles
 * by trying again. A change of zone also goes to the runtime's clock. Backlight writes run on a
 * worker, one at a time.
 */
#include "platform/linux/LinuxSystem.hpp"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

#include "platform/FileSystem.hpp"
#include "runtime/Condition.hpp"

namespace Quorvalette {
namespace {

// Nobody is there to type an administrator's password.
constexpr bool kInteractive = false;

constexpr int kScriptLimitSeconds = 60;

constexpr auto kTimeSyncIsOn = "org.freedesktop.timedate1.AutomaticTimeSyncEnabled";
// Ten attempts have nine pauses between them, so about 2.7 s pass, besides the calls themselves,
// before the failure is passed on.
constexpr int kSetTimeAttempts = 10;
constexpr Duration kSetTimePause = 300ms;

constexpr double kDimmestLevel = 0.05;

QString FileNameOf(BoardScript script) {
    switch (script) {
        case BoardScript::RestartUsbDevices:
            return "restartusbdevs";
        case BoardScript::Hibernate:
            return "hibernate";
        case BoardScript::FixDisplay:
            return "fixdisplay";
    }
    Q_UNREACHABLE();
}

// A script finds the system's tools and speaks in a UTF-8 locale, and learns nothing else of the
// program, such as where its credentials lie.
QProcessEnvironment ScriptEnvironment() {
    QProcessEnvironment environment;
    environment.insert("PATH", "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin");
    environment.insert("LANG", "C.UTF-8");
    return environment;
}

QTimeZone ZoneNamed(const QString& name) {
    QTimeZone zone(name.toUtf8());
    // The name comes from a caller or from the time service; an empty one is refused as well.
    if (name.isEmpty() || !zone.isValid()) {
        throw Failure("Unknown time zone: " + name);
    }
    return zone;
}

void WriteBacklight(FileSystem& files, const QDir& backlights, double level) {
    // Sorted by name, so that with several backlights the same one is picked each time.
    const QStringList names = backlights.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (names.isEmpty()) {
        throw Failure("There is no backlight in " + backlights.path());
    }
    const QString backlight = backlights.filePath(names.first());
    // Links are followed because the kernel's class folders list their devices as links. Text that
    // is no number gives 0, and then 1 is written below.
    const int brightest =
        files.Read(backlight + "/max_brightness", Links::Follow).trimmed().toInt();
    // Levels are clamped to 0 to 1 and spread over 5 to 100 percent. With a maximum of 255, level
    // 0 gives 12.75, written as 13, and level 0.5 gives 0.525 * 255, written as 134. A level that
    // is not a number ends up at full brightness.
    const double share = std::lerp(kDimmestLevel, 1.0, level < 1 ? std::max(level, 0.0) : 1.0);
    files.Overwrite(backlight + "/brightness",
                    QByteArray::number(std::max(1, qRound(share * brightest))));
}

}  // namespace

LinuxSystem::LinuxSystem(Runtime& runtime, FileSystem& files, const QDBusConnection& bus,
                         Folders folders)
    : runtime_(runtime),
      files_(files),
      folders_(std::move(folders)),
      timedated_(runtime, bus, "org.freedesktop.timedate1", "/org/freedesktop/timedate1",
                 "org.freedesktop.timedate1"),
      logind_(runtime, bus, "org.freedesktop.login1", "/org/freedesktop/login1",
              "org.freedesktop.login1.Manager"),
      backlightTurn_(runtime.dispatcher()) {}

Task<> LinuxSystem::RunScript(BoardScript script) {
    const QString path = QDir(folders_.scripts).absoluteFilePath(FileNameOf(script));
    // Declared before the process, so that it is still there if the process changes state while
    // being destroyed.
    Condition changed(runtime_);
    QProcess process;
    QObject::connect(&process, &QProcess::stateChanged, [&] { changed.NotifyAll(); });
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setProcessEnvironment(ScriptEnvironment());
    process.start(path, {});
    // Also runs when the wait throws, so a script that is over its limit is killed, with up to a
    // second for it to go.
    const auto stop = qScopeGuard([&] {
        process.kill();
        process.waitForFinished(1000);
    });

    // Counted second by second, so that the hours for which a script puts the board to sleep count
    // as one.
    const auto hasEnded = [&] { return process.state() == QProcess::NotRunning; };
    for (int second = 1; !co_await changed.Until(hasEnded, 1s); ++second) {
        if (second == kScriptLimitSeconds) {
            throw Failure(path + " did not end in time.");
        }
    }
    if (process.error() == QProcess::FailedToStart) {
        throw Failure(QString("Cannot start %1: %2").arg(path, process.errorString()));
    }
}

Task<> LinuxSystem::BeginShutdown(ShutdownKind kind, Duration delay) {
    co_await runtime_.Delay(delay);
    co_await logind_.Call(kind == ShutdownKind::Restart ? "Reboot" : "PowerOff", {kInteractive});
}

Task<> LinuxSystem::SetSystemDateTime(QDateTime time) {
    const Instant asked = runtime_.clock().Now();
    for (int attempt = 1;; ++attempt) {
        // The time that has passed since the request is added, so a retry does not set a stale
        // time. A request for 1000 ms that is sent 600 ms later becomes 1600000 microseconds.
        const qint64 microseconds =
            time.toMSecsSinceEpoch() * 1000 + (runtime_.clock().Now() - asked) / 1us;
        try {
            co_await timedated_.Call("SetTime", {microseconds, /*relative=*/false, kInteractive});
            co_return;
        } catch (const DBusFailure& failure) {
            // Only the refusal because time synchronisation is on is worth another attempt. Other
            // failures, and the tenth refusal, go to the caller.
            if (failure.Name() != kTimeSyncIsOn || attempt == kSetTimeAttempts) {
                throw;
            }
        }
        // The instrument keeps its own time. The system's time service takes a moment to stop.
        if (attempt == 1) {
            // Asked for once, after the first refusal. It stands outside the catch block because
            // C++ allows no co_await in a handler.
            co_await timedated_.Call("SetNTP", {false, kInteractive});
        }
        co_await runtime_.Delay(kSetTimePause);
    }
}

Task<QStringList> LinuxSystem::SupportedTimeZones() {
    auto names = co_await timedated_.Ask<QStringList>("ListTimezones");
    names.sort();
    co_return names;
}

Task<> LinuxSystem::ChangeTimeZone(QString name) {
    // Checked before the service is called, so an unknown name changes nothing. The clock follows
    // only once the system has taken the zone.
    const QTimeZone zone = ZoneNamed(name);
    co_await timedated_.Call("SetTimezone", {name, kInteractive});
    runtime_.clock().SetTimeZone(zone);
}

Task<> LinuxSystem::AutoUpdateTimeZone(Duration limit) {
    const QVariantMap properties = co_await timedated_.Properties(limit);
    // A missing property reads as an empty name, which ZoneNamed turns into a Failure and the
    // clock keeps its zone.
    runtime_.clock().SetTimeZone(ZoneNamed(properties["Timezone"].toString()));
}

Task<> LinuxSystem::SetBrightnessLevel(double level) {
    // Held until the worker is done, so that two changes of brightness cannot overlap.
    const auto turn = co_await backlightTurn_.Lock();
    co_await runtime_.workers().Run([files = &files_, backlights = folders_.backlights, level] {
        WriteBacklight(*files, backlights, level);
    });
}

}  // namespace Quorvalette
