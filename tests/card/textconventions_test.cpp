#include "cp1251.h"
#include "cutfield.h"

#include <gtest/gtest.h>

TEST(CutField, CutsFromTheLeftAndEmptiesWithoutDelimiter)
{
    QString input = QStringLiteral("12-Лифт-2");
    EXPECT_EQ(CutField(input, QStringLiteral("-")), QStringLiteral("12"));
    EXPECT_EQ(input, QStringLiteral("Лифт-2"));
    QString none = QStringLiteral("Резерв");
    EXPECT_EQ(CutField(none, QStringLiteral("-")), QStringLiteral("Резерв"));
    EXPECT_TRUE(none.isEmpty());
}

TEST(Cp1251, RoundTripsCyrillic)
{
    const QString text = QStringLiteral("Ёё Лифт №5");
    EXPECT_EQ(Cp1251::decode(Cp1251::encode(text)), text);
    EXPECT_EQ(Cp1251::encode(QStringLiteral("日")), QByteArray("?"));
}
