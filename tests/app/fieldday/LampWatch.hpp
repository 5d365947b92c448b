#pragma once

#include <array>

#include "runtime/Clock.hpp"

namespace Quorvalette {
class App;
}

namespace Quorvalette::Testing {

/// Watches the light itself, for one life of the application: no lamp burns while it is idle.
class LampWatch {
public:
    enum Lamp { Top, Bottom };

    explicit LampWatch(App& app);
    Q_DISABLE_COPY_MOVE(LampWatch)

    /// It is being switched by hand, or is beyond the program's reach, until it is next dark.
    void Excuse(Lamp lamp) { excused_.at(lamp) = true; }

    /// A step goes on unseen when its page is left.
    void CalibrationStepBegins() { lastStep_ = clock_.Now(); }

    /// Throws Breach.
    void Check();

private:
    App& app_;
    const Clock& clock_;
    std::array<bool, 2> excused_{};
    Instant lastStep_;
    Instant lastUse_;
};

}  // namespace Quorvalette::Testing
