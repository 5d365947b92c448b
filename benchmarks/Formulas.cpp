#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJSEngine>
#include <QTemporaryDir>

#include <random>

#include "Figure.hpp"
#include "calculations/CalcUtils.hpp"
#include "calculations/FormulaEvaluator.hpp"
#include "model/Modes.hpp"
#include "platform/linux/LinuxFormulaEngine.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette::Benchmarks {
namespace {

constexpr double kFrame = 1.0 / 60;

/// The 38 indices and distinct full-size measurements, in a mode for which every cell is worked
/// out, evaluated by the application on the real clock in its formula processes.
class Workload {
public:
    explicit Workload(std::size_t measurementCount, const QStringList& extra = {})
        : records_(measurementCount) {
        const CalcUtils catalogue(true);
        for (const CalculationRecord& row : catalogue.getSystemCalculations()) {
            if (!row.Equation.isEmpty()) {
                indices_.push_back(std::make_shared<Calculation>(row));
            }
        }
        for (const QString& equation : extra) {
            indices_.push_back(
                std::make_shared<Calculation>(CalculationRecord{.Equation = equation}));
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

    ~Workload() { runtime_.ShutDown(); }

    /// New objects each time, of which the evaluator knows nothing. Tells the longest time that
    /// the thread was busy without a break, in seconds.
    double Evaluate() {
        std::vector<MeasurementPtr> measurements;
        for (const MeasurementRecord& record : records_) {
            measurements.push_back(std::make_shared<Measurement>(record));
        }
        double longest = 0;
        QElapsedTimer busy;
        busy.start();
        auto evaluation = evaluator_->Evaluate(measurements, indices_);
        longest = static_cast<double>(busy.nsecsElapsed()) / 1e9;
        while (!evaluation.isReady()) {
            busy.restart();
            QCoreApplication::processEvents();
            longest = std::max(longest, static_cast<double>(busy.nsecsElapsed()) / 1e9);
        }
        return longest;
    }

    /// Forgets which equations have run and which ran away.
    void Forget() {
        evaluator_.reset();
        evaluator_ = std::make_unique<FormulaEvaluator>(runtime_, engine_);
    }

    /// The programs that the application runs, of the same sizes, for a bare engine.
    [[nodiscard]] QStringList Programs() {
        QStringList programs;
        for (const CalculationPtr& index : indices_) {
            QStringList formulas;
            for (const MeasurementRecord& record : records_) {
                if (formulas.size() == kCellsPerProgram) {
                    programs.append(BatchProgram(std::exchange(formulas, {})));
                }
                formulas.append(evaluator_->Batch().Formula(record, index->Equation));
            }
            programs.append(BatchProgram(formulas));
        }
        return programs;
    }

private:
    static Samples Curve(const std::function<double()>& next) {
        std::vector<double> values(kPixelCount);
        std::ranges::generate(values, next);
        return values;
    }

    QTemporaryDir folder_;
    Runtime runtime_{folder_.path()};
    LinuxFormulaEngine engine_{runtime_, LinuxFormulaEngine::Locate()};
    std::unique_ptr<FormulaEvaluator> evaluator_ =
        std::make_unique<FormulaEvaluator>(runtime_, engine_);
    std::vector<CalculationPtr> indices_;
    std::vector<MeasurementRecord> records_;
};

const Figure cells("formula-cells", 1.5, [] {
    Workload hundred(100);
    hundred.Evaluate();
    const QStringList programs = hundred.Programs();
    QJSEngine bare;
    return TimeRatio([&] { hundred.Evaluate(); },
                     [&] {
                         for (const QString& program : programs) {
                             bare.evaluate(program);
                         }
                     });
});

const Figure growth("formula-growth", 12, [] {
    Workload thousand(1000);
    Workload hundred(100);
    return TimeRatio([&] { thousand.Evaluate(); }, [&] { hundred.Evaluate(); });
});

const Figure stall("formula-stall", 3, [] {
    Workload hundred(100, {"(() => { for (;;); })()"});
    std::vector<double> longest;
    for (int round = 0; round < 3; ++round) {
        hundred.Forget();
        longest.push_back(hundred.Evaluate());
    }
    return Median(longest) / kFrame;
});

}  // namespace
}  // namespace Quorvalette::Benchmarks
