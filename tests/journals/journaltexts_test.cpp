// SPDX-License-Identifier: GPL-3.0-or-later
#include "journals/journaltexts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A text of size bytes, each of its own byte so that one read from the
// wrong place shows.
QByteArray textOfSize(qsizetype size, char first)
{
    QByteArray text(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        text[i] = char(first + i % 7);
    return text;
}

} // namespace

TEST(JournalTexts, EachTextKeptOnceUnderOneNumber)
{
    JournalTexts texts;
    EXPECT_EQ(texts.count(), 1);
    EXPECT_EQ(texts.intern({}), JournalTexts::kEmpty);
    EXPECT_EQ(texts.bytes(JournalTexts::kEmpty), QByteArrayView());
    const QByteArray address("\xCF\xEE\xE4\xFA\xE5\xE7\xE4 \x98\xB9", 10); // "Подъезд", 0x98 and "№"
    const JournalTexts::Id id = texts.intern(address);
    EXPECT_NE(id, JournalTexts::kEmpty);
    EXPECT_EQ(texts.intern(QByteArray(address)), id);
    EXPECT_EQ(texts.bytes(id), address);
    EXPECT_EQ(texts.text(id), QString::fromUtf8("Подъезд \xC2\x98№"));
    EXPECT_EQ(texts.find(address), id);
    EXPECT_FALSE(texts.find("A7"));
    EXPECT_NE(texts.intern("A7"), id);
    EXPECT_EQ(texts.count(), 3);
}

// Many texts, their table of numbers growing as they come: every one keeps
// its number and its bytes.
TEST(JournalTexts, ManyTextsKeepTheirNumbers)
{
    JournalTexts texts;
    std::vector<JournalTexts::Id> ids;
    for (int i = 0; i < 100000; ++i)
        ids.push_back(texts.intern(QByteArray::number(i)));
    EXPECT_EQ(std::set<JournalTexts::Id>(ids.begin(), ids.end()).size(), ids.size());
    for (int i = 0; i < 100000; ++i) {
        ASSERT_EQ(texts.intern(QByteArray::number(i)), ids[size_t(i)]);
        ASSERT_EQ(texts.bytes(ids[size_t(i)]), QByteArray::number(i));
    }
}

// Texts of every size around the chunks' bounds read back, whether they
// come into a fresh journal's texts or after others: a text larger than the
// next shared chunk gets a chunk of its own.
TEST(JournalTexts, TextsOfEverySizeAroundTheStorageBoundsReadBack)
{
    std::set<qsizetype> sizes = {1, qsizetype(2) << 20};
    for (const size_t bound : {JournalTexts::kFirstChunkBytes, JournalTexts::kOwnChunkBytes, JournalTexts::kChunkBytes}) {
        const qsizetype b = qsizetype(bound);
        sizes.insert({b - 1, b, b + 1});
    }
    JournalTexts earlier;
    std::vector<JournalTexts::Id> ids;
    char first = 'a';
    for (const qsizetype size : sizes) {
        const QByteArray text = textOfSize(size, first);
        JournalTexts fresh;
        EXPECT_EQ(fresh.bytes(fresh.intern(text)), text) << "a fresh text of " << size << " bytes";
        ids.push_back(earlier.intern(text));
        ++first;
    }
    first = 'a';
    size_t i = 0;
    for (const qsizetype size : sizes)
        EXPECT_EQ(earlier.bytes(ids[i++]), textOfSize(size, first++)) << "a text of " << size << " bytes";
    EXPECT_GE(earlier.storageBytes(), qint64(2) << 20);
}
