/*
 * Runs the GoogleTest suite inside one QGuiApplication, with the environment prepared before Qt
 * starts.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "drive/Driver.hpp"

int main(int argc, char** argv) {
    Quorvalette::Testing::Driver::PrepareEnvironment();
    testing::InitGoogleTest(&argc, argv);
    const QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
