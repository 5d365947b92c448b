/*
 * Starts the application when a test first needs it, runs scripts on it line by line, and can end
 * it and start it again on the same folder.
 */
#include "ScreenTest.hpp"

namespace Quorvalette::Testing {

ScreenTest::ScreenTest() {
    options.simulate = true;
    options.dataDir = folder.filePath("data");
    options.boardDir = folder.filePath("board");
}

void ScreenTest::Run(const QString& script) {
    for (const QString& line : script.split('\n')) {
        try {
            driver().Execute(line);
        } catch (const Failure& failure) {
            throw Failure(line.trimmed() + ": " + failure.what());
        }
    }
}

void ScreenTest::Quit() {
    driver().Suspend();
    // Taken before the reset, which destroys the clock. The next start is a minute later, with
    // another seed.
    time_ = {app().runtime().clock().UtcNow().addSecs(60), time_.seed + 1};
    driver_.reset();
}

Driver& ScreenTest::driver() {
    return driver_ ? *driver_ : driver_.emplace(options, time_);
}

}  // namespace Quorvalette::Testing
