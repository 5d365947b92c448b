/*
 * Works out values by cutting the cells of each equation into programs, a few of which are in the
 * engine at once. Evaluate() looks up what is known and gives the rest to WorkOut(), which
 * EvaluateLive() uses without keeping anything. Launch() sends a program off, Fly() leaves its
 * outcome in a shared slot and wakes whoever waits on the condition, and ApplyLanded() then writes
 * the values through the pointers in the cells. What those point to must stay in place until
 * WorkOut() has ended.
 */
#include "calculations/FormulaEvaluator.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

/// 0 for NaN and for anything that is no number.
double ReadValue(QStringView part) {
    const QByteArray text = part.toLatin1();
    double value = 0;
    // The number must fill the whole text: "1.5" is 1.5, but "1.5x" is 0. An infinity is read as
    // such, while "NaN" is read and then turned into 0. An empty text leaves the 0 from above.
    const bool whole = std::from_chars(text.begin(), text.end(), value).ptr == text.end();
    return whole && !std::isnan(value) ? value : 0;
}

/// Leaves in each measurement its own values by title, and no others: none where the value is
/// not known.
void MatchMeastoCalc(const CalculationResults& results, const QStringList& titles,
                     const std::vector<MeasurementPtr>& measurements,
                     const std::set<std::pair<qsizetype, std::size_t>>& unknown) {
    for (std::size_t column = 0; column < measurements.size(); ++column) {
        QHash<QString, double>& recorded = measurements[column]->CalculationValues;
        // Cleared first, so that titles of calculations no longer asked for disappear. Where two
        // calculations share a title, the later row's value stays.
        recorded.clear();
        recorded.reserve(titles.size());
        for (qsizetype row = 0; row < titles.size(); ++row) {
            if (!unknown.contains({row, column})) {
                recorded.insert(titles[row], results[row][column]);
            }
        }
    }
}

}  // namespace

FormulaEvaluator::FormulaEvaluator(Runtime& runtime, FormulaEngine& engine)
    : runtime_(runtime), batch_(runtime, engine), landed_(runtime) {}

FormulaEvaluator::~FormulaEvaluator() = default;

Task<CalculationResults> FormulaEvaluator::Evaluate(std::vector<MeasurementPtr> measurements,
                                                    std::vector<CalculationPtr> calculations,
                                                    std::stop_token cancellation) {
    // Copies, so that a calculation edited while the programs run does not mix two equations or
    // titles into one evaluation.
    QStringList titles;
    QStringList equations;
    for (const CalculationPtr& calculation : calculations) {
        titles.append(calculation->Title);
        equations.append(calculation->Equation);
    }
    // The keys do not keep measurements alive, so the results of those that are gone are dropped
    // here.
    std::erase_if(known_, [](const auto& entry) { return entry.first.expired(); });

    // These entries stay where they are, since their measurements are held here.
    std::vector<ResultsByEquation*> known;
    for (const MeasurementPtr& measurement : measurements) {
        known.push_back(&known_[measurement]);
    }
    // Full size from the start: the missing cells point into these rows, so none may be resized
    // before WorkOut() ends.
    CalculationResults results(equations.size(), std::vector<double>(measurements.size()));
    std::vector<Cell> missing;
    std::vector<std::pair<qsizetype, std::size_t>> places;
    for (qsizetype row = 0; row < equations.size(); ++row) {
        if (equations[row].size() > kLongestEquation) {
            // Called for its log entry. The row stays 0 and is not listed as missing, so the
            // measurements record 0 for it and not an unknown value.
            batch_.Refuses(equations[row]);
            continue;
        }
        for (std::size_t column = 0; column < measurements.size(); ++column) {
            double& value = results[row][column];
            if (const auto found = known[column]->constFind(equations[row]);
                found != known[column]->cend()) {
                value = *found;
            } else {
                missing.push_back(
                    {measurements[column].get(), equations[row], &value, known[column]});
                // Runs parallel to the missing cells: the same index gives the cell there and its
                // row and column here.
                places.emplace_back(row, column);
            }
        }
    }
    co_await WorkOut(missing, cancellation);
    if (!cancellation.stop_requested()) {
        // A value lost with its process is not kept, so the next evaluation works it out again.
        std::set<std::pair<qsizetype, std::size_t>> unknown;
        for (std::size_t index = 0; index < missing.size(); ++index) {
            // Apply() keeps every value but a lost one, so a cell still absent from its table was
            // lost.
            if (!missing[index].known->contains(missing[index].equation)) {
                unknown.insert(places[index]);
            }
        }
        MatchMeastoCalc(results, titles, measurements, unknown);
    }
    co_return results;
}

