#pragma once

#include "model/LazyItem.hpp"
#include "model/Measurement.hpp"
#include "model/SamplePool.hpp"
#include "platform/FileSystem.hpp"

namespace Quorvalette {

struct AppData;

/// What all LazyListItem items share.
class MeasurementCache : public LazyCache {
    Q_OBJECT

public:
    MeasurementCache(Runtime& runtime, XmlIO& xml, const AppData& appData)
        : LazyCache(runtime, xml), appData_(appData) {}

signals:
    /// A load has ended; after a failed one this is the placeholder.
    void MeasurementAddedToLazyList(const Quorvalette::MeasurementPtr& measurement);

    /// The file of an item is no longer in the folder, so the item should leave its list.
    void MeasurementLost(const QString& fileName);

private:
    friend class LazyListItem;

    const AppData& appData_;
    SamplePool pool_;
};

/// One file of the measurement folder. A load marks the measurement if the file is among the
/// selected ones, and raises "MeasurementData" and "MeasurementDataAllAccess". The notifications
/// of the measurement are passed on as the item's own.
///
/// Out of the cache, a measurement that is not shown keeps its texts and gives up its spectra.
class LazyListItem final : public LazyItem {
public:
    LazyListItem(MeasurementCache& cache, QString fileName);

    /// Starts a background load unless the measurement is cached. Until the first load has ended
    /// this is a placeholder dated "Loading...".
    MeasurementPtr MeasurementData();

    /// The measurement as far as it is at hand.
    [[nodiscard]] const MeasurementPtr& MeasurementDataAllAccess() const { return loadedValue_; }

    /// Takes a measurement that has just been written to the file, and announces it like a load.
    void SetMeasurementDataAllAccess(MeasurementPtr measurement,
                                     std::optional<FileStamp> stamp = std::nullopt);

    /// The file as it stood when the measurement was read from it or written to it; none when
    /// that is not known.
    [[nodiscard]] const std::optional<FileStamp>& Stamp() const { return stamp_; }
    void SetStamp(std::optional<FileStamp> stamp) { stamp_ = stamp; }

    /// A new measurement in place of the one held, with its mark, for a record that the file holds
    /// now. Gives the one that it replaced.
    MeasurementPtr TakeRecord(MeasurementRecord record, std::optional<FileStamp> stamp);

    /// Reads the file again when it is no longer the one that the measurement came from, and takes
    /// its record. Gives the measurement that this replaced, if any; a file that cannot be read now
    /// leaves the measurement as it was.
    Task<MeasurementPtr> ReadAgainIfChanged();

    /// The item found its file gone or set it aside, and leaves its list by itself a little later.
    [[nodiscard]] bool IsLost() const { return lost_; }

private:
    Task<> ReadRecord() override;
    [[nodiscard]] bool IsShown() const override { return loadedValue_->IsSelected(); }
    void Announce() override;
    void Evicted() override { GiveUpUnusedSpectra(); }
    void FileLost() override;

    void Hold(MeasurementPtr measurement);
    void GiveUpUnusedSpectra();

    MeasurementCache& cache_;
    /// The placeholder needs no id, and drawing a random one was a third of what listing took.
    MeasurementPtr loadedValue_ = std::make_shared<Measurement>(MeasurementRecord{.UniqueID = {}});
    std::optional<FileStamp> stamp_;
    bool lost_ = false;
};

using LazyListItemPtr = std::shared_ptr<LazyListItem>;

}  // namespace Quorvalette
