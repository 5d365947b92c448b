#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "Figure.hpp"
#include "app/App.hpp"
#include "app/Areas.hpp"
#include "platform/linux/LinuxFileSystem.hpp"
#include "shell/list/Measurements.hpp"
#include "simulator/MadeUpMeasurement.hpp"

namespace Quorvalette::Benchmarks {
namespace {

constexpr int kFiles = 2000;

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
    explicit Storage(int count) { StoreMeasurements(xml.Local().Measurements(), count); }
    ~Storage() { runtime.ShutDown(); }
    Q_DISABLE_COPY_MOVE(Storage)

    /// A new, empty list. All are kept, so that taking one down is never timed.
    MeasurementList& NewList() {
        return lists.emplace_back(runtime, xml, appData, selected, device);
    }

    void FillNewList() { NewList().AddFiles(Finish(xml.ListRecords(xml.Local().Measurements()))); }

    /// Starts a new measurements view and returns once it has read the first third ahead.
    void StartAndReadAhead() {
        Measurements& started = areas.emplace_back(runtime, files, xml, appData, selected, device);
        Finish(started.Start());
        const MeasurementList::Items& listed = started.list()->Listed();
        RunUntil([&] {
            return listed.size() == std::size_t(kFiles) &&
                   std::all_of(listed.begin(), listed.begin() + kFiles / 3,
                               [](const LazyListItemPtr& item) { return item->IsLoaded(); });
        });
    }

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

// The newest third, one after another on one thread, as bare as reading can be.
const Figure listFill("list-fill", 0.35, [] {
    Storage storage(kFiles);
    const QStringList names = Finish(storage.xml.ListRecords(storage.xml.Local().Measurements()));
    const QStringList newest = names.mid(names.size() - kFiles / 3);
    const auto bare = [&] {
        for (const QString& name : newest) {
            benchmark::DoNotOptimize(
                BareExpatRead(storage.files.Read(storage.xml.Local().Measurements() + "/" + name)));
        }
    };
    return TimeRatio([&] { storage.StartAndReadAhead(); }, bare, 5);
});

const Figure tagFilter("tag-filter", 0.2, [] {
    const QString tag = "leaf 1234";
    Storage storage(kFiles);
    storage.FillNewList();
    MeasurementFilter filter(storage.runtime, storage.xml, storage.lists.back());
    const auto grep = [&] {
        QProcess process;
        process.start("grep", {"-rl", tag, storage.xml.Local().Measurements()});
        if (!process.waitForFinished(-1) || process.readAll().count('\n') != 1) {
            throw Failure("grep did not find the one file.");
        }
    };
    const double ratio = TimeRatio([&] { Finish(filter.FilterFiles(tag)); }, grep, 7);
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