Task<std::vector<double>> FormulaEvaluator::EvaluateLive(MeasurementPtr live,
                                                         std::vector<CalculationPtr> calculations) {
    // Sized before the cells take pointers into it. They also point to the measurement, which the
    // parameter keeps alive until the end.
    std::vector<double> values(calculations.size());
    std::vector<Cell> cells;
    for (std::size_t row = 0; row < calculations.size(); ++row) {
        cells.push_back({live.get(), calculations[row]->Equation, &values[row]});
    }
    co_await WorkOut(cells, {});
    co_return values;
}

// The cells come equation by equation. An equation that has never finished a program is tried on
// one cell first, and then on one full program, so that a runaway costs the time of one cell, and
// in one process only. While that program is under way, the equation's other cells wait, and those
// of the next equations go ahead.
Task<> FormulaEvaluator::WorkOut(std::span<const Cell> cells, std::stop_token cancellation) {
    using Iterator = std::span<const Cell>::iterator;
    // The rest of an equation whose first full program, the trial, has not been seen to land.
    struct Waiting {
        Iterator first;
        Iterator end;
        std::shared_ptr<std::optional<ScriptResult>> trial;
    };
    std::list<Flight> underWay;
    std::deque<Waiting> waiting;
    std::deque<std::pair<Iterator, Iterator>> ready;
    for (auto first = cells.begin(); first != cells.end();) {
        // Groups neighbours only; the same equation further on forms a group of its own.
        const auto end = std::find_if(
            first, cells.end(), [&](const Cell& cell) { return cell.equation != first->equation; });
        ready.emplace_back(first, end);
        first = end;
    }
    // A new equation with 200 cells goes out as 1, 64, 64, 64 and 7, provided that all complete:
    // the first makes it proven, the second trusted, and the last three need not wait for each
    // other.
    while ((!ready.empty() || !waiting.empty()) && !cancellation.stop_requested()) {
        if (ready.empty()) {
            co_await landed_.Until([&] {
                return std::ranges::any_of(waiting,
                                           [](const Waiting& w) { return w.trial->has_value(); });
            });
            // Must come before the groups return to the ready ones, since it is what makes their
            // equations trusted. The trial's slot is shared and still tells its outcome after the
            // flight was erased.
            ApplyLanded(underWay);
            for (auto each = waiting.begin(); each != waiting.end();) {
                if (each->trial->has_value()) {
                    ready.emplace_back(each->first, each->end);
                    each = waiting.erase(each);
                } else {
                    ++each;
                }
            }
            continue;
        }
        const Iterator first = ready.front().first;
        const Iterator end = ready.front().second;
        ready.pop_front();
        const QString& equation = first->equation;
        // Asked anew for each portion, as the equation may have run away since the last. The empty
        // slot makes Apply() write 0 to the remaining cells and keep it, without the engine.
        if (batch_.Refuses(equation)) {
            std::vector<Cell> zeros(first, end);
            Apply({std::move(zeros), std::make_shared<std::optional<ScriptResult>>()});
            continue;
        }
        const bool proven = proven_.contains(equation);
        // An equation whose programs fail without running away stays unproven, and its cells go on
        // one at a time.
        const auto last =
            first + std::min<std::ptrdiff_t>(end - first, proven ? kCellsPerProgram : 1);
        const auto trial = co_await Launch({first, last}, underWay);
        if (!proven) {
            co_await landed_.Until([&] { return trial->has_value(); });
            ApplyLanded(underWay);
        }
        if (last != end) {
            // The flag tells the state before the launch. After the single cell it is still false,
            // so the rest goes to the front and the next round sends the full program.
            if (proven && !trusted_.contains(equation)) {
                waiting.push_back({last, end, trial});
            } else {
                ready.emplace_front(last, end);
            }
        }
        // Between programs the screen has its turn, also while the engine answers at once.
        co_await runtime_.dispatcher().Yield(Priority::Low);
    }
    // Programs already sent are awaited after a cancellation too, because their cells point into
    // the caller's vectors.
    co_await landed_.Until([&] {
        return std::ranges::all_of(underWay, [](const Flight& f) { return f.result->has_value(); });
    });
    ApplyLanded(underWay);
}

