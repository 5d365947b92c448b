/*
 * Holds the drive as a folder path, where an empty path means an empty socket.
 */
#include "simulator/SimulatedDrives.hpp"

#include <QDir>

#include <utility>

namespace Quorvalette::Simulation {

void SimulatedDrives::Plug(const QString& folder) {
    Unplug();
    folder_ = QDir(folder).absolutePath();
    QDir().mkpath(folder_);
    emit PresenceChanged(folder_, true);
}

void SimulatedDrives::Unplug() {
    if (IsPlugged()) {
        // Empties folder_ before the signal goes out, so a directly connected slot already finds
        // the socket unplugged.
        emit PresenceChanged(std::exchange(folder_, {}), false);
    }
}

Task<QStringList> SimulatedDrives::RemovableDevices() {
    co_return IsPlugged() ? QStringList{folder_} : QStringList();
}

}  // namespace Quorvalette::Simulation
