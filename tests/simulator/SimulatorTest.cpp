/*
 * Tests the simulated instrument itself: the bytes its co-processor sends over the serial port,
 * its blinking and resets, the names of its faults, and the calibration file it lays into a data
 * folder. The protocol tests write raw commands to a port that the fixture has opened and compare
 * the replies as hex. The board keeps its pin states between commands, so the order of the
 * commands within a test matters.
 */
#include <QDir>

#include "model/LocalFolder.hpp"
#include "model/Xml.hpp"
#include "simulator/Detector.hpp"
#include "support/InstrumentTest.hpp"
#include "support/Paths.hpp"

namespace Quorvalette::Testing {
namespace {

using Simulation::Fault;
using Simulation::FaultNamed;

// Sends each character as two bytes, the second one zero, which is right only for characters below
// 128. "I2" becomes 49 00 32 00.
QByteArray ToSevenBitPairs(const QByteArray& text) {
    QByteArray pairs;
    for (const char byte : text) {
        pairs.append(byte).append('\0');
    }
    return pairs;
}

class SimulatorTest : public InstrumentTest {
protected:
    /// What the co-processor sends within one round of reports after these commands.
    QByteArray Ask(const QByteArray& hex) {
        // The context object is declared after answer and goes first, so no later report can write
        // into a buffer that is gone. Spaces in the hex are skipped, and an empty command just
        // listens for 19 ms.
        QByteArray answer;
        const QObject scope;
        QObject::connect(port.get(), &SerialPort::Received, &scope,
                         [&](const QByteArray& bytes) { answer += bytes; });
        port->Write(QByteArray::fromHex(hex));
        Advance(19ms);
        return answer.toHex();
    }

