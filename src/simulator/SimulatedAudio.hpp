#pragma once

#include <QHash>

#include "platform/Audio.hpp"
#include "runtime/Clock.hpp"

namespace Quorvalette::Simulation {

/// A loudspeaker that makes no sound. It takes a moment to start, as a real player does, and
/// counts what it was asked to play.
class SimulatedAudio final : public Audio {
public:
    static constexpr Duration kMusicLength = 30s;

    explicit SimulatedAudio(Clock& clock) : next_(clock) {}

    void Play(const QString& assetName) override;
    void Pause() override;
    [[nodiscard]] bool IsPlaying() const override { return playing_; }
    void Click() override { ++clickCount_; }
    void SetVolume(double volume) override { volume_ = volume; }

    void SetDeviceMissing(bool missing) { deviceMissing_ = missing; }

    [[nodiscard]] int PlayCount(const QString& assetName) const { return plays_.value(assetName); }
    [[nodiscard]] int ClickCount() const { return clickCount_; }
    [[nodiscard]] double Volume() const { return volume_; }

private:
    void Begin(Duration length);
    void SetPlaying(bool playing);

    Timer next_;
    QHash<QString, int> plays_;
    int clickCount_ = 0;
    double volume_ = 1;
    bool playing_ = false;
    bool deviceMissing_ = false;
};

}  // namespace Quorvalette::Simulation
