// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/cardcheck/cardcheckdialog.h"

#include "card/card.h"
#include "scripteddialogs.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QVector<Finding> kFindings{
    {Severity::Info, QStringLiteral("notes.txt"), 0, QStringLiteral("файл не известен программе")},
    {Severity::Warning, QStringLiteral("15-01-18.log"), 10, QStringLiteral("записи нет")},
    {Severity::Error, QStringLiteral("102.dat"), 0, QStringLiteral("Файл настроек поврежден")},
    {Severity::Warning, QStringLiteral("15-01-18.log"), 9, QStringLiteral("запись не читается")},
    {Severity::Error, QStringLiteral("ggs.dat"), 3, QStringLiteral("код не читается")},
};

// The card the dialog names.
const Card kNamedCard(QStringLiteral("/media/card"));

class CardCheckDialogTest : public ::testing::Test
{
protected:
    QTableView *table() const { return dialog.findChild<QTableView *>(QStringLiteral("findingsTable")); }
    // Reads the cells through the view's own model, so the rows come back in the order the user
    // sees after a sort.
    QStringList column(int c) const
    {
        QStringList cells;
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            cells << table()->model()->index(row, c).data().toString();
        return cells;
    }
    void clickTitle(int c) const
    {
        // The section position is in viewport coordinates, so the click has to go to the header's
        // viewport. It lands 5 pixels inside the section's left edge, at half the header's height.
        QHeaderView *header = table()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
    }
    void pressSave() { QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("saveReportButton")), Qt::LeftButton); }

    // Declared before the dialog, which takes it in its constructor: members are built in this
    // order and destroyed in reverse.
    ScriptedDialogs dialogs;
    CardCheckDialog dialog{kNamedCard, kFindings, dialogs};
};

} // namespace

TEST_F(CardCheckDialogTest, ShowsErrorsFirstAndSortsByAnyColumn)
{
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Проверка карты"));
    // The card was named without a closing slash and is shown with one. The counts add up to the
    // five findings: 2 + 2 + 1.
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("summaryLabel"))->text(),
              QStringLiteral("Карта: /media/card/\nОшибок: 2, предупреждений: 2, сведений: 1."));
    QStringList titles;
    for (int c = 0; c < 4; ++c)
        titles << table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"Важность", "Файл", "Строка", "Замечание"}));
    // Severity, then the order found.
    EXPECT_EQ(column(0), QStringList({"ошибка", "ошибка", "предупреждение", "предупреждение", "сведения"}));
    EXPECT_EQ(column(1), QStringList({"102.dat", "ggs.dat", "15-01-18.log", "15-01-18.log", "notes.txt"}));
    EXPECT_EQ(column(2), QStringList({"", "3", "10", "9", ""}));

    clickTitle(2); // lines as numbers, the whole files first
    // Compared as text, "10" would come before "3" and "9".
    EXPECT_EQ(column(2), QStringList({"", "", "3", "9", "10"}));
    // A second click on the same title reverses the order; the click on another title below starts
    // ascending again.
    clickTitle(2);
    EXPECT_EQ(column(2), QStringList({"10", "9", "3", "", ""}));
    clickTitle(1);
    EXPECT_EQ(column(1), QStringList({"102.dat", "15-01-18.log", "15-01-18.log", "ggs.dat", "notes.txt"}));
}

TEST_F(CardCheckDialogTest, SavesTheReportInTheOrderShown)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.txt"));
    clickTitle(2); // equal lines keep the order they had: errors first
    // The answer must be queued before the press, because the path is asked for while the click is
    // being handled.
    dialogs.saveFiles.enqueue(path);
    pressSave();

    ASSERT_EQ(dialogs.filters, QStringList{QStringLiteral("Текстовые файлы (*.txt) txt")});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(),
              std::string("Проверка карты /media/card/\n"
                             "Ошибок: 2, предупреждений: 2, сведений: 1.\n"
                             "\n"
                             "ошибка: 102.dat: Файл настроек поврежден\n"
                             "сведения: notes.txt: файл не известен программе\n"
                             "ошибка: ggs.dat: строка 3: код не читается\n"
                             "предупреждение: 15-01-18.log: строка 9: запись не читается\n"
                             "предупреждение: 15-01-18.log: строка 10: записи нет\n"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Сохранено")}); // as every save confirms
}

TEST_F(CardCheckDialogTest, ACancelledOrFailedSaveWritesNothing)
{
    QTemporaryDir folder;
    pressSave(); // cancelled
    // The folder "missing" is not created, so the file cannot be opened for writing.
    const QString unwritable = folder.filePath(QStringLiteral("missing/report.txt"));
    dialogs.saveFiles.enqueue(unwritable);
    pressSave();

    EXPECT_FALSE(QFile::exists(unwritable));
    // One message for two presses: the cancelled save says nothing, the failed one reports its
    // error.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Не удалось сохранить файл")));
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
}

TEST(CardCheckDialog, SaysSoWhenThereIsNothing)
{
    ScriptedDialogs dialogs;
    const CardCheckDialog dialog(kNamedCard, {}, dialogs);
    // Without findings the counts give way to this sentence, still on a line of its own after the
    // card's name.
    EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("summaryLabel"))->text().endsWith(QStringLiteral("\nЗамечаний нет.")));
}
