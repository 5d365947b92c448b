#include "calculations/FormulaEvaluator.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "calculations/FormulaBatch.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

/// 0 for NaN and for anything that is no number.
double ReadValue(QStringView part) {
    const QByteArray text = part.toLatin1();
    double value = 0;
    const bool whole = std::from_chars(text.begin(), text.end(), value).ptr == text.end();
    return whole && !std::isnan(value) ? value : 0;
}

/// Leaves in each measurement its own values by title, and no others.
void MatchMeastoCalc(const CalculationResults& results, const QStringList& titles,
                     const std::vector<MeasurementPtr>& measurements) {
    for (std::size_t column = 0; column < measurements.size(); ++column) {
        QHash<QString, double>& recorded = measurements[column]->CalculationValues;
        recorded.clear();
        recorded.reserve(titles.size());
        for (qsizetype row = 0; row < titles.size(); ++row) {
            recorded.insert(titles[row], results[row][column]);
        }
    }
}

}  // namespace

FormulaEvaluator::FormulaEvaluator(Runtime& runtime)
    : runtime_(runtime), batch_(std::make_unique<FormulaBatch>()) {}

FormulaEvaluator::~FormulaEvaluator() = default;

Task<CalculationResults> FormulaEvaluator::Evaluate(std::vector<MeasurementPtr> measurements,
                                                    std::vector<CalculationPtr> calculations) {
    QStringList titles;
    QStringList equations;
    for (const CalculationPtr& calculation : calculations) {
        titles.append(calculation->Title);
        equations.append(calculation->Equation);
    }
    std::erase_if(known_, [](const auto& entry) { return entry.first.expired(); });

    CalculationResults results = co_await WorkOut(measurements, equations);
    MatchMeastoCalc(results, titles, measurements);
    co_return results;
}

std::vector<double> FormulaEvaluator::EvaluateLive(
    const Measurement& live, const std::vector<CalculationPtr>& calculations) {
    std::vector<double> values(calculations.size());
    std::vector<Cell> cells;
    for (std::size_t row = 0; row < calculations.size(); ++row) {
        cells.push_back({&live, calculations[row]->Equation, &values[row]});
    }
    Run(cells);
    return values;
}

Task<CalculationResults> FormulaEvaluator::WorkOut(std::vector<MeasurementPtr> measurements,
                                                   QStringList equations) {
    // These entries stay where they are, since their measurements are held here.
    std::vector<ResultsByEquation*> known;
    for (const MeasurementPtr& measurement : measurements) {
        known.push_back(&known_[measurement]);
    }

    CalculationResults results(equations.size(), std::vector<double>(measurements.size()));
    std::vector<Cell> missing;
    for (qsizetype row = 0; row < equations.size(); ++row) {
        for (std::size_t column = 0; column < measurements.size(); ++column) {
            double& value = results[row][column];
            if (const auto found = known[column]->constFind(equations[row]);
                found != known[column]->cend()) {
                value = *found;
                continue;
            }
            missing.push_back({measurements[column].get(), equations[row], &value, known[column]});
            if (missing.size() == kCellsPerProgram) {
                Run(std::exchange(missing, {}));
                co_await runtime_.dispatcher().Yield(Priority::Low);
            }
        }
    }
    Run(missing);
    co_return results;
}

void FormulaEvaluator::Run(std::span<const Cell> cells) {
    if (cells.empty()) {
        return;
    }
    if (!RunTogether(cells)) {
        // Each equation by itself, so that the one at fault spoils only its own cells.
        for (auto first = cells.begin(); first != cells.end();) {
            const auto last = std::find_if(first, cells.end(), [&](const Cell& cell) {
                return cell.equation != first->equation;
            });
            RunTogether({first, last});
            first = last;
        }
    }
    for (const Cell& cell : cells) {
        if (cell.known) {
            cell.known->insert(cell.equation, *cell.value);
        }
    }
}

bool FormulaEvaluator::RunTogether(std::span<const Cell> cells) {
    QStringList formulas;
    QSet<QString> equations;
    for (const Cell& cell : cells) {
        formulas.append(Formula(cell));
        equations.insert(cell.equation);
    }
    const ScriptResult result = batch_->Run(BatchProgram(formulas), equations);
    if (result.outcome == ScriptResult::Outcome::Interrupted && equations.size() == 1) {
        runtime_.log().ExceptionLogging("A formula ran away: " + cells.front().equation);
    }
    const QList<QStringView> parts = QStringView(result.text).split(u',');
    if (result.outcome != ScriptResult::Outcome::Completed || parts.size() != formulas.size()) {
        return false;
    }
    for (qsizetype index = 0; index < parts.size(); ++index) {
        *cells[index].value = ReadValue(parts[index]);
    }
    return true;
}

QString FormulaEvaluator::Formula(const Cell& cell) {
    try {
        return batch_->Formula(*cell.measurement, cell.equation);
    } catch (const Failure&) {
        return "0";
    }
}

}  // namespace Quorvalette
