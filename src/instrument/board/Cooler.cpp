/*
 * Steers the warming and cooling outputs by the cooler's thermistor and keeps what the indicator
 * shows. Each usable reading feeds two averages: one is rounded for display and decides the
 * status, the other drives the outputs. Driving needs the cooler switched on, the top lamp off and
 * a ready device; otherwise the outputs are set low or the write is dropped.
 */
#include "instrument/board/Cooler.hpp"

#include <cmath>

#include "instrument/board/CoprocessorLink.hpp"
#include "instrument/board/Lamps.hpp"
#include "instrument/board/Pins.hpp"
#include "instrument/board/Thermistors.hpp"
#include "runtime/NumberText.hpp"

namespace Quorvalette {
namespace {

// Temperatures are compared in whole thousandths of a degree, so that the limits are exact.
constexpr long kTenthOfDegree = 100;
// At a set point of 20 °C, warming starts below 19.8 °C and cooling above 20.05 °C; in between
// both outputs are low.
constexpr long kBandAbove = 50;
constexpr long kBandBelow = 200;

long Millidegrees(double celsius) {
    return std::lrint(celsius * 1000);
}

// Expects the rounded temperature: at a set point of 20 °C, 19.9 and 20.1 are near, 20.2 is off.
Cooler::Status StatusAt(long deviation) {
    if (deviation == 0) {
        return Cooler::Status::AtSetPoint;
    }
    return std::abs(deviation) == kTenthOfDegree ? Cooler::Status::NearSetPoint
                                                 : Cooler::Status::OffSetPoint;
}

}  // namespace

Cooler::Cooler(CoprocessorLink& link, const Lamps& lamps) : link_(link), lamps_(lamps) {
    connect(&link, &CoprocessorLink::Unreachable, this, &Cooler::ForgetReadings);
}

void Cooler::CheckCoolerTemperature(int reading) {
    const auto celsius = CoolerCelsius(reading);
    // An unusable reading changes neither the averages nor the outputs.
    if (!celsius) {
        return;
    }
    coolerAverage_.ComputeAverage(*celsius);
    smallAverage_.ComputeAverage(*celsius);
    // Rounded to whole tenths: 19.96 gives 200, then 20000 thousandths.
    const long shown = std::lrint(coolerAverage_.Average() * 10) * kTenthOfDegree;

    if (coolerOn_ && !lamps_.LastSwitched().top) {
        Show(shown, StatusAt(shown - Millidegrees(desiredTemperature_)));
        CoolerControl(smallAverage_.Average());
    } else {
        // While the top lamp interrupts the cooling, the indicator keeps its last status.
        Show(shown, coolerOn_ ? status_ : Status::SwitchedOff);
        StopDriving();
    }
}

void Cooler::StopDriving() {
    Drive(false, false);
}

// Switching off acts at once; switching on takes effect with the next reading.
void Cooler::SetCoolerOn(bool on) {
    coolerOn_ = on;
    if (!on) {
        StopDriving();
    }
}

double Cooler::CoolerTemperature() const {
    return static_cast<double>(shownMillidegrees_.value_or(0)) / 1000;
}

QString Cooler::Text() const {
    return shownMillidegrees_ ? MaskedText(CoolerTemperature(), "0.0") + " °C" : QString();
}

void Cooler::CoolerControl(double celsius) {
    const long deviation = Millidegrees(celsius) - Millidegrees(desiredTemperature_);
    if (deviation < -kBandBelow) {
        // Warming is gentle: it acts on every second reading.
        slowCooler_ = !slowCooler_;
        // Starting from false, the first cold reading leaves warming low and the second sets it
        // high.
        Drive(!slowCooler_, false);
    } else {
        Drive(false, deviation > kBandAbove);
    }
}

void Cooler::Drive(bool warming, bool cooling) {
    if (FirmataDevice* device = link_.Device()) {
        device->DigitalWrite(Pins::kWarming, warming ? PinState::High : PinState::Low);
        device->DigitalWrite(Pins::kCooling, cooling ? PinState::High : PinState::Low);
    }
}

/// What the thermistor said before is no ground to drive on afterwards.
void Cooler::ForgetReadings() {
    coolerAverage_.Clear();
    smallAverage_.Clear();
    if (std::exchange(shownMillidegrees_, std::nullopt)) {
        emit indicatorChanged();
    }
}

void Cooler::Show(long millidegrees, Status status) {
    // An empty value differs from any number, so the first reading after ForgetReadings is always
    // announced.
    if (millidegrees != shownMillidegrees_ || status != status_) {
        shownMillidegrees_ = millidegrees;
        status_ = status;
        emit indicatorChanged();
    }
}

}  // namespace Quorvalette
