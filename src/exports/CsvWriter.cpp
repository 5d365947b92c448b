/*
 * Gathers one line of CSV in a byte buffer, each field with its comma behind it, until EndLine
 * passes the line to the sink and empties the buffer for the next.
 */
#include "exports/CsvWriter.hpp"

#include <algorithm>

#include "runtime/NumberText.hpp"

namespace Quorvalette {

CsvWriter& CsvWriter::Text(const QString& text) {
    const bool needsQuotes = std::ranges::any_of(
        text, [](QChar c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
    // Inner quotes are doubled before the outer ones go on: 5" disc, large becomes "5"" disc,
    // large".
    return Verbatim(needsQuotes ? '"' + QString(text).replace('"', R"("")") + '"' : text);
}

CsvWriter& CsvWriter::Verbatim(const QString& text) {
    line_.append(text.toUtf8()).append(',');
    return *this;
}

// Written in place, since nearly all of a file is numbers.
CsvWriter& CsvWriter::Numbers(std::span<const double> values) {
    const qsizetype start = line_.size();
    // Reserves kNumberTextSize bytes and a comma for each number; the second resize cuts off what
    // shorter numbers left unused.
    line_.resize(start + static_cast<qsizetype>(values.size() * (kNumberTextSize + 1)));
    char* end = line_.data() + start;
    for (const double value : values) {
        end = WriteNumberText(end, value);
        *end++ = ',';
    }
    line_.resize(end - line_.constData());
    return *this;
}

CsvWriter& CsvWriter::DropComma() {
    line_.chop(1);
    return *this;
}

void CsvWriter::EndLine() {
    sink_(line_.append("\r\n"));
    line_.resize(0);
}

}  // namespace Quorvalette
