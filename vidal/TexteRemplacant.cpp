/*
 * Converts text between UTF-8 and Windows-1252 by way of Unicode code points. Both directions
 * share one table for the bytes 0x80 to 0x9F, searched one way and indexed the other; outside that
 * range a byte equals its code point. Malformed sequences yield "?" and the conversion goes on.
 */
#include "TexteRemplacant.h"

#include <cstdint>

namespace {

// 0x80..0x9F of the code page; 0 where it has no character.
constexpr char16_t zone80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char octetDe(uint32_t point)
{
    // Points 0x80 to 0x9F are left to the search, which does not find them, so they become "?".
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF))
        return static_cast<char>(point);
    for (int i = 0; i < 32; ++i)
        if (zone80[i] != 0 && zone80[i] == point)
            return static_cast<char>(0x80 + i);
    return '?';
}

void ajouteUtf8(std::string& s, uint32_t point)
{
    if (point < 0x80) {
        s += static_cast<char>(point);
    } else if (point < 0x800) {
        s += static_cast<char>(0xC0 | (point >> 6));
        s += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        // Three bytes are enough here: the largest point the table can supply is 0x2122.
        s += static_cast<char>(0xE0 | (point >> 12));
        s += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (point & 0x3F));
    }
}

} // namespace

std::string versWindows1252(const std::string& utf8)
{
    std::string sortie;
    sortie.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        int suite = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A stray continuation byte, or a sequence cut off by the end of the text, costs one "?"
        // and one byte.
        if (suite < 0 || i + static_cast<size_t>(suite) >= utf8.size()) {
            sortie += '?';
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E2 82 AC, 0xE2 & 0x0F gives 2, the loop
        // makes it 0x82, then 0x20AC, and octetDe returns 0x80.
        uint32_t point = suite == 0 ? c : c & (0x3F >> suite);
        bool valide = true;
        for (int k = 1; k <= suite; ++k) {
            const auto s = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            valide = valide && (s >> 6) == 2;
            point = (point << 6) | (s & 0x3F);
        }
        sortie += valide ? octetDe(point) : '?';
        // After a bad sequence only the lead byte is skipped, so C3 41 gives "?A" and the "A" is
        // not lost.
        i += valide ? static_cast<size_t>(suite) + 1 : 1;
    }
    return sortie;
}

std::string depuisWindows1252(const std::string& octets)
{
    std::string sortie;
    sortie.reserve(octets.size());
    for (const char octet : octets) {
        const auto c = static_cast<unsigned char>(octet);
        const uint32_t point = (c >= 0x80 && c < 0xA0) ? (zone80[c - 0x80] ? zone80[c - 0x80] : u'?') : c;
        ajouteUtf8(sortie, point);
    }
    return sortie;
}
