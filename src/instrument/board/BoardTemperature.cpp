/*
 * Converts each thermistor reading to a temperature and asks for a shutdown above 65 °C, with one
 * request open at a time.
 */
#include "instrument/board/BoardTemperature.hpp"

#include "instrument/board/Thermistors.hpp"
#include "platform/System.hpp"

namespace Quorvalette {
namespace {

constexpr int kHottestCelsius = 65;
constexpr Duration kShutdownDelay = 1s;

}  // namespace

void BoardTemperature::CheckBoardTemperature(int reading) {
    // A reading without a temperature counts as 0 and so cannot cause a shutdown.
    celsius_ = BoardCelsius(reading).value_or(0);
    if (celsius_ > kHottestCelsius && !requestUnanswered_) {
        runtime_.Spawn(RequestShutdown());
    }
}

Task<> BoardTemperature::RequestShutdown() {
    requestUnanswered_ = true;
    try {
        co_await system_.BeginShutdown(ShutdownKind::Shutdown, kShutdownDelay);
    } catch (const std::exception& failure) {
        log_.ExceptionLogging(failure, "CheckBoardTemperature");
    }
    // Reached after a failure too, so the next hot reading asks again.
    requestUnanswered_ = false;
}

}  // namespace Quorvalette
