// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/concentratorfile.h"
#include "card/concentratorlist.h"
#include "cardtesthelpers.h"
#include "faultyops.h"
#include "tempcard.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

using Problem = ConcentratorList::NewNumber::Problem;

// A file's content is its own number, so after a copy or rename a test can tell which
// concentrator's bytes stand under a name.
class ConcSet : public testing::Test
{
protected:
    static QString fileOf(int number) { return QStringLiteral("%1.dat").arg(number + 100); }
    static QByteArray contentOf(int number) { return QByteArray::number(number) + "\r\n"; }

    // Concentrator files for numbers, listed and put in numeric order.
    void listed(std::initializer_list<int> numbers)
    {
        // Files from an earlier call in the same test stay in the folder, so a second call adds to
        // the listing instead of replacing it.
        for (int n : numbers)
            card.write(fileOf(n), contentOf(n));
        list.loadListing();
        list.sortByNumber();
    }
    // indexOf gives -1 for a number that is not listed, the same value selected() has when nothing
    // is selected.
    void select(const QString &number) { list.setSelected(int(list.items().indexOf(number))); }
    // Folders are left out, so a test that makes a folder with a concentrator's name does not see
    // it here.
    QStringList files() const { return QDir(card.dir()).entryList(QDir::Files, QDir::Name); }

    // card must be declared before list: members are initialised in this order, and list is built
    // from card.card().
    TempCard card;
    ConcentratorList list{card.card()};
};

TEST_F(ConcSet, ListingTakesConcentratorFilesOnly)
{
    // Taken are three-digit names from 100 to 199 with a .dat extension in either case, shown less
    // 100: "111.DAT" is 11. The rest fail by length, by a character that is no digit, by a first
    // digit other than 1 or by extension.
    for (const char *name : {"102.dat", "111.DAT", "150.dat", "100.dat", "1ab.dat", "12.dat", "1234.dat",
                             "202.dat", "104.txt", "1 5.dat"})
        card.write(QString::fromLatin1(name), "x");
    // The name would fit, but it is a folder, so no 5 may appear in the list.
    QDir(card.dir()).mkdir(QStringLiteral("105.dat"));
    list.loadListing();
    QStringList numbers = list.items();
    // loadListing promises no order, so the numbers are sorted here as text, which puts "11"
    // before "2".
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({"0", "11", "2", "50"}));
    EXPECT_EQ(list.selected(), -1);
}

// Where the file system ignores case the second write lands in the first file, elsewhere there are
// two files. One item must result in both cases, since both names mean number 2.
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
        // Just the sign of the result is part of the contract, so it is reduced to -1, 0 or 1.
        // "05" and "5" compare as equal because values count, not text.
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
    // The files of the first call are still there, so the list is 2, 5, 9, 11. After 11 the
    // proposal wraps to 2 although 2 is listed: a proposal does not mean that the number is free.
    listed({11});
    EXPECT_EQ(list.proposedNumber(), QStringLiteral("2"));
}

// "07" is brought to its plain form by the check, and that form is what goes to add. The new item
// is sorted into place and selected.
TEST_F(ConcSet, AddListsThePlainNumberAndWritesNothing)
{
    listed({2, 9});
    const ConcentratorList::NewNumber checked = list.checkNewNumber(QStringLiteral("07"));
    ASSERT_EQ(checked.problem, Problem::None);
    list.add(checked.number);
    EXPECT_EQ(list.items(), QStringList({"2", "7", "9"}));
    EXPECT_EQ(list.selectedNumber(), QStringLiteral("7"));
    EXPECT_FALSE(card.exists(fileOf(7))); // written by its first save
}

