/*
 * The handler does nothing but write to an eventfd, whose notifier then emits Received from the
 * event loop, where ordinary code may run.
 */
#include "app/TerminationSignals.hpp"

#include <sys/eventfd.h>
#include <unistd.h>

#include <csignal>

namespace Quorvalette {
namespace {

// A signal handler is given no context, so this one value has to be global.
volatile std::sig_atomic_t wakeDescriptor = -1;

void Handle(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals()
    : notifier_(eventfd(0, EFD_CLOEXEC), QSocketNotifier::Read) {
    wakeDescriptor = static_cast<int>(notifier_.socket());
    Handle([](int) { eventfd_write(wakeDescriptor, 1); });
    connect(&notifier_, &QSocketNotifier::activated, this, [this] {
        // The eventfd is never read and stays readable, so an enabled notifier would fire again
        // and again.
        notifier_.setEnabled(false);
        emit Received();
    });
}

TerminationSignals::~TerminationSignals() {
    // The default action comes back first, so that no later signal makes the handler write to a
    // closed descriptor.
    Handle(SIG_DFL);
    notifier_.setEnabled(false);
    close(wakeDescriptor);
}

}  // namespace Quorvalette
