/*
 * Runs the measurement engine against the simulated instrument in virtual time and judges it from
 * outside: by the frames the spectrometer receives, the lamps lit at that moment and the
 * measurements delivered. The fixture starts the instrument and records all three; tests then
 * change the shared settings, start a run as a task, and advance time to stop it, break something
 * or wait for its result. The later tests break the spectrometer, the link or the coprocessor in
 * mid-run and expect either a correct result afterwards or a clear failure.
 */
#include <gmock/gmock.h>

#include <QtEndian>

#include <cmath>

#include "model/Modes.hpp"
#include "runtime/Version.hpp"
#include "support/InstrumentTest.hpp"

namespace Quorvalette::Testing {
namespace {

using Simulation::Fault;
using Simulation::Sample;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Percentages expected for the simulated leaf, checked to within one point.
constexpr struct {
    int nm;
    double reflectance;
    double transmittance;
} kLeaf[] = {{400, 4.1, 0},     {450, 4.6, 0},     {500, 5.2, 0.7},   {550, 14.9, 7.7},
             {600, 9.5, 4.3},   {650, 5.7, 1.5},   {680, 5.0, 0.4},   {700, 16.4, 9.5},
             {720, 37.4, 25.0}, {750, 50.9, 34.8}, {800, 52.8, 36.9}, {900, 52.9, 37.9},
             {970, 51.5, 37.3}, {1100, 52.1, 38.7}};

// value() throws when the spectrum is missing, which fails the test before the unchecked access to
// its wavelengths.
double ValueAt(const std::optional<SpectrometerData>& spectrum, int nm) {
    return spectrum.value().AdjustedValues[NearestPixel(spectrum->Wavelengths, nm)];
}

class Engine : public InstrumentTest {
protected:
    /// What the spectrometer was asked for, and the light at that moment.
    struct Scan {
        Instant at;
        double time;
        int smoothing;
        LitLamps lit;
    };

    explicit Engine(int deviceType = 0) : InstrumentTest(deviceType) {
        QObject::connect(&engine, &Spectrometer::DataArrived,
                         [this](const MeasurementPtr& m) { arrived.push_back(m); });
        QObject::connect(&simulator.spectrometer(), &Simulation::SimulatedSpectrometer::Received,
                         [this](const QByteArray& frame) { Note(frame); });
        // The observers are connected before the start. Its frames are dropped from codes but not
        // from scans, so tests that read scans.front() need a start-up that requests no scan.
        StartInstrument();
        Advance(3s);
        codes.clear();
    }

    // Byte 4 is the command code, and 0x05 requests a scan. Such a frame holds the time as a
    // big-endian float at byte 10 and the smoothing as 16 bits at byte 24. The lamps are read on
    // arrival, which ties each scan to its light.
    void Note(const QByteArray& frame) {
        codes.append(frame[4]);
        if (frame[4] == 0x05) {
            scans.push_back({Now(), qFromBigEndian<float>(frame.data() + 10),
                             qFromBigEndian<quint16>(frame.data() + 24), Lit()});
        }
    }

    void FixIntegrationTime(double milliseconds) {
        // With the automatic search left on, the engine would choose its own time.
        settings.AutoIntegrationToggled = false;
        settings.IntegrationTime = milliseconds;
    }

    MeasurementPtr Measure(const QString& mode) {
        settings.Mode = mode;
        return Await(engine.StartMeasurement());
    }

    LitLamps Lit() { return {simulator.optics().topLampLit, simulator.optics().bottomLampLit}; }
    Instant Now() { return runtime.clock().Now(); }
    // Counts from the creation of the simulator, so a test with several outages has to compare
    // differences.
    int Restarts() { return simulator.system().RunCount(BoardScript::RestartUsbDevices); }

    void ExpectAtRest() {
        Advance(100ms);
        EXPECT_FALSE(engine.Reading());
        EXPECT_EQ(Lit(), LitLamps());
    }

    AppSettings& settings = appData.ApplicationSettings;
    Spectrometer& engine = instrument.spectrometer();
    std::vector<MeasurementPtr> arrived;
    std::vector<Scan> scans;
    QByteArray codes;
};

class EachVariant : public Engine, public testing::WithParamInterface<int> {
protected:
    EachVariant() : Engine(GetParam()) {}

