#pragma once

#include <QQmlEngine>

#include "app/markup/XamlTypeInfoProvider.hpp"

class QQmlComponent;

namespace Quorvalette {

class Controllers;

/// Creates pages and controls by name, and hands each the controllers it asks for.
class PageEngine : public QQmlEngine {
    Q_OBJECT

public:
    explicit PageEngine(const Controllers& controllers);
    ~PageEngine() override;

    [[nodiscard]] XamlTypeInfoProvider& types() { return types_; }

    /// A new instance of a type of the QML module. Throws Failure.
    std::unique_ptr<QObject> Create(const RuntimeType& type);

signals:
    void NavigationFailed(const QString& page);

private:
    const Controllers& controllers_;
    std::map<RuntimeType, std::unique_ptr<QQmlComponent>> components_;
    XamlTypeInfoProvider types_;
};

}  // namespace Quorvalette
