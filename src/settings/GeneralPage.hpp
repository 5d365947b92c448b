#pragma once

#include "instrument/ThrottledLog.hpp"
#include "model/Records.hpp"

namespace Quorvalette {

class Cooler;
class SettingsStore;
class Sounds;
class StringResources;
class System;

/// The general settings but for the clock: language, brightness, volume and the cooler.
class GeneralPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList languages READ Languages CONSTANT)
    Q_PROPERTY(int language READ Language WRITE SetLanguage NOTIFY changed)
    Q_PROPERTY(double brightness READ Brightness WRITE SetBrightness NOTIFY changed)
    Q_PROPERTY(double volume READ Volume WRITE SetVolume NOTIFY changed)
    Q_PROPERTY(bool hasCooler READ HasCooler CONSTANT)
    Q_PROPERTY(bool coolerOn READ CoolerOn WRITE SetCoolerOn NOTIFY changed)
    Q_PROPERTY(QStringList setPoints READ SetPoints CONSTANT)
    Q_PROPERTY(int setPoint READ SetPoint WRITE ChooseSetPoint NOTIFY changed)

public:
    /// `cooler` is null on an instrument that has none.
    GeneralPage(Runtime& runtime, AppSettings& settings, SettingsStore& store,
                StringResources& strings, System& system, Sounds& sounds, Cooler* cooler);

    Q_INVOKABLE void unload() { volumeRest_.Flush(); }

    static QStringList Languages();

    /// A position in Languages(); -1 for a stored language that is not among them.
    [[nodiscard]] int Language() const;
    void SetLanguage(int position);

    // In per cent. The volume is applied, with a beep, when the slider has come to rest.
    [[nodiscard]] double Brightness() const { return settings_.Brightness; }
    [[nodiscard]] double Volume() const;
    void SetBrightness(double percent);
    void SetVolume(double percent);

    [[nodiscard]] bool HasCooler() const { return cooler_ != nullptr; }
    [[nodiscard]] bool CoolerOn() const;
    void SetCoolerOn(bool on);

    /// "10.0" to "50.0" in steps of a tenth of a degree.
    static QStringList SetPoints();

    /// A position in SetPoints().
    [[nodiscard]] int SetPoint() const;
    void ChooseSetPoint(int position);

signals:
    void changed();

private:
    Task<> ApplyBrightness(double level);

    Runtime& runtime_;
    AppSettings& settings_;
    SettingsStore& store_;
    StringResources& strings_;
    System& system_;
    Sounds& sounds_;
    Cooler* cooler_;
    ThrottledLog log_;
    Timer volumeRest_;
    double movedVolume_ = 0;
};

}  // namespace Quorvalette
