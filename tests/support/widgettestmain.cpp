// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the widget tests: a headless QApplication around GoogleTest.
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true); // caches in a test folder, not the user's
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
