/*
 * Checks across two processes that a file still being copied into the data folder is read once its
 * writer has closed it. The test body runs on both sides: as root it writes two files piece by
 * piece and starts its own executable as nobody, and in that child an environment variable sends
 * it to the reading side. The reader loads both files through the cache and checks their tags, the
 * read count and the log. Its exit code and output carry the result back to the writer.
 */
#include <gmock/gmock.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <mutex>

#include "model/AppData.hpp"
#include "model/LazyListItem.hpp"
#include "model/XmlIO.hpp"
#include "platform/linux/LinuxFileSystem.hpp"
#include "support/RuntimeTest.hpp"

// On the board the program runs as a user of its own, and files come into its folder from other
// users, which the kernel does not tell it about. Root writes here, and the program reads as
// nobody: the same test runs again as that user.
namespace Quorvalette::Testing {
namespace {

using testing::IsEmpty;

constexpr auto kReaderFolder = "QUORVALETTE_TEST_READER_FOLDER";
constexpr auto kSteady = "20260615080000001 Reflectance";
constexpr auto kStalling = "20260615080000002 Reflectance";
constexpr int kPieces = 10;

QByteArray Document(const QString& tag) {
    const MeasurementRecord record{
        .Tag = tag,
        .Mode = "Reflectance",
        .ReflectanceData = SpectrometerData{.Values = Samples(std::vector<double>(200, 1.5))}};
    return WriteXml(record);
}

QByteArray Piece(const QByteArray& document, int number) {
    // The added 1 lets ten pieces cover the document whatever the remainder: 1005 bytes give a
    // size of 101, so nine full pieces and a last one of 96.
    const qsizetype size = document.size() / kPieces + 1;
    return document.mid(number * size, size);
}

/// Counts the reads of each file.
class CountingDisk final : public LinuxFileSystem {
public:
    QByteArray Read(const QString& path, Links links) override {
        {
            // The lock covers the count and not the read itself, so a slow read of one file holds
            // up no other.
            const std::scoped_lock lock(mutex_);
            ++reads_[QFileInfo(path).fileName()];
        }
        return LinuxFileSystem::Read(path, links);
    }

    int Reads(const QString& name) {
        const std::scoped_lock lock(mutex_);
        return reads_.value(name);
    }

private:
    std::mutex mutex_;
    QMap<QString, int> reads_;
};

class AnotherUser : public RealTimeTest {
protected:
    /// The program's side, as nobody.
    void Read(const QString& dataFolder) {
        CountingDisk disk;
        const LocalFolder local(dataFolder);
        XmlIO xml(runtime, disk, local);
        AppData appData;
        MeasurementCache cache(runtime, xml, appData);
        const auto steady =
            std::make_shared<LazyListItem>(cache, local.Measurements() + "/" + kSteady);
        const auto stalling =
            std::make_shared<LazyListItem>(cache, local.Measurements() + "/" + kStalling);
        // Both loads are under way before the first is awaited, so the reader waits for the two
        // copies side by side.
        Task<> steadyLoad = steady->NotLazyLoadValue();
        Task<> stallingLoad = stalling->NotLazyLoadValue();
        Await(std::move(steadyLoad));
        Await(std::move(stallingLoad));

        EXPECT_EQ(steady->MeasurementDataAllAccess()->Tag, "steady");
        EXPECT_EQ(stalling->MeasurementDataAllAccess()->Tag, "stalling");
        // A single read means that the file was not tried while it was still growing.
        EXPECT_EQ(disk.Reads(kSteady), 1);
        EXPECT_THAT(QDir(local.Unreadable()).entryList(QDir::Files), IsEmpty());
        EXPECT_THAT(logged, IsEmpty());
        // The fixture's runtime outlives the cache, disk and folder declared here, so it is shut
        // down while they still exist.
        runtime.ShutDown();
    }
};

TEST_F(AnotherUser, FileIsReadWhenItsCopyHasEndedThoughItPausedOnTheWay) {
    // This comes before the check for root, which the child would fail: a skipped test exits with
    // 0 and would look like a success.
    if (const QByteArray dataFolder = qgetenv(kReaderFolder); !dataFolder.isEmpty()) {
        Read(dataFolder);
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody) {
        GTEST_SKIP() << "Only root can write as one user while another reads.";
    }
    QTemporaryDir data;
    const QString measurements = data.filePath("XmlMeasurements");
    ASSERT_TRUE(QDir().mkpath(measurements));
    for (const QString& path : {data.path(), measurements}) {
        // Qt's flags take one hex digit each for owner, user, group and others, so 0x7777 opens to
        // nobody the folders that root has just made.
        QFile::setPermissions(path, QFile::Permissions(0x7777));
    }
    QFile steady(measurements + "/" + kSteady);
    QFile stalling(measurements + "/" + kStalling);
    const QByteArray steadyContent = Document("steady");
    const QByteArray stallingContent = Document("stalling");
    // Unbuffered, so that each piece reaches the file at its write and the reader sees the pauses
    // as they are timed here.
    ASSERT_TRUE(steady.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ASSERT_TRUE(stalling.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    steady.write(Piece(steadyContent, 0));
    stalling.write(Piece(stallingContent, 0));

    QProcess reader;
    reader.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kReaderFolder, data.path());
    reader.setProcessEnvironment(environment);
    // Runs in the child between fork and exec. The groups go first and the user last, because a
    // process that has given up root may no longer change its groups.
    reader.setChildProcessModifier([uid = nobody->pw_uid, gid = nobody->pw_gid] {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
            _exit(3);
        }
    });
    reader.start(
        QCoreApplication::applicationFilePath(),
        {"--gtest_filter=AnotherUser.FileIsReadWhenItsCopyHasEndedThoughItPausedOnTheWay"});
    ASSERT_TRUE(reader.waitForStarted());

    // One copy goes on in small steps; the other pauses for longer than the program waits.
    QElapsedTimer clock;
    clock.start();
    for (int number = 1; number < kPieces; ++number) {
        // Waiting against one clock keeps delays from adding up: piece 3 is due at 900 ms even if
        // piece 2 came late, and the last at 2700 ms.
        QThread::msleep(std::max<qint64>(0, 300 * number - clock.elapsed()));
        steady.write(Piece(steadyContent, number));
    }
    steady.close();
    QThread::msleep(std::max<qint64>(0, 6000 - clock.elapsed()));
    for (int number = 1; number < kPieces; ++number) {
        stalling.write(Piece(stallingContent, number));
    }
    stalling.close();

    ASSERT_TRUE(reader.waitForFinished(60'000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAll().toStdString();
    // Reading must leave both files whole and in their place.
    EXPECT_EQ(ReadFile(steady.fileName()), steadyContent);
    EXPECT_EQ(ReadFile(stalling.fileName()), stallingContent);
}

}  // namespace
}  // namespace Quorvalette::Testing
