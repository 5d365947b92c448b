// The rest of the entry points for values and objects.

#include <QJSManagedValue>
#include <QVariant>

#include <algorithm>
#include <array>

#include "jshost/Marshal.hpp"
#include "jshost/completeness/Native.hpp"

namespace ScriptHost::Hosting::Native {
namespace {

using namespace Marshal;

// Compares by strict equality in script, not by handle, so two handles to one object find the same
// record. The pointer leads into the realm's own list, so a write through it changes the stored
// record. Null means that the object was not made by JsCreateExternalObject.
Realm::External* FindExternal(Realm& realm, Value handle) {
    const QJSValue object = Import(realm, Object(handle));
    const auto found = std::ranges::find_if(realm.externals, [&](const auto& external) {
        return external.object.strictlyEquals(object);
    });
    return found == realm.externals.end() ? nullptr : &*found;
}

// Returns a reference so that one lookup serves both JsGetExternalData and JsSetExternalData. The
// dereference relies on Require not returning when no record was found.
IntPtr& ExternalData(Realm& realm, Value handle) {
    Realm::External* external = FindExternal(realm, handle);
    Require(external != nullptr);
    return external->data;
}

/// `call` is [callee, isConstructCall, this, arguments...].
QJSValue CallNative(Realm& realm, JavaScriptNativeFunction function, IntPtr data,
                    const QJSValue& call) {
    // Copying starts at index 2, so "this" becomes the first native argument. A script call f(7,
    // 8) arrives as [f, false, this, 7, 8] with length 5, and the native function gets this, 7 and
    // 8 with a count of 3.
    const quint32 length = call.property("length").toUInt();
    std::vector<Value> arguments;
    for (quint32 index = 2; index < length; ++index) {
        arguments.push_back(realm.Hold(call.property(index)));
    }
    // The count is handed over in 16 bits, and without this check 65536 would be cut to 0. Since
    // "this" takes one place, a script can pass at most 65534 arguments of its own.
    Require(std::in_range<std::uint16_t>(arguments.size()));
    // The argument array belongs to this frame, so the native function may use the pointer only
    // until it returns.
    const Value result =
        function(realm.Hold(call.property(0)), call.property(1).toBool(), arguments.data(),
                 static_cast<std::uint16_t>(arguments.size()), data);
    // A native function that returns no valid handle gives the script undefined.
    return result.IsValid() ? Import(realm, result) : QJSValue();
}

/// In the order of JavaScriptTypedArrayType.
constexpr std::array<QLatin1StringView, 9> kTypedArrays{
    QLatin1StringView("Int8Array"),         QLatin1StringView("Uint8Array"),
    QLatin1StringView("Uint8ClampedArray"), QLatin1StringView("Int16Array"),
    QLatin1StringView("Uint16Array"),       QLatin1StringView("Int32Array"),
    QLatin1StringView("Uint32Array"),       QLatin1StringView("Float32Array"),
    QLatin1StringView("Float64Array")};

}  // namespace

Code JsGetUndefinedValue(Value& value) {
    return Convert(value, QJSValue::UndefinedValue);
}
Code JsGetNullValue(Value& value) {
    return Convert(value, QJSValue::NullValue);
}
Code JsGetTrueValue(Value& value) {
    return Convert(value, true);
}
Code JsGetFalseValue(Value& value) {
    return Convert(value, false);
}
// The position of the first true test is the type's number: null gives 1 and a DataView gives 12.
// The literal false at position 5 keeps the later numbers in step, and indexOf yields -1 for a
// plain object, which becomes that 5. ArrayBuffer.isView also accepts a DataView, so the typed
// array test has to exclude it.
Code JsGetValueType(Value value, JavaScriptValueType& type) {
    // One test per JavaScriptValueType, in its order; Object is what remains.
    return Compute(type, R"(v => {
        const type = [v === undefined, v === null, typeof v === "number", typeof v === "string",
            typeof v === "boolean", false, typeof v === "function", v instanceof Error,
            Array.isArray(v), typeof v === "symbol", v instanceof ArrayBuffer,
            ArrayBuffer.isView(v) && !(v instanceof DataView), v instanceof DataView].indexOf(true);
        return type < 0 ? 5 : type;
    })",
                   value);
}
Code JsBoolToBoolean(bool value, Value& result) {
    return Convert(result, value);
}
// The value is paired with isBool, so this is for real booleans; JsConvertValueToBoolean is the
// one that coerces.
Code JsBooleanToBool(Value value, bool& result) {
    return Convert(result, Typed{value, &QJSValue::isBool});
}
Code JsDoubleToNumber(double value, Value& result) {
    return Convert(result, value);
}
Code JsIntToNumber(int value, Value& result) {
    return Convert(result, value);
}
Code JsNumberToDouble(Value value, double& result) {
    return Convert(result, Typed{value, &QJSValue::isNumber});
}
Code JsNumberToInt(Value value, int& result) {
    return Convert(result, Typed{value, &QJSValue::isNumber});
}
// Counts UTF-16 code units, so a character outside the basic plane, such as an emoji, counts as 2.
Code JsGetStringLength(Value value, int& length) {
    return Compute(length, "text => text.length", Typed{value, &QJSValue::isString});
}
// The length is explicit, so the text needs no terminator and may contain null characters. A null
// pointer is refused even when the length is 0.
Code JsPointerToString(const QChar* value, UIntPtr stringLength, Value& stringValue) {
    return value ? Convert(stringValue, QString(value, static_cast<qsizetype>(stringLength)))
                 : Code::NullArgument;
}
// Follows script truthiness: 0, NaN, the empty string, null and undefined give false, while the
// string "0" and every ordinary object give true.
Code JsConvertValueToBoolean(Value value, Value& result) {
    return Compute(result, "v => !!v", value);
}
// Unary plus turns "12" into 12, an empty string into 0 and undefined into NaN. It throws for a
// symbol.
Code JsConvertValueToNumber(Value value, Value& result) {
    return Compute(result, "v => +v", value);
}
// valueOf wraps a primitive, so 5 becomes a Number object, and returns an object itself. It throws
// for null and undefined, where calling Object(v) would quietly make an empty object.
Code JsConvertValueToObject(Value value, Value& result) {
    return Compute(result, "v => Object.prototype.valueOf.call(v)", value);
}
Code JsVariantToValue(const QVariant& variant, Value& value) {
    return WithRealm(
        [&](Realm& realm) { value = realm.Hold(realm.engine.toScriptValue(variant)); });
}
Code JsValueToVariant(Value object, QVariant& variant) {
    return Convert(variant, object);
}
// Loose equality coerces, so 1 equals "1" and null equals undefined.
Code JsEquals(Value left, Value right, bool& result) {
    return Compute(result, "(a, b) => a == b", left, right);
}
// No coercion takes place; NaN still differs from itself, and 0 equals -0.
Code JsStrictEquals(Value left, Value right, bool& result) {
    return Compute(result, "(a, b) => a === b", left, right);
}
// Each call makes a new symbol, so two with the same description are never equal.
Code JsCreateSymbol(Value description, Value& result) {
    return Compute(result, "text => Symbol(text)", description);
}
Code JsGetPropertyNameFromId(PropertyId id, QString& name) {
    return WithRealm([&](Realm& realm) {
        // A key may also be a symbol, whose text form must not pass for a property name.
        Require(realm.Key(id).isString(), Code::PropertyNotString);
        name = realm.Key(id).toString();
    });
}
Code JsGetPropertyIdFromSymbol(Value symbol, PropertyId& id) {
    return WithRealm([&](Realm& realm) {
        const QJSValue key = Import(realm, symbol);
        // QJSValue has no test for symbols, hence the QJSManagedValue. The symbol itself is
        // interned, not its description, so the id stands for exactly this symbol.
        Require(QJSManagedValue(key, &realm.engine).isSymbol(), Code::PropertyNotSymbol);
        id = realm.Intern(key);
    });
}
Code JsGetSymbolFromPropertyId(PropertyId id, Value& symbol) {
    return WithRealm([&](Realm& realm) {
        // Keys are taken to be strings or symbols, so whatever is not a string counts as a symbol;
        // JsGetPropertyIdType splits them the same way.
        Require(!realm.Key(id).isString(), Code::PropertyNotSymbol);
        symbol = realm.Hold(realm.Key(id));
    });
}
Code JsGetPropertyIdType(PropertyId id, JavaScriptPropertyIdType& type) {
    return Compute(type, "key => typeof key === 'string' ? 0 : 1", id);
}
Code JsCreateObject(Value& object) {
    return Compute(object, "() => ({})");
}
// The array has the length but no elements: after a length of 3, JsHasIndexedProperty still
// answers false for index 0.
Code JsCreateArray(unsigned length, Value& array) {
    return Compute(array, "n => new Array(n)", length);
}
// The script text only has to evaluate to a function, so a built-in can be named directly.
Code JsGetPrototype(Value object, Value& prototype) {
    return Compute(prototype, "Object.getPrototypeOf", Object(object));
}
// The prototype is not wrapped in Object, because null is valid here and ends the chain. The
// built-in throws if the change is refused, as for a cycle or a non-extensible object.
Code JsSetPrototype(Value object, Value prototype) {
    return Perform("Object.setPrototypeOf", Object(object), prototype);
}
// The left side may be a primitive, which simply gives false; a right side that is not callable
// throws.
Code JsInstanceOf(Value object, Value constructor, bool& result) {
    return Compute(result, "(o, type) => o instanceof type", object, constructor);
}
Code JsGetExtensionAllowed(Value object, bool& allowed) {
    return Compute(allowed, "Object.isExtensible", Object(object));
}
Code JsPreventExtension(Value object) {
    return Perform("Object.preventExtensions", Object(object));
}
// The descriptor is undefined when the object has no such property of its own, even if it inherits
// one.
Code JsGetOwnPropertyDescriptor(Value object, PropertyId id, Value& descriptor) {
    return Compute(descriptor, "Object.getOwnPropertyDescriptor", Object(object), id);
}
// Includes names that are not enumerable but leaves out symbols, which JsGetOwnPropertySymbols
// lists.
Code JsGetOwnPropertyNames(Value object, Value& names) {
    return Compute(names, "Object.getOwnPropertyNames", Object(object));
}
Code JsGetOwnPropertySymbols(Value object, Value& symbols) {
    return Compute(symbols, "Object.getOwnPropertySymbols", Object(object));
}
// Inherited properties count too, as with the "in" operator.
Code JsHasProperty(Value object, PropertyId id, bool& result) {
    return Compute(result, "Reflect.has", Object(object), id);
}
// The two rules differ when the object refuses the write, for example because it is frozen. The
// strict assignment throws, while Reflect.set returns false, which Perform has no result to carry.
Code JsSetProperty(Value object, PropertyId id, Value value, bool useStrictRules) {
    return Perform(
        useStrictRules ? "function (o, key, v) { 'use strict'; o[key] = v; }" : "Reflect.set",
        Object(object), id, value);
}
// Deleting a property that is not there gives true under either rule. For one that is not
// configurable the strict form throws and the other gives false.
Code JsDeleteProperty(Value object, PropertyId id, bool useStrictRules, Value& result) {
    return Compute(result,
                   useStrictRules ? "function (o, key) { 'use strict'; return delete o[key]; }"
                                  : "Reflect.deleteProperty",
                   Object(object), id);
}
// A refused definition shows as false in the result, where Object.defineProperty would throw.
Code JsDefineProperty(Value object, PropertyId id, Value descriptor, bool& result) {
    return Compute(result, "Reflect.defineProperty", Object(object), id, Object(descriptor));
}
// The index is turned into a property key, so the number 1 and the string "1" name the same
// element. Inherited elements count.
Code JsHasIndexedProperty(Value object, Value index, bool& result) {
    return Compute(result, "Reflect.has", Object(object), index);
}
Code JsGetIndexedProperty(Value object, Value index, Value& value) {
    return Compute(value, "Reflect.get", Object(object), index);
}
// A refused write passes silently, as in JsSetProperty without strict rules.
Code JsSetIndexedProperty(Value object, Value index, Value value) {
    return Perform("Reflect.set", Object(object), index, value);
}
Code JsDeleteIndexedProperty(Value object, Value index) {
    return Perform("Reflect.deleteProperty", Object(object), index);
}
Code JsCreateExternalObject(IntPtr data, JavaScriptObjectFinalizeCallback finalizeCallback,
                            Value& object) {
    return WithRealm([&](Realm& realm) {
        // The data stays in the realm's record and not on the script object, which is a plain
        // empty one. The record holds the object too, so the object stays alive as long as its
        // record does.
        realm.externals.push_back({realm.engine.newObject(), data, finalizeCallback});
        object = realm.Hold(realm.externals.back().object);
    });
}
// Answers false for an ordinary object, where JsGetExternalData fails, so it can be asked first.
Code JsHasExternalData(Value object, bool& result) {
    return WithRealm([&](Realm& realm) { result = FindExternal(realm, object) != nullptr; });
}
Code JsGetExternalData(Value object, IntPtr& data) {
    return WithRealm([&](Realm& realm) { data = ExternalData(realm, object); });
}
Code JsSetExternalData(Value object, IntPtr data) {
    return WithRealm([&](Realm& realm) { ExternalData(realm, object) = data; });
}
Code JsHasIndexedPropertiesExternalData(Value object, bool& result) {
    return Compute(result, "() => false", Object(object));
}
// The first argument is the place for "this", which slice(1) drops because construction makes its
// own: {this, 1, 2} runs new f(1, 2). An arrow function is callable and so passes isCallable, but
// Reflect.construct throws for it.
Code JsConstructObject(Value function, const Value* arguments, std::uint16_t argumentCount,
                       Value& result) {
    return Compute(result, "(f, all) => Reflect.construct(f, all.slice(1))",
                   Typed{function, &QJSValue::isCallable}, std::span(arguments, argumentCount));
}
Code JsCreateFunction(JavaScriptNativeFunction nativeFunction, IntPtr externalData,
                      Value& function) {
    return WithRealm([&](Realm& realm) {
        Require(nativeFunction != nullptr, Code::NullArgument);
        // The function and its data are copied because script calls the bridge long after these
        // parameters are gone. The realm is held by reference and must outlive the function.
        const QJSValue bridge = realm.Expose([=, &realm](const QJSValue& call) {
            return CallNative(realm, nativeFunction, externalData, call);
        });
        // The wrapper collects what CallNative expects. It has to be an ordinary function, since
        // an arrow function has no "this" or new.target of its own and cannot be used with new.
        // Under new, an object returned by the bridge replaces the new one, and a primitive is
        // ignored.
        function =
            realm.Hold(realm.Apply("bridge => function callee(...rest) { return bridge([callee, "
                                   "new.target !== undefined, this, ...rest]); }",
                                   {bridge}));
    });
}
// A function's name is read-only but configurable, so it is redefined rather than assigned. If
// only the naming fails, the function handle has already been set.
Code JsCreateNamedFunction(Value name, JavaScriptNativeFunction nativeFunction,
                           IntPtr callbackState, Value& function) {
    const Code created = JsCreateFunction(nativeFunction, callbackState, function);
    return created != Code::NoError
               ? created
               : Perform("(f, name) => Object.defineProperty(f, 'name', {value: name})", function,
                         name);
}
// Creates the error object without throwing it, as do the variants below.
Code JsCreateError(Value message, Value& error) {
    return Compute(error, "text => new Error(text)", message);
}
Code JsCreateRangeError(Value message, Value& error) {
    return Compute(error, "text => new RangeError(text)", message);
}
Code JsCreateReferenceError(Value message, Value& error) {
    return Compute(error, "text => new ReferenceError(text)", message);
}
Code JsCreateSyntaxError(Value message, Value& error) {
    return Compute(error, "text => new SyntaxError(text)", message);
}
Code JsCreateTypeError(Value message, Value& error) {
    return Compute(error, "text => new TypeError(text)", message);
}
Code JsCreateURIError(Value message, Value& error) {
    return Compute(error, "text => new URIError(text)", message);
}
Code JsCreateArrayBuffer(unsigned byteLength, Value& result) {
    return Compute(result, "n => new ArrayBuffer(n)", byteLength);
}
// With a buffer the result is a view on it: an Int32Array at byte offset 4 with 2 elements covers
// bytes 4 to 11. Without one it gets its own zeroed elements and the offset is ignored.
Code JsCreateTypedArray(JavaScriptTypedArrayType arrayType, Value arrayBuffer, unsigned byteOffset,
                        unsigned elementLength, Value& result) {
    return WithRealm([&](Realm& realm) {
        const auto row = static_cast<std::size_t>(arrayType);
        // The enum value picks the table row; a negative one becomes huge in the cast and fails
        // here too.
        Require(row < kTypedArrays.size());
        // An invalid buffer handle is passed as undefined, which is falsy and so selects the form
        // without a buffer.
        result = realm.Hold(
            realm.Apply("(Type, buffer, at, n) => buffer ? new Type(buffer, at, n) : new Type(n)",
                        {realm.engine.globalObject().property(kTypedArrays[row]),
                         arrayBuffer.IsValid() ? Import(realm, Object(arrayBuffer)) : QJSValue(),
                         byteOffset, elementLength}));
    });
}
// Offset and length count bytes, and the offset needs no alignment. A range past the buffer's end
// throws.
Code JsCreateDataView(Value arrayBuffer, unsigned byteOffset, unsigned byteLength, Value& result) {
    return Compute(result, "(buffer, at, n) => new DataView(buffer, at, n)", Object(arrayBuffer),
                   byteOffset, byteLength);
}
Code JsGetTypedArrayInfo(Value typedArray, JavaScriptTypedArrayType& arrayType, Value& arrayBuffer,
                         unsigned& byteOffset, unsigned& byteLength) {
    return WithRealm([&](Realm& realm) {
        const QJSValue array = Import(realm, Object(typedArray));
        // For a typed array this tag is the name of its concrete kind. A plain object has none and
        // a DataView has another, so neither is found in the table.
        const QString name = realm.Apply("o => o[Symbol.toStringTag]", {array}).toString();
        const auto* const row = std::find(kTypedArrays.begin(), kTypedArrays.end(), name);
        Require(row != kTypedArrays.end());
        // The row is the enum value, so "Int16Array" in row 3 gives 3.
        arrayType = static_cast<JavaScriptTypedArrayType>(row - kTypedArrays.begin());
        Export(realm, array.property("buffer"), arrayBuffer);
        Export(realm, array.property("byteOffset"), byteOffset);
        // In bytes, not elements: an Int16Array of 4 elements reports 8.
        Export(realm, array.property("byteLength"), byteLength);
    });
}

}  // namespace ScriptHost::Hosting::Native
