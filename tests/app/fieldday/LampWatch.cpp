#include "app/fieldday/LampWatch.hpp"

#include "app/App.hpp"
#include "app/Areas.hpp"
#include "app/fieldday/Ledger.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette::Testing {
namespace {

// The operator's longest lamp time, and the wait for a spectrometer that does not answer.
constexpr Duration kLongestUnusedLight = 3500ms;

// With the wait for a missing spectrometer, and for the steps before it.
constexpr Duration kLongestCalibrationStep = 30s;

}  // namespace

LampWatch::LampWatch(App& app) : app_(app), clock_(app.runtime().clock()) {
    const auto use = [this] { lastUse_ = clock_.Now(); };
    Simulation::Simulator& world = *app.simulator();
    QObject::connect(&world.spectrometer(), &Simulation::SimulatedSpectrometer::Received, use);
    QObject::connect(&world.coprocessor(), &Simulation::SimulatedCoprocessor::LampsChanged, use);
}

void LampWatch::Check() {
    const Simulation::Optics& optics = app_.simulator()->optics();
    excused_[Top] &= optics.topLampLit;
    excused_[Bottom] &= optics.bottomLampLit;
    if (optics.topLampLit == excused_[Top] && optics.bottomLampLit == excused_[Bottom]) {
        return;
    }
    if (!app_.areas().measuring.workflow()->StartedReading() &&
        clock_.Now() - lastStep_ > kLongestCalibrationStep) {
        throw Breach("A lamp is on while the instrument is idle.");
    }
    if (clock_.Now() - lastUse_ > kLongestUnusedLight) {
        throw Breach("A lamp is on, and nothing is measured by its light.");
    }
}

}  // namespace Quorvalette::Testing
