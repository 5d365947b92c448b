/*
 * Turns a type name into a live QML object, with its controllers set before its creation
 * completes. The type registry calls back into Create to activate a type.
 */
#include "app/markup/PageEngine.hpp"

#include <QQmlComponent>

#include "app/markup/Controllers.hpp"
#include "runtime/Failure.hpp"

namespace Quorvalette {

PageEngine::PageEngine(const Controllers& controllers)
    : controllers_(controllers), types_([this](const RuntimeType& type) { return Create(type); }) {
    addImportPath(":/");
}

PageEngine::~PageEngine() = default;

std::unique_ptr<QObject> PageEngine::Create(const RuntimeType& type) {
    std::unique_ptr<QQmlComponent>& component = components_[type];
    if (!component) {
        component = std::make_unique<QQmlComponent>(this);
        // For "WiPage" the document is the import line followed by "WiPage {}". The component is
        // kept, so each type is compiled once.
        component->setData(QString("import Quorvalette\n%1 {}").arg(type.name).toUtf8(), QUrl());
    }
    std::unique_ptr<QObject> instance(component->isReady() ? component->beginCreate(rootContext())
                                                           : nullptr);
    if (instance) {
        // Between beginCreate and completeCreate, so that the controllers are there when
        // Component.onCompleted runs.
        component->setInitialProperties(instance.get(), controllers_.WantedBy(*instance));
        component->completeCreate();
    }
    if (!instance || component->isError()) {
        throw Failure(component->errorString());
    }
    return instance;
}

}  // namespace Quorvalette