// Every number the user gives for a new concentrator is checked the same way.
TEST_F(ConcSet, ChecksNewNumbers)
{
    // Accepted are 2 to 11. The entry goes through an integer conversion that allows leading
    // spaces, a plus sign and "$" for hexadecimal ("$A" is 10) but no trailing space. It is
    // compared with the list by value, so "05" is taken when 5 is. On a problem the number stays
    // empty.
    const struct
    {
        const char *entry;
        Problem problem;
        const char *number;
    } cases[] = {{"1", Problem::NotANumber, ""}, {"12", Problem::NotANumber, ""}, {"-1", Problem::NotANumber, ""},
                 {"пять", Problem::NotANumber, ""}, {"", Problem::NotANumber, ""}, {"5 ", Problem::NotANumber, ""},
                 {"5", Problem::Taken, ""},       {"05", Problem::Taken, ""},      {" 5", Problem::Taken, ""},
                 {"+5", Problem::Taken, ""},      {"$5", Problem::Taken, ""},      {"2", Problem::Taken, ""},
                 {"3", Problem::None, "3"},       {"011", Problem::None, "11"},    {"$A", Problem::None, "10"}};
    listed({2, 5});
    for (const auto &c : cases) {
        const ConcentratorList::NewNumber checked = list.checkNewNumber(QString::fromUtf8(c.entry));
        EXPECT_EQ(checked.problem, c.problem) << c.entry;
        EXPECT_EQ(checked.number, QString::fromLatin1(c.number)) << c.entry;
    }
}

// Listing selects nothing, and without a selection the operations have no source to act on. They
// return unchanged instead of throwing.
TEST_F(ConcSet, WithoutSelectionNothingChanges)
{
    listed({2});
    EXPECT_FALSE(list.copy(QStringLiteral("3")).changed);
    EXPECT_FALSE(list.rename(QStringLiteral("3")).changed);
    EXPECT_FALSE(list.remove().changed);
    EXPECT_EQ(list.items(), QStringList({"2"}));
    EXPECT_EQ(files(), QStringList({"102.dat"}));
}

TEST_F(ConcSet, CopyAppendsUnsortedAndReplacesAnOldFile)
{
    listed({2, 9});
    // Written after the listing, so the list does not know of number 4. The copy goes over this
    // file, unlike a rename, which refuses a name in use.
    card.write(fileOf(4), "stale");
    select(QStringLiteral("9"));
    const ConcentratorList::Change change = list.copy(QStringLiteral("4"));
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(change.failure, std::nullopt);
    // The copy goes to the end and becomes the selection; it is not sorted in before 9 as add and
    // rename would do.
    EXPECT_EQ(list.items(), QStringList({"2", "9", "4"}));
    EXPECT_EQ(list.selectedNumber(), QStringLiteral("4"));
    EXPECT_EQ(card.read(fileOf(4)), contentOf(9));
    EXPECT_EQ(card.read(fileOf(9)), contentOf(9));
}

// A concentrator added and never saved has no file: copy and rename change
// the list only.
TEST_F(ConcSet, NeverSavedConcentratorsChangeTheListOnly)
{
    // add selects the new item, so copy has 3 as its source. copy then selects 4, which is why the
    // rename turns 4 into 5 and leaves 3 alone.
    list.add(QStringLiteral("3"));
    const ConcentratorList::Change copied = list.copy(QStringLiteral("4"));
    EXPECT_TRUE(copied.changed);
    EXPECT_EQ(copied.failure, std::nullopt);
    EXPECT_EQ(list.items(), QStringList({"3", "4"}));
    const ConcentratorList::Change renamed = list.rename(QStringLiteral("5"));
    EXPECT_TRUE(renamed.changed);
    EXPECT_EQ(renamed.failure, std::nullopt);
    EXPECT_EQ(list.items(), QStringList({"3", "5"}));
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ConcSet, FailedCopySaysWhyAndChangesNothing)
{
    listed({2});
    QDir(card.dir()).mkdir(fileOf(6)); // a folder where the copy should go
    select(QStringLiteral("2"));
    const ConcentratorList::Change intoFolder = list.copy(QStringLiteral("6"));
    EXPECT_FALSE(intoFolder.changed);
    ASSERT_TRUE(intoFolder.failure);
    EXPECT_TRUE(intoFolder.failure->startsWith(QStringLiteral("Не удалось скопировать файл 102.dat в 106.dat: ")));
    EXPECT_GT(intoFolder.failure->size(), 45); // the system's reason follows
    EXPECT_EQ(list.items(), QStringList({"2"}));

    card.write(fileOf(7), "old");
    {
        // held lives for this block alone, so the checks after it run once its destructor has
        // finished.
        UnchangeableFile held(card.dir(), fileOf(7));
        const ConcentratorList::Change overHeld = list.copy(QStringLiteral("7"));
        EXPECT_FALSE(overHeld.changed);
        EXPECT_TRUE(overHeld.failure);
    }
    EXPECT_EQ(card.read(fileOf(7)), QByteArray("old"));
    EXPECT_EQ(list.items(), QStringList({"2"}));
}

