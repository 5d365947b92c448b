#pragma once

#include <QObject>

#include "instrument/ThrottledLog.hpp"
#include "runtime/Condition.hpp"

namespace Quorvalette {

class Audio;

/// The beep, the click of touched controls and the test music. A sound that cannot be played is
/// logged, and nothing waits for it.
class Sounds : public QObject {
    Q_OBJECT

public:
    Sounds(Runtime& runtime, Audio& audio);

    /// The beep. It takes the place of the test music.
    void ButtonPush();

    /// Two falling tones: what came in was turned away.
    void Refusal();
    Q_INVOKABLE void Click();

    /// Starts the test music and tells whether it began to play.
    Task<bool> TestSound();
    void StopSound();

    /// Whether the test music is on.
    [[nodiscard]] bool SoundPlaying() const { return soundPlaying_; }

    /// From 0 to 1.
    void ChangeVolume(double volume);
    [[nodiscard]] double VolumeLevel() const { return volume_; }

signals:
    void SoundPlayingChanged();

private:
    void MonitorMedia();
    void SetSoundPlaying(bool playing);

    Audio& audio_;
    ThrottledLog log_;
    Condition playback_;
    bool soundPlaying_ = false;
    bool musicBegan_ = false;
    double volume_ = 1;
};

}  // namespace Quorvalette
