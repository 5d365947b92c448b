#include "instrument/spectrometer/Stop.hpp"

namespace Quorvalette {

Task<> Pause(Runtime* runtime, Duration duration, std::stop_token stop) {
    Wakeup wakeup(runtime->dispatcher());
    const auto wake = [&wakeup] { wakeup.Signal(); };
    const std::stop_callback onStop(stop, wake);
    Timer timer(runtime->clock());
    timer.Start(duration, wake);
    co_await wakeup;
}

}  // namespace Quorvalette
