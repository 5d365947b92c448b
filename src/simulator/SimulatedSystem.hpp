#pragma once

#include <QObject>

#include <map>
#include <optional>

#include "platform/System.hpp"

namespace Quorvalette::Simulation {

/// The board's operating system. Time and zone change in this program's Clock alone; scripts,
/// shutdown and brightness are only recorded.
class SimulatedSystem final : public QObject, public System {
    Q_OBJECT

public:
    struct ShutdownRequest {
        ShutdownKind kind;
        Duration delay;

        bool operator==(const ShutdownRequest&) const = default;
    };

    explicit SimulatedSystem(Clock& clock) : clock_(clock) {}

    Task<> RunScript(BoardScript script) override;
    Task<> BeginShutdown(ShutdownKind kind, Duration delay) override;
    Task<> SetSystemDateTime(QDateTime time) override;
    Task<QStringList> SupportedTimeZones() override;
    Task<> ChangeTimeZone(QString name) override;
    Task<> AutoUpdateTimeZone(Duration limit) override;
    Task<> SetBrightnessLevel(double level) override;

    /// Takes up the zone named in this file and notes every change there, as a real system keeps
    /// its zone over a restart.
    void KeepTimeZoneIn(const QString& file);

    /// While they are missing, every script and every service fails.
    void SetServicesMissing(bool missing) { servicesMissing_ = missing; }

    [[nodiscard]] int RunCount(BoardScript script) const;
    [[nodiscard]] const std::optional<ShutdownRequest>& LastShutdown() const { return shutdown_; }
    [[nodiscard]] std::optional<double> Brightness() const { return brightness_; }

signals:
    void ScriptStarted(Quorvalette::BoardScript script);
    void ShutdownRequested();

private:
    void RequireServices() const;

    Clock& clock_;
    QString zoneFile_;
    bool servicesMissing_ = false;
    std::map<BoardScript, int> runCounts_;
    std::optional<ShutdownRequest> shutdown_;
    std::optional<double> brightness_;
};

}  // namespace Quorvalette::Simulation
