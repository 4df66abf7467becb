#include "platform/Texte.h"

#include <array>

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five bytes the code page leaves
// undefined (they read back as the C1 control of the same value).
constexpr std::array<char16_t, 32> kZone80 = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178};

int octetDe(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kZone80[i] == u && u != 0)
            return 0x80 + i;
    // The undefined bytes keep their C1 value both ways.
    if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)
        return u;
    return -1;
}

} // namespace

namespace Texte {

QByteArray versWindows1252(const QString& texte)
{
    QByteArray sortie;
    sortie.reserve(texte.size());
    for (QChar c : texte) {
        const int o = octetDe(c.unicode());
        sortie.append(o < 0 ? '?' : static_cast<char>(o));
    }
    return sortie;
}

QString depuisWindows1252(const QByteArray& octets)
{
    QString sortie;
    sortie.reserve(octets.size());
    for (char ch : octets) {
        const auto o = static_cast<unsigned char>(ch);
        if (o >= 0x80 && o < 0xA0 && kZone80[o - 0x80] != 0)
            sortie.append(QChar(kZone80[o - 0x80]));
        else
            sortie.append(QChar(o));
    }
    return sortie;
}

bool estWindows1252(QChar c)
{
    return octetDe(c.unicode()) >= 0;
}

bool estEntierementWindows1252(const QString& texte)
{
    for (QChar c : texte)
        if (!estWindows1252(c))
            return false;
    return true;
}

} // namespace Texte
