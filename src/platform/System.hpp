#pragma once

#include <QDateTime>
#include <QStringList>

#include "runtime/Clock.hpp"

namespace Quorvalette {

/// The maintenance programs in the board folder.
enum class BoardScript { RestartUsbDevices, Hibernate, FixDisplay };

enum class ShutdownKind { Shutdown, Restart };

/// The board's operating system. An operation that fails, or whose service is missing, throws
/// Failure. A change of time or zone shows in the Clock when its task ends.
class System {
public:
    virtual ~System() = default;

    /// Ends when the script has; its exit status is not examined.
    virtual Task<> RunScript(BoardScript script) = 0;

    virtual Task<> BeginShutdown(ShutdownKind kind, Duration delay) = 0;

    virtual Task<> SetSystemDateTime(QDateTime time) = 0;

    /// Names such as "America/Lima", always in the same order.
    virtual Task<QStringList> SupportedTimeZones() = 0;
    virtual Task<> ChangeTimeZone(QString name) = 0;

    /// Takes over the zone that the system has settled on.
    virtual Task<> AutoUpdateTimeZone(Duration limit) = 0;

    /// From 0 to 1. The screen never goes wholly dark.
    virtual Task<> SetBrightnessLevel(double level) = 0;
};

}  // namespace Quorvalette
