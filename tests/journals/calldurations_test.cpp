// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/calldurations.h"

#include "card/card.h"
#include "journalfixture.h"
#include "journals/calljournal.h"
#include "journals/durationcache.h"
#include "journals/eventjournal.h"
#include "journals/journalstats.h"
#include "openedfiles.h"
#include "tempcard.h"
#include "wavfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks how recording lengths reach the call journal: read together with the rows, filled in
// after them, or answered from a cache kept in a folder between runs. The tests compare lengths as
// shown texts, and many count the files opened under "rec" through an OpenedFiles watch. A watch
// has to start after the fixture is written and before the reading it counts. Tests that depend on
// that count are skipped where watching is unsupported.
const QDate kDay(2015, 1, 18);
constexpr quint32 kByteRate = 8000;

// A card whose log of kDay names three recordings in "rec": 1, 2 and 3
// seconds long.
class CallCard : public TempCard
{
public:
    // The data size is the byte rate times the wanted seconds, so recording 3 holds 24000 bytes at
    // 8000 a second and shows as 0:03. The log has five lines, but the ones at 10:01 and 10:02
    // name no recording.
    CallCard()
    {
        QDir(dir()).mkpath("rec");
        for (int i = 1; i <= 3; ++i)
            write(recording(i), wavFile(kByteRate, kByteRate * quint32(i)));
        writeText("15-01-18.log",
                  "10:00:00 2 1 1 0 rec\\1.wav A ch\n"
                  "10:01:00 2 1 1 2\n"
                  "10:02:00 2 3 2 1 A7 x\n"
                  "11:00:00 3 2 1 1 rec\\2.wav B ch\n"
                  "12:00:00 3 2 1 1 rec\\3.wav C ch\n");
    }
    static QString recording(int i) { return QStringLiteral("rec/%1.wav").arg(i); }
};

// Names as the log spells them, with a backslash, while the files are written with a forward
// slash; the reading has to bring the two together.
const QStringList kNames{"rec\\1.wav", "rec\\2.wav", "rec\\3.wav"};
const QStringList kDurations{"0:01", "0:02", "0:03"};

// The lengths as the journal shows them; none when the reading was cancelled.
QStringList texts(const std::optional<std::vector<RecordingLength>> &lengths)
{
    // A cancelled reading gives an empty list, which can't equal kDurations, so an unexpected
    // cancel fails the comparison instead of dereferencing an empty optional.
    QStringList shown;
    if (lengths) {
        for (const RecordingLength &length : *lengths)
            shown << recordingLengthText(length);
    }
    return shown;
}

QStringList durationsThrough(const Card &card, const QString &folder, qint64 budget = DurationCache::kDefaultBudget)
{
    // A new cache object on each call makes two calls with the same folder act like two runs of
    // the program.
    DurationCache cache(card.key(), folder, budget);
    return texts(readRecordingLengths(card, kNames, {}, &cache));
}

} // namespace

