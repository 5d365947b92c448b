/*
 * Starts a private message bus and Python services as child processes, and lets a test evaluate
 * expressions inside a service. The constructor must start the bus first, because its address is
 * handed to each later child through the environment. The destructor takes everything down again.
 */
#include "platform/PrivateBusTest.hpp"

#include <sys/prctl.h>

#include <QDBusReply>

#include <csignal>

namespace Quorvalette::Testing {

PrivateBusTest::PrivateBusTest() {
    address_ = StartAndReadLine("dbus-daemon",
                                {"--nofork", "--print-address",
                                 "--config-file=" + SourcePath("tests/platform/services/bus.conf"),
                                 "--address=unix:path=" + folder.filePath("bus")});
    // Qt keeps connections by name, so the folder's path serves as a name of the test's own.
    bus = QDBusConnection::connectToBus(address_, folder.path());
}

PrivateBusTest::~PrivateBusTest() {
    QDBusConnection::disconnectFromBus(bus.name());
    // Goes from the last process to the first, so that a service ends before the bus it is
    // connected to.
    for (; !processes_.empty(); processes_.pop_back()) {
        processes_.back().kill();
        processes_.back().waitForFinished();
    }
}

void PrivateBusTest::StartService(const QString& name) {
    // The line that the service prints is the bus name that InService calls.
    busName_ = StartAndReadLine("/usr/bin/python3",
                                {"-B", SourcePath("tests/platform/services/serve.py"), name});
}

QString PrivateBusTest::InService(const QString& expression) {
    auto message = QDBusMessage::createMethodCall(busName_, "/Console", "test.Console", "Evaluate");
    const QDBusReply<QString> reply = bus.call(message << expression);
    EXPECT_TRUE(reply.isValid()) << reply.error().message().toStdString();
    // After an error this is an empty string; the test is marked as failed but goes on.
    return reply.value();
}

QString PrivateBusTest::StartAndReadLine(const QString& program, const QStringList& arguments) {
    // A list never moves its elements, so the reference stays good.
    QProcess& process = processes_.emplace_back();
    auto environment = QProcessEnvironment::systemEnvironment();
    // Still empty while the bus itself is being started.
    environment.insert("DBUS_SYSTEM_BUS_ADDRESS", address_);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Nothing is left behind when a test crashes.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
    // Output may come in pieces, so it waits until a whole line is there. The 120 seconds apply to
    // each wait.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(120'000)) {
            throw Failure("Cannot start " + program + " " + arguments.join(' '));
        }
    }
    return process.readLine().trimmed();
}

}  // namespace Quorvalette::Testing
