/*
 * Turns runtime and context handles back into the objects whose addresses they are, and refuses
 * callers on the wrong thread. A Machine owns its Realms, so a context handle is good only until
 * its runtime is disposed of. FromAnyThread() leaves out the thread check for SetDisabled(), which
 * may be called while the owning thread runs a script.
 */
#pragma once

// What a runtime handle stands for, shared by the files of entry points.

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "jshost/Realm.hpp"

namespace ScriptHost::Hosting::Native::Runtimes {

using Attributes = JavaScriptRuntimeAttributes;

/// What a runtime handle stands for.
struct Machine {
    Attributes attributes = Attributes::None;
    std::thread::id thread = std::this_thread::get_id();

    std::mutex mutex;  ///< Another thread may disable execution.
    bool disabled = false;
    // Held by pointer, so that a Realm keeps its address, and with it its handle, as the list
    // grows.
    std::vector<std::unique_ptr<Realm>> realms;
};

inline Machine& FromAnyThread(JavaScriptRuntime runtime) {
    Require(runtime.IsValid());
    return *reinterpret_cast<Machine*>(runtime.handle);
}

inline Machine& Resolve(JavaScriptRuntime runtime) {
    Machine& machine = FromAnyThread(runtime);
    Require(machine.thread == std::this_thread::get_id(), Code::WrongThread);
    return machine;
}

inline Realm& Resolve(JavaScriptContext context) {
    Require(context.IsValid());
    Realm& realm = *reinterpret_cast<Realm*>(context.reference);
    Resolve(realm.runtime);
    return realm;
}

inline JavaScriptContext HandleOf(Realm* realm) {
    return {reinterpret_cast<IntPtr>(realm)};
}

inline Code SetDisabled(JavaScriptRuntime runtime, bool disabled) {
    return Attempt([&] {
        Machine& machine = FromAnyThread(runtime);
        Require(!disabled || HasFlag(machine.attributes, Attributes::AllowScriptInterrupt),
                Code::CannotDisableExecution);
        const std::scoped_lock lock(machine.mutex);
        machine.disabled = disabled;
        // The flag interrupts nothing by itself; it only makes JsCreateContext refuse. The lock
        // keeps that call from adding a realm that this loop would miss.
        for (const auto& realm : machine.realms) {
            realm->engine.setInterrupted(disabled);
        }
    });
}

inline Code ExposeNothing() {
    return WithRealm([](Realm&) {});
}

}  // namespace ScriptHost::Hosting::Native::Runtimes
