#include "platform/linux/LinuxHttp.hpp"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "runtime/AwaitSignal.hpp"

namespace Quorvalette {
namespace {

constexpr qint64 kLargestBody = 1 << 20;

// Qt's own description of an error quotes the whole address, and the query may hold a secret.
QString ReasonOfFailure(const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300) {
        return QString("status %1").arg(status);
    }
    if (reply.error() != QNetworkReply::NoError) {
        return QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply.error());
    }
    return {};
}

}  // namespace

Task<QByteArray> LinuxHttp::Get(QByteArray url, Duration limit) {
    const QUrl address = QUrl::fromEncoded(url, QUrl::StrictMode);
    if (!address.isValid() || (address.scheme() != "https" && address.scheme() != "http")) {
        throw Failure("The address is not a web address.");
    }

    // A client per request: no connection outlives a change of network or the board's sleep.
    QNetworkAccessManager client;
    const std::unique_ptr<QNetworkReply> reply(client.get(QNetworkRequest(address)));
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&reply] {
        if (reply->bytesAvailable() > kLargestBody) {
            reply->abort();
        }
    });

    const bool finished =
        co_await AwaitSignal(&runtime_, reply.get(), &QNetworkReply::finished, limit);
    const QString reason = finished ? ReasonOfFailure(*reply) : "no answer in time";
    if (!reason.isEmpty()) {
        throw Failure(QString("The request to %1 failed: %2.").arg(address.host(), reason));
    }
    co_return reply->readAll();
}

}  // namespace Quorvalette
