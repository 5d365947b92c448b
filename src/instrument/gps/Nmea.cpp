/*
 * Cuts a byte stream into NMEA sentences and reads position and time out of their fields.
 * NmeaSplitter keeps the unfinished sentence between calls; everything else here is stateless. The
 * parsers check the number of fields before they index them, and the small helpers throw Failure
 * for text that does not parse, so a caller gets either a whole report or an exception. An empty
 * field is not an error: it becomes zero or no value.
 */
#include "instrument/gps/Nmea.hpp"

#include <charconv>
#include <cmath>

#include "runtime/Failure.hpp"

namespace Quorvalette {
namespace {

// The highest index read is 9, the altitude in GGA and the date in RMC.
constexpr qsizetype kFieldsNeeded = 10;

template <typename Number>
Number Parse(QByteArrayView text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // The whole text must be one number that fits: "12a" leaves a rest, "300" overflows a quint8,
    // and from_chars accepts "inf" and "nan" for floating types.
    if (error != std::errc() || end != text.end() || !std::isfinite(value)) {
        throw Failure("Not a number: " + QString::fromLatin1(text));
    }
    return value;
}

template <typename Number>
Number ParseOrZero(QByteArrayView text) {
    return text.isEmpty() ? 0 : Parse<Number>(text);
}

/// "4807.038" is 48° 7.038′.
std::optional<float> NEMADegreesMinutesToFloat(QByteArrayView text, const QByteArray& hemisphere) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // The minutes have two digits before the point, and what precedes them is degrees. In
    // "4807.038" the point is at 4, so the minutes start at 2: 48 + 7.038 / 60 = 48.1173. Without
    // a point indexOf gives -1, the start becomes -3, and the text is rejected.
    const qsizetype minutesStart = text.indexOf('.') - 2;
    if (minutesStart < 1) {
        throw Failure("Not a coordinate: " + QString::fromLatin1(text));
    }
    const float degrees = static_cast<float>(Parse<double>(text.sliced(minutesStart)) / 60) +
                          static_cast<float>(Parse<quint8>(text.first(minutesStart)));
    if (degrees > 180) {
        throw Failure("Not on the globe: " + QString::fromLatin1(text));
    }
    return hemisphere == "W" || hemisphere == "S" ? -degrees : degrees;
}

/// The first, second or third pair of digits in a time or a date.
int DigitPair(const QByteArray& field, qsizetype pair) {
    // The third pair ends at the sixth character. Anything after it is ignored, so "123519.00"
    // gives 12, 35 and 19.
    if (field.size() < 6) {
        throw Failure("Neither time nor date: " + QString::fromLatin1(field));
    }
    return Parse<quint8>(QByteArrayView(field).sliced(2 * pair, 2));
}

void RequireFields(const NmeaSentence& sentence) {
    if (sentence.size() < kFieldsNeeded) {
        throw Failure("Too few fields: " + QString::fromLatin1(sentence.join(',')));
    }
}

}  // namespace

QList<NmeaSentence> NmeaSplitter::Append(QByteArrayView bytes) {
    QList<NmeaSentence> sentences;
    for (const char byte : bytes) {
        if (byte == '$' || byte == '\r' || byte == '\n') {
            // Either mark ends the sentence in progress. After "\r" the buffer is empty of any
            // sentence, so the "\n" that follows adds none; a "$" starts the next one at once.
            if (stringBuffer_) {
                sentences.append(stringBuffer_->split('*').front().split(','));
            }
            stringBuffer_ = byte == '$' ? std::optional(QByteArray()) : std::nullopt;
        } else if (stringBuffer_ && stringBuffer_->append(byte).size() > kLongestSentence) {
            // The rest of an overlong sentence is skipped too, since bytes are collected only
            // after a "$".
            stringBuffer_.reset();
        }
    }
    return sentences;
}

bool IsOfType(const NmeaSentence& sentence, QByteArrayView type) {
    // The value of a missing first field is empty, so an empty list is no error. "GPGGA" and
    // "GNGGA" both match "GGA".
    return sentence.value(0).endsWith(type);
}

GgaReport ParseGga(const NmeaSentence& sentence) {
    RequireFields(sentence);
    return {.latitude = NEMADegreesMinutesToFloat(sentence[2], sentence[3]),
            .longitude = NEMADegreesMinutesToFloat(sentence[4], sentence[5]),
            .fix = ParseOrZero<quint8>(sentence[6]) != 0,
            .satellites = ParseOrZero<quint8>(sentence[7]),
            .altitude = ParseOrZero<float>(sentence[9])};
}

std::optional<QDateTime> ParseRmcTime(const NmeaSentence& sentence) {
    RequireFields(sentence);
    const QByteArray& hhmmss = sentence[1];
    const QByteArray& ddmmyy = sentence[9];
    // Has to come before the date is read: a receiver without valid time may leave that field
    // empty, and DigitPair would throw.
    if (hhmmss.isEmpty() || sentence[2] != "A") {
        return std::nullopt;
    }
    const QDate date(2000 + DigitPair(ddmmyy, 2), DigitPair(ddmmyy, 1), DigitPair(ddmmyy, 0));
    const QTime time(DigitPair(hhmmss, 0), DigitPair(hhmmss, 1), DigitPair(hhmmss, 2));
    // Digits alone do not make a date: "310224" would be 31 February 2024. A leap second, with 60
    // as its seconds, is rejected here as well.
    if (!date.isValid() || !time.isValid()) {
        throw Failure("No such moment: " + QString::fromLatin1(ddmmyy + ' ' + hhmmss));
    }
    return QDateTime(date, time, Qt::UTC);
}

}  // namespace Quorvalette