Task<std::shared_ptr<std::optional<ScriptResult>>> FormulaEvaluator::Launch(
    std::vector<Cell> cells, std::list<Flight>& underWay) {
    // At the limit, one landed program is enough to go on; applying it frees its place.
    if (underWay.size() >= kProgramsUnderWay) {
        co_await landed_.Until([&] {
            return std::ranges::any_of(underWay,
                                       [](const Flight& f) { return f.result->has_value(); });
        });
        ApplyLanded(underWay);
    }
    // Written before the cells are moved into the flight below.
    QStringList formulas;
    for (const Cell& cell : cells) {
        formulas.append(Formula(cell));
    }
    Flight& flight = underWay.emplace_back(
        Flight{std::move(cells), std::make_shared<std::optional<ScriptResult>>()});
    // Spawned, so that it ends well also when the runtime shuts down in the middle.
    runtime_.Spawn("FormulaEvaluator", Fly(BatchProgram(formulas), formulas.size(),
                                           flight.cells.front().equation, flight.result));
    // A copy of the pointer, so the caller can watch the slot even when the flight is gone.
    co_return std::as_const(flight.result);
}

void FormulaEvaluator::ApplyLanded(std::list<Flight>& underWay) {
    for (auto flight = underWay.begin(); flight != underWay.end();) {
        if (flight->result->has_value()) {
            Apply(*flight);
            flight = underWay.erase(flight);
        } else {
            ++flight;
        }
    }
}

Task<> FormulaEvaluator::Fly(QString program, qsizetype cells, QString equation,
                             std::shared_ptr<std::optional<ScriptResult>> result) {
    *result = co_await batch_.Run(std::move(program), cells, std::move(equation));
    // The slot is filled before the notice, since the waiting conditions look at the slot.
    landed_.NotifyAll();
}

void FormulaEvaluator::Apply(const Flight& flight) {
    const std::optional<ScriptResult>& result = *flight.result;
    const bool completed = result && result->outcome == ScriptResult::Outcome::Completed;
    const QList<QStringView> parts =
        completed ? QStringView(result->text).split(u',') : QList<QStringView>();
    // One value too few or too many and none can be matched to its cell: three cells with the
    // reply "1,2" all read 0.
    const bool whole = parts.size() == std::ssize(flight.cells);
    // What the process's fate took is no value of the formula's.
    const bool lost = result && result->outcome == ScriptResult::Outcome::Lost;
    for (qsizetype index = 0; index < std::ssize(flight.cells); ++index) {
        const Cell& cell = flight.cells[index];
        *cell.value = whole ? ReadValue(parts[index]) : 0;
        if (cell.known && !lost) {
            cell.known->insert(cell.equation, *cell.value);
        }
    }
    // A program that the engine refused tells nothing of the time that its cells take.
    if (completed) {
        // The set is looked up before the insertion, so one program moves an equation up by one
        // step at most.
        const QString& equation = flight.cells.front().equation;
        (proven_.contains(equation) ? trusted_ : proven_).insert(equation);
    }
}

QString FormulaEvaluator::Formula(const Cell& cell) {
    try {
        // A failed substitution becomes the text of this cell alone, and the others in the program
        // keep their values.
        return batch_.Formula(*cell.measurement, cell.equation);
    } catch (const Failure&) {
        return "0";
    }
}

}  // namespace Quorvalette
