#pragma once

#include <QObject>

#include "runtime/Clock.hpp"

namespace Quorvalette {

class DeviceProfile;
class Instrument;
class Runtime;
class SettingsStore;
class StringResources;
class System;

/// The diagnostics page: shows what the receiver and the board report, works the lamps and the
/// loudspeaker by hand, and resets the stored data.
class Diagnostics : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasGps READ HasGps CONSTANT)
    Q_PROPERTY(bool hasBottomLamp READ HasBottomLamp CONSTANT)
    Q_PROPERTY(QString gpsFix MEMBER gpsFix_ NOTIFY refreshed)
    Q_PROPERTY(QString satellites MEMBER satellites_ NOTIFY refreshed)
    Q_PROPERTY(QString position MEMBER position_ NOTIFY refreshed)
    Q_PROPERTY(QString altitude MEMBER altitude_ NOTIFY refreshed)
    Q_PROPERTY(QString temperature MEMBER temperature_ NOTIFY refreshed)
    Q_PROPERTY(bool topLamp READ TopLamp WRITE SetTopLamp NOTIFY lampsChanged)
    Q_PROPERTY(bool bottomLamp READ BottomLamp WRITE SetBottomLamp NOTIFY lampsChanged)
    Q_PROPERTY(bool soundPlaying READ SoundPlaying NOTIFY soundPlayingChanged)
    Q_PROPERTY(bool restarting MEMBER restarting_ NOTIFY restartingChanged)

public:
    Diagnostics(Runtime& runtime, const StringResources& strings, const DeviceProfile& device,
                Instrument& instrument, SettingsStore& store, System& system);

    /// Renews the readings now, and then once a second.
    Q_INVOKABLE void startRefreshing();
    Q_INVOKABLE void stopRefreshing() { nextRefresh_.Stop(); }

    Q_INVOKABLE void playSound();
    Q_INVOKABLE void stopSound();

    // Both end in a restart of the board.
    Q_INVOKABLE void resetSettings();
    Q_INVOKABLE void resetEverything();

    [[nodiscard]] bool HasGps() const;
    [[nodiscard]] bool HasBottomLamp() const;
    [[nodiscard]] bool TopLamp() const;
    [[nodiscard]] bool BottomLamp() const;
    void SetTopLamp(bool lit);
    void SetBottomLamp(bool lit);
    [[nodiscard]] bool SoundPlaying() const;

signals:
    void refreshed();
    void lampsChanged();
    void soundPlayingChanged();
    void restartingChanged();

private:
    void RefreshGps();
    Task<> RestartAfter(Task<> reset);

    Runtime& runtime_;
    const StringResources& strings_;
    const DeviceProfile& device_;
    Instrument& instrument_;
    SettingsStore& store_;
    System& system_;
    Timer nextRefresh_;

    QString gpsFix_;
    QString satellites_;
    QString position_;
    QString altitude_;
    QString temperature_;
    bool restarting_ = false;
};

}  // namespace Quorvalette