// The item takes the new number and is sorted again, so 6 lands between 5 and 9 and stays
// selected. The bytes are still those of concentrator 2, as the file is moved, not written anew.
TEST_F(ConcSet, RenameMovesTheFileAndSorts)
{
    listed({2, 5, 9});
    select(QStringLiteral("2"));
    EXPECT_TRUE(list.rename(QStringLiteral("6")).changed);
    EXPECT_EQ(list.items(), QStringList({"5", "6", "9"}));
    EXPECT_EQ(list.selectedNumber(), QStringLiteral("6"));
    EXPECT_EQ(files(), QStringList({"105.dat", "106.dat", "109.dat"}));
    EXPECT_EQ(card.read(fileOf(6)), contentOf(2));
}

// With a single item, the old number has to be replaced, not joined by the new one.
TEST_F(ConcSet, RenameOfTheOnlyConcentratorKeepsOneItem)
{
    listed({3});
    select(QStringLiteral("3"));
    EXPECT_TRUE(list.rename(QStringLiteral("11")).changed);
    EXPECT_EQ(list.items(), QStringList({"11"}));
    EXPECT_EQ(card.read(fileOf(11)), contentOf(3));
}

TEST_F(ConcSet, RenameNeverOverwritesAFileOfTheNewNumber)
{
    listed({2});
    // This file appears after the listing, so the list alone cannot tell that 4 is in use: rename
    // has to look at the folder, and without regard to case.
    card.write(QStringLiteral("104.DAT"), "other");
    select(QStringLiteral("2"));
    const ConcentratorList::Change change = list.rename(QStringLiteral("4"));
    EXPECT_FALSE(change.changed);
    ASSERT_TRUE(change.failure);
    EXPECT_PRED2(isSameCardPath, *change.failure,
                 QStringLiteral("Файл 104.DAT уже есть на карте: концентратор не переименован"));
    EXPECT_EQ(list.items(), QStringList({"2"}));
    EXPECT_EQ(card.read(fileOf(2)), contentOf(2));
    EXPECT_EQ(card.read(QStringLiteral("104.DAT")), QByteArray("other"));
}

TEST_F(ConcSet, FailedRenameSaysWhyAndChangesNothing)
{
    listed({2});
    select(QStringLiteral("2"));
    // Declared outside the block so that the result can be checked after held is gone.
    ConcentratorList::Change change;
    {
        UnchangeableFile held(card.dir(), fileOf(2));
        change = list.rename(QStringLiteral("8"));
    }
    EXPECT_FALSE(change.changed);
    ASSERT_TRUE(change.failure);
    EXPECT_TRUE(change.failure->startsWith(QStringLiteral("Не удалось переименовать файл 102.dat в 108.dat: ")));
    EXPECT_EQ(list.items(), QStringList({"2"}));
    EXPECT_EQ(files(), QStringList({"102.dat"}));
}

// Rename renames within the card folder and then syncs the folder: a failed
// rename keeps the old name and gives the system's reason, a failed sync
// after it says that the card did not confirm the new name.
TEST_F(ConcSet, RenameIsCheckedAndSyncedAtTheSystem)
{
    // renamed tells whether the new name is in place, not whether the rename went without error: a
    // failed sync has both renamed set and an error text.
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
    // The folder is opened before the rename, so a failure to open it leaves the old name. The
    // sync follows the rename, so when it fails the file already has its new name and the list
    // must show it.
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
        // A previous round may have left 108.dat, which would make this rename stop at a name in
        // use before it reached the call under test.
        for (const QString &file : files())
            QFile::remove(card.path(file));
        listed({2});
        select(QStringLiteral("2"));
        // Made after the setup, so the recorded calls are those of the rename. With nothing to
        // fail it merely records.
        FaultyOps faulty(test.failing ? 1 : 0, FaultyOps::kIoError, test.failing);
        const ConcentratorList::Change change = list.rename(QStringLiteral("8"));
        EXPECT_EQ(change.changed, test.renamed);
        // The sequence is compared in the round without a failure, as an early error cuts it
        // short.
        if (!test.failing) {
            EXPECT_EQ(faulty.calls(), calls);
        }
        // No failure is compared as an empty text, which matches the empty error of the first
        // case.
        EXPECT_EQ(change.failure.value_or(QString()), test.error);
        EXPECT_EQ(list.items(), QStringList({test.renamed ? "8" : "2"}));
        EXPECT_EQ(files(), QStringList({test.renamed ? "108.dat" : "102.dat"}));
        EXPECT_EQ(card.read(test.renamed ? fileOf(8) : fileOf(2)), contentOf(2));
    }
}

