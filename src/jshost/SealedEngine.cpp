#include "jshost/SealedEngine.hpp"

#include <QFile>

#include <vector>

#include "jshost/Realm.hpp"

namespace ScriptHost {
namespace {

using Outcome = ScriptResult::Outcome;

/// What a thread that overflowed still points to, kept so that none of it is ever freed.
struct GivenUp {
    std::shared_ptr<GuardedThread> thread;
    std::unique_ptr<ScriptHost> host;
    QJSValue clear;
};

std::vector<GivenUp>& Abandoned() {
    static auto* const abandoned = new std::vector<GivenUp>;
    return *abandoned;
}

}  // namespace

SealedEngine::SealedEngine(std::function<void()> stuck, QString seal)
    : stuck_(std::move(stuck)), seal_(std::move(seal)) {}

SealedEngine::SealedEngine(QString seal, std::shared_ptr<GuardedThread> thread, Watchdog& watchdog)
    : seal_(std::move(seal)), sharedThread_(std::move(thread)), watchdog_(&watchdog) {}

SealedEngine::~SealedEngine() {
    Discard();
}

QString SealedEngine::SealingScript() {
    QFile file(":/jshost/Seal.js");
    file.open(QFile::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

ScriptResult SealedEngine::Run(const QString& program, qint64 cells) {
    if (!unsealable_ && !host_) {
        unsealable_ = !Prepare();
    }
    if (unsealable_) {
        Discard();
        return {Outcome::Unsealed, "The formula engine could not be sealed."};
    }
    ScriptResult result;
    const bool ran = thread_->Run([&] {
        // A copy of the thread's own, so that all that an overflow gives up belongs to it.
        result = RunHere(QString(program.constData(), program.size()), cells);
    });
    if (!ran) {
        GiveUpThread();
        return {Outcome::Overflowed, "The formula overflowed the stack."};
    }
    if (Spoils(result)) {
        Discard();
    }
    return result;
}

void SealedEngine::Serve(const std::function<std::optional<Program>()>& next,
                         const std::function<bool(const ScriptResult&, qint64 cells)>& answer) {
    for (bool more = true; more;) {
        if (!unsealable_ && !host_) {
            unsealable_ = !Prepare();
        }
        if (unsealable_) {
            Discard();
            answer({Outcome::Unsealed, "The formula engine could not be sealed."}, 0);
            return;
        }
        qint64 cells = 0;
        bool spoilt = false;
        const bool ran = thread_->Run([&] {
            while (const std::optional<Program> program = next()) {
                cells = program->cells;
                const ScriptResult result = RunHere(program->text, program->cells);
                spoilt = Spoils(result);
                more = answer(result, cells);
                if (!more || spoilt) {
                    return;
                }
            }
            more = false;
        });
        if (!ran) {
            GiveUpThread();
            answer({Outcome::Overflowed, "The formula overflowed the stack."}, cells);
            return;
        }
        if (spoilt) {
            Discard();
        }
    }
}

ScriptResult SealedEngine::RunHere(const QString& program, qint64 cells) {
    ScriptResult result = host_->runScript(program, kTimePerCell * std::max<qint64>(cells, 1),
                                           kTimePerCell + kQuietStart);
    clear_.call();
    // What a program compiled is freed only by a collection, which its few values seldom bring
    // about; and among many engines, each runs only some of the programs.
    if (++programs_ % kProgramsPerCollection == 0) {
        if (Hosting::Native::Realm* const realm = Hosting::Native::Realm::Current()) {
            realm->engine.collectGarbage();
        }
    }
    return result;
}

// A program that was stopped may have left a built-in call half done, and one that failed or
// did not compile is nothing that the engine should be trusted after.
bool SealedEngine::Spoils(const ScriptResult& result) {
    return result.outcome != Outcome::Completed;
}

void SealedEngine::Abandon() {
    GiveUpThread();
}

void SealedEngine::GiveUpThread() {
    Abandoned().push_back({std::move(thread_), std::move(host_), std::exchange(clear_, {})});
}

bool SealedEngine::Prepare() {
    thread_ = sharedThread_ ? sharedThread_ : std::make_shared<GuardedThread>();
    bool sealed = false;
    const bool ran = thread_->Run([&] {
        host_ = std::make_unique<ScriptHost>(stuck_, watchdog_);
        using Hosting::Native::Realm;
        if (host_->init() != "NoError" || Realm::Current() == nullptr) {
            return;
        }
        Realm& realm = *Realm::Current();
        const QJSValue seal = realm.engine.evaluate(seal_);
        const QJSValue cellStarted = realm.Expose([host = host_.get()](const QJSValue&) {
            host->Step();
            return QJSValue();
        });
        if (seal.isCallable()) {
            clear_ = seal.call({realm.engine.globalObject(), cellStarted});
            sealed = clear_.isCallable() && !realm.engine.hasError();
        }
    });
    if (!ran) {
        GiveUpThread();
    }
    return ran && sealed;
}

void SealedEngine::Discard() {
    if (thread_ && thread_->GivenUp()) {
        // Another engine's overflow ended the thread that this one's values belong to.
        GiveUpThread();
        return;
    }
    if (thread_) {
        // The engine's values belong to its thread.
        thread_->Run([this] {
            clear_ = QJSValue();
            host_.reset();
        });
    }
    thread_.reset();
    host_.reset();
    clear_ = QJSValue();
}

}  // namespace ScriptHost
