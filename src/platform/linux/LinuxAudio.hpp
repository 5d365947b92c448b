#pragma once

#include <memory>

#include "platform/Audio.hpp"

class QSoundEffect;

namespace Quorvalette {

/// Sound through Qt Multimedia, from the files compiled into the program. The media framework is
/// slow to load, so it is left alone until the first sound.
///
/// Each sound file plays in a player of its own. A player that has played keeps its stream to the
/// sound server, and once that server has gone and come back the player stays silent; asked to
/// play again, it can even block the thread that asks. A new player connects to the server that is
/// there now.
class LinuxAudio final : public Audio {
public:
    LinuxAudio();
    ~LinuxAudio() override;

    void Play(const QString& assetName) override;
    void Pause() override;
    [[nodiscard]] bool IsPlaying() const override;
    void Click() override;
    void SetVolume(double volume) override;

private:
    struct Player;

    Player& NewPlayer();

    std::unique_ptr<Player> player_;
    std::unique_ptr<QSoundEffect> click_;
    float volume_ = 1;
};

}  // namespace Quorvalette
