// The drug database libraries as the binding reaches them: searches, codes,
// texts, bad handles, and the handle count.
#include "catalogue/EnveloppesVidal.h"
#include "catalogue/LiaisonVidal.h"
#include "catalogue/RequetesVidal.h"
#include "tests/catalogue/FixtureVidal.h"

#include <gtest/gtest.h>

using namespace EnveloppesVidal;

namespace {

struct PaquetLu
{
    QString cip;
    qint32 id = 0;
    QString nom;
    qint32 produit = 0;
    float prix = 0;
};

// A search as the drug tree runs it, every handle released.
QList<PaquetLu> cherche(LiaisonVidal& l, const QString& texte, const QList<qint32>& pages,
                        const QList<qint32>& marches = {0, 3, 5}, qint32 page = 1, qint32 taille = 50,
                        qint32* total = nullptr)
{
    QList<PaquetLu> lus;
    const qint32 resultat =
        PackServiceSearchByNameWithPagedResult(l, l.ApiVidal, texte, pages, marches, page, taille);
    if (total)
        *total = PagedResultPackGetRowCount(l, resultat);
    const qint32 liste = PagedResultPackGetResult(l, resultat);
    for (qint32 i = 0; i < PackListGetCount(l, liste); ++i) {
        const qint32 paquet = PackListGetItem(l, liste, i);
        lus.append({PackGetCip(l, paquet), PackGetId(l, paquet), PackGetName(l, paquet),
                    PackGetProductId(l, paquet), PackGetPublicPrice(l, paquet)});
        PackRelease(l, paquet);
    }
    PackListRelease(l, liste);
    PagedResultPackRelease(l, resultat);
    return lus;
}

} // namespace

TEST(RemplacantVidal, RechercheParNomSelonLesCodesEtLesPages)
{
    FixtureVidal f;
    ASSERT_TRUE(f.demarre());
    LiaisonVidal& l = f.p.LiaisonVidal;
    const int avant = f.handlesVivants();

    // Typed letters come as capitals; lower case plain letters match too.
    const QList<PaquetLu> doli = cherche(l, "doli", {});
    ASSERT_EQ(doli.size(), 2);
    EXPECT_EQ(doli[0].nom, "DOLIPRANE 500 mg, comprimé - 10 plaquette(s) thermoformée(s) papier aluminium "
                           "polyéthylène de 10 comprimé(s)");
    EXPECT_EQ(doli[1].cip, "3400932320189");
    EXPECT_EQ(doli[1].id, 3232018);
    EXPECT_EQ(doli[1].produit, 63368332);
    EXPECT_FLOAT_EQ(doli[1].prix, 2.09f);
    EXPECT_FLOAT_EQ(doli[0].prix, 0.0f) << "a pack without price reads 0";

    struct Cas
    {
        const char* texte;
        QList<qint32> pages;
        QList<qint32> marches;
        int attendus;
    };
    for (const Cas& c : {
             Cas{"ZOCOR", {0, 1, 6}, {0, 3, 5}, 0}, // page code 2: no filter of the window asks for it
             Cas{"ZOCOR", {}, {0, 3, 5}, 2},        // an empty list filters nothing
             Cas{"CLARITHROMYCINE TEVA", {}, {0, 3, 5}, 0}, // its packs are off the market (codes 1 and 2)
             Cas{"CLARITHROMYCINE TEVA", {}, {}, 3},
             Cas{"SIMVASTATINE", {0, 1, 6}, {0, 3, 5}, 22},
             Cas{"XYZ", {}, {}, 0},
         })
        EXPECT_EQ(cherche(l, c.texte, c.pages, c.marches).size(), c.attendus) << c.texte;

    // Pages of 10: the row count holds every page, the last page the rest.
    qint32 total = 0;
    const auto page1 = cherche(l, "SIMVASTATINE", {}, {}, 1, 10, &total);
    const auto page4 = cherche(l, "SIMVASTATINE", {}, {}, 4, 10);
    EXPECT_EQ(total, 35);
    EXPECT_EQ(page1.size(), 10);
    EXPECT_EQ(page4.size(), 5);
    EXPECT_NE(page1[0].id, page4[0].id);

    EXPECT_EQ(f.handlesVivants(), avant) << "every handle of the searches was released";
    EXPECT_EQ(f.liberationsInconnues(), 0);
}

TEST(RemplacantVidal, PaquetParCodeCip)
{
    FixtureVidal f;
    ASSERT_TRUE(f.demarre());
    LiaisonVidal& l = f.p.LiaisonVidal;
    struct Cas
    {
        const char* cip;
        qint32 produit;
    };
    for (const Cas& c : {
             Cas{"3400936766891", 67037301}, // ZOCOR 20 mg, 28 tablets
             Cas{"3676689", 67037301},       // the same by its 7-digit code
             Cas{"0400930075210", 69094525}, // a code that begins with a zero
             Cas{"400930075210", 69094525},  // ... as the drug tree writes it back, as a number
             Cas{" 3400936766891 ", 67037301},
             Cas{"3400999999999", 0},
             Cas{"", 0},
             Cas{"34009367668A1", 0},
         })
        EXPECT_EQ(ProduitParCip(l, c.cip), c.produit) << c.cip;
    EXPECT_EQ(f.handlesVivants(), 1) << "only the API handle is left";
}

