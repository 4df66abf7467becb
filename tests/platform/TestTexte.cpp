/*
 * Checks the functions of Texte through tables of inputs with expected results, and through sweeps
 * over whole ranges of bytes, characters and floats. Several tests pair two functions: what one
 * writes (Windows-1252 bytes, numbers as text, decimals for the screen) is read back by its
 * counterpart, so a change to one side can break the tests of the other. The only state that
 * outlives a test is the process-wide default QLocale; the tests that change it build a guard
 * first, which puts it back.
 */
#include "platform/Texte.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <ostream>
#include <string>

// Covers the bytes Windows-1252 leaves unassigned too, such as 0x81: decoding must give each a
// character of its own that encodes back to the same byte, not a common replacement.
TEST(Windows1252, ChaqueOctetFaitLeTourComplet)
{
    for (int o = 0; o < 256; ++o) {
        const QByteArray octet(1, static_cast<char>(o));
        EXPECT_EQ(Texte::versWindows1252(Texte::depuisWindows1252(octet)), octet) << o;
    }
}

// A long text, read at once, gives each byte the character it gives alone,
// wherever it falls among the others.
TEST(Windows1252, UnLongTexteDonneLesCaracteresDeSesOctets)
{
    // Each round is a different permutation of the 256 byte values, because the multiplier 2 *
    // tour + 1 is odd. Round 0 runs 0, 1, 2..., round 1 runs 1, 4, 7..., so a byte meets different
    // neighbours and offsets in each round.
    QByteArray octets;
    for (int tour = 0; tour < 5; ++tour)
        for (int o = 0; o < 256; ++o)
            octets += static_cast<char>((o * (2 * tour + 1) + tour) % 256);
    // Puts bytes whose characters differ from Latin-1 on both sides of offset 64 and at the very
    // end. The text then has 1283 bytes, not a multiple of a power of two, so a tail remains after
    // any reading by blocks.
    octets.insert(63, '\x80').insert(64, '\x9F').append('\x8C');
    QString attendu;
    for (char o : octets)
        attendu += Texte::depuisWindows1252(QByteArray(1, o));
    EXPECT_EQ(Texte::depuisWindows1252(octets), attendu);
}

TEST(Windows1252, CaracteresDuCodePageEtHorsCodePage)
{
    // £ and é keep their Latin-1 values, while €, œ and ’ fall in 0x80 to 0x9F, where the two
    // encodings differ. A character with no byte in the code page becomes one "?", and the text
    // around it stays.
    const struct
    {
        QString texte;
        QByteArray octets;
    } cas[] = {
        {QStringLiteral("£"), QByteArray("\xA3")},  {QStringLiteral("€"), QByteArray("\x80")},
        {QStringLiteral("œ"), QByteArray("\x9C")},  {QStringLiteral("’"), QByteArray("\x92")},
        {QStringLiteral("é"), QByteArray("\xE9")},  {QStringLiteral("Ω"), QByteArray("?")},
        {QStringLiteral("a✓b"), QByteArray("a?b")},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Texte::versWindows1252(c.texte), c.octets) << c.texte.toStdString();
}

// Readable failures: a text rather than its bytes.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

std::string std_(const QString& s)
{
    return s.toStdString();
}

// Puts the application's default locale back whatever the test did.
struct LocaleParDefautRestauree
{
    // A default-constructed QLocale copies the current default, so the guard must be declared
    // before the test calls setDefault; declared after, it would put back the changed locale.
    QLocale avant;
    ~LocaleParDefautRestauree() { QLocale::setDefault(avant); }
};

} // namespace

TEST(Val, NombreEnTeteDuTexte)
{
    // Blanks, tabs and line feeds are skipped even inside a number ("3 . 2 5" gives 3.25), but a
    // carriage return ends the reading, so "\r5" gives 0. An exponent without digits is dropped:
    // "2E-x" gives 2. A number too large for a double gives 0, not infinity.
    const struct
    {
        QString texte;
        double attendu;
    } cas[] = {
        {"1 2", 12},
        {" 12.5abc", 12.5},
        {"abc", 0},
        {"", 0},
        {".", 0},
        {"-", 0},
        {"  -3.5E2x", -350},
        {"1,5", 1},
        {"$12", 0},
        {"\t7", 7},
        {"\n 4", 4},
        {"\r5", 0},
        {"1.2.3", 1.2},
        {"-.5", -0.5},
        {"+8", 8},
        {"--1", 0},
        {"3 . 2 5", 3.25},
        {"2e", 2},
        {"2E-x", 2},
        {"1e-2", 0.01},
        {"1.5E+20", 1.5e20},
        {"6.25E - 2", 0.0625},
        {"0007", 7},
        {"5.", 5},
        {"1E400", 0},
        {"1E-400", 0},
    };
    for (const auto& c : cas)
        EXPECT_DOUBLE_EQ(Texte::Val(c.texte), c.attendu) << std_(c.texte);
}

