#include "ScreenTest.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette::Testing {
namespace {

using FrameScreenTest = ScreenTest;

TEST_F(FrameScreenTest, WarnsOfAFlatBatteryInADialogThatBlocksThePage) {
    simulator().SetFault(Simulation::Fault::FlatBattery);
    Run(R"(wait 20000
           expect BatteryIndicator.value 0
           expect BatteryLowDialog.visible true)");
    EXPECT_THROW(Run("tap SettingsPageButton"), Failure);
    Run(R"(tap BatteryLowClose
           tap SettingsPageButton)");
    Quit();
    Run("expect BatteryLowDialog.visible false");
}

}  // namespace
}  // namespace Quorvalette::Testing
