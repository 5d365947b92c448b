/*
 * Draws random disturbances for the simulated world and remembers which are present, so that a new
 * simulator can be given the same ones after a restart. The caller polls IsDue and then calls
 * Change, which begins or ends something and has Schedule draw the next time. Times count from the
 * diary's start, so the diary must follow the application before this does. The ledger and the
 * lamp watch are told of faults that excuse a missing file or a burning lamp.
 */
#include "app/fieldday/Faults.hpp"

#include "app/App.hpp"
#include "app/Dice.hpp"
#include "app/fieldday/Diary.hpp"
#include "app/fieldday/LampWatch.hpp"
#include "app/fieldday/Ledger.hpp"

namespace Quorvalette::Testing {
namespace {

using Simulation::Fault;

// Set looks names up with at(), which throws for a fault that is not listed. Sleep is not, because
// it passes at once and goes straight to the simulator.
const std::map<Fault, QString> kLastingFaults{
    {Fault::Unplugged, "unplugged"},    {Fault::Silent, "silent"},
    {Fault::ShortReply, "short reply"}, {Fault::Garbage, "garbage"},
    {Fault::LinkLost, "link lost"},     {Fault::FullDisk, "full disk"}};

}  // namespace

void Faults::Follow(App& app, LampWatch& lamps) {
    world_ = app.simulator();
    lamps_ = &lamps;
    // The firmware's own reset lights a lamp that the program may not be able to reach.
    QObject::connect(&world_->coprocessor(), &Simulation::SimulatedCoprocessor::LampsChanged,
                     [this](bool top, bool bottom) {
                         const bool reachable = !linkDown_ && firmware_ == Firmware::Sound;
                         if (top && !reachable) {
                             lamps_->Excuse(LampWatch::Top);
                         }
                         if (bottom && !reachable) {
                             lamps_->Excuse(LampWatch::Bottom);
                         }
                     });
    linkDown_ = false;
    // Set inserts into present_ again, so the loop runs over the old set while the member starts
    // out empty. Setting LinkLost also raises linkDown_ again, which is why that is cleared first.
    for (const Fault fault : std::exchange(present_, {})) {
        Set(fault, true);
    }
    world_->gps().SetFix(!skyHidden_);
    // The member is Sound by the time SetFirmware compares, so a firmware that was hung before the
    // restart is noted and applied anew.
    SetFirmware(std::exchange(firmware_, Firmware::Sound));
    Schedule();
}

bool Faults::IsDue() const {
    return !ended_ && diary_.SinceStart() >= due_;
}

// The first branch that applies wins. With no fault present and the link up, a sleep comes 1 time
// in 5, and a new fault 4/5 * 4/5 * 4/5, about half the time. A fault drawn while already present
// is merely set again.
void Faults::Change() {
    if (std::exchange(driveIsNext_, false)) {
        diary_.Note("  ! drive pulled");
        world_->drives().Unplug();
    } else if (!present_.empty() && !dice_.OneIn(4)) {
        Set(*std::next(present_.begin(), dice_.Below(std::ssize(present_))), false);
    } else if (dice_.OneIn(linkDown_ ? 2 : 5)) {
        Sleep();
    } else if (dice_.OneIn(5)) {
        HideSky(!skyHidden_);
    } else if (dice_.OneIn(5)) {
        DisturbFirmware();
    } else {
        // The link is lost less often, since nothing can be measured for long after.
        Set(dice_.Pick({Fault::Unplugged, Fault::Silent, Fault::ShortReply, Fault::Garbage,
                        Fault::FullDisk, dice_.OneIn(2) ? Fault::LinkLost : Fault::FullDisk}),
            true);
    }
    Schedule();
}

// Each Set erases the fault it ends, so the loop runs out. A lost link stays down even so, until a
// sleep or a restart.
void Faults::End() {
    ended_ = true;
    while (!present_.empty()) {
        Set(*present_.begin(), false);
    }
    HideSky(false);
    SetFirmware(Firmware::Sound);
}

void Faults::PerhapsHurry() {
    if (dice_.OneIn(3)) {
        due_ = diary_.SinceStart() + dice_.Moment();
    }
}

void Faults::AimAtDrive() {
    // Only Change clears this, so a later PerhapsHurry can move the moment but not what happens
    // then.
    driveIsNext_ = true;
    due_ = diary_.SinceStart() + dice_.Moment();
}

void Faults::PlugDrive() {
    diary_.Note("drive plugged");
    world_->drives().Plug(driveFolder_);
}

void Faults::Sleep() {
    if (diary_.SinceStart() > 1min) {
        diary_.Note("  ! sleep");
        world_->SetFault(Fault::Sleep);
        // Ending LinkLost does not raise the link by itself. The sleep does, unless that fault is
        // still present.
        linkDown_ = present_.contains(Fault::LinkLost);
        // The firmware starts afresh with the power.
        SetFirmware(Firmware::Sound);
    }
}

void Faults::Set(Fault fault, bool present) {
    diary_.Note((present ? "  ! " : "  ! no longer ") + kLastingFaults.at(fault));
    world_->SetFault(fault, present);
    if (present) {
        present_.insert(fault);
    } else {
        present_.erase(fault);
    }
    if (fault == Fault::FullDisk) {
        ledger_.SetDiskFull(present);
    } else if (fault == Fault::LinkLost && present) {
        linkDown_ = true;
        lamps_->Excuse(LampWatch::Top);
        lamps_->Excuse(LampWatch::Bottom);
    }
}

// A brown-out resets the firmware, and a stuck I2C bus can hang it, or leave it reporting while it
// hears nothing.
void Faults::DisturbFirmware() {
    if (firmware_ != Firmware::Sound) {
        return SetFirmware(Firmware::Sound);
    }
    if (dice_.OneIn(2)) {
        diary_.Note("  ! co-processor reset");
        return world_->coprocessor().Reset();
    }
    SetFirmware(dice_.OneIn(2) ? Firmware::Deaf : Firmware::Hung);
}

void Faults::SetFirmware(Firmware state) {
    // Only a change is noted, but the simulator is told every time, since it may be a new one.
    if (std::exchange(firmware_, state) != state) {
        diary_.Note(state == Firmware::Deaf   ? "  ! co-processor deaf"
                    : state == Firmware::Hung ? "  ! co-processor hung"
                                              : "  ! co-processor sound again");
    }
    world_->coprocessor().SetDeaf(state == Firmware::Deaf);
    world_->coprocessor().SetSilent(state == Firmware::Hung);
    // Its lamps are beyond the program's reach.
    if (state != Firmware::Sound) {
        // An excuse lapses at the first check that finds the lamp dark. The handler in Follow
        // renews it if the lamp is lit while still out of reach.
        lamps_->Excuse(LampWatch::Top);
        lamps_->Excuse(LampWatch::Bottom);
    }
}

// The receiver loses its fix under trees, and reports zeros then.
void Faults::HideSky(bool hidden) {
    if (std::exchange(skyHidden_, hidden) != hidden) {
        diary_.Note(hidden ? "  ! no fix" : "  ! fix again");
    }
    world_->gps().SetFix(!hidden);
}

// Spells of fair weather are longer than faults, or little would ever be measured.
void Faults::Schedule() {
    // 0 to 24 s of calm when nothing is wrong, and none while a fault lasts.
    const Duration calm = present_.empty() ? dice_.Below(25) * 1s : 0s;
    due_ = diary_.SinceStart() + calm + dice_.Moment() + dice_.Moment();
}

}  // namespace Quorvalette::Testing