    // Opened as the fixture is built, before the test body can listen, so the greeting goes
    // unheard.
    std::unique_ptr<SerialPort> port = simulator.serial().Open("/dev/ttyACM0", 1'152'000);
};

TEST_F(SimulatorTest, TheCoprocessorHasTheFirmwaresQuirks) {
    EXPECT_TRUE(simulator.optics().topLampLit) << "Opening the port made D5 a low output.";
    EXPECT_FALSE(simulator.optics().bottomLampLit) << "D10 is analog-capable and floats.";
    const struct {
        const char* sent;
        const char* answer;
        const char* why;
    } cases[] = {
        {"", "", "The greeting was missed."},
        {"f40600", "", "An input alone is not reported."},
        {"d001", "904000", ""},
        {"f41902", "e70807 e70807", "A new analog pin is reported at once."},
        {"f41502", "e30904 e30904e70807", "Channels, in ascending order."},
        {"f40600", "e30904e70807", "An input on D6 leaves A7 reporting."},
        {"f4157f",
         "f071 55006e006b006e006f0077006e002000700069006e0020006d006f0064006500 f7 e70807",
         "Ignoring a pin stops its reports, and is answered with a text."},
        {"f4057f",
         "f071 55006e006b006e006f0077006e002000700069006e0020006d006f0064006500 f7 e70807",
         "Ignoring a digital pin, too."},
    };
    for (const auto& [sent, answer, why] : cases) {
        EXPECT_EQ(Ask(sent), QByteArray::fromHex(answer).toHex()) << sent << ": " << why;
    }
    EXPECT_TRUE(simulator.optics().topLampLit) << "Ignoring D5 left it a low output.";

    // Stops the last analog pin that still reports. Otherwise its reports would mix into the exact
    // comparison below.
    Ask("f41900");
    EXPECT_TRUE(Ask("f07652080100f7").startsWith("f0775200000000")) << "No I2C set-up is needed.";
    simulator.coprocessor().SetClockChipPresent(false);
    const QByteArray tooFew = ToSevenBitPairs("I2C: Too few bytes received");
    // Without the clock chip two messages come back: the error text, then a reply that holds no
    // data.
    EXPECT_EQ(Ask("f07652080700f7"), "f071" + tooFew.toHex() + "f7f07752000000f7");
}

TEST_F(SimulatorTest, TheFirmwareBlinksAtPowerUpAndResetsWhenThePortOpens) {
    Simulation::SimulatedCoprocessor& coprocessor = simulator.coprocessor();
    // The port is closed first, as opening it resets the board; the blinking at power-up has to be
    // seen without that.
    port.reset();
    coprocessor.PowerCycle();
    int blinks = 0;
    for (int ms = 0, was = 0; ms < 2200; ++ms) {
        Advance(1ms);
        const int high = coprocessor.IsCooling() ? 1 : 0;
        // Counts rising edges only: exchange returns the level of the millisecond before, so a pin
        // that stays high adds nothing. Version 2.5 gives 2 + 5 = 7 blinks.
        blinks += high > std::exchange(was, high) ? 1 : 0;
    }
    EXPECT_EQ(blinks, 7) << "Pin 13 blinks the version, 2.5.";
    EXPECT_FALSE(coprocessor.IsTopLampLit()) << "The reset waits for the host.";
    port = simulator.serial().Open("/dev/ttyACM0", 1'152'000);
    EXPECT_TRUE(coprocessor.IsTopLampLit());

    // A reset that keeps the port greets, and what it heard while it blinked is obeyed after.
    coprocessor.Reset();
    EXPECT_FALSE(coprocessor.IsTopLampLit());
    // Nothing is answered during the blinking, but the request stays in the buffer: its reply is
    // the f90205 that ends the answer checked below.
    EXPECT_EQ(Ask("f9"), "");
    QByteArray answer;
    QObject::connect(port.get(), &SerialPort::Received,
                     [&](const QByteArray& bytes) { answer += bytes; });
    Advance(2200ms);
    EXPECT_TRUE(answer.toHex().startsWith("f90205f0790205"));
    EXPECT_TRUE(answer.toHex().endsWith("f7f90205"));
    EXPECT_TRUE(coprocessor.IsTopLampLit());

    // It works through its buffer before anything that the host says in answer to the greeting.
    coprocessor.Reset();
    // This goes into the buffer during the blinking, and the handler below sends 910400 on hearing
    // the greeting. The later command must take effect last and leave the lamp dark; in the
    // reverse order 910000 would light it.
    port->Write(QByteArray::fromHex("f40a01 910000"));
    const QObject scope;
    QObject::connect(port.get(), &SerialPort::Received, &scope, [&](const QByteArray& bytes) {
        if (bytes.toHex().startsWith("f90205")) {
            port->Write(QByteArray::fromHex("f40a01 910400"));
        }
    });
    Advance(2200ms);
    EXPECT_FALSE(coprocessor.IsBottomLampLit()) << "The host's later word came first.";
}

TEST_F(SimulatorTest, KnowsItsFaultsByName) {
    EXPECT_EQ(FaultNamed("unplugged"), Fault::Unplugged);
    EXPECT_EQ(FaultNamed("link lost"), Fault::LinkLost);
    EXPECT_EQ(FaultNamed("full disk"), Fault::FullDisk);
    // An unknown name gives an empty result, not some default fault.
    EXPECT_FALSE(FaultNamed("gremlins"));
}

TEST_F(SimulatorTest, AFolderThatNoStartHasUsedGetsTheFactoryCalibrationWhole) {
    const QString calibration = LocalFolder::kCalibrationFile;
    const QByteArray factory = WriteXml(Simulation::FactoryCalibration(0));
    // A null file means that the folder itself is not made, an empty string a folder with nothing
    // in it. Settings, a calibration or a backup of either mark a folder as used; measurements
    // alone do not.
    const struct {
        const char* lays;
        const char* file;
        bool getsFactory;
    } cases[] = {
        {"nothing, not even the folder", nullptr, true},
        {"an empty folder", "", true},
        {"measurements alone", "XmlMeasurements/20250101120000000 Reflectance", true},
        {"its settings", "ApplicationSettings.xml", false},
        {"the backup of its settings", "BakApplicationSettings.xml", false},
        {"its calibration", "CalibrationSettings.xml", false},
        {"the backup of its calibration", "BakCalibrationSettings.xml", false},
        {"the combined file of older versions", "FullAppData.xml", false},
    };
    for (const auto& [lays, file, getsFactory] : cases) {
        SCOPED_TRACE(lays);
        // The description doubles as the folder name, so each case has a folder to itself.
        const QString path = folder.filePath(lays);
        if (file != nullptr) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        if (file != nullptr && *file != '\0') {
            WriteFile(path + "/" + file, "<kept/>");
        }
        simulator.PrepareDataFolder(path);
        const QString written = path + "/" + calibration;
        // The content is compared too, because in one case the calibration file exists beforehand
        // and must keep its own text.
        EXPECT_EQ(QFile::exists(written) && ReadFile(written) == factory, getsFactory);
        if (file != nullptr && *file != '\0') {
            EXPECT_EQ(ReadFile(path + "/" + file), "<kept/>");
        }
    }

    // A full disk leaves no file, never an empty one that a later start would take for zeros.
    const QString full = folder.filePath("full");
    // The failed attempt must leave nothing behind, since a leftover calibration file would mark
    // the folder as used and keep the second attempt from writing the factory values.
    simulator.disk().SetFull(true);
    EXPECT_THROW(simulator.PrepareDataFolder(full), FileFailure);
    EXPECT_EQ(FilesIn(full), QStringList());
    simulator.disk().SetFull(false);
    simulator.PrepareDataFolder(full);
    EXPECT_EQ(ReadFile(full + "/" + calibration), factory);
    EXPECT_EQ(FilesIn(full), QStringList(calibration));
}

}  // namespace
}  // namespace Quorvalette::Testing
