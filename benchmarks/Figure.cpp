/*
 * Keeps the list of figures and the ways of measuring them. A Figure adds its own address to the
 * shared list when it is constructed; its `measure` function does the work only when called.
 * TimeRatio compares wall times over several rounds, while LongestTurn takes the calling thread's
 * processor time for single turns of the event loop.
 */
#include "Figure.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>

namespace Quorvalette::Benchmarks {
namespace {

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    // Makes the compiler finish pending writes to memory before the clock is read again.
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The processor time of the calling thread, so that a turn in which another process had the core
/// counts only what this one did.
double WorkSeconds(const std::function<void()>& work) {
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    // The nanosecond part may be negative: from 1.9 s to 2.1 s gives 1 - 0.8 = 0.2.
    return static_cast<double>(end.tv_sec - start.tv_sec) +
           static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e9;
}

}  // namespace

Figure::Figure(std::string_view figureName, double figureLimit, std::function<double()> measurement)
    : name(figureName), limit(figureLimit), measure(std::move(measurement)) {
    All().push_back(this);
}

std::vector<const Figure*>& Figure::All() {
    // Built on the first call, so figures in other source files can register whatever the order of
    // static initialisation.
    static std::vector<const Figure*> figures;
    return figures;
}

double TimeRatio(const std::function<void()>& work, const std::function<void()>& baseline,
                 int rounds) {
    // One untimed run each, so `work` and `baseline` are called `rounds` + 1 times.
    work();
    baseline();
    std::vector<double> workTimes;
    std::vector<double> baselineTimes;
    for (int round = 0; round < rounds; ++round) {
        workTimes.push_back(Seconds(work));
        baselineTimes.push_back(Seconds(baseline));
    }
    return Median(workTimes) / Median(baselineTimes);
}

double LongestTurn(const std::function<void()>& start, const std::function<bool()>& done) {
    double longest = WorkSeconds(start);
    while (!done()) {
        longest = std::max(longest, WorkSeconds([] { QCoreApplication::processEvents(); }));
    }
    return longest;
}

double Median(std::vector<double> values) {
    // Needs at least one value. Of an even number it takes the upper middle: of four, the third
    // smallest.
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

double ResidentMegabytes() {
    double totalPages = 0;
    double residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

}  // namespace Quorvalette::Benchmarks
