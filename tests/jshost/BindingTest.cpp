/*
 * Exercises the C++ binding to the script engine, from the mapping of error codes to exceptions up
 * to the lifetime of runtimes. Tests mix two layers: the Js functions return a Code and leave a
 * thrown script value pending, while the classes around them throw, which ThrowIfError does for
 * both. The BindingTest fixture gives each test its own runtime with one context made current, and
 * values, property ids and scripts all work on that current context. Order matters at the end,
 * where the scope has to be left before its runtime is disposed.
 */
#include <gtest/gtest.h>

#include <QVariant>

#include <thread>

#include "jshost/Exceptions.hpp"
#include "jshost/completeness/Native.hpp"
#include "support/Printers.hpp"

namespace Quorvalette::Testing {
namespace {

using namespace ScriptHost::Hosting;
using namespace ScriptHost::Hosting::Native;
using Type = JavaScriptValueType;

// An exception of an unrelated type is not caught here and fails the test through GoogleTest. Pass
// reported where the exception carries another code than the one given to ThrowIfError: 0x30001
// comes back as NoCurrentContext.
template <typename Exception>
void ExpectMapping(std::uint32_t code, const char* text, std::optional<Code> reported = {}) {
    try {
        ThrowIfError(Code{code});
        ADD_FAILURE() << "nothing thrown for " << code;
    } catch (const Exception& exception) {
        EXPECT_STREQ(exception.what(), text);
        EXPECT_EQ(exception.ErrorCode(), reported.value_or(Code{code}));
    }
}

// Turns a failure into a value that EXPECT_EQ can compare. Exceptions outside the
// JavaScriptException family pass through, so the out_of_range of an overlong argument list needs
// EXPECT_THROW.
template <typename Operation>
Code CodeOf(Operation operation) {
    try {
        operation();
        return Code::NoError;
    } catch (const JavaScriptException& exception) {
        return exception.ErrorCode();
    }
}

TEST(ThrowIfError, MapsCodesToExceptions) {
    const char* const fatal = "A fatal exception has occurred in a JavaScript runtime";
    ThrowIfError(Code::NoError);
    ExpectMapping<JavaScriptUsageException>(0x10001, "Invalid argument.");
    ExpectMapping<JavaScriptUsageException>(0x1000C, "Argument is not an object.");
    ExpectMapping<JavaScriptUsageException>(0x10012, "Idle is not enabled.");
    ExpectMapping<JavaScriptEngineException>(0x20001, "Out of memory.");
    ExpectMapping<JavaScriptScriptException>(0x30003, "Script was terminated.");
    ExpectMapping<JavaScriptFatalException>(0x30001, fatal, Code::NoCurrentContext);
    // Numbers without a message of their own, even a plain 7, end in the fatal type, and the
    // exception still carries the number for diagnosis.
    for (const std::uint32_t code : {0x10000, 0x10013, 0x10018, 0x30000, 0x40002, 7}) {
        ExpectMapping<JavaScriptFatalException>(code, fatal);
    }
}

TEST(SourceContext, CountsOnFromNone) {
    EXPECT_EQ(Cookie::Increment(Cookie::None()), Cookie::FromIntPtr(0));
    // A default cookie counts as 0: the decrement gives -1, adding 5 gives 4, and subtracting -2
    // gives 6.
    EXPECT_EQ(Cookie::Subtract(Cookie::Add(Cookie::Decrement({}), 5), -2).GetHashCode(), 6);
    // 2^31 is one more than a 32-bit int can hold, so the hash throws instead of wrapping to a
    // negative number.
    EXPECT_THROW((void)Cookie::FromIntPtr(1LL << 31).GetHashCode(), std::overflow_error);
}

class BindingTest : public testing::Test {
protected:
    // The scope goes first because a runtime whose context is still current refuses to be
    // disposed, with RuntimeInUse.
    ~BindingTest() override {
        scope.Dispose();
        runtime.Dispose();
    }

    static Value Run(const QString& script) { return JavaScriptContext::RunScript(script); }
    static PropertyId Id(const QString& name) { return PropertyId::FromString(name); }
    static QString Text(Value value) { return value.ConvertToString().ToString(); }

