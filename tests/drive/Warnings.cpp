#include "drive/Warnings.hpp"

#include <cstdio>
#include <mutex>

namespace Quorvalette::Testing {
namespace {

// Qt gives a message handler no context, and the QML loader warns from a thread of its own.
std::mutex gatheredLock;
QStringList gathered;

void Gather(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        const std::scoped_lock lock(gatheredLock);
        gathered.append(message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

}  // namespace

Warnings::Warnings() : previous_(qInstallMessageHandler(Gather)) {}

Warnings::~Warnings() {
    qInstallMessageHandler(previous_);
    gathered.clear();
}

void Warnings::ThrowIfAny() {
    const std::scoped_lock lock(gatheredLock);
    if (!gathered.isEmpty()) {
        throw Warned("Warning: " + std::exchange(gathered, {}).join('\n'));
    }
}

}  // namespace Quorvalette::Testing
