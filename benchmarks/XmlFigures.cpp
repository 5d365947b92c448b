#include <benchmark/benchmark.h>
#include <expat.h>

#include <charconv>
#include <string>

#include "Figure.hpp"
#include "model/Measurement.hpp"
#include "model/Xml.hpp"
#include "simulator/MadeUpMeasurement.hpp"

namespace Quorvalette::Benchmarks {

std::vector<double> BareExpatRead(const QByteArray& document) {
    struct State {
        std::string text;
        std::vector<double> numbers;
    } state;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &state);
    XML_SetCharacterDataHandler(parser, [](void* self, const char* text, int length) {
        static_cast<State*>(self)->text.append(text, length);
    });
    XML_SetElementHandler(
        parser,
        [](void* self, const char*, const char**) { static_cast<State*>(self)->text.clear(); },
        [](void* self, const char* name) {
            auto& [text, numbers] = *static_cast<State*>(self);
            if (std::string_view(name) == "double") {
                std::from_chars(text.data(), text.data() + text.size(), numbers.emplace_back());
            }
        });
    XML_Parse(parser, document.data(), int(document.size()), XML_TRUE);
    XML_ParserFree(parser);
    return std::move(state.numbers);
}

namespace {

constexpr int kRounds = 101;

const Figure xmlRead("xml-read", 1.5, [] {
    const QByteArray document = WriteXml(Simulation::MadeUpMeasurement(1));
    return TimeRatio([&] { benchmark::DoNotOptimize(ReadXml<MeasurementRecord>(document)); },
                     [&] { benchmark::DoNotOptimize(BareExpatRead(document)); }, kRounds);
});

/// Less than any reader can do: find each item and convert its text where it stands.
std::vector<double> BareScan(const QByteArray& document) {
    constexpr std::string_view kItem = "<double>";
    std::vector<double> numbers;
    const std::string_view bytes(document.data(), document.size());
    for (std::size_t at = bytes.find(kItem); at != bytes.npos; at = bytes.find(kItem, at)) {
        at += kItem.size();
        std::from_chars(bytes.data() + at, bytes.data() + bytes.size(), numbers.emplace_back());
    }
    return numbers;
}

const Figure xmlScan("xml-scan", 3, [] {
    const QByteArray document = WriteXml(Simulation::MadeUpMeasurement(1));
    return TimeRatio(
        [&] {
            benchmark::DoNotOptimize(
                std::make_shared<Measurement>(ReadXml<MeasurementRecord>(document)));
        },
        [&] { benchmark::DoNotOptimize(BareScan(document)); }, kRounds);
});

const Figure xmlWrite("xml-write", 2, [] {
    const MeasurementRecord record = Simulation::MadeUpMeasurement(1);
    const std::vector<double> numbers = BareExpatRead(WriteXml(record));
    std::string buffer(numbers.size() * 32, ' ');
    const auto bareWrite = [&] {
        char* end = buffer.data();
        for (const double number : numbers) {
            end = std::to_chars(end, buffer.data() + buffer.size(), number).ptr;
        }
        benchmark::DoNotOptimize(end);
    };
    return TimeRatio([&] { benchmark::DoNotOptimize(WriteXml(record)); }, bareWrite, kRounds);
});

}  // namespace
}  // namespace Quorvalette::Benchmarks
