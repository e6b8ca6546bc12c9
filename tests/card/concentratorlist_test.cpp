// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardtesthelpers.h"
#include "concentratorfile.h"
#include "concentratorlist.h"
#include "faultyops.h"
#include "tempcard.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kBadNumber = QStringLiteral("Не верный номер концентратора");
const QString kTaken = QStringLiteral("Указанный номер занят");

class ConcSet : public testing::Test
{
protected:
    static QString fileOf(int number) { return QStringLiteral("%1.dat").arg(number + 100); }
    static QByteArray contentOf(int number) { return QByteArray::number(number) + "\r\n"; }

    // Concentrator files for numbers, listed and put in numeric order.
    void listed(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            card.write(fileOf(n), contentOf(n));
        list.loadListing();
        list.sortByNumber();
    }
    void select(const QString &number) { list.setSelected(int(list.items().indexOf(number))); }
    QStringList files() const { return QDir(card.dir()).entryList(QDir::Files, QDir::Name); }

    TempCard card;
    ConcentratorList list;
    ScriptedPrompts prompts;
};

TEST_F(ConcSet, ListingTakesConcentratorFilesOnly)
{
    for (const char *name : {"102.dat", "111.DAT", "150.dat", "100.dat", "1ab.dat", "12.dat", "1234.dat",
                             "202.dat", "104.txt", "1 5.dat"})
        card.write(QString::fromLatin1(name), "x");
    QDir(card.dir()).mkdir(QStringLiteral("105.dat"));
    list.loadListing();
    QStringList numbers = list.items();
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({"0", "11", "2", "50"}));
    EXPECT_EQ(list.selected(), -1);
}

TEST_F(ConcSet, ListingShowsOneItemForNamesDifferingInCase)
{
    card.write(QStringLiteral("102.dat"), "a");
    card.write(QStringLiteral("102.DAT"), "b");
    list.loadListing();
    EXPECT_EQ(list.items(), QStringList({"2"}));
}

TEST_F(ConcSet, SortsByValue)
{
    for (const auto &[a, b, sign] : {std::tuple{"2", "10", -1}, {"10", "2", 1}, {"05", "5", 0}, {"0", "-1", 1}}) {
        const int result = ConcentratorList::compareAsNumbers(QString::fromLatin1(a), QString::fromLatin1(b));
        EXPECT_EQ((result > 0) - (result < 0), sign) << a << " " << b;
    }
    listed({10, 2, 9, 11, 3});
    EXPECT_EQ(list.items(), QStringList({"2", "3", "9", "10", "11"}));
}

TEST_F(ConcSet, ProposesOneAfterTheLastWrappingToTwo)
{
    EXPECT_EQ(list.proposedNumber(), QString());
    listed({2, 5, 9});
    EXPECT_EQ(list.proposedNumber(), QStringLiteral("10"));
    listed({11});
    EXPECT_EQ(list.proposedNumber(), QStringLiteral("2"));
}

TEST_F(ConcSet, AddAsksWithTheProposalAndListsThePlainNumber)
{
    prompts.entries << QString();
    EXPECT_FALSE(list.add(prompts)); // empty entry on an empty list
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked[0].caption, QStringLiteral("Новый концентратор"));
    EXPECT_EQ(prompts.asked[0].label, QStringLiteral("Укажите номер (2..11)"));
    EXPECT_EQ(prompts.asked[0].preset, QString());

    listed({2, 9});
    prompts.entries << QStringLiteral("07");
    EXPECT_TRUE(list.add(prompts));
    EXPECT_EQ(prompts.asked.last().preset, QStringLiteral("10"));
    EXPECT_EQ(list.items(), QStringList({"2", "7", "9"}));
    EXPECT_EQ(list.selectedNumber(), QStringLiteral("7"));
    EXPECT_FALSE(card.exists(fileOf(7))); // written by its first save

    prompts.entries << std::nullopt;
    EXPECT_FALSE(list.add(prompts));
    EXPECT_EQ(list.items(), QStringList({"2", "7", "9"}));
}

