// SPDX-License-Identifier: GPL-3.0-or-later
#include "card/card.h"
#include "card/cardinteger.h"
#include "card/cardlines.h"
#include "card/catalogueline.h"
#include "card/cp1251.h"
#include "card/linereader.h"
#include "card/takefield.h"
#include "cardtesthelpers.h"
#include "linewriter.h"
#include "tempcard.h"

#include <QDir>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

// Checks the text rules under the card files: cutting fields, parsing integers, splitting
// catalogue lines, reading and writing lines, converting code page 1251 and finding names in a
// card folder. Tables of inputs with expected results drive many of the tests, and those that need
// a file write it to a temporary card first. LineReader and splitLines treat a lone CR
// differently: the first drops it, the second ends a line there. Failures are compared as message
// texts caught by errorOf.
TEST(takeField, CutsAtTheFirstDelimiter)
{
    // When the delimiter is missing, the whole input is the field and the rest is empty, so
    // "Резерв" and "abc-" both leave nothing behind. A delimiter of two characters must match as a
    // whole: a lone CR does not cut at "\r\n".
    const struct
    {
        const char *input, *delimiter, *field, *rest;
    } cases[] = {
        {"12-Лифт-2", "-", "12", "Лифт-2"}, {"Резерв", "-", "Резерв", ""}, {"-abc", "-", "", "abc"},
        {"", "-", "", ""},                  {"abc-", "-", "abc", ""},      {"a\r\nb\r\nc", "\r\n", "a", "b\r\nc"},
        {"102.dat", ".", "102", "dat"},     {"a  b", " ", "a", " b"},      {"a\rb", "\r\n", "a\rb", ""},
        {"abXcd", "x", "abXcd", ""}, // case counts
    };
    for (const auto &c : cases) {
        QString input = QString::fromUtf8(c.input);
        // takeField shortens its argument to what follows the delimiter, so input has to be a
        // fresh variable for each case and is checked after the call.
        EXPECT_EQ(takeField(input, QString::fromUtf8(c.delimiter)), QString::fromUtf8(c.field)) << c.input;
        EXPECT_EQ(input, QString::fromUtf8(c.rest)) << c.input;
    }
}

TEST(IntegerConversion, AcceptsSignedDecimalAndHexadecimal)
{
    // The sign stands before the hexadecimal prefix, as in "-$10" for -16. The lowest value is
    // written as a subtraction because 2147483648 on its own does not fit an int.
    const std::pair<const char *, qint32> cases[] = {
        {"0", 0},           {"12", 12},         {"  7", 7},
        {"+5", 5},          {"-5", -5},         {"007", 7},
        {"$1F", 31},        {"x1f", 31},        {"X10", 16},
        {"0x10", 16},       {"0X1a", 26},       {"-$10", -16},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"$7FFFFFFF", 2147483647},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(parseCardInteger(QString::fromLatin1(text)), value) << text;
}

TEST(IntegerConversion, RefusesWithItsMessage)
{
    // Leading spaces are accepted but a leading tab or a trailing space is not. "$80000000" is
    // refused as too large and does not wrap round to a negative number, and digits outside ASCII
    // do not count.
    for (const char *text : {"", "   ", "5 ", "\t5", "3a", "1 2", "+", "-", "$", "0x", "+-1", "2147483648",
                             "-2147483649", "$80000000", "1.5", "١"}) {
        const QString input = QString::fromUtf8(text);
        EXPECT_EQ(parseCardInteger(input), std::nullopt) << text;
        // The doubled single quotes are part of the message and appear in it as they stand.
        EXPECT_EQ(notAnIntegerMessage(input), QStringLiteral("''%1'' is not a valid integer value").arg(input));
    }
}

