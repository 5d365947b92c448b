#pragma once

#include <QSocketNotifier>

namespace Quorvalette {

/// Brings SIGTERM and SIGINT to the event loop. A second one ends the process the usual way, so
/// that a suspension that hangs can still be cut short. There can be only one at a time.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    TerminationSignals();
    ~TerminationSignals() override;

signals:
    void Received();

private:
    QSocketNotifier notifier_;
};

}  // namespace Quorvalette
