/*
 * Answers requests after a delay on the given clock, with the chosen fault deciding how far each
 * one gets.
 */
#include "simulator/SimulatedHttp.hpp"

#include "runtime/Failure.hpp"

namespace Quorvalette::Simulation {
namespace {

constexpr Duration kRoundTrip = 200ms;
constexpr qsizetype kRequestsKept = 1000;

}  // namespace

Task<QByteArray> SimulatedHttp::Get(QByteArray url, Duration limit) {
    if (fault_ == Fault::Silent) {
        co_await clock_.Delay(limit);
        throw Failure("The service did not answer in time.");
    }
    co_await clock_.Delay(kRoundTrip);
    // Read after the delay, so a fault set during the round trip still takes effect.
    if (fault_ == Fault::Unreachable) {
        throw Failure("The service cannot be reached.");
    }
    // A request that ends in an error status has still reached the service, so it is kept.
    requests_.append(url);
    if (requests_.size() > kRequestsKept) {
        requests_.removeFirst();
    }
    if (fault_ == Fault::ErrorStatus) {
        throw Failure("The service answered with status 500.");
    }
    co_return "OK";
}

}  // namespace Quorvalette::Simulation
