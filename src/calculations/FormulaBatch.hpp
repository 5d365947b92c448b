#pragma once

#include <QObject>
#include <QSet>

#include <stop_token>

#include "calculations/Substitution.hpp"
#include "model/Calculation.hpp"
#include "model/Measurement.hpp"
#include "platform/FormulaEngine.hpp"

namespace Quorvalette {

class Runtime;

/// The engine's compile time grows faster than the program, so many small ones beat one large.
inline constexpr std::size_t kCellsPerProgram = 64;

/// The longest equation that runs: many times the longest index, and short enough for every step
/// of its way to be quick.
inline constexpr qsizetype kLongestEquation = 1000;

/// The program that works out each formula in a guarded cell and ends with the values as one text,
/// joined by commas.
QString BatchProgram(const QStringList& formulas);

/// Runs equations for measurements. Each program holds the cells of one equation and runs in the
/// formula engine, where no formula reaches another's results, globals or built-ins.
class FormulaBatch : public QObject {
    Q_OBJECT

public:
    FormulaBatch(Runtime& runtime, FormulaEngine& engine);

    /// One cell per pair, calculation by calculation, and the values joined by commas; an empty
    /// text when cancelled. The first program that does not complete gives the whole result.
    /// Throws Failure when a substitution fails, before anything runs.
    Task<ScriptResult> BuildJavaScriptForCalculation(std::vector<MeasurementPtr> measurements,
                                                     std::vector<CalculationPtr> calculations,
                                                     std::stop_token cancellation = {});

    /// The same for whoever listens to StringArrived, which a failure leaves out.
    Task<> PublishCalculation(std::vector<MeasurementPtr> measurements,
                              std::vector<CalculationPtr> calculations);

    /// Whether the formula's tokens can be replaced on this wavelength table. Its syntax is no part
    /// of the answer.
    Task<bool> ValidateFormula(QString formula, Samples wavelengths);

    /// The text of one cell; "0" for an equation that is refused. Throws Failure when the
    /// substitution fails.
    QString Formula(const MeasurementRecord& measurement, const QString& equation);

    /// Runs a program of `cells` cells made from `equation` alone. One that breaks a bound itself
    /// has run away, which is logged once and says which bound. A reply longer than its cells can
    /// fill is a failure. A program lost with its process is logged each time.
    Task<ScriptResult> Run(QString program, qsizetype cells, QString equation);

    /// Whether the equation is never run, and its cells read 0: it ran away, or is longer than
    /// kLongestEquation, which is logged the first time.
    bool Refuses(const QString& equation);

signals:
    void StringArrived(const QString& result);

private:
    Runtime& runtime_;
    FormulaEngine& engine_;
    Substitution substitution_;
    QSet<QString> runaways_;
    QSet<QString> tooLong_;
    bool unsealedLogged_ = false;
};

}  // namespace Quorvalette
