#pragma once

#include <QQuickItem>

#include "runtime/Clock.hpp"

namespace Quorvalette {
class VirtualClock;
}

namespace Quorvalette::Testing {

/// Works a window with real pointer and key events. What a person could not do throws Failure.
class Hand {
public:
    Hand(QQuickWindow& window, VirtualClock& clock) : window_(window), clock_(clock) {}

    /// Lets the program and the screen catch up, without time passing but for a frame that the
    /// program holds back.
    void Settle();
    void Wait(Duration duration);

    /// Scrolls the item into view and clears the keyboard away from it; gives its middle.
    QPointF Reach(QQuickItem& item);

    /// Scrolls through a list until the row with this index or text is there.
    QQuickItem& FindRow(QQuickItem& list, const QString& indexOrText);

    void Tap(QQuickItem& item) { Tap(Reach(item)); }
    void Tap(QPointF point);

    /// Comes to rest before it lets go, so that nothing glides on.
    void Drag(QPointF from, QPointF to);

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void Type(const QString& text, Duration betweenKeys = {});

    /// Lets time pass until the last key lies this far back.
    void PauseTyping(Duration pause);

private:
    /// Moves the content by `distance`, or as far as one stroke goes; false if it stays put.
    bool Scroll(QQuickItem& flickable, QPointF distance);
    void ScrollIntoView(QQuickItem& item, QQuickItem& flickable);
    void HideKeyboard();

    QQuickWindow& window_;
    VirtualClock& clock_;
    Instant lastKey_;
};

}  // namespace Quorvalette::Testing
