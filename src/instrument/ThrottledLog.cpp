/*
 * Passes a failure on to the runtime's log unless the same place was already logged within the
 * last hour.
 */
#include "instrument/ThrottledLog.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kQuietTime = 1h;

}  // namespace

void ThrottledLog::ExceptionLogging(const std::exception& failure, const QString& place) {
    if (Admit(place)) {
        runtime_.log().ExceptionLogging(failure, place);
    }
}

void ThrottledLog::ExceptionLogging(const QString& place) {
    if (Admit(place)) {
        runtime_.log().ExceptionLogging(place);
    }
}

bool ThrottledLog::Admit(const QString& place) {
    const Instant now = runtime_.clock().Now();
    // A refused call leaves the stored time alone, so a failure that keeps repeating is logged
    // again once the hour has passed.
    if (lastLogged_.contains(place) && now - lastLogged_[place] < kQuietTime) {
        return false;
    }
    lastLogged_[place] = now;
    return true;
}

}  // namespace Quorvalette
