// SPDX-License-Identifier: GPL-3.0-or-later
#include "findinglist.h"

#include <gtest/gtest.h>

// Checks how a finding list caps findings of one kind and how a single finding turns into a line
// of text. Counted findings go in through addCounted, plain ones through add, and take hands over
// the result together with the closing summaries.
TEST(FindingList, ListsTheFirstOfAKindAndSumsUpTheRestAtTheEnd)
{
    FindingList list;
    const int extra = 3;
    for (int i = 1; i <= FindingList::kListed + extra; ++i)
        list.addCounted(QStringLiteral("строки"), Severity::Error, QStringLiteral("a.log"), i, QStringLiteral("x"));
    list.add(Severity::Info, QStringLiteral("b"), 0, QStringLiteral("y"));
    list.addCounted(QStringLiteral("другое"), Severity::Warning, QStringLiteral("c"), 1, QStringLiteral("z"));

    const QVector<Finding> findings = list.take();
    // The 3 here is not extra: it stands for b, c and one summary. The second kind has a single
    // finding, so it gets no summary.
    ASSERT_EQ(findings.size(), FindingList::kListed + 3);
    EXPECT_EQ(findings[FindingList::kListed - 1].line, FindingList::kListed);
    EXPECT_EQ(findings[FindingList::kListed].file, QStringLiteral("b"));
    EXPECT_EQ(findings[FindingList::kListed + 1].file, QStringLiteral("c"));
    EXPECT_EQ(findingLine(findings.last()),
              QStringLiteral("ошибка: и ещё 3 такого же вида, не перечислены: строки"));
    // Taking empties the list, so the summary must not come out a second time.
    EXPECT_TRUE(list.take().isEmpty());
}

TEST(Finding, LineLeavesOutTheFileAndLineItHasNot)
{
    EXPECT_EQ(findingLine({Severity::Error, QStringLiteral("102.dat"), 7, QStringLiteral("текст")}),
              QStringLiteral("ошибка: 102.dat: строка 7: текст"));
    EXPECT_EQ(findingLine({Severity::Warning, QStringLiteral("pb.dat"), 0, QStringLiteral("текст")}),
              QStringLiteral("предупреждение: pb.dat: текст"));
    EXPECT_EQ(findingLine({Severity::Info, QString(), 0, QStringLiteral("текст")}),
              QStringLiteral("сведения: текст"));
    // Information alone is no problem; one warning among the findings is enough.
    EXPECT_FALSE(hasProblems({{Severity::Info, QString(), 0, QString()}}));
    EXPECT_TRUE(hasProblems({{Severity::Info, QString(), 0, QString()}, {Severity::Warning, QString(), 0, QString()}}));
}
