/*
 * Checks how log names, log lines, date-time texts and WAV recordings are read. Names turn into
 * dates and back, logSpan finds the earliest and latest dated log, and LogRecord splits one log
 * line into typed fields. Tests that need files write them into a TempCard; CardLogs is handed no
 * folder, so the card object has to exist before those calls and last until they are done.
 */
#include "journal.h"

#include "carderror.h"
#include "tempcard.h"
#include "wavfixture.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(logFileName, TwoDigitPartsAndLongYears)
{
    EXPECT_EQ(CardLogs::logFileName(QDate(2015, 1, 5)), "15-01-05.log");
    // The year is its distance from 2000, padded to two digits but not cut. logNameToDate refuses
    // the three-digit form, so a name from 2100 does not convert back.
    EXPECT_EQ(CardLogs::logFileName(QDate(2100, 1, 5)), "100-01-05.log");
}

TEST(logNameToDate, ReadsNamesWithOrWithoutFolder)
{
    EXPECT_EQ(CardLogs::logNameToDate("15-01-05"), QDate(2015, 1, 5));
    EXPECT_EQ(CardLogs::logNameToDate("/media/card-1/15-01-05"), QDate(2015, 1, 5));
    EXPECT_EQ(CardLogs::logNameToDate("99-12-31"), QDate(2099, 12, 31));
    // Two-digit years only: nothing overflows and no stray name reaches far years.
    for (const char *bad : {"15-13-05", "error-report", "15-01", "", "2147483647-1-1", "7999-12-31", "100-01-05",
                            "-1-01-01"}) {
        try {
            CardLogs::logNameToDate(bad);
            // Reached when nothing was thrown, which is the failure here.
            ADD_FAILURE() << bad;
        } catch (const CardError &e) {
            EXPECT_TRUE(e.message().contains(bad)) << e.message().toStdString();
        }
    }
}

TEST(logSpan, SpansTheDatedLogsFrom2015)
{
    TempCard card;
    // The years 2000 and 2014 are too early, and 17-01-01 has the wrong suffix. 15-01-07 lies
    // between the two ends, so this test cannot tell whether the .bak form counts.
    for (const char *name : {"00-01-01.log", "14-12-31.log", "15-01-05.log", "16-03-01.log", "notes.log",
                             "15-01-07.bak.log", "error-report.log", "17-01-01.txt"})
        card.write(name, "");
    QDate first, last;
    EXPECT_EQ(CardLogs().logSpan(first, last), 0);
    EXPECT_EQ(first, QDate(2015, 1, 5));
    EXPECT_EQ(last, QDate(2016, 3, 1));
}

TEST(logSpan, IgnoresNamesOutsideTheTelephonesYearsAndWhatIsNoFile)
{
    TempCard card;
    card.write("15-01-05.log", "");
    card.write("2147483647-1-1.log", "");
    card.write("7999-12-31.log", "");
    // A folder with a valid log name: if it counted, last would become 1 January 2016.
    QDir(card.dir()).mkdir("16-01-01.log");
    QDate first, last;
    EXPECT_EQ(CardLogs().logSpan(first, last), 0);
    EXPECT_EQ(first, QDate(2015, 1, 5));
    EXPECT_EQ(last, QDate(2015, 1, 5));
}

TEST(logSpan, NoCountedLogIsMinusOne)
{
    TempCard card;
    card.write("00-01-01.log", "");
    card.write("14-05-05.log", "");
    QDate first, last;
    EXPECT_EQ(CardLogs().logSpan(first, last), -1);
}

TEST(logSpan, CountsUpperCaseNamesAndTheBakForm)
{
    TempCard card;
    card.write("15-01-05.BAK.LOG", "");
    QDate first, last;
    EXPECT_EQ(CardLogs().logSpan(first, last), 0);
    EXPECT_EQ(first, QDate(2015, 1, 5));
    EXPECT_EQ(last, QDate(2015, 1, 5));
}

TEST(RecordCreate, SensorLineFieldsAndTrimming)
{
    LogRecord r;
    // After the time come concentrator 3, its channel 2, type 2 (a sensor) and signal 1; then the
    // address up to a blank, and the rest, trimmed, as the channel.
    r.create(QDate(2015, 1, 18), "10:11:12 3 2 2 1 A7  B C ");
    EXPECT_EQ(r.timeText, "18.01.15 10:11:12");
    EXPECT_EQ(r.concentrator, "3");
    EXPECT_EQ(r.concentratorChannel, "2");
    EXPECT_EQ(r.type, RecordType::Sensor);
    EXPECT_EQ(r.signal, "1");
    EXPECT_EQ(r.signalState, SignalState::Signal);
    EXPECT_EQ(r.direction, CallDirection::Incoming);
    EXPECT_EQ(r.address, "A7");
    EXPECT_EQ(r.channel, "B C");

    // A second blank after the time makes an empty field, so each value moves one place on: the
    // concentrator is empty, the signal is now 2 and the address takes the 1. The reused record
    // also shows that create replaces the earlier values.
    r.create(QDate(2015, 1, 18), "10:11:12  3 2 2 1 A7  B C ");
    EXPECT_EQ(r.concentrator, "");
    EXPECT_EQ(r.concentratorChannel, "3");
    EXPECT_EQ(r.type, RecordType::Sensor);
    EXPECT_EQ(r.signalState, SignalState::Acknowledged);
    EXPECT_EQ(r.address, "1");
    EXPECT_EQ(r.channel, "A7  B C");
}

