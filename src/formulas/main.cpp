// The formula process. It runs the programs that it reads one after another in a sealed engine,
// whose shared objects are all frozen, and writes back each outcome. The application starts it
// under an address-space limit, kills it when a program overstays, and starts another when it has
// ended; a program that takes too much memory ends it.

#include <unistd.h>

#include <QCoreApplication>

#include <cerrno>
#include <cstdlib>
#include <new>

#include "jshost/ScriptHost.hpp"
#include "platform/FormulaWire.hpp"

namespace {

using namespace Quorvalette;
using Outcome = ScriptHost::ScriptResult::Outcome;

constexpr std::chrono::seconds kTimePerCell{1};

qint64 WireNumber(Outcome outcome) {
    switch (outcome) {
        case Outcome::Completed:
            return FormulaWire::kCompleted;
        case Outcome::SyntaxError:
            return FormulaWire::kSyntaxError;
        case Outcome::Failed:
            return FormulaWire::kFailed;
        case Outcome::Interrupted:
            return FormulaWire::kInterrupted;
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

QByteArray Reply(const ScriptHost::ScriptResult& result) {
    const QByteArray text = result.text.toUtf8();
    if (text.size() > FormulaWire::kLongestText) {
        return FormulaWire::Encode(FormulaWire::kFailed, "the result is too long");
    }
    return FormulaWire::Encode(WireNumber(result.outcome), text);
}

}  // namespace

int main(int argc, char* argv[]) {
    // After a failed allocation the engine cannot be trusted; the application starts another.
    std::set_new_handler([] { std::_Exit(EXIT_FAILURE); });
    const QCoreApplication application(argc, argv);
    ScriptHost::ScriptHost host;
    const QString seal = ScriptHost::ScriptHost::SealingScript();
    const auto prepare = [&] {
        host.init();
        host.runScript(seal);
    };
    prepare();
    QByteArray input;
    while (ReadMore(input)) {
        try {
            while (const auto request = FormulaWire::Take(input)) {
                const qint64 cells = std::max<qint64>(request->number, 1);
                const ScriptHost::ScriptResult result =
                    host.runScript(QString::fromUtf8(request->text), cells * kTimePerCell);
                if (!WriteAll(Reply(result))) {
                    return EXIT_FAILURE;
                }
                // A program that was stopped may have left a built-in call half done.
                if (result.outcome == Outcome::Interrupted || result.outcome == Outcome::Failed) {
                    prepare();
                }
            }
        } catch (const std::invalid_argument&) {
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
