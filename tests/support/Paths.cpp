/*
 * Gives tests file access by path, with source files found relative to QUORVALETTE_SOURCE_DIR.
 */
#include "support/Paths.hpp"

#include <QDir>
#include <QFile>

#include "runtime/Failure.hpp"

namespace Quorvalette::Testing {

QString SourcePath(const QString& relativePath) {
    return QDir(QUORVALETTE_SOURCE_DIR).filePath(relativePath);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // WriteOnly truncates, so an existing file is replaced whole. A short write counts as a
    // failure, just like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        throw Failure("Cannot write " + path);
    }
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace Quorvalette::Testing