TEST(CallDurations, RowsFirstThenDurationsGiveTheWholeJournal)
{
    if (const QString why = OpenedFiles::unsupported(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    CallCard card;
    CallJournal whole;
    buildCallJournal(card.card(), kDay, kDay, whole);
    CallJournal rows;
    // Started after the whole journal was built, so the recordings opened for that one don't count
    // against the rows.
    OpenedFiles watch(card.path("rec"));
    buildCallRows(card.card(), kDay, kDay, rows);
    EXPECT_EQ(watch.opened(), 0);
    EXPECT_EQ(rows.cellText(0, CallColumn::Length), "");
    const std::optional<std::vector<RecordingLength>> lengths = readRecordingLengths(card.card(), callRecordings(rows), {}, nullptr);
    EXPECT_EQ(texts(lengths), kDurations);
    EXPECT_EQ(dataRows(*withRecordingLengths(rows, *lengths)), dataRows(whole));
}

TEST(CallDurations, ReadsTheGivenOrderFirstInBatchesAndStopsWhenCancelled)
{
    CallCard card;
    QVector<int> read;
    DurationControl control;
    // Each found length carries its index in kNames, not its place in the reading order, which is
    // why it can be checked against kDurations directly.
    control.found = [&](std::vector<FoundLength> &&batch) {
        for (const FoundLength &found : batch) {
            read.append(found.index);
            EXPECT_EQ(recordingLengthText(found.length), kDurations[found.index]);
        }
    };
    QVector<QPair<int, int>> progress;
    control.progress = [&](int done, int total) { progress.append({done, total}); };
    EXPECT_EQ(texts(readRecordingLengths(card.card(), kNames, {2, 0}, nullptr, control)), kDurations);
    // The given order {2, 0} leaves out index 1, which is still read, after the ones asked for
    // first.
    EXPECT_EQ(read, (QVector<int>{2, 0, 1}));
    EXPECT_EQ(progress, (QVector<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

    int polls = 0;
    // The first poll answers 1 > 1, false, and the second 2 > 1, true, so the reading gets under
    // way before it is cancelled.
    control.isCancelled = [&] { return ++polls > 1; };
    read.clear();
    EXPECT_FALSE(readRecordingLengths(card.card(), kNames, {}, nullptr, control));
    EXPECT_TRUE(read.isEmpty()); // a cancelled reading hands over nothing more
}

TEST(DurationCache, AnswersWithoutOpeningAndReadsAChangedRecordingAgain)
{
    if (const QString why = OpenedFiles::unsupported(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    CallCard card;
    const QTemporaryDir cacheDir;
    EXPECT_EQ(durationsThrough(card.card(), cacheDir.path()), kDurations);
    ASSERT_TRUE(QFile::exists(DurationCache::filePath(cacheDir.path())));
    {
        OpenedFiles watch(card.path("rec"));
        EXPECT_EQ(durationsThrough(card.card(), cacheDir.path()), kDurations);
        EXPECT_EQ(watch.opened(), 0);
    }
    // 72000 bytes at 8000 a second is 9 seconds; the stored 0:02 must not be given for the changed
    // file.
    card.write(CallCard::recording(2), wavFile(kByteRate, kByteRate * 9)); // another size
    // The earlier watch ended with its block and this one starts after the write, so the single
    // opening counted is the reading of recording 2.
    OpenedFiles watch(card.path("rec"));
    EXPECT_EQ(durationsThrough(card.card(), cacheDir.path()), QStringList({"0:01", "0:09", "0:03"}));
    EXPECT_EQ(watch.opened(), 1);
}

TEST(DurationCache, ADamagedOrForeignCacheIsReadAsEmptyAndRebuilt)
{
    if (const QString why = OpenedFiles::unsupported(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const struct
    {
        const char *what;
        std::function<QByteArray(QByteArray)> damage;
    } cases[] = {
        {"empty", [](QByteArray) { return QByteArray(); }},
        {"cut short", [](QByteArray bytes) { return bytes.left(bytes.size() / 2); }},
        {"a byte changed", [](QByteArray bytes) { bytes[bytes.size() - 3] = char(bytes[bytes.size() - 3] ^ 1); return bytes; }},
        {"another version", [](QByteArray bytes) { bytes[11] = char(bytes[11] + 1); return bytes; }},
        {"random bytes", [](QByteArray bytes) { return QByteArray(bytes.size(), '\x5a'); }},
    };
    CallCard card;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, so no damaged or rebuilt cache carries over to the next
        // one.
        const QTemporaryDir cacheDir;
        const QString file = DurationCache::filePath(cacheDir.path());
        durationsThrough(card.card(), cacheDir.path());
        QFile cache(file);
        ASSERT_TRUE(cache.open(QIODevice::ReadOnly));
        const QByteArray good = cache.readAll();
        cache.close();
        // The damage keeps the recordings' sizes and times: only the
        // cache's own check can catch it.
        card.write(CallCard::recording(1), wavFile(kByteRate * 2, kByteRate));
        ASSERT_TRUE(cache.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cache.write(c.damage(good));
        cache.close();
        OpenedFiles watch(card.path("rec"));
        // The rewritten recording holds 8000 bytes at 16000 a second, half a second, shown as
        // 0:00. An answer taken from the damaged cache would still say 0:01.
        EXPECT_EQ(durationsThrough(card.card(), cacheDir.path())[0], "0:00");
        EXPECT_EQ(watch.opened(), 3); // every recording read again
        OpenedFiles again(card.path("rec"));
        durationsThrough(card.card(), cacheDir.path());
        EXPECT_EQ(again.opened(), 0); // and the cache written anew
        // The card is shared by the cases, so recording 1 goes back to one second before the next
        // case fills its cache.
        card.write(CallCard::recording(1), wavFile(kByteRate, kByteRate));
    }
}

TEST(DurationCache, HoldsItsBudgetDroppingWhatWasUsedLongestAgo)
{
    CallCard card;
    const QTemporaryDir cacheDir;
    const QString file = DurationCache::filePath(cacheDir.path());
    // One run of the program each.
    const auto run = [&](const QString &found, const QString &added, qint64 budget) {
        // Finding comes before inserting, so a run can mark an old entry as used and then save
        // that new order. The size of the saved file is the result.
        DurationCache cache(card.card().key(), cacheDir.path(), budget);
        if (!found.isEmpty()) {
            EXPECT_TRUE(cache.find(found, 1, 1));
        }
        if (!added.isEmpty())
            cache.insert(added, 1, 1, 1);
        cache.save();
        return QFileInfo(file).size();
    };
    const qint64 one = run({}, "e1.wav", DurationCache::kDefaultBudget);
    // The names are equally long and the numbers the same, so the growth from one entry to two is
    // the size of an entry.
    const qint64 entry = run({}, "e2.wav", DurationCache::kDefaultBudget) - one;
    run({}, "e3.wav", DurationCache::kDefaultBudget);
    run("e1.wav", {}, DurationCache::kDefaultBudget); // e1 used after e2 and e3 were added
    // Room for two entries, not three; the half beyond keeps the file of
    // three, with the card's key (a longer path and the volume serial on
    // Windows), within what a cache of that budget reads at all.
    EXPECT_EQ(run({}, "e5.wav", 2 * entry + entry / 2), one + entry);
    DurationCache after(card.card().key(), cacheDir.path());
    EXPECT_TRUE(after.find("e5.wav", 1, 1));
    EXPECT_TRUE(after.find("e1.wav", 1, 1));
    EXPECT_FALSE(after.find("e2.wav", 1, 1));
    EXPECT_FALSE(after.find("e3.wav", 1, 1));
}

TEST(CallDurations, StatisticsAndTheEventJournalOpenNoRecording)
{
    if (const QString why = OpenedFiles::unsupported(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    CallCard card;
    OpenedFiles watch(card.path("rec"));
    const JournalStats stats = buildJournalStats(card.card(), kDay, kDay);
    // The log has five lines, but they make three calls.
    EXPECT_EQ(stats.total.calls, 3);
    EventJournal events;
    buildEventJournal(card.card(), kDay, kDay, events);
    EXPECT_EQ(watch.opened(), 0);
    CallJournal calls;
    buildCallJournal(card.card(), kDay, kDay, calls);
    // The same watch is still counting, so 3 is the total for the statistics, the event journal
    // and this build together.
    EXPECT_EQ(watch.opened(), 3); // the watch sees what a reading does
}
