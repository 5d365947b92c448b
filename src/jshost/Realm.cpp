/*
 * Runs JavaScript in one QJSEngine and keeps what must last between calls: values by handle,
 * property keys, compiled functions and C++ callbacks. Run() takes whole scripts and Apply()
 * single functions; both refuse to start while an exception is pending or the engine is
 * interrupted, and both report a throw through Fail(). Script calls back into C++ through
 * invoke(), which hands a pending exception on to the script.
 */
#include "jshost/Realm.hpp"

#include <QFile>
#include <QJSManagedValue>
#include <QScopedValueRollback>

#include <algorithm>
#include <atomic>

namespace ScriptHost::Hosting::Native {
namespace {

/// No number is used twice, so a handle that is stale or from another context finds nothing.
IntPtr NextHandle() {
    static std::atomic<IntPtr> last = 0;
    return ++last;
}

QString Source(const QString& name) {
    QFile file(":/jshost/" + name);
    file.open(QFile::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

}  // namespace

Realm::Realm(JavaScriptRuntime owner) : runtime(owner) {
    // Expose() wraps this object for script. It has no QObject parent, so the engine's collector
    // would otherwise take it for its own and delete it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    const QJSValue enter = Expose([this](const QJSValue&) {
        entered_ = true;
        return QJSValue();
    });
    // A property defined with a value alone is neither writable nor configurable, so no script can
    // replace the function that Run() relies on.
    Apply("(global, name, enter) => Object.defineProperty(global, name, {value: enter})",
          {engine.globalObject(), QString(kEntry), enter});
    const QJSValue enqueue = Expose([this](const QJSValue& task) {
        if (continuePromise) {
            continuePromise(Hold(task));
        }
        return QJSValue();
    });
    engine.evaluate(Source("Promise.js")).call({engine.globalObject(), enqueue});
    engine.evaluate(Source("Limits.js")).call({engine.globalObject()});
}

Realm::~Realm() {
    // The engine is a member and still exists here, so the finalizers run before the script
    // objects go.
    for (const External& external : externals) {
        if (external.finalize) {
            external.finalize(external.data);
        }
    }
}

Realm*& Realm::Current() {
    thread_local Realm* current = nullptr;
    return current;
}

Value Realm::Hold(const QJSValue& value) {
    const IntPtr handle = NextHandle();
    // Each call makes a new entry with no references, even for a value that has a handle already.
    held_[handle].value = value;
    return {handle};
}

Realm::Held& Realm::Find(Value handle) {
    const auto found = held_.find(handle.reference);
    Require(found != held_.end());
    return found->second;
}

void Realm::DropUnreferenced() {
    Require(!IsRunning(), Code::RuntimeInUse);
    std::erase_if(held_, [](const auto& entry) { return entry.second.references == 0; });
}

PropertyId Realm::Intern(const QJSValue& key) {
    auto found = std::ranges::find_if(
        keys_, [&](const QJSValue& known) { return known.strictlyEquals(key); });
    if (found == keys_.end()) {
        found = keys_.insert(found, key);
    }
    // One more than the index, so that the first key gets 1 and 0 is never an id. Keys are not
    // removed, which keeps the ids valid.
    return {found - keys_.begin() + 1};
}

QJSValue Realm::Key(PropertyId id) const {
    Require(id.id > 0 && id.id <= std::ssize(keys_));
    return keys_[id.id - 1];
}

QJSValue Realm::Run(const QString& script, const QString& sourceUrl) {
    Require(!exception, Code::InExceptionState);
    Require(!engine.isInterrupted(), Code::InDisabledState);
    QStringList thrownAt;
    // The engine compiles a script whole before it runs any of it, so the call in front, on the
    // same line, tells a script that was entered from one that the engine refused: one that did
    // not compile, or whose declarations the sealed global object would not take.
    entered_ = false;
    QJSValue result =
        engine.evaluate(kEntry + QStringLiteral("();") + script, sourceUrl, 1, &thrownAt);
    // Comes before the look at thrownAt, so that an interruption is reported as ScriptTerminated
    // and leaves no exception pending.
    Require(!engine.isInterrupted(), Code::ScriptTerminated);

    if (!thrownAt.isEmpty()) {
        Fail(entered_ ? Code::ScriptException : Code::ScriptCompile, result);
    }
    return result;
}

QJSValue Realm::Apply(const char* function, const QJSValueList& arguments, Code onThrow) {
    Require(!exception, Code::InExceptionState);
    Require(!engine.isInterrupted(), Code::InDisabledState);
    // The key is the address of the text, not the text itself, so `function` must be a literal or
    // something else that stays in place unchanged.
    if (!compiled_.contains(function)) {
        QStringList thrownAt;
        const QJSValue compiled = engine.evaluate(QString("(%1)").arg(function), {}, 1, &thrownAt);
        if (!thrownAt.isEmpty()) {
            Fail(Code::ScriptCompile, compiled);
        }
        compiled_.insert(function, compiled);
    }
    // QJSValue::call() would return a thrown value like a result. This one leaves it in the
    // engine, which tells a function that returns an Error from one that throws it.
    QJSValue result = QJSManagedValue(compiled_.value(function), &engine).call(arguments);
    // Read first, because catchError() clears it. The error is caught even after an interruption,
    // so that it does not stay in the engine.
    const bool threw = engine.hasError();
    const QJSValue thrown = engine.catchError();
    Require(!engine.isInterrupted(), Code::ScriptTerminated);
    if (threw) {
        Fail(onThrow, thrown);
    }
    return result;
}

QJSValue Realm::Expose(Callback callback) {
    callbacks_.push_back(std::move(callback));
    // The index stays good because callbacks are only ever added: the constructor's two get 0 and
    // 1.
    return Apply("(realm, index) => argument => realm.invoke(index, argument)",
                 {engine.newQObject(this), static_cast<int>(callbacks_.size() - 1)});
}

QJSValue Realm::invoke(int callback, const QJSValue& argument) {
    const QScopedValueRollback depth(callbackDepth_, callbackDepth_ + 1);
    QJSValue result;
    // A copy, since the callback may add to the list.
    if (Attempt([&] { result = Callback(callbacks_[callback])(argument); }) != Code::NoError &&
        !exception) {
        exception = engine.newErrorObject(QJSValue::TypeError, "The native function failed");
    }
    // Also reached when the callback returned normally but left an exception pending. Emptying the
    // member matters: the script may catch the error and go on, and Apply() would refuse while it
    // was set.
    if (exception) {
        engine.throwError(*std::exchange(exception, std::nullopt));
    }
    return result;
}

void Realm::Fail(Code code, const QJSValue& thrown) {
    // Stays pending after the throw, until JsGetAndClearException or invoke() takes it.
    exception = thrown;
    throw Refusal{code};
}

}  // namespace ScriptHost::Hosting::Native
