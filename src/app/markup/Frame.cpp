/*
 * Swaps the page inside a frame: Leave retires the current one and Enter brings in the one named
 * by page_. A page whose `cached` property is true is hidden and kept for its next visit, and
 * another is deleted.
 */
#include "app/markup/Frame.hpp"

#include "app/markup/PageEngine.hpp"
#include "runtime/Failure.hpp"

namespace Quorvalette {

void Frame::SetPage(const QString& page) {
    if (page != page_) {
        navigate(page);
    }
}

void Frame::navigate(const QString& page) {
    // Must come before page_ changes, because Leave files the old page in the cache under that
    // name.
    Leave();
    page_ = page;
    // While QML is still building the frame only the name is kept, and componentComplete enters
    // that page.
    if (isComponentComplete()) {
        Enter();
    }
    emit navigated();
}

void Frame::componentComplete() {
    QQuickItem::componentComplete();
    Enter();
}

void Frame::Leave() {
    // Clearing content_ first makes a second call do nothing, which matters as nested frames can
    // be reached more than once.
    QQuickItem* page = std::exchange(content_, nullptr);
    if (page == nullptr) {
        return;
    }
    for (Frame* inner : page->findChildren<Frame*>()) {
        inner->Leave();
    }
    QMetaObject::invokeMethod(page, "unloaded");
    page->setVisible(false);
    if (page->property("cached").toBool()) {
        cache_.insert(page_, page);
    } else {
        // Later, because one of the page's own buttons may have asked for the navigation.
        page->deleteLater();
    }
}

void Frame::Enter() {
    if (page_.isEmpty()) {
        return;
    }
    // Taking the page out of the cache means that it is either shown or cached, never both.
    content_ = cache_.contains(page_) ? cache_.take(page_) : CreatePage();
    if (content_ != nullptr) {
        // The parent owns the page, while the parent item places it in the scene.
        content_->setParent(this);
        content_->setParentItem(this);
        content_->setVisible(true);
        QMetaObject::invokeMethod(content_, "loaded");
    }
}

QQuickItem* Frame::CreatePage() {
    auto& engine = dynamic_cast<PageEngine&>(*qmlEngine(this));
    try {
        const XamlType* type = engine.types().GetXamlTypeByName(page_);
        // A platform type such as "Int32" throws from BaseType(), which ends in the same handler
        // as an unknown name.
        if (type == nullptr || type->BaseType()->UnderlyingType() != RuntimeType{"Page"}) {
            throw Failure("There is no page named " + page_);
        }
        return qobject_cast<QQuickItem*>(type->ActivateInstance().release());
    } catch (const std::exception& failure) {
        qWarning("%s", failure.what());
        emit engine.NavigationFailed(page_);
        return nullptr;
    }
}

}  // namespace Quorvalette
