#include "platform/ListeTriee.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <ostream>
#include <vector>

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QStringList textes(const ListeTriee& l)
{
    QStringList t;
    for (int i = 0; i < l.nombre(); ++i)
        t << l.texte(i);
    return t;
}

} // namespace

TEST(ListeTriee, InsereALaPlaceFrancaiseSansCasse)
{
    const struct
    {
        QStringList inseres;
        std::vector<int> indices; // returned by each insertion
        QStringList ordre;
    } cas[] = {
        // Accents sort with their letter, capitals with their lower case.
        {{"éric", "Eric", "emile", "Zoé", "zoe"}, {0, 0, 0, 3, 3}, {"emile", "Eric", "éric", "zoe", "Zoé"}},
        {{"Evelyne", "Ève", "ève"}, {0, 0, 1}, {"Ève", "ève", "Evelyne"}},
        // Equal but for letter case: the newcomer goes after.
        {{"eric", "Eric", "ERIC"}, {0, 1, 2}, {"eric", "Eric", "ERIC"}},
        {{"ERIC", "eric", "Eric"}, {0, 1, 2}, {"ERIC", "eric", "Eric"}},
        {{"b", "a", "b", "a"}, {0, 0, 2, 1}, {"a", "a", "b", "b"}},
        {{"Dr MARTIN", "Dr durand", "Dr Émile"}, {0, 0, 1}, {"Dr durand", "Dr Émile", "Dr MARTIN"}},
        {{"", "a", ""}, {0, 1, 1}, {"", "", "a"}},
    };
    for (const auto& c : cas) {
        ListeTriee l;
        std::vector<int> indices;
        for (int i = 0; i < c.inseres.size(); ++i)
            indices.push_back(l.ajoute(c.inseres[i], i));
        EXPECT_EQ(indices, c.indices) << c.inseres.join(',').toStdString();
        EXPECT_EQ(textes(l), c.ordre) << c.inseres.join(',').toStdString();
        // Sorting them all at once gives the same order, data included.
        std::vector<ListeTriee::Entree> entrees;
        for (int i = 0; i < c.inseres.size(); ++i)
            entrees.push_back({c.inseres[i], i});
        ListeTriee::trie(entrees);
        ASSERT_EQ(int(entrees.size()), l.nombre());
        for (int i = 0; i < l.nombre(); ++i) {
            EXPECT_EQ(entrees[size_t(i)].texte, l.texte(i)) << c.inseres.join(',').toStdString();
            EXPECT_EQ(entrees[size_t(i)].donnee, l.donnee(i)) << c.inseres.join(',').toStdString();
        }
    }
}

TEST(ListeTriee, LesDonneesSuiventLeursEntrees)
{
    ListeTriee l;
    l.ajoute("Zoé", 30);
    l.ajoute("emile", 10);
    l.ajoute("Eric", -7);
    ASSERT_EQ(textes(l), QStringList({"emile", "Eric", "Zoé"}));
    EXPECT_EQ(l.donnee(0), 10);
    EXPECT_EQ(l.donnee(1), -7);
    EXPECT_EQ(l.donnee(2), 30);
    EXPECT_EQ(l.trouveDonnee(30), 2);
    EXPECT_EQ(l.trouveDonnee(99), -1);

    l.retire(0);
    EXPECT_EQ(l.trouveDonnee(30), 1);
    l.setDonnee(1, 0x7FFFFFFF);
    EXPECT_EQ(l.donnee(1), 0x7FFFFFFF);
    EXPECT_EQ(l.trouveDonnee(0x7FFFFFFF), 1);
    EXPECT_EQ(l.texte(1), "Zoé");
}

TEST(ListeTriee, ReecrireUnTexteNeLeDeplacePas)
{
    ListeTriee l;
    l.ajoute("b", 2);
    l.ajoute("c", 3);
    l.ajoute("a", 1);
    l.setTexte(0, "zzz");
    EXPECT_EQ(textes(l), QStringList({"zzz", "b", "c"}));
    EXPECT_EQ(l.donnee(0), 1);
    // Insertion keeps searching the list as it stands.
    EXPECT_EQ(l.ajoute("d"), 3);
    EXPECT_EQ(textes(l), QStringList({"zzz", "b", "c", "d"}));
}

TEST(ListeTriee, LIndexCourantSuitSonEntree)
{
    ListeTriee l;
    EXPECT_EQ(l.indexCourant(), -1);
    l.ajoute("m");
    l.ajoute("t");
    l.setIndexCourant(1); // "t"
    l.ajoute("a");
    EXPECT_EQ(l.texte(l.indexCourant()), "t");
    l.ajoute("z");
    EXPECT_EQ(l.texte(l.indexCourant()), "t");
    l.retire(0);
    EXPECT_EQ(l.texte(l.indexCourant()), "t");
    l.retire(l.indexCourant());
    EXPECT_EQ(l.indexCourant(), -1);

    l.setIndexCourant(5);
    EXPECT_EQ(l.indexCourant(), -1);
    l.setIndexCourant(0);
    l.vide();
    EXPECT_EQ(l.indexCourant(), -1);
    EXPECT_EQ(l.nombre(), 0);
}

