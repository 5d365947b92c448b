#pragma once

#include <optional>

namespace Quorvalette {

/// In milliseconds, as all integration times.
inline constexpr double kShortestIntegrationTime = 0.03;

/// Looks for the integration time that puts a scan's peak between 90 and 98 % of full scale. It
/// only ever climbs; on saturation it starts over from the shortest time, once.
class IntegrationSearch {
public:
    // The times that stand in for one that was not found.
    static constexpr double kWhenStopped = 1;
    static constexpr double kWhenTooDark = 2;
    static constexpr double kWhenTooBright = kShortestIntegrationTime;

    struct Result {
        double time;
        bool found;
    };

    IntegrationSearch(double startTime, double fullScale)
        : time_(startTime), fullScale_(fullScale) {}

    /// For the next scan.
    [[nodiscard]] double Time() const { return time_; }

    /// Takes the largest count of that scan; gives a result when no further scan is needed.
    std::optional<Result> Judge(double peak);

private:
    [[nodiscard]] double Raised(double peak) const;

    double time_;
    double fullScale_;
    bool restarted_ = false;
};

}  // namespace Quorvalette
