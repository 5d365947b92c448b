/*
 * Turns wishes such as tapping an item or finding a row into mouse and key events on one window,
 * with time taken from a virtual clock. Reach and FindRow bring an item into view by way of
 * Scroll, which is itself a Drag, and they throw Failure when that does not help. Taps, drags and
 * keys end in Settle, so the next step sees a screen that has been laid out again.
 */
#include "drive/Hand.hpp"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QTest>

#include "drive/Elements.hpp"
#include "runtime/Failure.hpp"
#include "runtime/VirtualClock.hpp"

namespace Quorvalette::Testing {
namespace {

// A scrolling view takes this much of a stroke to tell it from a tap.
constexpr double kSlop = 24;

// The longest that the program holds its frames back.
constexpr Duration kLongestHeldFrame = 50ms;

QPointF ContentPosition(const QQuickItem& flickable) {
    return {flickable.property("contentX").toDouble(), flickable.property("contentY").toDouble()};
}

// How far [low, high] must move to lie within [min, max]; its middle, if it is too long for that.
double Shortfall(double low, double high, double min, double max) {
    // A positive result moves the content right or down, as the finger would. With a view of 0 to
    // 100, a box of 90 to 130 gives -30; a box of 0 to 300 is too long, shrinks to its middle 150
    // and gives -50.
    if (high - low > max - min) {
        low = high = (low + high) / 2;
    }
    return std::max(0.0, min - low) + std::min(0.0, max - high);
}

QList<QQuickItem*> RowsOf(QQuickItem& list) {
    QList<QQuickItem*> rows;
    if (list.inherits("QQuickItemView")) {
        for (int index = 0; index < list.property("count").toInt(); ++index) {
            // The new null entry is also the slot for the returned pointer. A row that the view
            // has not created stays null, so positions in the list still match the indexes.
            QMetaObject::invokeMethod(&list, "itemAtIndex",
                                      Q_RETURN_ARG(QQuickItem*, rows.emplace_back()),
                                      Q_ARG(int, index));
        }
    } else {
        rows = list.childItems();
        // A repeater is a child item like the rows it makes and would shift their indexes.
        rows.removeIf([](const QQuickItem* row) { return row->inherits("QQuickRepeater"); });
    }
    return rows;
}

QQuickItem* ExistingRow(QQuickItem& list, const QString& indexOrText) {
    const QList<QQuickItem*> rows = RowsOf(list);
    bool isNumber = false;
    const int index = indexOrText.toInt(&isNumber);
    // A number within range is only ever an index, even if that row is still null, which makes
    // FindRow scroll on. A number beyond the range is looked for as text.
    if (isNumber && index >= 0 && index < rows.size()) {
        return rows[index];
    }
    const auto row = std::ranges::find_if(rows, [&](const QQuickItem* candidate) {
        return candidate != nullptr && ShowsText(*candidate, indexOrText);
    });
    return row == rows.end() ? nullptr : *row;
}

}  // namespace

void Hand::Settle() {
    // A frame lays the screen out, which can queue work whose result wants another frame.
    for (int round = 0; round < 3; ++round) {
        clock_.Settle();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bool drawn = false;
        // Destroyed at the end of each round, before `drawn`, which ends the connection that
        // writes to it.
        const QObject scope;
        QObject::connect(&window_, &QQuickWindow::beforeSynchronizing, &scope,
                         [&drawn] { drawn = true; });
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window_, &frame);
        // While a file is written the program draws nothing, for a moment that no finger could
        // act in; the frame comes when it ends.
        for (Duration held{}; !drawn && window_.isExposed() && held < kLongestHeldFrame;
             held += 1ms) {
            // At most 50 such steps in a round, so up to 150 ms of virtual time over the three
            // rounds.
            clock_.Advance(1ms);
            QCoreApplication::processEvents();
            QEvent again(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(&window_, &again);
        }
    }
}

void Hand::Wait(Duration duration) {
    clock_.Advance(duration);
    Settle();
}

QPointF Hand::Reach(QQuickItem& item) {
    const QString name = Describe(item);
    if (!item.isVisible() || item.window() == nullptr || item.size().isEmpty()) {
        throw Failure(name + " is hidden.");
    }
    if (!item.isEnabled()) {
        throw Failure(name + " is disabled.");
    }
    // The keyboard lies over all else, and takes the touches for its keys.
    if (item.property("keyType").isValid()) {
        return SceneRect(item).center();
    }
    if (CoverAt(item, SceneRect(item).center()) != nullptr) {
        HideKeyboard();
        // Goes from the innermost view outwards, so that each outer view is moved by where the
        // inner one has left the item.
        for (QQuickItem* view = item.parentItem(); view != nullptr; view = view->parentItem()) {
            if (view->inherits("QQuickFlickable")) {
                ScrollIntoView(item, *view);
            }
        }
    }
    const QPointF middle = SceneRect(item).center();
    if (const QQuickItem* cover = CoverAt(item, middle)) {
        throw Failure(name + " is covered by " + Describe(*cover) + " or out of view.");
    }
    return middle;
}

QQuickItem& Hand::FindRow(QQuickItem& list, const QString& indexOrText) {
    if (!list.isVisible()) {
        throw Failure(Describe(list) + " is hidden.");
    }
    // First towards the end of the list, then back towards its beginning. The rows are searched
    // before each stroke and again after the last that moved, until Scroll returns false.
    for (const double direction : {-1, 1}) {
        do {
            if (QQuickItem* row = ExistingRow(list, indexOrText)) {
                return *row;
            }
        } while (list.inherits("QQuickFlickable") && Scroll(list, {0, direction * list.height()}));
    }
    throw Failure(Describe(list) + " has no row " + indexOrText + ".");
}

void Hand::Tap(QPointF point) {
    QTest::mouseClick(&window_, Qt::LeftButton, {}, point.toPoint());
    Settle();
}

void Hand::Drag(QPointF from, QPointF to) {
    // The delays only stamp the events; no real time passes.
    constexpr int kSlowMs = 500;
    // One move for about every 6 pixels: a stroke of 240 pixels takes 40 moves, stamped half a
    // second apart, too slow to count as a flick.
    const int steps = std::max(1, qRound((to - from).manhattanLength() / 6));
    QTest::mousePress(&window_, Qt::LeftButton, {}, from.toPoint());
    for (int step = 1; step <= steps; ++step) {
        QTest::mouseMove(&window_, (from + (to - from) * step / steps).toPoint(), kSlowMs);
    }
    QTest::mouseRelease(&window_, Qt::LeftButton, {}, to.toPoint(), kSlowMs);
    Settle();
}

void Hand::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&window_, key, modifiers);
    Settle();
}

