// The start of the drug database API: its window, its texts and waits, and
// what is left loaded after each outcome.
#include "app/ChargeVidal.h"
#include "catalogue/DemarrageVidal.h"
#include "catalogue/LiaisonVidal.h"
#include "tests/catalogue/FixtureVidal.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The journal records this text with its "\r\n" as the program sends it; the window tests see the
// same text with a plain "\n".
const QString attente =
    QStringLiteral("\r\n Initialisation de la pharmacie Vidal en cours ... veuillez patienter");

// Each of the eight steps waits 1000 ms and then writes the waiting text again: 16 journal entries
// for 8000 ms of waits.
QStringList etapes()
{
    QStringList e;
    for (int i = 0; i < 8; ++i)
        e << "attend 1000"
          << "texte " + attente;
    return e;
}

// The status replaces %1, so echec(14) reads "Retour init = 14" before the arrow. Blanks and line
// breaks count, because journal entries are compared as whole strings.
QString echec(int statut)
{
    return QStringLiteral("texte \r\n\r\nRetour init = %1   =>  Echec initialisation").arg(statut);
}

} // namespace

TEST(DemarrageVidal, DemarrageReussiSynchroneOuAsynchrone)
{
    // Both variants must leave the same journal: 3 opening entries, 16 from etapes() and 3 closing
    // ones. There is no "attend 100" among them, so a start that is ready at once costs no poll
    // wait.
    for (const auto api : {FixtureVidal::Api::Minimale, FixtureVidal::Api::Complete}) {
        FixtureVidal g({}, api);
        ASSERT_TRUE(g.demarre());
        const LiaisonVidal& l = g.p.LiaisonVidal;
        // Without an asynchronous start the bar runs before the blocking
        // start; with it, the same steps come first, then the polls.
        QStringList attendu = {"texte " + attente, "barre", "affiche"};
        attendu << etapes();
        attendu << "texte Pharmacie initialisée\r\nDate d'expiration = 30/06/2035"
                << "attend 3000"
                << "ferme";
        EXPECT_EQ(g.journal, attendu);
        // VidalDemarre tells that a start was tried, not that it worked: the failure cases below
        // expect 1 too. Success shows in the modules still loaded and in TypeBase "TVS".
        EXPECT_EQ(l.VidalDemarre, 1);
        EXPECT_EQ(l.StatutVidal, 0);
        EXPECT_EQ(l.VersionApiVidal, "2024.1 (remplacement)");
        EXPECT_EQ(l.DateFinBase, "30/06/2035");
        EXPECT_NE(l.ModuleApiVidal, nullptr);
        EXPECT_NE(l.ModuleHelperVidal, nullptr);
        EXPECT_EQ(g.handlesVivants(), 1);
        EXPECT_EQ(g.p.BasePharmacie.TypeBase, "TVS");

        // Once per run, whatever came of it.
        g.journal.clear();
        DemarrageVidal::InitPharmacieVidal(g.p);
        EXPECT_TRUE(g.journal.isEmpty());
        EXPECT_EQ(g.handlesVivants(), 1);
    }
}

