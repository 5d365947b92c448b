/*
 * Checks how a batch of measurements is uploaded: one request per measurement, its results packed
 * as JSON into the query of an https address, with an outcome that tells sent, failed and not set
 * up apart. The first fixture runs on virtual time against a simulated HTTP host that records the
 * requested addresses; the second runs in real time against loopback servers, where escaping and
 * certificates count. Both build a fresh uploader in Upload, so a test may change the settings
 * between calls. Requests and log entries add up over a test, which is why expected counts grow.
 */
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSslConfiguration>

#include <cmath>

#include "exports/Orchalune.hpp"
#include "platform/linux/LinuxHttp.hpp"
#include "simulator/SimulatedHttp.hpp"
#include "support/LoopbackServer.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using Simulation::SimulatedHttp;

constexpr const char* kKey = "01234567-89AB-CDEF-0123-456789ABCDEF";

// The calculations name Red edge first and the values name NDVI first, so Value0 shows whose order
// the request follows. The second leaf gets no coordinates.
ExportBatch TwoLeaves() {
    ExportBatch batch{{{}, {}}, {{.Title = "Red edge"}, {.Title = "NDVI"}}};
    batch.measurements[0].Coordinates = R"("45.5, -122.6")";
    batch.measurements[0].CalculationValues = {{"NDVI", 0.75}, {"Red edge", 712}};
    batch.measurements[1].CalculationValues = {{"NDVI", -0.5}, {"Red edge", 698.25}};
    return batch;
}

/// Reads the query as a server does.
QJsonDocument JsonOf(QByteArray request) {
    // A bare plus becomes a space before percent signs are decoded, so an escaped %2B survives.
    // Cutting at & and # means that either of them left unescaped in a title would truncate the
    // JSON.
    const QByteArray value = request.replace('+', ' ').split('&').first().split('#').first();
    return QJsonDocument::fromJson(
        QByteArray::fromPercentEncoding(value.sliced(value.indexOf("json=") + 5)));
}

class OrchaluneTest : public RuntimeTest {
protected:
    // Month, day, hour, minute and second are single digits: the expected text 2/3/2027 9:5:7 puts
    // the month first and adds no leading zeros.
    OrchaluneTest() : RuntimeTest(VirtualTime{{{2027, 2, 3}, {9, 5, 7}, Qt::UTC}}) {}

    UploadOutcome Upload(const ExportBatch& batch) {
        return Await(Orchalune(runtime, http, board, settings).Upload(batch));
    }

    SimulatedHttp http{runtime.clock()};
    BoardSettings board{"https://maps.example", kKey};
    AppSettings settings{.SerialNumber = " 1234-56\r\n"};
};

TEST_F(OrchaluneTest, EachMeasurementSendsItsOwnResults) {
    ASSERT_EQ(Upload(TwoLeaves()), UploadOutcome::Sent);
    ASSERT_EQ(http.Requests().size(), 2);

    const QByteArray zeros =
        ",%20%22ModelPredictionFit%22:0,%20%22PCBasedEstimatedError%22:0,%20%22PCScore%22:0,"
        "%20%22PredictionValueScore%22:0%7D";
    // Compared as raw text, not as parsed JSON, so spacing counts too: a space follows the comma
    // before Date, but none stands between the comma and Value1.
    EXPECT_EQ(http.Requests()[0],
              "https://maps.example/devices/q385/?json=%7B%20%22DeviceId%22:%221234-56%22,"
              "%20%22Date%22:%222/3/2027%209:5:7%22,%20%22Location%22:%2245.5,%20-122.6%22,"
              "%20%22Key%22:%22%7B01234567-89AB-CDEF-0123-456789ABCDEF%7D%22,"
              "%20%22Lot%22:%221%22,%20%22Data%22:%7B"
              "%22Value0%22:%7B%20%22ReferenceValue%22:%22Red%20edge%22,%20%22Prediction%22:712" +
                  zeros +
                  ",%22Value1%22:%7B%20%22ReferenceValue%22:%22NDVI%22,%20%22Prediction%22:0.75" +
                  zeros + "%7D%7D");

    const QJsonDocument second = JsonOf(http.Requests()[1]);
    EXPECT_EQ(second["Location"].toString("absent"), "");
    EXPECT_EQ(second["Data"]["Value0"]["Prediction"].toDouble(), 698.25);
    EXPECT_EQ(second["Data"]["Value1"]["Prediction"].toDouble(), -0.5);
}

