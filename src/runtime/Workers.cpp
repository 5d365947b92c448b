#include "runtime/Workers.hpp"

namespace Quorvalette {

Workers::Workers(Dispatcher& dispatcher, Kind kind) : dispatcher_(dispatcher), kind_(kind) {
    // A scan can hold a thread for a minute; saves must not queue behind it on a small board.
    // More would gain nothing, and each thread keeps megabytes of heap from the files it has read.
    threads_.setMaxThreadCount(4);
}

Task<> Workers::RunErased(std::function<void()> job) {
    if (lag_) {
        co_await lag_();
    }
    Wakeup finished(dispatcher_);
    std::exception_ptr failure;
    const auto attempt = [&] {
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
    };
    const auto finish = [finished] { finished.Signal(); };

    if (kind_ == Kind::Inline || dispatcher_.IsStopped()) {
        dispatcher_.Post(Priority::Normal, [=] {
            attempt();
            finish();
        });
    } else {
        threads_.start([=, mainThread = &dispatcher_] {
            attempt();
            QMetaObject::invokeMethod(mainThread, finish, Qt::QueuedConnection);
        });
    }

    co_await finished;
    if (lag_) {
        co_await lag_();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace Quorvalette
