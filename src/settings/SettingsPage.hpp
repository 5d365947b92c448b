#pragma once

#include <QList>
#include <QObject>

namespace Quorvalette {

class Runtime;
class SettingsStore;
class StringResources;

/// One entry of the settings menu.
struct SettingsOptions {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER Name CONSTANT)
    Q_PROPERTY(QString symbol MEMBER Symbol CONSTANT)

public:
    QString Name;
    QString Symbol;
};

/// The settings menu: which of its pages is shown, and the save when the operator leaves it.
class SettingsPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList options READ Options NOTIFY optionsChanged)
    Q_PROPERTY(int selectedIndex READ SelectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedPage READ SelectedPage NOTIFY selectionChanged)

public:
    SettingsPage(Runtime& runtime, SettingsStore& store, const StringResources& strings);

    /// SettingsOptions, in the language in force.
    [[nodiscard]] QVariantList Options() const;
    [[nodiscard]] int SelectedIndex() const { return selected_; }

    /// The full name of the page's type; empty while the menu is not shown.
    [[nodiscard]] QString SelectedPage() const;

    Q_INVOKABLE void load() { select(0); }
    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void unload();

    /// Leaves the page that is shown, which commits what was still being typed there.
    void ClosePage() { select(kNone); }

signals:
    void optionsChanged();
    void selectionChanged();

private:
    static constexpr int kNone = -1;

    Runtime& runtime_;
    SettingsStore& store_;
    const StringResources& strings_;
    int selected_ = kNone;
};

}  // namespace Quorvalette
