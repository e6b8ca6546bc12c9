// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/logrecord.h"

#include "card/cp1251.h"
#include "journals/loglinefields.h"

#include <gtest/gtest.h>

// Pins how a log line is cut into fields and what its numbers turn into. LogRecord gets the day
// apart from the line, which holds only the time, and joins both in timeText. Its tests fill one
// record again and again, so each create must replace what the last one left. The final test holds
// LogLineBytes, which cuts raw bytes, to the fields LogLineFields cuts from the decoded text.
TEST(RecordCreate, SensorLineFieldsAndTrimming)
{
    LogRecord r;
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

    // One more blank after the time makes an empty concentrator and moves each later number one
    // field on: 3 becomes the channel, the second 2 the signal, 1 the address. The double blank
    // inside the last field stays; the one at its end goes.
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

    // A clock change keeps its note untrimmed: one blank ends the signal, the next already belongs
    // to the note.
    r.create(QDate(2015, 1, 18), "09:00:00 0 0 3 0  12:00 -> 12:05 ");
    EXPECT_EQ(r.type, RecordType::TimeChange);
    EXPECT_EQ(r.note, " 12:00 -> 12:05 ");

    // Kinds and signals keep their low eight bits: 257 gives 1, a call, and -1 gives 255, which is
    // compared as a number below. A signal that is no number counts as Normal.
    r.create(QDate(2015, 1, 18), "09:00:00 0 0 257 x");
    EXPECT_EQ(r.type, RecordType::Call);
    EXPECT_EQ(r.signalState, SignalState::Normal);
    r.create(QDate(2015, 1, 18), "09:00:00 0 0 -1 257");
    EXPECT_EQ(int(r.type), 255);
    EXPECT_EQ(r.signalState, SignalState::Signal);

    r.create(QDate(2015, 1, 18), "");
    EXPECT_EQ(r.type, RecordType::Unknown);
    EXPECT_EQ(r.timeText, "18.01.15 ");
}

// The assemblies cut a log's bytes, the card check and LogRecord its
// decoded text: lines with blanks anywhere (in and past the first bytes,
// which are cut eight at a time), runs of them, controls and Cyrillic give
// the same fields either way.
TEST(LogLineFields, BytesCutAsTheirText)
{
    const QByteArray alphabet("12 :\t7\xC0\xFF");
    quint32 seed = 20150118;
    // Unsigned arithmetic wraps, and the seed is fixed, so each run tests the same lines.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < 4000; ++i) {
        QByteArray line = QByteArray("10:11:12 2 3 ") + char('0' + next() % 6) + ' ' + char('0' + next() % 3) + ' ';
        for (int length = int(next() % 40); length > 0; --length)
            line += alphabet[int(next() % alphabet.size())];
        // Every third line loses a random start, so fields shift or go missing. The offset stays
        // below the size, which leaves at least one byte.
        if (i % 3 == 0)
            line = line.mid(int(next() % line.size()));
        const QString text = Cp1251::decode(line);
        const LogLineBytes bytes = LogLineBytes::parse(line);
        const LogLineFields fields = LogLineFields::parse(text);
        const auto same = [](QByteArrayView cut, QStringView field) { return Cp1251::decode(cut.data(), cut.size()) == field; };
        ASSERT_TRUE(same(bytes.time, fields.time) && same(bytes.concentrator, fields.concentrator)
                    && same(bytes.concentratorChannel, fields.concentratorChannel) && same(bytes.signal, fields.signal)
                    && same(bytes.recording, fields.recording) && same(bytes.address, fields.address)
                    && same(bytes.channel, fields.channel) && same(bytes.note, fields.note))
            << line.toStdString();
        ASSERT_EQ(bytes.type, fields.type);
        ASSERT_EQ(bytes.signalState, fields.signalState);
    }
}