// Every operation that asks for a number refuses the same entries, and then
// nothing has changed.
TEST_F(ConcSet, RefusesBadAndTakenNumbers)
{
    using Operation = bool (ConcentratorList::*)(ConcentratorListPrompts &);
    const struct
    {
        const char *entry;
        const QString &message;
    } cases[] = {{"1", kBadNumber}, {"12", kBadNumber}, {"-1", kBadNumber}, {"пять", kBadNumber},
                 {"", kBadNumber},  {"5 ", kBadNumber}, {"5", kTaken},      {"05", kTaken},
                 {" 5", kTaken},    {"+5", kTaken},     {"$5", kTaken},     {"2", kTaken}};
    listed({2, 5});
    for (Operation op : {&ConcentratorList::add, &ConcentratorList::copy, &ConcentratorList::rename}) {
        for (const auto &c : cases) {
            select(QStringLiteral("2"));
            prompts.entries << QString::fromUtf8(c.entry);
            prompts.errors.clear();
            EXPECT_FALSE((list.*op)(prompts)) << c.entry;
            EXPECT_EQ(prompts.errors, QStringList({c.message})) << c.entry;
            EXPECT_EQ(list.items(), QStringList({"2", "5"}));
            EXPECT_EQ(files(), QStringList({"102.dat", "105.dat"}));
        }
    }
}

TEST_F(ConcSet, WithoutSelectionNothingIsAsked)
{
    listed({2});
    for (auto op : {&ConcentratorList::copy, &ConcentratorList::rename, &ConcentratorList::remove})
        EXPECT_FALSE((list.*op)(prompts));
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_TRUE(prompts.questions.isEmpty());
}

TEST_F(ConcSet, CopyAppendsUnsortedAndReplacesAnOldFile)
{
    listed({2, 9});
    card.write(fileOf(4), "stale");
    select(QStringLiteral("9"));
    prompts.entries << QStringLiteral("4");
    EXPECT_TRUE(list.copy(prompts));
    EXPECT_EQ(prompts.asked[0].label, QStringLiteral("Укажите новый номер (2..11)"));
    EXPECT_EQ(list.items(), QStringList({"2", "9", "4"}));
    EXPECT_EQ(list.selectedNumber(), QStringLiteral("4"));
    EXPECT_EQ(card.read(fileOf(4)), contentOf(9));
    EXPECT_EQ(card.read(fileOf(9)), contentOf(9));
}

TEST_F(ConcSet, CopyOfANeverSavedConcentratorAddsTheItemOnly)
{
    prompts.entries << QStringLiteral("3") << QStringLiteral("4");
    ASSERT_TRUE(list.add(prompts));
    EXPECT_TRUE(list.copy(prompts));
    EXPECT_EQ(list.items(), QStringList({"3", "4"}));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(ConcSet, FailedCopyIsShownAndChangesNothing)
{
    listed({2});
    QDir(card.dir()).mkdir(fileOf(6)); // a folder where the copy should go
    select(QStringLiteral("2"));
    prompts.entries << QStringLiteral("6");
    EXPECT_FALSE(list.copy(prompts));
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].startsWith(QStringLiteral("Не удалось скопировать файл 102.dat в 106.dat: ")));
    EXPECT_GT(prompts.errors[0].size(), 45); // the system's reason follows
    EXPECT_EQ(list.items(), QStringList({"2"}));

    card.write(fileOf(7), "old");
    {
        UnchangeableFile held(card.dir(), fileOf(7));
        prompts.entries << QStringLiteral("7");
        EXPECT_FALSE(list.copy(prompts));
    }
    EXPECT_EQ(prompts.errors.size(), 2);
    EXPECT_EQ(card.read(fileOf(7)), QByteArray("old"));
    EXPECT_EQ(list.items(), QStringList({"2"}));
}

TEST_F(ConcSet, RenameMovesTheFileAndSorts)
{
    listed({2, 5, 9});
    select(QStringLiteral("2"));
    prompts.entries << QStringLiteral("06");
    EXPECT_TRUE(list.rename(prompts));
    EXPECT_EQ(list.items(), QStringList({"5", "6", "9"}));
    EXPECT_EQ(list.selectedNumber(), QStringLiteral("6"));
    EXPECT_EQ(files(), QStringList({"105.dat", "106.dat", "109.dat"}));
    EXPECT_EQ(card.read(fileOf(6)), contentOf(2));
}

TEST_F(ConcSet, RenameOfTheOnlyConcentratorKeepsOneItem)
{
    listed({3});
    select(QStringLiteral("3"));
    prompts.entries << QStringLiteral("11");
    EXPECT_TRUE(list.rename(prompts));
    EXPECT_EQ(list.items(), QStringList({"11"}));
    EXPECT_EQ(card.read(fileOf(11)), contentOf(3));
}

