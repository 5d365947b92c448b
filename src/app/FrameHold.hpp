#pragma once

#include <QObject>

#include "runtime/Clock.hpp"

class QWindow;

namespace Quorvalette {

/// Keeps the window from drawing while a measurement's file is written. A frame drawn then would
/// hold the screen's thread just as the disk is done, and "saved" would wait for it; the frame that
/// was asked for comes right after instead, or once the hold has lasted its longest, so that a slow
/// disk never freezes the screen.
class FrameHold : public QObject {
public:
    static constexpr Duration kLongest = 50ms;

    FrameHold(Clock& clock, QWindow& window);
    ~FrameHold() override;
    Q_DISABLE_COPY_MOVE(FrameHold)

    /// Holds overlap: the frames go on when the last one ends.
    void Begin();
    void End();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Release();

    QWindow& window_;
    Timer longest_;
    int holds_ = 0;
    bool holding_ = false;
    bool missed_ = false;
};

}  // namespace Quorvalette
