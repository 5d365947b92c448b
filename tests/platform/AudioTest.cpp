/*
 * Plays real sounds with no device in reach and gathers what the player signals, each failure text
 * and each change of state. The tests call the player, let real time pass and compare the two
 * lists.
 */
#include <gmock/gmock.h>

#include "platform/linux/LinuxAudio.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

constexpr auto kNoDevice = "There is no sound device.";

/// The real player decodes the real files, but is kept away from the host's loudspeaker.
class RealAudio : public RealTimeTest {
protected:
    RealAudio() {
        qputenv("PULSE_SERVER", "unix:/nonexistent");
        qputenv("GST_PLUGIN_FEATURE_RANK",
                "alsasink:0,jackaudiosink:0,osssink:0,oss4sink:0,pipewiresink:0");
        QObject::connect(&audio, &Audio::Failed, [this](const QString& text) { failures << text; });
        QObject::connect(&audio, &Audio::PlaybackChanged, [this] { states << audio.IsPlaying(); });
    }

    QStringList failures;
    QList<bool> states;
    LinuxAudio audio;
};

TEST_F(RealAudio, TheMusicPlaysUntilPausedAndEachBeepToItsEnd) {
    audio.Click();
    audio.Play("Clair-de-lune.mp3");
    Advance(300ms);
    EXPECT_TRUE(audio.IsPlaying());
    audio.Pause();
    EXPECT_FALSE(audio.IsPlaying());

    for (int beep = 0; beep < 2; ++beep) {
        // Clearing drops the false left by the pause or by the beep before, which must not count
        // for this one.
        states.clear();
        audio.Play("beep-3 stereo.wav");
        // Looking for true first keeps last() off an empty list.
        EXPECT_TRUE(AdvanceUntil([&] { return states.contains(true) && !states.last(); }));
    }
    // The click and the three plays together leave exactly three messages.
    EXPECT_EQ(failures, QStringList(3, kNoDevice));
}

TEST_F(RealAudio, AMissingFileIsReported) {
    audio.Play("missing.wav");
    // Ends at the first message that is not kNoDevice.
    EXPECT_TRUE(AdvanceUntil([&] { return failures.size() > failures.count(kNoDevice); }));
    EXPECT_FALSE(audio.IsPlaying());
}

}  // namespace
}  // namespace Quorvalette::Testing
