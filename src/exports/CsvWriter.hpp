#pragma once

#include <QByteArray>
#include <QString>

#include <span>

#include "platform/FileSystem.hpp"

namespace Quorvalette {

/// Writes UTF-8 text in which a comma follows every field and CR LF ends every line. It holds one
/// line at a time, since a day's spectra come to a hundred megabytes.
class CsvWriter {
public:
    explicit CsvWriter(ByteSink sink) : sink_(std::move(sink)) {}

    /// Quoted as in RFC 4180 when it holds a comma, a quote or a line break.
    CsvWriter& Text(const QString& text);

    /// For a text that is CSV already.
    CsvWriter& Verbatim(const QString& text);

    CsvWriter& Number(double value) { return Numbers({&value, 1}); }
    CsvWriter& Numbers(std::span<const double> values);

    /// Takes back the comma after the last field.
    CsvWriter& DropComma();
    void EndLine();

private:
    ByteSink sink_;
    QByteArray line_;
};

}  // namespace Quorvalette
