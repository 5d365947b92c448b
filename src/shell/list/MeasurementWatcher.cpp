#include "shell/list/MeasurementWatcher.hpp"

#include "model/XmlIO.hpp"
#include "shell/list/MeasurementList.hpp"

namespace Quorvalette {
namespace {

constexpr auto kSettlingTime = 400ms;
constexpr std::size_t kShortList = 20;
constexpr auto kLookAgain = 5s;

}  // namespace

MeasurementWatcher::MeasurementWatcher(Runtime& runtime, FileSystem& files, XmlIO& xml,
                                       MeasurementList& list)
    : runtime_(runtime),
      files_(files),
      xml_(xml),
      list_(list),
      settling_(runtime.clock()),
      looking_(runtime.clock()),
      readingAhead_(runtime.dispatcher()) {
    // Whoever finds the data folder gone, it is looked for until it is back.
    QObject::connect(&list_, &MeasurementList::storageMissingChanged, &list_, [this](bool missing) {
        if (missing && !std::exchange(passPending_, true)) {
            runtime_.Spawn(PassLater());
        }
    });
}

Task<> MeasurementWatcher::Start() {
    // Watching comes first, so that no file slips in between the two.
    co_await Watch();
    co_await Pass();
    LookLater();
}

Task<> MeasurementWatcher::Watch() {
    try {
        const QString folder = xml_.Local().Measurements();
        co_await xml_.MakeFolder(folder);
        watch_ = files_.Watch(folder, [this] { ContentsChanged(); });
    } catch (const Failure& failure) {
        NoteFault(failure);
        if (!std::exchange(failing_, true)) {
            runtime_.log().ExceptionLogging(failure, "Watching the measurements");
        }
    }
}

void MeasurementWatcher::ContentsChanged() {
    // The wait is not started anew, or a long copy would keep the list waiting until its end.
    if (!settling_.IsPending()) {
        settling_.Start(kSettlingTime, [this] { runtime_.Spawn(Pass()); });
    }
}

Task<> MeasurementWatcher::Pass() {
    // Whatever the listing leaves out was gone when it was taken, but for what came meanwhile.
    const MeasurementList::Items before = list_.All();
    std::optional<QStringList> names;
    try {
        names = co_await xml_.ListRecords(xml_.Local().Measurements());
        list_.SetStorageMissing(false);
    } catch (const Failure& failure) {
        NoteFault(failure);
        if (!std::exchange(failing_, true)) {
            runtime_.log().ExceptionLogging(failure, "Listing the measurements");
        }
    }
    if (names) {
        DropGone(before, *names);
        co_await list_.AddFiles(*names);
        runtime_.Spawn(ReadAhead());
    }
    if (!watch_ || !watch_->IsWatching()) {
        co_await Watch();
    }
    if (names && watch_ && watch_->IsWatching()) {
        failing_ = false;
    } else if (!std::exchange(passPending_, true)) {
        // Nothing tells when the folder is back, so it is looked for now and then.
        runtime_.Spawn(PassLater());
    }
}

void MeasurementWatcher::NoteFault(const Failure& failure) {
    if (FaultOf(failure) == FileFault::DriveMissing) {
        list_.SetStorageMissing(true);
    }
}

void MeasurementWatcher::DropGone(const MeasurementList::Items& before, const QStringList& names) {
    const QSet<QString> listed(names.begin(), names.end());
    for (const LazyListItemPtr& item : before) {
        // An item that lost its file leaves by itself, once its row has stood a while.
        if (!listed.contains(FileNameOf(item->fileName())) && list_.Contains(item) &&
            !item->IsLost()) {
            list_.Remove(item->fileName());
        }
    }
}

Task<> MeasurementWatcher::PassLater() {
    co_await runtime_.Delay(kLookAgain);
    passPending_ = false;
    co_await Pass();
}

void MeasurementWatcher::LookLater() {
    looking_.Start(kLookAgain,
                   [this] { runtime_.Spawn("Looking for the data folder", LookForFolder()); });
}

Task<> MeasurementWatcher::LookForFolder() {
    if (!list_.IsStorageMissing()) {
        try {
            co_await xml_.MakeFolder(xml_.Local().Path());
        } catch (const Failure& failure) {
            NoteFault(failure);
        }
    }
    LookLater();
}

Task<> MeasurementWatcher::ReadAhead() {
    const Mutex::Guard turn = co_await readingAhead_.Lock();
    nextRow_ = 0;
    std::vector<Task<>> readers;
    for (int reader = 0; reader < runtime_.workers().Count(); ++reader) {
        readers.push_back(ReadAheadRows());
    }
    for (Task<>& reader : readers) {
        co_await reader;
    }
}

/// Takes the next row that nobody reads yet, and so on to the end of the first third.
Task<> MeasurementWatcher::ReadAheadRows() {
    const MeasurementList::Items& listed = list_.Listed();
    while (listed.size() > kShortList && nextRow_ < listed.size() / 3) {
        const LazyListItemPtr item = listed[nextRow_++];
        if (item->MeasurementDataAllAccess()->Mode.isNull()) {
            co_await item->NotLazyLoadValue();
        }
    }
}

}  // namespace Quorvalette
