// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/errorreport.h"
#include "scripteddialogs.h"

#include <gtest/gtest.h>

// The last character decides: a letter such as "о" gets the stop, "." and "!" (U+0021, below the
// stop's U+002E) stay as they are, and an empty text stays empty.
TEST(ErrorReport, AddsFullStopAfterCharactersAboveFullStop)
{
    EXPECT_EQ(withFullStop(QStringLiteral("Сохранено")), QStringLiteral("Сохранено."));
    EXPECT_EQ(withFullStop(QStringLiteral("Готово.")), QStringLiteral("Готово."));
    EXPECT_EQ(withFullStop(QStringLiteral("Внимание!")), QStringLiteral("Внимание!"));
    EXPECT_EQ(withFullStop(QString()), QString());
}

TEST(ErrorReport, GuardedShowsTheErrorAndGoesOn)
{
    ScriptedDialogs dialogs;
    guarded(dialogs, [] { throw std::runtime_error("Disk full"); });
    ASSERT_EQ(dialogs.shown.size(), 1);
    // The exception's text gets the missing full stop on its way to the dialog.
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Disk full."));
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
}
