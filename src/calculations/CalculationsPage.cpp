/*
 * Edits a calculation that is already listed. A successful edit() remembers its entry, against
 * which the title check and the save then work, and Store() dereferences it, so edit() must come
 * first.
 */
#include "calculations/CalculationsPage.hpp"

#include "calculations/CalculationList.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kTypingPause = 1s;

}  // namespace

CalculationsPage::CalculationsPage(Runtime& runtime, const EquationCheck& check,
                                   CalculationList& list)
    : CalculationForm(runtime, check, kTypingPause), list_(list) {}

void CalculationsPage::edit(int row) {
    // Without a loaded entry the earlier one stays.
    if (const LazyCalculationPtr entry = list_.LoadedEntry(row)) {
        editedCalc_ = entry;
        Fill(*entry->CalculationAccess());
        Open();
    }
}

bool CalculationsPage::IsTaken(const QString& title) const {
    return list_.HasTitle(title, editedCalc_);
}

Task<WriteOutcome> CalculationsPage::Store() {
    return list_.Save(Typed(*editedCalc_->CalculationAccess()), editedCalc_);
}

}  // namespace Quorvalette
