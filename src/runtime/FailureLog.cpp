/*
 * Turns an exception, or just the name of a place, into lines of text and writes them to a new
 * file named by the local time. The public methods build the lines, Write gets the folder ready,
 * and WriteFile looks for a free name. The signals are emitted afterwards, even if no file could
 * be written.
 */
#include "runtime/FailureLog.hpp"

#include <cxxabi.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <memory>

#include "runtime/DateText.hpp"
#include "runtime/Failure.hpp"

namespace Quorvalette {
namespace {

/// What can be told about an exception. Only a Failure knows where it was raised.
struct Description {
    explicit Description(const std::exception& exception) : message(exception.what()) {
        // The typeid of the reference names the class that was thrown, not std::exception. The
        // demangled text is allocated with malloc, hence the deleter.
        const std::unique_ptr<char, decltype(&std::free)> name(
            abi::__cxa_demangle(typeid(exception).name(), nullptr, nullptr, nullptr), &std::free);
        kind = name.get();
        if (const auto* failure = dynamic_cast<const Failure*>(&exception)) {
            // Keeps what follows the last "src/": a path ending in src/runtime/RealClock.cpp
            // becomes runtime/RealClock.cpp, and its first part, runtime, is the source.
            const QString file = QString(failure->Where().file_name()).section("src/", -1);
            source = file.section('/', 0, 0);
            targetSite = failure->Where().function_name();
            stackTrace = QString("at %1:%2").arg(file).arg(failure->Where().line());
        }
    }

    QString message;
    QString kind;
    QString source;
    QString targetSite;
    QString stackTrace;
};

}  // namespace

// The clock is kept by reference and must outlive the log. No folder is made here: each write sees
// to it anew, so without a folder maker one that was deleted in the meantime comes back.
FailureLog::FailureLog(const Clock& clock, const QString& localFolder)
    : clock_(clock), folder_(localFolder + "/Exceptions") {}

void FailureLog::ExceptionLogging(const std::exception& failure, const QString& place) {
    const Description about(failure);
    QStringList lines{"Logging at " + place};
    const auto paragraph = [&](const QString& text) { lines << text << ""; };
    // Only a Failure fills the stack trace; for other exceptions trimming takes off the space left
    // at the end.
    paragraph((about.kind + ": " + about.message + " " + about.stackTrace).trimmed());
    paragraph("Message = " + about.message);
    paragraph("Stack Trace = " + about.stackTrace);
    paragraph("Source = " + about.source);
    if (!about.targetSite.isEmpty()) {
        paragraph("Target Site  = " + about.targetSite);
    }
    paragraph("Data  = ");
    Write(lines);
    emit Logged(place);
}

void FailureLog::ExceptionLogging(const QString& place) {
    Write({"Logging at " + place});
    emit Logged(place);
}

void FailureLog::UnhandledException(const std::exception& failure) {
    const Description about(failure);
    Write({about.kind + "Message = " + about.message, "Message = " + about.message,
           "Stack Trace = " + about.stackTrace, "Exception Message = " + about.message,
           "Target Site = " + about.targetSite});
    emit Unhandled(about.message);
}

void FailureLog::Write(const QStringList& lines) const {
    if (!makeFolder_) {
        QDir().mkpath(folder_);
        return WriteFile(lines);
    }
    QStringList setAside;
    try {
        setAside = makeFolder_(folder_);
    } catch (const std::exception&) {
        // Where the folder cannot be had as it should be, nothing is written.
        return;
    }
    // Each item set aside gets a file of its own ahead of the failure's. Written within the same
    // millisecond, they still get different names.
    for (const QString& name : std::as_const(setAside)) {
        WriteFile(
            {"Logging at Set aside " + name,
             "Message = " + name + " was no folder of this program, and is kept in Unreadable"});
    }
    WriteFile(lines);
}

void FailureLog::WriteFile(const QStringList& lines) const {
    // A name that is taken moves on by a millisecond, so the pattern and the order both hold.
    QFile file;
    QDateTime time = clock_.LocalNow();
    do {
        file.setFileName(folder_ + "/" + StampText(time) + "Unhandled Exception.txt");
        time = time.addMSecs(1);
    } while (file.exists());

    // NewOnly makes the open fail if the name was taken since the check above, so an existing log
    // is not overwritten.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        file.write((lines.join("\r\n") + "\r\n").toUtf8());
    }
}

}  // namespace Quorvalette