// Every way the start can fail: the window's texts and waits, then nothing
// of the libraries left, the own list for the rest of the run, and no second
// start.
TEST(DemarrageVidal, ChaqueEchecDonneSonTexteSesAttentesEtLibereTout)
{
    struct Cas
    {
        const char* nom;
        // Lines handed to the fixture's regle() before the start; empty when the failure comes
        // from elsewhere.
        QByteArray reglages;
        bool sansHelper;
        QStringList journal;
    };
    // The 19 entries common to the cases that fail after the progress steps.
    const QStringList avantPolls = QStringList{"texte " + attente, "barre", "affiche"} + etapes();
    QStringList bloque = avantPolls;
    // A start that never ends is polled 600 times at 100 ms, so it is given up after 60 seconds
    // with status 14.
    for (int i = 0; i < 600; ++i)
        bloque << "attend 100";
    bloque << echec(14) << "sans barre"
           << "attend 3000"
           << "ferme";
    // These two failures come before the progress bar, so their journals have no "barre". Each
    // shows its own text first, then the line with the status: 21 after a 2000 ms wait, 16 without
    // one.
    const QString nonInstallee = QStringLiteral("texte \r\n\r\nPharmacie non installée");
    const QString nonChargee = QStringLiteral("texte \r\n\r\nvidalapi dll ne peut être chargée !");
    for (const Cas& c : {
             Cas{"product not installed",
                 "installes = 1\n",
                 false,
                 {nonInstallee, "sans barre", "affiche", "attend 2000", echec(21), "sans barre",
                  "attend 3000", "ferme"}},
             Cas{"API library not loadable",
                 "chemin_api = /nulle/part/libvidalapi.so\n",
                 false,
                 {nonChargee, "sans barre", "affiche", echec(16), "sans barre", "attend 3000", "ferme"}},
             Cas{"no helper", "", true, {echec(15), "sans barre", "attend 3000", "ferme"}},
             Cas{"start fails", "demarrage = echec\n", false,
                 QStringList{"texte " + attente, "barre", "affiche"} + etapes() +
                     QStringList{echec(99), "sans barre", "attend 3000", "ferme"}},
             Cas{"start never ends", "demarrage = bloque\n", false, bloque},
             Cas{"catalogue missing", "catalogue = /nulle/part/CatalogueVidal.sqlite\n", false,
                 avantPolls + QStringList{echec(31), "sans barre", "attend 3000", "ferme"}},
             Cas{"version query fails", "echec_version = oui\n", false,
                 avantPolls + QStringList{echec(99), "sans barre", "attend 3000", "ferme"}},
         }) {
        // A start happens once per run, so each case needs a fixture of its own.
        FixtureVidal f;
        // The settings replace the small catalogue's line where they name one.
        f.regle(c.reglages);
        // Releasing the libraries before the start leaves no helper to find, which must end in
        // status 15.
        if (c.sansHelper)
            ChargeVidal::LibereApiVidal(f.p.LiaisonVidal);
        EXPECT_FALSE(f.demarre()) << c.nom;
        EXPECT_EQ(f.journal, c.journal) << c.nom;
        const LiaisonVidal& l = f.p.LiaisonVidal;
        EXPECT_EQ(l.ModuleApiVidal, nullptr) << c.nom;
        EXPECT_EQ(l.ModuleHelperVidal, nullptr) << c.nom;
        EXPECT_EQ(l.ApiVidal, 0) << c.nom;
        EXPECT_EQ(l.VidalDemarre, 1) << c.nom;
        EXPECT_EQ(f.fenetre.fermetures, 1) << c.nom;
        EXPECT_EQ(f.p.BasePharmacie.TypeBase, "BIP") << c.nom;
        EXPECT_EQ(f.handlesVivants(), 0) << c.nom;
        // Zero living handles shows that nothing leaked; zero unknown releases shows that nothing
        // was given back twice.
        EXPECT_EQ(f.liberationsInconnues(), 0) << c.nom;

        f.journal.clear();
        DemarrageVidal::InitPharmacieVidal(f.p);
        EXPECT_TRUE(f.journal.isEmpty()) << c.nom << ": no second start";
    }
}

TEST(DemarrageVidal, CatalogueEndommage)
{
    FixtureVidal f;
    // The file exists but its 4096 bytes of 'x' are no SQLite database. The start must report it
    // with status 31, like a catalogue that is missing.
    const QString abime = f.t.ecrit("abime.sqlite", QByteArray(4096, 'x'));
    f.regle("catalogue = " + QFile::encodeName(abime) + "\n");
    EXPECT_FALSE(f.demarre());
    EXPECT_TRUE(f.journal.contains(echec(31)));
    EXPECT_EQ(f.p.LiaisonVidal.ModuleApiVidal, nullptr);
}

// A start that is still running when the version would be asked: the polls
// come 100 ms apart until the library says it is ready.
TEST(DemarrageVidal, LesSondagesSArretentQuandLeDemarrageAbouti)
{
    FixtureVidal f("demarrage = bloque\n");
    int sondages = 0;
    f.systeme.journal = nullptr;
    struct Systeme : SystemeChronometre
    {
        FixtureVidal* f;
        int* n;
        void attend(int ms) override
        {
            // The test on 100 comes first, so the 1000 ms and 3000 ms waits do not raise the
            // counter. At the fifth poll the blocking setting is taken away and the start can end;
            // a sixth poll would make the count below fail.
            if (ms == 100 && ++*n == 5)
                f->regle({});
        }
    } systeme;
    systeme.f = &f;
    systeme.n = &sondages;
    f.p.Systeme = &systeme;
    EXPECT_TRUE(f.demarre());
    EXPECT_EQ(sondages, 5);
    EXPECT_EQ(f.p.LiaisonVidal.DateFinBase, "30/06/2035");
}

TEST(DemarrageVidal, DateDExpirationDesReglages)
{
    // A negative expiration is a valid date before 1 January 1970, not an error: -1 falls on the
    // day before.
    FixtureVidal f("expiration = -1\n");
    ASSERT_TRUE(f.demarre());
    EXPECT_EQ(f.p.LiaisonVidal.DateFinBase, "31/12/1969");
}

TEST(DemarrageVidal, LiberationEnDeuxFoisNeLibereLApiQuUneFois)
{
    FixtureVidal f;
    ASSERT_TRUE(f.demarre());
    ChargeVidal::LibereApiVidal(f.p.LiaisonVidal);
    // The second release must find nothing left to free; freeing the same handle again would be
    // counted in liberationsInconnues().
    ChargeVidal::LibereApiVidal(f.p.LiaisonVidal);
    EXPECT_EQ(f.handlesVivants(), 0);
    EXPECT_EQ(f.liberationsInconnues(), 0);
}
