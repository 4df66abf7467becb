#include "platform/ListeTriee.h"

#include <QCollator>
#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

const QCollator& collateur()
{
    static const QCollator c = [] {
        QCollator k(QLocale(QLocale::French, QLocale::France));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}

// One collation key per text, instead of one collation per comparison.
std::vector<size_t> ordreDuCollateur(const std::vector<QStringView>& textes)
{
    std::vector<QCollatorSortKey> cles;
    cles.reserve(textes.size());
    for (QStringView t : textes)
        cles.push_back(collateur().sortKey(t.toString()));
    std::vector<size_t> ordre(textes.size());
    for (size_t i = 0; i < ordre.size(); ++i)
        ordre[i] = i;
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&cles](size_t a, size_t b) { return cles[a].compare(cles[b]) < 0; });
    return ordre;
}

// Sort keys of plain bytes for the texts of names: the letters, accented
// ones included, digits, blanks and punctuation. Collating such a text is the
// same as comparing, first the ranks of its characters with their accents
// dropped, then its accents one character after the other. The ranks are
// the collator's own, asked once; when it does not answer as that model says
// (another collation in place), no text gets a key and the collator sorts all.
class ClesSimples
{
public:
    static const ClesSimples& instance()
    {
        static const ClesSimples c;
        return c;
    }

    // Appends the key of `texte` to `octets`; false when a character of the
    // text has no rank (`octets` then holds part of a key).
    bool ajouteCle(QStringView texte, std::vector<char>& octets) const
    {
        if (!m_actif)
            return false;
        const size_t n = size_t(texte.size());
        const size_t debut = octets.size();
        // The most a key takes: a letter per character and the end mark,
        // then the mark and an accent per character.
        octets.resize(debut + 3 * n + 1);
        char* cle = octets.data() + debut;
        const char16_t* const c = texte.utf16();
        quint8 accents = 0;
        for (size_t i = 0; i < n; ++i) {
            const Caractere r = c[i] <= Dernier ? m_table[c[i]] : Caractere{};
            if (r.lettre == 0)
                return false;
            *cle++ = char(r.lettre);
            accents |= r.accent;
        }
        // Below every letter: a text that begins another sorts first.
        *cle++ = char(FinDesLettres);
        // Equal letters: the text without accents first, whatever they are;
        // then the first accent that differs decides.
        if (accents)
            for (size_t i = 0; i < n; ++i) {
                *cle++ = char(SansAccent);
                if (const quint8 accent = m_table[c[i]].accent)
                    *cle++ = char(accent);
            }
        octets.resize(size_t(cle - octets.data()));
        return true;
    }

    static int compareCles(const char* a, size_t la, const char* b, size_t lb)
    {
        const int c = std::memcmp(a, b, std::min(la, lb));
        return c != 0 ? c : la < lb ? -1 : la > lb ? 1 : 0;
    }

private:
    struct Caractere
    {
        quint8 lettre = 0; // 0: no rank
        quint8 accent = 0; // 0: none
    };
    static constexpr quint8 FinDesLettres = 1;
    // Above the end mark; every accent ranks above it.
    static constexpr quint8 SansAccent = 2;
    static constexpr char16_t Dernier = 0x17F;

    ClesSimples()
    {
        const QCollator& k = collateur();
        // The plain characters in the collator's order; those it ignores
        // get no rank.
        std::vector<char16_t> simples;
        for (char16_t c = 0x20; c < 0x7F; ++c)
            if (k.compare(QString(QChar(c)), QString()) != 0)
                simples.push_back(c);
        std::stable_sort(simples.begin(), simples.end(), [&k](char16_t a, char16_t b) {
            return k.compare(QString(QChar(a)), QString(QChar(b))) < 0;
        });
        int lettre = 2;
        for (size_t i = 0; i < simples.size(); ++i) {
            if (i > 0 && k.compare(QString(QChar(simples[i - 1])), QString(QChar(simples[i]))) != 0)
                ++lettre;
            if (lettre > 255)
                return;
            m_table[simples[i]].lettre = quint8(lettre);
        }
        // The accented letters: a plain letter and one accent.
        std::vector<char16_t> accents;
        std::vector<std::pair<char16_t, QString>> accentuees;
        for (char16_t c = 0xC0; c <= Dernier; ++c) {
            const QChar q(c);
            const QString d = q.decomposition();
            if (q.decompositionTag() != QChar::Canonical || d.size() != 2 || d[0].unicode() >= 0x7F ||
                !d[0].isLetter() || d[1].category() != QChar::Mark_NonSpacing)
                continue;
            accentuees.push_back({c, d});
            if (std::find(accents.begin(), accents.end(), d[1].unicode()) == accents.end())
                accents.push_back(d[1].unicode());
        }
        const QString a = QStringLiteral("a");
        for (char16_t m : accents)
            if (k.compare(a, a + QChar(m)) >= 0)
                return;
        std::stable_sort(accents.begin(), accents.end(),
                         [&](char16_t x, char16_t y) { return k.compare(a + QChar(x), a + QChar(y)) < 0; });
        std::array<quint8, 0x370> rangAccent{};
        int accent = SansAccent + 1;
        for (size_t i = 0; i < accents.size(); ++i) {
            if (i > 0 && k.compare(a + QChar(accents[i - 1]), a + QChar(accents[i])) != 0)
                ++accent;
            if (accent > 255 || accents[i] >= rangAccent.size())
                return;
            rangAccent[accents[i]] = quint8(accent);
        }
        for (const auto& [c, d] : accentuees) {
            if (d[1].unicode() >= rangAccent.size())
                continue;
            m_table[c] = {m_table[d[0].unicode()].lettre, rangAccent[d[1].unicode()]};
        }
        m_actif = verifie();
    }

