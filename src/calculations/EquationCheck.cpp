/*
 * Judges a typed equation at two depths. ValidateFormula() asks whether its tokens can be
 * replaced, while CalculationTest() puts the quick text rules first and then runs it on a blank
 * measurement and on the shown ones. What a run reveals, such as a runaway, is remembered by the
 * batch.
 */
#include "calculations/EquationCheck.hpp"

#include "calculations/FormulaBatch.hpp"
#include "model/DeviceProfile.hpp"
#include "model/Modes.hpp"
#include "runtime/Failure.hpp"

namespace Quorvalette {

bool FollowsCharacterRule(const QString& equation) {
    const auto isAllowed = [](QChar c) {
        return c.isLetter() || c.isDigit() || c.isSpace() || QStringView(u".+-/,*()").contains(c);
    };
    return !equation.isEmpty() && std::ranges::all_of(equation, isAllowed) &&
           (equation.back().isDigit() || equation.back() == ')');
}

bool IsTooLong(const QString& equation) {
    return equation.size() > kLongestEquation;
}

Task<bool> EquationCheck::ValidateFormula(QString equation) const {
    co_return co_await batch_.ValidateFormula(std::move(equation), device_.Wavelengths());
}

Task<bool> EquationCheck::CalculationTest(QString equation) const {
    // The order counts: an overlong text stops before Refuses(), which would log it, and Refuses()
    // follows ValidateFormula(), whose run may be the one that marks the equation as a runaway.
    if (IsTooLong(equation) || !FollowsCharacterRule(equation) ||
        !co_await ValidateFormula(equation) || batch_.Refuses(equation)) {
        co_return false;
    }
    const auto calculation = std::make_shared<Calculation>();
    calculation->Equation = equation;

    // A measurement without a mode leaves the equation as it was typed.
    const auto fakeMeasurement = std::make_shared<Measurement>();
    // The blank measurement takes one place: 100 shown ones, none in scope mode, give programs of
    // 64 and 37 cells.
    std::vector<std::vector<MeasurementPtr>> programs{{fakeMeasurement}};
    for (const MeasurementPtr& measurement : shown_.Items()) {
        if (programs.back().size() == kCellsPerProgram) {
            programs.emplace_back();
        }
        if (measurement->Mode != Modes::Scope) {
            programs.back().push_back(measurement);
        }
    }
    try {
        for (std::vector<MeasurementPtr>& measurements : programs) {
            const ScriptResult result = co_await batch_.BuildJavaScriptForCalculation(
                std::move(measurements), {calculation});
            if (result.outcome != ScriptResult::Outcome::Completed) {
                co_return false;
            }
        }
    } catch (const Failure&) {
        co_return false;
    }
    co_return true;
}

}  // namespace Quorvalette
