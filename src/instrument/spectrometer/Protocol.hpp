#pragma once

#include <QByteArray>

#include <array>

#include "model/Samples.hpp"

/// The bytes that pass between this program and the spectrometer. A reply carries no status that we
/// judge, but its header has to be the one that its exchange expects.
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

/// The replies that the exchanges wait for.
enum class Reply { Config, Prepare, Start, Spectrum, Stop };

/// Their lengths, in bytes.
qsizetype ReplySize(Reply reply);

/// Throws Failure unless the bytes are a whole reply of this kind: its kind, code and length.
void CheckReply(const QByteArray& bytes, Reply expected);

/// Of the polynomial that gives each pixel's wavelength, lowest power first.
using Coefficients = std::array<float, 5>;

// Both take a reply that passed CheckReply.
Coefficients ParseCoefficients(const QByteArray& configReply);
Samples ParseSpectrum(const QByteArray& spectrumFrame);

/// In nanometres per pixel.
Samples WavelengthTable(const Coefficients& c);

}  // namespace Quorvalette::SpectrometerProtocol
