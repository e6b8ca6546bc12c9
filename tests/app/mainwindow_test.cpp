/*
 * Builds the main form and checks its window caption word for word.
 */
#include "mainwindow.h"

#include <gtest/gtest.h>

TEST(MainWindow, HasItsCaption)
{
    TForm1 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Системный телефон диспетчера МИРТАН"));
}
