#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

#include "runtime/Clock.hpp"
#include "runtime/Failure.hpp"

namespace Quorvalette {

class Runtime;

/// A call that the service, or the bus in its place, answered with an error.
class DBusFailure : public Failure {
public:
    DBusFailure(const QString& method, const QDBusMessage& error);

    /// Such as "org.freedesktop.DBus.Error.ServiceUnknown".
    [[nodiscard]] const QString& Name() const { return name_; }

private:
    QString name_;
};

/// The address of one interface of one object on a bus. Its calls never block, and fail when the
/// service does not answer in time.
class DBusObject {
public:
    /// Long enough for a service to be started, or for a slow drive to be mounted.
    static constexpr Duration kUsualLimit = 20s;

    DBusObject(Runtime& runtime, const QDBusConnection& bus, QString service, QString path,
               QString interface);

    /// Another object of the same service.
    [[nodiscard]] DBusObject At(const QDBusObjectPath& path, QString interface) const;
    [[nodiscard]] DBusObject As(QString interface) const;
    [[nodiscard]] QDBusObjectPath Path() const { return QDBusObjectPath(path_); }

    /// Returns the values of the reply.
    Task<QVariantList> Call(QString method, QVariantList arguments = {},
                            Duration limit = kUsualLimit) const;

    /// Returns the one value of the reply.
    template <typename Result>
    Task<Result> Ask(QString method, QVariantList arguments = {}) const {
        const QVariantList reply = co_await Call(std::move(method), std::move(arguments));
        co_return qdbus_cast<Result>(reply.value(0));
    }

    /// Empty when the object is gone, which may happen at any moment.
    Task<QVariantMap> Properties(Duration limit = kUsualLimit) const;

private:
    Runtime* runtime_;
    QDBusConnection bus_;
    QString service_;
    QString path_;
    QString interface_;
};

}  // namespace Quorvalette
