#include "app/Programme.h"
#include "platform/ImageEtiree.h"
#include "platform/Imprimantes.h"
#include "platform/controles/BoutonQV.h"
#include "settings/FrmOptions.h"
#include "tests/support/BoutonsVisibles.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A doctor folder of a private folder, and a fresh Programme.
struct FenetreOptions
{
    DossierTemporaire dossier;
    DialoguesScriptes dialogues;
    // Declared after dialogues, which it uses for every message. Members are destroyed in reverse
    // order, so Programme goes before the dialogs and the folder.
    Programme p{dialogues};

    FenetreOptions()
    {
        p.Chemins.RepMedecin = dossier.fichier(QStringLiteral("DR A"));
        // The folder must exist before a save can create Options.cfg in it.
        QDir().mkpath(p.Chemins.RepMedecin);
        p.BasePharmacie.TypeBase = QStringLiteral("BIP");
    }
    QString fichierOptions() const { return p.Chemins.RepMedecin + QStringLiteral("/Options.cfg"); }
    FrmOptions* fenetre() { return p.fenetre<FrmOptions>(); }
    // Uses existante, which only looks, because fenetre() would create the window and make the
    // answer always true.
    bool chargee() { return p.registre().existante<FrmOptions>() != nullptr; }
};

} // namespace

TEST(FrmOptions, SeptOngletsEtLaPageDeChaqueOnglet)
{
    FenetreOptions t;
    FrmOptions* f = t.fenetre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("        Options de Kelvora"));
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
    const QStringList attendus = {"Configuration", "Options générales", "Imprimantes",
                                  "Pharmacies",    "Interactions",      "Logo",
                                  "Duplicata"};
    QStringList legendes;
    for (int i = 0; i < f->TS->count(); ++i)
        legendes.append(f->TS->tabText(i));
    EXPECT_EQ(legendes, attendus);

    // Load shows tab 1; selecting a tab from code shows its page alone.
    EXPECT_EQ(f->OngletCourant(), 1);
    for (int onglet : {4, 3, 3, 1, 7}) {
        f->selectionneOnglet(onglet);
        EXPECT_EQ(f->OngletCourant(), onglet);
        for (int n = 0; n < FrmOptions::NombreOnglets; ++n)
            EXPECT_EQ(f->Frame[n]->isHidden(), n != onglet - 1) << "onglet " << onglet << " page " << n;
    }
    // Every page can be left: each carries its OK and cancel pair.
    for (int i = 0; i < FrmOptions::NombreOnglets; ++i) {
        ASSERT_NE(f->CmdOK[i], nullptr);
        ASSERT_NE(f->CmdAnnule[i], nullptr);
        EXPECT_EQ(f->CmdOK[i]->Caption(), QStringLiteral("OK"));
    }
    EXPECT_EQ(f->CmdOK[2]->parentWidget(), f->Frame[2]);
    EXPECT_EQ(f->CmdOK[3]->parentWidget(), f->Frame[5]);
    // The pages' pairs and the configuration page's two editor buttons, each
    // page as the doctor sees it: captions that do not fit grow their buttons
    // at the first show, and a page lays them out again when it shows.
    f->show();
    for (int onglet = 1; onglet <= FrmOptions::NombreOnglets; ++onglet) {
        f->selectionneOnglet(onglet);
        QApplication::processEvents();
    }
    verifieBoutonsVisibles(f, 2 * FrmOptions::NombreOnglets + 2);
}

TEST(FrmOptions, LaListeChoisitNomImprimanteSeulementSiUneImprimanteLePorte)
{
    const QStringList noms = Imprimantes::noms();
    ASSERT_TRUE(noms.contains(QStringLiteral("PDF")));
    struct Cas
    {
        const char* nom;
        const char* choisie; // "" = nothing selected
    };
    // The name must match exactly, including case: "pdf" does not select "PDF". A name that is not
    // in the list selects nothing, and no other printer is chosen in its place.
    const Cas cas[] = {{"PDF", "PDF"}, {"pdf", ""}, {"Imprimante disparue", ""}, {"", ""}};
    for (const Cas& c : cas) {
        FenetreOptions t;
        t.p.Options.NomImprimante = QString::fromUtf8(c.nom);
        FrmOptions* f = t.fenetre();
        QStringList liste;
        for (int i = 0; i < f->CboPrint->count(); ++i)
            liste.append(f->CboPrint->itemText(i));
        EXPECT_EQ(liste, noms);
        EXPECT_EQ(f->CboPrint->currentText(), QString::fromUtf8(c.choisie)) << c.nom;
        // An empty expected name must go with a negative index, Qt's value for no selection.
        EXPECT_EQ(f->CboPrint->currentIndex() < 0, *c.choisie == 0) << c.nom;
    }
}