TEST(CatalogueLine, SplitsAtTheFirstDashTrimmingNothing)
{
    // Blanks stay on both sides of the dash: " 7- Дверь " gives the code " 7" and the name " Дверь
    // ". A line without a dash is all code.
    const struct
    {
        const char *line, *code, *name;
    } cases[] = {{"12-Лифт-2", "12", "Лифт-2"}, {"12-", "12", ""}, {"Резерв", "Резерв", ""}, {"", "", ""},
                 {" 7- Дверь ", " 7", " Дверь "}, {"-X", "", "X"}};
    for (const auto &c : cases) {
        const CatalogueLine line = CatalogueLine::split(QString::fromUtf8(c.line));
        EXPECT_EQ(line.code, QString::fromUtf8(c.code)) << c.line;
        EXPECT_EQ(line.name, QString::fromUtf8(c.name)) << c.line;
    }
    // The blank kept in the code does no harm, as parseCardInteger skips leading spaces.
    EXPECT_EQ(parseCardInteger(CatalogueLine::split(QStringLiteral(" 7-Дверь")).code), 7);
    // A dash inside the name needs no escaping, because splitting stops at the first dash, the one
    // after the code.
    EXPECT_EQ(CatalogueLine::compose(33, QStringLiteral("Лифт-2")), QStringLiteral("33-Лифт-2"));
}

// Writes the bytes to a file and collects its lines through LineReader until atEnd(). This
// overload is separate from the readLines() that takes a card path.
QStringList readLines(const TempCard &card, const QByteArray &bytes)
{
    card.write(QStringLiteral("t.dat"), bytes);
    LineReader reader(card.file(QStringLiteral("t.dat")));
    QStringList lines;
    while (!reader.atEnd())
        lines << reader.readLine();
    return lines;
}

TEST(LineReader, EndsLinesAtLfOrCrLfAndDropsLoneCr)
{
    TempCard card;
    // A final line end adds no empty line, so "a\r\nb\r\n" gives two lines. A file with just
    // "\r\n" has one empty line, and an empty file has none.
    const std::pair<QByteArray, QStringList> cases[] = {
        {"a\r\nb", {"a", "b"}},          {"a\r\nb\r\n", {"a", "b"}},   {"a\nb", {"a", "b"}},
        {"a\rb\r\n", {"ab"}},            {"a\r\n\r\nb", {"a", "", "b"}}, {"", {}},
        {"\r\n", {""}},                  {"\xCB\xE8\xF4\xF2", {"Лифт"}},
    };
    for (const auto &[bytes, lines] : cases)
        EXPECT_EQ(readLines(card, bytes), lines) << bytes.toStdString();
    // A very long line must come back in one piece, with the line after it intact.
    const QByteArray longLine(100000, 'x');
    EXPECT_EQ(readLines(card, longLine + "\r\ny"), QStringList({QString(longLine), "y"}));
}

TEST(LineReader, ReadsIntegersSkippingBlanks)
{
    TempCard card;
    // Line ends count as blanks here, so the search for a number runs on into the next line. If
    // the text ends before a number is found, the result is 0 and not an error.
    const std::pair<QByteArray, qint32> cases[] = {{"  \r\n3 and more", 3}, {"", 0}, {" \r\n\t ", 0},
                                                   {"$1F", 31},            {"-12\r\n", -12}};
    for (const auto &[bytes, value] : cases) {
        card.write(QStringLiteral("pb.dat"), bytes);
        LineReader reader(card.file(QStringLiteral("pb.dat")));
        EXPECT_EQ(reader.readInteger(), value) << bytes.toStdString();
    }
    card.write(QStringLiteral("pb.dat"), "3a\r\n");
    // "3a" is taken as one run up to the next blank and then refused as a whole; the 3 is not
    // accepted on its own.
    EXPECT_EQ(errorOf([&] { LineReader(card.file(QStringLiteral("pb.dat"))).readInteger(); }),
              QStringLiteral("Файл \"pb.dat\": Invalid numeric input"));
}

TEST(LineReader, ReadIntegerLeavesTheRestOfTheLine)
{
    TempCard card;
    // After 3 the reader stands before the blank, so readLine() gives " x" and moves to the next
    // line, where the 4 follows.
    card.write(QStringLiteral("pb.dat"), "3 x\r\n4");
    LineReader reader(card.file(QStringLiteral("pb.dat")));
    EXPECT_EQ(reader.readInteger(), 3);
    EXPECT_EQ(reader.readLine(), QStringLiteral(" x"));
    EXPECT_EQ(reader.readInteger(), 4);
    EXPECT_TRUE(reader.atEnd());
}

