#include "platform/ListeTriee.h"

#include <gtest/gtest.h>

#include <QStringList>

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