TEST(FrmOptions, OKRefuseUneImprimanteNonChoisiePuisEnregistreLeChoix)
{
    FenetreOptions t;
    t.p.Options.NomImprimante = QStringLiteral("Imprimante disparue");
    t.p.Options.JournalActif = 1;
    FrmOptions* f = t.fenetre();
    f->selectionneOnglet(1);

    t.dialogues.attendMessage(Dialogues::Reponse::OK)
        .texte(QStringLiteral("Vous n'avez pas sélectionné l'imprimamte !"))
        .icone(Dialogues::Icone::Critique);
    // The OK of another page checks the printer page too.
    emit f->CmdOK[0]->Click();
    // Proves that the queued message was really shown. The refusal then keeps the window open,
    // moves to the printer tab and writes nothing.
    t.dialogues.verifieTermine();
    ASSERT_TRUE(t.chargee());
    EXPECT_EQ(f->OngletCourant(), FrmOptions::OngletImprimantes);
    EXPECT_FALSE(QFile::exists(t.fichierOptions()));
    EXPECT_EQ(t.p.Options.NomImprimante, QStringLiteral("Imprimante disparue"));

    f->CboPrint->setCurrentIndex(f->CboPrint->findText(QStringLiteral("PDF")));
    // With a printer chosen, OK saves and unloads the window, so f must not be used after this
    // line.
    emit f->CmdOK[2]->Click();
    EXPECT_FALSE(t.chargee());
    EXPECT_EQ(t.p.Options.NomImprimante, QStringLiteral("PDF"));
    Options relues;
    ASSERT_TRUE(Reglages::lit(relues, t.fichierOptions()));
    // Compares the whole structure, so a field lost between memory and file fails too.
    EXPECT_EQ(relues, t.p.Options);
}

TEST(FrmOptions, NePlusMontrerSuitLaCaseEtSurvitALAnnulation)
{
    FenetreOptions t;
    FrmOptions* f = t.fenetre();
    EXPECT_TRUE(f->Chkimp->isHidden());
    EXPECT_FALSE(f->CmdAnnule[2]->isHidden());
    // The box writes to EtatImpression as it changes, without waiting for OK; this is why cancel
    // does not undo it.
    f->Chkimp->setChecked(true);
    EXPECT_EQ(t.p.EtatImpression.EtatChoixImprimante, 1);
    f->Chkimp->setChecked(false);
    EXPECT_EQ(t.p.EtatImpression.EtatChoixImprimante, 0);
    f->Chkimp->setChecked(true);

    // Left by the cancel of another page: the state stays, nothing is written.
    emit f->CmdAnnule[6]->Click();
    EXPECT_FALSE(t.chargee());
    EXPECT_EQ(t.p.EtatImpression.EtatChoixImprimante, 1);
    EXPECT_FALSE(QFile::exists(t.fichierOptions()));

    // The next creation starts with the box hidden and the cancel button shown.
    FrmOptions* g = t.fenetre();
    EXPECT_TRUE(g->Chkimp->isHidden());
    EXPECT_FALSE(g->Chkimp->isChecked());
    EXPECT_FALSE(g->CmdAnnule[2]->isHidden());
}

TEST(FrmOptions, OuvreOptionsMontreLOngletDemandeEnModal)
{
    FenetreOptions t;
    int onglet = 0;
    bool modale = false;
    // OuvreOptions blocks while the window is open, so the checks are queued first and run inside
    // its event loop. The click at the end closes the window; without it the call would not
    // return.
    QTimer::singleShot(0, [&] {
        FrmOptions* f = t.p.registre().existante<FrmOptions>();
        ASSERT_NE(f, nullptr);
        onglet = f->OngletCourant();
        modale = f->isVisible() && f->estModaleOuverte();
        // Page 4 carries the cancel button of index 4.
        QTest::mouseClick(f->CmdAnnule[4], Qt::LeftButton);
    });
    // The starting values 0 and false make the checks below fail if the queued code never ran.
    OuvreOptions(t.p, 4);
    EXPECT_EQ(onglet, 4);
    EXPECT_TRUE(modale);
    EXPECT_FALSE(t.chargee());
}

// With the logo on, the load shows the doctor's logo in the logo page's
// preview, fitted and centred on (3907.5, 1387.5) twips, and the header
// prints that same picture; with it off, nothing is loaded.
TEST(FrmOptions, LeChargementMontreLeLogoQuandIlEstCoche)
{
    for (const quint8 actif : {1, 0}) {
        FenetreOptions t;
        const QString chemin = t.p.Chemins.RepMedecin + QStringLiteral("/Logo/logo.png");
        QDir().mkpath(t.p.Chemins.RepMedecin + QStringLiteral("/Logo"));
        QImage logo(60, 30, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        // A real file is needed, since the load reads the picture from CheminLogo.
        ASSERT_TRUE(logo.save(chemin));
        t.p.Options.CheminLogo = chemin;
        t.p.Options.LogoActif = actif;

        FrmOptions* f = t.fenetre();
        ASSERT_NE(f->Img, nullptr);
        EXPECT_EQ(f->Img->parentWidget(), f->Frame[FrmOptions::OngletLogo - 1]);
        // The file and its path are valid in this case too, so LogoActif alone decides that
        // nothing is loaded.
        if (actif == 0) {
            EXPECT_TRUE(f->Img->Picture().isNull());
            EXPECT_TRUE(t.p.PctLogo.isNull());
            continue;
        }
        EXPECT_EQ(f->Img->Picture().size(), QSize(60, 30));
        // Equal cache keys mean that both hold the same picture data, not just two pictures that
        // look alike.
        EXPECT_EQ(t.p.PctLogo.cacheKey(), f->Img->Picture().cacheKey());
        // 900 × 450 twips from (3457.5, 1162.5): 60 × 30 pixels from (231, 78).
        EXPECT_EQ(f->Img->geometry(), QRect(231, 78, 60, 30));
        // Width over height: 60 / 30 = 2.
        EXPECT_FLOAT_EQ(t.p.EtatLogo.RapportLogo, 2);
    }
}
