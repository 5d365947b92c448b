#pragma once

#include <QObject>

#include <vector>

namespace Quorvalette {

/// The objects that pages may ask for. A page asks by declaring a property of the object's type.
class Controllers {
public:
    template <typename... Objects>
    void Add(Objects&... objects) {
        (objects_.push_back(&objects), ...);
    }

    /// Null when none is of exactly this type.
    [[nodiscard]] QObject* Find(const QMetaObject* type) const;

    /// The controller for each property of `page` that asks for one, by the property's name.
    [[nodiscard]] QVariantMap WantedBy(const QObject& page) const;

private:
    std::vector<QObject*> objects_;
};

}  // namespace Quorvalette
