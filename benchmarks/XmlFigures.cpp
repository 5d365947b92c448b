/*
 * Times the reading and writing of one made-up measurement as XML against the least work that
 * handles the same numbers. BareScan is the yardstick for both reading figures, and it also
 * supplies the numbers for the bare write. Documents and records are built before TimeRatio is
 * called, so their making is not timed.
 */
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>

#include "Figure.hpp"
#include "model/Measurement.hpp"
#include "model/Xml.hpp"
#include "simulator/MadeUpMeasurement.hpp"

namespace Quorvalette::Benchmarks {

// Finds each opening tag and parses what follows, with no check of the XML. In
// "<double>1.5</double>" the tag is found at 0, parsing starts at 8 and stops at the next "<".
// Text that is no number leaves the 0.0 that emplace_back added.
std::vector<double> BareScan(QByteArrayView document) {
    constexpr std::string_view kItem = "<double>";
    std::vector<double> numbers;
    const std::string_view bytes(document.data(), document.size());
    for (std::size_t at = bytes.find(kItem); at != bytes.npos; at = bytes.find(kItem, at)) {
        at += kItem.size();
        std::from_chars(bytes.data() + at, bytes.data() + bytes.size(), numbers.emplace_back());
    }
    return numbers;
}

namespace {

constexpr int kRounds = 101;

const Figure xmlRead("xml-read", 3, [] {
    const QByteArray document = WriteXml(Simulation::MadeUpMeasurement(1));
    return TimeRatio([&] { benchmark::DoNotOptimize(ReadXml<MeasurementRecord>(document)); },
                     [&] { benchmark::DoNotOptimize(BareScan(document)); }, kRounds);
});

const Figure xmlScan("xml-scan", 3, [] {
    const QByteArray document = WriteXml(Simulation::MadeUpMeasurement(1));
    return TimeRatio(
        [&] {
            // Building the Measurement from the record is timed too, which sets this figure apart
            // from "xml-read".
            benchmark::DoNotOptimize(
                std::make_shared<Measurement>(ReadXml<MeasurementRecord>(document)));
        },
        [&] { benchmark::DoNotOptimize(BareScan(document)); }, kRounds);
});

const Figure xmlWrite("xml-write", 2, [] {
    const MeasurementRecord record = Simulation::MadeUpMeasurement(1);
    const std::vector<double> numbers = BareScan(WriteXml(record));
    // The shortest exact form of a double takes at most 24 characters, so 32 for each always
    // suffice: 1000 numbers get 32000 bytes.
    std::string buffer(numbers.size() * 32, ' ');
    const auto bareWrite = [&] {
        char* end = buffer.data();
        for (const double number : numbers) {
            // Each number starts where the last one ended, with no separator.
            end = std::to_chars(end, buffer.data() + buffer.size(), number).ptr;
        }
        benchmark::DoNotOptimize(end);
    };
    return TimeRatio([&] { benchmark::DoNotOptimize(WriteXml(record)); }, bareWrite, kRounds);
});

}  // namespace
}  // namespace Quorvalette::Benchmarks
