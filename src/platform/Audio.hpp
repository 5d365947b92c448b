#pragma once

#include <QObject>

namespace Quorvalette {

/// The loudspeaker: one player for sound files, and the short click of a touched control.
class Audio : public QObject {
    Q_OBJECT

public:
    /// Plays a file of the folder "Assets" in place of whatever is playing.
    virtual void Play(const QString& assetName) = 0;
    virtual void Pause() = 0;
    [[nodiscard]] virtual bool IsPlaying() const = 0;

    /// Sounds beside the player without disturbing it.
    virtual void Click() = 0;

    /// From 0 to 1, for the player and the click alike.
    virtual void SetVolume(double volume) = 0;

signals:
    void PlaybackChanged();

    /// The sound device or the file is missing or broken.
    void Failed(const QString& message);
};

}  // namespace Quorvalette
