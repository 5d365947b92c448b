#pragma once

#include <QObject>

#include "instrument/board/MovingAverage.hpp"

namespace Quorvalette {

class CoprocessorLink;
class Lamps;

/// Holds the sample near a set point while it is switched on and the top lamp is off. It acts only
/// on readings taken since the co-processor was last out of reach, and shows none from before.
class Cooler : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text NOTIFY indicatorChanged)
    Q_PROPERTY(Status status READ CurrentStatus NOTIFY indicatorChanged)

public:
    /// What the colour of the indicator tells: plain, green, chartreuse and red.
    enum class Status { SwitchedOff, AtSetPoint, NearSetPoint, OffSetPoint };
    Q_ENUM(Status)

    Cooler(CoprocessorLink& link, const Lamps& lamps);

    /// Takes every report of the cooler's thermistor.
    void CheckCoolerTemperature(int reading);

    /// Sets both outputs low, until the next reading.
    void StopDriving();

    [[nodiscard]] bool CoolerOn() const { return coolerOn_; }
    void SetCoolerOn(bool on);

    /// In °C.
    [[nodiscard]] double DesiredTemperature() const { return desiredTemperature_; }
    void SetDesiredTemperature(double celsius) { desiredTemperature_ = celsius; }

    /// In °C, to one decimal place; 0 before the first reading.
    [[nodiscard]] double CoolerTemperature() const;

    /// Such as "20.0 °C"; empty before the first reading.
    [[nodiscard]] QString Text() const;
    [[nodiscard]] Status CurrentStatus() const { return status_; }

signals:
    void indicatorChanged();

private:
    void CoolerControl(double celsius);
    void Drive(bool warming, bool cooling);
    void Show(long millidegrees, Status status);
    void ForgetReadings();

    CoprocessorLink& link_;
    const Lamps& lamps_;
    MovingAverage coolerAverage_{32};
    MovingAverage smallAverage_{6};
    bool coolerOn_ = false;
    double desiredTemperature_ = 20;
    bool slowCooler_ = false;
    std::optional<long> shownMillidegrees_;
    Status status_ = Status::SwitchedOff;
};

}  // namespace Quorvalette
