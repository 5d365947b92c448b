#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJSEngine>
#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

#include "Figure.hpp"
#include "calculations/CalcUtils.hpp"
#include "calculations/FormulaEvaluator.hpp"
#include "jshost/SealedEngine.hpp"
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

/// Engines of their own, each on its own thread, among which programs are shared out as the
/// application shares them among its processes.
class BareEngines {
public:
    explicit BareEngines(int count) {
        for (int index = 0; index < count; ++index) {
            threads_.emplace_back(
                [this, index](const std::stop_token& stop) { Serve(index, stop); });
        }
    }

    ~BareEngines() {
        {
            const std::scoped_lock lock(mutex_);
            for (std::jthread& thread : threads_) {
                thread.request_stop();
            }
        }
        changed_.notify_all();
    }

    /// Runs every program once and waits until all have run.
    void Run(const QStringList& programs) {
        std::unique_lock lock(mutex_);
        programs_ = &programs;
        next_ = 0;
        done_ = 0;
        changed_.notify_all();
        changed_.wait(lock, [&] { return done_ == programs.size(); });
        programs_ = nullptr;
    }

private:
    void Serve(int, const std::stop_token& stop) {
        QJSEngine engine;
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, stop, [&] { return programs_ && next_ < programs_->size(); });
            if (stop.stop_requested()) {
                return;
            }
            const QString& program = (*programs_)[next_++];
            lock.unlock();
            engine.evaluate(program);
            lock.lock();
            if (++done_ == programs_->size()) {
                changed_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable_any changed_;
    const QStringList* programs_ = nullptr;
    qsizetype next_ = 0;
    qsizetype done_ = 0;
    std::vector<std::jthread> threads_;
};

// Against as many bare engines as the application has formula processes.
const Figure cells("formula-cells", 2, [] {
    Workload hundred(100);
    hundred.Evaluate();
    const QStringList programs = hundred.Programs();
    BareEngines bare(LinuxFormulaEngine::kProcesses);
    return TimeRatio([&] { hundred.Evaluate(); }, [&] { bare.Run(programs); });
});

const Figure growth("formula-growth", 12, [] {
    Workload thousand(1000);
    Workload hundred(100);
    return TimeRatio([&] { thousand.Evaluate(); }, [&] { hundred.Evaluate(); });
});

/// An equation of the longest length that runs, made of tokens, so that its substitution is as
/// long as any can be.
QString LongestEquation() {
    QString equation = "R700";
    for (int nm = 701; equation.size() + 7 <= kLongestEquation; ++nm) {
        equation += QString(" + R%1").arg(nm);
    }
    return equation;
}

// The longest time that the screen's thread is held, in frames: with a runaway among the indices,
// and with an equation of the longest length.
const Figure stall("formula-stall", 3, [] {
    Workload runaway(100, {"(() => { for (;;); })()"});
    Workload longest(500, {LongestEquation()});
    double worst = 0;
    for (Workload* workload : {&runaway, &longest}) {
        std::vector<double> held;
        for (int round = 0; round < 3; ++round) {
            workload->Forget();
            held.push_back(workload->Evaluate());
        }
        worst = std::max(worst, Median(held));
    }
    return worst / kFrame;
});

// The bars' first fill with a runaway that behaves on its one-cell probe, against that without it
// and the runaway's own bound: its cell's second, and the time by which a cell may tell its start
// late. So the figure is what the runaway costs beyond what no engine could spare.
const Figure hostile("formula-hostile", 1.2, [] {
    Workload sly(500, {"results.length > 1 ? Array.prototype.includes.call({length: 2**32 - 1}, 1) "
                       ": R700"});
    Workload plain(500);
    const auto fill = [](Workload& workload) {
        workload.Forget();
        QElapsedTimer timer;
        timer.start();
        workload.Evaluate();
        return static_cast<double>(timer.nsecsElapsed()) / 1e9;
    };
    const double bound = std::chrono::duration<double>(ScriptHost::SealedEngine::kTimePerCell +
                                                       ScriptHost::SealedEngine::kQuietStart)
                             .count();
    fill(sly);
    fill(plain);
    std::vector<double> runaway;
    std::vector<double> honest;
    for (int round = 0; round < 5; ++round) {
        runaway.push_back(fill(sly));
        honest.push_back(fill(plain));
    }
    return Median(runaway) / (Median(honest) + bound);
});

}  // namespace
}  // namespace Quorvalette::Benchmarks