TEST(Val, IgnoreLaLangueDeLaMachine)
{
    LocaleParDefautRestauree garde;
    // German writes decimals with a comma, so a reader that followed the default locale would take
    // "2,75" whole; Val must stop at the comma and give 2.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(Texte::Val("2.75"), 2.75);
    EXPECT_DOUBLE_EQ(Texte::Val("2,75"), 2);
}

TEST(Arrondi, DemiVersLePair)
{
    // Only an exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, but 2.5000001 gives
    // 3. The halves used here are exact in binary, so no representation error decides the result.
    const struct
    {
        double valeur;
        qint64 attendu;
    } cas[] = {
        {0.5, 0},   {1.5, 2},    {2.5, 2},       {3.5, 4},         {-0.5, 0}, {-1.5, -2},
        {-2.5, -2}, {2.4999, 2}, {2.5000001, 3}, {-2.5000001, -3}, {7, 7},    {-7.2, -7},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Texte::arrondiEntier(c.valeur, -100, 100), std::optional<qint64>(c.attendu)) << c.valeur;
}

TEST(Arrondi, BornesDesTypesApresArrondi)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The range is tested on the rounded value, not the given one. For a byte, 254.5 rounds to 254
    // and passes, 255.4 gives 255, but 255.5 rounds to the even 256 and is refused; -0.5 rounds to
    // 0 and passes although it is negative. NaN and the infinities give no value in any type.
    const struct
    {
        double valeur;
        std::optional<qint64> octet, entier, long_;
    } cas[] = {
        {255.4, 255, 255, 255},
        {255.5, std::nullopt, 256, 256},
        {254.5, 254, 254, 254},
        {-0.5, 0, 0, 0},
        {-0.6, std::nullopt, -1, -1},
        {32767.4, std::nullopt, 32767, 32767},
        {32767.5, std::nullopt, std::nullopt, 32768},
        {32766.5, std::nullopt, 32766, 32766},
        {-32768.5, std::nullopt, -32768, -32768},
        {-32768.6, std::nullopt, std::nullopt, -32769},
        {2147483647.4, std::nullopt, std::nullopt, 2147483647},
        {2147483647.5, std::nullopt, std::nullopt, std::nullopt},
        {-2147483648.5, std::nullopt, std::nullopt, -2147483648LL},
        {-2147483649.0, std::nullopt, std::nullopt, std::nullopt},
        {1e300, std::nullopt, std::nullopt, std::nullopt},
        {nan, std::nullopt, std::nullopt, std::nullopt},
        {inf, std::nullopt, std::nullopt, std::nullopt},
        {-inf, std::nullopt, std::nullopt, std::nullopt},
    };
    // Widens each result to one common type so that a single table can hold all three, keeping an
    // empty result empty.
    const auto en64 = [](auto r) { return r ? std::optional<qint64>(*r) : std::nullopt; };
    for (const auto& c : cas) {
        EXPECT_EQ(en64(Texte::versOctet(c.valeur)), c.octet) << c.valeur;
        EXPECT_EQ(en64(Texte::versEntier(c.valeur)), c.entier) << c.valeur;
        EXPECT_EQ(en64(Texte::versLong(c.valeur)), c.long_) << c.valeur;
    }
}

TEST(Arrondi, LimitesDesEntiersSur64Bits)
{
    const qint64 mini = std::numeric_limits<qint64>::min();
    const qint64 maxi = std::numeric_limits<qint64>::max();
    EXPECT_EQ(Texte::arrondiEntier(-9223372036854775808.0, mini, maxi), std::optional<qint64>(mini));
    // The largest qint64, 2^63 - 1, has no exact double: converted, it becomes 2^63. A plain
    // comparison with that bound would let 2^63 through, and its conversion to qint64 would
    // overflow. The minimum, -2^63, is exact and must be accepted.
    EXPECT_EQ(Texte::arrondiEntier(9223372036854775808.0, mini, maxi), std::nullopt);
    EXPECT_EQ(Texte::arrondiEntier(-1e19, mini, maxi), std::nullopt);
}

