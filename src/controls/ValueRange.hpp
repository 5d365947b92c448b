#pragma once

namespace Quorvalette {

/// What a range selector selects, and the rules by which one of its ends moves.
struct ValueRange {
    static constexpr double kSmallestGap = 130;

    /// The end stays inside `limits` and pushes the other one ahead, as far as that can go. Limits
    /// that are narrower than the smallest gap are selected whole.
    [[nodiscard]] ValueRange WithMin(double value, ValueRange limits) const;
    [[nodiscard]] ValueRange WithMax(double value, ValueRange limits) const;

    [[nodiscard]] double Span() const { return max - min; }
    bool operator==(const ValueRange&) const = default;

    double min = 0;
    double max = 0;
};

}  // namespace Quorvalette
