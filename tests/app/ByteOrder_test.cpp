#include "app/ByteOrder.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Texts whose UTF-16 units and UTF-8 bytes order differently, beside the ordinary cases.
QStringList texts()
{
    return {QString(),
            QStringLiteral("A"),
            QStringLiteral("Ab"),
            QStringLiteral("a"),
            QStringLiteral("Zimmer"),
            QStringLiteral("Zimmer 2"),
            QStringLiteral("Ärger"),
            QStringLiteral("Übernachtung"),
            QStringLiteral("ß"),
            QStringLiteral("€ Preis"),
            QStringLiteral("\uFF21"), // full-width A, above the surrogates in UTF-16
            QStringLiteral("\uFFFD"),
            QStringLiteral("\U0001F3E0"), // a house: a surrogate pair, above U+FFFF in UTF-8
            QStringLiteral("\U0001F3E0x"),
            QStringLiteral("x\U0001F3E0"),
            QStringLiteral("x\uE000"),
            QStringLiteral("x")};
}

TEST(ByteOrder, RanksEveryPairOfTextsAsTheirUtf8BytesDo)
{
    const ByteOrderLess less;
    for (const QString &left : texts()) {
        for (const QString &right : texts()) {
            EXPECT_EQ(less(left, right), left.toUtf8() < right.toUtf8())
                << left.toStdString() << " against " << right.toStdString();
        }
    }
}

} // namespace
