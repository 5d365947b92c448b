#pragma once

#include <QObject>

#include "model/Samples.hpp"

namespace Quorvalette {

/// What is known about the instrument this program runs on.
class DeviceProfile : public QObject {
    Q_OBJECT

public:
    explicit DeviceProfile(int deviceType) : deviceType_(deviceType) {}

    /// 0 measures reflectance too and has a GPS receiver; 1 measures transmittance and has a
    /// cooler.
    [[nodiscard]] int DeviceType() const { return deviceType_; }
    [[nodiscard]] bool HasReflectance() const { return deviceType_ == 0; }
    [[nodiscard]] bool HasGps() const { return deviceType_ == 0; }
    [[nodiscard]] bool HasCooler() const { return deviceType_ == 1; }

    /// The detector's full scale.
    [[nodiscard]] double MaxCountValue() const { return deviceType_ == 0 ? 20000 : 65535; }

    /// In nanometres per pixel; all zero until the spectrometer has told its coefficients.
    [[nodiscard]] const Samples& Wavelengths() const { return m_waveLengths; }

    void SetWavelengths(Samples wavelengths) {
        if (wavelengths != m_waveLengths) {
            m_waveLengths = std::move(wavelengths);
            emit WavelengthsChanged();
        }
    }

signals:
    void WavelengthsChanged();

private:
    int deviceType_;
    Samples m_waveLengths = Samples::Zeros();
};

}  // namespace Quorvalette
