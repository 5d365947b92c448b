#pragma once

#include <QTemporaryDir>

#include "app/Dice.hpp"
#include "app/Options.hpp"
#include "app/fieldday/Diary.hpp"
#include "app/fieldday/Faults.hpp"
#include "app/fieldday/LampWatch.hpp"
#include "app/fieldday/Ledger.hpp"
#include "drive/Driver.hpp"

namespace Quorvalette::Testing {

/// The instrument through one day and all its restarts. Time passes only here, so faults strike
/// and promises are checked whatever the operator is in the middle of.
class Field {
public:
    /// The seed chooses the variant, the speed of the disk and the settings at dawn.
    explicit Field(std::uint64_t seed);

    /// Starts the application.
    void Start();

    /// Suspends it, whatever it is doing, and starts it again.
    void Restart();

    void Pass(Duration duration);

    /// Lets time pass until `done` holds; throws Breach if that takes unreasonably long.
    void Await(const QString& what, const std::function<bool()>& done);

    /// Checks all that must hold at any moment.
    void Audit();

    [[nodiscard]] Driver& driver() { return *driver_; }
    [[nodiscard]] App& app() { return driver_->app(); }
    [[nodiscard]] LampWatch& lamps() { return *lamps_; }
    [[nodiscard]] Ledger& ledger() { return ledger_; }
    [[nodiscard]] Faults& faults() { return faults_; }
    [[nodiscard]] QString ExportFolder() const { return options_.dataDir + "/ExportedFiles"; }

    Dice dice;
    Diary diary;

private:
    void LayOutDataFolder();
    bool PassUntil(const std::function<bool()>& done, Duration limit);

    QTemporaryDir folder_;
    Options options_;
    VirtualTime time_;
    Ledger ledger_;
    Faults faults_;
    std::optional<LampWatch> lamps_;
    std::optional<Driver> driver_;
};

}  // namespace Quorvalette::Testing
