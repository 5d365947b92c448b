#pragma once

#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

// The descriptions of types and members that the markup's type registry hands out.
namespace Quorvalette {

class XamlMember;
class XamlTypeInfoProvider;

/// A type as it exists at run time. One written in QML has no meta-object before its first
/// instance, and another in each engine, so the class's own name stands for it.
struct RuntimeType {
    static RuntimeType Of(const QObject& instance);

    QString name;

    bool operator==(const RuntimeType&) const = default;
    bool operator<(const RuntimeType& other) const { return name < other.name; }
};

/// A platform or primitive type. Only its name and its type are known: all else throws Failure.
class XamlSystemBaseType {
public:
    XamlSystemBaseType(QString fullName, RuntimeType underlyingType)
        : fullName_(std::move(fullName)), underlyingType_(std::move(underlyingType)) {}
    virtual ~XamlSystemBaseType() = default;
    Q_DISABLE_COPY_MOVE(XamlSystemBaseType)

    enum Flag { Local = 1, Bindable = 2, MarkupExtension = 4, ReturnTypeStub = 8 };

    [[nodiscard]] const QString& FullName() const { return fullName_; }
    [[nodiscard]] const RuntimeType& UnderlyingType() const { return underlyingType_; }

    [[nodiscard]] virtual const XamlSystemBaseType* BaseType() const;
    [[nodiscard]] virtual const XamlSystemBaseType* BoxedType() const;
    [[nodiscard]] virtual bool Is(Flag flag) const;
    [[nodiscard]] virtual bool IsConstructible() const;
    [[nodiscard]] virtual const XamlMember* GetMember(const QString& name) const;
    [[nodiscard]] virtual std::unique_ptr<QObject> ActivateInstance() const;
    [[nodiscard]] virtual QVariant CreateFromString(const QString& input) const;

private:
    QString fullName_;
    RuntimeType underlyingType_;
};

using XamlType = XamlSystemBaseType;

/// A page, control or helper that the markup can use.
class XamlUserType final : public XamlSystemBaseType {
public:
    struct Traits {
        const XamlType* baseType = nullptr;
        const XamlType* boxedType = nullptr;  ///< For a nullable type, the type of its value.
        int flags = 0;
        std::function<std::unique_ptr<QObject>()> Activator;
        std::function<QVariant(const QString&)> CreateFromStringMethod;

        // For a type that holds what the markup nests in it.
        QString contentPropertyName;  ///< A long member name.
        QString itemTypeName;
        QString keyTypeName;
        std::function<void(QObject&, const QVariant& item)> CollectionAdd;
        std::function<void(QObject&, const QVariant& key, const QVariant& item)> DictionaryAdd;
    };

    XamlUserType(XamlTypeInfoProvider& provider, QString fullName, RuntimeType underlyingType,
                 Traits traits);

    void AddMemberName(const QString& shortName) { memberNames_.append(shortName); }
    void AddEnumValue(const QString& name, int value) { enumValues_.emplace_back(name, value); }

    [[nodiscard]] const XamlType* BaseType() const override { return traits_.baseType; }
    [[nodiscard]] const XamlType* BoxedType() const override { return traits_.boxedType; }
    [[nodiscard]] bool Is(Flag flag) const override { return (traits_.flags & flag) != 0; }
    [[nodiscard]] bool IsConstructible() const override { return bool(traits_.Activator); }
    [[nodiscard]] const XamlMember* GetMember(const QString& name) const override;
    [[nodiscard]] std::unique_ptr<QObject> ActivateInstance() const override;
    [[nodiscard]] QVariant CreateFromString(const QString& input) const override;

    [[nodiscard]] const XamlMember* ContentProperty() const;
    [[nodiscard]] const XamlType* ItemType() const;
    [[nodiscard]] const XamlType* KeyType() const;
    [[nodiscard]] bool IsCollection() const { return bool(traits_.CollectionAdd); }
    [[nodiscard]] bool IsDictionary() const { return bool(traits_.DictionaryAdd); }

    /// Both throw Failure for a type of another kind.
    void AddToVector(QObject& instance, const QVariant& item) const;
    void AddToMap(QObject& instance, const QVariant& key, const QVariant& item) const;

private:
    [[nodiscard]] int EnumValue(const QString& part) const;

    XamlTypeInfoProvider& provider_;
    Traits traits_;
    QStringList memberNames_;
    std::vector<std::pair<QString, int>> enumValues_;
};

/// A member of a user type. It is the Qt property of the same name in camel case; an attachable
/// one is a dynamic property of its target.
class XamlMember {
public:
    struct Traits {
        QString name;
        QString typeName;
        bool isDependencyProperty = false;
        QString targetTypeName;  ///< Empty unless the member is attachable.
    };

    XamlMember(XamlTypeInfoProvider& provider, Traits traits)
        : provider_(provider), traits_(std::move(traits)) {}

    [[nodiscard]] const QString& Name() const { return traits_.name; }
    [[nodiscard]] const XamlType* Type() const;
    [[nodiscard]] const XamlType* TargetType() const;
    [[nodiscard]] bool IsDependencyProperty() const { return traits_.isDependencyProperty; }
    [[nodiscard]] bool IsAttachable() const { return !traits_.targetTypeName.isEmpty(); }

    /// Both throw Failure for an instance that has no such member.
    [[nodiscard]] QVariant GetValue(const QObject& instance) const;
    void SetValue(QObject& instance, const QVariant& value) const;

private:
    [[nodiscard]] QByteArray PropertyName() const;
    [[nodiscard]] bool AppliesTo(const QObject& instance) const;

    XamlTypeInfoProvider& provider_;
    Traits traits_;
};

}  // namespace Quorvalette
