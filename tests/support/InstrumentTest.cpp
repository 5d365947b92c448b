/*
 * Writes the settings and the factory calibration into the temporary folder and loads them through
 * the store, so the instrument begins from stored data. Starting it is left to the test.
 */
#include "support/InstrumentTest.hpp"

#include "model/Modes.hpp"

namespace Quorvalette::Testing {

InstrumentTest::InstrumentTest(int deviceType)
    : simulator(runtime, deviceType),
      device(deviceType),
      xml(runtime, simulator.disk(), LocalFolder(folder.path())),
      store(runtime, xml, appData),
      instrument(runtime, simulator.platform(), appData, device, store, {}) {
    AppSettings settings;
    settings.Mode = device.HasReflectance() ? Modes::Reflectance : Modes::Transmittance;
    WriteFile(folder.filePath(LocalFolder::kSettingsFile), WriteXml(settings));
    WriteFile(folder.filePath(LocalFolder::kCalibrationFile),
              WriteXml(Simulation::FactoryCalibration(deviceType)));
    // Runs after both writes, so that the files are in place when the store reads.
    Await(store.ReadAppData());
}

void InstrumentTest::StartInstrument() {
    instrument.Start();
    ASSERT_TRUE(AdvanceUntil([this] { return instrument.spectrometerLink().IsReady(); }, 1min));
}

}  // namespace Quorvalette::Testing
