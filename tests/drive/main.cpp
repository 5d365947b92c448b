/*
 * Runs a script from standard input line by line through a Driver, prints what a line yields and
 * stops at the first line that fails, naming its number on standard error.
 */
#include <QGuiApplication>

#include <iostream>

#include "drive/Driver.hpp"

using namespace Quorvalette;
using Testing::Driver;

namespace {

bool RunScript(Driver& driver) {
    int number = 0;
    for (std::string line; std::getline(std::cin, line);) {
        ++number;
        try {
            if (const auto printed = driver.Execute(QString::fromStdString(line))) {
                // The flush lets a reader at the other end of a pipe see each answer at once.
                std::cout << printed->toStdString() << std::endl;
            }
        } catch (const std::exception& failure) {
            std::cerr << "line " << number << " (" << line << "): " << failure.what() << '\n';
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv, true);
    Driver::PrepareEnvironment();
    const QGuiApplication application(argc, argv);
    try {
        Driver driver(options);
        const bool passed = RunScript(driver);
        // Also done after a failed line, since RunScript reports that by its result and not by
        // throwing.
        driver.Suspend();
        return passed ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const FolderInUse& refusal) {
        std::cerr << refusal.what() << '\n';
        return FolderLock::kInUseStatus;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
