#pragma once

#include <QQuickItem>

// What an eye can tell about the screen.
namespace Quorvalette::Testing {

/// The object of this name in or below `root`, a visible one if there is a choice. Null if none.
QObject* FindElement(QObject& root, const QString& name);

/// Whether the item, or something visible in it, shows exactly this text.
bool ShowsText(const QQuickItem& item, const QString& text);

/// Where the item is in the window.
QRectF SceneRect(const QQuickItem& item);

/// What lies over `item` at this point of the window. Null if a finger there would reach it.
QQuickItem* CoverAt(const QQuickItem& item, QPointF point);

/// Whether a flyout or a dialog keeps fingers off the window that has this root.
bool IsBlocked(const QQuickItem& root);

/// The item's name or else its type, for a message.
QString Describe(const QQuickItem& item);

}  // namespace Quorvalette::Testing
