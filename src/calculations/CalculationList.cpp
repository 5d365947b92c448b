/*
 * Keeps the rows in step with the files of the calculation folder, whether a change comes from the
 * operator or from outside. Start lists the folder and sets a watch, which runs FollowFolder
 * again; Save, ShowHide and DeleteCalculationWork change files themselves. They and FollowFolder
 * hold the lock changing_ across their file work, so a watch event caused by their own writing
 * waits and then finds the rows up to date. Rows come through InsertOnTop and go through Unlist,
 * which also clears the selection and the cache.
 */
#include "calculations/CalculationList.hpp"

#include <ranges>
#include <stdexcept>

#include "model/XmlIO.hpp"

namespace Quorvalette {
namespace {

constexpr auto kWatcherPlace = "CalcQuery_ContentsChanged";
constexpr auto kDeletionPlace = "DeleteCalculationWork";

}  // namespace

CalculationList::CalculationList(Runtime& runtime, XmlIO& xml, FileSystem& files,
                                 SelectedCalculations& selected)
    : runtime_(runtime),
      xml_(xml),
      files_(files),
      selected_(selected),
      cache_(runtime, xml),
      changing_(runtime.dispatcher()) {
    // Connected before Start, so that files read by the first listing already reach the graphs.
    connect(&cache_, &CalculationCache::CalculationAddedToLazyList, this,
            &CalculationList::ShowIfMarked);
}

void CalculationList::Start() {
    runtime_.Spawn(kWatcherPlace, Watch());
}

LazyCalculationPtr CalculationList::LoadedEntry(int row) const {
    LazyCalculationPtr entry = rows_.At(row);
    return entry && entry->IsLoaded() ? entry : nullptr;
}

Task<WriteOutcome> CalculationList::Save(CalculationRecord record, LazyCalculationPtr replaced) {
    // Held to the end: without it the watcher could list the new file before the row for it is
    // inserted below, and the calculation would appear twice.
    const Mutex::Guard turn = co_await changing_.Lock();
    if (WriteOutcome written =
            co_await xml_.SaveObjectToXmlAsync(record, record.Title, xml_.Local().Calculations());
        !written) {
        co_return written;
    }
    const QString path = PathOf(record.Title);
    // Goes over a copy, since the body takes rows out of the list.
    for (const LazyCalculationPtr& entry : Entries(rows_.All())) {
        if (entry->fileName() == path) {
            // The new content has just been written to this path, so the old row goes but the file
            // must stay.
            Unlist(entry);
        } else if (entry == replaced || entry->CalculationAccess()->Title == record.Title) {
            // This entry has a file of its own under another name, as after a change of title, and
            // that file has to go too.
            co_await DeleteEntry(entry);
        }
    }
    InsertOnTop(path)->SetCalculationAccess(std::make_shared<Calculation>(std::move(record)));
    co_return WriteOutcome{};
}

bool CalculationList::HasTitle(const QString& title, const LazyCalculationPtr& except) const {
    // A file's name is its title, which is known also while the file is not read yet.
    const QString path = PathOf(title);
    return std::ranges::any_of(rows_.All(), [&](const LazyCalculationPtr& entry) {
        return entry != except && entry->fileName() == path;
    });
}

void CalculationList::showHideCalculation(int row) {
    if (const LazyCalculationPtr entry = LoadedEntry(row)) {
        runtime_.Spawn(ShowHide(entry));
    }
}

void CalculationList::deleteRow(int row) {
    if (LazyCalculationPtr entry = rows_.At(row)) {
        runtime_.Spawn(DeleteCalculationWork({std::move(entry)}));
    }
}

void CalculationList::deleteShown() {
    Entries shown = rows_.All();
    // The mark on the calculation decides here, not the contents of selected_.
    std::erase_if(shown,
                  [](const auto& entry) { return !entry->CalculationAccess()->IsSelected(); });
    runtime_.Spawn(DeleteCalculationWork(shown));
}

void CalculationList::deleteAll() {
    runtime_.Spawn(DeleteCalculationWork(rows_.All()));
}

void CalculationList::deleteCalculation() {
    // With none or several shown, the choice is left to whoever handles the signal.
    if (selected_.Items().size() == 1) {
        deleteShown();
    } else {
        emit deleteOptionsWanted();
    }
}

QVariant CalculationList::RowData(int row, int role) const {
    // The row is not checked here, so it must lie between 0 and RowTotal() - 1.
    const CalculationPtr calculation = rows_.All()[row]->CalculationAccess();
    switch (role) {
        case Title:
            return calculation->Title;
        case Description:
            return calculation->Description;
        case Equation:
            return calculation->Equation;
        case BarColor:
            return calculation->Color;
        case Shown:
            return calculation->IsSelected();
        default:
            return {};
    }
}

QHash<int, QByteArray> CalculationList::roleNames() const {
    return {{Title, "title"},
            {Description, "description"},
            {Equation, "equation"},
            {BarColor, "barColor"},
            {Shown, "shown"}};
}

Task<> CalculationList::Watch() {
    co_await FollowFolder();
}

Task<> CalculationList::FollowFolder() {
    const Mutex::Guard turn = co_await changing_.Lock();
    // The listing makes the folder, and the watch starts anew on a folder that came back.
    QStringList unlisted = co_await xml_.ListRecords(xml_.Local().Calculations());
    if (!watch_ || !watch_->IsWatching()) {
        watch_ = files_.Watch(xml_.Local().Calculations(),
                              [this] { runtime_.Spawn(kWatcherPlace, FollowFolder()); });
        // What came before the watch began.
        unlisted = co_await xml_.ListRecords(xml_.Local().Calculations());
    }
    for (const LazyCalculationPtr& entry : Entries(rows_.All())) {
        // Does two things at once: it tells whether the file still exists, and strikes it off, so
        // that the names left over are the files without a row.
        if (!unlisted.removeOne(FileNameOf(entry->fileName()))) {
            Unlist(entry);
        }
    }
    // Reversed because each insertion goes on top: for a, b, c it inserts c, b, a, and the rows
    // then read a, b, c.
    for (const QString& name : std::views::reverse(unlisted)) {
        InsertOnTop(PathOf(name));
    }
    // The new entries are now the first rows, as many as there were names. The lock keeps these
    // positions valid across the awaits.
    for (qsizetype row = 0; row < unlisted.size(); ++row) {
        co_await rows_.All()[row]->NotLazyLoadValue();
    }
}

Task<> CalculationList::ShowHide(LazyCalculationPtr entry) {
    const CalculationPtr calculation = entry->CalculationAccess();
    // Done before waiting for the lock, so the graphs and the row follow at once even while a file
    // is being worked on.
    calculation->SetSelected(!calculation->IsSelected());
    if (calculation->IsSelected()) {
        selected_.Add(calculation);
    } else {
        selected_.Remove(calculation);
    }
    rows_.Changed(entry.get());

    const Mutex::Guard turn = co_await changing_.Lock();
    // The entry may have been deleted or replaced during the wait; writing it then would bring its
    // file back or overwrite another's.
    if (rows_.RowOf(entry.get())) {
        // The record is taken after the wait, so two quick toggles both write the latest state.
        co_await xml_.RewriteObjectToXml(calculation->Record(), FileNameOf(entry->fileName()),
                                         xml_.Local().Calculations());
    }
}

Task<> CalculationList::DeleteCalculationWork(Entries toBeRemoved) {
    const Mutex::Guard turn = co_await changing_.Lock();
    for (const LazyCalculationPtr& entry : toBeRemoved) {
        // One that was replaced meanwhile has left its path to another.
        if (rows_.RowOf(entry.get())) {
            co_await DeleteEntry(entry);
        }
    }
}

// The caller must hold changing_ and the entry must be listed. If the file cannot be deleted the
// row stays, since the file does too.
Task<> CalculationList::DeleteEntry(LazyCalculationPtr entry) {
    if (co_await xml_.DeleteFile(entry->fileName(), kDeletionPlace)) {
        Unlist(entry);
    }
}

void CalculationList::ShowIfMarked(const CalculationPtr& calculation) {
    const auto hasItsTitle = [&](const CalculationPtr& shown) {
        return shown->Title == calculation->Title;
    };
    // Compared by title, so a calculation that is read again is not shown twice.
    if (calculation->IsSelected() && std::ranges::none_of(selected_.Items(), hasItsTitle)) {
        selected_.Add(calculation);
    }
}

LazyCalculationPtr CalculationList::InsertOnTop(const QString& path) {
    auto entry = std::make_shared<LazyCalculation>(cache_, path);
    rows_.FollowChanges(entry);
    rows_.InsertOnTop(entry);
    // Returned so that Save can give the entry its calculation without reading the file.
    return entry;
}

// The caller has to own the pointer, as with the copies that the loops go over: the entry is still
// used after its row is removed.
void CalculationList::Unlist(const LazyCalculationPtr& entry) {
    if (!rows_.RowOf(entry.get())) {
        throw std::logic_error("An unlisted calculation cannot leave the list.");
    }
    selected_.Remove(entry->CalculationAccess());
    rows_.Remove(entry.get());
    cache_.DeleteFromList(*entry);
}

QString CalculationList::PathOf(const QString& name) const {
    return xml_.Local().Calculations() + '/' + name;
}

}  // namespace Quorvalette
