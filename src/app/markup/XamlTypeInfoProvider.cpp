/*
 * Looks up type and member descriptions by name, building them from the type table on demand. A
 * lookup tries its cache, then the table, then the other providers, and Resolve stores what it
 * finds under both the full name and the run-time type. Building a type looks up its base and
 * boxed types the same way, so related descriptions are shared.
 */
#include "app/markup/XamlTypeInfoProvider.hpp"

#include <algorithm>

#include "app/markup/TypeTable.hpp"

namespace Quorvalette {
namespace {

// `column` picks the field to compare, so one search serves both full names and type names.
const TypeRow* FindRow(QString TypeRow::*column, const QString& value) {
    const auto row = std::ranges::find(TypeTable(), value, column);
    return row == TypeTable().end() ? nullptr : &*row;
}

// The cast comes first because IsConstructible throws on a system type. A null type gives false.
bool CanCreate(const XamlType* type) {
    const auto* userType = dynamic_cast<const XamlUserType*>(type);
    return userType != nullptr && userType->IsConstructible();
}

// The first type that can be created wins. Failing that, the last answer is returned: if A and B
// both know the type but neither can create it, B's is used.
template <typename Key>
const XamlType* AskInTurn(const std::vector<XamlMetaDataProvider*>& providers, const Key& key) {
    const XamlType* lastAnswer = nullptr;
    for (XamlMetaDataProvider* provider : providers) {
        if (const XamlType* answer = provider->GetXamlType(key)) {
            if (CanCreate(answer)) {
                return answer;
            }
            lastAnswer = answer;
        }
    }
    return lastAnswer;
}

}  // namespace

XamlTypeInfoProvider::XamlTypeInfoProvider(Factory create,
                                           std::vector<XamlMetaDataProvider*> otherProviders)
    : create_(std::move(create)), otherProviders_(std::move(otherProviders)) {}

const XamlType* XamlTypeInfoProvider::GetXamlTypeByName(const QString& fullName) {
    // Rows without a boxed type rely on this, as CreateXamlType looks that name up even when it is
    // empty.
    if (fullName.isEmpty()) {
        return nullptr;
    }
    const auto cached = xamlTypeCacheByName_.find(fullName);
    return cached != xamlTypeCacheByName_.end()
               ? cached->second
               : Resolve(fullName, FindRow(&TypeRow::fullName, fullName));
}

const XamlType* XamlTypeInfoProvider::GetXamlTypeByType(const RuntimeType& type) {
    const auto cached = xamlTypeCacheByType_.find(type);
    return cached != xamlTypeCacheByType_.end()
               ? cached->second
               : Resolve(type, FindRow(&TypeRow::typeName, type.name));
}

const XamlMember* XamlTypeInfoProvider::GetMemberByLongName(const QString& longName) {
    if (const auto cached = xamlMembers_.find(longName); cached != xamlMembers_.end()) {
        return &cached->second;
    }
    // "Quorvalette.RangeSelector.RangeMin" splits at its last point into the type
    // "Quorvalette.RangeSelector" and the member "RangeMin".
    const TypeRow* row = FindRow(&TypeRow::fullName, longName.section('.', 0, -2));
    if (row == nullptr) {
        return nullptr;
    }
    const auto member =
        std::ranges::find(row->members, longName.section('.', -1), &XamlMember::Traits::name);
    if (member == row->members.end()) {
        return nullptr;
    }
    GetXamlTypeByName(row->fullName);
    // Map nodes do not move, so the returned pointer survives later insertions.
    return &xamlMembers_.try_emplace(longName, *this, *member).first->second;
}

template <typename Key>
const XamlType* XamlTypeInfoProvider::Resolve(const Key& key, const TypeRow* row) {
    const XamlType* type = row != nullptr ? CreateXamlType(*row) : nullptr;
    const bool isForeignStub = row != nullptr && (row->flags & XamlType::ReturnTypeStub) != 0 &&
                               (row->flags & XamlType::Local) == 0;
    if (type == nullptr || isForeignStub) {
        const XamlType* other = AskInTurn(otherProviders_, key);
        // A stub from the table gives way only to a type that can be created; a type the table
        // lacks takes whatever answer there is.
        if (type == nullptr || CanCreate(other)) {
            type = other;
        }
    }
    // An unknown key is not cached, so the providers are asked again next time.
    if (type != nullptr) {
        xamlTypeCacheByName_.emplace(type->FullName(), type);
        xamlTypeCacheByType_.emplace(type->UnderlyingType(), type);
    }
    return type;
}

const XamlType* XamlTypeInfoProvider::CreateXamlType(const TypeRow& row) {
    const RuntimeType type{row.typeName};
    // A row without a base ends the recursion below. Types are cached only after they are built,
    // so a cycle of base types in the table would never end.
    if (row.baseType.isEmpty()) {
        return descriptions_.emplace_back(std::make_unique<XamlType>(row.fullName, type)).get();
    }
    XamlUserType::Traits traits{.baseType = GetXamlTypeByName(row.baseType),
                                .boxedType = GetXamlTypeByName(row.boxedType),
                                .flags = row.flags};
    if (row.IsConstructible()) {
        // Captures the registry, which must therefore outlive any use of the activator.
        traits.Activator = [this, type] { return create_(type); };
    }
    auto userType = std::make_unique<XamlUserType>(*this, row.fullName, type, std::move(traits));
    for (const XamlMember::Traits& member : row.members) {
        // Only names are noted here; GetMemberByLongName builds the member when it is first asked
        // for.
        userType->AddMemberName(member.name);
    }
    return descriptions_.emplace_back(std::move(userType)).get();
}

}  // namespace Quorvalette
