#include "model/LocalFolder.hpp"

#include <QDir>

#include <climits>

#include "model/Records.hpp"

namespace Quorvalette {

LocalFolder::LocalFolder(const QString& path) : path_(QDir(path).absolutePath()) {}

bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != "." && name != ".." && name != kAsideFileName &&
           !name.contains(u'/') && !name.contains(QChar::Null) && name.toUtf8().size() <= NAME_MAX;
}

QString FileNameOf(const QString& path) {
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

QString MeasurementFileName(const MeasurementRecord& measurement) {
    return measurement.sDate + " " + measurement.Mode;
}

}  // namespace Quorvalette
