/*
 * Drives the file system class against a real temporary folder and checks the result both through
 * the class itself and, where links matter, through plain Qt calls. The tests cover the ordinary
 * round of writing, renaming and removing, then the errors, then what must be refused or stepped
 * around: pipes, huge files, links and names that are not UTF-8. Each test starts from its own
 * fixture and builds whatever files it needs.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "platform/linux/LinuxFileSystem.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class RealFiles : public RealTimeTest {
protected:
    QString At(const QString& name) { return folder.filePath(name); }

    LinuxFileSystem files;
};

TEST_F(RealFiles, WritesReplacesRenamesAndLists) {
    files.CreateFolder(At("a/b"));
    // Creating a folder that already exists is no error.
    files.CreateFolder(At("a/b"));
    files.Write(At("a/año"), "a longer first text");
    // The length is given because of the zero byte: 3 + 1 + 4 = 8. The new text is also shorter
    // than the first, so any remains of the old one would show in the read below.
    files.Write(At("a/año"), QByteArray("new\0text", 8));
    files.Write(At("a/z"), "old");
    files.Write(At("a/.empty"), {});
    // Files with a leading dot are listed, the subfolder "b" is not, and the names come in order.
    EXPECT_THAT(files.ListFiles(At("a")), ElementsAre(".empty", "año", "z"));

    files.Rename(At("a/año"), At("a/z"));
    files.SyncFolder(At("a"));
    EXPECT_FALSE(files.Exists(At("a/año")));
    EXPECT_EQ(files.Read(At("a/z")), QByteArray("new\0text", 8));
    EXPECT_EQ(files.ReadTail(At("a/z"), 4), "text");
    // Asking for more than the file holds gives the whole file.
    EXPECT_EQ(files.ReadTail(At("a/z"), 400).size(), 8);

    files.Remove(At("a/z"));
    // Removing what is already gone is no error.
    files.Remove(At("a/z"));
    EXPECT_THAT(files.ListFiles(At("a")), ElementsAre(".empty"));
}

TEST_F(RealFiles, EveryErrorIsSeen) {
    files.Write(At("file"), "x");
    EXPECT_THROW(files.Read(At("missing")), Failure);
    EXPECT_THROW(files.Write(At("missing/file"), "x"), Failure);
    EXPECT_THROW(files.Rename(At("missing"), At("file")), Failure);
    EXPECT_THROW(files.Remove(folder.path()), Failure);
    EXPECT_THROW(files.CreateFolder(At("file")), Failure);
    EXPECT_THROW(files.ListFiles(At("missing")), Failure);
    EXPECT_THROW(files.Watch(At("missing"), [] {}), Failure);
    // /dev/full can be opened, but every write to it fails as on a full disk.
    EXPECT_THAT([&] { files.Overwrite("/dev/full", "x"); },
                ThrowsMessage<Failure>(HasSubstr("Cannot write")));
}

TEST_F(RealFiles, APipeOrAHugeFileNeitherBlocksNorFillsTheMemory) {
    // Opening a pipe with nobody at its other end would normally block, so a plain open would hang
    // the test here.
    ASSERT_EQ(mkfifo(qPrintable(At("pipe")), 0600), 0);
    EXPECT_THROW(files.Read(At("pipe")), Failure);
    EXPECT_THROW(files.Write(At("pipe"), "x"), Failure);

    files.Write(At("huge"), {});
    // The file is 1 GiB long but sparse, so it takes hardly any disk. Reading it whole must fail,
    // while its tail can still be read.
    ASSERT_TRUE(QFile::resize(At("huge"), 1 << 30));
    EXPECT_THROW(files.Read(At("huge")), Failure);
    EXPECT_EQ(files.ReadTail(At("huge"), 10).size(), 10);
    EXPECT_THAT(files.ListFiles(folder.path()), ElementsAre("huge"));
}

// Someone else may have put a link, or a file he keeps open, where the program writes or reads.
TEST_F(RealFiles, NothingIsWrittenOrReadThroughALink) {
    WriteFile(At("outside/precious"), "mine");
    QFile::link(At("outside/precious"), At("aside"));
    QFile::link(At("outside/precious"), At("record"));
    // This handle stays on the file that it opened. Write must put a new file under the name, so
    // that the later "through" lands in the old one and "held" still reads "new".
    QFile held(At("held"));
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));

    EXPECT_THROW(files.Read(At("record")), Failure);
    EXPECT_THROW(files.ReadTail(At("record"), 10), Failure);
    EXPECT_EQ(files.Read(At("record"), Links::Follow), "mine");
    files.Write(At("aside"), "new");
    files.Write(At("held"), "new");
    held.write("through");
    held.close();

    EXPECT_EQ(ReadFile(At("outside/precious")), "mine");
    EXPECT_EQ(files.Read(At("aside")), "new");
    EXPECT_EQ(files.Read(At("held")), "new");
    // Exists sees the link itself, though ListFiles leaves it out.
    EXPECT_TRUE(files.Exists(At("record")));
    EXPECT_THAT(files.ListFiles(folder.path()), ElementsAre("aside", "held"));
}

TEST_F(RealFiles, LinksAndNamesThatAreNotUtf8AreSetAside) {
    WriteFile(At("records/kept"), "kept");
    WriteFile(At("outside/precious"), "mine");
    QFile::link(At("outside/precious"), At("records/link"));
    // The byte E9 is "é" in Latin-1 but no valid UTF-8 here, and a QString could not carry it to
    // the disk. Hence the rename with raw bytes.
    const QByteArray latin1 = QFile::encodeName(At("records/")) + "caf\xe9";
    WriteFile(At("records/stray"), "stray");
    ASSERT_EQ(rename(QFile::encodeName(At("records/stray")).constData(), latin1.constData()), 0);
    // The name "link" is taken beforehand, so the link set aside has to become "link (2)" and must
    // not replace this file.
    WriteFile(At("aside/link"), "an earlier one");

    EXPECT_THAT(files.ListFiles(At("records")), ElementsAre("kept"));
    EXPECT_THAT(files.SetAsideStrays(At("records"), At("aside")),
                testing::UnorderedElementsAre("link (a link)", "caf\uFFFD (named in no UTF-8)"));
    EXPECT_THAT(files.ListFiles(At("aside")), testing::UnorderedElementsAre("caf\uFFFD", "link"));
    EXPECT_TRUE(QFileInfo(At("aside/link (2)")).isSymLink());
    EXPECT_EQ(ReadFile(At("aside/caf\uFFFD")), "stray");
    EXPECT_EQ(ReadFile(At("aside/link")), "an earlier one");
    EXPECT_EQ(ReadFile(At("outside/precious")), "mine");
    // A second run finds nothing more to move.
    EXPECT_THAT(files.SetAsideStrays(At("records"), At("aside")), testing::IsEmpty());
}

TEST_F(RealFiles, RemovingATreeFollowsNoLink) {
    WriteFile(At("outside/precious"), "x");
    WriteFile(At("tree/branch/leaf"), "x");
    QFile::link(At("outside"), At("tree/link"));
    // The second link is given to RemoveTree directly: the link goes, the folder behind it stays.
    QFile::link(At("outside"), At("link"));
    files.RemoveTree(At("tree"));
    files.RemoveTree(At("link"));
    EXPECT_FALSE(files.Exists(At("tree")) || files.Exists(At("link")));
    EXPECT_TRUE(files.Exists(At("outside/precious")));
}

TEST_F(RealFiles, AWatchReportsANewFile) {
    bool changed = false;
    const auto watch = files.Watch(folder.path(), [&] { changed = true; });
    files.Write(At("new"), "x");
    EXPECT_TRUE(AdvanceUntil([&] { return changed; }));
}

}  // namespace
}  // namespace Quorvalette::Testing
