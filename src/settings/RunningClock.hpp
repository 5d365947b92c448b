#pragma once

#include <QObject>

#include "runtime/Clock.hpp"

namespace Quorvalette {

class StringResources;

/// The local date and time as a page shows it, renewed every second while it runs.
class RunningClock : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text NOTIFY textChanged)

public:
    RunningClock(Clock& clock, const StringResources& strings);

    /// Shows `first` until the first tick.
    void Start(const QDateTime& first);
    void Stop() { tick_.Stop(); }

    [[nodiscard]] QString Text() const;

signals:
    void textChanged();

private:
    const Clock& clock_;
    const StringResources& strings_;
    Timer tick_;
    QDateTime shown_;
};

}  // namespace Quorvalette
