/*
 * Checks the files that FailureLog writes into the "Exceptions" folder: their names, their text,
 * and that a failed write stays away from the caller. The tests log through the runtime's log or
 * one of their own, then read the files back by position.
 */
#include <gmock/gmock.h>

#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

class FailureLogTest : public RuntimeTest {
protected:
    QStringList Names() const { return FilesIn(folder.filePath("Exceptions")); }
    std::string Content(int index) const {
        return ReadFile(folder.filePath("Exceptions/" + Names().value(index))).toStdString();
    }
};

TEST_F(FailureLogTest, EachFailureGetsItsOwnFileEvenWithinOneMillisecond) {
    runtime.log().ExceptionLogging("Listen");
    runtime.log().ExceptionLogging(Failure("no reply"), "ConnectGPS");
    runtime.log().ExceptionLogging(std::out_of_range("too far"), "RMC Issue");

    // The clock stands still between the three calls, so the log itself has to move the last
    // digits on from 000 to 001 and 002 to keep the names apart.
    EXPECT_THAT(Names(), ElementsAre("20260615093000000Unhandled Exception.txt",
                                     "20260615093000001Unhandled Exception.txt",
                                     "20260615093000002Unhandled Exception.txt"));
    EXPECT_EQ(Content(0), "Logging at Listen\r\n");
    // A Failure brings its own trace, source and target site; the standard exception below has
    // none, so its source stays empty.
    EXPECT_THAT(Content(1), MatchesRegex("Logging at ConnectGPS\r\n.*Failure: no reply.*\r\n\r\n"
                                         "Message = no reply\r\n\r\n"
                                         "Stack Trace = at .*FailureLogTest.*\r\n\r\n"
                                         "Source = .*\r\n\r\n"
                                         "Target Site  = .*TestBody.*\r\n\r\nData  = \r\n\r\n"));
    EXPECT_THAT(Content(2), testing::EndsWith("Source = \r\n\r\nData  = \r\n\r\n"));
}

TEST_F(FailureLogTest, AnUnhandledFailureHasItsOwnLines) {
    FailureLog log(runtime.clock(), folder.path());
    log.UnhandledException(std::runtime_error("lost"));
    // The type name runs straight into "Message", with no break between them.
    EXPECT_EQ(Content(0),
              "std::runtime_errorMessage = lost\r\nMessage = lost\r\nStack Trace = \r\n"
              "Exception Message = lost\r\nTarget Site = \r\n");
}

TEST_F(FailureLogTest, AFolderThatCannotBeMadeDoesNotFailTheCaller) {
    // A plain file with the folder's name keeps the folder from being created.
    WriteFile(folder.filePath("Exceptions"), "in the way");
    EXPECT_NO_THROW(runtime.log().ExceptionLogging(Failure("first"), "Place"));
}

}  // namespace
}  // namespace Quorvalette::Testing