TEST(ListeTriee, IndicesHorsListeSansEffet)
{
    ListeTriee l;
    l.ajoute("a", 1);
    l.retire(1);
    l.retire(-1);
    l.setTexte(3, "x");
    l.setDonnee(-1, 9);
    EXPECT_EQ(textes(l), QStringList({"a"}));
    EXPECT_EQ(l.donnee(0), 1);
    EXPECT_EQ(l.texte(2), QString());
    EXPECT_EQ(l.donnee(2), 0);
}

namespace {

// The order adding the texts one by one gives: the collator's, equal texts
// in the order they came.
std::vector<size_t> ordreDeReference(const std::vector<QString>& textes)
{
    std::vector<size_t> ordre(textes.size());
    for (size_t i = 0; i < ordre.size(); ++i)
        ordre[i] = i;
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&](size_t a, size_t b) { return ListeTriee::compare(textes[a], textes[b]) < 0; });
    return ordre;
}

// Names of a few characters drawn from `alphabet`, short enough that many
// are equal or begin one another, after `debut`; a seeded draw, the same at
// every run.
std::vector<QString> nomsTires(const QString& alphabet, int nombre, quint32 graine,
                               const QStringList& debuts = {QString()})
{
    std::vector<QString> noms;
    quint32 x = graine;
    const auto tire = [&x](quint32 n) {
        x = x * 1664525u + 1013904223u;
        return (x >> 8) % n;
    };
    for (int i = 0; i < nombre; ++i) {
        QString nom = QStringLiteral("  ") + debuts[qsizetype(tire(quint32(debuts.size())))];
        for (quint32 l = tire(6); l > 0; --l)
            nom += alphabet[qsizetype(tire(quint32(alphabet.size())))];
        noms.push_back(nom);
    }
    return noms;
}

} // namespace

// Sorting a long list at once orders it exactly as the collator does, for
// the names of patients (capitals and small letters, accents, blanks,
// hyphens, apostrophes, digits) and for the rare characters beside them.
TEST(ListeTriee, UnTriDEnsembleSuitLeCollateurCaractereParCaractere)
{
    const QString noms = QString::fromUtf8("aAbBeEéÉèêëEcçÇoôOÔiïîuùûü -'0912zZyÿ");
    const struct
    {
        const char* quoi;
        QString alphabet;
        QStringList debuts;
        int nombre;
    } cas[] = {
        {"noms", noms, {QString()}, 3000},
        // Surnames shared by many, longer than what tells most keys apart,
        // some differing by an accent or a letter case only, some beginning
        // others; and short lists.
        {"longs noms communs", noms,
         QString::fromUtf8("MARTIN  |martin  |MARTINEZ  |LE BRETON-D'ARMOR  |LE BRETON-D'ÂRMOR  |"
                           "DUPRÉ  Anne-|DUPRE  Anne-|")
             .split(QLatin1Char('|')),
         3000},
        {"liste courte", noms, QString::fromUtf8("MARTIN  |MARTINEZ  |").split(QLatin1Char('|')), 200},
        // A few texts the plain keys do not cover: slid in among the others.
        {"quelques autres",
         noms + QString::fromUtf8("ßæøЖ\u00A0\u0001") + QString(60, QLatin1Char('a')),
         {QString()},
         3000},
        // Mostly such texts: the collator sorts them all.
        {"surtout autres", QString::fromUtf8("ßæøЖœa"), {QString()}, 3000},
    };
    for (const auto& c : cas) {
        for (quint32 graine : {1u, 7u, 2024u}) {
            const std::vector<QString> textes = nomsTires(c.alphabet, c.nombre, graine, c.debuts);
            std::vector<QStringView> vues(textes.begin(), textes.end());
            EXPECT_EQ(ListeTriee::ordreTrie(vues), ordreDeReference(textes)) << c.quoi << " " << graine;
        }
    }
}

TEST(ListeTriee, DesEntreesGroupeesSeTrientAvecLeursDonnees)
{
    EntreesGroupees e;
    for (const char* nom : {"  MARTIN  Zoé", "  DUPRÉ  Alice", "  dupre  Bob", "  DUPRE  Bob", "  Ève"}) {
        const qsizetype debut = e.textes.size();
        e.textes += QString::fromUtf8(nom);
        e.termine(debut, qint32(e.nombre()) + 1);
    }
    e.trie();
    QStringList lus;
    QList<qint32> donnees;
    for (qsizetype i = 0; i < e.nombre(); ++i) {
        lus << e.texte(i).toString();
        donnees << e.places[size_t(i)].donnee;
    }
    EXPECT_EQ(lus,
              QString::fromUtf8("  DUPRÉ  Alice|  dupre  Bob|  DUPRE  Bob|  Ève|  MARTIN  Zoé").split('|'));
    EXPECT_EQ(donnees, (QList<qint32>{2, 3, 4, 5, 1}));
}