// An integer is read from a run of 32 characters at most: a longer run (as
// zeros before the digits make) leaves the rest of itself to the line.
TEST(LineReader, ReadIntegerTakesARunOfAtMost32Characters)
{
    // With 31 zeros the 7 is the 32nd character and is still taken. With 32 zeros the run is full
    // before it, so the value is 0 and "7" is left for readLine().
    const struct
    {
        int zeros;
        qint32 value;
        const char *rest;
    } cases[] = {{30, 7, ""}, {31, 7, ""}, {32, 0, "7"}};
    for (const auto &c : cases) {
        // This constructor takes the content as bytes together with a name, so no card is needed.
        LineReader reader(QByteArray(c.zeros, '0') + "7\r\n", QStringLiteral("pb.dat"));
        EXPECT_EQ(reader.readInteger(), c.value) << c.zeros;
        EXPECT_EQ(reader.readLine(), QLatin1String(c.rest)) << c.zeros;
    }
}

TEST(LineReader, MissingFileIsNamedWithTheSystemsReason)
{
    TempCard card;
    const QString missing = card.path(QStringLiteral("none.dat"));
    // Only the head is compared in full, because the reason after it comes from the system; the
    // size check below makes sure that some reason follows.
    const QString head = QStringLiteral("Не удалось прочитать файл \"%1\": ").arg(missing);
    const QString error = errorOf([&] { LineReader{card.file(QStringLiteral("none.dat"))}; });
    EXPECT_TRUE(error.startsWith(head)) << error.toStdString();
    EXPECT_GT(error.size(), head.size());
}

TEST(StringList, SplitsAtCrLfOrCrLf)
{
    // CR LF counts as one line end, but in "\n\r" the two characters are separate ends and give
    // two empty lines.
    const std::pair<const char *, QStringList> cases[] = {
        {"a\r\nb", {"a", "b"}}, {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}},      {"a\rb", {"a", "b"}},
        {"", {}},               {"a\r\n\r\nb", {"a", "", "b"}}, {"a\r\rb", {"a", "", "b"}}, {"\n\r", {"", ""}},
        {"a", {"a"}},
    };
    for (const auto &[text, lines] : cases)
        EXPECT_EQ(splitLines(QString::fromLatin1(text)), lines) << text;
    // The length is given so that the view reaches past the NUL; the text behind it must still not
    // appear.
    EXPECT_EQ(splitLines(QStringView(u"a\r\nb\0c\r\nd", 10)), QStringList({"a", "b"})); // NUL ends the text
}

TEST(StringList, LoadsWholeFilesInCodePage1251)
{
    TempCard card;
    card.write(QStringLiteral("102.dat"), "12\r\n\xCF\xEE\xE6\xE0\xF0\r\n");
    EXPECT_EQ(readLines(card.file(QStringLiteral("102.dat"))), QStringList({"12", "Пожар"}));
    const QString missing = card.path(QStringLiteral("103.dat"));
    const QString error = errorOf([&] { readLines(card.file(QStringLiteral("103.dat"))); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("Не удалось прочитать файл \"%1\": ").arg(missing)))
        << error.toStdString();

    const QByteArray longLine(300000, 'x'); // longer than one piece the reader takes at a time
    // The NUL bytes end the text in the middle of a line: "b" is kept although no line end follows
    // it, and "c" is lost.
    card.write(QStringLiteral("104.dat"), longLine + "\r\nb" + QByteArray(70000, '\0') + "c\r\n");
    EXPECT_EQ(readLines(card.file(QStringLiteral("104.dat"))), QStringList({longLine, "b"}));
}

// A text read up to a limit: one of the limit's length loads, one a byte
// longer is refused, the text ending at its first NUL; limits within the
// first piece the reader takes and past it.
TEST(StringList, TextsUpToTheLimitLoadAndLongerOnesAreRefused)
{
    TempCard card;
    const CardPath path = card.file(QStringLiteral("15-01-18.log"));
    for (const qint64 limit : {qint64(10), qint64(300000)}) {
        // With a limit of 10, 15 bytes with a NUL at index 10 hold 10 bytes of text and load. With
        // the NUL at index 11 the text has 11 bytes and is refused, so the limit applies to the
        // text and not to the file size.
        const struct
        {
            qint64 size;
            qint64 nulAt; // none when negative
            bool loads;
        } cases[] = {
            {limit - 1, -1, true}, {limit, -1, true}, {limit + 1, -1, false},
            {limit + 5, limit, true}, {limit + 5, limit + 1, false},
        };
        for (const auto &c : cases) {
            // The same checks run for each limit and size, so the trace is needed to tell which
            // case failed.
            SCOPED_TRACE(testing::Message() << "limit " << limit << ", " << c.size << " bytes, NUL at " << c.nulAt);
            QByteArray bytes(c.size, 'x');
            if (c.nulAt >= 0)
                bytes[c.nulAt] = '\0';
            card.write(QStringLiteral("15-01-18.log"), bytes);
            if (c.loads) {
                // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, which can
                // be 300000 bytes long.
                EXPECT_TRUE(loadTextBytes(path, limit) == bytes.left(c.nulAt < 0 ? c.size : c.nulAt));
            } else {
                const QString error = errorOf([&] { loadTextBytes(path, limit); });
                EXPECT_TRUE(error.endsWith(QStringLiteral("файл больше %1 байт").arg(limit))) << error.toStdString();
            }
        }
    }
}

