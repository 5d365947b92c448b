#pragma once

#include <QHash>

#include <list>
#include <map>
#include <memory>
#include <span>
#include <stop_token>
#include <vector>

#include "calculations/FormulaBatch.hpp"
#include "model/Calculation.hpp"
#include "model/Measurement.hpp"
#include "runtime/Condition.hpp"
#include "runtime/Task.hpp"

namespace Quorvalette {

class Runtime;

/// One row per calculation with one value per measurement, both in the order they were given.
using CalculationResults = std::vector<std::vector<double>>;

/// Works out the values of calculations, for the bar graph and the exports alike. A cell that fails
/// or is not a number is 0 and leaves the others right; an infinite one stays infinite.
///
/// Each program holds the cells of one equation and runs in the formula engine, which keeps the
/// screen's thread free: a few programs are under way at a time while the next is being written.
class FormulaEvaluator {
public:
    /// How many programs may be under way at once.
    static constexpr std::size_t kProgramsUnderWay = 4;

    FormulaEvaluator(Runtime& runtime, FormulaEngine& engine);
    ~FormulaEvaluator();

    /// For stored measurements, whose results are kept until the equation changes. Only what is
    /// not known yet runs, and a value lost with the formula process stays unknown, reads 0 and
    /// runs again the next time. At the end each measurement's CalculationValues holds exactly
    /// these calculations but those of lost values, unless `cancellation` stopped the evaluation
    /// first: then the results are incomplete, and only what was worked out is kept.
    Task<CalculationResults> Evaluate(std::vector<MeasurementPtr> measurements,
                                      std::vector<CalculationPtr> calculations,
                                      std::stop_token cancellation = {});

    /// One value per calculation for a spectrum that keeps changing. Nothing is kept or recorded.
    Task<std::vector<double>> EvaluateLive(MeasurementPtr live,
                                           std::vector<CalculationPtr> calculations);

    /// The engine underneath, on which the editors try an equation out.
    [[nodiscard]] FormulaBatch& Batch() { return batch_; }

private:
    using ResultsByEquation = QHash<QString, double>;

    struct Cell {
        const Measurement* measurement;
        QString equation;
        double* value;  ///< Where the result goes; it stays 0 when the cell fails.
        ResultsByEquation* known = nullptr;  ///< Where it is kept, if it is.
    };

    /// One program on its way, which a spawned task completes.
    struct Flight {
        std::vector<Cell> cells;
        std::shared_ptr<std::optional<ScriptResult>> result;
    };

    Task<> WorkOut(std::span<const Cell> cells, std::stop_token cancellation);
    /// Tells where the program's outcome will be.
    Task<std::shared_ptr<std::optional<ScriptResult>>> Launch(std::vector<Cell> cells,
                                                              std::list<Flight>& underWay);
    void ApplyLanded(std::list<Flight>& underWay);
    Task<> Fly(QString program, qsizetype cells, QString equation,
               std::shared_ptr<std::optional<ScriptResult>> result);
    void Apply(const Flight& flight);
    QString Formula(const Cell& cell);

    Runtime& runtime_;
    FormulaBatch batch_;
    Condition landed_;

    // By object and not by UniqueID, which a file that was copied and altered shares with another.
    std::map<std::weak_ptr<Measurement>, ResultsByEquation, std::owner_less<>> known_;

    /// Equations that have finished a program, and may have many cells in the next.
    QSet<QString> proven_;

    /// Equations that have finished a program after that, and may have many under way at once.
    QSet<QString> trusted_;
};

}  // namespace Quorvalette
