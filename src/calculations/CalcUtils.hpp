#pragma once

#include <vector>

#include "model/Records.hpp"

namespace Quorvalette {

/// The catalogue of templates for a new calculation: a blank one and the published indices, on an
/// instrument that measures reflectance; then whatever the operator has made during this run.
class CalcUtils {
public:
    explicit CalcUtils(bool hasReflectance);

    [[nodiscard]] const std::vector<CalculationRecord>& getSystemCalculations() const {
        return rows_;
    }

    /// The same by category, in the order in which the categories first appear.
    [[nodiscard]] std::vector<CalculationRecord> Grouped() const;

    /// Puts the calculation last, in place of one with its title. A built-in row stays instead.
    void Offer(const CalculationRecord& calculation);

private:
    std::vector<CalculationRecord> rows_;
    std::ptrdiff_t defaultIndicesCount_ = 0;
};

}  // namespace Quorvalette
