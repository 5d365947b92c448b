#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

namespace Quorvalette::Testing {

/// Runs the built programs as processes of their own, on a data folder of their own.
class ProcessTest : public testing::Test {
protected:
    static constexpr int kPatienceMs = 120'000;

    struct Outcome {
        int status;
        std::string out;
        std::string errors;
    };

    ProcessTest();
    ~ProcessTest() override;

    static QString Built(const QString& name);
    void Start(QProcess& process, const QString& program, const QStringList& arguments);
    static Outcome Finish(QProcess& process);
    Outcome Run(const QString& program, const QStringList& arguments, const QByteArray& in = {});

    /// Starts the simulated instrument on the test's X server, and gives its window once that has
    /// the focus. Throws Failure.
    QString ShowProgram(QProcess& program);

    QTemporaryDir folder;
    QString data = folder.filePath("quorvalette-simulated");

private:
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    QProcess server_;
};

}  // namespace Quorvalette::Testing