    // The white reference comes first because its search yields the integration time, which both
    // dark curves must share to be comparable with it; transmittance repeats this with nothing in
    // the light path. The curves are only collected here: they take effect through
    // CommitCalibration.
    Calibration MeasureReferences() {
        Calibration c;
        if (device.HasReflectance()) {
            simulator.optics().sample = Sample::White;
            const SpectrometerData white = Await(engine.LightMeasurement(Modes::Reflectance));
            c.ReflectanceLightCalibrationValues = white.Values;
            const double time = c.ReflectanceIntegrationTime = white.IntegrationTime;
            simulator.optics().sample = Sample::Black;
            c.ReflectanceDarknessLampOFFCalibrationValues =
                Await(engine.DarkOFFMeasurement(time)).Values;
            c.ReflectanceDarknessCalibrationValues =
                Await(engine.DarkMeasurement(Modes::Reflectance, time)).Values;
        }
        simulator.optics().sample = Sample::Nothing;
        const SpectrometerData open = Await(engine.LightMeasurement(Modes::Transmittance));
        c.TransmittanceLightCalibrationValues = open.Values;
        c.TransmittanceIntegrationTime = open.IntegrationTime;
        c.TransmittanceDarknessCalibrationValues =
            Await(engine.DarkMeasurement(Modes::Transmittance, open.IntegrationTime)).Values;
        return c;
    }

