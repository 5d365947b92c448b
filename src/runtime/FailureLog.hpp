#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>

#include "runtime/Clock.hpp"

namespace Quorvalette {

/// Writes one text file per failure into the folder "Exceptions". Logging never throws.
class FailureLog : public QObject {
    Q_OBJECT

public:
    FailureLog(const Clock& clock, const QString& localFolder);

    /// Records a failure that was caught at `place`.
    void ExceptionLogging(const std::exception& failure, const QString& place);
    void ExceptionLogging(const QString& place);

    /// Records a failure that nothing caught. The application ends on it.
    void UnhandledException(const std::exception& failure);

    /// Makes the folder of the logs and gives what stood in its way and was set aside, or throws.
    /// Without it, the folder is made with its parents.
    using FolderMaker = std::function<QStringList(const QString& folder)>;
    void SetFolderMaker(FolderMaker maker) { makeFolder_ = std::move(maker); }

signals:
    void Logged(const QString& place);
    void Unhandled(const QString& message);

private:
    void Write(const QStringList& lines) const;
    void WriteFile(const QStringList& lines) const;

    const Clock& clock_;
    QString folder_;
    FolderMaker makeFolder_;
};

}  // namespace Quorvalette
