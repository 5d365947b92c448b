#pragma once

#include <QObject>

#include "instrument/spectrometer/LampSwitch.hpp"

namespace Quorvalette {

class CoprocessorLink;
class Runtime;

/// The two lamps, on the co-processor's outputs. A request is dropped while the link is down. From
/// the firmware's reset, or a silence of the co-processor, until they are switched off, both count
/// as lit.
class Lamps final : public QObject, public LampSwitch {
    Q_OBJECT

public:
    Lamps(Runtime& runtime, CoprocessorLink& link);

    /// Both out, for a firmware whose pins may be anything: neither lamp is lit meanwhile.
    void SetUp();

    void LightControl(LitLamps lamps) override;
    void TopLightControl(bool lit);
    void BottomLightControl(bool lit);

    [[nodiscard]] std::optional<LitLamps> Lit() const override;

    /// The same as Lit(), but it outlasts the link.
    [[nodiscard]] LitLamps LastSwitched() const { return lit_; }

    [[nodiscard]] std::stop_token Watch() const override { return watch_.get_token(); }
    Task<bool> Confirm(LitLamps lit, std::stop_token watch) override;

signals:
    void Switched();

private:
    void Switch(int pin, bool& state, bool lit);
    void OnPinsReset();
    void Unsettle();

    Runtime& runtime_;
    CoprocessorLink& link_;
    LitLamps lit_;
    std::stop_source watch_;
};

}  // namespace Quorvalette
