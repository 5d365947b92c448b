#pragma once

#include <QHash>
#include <QQuickItem>

namespace Quorvalette {

/// Shows one page at a time, created by its full name from the type registry. It raises the page's
/// `loaded` and `unloaded`.
class Frame : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString page READ Page WRITE SetPage NOTIFY navigated)

public:
    using QQuickItem::QQuickItem;

    [[nodiscard]] const QString& Page() const { return page_; }
    void SetPage(const QString& page);

    /// Loads the page anew even when it is the one shown. An empty name empties the frame.
    Q_INVOKABLE void navigate(const QString& page);

signals:
    void navigated();

private:
    void componentComplete() override;
    void Leave();
    void Enter();
    QQuickItem* CreatePage();

    QString page_;
    QQuickItem* content_ = nullptr;
    QHash<QString, QQuickItem*> cache_;
};

}  // namespace Quorvalette
