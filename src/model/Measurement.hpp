#pragma once

#include <QHash>
#include <QObject>

#include <memory>

#include "model/Records.hpp"

namespace Quorvalette {

class DeviceProfile;

/// One plotted point.
struct MainChartData {
    double Wavelength = 0;
    double Value = 0;
};

/// In whole nanometres.
struct WavelengthRange {
    int min = 380;
    int max = 1100;

    bool operator==(const WavelengthRange&) const = default;
};

/// The first pixel whose wavelength, cut to whole nanometres, is nearest to `target`.
std::size_t NearestPixel(const Samples& wavelengths, int target);

/// A measurement while the program holds it: its record, and what is worked out from that. The
/// list, the graphs and the exports share one object.
class Measurement : public QObject, public MeasurementRecord {
    Q_OBJECT

public:
    enum class Saturation { No, Yes, NotTested };

    explicit Measurement(MeasurementRecord record = {}) : MeasurementRecord(std::move(record)) {}

    [[nodiscard]] const MeasurementRecord& Record() const { return *this; }

    /// A new measurement with this one's colour, mode and spectra, and nothing else of it.
    [[nodiscard]] std::shared_ptr<Measurement> CopyForDisplay() const;

    /// The spectrum that Mode names; null when there is none.
    [[nodiscard]] const SpectrometerData* MainSpectrum() const;

    [[nodiscard]] QColor Color() const { return {IntColorR, IntColorG, IntColorB, IntColorA}; }
    [[nodiscard]] bool IsSelected() const { return IsSelectedVisiblity == Visibility::Visible; }
    [[nodiscard]] bool IsTagVisible() const { return !Tag.isEmpty(); }
    [[nodiscard]] bool IsCoordinatesVisible() const { return !Coordinates.isEmpty(); }

    // These three tell the views.
    void SetColor(const QColor& color);
    void SetTag(const QString& tag);
    void SetSelected(bool selected);

    /// The largest finite value in the visible range. A percentage is worked out only once.
    double MaxValue(const DeviceProfile& device, WavelengthRange visible);

    /// Whether a pixel reached the top of the detector's range. The first test fills
    /// SaturatedValues.
    Saturation Saturated(const DeviceProfile& device);
    bool IsOverSaturated(const DeviceProfile& device) {
        return Saturated(device) == Saturation::Yes;
    }

    /// The points of a scope reading or of the live trace.
    std::optional<std::vector<MainChartData>> SpectraData;

    /// The latest results by calculation title.
    QHash<QString, double> CalculationValues;

signals:
    void PropertyChanged(const QString& name);

private:
    double maxValue_ = 0;
    Saturation saturated_ = Saturation::NotTested;
};

using MeasurementPtr = std::shared_ptr<Measurement>;

}  // namespace Quorvalette
