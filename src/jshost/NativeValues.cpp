// The entry points for values and objects that the host calls.

#include "jshost/Marshal.hpp"

namespace ScriptHost::Hosting::Native {

using namespace Marshal;

Code JsAddRef(Value reference, unsigned& count) {
    return WithRealm([&](Realm& realm) { count = ++realm.Find(reference).references; });
}
Code JsRelease(Value reference, unsigned& count) {
    return WithRealm([&](Realm& realm) {
        // Keeps the unsigned count from wrapping below zero. At zero the handle still works; only
        // JsIdle removes it.
        Require(realm.Find(reference).references > 0);
        count = --realm.Find(reference).references;
    });
}

Code JsStringToPointer(Value value, const QChar*& stringValue, UIntPtr& stringLength) {
    return WithRealm([&](Realm& realm) {
        QString& characters = realm.Find(value).characters;
        // Filled on the first call and kept in the handle's entry, so that later calls return the
        // same characters.
        if (characters.isNull()) {
            characters = Import(realm, Typed{value, &QJSValue::isString}).toString();
        }
        stringValue = reinterpret_cast<const QChar*>(characters.utf16());
        stringLength = characters.size();
    });
}
Code JsConvertValueToString(Value value, Value& result) {
    // concat() converts as JavaScript's ToString does: undefined gives "undefined", while a symbol
    // throws and so ends in ScriptException.
    return Compute(result, "v => ''.concat(v)", value);
}

Code JsGetPropertyIdFromName(const QString& name, PropertyId& id) {
    return name.isNull() ? Code::NullArgument : Convert(id, name);
}

Code JsGetGlobalObject(Value& globalObject) {
    // Does not go through Apply(), so it also works while an exception is pending or execution is
    // disabled.
    return WithRealm([&](Realm& realm) { globalObject = realm.Hold(realm.engine.globalObject()); });
}
Code JsGetProperty(Value object, PropertyId id, Value& value) {
    // A primitive is refused with ArgumentNotObject before any script runs, though JavaScript
    // itself would let one be indexed.
    return Compute(value, "(o, key) => o[key]", Object(object), id);
}

Code JsCallFunction(Value function, const Value* arguments, std::uint16_t argumentCount,
                    Value& result) {
    // For the handles {g, a, b} this calls f(a, b) with g as `this`. With no handles at all,
    // `this` is undefined and the argument list empty.
    return Compute(result, "(f, all) => Reflect.apply(f, all[0], all.slice(1))",
                   Typed{function, &QJSValue::isCallable}, std::span(arguments, argumentCount));
}

}  // namespace ScriptHost::Hosting::Native