void Hand::Type(const QString& text, Duration betweenKeys) {
    for (const QChar character : text) {
        QTest::sendKeyEvent(QTest::Click, &window_, Qt::Key(character.toUpper().unicode()),
                            QString(character),
                            character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        // Taken before the clock moves on, so that PauseTyping counts from the key and not from
        // the gap after it.
        lastKey_ = clock_.Now();
        clock_.Advance(betweenKeys);
    }
    Settle();
}

void Hand::PauseTyping(Duration pause) {
    // With a last key at 1000 ms and a pause of 300 ms, a call at 1100 ms waits 200 ms; a call at
    // 1400 ms waits for nothing and only settles.
    Wait(std::max(Duration{}, lastKey_ + pause - clock_.Now()));
}

bool Hand::Scroll(QQuickItem& flickable, QPointF distance) {
    HideKeyboard();
    const bool sideways = std::abs(distance.x()) > std::abs(distance.y());
    const QRectF view = SceneRect(flickable).adjusted(4, 4, -4, -4);
    const double wanted = sideways ? distance.x() : distance.y();
    // The slop is added because the view swallows it, and the view's extent is the limit: 30
    // wanted becomes 54, while -400 in a view of 392 becomes -392.
    const double length = std::copysign(
        std::min(std::abs(wanted) + kSlop, sideways ? view.width() : view.height()), wanted);

    // Along the near edge, where no slider or text box takes the stroke for itself.
    const QPointF middle =
        sideways ? QPointF(view.center().x(), view.top()) : QPointF(view.left(), view.center().y());
    const QPointF half = sideways ? QPointF(length / 2, 0) : QPointF(0, length / 2);
    const QString end =
        QString("at%1%2").arg(sideways ? "X" : "Y", wanted > 0 ? "Beginning" : "End");
    // Callers repeat until they get false, so a view at its end, or a stroke that would start on
    // something else, must stop here.
    if (flickable.property(end.toUtf8()).toBool() || !flickable.property("interactive").toBool() ||
        CoverAt(flickable, middle - half) != nullptr) {
        return false;
    }
    const QPointF before = ContentPosition(flickable);
    Drag(middle - half, middle + half);
    return ContentPosition(flickable) != before;
}

void Hand::ScrollIntoView(QQuickItem& item, QQuickItem& flickable) {
    // Scrolling can make a list destroy the row, so the reference is used only while the guarded
    // pointer still holds.
    for (const QPointer<QQuickItem> alive(&item); alive;) {
        const QRectF box = SceneRect(item);
        const QRectF view = SceneRect(flickable);
        const QPointF distance(Shortfall(box.left(), box.right(), view.left(), view.right()),
                               Shortfall(box.top(), box.bottom(), view.top(), view.bottom()));
        // A return does not promise that the item is in view; Reach looks again for a cover.
        if (distance.manhattanLength() < kSlop / 2 || !Scroll(flickable, distance)) {
            return;
        }
    }
    throw Failure("The element went away while it was scrolled into view.");
}

void Hand::HideKeyboard() {
    if (QGuiApplication::inputMethod()->isVisible()) {
        QGuiApplication::inputMethod()->hide();
        Settle();
    }
}

}  // namespace Quorvalette::Testing
