/*
 * Works out what views and exports need from a measurement's record: its main spectrum, its peak
 * value and its saturated wavelengths. Mode decides which spectra are read, and a null Mode yields
 * no result. The peak and the saturation are kept in the object once found, while the setters
 * change the record first and then emit PropertyChanged, so a listener reads the new value.
 */
#include "model/Measurement.hpp"

#include <algorithm>
#include <cmath>

#include "model/DeviceProfile.hpp"
#include "model/Modes.hpp"
#include "runtime/NumberText.hpp"

namespace Quorvalette {
namespace {

// The detector flattens out before its full scale.
constexpr double kSaturationMargin = 500;

QStringList SaturatedWavelengths(const std::optional<SpectrometerData>& spectrum,
                                 double threshold) {
    QStringList texts;
    // An absent spectrum ends the loop at once and gives an empty list.
    for (std::size_t pixel = 0; spectrum && pixel < spectrum->Values.size(); ++pixel) {
        if (spectrum->Values[pixel] >= threshold) {
            // Rounded to a tenth of a nanometre: 550.26 becomes 5502.6, then 5503, then 550.3.
            texts.append(NumberText(std::nearbyint(spectrum->Wavelengths.At(pixel) * 10) / 10));
        }
    }
    return texts;
}

}  // namespace

std::size_t NearestPixel(const Samples& wavelengths, int target) {
    // Cutting comes before comparing: for target 550, 549.8 counts as 549 and is 1 away, while
    // 550.4 is 0 away. Of equal distances the first pixel wins.
    const auto distance = [&](double nm) { return std::abs(std::trunc(nm) - target); };
    return std::ranges::min_element(wavelengths, {}, distance) - wavelengths.begin();
}

MeasurementPtr Measurement::CopyForDisplay() const {
    // The default record brings a new UniqueID, so the copy never passes for the original.
    auto copy = std::make_shared<Measurement>();
    copy->SetColor(Color());
    copy->ReflectanceData = ReflectanceData;
    copy->TransmittanceData = TransmittanceData;
    copy->AbsorbanceData = AbsorbanceData;
    copy->Mode = Mode;
    return copy;
}

const SpectrometerData* Measurement::MainSpectrum() const {
    if (Mode == Modes::Reflectance && ReflectanceData) {
        return &*ReflectanceData;
    }
    if (Mode == Modes::Transmittance && TransmittanceData) {
        return &*TransmittanceData;
    }
    if (Mode == Modes::Absorbance && AbsorbanceData) {
        return &*AbsorbanceData;
    }
    return nullptr;
}

void Measurement::SetColor(const QColor& color) {
    IntColorA = color.alpha();
    IntColorR = color.red();
    IntColorG = color.green();
    IntColorB = color.blue();
    emit PropertyChanged("Color");
}

void Measurement::SetTag(const QString& tag) {
    // A null text would mean an absent tag in the file, so it is stored as an empty one.
    Tag = tag.isNull() ? "" : tag;
    emit PropertyChanged("Tag");
    emit PropertyChanged("IsTagVisible");
}

void Measurement::SetSelected(bool selected) {
    IsSelectedVisiblity = selected ? Visibility::Visible : Visibility::Collapsed;
    emit PropertyChanged("IsSelectedVisiblity");
}

double Measurement::MaxValue(const DeviceProfile& device, WavelengthRange visible) {
    if (Mode.isNull()) {
        return 0;
    }
    // A kept percentage is returned whatever range is asked for; zero or a value above 100, such
    // as raw counts, is worked out anew.
    if (maxValue_ > 0 && maxValue_ <= 100) {
        return maxValue_;
    }
    maxValue_ = 0;
    const auto consider = [this](double value) {
        if (std::isfinite(value)) {
            maxValue_ = std::max(maxValue_, value);
        }
    };
    if (const SpectrometerData* spectrum = MainSpectrum()) {
        // Pixel numbers come from the device's wavelengths, so the spectrum must lie on the same
        // pixels. The pixel nearest to the upper limit is itself left out.
        const std::size_t end = NearestPixel(device.Wavelengths(), visible.max);
        for (std::size_t i = NearestPixel(device.Wavelengths(), visible.min); i < end; ++i) {
            consider(spectrum->AdjustedValues.At(i));
        }
    } else if (Mode.contains(Modes::Scope) && SpectraData) {
        for (const MainChartData& point : *SpectraData) {
            consider(point.Value);
        }
    }
    return maxValue_;
}

Measurement::Saturation Measurement::Saturated(const DeviceProfile& device) {
    if (Mode.isNull()) {
        return saturated_ = Saturation::NotTested;
    }
    if (saturated_ != Saturation::NotTested) {
        return saturated_;
    }
    // With a full scale of 65535 counts, a pixel counts as saturated from 65035.
    const double threshold = device.MaxCountValue() - kSaturationMargin;
    const bool absorbance = Mode == Modes::Absorbance;
    QStringList wavelengths;
    // Absorbance is judged by the raw counts of the spectra behind it: transmittance, and
    // reflectance too if the device has it.
    if (Mode == Modes::Reflectance || (absorbance && device.HasReflectance())) {
        wavelengths += SaturatedWavelengths(ReflectanceData, threshold);
    }
    if (Mode == Modes::Transmittance || absorbance) {
        wavelengths += SaturatedWavelengths(TransmittanceData, threshold);
    }
    SaturatedValues = wavelengths.isEmpty() ? "" : wavelengths.join(", ");
    return saturated_ = wavelengths.isEmpty() ? Saturation::No : Saturation::Yes;
}

}  // namespace Quorvalette
