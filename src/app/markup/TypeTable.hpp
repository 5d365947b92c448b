#pragma once

#include <vector>

#include "app/markup/XamlTypes.hpp"

namespace Quorvalette {

struct TypeRow {
    QString fullName;
    QString typeName;       ///< For a type that can be created, its name in the QML module.
    QString baseType = {};  ///< Empty for a platform or primitive type.
    int flags = 0;
    std::vector<XamlMember::Traits> members = {};
    QString boxedType = {};

    [[nodiscard]] bool IsConstructible() const {
        return (flags & (XamlType::Local | XamlType::Bindable)) != 0;
    }
};

/// Every type that the markup and the frames can name.
const std::vector<TypeRow>& TypeTable();

}  // namespace Quorvalette