TEST(StringList, SavesEveryLineWithCrLf)
{
    TempCard card;
    const CardPath path = card.file(QStringLiteral("102.dat"));
    // The last character has no place in code page 1251 and is saved as "?".
    writeLines(path, {"a", "", "Б日"});
    EXPECT_EQ(card.read(QStringLiteral("102.dat")), QByteArray("a\r\n\r\n\xC1?\r\n"));
    // An empty list leaves an empty file behind; the old content goes, but the file is not
    // removed.
    writeLines(path, {});
    EXPECT_EQ(card.read(QStringLiteral("102.dat")), QByteArray());
    EXPECT_TRUE(card.exists(QStringLiteral("102.dat")));
}

TEST(LineWriter, WritesCodePage1251AndCrLfOnCommit)
{
    TempCard card;
    card.write(QStringLiteral("t.dat"), "old");
    {
        LineWriter writer(card.file(QStringLiteral("t.dat")));
        writer.writeLine(QStringLiteral("Лифт №2"));
        writer.write(QStringLiteral("€ 日"));
        EXPECT_EQ(card.read(QStringLiteral("t.dat")), QByteArray("old")); // nothing before the commit
        writer.commit();
    }
    // The digit 2 is written as \x32 because a plain 2 after \xB9 would be read as part of that
    // escape.
    EXPECT_EQ(card.read(QStringLiteral("t.dat")), QByteArray("\xCB\xE8\xF4\xF2 \xB9\x32\r\n\x88 ?"));
    {
        // Goes out of scope without commit(), so its line must be discarded and the file keep what
        // the first writer saved.
        LineWriter abandoned(card.file(QStringLiteral("t.dat")));
        abandoned.writeLine(QStringLiteral("new"));
    }
    // The committed text has 9 bytes in its first line, CR LF included, and 3 in the second.
    EXPECT_EQ(card.read(QStringLiteral("t.dat")).size(), 12);
    EXPECT_EQ(QDir(card.dir()).entryList(QDir::Files), QStringList({"t.dat"})); // no temporary left
}

// Bytes of code page 1251 as the system maps them (glibc's iconv; Windows'
// own code page); nullopt where it has no mapping.
std::optional<char16_t> systemDecode(unsigned char byte)
{
    const char in[1] = {char(byte)};
#ifdef Q_OS_WIN
    wchar_t out[2] = {};
    // MB_ERR_INVALID_CHARS makes the call return 0 for a byte without a mapping, where it could
    // otherwise pass off a substitute as a result.
    const int count = MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, in, 1, out, 2);
    if (count != 1)
        return std::nullopt;
    return char16_t(out[0]);
#else
    // The byte order is named because plain UTF-16 would make glibc put a byte order mark before
    // the character.
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    char inCopy[1] = {in[0]};
    char out[4] = {};
    char *inPtr = inCopy, *outPtr = out;
    size_t inLeft = 1, outLeft = sizeof out;
    // Two of the four output bytes must be left over, which means that exactly one UTF-16 unit was
    // written.
    const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == 2;
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    // The low byte comes first. The casts to quint8 keep a byte of 0x80 or more from being
    // sign-extended into the upper half.
    return char16_t(quint8(out[0]) | quint8(out[1]) << 8);
#endif
}

