#include "journal.h"

#include "carderror.h"
#include "tempcard.h"
#include "wavfixture.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(DateToFileName, TwoDigitPartsAndLongYears)
{
    EXPECT_EQ(TJournal::DateToFileName(QDate(2015, 1, 5)), "15-01-05.log");
    EXPECT_EQ(TJournal::DateToFileName(QDate(2100, 1, 5)), "100-01-05.log");
}

TEST(LogFilenameToDate, ReadsNamesWithOrWithoutFolder)
{
    EXPECT_EQ(TJournal::LogFilenameToDate("15-01-05"), QDate(2015, 1, 5));
    EXPECT_EQ(TJournal::LogFilenameToDate("/media/card-1/15-01-05"), QDate(2015, 1, 5));
    EXPECT_EQ(TJournal::LogFilenameToDate("99-12-31"), QDate(2099, 12, 31));
    // Two-digit years only: nothing overflows and no stray name reaches far years.
    for (const char *bad : {"15-13-05", "error-report", "15-01", "", "2147483647-1-1", "7999-12-31", "100-01-05",
                            "-1-01-01"}) {
        try {
            TJournal::LogFilenameToDate(bad);
            ADD_FAILURE() << bad;
        } catch (const CardError &e) {
            EXPECT_TRUE(e.message().contains(bad)) << e.message().toStdString();
        }
    }
}

TEST(GetFilesInterval, SpansTheDatedLogsFrom2015)
{
    TempCard card;
    for (const char *name : {"00-01-01.log", "14-12-31.log", "15-01-05.log", "16-03-01.log", "notes.log",
                             "15-01-07.bak.log", "error-report.log", "17-01-01.txt"})
        card.write(name, "");
    QDate first, last;
    EXPECT_EQ(TJournal().GetFilesInterval(first, last), 0);
    EXPECT_EQ(first, QDate(2015, 1, 5));
    EXPECT_EQ(last, QDate(2016, 3, 1));
}

TEST(GetFilesInterval, IgnoresNamesOutsideTheTelephonesYearsAndWhatIsNoFile)
{
    TempCard card;
    card.write("15-01-05.log", "");
    card.write("2147483647-1-1.log", "");
    card.write("7999-12-31.log", "");
    QDir(card.dir()).mkdir("16-01-01.log");
    QDate first, last;
    EXPECT_EQ(TJournal().GetFilesInterval(first, last), 0);
    EXPECT_EQ(first, QDate(2015, 1, 5));
    EXPECT_EQ(last, QDate(2015, 1, 5));
}

TEST(GetFilesInterval, NoCountedLogIsMinusOne)
{
    TempCard card;
    card.write("00-01-01.log", "");
    card.write("14-05-05.log", "");
    QDate first, last;
    EXPECT_EQ(TJournal().GetFilesInterval(first, last), -1);
}

TEST(GetFilesInterval, CountsUpperCaseNamesAndTheBakForm)
{
    TempCard card;
    card.write("15-01-05.BAK.LOG", "");
    QDate first, last;
    EXPECT_EQ(TJournal().GetFilesInterval(first, last), 0);
    EXPECT_EQ(first, QDate(2015, 1, 5));
    EXPECT_EQ(last, QDate(2015, 1, 5));
}

TEST(RecordCreate, SensorLineFieldsAndTrimming)
{
    RRecordInfo r;
    r.Create(QDate(2015, 1, 18), "10:11:12 3 2 2 1 A7  B C ");
    EXPECT_EQ(r.TimePoint, "18.01.15 10:11:12");
    EXPECT_EQ(r.ConcNum, "3");
    EXPECT_EQ(r.ConcCh, "2");
    EXPECT_EQ(r.rType, rtSensor);
    EXPECT_EQ(r.Signal, "1");
    EXPECT_EQ(r.iSignal, ssSignal);
    EXPECT_EQ(r.rPGS, ptIncm);
    EXPECT_EQ(r.Address, "A7");
    EXPECT_EQ(r.Channel, "B C");

    r.Create(QDate(2015, 1, 18), "10:11:12  3 2 2 1 A7  B C ");
    EXPECT_EQ(r.ConcNum, "");
    EXPECT_EQ(r.ConcCh, "3");
    EXPECT_EQ(r.rType, rtSensor);
    EXPECT_EQ(r.iSignal, ssAccept);
    EXPECT_EQ(r.Address, "1");
    EXPECT_EQ(r.Channel, "A7  B C");
}

