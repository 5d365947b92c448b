#pragma once

#include <deque>
#include <numeric>

namespace Quorvalette {

/// The mean of the latest samples.
class MovingAverage {
public:
    explicit MovingAverage(std::size_t windowSize = 16) : windowSize_(windowSize) {}

    void ComputeAverage(double sample) {
        samples_.push_back(sample);
        if (samples_.size() > windowSize_) {
            samples_.pop_front();
        }
        // Summed anew, because a running sum would gather rounding errors for days.
        average_ = std::accumulate(samples_.begin(), samples_.end(), 0.0) /
                   static_cast<double>(samples_.size());
    }

    void Clear() {
        samples_.clear();
        average_ = 0;
    }

    /// 0 before the first sample.
    [[nodiscard]] double Average() const { return average_; }

private:
    std::size_t windowSize_;
    std::deque<double> samples_;
    double average_ = 0;
};

}  // namespace Quorvalette
