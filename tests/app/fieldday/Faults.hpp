#pragma once

#include <set>

#include "simulator/Simulator.hpp"

namespace Quorvalette {
class App;
}

namespace Quorvalette::Testing {

class Diary;
class Dice;
class LampWatch;
class Ledger;

/// Makes faults come and go, several at a time, without regard to what the operator is doing.
class Faults {
public:
    Faults(Dice& dice, Diary& diary, Ledger& ledger, QString driveFolder)
        : dice_(dice), diary_(diary), ledger_(ledger), driveFolder_(std::move(driveFolder)) {}

    /// To be called at every start of the application. Faults outlast a restart.
    void Follow(App& app, LampWatch& lamps);

    [[nodiscard]] bool IsDue() const;

    /// Begins or ends one fault.
    void Change();

    /// Ends them all, and lets no more come.
    void End();

    /// Now and then brings the next change forward, into the work that has just begun.
    void PerhapsHurry();

    /// Has the drive pulled out in a moment.
    void AimAtDrive();

    void PlugDrive();
    [[nodiscard]] const QString& DriveFolder() const { return driveFolder_; }

    /// Does nothing in the first minute, when the power button does not either.
    void Sleep();

    /// Only a sleep or a restart brings the co-processor back.
    [[nodiscard]] bool IsLinkDown() const { return linkDown_; }

private:
    /// What may befall the co-processor's firmware while its port stays open.
    enum class Firmware { Sound, Deaf, Hung };

    void Set(Simulation::Fault fault, bool present);
    void DisturbFirmware();
    void SetFirmware(Firmware state);
    void HideSky(bool hidden);
    void Schedule();

    Dice& dice_;
    Diary& diary_;
    Ledger& ledger_;
    QString driveFolder_;
    Simulation::Simulator* world_ = nullptr;
    LampWatch* lamps_ = nullptr;
    std::set<Simulation::Fault> present_;
    Firmware firmware_ = Firmware::Sound;
    Duration due_{};
    bool driveIsNext_ = false;
    bool linkDown_ = false;
    bool skyHidden_ = false;
    bool ended_ = false;
};

}  // namespace Quorvalette::Testing
