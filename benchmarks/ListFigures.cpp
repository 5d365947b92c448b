#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <filesystem>
#include <limits>
#include <span>
#include <thread>

#include "Figure.hpp"
#include "app/App.hpp"
#include "app/Areas.hpp"
#include "platform/linux/LinuxFileSystem.hpp"
#include "shell/list/Measurements.hpp"
#include "simulator/MadeUpMeasurement.hpp"

namespace Quorvalette::Benchmarks {
namespace {

constexpr int kFiles = 2000;

// As much of a file's end as the filter reads for its tag.
constexpr off_t kEndWithTag = 4096;

/// The names in a folder in order, as bare as listing can be.
std::vector<std::string> BareList(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

/// The last `count` bytes of a file, or all of a shorter one, in one read as a rule.
std::string BareReadEnd(const std::string& path, off_t count = std::numeric_limits<off_t>::max()) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (file < 0 || fstat(file, &status) != 0) {
        throw Failure(QString::fromStdString("Cannot read " + path));
    }
    std::string bytes(static_cast<std::size_t>(std::min(count, status.st_size)), '\0');
    const off_t start = status.st_size - static_cast<off_t>(bytes.size());
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t read =
            pread(file, bytes.data() + done, bytes.size() - done, start + static_cast<off_t>(done));
        if (read <= 0) {
            break;
        }
        done += static_cast<std::size_t>(read);
    }
    close(file);
    return bytes;
}

void StoreMeasurements(const QString& folder, int count) {
    QDir().mkpath(folder);
    for (int number = 1; number <= count; ++number) {
        const MeasurementRecord record = Simulation::MadeUpMeasurement(number);
        const QByteArray document = WriteXml(record);
        QFile file(folder + "/" + MeasurementFileName(record));
        if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size()) {
            throw Failure("Cannot write " + file.fileName());
        }
    }
}

void RunUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

template <typename T>
T Finish(Task<T> task) {
    RunUntil([&] { return task.isReady(); });
    return task.operator co_await().await_resume();
}

/// A local storage with this many measurements, on the real clock with real workers.
struct Storage {
    explicit Storage(int files) : count(files) {
        StoreMeasurements(xml.Local().Measurements(), files);
    }
    ~Storage() { runtime.ShutDown(); }
    Q_DISABLE_COPY_MOVE(Storage)

    /// A new, empty list. All are kept, so that taking one down is never timed.
    MeasurementList& NewList() {
        return lists.emplace_back(runtime, xml, appData, selected, device);
    }

    void FillNewList() {
        Finish(NewList().AddFiles(Finish(xml.ListRecords(xml.Local().Measurements()))));
    }

    /// Starts a new measurements view and returns once it has read the first third ahead.
    void StartAndReadAhead() {
        Measurements& started = areas.emplace_back(runtime, files, xml, appData, selected, device);
        Finish(started.Start());
        const MeasurementList::Items& listed = started.list()->Listed();
        RunUntil([&] {
            return listed.size() == std::size_t(count) &&
                   std::all_of(listed.begin(), listed.begin() + count / 3,
                               [](const LazyListItemPtr& item) { return item->IsLoaded(); });
        });
    }

    /// The same, telling the longest turn of the screen's thread meanwhile. The cache holds fewer
    /// than a third of a long list, so only the last item of the third is sure to stay loaded.
    double LongestTurnOfAStart() {
        Measurements& started = areas.emplace_back(runtime, files, xml, appData, selected, device);
        const MeasurementList::Items& listed = started.list()->Listed();
        std::optional<Task<>> starting;
        return LongestTurn([&] { starting.emplace(started.Start()); },
                           [&] {
                               return starting->isReady() && listed.size() == std::size_t(count) &&
                                      listed[count / 3 - 1]->IsLoaded();
                           });
    }

    int count;
    QTemporaryDir folder;
    Runtime runtime{folder.path()};
    LinuxFileSystem files;
    XmlIO xml{runtime, files, LocalFolder(folder.path())};
    AppData appData;
    SelectedMeasurements selected;
    DeviceProfile device{0};
    std::deque<MeasurementList> lists;
    std::deque<Measurements> areas;
};

