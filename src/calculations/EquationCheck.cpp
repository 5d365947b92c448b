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

bool EquationCheck::ValidateFormula(const QString& equation) const {
    return batch_.ValidateFormula(equation, device_.Wavelengths());
}

bool EquationCheck::CalculationTest(const QString& equation) const {
    if (!FollowsCharacterRule(equation) || !ValidateFormula(equation) || batch_.RanAway(equation)) {
        return false;
    }
    const auto calculation = std::make_shared<Calculation>();
    calculation->Equation = equation;

    // A measurement without a mode leaves the equation as it was typed.
    const auto fakeMeasurement = std::make_shared<Measurement>();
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
        return std::ranges::all_of(programs, [&](const auto& measurements) {
            return batch_.BuildJavaScriptForCalculation(measurements, {calculation}).outcome ==
                   ScriptResult::Outcome::Completed;
        });
    } catch (const Failure&) {
        return false;
    }
}

}  // namespace Quorvalette
