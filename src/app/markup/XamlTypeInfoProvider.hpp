#pragma once

#include <map>
#include <vector>

#include "app/markup/XamlTypes.hpp"

namespace Quorvalette {

struct TypeRow;

/// Someone else who may know a type, such as a library of controls. Null means unknown.
class XamlMetaDataProvider {
public:
    virtual ~XamlMetaDataProvider() = default;

    virtual const XamlType* GetXamlType(const QString& fullName) = 0;
    virtual const XamlType* GetXamlType(const RuntimeType& type) = 0;
};

/// The registry of what the markup can name. Each description is built once, when it is first
/// asked for, and lives as long as the registry. Null means unknown.
class XamlTypeInfoProvider {
public:
    using Factory = std::function<std::unique_ptr<QObject>(const RuntimeType&)>;

    /// `otherProviders` are asked, in their order, for what the table lacks.
    explicit XamlTypeInfoProvider(Factory create,
                                  std::vector<XamlMetaDataProvider*> otherProviders = {});

    const XamlType* GetXamlTypeByName(const QString& fullName);
    const XamlType* GetXamlTypeByType(const RuntimeType& type);

    /// The long name is the full name of the declaring type, a point and the member's name.
    const XamlMember* GetMemberByLongName(const QString& longName);

private:
    template <typename Key>
    const XamlType* Resolve(const Key& key, const TypeRow* row);
    const XamlType* CreateXamlType(const TypeRow& row);

    Factory create_;
    std::vector<XamlMetaDataProvider*> otherProviders_;
    std::vector<std::unique_ptr<XamlType>> descriptions_;
    std::map<QString, const XamlType*> xamlTypeCacheByName_;
    std::map<RuntimeType, const XamlType*> xamlTypeCacheByType_;
    std::map<QString, XamlMember> xamlMembers_;
};

}  // namespace Quorvalette
