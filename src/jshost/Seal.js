// Makes the engine's shared objects unchangeable, so that programs run one after another in it
// reach nothing of each other's: every built-in and prototype, also those reachable only through
// an instance, is frozen, and the global object takes no new names. `results` is an accessor that
// no program can redefine, and each program gives it a new array first; reading it, as each cell
// does first, tells `cellStarted` that a cell begins, though at most once in 100 ms, since that
// call is slow. Returns what clears, after each program, the state that the engine keeps of its
// own: the last value of `results` and the last match of a regular expression.
(function (global, cellStarted) {
    "use strict";

    const hidden = [];
    const reach = (make) => {
        try {
            hidden.push(make());
        } catch (err) {
            // This engine has no such thing.
        }
    };
    // By source text, since an engine that lacks the syntax would refuse this whole script.
    for (const source of ["function* () {}", "async function () {}", "async function* () {}"]) {
        reach(() => Object.getPrototypeOf(Function("return " + source)()));
    }
    reach(() => Object.getPrototypeOf([][Symbol.iterator]()));
    reach(() => Object.getPrototypeOf(new Map()[Symbol.iterator]()));
    reach(() => Object.getPrototypeOf(new Set()[Symbol.iterator]()));
    reach(() => Object.getPrototypeOf(""[Symbol.iterator]()));
    reach(() => Object.getPrototypeOf("".matchAll(/x/g)));
    reach(() => Object.getPrototypeOf(Function("return (function* () {})()")()));
    reach(() => Object.getPrototypeOf(Int8Array));
    reach(() => Object.getOwnPropertyDescriptor((function () { return arguments; })(), "callee").get);
    reach(() => (function () { return arguments; })());
    // Each error has a stack of its own, through accessors that all errors share.
    reach(() => Object.getOwnPropertyDescriptor(new Error(), "stack").get);
    reach(() => Object.getOwnPropertyDescriptor(new Error(), "stack").set);

    const seen = new Set();
    const freeze = (value) => {
        if ((typeof value !== "object" && typeof value !== "function") || value === null ||
            seen.has(value)) {
            return;
        }
        seen.add(value);
        for (const key of Reflect.ownKeys(value)) {
            const property = Reflect.getOwnPropertyDescriptor(value, key);
            if (property) {
                freeze(property.value);
                freeze(property.get);
                freeze(property.set);
            }
        }
        freeze(Object.getPrototypeOf(value));
        Object.freeze(value);
    };

    const now = Date.now;
    let current;
    let told = 0;
    Object.defineProperty(global, "results", {
        get() {
            const time = now();
            if (time - told >= 100) {
                told = time;
                cellStarted();
            }
            return current;
        },
        set(value) {
            current = value;
        },
        enumerable: true,
        configurable: false,
    });
    seen.add(global);
    for (const key of Reflect.ownKeys(global)) {
        const property = Reflect.getOwnPropertyDescriptor(global, key);
        freeze(property.value);
        freeze(property.get);
        freeze(property.set);
        if (key !== "results" && property.configurable) {
            Object.defineProperty(global, key, {configurable: false});
            if ("value" in property) {
                Object.defineProperty(global, key, {writable: false});
            }
        }
    }
    freeze(Object.getPrototypeOf(global));
    for (const intrinsic of hidden) {
        freeze(intrinsic);
    }
    Object.preventExtensions(global);

    const noMatch = /(?:)/;
    return () => {
        current = undefined;
        told = 0;
        noMatch.exec("");
    };
})