// Handles of 0, released, or of another kind: a plain answer, no crash; a
// release of such a handle is counted by the stand-in and does nothing.
TEST(RemplacantVidal, HandlesNulsLiberesOuDUnAutreGenre)
{
    FixtureVidal f;
    ASSERT_TRUE(f.demarre());
    LiaisonVidal& l = f.p.LiaisonVidal;
    const qint32 paquet = PackServiceSearchByCip(l, l.ApiVidal, "3400936766891");
    ASSERT_NE(paquet, 0);
    const qint32 liste = PackServiceSearchByProductId(l, l.ApiVidal, 67037301);
    EXPECT_EQ(PackListGetCount(l, liste), 2);
    EXPECT_EQ(PackListGetItem(l, liste, 2), 0) << "past the end";
    EXPECT_EQ(PackListGetItem(l, liste, -1), 0);
    EXPECT_EQ(PackGetName(l, liste), "") << "a list is no pack";
    EXPECT_EQ(DocumentListGetCount(l, liste), 0) << "nor a document list";
    PackListRelease(l, liste);
    EXPECT_EQ(PackListGetCount(l, liste), 0) << "released";
    EXPECT_EQ(PackGetName(l, 0), "");
    EXPECT_EQ(PackGetProductId(l, 0), 0);
    EXPECT_EQ(PackGetPublicPrice(l, 0), 0.0f);
    EXPECT_EQ(CommonNameGroupServiceSearchByProductId(l, 0, 67037301), 0) << "no API handle";

    for (auto release :
         {PackListRelease, PackRelease, DocumentRelease, ProductListRelease, InteractionResultRelease})
        release(l, 0);
    EXPECT_EQ(f.liberationsInconnues(), 0) << "0 is accepted by every release";
    PackListRelease(l, liste);
    DocumentRelease(l, paquet);
    EXPECT_EQ(f.liberationsInconnues(), 2);
    EXPECT_EQ(PackGetName(l, paquet).left(8), "ZOCOR 20")
        << "a release of the wrong kind leaves the pack alive";
    PackRelease(l, paquet);
    EXPECT_EQ(f.handlesVivants(), 1);
}

// Texts cross in the Western code page both ways, whether or not the library
// has CopyStringN2.
TEST(RemplacantVidal, TextesAvecEtSansCopyStringN2)
{
    for (const auto api : {FixtureVidal::Api::Complete, FixtureVidal::Api::Minimale}) {
        FixtureVidal f({}, api);
        ASSERT_TRUE(f.demarre());
        LiaisonVidal& l = f.p.LiaisonVidal;
        EXPECT_EQ(l.fonctionApi("CopyStringN2") != nullptr, api == FixtureVidal::Api::Complete);
        const auto lus =
            cherche(l, "KARDEGIC 75 mg, poudre pour solution buvable en sachet-dose - 30 sachet(s)", {});
        ASSERT_EQ(lus.size(), 1);
        EXPECT_EQ(lus[0].nom,
                  "KARDEGIC 75 mg, poudre pour solution buvable en sachet-dose - 30 sachet(s)-dose(s) "
                  "papier aluminium polyéthylène de 153,45 mg");
        EXPECT_EQ(cherche(l, "COUMADINE 2 mg, comprimé sécable", {}).size(), 1) << "an accented search text";
        EXPECT_EQ(CopieChaineApi(l, ""), "");
        EXPECT_EQ(CopieChaineApi(l, nullptr), "");
        EXPECT_EQ(CopieChaineApi(l, "d\xe9j\xe0 \x80"), QStringLiteral("déjà €"));
    }
}

TEST(RemplacantVidal, SansBibliothequeChargeeLesEnveloppesNeRendentRien)
{
    LiaisonVidal l;
    EXPECT_EQ(PackServiceSearchByCip(l, 1, "3400936766891"), 0);
    EXPECT_EQ(PackGetName(l, 5), "");
    EXPECT_EQ(CopieChaineApi(l, "texte"), "");
    PackRelease(l, 5);
}

TEST(RemplacantVidal, DatesDepuisLEpoque)
{
    struct Cas
    {
        qint64 secondes;
        const char* attendu;
    };
    for (const Cas& c : {
             Cas{0, "1970-01-01 00:00:00"}, Cas{-1, "1969-12-31 23:59:59"},
             Cas{2066774400, "2035-06-30 00:00:00"},
             Cas{4294967296LL, "2106-02-07 06:28:16"}, // past 32 bits: all 64 are used
         })
        EXPECT_EQ(DateDepuisEpoque(c.secondes).toString("yyyy-MM-dd HH:mm:ss"), c.attendu) << c.secondes;
}
