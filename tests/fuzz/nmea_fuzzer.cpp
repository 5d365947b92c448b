#include <cstdint>
#include <cstdlib>

#include "instrument/gps/Nmea.hpp"
#include "runtime/Failure.hpp"

using namespace Quorvalette;

namespace {

template <typename Parser>
void ParseOrRefuse(Parser parse, const NmeaSentence& sentence) {
    try {
        parse(sentence);
    } catch (const Failure&) {
        // Refusing is the right answer to most of these inputs.
    }
}

}  // namespace

// The sentences do not depend on the chunks, and each of them parses or is refused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const QList<NmeaSentence> sentences = NmeaSplitter().Append(bytes);

    NmeaSplitter splitter;
    QList<NmeaSentence> inHalves = splitter.Append(bytes.first(bytes.size() / 2));
    inHalves += splitter.Append(bytes.sliced(bytes.size() / 2));
    if (inHalves != sentences) {
        std::abort();
    }
    for (const NmeaSentence& sentence : sentences) {
        ParseOrRefuse(ParseGga, sentence);
        ParseOrRefuse(ParseRmcTime, sentence);
    }
    return 0;
}
