/*
 * Keeps every known measurement in originalList_ and by path in byPath_, while rows_ holds what
 * the screen lists, which is a subset under a filter. Items are made by MakeItem and then put on
 * top or appended, and each insertion decides whether rows_ takes part. Selection lives in three
 * places that must change together: the mark on the measurement, selected_ and the paths in
 * appData_. SetShown and HideAll keep them in step.
 */
#include "shell/list/MeasurementList.hpp"

#include <QRegularExpression>

#include <ranges>

#include "model/AppData.hpp"
#include "model/XmlIO.hpp"

namespace Quorvalette {
namespace {

// Each slice of a long listing is a short turn of the screen's thread, whatever the folder holds.
constexpr qsizetype kNamesPerSlice = 100;

/// Empty for a file that is no measurement. Stamps are equally long, so they compare as texts.
QString StampOf(const QString& name) {
    static const QRegularExpression stamp("[0-9]{17}");
    return name.contains("Bak") ? QString() : stamp.match(name).captured();
}

}  // namespace

MeasurementList::MeasurementList(Runtime& runtime, XmlIO& xml, AppData& appData,
                                 SelectedMeasurements& selected, const DeviceProfile& device)
    : runtime_(runtime),
      folder_(xml.Local().Measurements()),
      appData_(appData),
      selected_(selected),
      device_(device),
      cache_(runtime, xml, appData),
      adding_(runtime.dispatcher()) {
    // A measurement that the cache reports as lost leaves the list the same way as a deleted one.
    connect(&cache_, &MeasurementCache::MeasurementLost, this, &MeasurementList::Remove);
    connect(&cache_, &MeasurementCache::MeasurementAddedToLazyList, this,
            [this](const MeasurementPtr& measurement) {
                // A measurement may come out of the cache already marked, and then it has to join
                // the selection here.
                if (measurement->IsSelected()) {
                    selected_.Add(measurement);
                }
            });
}

MeasurementList::Items MeasurementList::Marked() const {
    Items marked;
    // Looks at the listed rows only, so a marked measurement that the filter hides is not
    // included.
    std::ranges::copy_if(Listed(), std::back_inserter(marked), [](const LazyListItemPtr& item) {
        return item->MeasurementDataAllAccess()->IsSelected();
    });
    return marked;
}

bool MeasurementList::Contains(const LazyListItemPtr& item) const {
    // Compares the item itself and not just its path, so an old item is not taken for a newer one
    // stored under the same path.
    return byPath_.value(item->fileName()) == item;
}

void MeasurementList::InsertSaved(const QString& path, const MeasurementPtr& measurement,
                                  std::optional<FileStamp> stamp) {
    // Removal must come first: it also takes the path out of the remembered selection, which would
    // undo the insert on the next line.
    Remove(path);
    appData_.SelectedMeasurements.insert(path);
    const LazyListItemPtr item = MakeItem(path);
    item->SetMeasurementDataAllAccess(measurement, stamp);
    InsertOnTop(item, true);
}

Task<std::vector<MeasurementPtr>> MeasurementList::AsOnDisk(
    std::vector<MeasurementPtr> measurements) {
    // Finds the item behind each measurement by address. The map shares ownership of the items, so
    // they stay alive across the awaits even if they leave the list.
    QHash<const Measurement*, LazyListItemPtr> holders;
    for (const LazyListItemPtr& item : originalList_) {
        holders.insert(item->MeasurementDataAllAccess().get(), item);
    }
    for (MeasurementPtr& measurement : measurements) {
        const LazyListItemPtr item = holders.value(measurement.get());
        if (!item) {
            // A measurement without an item is returned as it was given.
            continue;
        }
        // The result is the measurement that was replaced, or null if nothing was read again; the
        // fresh one is then taken from the item.
        if (const MeasurementPtr replaced = co_await item->ReadAgainIfChanged()) {
            measurement = item->MeasurementDataAllAccess();
            ShowInstead(replaced, measurement);
        }
    }
    co_return measurements;
}

void MeasurementList::Rewritten(const LazyListItemPtr& item,
                                std::optional<MeasurementRecord> record,
                                std::optional<FileStamp> stamp) {
    // Without a record only the stamp is noted, and the measurement in memory stays the same
    // object.
    if (!record) {
        item->SetStamp(stamp);
    } else if (const MeasurementPtr replaced = item->TakeRecord(*std::move(record), stamp)) {
        ShowInstead(replaced, item->MeasurementDataAllAccess());
    }
}

void MeasurementList::ShowInstead(const MeasurementPtr& replaced, const MeasurementPtr& fresh) {
    // The replaced object loses its mark, since others may still hold it after the fresh one has
    // taken its place in the selection.
    replaced->SetSelected(false);
    selected_.Replace(replaced, fresh);
}

Task<> MeasurementList::AddFiles(QStringList names) {
    // The loop below gives up its turn between slices, so without the lock a second listing could
    // mix its rows into this one.
    const Mutex::Guard turn = co_await adding_.Lock();
    QString newest =
        originalList_.empty() ? QString() : StampOf(FileNameOf(originalList_.front()->fileName()));
    Items older;
    qsizetype looked = 0;
    // Walks from the end of the names, and so expects the latest ones there.
    for (const QString& name : std::views::reverse(std::as_const(names))) {
        // With 250 names this happens at the 100th and the 200th. What has been gathered is handed
        // over before the yield, so other code sees a list without gaps; the rest follows after
        // the loop.
        if (++looked % kNamesPerSlice == 0) {
            Append(std::exchange(older, {}));
            co_await runtime_.dispatcher().Yield(Priority::Low);
        }
        const QString path = folder_ + "/" + name;
        const QString withoutExtension = folder_ + "/" + name.left(name.lastIndexOf(u'.'));
        // An item may be kept under its path without the extension, so a file counts as known
        // under either form.
        if (byPath_.contains(path) || byPath_.contains(withoutExtension)) {
            continue;
        }
        // An empty list starts with an empty stamp, which is lower than any real one, so the first
        // measurement found goes on top. Names without a stamp fail both tests and are skipped.
        if (const QString stamp = StampOf(name); stamp > newest) {
            newest = stamp;
            InsertOnTop(MakeItem(path), !filtered_);
            // Only an item that goes on top is loaded here; the older ones are added without
            // loading.
            runtime_.Spawn(originalList_.front()->NotLazyLoadValue());
        } else if (!stamp.isEmpty()) {
            older.push_back(MakeItem(path));
        }
    }
    Append(older);
}

void MeasurementList::Remove(const QString& path) {
    // Taking the item out of the map first makes a second removal of the same path do nothing. The
    // local pointer keeps the item alive through the steps that follow.
    const LazyListItemPtr item = byPath_.take(path);
    if (!item) {
        return;
    }
    rows_.Remove(item.get());
    std::erase(originalList_, item);
    SetShown(*item, false);
    cache_.DeleteFromList(*item);
}

void MeasurementList::SetStorageMissing(bool missing) {
    if (std::exchange(storageMissing_, missing) != missing) {
        emit storageMissingChanged(missing);
    }
}

void MeasurementList::ShowMatches(const QStringList& names) {
    Items matches;
    for (const QString& name : names) {
        // Names without an item are passed over, and the rows follow the order of the names given.
        if (LazyListItemPtr item = byPath_.value(folder_ + "/" + name)) {
            matches.push_back(std::move(item));
        }
    }
    Relist(std::move(matches), true);
}

void MeasurementList::Restore() {
    // Without a filter the rows already show the whole list, so resetting them would only disturb
    // the view.
    if (filtered_) {
        Relist(originalList_, false);
    }
}

void MeasurementList::SetShown(const LazyListItem& item, bool shown) {
    const MeasurementPtr measurement = item.MeasurementDataAllAccess();
    if (!shown) {
        appData_.SelectedMeasurements.remove(item.fileName());
        measurement->SetSelected(false);
        selected_.Remove(measurement);
    } else if (item.IsLoaded() && byPath_.value(item.fileName()).get() == &item) {
        appData_.SelectedMeasurements.insert(item.fileName());
        measurement->SetSelected(true);
        selected_.Add(measurement);
    }
}

void MeasurementList::HideAll() {
    appData_.SelectedMeasurements.clear();
    // The marks are taken off while the selection still lists its measurements; after Clear there
    // would be nothing to walk through.
    for (const MeasurementPtr& measurement : selected_.Items()) {
        measurement->SetSelected(false);
    }
    selected_.Clear();
}

QHash<int, QByteArray> MeasurementList::roleNames() const {
    return {{ColorRole, "recColor"},
            {DateRole, "date"},
            {ModeRole, "mode"},
            {TagRole, "tag"},
            {MarkedRole, "marked"},
            {SaturatedRole, "saturated"},
            {PositionRole, "hasPosition"},
            {LoadedRole, "loaded"},
            {DisplayOnListRole, "displayOnList"}};
}

QVariant MeasurementList::RowData(int row, int role) const {
    LazyListItem& item = *rows_.All()[row];
    const MeasurementPtr measurement = item.MeasurementData();
    switch (role) {
        case ColorRole:
            return measurement->Color();
        case DateRole:
            return measurement->Date;
        case ModeRole:
            return measurement->Mode;
        case TagRole:
            return measurement->Tag;
        case MarkedRole:
            return measurement->IsSelected();
        case SaturatedRole:
            return measurement->IsOverSaturated(device_);
        case PositionRole:
            return measurement->IsCoordinatesVisible();
        case LoadedRole:
            // A known mode is enough to count as loaded, even when the item itself is not.
            return item.IsLoaded() || !measurement->Mode.isNull();
        case DisplayOnListRole:
            return item.DisplayOnList() == Visibility::Visible;
        default:
            return {};
    }
}

bool MeasurementList::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != MarkedRole || !NamesRow(index)) {
        return false;
    }
    SetShown(*rows_.All()[index.row()], value.toBool());
    return true;
}

// Registers the item by path but puts it in neither list, so the caller must insert it. The path
// must not be in use, as the map would replace its entry while the old row stayed.
LazyListItemPtr MeasurementList::MakeItem(const QString& path) {
    auto item = std::make_shared<LazyListItem>(cache_, path);
    rows_.FollowChanges(item);
    byPath_.insert(path, item);
    return item;
}

void MeasurementList::InsertOnTop(const LazyListItemPtr& item, bool listed) {
    originalList_.insert(originalList_.begin(), item);
    if (listed) {
        rows_.InsertOnTop(item);
    }
}

void MeasurementList::Append(const Items& items) {
    // The full list grows even under a filter, so Restore later brings up the items that were
    // added meanwhile.
    originalList_.insert(originalList_.end(), items.begin(), items.end());
    if (!filtered_) {
        rows_.Append(items);
    }
}

void MeasurementList::Relist(Items items, bool filtered) {
    // The cache and the filter flag change inside the reset, together with the rows, so insertions
    // from then on follow the new state.
    rows_.Reset(std::move(items), [&] {
        cache_.DeleteAllFromList();
        filtered_ = filtered;
    });
    emit relisted();
}

}  // namespace Quorvalette
