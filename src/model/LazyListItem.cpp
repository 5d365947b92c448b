/*
 * Loads measurements on demand and sheds their spectra when they are no longer needed. Every
 * record arrives through Hold, which forwards its notifications and, once the item is out of the
 * cache, posts a check that may strip it down to its texts. The file stamp kept with a record lets
 * ReadAgainIfChanged skip a file that has not changed.
 */
#include "model/LazyListItem.hpp"

#include "model/AppData.hpp"
#include "model/XmlIO.hpp"

namespace Quorvalette {
namespace {

constexpr std::size_t kBackgroundCacheLimit = 1500;
constexpr std::size_t kAwaitedCacheLimit = 2000;
constexpr auto kPauseBeforeRetry = 1500ms;
constexpr auto kLostRowStays = 3s;

// Takes the cache and a copy of the name, not the item, which may be gone when the delay ends.
Task<> ReportLoss(Runtime* runtime, MeasurementCache* cache, QString fileName) {
    co_await runtime->Delay(kLostRowStays);
    emit cache->MeasurementLost(fileName);
}

}  // namespace

LazyListItem::LazyListItem(MeasurementCache& cache, QString fileName)
    : LazyItem(cache, std::move(fileName), {kAwaitedCacheLimit, kPauseBeforeRetry}),
      cache_(cache) {}

MeasurementPtr LazyListItem::MeasurementData() {
    if (!IsCached()) {
        if (!IsLoaded() && loadedValue_->Date.isNull()) {
            loadedValue_->Date = kLoading;
        }
        // The pause before a retry stays zero here; only awaited loads wait 1500 ms.
        LazyLoadValue({.cacheLimit = kBackgroundCacheLimit});
    }
    return loadedValue_;
}

void LazyListItem::SetMeasurementDataAllAccess(MeasurementPtr measurement,
                                               std::optional<FileStamp> stamp) {
    Hold(std::move(measurement));
    stamp_ = stamp;
    Adopt();
}

// Returns the object that was replaced, so the caller can swap it wherever it is still in use. Its
// visibility carries over to the new one.
MeasurementPtr LazyListItem::TakeRecord(MeasurementRecord record, std::optional<FileStamp> stamp) {
    MeasurementPtr replaced = loadedValue_;
    record.IsSelectedVisiblity = replaced->IsSelectedVisiblity;
    cache_.pool_.Share(record);
    Hold(std::make_shared<Measurement>(std::move(record)));
    stamp_ = stamp;
    emit PropertyChanged("MeasurementData");
    emit PropertyChanged("MeasurementDataAllAccess");
    return replaced;
}

Task<MeasurementPtr> LazyListItem::ReadAgainIfChanged() {
    // Keeps the item alive across the awaits.
    const auto self = shared_from_this();
    if (!IsLoaded() || co_await xml().StampOf(fileName()) == stamp_) {
        co_return MeasurementPtr();
    }
    try {
        Stamped<MeasurementRecord> read =
            co_await xml().ReadStamped<MeasurementRecord>(fileName(), xml().Local().Measurements());
        co_return TakeRecord(std::move(read.record), read.stamp);
    } catch (const Failure&) {
        co_return MeasurementPtr();
    }
}

Task<> LazyListItem::ReadRecord() {
    Stamped<MeasurementRecord> read =
        co_await xml().ReadStamped<MeasurementRecord>(fileName(), xml().Local().Measurements());
    // The graphs keep the one that was set or shown meanwhile.
    if (!IsCached() && !IsShown()) {
        cache_.pool_.Share(read.record);
        Hold(std::make_shared<Measurement>(std::move(read.record)));
        stamp_ = read.stamp;
    }
}

void LazyListItem::Announce() {
    // After a failed load this is the placeholder, which must not appear selected. The item is
    // cached before it is announced, so a notification from here posts no check.
    loadedValue_->SetSelected(IsLoaded() &&
                              cache_.appData_.SelectedMeasurements.contains(fileName()));
    emit PropertyChanged("MeasurementData");
    emit PropertyChanged("MeasurementDataAllAccess");
    emit cache_.MeasurementAddedToLazyList(loadedValue_);
}

void LazyListItem::FileLost() {
    lost_ = true;
    runtime().Spawn(ReportLoss(&runtime(), &cache_, fileName()));
}

void LazyListItem::Hold(MeasurementPtr measurement) {
    // Others may still hold the old measurement, and its changes must no longer reach this item.
    loadedValue_->disconnect(this);
    loadedValue_ = std::move(measurement);
    connect(loadedValue_.get(), &Measurement::PropertyChanged, this, [this](const QString& name) {
        emit PropertyChanged(name);
        if (!IsCached()) {
            // Not while the measurement is still notifying, since this may be its last holder.
            runtime().dispatcher().Post(Priority::Low, this, [this] { GiveUpUnusedSpectra(); });
        }
    });
}

void LazyListItem::GiveUpUnusedSpectra() {
    // Asked again because the item may have been cached or shown since the check was posted.
    if (!IsLoaded() || IsCached() || IsShown()) {
        return;
    }
    // A copy, because an export may still be writing the whole one.
    MeasurementRecord texts = loadedValue_->Record();
    texts.AbsorbanceData = texts.TransmittanceData = texts.ReflectanceData = std::nullopt;
    texts.CalibrationData = std::nullopt;
    Hold(std::make_shared<Measurement>(std::move(texts)));
    // Makes the next load read the file again.
    SetIncomplete();
}

}  // namespace Quorvalette
