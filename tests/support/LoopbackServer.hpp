#pragma once

#include <QByteArrayList>
#include <QSslCertificate>
#include <QTcpServer>

#include <memory>

namespace Quorvalette::Testing {

/// A real web server on the loopback interface, which gives every request the same answer.
class LoopbackServer {
public:
    /// With `Tls`, its certificate is freshly made and signed by nobody but itself.
    enum class Transport { Plain, Tls };

    explicit LoopbackServer(Transport transport = Transport::Plain);

    [[nodiscard]] QByteArray Origin() const;

    /// Such as "200 OK"; an empty status leaves requests unanswered.
    QByteArray status = "200 OK";
    QByteArray body = "thanks";

    /// The path and query of each request, as they came over the wire.
    QByteArrayList targets;
    QSslCertificate certificate;

private:
    void Serve(QTcpSocket* client);

    std::unique_ptr<QTcpServer> server_;
};

}  // namespace Quorvalette::Testing
