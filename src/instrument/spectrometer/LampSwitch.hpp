#pragma once

#include <optional>
#include <stop_token>

#include "runtime/Task.hpp"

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

    /// Stopped as soon as the lamps may no longer be as last switched: by another switch, or
    /// because the co-processor started again, fell silent or was lost.
    [[nodiscard]] virtual std::stop_token Watch() const = 0;

    /// Asks the co-processor how the lamps stand. True only when it answers in time that they are
    /// as `lit`, and `watch` is still unstopped then.
    virtual Task<bool> Confirm(LitLamps lit, std::stop_token watch) = 0;

    void ShutOffLights() { LightControl({}); }
};

}  // namespace Quorvalette
