/*
 * Looks up objects of a Qt Quick scene by name or text and works out from the item tree what a
 * touch at a point of the window would land on. Topmost walks that tree front to back and asks
 * Covers whether an item stops the touch; CoverAt turns the answer into null for the wanted item
 * itself, or else into what lies in its way.
 */
#include "drive/Elements.hpp"

#include <QQuickWindow>
#include <QSet>

#include <algorithm>
#include <ranges>

namespace Quorvalette::Testing {
namespace {

// Popups hang only in the tree of objects, the rows of a list only in the tree of items.
void Collect(QObject* object, const QString& name, QSet<QObject*>& seen, QObjectList& found) {
    // An item is often reached twice, as a child object and as a child item; the set keeps it from
    // being listed and walked again.
    if (seen.contains(object)) {
        return;
    }
    seen.insert(object);
    if (object->objectName() == name) {
        found.append(object);
    }
    for (QObject* child : object->children()) {
        Collect(child, name, seen, found);
    }
    if (const auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems()) {
            Collect(child, name, seen, found);
        }
    }
}

bool HoldsModalPopup(const QQuickItem& overlay) {
    return std::ranges::any_of(overlay.childItems(), [](const QQuickItem* child) {
        return child->parent() != nullptr && child->parent()->property("modal").toBool();
    });
}

bool Covers(const QQuickItem& item) {
    if (item.inherits("QQuickOverlay")) {
        return HoldsModalPopup(item);
    }
    if (item.inherits("QQuickRectangle")) {
        return item.property("color").value<QColor>().alpha() == 255;
    }
    return item.acceptedMouseButtons() != Qt::NoButton && !item.inherits("QQuickText") &&
           !item.inherits("QQuickScrollIndicator");
}

QQuickItem* Topmost(QQuickItem& item, const QQuickItem& target, QPointF point) {
    const bool inside = item.contains(item.mapFromScene(point));
    // A child may stick out of a parent that does not clip, so a point outside this item still
    // leads on to its children.
    if (!item.isVisible() || item.opacity() == 0 || (item.clip() && !inside)) {
        return nullptr;
    }
    // Decided before the children are tried, so the target's own content never counts as its
    // cover.
    if (&item == &target && inside) {
        return &item;
    }
    QList<QQuickItem*> children = item.childItems();
    // Siblings of equal z keep their order and the last is tried first: z values 0, 1, 0 for A, B,
    // C sort to A, C, B and are tried as B, C, A.
    std::ranges::stable_sort(children, {}, &QQuickItem::z);
    for (QQuickItem* child : std::views::reverse(children)) {
        if (QQuickItem* hit = Topmost(*child, target, point)) {
            return hit;
        }
    }
    return inside && Covers(item) ? &item : nullptr;
}

}  // namespace

QObject* FindElement(QObject& root, const QString& name) {
    QSet<QObject*> seen;
    QObjectList found;
    Collect(&root, name, seen, found);
    const auto visible = std::ranges::find_if(
        found, [](const QObject* object) { return object->property("visible").toBool(); });
    return visible != found.end() ? *visible : found.value(0);
}

bool ShowsText(const QQuickItem& item, const QString& text) {
    return item.isVisible() &&
           (item.property("text") == text ||
            std::ranges::any_of(item.childItems(),
                                [&](const QQuickItem* child) { return ShowsText(*child, text); }));
}

QRectF SceneRect(const QQuickItem& item) {
    return item.mapRectToScene(QRectF(QPointF(), item.size()));
}

QQuickItem* CoverAt(const QQuickItem& item, QPointF point) {
    QQuickItem* root = item.window()->contentItem();
    QQuickItem* hit = root->contains(point) ? Topmost(*root, item, point) : nullptr;
    // A miss gives the root rather than null, since null means that the touch arrives.
    return hit == &item ? nullptr : hit != nullptr ? hit : root;
}

bool IsBlocked(const QQuickItem& root) {
    return std::ranges::any_of(root.childItems(), [](const QQuickItem* child) {
        return child->inherits("QQuickOverlay") && HoldsModalPopup(*child);
    });
}

QString Describe(const QQuickItem& item) {
    // What lies beside a flyout or dialog and takes the touch there hangs in the overlay.
    for (const QQuickItem* owner = &item; owner != nullptr; owner = owner->parentItem()) {
        if (owner->inherits("QQuickOverlay")) {
            return "a flyout or dialog";
        }
        if (!owner->objectName().isEmpty()) {
            return owner->objectName();
        }
    }
    return item.metaObject()->className();
}

}  // namespace Quorvalette::Testing
