#pragma once

#include <QObject>
#include <QStringList>

namespace Quorvalette {

/// The board's identity files that are there but could not be read, for the screen to say so for
/// as long as the program runs on what it had to assume instead.
class IdentityFaults : public QObject {
    Q_OBJECT

    /// Keys of the string resources, one for each such file.
    Q_PROPERTY(QStringList keys READ Keys NOTIFY changed)

public:
    static constexpr auto kDeviceType = "DeviceTypeUnreadable/Text";
    static constexpr auto kSerialNumber = "SerialNumberUnreadable/Text";

    [[nodiscard]] const QStringList& Keys() const { return keys_; }

    void Add(const QString& key) {
        if (!keys_.contains(key)) {
            keys_.append(key);
            emit changed();
        }
    }

signals:
    void changed();

private:
    QStringList keys_;
};

}  // namespace Quorvalette
