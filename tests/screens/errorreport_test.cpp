#include "errorreport.h"
#include "scripteddialogs.h"

#include <gtest/gtest.h>

TEST(ErrorReport, AddsFullStopAfterCharactersAboveFullStop)
{
    EXPECT_EQ(WithFullStop(QStringLiteral("Сохранено")), QStringLiteral("Сохранено."));
    EXPECT_EQ(WithFullStop(QStringLiteral("Готово.")), QStringLiteral("Готово."));
    EXPECT_EQ(WithFullStop(QStringLiteral("Внимание!")), QStringLiteral("Внимание!"));
    EXPECT_EQ(WithFullStop(QString()), QString());
}

TEST(ErrorReport, GuardedShowsTheErrorAndGoesOn)
{
    ScriptedDialogs dialogs;
    Guarded([] { throw std::runtime_error("Disk full"); });
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Disk full."));
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
}
