#include "model/BoardFolder.hpp"

#include <QSettings>

#include "platform/FileSystem.hpp"
#include "runtime/Failure.hpp"

namespace Quorvalette {

int BoardFolder::LoadDeviceType() const {
    return ReadText("DeviceType.txt").value_or("").toInt();
}

std::optional<QString> BoardFolder::LoadSerialNumber() const {
    return ReadText("Serial.txt");
}

BoardSettings BoardFolder::LoadSettings() const {
    const QSettings ini(path_ + "/quorvalette.ini", QSettings::IniFormat);
    BoardSettings settings;
    settings.uploadAddress = ini.value("upload/address").toString();
    settings.uploadKey = ini.value("upload/key").toString();
    settings.timeServer = ini.value("time/server", settings.timeServer).toString();
    settings.gpsPort = ini.value("gps/port", settings.gpsPort).toString();
    return settings;
}

std::optional<QString> BoardFolder::ReadText(const QString& name) const {
    try {
        return QString::fromUtf8(files_.Read(path_ + "/" + name));
    } catch (const Failure&) {
        return std::nullopt;
    }
}

}  // namespace Quorvalette
