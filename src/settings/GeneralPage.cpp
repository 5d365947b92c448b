#include "settings/GeneralPage.hpp"

#include <cmath>

#include "instrument/Sounds.hpp"
#include "instrument/board/Cooler.hpp"
#include "model/SettingsStore.hpp"
#include "platform/System.hpp"
#include "runtime/StringResources.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kVolumeRestTime = 300ms;

// In tenths of a degree Celsius.
constexpr int kLowestSetPoint = 100;
constexpr int kHighestSetPoint = 500;

}  // namespace

GeneralPage::GeneralPage(Runtime& runtime, AppSettings& settings, SettingsStore& store,
                         StringResources& strings, System& system, Sounds& sounds, Cooler* cooler)
    : runtime_(runtime),
      settings_(settings),
      store_(store),
      strings_(strings),
      system_(system),
      sounds_(sounds),
      cooler_(cooler),
      log_(runtime),
      volumeRest_(runtime.clock()) {}

QStringList GeneralPage::Languages() {
    return StringResources::Languages();
}

int GeneralPage::Language() const {
    return static_cast<int>(Languages().indexOf(settings_.Language));
}

void GeneralPage::SetLanguage(int position) {
    settings_.Language = Languages().value(position, settings_.Language);
    runtime_.Spawn("Language Changed", store_.SaveSettings());
    strings_.SetLanguage(settings_.Language);
    emit changed();
}

void GeneralPage::SetBrightness(double percent) {
    settings_.Brightness = percent;
    runtime_.Spawn(ApplyBrightness(percent / 100));
    emit changed();
}

Task<> GeneralPage::ApplyBrightness(double level) {
    try {
        co_await system_.SetBrightnessLevel(level);
    } catch (const std::exception& failure) {
        log_.ExceptionLogging(failure, "Brightness");
    }
}

double GeneralPage::Volume() const {
    if (volumeRest_.IsPending()) {
        return movedVolume_;
    }
    return std::isnan(settings_.Volume) ? 0 : settings_.Volume * 100;
}

void GeneralPage::SetVolume(double percent) {
    movedVolume_ = percent;
    volumeRest_.Start(kVolumeRestTime, [this] {
        settings_.Volume = movedVolume_ / 100;
        sounds_.ChangeVolume(settings_.Volume);
        sounds_.ButtonPush();
    });
    emit changed();
}

bool GeneralPage::CoolerOn() const {
    return HasCooler() && cooler_->CoolerOn();
}

void GeneralPage::SetCoolerOn(bool on) {
    if (HasCooler()) {
        cooler_->SetCoolerOn(on);
        emit changed();
    }
}

QStringList GeneralPage::SetPoints() {
    QStringList texts;
    for (int tenths = kLowestSetPoint; tenths <= kHighestSetPoint; ++tenths) {
        texts += QString::number(tenths / 10.0, 'f', 1);
    }
    return texts;
}

int GeneralPage::SetPoint() const {
    return HasCooler() ? qRound(cooler_->DesiredTemperature() * 10) - kLowestSetPoint : -1;
}

void GeneralPage::ChooseSetPoint(int position) {
    if (HasCooler()) {
        cooler_->SetDesiredTemperature((kLowestSetPoint + position) / 10.0);
        emit changed();
    }
}

}  // namespace Quorvalette