    // The keys of a few texts that differ by their blanks, hyphens, accents
    // and case order them as the collator does.
    bool verifie()
    {
        m_actif = true;
        static const char* const essais[] = {
            "",
            " ",
            "a",
            "A",
            "à",
            "â",
            "ab",
            "a b",
            "a-b",
            "a'b",
            "ab-",
            "cote",
            "côte",
            "coté",
            "côté",
            "CÔTÉ",
            "  DUPRÉ  Alice",
            "  DUPRE  Bob",
            "  DUPRE",
            "dupré",
            "Zoé",
            "zoe",
            "Éloïse",
            "eloise",
            "O'BRIEN",
            "OBRIEN",
            "LE BRETON-D'ARMOR",
            "LEBRETON",
            "12",
            "2",
            "Ève",
            "Evelyne",
            "ça",
            "ca",
        };
        std::vector<QString> textes;
        for (const char* e : essais)
            textes.push_back(QString::fromUtf8(e));
        std::vector<char> x;
        std::vector<char> y;
        for (const QString& t : textes)
            for (const QString& u : textes) {
                x.clear();
                y.clear();
                if (!ajouteCle(t, x) || !ajouteCle(u, y))
                    return false;
                const int c = compareCles(x.data(), x.size(), y.data(), y.size());
                const int attendu = collateur().compare(t, u);
                if ((c < 0) != (attendu < 0) || (c > 0) != (attendu > 0))
                    return false;
            }
        return true;
    }

    std::array<Caractere, Dernier + 1> m_table{};
    bool m_actif = false;
};

// The keys of the texts that have one, all in one block of bytes.
struct ClesDesTextes
{
    // A key's first bytes past those every key shares, as one number (most
    // keys differ there), and which key it is: all that the sort moves.
    struct Tete
    {
        quint64 tete;
        quint32 cle;
    };
    struct Etendue
    {
        quint32 debut;
        quint32 longueur;
    };
    static constexpr quint32 OctetsDeTete = sizeof(quint64);

    std::vector<char> octets;
    std::vector<Tete> tetes;
    std::vector<Etendue> etendues;
    // The texts' ranks in the list given, key by key, increasing.
    std::vector<size_t> rangs;
    // Bytes that begin every key: the heads start after them.
    quint32 commun = 0;

