#pragma once

#include <QObject>

#include "platform/Drives.hpp"

namespace Quorvalette::Simulation {

/// The one socket for a removable drive. A drive is a folder of the host.
class SimulatedDrives final : public QObject, public Drives {
    Q_OBJECT

public:
    /// Creates the folder if need be. A drive that is in the socket is pulled first.
    void Plug(const QString& folder);
    void Unplug();
    [[nodiscard]] bool IsPlugged() const { return !folder_.isEmpty(); }

    Task<QStringList> RemovableDevices() override;

signals:
    /// Tells the disk to refuse the files of a pulled drive, although its folder stays.
    void PresenceChanged(const QString& folder, bool present);

private:
    QString folder_;
};

}  // namespace Quorvalette::Simulation
