/*
 * Acts out playback with one timer, which first waits out the start and then, from Begin, the
 * length of the sound. PlaybackChanged is emitted on real changes alone.
 */
#include "simulator/SimulatedAudio.hpp"

namespace Quorvalette::Simulation {
namespace {

constexpr Duration kStartTime = 20ms;
constexpr Duration kBeepLength = 150ms;

}  // namespace

void SimulatedAudio::Play(const QString& assetName) {
    ++plays_[assetName];
    SetPlaying(false);
    const Duration length = assetName.endsWith(".mp3") ? kMusicLength : kBeepLength;
    next_.Start(kStartTime, [this, length] { Begin(length); });
}

void SimulatedAudio::Pause() {
    next_.Stop();
    SetPlaying(false);
}

void SimulatedAudio::Begin(Duration length) {
    if (deviceMissing_) {
        emit Failed("There is no sound device.");
        return;
    }
    // The timer is set before the signal, so that a receiver calling Play or Pause has the last
    // word.
    next_.Start(length, [this] { SetPlaying(false); });
    SetPlaying(true);
}

void SimulatedAudio::SetPlaying(bool playing) {
    if (std::exchange(playing_, playing) != playing) {
        emit PlaybackChanged();
    }
}

}  // namespace Quorvalette::Simulation
