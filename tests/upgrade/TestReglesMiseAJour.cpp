#include "upgrade/ReglesMiseAJour.h"

#include <gtest/gtest.h>

namespace {

// Patient names of memorised prescriptions: old versions joined the parts
// with one blank, today's with two; a name already in today's form stays.
TEST(ReglesMiseAJour, LesBlancsDesNomsPrennentLaFormeDuJour)
{
    const struct
    {
        const char* avant;
        const char* apres;
    } cas[] = {
        {"M. DUPONT Jean", "M.  DUPONT  Jean"},
        {"M.  DUPONT  Jean", "M.  DUPONT  Jean"},
        {"Madame  LE GALL  Marie Anne", "Madame  LE GALL  Marie Anne"},
        {"Madame LE GALL Marie Anne", "Madame  LE  GALL  Marie  Anne"},
        {" ", "  "},
        {" DUPONT ", "  DUPONT  "},
        {"*", "*"},
        {"", ""},
        {"D'ARNAVEL Hélène", "D'ARNAVEL  Hélène"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ReglesMiseAJour::doubleBlancs(QString::fromUtf8(c.avant)), QString::fromUtf8(c.apres))
            << c.avant;
}

// The product key of a memorised line: the old pack code, as a number or as
// digits in a text, becomes that number; halves go to the even number; what
// is no number, or does not fit 32 bits, gives 0.
TEST(ReglesMiseAJour, LaCleProduitEstUnEntierDe32BitsOuZero)
{
    const struct
    {
        QVariant avant;
        qint32 apres;
    } cas[] = {
        {QStringLiteral("3400936"), 3400936},
        {QVariant(qlonglong(3400936)), 3400936},
        {QVariant(12.5), 12},
        {QVariant(13.5), 14},
        {QStringLiteral("12,5"), 12},
        {QStringLiteral("13.5"), 14},
        {QStringLiteral(" 42 "), 42},
        {QVariant(qlonglong(-7)), -7},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("12abc"), 0},
        {QStringLiteral(""), 0},
        {QVariant(), 0},
        {QVariant(qlonglong(2147483647)), 2147483647},
        {QVariant(qlonglong(2147483648)), 0},
        {QVariant(2147483647.6), 0},
        {QStringLiteral("inf"), 0},
        {QVariant(QByteArray("12")), 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(ReglesMiseAJour::cleProduit(c.avant), c.apres) << c.avant.toString().toStdString();
}

// A converted key column: a whole-number drug key is kept, anything else
// lets the database give one; patients always get new keys.
TEST(ReglesMiseAJour, LesClesGardeesOuDonneesParLaBase)
{
    using ReglesMiseAJour::Conversion;
    EXPECT_EQ(ReglesMiseAJour::convertit(Conversion::CleConservee, qlonglong(9)), QVariant(qlonglong(9)));
    EXPECT_TRUE(ReglesMiseAJour::convertit(Conversion::CleConservee, QStringLiteral("9a")).isNull());
    EXPECT_TRUE(ReglesMiseAJour::convertit(Conversion::CleConservee, 9.5).isNull());
    EXPECT_TRUE(ReglesMiseAJour::convertit(Conversion::CleNouvelle, qlonglong(9)).isNull());
    EXPECT_EQ(ReglesMiseAJour::convertit(Conversion::Aucune, QStringLiteral("x")),
              QVariant(QStringLiteral("x")));
}

} // namespace
