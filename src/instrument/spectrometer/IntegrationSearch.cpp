/*
 * Decides after each scan whether its time was right, and if not, which time to try next. The
 * caller scans with Time, passes the peak to Judge, and repeats until it gets a result.
 */
#include "instrument/spectrometer/IntegrationSearch.hpp"

namespace Quorvalette {
namespace {

constexpr double kLongestSearchedTime = 60'000;

}  // namespace

std::optional<IntegrationSearch::Result> IntegrationSearch::Judge(double peak) {
    // Tested before the time limit, so a good peak still counts at the longest time. With a full
    // scale of 1000, 901 to 979 end the search.
    if (peak > 0.9 * fullScale_ && peak < 0.98 * fullScale_) {
        return Result{time_, true};
    }
    if (time_ >= kLongestSearchedTime) {
        return Result{kWhenTooDark, false};
    }
    if (peak < fullScale_) {
        time_ = Raised(peak);
        return std::nullopt;
    }
    // Saturation at the shortest time, or a second time after a restart, cannot be cured by
    // climbing.
    if (restarted_ || time_ == kShortestIntegrationTime) {
        return Result{kWhenTooBright, false};
    }
    restarted_ = true;
    time_ = kShortestIntegrationTime;
    return std::nullopt;
}

// The darker the scan, the larger the step: at 10 ms a peak of 40 % gives 16.7 ms, one of 80 %
// gives 10.5 ms. The last line is left for a peak of exactly 75 %.
double IntegrationSearch::Raised(double peak) const {
    if (peak > 0.84 * fullScale_) {
        return time_ * 0.01 + time_;
    }
    if (peak > 0.75 * fullScale_) {
        return time_ * 0.05 + time_;
    }
    if (peak < 0.2 * fullScale_) {
        return time_ * 1.5;
    }
    if (peak < 0.5 * fullScale_) {
        return time_ / 1.5 + time_;
    }
    if (peak < 0.75 * fullScale_) {
        return time_ / 5 + time_;
    }
    return time_ + 0.05;
}

}  // namespace Quorvalette
