/*
 * Checks which folder the storage accepts when its own has gone from the path and another stands
 * there. After a first save the folder is renamed away and something else put in its place; the
 * next save either takes that over, through the lock taker that the fixture gives to local, or
 * fails with DriveMissing. A Qt message handler counts the log lines about a folder held by
 * another program.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "app/FolderLock.hpp"
#include "support/StorageTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

// Save returns the fault, if any, so an empty optional stands for success.
const std::optional<FileFault> kSaved;

// Atomic because Qt calls the message handler on whichever thread logs, and the saves are
// asynchronous.
std::atomic<int> heldLines = 0;

void CountHeldLines(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtInfoMsg && message.contains("another program holds it")) {
        ++heldLines;
    }
}

/// The data folder on a drive that is plugged in again: the folder at its path is another one,
/// with another inode, as a remounted drive gives.
class DriveBack : public StorageTest {
protected:
    // The lock is already made when this body runs, since member initializers come first. The
    // count goes back to 0 here because the tests share it.
    DriveBack() {
        local.SetLockTaker([this] { return lock->TakeAgain(); });
        // The failure logs keep to the same rule, as in the program.
        runtime.log().SetFolderMaker(
            [this](const QString& logs) { return local.MakeFolder(disk, logs); });
        heldLines = 0;
        previousHandler = qInstallMessageHandler(CountHeldLines);
    }
    ~DriveBack() override {
        qInstallMessageHandler(previousHandler);
        runtime.log().SetFolderMaker({});
        QDir(away).removeRecursively();
        QDir(elsewhere).removeRecursively();
    }

    /// What failed the save, if anything did.
    std::optional<FileFault> Save(const QString& name) {
        return Await(xml.SaveObjectToXmlAsync(AppSettings{}, name, local.Measurements())).fault;
    }

    // System adds broken links and special files to the list; names with a leading dot stay out,
    // as Hidden is not given.
    QStringList Entries() const {
        return QDir(local.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    }

    std::unique_ptr<FolderLock> lock = std::make_unique<FolderLock>(local.Path());
    // Beside the folder, under the same parent, so that moving it there is a plain rename; a
    // folder cannot be renamed across file systems.
    const QString away = local.Path() + ".away";
    const QString elsewhere = local.Path() + ".elsewhere";
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(DriveBack, TheFolderIsTakenBackWhenItHoldsTheProgramsOwnAndItsLockIsHad) {
    struct Case {
        const char* what;
        std::function<void(const QString& path)> arrange;  ///< Puts a folder at the path.
        bool takenBack;
    };
    const auto makeWith = [](const QString& name) {
        return [name](const QString& path) { WriteFile(path + "/" + name, "<x/>"); };
    };
    const Case cases[] = {
        {"the same folder", [&](const QString& path) { QDir().rename(away, path); }, true},
        {"another with the settings", makeWith("ApplicationSettings.xml"), true},
        {"another with the calibration", makeWith("CalibrationSettings.xml"), true},
        {"another with only a backup", makeWith("BakCalibrationSettings.xml"), true},
        {"another with only measurements", makeWith("XmlMeasurements/2026 Leaf"), true},
        {"an empty folder", [](const QString& path) { QDir().mkpath(path); }, false},
        {"a folder of someone else's", makeWith("notes.txt"), false},
        {"a link to a folder with the settings",
         [&](const QString& path) {
             makeWith("ApplicationSettings.xml")(elsewhere);
             QFile::link(elsewhere, path);
         },
         false},
        {"a link in place of the settings",
         [&](const QString& path) {
             makeWith("ApplicationSettings.xml")(elsewhere);
             QDir().mkpath(path);
             QFile::link(elsewhere + "/ApplicationSettings.xml", path + "/ApplicationSettings.xml");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Save("before"), kSaved);
        ASSERT_TRUE(QDir().rename(local.Path(), away));
        c.arrange(local.Path());
        // Listed before the save, to show that a refused save adds or removes nothing at the top
        // of the folder.
        const QStringList arranged = Entries();

        EXPECT_EQ(Save("after"), c.takenBack ? kSaved : std::optional(FileFault::DriveMissing));
        if (c.takenBack) {
            EXPECT_TRUE(QFile::exists(local.Measurements() + "/after"));
            // The lock moved with it, and let go of the folder that went.
            EXPECT_THROW(FolderLock{local.Path()}, FolderInUse);
            EXPECT_NO_THROW(FolderLock{away});
            // From now on this is the folder: an empty one in its place is refused again.
            const QString taken = local.Path() + ".taken";
            ASSERT_TRUE(QDir().rename(local.Path(), taken));
            ASSERT_TRUE(QDir().mkpath(local.Path()));
            EXPECT_EQ(Save("again"), FileFault::DriveMissing);
            EXPECT_THAT(Entries(), IsEmpty());
            ASSERT_TRUE(QDir(local.Path()).removeRecursively());
            ASSERT_TRUE(QDir().rename(taken, local.Path()));
            EXPECT_EQ(Save("again"), kSaved);
        } else {
            EXPECT_THAT(Entries(), ElementsAreArray(arranged));
            // Once the drive's own folder is back, saving goes on.
            QFile::remove(local.Path()) || QDir(local.Path()).removeRecursively();
            // The path has to be free by now. For a link, QFile::remove took away the link alone
            // and the right side of || did not run; for a folder it failed, and removeRecursively
            // cleared it.
            ASSERT_TRUE(QDir().rename(away, local.Path()));
            EXPECT_EQ(Save("after"), kSaved);
        }
        // Anything left at this path would make the next case's first rename fail. The folder at
        // local.Path() stays, as the next case starts from it and its lock.
        QDir(away).removeRecursively();
        QDir(elsewhere).removeRecursively();
        QDir(local.Measurements()).removeRecursively();
    }
    EXPECT_EQ(heldLines, 0);
}

TEST_F(DriveBack, AFolderThatAnotherProgramHoldsIsNotTakenBackAndThatIsLoggedOnce) {
    ASSERT_EQ(Save("before"), kSaved);
    ASSERT_TRUE(QDir().rename(local.Path(), away));
    WriteFile(local.Path() + "/ApplicationSettings.xml", "<x/>");
    // A second FolderLock in the same process is enough to stand for the other program, as the
    // folder is refused while it lives.
    auto other = std::make_unique<FolderLock>(local.Path());

    EXPECT_EQ(Save("after"), FileFault::DriveMissing);
    EXPECT_EQ(Save("after"), FileFault::DriveMissing);
    EXPECT_THAT(FilesIn(local.Path()), testing::ElementsAre("ApplicationSettings.xml"));
    EXPECT_FALSE(QDir(local.Measurements()).exists());
    // Two refused saves, one line in the log; the successful save below must add none.
    EXPECT_EQ(heldLines, 1);

    other.reset();
    EXPECT_EQ(Save("after"), kSaved);
    EXPECT_THROW(FolderLock{local.Path()}, FolderInUse);
    EXPECT_EQ(heldLines, 1);
}

}  // namespace
}  // namespace Quorvalette::Testing
