#pragma once

#include <QByteArrayList>
#include <QDateTime>

#include <optional>

// NMEA 0183 sentences, as far as position and time need them. Checksums are not verified.
namespace Quorvalette {

/// The fields of one sentence, from its address ("GPGGA") on, without the checksum.
using NmeaSentence = QByteArrayList;

/// Cuts the receiver's bytes into sentences, however they are chunked. A sentence runs from "$"
/// to the end of its line or the next "$".
class NmeaSplitter {
public:
    /// Twice what the standard allows; anything longer is dropped.
    static constexpr qsizetype kLongestSentence = 164;

    /// The sentences that these bytes complete.
    QList<NmeaSentence> Append(QByteArrayView bytes);

private:
    std::optional<QByteArray> stringBuffer_;
};

/// Whether the sentence is of a type such as "GGA", whichever talker sent it.
bool IsOfType(const NmeaSentence& sentence, QByteArrayView type);

struct GgaReport {
    /// In degrees, north and east positive; none where the receiver left the field empty.
    std::optional<float> latitude;
    std::optional<float> longitude;

    bool fix = false;
    int satellites = 0;
    float altitude = 0;  ///< In metres.
};

/// Throws Failure for a malformed sentence.
GgaReport ParseGga(const NmeaSentence& sentence);

/// The UTC time of an RMC sentence; none unless the receiver vouches for it. Throws Failure for a
/// malformed sentence.
std::optional<QDateTime> ParseRmcTime(const NmeaSentence& sentence);

}  // namespace Quorvalette
