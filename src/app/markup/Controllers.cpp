/*
 * Matches the properties a page declares with the registered objects, by comparing meta-objects.
 */
#include "app/markup/Controllers.hpp"

#include <QMetaProperty>
#include <QVariant>

#include <algorithm>

namespace Quorvalette {

QObject* Controllers::Find(const QMetaObject* type) const {
    const auto found = std::ranges::find(objects_, type, &QObject::metaObject);
    return found == objects_.end() ? nullptr : *found;
}

QVariantMap Controllers::WantedBy(const QObject& page) const {
    QVariantMap wanted;
    const QMetaObject* type = page.metaObject();
    for (int index = 0; index < type->propertyCount(); ++index) {
        const QMetaProperty property = type->property(index);
        // The meta-object is null for a property of a plain type such as int. No object has a null
        // one, so Find then returns null and the property is skipped.
        QObject* controller = Find(property.metaType().metaObject());
        if (controller != nullptr && property.isWritable()) {
            wanted.insert(property.name(), QVariant::fromValue(controller));
        }
    }
    return wanted;
}

}  // namespace Quorvalette
