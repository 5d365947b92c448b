#pragma once

#include <QString>

#include <optional>

namespace Quorvalette {

class FileSystem;

/// What the installation says in "quorvalette.ini".
struct BoardSettings {
    QString uploadAddress;
    QString uploadKey;
    QString timeServer = "pool.ntp.org";
    QString gpsPort = "/dev/ttyS0";
};

/// The few small files that tell this board apart from others. None has to be there.
class BoardFolder {
public:
    BoardFolder(FileSystem& files, QString path) : files_(files), path_(std::move(path)) {}

    /// 0 when "DeviceType.txt" is missing or holds no number.
    [[nodiscard]] int LoadDeviceType() const;

    /// The whole text of "Serial.txt".
    [[nodiscard]] std::optional<QString> LoadSerialNumber() const;

    [[nodiscard]] BoardSettings LoadSettings() const;

private:
    [[nodiscard]] std::optional<QString> ReadText(const QString& name) const;

    FileSystem& files_;
    QString path_;
};

}  // namespace Quorvalette
