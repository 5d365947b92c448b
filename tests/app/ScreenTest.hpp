#pragma once

#include <gmock/gmock.h>

#include <QTemporaryDir>

#include "drive/Driver.hpp"
#include "support/Paths.hpp"
#include "support/Printers.hpp"

namespace Quorvalette::Testing {

/// The whole application on a data folder of its own, worked as `drive` works it. It starts with
/// the first thing asked of it, so a test can change `options` and lay out files before. A data
/// folder that no start has used by then, new or empty, begins with the factory calibration.
class ScreenTest : public testing::Test {
protected:
    ScreenTest();

    /// Runs script lines; the first that fails ends the test.
    void Run(const QString& script);

    /// Suspends the application and ends its life. The next thing asked of it starts it again.
    void Quit();

    [[nodiscard]] Driver& driver();
    [[nodiscard]] App& app() { return driver().app(); }
    [[nodiscard]] Simulation::Simulator& simulator() { return *app().simulator(); }
    [[nodiscard]] QVariant Read(const QString& path) { return driver().Read(path); }
    [[nodiscard]] QString DataPath(const QString& name) const {
        return options.dataDir + '/' + name;
    }

    QTemporaryDir folder;
    Options options;

private:
    VirtualTime time_;
    std::optional<Driver> driver_;
};

}  // namespace Quorvalette::Testing
