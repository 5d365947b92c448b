#pragma once

#include <QObject>

#include "runtime/Mutex.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {

class MeasurementList;
class XmlIO;

/// Whether `pattern` occurs anywhere in `tag`. A "*" stands for any run of characters; every other
/// character stands for itself, and case counts.
bool TagMatches(QStringView tag, QStringView pattern);

/// Narrows the list to the measurements whose tag matches what the operator types. It searches the
/// files, so it finds measurements that were never loaded, and loads none.
class MeasurementFilter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER text_ WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(bool filtering READ Filtering NOTIFY filteringChanged)

public:
    MeasurementFilter(Runtime& runtime, XmlIO& xml, MeasurementList& list);

    /// The filter follows when the typing pauses. An empty text or a lone "*" restores the list.
    void SetText(const QString& text);

    [[nodiscard]] bool Filtering() const { return requests_ > 0; }

    /// One search, at once.
    Task<> FilterFiles(QString pattern);

signals:
    void textChanged();
    void filteringChanged();

private:
    Task<> Apply();
    void CountRequests(int change);

    Runtime& runtime_;
    XmlIO& xml_;
    MeasurementList& list_;
    QString text_;
    Timer typing_;
    Mutex turn_;
    int requests_ = 0;
};

}  // namespace Quorvalette
