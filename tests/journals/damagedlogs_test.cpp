// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/calljournal.h"
#include "journals/eventjournal.h"

#include "card/card.h"
#include "card/carderror.h"
#include "journalfixture.h"
#include "tempcard.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

// Logs as a pulled card or the telephone itself leaves them: the good lines
// give their rows in both journals whatever surrounds them.
namespace {

const QDate kDay(2015, 1, 18);
const QString kLog = QStringLiteral("15-01-18.log");
constexpr qsizetype kMegabytes = 4 << 20;

// A switch-on, a call and a clock change, each ended by end.
QByteArray goodLines(const QByteArray &end = "\r\n")
{
    return "10:00:00 0 0 4 0" + end + "10:01:00 2 1 1 0 a.wav A5 \xCA\xE0\xE1\xE8\xED\xE0 2" + end
        + "10:02:00 0 0 3 0 12:00" + end;
}

const std::vector<QStringList> kGoodEvents{
    Row({"18.01.15 10:00:00", "", "СИСТЕМА", "Включение", "", "", "", "", ""}),
    Row({"18.01.15 10:02:00", "", "СИСТЕМА", "Время: 12:00", "", "", "", "", ""}),
};
const std::vector<QStringList> kGoodCalls{
    Row({"18.01.15 10:01:00", "Исх.", "A5", "Кабина 2", "0", "??:??", "2", "1", "a.wav"}),
};

QStringList incomingCall(const QString &channel)
{
    QStringList row = Row({"18.01.15 10:03:00", "Вх.", "B1", "", "0", "??:??", "3", "2", "b.wav"});
    row[3] = channel;
    return row;
}

struct Damage
{
    const char *what;
    QByteArray bytes;
    std::optional<QStringList> extraCall; // the row of a damaged call line, when it gives one
};

std::vector<Damage> damages()
{
    const QByteArray longText(kMegabytes, 'x');
    return {
        {"no damage", goodLines(), std::nullopt},
        {"NUL-filled tail", goodLines() + QByteArray(10000, '\0'), std::nullopt},
        {"NUL-filled tail after a record cut in its time", goodLines() + "10:0" + QByteArray(10000, '\0'),
         std::nullopt},
        {"last record cut in its channel", goodLines() + "10:03:00 3 2 1 1 b.wav B1 \xD5\xEE", incomingCall("Хо")},
        {"last record cut before its kind", goodLines() + "10:03:00 3 2", std::nullopt},
        {"CR-only line ends", goodLines("\r"), std::nullopt},
        {"megabytes without a blank", "10:00:00 0 0 4 0\r\n" + longText + "\r\n" + goodLines().mid(18),
         std::nullopt},
        {"a call whose channel takes megabytes", goodLines() + "10:03:00 3 2 1 1 b.wav B1 " + longText + "\r\n",
         incomingCall(QString::fromLatin1(longText))},
    };
}

// Bytes this process has read from files so far; none where the system does not count them.
std::optional<qint64> bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return std::nullopt;
}

} // namespace

TEST(DamagedLogs, GoodLinesGiveTheirRowsInBothJournals)
{
    TempCard card;
    for (const Damage &damage : damages()) {
        SCOPED_TRACE(damage.what);
        card.write(kLog, damage.bytes);
        EventJournal events;
        buildEventJournal(card.card(), kDay, kDay, events);
        EXPECT_EQ(dataRows(events), kGoodEvents);
        CallJournal calls;
        buildCallJournal(card.card(), kDay, kDay, calls);
        std::vector<QStringList> expected = kGoodCalls;
        if (damage.extraCall)
            expected.push_back(*damage.extraCall);
        EXPECT_EQ(dataRows(calls), expected);
    }
}

// The telephone pre-allocates its day files: the zeros after the text are
// not read, however many there are.
TEST(DamagedLogs, PreallocatedLogIsReadOnlyAsFarAsItsText)
{
    TempCard card;
    card.write(kLog, goodLines());
    QFile log(card.path(kLog));
    ASSERT_TRUE(log.resize(qint64(256) << 20)); // zeros to 256 MiB, a sparse file
    const std::optional<qint64> before = bytesRead();
    if (!before)
        GTEST_SKIP() << "the system does not count the bytes a process reads";
    EventJournal events;
    buildEventJournal(card.card(), kDay, kDay, events);
    CallJournal calls;
    buildCallJournal(card.card(), kDay, kDay, calls);
    EXPECT_LT(*bytesRead() - *before, qint64(4) << 20);
    EXPECT_EQ(dataRows(events), kGoodEvents);
    EXPECT_EQ(dataRows(calls), kGoodCalls);
}

// The card pulled while the program runs: a refresh says so and leaves the
// journal shown as it was, instead of showing an empty one.
TEST(DamagedLogs, PulledCardIsReportedAndTheJournalKept)
{
    TempCard card;
    const auto pullAfterBuilding = [&card](auto journal, const auto build) {
        QDir().mkpath(card.dir());
        card.reopen(); // a card put back is opened again
        card.write(kLog, goodLines());
        build(card.card(), kDay, kDay, journal, {});
        const std::vector<QStringList> rows = dataRows(journal);
        ASSERT_TRUE(QDir(card.dir()).removeRecursively());
        try {
            build(card.card(), kDay, kDay, journal, {});
            ADD_FAILURE() << "a pulled card was read";
        } catch (const CardError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Не найдена папка карты \"%1\"").arg(card.dir()));
        }
        EXPECT_EQ(dataRows(journal), rows);
    };
    pullAfterBuilding(EventJournal(), &buildEventJournal);
    pullAfterBuilding(CallJournal(), &buildCallJournal);
}
