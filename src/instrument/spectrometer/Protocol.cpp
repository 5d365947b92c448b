/*
 * Builds the command frames for the spectrometer and turns its replies into coefficients, counts
 * and wavelengths. Packed structs mirror the bytes on the wire, so a frame is a copy of a struct's
 * memory and a field of a reply is a copy out of the buffer. Fields of more than one byte are
 * big-endian except the length in the header, and the structs hold them in that wire order. The
 * parsers check no sizes: CheckReply has to pass a reply before it is parsed. Nothing here keeps
 * state between calls.
 */
#include "instrument/spectrometer/Protocol.hpp"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "instrument/spectrometer/BigEndian.hpp"
#include "runtime/Failure.hpp"

namespace Quorvalette::SpectrometerProtocol {
namespace {

using BigEndian::Swap;

// A reply is of the second kind too.
enum class Kind : quint8 { Command = 0x20, Acknowledge = 0x21 };

enum class Code : quint8 {
    GetConfig = 0x01,
    Prepare = 0x05,
    Start = 0x06,
    Stop = 0x0F,
    Spectrum = 0xC0,
};

// The spectrometer answers a command with its code and the high bit set, and sends the counts
// under a code of their own.
constexpr quint8 kAnswered = 0x80;
constexpr quint8 kCountsCode = 0xB0;

// The 4106 bytes of a spectrum frame less these 10 leave 4096, which is two bytes for each of 2048
// counts.
constexpr qsizetype kSpectrumHeaderSize = 10;

#pragma pack(push, 1)

struct Header {
    Kind kind;
    quint8 reserved = 0;
    quint16 length;  // Of all that follows it; the one little-endian field.
    Code code;
    quint8 padding = 0;
};

// Field order and widths are the wire format. Defaults are stored swapped too, so a multi-byte
// value set here or in PrepareFrame must go through Swap unless it is zero.
struct MeasConfigType {
    quint16 m_StartPixel = 0;
    quint16 m_StopPixel = Swap<quint16>(kPixelCount - 1);
    float m_IntegrationTime = 0;
    quint32 m_IntegrationDelay = Swap<quint32>(0x000A0000);
    quint32 m_NrAverages = 0;
    std::array<quint8, 2> m_CorDynDark{};
    quint16 m_SmoothPix = 0;
    quint8 m_SmoothModel = 0;
    quint8 m_SaturationDetection = 0;
    std::array<quint8, 3> m_Trigger{};
    std::array<quint8, 16> m_Control{};
};

// The start of the configuration block, up to the only field that is used.
struct DeviceConfigType {
    quint16 m_Len;
    quint16 m_ConfigVersion;
    std::array<quint8, 64> m_aUserFriendlyId;
    quint8 m_SensorType;
    quint16 m_NrPixels;
    Coefficients m_aFit;
};

#pragma pack(pop)

static_assert(sizeof(Header) == kReplySize);
static_assert(sizeof(MeasConfigType) == 41);
static_assert(offsetof(DeviceConfigType, m_aFit) == 71);

template <typename Record>
QByteArray GetBytes(const Record& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

// Copies rather than casts, because a record may lie at an unaligned address. It does not check
// the bounds, so the offset plus the size of Record must lie within the bytes.
template <typename Record>
Record FromBytes(const QByteArray& bytes, std::size_t offset) {
    Record record;
    std::memcpy(&record, bytes.constData() + offset, sizeof record);
    return record;
}

QByteArray Frame(Kind kind, Code code, const QByteArray& payload = {}) {
    // Counts the code and padding bytes as well: the 41 bytes of a MeasConfigType give 43, in a
    // frame of 47 bytes.
    const auto length = static_cast<quint16>(payload.size() + 2);
    return GetBytes(Header{.kind = kind, .length = length, .code = code}) + payload;
}

struct ExpectedReply {
    quint8 code;
    qsizetype size;
};

ExpectedReply Expected(Reply reply) {
    // Sets the high bit: 0x05 for Prepare is answered with 0x85.
    const auto answer = [](Code code) { return static_cast<quint8>(quint8(code) | kAnswered); };
    switch (reply) {
        case Reply::Config:
            return {answer(Code::GetConfig), kConfigReplySize};
        case Reply::Prepare:
            return {answer(Code::Prepare), kReplySize};
        case Reply::Start:
            return {answer(Code::Start), kReplySize};
        case Reply::Spectrum:
            return {kCountsCode, kSpectrumFrameSize};
        case Reply::Stop:
            return {answer(Code::Stop), kReplySize};
    }
    throw Failure("No such reply.");
}

}  // namespace

qsizetype ReplySize(Reply reply) {
    return Expected(reply).size;
}

void CheckReply(const QByteArray& bytes, Reply expected) {
    const auto [code, size] = Expected(expected);
    // The size is tested first, since reading the header and quoting it in the message below both
    // need at least six bytes.
    if (bytes.size() != size) {
        throw Failure(QString("The spectrometer sent %1 of %2 bytes.").arg(bytes.size()).arg(size));
    }
    const auto header = FromBytes<Header>(bytes, 0);
    // The length leaves out itself and the two bytes before it, so a six-byte reply must state 2
    // and a configuration 63486.
    if (header.kind != Kind::Acknowledge || header.reserved != 0 || header.length != size - 4 ||
        quint8(header.code) != code) {
        throw Failure(QString("The spectrometer sent %1 where a reply of code %2 was due.")
                          .arg(QString::fromLatin1(bytes.first(kReplySize).toHex(' ')))
                          .arg(code, 2, 16, QChar('0')));
    }
}

QByteArray ConfigFrame() {
    return Frame(Kind::Command, Code::GetConfig);
}

QByteArray PrepareFrame(double integrationTimeMs, quint16 smoothingPixels, quint32 averages) {
    const MeasConfigType config{.m_IntegrationTime = Swap(static_cast<float>(integrationTimeMs)),
                                .m_NrAverages = Swap(averages),
                                .m_SmoothPix = Swap(smoothingPixels)};
    return Frame(Kind::Command, Code::Prepare, GetBytes(config));
}

QByteArray StartFrame() {
    constexpr quint16 kMeasurements = 1;
    return Frame(Kind::Command, Code::Start, GetBytes(Swap(kMeasurements)));
}

QByteArray AcknowledgeFrame() {
    return Frame(Kind::Acknowledge, Code::Spectrum);
}

QByteArray StopFrame() {
    return Frame(Kind::Command, Code::Stop);
}

Coefficients ParseCoefficients(const QByteArray& configReply) {
    auto fit =
        FromBytes<Coefficients>(configReply, sizeof(Header) + offsetof(DeviceConfigType, m_aFit));
    std::ranges::transform(fit, fit.begin(), Swap<float>);
    return fit;
}

Samples ParseSpectrum(const QByteArray& spectrumFrame) {
    const auto pixels =
        FromBytes<std::array<quint16, kPixelCount>>(spectrumFrame, kSpectrumHeaderSize);
    std::vector<double> counts(kPixelCount);
    std::ranges::transform(pixels, counts.begin(), Swap<quint16>);
    return counts;
}

Samples WavelengthTable(const Coefficients& c) {
    std::vector<double> table(kPixelCount);
    for (std::size_t pixel = 0; pixel < table.size(); ++pixel) {
        // Stored measurements hold these very values, so each rounding has to stay where it is.
        const auto x = static_cast<float>(pixel);
        // The linear part is computed in float; each higher term is computed in double, then
        // narrowed to float before it is added. With coefficients 200, 0.5 and zeros, pixel 100
        // gives 250 nm.
        float nm = c[1] * x + c[0];
        for (int power = 2; power < std::ssize(c); ++power) {
            nm += static_cast<float>(c[power] * std::pow(double{x}, power));
        }
        table[pixel] = nm;
    }
    return table;
}

}  // namespace Quorvalette::SpectrometerProtocol