TEST_F(OrchaluneTest, AFailureEndsTheUploadAtOnce) {
    ExportBatch batch = TwoLeaves();
    // The first leaf is complete and goes out; the second lacks a result and fails before its
    // request, hence a count of one.
    batch.measurements[1].CalculationValues.remove("NDVI");
    EXPECT_EQ(Upload(batch), UploadOutcome::Failed);
    EXPECT_EQ(http.Requests().size(), 1);

    // The error answer to the first leaf stops the batch, so the total rises from 1 to 2, not to
    // 3.
    http.SetFault(SimulatedHttp::Fault::ErrorStatus);
    EXPECT_EQ(Upload(TwoLeaves()), UploadOutcome::Failed);
    EXPECT_EQ(http.Requests().size(), 2);

    http.SetFault(SimulatedHttp::Fault::Silent);
    EXPECT_EQ(Upload(TwoLeaves()), UploadOutcome::Failed);
    EXPECT_EQ(logged, QStringList(3, "Upload"));
}

TEST_F(OrchaluneTest, NothingIsSentWithoutMeasurementsCalculationsAddressOrKey) {
    EXPECT_EQ(Upload({{}, TwoLeaves().calculations}), UploadOutcome::Sent);
    EXPECT_EQ(Upload({TwoLeaves().measurements, {}}), UploadOutcome::Failed);

    // Told apart from a failed request, whatever else is missing.
    const BoardSettings complete = board;
    for (const auto part : {&BoardSettings::uploadAddress, &BoardSettings::uploadKey}) {
        // Brings back the field that the previous pass cleared, so that one setting is missing at
        // a time.
        board = complete;
        (board.*part).clear();
        EXPECT_EQ(Upload(TwoLeaves()), UploadOutcome::NotSetUp);
        EXPECT_EQ(Upload({TwoLeaves().measurements, {}}), UploadOutcome::NotSetUp);
    }
    EXPECT_TRUE(http.Requests().isEmpty());
    // One entry from the batch without calculations and two from each of the two passes make five;
    // the empty batch logs nothing.
    EXPECT_EQ(logged, QStringList(5, "Upload"));
}

TEST_F(OrchaluneTest, OnlyAnHttpsOriginIsGivenTheKey) {
    const QStringList refused = {
        "http://maps.example",
        "HTTP://maps.example/",
        "ftp://maps.example",
        "maps.example",
        "https://",
        "https:maps.example",
        "https://me:pw@maps.example",
        "https://maps.example/api",
        "https://maps.example/?a=1",
        "https://maps.example#top",
        "https://maps example",
    };
    for (const QString& address : refused) {
        board.uploadAddress = address;
        EXPECT_EQ(Upload(TwoLeaves()), UploadOutcome::Failed) << address.toStdString();
    }
    EXPECT_TRUE(http.Requests().isEmpty());
    EXPECT_EQ(logged.size(), refused.size());
    for (const QString& name : FilesIn(folder.filePath("Exceptions"))) {
        const QByteArray log = ReadFile(folder.filePath("Exceptions/" + name));
        EXPECT_TRUE(log.contains("not an https:// origin")) << log.toStdString();
        // Ten of the eleven addresses contain "maps", so its absence shows that the refused
        // address stays out of the log.
        EXPECT_FALSE(log.contains(kKey) || log.contains("maps")) << log.toStdString();
    }

    for (const QString& address : {" HTTPS://Maps.Example:8443/ ", "https://maps.example"}) {
        board.uploadAddress = address;
        ASSERT_EQ(Upload(TwoLeaves()), UploadOutcome::Sent) << address.toStdString();
    }
    // Two leaves for each of two addresses: requests 0 and 1 belong to the first address, 2 and 3
    // to the second.
    ASSERT_EQ(http.Requests().size(), 4);
    EXPECT_TRUE(http.Requests()[0].startsWith("https://maps.example:8443/devices/q385/?json="))
        << http.Requests()[0].left(60).toStdString();
    EXPECT_TRUE(http.Requests()[2].startsWith("https://maps.example/devices/q385/?json="));
}

