#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/BoardFolder.hpp"
#include "platform/linux/LinuxFileSystem.hpp"
#include "support/Paths.hpp"

namespace Quorvalette::Testing {
namespace {

constexpr const char* kIni =
    "[upload]\naddress=https://maps.example\nkey=KEY-IN-THE-INI\n[gps]\nport=/dev/ttyS4\n";

// The key is read by the program, never from the settings that every account can read.
TEST(BoardFolderTest, TheUploadKeyComesFromItsOwnFile) {
    struct Case {
        const char* name;
        bool asService;  ///< Whether the service manager hands over credentials.
        std::optional<QByteArray> credential;
        std::optional<QByteArray> boardFile;  ///< "upload-key" in the board folder.
        QString key;
    };
    const Case cases[] = {
        {"credential", true, "KEY-1\n", "KEY-2", "KEY-1"},
        {"service without the credential", true, std::nullopt, "KEY-2", ""},
        {"board folder", false, std::nullopt, " KEY-2\r\n", "KEY-2"},
        {"neither", false, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        QDir(folder.path()).mkpath("credentials");
        WriteFile(folder.filePath("quorvalette.ini"), kIni);
        if (c.credential) {
            WriteFile(folder.filePath("credentials/upload-key"), *c.credential);
        }
        if (c.boardFile) {
            WriteFile(folder.filePath("upload-key"), *c.boardFile);
        }
        LinuxFileSystem files;
        const BoardSettings settings =
            BoardFolder(files, folder.path(), c.asService ? folder.filePath("credentials") : "")
                .LoadSettings();
        EXPECT_EQ(settings.uploadKey, c.key) << c.name;
        EXPECT_EQ(settings.uploadAddress, "https://maps.example") << c.name;
        EXPECT_EQ(settings.gpsPort, "/dev/ttyS4") << c.name;
    }
}

// A file that is there but cannot be read is not one that is missing: the board would pass for
// the other variant, or for one without a serial number.
TEST(BoardFolderTest, AnIdentityFileIsReadMissingOrRefused) {
    QTemporaryDir folder;
    LinuxFileSystem files;
    const BoardFolder board(files, folder.path());
    EXPECT_EQ(board.LoadDeviceType(), 0);
    EXPECT_EQ(board.LoadSerialNumber(), std::nullopt);

    WriteFile(folder.filePath("DeviceType.txt"), " 1\n");
    WriteFile(folder.filePath("Serial.txt"), "QV-0042\n");
    EXPECT_EQ(board.LoadDeviceType(), 1);
    EXPECT_EQ(board.LoadSerialNumber(), "QV-0042\n");
    WriteFile(folder.filePath("DeviceType.txt"), "one");
    EXPECT_EQ(board.LoadDeviceType(), 0) << "a text that is no number";

    for (const char* name : {"DeviceType.txt", "Serial.txt"}) {
        QFile::remove(folder.filePath(name));
        QDir(folder.path()).mkdir(name);
    }
    EXPECT_THROW((void)board.LoadDeviceType(), FileFailure) << "a folder at its name";
    EXPECT_THROW((void)board.LoadSerialNumber(), FileFailure) << "a folder at its name";

    QDir(folder.path()).rmdir("Serial.txt");
    QFile::link(folder.filePath("nowhere"), folder.filePath("Serial.txt"));
    EXPECT_THROW((void)board.LoadSerialNumber(), FileFailure) << "a link that leads nowhere";
}

}  // namespace
}  // namespace Quorvalette::Testing
