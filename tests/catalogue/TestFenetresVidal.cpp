// The windows of the drug database: the start-up window during a start, the
// generics window and the interaction report window.
#include "app/Branchements.h"
#include "catalogue/FrmGEN.h"
#include "catalogue/FrmI.h"
#include "catalogue/FrmIAM.h"
#include "catalogue/ItemPrescription.h"
#include "catalogue/NavigateurTexte.h"
#include "catalogue/RequetesVidal.h"
#include "platform/ListesUi.h"
#include "prescription/FrmOrdo.h"
#include "tests/catalogue/FixtureVidal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// With KELVORA_CAPTURE=seconds, a window stays on screen that long at the
// moment the test looks at it, for a screenshot of the run.
void laissePourCapture()
{
    // Gives 0 when the variable is unset or not a number, so the loop ends at once in a normal
    // run.
    const int secondes = qEnvironmentVariableIntValue("KELVORA_CAPTURE");
    QElapsedTimer t;
    t.start();
    // Events are processed while waiting, otherwise the window would not be painted.
    while (t.elapsed() < secondes * 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The modal window that is open, closed once looked at.
template <class F> void quandOuverte(F regarde)
{
    // Must be called before the window opens: showing a modal window blocks its caller, and the
    // timer fires from the event loop that runs meanwhile. Hiding the window is what lets the
    // blocked call return.
    QTimer::singleShot(0, [regarde] {
        regarde();
        laissePourCapture();
        if (QWidget* w = QApplication::activeModalWidget())
            w->hide();
        // Also closes a window that counts itself as modal without being Qt's active modal widget;
        // left open, it would hang the test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Fenetre*>(w); f && f->estModaleOuverte())
                f->hide();
    });
}

// Looks at the start-up window when the start waits on it.
struct SystemeRegard : SystemeChronometre
{
    std::function<void(int)> regard;
    void attend(int ms) override
    {
        // The wait is recorded first, so the list of waits stays complete whether or not anyone
        // looks.
        SystemeChronometre::attend(ms);
        if (regard)
            regard(ms);
    }
};

} // namespace

TEST(FrmI, LaPremiereActivationDeLOrdonnanceDemarreLApiAvecSaFenetre)
{
    FixtureVidal f;
    SystemeRegard systeme;
    f.p.Systeme = &systeme;
    brancheFenetres(f.p);
    // Values are copied at each wait, because the window is gone by the time they are checked.
    struct Vu
    {
        QString texte;
        int valeur = -1;
        bool barre = false;
        bool visible = false;
    };
    QList<Vu> vus;
    systeme.regard = [&](int ms) {
        // Finds the window without creating it, so a start that never opened one fails here.
        FrmI* i = f.p.registre().existante<FrmI>();
        ASSERT_NE(i, nullptr);
        vus.append({i->Out->text(), i->PG->value(), i->PG->isVisible(), i->isVisible()});
        if (ms == 3000 || i->PG->value() == 4)
            laissePourCapture();
    };
    FrmOrdo* ordo = f.p.fenetre<FrmOrdo>();
    ordo->show();
    ordo->Form_Activate();

    // Eight waits of 1000 ms for the steps and one of 3000 ms on the final text. The bar moves
    // before each step's wait: it reads 1 at the first and 8 at the eighth.
    ASSERT_EQ(vus.size(), 9);
    EXPECT_EQ(vus[0].valeur, 1);
    EXPECT_TRUE(vus[0].visible && vus[0].barre);
    EXPECT_EQ(vus[7].valeur, 8);
    EXPECT_EQ(vus[7].texte, "\n Initialisation de la pharmacie Vidal en cours ... veuillez patienter");
    EXPECT_EQ(vus[8].texte, "Pharmacie initialisée\nDate d'expiration = 30/06/2035");
    EXPECT_FALSE(f.p.registre().estChargee<FrmI>()) << "closed once the start is done";
    EXPECT_EQ(ordo->OrdoDejaActivee, 1);
    EXPECT_EQ(f.p.LiaisonVidal.VidalDemarre, 1);

    // Activated again: nothing more; the doctor switch no longer waits for it.
    ordo->Form_Activate();
    // Still the nine waits of the first activation: the second one started nothing.
    EXPECT_EQ(systeme.attentes.size(), 9);
    EXPECT_FALSE(f.p.VidalAttendu());
}

// The doctor switch starts the API from the active prescription window;
// that window's first activation then starts nothing more.
TEST(FrmI, LeChangementDeMedecinDemarreLApiUneFoisPourLOrdonnance)
{
    FixtureVidal f;
    brancheFenetres(f.p);
    EXPECT_FALSE(f.p.VidalAttendu()) << "no prescription window yet";
    FrmOrdo* ordo = f.p.fenetre<FrmOrdo>();
    // The window's existence is not enough; it must also be the active one before a start is
    // awaited.
    ordo->OrdoActive = 1;
    ASSERT_TRUE(f.p.VidalAttendu());
    f.p.InitPharmacieVidal();
    EXPECT_EQ(ordo->OrdoDejaActivee, 1);
    EXPECT_EQ(f.p.LiaisonVidal.VidalDemarre, 1);
    // Taken after the start, so that any wait added by the activation shows as a difference.
    const auto attentes = f.systeme.attentes.size();
    ordo->Form_Activate();
    EXPECT_EQ(f.systeme.attentes.size(), attentes);
    EXPECT_FALSE(f.p.VidalAttendu());
}

TEST(FrmI, SurSaPropreListeLOrdonnanceNeDemarreRien)
{
    FixtureVidal f;
    brancheFenetres(f.p);
    // With the own list in use there is no library to start, and the activation must not be marked
    // as done either.
    f.p.BasePharmacie.TypeBase = QStringLiteral("BIP");
    FrmOrdo* ordo = f.p.fenetre<FrmOrdo>();
    ordo->Form_Activate();
    EXPECT_EQ(ordo->OrdoDejaActivee, 0);
    EXPECT_EQ(f.p.LiaisonVidal.VidalDemarre, 0);
    EXPECT_TRUE(f.systeme.attentes.isEmpty());
}

TEST(FrmGEN, LignesTrieesEtChoixDUnGenerique)
{
    FixtureVidal f;
    ASSERT_TRUE(f.demarre());
    brancheFenetres(f.p);
    QStringList choisis;
    f.p.ChoisitGenerique = [&](const QString& texte) { choisis << texte; };

    ASSERT_TRUE(FrmGEN::ChercheGeneriques(f.p, {"", "", "67037301", ""}));
    FrmGEN* gen = f.p.fenetre<FrmGEN>();
    // At least three lines, so that the loop below compares one pair or more once the empty line
    // is set aside.
    ASSERT_GT(gen->LstGen->nombre(), 2);
    EXPECT_EQ(gen->LstGen->texte(0), "") << "the empty line sorts first";
    for (int i = 2; i < gen->LstGen->nombre(); ++i)
        EXPECT_LE(gen->LstGen->texte(i - 1).compare(gen->LstGen->texte(i), Qt::CaseInsensitive), 0);
    EXPECT_GT(gen->Cmd->x(), gen->width()) << "the focus holder stands out of sight";

    // A pointer over a line shows it whole.
    const QRect ligne1 = gen->LstGen->visualItemRect(gen->LstGen->item(1));
    gen->LstGen_MouseMove(ligne1.center(), Qt::NoButton);
    EXPECT_EQ(gen->LstGen->toolTip(), gen->LstGen->texte(1).trimmed());
    // A point below the list meets no line, which must clear the tip instead of leaving the last
    // one.
    gen->LstGen_MouseMove(QPoint(5, gen->LstGen->height() + 50), Qt::NoButton);
    EXPECT_EQ(gen->LstGen->toolTip(), "");

    // Queued before afficheModal, which returns once the window is closed.
    quandOuverte([&] {
        // The empty line picks nothing; a pack's line picks its name.
        gen->LstGen->setIndexCourant(0);
        gen->LstGen_Click();
        EXPECT_TRUE(choisis.isEmpty());
        gen->LstGen->setIndexCourant(1);
        laissePourCapture();
        gen->LstGen_Click();
    });
    gen->setWindowTitle("   Génériques de ZOCOR 20 mg   (Prix :  5.99 €)");
    gen->afficheModal();
    ASSERT_EQ(choisis.size(), 1);
    // The picked name is handed over with 30 trailing blanks; whoever receives it must expect
    // them.
    EXPECT_TRUE(choisis[0].endsWith(QString(30, QLatin1Char(' '))));
    EXPECT_TRUE(choisis[0].startsWith("SIMVASTATINE ") || choisis[0].startsWith("ZOCOR "))
        << choisis[0].toStdString();
    // The closed window is deleted through a deferred event, which has to be delivered by hand
    // outside an event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f.p.registre().estChargee<FrmGEN>()) << "a pick closes the window";
    // One handle is left, that of the API itself, so the search gave back those it opened.
    EXPECT_EQ(f.handlesVivants(), 1);

    // Finding nothing returns false and leaves the list empty, without even the blank first line.
    EXPECT_FALSE(FrmGEN::ChercheGeneriques(f.p, {"", "", "63368332", ""})) << "a product without generics";
    EXPECT_EQ(f.p.fenetre<FrmGEN>()->LstGen->nombre(), 0);
}

TEST(FrmIAM, RapportAffichePuisTexteDAucuneInteraction)
{
    FixtureVidal f;
    ASSERT_TRUE(f.demarre());
    brancheFenetres(f.p);
    // The report is computed from the keys in the entries, so the text "x" is enough for the
    // lines.
    for (const char* cle : {"67037301", "65441220", "60308369"})
        f.p.OrdonnanceEnCours.ajouteLigne(1, {"x", {}}, ItemPrescription::compose("x", 100, cle));
    ASSERT_TRUE(CalculeInteractions(f.p));
    QString montre;
    int curseur = -1;
    quandOuverte([&] {
        FrmIAM* iam = f.p.fenetre<FrmIAM>();
        montre = iam->Txt->toPlainText();
        // Text and caret are read while the window is open, since it may be gone when
        // AfficheRapport returns. The starting value -1 would show that this never ran.
        curseur = iam->Txt->textCursor().position();
    });
    FrmIAM::AfficheRapport(f.p, 11);
    EXPECT_TRUE(montre.contains("Niveau d'interaction :  Association contre-indiquée\n----"));
    EXPECT_FALSE(montre.contains('\r'));
    EXPECT_EQ(curseur, montre.size()) << "the caret at the end";

    // A report of a bare line break counts as no interaction and is replaced by the fixed text.
    // The 9 passed along is the number of blanks before that text, after six line breaks.
    f.p.LiaisonVidal.RapportInteractions = "\r\n";
    quandOuverte([&] { montre = f.p.fenetre<FrmIAM>()->Txt->toPlainText(); });
    FrmIAM::AfficheRapport(f.p, 9);
    EXPECT_EQ(f.p.LiaisonVidal.RapportInteractions, RapportSansInteraction(9));
    EXPECT_EQ(montre, QString(6, '\n') + QString(9, ' ') +
                          "AUCUNE  INTERACION  MEDICAMENTEUSE  DANS  L'ORDONNANCE !");
}

TEST(NavigateurTexte, PagesLocalesSeulement)
{
    FixtureVidal f;
    ASSERT_TRUE(f.demarre());
    NavigateurTexte wb;
    AfficheMonographie(f.p, "", {"", "3729026", "", ""}, wb);
    EXPECT_TRUE(wb.toPlainText().contains("SIMVASTATINE TEVA 20 mg")) << wb.toPlainText().toStdString();
    // Empties the view first, so the last check would show any text brought in by the remote
    // address.
    wb.navigue("about:blank");
    EXPECT_EQ(wb.toPlainText(), "");
    wb.navigue("https://exemple.invalide/page.html");
    EXPECT_EQ(wb.toPlainText(), "") << "no page from elsewhere";
}