TEST_F(ConcSet, RenameNeverOverwritesAFileOfTheNewNumber)
{
    listed({2});
    card.write(QStringLiteral("104.DAT"), "other");
    select(QStringLiteral("2"));
    prompts.entries << QStringLiteral("4");
    EXPECT_FALSE(list.rename(prompts));
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_PRED2(isSameCardPath, prompts.errors[0],
                 QStringLiteral("Файл 104.DAT уже есть на карте: концентратор не переименован"));
    EXPECT_EQ(list.items(), QStringList({"2"}));
    EXPECT_EQ(card.read(fileOf(2)), contentOf(2));
    EXPECT_EQ(card.read(QStringLiteral("104.DAT")), QByteArray("other"));
}

TEST_F(ConcSet, FailedRenameIsShownAndChangesNothing)
{
    listed({2});
    select(QStringLiteral("2"));
    prompts.entries << QStringLiteral("8");
    {
        UnchangeableFile held(card.dir(), fileOf(2));
        EXPECT_FALSE(list.rename(prompts));
    }
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].startsWith(QStringLiteral("Не удалось переименовать файл 102.dat в 108.dat: ")));
    EXPECT_EQ(list.items(), QStringList({"2"}));
    EXPECT_EQ(files(), QStringList({"102.dat"}));
}

// Rename renames within the card folder and then syncs the folder: a failed
// rename keeps the old name and shows the system's reason, a failed sync
// after it shows that the card did not confirm the new name.
TEST_F(ConcSet, RenameIsCheckedAndSyncedAtTheSystem)
{
    struct Case
    {
        const char *failing; // nullptr: nothing fails
        bool renamed;
        QString error;
    };
    const QString head = QStringLiteral("Не удалось переименовать файл 102.dat в 108.dat: ");
    const QString ioError = FaultyOps::reason(FaultyOps::kIoError);
#ifdef Q_OS_WIN
    // One call that returns once the new name is on the medium.
    const QStringList calls{"move"};
    const Case cases[] = {
        {nullptr, true, QString()},
        {"move", false, head + ioError},
    };
#else
    const QStringList calls{"openAt", "renameAt", "sync", "close"};
    const Case cases[] = {
        {nullptr, true, QString()},
        {"renameAt", false, head + ioError},
        {"openAt", false, head + QStringLiteral("открытие папки: ") + ioError},
        {"sync", true,
         head + QStringLiteral("файл переименован, но носитель не подтвердил запись (сброс папки на носитель: %1)")
                    .arg(ioError)},
    };
#endif
    for (const Case &test : cases) {
        SCOPED_TRACE(test.failing ? test.failing : "nothing");
        for (const QString &file : files())
            QFile::remove(card.path(file));
        prompts.errors.clear();
        listed({2});
        select(QStringLiteral("2"));
        prompts.entries << QStringLiteral("8");
        FaultyOps faulty(test.failing ? 1 : 0, FaultyOps::kIoError, test.failing);
        EXPECT_EQ(list.rename(prompts), test.renamed);
        if (!test.failing) {
            EXPECT_EQ(faulty.calls(), calls);
        }
        EXPECT_EQ(prompts.errors, test.error.isEmpty() ? QStringList() : QStringList({test.error}));
        EXPECT_EQ(list.items(), QStringList({test.renamed ? "8" : "2"}));
        EXPECT_EQ(files(), QStringList({test.renamed ? "108.dat" : "102.dat"}));
        EXPECT_EQ(card.read(test.renamed ? fileOf(8) : fileOf(2)), contentOf(2));
    }
}

