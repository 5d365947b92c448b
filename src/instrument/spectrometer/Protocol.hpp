#pragma once

#include <QByteArray>

#include <array>

#include "model/Samples.hpp"

/// The bytes that pass between this program and the spectrometer. Replies carry no status that we
/// judge: one is good when it has its full length.
namespace Quorvalette::SpectrometerProtocol {

inline constexpr quint16 kVendorId = 0x1992;
inline constexpr quint16 kProductId = 0x0668;

inline constexpr qsizetype kReplySize = 6;
inline constexpr qsizetype kConfigReplySize = 63490;
inline constexpr qsizetype kSpectrumFrameSize = 4106;

QByteArray ConfigFrame();
QByteArray PrepareFrame(double integrationTimeMs, quint16 smoothingPixels, quint32 averages);
QByteArray StartFrame();
QByteArray AcknowledgeFrame();
QByteArray StopFrame();

/// Of the polynomial that gives each pixel's wavelength, lowest power first.
using Coefficients = std::array<float, 5>;

// Both take a reply of its full length.
Coefficients ParseCoefficients(const QByteArray& configReply);
Samples ParseSpectrum(const QByteArray& spectrumFrame);

/// In nanometres per pixel.
Samples WavelengthTable(const Coefficients& c);

}  // namespace Quorvalette::SpectrometerProtocol
