/*
 * Sends D-Bus method calls as coroutines. Call addresses the stored service, path and interface,
 * suspends until there is a reply or the limit passes, and turns an error or a timeout into an
 * exception. Properties is built on Call and reports a vanished object as an empty map. At and As
 * derive further addresses on the same runtime and connection.
 */
#include "platform/linux/DBusObject.hpp"

#include <QDBusError>
#include <QDBusPendingCallWatcher>

#include "runtime/AwaitSignal.hpp"

namespace Quorvalette {
namespace {

bool MeansNoSuchObject(const QString& errorName) {
    // Each D-Bus library has its own way to say it.
    return errorName == QDBusError::errorString(QDBusError::UnknownObject) ||
           errorName == QDBusError::errorString(QDBusError::UnknownMethod);
}

}  // namespace

DBusFailure::DBusFailure(const QString& method, const QDBusMessage& error)
    : Failure(QString("%1 failed: %2 (%3)").arg(method, error.errorMessage(), error.errorName())),
      name_(error.errorName()) {}

DBusObject::DBusObject(Runtime& runtime, const QDBusConnection& bus, QString service, QString path,
                       QString interface)
    : runtime_(&runtime),
      bus_(bus),
      service_(std::move(service)),
      path_(std::move(path)),
      interface_(std::move(interface)) {}

DBusObject DBusObject::At(const QDBusObjectPath& path, QString interface) const {
    return {*runtime_, bus_, service_, path.path(), std::move(interface)};
}

DBusObject DBusObject::As(QString interface) const {
    return At(Path(), std::move(interface));
}

Task<QVariantList> DBusObject::Call(QString method, QVariantList arguments, Duration limit) const {
    const QString callName = service_ + " " + method;
    if (!bus_.isConnected()) {
        throw Failure(callName + " failed: there is no bus.");
    }
    auto message = QDBusMessage::createMethodCall(service_, path_, interface_, method);
    message.setArguments(arguments);

    // The wait is skipped for a call that has already finished, so it does not depend on a signal
    // still to come.
    const QDBusPendingCallWatcher call(bus_.asyncCall(message));
    if (!call.isFinished() &&
        !co_await AwaitSignal(runtime_, &call, &QDBusPendingCallWatcher::finished, limit)) {
        throw Failure(callName + " was not answered in time.");
    }
    if (call.isError()) {
        throw DBusFailure(callName, call.reply());
    }
    co_return call.reply().arguments();
}

Task<QVariantMap> DBusObject::Properties(Duration limit) const {
    const DBusObject properties = As("org.freedesktop.DBus.Properties");
    try {
        // The call goes to the standard Properties interface, while interface_ of this object,
        // passed as the argument, says whose properties are wanted.
        const QVariantList reply = co_await properties.Call("GetAll", {interface_}, limit);
        co_return qdbus_cast<QVariantMap>(reply.value(0));
    } catch (const DBusFailure& failure) {
        // Only an error answer arrives here. A timeout or a missing bus is a plain Failure, which
        // this handler does not catch, so it never passes for an object without properties.
        if (!MeansNoSuchObject(failure.Name())) {
            throw;
        }
    }
    co_return {};
}

}  // namespace Quorvalette
