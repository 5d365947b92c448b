#pragma once

#include <QByteArray>

#include <functional>
#include <string_view>
#include <vector>

namespace Quorvalette::Benchmarks {

/// One line of ./bench. Defining a Figure at namespace scope adds it to the program.
struct Figure {
    Figure(std::string_view figureName, double figureLimit, std::function<double()> measurement);

    static std::vector<const Figure*>& All();

    std::string_view name;
    double limit;
    std::function<double()> measure;
};

/// The median wall time of `work` divided by that of `baseline`. The two are timed in turns, so
/// that a change in the machine's load falls on both.
double TimeRatio(const std::function<void()>& work, const std::function<void()>& baseline,
                 int rounds = 15);

double Median(std::vector<double> values);

/// The longest time, in seconds of the screen's thread's own processor time, that one turn of its
/// event loop takes, from `start`, which counts as one turn, until `done` holds.
double LongestTurn(const std::function<void()>& start, const std::function<bool()>& done);

double ResidentMegabytes();

/// Less than any reader can do: find each number of the document and convert its text where it
/// stands.
std::vector<double> BareScan(QByteArrayView document);

}  // namespace Quorvalette::Benchmarks
