/*
 * Passes the panel's properties and calls straight on to the simulator and keeps no copy of its
 * state, so the getters show what the simulator holds at that moment.
 */
#include "app/SimulatorPanel.hpp"

#include "runtime/Failure.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette {

QStringList SimulatorPanel::Samples() {
    return Simulation::SampleNames();
}

QString SimulatorPanel::Sample() const {
    // The sample's enum value serves as the index, so the names have to stand in the order of the
    // enum.
    return Samples().at(static_cast<int>(simulator_.optics().sample));
}

bool SimulatorPanel::HasSpectrometer() const {
    return simulator_.spectrometer().IsPlugged();
}

bool SimulatorPanel::HasDrive() const {
    return simulator_.drives().IsPlugged();
}

void SimulatorPanel::Place(const QString& sample) {
    // An unknown name throws before anything changes, so no signal goes out for it.
    const auto known = Simulation::SampleNamed(sample);
    if (!known) {
        throw Failure("The samples are " + Samples().join(", ") + ".");
    }
    simulator_.optics().sample = *known;
    emit Changed();
}

void SimulatorPanel::PlugSpectrometer(bool plugged) {
    simulator_.spectrometer().SetPlugged(plugged);
    emit Changed();
}

void SimulatorPanel::PlugDrive(bool plugged) {
    if (plugged) {
        simulator_.drives().Plug(driveFolder_);
    } else {
        simulator_.drives().Unplug();
    }
    emit Changed();
}

void SimulatorPanel::pressPowerButton() {
    simulator_.coprocessor().PressPowerButton();
}

}  // namespace Quorvalette
