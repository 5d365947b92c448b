#include <QJSEngine>
#include <QTemporaryDir>

#include <random>

#include "Figure.hpp"
#include "calculations/CalcUtils.hpp"
#include "calculations/FormulaBatch.hpp"
#include "calculations/FormulaEvaluator.hpp"
#include "model/Modes.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette::Benchmarks {
namespace {

/// The 38 indices and distinct full-size measurements, in a mode for which every cell is worked
/// out.
class Workload {
public:
    explicit Workload(std::size_t measurementCount) : records_(measurementCount) {
        const CalcUtils catalogue(true);
        for (const CalculationRecord& row : catalogue.getSystemCalculations()) {
            if (!row.Equation.isEmpty()) {
                indices_.push_back(std::make_shared<Calculation>(row));
            }
        }
        SpectrometerData data;
        data.Wavelengths = Curve([nm = 350.0]() mutable { return nm += 0.38; });
        std::uniform_real_distribution<double> percent(1, 60);
        for (MeasurementRecord& record : records_) {
            data.AdjustedValues = Curve([&] { return percent(runtime_.random()); });
            record.Mode = Modes::Absorbance;
            record.ReflectanceData = record.TransmittanceData = record.AbsorbanceData = data;
        }
    }

    /// New objects each time, of which the evaluator knows nothing.
    void Evaluate() {
        std::vector<MeasurementPtr> measurements;
        for (const MeasurementRecord& record : records_) {
            measurements.push_back(std::make_shared<Measurement>(record));
        }
        runtime_.Spawn(evaluator_.Evaluate(measurements, indices_));
        while (runtime_.dispatcher().RunNext()) {
        }
    }

    QString OneProgram() {
        QStringList formulas;
        for (const CalculationPtr& index : indices_) {
            for (const MeasurementRecord& record : records_) {
                formulas.append(evaluator_.Batch().Formula(record, index->Equation));
            }
        }
        return BatchProgram(formulas);
    }

private:
    static Samples Curve(const std::function<double()>& next) {
        std::vector<double> values(kPixelCount);
        std::ranges::generate(values, next);
        return values;
    }

    QTemporaryDir folder_;
    Runtime runtime_{folder_.path(), VirtualTime{}};
    FormulaEvaluator evaluator_{runtime_};
    std::vector<CalculationPtr> indices_;
    std::vector<MeasurementRecord> records_;
};

const Figure batch("formula-batch", 1, [] {
    Workload hundred(100);
    const QString program = hundred.OneProgram();
    QJSEngine bare;
    return TimeRatio([&] { hundred.Evaluate(); }, [&] { bare.evaluate(program); });
});

const Figure growth("formula-growth", 12, [] {
    Workload thousand(1000);
    Workload hundred(100);
    return TimeRatio([&] { thousand.Evaluate(); }, [&] { hundred.Evaluate(); });
});

}  // namespace
}  // namespace Quorvalette::Benchmarks
