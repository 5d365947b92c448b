#include "model/LazyItem.hpp"

#include "model/XmlIO.hpp"

namespace Quorvalette {
namespace {

/// How long a file that another user keeps changing is read again before it is given up on.
constexpr auto kLongestRetrial = 2min;

}  // namespace

void LazyCache::DeleteFromList(LazyItem& item) {
    if (item.IsCached()) {
        const auto kept = item.shared_from_this();
        std::erase(items_, kept);
        kept->Evict();
    }
}

void LazyCache::DeleteAllFromList() {
    for (const auto& item : std::exchange(items_, {})) {
        item->Evict();
    }
}

void LazyCache::Insert(std::shared_ptr<LazyItem> item, std::size_t limit) {
    if (item->IsCached()) {
        return;
    }
    if (items_.size() > limit) {
        DeleteFromList(*items_.front());
    }
    item->cached_ = true;
    items_.push_back(std::move(item));
}

LazyItem::LazyItem(LazyCache& cache, QString fileName, LoadRule awaitedLoad)
    : cache_(cache),
      fileName_(std::move(fileName)),
      awaitedLoad_(awaitedLoad),
      loading_(runtime().dispatcher()) {}

void LazyItem::SetDisplayOnList(Visibility visibility) {
    displayOnList_ = visibility;
    emit PropertyChanged("DisplayOnList");
}

void LazyItem::LazyLoadValue(LoadRule rule) {
    if (!loading_.IsLocked()) {
        runtime().Spawn(Load(rule));
    }
}

void LazyItem::Adopt() {
    loaded_ = true;
    cache_.Insert(shared_from_this(), awaitedLoad_.cacheLimit);
    Announce();
}

Task<> LazyItem::Load(LoadRule rule) {
    const auto self = shared_from_this();
    const Mutex::Guard turn = co_await loading_.Lock();
    if (cached_) {
        co_return;
    }
    if (loaded_ && IsShown()) {
        // Reading it again would put a second object of the same record on the graphs.
        co_await runtime().dispatcher().Yield();
    }
    if (!loaded_ || !IsShown()) {
        co_await ReadTwice(rule.pauseBeforeRetry);
    }
    cache_.Insert(self, rule.cacheLimit);
    Announce();
}

Task<std::optional<Failure>> LazyItem::TryRead() {
    try {
        co_await ReadRecord();
        loaded_ = true;
        co_return std::nullopt;
    } catch (const Failure& failure) {
        co_return failure;
    }
}

Task<> LazyItem::ReadTwice(Duration pause) {
    // A file that another user copies in is read once it stands still.
    co_await xml().WaitForFile(fileName_);
    if (!co_await TryRead()) {
        co_return;
    }
    // While such a file changed only lately, its copy may just have paused.
    const Instant giveUp = runtime().clock().Now() + kLongestRetrial;
    for (;;) {
        co_await runtime().Delay(pause);
        const XmlIO::FileRest rest = co_await xml().WaitForFile(fileName_);
        const std::optional<Failure> failure = co_await TryRead();
        if (!failure) {
            co_return;
        }
        if (!co_await xml().Exists(fileName_)) {
            FileLost();
            co_return;
        }
        if (rest.free && rest.recent && runtime().clock().Now() < giveUp) {
            continue;
        }
        runtime().log().ExceptionLogging(*failure, "Unreadable file " + FileNameOf(fileName_));
        if (rest.free && !rest.recent && co_await xml().MoveToUnreadable(fileName_)) {
            FileLost();
        }
        co_return;
    }
}

void LazyItem::Evict() {
    cached_ = false;
    Evicted();
}

}  // namespace Quorvalette