TEST(Cp1251, DecodesEveryByteAsTheSystemDoes)
{
    // The counter is an int because an unsigned char would wrap to 0 and never reach 256.
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98)
            continue; // unassigned: Windows gives U+0098, iconv nothing
        const std::optional<char16_t> expected = systemDecode(quint8(b));
        ASSERT_TRUE(expected) << b;
        const char byte = char(b);
        EXPECT_EQ(Cp1251::decode(&byte, 1), QString(QChar(*expected))) << b;
        // The way back is checked too, so each of these bytes must survive decoding and encoding.
        EXPECT_EQ(Cp1251::encode(QString(QChar(*expected))), QByteArray(1, byte)) << b;
    }
    EXPECT_EQ(Cp1251::decode("\x98", 1), QString(QChar(0x98)));
}

TEST(Cp1251, EncodesEverythingElseAsQuestionMark)
{
    // One flag for each UTF-16 unit, set for those that some byte decodes to; what stays unset
    // must be encoded as "?".
    std::array<bool, 0x10000> mapped{};
    for (int b = 0; b < 256; ++b)
        mapped[Cp1251::decode(QByteArray(1, char(b))).at(0).unicode()] = true;
    for (int u = 0; u < 0x10000; ++u) {
        // Surrogates are left out because half of a pair is not a character by itself; a whole
        // pair is checked below.
        if (!mapped[u] && !(u >= 0xD800 && u <= 0xDFFF)) {
            ASSERT_EQ(Cp1251::encode(QString(QChar(u))), QByteArray("?")) << u;
        }
    }
    EXPECT_EQ(Cp1251::encode(QStringLiteral("a😀b")), QByteArray("a?b")); // one character, one "?"
}

TEST(Card, FolderEndsWithSeparatorAndFindsNamesInAnyCase)
{
    TempCard temp;
    const Card &card = temp.card();
    EXPECT_TRUE(card.folder().endsWith(u'/'));
    EXPECT_EQ(card.folder(), temp.dir());
    temp.write(QStringLiteral("NAIMEN.DAT"), "x");
    temp.write(QStringLiteral("ggs.dat"), "x");
    EXPECT_PRED2(isSameCardPath, card.filePath(QStringLiteral("naimen.dat")), temp.path(QStringLiteral("NAIMEN.DAT")));
    EXPECT_PRED2(isSameCardPath, card.filePath(QStringLiteral("GGS.DAT")), temp.path(QStringLiteral("ggs.dat")));
    // With no matching entry in any case, the name is used as it was asked for.
    EXPECT_EQ(card.filePath(QStringLiteral("dvx.dat")), temp.path(QStringLiteral("dvx.dat")));
    EXPECT_TRUE(card.file(QStringLiteral("naimen.dat")).isFile());
    // A folder may carry the name of a card file, but it must not count as one.
    QDir(temp.dir()).mkdir(QStringLiteral("pb.dat"));
    EXPECT_FALSE(card.file(QStringLiteral("pb.dat")).isFile());
}

TEST(Card, AddsTheSeparatorToItsFolder)
{
    // The separator is added only where it is missing, so both spellings give the same folder
    // without a doubled slash.
    EXPECT_EQ(Card(QStringLiteral("/media/card/conf")).folder(), QStringLiteral("/media/card/conf/"));
    EXPECT_EQ(Card(QStringLiteral("/media/card/conf/")).folder(), QStringLiteral("/media/card/conf/"));
}

// Each card knows its own folder: a path is checked against the card that
// handed it out, whatever other card is open meanwhile.
TEST(Card, TwoCardsOpenAtOnceKeepTheirOwnFolders)
{
    TempCard first;
    TempCard second;
    // The same name with different content on each card, so the bytes read tell which folder was
    // used.
    first.write(QStringLiteral("ggs.dat"), "1");
    second.write(QStringLiteral("ggs.dat"), "2");
    EXPECT_EQ(loadBytes(first.card().file(QStringLiteral("ggs.dat"))), QByteArray("1"));
    EXPECT_EQ(loadBytes(second.card().file(QStringLiteral("ggs.dat"))), QByteArray("2"));
    EXPECT_TRUE(first.card().contains(first.path(QStringLiteral("ggs.dat"))));
    EXPECT_FALSE(first.card().contains(second.path(QStringLiteral("ggs.dat"))));
    // A path outside the card still gives a path object, but one whose card() is null.
    EXPECT_EQ(first.card().place(second.path(QStringLiteral("ggs.dat"))).card(), nullptr);
}

} // namespace
