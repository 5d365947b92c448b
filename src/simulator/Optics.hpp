#pragma once

#include <QStringList>

#include <optional>

namespace Quorvalette::Simulation {

enum class Sample { Leaf, White, Black, Nothing };

/// "leaf", "white", "black" and "nothing", in the order of Sample.
QStringList SampleNames();
std::optional<Sample> SampleNamed(const QString& name);

/// The light path: two lamps, and the sample between them and the detector.
struct Optics {
    /// What reaches the detector at one wavelength, in full scales per millisecond.
    [[nodiscard]] double Signal(double nm) const;

    bool topLampLit = false;     ///< Shines through the sample.
    bool bottomLampLit = false;  ///< Is reflected by the sample.
    Sample sample = Sample::Leaf;
};

}  // namespace Quorvalette::Simulation
