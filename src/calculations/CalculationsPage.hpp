#pragma once

#include "calculations/CalculationForm.hpp"
#include "model/LazyCalculation.hpp"

namespace Quorvalette {

class CalculationList;

/// The editor of the calculations page, which changes a calculation that is listed there.
class CalculationsPage : public Quorvalette::CalculationForm {
    Q_OBJECT

public:
    CalculationsPage(Runtime& runtime, const EquationCheck& check, CalculationList& list);

    Q_INVOKABLE void edit(int row);

private:
    Task<WriteOutcome> Store() override;
    [[nodiscard]] bool IsTaken(const QString& title) const override;

    CalculationList& list_;
    LazyCalculationPtr editedCalc_;
};

}  // namespace Quorvalette
