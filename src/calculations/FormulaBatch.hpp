#pragma once

#include <QObject>
#include <QSet>

#include <stop_token>

#include "calculations/Substitution.hpp"
#include "jshost/ScriptHost.hpp"
#include "model/Calculation.hpp"
#include "model/Measurement.hpp"

namespace Quorvalette {

using ScriptHost::ScriptResult;

/// The engine's compile time grows faster than the program, so many small ones beat one large.
inline constexpr std::size_t kCellsPerProgram = 64;

/// The program that works out each formula in a guarded cell and ends with the values as one text,
/// joined by commas.
QString BatchProgram(const QStringList& formulas);

/// Runs equations for measurements, many in one program.
class FormulaBatch : public QObject {
    Q_OBJECT

public:
    FormulaBatch();

    /// One cell per pair, calculation by calculation; an empty text when cancelled. A syntax error
    /// in any cell spoils the whole result. Throws Failure when a substitution fails.
    ScriptResult BuildJavaScriptForCalculation(const std::vector<MeasurementPtr>& measurements,
                                               const std::vector<CalculationPtr>& calculations,
                                               const std::stop_token& cancellation = {});

    /// The same for whoever listens to StringArrived, which a failure leaves out.
    void PublishCalculation(const std::vector<MeasurementPtr>& measurements,
                            const std::vector<CalculationPtr>& calculations);

    /// Whether the formula's tokens can be replaced on this wavelength table. Its syntax is no part
    /// of the answer.
    bool ValidateFormula(const QString& formula, const Samples& wavelengths);

    /// The text of one cell. Throws Failure when the substitution fails.
    QString Formula(const MeasurementRecord& measurement, const QString& equation);

    /// Runs a program made from `equations`. One that alone uses up the time has run away.
    ScriptResult Run(const QString& program, const QSet<QString>& equations);

    /// Such an equation is never run again: its cells read 0.
    [[nodiscard]] bool RanAway(const QString& equation) const {
        return runaways_.contains(equation);
    }

signals:
    void StringArrived(const QString& result);

private:
    ScriptHost::ScriptHost host_;
    Substitution substitution_;
    QSet<QString> runaways_;
};

}  // namespace Quorvalette
