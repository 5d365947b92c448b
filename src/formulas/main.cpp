// The formula process. It runs the programs that it reads one after another, each in the sealed
// engine of its equation, in which no other equation's program has run, and writes back each
// outcome. The application starts it under an address-space limit, kills it when a program
// overstays, and starts another when it has ended. When a program takes too much memory, or works
// on past its time inside one built-in call, it ends with a status that says so; when its engine
// cannot be sealed, it ends before it runs anything.

#include <malloc.h>
#include <unistd.h>

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <vector>

#include "jshost/EnginePool.hpp"
#include "platform/FormulaWire.hpp"

namespace {

using namespace Quorvalette;
using Outcome = ScriptHost::ScriptResult::Outcome;

/// Where the engine's allocator faults on purpose when the system refuses it memory.
constexpr std::uintptr_t kAllocatorGaveUp = 0xbbadbeef;

qint64 WireNumber(Outcome outcome) {
    switch (outcome) {
        case Outcome::Completed:
            return FormulaWire::kCompleted;
        case Outcome::SyntaxError:
            return FormulaWire::kSyntaxError;
        case Outcome::Interrupted:
            return FormulaWire::kInterrupted;
        case Outcome::Exhausted:
            return FormulaWire::kExhausted;
        case Outcome::Overflowed:
            return FormulaWire::kOverflowed;
        case Outcome::Failed:
        case Outcome::Unsealed:
            break;
    }
    return FormulaWire::kFailed;
}

bool WriteAll(const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno != EINTR) {
            return false;
        }
        done += std::max<ssize_t>(written, 0);
    }
    return true;
}

/// False at the end of the input.
bool ReadMore(QByteArray& buffer) {
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t count = read(STDIN_FILENO, chunk, sizeof chunk);
        if (count > 0) {
            buffer.append(chunk, count);
            return true;
        }
        if (count == 0 || errno != EINTR) {
            return false;
        }
    }
}

QByteArray Reply(const ScriptHost::ScriptResult& result, qint64 cells) {
    const QByteArray text = result.text.toUtf8();
    if (text.size() > FormulaWire::LongestReply(cells)) {
        return FormulaWire::Encode(FormulaWire::kFailed, "the result is too long");
    }
    return FormulaWire::Encode(WireNumber(result.outcome), text);
}

[[noreturn]] void OutOfMemory() {
    _exit(FormulaWire::kStatusOutOfMemory);
}

/// The engine's allocator faults at a fixed address when it gets no memory; every other fault is
/// left to whoever handled it before.
struct sigaction gPreviousFault {};

void OnFault(int signal, siginfo_t* info, void* context) {
    if (reinterpret_cast<std::uintptr_t>(info->si_addr) == kAllocatorGaveUp) {
        OutOfMemory();
    }
    if ((gPreviousFault.sa_flags & SA_SIGINFO) != 0 && gPreviousFault.sa_sigaction != nullptr) {
        gPreviousFault.sa_sigaction(signal, info, context);
        return;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
}

void TellMemoryFromOtherEnds() {
    std::set_new_handler(OutOfMemory);
    // Qt reports a failed allocation with an exception that nothing catches.
    std::set_terminate([] {
        try {
            if (const std::exception_ptr failure = std::current_exception()) {
                std::rethrow_exception(failure);
            }
        } catch (const std::bad_alloc&) {
            OutOfMemory();
        } catch (const std::exception&) {
            // Any other end is ordinary.
        }
        std::abort();
    });
    // A sanitizer may have given the thread one already.
    stack_t alternate{};
    sigaltstack(nullptr, &alternate);
    if ((alternate.ss_flags & SS_DISABLE) != 0) {
        static std::vector<char> signalStack(std::size_t{64} << 10);
        alternate = {};
        alternate.ss_sp = signalStack.data();
        alternate.ss_size = signalStack.size();
        sigaltstack(&alternate, nullptr);
    }
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &gPreviousFault);
}

}  // namespace

int main(int argc, char* argv[]) {
    // One program runs at a time, so the engines' threads share one heap: one of each thread's
    // own would reserve much of the address space that the process may have.
    mallopt(M_ARENA_MAX, 1);
    TellMemoryFromOtherEnds();
    const QCoreApplication application(argc, argv);
    ScriptHost::EnginePool engines([] { _exit(FormulaWire::kStatusStuck); });
    QByteArray input;
    bool garbled = false;
    bool ended = false;
    bool overflowed = false;
    int status = EXIT_SUCCESS;
    // Read, and not yet run: the first program of the next engine.
    std::optional<FormulaWire::Request> pending;
    const auto take = [&] {
        try {
            std::optional<FormulaWire::Message> message;
            while (!ended && !(message = FormulaWire::Take(input))) {
                ended = !ReadMore(input);
            }
            if (message) {
                pending = FormulaWire::ReadRequest(*message);
            }
        } catch (const std::invalid_argument&) {
            garbled = ended = true;
        }
    };
    for (;;) {
        if (!pending) {
            take();
        }
        if (!pending || status != EXIT_SUCCESS || overflowed) {
            break;
        }
        const QByteArray key = pending->key;
        // The engine goes from one program of its equation to the next on its own thread.
        engines.For(QString::fromLatin1(key))
            .Serve(
                [&]() -> std::optional<ScriptHost::SealedEngine::Program> {
                    if (!pending) {
                        take();
                    }
                    if (!pending || pending->key != key) {
                        return std::nullopt;
                    }
                    ScriptHost::SealedEngine::Program program{QString::fromUtf8(pending->program),
                                                              pending->cells};
                    pending.reset();
                    return program;
                },
                [&](const ScriptHost::ScriptResult& result, qint64 cells) {
                    if (result.outcome == Outcome::Unsealed) {
                        status = FormulaWire::kStatusUnsealed;
                        return false;
                    }
                    overflowed = result.outcome == Outcome::Overflowed;
                    if (!WriteAll(Reply(result, cells))) {
                        status = EXIT_FAILURE;
                        return false;
                    }
                    return !overflowed;
                });
    }
    // After an overflow, what the overflowing thread held may be needed again; a fresh process has
    // it, so this one ends without tearing anything down.
    if (overflowed) {
        std::_Exit(status);
    }
    return garbled ? EXIT_FAILURE : status;
}
