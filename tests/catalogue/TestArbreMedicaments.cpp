/*
 * Exercises the drug tree without a window, on a copied Medoc.mdb. Remplit picks the source: with
 * "BIP" the doctor's own list in BddMed, otherwise the personal pharmacy in Biblio when the search
 * is blank, or else the packs handed back by a search function, with the marks read from MedUtile.
 * The nodes land in the Programme's ArbreMedicaments, where chercheNoeud and the checks read them.
 * ClicNoeud turns a node's Tag into the texts for the boxes and records the choice, so a fill must
 * come before a click, and a click before RetireMarque.
 */
#include "app/Programme.h"
#include "catalogue/ArbreMedicaments.h"
#include "catalogue/BaseMedoc.h"
#include "catalogue/LignesPrescription.h"
#include "catalogue/TablesMedicaments.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Arbre;

namespace {

// A working base with a blank Medoc.mdb, and a Programme pointed at it.
struct BaseArbre
{
    // Order matters here: p is built on dialogues, so dialogues must come first, and base,
    // declared last, is destroyed first, while the folder holding its file still exists.
    DossierTemporaire dossier;
    DialoguesScriptes dialogues;
    Programme p{dialogues};
    BaseMedoc base;

    explicit BaseArbre(const QString& typeBase = QStringLiteral("TVS"))
    {
        const QString copie = dossier.fichier(QStringLiteral("Medoc.mdb"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Medoc.mdb"), copie));
        // QFile::copy carries the source's permissions over, so a read-only built file would give
        // a copy the tests could not add rows to.
        QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
        p.Chemins.RepBase = dossier.chemin();
        p.BasePharmacie.TypeBase = typeBase;
        // A default only: a test about the page filter sets its own value before it fills the
        // tree.
        p.FiltrePages = PagesVidal;
    }

    BaseDonnees& c() { return base.connexion(); }

    // Returns void because ASSERT_ macros need it. A failure leaves this function alone: the
    // caller goes on, with the test already marked as failed.
    void ouvre() { ASSERT_TRUE(base.ouvre(dossier.chemin())); }

    // A BddMed row; a null QVariant name is stored as null.
    qint32 medicament(const QVariant& nom, const QVariant& posologie = QStringLiteral("poso"))
    {
        ouvre();
        // The chain stops at the first step that fails, so a row with a field that could not be
        // written is not saved.
        EXPECT_TRUE(c().lieTable("BddMed") && c().ajoute() &&
                    c().ecritChamp(BaseMedoc::BddMed::NomMed, nom) &&
                    c().ecritChamp(BaseMedoc::BddMed::Posologie, posologie) && c().enregistre());
        // The key belongs to the row just added, so it is read before anything else is added.
        // Tests keep it to compare with a node's Tag or to change the row later.
        return static_cast<qint32>(c().derniereCle());
    }
    // Writes values by column position, starting at 0, so the list must follow the table's column
    // order. A list shorter than the table leaves the remaining columns unwritten.
    void ligne(const QString& table, const QVariantList& champs)
    {
        ouvre();
        ASSERT_TRUE(c().lieTable(table) && c().ajoute());
        for (int i = 0; i < champs.size(); ++i)
            ASSERT_TRUE(c().ecritChamp(i, champs.at(i)));
        ASSERT_TRUE(c().enregistre());
    }
    // Counts the rows on the same connection the fills use. Linking the table replaces whatever
    // was linked before, so callers must not count on an earlier link.
    int lignes(const QString& table)
    {
        ouvre();
        EXPECT_TRUE(c().lieTable(table));
        return c().nombre();
    }

    // The error text is shown if the fill fails, and the result is returned as well so that a test
    // can stop with ASSERT_TRUE before it reads nodes that are not there. Only the test of a
    // missing base calls Remplit directly, since it expects the failure.
    bool remplit(const QString& recherche = QString(), const RecherchePaquets& paquets = {})
    {
        QString erreur;
        const bool ok = Remplit(p, base, recherche, paquets, &erreur);
        EXPECT_TRUE(ok) << erreur.toStdString();
        return ok;
    }
    const ModeleArbre& noeuds() const { return p.ArbreMedicaments.Noeuds; }
    QStringList textes() const
    {
        QStringList t;
        for (int i = 0; i < noeuds().nombre(); ++i)
            t << noeuds().noeud(i).Texte;
        return t;
    }
};

// A search that hands back the packs given and notes what it was asked.
struct RechercheEssai
{
    // Read at the moment of each call, so a test may set it before or after it takes the function.
    QList<PaquetVidal> paquets;
    int appels = 0;
    QString texte;
    QList<qint32> pages;
    QList<qint32> statuts;

    // The function holds a pointer to this object, which must outlive the fills that use it.
    // appels adds up over the calls, while texte, pages and statuts keep the last call only.
    RecherchePaquets fonction()
    {
        return [this](const QString& t, const QList<qint32>& pg, const QList<qint32>& st) {
            ++appels;
            texte = t;
            pages = pg;
            statuts = st;
            return paquets;
        };
    }
};

// One full page of distinct packs. The number is padded to 8 digits after "34009", so each code
// has 13: i = 0 gives 3400900300000 and i = 49 gives 3400900300343, with no leading zero for the
// tag to lose. Prices run from 1.5 upwards by 1.
QList<PaquetVidal> cinquantePaquets()
{
    QList<PaquetVidal> paquets;
    for (int i = 0; i < TaillePage; ++i)
        paquets.append({QStringLiteral("34009%1").arg(300000 + i * 7, 8, 10, QLatin1Char('0')), 1000 + i,
                        QStringLiteral("DOLIPRANE %1 mg, comprimé : B/8").arg(100 + i), 500 + i, 1.5f + i});
    return paquets;
}

} // namespace

// Eight rows go in and five show. The three blanks and the empty string are deleted by the fill,
// which leaves 6 rows; the null name is the sixth, kept in the table but given no node.
TEST(ArbreListePropre, NomsBlancsSupprimesNomsAbsentsPassesTriesClesDepuisP0)
{
    BaseArbre a(QStringLiteral("BIP"));
    const QString long150 =
        QStringLiteral("ACIDE ACÉTYLSALICYLIQUE/ASCORBIQUE L'EXEMPLE, comprimé effervescent sécable ") +
        QString(150 - 76, QLatin1Char('x'));
    // Guards the count of 76 used for the padding: if the prefix is edited, this fails before the
    // sort check does.
    ASSERT_EQ(long150.size(), 150);
    const qint32 zinc = a.medicament(QStringLiteral("zinc 15 mg"));
    a.medicament(QStringLiteral("   "));
    a.medicament(QVariant(QMetaType(QMetaType::QString)));
    const qint32 eph = a.medicament(QStringLiteral("éphédrine"));
    a.medicament(QStringLiteral("Amoxicilline 1 g"));
    a.medicament(long150);
    a.medicament(QStringLiteral("EPHEDRINE 2"));
    a.medicament(QString());

    // A search text has no effect on the own list: the five names come back whatever is passed.
    ASSERT_TRUE(a.remplit(QStringLiteral("ignoré dans la liste propre")));
    // French order, letter case aside: e before é at the first difference only.
    EXPECT_EQ(a.textes(),
              QStringList({long150, QStringLiteral("Amoxicilline 1 g"), QStringLiteral("éphédrine"),
                           QStringLiteral("EPHEDRINE 2"), QStringLiteral("zinc 15 mg")}));
    // The blank names left the table; the missing one stays, unseen.
    EXPECT_EQ(a.lignes(QStringLiteral("BddMed")), 6);
    // The checks through this reference come before the second fill, which puts new nodes in the
    // model.
    const NoeudArbre& premier = a.noeuds().noeud(2);
    EXPECT_EQ(premier.Tag, QVariant(eph));
    // The tag's type tells the sources apart: an int row key here, a string for the pharmacy and
    // the packs.
    EXPECT_EQ(premier.Tag.typeId(), QMetaType::Int);
    EXPECT_EQ(a.noeuds().noeud(4).Tag, QVariant(zinc));
    EXPECT_EQ(premier.Image, ImagePharmacie);
    EXPECT_EQ(premier.ImageChoisie, ImagePharmacieChoisie);

    // A second fill starts its keys again at P0.
    a.p.ArbreMedicaments.NoeudChoisi = 3;
    ASSERT_TRUE(a.remplit());
    for (int i = 0; i < a.noeuds().nombre(); ++i)
        EXPECT_EQ(a.noeuds().data(a.noeuds().index(i), ModeleArbre::RoleCle),
                  QVariant(QStringLiteral("P%1").arg(i)));
    // The 3 set before the fill is gone: a position in the old tree would point at some other drug
    // in the new one.
    EXPECT_EQ(a.p.ArbreMedicaments.NoeudChoisi, ArbreMedicaments::AucunNoeud);
}

// The pharmacy is not sorted: "Sirop maison" stays ahead of "Attelle" as in the table. Each title
// gets one blank in front, so a null title still makes a node, reading " ", and the node numbers
// keep step with the rows.
TEST(ArbrePharmacie, RechercheVideOuBlancheDonneLaPharmaciePersonnelleDansSonOrdre)
{
    for (const QString& recherche : {QString(), QStringLiteral("    ")}) {
        BaseArbre a;
        a.ligne(QStringLiteral("Biblio"), {QStringLiteral("Sirop maison"), QStringLiteral("1 c. à soupe")});
        a.ligne(QStringLiteral("Biblio"), {QVariant(QMetaType(QMetaType::QString)), QString()});
        a.ligne(QStringLiteral("Biblio"), {QStringLiteral("Attelle"), QString()});
        RechercheEssai r;
        ASSERT_TRUE(a.remplit(recherche, r.fonction()));
        // A search function was supplied, yet four blanks count as no search, so it must not be
        // called.
        EXPECT_EQ(r.appels, 0);
        EXPECT_EQ(a.textes(), QStringList({" Sirop maison", " ", " Attelle"}));
        // Pharmacy entries carry the fixed text "1" instead of a key, which is why a click has to
        // find the row again by its title.
        EXPECT_EQ(a.noeuds().noeud(2).Tag, QVariant(QStringLiteral("1")));
        EXPECT_EQ(a.noeuds().data(a.noeuds().index(2), ModeleArbre::RoleCle), QVariant(QStringLiteral("P2")));
        EXPECT_EQ(a.noeuds().noeud(0).Image, ImagePharmacie);
    }
}

// The filter is turned into a list of page codes for the search. The last two cases, 0 and 65, are
// none of the three known filters: they give an empty list, and the search is still made once.
TEST(ArbreVidal, CinquanteConditionnementsAvecLesCodesDuFiltreEtLeTexteRogne)
{
    struct Cas
    {
        int filtre;
        QList<qint32> pages;
    } cas[] = {
        {PagesVidal, {0, 1, 6}},
        {PagesSaumon, {1, 3, 4, 5, 6, 7}},
        {PagesToutes, {0, 1, 3, 4, 5, 6, 7}},
        {0, {}},
        {65, {}},
    };
    // A new base and a new search object for each case, so appels starts again at 0.
    for (const Cas& c : cas) {
        BaseArbre a;
        a.p.FiltrePages = c.filtre;
        RechercheEssai r;
        r.paquets = cinquantePaquets();
        ASSERT_TRUE(a.remplit(QStringLiteral("  dol  "), r.fonction()));
        EXPECT_EQ(r.appels, 1);
        // Trimmed, case kept.
        EXPECT_EQ(r.texte, QStringLiteral("dol"));
        EXPECT_EQ(r.pages, c.pages) << c.filtre;
        // The statuses asked for do not depend on the page filter.
        EXPECT_EQ(r.statuts, QList<qint32>({0, 3, 5}));
        ASSERT_EQ(a.noeuds().nombre(), 50);
        EXPECT_EQ(ModeleArbre::cle(49), QStringLiteral("P49"));
        EXPECT_EQ(a.noeuds().noeud(49).Texte, QStringLiteral("DOLIPRANE 149 mg, comprimé : B/8"));
        // The order is code, pack, product, price, with a decimal comma. For i = 0 that is
        // 3400900300000, 1000, 500 and 1.5.
        EXPECT_EQ(a.noeuds().noeud(0).Tag, QVariant(QStringLiteral("3400900300000/1000/500/1,5")));
        EXPECT_EQ(a.noeuds().noeud(0).Image, ImagePaquet);
        EXPECT_EQ(a.noeuds().noeud(0).ImageChoisie, ImagePaquetChoisi);
    }
}

// Both conditions are needed, and the option is compared with 1 exactly: with 2 the pack stays
// plain although its row exists.
TEST(ArbreVidal, ReliefSeulementAvecReliefUtilisesUnEtUneLigneMedUtile)
{
    struct Cas
    {
        int relief;
        bool ligne;
        bool gras;
    } cas[] = {{1, true, true}, {1, false, false}, {0, true, false}, {2, true, false}};
    for (const Cas& c : cas) {
        BaseArbre a;
        a.p.Options.ReliefUtilises = static_cast<quint8>(c.relief);
        // Written by an add in its normal form; the pack comes with a leading zero.
        if (c.ligne)
            a.ligne(QStringLiteral("MedUtile"), {QStringLiteral("3400912345678")});
        RechercheEssai r;
        r.paquets = {{QStringLiteral("03400912345678"), 7, QStringLiteral("ASPIRINE"), 70, 2.5f},
                     {QStringLiteral("3400999999999"), 8, QStringLiteral("AUTRE"), 80, 3}};
        ASSERT_TRUE(a.remplit(QStringLiteral("ASP"), r.fonction()));
        const NoeudArbre& n = a.noeuds().noeud(0);
        // The pack's 03400912345678 loses its zero before it is looked up, so it meets the row
        // 3400912345678. The tag checked below carries the same shortened code.
        EXPECT_EQ(n.Gras, c.gras) << c.relief << c.ligne;
        EXPECT_EQ(n.Couleur, c.gras ? QColor(3, 75, 162) : QColor());
        EXPECT_EQ(n.Fond, c.gras ? QColor(249, 237, 160) : QColor());
        EXPECT_FALSE(a.noeuds().noeud(1).Gras);
        EXPECT_EQ(n.Tag, QVariant(QStringLiteral("3400912345678/7/70/2,5")));
    }
}

// The packs already prescribed are read once and kept: the mark still
// follows every change of MedUtile, made by this program, by another
// connection to the file (another workstation), or in another working base.
TEST(ArbreVidal, LaMarqueSuitChaqueChangementDeMedUtile)
{
    BaseArbre a;
    a.p.Options.ReliefUtilises = 1;
    RechercheEssai r;
    // Codes as the search gives them; rows as written by the adds, or
    // otherwise: with a leading zero, a blank, in other letters.
    r.paquets = {{QStringLiteral("03400912345678"), 1, QStringLiteral("A"), 1, 1},
                 {QStringLiteral("340094"), 2, QStringLiteral("B"), 2, 2},
                 {QStringLiteral("ABC"), 3, QStringLiteral("C"), 3, 3},
                 {QStringLiteral("abc"), 4, QStringLiteral("D"), 4, 4},
                 {QStringLiteral("340 095"), 5, QStringLiteral("E"), 5, 5},
                 {QStringLiteral("34'0\"093"), 6, QStringLiteral("F"), 6, 6}};
    // Fills the tree again and gives one character per pack, in the order of r.paquets: x for
    // marked, a point for plain. Going through a whole fill each time is what shows whether the
    // kept set of codes was brought up to date.
    const auto marques = [&]() {
        QString m;
        EXPECT_TRUE(a.remplit(QStringLiteral("X"), r.fonction()));
        for (int i = 0; i < a.noeuds().nombre(); ++i)
            m += a.noeuds().noeud(i).Gras ? QLatin1Char('x') : QLatin1Char('.');
        return m;
    };
    EXPECT_EQ(marques(), QStringLiteral("......"));
    // The pack's code is normalised but the row is compared as it stands. So "0340094" does not
    // mark 340094, "3400 95" does not mark "340 095", and "abc" marks D but not C. The quotes in
    // the last code must get through as plain characters.
    for (const char* cip : {"0340094", "abc", "3400 95", "34'0\"093"})
        a.ligne(QStringLiteral("MedUtile"), {QString::fromLatin1(cip)});
    EXPECT_EQ(marques(), QStringLiteral("...x.x"));

    // This program: the add of a line, the removal of the mark.
    ASSERT_TRUE(TablesMedicaments::ajouteMedUtile(a.base, QStringLiteral("3400912345678")));
    // Written in normal form, this row marks B, which the row "0340094" could not do.
    ASSERT_TRUE(TablesMedicaments::ajouteMedUtile(a.base, QStringLiteral("340094")));
    EXPECT_EQ(marques(), QStringLiteral("xx.x.x"));
    bool retire = false;
    ASSERT_TRUE(TablesMedicaments::retireMedUtile(a.base, QStringLiteral("abc"), retire) && retire);
    EXPECT_EQ(marques(), QStringLiteral("xx...x"));

    // Another connection to the same file, adding then deleting.
    {
        // A second connection, opened while a.base is still in use. Its changes go through none of
        // the TablesMedicaments functions, so the next fill has to notice them from the file
        // itself.
        BaseDonnees autre;
        ASSERT_TRUE(autre.ouvre(a.dossier.fichier(QStringLiteral("Medoc.mdb"))));
        ASSERT_TRUE(autre.lieTable(QStringLiteral("MedUtile")) && autre.ajoute() &&
                    autre.ecritChamp(0, QStringLiteral("abc")) && autre.enregistre());
        EXPECT_EQ(marques(), QStringLiteral("xx.x.x"));
        // The query narrows the link to the one code, so the deletion touches that row and leaves
        // the others marked.
        ASSERT_TRUE(autre.lieRequete(QStringLiteral("MedUtile"), QStringLiteral("CIP"),
                                     QStringLiteral("3400912345678")) &&
                    autre.supprime());
        EXPECT_EQ(marques(), QStringLiteral(".x.x.x"));
    }

    // Another working base: its own rows.
    BaseArbre ailleurs;
    ailleurs.ligne(QStringLiteral("MedUtile"), {QStringLiteral("3400912345678")});
    // Only the path changes; a.base is the same object. The fill must both move to the other file
    // and drop the codes kept from the first one, so F loses its mark and A alone has one.
    a.p.Chemins.RepBase = ailleurs.dossier.chemin();
    EXPECT_EQ(marques(), QStringLiteral("x....."));
}

// Finding nothing and having no search function at all are both a successful fill with no nodes,
// unlike a base that cannot be opened.
TEST(ArbreVidal, RechercheSansResultatOuSansApiDonneUnArbreVideSansMessage)
{
    BaseArbre a;
    RechercheEssai r;
    ASSERT_TRUE(a.remplit(QStringLiteral("ZZZ"), r.fonction()));
    EXPECT_EQ(a.noeuds().nombre(), 0);
    ASSERT_TRUE(a.remplit(QStringLiteral("ZZZ"), {}));
    EXPECT_EQ(a.noeuds().nombre(), 0);
}

// The tree is filled with one node first, so that the final count of 0 shows a failed fill empties
// it and does not leave drugs from the earlier base on view.
TEST(Arbre, BaseIntrouvableArbreVide)
{
    BaseArbre a(QStringLiteral("BIP"));
    a.medicament(QStringLiteral("DOLIPRANE"));
    ASSERT_TRUE(a.remplit());
    ASSERT_EQ(a.noeuds().nombre(), 1);
    a.base.ferme();
    a.p.Chemins.RepBase = a.dossier.fichier(QStringLiteral("absent"));
    QString erreur;
    EXPECT_FALSE(Remplit(a.p, a.base, QString(), {}, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(a.noeuds().nombre(), 0);
}

// A numeric code is trimmed and loses its leading zeros, "000" becoming "0", while an empty code
// stays empty. The price is written with the float's short digits, a decimal comma and no
// thousands separator: 12.35f gives 12,35 and not 12,3500003..., and 10 gives 10.
TEST(TagNoeud, CipEnNombrePrixAVirgule)
{
    struct Cas
    {
        const char* cip;
        qint32 paquet;
        qint32 produit;
        float prix;
        const char* tag;
    } cas[] = {
        {"3400930000001", 55, 12345, 2.5f, "3400930000001/55/12345/2,5"},
        {"0340093", 1, 2, 12.35f, "340093/1/2/12,35"},
        {" 3400930000001 ", 1, 2, 10, "3400930000001/1/2/10"},
        {"3400930", -1, -2147483647 - 1, 0, "3400930/-1/-2147483648/0"},
        {"000", 1, 2, 0.1f, "0/1/2/0,1"},
        {"", 1, 2, 1234.567f, "/1/2/1234,567"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TagNoeud(c.cip, c.paquet, c.produit, c.prix), QString::fromUtf8(c.tag)) << c.cip;
}

// The text searched for is trimmed but the node's is not, so "att" misses " Attelle" and "a" goes
// on to "A_B*C". The characters %, _ and * stand for themselves: "10_" does not match "100%
// COTON". Case is ignored, accents are not: "éff" finds "Éfferalgan" and "eff" finds nothing.
// Empty text gives the first node, no match gives -1.
TEST(ChercheNoeud, PremierNoeudQuiCommenceParLeTexteSansEgardALaCasse)
{
    ModeleArbre m;
    ListeNoeuds n;
    for (const char* t : {" Attelle", "DOLIPRANE 1000", "doliprane 500", "100% COTON", "A_B*C", "Éfferalgan"})
        n.push_back({QString::fromUtf8(t), 2, 4, 1, false, {}, {}});
    m.remplace(std::move(n));
    struct Cas
    {
        const char* texte;
        int index;
    } cas[] = {
        {"", 0},
        {"dolip", 1},
        {"DOLIPRANE 5", 2},
        {" doliprane 500 ", 2},
        {"att", -1},
        {"a", 4},
        {"100%", 3},
        {"10_", -1},
        {"A_B*", 4},
        {"A%", -1},
        {"éff", 5},
        {"eff", -1},
        {"ZZZ", -1},
        {"DOLIPRANE 1000 et plus", -1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(chercheNoeud(m, QString::fromUtf8(c.texte)), c.index) << c.texte;
}

TEST(ClicNoeud, LesBoitesSeRemplissentSelonLaSource)
{
    // A pack: its tag split, the default posology by its CIP.
    {
        BaseArbre a;
        a.ligne(QStringLiteral("Vidal"), {QStringLiteral("3400912345678"), QStringLiteral("2 cp le soir")});
        RechercheEssai r;
        r.paquets = {{QStringLiteral("03400912345678"), 7, QStringLiteral("  ASPIRINE 500 "), 70, 2.5f}};
        ASSERT_TRUE(a.remplit(QStringLiteral("ASP"), r.fonction()));
        // With dci true the name box is left alone, but the posology is still filled and the pack
        // still becomes the chosen one.
        for (const bool dci : {false, true}) {
            ChoixNoeud choix;
            ASSERT_TRUE(ClicNoeud(a.p, a.base, 0, dci, choix));
            EXPECT_TRUE(choix.paquet);
            EXPECT_EQ(choix.changeNom, !dci);
            EXPECT_EQ(choix.TxtMedoc, dci ? QString() : QStringLiteral("ASPIRINE 500"));
            EXPECT_EQ(choix.TxtPoso, QStringLiteral("2 cp le soir"));
            // ChampsTag is the tag split at its slashes: code, pack, product, price. The code has
            // already lost its leading zero, which is how it finds the row in Vidal.
            EXPECT_EQ(a.p.ArbreMedicaments.ChampsTag, QStringList({"3400912345678", "7", "70", "2,5"}));
            // The chosen node is stored as its index plus one, so node 0 reads 1.
            EXPECT_EQ(a.p.ArbreMedicaments.NoeudChoisi, 1);
        }
    }
    // A personal-pharmacy entry: by its title, letter case aside; ChampsTag untouched.
    {
        BaseArbre a;
        a.ligne(QStringLiteral("Biblio"), {QStringLiteral("Sirop maison"), QStringLiteral("1 c. à soupe")});
        a.ligne(QStringLiteral("Biblio"),
                {QStringLiteral("Attelle"), QVariant(QMetaType(QMetaType::QString))});
        ASSERT_TRUE(a.remplit());
        // Marker values, to show that a pharmacy click does not write over the fields of the last
        // pack.
        a.p.ArbreMedicaments.ChampsTag = {"1", "2", "3", "4"};
        a.p.OrdonnanceEnCours.ModeChoix = 2;
        ChoixNoeud choix;
        // Unlike a pack, a pharmacy entry changes the name even with dci true. The title is given
        // without the blank the tree puts before it.
        ASSERT_TRUE(ClicNoeud(a.p, a.base, 0, true, choix));
        EXPECT_TRUE(choix.pharmacie);
        EXPECT_TRUE(choix.changeNom);
        EXPECT_EQ(choix.TxtMedoc, QStringLiteral("Sirop maison"));
        EXPECT_EQ(choix.TxtPoso, QStringLiteral("1 c. à soupe"));
        // The click also ends a pending mode: the 2 set above is back to 0.
        EXPECT_EQ(a.p.OrdonnanceEnCours.ModeChoix, 0);
        EXPECT_EQ(a.p.ArbreMedicaments.ChampsTag, QStringList({"1", "2", "3", "4"}));
        ASSERT_TRUE(ClicNoeud(a.p, a.base, 1, false, choix));
        EXPECT_EQ(choix.TxtPoso, QString(""));
        // A null posology must come out empty but not null, hence a check that plain equality
        // would not make.
        EXPECT_FALSE(choix.TxtPoso.isNull());
        EXPECT_EQ(a.p.ArbreMedicaments.NoeudChoisi, 2);
    }
    // The own list: by num; a missing posology reads as empty; a row gone
    // leaves the boxes as they were.
    {
        BaseArbre a(QStringLiteral("BIP"));
        const qint32 num =
            a.medicament(QStringLiteral("DOLIPRANE 1000"), QVariant(QMetaType(QMetaType::QString)));
        a.medicament(QStringLiteral("ASPIRINE"), QStringLiteral("1 sachet"));
        ASSERT_TRUE(a.remplit());
        ChoixNoeud choix;
        // Node 0 is the drug added second, because the tree is sorted: the click must go by the
        // key in the tag, not by the row's position.
        ASSERT_TRUE(ClicNoeud(a.p, a.base, 0, false, choix));
        EXPECT_EQ(choix.TxtMedoc, QStringLiteral("ASPIRINE"));
        EXPECT_EQ(choix.TxtPoso, QStringLiteral("1 sachet"));
        EXPECT_FALSE(choix.paquet || choix.pharmacie);
        ASSERT_TRUE(ClicNoeud(a.p, a.base, 1, false, choix));
        EXPECT_TRUE(choix.changeNom && choix.changePoso);
        EXPECT_EQ(choix.TxtPoso, QString(""));
        bool trouve = false;
        ASSERT_TRUE(TablesMedicaments::supprimeMedicamentPropre(a.base, num, trouve));
        // The tree was not filled again, so node 1 still stands for the deleted row. The click
        // succeeds but clears both flags, which tells the caller to change nothing.
        ASSERT_TRUE(ClicNoeud(a.p, a.base, 1, false, choix));
        EXPECT_FALSE(choix.changeNom || choix.changePoso);
    }
}

// Index 99 is stored as 100, which must not be confused with the value meaning no node. The names
// are padded to three digits so that the sorted order is the numeric one.
TEST(NoeudChoisi, LeCentiemeNoeudCompteCommeUnNoeudChoisi)
{
    BaseArbre a(QStringLiteral("BIP"));
    a.ouvre();
    for (int i = 0; i < 101; ++i)
        a.medicament(QStringLiteral("MED %1").arg(i, 3, 10, QLatin1Char('0')));
    ASSERT_TRUE(a.remplit());
    ChoixNoeud choix;
    ASSERT_TRUE(ClicNoeud(a.p, a.base, 99, false, choix));
    EXPECT_EQ(a.p.ArbreMedicaments.NoeudChoisi, 100);
    EXPECT_NE(a.p.ArbreMedicaments.NoeudChoisi, ArbreMedicaments::AucunNoeud);
    // There is no prescription page in this test, so the hook gives a null pointer.
    a.p.PageOrdo = [] { return static_cast<PageOrdonnance*>(nullptr); };
    EffaceOrdonnance(a.p);
    EXPECT_EQ(a.p.ArbreMedicaments.NoeudChoisi, ArbreMedicaments::AucunNoeud);
}

TEST(RetireMarque, LaLigneMedUtilePartEtLeNoeudRedevientSimple)
{
    BaseArbre a;
    a.p.Options.ReliefUtilises = 1;
    a.ligne(QStringLiteral("MedUtile"), {QStringLiteral("3400912345678")});
    RechercheEssai r;
    r.paquets = {{QStringLiteral("03400912345678"), 7, QStringLiteral("ASPIRINE"), 70, 2.5f}};
    ASSERT_TRUE(a.remplit(QStringLiteral("ASP"), r.fonction()));
    ASSERT_TRUE(a.noeuds().noeud(0).Gras);
    ChoixNoeud choix;
    // RetireMarque is given no node: it works from what this click leaves in the Programme.
    ASSERT_TRUE(ClicNoeud(a.p, a.base, 0, false, choix));

    EXPECT_TRUE(RetireMarque(a.p, a.base));
    EXPECT_EQ(a.lignes(QStringLiteral("MedUtile")), 0);
    const NoeudArbre& n = a.noeuds().noeud(0);
    EXPECT_FALSE(n.Gras);
    // After a removal the colours are explicit black on white, whereas a pack that was plain from
    // the fill has default, invalid ones.
    EXPECT_EQ(n.Couleur, QColor(0, 0, 0));
    EXPECT_EQ(n.Fond, QColor(255, 255, 255));
    // Nothing left to remove.
    EXPECT_FALSE(RetireMarque(a.p, a.base));
}

// The row keeps its key when its name changes: BETA becomes ZETA, moves from second to last, and
// its node still carries b. "ALPHA" and "alpha" differ by case alone and both keep a node.
TEST(ArbreListePropre, UnNomChangeEntreDeuxRemplissagesEstTrieASaNouvellePlace)
{
    BaseArbre a(QStringLiteral("BIP"));
    const qint32 b = a.medicament(QStringLiteral("BETA"));
    a.medicament(QStringLiteral("ALPHA"));
    a.medicament(QStringLiteral("GAMMA"));
    ASSERT_TRUE(a.remplit());
    ASSERT_EQ(a.textes(), QStringList({"ALPHA", "BETA", "GAMMA"}));
    bool trouve = false;
    bool change = false;
    ASSERT_TRUE(TablesMedicaments::modifieMedicamentPropre(a.base, b, QStringLiteral("ZETA"), QString(),
                                                           trouve, change));
    ASSERT_TRUE(a.remplit());
    EXPECT_EQ(a.textes(), QStringList({"ALPHA", "GAMMA", "ZETA"}));
    a.medicament(QStringLiteral("alpha"));
    ASSERT_TRUE(a.remplit());
    EXPECT_EQ(a.textes(), QStringList({"ALPHA", "alpha", "GAMMA", "ZETA"}));
    EXPECT_EQ(a.noeuds().noeud(3).Tag, QVariant(b));
}

TEST(ArbreListePropre, ChaqueRemplissageSuitLaTableMemeQuandLesNomsRestentLesMemes)
{
    BaseArbre a(QStringLiteral("BIP"));
    a.medicament(QStringLiteral("BETA"));
    const qint32 alpha = a.medicament(QStringLiteral("ALPHA"));
    // The blanks around the name are kept and count in the order, which puts it before ALPHA.
    const qint32 gamma = a.medicament(QStringLiteral(" GAMMA "));
    ASSERT_TRUE(a.remplit());
    ASSERT_EQ(a.textes(), QStringList({" GAMMA ", "ALPHA", "BETA"}));

    // A node taken out of the tree alone, and a blank name added: the next
    // fill shows every named row again and still deletes the blank one.
    a.p.ArbreMedicaments.Noeuds.retire(0);
    a.medicament(QStringLiteral("  "));
    ASSERT_TRUE(a.remplit());
    EXPECT_EQ(a.textes(), QStringList({" GAMMA ", "ALPHA", "BETA"}));
    EXPECT_EQ(a.noeuds().noeud(0).Tag, QVariant(gamma));
    EXPECT_EQ(a.lignes(QStringLiteral("BddMed")), 3);

    // The same name under a new key: the node carries the new key.
    bool trouve = false;
    // The row is deleted and added again under the same name, so the list of names is the same as
    // at the last fill. A fill that compared names alone would leave the deleted row's key in the
    // node.
    ASSERT_TRUE(TablesMedicaments::supprimeMedicamentPropre(a.base, alpha, trouve));
    const qint32 nouvelAlpha = a.medicament(QStringLiteral("ALPHA"));
    ASSERT_TRUE(a.remplit());
    EXPECT_EQ(a.textes(), QStringList({" GAMMA ", "ALPHA", "BETA"}));
    EXPECT_EQ(a.noeuds().noeud(1).Tag, QVariant(nouvelAlpha));
}
