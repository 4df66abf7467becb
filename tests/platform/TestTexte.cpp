#include "platform/Texte.h"

#include <gtest/gtest.h>

TEST(Windows1252, ChaqueOctetFaitLeTourComplet)
{
    for (int o = 0; o < 256; ++o) {
        const QByteArray octet(1, static_cast<char>(o));
        EXPECT_EQ(Texte::versWindows1252(Texte::depuisWindows1252(octet)), octet) << o;
    }
}

TEST(Windows1252, CaracteresDuCodePageEtHorsCodePage)
{
    const struct { QString texte; QByteArray octets; } cas[] = {
        {QStringLiteral("£"), QByteArray("\xA3")},
        {QStringLiteral("€"), QByteArray("\x80")},
        {QStringLiteral("œ"), QByteArray("\x9C")},
        {QStringLiteral("’"), QByteArray("\x92")},
        {QStringLiteral("é"), QByteArray("\xE9")},
        {QStringLiteral("Ω"), QByteArray("?")},
        {QStringLiteral("a✓b"), QByteArray("a?b")},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Texte::versWindows1252(c.texte), c.octets) << c.texte.toStdString();
}
