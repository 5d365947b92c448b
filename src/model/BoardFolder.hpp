#pragma once

#include <QString>

#include <optional>

namespace Quorvalette {

class FileSystem;

/// What the installation says in "quorvalette.ini" and, for the key, in "upload-key".
struct BoardSettings {
    QString uploadAddress;
    QString uploadKey;
    QString timeServer = "pool.ntp.org";
    QString gpsPort = "/dev/ttyS0";

    /// Empty: the port whose USB id is the co-processor's.
    QString coprocessorPort{};
};

/// The few small files that tell this board apart from others. None has to be there, but one that
/// is there and cannot be read is a fault of the board, never taken for one that is missing.
class BoardFolder {
public:
    /// `credentials` is the folder in which the service manager hands over the program's secrets,
    /// empty when it hands over none.
    BoardFolder(FileSystem& files, QString path, QString credentials = {})
        : files_(files), path_(std::move(path)), credentials_(std::move(credentials)) {}

    /// 0 when "DeviceType.txt" is missing or holds no number. Throws FileFailure when it is there
    /// and cannot be read.
    [[nodiscard]] int LoadDeviceType() const;

    /// The whole text of "Serial.txt"; none when it is missing. Throws FileFailure when it is there
    /// and cannot be read.
    [[nodiscard]] std::optional<QString> LoadSerialNumber() const;

    /// The upload key is read from the file "upload-key" among the credentials, or in the board
    /// folder when there are none; never from "quorvalette.ini", which every account can read.
    [[nodiscard]] BoardSettings LoadSettings() const;

private:
    [[nodiscard]] std::optional<QString> ReadText(const QString& name) const;
    [[nodiscard]] QString LoadUploadKey() const;

    FileSystem& files_;
    QString path_;
    QString credentials_;
};

}  // namespace Quorvalette
