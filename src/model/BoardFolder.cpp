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
    settings.uploadKey = LoadUploadKey();
    settings.timeServer = ini.value("time/server", settings.timeServer).toString();
    settings.gpsPort = ini.value("gps/port", settings.gpsPort).toString();
    settings.coprocessorPort = ini.value("coprocessor/port").toString();
    return settings;
}

QString BoardFolder::LoadUploadKey() const {
    const QString path = (credentials_.isEmpty() ? path_ : credentials_) + "/upload-key";
    try {
        return QString::fromUtf8(files_.Read(path, Links::Follow)).trimmed();
    } catch (const Failure&) {
        return {};
    }
}

std::optional<QString> BoardFolder::ReadText(const QString& name) const {
    try {
        return QString::fromUtf8(files_.Read(path_ + "/" + name, Links::Follow));
    } catch (const Failure&) {
        return std::nullopt;
    }
}

}  // namespace Quorvalette
