/*
 * Plays the sounds and follows the test music with two flags. soundPlaying_ holds from TestSound
 * until the music ends, fails, is stopped or gives way to another sound; musicBegan_ tells whether
 * it was seen to start. The audio's signals reach MonitorMedia, which updates both and wakes the
 * waiting TestSound.
 */
#include "instrument/Sounds.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Audio.hpp"

namespace Quorvalette {
namespace {

constexpr auto kBeep = "beep-3 stereo.wav";
constexpr auto kRefusal = "refusal.wav";
constexpr auto kTestMusic = "Clair-de-lune.mp3";
constexpr Duration kStartLimit = 10s;

}  // namespace

Sounds::Sounds(Runtime& runtime, Audio& audio) : audio_(audio), log_(runtime), playback_(runtime) {
    connect(&audio, &Audio::PlaybackChanged, this, &Sounds::MonitorMedia);
    connect(&audio, &Audio::Failed, this, [this](const QString& message) {
        log_.ExceptionLogging(Failure(message), "Sounds");
        SetSoundPlaying(false);
    });
}

void Sounds::ButtonPush() {
    // With the flag down first, MonitorMedia does not take the beep for the test music.
    SetSoundPlaying(false);
    audio_.Play(kBeep);
}

void Sounds::Refusal() {
    SetSoundPlaying(false);
    audio_.Play(kRefusal);
}

void Sounds::Click() {
    audio_.Click();
}

Task<bool> Sounds::TestSound() {
    // Left over from an earlier test, this would make MonitorMedia end the new one before it
    // starts.
    musicBegan_ = false;
    SetSoundPlaying(true);
    audio_.Play(kTestMusic);
    MonitorMedia();
    // A failure clears soundPlaying_, which ends the wait before the limit, with false as the
    // result.
    if (!co_await playback_.Until([this] { return musicBegan_ || !soundPlaying_; }, kStartLimit)) {
        log_.ExceptionLogging(Failure("The test music did not start."), "Sounds");
        StopSound();
    }
    co_return musicBegan_;
}

void Sounds::StopSound() {
    audio_.Pause();
    SetSoundPlaying(false);
}

void Sounds::ChangeVolume(double volume) {
    // std::clamp would let NaN through, since every comparison with it is false.
    if (!std::isnan(volume)) {
        volume_ = std::clamp(volume, 0.0, 1.0);
        audio_.SetVolume(volume_);
    }
}

void Sounds::MonitorMedia() {
    if (soundPlaying_ && audio_.IsPlaying()) {
        musicBegan_ = true;
        playback_.NotifyAll();
    } else if (musicBegan_) {
        SetSoundPlaying(false);
    }
}

void Sounds::SetSoundPlaying(bool playing) {
    if (std::exchange(soundPlaying_, playing) != playing) {
        playback_.NotifyAll();
        emit SoundPlayingChanged();
    }
}

}  // namespace Quorvalette
