/*
 * Runs Sounds against a simulated player on the test runtime's clock, which Advance moves on. The
 * tests compare what Sounds reports with what the player does, and read failures from the logged
 * list.
 */
#include <gmock/gmock.h>

#include "instrument/Sounds.hpp"
#include "simulator/SimulatedAudio.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

class SoundsTest : public RuntimeTest {
protected:
    Simulation::SimulatedAudio audio{runtime.clock()};
    Sounds sounds{runtime, audio};
};

TEST_F(SoundsTest, TheMusicPlaysUntilItEndsIsStoppedOrGivesWayToABeep) {
    const std::function<void()> endings[] = {[this] { Advance(audio.kMusicLength); },
                                             [this] { sounds.ButtonPush(); },
                                             [this] { sounds.StopSound(); }};
    for (const auto& end : endings) {
        auto started = sounds.TestSound();
        // Already true before the start has been awaited.
        EXPECT_TRUE(sounds.SoundPlaying());
        EXPECT_TRUE(Await(std::move(started)));
        EXPECT_TRUE(audio.IsPlaying());
        EXPECT_TRUE(sounds.SoundPlaying());
        end();
        EXPECT_FALSE(sounds.SoundPlaying());
    }
    // Checked only after StopSound, the last ending: after ButtonPush the beep itself may keep the
    // player busy.
    EXPECT_FALSE(audio.IsPlaying());
}

TEST_F(SoundsTest, AMissingDeviceIsLoggedOnceAndNothingWaitsForIt) {
    audio.SetDeviceMissing(true);
    sounds.ButtonPush();
    Advance(1s);
    EXPECT_FALSE(Await(sounds.TestSound()));
    EXPECT_FALSE(sounds.SoundPlaying());
    // Both ButtonPush and TestSound met the missing device, yet one entry results.
    EXPECT_THAT(logged, testing::ElementsAre("Sounds"));
}

TEST_F(SoundsTest, AStoredVolumeThatMakesNoSenseDoesNotReachThePlayer) {
    // NAN leaves 0.5 in force, and 7 is cut to 1.
    for (const auto& [stored, volume] : {std::pair{0.5, 0.5}, {NAN, 0.5}, {7, 1}}) {
        sounds.ChangeVolume(stored);
        EXPECT_EQ(audio.Volume(), volume);
        EXPECT_EQ(sounds.VolumeLevel(), volume);
    }
}

}  // namespace
}  // namespace Quorvalette::Testing
