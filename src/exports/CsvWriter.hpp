#pragma once

#include <QByteArray>
#include <QString>

#include <span>
#include <utility>

namespace Quorvalette {

/// Builds UTF-8 text in which a comma follows every field and CR LF ends every line.
class CsvWriter {
public:
    /// Quoted as in RFC 4180 when it holds a comma, a quote or a line break.
    CsvWriter& Text(const QString& text);

    /// For a text that is CSV already.
    CsvWriter& Verbatim(const QString& text);

    CsvWriter& Number(double value) { return Numbers({&value, 1}); }
    CsvWriter& Numbers(std::span<const double> values);

    /// Takes back the comma after the last field.
    CsvWriter& DropComma();
    CsvWriter& EndLine();

    [[nodiscard]] QByteArray Take() { return std::exchange(text_, {}); }

private:
    QByteArray text_;
};

}  // namespace Quorvalette
