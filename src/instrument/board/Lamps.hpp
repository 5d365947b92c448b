#pragma once

#include <QObject>

#include "instrument/spectrometer/LampSwitch.hpp"

namespace Quorvalette {

class CoprocessorLink;

/// The two lamps, on the co-processor's outputs. A request is dropped while the link is down. From
/// the firmware's reset until they are switched off, both count as lit.
class Lamps final : public QObject, public LampSwitch {
    Q_OBJECT

public:
    explicit Lamps(CoprocessorLink& link);

    void LightControl(LitLamps lamps) override;
    void TopLightControl(bool lit);
    void BottomLightControl(bool lit);

    [[nodiscard]] std::optional<LitLamps> Lit() const override;

    /// The same as Lit(), but it outlasts the link.
    [[nodiscard]] LitLamps LastSwitched() const { return lit_; }

signals:
    void Switched();

private:
    void Switch(int pin, bool& state, bool lit);
    void OnPinsReset();

    CoprocessorLink& link_;
    LitLamps lit_;
};

}  // namespace Quorvalette
