#pragma once

#include <QString>

namespace Quorvalette {

class Cooler;
class DeviceProfile;
class GPS;
class Measurement;
class Runtime;

/// Completes a measurement with what the engine does not know: when, where and how warm it was
/// taken, by which software, and the colour of its curve.
class MeasurementStamper {
public:
    MeasurementStamper(Runtime& runtime, const DeviceProfile& device, const GPS& gps,
                       const Cooler& cooler)
        : runtime_(runtime), device_(device), gps_(gps), cooler_(cooler) {}

    /// The measurement has to have its main spectrum.
    void Stamp(Measurement& measurement) const;

private:
    [[nodiscard]] QString Coordinates() const;

    Runtime& runtime_;
    const DeviceProfile& device_;
    const GPS& gps_;
    const Cooler& cooler_;
};

}  // namespace Quorvalette