TEST(Chaines, TrimNeRetireQueLesEspaces)
{
    // Only the space character is removed, and trimming stops at the first other character: " \r\n
    // " keeps its line ending whole.
    const struct
    {
        QString texte, trim, gauche, droite;
    } cas[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},
        {" \r\n ", "\r\n", "\r\n ", " \r\n"},
        {"    ", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Texte::Trim(c.texte), c.trim) << std_(c.texte);
        EXPECT_EQ(Texte::LTrim(c.texte), c.gauche) << std_(c.texte);
        EXPECT_EQ(Texte::RTrim(c.texte), c.droite) << std_(c.texte);
    }
}

TEST(Chaines, GaucheDroiteMilieuSurTextesCourts)
{
    const QString abc = "abc";
    EXPECT_EQ(Texte::Left(abc, 2), "ab");
    EXPECT_EQ(Texte::Left(abc, 10), "abc");
    // QString compares a null string equal to an empty one, so these checks do not fix which of
    // the two comes back.
    EXPECT_EQ(Texte::Left(abc, 0), "");
    EXPECT_EQ(Texte::Left(abc, -1), "");
    EXPECT_EQ(Texte::Right(abc, 2), "bc");
    EXPECT_EQ(Texte::Right(abc, 10), "abc");
    EXPECT_EQ(Texte::Right(abc, -3), "");

    // Positions count from 1 and a length of -1 means up to the end. A start below 1 is taken as 1
    // without shortening the length: {0, 2} gives "ab", not "a".
    const struct
    {
        int debut, longueur;
        QString attendu;
    } milieux[] = {
        {1, 1, "a"},  {2, -1, "bc"}, {2, 10, "bc"}, {3, 1, "c"},     {4, 1, ""},
        {10, -1, ""}, {2, 0, ""},    {0, 2, "ab"},  {-5, -1, "abc"},
    };
    for (const auto& m : milieux)
        EXPECT_EQ(Texte::Mid(abc, m.debut, m.longueur), m.attendu) << m.debut << "," << m.longueur;
    EXPECT_EQ(Texte::Mid(abc, 2), "bc");
}

// Folding one character at a time gives what the toolkit's folding gives,
// for every character of the first plane, and for texts beyond it or with a
// lone half of a pair, which the toolkit replaces only after a change.
TEST(Chaines, LaCasseSePlieCommeLaPlieLaBoiteAOutils)
{
    for (char32_t c = 0; c < 0x10000; ++c) {
        // Half pairs are left to the second loop, where what stands before them matters.
        if (QChar::isSurrogate(c))
            continue;
        // The capitals in front have already changed when the character under test is reached, and
        // the letter after it shows that folding goes on past it.
        const QString texte = QStringLiteral("Mme É") + QChar(char16_t(c)) + QStringLiteral("ß");
        // ASSERT stops at the first difference; otherwise a general fault would print up to 63488
        // failures.
        ASSERT_EQ(Texte::sansCasse(texte), texte.toCaseFolded()) << std::hex << unsigned(c);
    }
    // The lone half is tried after a letter that changes ("A"), after one that does not ("a"), and
    // by itself, to cover both sides of the toolkit's rule.
    const QChar demi(char16_t(0xD801));
    for (const QString& texte : {QString::fromUtf8("M.  DUPONT  Hélène"), QString::fromUtf8("𐐀bc 𐐨"),
                                 QStringLiteral("A") + demi, QStringLiteral("a") + demi, QString(demi), QString()})
        EXPECT_EQ(Texte::sansCasse(texte), texte.toCaseFolded()) << std_(texte);
}

