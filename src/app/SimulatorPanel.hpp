#pragma once

#include <QObject>

namespace Quorvalette {

namespace Simulation {
class Simulator;
}

/// Does to the simulated instrument what hands would do to the real one.
class SimulatorPanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList samples READ Samples CONSTANT)
    Q_PROPERTY(QString sample READ Sample WRITE Place NOTIFY Changed)
    Q_PROPERTY(bool spectrometer READ HasSpectrometer WRITE PlugSpectrometer NOTIFY Changed)
    Q_PROPERTY(bool drive READ HasDrive WRITE PlugDrive NOTIFY Changed)

public:
    SimulatorPanel(Simulation::Simulator& simulator, QString driveFolder)
        : simulator_(simulator), driveFolder_(std::move(driveFolder)) {}

    [[nodiscard]] static QStringList Samples();
    [[nodiscard]] QString Sample() const;
    [[nodiscard]] bool HasSpectrometer() const;
    [[nodiscard]] bool HasDrive() const;

    /// Throws Failure for a name that is not among Samples().
    void Place(const QString& sample);
    void PlugSpectrometer(bool plugged);
    void PlugDrive(bool plugged);

    /// The folder of the host that stands for the drive when it is next plugged in.
    void SetDriveFolder(const QString& folder) { driveFolder_ = folder; }

    Q_INVOKABLE void pressPowerButton();

signals:
    void Changed();

private:
    Simulation::Simulator& simulator_;
    QString driveFolder_;
};

}  // namespace Quorvalette
