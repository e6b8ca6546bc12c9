// SPDX-License-Identifier: GPL-3.0-or-later
#include "fifo.h"
#include "journalfixture.h"
#include "journals/calljournal.h"
#include "journals/eventjournal.h"
#include "journals/folderindex.h"
#include "journals/recording.h"
#include "tempcard.h"
#include "wavfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Card contents no telephone writes, met by the journals: FIFOs and links out
// of the card where logs and recordings should be, and recording names built
// to exhaust the lookup. Nothing hangs, nothing outside the card is read, and
// what the lookup holds grows with the card's folders only.
namespace {

const QDate kDay(2015, 1, 18);
const QByteArray kTenSeconds = wavFile(16000, 160000);

// A folder outside the card holding a WAV file and a log of one switch-on.
class OutsideFolder
{
public:
    OutsideFolder()
    {
        write(QStringLiteral("call.wav"), kTenSeconds);
        write(QStringLiteral("15-01-18.log"), "10:00:00 0 0 4 0\r\n10:01:00 2 1 1 0 call.wav A5 x\r\n");
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString dir() const { return m_dir.path(); }

private:
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the outside folder");
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST(CardContents, RecordingsThatAreNoFilesOfTheCardAreNotTimed)
{
    if (const QString why = fifosUnsupported(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const OutsideFolder outside;
    TempCard card;
    QDir(card.dir()).mkpath(QStringLiteral("REC"));
    card.write(QStringLiteral("REC/real.wav"), kTenSeconds);
    ASSERT_TRUE(makeFifo(card.path(QStringLiteral("fifo.wav"))));
    QFile::link(outside.path(QStringLiteral("call.wav")), card.path(QStringLiteral("out.wav")));
    QFile::link(outside.dir(), card.path(QStringLiteral("OUTREC")));
    QFile::link(QStringLiteral("REC/real.wav"), card.path(QStringLiteral("in.wav")));
    QFile::link(QStringLiteral("REC"), card.path(QStringLiteral("INREC")));
    card.writeText(QStringLiteral("15-01-18.log"), QStringLiteral("10:00:00 2 1 1 0 fifo.wav A x\n"
                                                                  "10:01:00 2 1 1 0 out.wav A x\n"
                                                                  "10:02:00 2 1 1 0 outrec\\call.wav A x\n"
                                                                  "10:03:00 2 1 1 0 in.wav A x\n"
                                                                  "10:04:00 2 1 1 0 inrec\\real.wav A x\n"));
    CallJournal calls;
    buildCallJournal(card.card(), kDay, kDay, calls);
    QStringList durations;
    for (const QStringList &row : dataRows(calls))
        durations << row[5];
    EXPECT_EQ(durations, QStringList({"??:??", "??:??", "??:??", "0:10", "0:10"}));

    EXPECT_EQ(recordingPath(card.card(), QStringLiteral("outrec\\call.wav")).path(), QString());
    EXPECT_EQ(recordingPath(card.card(), QStringLiteral("out.wav")).path(), QString());
    const QString real = QFileInfo(card.path(QStringLiteral("REC/real.wav"))).canonicalFilePath();
    EXPECT_EQ(recordingPath(card.card(), QStringLiteral("inrec\\real.wav")).path(), real);
    EXPECT_EQ(recordingPath(card.card(), QStringLiteral("in.wav")).path(), real);
}

TEST(CardContents, DayLogsThatAreNoFilesOfTheCardAreSkipped)
{
    if (const QString why = fifosUnsupported(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const OutsideFolder outside;
    TempCard card;
    ASSERT_TRUE(makeFifo(card.path(QStringLiteral("15-01-17.log"))));
    QFile::link(outside.path(QStringLiteral("15-01-18.log")), card.path(QStringLiteral("15-01-18.log")));
    card.writeText(QStringLiteral("15-01-19.log"), QStringLiteral("09:00:00 0 0 4 0\n"));
    EventJournal events;
    buildEventJournal(card.card(), kDay.addDays(-1), kDay.addDays(1), events);
    ASSERT_EQ(events.rowCount(), 1);
    EXPECT_EQ(events.cellText(0, 0), QStringLiteral("19.01.15 09:00:00"));
    CallJournal calls;
    buildCallJournal(card.card(), kDay.addDays(-1), kDay.addDays(1), calls);
    EXPECT_EQ(calls.rowCount(), 0);
}

TEST(CardContents, RecordingNamesAreBoundedInLengthAndParts)
{
    TempCard card;
    const auto deep = [](int parts) { return QStringLiteral("a\\").repeated(parts - 1) + QStringLiteral("x.wav"); };
    const QString longest = QString(FolderIndex::kMaxRecordingName - 4, u'n') + QStringLiteral(".wav");
    const struct
    {
        QString name;
        bool resolves;
    } cases[] = {
        {deep(31 * 1024), false}, // 62 KiB of folder parts
        {deep(FolderIndex::kMaxRecordingParts + 1), false},
        {deep(FolderIndex::kMaxRecordingParts), true},
        {longest + u'x', false},
        {longest, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.size());
        const QString path = recordingPath(card.card(), c.name).path();
        EXPECT_EQ(path.isEmpty(), !c.resolves);
        if (c.resolves) { // the parts as given, none of them being there
            EXPECT_EQ(path, card.dir() + QString(c.name).replace(u'\\', u'/'));
        }
    }
}

// Names through a link that loops back to the card folder, and names of
// folders that are not there: each real folder is listed once, whatever the
// names.
TEST(CardContents, RecordingLookupListsEachRealFolderOnce)
{
#ifdef Q_OS_WIN
    // QFile::link() makes a shortcut there: a file of its own, not followed.
    GTEST_SKIP() << "Windows makes shortcuts, not links the file system follows";
#endif
    TempCard card;
    card.write(QStringLiteral("call.wav"), kTenSeconds);
    QFile::link(QStringLiteral("."), card.path(QStringLiteral("loop")));
    FolderIndex index(card.card());
    const QString real = QFileInfo(card.path(QStringLiteral("call.wav"))).canonicalFilePath();
    for (int parts = 1; parts < FolderIndex::kMaxRecordingParts; ++parts) {
        const QString through = QStringLiteral("loop\\").repeated(parts) + QStringLiteral("call.wav");
        EXPECT_EQ(index.recordingPath(through).path(), real);
        const QString missing = QStringLiteral("none%1\\").arg(parts).repeated(parts) + QStringLiteral("call.wav");
        EXPECT_EQ(index.recordingPath(missing).path(), card.dir() + QString(missing).replace(u'\\', u'/'));
    }
    EXPECT_LE(index.listedFolders(), 2); // the card folder, under its path and its real path
}