TEST(FormeNumerique, BlancOuSigneDevantEtBlancDerriere)
{
    // A float widened to double must still read as typed: 0.1f is 0.10000000149... as a double,
    // yet gives 0.1. Wider values keep their digits, so 16777216 stays whole here where
    // simpleVersTexte gives 16777220. Negative zero takes the blank, not the sign.
    const struct
    {
        double valeur;
        QString attendu;
    } cas[] = {
        {3, " 3 "},
        {-3, "-3 "},
        {0, " 0 "},
        {-0.0, " 0 "},
        {12.5, " 12.5 "},
        {-0.25, "-0.25 "},
        {static_cast<double>(0.1f), " 0.1 "},
        {static_cast<double>(9.75f), " 9.75 "},
        {0.1, " 0.1 "},
        {16777216.0, " 16777216 "},
        {2147483648.0, " 2147483648 "},
        {1234.5678, " 1234.5678 "},
        {1234567.5, " 1234567.5 "},
        {0.1 + 0.2, " 0.3 "},
        {1e20, " 1E+20 "},
        {-2.5e-7, "-2.5E-07 "},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Texte::formeNumerique(c.valeur), c.attendu) << c.valeur;
        EXPECT_EQ(Texte::Val(Texte::formeNumerique(c.valeur)), Texte::Val(c.attendu)) << c.valeur;
    }
}

