/*
 * Feeds NMEA sentences to the simulated receiver's serial line and checks what the GPS object
 * makes of them: position, lock signals, system clock and port handling. Each test starts the
 * instrument itself, so it can change settings, line or coprocessor beforehand. Time is virtual
 * and moves when a test advances it, so limits can be checked to the millisecond. The capture test
 * replays recordings at line speed, then in chunks, and compares the two.
 */
#include <gmock/gmock.h>

#include "support/InstrumentTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Decodes to latitude 48 + 7.038/60 = 48.1173 and longitude -(11 + 31/60) = -11.516667, negative
// because of the W.
const QByteArray kGga = "$GPGGA,123519,4807.038,N,01131.000,W,1,08,0.9,-545.4,M,46.9,M,,*00\r\n";

// The date is ddmmyy, so 010231 is 1 February 2031; status A means valid, V void. The checksum
// stays 00 whatever the fields are, so the clock tests need sentences to be taken without a
// matching one.
QByteArray Rmc(const QByteArray& time, const QByteArray& status, const QByteArray& date) {
    return "$GNRMC," + time + "," + status + ",4807.038,N,01131.000,W,0.0,," + date + ",,,A*00\r\n";
}

/// The receiver says only what the test sends.
class GpsTest : public InstrumentTest {
protected:
    GpsTest() {
        simulator.gps().Play("");
        QObject::connect(&gps, &GPS::GPSLocked, [this](bool fix) { fixes.push_back(fix); });
    }

    void Send(const QByteArray& bytes) {
        line.Send(bytes);
        // Runs what is due without moving the clock, so tests can compare times exactly.
        Advance(0s);
    }

    GPS& gps = instrument.gps();
    Simulation::SerialLine& line = simulator.gps().line();
    std::vector<bool> fixes;
};

