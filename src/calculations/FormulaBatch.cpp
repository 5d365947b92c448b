/*
 * Turns equations into script programs and runs them. Formula() puts a measurement's values into
 * the equation, BatchProgram() wraps such texts in cells, and Run() hands a program to the engine.
 * Run() also notes equations that ran away; Refuses() looks them up, and Formula() then yields "0"
 * in their place. Nothing is taken out of that set, so a refusal lasts as long as the object.
 */
#include "calculations/FormulaBatch.hpp"

#include <numeric>

#include "model/Modes.hpp"
#include "platform/FormulaWire.hpp"
#include "runtime/Failure.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Trace.hpp"

namespace Quorvalette {
namespace {

/// Every spectrum reads 1, 2, 3 and so on; the mode is one that needs no letter in the formula.
MeasurementRecord TestMeasurement(const Samples& wavelengths) {
    std::vector<double> ramp(wavelengths.size());
    std::iota(ramp.begin(), ramp.end(), 1);
    SpectrometerData data;
    data.Wavelengths = wavelengths;
    data.AdjustedValues = data.Values = std::move(ramp);

    MeasurementRecord measurement;
    measurement.Mode = Modes::Absorbance;
    // All three hold the same data, so it makes no difference which of them a formula reads.
    measurement.AbsorbanceData = measurement.ReflectanceData = measurement.TransmittanceData = data;
    return measurement;
}

const char* NameOf(ScriptResult::Outcome outcome) {
    switch (outcome) {
        case ScriptResult::Outcome::Completed:
            return "completed";
        case ScriptResult::Outcome::SyntaxError:
            return "refused";
        case ScriptResult::Outcome::Failed:
            return "failed";
        case ScriptResult::Outcome::Interrupted:
            return "out of time";
        case ScriptResult::Outcome::Exhausted:
            return "out of memory";
        case ScriptResult::Outcome::Overflowed:
            return "out of stack";
        case ScriptResult::Outcome::Unsealed:
            return "not sealed";
        case ScriptResult::Outcome::Lost:
            return "lost with its process";
    }
    return "";
}

/// Which bound a formula broke, for the log.
const char* BoundOf(ScriptResult::Outcome outcome) {
    switch (outcome) {
        case ScriptResult::Outcome::Exhausted:
            return "took too much memory";
        case ScriptResult::Outcome::Overflowed:
            return "overflowed the stack";
        // Run() comes here only when RanAway() holds. A further outcome that counts as running
        // away needs its own case, or the log blames the time.
        default:
            return "took too much processor time";
    }
}

/// Enough of a long text to know it by.
QString Beginning(const QString& text) {
    constexpr qsizetype kShown = 80;
    // A text of 80 characters stays whole; one of 81 loses its last and gains the ellipsis.
    return text.size() > kShown ? text.left(kShown) + "…" : text;
}

}  // namespace

// The formulas "1+1" and "nothing.x" give "2,0": an exception leaves 0 in its own cell. A syntax
// error is met before the script starts, so there the guards do not help and the whole program
// fails.
QString BatchProgram(const QStringList& formulas) {
    QString program = "var results = [" + QStringList(formulas.size(), "0").join(',') + "];";
    for (qsizetype cell = 0; cell < formulas.size(); ++cell) {
        // Both arguments are filled in at one pass, so a "%1" inside a formula would not be taken
        // for a placeholder.
        program +=
            QStringView(u"try { results[%1] = (%2); } catch (err) { results[%1] = 0; };\r\n\r\n ")
                .arg(QString::number(cell), formulas[cell]);
    }
    return program + "results.toString();";
}

FormulaBatch::FormulaBatch(Runtime& runtime, FormulaEngine& engine)
    : runtime_(runtime), engine_(engine) {}

Task<ScriptResult> FormulaBatch::BuildJavaScriptForCalculation(
    std::vector<MeasurementPtr> measurements, std::vector<CalculationPtr> calculations,
    std::stop_token cancellation) {
    // Two calculations and three measurements make two programs of three cells. Cancellation is
    // looked at while the formulas are written, once per calculation, and no more once the
    // programs run.
    std::vector<QStringList> programs;
    for (const CalculationPtr& calculation : calculations) {
        if (cancellation.stop_requested()) {
            co_return ScriptResult();
        }
        programs.emplace_back();
        for (const MeasurementPtr& measurement : measurements) {
            programs.back().append(Formula(*measurement, calculation->Equation));
        }
    }
    QStringList texts;
    for (std::size_t index = 0; index < programs.size(); ++index) {
        ScriptResult result = co_await Run(BatchProgram(programs[index]), programs[index].size(),
                                           calculations[index]->Equation);
        if (result.outcome != ScriptResult::Outcome::Completed) {
            co_return result;
        }
        texts.append(result.text);
    }
    // Without measurements each program gives an empty text, and joining three of those would
    // yield ",,", which reads like values.
    co_return ScriptResult{ScriptResult::Outcome::Completed,
                           measurements.empty() ? QString() : texts.join(',')};
}

Task<> FormulaBatch::PublishCalculation(std::vector<MeasurementPtr> measurements,
                                        std::vector<CalculationPtr> calculations) {
    try {
        const ScriptResult result = co_await BuildJavaScriptForCalculation(std::move(measurements),
                                                                           std::move(calculations));
        emit StringArrived(result.text);
    } catch (const Failure&) {
        // There is no result to tell of.
    }
}

Task<bool> FormulaBatch::ValidateFormula(QString formula, Samples wavelengths) {
    if (wavelengths.empty() || formula.size() > kLongestEquation) {
        co_return false;
    }
    QString program;
    try {
        // One bare expression without a guard, unlike the cells of BatchProgram().
        program = "(" + Formula(TestMeasurement(wavelengths), formula) + ").toString();";
    } catch (const Failure&) {
        co_return false;
    }
    // The outcome does not change the answer, but the run is needed: it lets Run() note a runaway,
    // which a caller then learns from Refuses().
    co_await Run(program, 1, formula);
    co_return true;
}

QString FormulaBatch::Formula(const MeasurementRecord& measurement, const QString& equation) {
    return Refuses(equation) ? "0"
                             : substitution_.ReplaceWavelengthsWithValues(measurement, equation);
}

bool FormulaBatch::Refuses(const QString& equation) {
    // A text of exactly 1000 characters may still run, and is refused only after it ran away. One
    // of 1001 is refused untried; the set of long texts merely keeps the log to one entry for
    // each.
    if (equation.size() <= kLongestEquation) {
        return runaways_.contains(equation);
    }
    if (!tooLong_.contains(equation)) {
        tooLong_.insert(equation);
        runtime_.log().ExceptionLogging(QString("A formula of %1 characters is too long to run: %2")
                                            .arg(equation.size())
                                            .arg(Beginning(equation)));
    }
    return true;
}

Task<ScriptResult> FormulaBatch::Run(QString program, qsizetype cells, QString equation) {
    ScriptResult result = co_await engine_.Run(std::move(program), cells, equation);
    qCDebug(TraceFormulas).noquote() << "program of" << cells << "cells of" << Beginning(equation)
                                     << ":" << NameOf(result.outcome);
    // This stands before the tests below, so that they see the replaced outcome and not the
    // engine's.
    if (result.text.size() > FormulaWire::LongestReply(cells)) {
        result = {ScriptResult::Outcome::Failed, "the result is too long"};
    }
    // Several programs of one equation can be in the engine together, so a second runaway may
    // arrive after the first was noted.
    if (result.RanAway() && !runaways_.contains(equation)) {
        runaways_.insert(equation);
        runtime_.log().ExceptionLogging(
            QString("A formula %1: %2").arg(BoundOf(result.outcome), Beginning(equation)));
    }
    // The equation is not added to the runaways, so it may run again.
    if (result.outcome == ScriptResult::Outcome::Lost) {
        runtime_.log().ExceptionLogging(
            QString("%1 again; %2 values of a formula stay unknown and are worked out later: %3")
                .arg(result.text)
                .arg(cells)
                .arg(Beginning(equation)));
    }
    // The exchange is reached only for an unsealed outcome, so the flag turns with the first of
    // those and later ones stay out of the log.
    if (result.outcome == ScriptResult::Outcome::Unsealed &&
        !std::exchange(unsealedLogged_, true)) {
        runtime_.log().ExceptionLogging("The formula engine could not be sealed: formulas read 0.");
    }
    co_return result;
}

}  // namespace Quorvalette