// After a removal the selection goes to the first item, not to a neighbour of the removed one.
TEST_F(ConcSet, RemoveDeletesFileAndItemAndSelectsTheFirst)
{
    listed({2, 5, 9});
    select(QStringLiteral("5"));
    EXPECT_TRUE(list.remove().changed);
    EXPECT_EQ(list.items(), QStringList({"2", "9"}));
    EXPECT_EQ(list.selected(), 0);
    EXPECT_EQ(files(), QStringList({"102.dat", "109.dat"}));
}

// add has selected 4, so remove has an item to act on. A file that does not exist is no failure,
// and an emptied list has no first item to select, hence -1.
TEST_F(ConcSet, RemovingTheLastLeavesNothingSelected)
{
    list.add(QStringLiteral("4")); // never saved: no file to delete
    const ConcentratorList::Change change = list.remove();
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(change.failure, std::nullopt);
    EXPECT_TRUE(list.items().isEmpty());
    EXPECT_EQ(list.selected(), -1);
}

// The file is dealt with before the item, so when the deletion fails the list and its selection
// stay as they were.
TEST_F(ConcSet, FailedRemoveSaysWhyAndChangesNothing)
{
    listed({2, 3});
    select(QStringLiteral("3"));
    ConcentratorList::Change change;
    {
        UnchangeableFile held(card.dir(), fileOf(3));
        change = list.remove();
    }
    EXPECT_FALSE(change.changed);
    ASSERT_TRUE(change.failure);
    EXPECT_TRUE(change.failure->startsWith(QStringLiteral("Не удалось удалить файл 103.dat: ")));
    EXPECT_EQ(list.items(), QStringList({"2", "3"}));
    EXPECT_EQ(list.selectedNumber(), QStringLiteral("3"));
    EXPECT_EQ(card.read(fileOf(3)), contentOf(3));
}

// A card pulled, or swapped for an empty folder (its mount point left behind)
// while the user answered a prompt: every operation is refused and writes
// nothing into the folder in the card's place.
TEST_F(ConcSet, OperationsOnACardGoneAreRefused)
{
    // The refusal comes as an exception, not as a Change with a failure, so the returned values
    // are ignored here. add is included although it writes no file.
    const std::function<void(ConcentratorList &)> operations[] = {
        [](ConcentratorList &l) { l.add(QStringLiteral("5")); },
        [](ConcentratorList &l) { l.copy(QStringLiteral("5")); },
        [](ConcentratorList &l) { l.rename(QStringLiteral("5")); },
        [](ConcentratorList &l) { l.remove(); },
    };
    listed({2, 3});
    const QString gone = QStringLiteral("Не найдена папка карты \"%1\"").arg(card.dir());
    // Both rounds expect the same message: a folder existing at the card's path is not enough, it
    // has to be the card that was opened.
    for (bool leftBehind : {false, true}) {
        for (const auto &operation : operations) {
            select(QStringLiteral("2"));
            // The card's folder is parked in here for the round. It must be moved back before the
            // scope ends, because QTemporaryDir deletes its contents when destroyed.
            QTemporaryDir aside;
            const QString away = aside.filePath(QStringLiteral("card"));
            ASSERT_TRUE(QDir().rename(card.dir(), away));
            if (leftBehind) {
                ASSERT_TRUE(QDir().mkdir(card.dir()));
            }
            EXPECT_EQ(errorOf([&] { operation(list); }), gone) << leftBehind;
            if (leftBehind) {
                EXPECT_EQ(files(), QStringList());
            }
            // Clears the path for moving the card back. rmdir removes an empty folder only, and in
            // the round without a left-behind folder it has nothing to remove, so its result is
            // not checked.
            QDir().rmdir(card.dir());
            ASSERT_TRUE(QDir().rename(away, card.dir()));
            // With the card back, files, items and selection must be as before, which also gives
            // the next operation the same start.
            EXPECT_EQ(files(), QStringList({"102.dat", "103.dat"}));
            EXPECT_EQ(list.items(), QStringList({"2", "3"}));
            EXPECT_EQ(list.selectedNumber(), QStringLiteral("2"));
        }
    }
}

} // namespace