TEST_F(GpsTest, TakesEverySentenceOnceItIsWhole) {
    StartInstrument();
    Send(kGga.left(30));
    EXPECT_FALSE(gps.LastUpdated());
    Send(kGga.mid(30));
    const Instant fixedAt = runtime.clock().Now();
    EXPECT_EQ(gps.Satellites(), 8);
    EXPECT_EQ(gps.Altitude(), -545.4F);

    Advance(5s);
    // Both sentences come in one write and the first has no line end, so the next $ has to finish
    // it. Quality 0 and an empty quality each signal a lost lock, while position and LastUpdated
    // stay those of the real fix.
    Send("$GPGGA,123520,,,,,0,,,,M,,M,,*00$GPGGA,123521,,,,,,,,*00\n");
    EXPECT_THAT(fixes, ElementsAre(true, false, false));
    EXPECT_EQ(gps.Latitude(), 48.1173F);
    EXPECT_FLOAT_EQ(gps.Longitude(), -11.516667F);
    EXPECT_EQ(gps.Satellites(), 0);
    EXPECT_EQ(gps.Altitude(), 0);
    EXPECT_EQ(gps.LastUpdated(), fixedAt);
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(GpsTest, AReportWithoutAFixNeverBecomesAPosition) {
    StartInstrument();
    int markChanges = 0;
    QObject::connect(&gps, &GPS::LocatedChanged, [&] { ++markChanges; });
    EXPECT_FALSE(gps.FreshPosition());
    Send(kGga);
    EXPECT_TRUE(gps.Located());
    EXPECT_EQ(markChanges, 1);

    // A receiver that has lost its fix, one after a cold restart, one with a fix but no place.
    for (const QByteArray& lost : QByteArrayList{
             "$GPGGA,000000.00,0000.00000,N,00000.00000,E,0,00,99.99,0.0,M,0.0,M,,*00\r\n",
             "$GPGGA,123520,4000.000,S,07000.000,E,0,03,2.0,10.0,M,,M,,*00\r\n",
             "$GPGGA,123521,,,,,1,04,1.0,12.0,M,,M,,*00\r\n"}) {
        Advance(5s);
        Send(lost);
        const std::optional<GPS::Position> position = gps.FreshPosition();
        ASSERT_TRUE(position) << lost.toStdString();
        EXPECT_EQ(position->latitude, 48.1173F);
        EXPECT_FLOAT_EQ(position->longitude, -11.516667F);
    }
    // The reports came 5, 10 and 15 s after the fix and did not renew it. Another 4999 ms makes
    // 19.999 s, still fresh; one millisecond more makes 20 s and ends it.
    EXPECT_TRUE(gps.Located());
    Advance(4999ms);
    EXPECT_TRUE(gps.Located());
    EXPECT_EQ(markChanges, 1);
    Advance(1ms);
    EXPECT_FALSE(gps.FreshPosition());
    EXPECT_FALSE(gps.Located());
    EXPECT_EQ(markChanges, 2);

    Send(kGga);
    EXPECT_TRUE(gps.Located());
    EXPECT_EQ(markChanges, 3);
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(GpsTest, DropsAMalformedSentenceWholeAndLogsSparingly) {
    StartInstrument();
    Send(kGga);
    // Each of these has a valid latitude of 10 degrees before its defect, so a sentence applied
    // field by field would show. The six together add one log entry and no lock signal.
    for (const QByteArray& malformed : QByteArrayList{
             "$GPGGA,1,1000.0,N,01000.0,E,1\n", "$GPGGA,1,1000.0,N,01000.0,E,1,x,1,5\n",
             "$GPGGA,1,1000.0,N,01000,E,1,4,1,5\n", "$GPGGA,1,1000.0,N,01000.0,E,1,4,1,nan\n",
             "$GPGGA,1,1000.0,N,20000.0,E,1,4,1,5\n",
             "$GPGGA,1,1000.0,N,01000.0,E,1,4,1,5," + QByteArray(100'000, 'x') + "\n"}) {
        Send(malformed);
        EXPECT_EQ(gps.Latitude(), 48.1173F) << malformed.left(50).toStdString();
    }
    Send(kGga);
    EXPECT_THAT(fixes, ElementsAre(true, true));
    EXPECT_THAT(logged, ElementsAre("Listen"));
}

TEST_F(GpsTest, SetsTheClockOnceFromAValidSentenceWhileAutomaticTimeIsOn) {
    StartInstrument();
    appData.ApplicationSettings.AutomaticTimeSet = false;
    Send(Rmc("101112.00", "A", "010230"));
    appData.ApplicationSettings.AutomaticTimeSet = true;
    // Void status, no time, 30 February and a time without seconds: none may set the clock or use
    // up the single setting.
    Send(Rmc("101112.00", "V", "010230") + Rmc("", "A", "010230") + Rmc("101112", "A", "300230") +
         Rmc("1011", "A", "010230"));
    EXPECT_EQ(runtime.clock().UtcNow().date(), VirtualTime().start.date());
    EXPECT_THAT(logged, ElementsAre("RMC Issue"));

    Send(Rmc("101112.00", "A", "010231"));
    Send(Rmc("101112.00", "A", "010232"));
    EXPECT_EQ(runtime.clock().UtcNow(), QDateTime({2031, 2, 1}, {10, 11, 12}, Qt::UTC));
}

TEST_F(GpsTest, KeepsItsTurnToSetTheClockWhileTheCoprocessorIsStillStarting) {
    simulator.coprocessor().SetSilent(true);
    StartInstrument();
    // The clock chip sits behind the silent coprocessor, so this sentence must leave the setting
    // open for a later one.
    Send(Rmc("101112.00", "A", "010231"));
    simulator.coprocessor().SetSilent(false);
    Advance(5s);
    Send(Rmc("101117.00", "A", "010231"));
    EXPECT_EQ(runtime.clock().UtcNow(), QDateTime({2031, 2, 1}, {10, 11, 17}, Qt::UTC));
}

TEST_F(GpsTest, LeavesTheClockAloneUntilTheSettingsAreRead) {
    SettingsStore unread(runtime, xml, appData);
    Instrument early(runtime, simulator.platform(), appData, device, unread, {});
    early.Start();
    Advance(1s);
    Send(Rmc("101112.00", "A", "010231"));
    EXPECT_EQ(simulator.coprocessor().clockChip().Time().date(), VirtualTime().start.date());
    // Comes while early and unread still exist; both are locals that die before the runtime.
    runtime.ShutDown();
}

TEST_F(GpsTest, KeepsTryingALockedPortButNotAMissingOne) {
    line.SetLocked(true);
    StartInstrument();
    Advance(1min);
    line.SetLocked(false);
    Advance(500ms);
    EXPECT_TRUE(line.IsOpen());

    // An absence of 100 ms is bridged, but after 600 ms the port stays closed even a minute after
    // its return. The longer one therefore has to come last.
    for (const Duration away : {100ms, 600ms}) {
        line.SetPlugged(false);
        Advance(away);
        line.SetPlugged(true);
        Advance(1min);
        EXPECT_EQ(line.IsOpen(), away < 500ms);
    }
    EXPECT_THAT(logged, ElementsAre("ConnectGPS", "loadAsyncTask"));
}

struct Capture {
    const char* file;
    float latitude;
    float longitude;
    float altitude;
};

class GpsCaptureTest : public GpsTest, public testing::WithParamInterface<Capture> {
protected:
    void ExpectLastFix() {
        EXPECT_TRUE(gps.Fix());
        EXPECT_FLOAT_EQ(gps.Latitude(), GetParam().latitude);
        EXPECT_FLOAT_EQ(gps.Longitude(), GetParam().longitude);
        EXPECT_FLOAT_EQ(gps.Altitude(), GetParam().altitude);
    }
};

TEST_P(GpsCaptureTest, EndsAtItsLastFixHoweverItIsChunked) {
    const QByteArray capture = ReadFile(SourcePath("../shared/samples/nmea/") + GetParam().file);
    if (capture.isEmpty()) {
        GTEST_SKIP() << "The captures of real receivers are not part of the project.";
    }
    simulator.gps().Play(capture);
    StartInstrument();
    Advance(2min);
    ExpectLastFix();
    const std::vector<bool> atLineSpeed = fixes;

    for (const qsizetype size : {1, 2, 7, 61, 4096, 100'000}) {
        SCOPED_TRACE(size);
        // Moves the position away, so that ExpectLastFix cannot pass on values left by the
        // previous round. The lock signal this causes is cleared before the chunks start.
        Send(kGga);
        fixes.clear();
        for (qsizetype start = 0; start < capture.size(); start += size) {
            line.Send(capture.mid(start, size));
        }
        ExpectLastFix();
        EXPECT_EQ(fixes, atLineSpeed);
    }
    EXPECT_THAT(logged, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(RealReceivers, GpsCaptureTest,
                         testing::Values(Capture{"ac12.log", 20.628838F, -87.068070F, -28.28F},
                                         Capture{"beidou-gb.log", 31.248035F, 121.587380F, 167.2F},
                                         Capture{"ublox-8.log", 44.069014F, -121.314316F,
                                                 1112.8F}));

}  // namespace
}  // namespace Quorvalette::Testing
