// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/common/datepicker.h"
#include "screens/common/journalcontrols.h"

#include <QDateEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// Typed into a picker, a day the month does not have is refused where it is
// typed; a real date is taken as before.
TEST(DatePicker, ATypedDayThatDoesNotExistIsRefusedVisibly)
{
    struct Case
    {
        QDate shown;
        QDateTimeEdit::Section section;
        const char *typed;
        QString text;   // as the field shows it after typing
        QDate taken;    // the picker's date after Enter
        bool refused;
    };
    const Case cases[] = {
        {QDate(2024, 1, 31), QDateTimeEdit::MonthSection, "02", QStringLiteral("31.02.2024"), QDate(2024, 1, 31), true},
        {QDate(2023, 1, 29), QDateTimeEdit::MonthSection, "02", QStringLiteral("29.02.2023"), QDate(2023, 1, 29), true},
        {QDate(2024, 1, 29), QDateTimeEdit::MonthSection, "02", QStringLiteral("29.02.2024"), QDate(2024, 2, 29), false},
        {QDate(2024, 1, 15), QDateTimeEdit::MonthSection, "04", QStringLiteral("15.04.2024"), QDate(2024, 4, 15), false},
        {QDate(2024, 2, 15), QDateTimeEdit::DaySection, "31", QStringLiteral("31.02.2024"), QDate(2024, 2, 15), true},
        {QDate(2024, 2, 15), QDateTimeEdit::DaySection, "3103", QStringLiteral("31.03.2024"), QDate(2024, 3, 31), false},
        {QDate(2024, 4, 15), QDateTimeEdit::DaySection, "31", QStringLiteral("31.04.2024"), QDate(2024, 4, 15), true},
        {QDate(2023, 2, 15), QDateTimeEdit::DaySection, "29", QStringLiteral("29.02.2023"), QDate(2023, 2, 15), true},
        {QDate(2024, 2, 15), QDateTimeEdit::DaySection, "29", QStringLiteral("29.02.2024"), QDate(2024, 2, 29), false},
        {QDate(2024, 3, 15), QDateTimeEdit::DaySection, "3103", QStringLiteral("31.03.2024"), QDate(2024, 3, 31), false},
        {QDate(2015, 1, 1), QDateTimeEdit::DaySection, "01012016", QStringLiteral("01.01.2016"), QDate(2016, 1, 1), false},
        {QDate(2024, 2, 15), QDateTimeEdit::DaySection, "0303", QStringLiteral("03.03.2024"), QDate(2024, 3, 3), false},
    };
    QWidget window;
    DatePicker *picker = makeDatePicker(&window, QStringLiteral("fromDate"));
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    window.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        picker->setDate(c.shown);
        picker->setFocus();
        picker->setSelectedSection(c.section);
        QSignalSpy changes(picker, &QDateEdit::dateChanged);
        QTest::keyClicks(picker, QString::fromLatin1(c.typed));
        EXPECT_EQ(picker->text(), c.text);
        EXPECT_EQ(picker->toolTip(), c.refused ? QStringLiteral("Такой даты нет: ") + c.text : QString());
        if (c.refused) {
            EXPECT_EQ(picker->date(), c.shown);
            // Qt takes each digit as typed; the day refused puts the shown date back.
            EXPECT_TRUE(changes.isEmpty() || changes.last().at(0).toDate() == c.shown);
        }
        QTest::keyClick(picker, Qt::Key_Return);
        EXPECT_EQ(picker->date(), c.taken);
        EXPECT_EQ(picker->text(), c.taken.toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_TRUE(picker->toolTip().isEmpty());
    }
}

// Work started by a shortcut, the focus still in a picker holding a refused
// day, uses the date the picker puts back, and the field shows it.
TEST(DatePicker, WorkStartedOnARefusedTextTakesTheDateShown)
{
    QWidget window;
    DatePicker *picker = makeDatePicker(&window, QStringLiteral("fromDate"));
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    window.show();
    picker->setDate(QDate(2024, 2, 15));
    picker->setFocus();
    picker->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(picker, QStringLiteral("31"));
    ASSERT_FALSE(picker->toolTip().isEmpty());
    EXPECT_EQ(picker->takeDate(), QDate(2024, 2, 15));
    EXPECT_EQ(picker->text(), QStringLiteral("15.02.2024"));
    EXPECT_TRUE(picker->toolTip().isEmpty());
}
