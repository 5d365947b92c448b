/*
 * Runs the form for a new calculation: open() loads the grouped templates, chooseTemplate() copies
 * one into the form, and Store() saves what was typed. The rows refer to the list as open() last
 * built it, so a calculation offered to the catalogue can appear there at the next opening at the
 * earliest.
 */
#include "calculations/NewCalculationEditor.hpp"

#include "calculations/CalculationList.hpp"
#include "calculations/EquationCheck.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kTypingPause = 300ms;
constexpr QColor kDefaultBarColor = QColorConstants::Svg::cadetblue;

}  // namespace

NewCalculationEditor::NewCalculationEditor(Runtime& runtime, const EquationCheck& check,
                                           CalculationList& list, bool hasReflectance)
    : CalculationForm(runtime, check, kTypingPause),
      list_(list),
      hasReflectance_(hasReflectance),
      catalogue_(hasReflectance) {}

void NewCalculationEditor::open() {
    groupedSystemCalculations_ = catalogue_.Grouped();
    emit templatesChanged();

    // What was typed before is kept; only the colour is set back.
    CalculationRecord fields = Typed();
    fields.Color = kDefaultBarColor;
    Fill(fields);
    Open();
}

void NewCalculationEditor::chooseTemplate(int row) {
    if (row < 0 || row >= std::ssize(groupedSystemCalculations_)) {
        return;
    }
    CalculationRecord fields = groupedSystemCalculations_[row];
    // The blank template has no colour, and its bars could not be seen.
    if (fields.Color.alpha() == 0) {
        fields.Color = kDefaultBarColor;
    }
    Fill(fields);
}

Task<> NewCalculationEditor::CheckEquation() {
    const QString equation = Typed().Equation;
    const bool readable = co_await check().ValidateFormula(equation);
    // The text may have changed during the wait, and an answer for the old one must not be shown
    // for the new.
    if (equation != Typed().Equation) {
        co_return;
    }
    testCalcWorks_ = readable;
    emit tokensChecked();
    // An empty equation gets its token answer but no test run.
    if (!equation.isEmpty()) {
        co_await TestEquation();
    }
}

bool NewCalculationEditor::IsTaken(const QString& title) const {
    return list_.HasTitle(title);
}

Task<WriteOutcome> NewCalculationEditor::Store() {
    CalculationRecord calculation = Typed();
    calculation.IsSelectedVisiblity = Visibility::Visible;
    const WriteOutcome written = co_await list_.Save(calculation);
    // A calculation that could not be saved is not offered as a template.
    if (written) {
        catalogue_.Offer(calculation);
    }
    co_return written;
}

QVariantList NewCalculationEditor::Templates() const {
    QVariantList rows;
    // Unset at first, so the first row opens a group even with an empty category. Categories A, A,
    // B give true, false, true.
    std::optional<QString> group;
    for (const CalculationRecord& row : groupedSystemCalculations_) {
        rows.append(QVariantMap{{"title", row.Title},
                                {"description", row.Description},
                                {"category", row.Category},
                                {"opensGroup", group != row.Category}});
        group = row.Category;
    }
    return rows;
}

}  // namespace Quorvalette
