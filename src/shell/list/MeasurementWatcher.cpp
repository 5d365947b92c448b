#include "shell/list/MeasurementWatcher.hpp"

#include "model/XmlIO.hpp"
#include "shell/list/MeasurementList.hpp"

namespace Quorvalette {
namespace {

constexpr auto kSettlingTime = 400ms;
constexpr std::size_t kShortList = 20;

}  // namespace

MeasurementWatcher::MeasurementWatcher(Runtime& runtime, FileSystem& files, XmlIO& xml,
                                       MeasurementList& list)
    : runtime_(runtime),
      files_(files),
      xml_(xml),
      list_(list),
      settling_(runtime.clock()),
      readingAhead_(runtime.dispatcher()) {}

Task<> MeasurementWatcher::Start() {
    // Watching comes first, so that no file slips in between the two.
    co_await Watch();
    co_await Pass();
}

Task<> MeasurementWatcher::Watch() {
    try {
        const QString folder = xml_.Local().Measurements();
        co_await runtime_.workers().Run([&] { files_.CreateFolder(folder); });
        watch_ = files_.Watch(folder, [this] { ContentsChanged(); });
    } catch (const Failure& failure) {
        runtime_.log().ExceptionLogging(failure, "Watching the measurements");
    }
}

void MeasurementWatcher::ContentsChanged() {
    // The wait is not started anew, or a long copy would keep the list waiting until its end.
    if (!settling_.IsPending()) {
        settling_.Start(kSettlingTime, [this] { runtime_.Spawn(Pass()); });
    }
}

Task<> MeasurementWatcher::Pass() {
    try {
        list_.AddFiles(co_await xml_.ListRecords(xml_.Local().Measurements()));
        runtime_.Spawn(ReadAhead());
    } catch (const Failure& failure) {
        runtime_.log().ExceptionLogging(failure, "Listing the measurements");
    }
}

Task<> MeasurementWatcher::ReadAhead() {
    const Mutex::Guard turn = co_await readingAhead_.Lock();
    const MeasurementList::Items& listed = list_.Listed();
    for (std::size_t row = 0; listed.size() > kShortList && row < listed.size() / 3; ++row) {
        if (listed[row]->MeasurementDataAllAccess()->Mode.isNull()) {
            co_await listed[row]->NotLazyLoadValue();
        }
    }
}

}  // namespace Quorvalette