TEST(RecordCreate, PgsClockChangeAndOddKinds)
{
    RRecordInfo r;
    r.Create(QDate(2015, 1, 18), "09:00:00 4 1 1 0 rec\\a.wav   Кв.5  Лифт 2\t");
    EXPECT_EQ(r.rType, rtPGS);
    EXPECT_EQ(r.rPGS, ptOut);
    EXPECT_EQ(r.Name_WAV, "rec\\a.wav");
    EXPECT_EQ(r.Address, "Кв.5");
    EXPECT_EQ(r.Channel, "Лифт 2");

    r.Create(QDate(2015, 1, 18), "09:00:00 0 0 3 0  12:00 -> 12:05 ");
    EXPECT_EQ(r.rType, rtTimeChange);
    EXPECT_EQ(r.DopInfo, " 12:00 -> 12:05 ");

    r.Create(QDate(2015, 1, 18), "09:00:00 0 0 257 x");
    EXPECT_EQ(r.rType, rtPGS);
    EXPECT_EQ(r.iSignal, ssNorma);
    r.Create(QDate(2015, 1, 18), "09:00:00 0 0 -1 257");
    EXPECT_EQ(int(r.rType), 255);
    EXPECT_EQ(r.iSignal, ssSignal);

    r.Create(QDate(2015, 1, 18), "");
    EXPECT_EQ(r.rType, rtUnck);
    EXPECT_EQ(r.TimePoint, "18.01.15 ");
}

TEST(DateTimeText, ReadsBackDayFirst)
{
    const qint64 day = DateToMSecs(QDate(2015, 1, 18));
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
        EXPECT_EQ(DateTimeTextToMSecs(QString::fromUtf8(c.text)), c.msecs) << c.text;
}

TEST(WavDuration, FromByteRateAndDataSize)
{
    TempCard card;
    const struct
    {
        QByteArray bytes;
        const char *text;
    } cases[] = {
        {WavFile(16000, 160000), "0:10"},
        {WavFile(16000, 8000), "0:00"},
        {WavFile(8000, 1000000), "2:05"},
        {WavFile(1, 3725), "62:05"},
        {WavFile(16000, 0), "0:00"},
        {WavFile(0, 1000), "??:??"},
        {WavHeader(16000, 160000).left(43), "??:??"},
        {QByteArray(), "??:??"},
        {"R", "??:??"},
        // A header claims no more audio than the file holds after it.
        {WavHeader(1, 0xFFFFFFFFu), "0:00"},
        {WavFile(8000, 0xFFFFFFFFu, 16000), "0:02"},
        {WavFile(16000, 160000, 16000), "0:01"},
        {WavFile(8000, 16000, 80000), "0:02"}, // data beyond the claim is not counted
    };
    for (const auto &c : cases) {
        card.write("a.wav", c.bytes);
        EXPECT_EQ(TJournal().GetWAVFileDuration(card.path("a.wav")), c.text);
    }
    EXPECT_EQ(TJournal().GetWAVFileDuration(card.path("missing.wav")), "??:??");
    EXPECT_EQ(TJournal().GetWAVFileDuration(card.dir()), "??:??");
    EXPECT_EQ(TJournal().GetWAVFileDuration(QString()), "??:??");
}

TEST(RecordingPath, WindowsNamesResolveWithoutCaseInsideTheCard)
{
    TempCard card;
    QDir(card.dir()).mkpath("Rec/Day1");
    card.write("Rec/Day1/Call.WAV", WavHeader(8000, 8000));
    EXPECT_EQ(TJournal::RecordingPath("rec\\day1\\call.wav"), card.path("Rec/Day1/Call.WAV"));
    EXPECT_EQ(TJournal::RecordingPath("REC/DAY1/CALL.WAV"), card.path("Rec/Day1/Call.WAV"));
    EXPECT_EQ(TJournal::RecordingPath("rec\\none.wav"), card.path("Rec/none.wav"));
    for (const char *outside : {"", "/etc/passwd", "\\\\server\\share\\a.wav", "C:\\a.wav", "c:a.wav",
                                "..\\a.wav", "rec\\..\\..\\a.wav", "rec/.."})
        EXPECT_EQ(TJournal::RecordingPath(outside), QString()) << outside;
}
