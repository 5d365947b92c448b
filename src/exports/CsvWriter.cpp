#include "exports/CsvWriter.hpp"

#include <algorithm>
#include <array>

#include "model/Samples.hpp"
#include "runtime/NumberText.hpp"

namespace Quorvalette {

CsvWriter& CsvWriter::Text(const QString& text) {
    const bool needsQuotes = std::ranges::any_of(
        text, [](QChar c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
    return Verbatim(needsQuotes ? '"' + QString(text).replace('"', R"("")") + '"' : text);
}

CsvWriter& CsvWriter::Verbatim(const QString& text) {
    text_.append(text.toUtf8()).append(',');
    return *this;
}

CsvWriter& CsvWriter::Number(double value) {
    std::array<char, kNumberTextSize + 1> field{};
    char* const end = WriteNumberText(field.data(), value);
    *end = ',';
    text_.append(QByteArrayView(field.data(), end + 1));
    return *this;
}

CsvWriter& CsvWriter::Numbers(const Samples& values) {
    for (const double value : values) {
        Number(value);
    }
    return *this;
}

CsvWriter& CsvWriter::DropComma() {
    text_.chop(1);
    return *this;
}

CsvWriter& CsvWriter::EndLine() {
    text_.append("\r\n");
    return *this;
}

}  // namespace Quorvalette
