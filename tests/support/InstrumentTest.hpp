#pragma once

#include "instrument/Instrument.hpp"
#include "model/DeviceProfile.hpp"
#include "model/SettingsStore.hpp"
#include "model/XmlIO.hpp"
#include "simulator/Simulator.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {

/// The real instrument code over the simulator, not started yet. The factory calibration is in
/// force and stored, and the mode is the variant's first.
class InstrumentTest : public RuntimeTest {
protected:
    explicit InstrumentTest(int deviceType = 0);

    /// Starts the instrument and lets time pass until the spectrometer is ready.
    void StartInstrument();

    Simulation::Simulator simulator;
    AppData appData;
    DeviceProfile device;
    XmlIO xml;
    SettingsStore store;
    Instrument instrument;
};

}  // namespace Quorvalette::Testing
