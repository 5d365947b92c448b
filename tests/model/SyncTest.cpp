/*
 * Replaces fsync, fdatasync and rename in the test binary with versions that write an entry to a
 * journal and pass the call on, then checks the order in which XmlIO makes its saves and moves
 * durable. The journal pointer is set only while a Syncing fixture lives, and one mutex guards
 * both the pointer and the entries behind it. A test awaits each operation, takes the entries and
 * compares them with the exact sequence it expects.
 */
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <QDir>

#include <mutex>
#include <span>

#include "model/XmlIO.hpp"
#include "platform/linux/LinuxFileSystem.hpp"
#include "support/RuntimeTest.hpp"

// Every sync and rename of this program passes through here on its way to the kernel, so that a
// test sees what reached the disk in which order.
namespace {

std::mutex journalMutex;
std::vector<std::string>* journal = nullptr;

void Note(const std::string& entry) {
    const std::scoped_lock lock(journalMutex);
    if (journal) {
        journal->push_back(entry);
    }
}

// The link in /proc/self/fd gives the name the file has at this moment, so a sync before the
// rename shows the temporary name. readlink adds no terminating zero, hence the cut to its length;
// a failure gives an empty path.
std::string PathOf(int descriptor) {
    std::string path(4096, '\0');
    const ssize_t length =
        readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path.data(), path.size());
    path.resize(length > 0 ? length : 0);
    return path;
}

template <typename Call>
Call Next(const char* name) {
    // RTLD_NEXT finds the definition after this one; calling the function by its plain name would
    // come back here without end.
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int descriptor) {
    static const auto next = Next<int (*)(int)>("fsync");
    Note("sync " + PathOf(descriptor));
    return next(descriptor);
}

extern "C" int fdatasync(int descriptor) {
    static const auto next = Next<int (*)(int)>("fdatasync");
    Note("sync " + PathOf(descriptor));
    return next(descriptor);
}

extern "C" int rename(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    // Unlike a sync, a rename is noted after the call and only on success, so a failed attempt
    // leaves no entry.
    const int result = next(from, to);
    if (result == 0) {
        Note(std::string("rename ") + from + " > " + to);
    }
    return result;
}

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAreArray;

class Syncing : public RuntimeTest {
protected:
    Syncing() {
        const std::scoped_lock lock(journalMutex);
        journal = &entries;
    }
    // Runs before the members are destroyed, so the journal never points at entries that are gone.
    ~Syncing() override {
        const std::scoped_lock lock(journalMutex);
        journal = nullptr;
    }
    Q_DISABLE_COPY_MOVE(Syncing)

    std::vector<std::string> Taken() {
        const std::scoped_lock lock(journalMutex);
        return std::exchange(entries, {});
    }

    [[nodiscard]] std::string In(const QString& name = {}) const {
        return (name.isEmpty() ? local.Path() : local.Path() + "/" + name).toStdString();
    }

    std::vector<std::string> entries;
    LinuxFileSystem files;
    // The links in /proc hold resolved paths, so a symbolic link in the temporary path would
    // otherwise make the comparisons fail.
    const LocalFolder local{QDir(folder.path()).canonicalPath()};
    XmlIO xml{runtime, files, local};
};

TEST_F(Syncing, FileIsSyncedBeforeItTakesItsNameAndTheFolderAfter) {
    const AppSettings settings;
    ASSERT_TRUE(Await(xml.SaveObjectToXmlAsync(settings, "plain", local.Path())));
    ASSERT_TRUE(Await(xml.RewriteObjectToXml(settings, "plain", local.Path())));
    ASSERT_TRUE(Await(xml.SaveObjectToXml(settings, "safe", local.Path())));
    ASSERT_TRUE(Await(xml.SaveObjectToXml(settings, "safe", local.Path())));
    const std::string plainSave[] = {
        "sync " + In(kAsideFileName),
        "rename " + In(kAsideFileName) + " > " + In("plain"),
        "sync " + In(),
    };
    const std::string firstSafeSave[] = {
        "sync " + In("Tempsafe"),
        "rename " + In("Tempsafe") + " > " + In("safe"),
        "sync " + In(),
    };
    // The second safe save finds a file in place and first renames it to the backup name, one
    // entry more than the first save.
    const std::string secondSafeSave[] = {
        "sync " + In("Tempsafe"),
        "rename " + In("safe") + " > " + In("Baksafe"),
        "rename " + In("Tempsafe") + " > " + In("safe"),
        "sync " + In(),
    };
    std::vector<std::string> expected;
    for (const auto& save :
         {std::span<const std::string>(plainSave), std::span<const std::string>(plainSave),
          std::span<const std::string>(firstSafeSave),
          std::span<const std::string>(secondSafeSave)}) {
        expected.insert(expected.end(), save.begin(), save.end());
    }
    EXPECT_THAT(Taken(), ElementsAreArray(expected));
}

TEST_F(Syncing, FileMovedAsideIsSyncedOutOfOneFolderAndIntoTheOther) {
    const QString path = local.Measurements() + "/broken";
    files.CreateFolder(local.Measurements());
    files.CreateFolder(local.Unreadable());
    files.Write(path, "<Measu");
    // Drops what the setup wrote to the journal.
    Taken();
    ASSERT_TRUE(Await(xml.MoveToUnreadable(path)));
    const std::string into = In("Unreadable");
    const std::string outOf = In("XmlMeasurements");
    // The receiving folder is synced first, so the new name is on disk before the loss of the old
    // one is confirmed.
    EXPECT_THAT(Taken(), ElementsAreArray({"rename " + outOf + "/broken > " + into + "/broken",
                                           "sync " + into, "sync " + outOf}));
}

}  // namespace
}  // namespace Quorvalette::Testing
