/*
 * Plays one sound file at a time through a media player, and clicks through a separate sound
 * effect, so a click does not replace the file. Play gets a fresh player from NewPlayer each time,
 * while Pause and IsPlaying act on the latest one. The volume is kept here and handed to both,
 * also when they are created later.
 */
#include "platform/linux/LinuxAudio.hpp"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>

namespace Quorvalette {
namespace {

QUrl AssetUrl(const QString& name) {
    return {"qrc:/Assets/" + name};
}

bool HasSoundDevice() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

}  // namespace

// The player holds a pointer to the output, so the output is declared first and thereby destroyed
// last.
struct LinuxAudio::Player {
    QAudioOutput output;
    QMediaPlayer player;
};

LinuxAudio::LinuxAudio() = default;

LinuxAudio::~LinuxAudio() {
    if (player_) {
        // Members are destroyed after this body, so a player that changes state as it goes could
        // otherwise still signal into this object.
        player_->player.disconnect(this);
    }
}

void LinuxAudio::Play(const QString& assetName) {
    QMediaPlayer& player = NewPlayer().player;
    player.setSource(AssetUrl(assetName));
    player.play();
    // The player would play into nothing and never say so.
    if (!HasSoundDevice()) {
        emit Failed("There is no sound device.");
    }
}

void LinuxAudio::Pause() {
    if (IsPlaying()) {
        player_->player.pause();
    }
}

bool LinuxAudio::IsPlaying() const {
    return player_ && player_->player.playbackState() == QMediaPlayer::PlayingState;
}

void LinuxAudio::Click() {
    if (!HasSoundDevice()) {
        return;
    }
    if (!click_) {
        click_ = std::make_unique<QSoundEffect>();
        click_->setVolume(volume_);
    }
    click_->setSource(AssetUrl("click.wav"));
    click_->play();
}

void LinuxAudio::SetVolume(double volume) {
    volume_ = float(volume);
    if (player_) {
        player_->output.setVolume(volume_);
    }
    if (click_) {
        click_->setVolume(volume_);
    }
}

// The one that it replaces, and stops, says nothing more.
LinuxAudio::Player& LinuxAudio::NewPlayer() {
    if (player_) {
        player_->player.disconnect(this);
    }
    // Without this reset, the assignment below would build the new player while the old one still
    // exists.
    player_.reset();
    player_ = std::make_unique<Player>();
    QMediaPlayer& player = player_->player;
    player.setAudioOutput(&player_->output);
    player_->output.setVolume(volume_);
    connect(&player, &QMediaPlayer::playbackStateChanged, this, &Audio::PlaybackChanged);
    connect(&player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& message) { emit Failed(message); });
    return *player_;
}

}  // namespace Quorvalette
