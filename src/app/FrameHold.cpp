/*
 * Filters update requests out of the window's event stream while a hold lasts, and makes up for
 * them with a single request when it ends or times out.
 */
#include "app/FrameHold.hpp"

#include <QEvent>
#include <QWindow>

#include <utility>

namespace Quorvalette {

FrameHold::FrameHold(Clock& clock, QWindow& window) : window_(window), longest_(clock) {
    window_.installEventFilter(this);
}

FrameHold::~FrameHold() {
    window_.removeEventFilter(this);
}

void FrameHold::Begin() {
    // Only the outermost hold starts the timer, so overlapping holds share one limit and cannot
    // add up past 50 ms.
    if (holds_++ == 0) {
        holding_ = true;
        longest_.Start(kLongest, [this] { Release(); });
    }
}

void FrameHold::End() {
    if (holds_ > 0 && --holds_ == 0) {
        longest_.Stop();
        Release();
    }
}

void FrameHold::Release() {
    holding_ = false;
    if (std::exchange(missed_, false)) {
        window_.requestUpdate();
    }
}

bool FrameHold::eventFilter(QObject* watched, QEvent* event) {
    if (holding_ && watched == &window_ && event->type() == QEvent::UpdateRequest) {
        missed_ = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace Quorvalette
