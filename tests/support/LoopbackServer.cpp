#include "support/LoopbackServer.hpp"

#include <QProcess>
#include <QSslKey>
#include <QSslServer>

#include "runtime/Failure.hpp"

namespace Quorvalette::Testing {
namespace {

QSslConfiguration SelfSigned() {
    QProcess openssl;
    openssl.start("openssl", QProcess::splitCommand(
                                 u"req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
                                 "-nodes -keyout - -days 2 -subj /CN=loopback "
                                 "-addext subjectAltName=IP:127.0.0.1"));
    if (!openssl.waitForFinished() || openssl.exitCode() != 0) {
        throw Failure("openssl made no certificate.");
    }
    // Key and certificate both arrive on standard output, the key because of `-keyout -`, so one
    // PEM text feeds both parsers.
    const QByteArray pem = openssl.readAllStandardOutput();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(pem));
    configuration.setPrivateKey(QSslKey(pem, QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

}  // namespace

LoopbackServer::LoopbackServer(Transport transport) {
    if (transport == Transport::Tls) {
        auto secure = std::make_unique<QSslServer>();
        secure->setSslConfiguration(SelfSigned());
        certificate = secure->sslConfiguration().localCertificate();
        server_ = std::move(secure);
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable,
                     [this] { Serve(server_->nextPendingConnection()); });
    // No port is given, so the system picks a free one, which Origin() reports.
    if (!server_->listen(QHostAddress::LocalHost)) {
        throw Failure(server_->errorString());
    }
}

QByteArray LoopbackServer::Origin() const {
    return QByteArray(certificate.isNull() ? "http" : "https") +
           "://127.0.0.1:" + QByteArray::number(server_->serverPort());
}

void LoopbackServer::Serve(QTcpSocket* client) {
    QObject::connect(client, &QTcpSocket::readyRead, [this, client] {
        // Peeking leaves a partial head in the buffer until its closing blank line arrives.
        if (!client->peek(client->bytesAvailable()).endsWith("\r\n\r\n")) {
            return;
        }
        // From "GET /a?b=1 HTTP/1.1" the second word, "/a?b=1", is kept.
        targets += client->readAll().split(' ').value(1);
        if (!status.isEmpty()) {
            client->write("HTTP/1.1 " + status + "\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
        }
    });
}

}  // namespace Quorvalette::Testing