const Figure listGrowth("list-growth", 12, [] {
    Storage many(kFiles);
    Storage few(kFiles / 10);
    return TimeRatio([&] { many.FillNewList(); }, [&] { few.FillNewList(); }, 31);
});

// The newest third, read and scanned as barely as can be, on as many threads as the list reads
// ahead with.
const Figure listFill("list-fill", 3, [] {
    Storage storage(kFiles);
    const std::string folder = storage.xml.Local().Measurements().toStdString() + "/";
    const int threads = storage.runtime.workers().Count();
    const auto bare = [&] {
        const std::vector<std::string> names = BareList(folder);
        const std::span newest(names.end() - kFiles / 3, names.end());
        std::atomic<std::size_t> next = 0;
        std::vector<std::jthread> readers;
        for (int reader = 0; reader < threads; ++reader) {
            readers.emplace_back([&] {
                for (std::size_t at = next++; at < newest.size(); at = next++) {
                    benchmark::DoNotOptimize(BareScan(BareReadEnd(folder + newest[at])));
                }
            });
        }
    };
    return TimeRatio([&] { storage.StartAndReadAhead(); }, bare, 5);
});

// A start over ten times as many files: the list and the read-ahead hold the screen's thread no
// longer at a time.
const Figure listBlock("list-block", 2, [] {
    constexpr int kRounds = 3;
    Storage many(10 * kFiles);
    Storage few(kFiles);
    std::vector<double> manyTurns;
    std::vector<double> fewTurns;
    for (int round = 0; round < kRounds; ++round) {
        manyTurns.push_back(many.LongestTurnOfAStart());
        fewTurns.push_back(few.LongestTurnOfAStart());
    }
    return Median(manyTurns) / Median(fewTurns);
});

// Every file's end, where the tag stands, read on as many threads as the filter reads with.
const Figure tagFilter("tag-filter", 3, [] {
    const QString tag = "leaf 1234";
    Storage storage(kFiles);
    storage.FillNewList();
    MeasurementFilter filter(storage.runtime, storage.xml, storage.lists.back());
    const std::string folder = storage.xml.Local().Measurements().toStdString() + "/";
    const std::string text = tag.toStdString();
    const int threads = storage.runtime.workers().Count();
    const auto bare = [&] {
        const std::vector<std::string> names = BareList(folder);
        std::atomic<std::size_t> next = 0;
        std::atomic<int> found = 0;
        {
            std::vector<std::jthread> readers;
            for (int reader = 0; reader < threads; ++reader) {
                readers.emplace_back([&] {
                    for (std::size_t at = next++; at < names.size(); at = next++) {
                        found += BareReadEnd(folder + names[at], kEndWithTag).find(text) !=
                                 std::string::npos;
                    }
                });
            }
        }
        if (found != 1) {
            throw Failure("The bare search did not find the one file.");
        }
    };
    const double ratio = TimeRatio([&] { Finish(filter.FilterFiles(tag)); }, bare, 7);
    if (storage.lists.back().rowCount() != 1) {
        throw Failure("The filter did not find the one file.");
    }
    return ratio;
});

// The application starts on an empty folder, and then the files are moved in.
const Figure listMemory("list-memory", 80, [] {
    const QTemporaryDir folder;
    const QDir waiting(folder.filePath("waiting"));
    StoreMeasurements(waiting.path(), kFiles);

    App app({.simulate = true, .dataDir = folder.filePath("data"), .boardDir = folder.path()});
    app.OnLaunched();
    app.areas().shell.mainPage.showMeasurements();
    Finish(app.runtime().Delay(3s));
    const double empty = ResidentMegabytes();

    for (const QString& name : waiting.entryList(QDir::Files, QDir::Name | QDir::Reversed)) {
        QFile::rename(waiting.filePath(name), app.core().xml.Local().Measurements() + "/" + name);
    }
    const MeasurementList::Items& listed = app.areas().measurements.list.Listed();
    RunUntil([&] { return listed.size() == kFiles && listed[kFiles / 3 - 1]->IsLoaded(); });
    return ResidentMegabytes() - empty;
});

}  // namespace
}  // namespace Quorvalette::Benchmarks
