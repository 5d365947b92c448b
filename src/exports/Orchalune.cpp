/*
 * Sends the results of each measurement as JSON in the query of an HTTPS GET. Upload takes the
 * date once, then lets Request check the address and build the query for one measurement at a
 * time, and waits for each answer before it goes on. The helpers throw Failure on unusable data or
 * a bad address, and Upload turns that, like a failed request, into a log entry and an outcome.
 */
#include "exports/Orchalune.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QUrl>

#include <cmath>

#include "platform/Http.hpp"
#include "runtime/NumberText.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

// Handed to each request on its own, so an upload of many measurements may take far longer in all.
constexpr Duration kRequestLimit = 30s;
constexpr QLatin1StringView kUnknownSerialNumber{"0000-00-0000"};

// What a query may hold as it is, less "&", ";" and "+", which a server would act on.
constexpr const char* kPlainInQuery = "!$'()*,/:=?@";

QString JsonString(const QString& text) {
    // A QJsonDocument holds an array or an object, not a bare string. So the text is escaped
    // inside an array of one, ["a\"b"], and the two brackets are cut off.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.sliced(1).chopped(1));
}

/// JSON has no word for the result of a division by zero.
QString JsonNumber(double value) {
    return std::isfinite(value) ? NumberText(value) : "null";
}

QString DataMembers(const ExportedMeasurement& measurement,
                    const std::vector<CalculationRecord>& calculations) {
    if (calculations.empty()) {
        throw Failure("No calculation is selected, so there is nothing to upload.");
    }
    QStringList members;
    for (const CalculationRecord& calculation : calculations) {
        const auto result = measurement.CalculationValues.find(calculation.Title);
        if (result == measurement.CalculationValues.end()) {
            throw Failure(calculation.Title + " has no result for " + measurement.Date);
        }
        // The list's size before the append gives the number, so the members run Value0, Value1
        // and so on in the order of the calculations. One arg call with all three texts fills them
        // in a single pass, so a title that holds "%3" stays as it is.
        members += QString(R"("Value%1":{ "ReferenceValue":%2, "Prediction":%3, )"
                           R"("ModelPredictionFit":0, "PCBasedEstimatedError":0, "PCScore":0, )"
                           R"("PredictionValueScore":0})")
                       .arg(QString::number(members.size()), JsonString(calculation.Title),
                            JsonNumber(*result));
    }
    return members.join(',');
}

/// The service's address is an HTTPS origin, and the key goes nowhere else: an "http://" typed by
/// mistake would send it in clear. The failure does not quote the address, which may hold anything.
QByteArray OriginOf(const QString& address) {
    // A port may stand in the address. A lone slash is accepted but dropped below, because Request
    // appends a path that begins with its own.
    QUrl url(address.trimmed(), QUrl::StrictMode);
    const bool isOrigin = url.isValid() && url.scheme() == "https" && !url.host().isEmpty() &&
                          url.userInfo().isEmpty() && (url.path().isEmpty() || url.path() == "/") &&
                          !url.hasQuery() && !url.hasFragment();
    if (!isOrigin) {
        throw Failure(
            "The upload address in quorvalette.ini is not an https:// origin, so nothing is sent.");
    }
    url.setPath({});
    return url.toEncoded();
}

}  // namespace

Task<UploadOutcome> Orchalune::Upload(ExportBatch batch) {
    // The C locale keeps the text the same whatever the system's language. Nothing is padded with
    // zeros: seven minutes past nine reads 9:7:0.
    const QString date = QLocale::c().toString(runtime_.clock().LocalNow(), u"M/d/yyyy H:m:s");
    // An empty batch passes even without an address or a key, and ends as Sent with no request
    // made.
    if (!batch.measurements.empty() &&
        (board_.uploadAddress.isEmpty() || board_.uploadKey.isEmpty())) {
        runtime_.log().ExceptionLogging(
            Failure("There is no upload address in quorvalette.ini, or no key in upload-key."),
            "Upload");
        co_return UploadOutcome::NotSetUp;
    }
    try {
        // A failure at the third measurement leaves the first two with the service; nothing
        // records that, so a repeated upload sends them again.
        for (const ExportedMeasurement& measurement : batch.measurements) {
            co_await http_.Get(Request(measurement, batch.calculations, date), kRequestLimit);
        }
        co_return UploadOutcome::Sent;
    } catch (const std::exception& failure) {
        runtime_.log().ExceptionLogging(failure, "Upload");
        co_return UploadOutcome::Failed;
    }
}

QByteArray Orchalune::Request(const ExportedMeasurement& measurement,
                              const std::vector<CalculationRecord>& calculations,
                              const QString& date) const {
    // Checked before the key is put into any text, so a bad address throws first.
    const QByteArray origin = OriginOf(board_.uploadAddress);
    const QString serialNumber = settings_.SerialNumber.trimmed();
    const QString json =
        QString(R"({ "DeviceId":%1, "Date":%2, "Location":%3, "Key":%4, "Lot":"1", "Data":{%5}})")
            .arg(JsonString(serialNumber.isEmpty() ? kUnknownSerialNumber : serialNumber),
                 JsonString(date), JsonString(QString(measurement.Coordinates).remove('"')),
                 JsonString("{" + board_.uploadKey + "}"), DataMembers(measurement, calculations));

    // The UTF-8 bytes are encoded one by one: a quote becomes %22, and an é becomes %C3%A9.
    return origin + "/devices/q385/?json=" + json.toUtf8().toPercentEncoding(kPlainInQuery);
}

}  // namespace Quorvalette