TEST(RecordCreate, PgsClockChangeAndOddKinds)
{
    LogRecord r;
    r.create(QDate(2015, 1, 18), "09:00:00 4 1 1 0 rec\\a.wav   Кв.5  Лифт 2\t");
    EXPECT_EQ(r.type, RecordType::Call);
    EXPECT_EQ(r.direction, CallDirection::Outgoing);
    EXPECT_EQ(r.recording, "rec\\a.wav");
    EXPECT_EQ(r.address, "Кв.5");
    EXPECT_EQ(r.channel, "Лифт 2");

    // Unlike an address or channel, the note keeps its outer blanks.
    r.create(QDate(2015, 1, 18), "09:00:00 0 0 3 0  12:00 -> 12:05 ");
    EXPECT_EQ(r.type, RecordType::TimeChange);
    EXPECT_EQ(r.note, " 12:00 -> 12:05 ");

    // Type and signal keep their low byte: 257 becomes 1, a call, and -1 becomes 255, which has no
    // named type here.
    r.create(QDate(2015, 1, 18), "09:00:00 0 0 257 x");
    EXPECT_EQ(r.type, RecordType::Call);
    EXPECT_EQ(r.signalState, SignalState::Normal);
    r.create(QDate(2015, 1, 18), "09:00:00 0 0 -1 257");
    EXPECT_EQ(int(r.type), 255);
    EXPECT_EQ(r.signalState, SignalState::Signal);

    // An empty line is no error: the type is Unknown and the time text holds just the date and a
    // blank.
    r.create(QDate(2015, 1, 18), "");
    EXPECT_EQ(r.type, RecordType::Unknown);
    EXPECT_EQ(r.timeText, "18.01.15 ");
}

TEST(DateTimeText, ReadsBackDayFirst)
{
    const qint64 day = dateToMSecs(QDate(2015, 1, 18));
    // For 10:11:12 this adds 611 * 60 + 12 = 36672 seconds, as milliseconds, to midnight.
    const auto at = [day](int h, int m, int s) { return day + ((h * 60 + m) * 60 + s) * 1000LL; };
    const struct
    {
        const char *text;
        std::optional<qint64> msecs;
    } cases[] = {
        {"18.01.15 10:11:12", at(10, 11, 12)},
        {"18.01.2015 10:11:12", at(10, 11, 12)},
        {"18.01.15 10:11", at(10, 11, 0)},
        {"18.01.2015", day},
        {"  18.1.15   9:05:07  ", at(9, 5, 7)},
        {"18.01.15 ", day},
        {"18.01.015 10:11:12", std::nullopt},
        {"18.01.15 25:00:00", std::nullopt},
        {"18.01.15 10:11:12.5", std::nullopt},
        {"18.01.1510:11", std::nullopt},
        {"31.02.15", std::nullopt},
        {"18-01-15 10:11:12", std::nullopt},
        {"10:11:12", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dateTimeTextToMSecs(QString::fromUtf8(c.text)), c.msecs) << c.text;
}

TEST(WavDuration, FromByteRateAndDataSize)
{
    TempCard card;
    const struct
    {
        QByteArray bytes;
        const char *text;
    } cases[] = {
        {wavFile(16000, 160000), "0:10"},
        {wavFile(16000, 8000), "0:00"},
        {wavFile(8000, 1000000), "2:05"},
        {wavFile(1, 3725), "62:05"},
        {wavFile(16000, 0), "0:00"},
        {wavFile(0, 1000), "??:??"},
        {wavHeader(16000, 160000).left(43), "??:??"},
        {QByteArray(), "??:??"},
        {"R", "??:??"},
        // A header claims no more audio than the file holds after it.
        {wavHeader(1, 0xFFFFFFFFu), "0:00"},
        {wavFile(8000, 0xFFFFFFFFu, 16000), "0:02"},
        {wavFile(16000, 160000, 16000), "0:01"},
        {wavFile(8000, 16000, 80000), "0:02"}, // data beyond the claim is not counted
    };
    for (const auto &c : cases) {
        card.write("a.wav", c.bytes);
        EXPECT_EQ(CardLogs().recordingDuration(card.path("a.wav")), c.text);
    }
    EXPECT_EQ(CardLogs().recordingDuration(card.path("missing.wav")), "??:??");
    EXPECT_EQ(CardLogs().recordingDuration(card.dir()), "??:??");
    EXPECT_EQ(CardLogs().recordingDuration(QString()), "??:??");
}

TEST(recordingPath, WindowsNamesResolveWithoutCaseInsideTheCard)
{
    TempCard card;
    QDir(card.dir()).mkpath("Rec/Day1");
    card.write("Rec/Day1/Call.WAV", wavHeader(8000, 8000));
    EXPECT_EQ(CardLogs::recordingPath("rec\\day1\\call.wav"), card.path("Rec/Day1/Call.WAV"));
    EXPECT_EQ(CardLogs::recordingPath("REC/DAY1/CALL.WAV"), card.path("Rec/Day1/Call.WAV"));
    // The folder takes its spelling from the card; the missing file keeps the one asked for.
    EXPECT_EQ(CardLogs::recordingPath("rec\\none.wav"), card.path("Rec/none.wav"));
    // Absolute, share and drive names and those with ".." give an empty path, even "rec/..", which
    // would end at the card's own folder.
    for (const char *outside : {"", "/etc/passwd", "\\\\server\\share\\a.wav", "C:\\a.wav", "c:a.wav",
                                "..\\a.wav", "rec\\..\\..\\a.wav", "rec/.."})
        EXPECT_EQ(CardLogs::recordingPath(outside), QString()) << outside;
}
