/*
 * Implements the descriptions that the registry hands out. A system type knows its name and
 * run-time type and throws on the other queries, while a user type answers them from its traits.
 * User types and members keep other types as names and go back to the provider to resolve them, so
 * the provider must outlive them. Members read and write real QObject properties.
 */
#include "app/markup/XamlTypes.hpp"

#include <algorithm>

#include "app/markup/XamlTypeInfoProvider.hpp"
#include "runtime/Failure.hpp"

namespace Quorvalette {
namespace {

// The default argument is evaluated at the call, so the failure names the method that was not
// implemented and not this helper.
[[noreturn]] void NotImplemented(std::source_location where = std::source_location::current()) {
    throw Failure("The method or operation is not implemented.", where);
}

}  // namespace

RuntimeType RuntimeType::Of(const QObject& instance) {
    const QString className = instance.metaObject()->className();
    // Drops the namespace and the suffix that QML adds: "Quorvalette::Frame" gives "Frame", and
    // "WiPage_QMLTYPE_12" gives "WiPage".
    return {className.section("::", -1).section("_QML", 0, 0)};
}

const XamlType* XamlSystemBaseType::BaseType() const {
    NotImplemented();
}

const XamlType* XamlSystemBaseType::BoxedType() const {
    NotImplemented();
}

bool XamlSystemBaseType::Is(Flag) const {
    NotImplemented();
}

bool XamlSystemBaseType::IsConstructible() const {
    NotImplemented();
}

const XamlMember* XamlSystemBaseType::GetMember(const QString&) const {
    NotImplemented();
}

std::unique_ptr<QObject> XamlSystemBaseType::ActivateInstance() const {
    NotImplemented();
}

QVariant XamlSystemBaseType::CreateFromString(const QString&) const {
    NotImplemented();
}

XamlUserType::XamlUserType(XamlTypeInfoProvider& provider, QString fullName,
                           RuntimeType underlyingType, Traits traits)
    : XamlSystemBaseType(std::move(fullName), std::move(underlyingType)),
      provider_(provider),
      traits_(std::move(traits)) {}

const XamlMember* XamlUserType::GetMember(const QString& name) const {
    // Only members listed for this very type count; those of the base type are not searched.
    return memberNames_.contains(name) ? provider_.GetMemberByLongName(FullName() + '.' + name)
                                       : nullptr;
}

std::unique_ptr<QObject> XamlUserType::ActivateInstance() const {
    if (!IsConstructible()) {
        throw Failure(FullName() + " cannot be created.");
    }
    return traits_.Activator();
}

// The first source that exists decides: the boxed type, then the conversion function, then the
// enum values. A type with none of them throws.
QVariant XamlUserType::CreateFromString(const QString& input) const {
    if (traits_.boxedType != nullptr) {
        return traits_.boxedType->CreateFromString(input);
    }
    if (traits_.CreateFromStringMethod) {
        return traits_.CreateFromStringMethod(input);
    }
    if (enumValues_.empty()) {
        throw Failure(QString("\"%1\" is no value of %2.").arg(input, FullName()));
    }
    int value = 0;
    // Parts are combined as flags: with A = 1 and B = 4, "A, B" gives 5.
    for (const QString& part : input.split(',')) {
        value |= EnumValue(part.trimmed());
    }
    return value;
}

const XamlMember* XamlUserType::ContentProperty() const {
    // Without a content property the name is empty, no row matches it, and the result is null.
    return provider_.GetMemberByLongName(traits_.contentPropertyName);
}

const XamlType* XamlUserType::ItemType() const {
    return provider_.GetXamlTypeByName(traits_.itemTypeName);
}

const XamlType* XamlUserType::KeyType() const {
    return provider_.GetXamlTypeByName(traits_.keyTypeName);
}

void XamlUserType::AddToVector(QObject& instance, const QVariant& item) const {
    // Calling an empty std::function would throw std::bad_function_call, so the check gives a
    // clear Failure instead.
    if (!IsCollection()) {
        throw Failure(FullName() + " is no collection.");
    }
    traits_.CollectionAdd(instance, item);
}

void XamlUserType::AddToMap(QObject& instance, const QVariant& key, const QVariant& item) const {
    if (!IsDictionary()) {
        throw Failure(FullName() + " is no dictionary.");
    }
    traits_.DictionaryAdd(instance, key, item);
}

int XamlUserType::EnumValue(const QString& part) const {
    // All names are tried in exact case before case is ignored, so names that differ only in case
    // stay distinct. A part that matches no name is read as a number: "4" gives 4, and text that
    // is no number gives 0.
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (const auto& [name, value] : enumValues_) {
            if (name.compare(part, sensitivity) == 0) {
                return value;
            }
        }
    }
    return part.toInt();
}

const XamlType* XamlMember::Type() const {
    return provider_.GetXamlTypeByName(traits_.typeName);
}

const XamlType* XamlMember::TargetType() const {
    return provider_.GetXamlTypeByName(traits_.targetTypeName);
}

QVariant XamlMember::GetValue(const QObject& instance) const {
    if (!AppliesTo(instance)) {
        throw Failure("GetValue");
    }
    return instance.property(PropertyName());
}

void XamlMember::SetValue(QObject& instance, const QVariant& value) const {
    // Writing a dynamic property never reports success.
    if (!AppliesTo(instance) || (!instance.setProperty(PropertyName(), value) && !IsAttachable())) {
        throw Failure("SetValue");
    }
}

QByteArray XamlMember::PropertyName() const {
    // "RangeMin" becomes "rangeMin" and "IoT" becomes "ioT". The name must not be empty, since
    // first(1) needs a character.
    return (Name().first(1).toLower() + Name().sliced(1)).toUtf8();
}

bool XamlMember::AppliesTo(const QObject& instance) const {
    // An attachable member may not have been set yet, so the target's class is checked and not the
    // property. Any other member must be declared, as indexOfProperty does not see dynamic
    // properties.
    return IsAttachable() ? instance.inherits(TargetType()->UnderlyingType().name.toUtf8())
                          : instance.metaObject()->indexOfProperty(PropertyName()) >= 0;
}

}  // namespace Quorvalette
