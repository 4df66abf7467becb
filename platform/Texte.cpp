#include "platform/Texte.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five bytes the code page leaves
// undefined (they read back as the C1 control of the same value).
constexpr std::array<char16_t, 32> kZone80 = {0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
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

bool estBlancVal(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool estChiffre(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A decimal written with the fewest significant digits (up to maxChiffres)
// that reads back to the same value; maxChiffres digits when none does.
struct Decimale
{
    std::string chiffres; // no sign, no trailing zeros, at least one digit
    int exposant = 0;     // of the first digit
    bool exacte = false;  // reads back to the same value
};

template <typename T> Decimale decimaleLaPlusCourte(T valeur, int maxChiffres)
{
    char tampon[64];
    std::string ecrit;
    bool exacte = false;
    for (int n = 1; n <= maxChiffres; ++n) {
        const auto fin =
            std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::scientific, n - 1).ptr;
        ecrit.assign(tampon, fin);
        T relu{};
        std::from_chars(tampon, fin, relu);
        if (relu == valeur) {
            exacte = true;
            break;
        }
    }
    Decimale d;
    d.exacte = exacte;
    const auto e = ecrit.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (ecrit[i] >= '0' && ecrit[i] <= '9')
            d.chiffres += ecrit[i];
    while (d.chiffres.size() > 1 && d.chiffres.back() == '0')
        d.chiffres.pop_back();
    const bool negatif = ecrit[e + 1] == '-';
    int exposant = 0;
    for (std::size_t i = e + 2; i < ecrit.size(); ++i)
        exposant = exposant * 10 + (ecrit[i] - '0');
    d.exposant = negatif ? -exposant : exposant;
    return d;
}

// Plain digits between 1e-5 and 1e15, "E+nn"/"E-nn" beyond unless refused.
QString ecritDecimale(const Decimale& d, bool negatif, bool exposantPermis)
{
    std::string s = negatif ? "-" : "";
    const int e = d.exposant;
    const int n = static_cast<int>(d.chiffres.size());
    if (!exposantPermis || (e >= -5 && e <= 14)) {
        if (e >= 0) {
            s += d.chiffres.substr(0, std::min(n, e + 1));
            if (n < e + 1)
                s.append(e + 1 - n, '0');
            else if (n > e + 1)
                s += "." + d.chiffres.substr(e + 1);
        } else {
            s += "0.";
            s.append(-e - 1, '0');
            s += d.chiffres;
        }
    } else {
        s += d.chiffres[0];
        if (n > 1)
            s += "." + d.chiffres.substr(1);
        s += e < 0 ? "E-" : "E+";
        const int a = std::abs(e);
        if (a < 10)
            s += '0';
        s += std::to_string(a);
    }
    return QString::fromLatin1(s.c_str());
}

// A double as text with at most 15 significant digits; a widened single
// (settings fields typed Single) that needs more is written with the
// single's 7 digits, as it was meant.
QString nombreVersTexte(double valeur, bool exposantPermis)
{
    // The files' notation has no word for these.
    if (!std::isfinite(valeur) || valeur == 0)
        return QStringLiteral("0");
    const bool negatif = valeur < 0;
    const double a = std::fabs(valeur);
    const Decimale d = decimaleLaPlusCourte(a, 15);
    const auto simple = static_cast<float>(a);
    if (!d.exacte && std::isfinite(simple) && static_cast<double>(simple) == a)
        return ecritDecimale(decimaleLaPlusCourte(simple, 7), negatif, exposantPermis);
    return ecritDecimale(d, negatif, exposantPermis);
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
    // Latin-1 but for the bytes 0x80 to 0x9F: the whole text widened at
    // once, then those bytes, rare in a French text, looked for a block at
    // a time and mended.
    QString sortie = QString::fromLatin1(octets);
    char16_t* const c = reinterpret_cast<char16_t*>(sortie.data());
    const auto* const o = reinterpret_cast<const unsigned char*>(octets.constData());
    const qsizetype n = octets.size();
    constexpr qsizetype Bloc = 64;
    for (qsizetype debut = 0; debut < n; debut += Bloc) {
        const qsizetype fin = std::min(n, debut + Bloc);
        bool zone80 = false;
        for (qsizetype i = debut; i < fin; ++i)
            zone80 |= (o[i] & 0xE0) == 0x80;
        if (!zone80)
            continue;
        for (qsizetype i = debut; i < fin; ++i)
            if ((o[i] & 0xE0) == 0x80 && kZone80[o[i] - 0x80] != 0)
                c[i] = kZone80[o[i] - 0x80];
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

double Val(const QString& texte)
{
    const int n = texte.size();
    int i = 0;
    const auto sauteBlancs = [&] {
        while (i < n && estBlancVal(texte[i]))
            ++i;
    };
    // Blanks anywhere in the number are skipped; digits are gathered here.
    const auto prendChiffres = [&](std::string& dans) {
        bool vu = false;
        for (sauteBlancs(); i < n && estChiffre(texte[i]); sauteBlancs()) {
            dans += static_cast<char>(texte[i].unicode());
            ++i;
            vu = true;
        }
        return vu;
    };

    std::string nombre;
    sauteBlancs();
    if (i < n && (texte[i] == u'+' || texte[i] == u'-')) {
        if (texte[i] == u'-')
            nombre += '-';
        ++i;
    }
    bool chiffres = prendChiffres(nombre);
    if (i < n && texte[i] == u'.') {
        nombre += '.';
        ++i;
        chiffres = prendChiffres(nombre) || chiffres;
    }
    if (!chiffres)
        return 0;
    if (i < n && (texte[i] == u'E' || texte[i] == u'e')) {
        ++i;
        std::string exposant = "e";
        sauteBlancs();
        if (i < n && (texte[i] == u'+' || texte[i] == u'-')) {
            exposant += static_cast<char>(texte[i].unicode());
            ++i;
        }
        // An "E" without digits is not part of the number.
        if (prendChiffres(exposant))
            nombre += exposant;
    }
    double valeur = 0;
    const auto r = std::from_chars(nombre.data(), nombre.data() + nombre.size(), valeur);
    // Beyond the range of a double the text holds no usable number.
    if (r.ec != std::errc() || !std::isfinite(valeur))
        return 0;
    return valeur;
}

std::optional<qint64> arrondiEntier(double valeur, qint64 min, qint64 max)
{
    if (!std::isfinite(valeur))
        return std::nullopt;
    // Explicit half-to-even: not tied to the floating-point rounding mode.
    double entier = std::floor(valeur);
    const double reste = valeur - entier;
    if (reste > 0.5 || (reste == 0.5 && std::fmod(entier, 2.0) != 0))
        entier += 1;
    if (entier < -9223372036854775808.0 || entier >= 9223372036854775808.0)
        return std::nullopt;
    const auto r = static_cast<qint64>(entier);
    if (r < min || r > max)
        return std::nullopt;
    return r;
}

std::optional<quint8> versOctet(double valeur)
{
    const auto r = arrondiEntier(valeur, 0, 255);
    return r ? std::optional<quint8>(static_cast<quint8>(*r)) : std::nullopt;
}

std::optional<qint16> versEntier(double valeur)
{
    const auto r = arrondiEntier(valeur, -32768, 32767);
    return r ? std::optional<qint16>(static_cast<qint16>(*r)) : std::nullopt;
}

std::optional<qint32> versLong(double valeur)
{
    const auto r = arrondiEntier(valeur, -2147483648LL, 2147483647LL);
    return r ? std::optional<qint32>(static_cast<qint32>(*r)) : std::nullopt;
}

QString sansCasse(const QString& texte)
{
    QString plie(texte.size(), Qt::Uninitialized);
    QChar* cible = plie.data();
    const QChar* source = texte.constData();
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = source[i].unicode();
        if (c < 0x80) {
            cible[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        } else if (QChar::isSurrogate(c)) {
            // Beyond the first plane, or a lone half: the general way.
            return texte.toCaseFolded();
        } else {
            cible[i] = QChar(char16_t(QChar::toCaseFolded(char32_t(c))));
        }
    }
    return plie;
}

QString LTrim(const QString& texte)
{
    int debut = 0;
    while (debut < texte.size() && texte[debut] == u' ')
        ++debut;
    return texte.mid(debut);
}

QString RTrim(const QString& texte)
{
    int fin = texte.size();
    while (fin > 0 && texte[fin - 1] == u' ')
        --fin;
    return texte.left(fin);
}

QString Trim(const QString& texte)
{
    return LTrim(RTrim(texte));
}

QString Left(const QString& texte, int n)
{
    return n <= 0 ? QString() : texte.left(n);
}

QString Right(const QString& texte, int n)
{
    return n <= 0 ? QString() : texte.right(n);
}

QString Mid(const QString& texte, int debut, int longueur)
{
    // A start before the first character counts from the first.
    const qsizetype depart = std::max(debut, 1) - 1;
    if (depart >= texte.size() || longueur == 0)
        return QString();
    return longueur < 0 ? texte.mid(depart) : texte.mid(depart, longueur);
}

QString formeNumerique(double valeur)
{
    const QString chiffres = nombreVersTexte(valeur, true);
    return (chiffres.startsWith(u'-') ? chiffres : u' ' + chiffres) + u' ';
}

QString simpleVersTexte(float valeur)
{
    if (!std::isfinite(valeur) || valeur == 0)
        return QStringLiteral("0");
    return ecritDecimale(decimaleLaPlusCourte(std::fabs(valeur), 7), valeur < 0, true);
}

QLocale localeFrancaise()
{
    QLocale locale(QLocale::French, QLocale::France);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString dateCourte(const QDate& date)
{
    return localeFrancaise().toString(date, QStringLiteral("dd/MM/yyyy"));
}

QString decimalEcran(double valeur)
{
    // Plain digits always, so that what is shown can be typed back.
    return nombreVersTexte(valeur, false).replace(u'.', u',');
}

std::optional<double> litDecimalSaisi(const QString& texte)
{
    const QString t = texte.trimmed();
    std::string nombre;
    int i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            nombre += '-';
        ++i;
    }
    bool chiffre = false;
    bool separateur = false;
    for (; i < t.size(); ++i) {
        if (estChiffre(t[i])) {
            nombre += static_cast<char>(t[i].unicode());
            chiffre = true;
        } else if ((t[i] == u',' || t[i] == u'.') && !separateur) {
            nombre += '.';
            separateur = true;
        } else {
            return std::nullopt;
        }
    }
    if (!chiffre)
        return std::nullopt;
    double valeur = 0;
    const auto r = std::from_chars(nombre.data(), nombre.data() + nombre.size(), valeur);
    if (r.ec != std::errc() || !std::isfinite(valeur))
        return std::nullopt;
    return valeur;
}

std::optional<QDate> litDateSaisie(const QString& texte)
{
    static const QRegularExpression forme(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{2}|[0-9]{4})$"));
    const QRegularExpressionMatch m = forme.match(Trim(texte));
    if (!m.hasMatch())
        return std::nullopt;
    int annee = m.captured(3).toInt();
    if (m.capturedLength(3) == 2)
        annee += annee < 30 ? 2000 : 1900;
    const QDate date(annee, m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace Texte
