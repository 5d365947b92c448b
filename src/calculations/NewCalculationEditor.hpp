#pragma once

#include <QVariantList>

#include "calculations/CalcUtils.hpp"
#include "calculations/CalculationForm.hpp"

namespace Quorvalette {

class CalculationList;

/// The main page's editor, which makes a calculation from a template or from nothing. Its fields
/// keep their contents from one opening to the next.
class NewCalculationEditor : public Quorvalette::CalculationForm {
    Q_OBJECT
    Q_PROPERTY(bool hasReflectance MEMBER hasReflectance_ CONSTANT)
    Q_PROPERTY(bool testCalcWorks MEMBER testCalcWorks_ NOTIFY tokensChecked)

    /// The catalogue by category: each row's title, description, category and opensGroup.
    Q_PROPERTY(QVariantList templates READ Templates NOTIFY templatesChanged)

public:
    NewCalculationEditor(Runtime& runtime, const EquationCheck& check, CalculationList& list,
                         bool hasReflectance);

    Q_INVOKABLE void open();
    Q_INVOKABLE void chooseTemplate(int row);

signals:
    void tokensChecked();
    void templatesChanged();

private:
    Task<> CheckEquation() override;
    Task<WriteOutcome> Store() override;
    [[nodiscard]] bool IsTaken(const QString& title) const override;
    [[nodiscard]] QVariantList Templates() const;

    CalculationList& list_;
    const bool hasReflectance_;
    CalcUtils catalogue_;
    std::vector<CalculationRecord> groupedSystemCalculations_;
    bool testCalcWorks_ = true;
};

}  // namespace Quorvalette