    void ExpectTheLeaf() {
        simulator.optics().sample = Sample::Leaf;
        const bool reflects = device.HasReflectance();
        const MeasurementPtr r = reflects ? Measure(Modes::Reflectance) : nullptr;
        const MeasurementPtr t = Measure(Modes::Transmittance);
        const MeasurementPtr a = Measure(Modes::Absorbance);
        EXPECT_EQ(a->ReflectanceData.has_value(), reflects);
        for (const auto& [nm, reflectance, transmittance] : kLeaf) {
            SCOPED_TRACE(nm);
            if (reflects) {
                EXPECT_NEAR(ValueAt(r->ReflectanceData, nm), reflectance, 1);
            }
            EXPECT_NEAR(ValueAt(t->TransmittanceData, nm), transmittance, 1);
            // Turns absorbance back into the percentage of light not absorbed: 33.33 gives 10^(2 -
            // 1) = 10. That must equal transmittance plus reflectance, or transmittance alone on a
            // variant that cannot measure reflectance.
            const double unabsorbed = std::pow(10, 2 - ValueAt(a->AbsorbanceData, nm) * 3 / 100);
            EXPECT_NEAR(unabsorbed, transmittance + (reflects ? reflectance : 0), 1);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Engine, EachVariant, testing::Values(0, 1));

TEST_P(EachVariant, CalibratingAndThenMeasuringGivesTheLeaf) {
    appData.CalibrationSettings = {};
    const Calibration measured = MeasureReferences();
    EXPECT_EQ(appData.CalibrationSettings, Calibration()) << "in force before its commit";

    // The collected calibration has no identity of its own, so the one checked next must come from
    // the commit.
    engine.CommitCalibration(measured);
    EXPECT_FALSE(appData.CalibrationSettings.CalibrationID.isNull());
    ExpectTheLeaf();
    EXPECT_THAT(logged, IsEmpty());
}

TEST_P(EachVariant, FactoryCalibrationGivesTheLeafQuicklyAndUnsaturated) {
    ExpectTheLeaf();
    for (const MeasurementPtr& measurement : arrived) {
        EXPECT_FALSE(measurement->IsOverSaturated(device));
    }
    const Instant start = Now();
    const MeasurementPtr scope = Measure(Modes::ScopeTransmittance);
    EXPECT_LT(Now() - start, 4s);
    EXPECT_EQ(scope->Mode, Modes::Scope);
    EXPECT_NEAR(std::ranges::max(*scope->SpectraData, {}, &MainChartData::Value).Value, 94, 4.5);
}

TEST_F(Engine, TransmittanceIsLampWaitScansWaitAndOneDarkScan) {
    FixIntegrationTime(10);
    settings.ScansToAverage = 2;
    settings.Smoothing = 3;
    settings.LampOnTime = 700;
    settings.LampOffTime = 400;
    const Calibration before = engine.GetCalibration();
    const Instant start = Now();
    const MeasurementPtr measurement = Measure(Modes::Transmittance);

    EXPECT_EQ(codes.toHex(), QByteArray("0506c00f").repeated(3));
    using testing::FieldsAre;
    // The lamp gets 700 ms to settle, and each 10 ms scan takes 12 ms in all. The second ends at
    // 724 ms, and the 400 ms wait after switching off leads to 1124 ms. The dark scan is single
    // and unsmoothed, despite two scans to average and a smoothing of 3.
    EXPECT_THAT(scans, ElementsAre(FieldsAre(start + 700ms, 10, 3, kTransmittanceLamps),
                                   FieldsAre(start + 712ms, 10, 3, kTransmittanceLamps),
                                   FieldsAre(start + 1124ms, 10, 0, LitLamps())));
    EXPECT_THAT(arrived, ElementsAre(measurement));
    // The measurement carries the calibration as it was before the run, although the run's own
    // dark scan has by then replaced the dark curve in the settings.
    EXPECT_EQ(measurement->CalibrationData, before);
    EXPECT_EQ(before.Version, GetAppVersion());
    EXPECT_NE(appData.CalibrationSettings.TransmittanceDarknessCalibrationValues,
              before.TransmittanceDarknessCalibrationValues);
}

TEST_F(Engine, ShortScansRestExceptForReferences) {
    // A scan costs its own time plus 2 ms, so 1.0 ms gives 3000 us. At 0.5 ms a rest of 20 ms is
    // added: 0.5 + 2 + 20 = 22.5 ms. The reference scans below leave out the rest and follow each
    // other after 2.5 ms.
    for (const auto& [time, period] : {std::pair(0.5, 22500us), std::pair(1.0, 3000us)}) {
        FixIntegrationTime(time);
        Measure(Modes::Reflectance);
        EXPECT_EQ(scans.back().at - scans.end()[-2].at, period);
    }
    scans.clear();
    Await(engine.DarkOFFMeasurement(0.5));
    ASSERT_THAT(scans, SizeIs(20));
    EXPECT_EQ(scans[1].at - scans[0].at, 2500us);
}

TEST_F(Engine, SearchStartsWhereTheLastSuccessfulOneEnded) {
    const double found = Measure(Modes::Reflectance)->ReflectanceData->IntegrationTime;
    EXPECT_FLOAT_EQ(scans.front().time, 0.03);

    simulator.optics().sample = Sample::Black;
    scans.clear();
    Task<MeasurementPtr> stopped = engine.StartMeasurement();
    AdvanceUntil([&] { return scans.size() == 3; });
    engine.StopMeasurement();
    EXPECT_EQ(Await(std::move(stopped)), nullptr);
    EXPECT_THAT(scans, SizeIs(3));

    simulator.optics().sample = Sample::Leaf;
    Measure(Modes::Reflectance);
    // Indices 0 to 2 belong to the stopped search, so this is the first scan of the new run. It
    // starts from the time found on the leaf, not from where the stopped search had got to.
    EXPECT_FLOAT_EQ(scans[3].time, found);
}

TEST_F(Engine, AStopAtAnyMomentGivesNothingAndIsNotLeftPending) {
    FixIntegrationTime(10);
    settings.Mode = Modes::Absorbance;
    const Calibration before = appData.CalibrationSettings;
    // In each wait, in each lamp's scans, and in the dark scan at the end.
    for (const Duration moment : {0ms, 500ms, 1100ms, 1700ms, 2500ms, 3300ms, 4000ms, 4390ms}) {
        Task<MeasurementPtr> run = engine.StartMeasurement();
        Advance(moment);
        engine.StopMeasurement();
        // One scan in progress, 10 ms plus 2 ms of overhead, is the longest a stop may have to
        // wait.
        EXPECT_TRUE(AdvanceUntil([&] { return run.isReady(); }, 12ms));
        ExpectAtRest();
    }
    EXPECT_THAT(arrived, IsEmpty());
    EXPECT_EQ(appData.CalibrationSettings, before);
    EXPECT_EQ(Restarts(), 0);

    // A stop with nothing running must not be remembered, or it would cancel the calibration step
    // that follows.
    engine.StopMeasurement();
    simulator.optics().sample = Sample::White;
    EXPECT_NEAR(Await(engine.LightMeasurement(Modes::Reflectance)).IntegrationTime, 10.4, 0.3);
}

TEST_F(Engine, CalibrationAndRunsNeverShareTheOptics) {
    settings.LivePreview = true;
    Task<MeasurementPtr> live = engine.StartMeasurement();
    AdvanceUntil([&] { return arrived.size() == 2; });
    // The step takes precedence over the live run, which must end without delivering a third
    // measurement. The step is still unfinished when the next run is requested, so that run has to
    // queue; awaiting it also moves the time the step needs.
    Task<SpectrometerData> step = engine.DarkOFFMeasurement(100);
    Advance(600ms);
    EXPECT_TRUE(live.isReady());
    EXPECT_THAT(arrived, SizeIs(2));

    settings.LivePreview = false;
    const MeasurementPtr afterwards = Measure(Modes::Reflectance);
    EXPECT_LT(std::ranges::max(Await(std::move(step)).Values), 700) << "a lamp was lit";
    EXPECT_NEAR(ValueAt(afterwards->ReflectanceData, 800), 52.8, 1);
}

TEST_F(Engine, SenselessSettingsNeitherCrashNorHang) {
    FixIntegrationTime(std::nan(""));
    settings.ScansToAverage = settings.LampOnTime = settings.LampOffTime = -5;
    for (const int smoothing : {-1, 1024, 2048, 100'000}) {
        settings.Smoothing = smoothing;
        EXPECT_EQ(Measure(Modes::Absorbance)->AbsorbanceData->AdjustedValues.size(), kPixelCount);
    }
    EXPECT_EQ(Measure("Fluorescence")->MainSpectrum(), nullptr);

    // The unknown mode is still set, so the preview repeats runs that have no spectrum to measure.
    // They must still take time: a loop that spends none would flood arrived or keep Advance from
    // returning.
    settings.LivePreview = true;
    runtime.Spawn(engine.StartMeasurement());
    Advance(5s);
    EXPECT_LT(arrived.size(), 20U);
}

TEST_F(Engine, ScansStayWithinWhatTheSpectrometerPageAllows) {
    FixIntegrationTime(1e9);
    settings.Smoothing = 100'000;
    settings.ScansToAverage = 1'000'000;
    settings.Mode = Modes::Transmittance;
    Task<MeasurementPtr> run = engine.StartMeasurement();
    // The settings ask for a million scans of 1e9 ms; the engine has to cut the time to 60000 ms
    // and the smoothing to 20. Even then the run is far from finished after three minutes, so the
    // stop really interrupts it.
    Advance(3min);
    ASSERT_FALSE(scans.empty());
    EXPECT_EQ(scans.front().time, 60000);
    EXPECT_EQ(scans.front().smoothing, 20);

    // The stop has to wait only for the scan in progress.
    engine.StopMeasurement();
    EXPECT_TRUE(AdvanceUntil([&] { return run.isReady(); }, 61s));
    EXPECT_EQ(Await(std::move(run)), nullptr);
}

TEST_F(Engine, ACalibrationWithoutIdentityGetsOneThatIsNeverStored) {
    appData.CalibrationSettings = {};
    EXPECT_FALSE(engine.GetCalibration().CalibrationID.isNull());
    // The substitute identity has to be the same on each call, or measurements taken under one
    // calibration would seem to belong to different ones.
    EXPECT_EQ(engine.GetCalibration(), engine.GetCalibration());
    EXPECT_TRUE(appData.CalibrationSettings.CalibrationID.isNull());
}

class BrokenSpectrometer : public Engine, public testing::WithParamInterface<Fault> {};

INSTANTIATE_TEST_SUITE_P(Engine, BrokenSpectrometer,
                         testing::Values(Fault::Unplugged, Fault::Silent, Fault::ShortReply,
                                         Fault::Garbage));

TEST_P(BrokenSpectrometer, IsLoggedOnceRetriedSlowlyAndMeasuresWhenBack) {
    settings.Mode = Modes::Transmittance;
    // The second round shows that recovery ends an outage for the log: each one adds a single
    // entry, however many attempts fail within it. The same task survives the fault and delivers
    // once.
    for (const int outage : {1, 2}) {
        Task<MeasurementPtr> run = engine.StartMeasurement();
        Advance(1020ms);
        const int restarts = Restarts();
        simulator.SetFault(GetParam());
        Advance(60s);
        EXPECT_THAT(logged, SizeIs(outage));
        // Between 6 and 60 restarts in 60 s: the engine keeps trying, but on average no more than
        // once a second.
        EXPECT_THAT(Restarts() - restarts, testing::AllOf(testing::Gt(5), testing::Le(60)));
        EXPECT_EQ(Lit(), LitLamps());

        simulator.SetFault(GetParam(), false);
        EXPECT_NEAR(ValueAt(Await(std::move(run))->TransmittanceData, 800), 36.9, 1);
        EXPECT_THAT(arrived, SizeIs(outage));
    }
}

TEST_P(BrokenSpectrometer, AStopEndsTheWaitForIt) {
    simulator.SetFault(GetParam());
    Task<MeasurementPtr> run = engine.StartMeasurement();
    Advance(7s);
    engine.StopMeasurement();
    // No time passes here, so the stop has to cut the retry wait short instead of letting it run
    // out.
    Advance(0s);
    EXPECT_TRUE(run.isReady());
    ExpectAtRest();
}

TEST_P(BrokenSpectrometer, FailsACalibrationStepWhichCanBeTriedAgain) {
    simulator.SetFault(GetParam());
    // Unlike a run, a calibration step does not wait for the spectrometer to come back but throws.
    // The second attempt has to fail in the same way, which shows that the first left nothing
    // locked or lit.
    EXPECT_THROW(Await(engine.LightMeasurement(Modes::Reflectance)), Failure);
    EXPECT_THROW(Await(engine.LightMeasurement(Modes::Reflectance)), Failure);
    ExpectAtRest();
    simulator.SetFault(GetParam(), false);
    EXPECT_THAT(Await(engine.LightMeasurement(Modes::Reflectance)).Values, SizeIs(kPixelCount));
}

TEST_F(Engine, GarbageNeverBecomesTheWavelengthTable) {
    const Samples wavelengths = device.Wavelengths();
    EXPECT_NEAR(wavelengths[0], 350, 0.1);
    EXPECT_NEAR(wavelengths[2047], 1130, 0.1);

    simulator.SetFault(Fault::Garbage);
    // Makes the link read its configuration again while the replies are garbage. The table already
    // held must survive, and 20 s of failed attempts leave one log entry.
    instrument.spectrometerLink().RestartUSB();
    Advance(20s);
    EXPECT_EQ(device.Wavelengths(), wavelengths);
    EXPECT_THAT(logged, ElementsAre("SpectrometerLink.Getconfig();"));
}

TEST_F(Engine, TheLinkIsNotReplacedUnderAMeasurement) {
    FixIntegrationTime(5000);
    settings.ScansToAverage = 1;
    Task<MeasurementPtr> run = engine.StartMeasurement();
    Advance(2s);
    // The request arrives during a 5 s scan and has to wait: there is still no restart 4 s later.
    // It is carried out once the measurement has been delivered, and the next one works over the
    // new link.
    instrument.spectrometerLink().RestartUSB();
    Advance(4s);
    EXPECT_EQ(Restarts(), 0);

    EXPECT_NE(Await(std::move(run)), nullptr);
    EXPECT_NE(Measure(Modes::Reflectance), nullptr);
    EXPECT_EQ(Restarts(), 1);
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(Engine, NothingIsMeasuredWhileTheLampsAreOutOfReach) {
    FixIntegrationTime(10);
    runtime.Spawn(engine.StartMeasurement());
    Advance(1100ms);
    simulator.SetFault(Fault::LinkLost);
    Advance(20s);
    EXPECT_THAT(arrived, IsEmpty());
    // The run is repeated for 20 s, but the failure is logged once. A calibration step reports the
    // same condition to its caller as LampFailure.
    EXPECT_EQ(logged.count("Spectrometer.Measure"), 1);
    EXPECT_THROW(Await(engine.LightMeasurement(Modes::Reflectance)), LampFailure);
}

TEST_F(Engine, AMeasurementWhoseLampWentOutIsTakenAgain) {
    FixIntegrationTime(10);
    Task<MeasurementPtr> run = engine.StartMeasurement();
    Advance(1100ms);
    // Switches the lamps off behind the engine's back. If the dark scans were averaged in, the
    // value at 800 nm would fall well below 52.8.
    instrument.board().lamps().ShutOffLights();
    EXPECT_NEAR(ValueAt(Await(std::move(run))->ReflectanceData, 800), 52.8, 1);
}

TEST_F(Engine, NoDarknessIsDeliveredWhenTheCoprocessorResetsHangsOrGoesDeaf) {
    Simulation::SimulatedCoprocessor& coprocessor = simulator.coprocessor();
    // A reset is a single event, so there is nothing to undo when begins is false; the other two
    // faults last until they are lifted.
    const auto reset = [&](bool begins) { begins ? coprocessor.Reset() : void(); };
    const auto hang = [&](bool begins) { coprocessor.SetSilent(begins); };
    const auto deaf = [&](bool begins) { coprocessor.SetDeaf(begins); };
    const struct {
        const char* name;
        std::function<void(bool)> fault;
        std::optional<Duration> afterLighting;  ///< Otherwise before the run.
        bool automatic;
    } cases[] = {
        {"reset", reset, 700ms, false}, {"reset", reset, 1300ms, false}, {"reset", reset, 1s, true},
        {"hang", hang, 500ms, false},   {"hang", hang, {}, false},       {"deaf", deaf, {}, false},
        {"deaf", deaf, {}, true},
    };
    settings.Mode = Modes::Transmittance;
    settings.ScansToAverage = 4;
    for (const auto& [name, fault, afterLighting, automatic] : cases) {
        SCOPED_TRACE(QString("%1 %2 ms after the lamp lit, automatic %3")
                         .arg(name)
                         .arg(afterLighting ? afterLighting->count() / 1'000'000 : -1)
                         .arg(automatic)
                         .toStdString());
        settings.AutoIntegrationToggled = automatic;
        settings.IntegrationTime = 100;
        // Each case gets its own undisturbed reference under the same settings. A few dark scans
        // mixed into the average of four would miss it by more than the 5 % allowed.
        const double undisturbed = ValueAt(Measure(Modes::Transmittance)->TransmittanceData, 800);
        if (!afterLighting) {
            fault(true);
            Advance(200ms);
        }
        Task<MeasurementPtr> run = engine.StartMeasurement();
        if (afterLighting) {
            // Times the fault from the moment the lamp is lit, not from the start of the run, so
            // that it strikes during settling or scanning as the case intends.
            ASSERT_TRUE(AdvanceUntil([this] { return Lit().top; }, 1s));
            Advance(*afterLighting);
            fault(true);
        }
        Advance(3s);
        fault(false);
        const MeasurementPtr measurement = Await(std::move(run));
        EXPECT_NEAR(ValueAt(measurement->TransmittanceData, 800), undisturbed, undisturbed / 20);
        ExpectAtRest();
    }
}

TEST_F(Engine, ARunFailsAsSoonAsItsLampIsOutOfReachEvenInTheSearch) {
    settings.Mode = Modes::Transmittance;
    Task<MeasurementPtr> run = engine.StartMeasurement();
    ASSERT_TRUE(AdvanceUntil([this] { return Lit().top; }, 1s));
    Advance(1100ms);
    ASSERT_GT(scans.size(), 2U) << "The search has begun.";
    simulator.coprocessor().Reset();
    // In the dark, the search would keep asking for longer times. Being ready within 10 s with the
    // right value means that the run noticed the lost lamp, gave up the search and measured anew.
    EXPECT_TRUE(AdvanceUntil([&] { return run.isReady(); }, 10s));
    EXPECT_NEAR(ValueAt(Await(std::move(run))->TransmittanceData, 800), 36.9, 1);
}

using EngineAtStart = InstrumentTest;

TEST_F(EngineAtStart, ADeviceThatWillNotOpenIsTriedUntilItDoes) {
    UsbHost& usb = simulator.spectrometer();
    // Holding the handle keeps the engine from opening the device, although it can be found on the
    // bus. Resetting it later frees the device, and the measurement must then succeed without a
    // new start.
    auto heldElsewhere = Await(usb.Open(Await(usb.Find(0x1992, 0x0668)).first()));
    instrument.Start();
    Advance(30s);
    EXPECT_THAT(logged, ElementsAre("SpectrometerLink.Getconfig();"));
    EXPECT_LE(simulator.system().RunCount(BoardScript::RestartUsbDevices), 30);

    heldElsewhere.reset();
    EXPECT_NE(Await(instrument.spectrometer().StartMeasurement()), nullptr);
}

TEST_F(EngineAtStart, ARunWaitsForTheWavelengths) {
    simulator.SetFault(Fault::Unplugged);
    instrument.Start();
    // Requested before any wavelengths have been read. The run must neither fail nor deliver a
    // spectrum without them, but wait through the outage and then carry the table that starts at
    // 350 nm.
    Task<MeasurementPtr> run = instrument.spectrometer().StartMeasurement();
    Advance(25s);
    EXPECT_THAT(logged, ElementsAre("SpectrometerLink.Getconfig();"));

    simulator.SetFault(Fault::Unplugged, false);
    EXPECT_EQ(Await(std::move(run))->ReflectanceData->Wavelengths[0], 350);
}

}  // namespace
}  // namespace Quorvalette::Testing
