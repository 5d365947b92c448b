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

struct LinuxAudio::Players {
    QAudioOutput output;
    QMediaPlayer player;
    QSoundEffect click;
};

LinuxAudio::LinuxAudio() = default;

LinuxAudio::~LinuxAudio() {
    if (players_) {
        players_->player.disconnect(this);
    }
}

void LinuxAudio::Play(const QString& assetName) {
    QMediaPlayer& player = LoadedPlayers().player;
    player.stop();
    player.setSource(AssetUrl(assetName));
    player.play();
    // The player would play into nothing and never say so.
    if (!HasSoundDevice()) {
        emit Failed("There is no sound device.");
    }
}

void LinuxAudio::Pause() {
    if (IsPlaying()) {
        players_->player.pause();
    }
}

bool LinuxAudio::IsPlaying() const {
    return players_ && players_->player.playbackState() == QMediaPlayer::PlayingState;
}

void LinuxAudio::Click() {
    if (HasSoundDevice()) {
        QSoundEffect& click = LoadedPlayers().click;
        click.setSource(AssetUrl("click.wav"));
        click.play();
    }
}

void LinuxAudio::SetVolume(double volume) {
    volume_ = float(volume);
    if (players_) {
        players_->output.setVolume(volume_);
        players_->click.setVolume(volume_);
    }
}

LinuxAudio::Players& LinuxAudio::LoadedPlayers() {
    if (players_) {
        return *players_;
    }
    players_ = std::make_unique<Players>();
    QMediaPlayer& player = players_->player;
    player.setAudioOutput(&players_->output);
    connect(&player, &QMediaPlayer::playbackStateChanged, this, &Audio::PlaybackChanged);
    connect(&player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& message) { emit Failed(message); });
    SetVolume(volume_);
    return *players_;
}

}  // namespace Quorvalette
