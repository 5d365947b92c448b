#pragma once

#include "model/Selection.hpp"
#include "runtime/Task.hpp"

namespace Quorvalette {

class DeviceProfile;
class FormulaBatch;

/// Letters, digits, blanks and . + - / , * ( ) only, with a digit or ")" at the end.
bool FollowsCharacterRule(const QString& equation);

/// Longer than any equation that runs.
bool IsTooLong(const QString& equation);

/// Tries out what the operator has typed, for both editors.
class EquationCheck {
public:
    EquationCheck(FormulaBatch& batch, const SelectedMeasurements& shown,
                  const DeviceProfile& device)
        : batch_(batch), shown_(shown), device_(device) {}

    /// Whether its tokens can be read on this instrument.
    [[nodiscard]] Task<bool> ValidateFormula(QString equation) const;

    /// Whether, beyond that, it is not too long, follows the character rule and the engine takes
    /// it, both as typed and for every measurement that is shown. What an equation only tried out
    /// does changes nothing for the others.
    [[nodiscard]] Task<bool> CalculationTest(QString equation) const;

private:
    FormulaBatch& batch_;
    const SelectedMeasurements& shown_;
    const DeviceProfile& device_;
};

}  // namespace Quorvalette
