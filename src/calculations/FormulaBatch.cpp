#include "calculations/FormulaBatch.hpp"

#include <numeric>

#include "model/Modes.hpp"
#include "runtime/Failure.hpp"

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
    measurement.AbsorbanceData = measurement.ReflectanceData = measurement.TransmittanceData = data;
    return measurement;
}

}  // namespace

QString BatchProgram(const QStringList& formulas) {
    QString program = "var results = [" + QStringList(formulas.size(), "0").join(',') + "];";
    for (qsizetype cell = 0; cell < formulas.size(); ++cell) {
        program +=
            QStringView(u"try { results[%1] = (%2); } catch (err) { results[%1] = 0; };\r\n\r\n ")
                .arg(QString::number(cell), formulas[cell]);
    }
    return program + "results.toString();";
}

FormulaBatch::FormulaBatch() {
    host_.init();
}

ScriptResult FormulaBatch::BuildJavaScriptForCalculation(
    const std::vector<MeasurementPtr>& measurements,
    const std::vector<CalculationPtr>& calculations, const std::stop_token& cancellation) {
    QStringList formulas;
    QSet<QString> equations;
    for (const CalculationPtr& calculation : calculations) {
        if (cancellation.stop_requested()) {
            break;
        }
        equations.insert(calculation->Equation);
        for (const MeasurementPtr& measurement : measurements) {
            formulas.append(Formula(*measurement, calculation->Equation));
        }
    }
    return cancellation.stop_requested() ? ScriptResult() : Run(BatchProgram(formulas), equations);
}

void FormulaBatch::PublishCalculation(const std::vector<MeasurementPtr>& measurements,
                                      const std::vector<CalculationPtr>& calculations) {
    try {
        emit StringArrived(BuildJavaScriptForCalculation(measurements, calculations).text);
    } catch (const Failure&) {
        // There is no result to tell of.
    }
}

bool FormulaBatch::ValidateFormula(const QString& formula, const Samples& wavelengths) {
    if (wavelengths.empty()) {
        return false;
    }
    try {
        Run("(" + Formula(TestMeasurement(wavelengths), formula) + ").toString();", {formula});
        return true;
    } catch (const Failure&) {
        return false;
    }
}

QString FormulaBatch::Formula(const MeasurementRecord& measurement, const QString& equation) {
    return RanAway(equation) ? "0"
                             : substitution_.ReplaceWavelengthsWithValues(measurement, equation);
}

ScriptResult FormulaBatch::Run(const QString& program, const QSet<QString>& equations) {
    ScriptResult result = host_.runScript(program);
    if (result.outcome == ScriptResult::Outcome::Interrupted && equations.size() == 1) {
        runaways_.unite(equations);
    }
    return result;
}

}  // namespace Quorvalette
