/*
 * Reads the files that describe the board and fills in defaults for what is missing. The device
 * type and the serial number go through ReadText, which tells a missing file from an unreadable
 * one and throws for the latter. The upload key is more lenient, since a failed read there only
 * leaves it empty.
 */
#include "model/BoardFolder.hpp"

#include <QSettings>

#include "platform/FileSystem.hpp"

namespace Quorvalette {

int BoardFolder::LoadDeviceType() const {
    // toInt skips surrounding white space, so a line break at the end of the file does no harm.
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
    // The member's initial value serves as the default.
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

// Whatever stands at the name, be it a folder or a link that leads nowhere, was meant to be read.
std::optional<QString> BoardFolder::ReadText(const QString& name) const {
    const QString path = path_ + "/" + name;
    try {
        return QString::fromUtf8(files_.Read(path, Links::Follow));
    } catch (const FileFailure& failure) {
        if (failure.Fault() == FileFault::Gone && !files_.Exists(path)) {
            return std::nullopt;
        }
        throw;
    }
}

}  // namespace Quorvalette
