#include "jshost/GuardedThread.hpp"

#include <pthread.h>
#include <unistd.h>

#include <condition_variable>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define QUORVALETTE_LEAK_SANITIZER
#endif
#endif

namespace ScriptHost {
namespace {

constexpr std::size_t kStackSize = std::size_t{16} << 20;

/// Wide enough that no frame of a deep recursion steps over it.
constexpr std::size_t kGuardSize = std::size_t{1} << 20;

/// A fault this close above the stack's end is an overflow too, since a frame is written from
/// its lower end as well.
constexpr std::uintptr_t kNearTheEnd = 64 << 10;

constexpr std::size_t kSignalStackSize = std::size_t{256} << 10;

/// Where the calling thread may jump to from an overflow of its stack, if it is guarded.
struct Guard {
    std::uintptr_t lowest = 0;
    std::uintptr_t highest = 0;
    sigjmp_buf* jump = nullptr;
};

thread_local Guard tGuard;

struct sigaction gPreviousSegv {};
struct sigaction gPreviousBus {};

void OnFault(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (tGuard.jump != nullptr && address >= tGuard.lowest && address < tGuard.highest) {
        siglongjmp(*std::exchange(tGuard.jump, nullptr), 1);
    }
    // Not an overflow of ours: as if this handler were not there.
    const struct sigaction& previous = signal == SIGSEGV ? gPreviousSegv : gPreviousBus;
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    } else {
        // Once this returns, the fault comes again and ends the program.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigaction(signal, &fallback, nullptr);
    }
}

void InstallHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = OnFault;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(SIGSEGV, &action, &gPreviousSegv);
        sigaction(SIGBUS, &action, &gPreviousBus);
    });
}

}  // namespace

struct GuardedThread::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    const std::function<void()>* work = nullptr;
    bool done = false;
    bool givenUp = false;
    bool stopping = false;
    pthread_t thread{};
    std::vector<char> signalStack = std::vector<char>(kSignalStackSize);

    void Loop();
    void Guard();

    /// What the thread had, which a sanitizer frees itself when the thread ends.
    stack_t previousSignalStack{};
};

void GuardedThread::Shared::Guard() {
    stack_t alternate{};
    alternate.ss_sp = signalStack.data();
    alternate.ss_size = signalStack.size();
    sigaltstack(&alternate, &previousSignalStack);

    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    void* lowest = nullptr;
    std::size_t size = 0;
    std::size_t guard = 0;
    pthread_attr_getstack(&attributes, &lowest, &size);
    pthread_attr_getguardsize(&attributes, &guard);
    pthread_attr_destroy(&attributes);
    tGuard.lowest = reinterpret_cast<std::uintptr_t>(lowest) - guard;
    tGuard.highest = reinterpret_cast<std::uintptr_t>(lowest) + kNearTheEnd;
}

void GuardedThread::Shared::Loop() {
#ifdef QUORVALETTE_LEAK_SANITIZER
    // What an overflow gives up is never freed, and the sanitizer cannot follow the engine's own
    // heap to tell it from a leak.
    __lsan_disable();
#endif
    Guard();
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return work != nullptr || stopping; });
        if (stopping) {
            sigaltstack(&previousSignalStack, nullptr);
            return;
        }
        lock.unlock();
        sigjmp_buf jump;
        bool overflowed = true;
        if (sigsetjmp(jump, 1) == 0) {
            tGuard.jump = &jump;
            (*work)();
            tGuard.jump = nullptr;
            overflowed = false;
        }
        lock.lock();
        work = nullptr;
        done = true;
        givenUp = overflowed;
        changed.notify_all();
        if (overflowed) {
            // Whatever the work held, a lock among it, stays held: nothing here runs again.
            lock.unlock();
            for (;;) {
                pause();
            }
        }
    }
}

GuardedThread::GuardedThread() : shared_(new Shared) {
    InstallHandler();
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStackSize);
    pthread_attr_setguardsize(&attributes, kGuardSize);
    pthread_create(
        &shared_->thread, &attributes,
        [](void* shared) -> void* {
            static_cast<Shared*>(shared)->Loop();
            return nullptr;
        },
        shared_);
    pthread_attr_destroy(&attributes);
}

GuardedThread::~GuardedThread() {
    {
        const std::scoped_lock lock(shared_->mutex);
        if (shared_->givenUp) {
            // It stays parked, and keeps what it points to.
            pthread_detach(shared_->thread);
            return;
        }
        shared_->stopping = true;
        shared_->changed.notify_all();
    }
    pthread_join(shared_->thread, nullptr);
    delete shared_;
}

bool GuardedThread::Run(const std::function<void()>& work) {
    std::unique_lock lock(shared_->mutex);
    if (shared_->givenUp) {
        return false;
    }
    shared_->work = &work;
    shared_->done = false;
    shared_->changed.notify_all();
    shared_->changed.wait(lock, [this] { return shared_->done; });
    return !shared_->givenUp;
}

bool GuardedThread::GivenUp() const {
    const std::scoped_lock lock(shared_->mutex);
    return shared_->givenUp;
}

}  // namespace ScriptHost
