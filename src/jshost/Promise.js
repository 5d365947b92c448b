// The engine's own Promise continues from the application's event loop, where no time limit could
// stop it. This one hands each continuation to the host instead.
(function (global, enqueue) {
    "use strict";

    // Not a WeakMap, which crashes this engine when it is collected under load.
    const kState = Symbol("state");

    function settle(state, fulfilled, value) {
        Object.assign(state, { settled: true, fulfilled, value });
        state.reactions.splice(0).forEach(reaction => enqueue(reaction));
    }

    function adopt(state, value) {
        const then = Object(value) === value ? value.then : undefined;
        if (then && value[kState] === state)
            throw new TypeError("A promise cannot wait for itself");
        if (typeof then === "function")
            enqueue(() => execute(state, then.bind(value)));
        else
            settle(state, true, value);
    }

    function execute(state, executor) {
        let decided = false;
        const once = decide => value => {
            if (decided)
                return;
            decided = true;
            try { decide(value); } catch (error) { settle(state, false, error); }
        };
        const reject = once(reason => settle(state, false, reason));
        try { executor(once(value => adopt(state, value)), reject); } catch (error) { reject(error); }
    }

    class Promise {
        constructor(executor) {
            if (typeof executor !== "function")
                throw new TypeError("A promise needs a function");
            this[kState] = { settled: false, reactions: [] };
            execute(this[kState], executor);
        }

        then(onFulfilled, onRejected) {
            const state = this[kState];
            return new Promise((resolve, reject) => {
                const react = () => {
                    const handler = state.fulfilled ? onFulfilled : onRejected;
                    if (typeof handler !== "function")
                        return (state.fulfilled ? resolve : reject)(state.value);
                    try { resolve(handler(state.value)); } catch (error) { reject(error); }
                };
                if (state.settled)
                    enqueue(react);
                else
                    state.reactions.push(react);
            });
        }

        catch(onRejected) { return this.then(undefined, onRejected); }

        static resolve(value) {
            return value instanceof Promise ? value : new Promise(resolve => resolve(value));
        }

        static reject(reason) { return new Promise((resolve, reject) => reject(reason)); }

        static race(items) {
            return new Promise((resolve, reject) =>
                Array.from(items).forEach(item => Promise.resolve(item).then(resolve, reject)));
        }

        static all(items) {
            return new Promise((resolve, reject) => {
                const values = Array.from(items);
                let open = values.length;
                values.forEach((item, index) => Promise.resolve(item).then(value => {
                    values[index] = value;
                    if (--open === 0)
                        resolve(values);
                }, reject));
                if (open === 0)
                    resolve(values);
            });
        }
    }

    global.Promise = Promise;
})