/// Servers on loopback whose certificates the client trusts, as it trusts the real service's.
class OrchaluneOnLoopback : public RealTimeTest {
protected:
    UploadOutcome Upload(const LoopbackServer& server, const ExportBatch& batch) {
        const BoardSettings board{server.Origin() + "/", kKey};
        return Await(Orchalune(runtime, http, board, {}).Upload(batch));
    }

    void Trust(const LoopbackServer& server) {
        // Starts from the saved configuration and replaces its authorities, so a later call drops
        // the server trusted by an earlier one.
        QSslConfiguration trusting = untouched;
        trusting.setCaCertificates({server.certificate});
        QSslConfiguration::setDefaultConfiguration(trusting);
    }

    LinuxHttp http{runtime};
    const QSslConfiguration untouched = QSslConfiguration::defaultConfiguration();
    // The default configuration belongs to the whole process and would carry over into later
    // tests. Members are destroyed in reverse order, so this must stay below untouched, which its
    // function still reads.
    const QScopeGuard<std::function<void()>> restore{
        [this] { QSslConfiguration::setDefaultConfiguration(untouched); }};
};

TEST_F(OrchaluneOnLoopback, AnyTitleAndAnyResultArriveAsValidJson) {
    // The quotation mark, backslash and tab need escaping in JSON, and &, +, # and % in a query.
    // Left unescaped, %41 would arrive as A, and QString::arg would take %1 for a placeholder.
    const QString title = "a\"b\\c&d+e#f%41 %1;\tñ";
    ExportBatch batch{{{}}, {{.Title = title}, {.Title = "undefined"}}};
    // JSON has no notation for NaN, so null is expected. If 1e20 is written as 1e+20, a bare plus
    // would reach the parser as a space.
    batch.measurements[0].CalculationValues = {{title, 1e20}, {"undefined", NAN}};

    LoopbackServer server(LoopbackServer::Transport::Tls);
    Trust(server);
    ASSERT_EQ(Upload(server, batch), UploadOutcome::Sent);
    ASSERT_TRUE(server.targets.value(0).startsWith("/devices/q385/?json=%7B%20%22DeviceId%22:"));
    const QJsonDocument json = JsonOf(server.targets[0]);
    EXPECT_EQ(json["DeviceId"].toString(), "0000-00-0000");
    EXPECT_EQ(json["Data"]["Value0"]["ReferenceValue"].toString(), title);
    EXPECT_EQ(json["Data"]["Value0"]["Prediction"].toDouble(), 1e20);
    EXPECT_TRUE(json["Data"]["Value1"]["Prediction"].isNull());
}

TEST_F(OrchaluneOnLoopback, RefusalsAreLoggedWithoutTheKey) {
    // Trust has not been called yet, so the handshake fails and no request target reaches the
    // server.
    LoopbackServer untrusted(LoopbackServer::Transport::Tls);
    EXPECT_EQ(Upload(untrusted, TwoLeaves()), UploadOutcome::Failed);
    EXPECT_TRUE(untrusted.targets.isEmpty());

    LoopbackServer refusing(LoopbackServer::Transport::Tls);
    refusing.status = "500 Internal Server Error";
    Trust(refusing);
    EXPECT_EQ(Upload(refusing, TwoLeaves()), UploadOutcome::Failed);
    EXPECT_EQ(refusing.targets.size(), 1);

    LoopbackServer plain;
    EXPECT_EQ(Upload(plain, TwoLeaves()), UploadOutcome::Failed);
    EXPECT_TRUE(plain.targets.isEmpty());

    const QStringList logs = FilesIn(folder.filePath("Exceptions"));
    EXPECT_EQ(logs.size(), 3);
    for (const QString& name : logs) {
        EXPECT_FALSE(ReadFile(folder.filePath("Exceptions/" + name)).contains(kKey));
    }
}

}  // namespace
}  // namespace Quorvalette::Testing
