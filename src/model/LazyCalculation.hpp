#pragma once

#include "model/Calculation.hpp"
#include "model/LazyItem.hpp"

namespace Quorvalette {

/// What all LazyCalculation items share.
class CalculationCache : public LazyCache {
    Q_OBJECT

public:
    using LazyCache::LazyCache;

signals:
    /// A load has ended; after a failed one this is the placeholder.
    void CalculationAddedToLazyList(const Quorvalette::CalculationPtr& calculation);
};

/// One file of the calculation folder. A load raises "CalculationData" and "CalculationAccess".
class LazyCalculation final : public LazyItem {
public:
    LazyCalculation(CalculationCache& cache, QString fileName);

    /// Starts a background load unless the calculation is cached. Until the first load has ended
    /// this is a placeholder titled "Loading...".
    CalculationPtr CalculationData();

    /// The same, but only the first call starts a load.
    CalculationPtr CalculationAccess();

    /// Takes a calculation that has just been written to the file, and announces it like a load.
    void SetCalculationAccess(CalculationPtr calculation);

private:
    Task<> ReadRecord() override;
    [[nodiscard]] bool IsShown() const override { return loadedValue_->IsSelected(); }
    void Announce() override;

    CalculationCache& cache_;
    CalculationPtr loadedValue_ = std::make_shared<Calculation>();
};

using LazyCalculationPtr = std::shared_ptr<LazyCalculation>;

}  // namespace Quorvalette
