#pragma once

#include <QHash>
#include <QJSEngine>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "jshost/Native.hpp"

namespace ScriptHost::Hosting::Native {

/// Ends an entry point with a code. It never leaves the binding.
struct Refusal {
    Code code;
};

inline void Require(bool condition, Code otherwise = Code::InvalidArgument) {
    if (!condition) {
        throw Refusal{otherwise};
    }
}

/// What a context handle stands for: one QJSEngine, and the values of it that have handles.
class Realm : public QObject {
    Q_OBJECT

public:
    struct Held {
        QJSValue value;
        unsigned references = 0;
        QString characters;  ///< Keeps alive what JsStringToPointer handed out.
    };

    struct External {
        QJSValue object;
        IntPtr data;
        JavaScriptObjectFinalizeCallback finalize;
    };

    using Callback = std::function<QJSValue(const QJSValue& argument)>;

    explicit Realm(JavaScriptRuntime owner);
    ~Realm() override;

    /// The calling thread's current context, or null.
    static Realm*& Current();

    Value Hold(const QJSValue& value);
    Held& Find(Value handle);
    void DropUnreferenced();

    PropertyId Intern(const QJSValue& key);
    [[nodiscard]] QJSValue Key(PropertyId id) const;

    QJSValue Run(const QString& script, const QString& sourceUrl);

    /// Calls the function whose source is the literal `function`, which is compiled only once.
    QJSValue Apply(const char* function, const QJSValueList& arguments,
                   Code onThrow = Code::ScriptException);

    /// A script function of one argument that calls into C++ and gives nothing else away.
    QJSValue Expose(Callback callback);
    Q_INVOKABLE QJSValue invoke(int callback, const QJSValue& argument);

    [[nodiscard]] bool IsRunning() const { return callbackDepth_ > 0; }

    const JavaScriptRuntime runtime;
    QJSEngine engine;
    std::optional<QJSValue> exception;
    std::vector<External> externals;
    std::function<void(Value task)> continuePromise;
    IntPtr data = 0;
    unsigned references = 0;

private:
    /// The global function that a script calls first, which no script needs to know.
    static constexpr auto kEntry = "__entered";

    [[noreturn]] void Fail(Code code, const QJSValue& thrown);

    std::unordered_map<IntPtr, Held> held_;
    std::vector<QJSValue> keys_;
    QHash<const void*, QJSValue> compiled_;
    std::vector<Callback> callbacks_;
    int callbackDepth_ = 0;
    bool entered_ = false;
};

/// Runs the body of an entry point and turns its refusal into the code.
template <typename Body>
Code Attempt(Body body) {
    try {
        body();
        return Code::NoError;
    } catch (const Refusal& refusal) {
        return refusal.code;
    }
}

/// The same for a body that needs the current context, in whatever state.
template <typename Body>
Code WithRealm(Body body) {
    return Attempt([&] {
        Require(Realm::Current() != nullptr, Code::NoCurrentContext);
        body(*Realm::Current());
    });
}

}  // namespace ScriptHost::Hosting::Native
