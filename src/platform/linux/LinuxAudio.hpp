#pragma once

#include <memory>

#include "platform/Audio.hpp"

namespace Quorvalette {

/// Sound through Qt Multimedia, from the files compiled into the program. The media framework is
/// slow to load, so it is left alone until the first sound.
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
    struct Players;

    Players& LoadedPlayers();

    std::unique_ptr<Players> players_;
    float volume_ = 1;
};

}  // namespace Quorvalette