    void ajoute(size_t debut, size_t rang)
    {
        etendues.push_back({quint32(debut), quint32(octets.size() - debut)});
        rangs.push_back(rang);
    }
    // Once every key is in: the bytes they all begin with, then the heads.
    void prepareTetes()
    {
        commun = 0;
        if (!etendues.empty()) {
            const Etendue& premiere = etendues.front();
            commun = premiere.longueur;
            for (const Etendue& e : etendues) {
                const quint32 n = std::min(commun, e.longueur);
                quint32 i = 0;
                while (i < n && octets[e.debut + i] == octets[premiere.debut + i])
                    ++i;
                commun = i;
            }
        }
        tetes.clear();
        tetes.reserve(etendues.size());
        for (quint32 k = 0; k < etendues.size(); ++k) {
            const Etendue& e = etendues[k];
            // Missing bytes count as 0, below every byte of a key: a shorter
            // key whose bytes begin a longer one sorts first, as it should.
            quint64 tete = 0;
            if (e.longueur >= commun + OctetsDeTete) {
                std::memcpy(&tete, octets.data() + e.debut + commun, OctetsDeTete);
                tete = qFromBigEndian(tete);
            } else {
                for (quint32 i = commun; i < commun + OctetsDeTete; ++i)
                    tete = (tete << 8) | (i < e.longueur ? quint8(octets[e.debut + i]) : 0u);
            }
            tetes.push_back({tete, k});
        }
    }
    // The order of the keys, then of the ranks: every text has its place.
    bool avant(const Tete& a, const Tete& b) const
    {
        if (a.tete != b.tete)
            return a.tete < b.tete;
        return avantApresTete(a.cle, b.cle);
    }
    // Two keys of the same head: the bytes after it, then the ranks.
    bool avantApresTete(quint32 a, quint32 b) const
    {
        const Etendue& x = etendues[a];
        const Etendue& y = etendues[b];
        const quint32 saut = commun + OctetsDeTete;
        if (x.longueur > saut || y.longueur > saut) {
            const quint32 lx = x.longueur > saut ? x.longueur - saut : 0;
            const quint32 ly = y.longueur > saut ? y.longueur - saut : 0;
            const int c = ClesSimples::compareCles(octets.data() + x.debut + saut, lx,
                                                   octets.data() + y.debut + saut, ly);
            if (c != 0)
                return c < 0;
        }
        return a < b;
    }
    // The heads in the order `avant` gives. A long list is sorted by its
    // heads a byte at a time (each pass keeps the order of the one before,
    // and a byte that every head shares is passed over), then each run of
    // equal heads by the rest of its keys: no comparison reaches the key
    // bytes of two texts that differ early.
    void trie()
    {
        constexpr size_t Seuil = 256;
        const size_t n = tetes.size();
        if (n < Seuil) {
            std::sort(tetes.begin(), tetes.end(),
                      [this](const Tete& a, const Tete& b) { return avant(a, b); });
            return;
        }
        std::array<std::array<quint32, 256>, OctetsDeTete> comptes{};
        for (const Tete& t : tetes)
            for (quint32 octet = 0; octet < OctetsDeTete; ++octet)
                ++comptes[octet][(t.tete >> (8 * octet)) & 0xFF];
        std::vector<Tete> autre(n);
        for (quint32 octet = 0; octet < OctetsDeTete; ++octet) {
            std::array<quint32, 256>& compte = comptes[octet];
            if (compte[(tetes.front().tete >> (8 * octet)) & 0xFF] == n)
                continue;
            quint32 place = 0;
            for (quint32& c : compte)
                place += std::exchange(c, place);
            for (const Tete& t : tetes)
                autre[compte[(t.tete >> (8 * octet)) & 0xFF]++] = t;
            tetes.swap(autre);
        }
        for (size_t debut = 0; debut < n;) {
            size_t fin = debut + 1;
            while (fin < n && tetes[fin].tete == tetes[debut].tete)
                ++fin;
            if (fin - debut > 1)
                std::sort(tetes.begin() + qsizetype(debut), tetes.begin() + qsizetype(fin),
                          [this](const Tete& a, const Tete& b) { return avantApresTete(a.cle, b.cle); });
            debut = fin;
        }
    }
};

} // namespace

int ListeTriee::compare(const QString& a, const QString& b)
{
    return collateur().compare(a, b);
}

int ListeTriee::placeTriee(int nombre, const std::function<QString(int)>& texteA, const QString& texte)
{
    int bas = 0;
    int haut = nombre;
    while (bas < haut) {
        const int milieu = bas + (haut - bas) / 2;
        if (compare(texte, texteA(milieu)) < 0)
            haut = milieu;
        else
            bas = milieu + 1;
    }
    return bas;
}

