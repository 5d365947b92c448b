#pragma once

#include <QtGlobal>

#include <chrono>
#include <initializer_list>
#include <random>

namespace Quorvalette::Testing {

/// Chance that a seed repeats with any standard library, which its distributions do not promise.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    [[nodiscard]] int Below(qsizetype limit) { return static_cast<int>(engine_() % limit); }
    [[nodiscard]] bool OneIn(int count) { return Below(count) == 0; }

    template <typename T>
    [[nodiscard]] T Pick(std::initializer_list<T> choices) {
        return std::data(choices)[Below(std::ssize(choices))];
    }

    /// Up to four seconds, and as often very short as long.
    [[nodiscard]] std::chrono::milliseconds Moment() {
        return std::chrono::milliseconds(Below(Pick({1, 30, 300, 1500, 4000})));
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace Quorvalette::Testing