TEST_F(ConcSet, RenameOfANeverSavedConcentratorChangesTheListOnly)
{
    prompts.entries << QStringLiteral("3") << QStringLiteral("4");
    ASSERT_TRUE(list.add(prompts));
    EXPECT_TRUE(list.rename(prompts));
    EXPECT_EQ(list.items(), QStringList({"4"}));
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(ConcSet, DeleteAsksThenRemovesFileAndItem)
{
    listed({2, 5, 9});
    select(QStringLiteral("5"));
    prompts.confirmations << false << true;
    EXPECT_FALSE(list.remove(prompts));
    EXPECT_EQ(prompts.questions, QStringList({QStringLiteral("Удалить концентратор 5?\r\nВы уверены?")}));
    EXPECT_EQ(list.items().size(), 3);
    EXPECT_TRUE(list.remove(prompts));
    EXPECT_EQ(list.items(), QStringList({"2", "9"}));
    EXPECT_EQ(list.selected(), 0);
    EXPECT_EQ(files(), QStringList({"102.dat", "109.dat"}));
}

TEST_F(ConcSet, DeletingTheLastLeavesNothingSelected)
{
    prompts.entries << QStringLiteral("4"); // added, never saved: no file to delete
    ASSERT_TRUE(list.add(prompts));
    prompts.confirmations << true;
    EXPECT_TRUE(list.remove(prompts));
    EXPECT_TRUE(list.items().isEmpty());
    EXPECT_EQ(list.selected(), -1);
    EXPECT_TRUE(prompts.errors.isEmpty());
}

TEST_F(ConcSet, FailedDeleteIsShownAndChangesNothing)
{
    listed({2, 3});
    select(QStringLiteral("3"));
    prompts.confirmations << true;
    {
        UnchangeableFile held(card.dir(), fileOf(3));
        EXPECT_FALSE(list.remove(prompts));
    }
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].startsWith(QStringLiteral("Не удалось удалить файл 103.dat: ")));
    EXPECT_EQ(list.items(), QStringList({"2", "3"}));
    EXPECT_EQ(list.selectedNumber(), QStringLiteral("3"));
    EXPECT_EQ(card.read(fileOf(3)), contentOf(3));
}

TEST_F(ConcSet, OperationsOnAPulledCardAreRefusedBeforeAsking)
{
    listed({2, 3});
    select(QStringLiteral("2"));
    ASSERT_TRUE(QDir(card.dir()).removeRecursively());
    for (const auto operation : {&ConcentratorList::add, &ConcentratorList::copy, &ConcentratorList::rename,
                                 &ConcentratorList::remove}) {
        prompts.entries << QStringLiteral("5");
        prompts.confirmations << true;
        EXPECT_EQ(errorOf([&] { (list.*operation)(prompts); }),
                  QStringLiteral("Не найдена папка карты \"%1\"").arg(card.dir()));
        EXPECT_EQ(list.items(), QStringList({"2", "3"}));
        EXPECT_EQ(list.selectedNumber(), QStringLiteral("2"));
    }
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_TRUE(prompts.questions.isEmpty());
}

// The card swapped for an empty folder while the user answers the prompt, as
// when it is pulled and its mount point left behind.
class SwappingPrompts : public ScriptedPrompts
{
public:
    explicit SwappingPrompts(const QString &card) : m_card(card) {}

    bool askNumber(const QString &caption, const QString &label, QString &entry) override
    {
        swap();
        return ScriptedPrompts::askNumber(caption, label, entry);
    }
    bool confirm(const QString &question) override
    {
        swap();
        return ScriptedPrompts::confirm(question);
    }
    // Puts the card back where it was.
    void restore()
    {
        QDir().rmdir(m_card);
        QDir().rename(m_aside.filePath(QStringLiteral("card")), m_card);
    }

private:
    void swap()
    {
        QDir().rename(m_card, m_aside.filePath(QStringLiteral("card")));
        QDir().mkdir(m_card);
    }

    QString m_card;
    QTemporaryDir m_aside;
};

// The file operation after the prompt is refused and writes nothing into the
// folder in the card's place.
TEST_F(ConcSet, CardSwappedDuringThePromptIsNotTouched)
{
    listed({2, 3});
    const QString gone = QStringLiteral("Не найдена папка карты \"%1\"").arg(card.dir());
    for (const auto operation : {&ConcentratorList::copy, &ConcentratorList::rename, &ConcentratorList::remove}) {
        select(QStringLiteral("2"));
        SwappingPrompts swapping(card.dir());
        swapping.entries << QStringLiteral("5");
        swapping.confirmations << true;
        EXPECT_EQ(errorOf([&] { (list.*operation)(swapping); }), gone);
        EXPECT_EQ(files(), QStringList());
        swapping.restore();
        EXPECT_EQ(files(), QStringList({"102.dat", "103.dat"}));
        EXPECT_EQ(list.items(), QStringList({"2", "3"}));
    }
}

} // namespace
