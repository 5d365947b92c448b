// Plays the program's sounds through its own player, one for each line that it reads: "beep",
// "music" or "click". It says on a line of its own when the player plays, stops or fails, so that a
// test can tell what reached the sound server from what the player only believes it played.
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/linux/LinuxAudio.hpp"

namespace {

void Say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    Quorvalette::LinuxAudio audio;
    QObject::connect(&audio, &Quorvalette::Audio::PlaybackChanged,
                     [&] { Say(audio.IsPlaying() ? "playing" : "stopped"); });
    QObject::connect(&audio, &Quorvalette::Audio::Failed,
                     [](const QString& message) { Say("failed: " + message); });

    QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QCoreApplication::quit();
        } else if (line == "beep") {
            audio.Play("beep-3 stereo.wav");
        } else if (line == "music") {
            audio.Play("Clair-de-lune.mp3");
        } else if (line == "click") {
            audio.Click();
        }
    });
    return QCoreApplication::exec();
}