    JavaScriptRuntime runtime = JavaScriptRuntime::Create();
    JavaScriptContext context = runtime.CreateContext();
    // Declared last, as it needs the context, which needs the runtime. Run, Id and Text name no
    // context and depend on the one that this scope makes current.
    JavaScriptContext::Scope scope{context};
};

TEST_F(BindingTest, TellsAndConvertsValues) {
    // Steps through the enumerators by number, so the scripts must stay in the order of
    // JavaScriptValueType: undefined is 0, null is 1, and the DataView at the end is 12.
    int type = 0;
    for (const char* script : {"undefined", "null", "1", "'a'", "true", "({})", "Math.abs",
                               "new TypeError", "[]", "Symbol()", "new ArrayBuffer(1)",
                               "new Int8Array(1)", "new DataView(new ArrayBuffer(1))"}) {
        EXPECT_EQ(Run(script).ValueType(), Type{type++}) << script;
    }
    // The length is given because fromUtf16 would otherwise stop at the zero character and leave
    // only "a".
    const QString withNul = QString::fromUtf16(u"a\0µ", 3);
    EXPECT_EQ(Value::FromString(withNul).ToString(), withNul);
    EXPECT_EQ(Value::FromString(withNul).StringLength(), 3);
    EXPECT_EQ(Value::FromString("2.5").ConvertToNumber().ToDouble(), 2.5);
    // Conversion cuts off toward zero; rounding down would give -3.
    EXPECT_EQ(Value::FromDouble(-2.9).ToInt32(), -2);
    EXPECT_EQ(Value::Null().ValueType(), Type::Null);
    EXPECT_FALSE(Value::Undefined().ConvertToBoolean().ToBoolean());
    EXPECT_EQ(Value::True().ConvertToObject().ValueType(), Type::Object);
    EXPECT_TRUE(Value::FromInt32(0).Equals(Value::False()));
    EXPECT_FALSE(Value::FromInt32(0).StrictEquals(Value::FromBoolean(false)));
    EXPECT_EQ(Text(Value::CreateUriError(Value::FromString("bad"))), "URIError: bad");
    // ToString reads a value that already is a string and does not convert; a number has to go
    // through ConvertToString first, as Text does.
    EXPECT_EQ(CodeOf([] { (void)Value::FromInt32(1).ToString(); }), Code::InvalidArgument);

    Value list;
    QVariant variant;
    ThrowIfError(JsVariantToValue(QVariantList{1, "a"}, list));
    ThrowIfError(JsValueToVariant(list, variant));
    EXPECT_EQ(variant.toStringList(), (QStringList{"1", "a"}));
}

TEST_F(BindingTest, ReadsAndWritesProperties) {
    const Value object = Value::CreateObject();
    object.SetPrototype(Run("({inherited: 1})"));
    object.SetProperty(Id("own"), Value::FromInt32(2), true);
    // A descriptor with nothing but a value makes the property read-only, not enumerable and not
    // deletable, which the refusals below build on. It is still listed among the own names, unlike
    // the inherited one.
    EXPECT_TRUE(object.DefineProperty(Id("fixed"), Run("({value: 3})")));
    EXPECT_TRUE(object.HasProperty(Id("inherited")));
    EXPECT_EQ(Text(object.GetOwnPropertyNames()), "own,fixed");
    EXPECT_EQ(object.GetOwnPropertyDescriptor(Id("fixed")).GetProperty(Id("value")).ToInt32(), 3);

    // The last argument selects strict rules: without them the write to a read-only property is
    // dropped in silence, with them it raises a script exception.
    object.SetProperty(Id("fixed"), Value::Null(), false);
    EXPECT_EQ(CodeOf([&] { object.SetProperty(Id("fixed"), Value::Null(), true); }),
              Code::ScriptException);
    EXPECT_FALSE(object.DeleteProperty(Id("fixed"), false).ToBoolean());
    EXPECT_TRUE(object.DeleteProperty(Id("own"), true).ToBoolean());
    object.PreventExtension();
    EXPECT_FALSE(object.IsExtensionAllowed());
    EXPECT_EQ(CodeOf([] { (void)Value::True().GetProperty(Id("x")); }), Code::ArgumentNotObject);

    const Value array = Value::CreateArray(3);
    const Value one = Value::FromInt32(1);
    array.SetIndexedProperty(one, Value::True());
    // The two elements that were not set are holes, which join as empty text.
    EXPECT_EQ(Text(array), ",true,");
    EXPECT_TRUE(array.GetIndexedProperty(one).ToBoolean());
    array.DeleteIndexedProperty(one);
    EXPECT_FALSE(array.HasIndexedProperty(one));
}

TEST_F(BindingTest, NamesAndSymbolsAreSeparateKeys) {
    Value symbol;
    Value symbols;
    PropertyId id;
    ThrowIfError(JsCreateSymbol(Value::FromString("key"), symbol));
    ThrowIfError(JsGetPropertyIdFromSymbol(symbol, id));
    Value::GlobalObject().SetProperty(id, Value::True(), true);
    ThrowIfError(JsGetOwnPropertySymbols(Value::GlobalObject(), symbols));

    EXPECT_TRUE(symbols.GetIndexedProperty(Value::FromInt32(0)).StrictEquals(symbol));
    // The symbol is described as "key" too, yet its id differs from that of the string, so neither
    // can overwrite the other's property.
    EXPECT_NE(id, Id("key"));
    EXPECT_EQ(Id("key"), Id("key"));
    EXPECT_EQ(Id("key").Name(), "key");
    EXPECT_EQ(CodeOf([&] { (void)id.Name(); }), Code::PropertyNotString);
    EXPECT_EQ(JsGetSymbolFromPropertyId(Id("key"), symbol), Code::PropertyNotSymbol);
}

TEST_F(BindingTest, CallsInBothDirections) {
    const auto native = [](Value, bool constructing, const Value* arguments, std::uint16_t count,
                           IntPtr data) {
        if (constructing) {
            // A callback reports failure by leaving an exception pending and returning an invalid
            // value; the script then sees an ordinary throw that it can catch.
            JavaScriptContext::SetException(Value::CreateRangeError(Value::FromString("no new")));
            return Value::Invalid();
        }
        // For add(0, 2) the last argument is 2, and the 40 registered with the function arrives as
        // data, which makes 42.
        return Value::FromInt32(arguments[count - 1].ToInt32() + static_cast<int>(data));
    };
    Value::GlobalObject().SetProperty(Id("add"), Value::CreateFunction(native, 40), true);
    EXPECT_EQ(Run("add(0, 2)").ToInt32(), 42);
    EXPECT_EQ(Text(Run("try { new add } catch (e) { e }")), "RangeError: no new");

    const Value function = Run("(function (a) { this.sum = this.base + a; return this.sum; })");
    // The first entry becomes "this" in a plain call: base 1 plus 2 gives 3.
    const std::array arguments{Run("({base: 1})"), Value::FromInt32(2)};
    EXPECT_EQ(function.CallFunction(arguments).ToInt32(), 3);
    // Under construction "this" is a new object without a base, so the sum is no useful number and
    // only its presence is checked.
    EXPECT_TRUE(function.ConstructObject(arguments).HasProperty(Id("sum")));
    // The argument count is 16 bits wide, so 65536 would wrap to 0 if it were not refused.
    EXPECT_THROW(function.CallFunction(std::vector<Value>(65536)), std::out_of_range);

    // Parsing only compiles: ran stays undeclared until the returned function is called.
    const Value parsed = JavaScriptContext::ParseScript("var ran = 5; ran");
    EXPECT_EQ(Text(Run("typeof ran")), "undefined");
    EXPECT_EQ(parsed.CallFunction({}).ToInt32(), 5);
    EXPECT_EQ(CodeOf([] { JavaScriptContext::ParseScript("(1"); }), Code::ScriptCompile);
}

TEST_F(BindingTest, APendingExceptionStopsScriptsUntilItIsTaken) {
    Value result;
    EXPECT_EQ(JsRunScript("throw 7", {}, "", result), Code::ScriptException);
    EXPECT_EQ(JsRunScript("1", {}, "", result), Code::InExceptionState);
    try {
        // Mapping the code also takes the pending value out of the engine and puts it into the
        // exception, after which scripts can run again.
        ThrowIfError(Code::ScriptException);
    } catch (const JavaScriptScriptException& exception) {
        EXPECT_EQ(exception.Error().ToInt32(), 7);
    }
    EXPECT_FALSE(JavaScriptContext::HasException());
}

TEST_F(BindingTest, DescribesTypedArrays) {
    Value buffer;
    Value array;
    ThrowIfError(JsCreateArrayBuffer(16, buffer));
    ThrowIfError(JsCreateTypedArray(JavaScriptTypedArrayType::Uint16, buffer, 4, 3, array));

    JavaScriptTypedArrayType type{};
    Value behind;
    unsigned offset = 0;
    unsigned length = 0;
    ThrowIfError(JsGetTypedArrayInfo(array, type, behind, offset, length));
    // Length is reported in bytes although the array was created by elements: 3 elements of 2
    // bytes are 6.
    EXPECT_EQ(std::tuple(type, offset, length),
              std::tuple(JavaScriptTypedArrayType::Uint16, 4U, 6U));
    EXPECT_TRUE(behind.StrictEquals(buffer));
}

TEST_F(BindingTest, OnlyReferencedValuesOutliveACollection) {
    // Holding a Value in a C++ variable does not keep it alive; only AddRef does. A handle whose
    // value was collected is refused as an invalid argument.
    const Value kept = Value::FromString("kept");
    const Value dropped = Value::FromString("dropped");
    EXPECT_EQ(kept.AddRef(), 1U);
    runtime.CollectGarbage();
    EXPECT_EQ(kept.ToString(), "kept");
    EXPECT_EQ(CodeOf([&] { (void)dropped.ToString(); }), Code::InvalidArgument);
    EXPECT_EQ(kept.Release(), 0U);
    EXPECT_EQ(CodeOf([&] { kept.Release(); }), Code::InvalidArgument);
}

TEST_F(BindingTest, ScopesAndRuntimesEndOnce) {
    bool finalized = false;
    JavaScriptRuntime second = JavaScriptRuntime::Create();
    JavaScriptContext::Scope inner(second.CreateContext());
    const Value external =
        Value::CreateExternalObject(0, [](IntPtr data) { *reinterpret_cast<bool*>(data) = true; });
    // Replaces the initial 0. The finalizer gets the data as it stands at the end, so it writes to
    // finalized, which must outlive the second runtime.
    external.SetExternalData(reinterpret_cast<IntPtr>(&finalized));
    EXPECT_FALSE(Value::CreateObject().HasExternalData());
    EXPECT_EQ(CodeOf([&] { second.Dispose(); }), Code::RuntimeInUse);
    EXPECT_TRUE(second.IsValid());

    inner.Dispose();
    EXPECT_EQ(JavaScriptContext::Current().Runtime().handle, runtime.handle);
    JavaScriptContext::SetCurrent(JavaScriptContext::Invalid());
    // A second Dispose must do nothing: restoring the outer context again would undo the
    // SetCurrent just above.
    inner.Dispose();
    EXPECT_FALSE(JavaScriptContext::Current().IsValid());

    second.Dispose();
    second.Dispose();
    EXPECT_TRUE(finalized);
}

TEST_F(BindingTest, RefusesWhatTheRuntimeWasNotMadeFor) {
    EXPECT_EQ(JsDisableRuntimeExecution(runtime), Code::CannotDisableExecution);
    EXPECT_EQ(CodeOf(JavaScriptContext::Idle), Code::IdleNotEnabled);
    // The context is current on the test's thread, so another thread may not take it. Joining at
    // once keeps the fixture alive while the lambda uses it.
    std::jthread([this] { EXPECT_EQ(JsSetCurrentContext(context), Code::WrongThread); }).join();
}

}  // namespace
}  // namespace Quorvalette::Testing
