/*
 * Carries the arguments of an entry point into the current realm and its result back out. Import()
 * turns handles, property ids and typed arguments into values, Realm::Apply() calls the function,
 * and Export() picks the conversion by the type of the result. A Refusal on the way ends the call
 * with its code and leaves the result unwritten.
 */
#pragma once

// Handles into values and back, shared by the files of entry points. Most entry points are one line
// of JavaScript, which Compute() runs.

#include <span>

#include "jshost/Realm.hpp"

namespace ScriptHost::Hosting::Native::Marshal {

/// An argument that must be of one type.
struct Typed {
    Value handle;
    bool (QJSValue::*isOfType)() const;
    Code otherwise = Code::InvalidArgument;
};

inline Typed Object(Value handle) {
    return {handle, &QJSValue::isObject, Code::ArgumentNotObject};
}

// Also takes what converts to a QJSValue by itself, such as the QString of a property name.
inline QJSValue Import(Realm&, const QJSValue& plain) {
    return plain;
}
inline QJSValue Import(Realm& realm, Value handle) {
    return realm.Find(handle).value;
}
inline QJSValue Import(Realm& realm, PropertyId id) {
    return realm.Key(id);
}
inline QJSValue Import(Realm& realm, const Typed& argument) {
    QJSValue value = Import(realm, argument.handle);
    Require((value.*argument.isOfType)(), argument.otherwise);
    return value;
}
inline QJSValue Import(Realm& realm, std::span<const Value> handles) {
    QJSValue array = realm.engine.newArray();
    // The order is kept, since the called function tells the handles apart by index.
    for (quint32 index = 0; const Value handle : handles) {
        array.setProperty(index++, Import(realm, handle));
    }
    return array;
}

inline void Export(Realm& realm, const QJSValue& value, Value& result) {
    result = realm.Hold(value);
}
inline void Export(Realm& realm, const QJSValue& value, PropertyId& result) {
    result = realm.Intern(value);
}
inline void Export(Realm&, const QJSValue& value, bool& result) {
    result = value.toBool();
}
inline void Export(Realm&, const QJSValue& value, double& result) {
    result = value.toNumber();
}
inline void Export(Realm&, const QJSValue& value, QVariant& result) {
    result = value.toVariant();
}
/// Integers and enumerations.
template <typename Whole>
inline void Export(Realm&, const QJSValue& value, Whole& result) {
    // toInt() wraps to 32 bits as JavaScript does, and the cast undoes that for an unsigned
    // result: 4294967295 becomes -1 and then 4294967295 again.
    result = static_cast<Whole>(value.toInt());
}

template <typename Result, typename Argument>
inline Code Convert(Result& result, const Argument& argument) {
    return WithRealm([&](Realm& realm) { Export(realm, Import(realm, argument), result); });
}

template <typename Result, typename... Arguments>
inline Code Compute(Result& result, const char* function, const Arguments&... arguments) {
    return WithRealm([&](Realm& realm) {
        // The braces import from left to right and before Apply() looks at the realm's state, so
        // the first bad argument decides the code, even while an exception is pending.
        Export(realm, realm.Apply(function, {Import(realm, arguments)...}), result);
    });
}

template <typename... Arguments>
inline Code Perform(const char* function, const Arguments&... arguments) {
    // A bool, because a Value would leave an entry in the realm's table of handles until the next
    // JsIdle.
    bool ignored = false;
    return Compute(ignored, function, arguments...);
}

}  // namespace ScriptHost::Hosting::Native::Marshal
