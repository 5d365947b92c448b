#pragma once

#include <QDBusConnection>
#include <QProcess>

#include <list>

#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {

/// A message bus of the test's own, with stand-in services on it. The host's is never reached.
class PrivateBusTest : public RealTimeTest {
protected:
    PrivateBusTest();
    ~PrivateBusTest() override;

    /// Starts the stand-in "tests/platform/services/<name>.py".
    void StartService(const QString& name);

    /// Evaluates a Python expression inside the stand-in, and returns its value as text.
    QString InService(const QString& expression);

    QDBusConnection bus{QString()};

private:
    /// The programs print one line when they are ready.
    QString StartAndReadLine(const QString& program, const QStringList& arguments);

    std::list<QProcess> processes_;
    QString address_;
    QString busName_;
};

}  // namespace Quorvalette::Testing
