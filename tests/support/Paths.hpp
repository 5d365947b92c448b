#pragma once

#include <QByteArray>
#include <QString>

namespace Quorvalette::Testing {

/// The full path of a file in the source tree, such as "tests/data/number-texts.tsv".
QString SourcePath(const QString& relativePath);

/// Empty when the file cannot be read.
QByteArray ReadFile(const QString& path);

/// Creates the file's folder too.
void WriteFile(const QString& path, const QByteArray& content);

/// The names of the files in a folder, hidden ones too, in ascending order.
QStringList FilesIn(const QString& folder);

}  // namespace Quorvalette::Testing
