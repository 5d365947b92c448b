#pragma once

#include <optional>

namespace Quorvalette {

struct LitLamps {
    bool top = false;     ///< Shines through the sample.
    bool bottom = false;  ///< Shines onto the sample from the detector's side.

    bool operator==(const LitLamps&) const = default;
};

/// What measuring needs of the two lamps.
class LampSwitch {
public:
    virtual ~LampSwitch() = default;

    /// Never throws. The request is dropped while the lamps are out of reach.
    virtual void LightControl(LitLamps lamps) = 0;

    /// What was last switched; nothing while the lamps are out of reach.
    [[nodiscard]] virtual std::optional<LitLamps> Lit() const = 0;

    void ShutOffLights() { LightControl({}); }
};

}  // namespace Quorvalette
