/*
 * Sends real requests to a server on the loopback interface and checks which reason each failure
 * gives. Every failing request carries a secret in its query, so each of them also proves that the
 * message leaves the query out.
 */
#include <gmock/gmock.h>

#include <QScopeGuard>
#include <QSslConfiguration>

#include "platform/linux/LinuxHttp.hpp"
#include "support/LoopbackServer.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class LinuxHttpTest : public RealTimeTest {
protected:
    // Passes only if the message holds the reason and not the word SECRET.
    void ExpectFailure(const QByteArray& origin, const char* reason, Duration limit = 50s) {
        EXPECT_THAT(
            [&] { Await(http.Get(origin + "/?key=SECRET", limit)); },
            testing::ThrowsMessage<Failure>(AllOf(HasSubstr(reason), Not(HasSubstr("SECRET")))));
    }

    LinuxHttp http{runtime};
};

TEST_F(LinuxHttpTest, NothingIsSentUntilTheCertificateIsTrusted) {
    LoopbackServer server(LoopbackServer::Transport::Tls);
    ExpectFailure(server.Origin(), "SslHandshakeFailed");
    // The handshake failed, so the server must not have seen even the path.
    EXPECT_TRUE(server.targets.isEmpty());

    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    // The default configuration belongs to the whole process; without the guard later tests would
    // trust this certificate too.
    const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(before); });
    QSslConfiguration trusting = before;
    trusting.setCaCertificates({server.certificate});
    QSslConfiguration::setDefaultConfiguration(trusting);
    EXPECT_EQ(Await(http.Get(server.Origin() + "/a", 50s)), "thanks");
}

TEST_F(LinuxHttpTest, FailuresGiveTheirReasonAndNeverTheQuery) {
    LoopbackServer server;
    // 4 << 20 is 4 MiB, a body long enough to be cut off.
    server.body = QByteArray(4 << 20, 'x');
    ExpectFailure(server.Origin(), "OperationCanceled");

    server.body = "";
    server.status = "403 Forbidden";
    ExpectFailure(server.Origin(), "status 403");

    server.status = "";
    // With an empty status the request must run into its limit, here 100 ms.
    ExpectFailure(server.Origin(), "no answer in time", 100ms);

    ExpectFailure("http://127.0.0.1:1", "ConnectionRefused");
    ExpectFailure("file:///etc", "not a web address");
}

}  // namespace
}  // namespace Quorvalette::Testing
