#pragma once

#include <QObject>

#include <deque>
#include <memory>

#include "model/Records.hpp"
#include "runtime/Clock.hpp"
#include "runtime/Failure.hpp"
#include "runtime/Mutex.hpp"

namespace Quorvalette {

class LazyItem;
class Runtime;
class XmlIO;

/// The loaded items of one kind, oldest first.
class LazyCache : public QObject {
public:
    LazyCache(Runtime& runtime, XmlIO& xml) : runtime_(runtime), xml_(xml) {}

    [[nodiscard]] std::size_t Count() const { return items_.size(); }
    void DeleteFromList(LazyItem& item);
    void DeleteAllFromList();

private:
    friend class LazyItem;

    /// The oldest entry leaves first when there are more than `limit`.
    void Insert(std::shared_ptr<LazyItem> item, std::size_t limit);

    Runtime& runtime_;
    XmlIO& xml_;
    std::deque<std::shared_ptr<LazyItem>> items_;
};

/// A list entry that stands for one file, and reads it only when its record is needed. A file that
/// fails two reads is moved to the folder "Unreadable". Make items with std::make_shared.
class LazyItem : public QObject, public std::enable_shared_from_this<LazyItem> {
    Q_OBJECT

public:
    /// What the placeholder says while a background load is under way.
    static constexpr auto kLoading = "Loading...";

    /// The full path.
    [[nodiscard]] const QString& fileName() const { return fileName_; }

    /// Whether the item holds the whole record of its file.
    [[nodiscard]] bool IsLoaded() const { return loaded_; }
    [[nodiscard]] bool IsCached() const { return cached_; }

    [[nodiscard]] Visibility DisplayOnList() const { return displayOnList_; }
    void SetDisplayOnList(Visibility visibility);

    /// Loads and announces the record, unless it is cached. It never fails: see IsLoaded().
    Task<> NotLazyLoadValue() { return Load(awaitedLoad_); }

signals:
    void PropertyChanged(const QString& name);

protected:
    struct LoadRule {
        std::size_t cacheLimit = 0;
        Duration pauseBeforeRetry{};
    };

    LazyItem(LazyCache& cache, QString fileName, LoadRule awaitedLoad);

    /// Starts a background load, unless a load is under way.
    void LazyLoadValue(LoadRule rule);

    /// Caches and announces the record that the item has just been given.
    void Adopt();

    /// The item has let go of part of its record.
    void SetIncomplete() { loaded_ = false; }

    [[nodiscard]] Runtime& runtime() const { return cache_.runtime_; }
    [[nodiscard]] XmlIO& xml() const { return cache_.xml_; }

private:
    friend class LazyCache;

    /// Reads the file into the item's record, or throws.
    virtual Task<> ReadRecord() = 0;

    /// Whether the graphs hold the record.
    [[nodiscard]] virtual bool IsShown() const = 0;

    virtual void Announce() = 0;
    virtual void Evicted() {}
    virtual void FileLost() {}

    Task<> Load(LoadRule rule);
    Task<std::optional<Failure>> TryRead();
    Task<> ReadTwice(Duration pause);
    void Evict();

    LazyCache& cache_;
    const QString fileName_;
    const LoadRule awaitedLoad_;
    Mutex loading_;
    Visibility displayOnList_ = Visibility::Visible;
    bool loaded_ = false;
    bool cached_ = false;
};

}  // namespace Quorvalette
