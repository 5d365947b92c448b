#pragma once

#include <QHash>

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "model/Calculation.hpp"
#include "model/Measurement.hpp"
#include "runtime/Task.hpp"

namespace Quorvalette {

class FormulaBatch;
class Runtime;

/// One row per calculation with one value per measurement, both in the order they were given.
using CalculationResults = std::vector<std::vector<double>>;

/// Works out the values of calculations, for the bar graph and the exports alike. A cell that fails
/// or is not a number is 0 and leaves the others right; an infinite one stays infinite.
class FormulaEvaluator {
public:
    explicit FormulaEvaluator(Runtime& runtime);
    ~FormulaEvaluator();

    /// For stored measurements, whose results are kept until the equation changes. Whatever is not
    /// known yet is worked out in short steps, between which the screen stays alive. At the end
    /// each measurement's CalculationValues holds exactly these calculations.
    Task<CalculationResults> Evaluate(std::vector<MeasurementPtr> measurements,
                                      std::vector<CalculationPtr> calculations);

    /// One value per calculation for a spectrum that keeps changing. Nothing is kept or recorded.
    std::vector<double> EvaluateLive(const Measurement& live,
                                     const std::vector<CalculationPtr>& calculations);

    /// The engine underneath, on which the editors try an equation out.
    [[nodiscard]] FormulaBatch& Batch() { return *batch_; }

private:
    using ResultsByEquation = QHash<QString, double>;

    struct Cell {
        const Measurement* measurement;
        QString equation;
        double* value;  ///< Where the result goes; it stays 0 when the cell fails.
        ResultsByEquation* known = nullptr;  ///< Where it is kept, if it is.
    };

    Task<CalculationResults> WorkOut(std::vector<MeasurementPtr> measurements,
                                     QStringList equations);
    void Run(std::span<const Cell> cells);
    bool RunTogether(std::span<const Cell> cells);
    QString Formula(const Cell& cell);

    Runtime& runtime_;
    std::unique_ptr<FormulaBatch> batch_;

    // By object and not by UniqueID, which a file that was copied and altered shares with another.
    std::map<std::weak_ptr<Measurement>, ResultsByEquation, std::owner_less<>> known_;
};

}  // namespace Quorvalette
