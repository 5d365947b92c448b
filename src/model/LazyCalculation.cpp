/*
 * Loads a calculation when it is first needed. CalculationData returns what is there at once and
 * starts a load, which runs ReadRecord and then Announce. Listeners must then fetch the pointer
 * again, because loading replaces the object.
 */
#include "model/LazyCalculation.hpp"

#include "model/XmlIO.hpp"

namespace Quorvalette {
namespace {

// The cache evicts only when it already holds more, so 101 can stay.
constexpr std::size_t kCacheLimit = 100;

}  // namespace

LazyCalculation::LazyCalculation(CalculationCache& cache, QString fileName)
    : LazyItem(cache, std::move(fileName), {.cacheLimit = kCacheLimit}), cache_(cache) {}

CalculationPtr LazyCalculation::CalculationData() {
    if (!IsCached()) {
        // An evicted item keeps its old record on show while it is read again.
        if (!IsLoaded() && loadedValue_->Title.isEmpty()) {
            loadedValue_->SetTitle(kLoading);
        }
        LazyLoadValue({.cacheLimit = kCacheLimit});
    }
    return loadedValue_;
}

CalculationPtr LazyCalculation::CalculationAccess() {
    // The placeholder's title counts too.
    return loadedValue_->Title.isEmpty() ? CalculationData() : loadedValue_;
}

void LazyCalculation::SetCalculationAccess(CalculationPtr calculation) {
    loadedValue_ = std::move(calculation);
    Adopt();
}

Task<> LazyCalculation::ReadRecord() {
    auto record = co_await xml().ReadObjectFromXmlFileAsync<CalculationRecord>(
        fileName(), xml().Local().Calculations());
    // One that was set meanwhile is newer than what was read.
    if (!IsCached()) {
        loadedValue_ = std::make_shared<Calculation>(std::move(record));
    }
}

void LazyCalculation::Announce() {
    emit PropertyChanged("CalculationData");
    emit PropertyChanged("CalculationAccess");
    emit cache_.CalculationAddedToLazyList(loadedValue_);
}

}  // namespace Quorvalette