std::vector<size_t> ListeTriee::ordreTrie(const std::vector<QStringView>& textes)
{
    // Most texts get a key of their own characters; the few that cannot are
    // sorted by the collator and slid in among them.
    const ClesSimples& simples = ClesSimples::instance();
    ClesDesTextes cles;
    size_t caracteres = 0;
    for (QStringView t : textes)
        caracteres += size_t(t.size()) + 1;
    // Room for the accents of many.
    cles.octets.reserve(2 * caracteres);
    cles.etendues.reserve(textes.size());
    cles.rangs.reserve(textes.size());
    std::vector<size_t> autres;
    for (size_t i = 0; i < textes.size(); ++i) {
        const size_t debut = cles.octets.size();
        if (simples.ajouteCle(textes[i], cles.octets))
            cles.ajoute(debut, i);
        else {
            cles.octets.resize(debut);
            autres.push_back(i);
        }
    }
    if (autres.size() > textes.size() / 4)
        return ordreDuCollateur(textes);
    cles.prepareTetes();
    cles.trie();

    std::vector<QStringView> textesAutres;
    textesAutres.reserve(autres.size());
    for (size_t i : autres)
        textesAutres.push_back(textes[i]);
    const std::vector<size_t> ordreAutres = ordreDuCollateur(textesAutres);

    std::vector<size_t> ordre;
    ordre.reserve(textes.size());
    auto suivante = cles.tetes.begin();
    for (size_t k : ordreAutres) {
        // Equal texts keep the order they came in: the ranks decide.
        const size_t rang = autres[k];
        const auto place =
            std::partition_point(suivante, cles.tetes.end(), [&](const ClesDesTextes::Tete& t) {
                const size_t r = cles.rangs[t.cle];
                const int o = collateur().compare(textes[r], textes[rang]);
                return o < 0 || (o == 0 && r < rang);
            });
        for (; suivante != place; ++suivante)
            ordre.push_back(cles.rangs[suivante->cle]);
        ordre.push_back(rang);
    }
    for (; suivante != cles.tetes.end(); ++suivante)
        ordre.push_back(cles.rangs[suivante->cle]);
    return ordre;
}

void ListeTriee::trie(std::vector<Entree>& entrees)
{
    std::vector<QStringView> textes;
    textes.reserve(entrees.size());
    for (const Entree& e : entrees)
        textes.push_back(e.texte);
    const std::vector<size_t> ordre = ordreTrie(textes);
    std::vector<Entree> triees;
    triees.reserve(entrees.size());
    for (size_t i : ordre)
        triees.push_back(std::move(entrees[i]));
    entrees = std::move(triees);
}

int ListeTriee::ajoute(const QString& texte, qint32 donnee)
{
    const int place = placeTriee(
        nombre(), [this](int i) { return m_entrees[static_cast<size_t>(i)].texte; }, texte);
    m_entrees.insert(m_entrees.begin() + place, Entree{texte, donnee});
    if (m_courant >= place)
        ++m_courant;
    return place;
}

void ListeTriee::retire(int index)
{
    if (!valide(index))
        return;
    m_entrees.erase(m_entrees.begin() + index);
    if (m_courant == index)
        m_courant = -1;
    else if (m_courant > index)
        --m_courant;
}

void ListeTriee::vide()
{
    m_entrees.clear();
    m_courant = -1;
}

QString ListeTriee::texte(int index) const
{
    return valide(index) ? m_entrees[static_cast<size_t>(index)].texte : QString();
}

void ListeTriee::setTexte(int index, const QString& texte)
{
    if (valide(index))
        m_entrees[static_cast<size_t>(index)].texte = texte;
}

qint32 ListeTriee::donnee(int index) const
{
    return valide(index) ? m_entrees[static_cast<size_t>(index)].donnee : 0;
}

void ListeTriee::setDonnee(int index, qint32 donnee)
{
    if (valide(index))
        m_entrees[static_cast<size_t>(index)].donnee = donnee;
}

int ListeTriee::trouveDonnee(qint32 donnee) const
{
    for (int i = 0; i < nombre(); ++i)
        if (m_entrees[static_cast<size_t>(i)].donnee == donnee)
            return i;
    return -1;
}

void ListeTriee::setIndexCourant(int index)
{
    m_courant = valide(index) ? index : -1;
}

QStringView EntreesGroupees::texte(qsizetype index) const
{
    const Place& p = places[size_t(index)];
    return QStringView(textes).sliced(p.debut, p.longueur);
}

void EntreesGroupees::termine(qsizetype debut, qint32 donnee)
{
    places.push_back({debut, textes.size() - debut, donnee});
}

void EntreesGroupees::trie()
{
    // The places alone move: the texts stay where they were read.
    std::vector<QStringView> vues;
    vues.reserve(places.size());
    for (qsizetype i = 0; i < nombre(); ++i)
        vues.push_back(texte(i));
    const std::vector<size_t> ordre = ListeTriee::ordreTrie(vues);
    std::vector<Place> placesTriees;
    placesTriees.reserve(places.size());
    for (size_t i : ordre)
        placesTriees.push_back(places[i]);
    places = std::move(placesTriees);
}