TEST(SimpleVersTexte, SeptChiffresAuPlus)
{
    // Digits past the seventh are rounded and filled with zeros: 16777216 gives 16777220. Plain
    // notation holds up to 1e14 and down to 0.00001; 1e15 and 1.5e-6 take an exponent, written
    // with its sign and at least two digits.
    const struct
    {
        float valeur;
        QString attendu;
    } cas[] = {
        {12.5f, "12.5"},
        {4.0f, "4"},
        {10.0f, "10"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {9.75f, "9.75"},
        {8.25f, "8.25"},
        {-2.25f, "-2.25"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777220"},
        {123456789.0f, "123456800"},
        {0.001f, "0.001"},
        {1e-5f, "0.00001"},
        {1.5e-6f, "1.5E-06"},
        {1e14f, "100000000000000"},
        {1e15f, "1E+15"},
        {2.5e20f, "2.5E+20"},
        {3.4028235e38f, "3.402823E+38"},
        {0.0f, "0"},
        {-0.0f, "0"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Texte::simpleVersTexte(c.valeur), c.attendu) << c.valeur;
}

TEST(SimpleVersTexte, RelueParValRedonneLaMemeValeur)
{
    // Values as a user types them: up to six significant digits, any scale.
    const int mantisses[] = {1, 7, 25, 3333, 12345, 314159, 999999};
    int essais = 0;
    for (int m : mantisses) {
        for (int e = -20; e <= 30; ++e) {
            for (int signe : {1, -1}) {
                // Going through text gives the float nearest to the decimal itself, without the
                // error of multiplying by a power of ten: -25 and -3 make "-25e-3". The values run
                // from 1e-20 to about 1e36, within the normal range of a float, so from_chars
                // always sets f.
                const std::string decimal = std::to_string(signe * m) + "e" + std::to_string(e);
                float f = 0;
                std::from_chars(decimal.data(), decimal.data() + decimal.size(), f);
                const QString texte = Texte::simpleVersTexte(f);
                EXPECT_EQ(static_cast<float>(Texte::Val(texte)), f) << decimal << " -> " << std_(texte);
                ++essais;
            }
        }
    }
    // Every hundredth from 0 to 100, for example 1234 for 12.34; none is small or large enough to
    // need an exponent.
    for (int i = 0; i <= 10000; ++i) {
        const std::string decimal = std::to_string(i) + "e-2";
        float f = 0;
        std::from_chars(decimal.data(), decimal.data() + decimal.size(), f);
        const QString texte = Texte::simpleVersTexte(f);
        EXPECT_EQ(static_cast<float>(Texte::Val(texte)), f) << decimal << " -> " << std_(texte);
        EXPECT_FALSE(texte.contains(u'E')) << decimal;
    }
    EXPECT_GT(essais, 0);
}

TEST(LocaleFrancaise, DecimalSaisi)
{
    // Unlike Val, the whole text must be a number: "12abc" is refused instead of giving 12. Comma
    // and point both serve as decimal mark, but only one may appear, with a digit on at least one
    // side. Exponents, inner blanks and digits other than 0 to 9 are refused, as is a number too
    // large for a double.
    const struct
    {
        QString texte;
        std::optional<double> attendu;
    } cas[] = {
        {"2,5", 2.5},
        {"2.5", 2.5},
        {"  -1,25  ", -1.25},
        {"+3", 3},
        {"10", 10},
        {",5", 0.5},
        {"5,", 5},
        {"0", 0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,2.3", std::nullopt},
        {"12abc", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"1 000", std::nullopt},
        {"--1", std::nullopt},
        {"- 1", std::nullopt},
        {"1e3", std::nullopt},
        {QStringLiteral("\u0661\u0662"), std::nullopt},
        {QString(400, u'9'), std::nullopt},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Texte::litDecimalSaisi(c.texte), c.attendu) << std_(c.texte);
}

TEST(LocaleFrancaise, DateSaisieJourMoisAnnee)
{
    // Day and month take one or two digits, the year two or four, and the separator must be a
    // slash. Spaces around the date are dropped but a tab is not. The date must exist in the
    // calendar: 29/02 is accepted for 2024 and refused for 2023.
    const struct
    {
        QString texte;
        std::optional<QDate> attendu;
    } cas[] = {
        {"02/11/1950", QDate(1950, 11, 2)},
        {"2/1/1950", QDate(1950, 1, 2)},
        {"  02/11/1950  ", QDate(1950, 11, 2)},
        {"29/02/2024", QDate(2024, 2, 29)},
        // Two-digit years: 00-29 in the 2000s, 30-99 in the 1900s.
        {"02/11/50", QDate(1950, 11, 2)},
        {"1/1/00", QDate(2000, 1, 1)},
        {"31/12/29", QDate(2029, 12, 31)},
        {"1/1/30", QDate(1930, 1, 1)},
        {"31/12/99", QDate(1999, 12, 31)},
        // Not dates.
        {"", std::nullopt},
        {"environ 40 ans", std::nullopt},
        {"29/02/2023", std::nullopt},
        {"31/04/50", std::nullopt},
        {"0/1/1950", std::nullopt},
        {"12/1950", std::nullopt},
        {"02/11/950", std::nullopt},
        {"02/11/19500", std::nullopt},
        {"02/11/5", std::nullopt},
        {"002/11/1950", std::nullopt},
        {"02-11-1950", std::nullopt},
        {"02/11/1950 x", std::nullopt},
        {"\t02/11/1950", std::nullopt},
        {QStringLiteral("\u0660\u0662/11/1950"), std::nullopt},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Texte::litDateSaisie(c.texte), c.attendu) << std_(c.texte);
}

TEST(LocaleFrancaise, DecimalEcranRelisible)
{
    // No exponent and no thousands separator is written, whatever the size, because
    // litDecimalSaisi refuses both "1e3" and "1 000".
    const struct
    {
        double valeur;
        QString attendu;
    } cas[] = {
        {2.5, "2,5"},
        {10, "10"},
        {0, "0"},
        {-0.75, "-0,75"},
        {static_cast<double>(9.75f), "9,75"},
        {static_cast<double>(0.1f), "0,1"},
        {1234567.5, "1234567,5"},
        {0.1 + 0.2, "0,3"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0,00000015"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Texte::decimalEcran(c.valeur), c.attendu) << c.valeur;
        EXPECT_EQ(Texte::litDecimalSaisi(Texte::decimalEcran(c.valeur)), Texte::litDecimalSaisi(c.attendu))
            << c.valeur;
    }
}

TEST(LocaleFrancaise, IndependanteDeLaLocaleDeLaMachine)
{
    LocaleParDefautRestauree garde;
    // These defaults differ in decimal mark, date order and day names, so a function that used the
    // default locale would fail under at least one of them.
    for (const QLocale& machine : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
                                   QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(machine);
        const auto nom = std_(machine.name());
        EXPECT_EQ(Texte::dateCourte(QDate(2024, 3, 5)), "05/03/2024") << nom;
        EXPECT_EQ(Texte::dateCourte(QDate(1999, 12, 31)), "31/12/1999") << nom;
        EXPECT_EQ(Texte::dateCourte(QDate()), "") << nom;
        EXPECT_EQ(Texte::decimalEcran(2.5), "2,5") << nom;
        EXPECT_EQ(Texte::litDecimalSaisi("2,5"), std::optional<double>(2.5)) << nom;
        // French usually separates thousands with a space; this locale must leave it out.
        EXPECT_EQ(Texte::localeFrancaise().toString(1234567.5, 'f', 1), "1234567,5") << nom;
        EXPECT_EQ(Texte::localeFrancaise().toString(QDate(2024, 3, 5), QStringLiteral("dddd d MMMM")),
                  "mardi 5 mars")
            << nom;
        EXPECT_EQ(Texte::formeNumerique(1.5), " 1.5 ") << nom;
    }
}
