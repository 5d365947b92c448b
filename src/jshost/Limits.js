// The engine can be interrupted between a script's steps, but not inside one built-in call, and
// spreading a huge array overruns its stack. So what makes a sequence from a number has a limit.
// And the engine's own push, unshift and splice add elements to a frozen object that is no
// array, so these refuse one, as the language says.
(function (global) {
    "use strict";

    // As a built-in method stands: neither listed nor fixed.
    const replace = (owner, name, method) => Object.defineProperty(owner, name,
        {value: method, writable: true, enumerable: false, configurable: true});

    const kLongest = 100000;

    function check(length) {
        if (length > kLongest)
            throw new RangeError("Too long");
    }

    const sequences = ["Array", "ArrayBuffer", "Int8Array", "Uint8Array", "Uint8ClampedArray",
                       "Int16Array", "Uint16Array", "Int32Array", "Uint32Array", "Float32Array",
                       "Float64Array"];
    for (const name of sequences) {
        const builtIn = global[name];
        const limited = function (...given) {
            if (given.length === 1 && typeof given[0] === "number")
                check(given[0]);
            return Reflect.construct(builtIn, given);
        };
        limited.prototype = builtIn.prototype;
        global[name] = Object.setPrototypeOf(limited, builtIn);
    }

    for (const name of ["repeat", "padStart", "padEnd"]) {
        const builtIn = String.prototype[name];
        replace(String.prototype, name, function (count, filler) {
            check(name === "repeat" ? count * Math.max(String(this).length, 1) : count);
            return builtIn.call(this, count, filler);
        });
    }

    const isFrozen = Object.isFrozen;
    const apply = Reflect.apply;
    for (const name of ["push", "unshift", "splice"]) {
        const builtIn = Array.prototype[name];
        replace(Array.prototype, name, function (...given) {
            if (isFrozen(Object(this)))
                throw new TypeError("Cannot change a frozen object");
            return apply(builtIn, this, given);
        });
    }
})
