#include "support/InstrumentTest.hpp"

namespace Quorvalette::Testing {
namespace {

using Simulation::Fault;
using Simulation::FaultNamed;

class SimulatorTest : public InstrumentTest {
protected:
    /// What the co-processor sends within one round of reports after these commands.
    QByteArray Ask(const QByteArray& hex) {
        QByteArray answer;
        const QObject scope;
        QObject::connect(port.get(), &SerialPort::Received, &scope,
                         [&](const QByteArray& bytes) { answer += bytes; });
        port->Write(QByteArray::fromHex(hex));
        Advance(19ms);
        return answer.toHex();
    }

    std::unique_ptr<SerialPort> port = simulator.serial().Open("/dev/ttyACM0", 1'152'000);
};

TEST_F(SimulatorTest, TheCoprocessorHasTheFirmwaresQuirks) {
    EXPECT_EQ(Ask(""), "") << "The greeting was missed.";
    EXPECT_EQ(Ask("f40600"), "") << "An input alone is not reported.";
    EXPECT_EQ(Ask("d001"), "904000");
    EXPECT_EQ(Ask("f41902 f41502"), "e30904e70807") << "Channels, in ascending order.";
    EXPECT_EQ(Ask("f40600"), "e30904") << "A7 and D6 are one pin.";
    EXPECT_TRUE(Ask("f4157f").startsWith("f071"));
    EXPECT_EQ(Ask(""), "");
    EXPECT_EQ(Ask("f0780000f7 f07652000500f7 f07652080200f7"), "f0775200000006002600f7");

    Ask("f40501");
    EXPECT_TRUE(simulator.optics().topLampLit) << "A new output is low.";
}

TEST_F(SimulatorTest, KnowsItsFaultsByName) {
    EXPECT_EQ(FaultNamed("unplugged"), Fault::Unplugged);
    EXPECT_EQ(FaultNamed("link lost"), Fault::LinkLost);
    EXPECT_EQ(FaultNamed("full disk"), Fault::FullDisk);
    EXPECT_FALSE(FaultNamed("gremlins"));
}

TEST_F(SimulatorTest, OnlyANewDataFolderGetsTheFactoryCalibration) {
    const QString path = folder.filePath("new/data");
    simulator.PrepareDataFolder(path);
    ASSERT_TRUE(QFile::remove(path + "/" + LocalFolder::kCalibrationFile));
    simulator.PrepareDataFolder(path);
    EXPECT_EQ(FilesIn(path), QStringList());
}

}  // namespace
}  // namespace Quorvalette::Testing
