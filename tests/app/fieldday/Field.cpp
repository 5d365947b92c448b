/*
 * Runs the application on virtual time in a temporary folder and weaves faults and checks into
 * every wait. Start has to come first, since it creates the driver and the lamp watch that the
 * rest relies on. Pass and Await both go through PassUntil, which advances the clock, lets due
 * faults strike and ends with an audit.
 */
#include "app/fieldday/Field.hpp"

#include "app/Core.hpp"
#include "model/Xml.hpp"
#include "runtime/VirtualClock.hpp"
#include "simulator/Detector.hpp"
#include "support/Paths.hpp"

namespace Quorvalette::Testing {
namespace {

constexpr Duration kPatience = 2min;

}  // namespace

Field::Field(std::uint64_t seed)
    : dice(seed),
      ledger_(folder_.filePath("data"), diary),
      faults_(dice, diary, ledger_, folder_.filePath("drive")) {
    options_.simulate = true;
    options_.variant = static_cast<int>(seed % 2);
    options_.dataDir = folder_.filePath("data");
    options_.boardDir = folder_.filePath("board");
    // Restart adds one each time, so the low 16 bits number the lives of one day: seed 1 begins at
    // 65536, seed 2 at 131072.
    time_.seed = seed << 16;
    time_.longestWorkerLag = dice.Pick({0ms, 10ms, 100ms, 400ms});
    LayOutDataFolder();
}

void Field::LayOutDataFolder() {
    AppSettings settings;
    settings.ScansToAverage = dice.Pick({1, 2, 4});
    settings.LampOnTime = dice.Pick({50, 300, 1000});
    settings.LampOffTime = dice.Pick({50, 300, 1000});
    settings.AutoSaveHowMany = dice.Pick({2, 3, 5});
    settings.AutoSaveTimeBetween = dice.Pick({0, 1000});
    settings.PromptForTag = dice.OneIn(4);
    WriteFile(options_.dataDir + '/' + LocalFolder::kSettingsFile, WriteXml(settings));
    WriteFile(options_.dataDir + '/' + LocalFolder::kCalibrationFile,
              WriteXml(Simulation::FactoryCalibration(*options_.variant)));
}

void Field::Start() {
    driver_.emplace(options_, time_);
    // The diary comes first, because the faults read its time and write to it as they follow.
    diary.Follow(app().runtime().clock());
    diary.Note(QString("started: variant %1, workers lag up to %2 ms")
                   .arg(*options_.variant)
                   .arg(time_.longestWorkerLag / 1ms));
    ledger_.Follow(app());
    faults_.Follow(app(), lamps_.emplace(app()));
}

void Field::Restart() {
    diary.Note("restart");
    driver_->Suspend();
    // Balance throws for a marked file that still exists, so the marks must be gone before it.
    ledger_.ExcuseDeletions();
    ledger_.Balance();
    // Now and then the clock comes up behind, and the same stamps come round again.
    if (!dice.OneIn(3)) {
        time_.start = app().runtime().clock().UtcNow().addSecs(60);
    }
    ++time_.seed;
    // The lamp watch still refers to the old application until Start replaces it, so no lamps may
    // be checked in between.
    driver_.reset();
    Start();
}

void Field::Pass(Duration duration) {
    PassUntil([] { return false; }, duration);
}

void Field::Await(const QString& what, const std::function<bool()>& done) {
    if (!PassUntil(done, kPatience)) {
        throw Breach("The operator waited in vain for " + what + ".");
    }
}

bool Field::PassUntil(const std::function<bool()>& done, Duration limit) {
    const auto afterEachEvent = [&] {
        lamps_->Check();
        // A due fault ends the advance too, so that it strikes on time.
        return done() || faults_.IsDue();
    };
    for (Duration left = limit; !done() && left > 0ms;) {
        const Duration before = diary.SinceStart();
        app().runtime().virtualClock()->AdvanceUntil(afterEachEvent, left);
        // Only the time that really passed is taken off: a fault after 30 s of 2 min leaves 90 s.
        left -= diary.SinceStart() - before;
        if (faults_.IsDue()) {
            faults_.Change();
        }
    }
    Audit();
    return done();
}

void Field::Audit() {
    lamps_->Check();
    ledger_.Audit();
}

}  // namespace Quorvalette::Testing
