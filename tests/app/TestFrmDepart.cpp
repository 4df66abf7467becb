#include "app/Branchements.h"
#include "app/Demarrage.h"
#include "app/FrmDepart.h"
#include "app/ImageTitre.h"
#include "tests/support/BoutonsVisibles.h"
#include "tests/support/Capture.h"
#include "app/Programme.h"
#include "platform/controles/BoutonQV.h"
#include "prescription/FrmOrdo.h"
#include "settings/FrmOptions.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"
#include "tests/support/TextesAttendus.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using Reponse = Dialogues::Reponse;

TEST(FrmDepart, FenetrePrincipaleUniqueAvecSonTitre)
{
    DialoguesScriptes dialogues;
    Programme programme(dialogues);

    FrmDepart* depart = programme.fenetre<FrmDepart>();
    ASSERT_NE(depart, nullptr);
    EXPECT_EQ(programme.fenetre<FrmDepart>(), depart);
    EXPECT_EQ(depart->windowTitle(), QStringLiteral("   Kelvora"));
    EXPECT_EQ(depart->objectName(), QStringLiteral("FrmDepart"));
    EXPECT_EQ(depart->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_FALSE(depart->isVisible());

    depart->show();
    QApplication::processEvents();
    EXPECT_TRUE(depart->isVisible());
    EXPECT_TRUE(dialogues.affiches().empty());
}

namespace {

// The desktop as the main window's help commands see it.
class SystemeOuvertures : public Systeme
{
public:
    bool ouvreAide(const QString& fichier) override
    {
        aides.append(fichier);
        return reussit;
    }
    bool ouvre(const QString& chemin) override
    {
        ouverts.append(chemin);
        return reussit;
    }
    bool iconePresente() const override { return icone; }
    // The tray: the icon's record as the start-up adds it, and a click on it.
    bool ajouteIcone(const IconeNotification& ajoutee) override
    {
        enregistrement = ajoutee;
        icone = true;
        return true;
    }
    void clic(int message) const
    {
        ASSERT_TRUE(enregistrement.Rappel) << "no icon added";
        enregistrement.Rappel(message);
    }
    bool reussit = true;
    QStringList aides;
    QStringList ouverts;
    bool icone = false;
    IconeNotification enregistrement;
};

// The desktop's word on a window's state, as its window manager sends it:
// late, once the program has done whatever it did meanwhile.
void rapportDuBureau(QWidget* fenetre, Qt::WindowStates etat)
{
    ASSERT_NE(fenetre->windowHandle(), nullptr);
    fenetre->windowHandle()->setWindowStates(etat);
    QApplication::processEvents();
}

// A menu as its captions, "-" for a separator.
QStringList legendes(const QMenu* menu)
{
    QStringList l;
    for (const QAction* a : menu->actions())
        l.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return l;
}

// A main window with a current doctor whose folder is a temporary one.
struct Principale
{
    Principale() : p(d)
    {
        p.Systeme = &systeme;
        p.Chemins.RepBase = t.chemin();
        p.Chemins.RepMedecin = t.fichier("DR TEST");
        EXPECT_TRUE(QDir().mkpath(p.Chemins.RepMedecin));
        p.FermeProgramme = [] {};
        depart = p.fenetre<FrmDepart>();
    }
    Options optionsLues() const
    {
        Options o;
        EXPECT_TRUE(Reglages::lit(o, p.Chemins.RepMedecin + "/Options.cfg"));
        return o;
    }
    Marges margesLues() const
    {
        Marges m;
        EXPECT_TRUE(Reglages::lit(m, p.Chemins.RepMedecin + "/Marges.cfg"));
        return m;
    }

    DossierTemporaire t;
    DialoguesScriptes d;
    SystemeOuvertures systeme;
    Programme p;
    FrmDepart* depart = nullptr;
};

} // namespace

TEST(FrmDepart, MenusDansLeurOrdreAvecSeparateursEtEntreeParDefaut)
{
    Principale f;
    EXPECT_EQ(
        legendes(f.depart->mnuInvisible),
        QStringList({"Ordonnance", "Minimiser", "-", "Accueil", "-", "Options", "-", "Saut de ligne normal",
                     "Hauteur de saut de ligne personnalisée", "-", "Aide ...", "A propos", "Quitter"}));
    EXPECT_EQ(f.depart->mnuInvisible->defaultAction(), f.depart->mnuQuitter) << "shown in bold";
    EXPECT_EQ(legendes(f.depart->mnuAide), QStringList({"Aide", "Nouvelle version"}));
    EXPECT_EQ(legendes(f.depart->mnuOutils),
              QStringList({"Réparer et compacter les bases de données", "-", "Insérer un logo", "-",
                           "Choisir la base de données de la pharmacie", "-", "Transfert des données", "-",
                           "Journal des ordonnances"}));
    EXPECT_EQ(legendes(f.depart->mnuAideInv), QStringList({"Aide", "Nouvelle version"}));
    EXPECT_EQ(f.depart->CmdNO->Caption(), "Editer Ordonnances");
    EXPECT_EQ(f.depart->CmdQuitter->text(), "Quitter Kelvora");
    verifieBoutonsVisibles(f.depart, 4);
}

// The icon's clicks come only from the icon: in every state of the two
// windows, whatever the desktop last said of the main window, a left click
// shows the prescription window maximised and a right click the tray menu.
TEST(FrmDepart, LIconeAgitDansChaqueEtat)
{
    const struct
    {
        const char* nom;
        std::function<void(FrmDepart*, FrmOrdo*)> amene;
    } etats[] = {
        {"main window shown", [](FrmDepart*, FrmOrdo*) {}},
        {"after Editer Ordonnances", [](FrmDepart* d, FrmOrdo*) { d->CmdNO_Click(); }},
        {"hidden, then said normal by the desktop",
         [](FrmDepart* d, FrmOrdo*) {
             d->CmdNO_Click();
             rapportDuBureau(d, Qt::WindowNoState);
         }},
        {"both windows hidden by Minimiser",
         [](FrmDepart* d, FrmOrdo*) {
             d->CmdNO_Click();
             d->mnuMinimiser_Click();
         }},
        {"prescription window minimised by the desktop",
         [](FrmDepart* d, FrmOrdo* o) {
             d->CmdNO_Click();
             rapportDuBureau(o, Qt::WindowMinimized | Qt::WindowMaximized);
         }},
        {"after Accueil", [](FrmDepart* d, FrmOrdo* o) {
             d->CmdNO_Click();
             QTest::mouseClick(o->CmdAccueil[0], Qt::LeftButton);
         }}};
    for (const auto& etat : etats) {
        SCOPED_TRACE(etat.nom);
        Principale f;
        FrmDepart* depart = f.depart;
        f.p.IconeNotification = Demarrage::construitIcone(*depart);
        ASSERT_TRUE(f.systeme.ajouteIcone(f.p.IconeNotification));
        FrmOrdo* ordo = depart->ordonnance();
        depart->show();
        QApplication::processEvents();
        etat.amene(depart, ordo);
        QApplication::processEvents();

        f.systeme.clic(IconeNotification::BoutonDroitEnfonce);
        EXPECT_TRUE(depart->mnuInvisible->isVisible());
        depart->mnuInvisible->hide();
        f.systeme.clic(IconeNotification::BoutonGaucheEnfonce);
        QApplication::processEvents();
        EXPECT_TRUE(ordo->isVisible());
        EXPECT_TRUE(ordo->isMaximized());
        EXPECT_FALSE(ordo->isMinimized());
        ordo->hide();
    }
}

// "Accueil" leaves the main window shown and normal whatever the desktop
// says and when: its word that the window is normal while it hides, then
// minimised once it is mapped again (a minimised start left on it), or its
// word that it is minimised arriving once "Accueil" has shown it.
TEST(FrmDepart, AccueilTientMalgreLesRapportsTardifsDuBureau)
{
    const struct
    {
        const char* nom;
        std::vector<Qt::WindowStates> avant;
        std::vector<Qt::WindowStates> apres;
    } cas[] = {
        {"normal while hidden, minimised once shown", {Qt::WindowNoState}, {Qt::WindowMinimized}},
        {"minimised once shown", {}, {Qt::WindowMinimized}},
        {"minimised while hidden, then again once shown", {Qt::WindowMinimized}, {Qt::WindowMinimized}},
        {"minimised, then normal, once shown", {}, {Qt::WindowMinimized, Qt::WindowNoState}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Principale f;
        f.systeme.icone = true;
        FrmDepart* depart = f.depart;
        depart->show();
        QApplication::processEvents();
        depart->CmdNO_Click();
        QApplication::processEvents();
        FrmOrdo* ordo = depart->ordonnance();
        ASSERT_TRUE(ordo->isVisible());
        EXPECT_FALSE(depart->isVisible());
        for (Qt::WindowStates etat : c.avant)
            rapportDuBureau(depart, etat);
        QTest::mouseClick(ordo->CmdAccueil[0], Qt::LeftButton);
        for (Qt::WindowStates etat : c.apres)
            rapportDuBureau(depart, etat);
        QApplication::processEvents();
        EXPECT_TRUE(depart->isVisible());
        EXPECT_FALSE(depart->isMinimized());
        EXPECT_FALSE(depart->estReduite());
        EXPECT_FALSE(ordo->isVisible());
    }
}

// The desktop's late word holds only for a moment: minimised by the desktop
// afterwards, the main window hides again while the icon can bring it back.
TEST(FrmDepart, ApresLAccueilLeBureauPeutDenouveauLaReduire)
{
    Principale f;
    f.systeme.icone = true;
    FrmDepart* depart = f.depart;
    depart->setAttenteEtatBureau(50);
    depart->show();
    depart->CmdNO_Click();
    depart->mnuAccueil_Click();
    QApplication::processEvents();
    QTest::qWait(80);
    rapportDuBureau(depart, Qt::WindowMinimized);
    EXPECT_FALSE(depart->isVisible());
    EXPECT_TRUE(depart->estReduite());
}

// Minimised by "Editer Ordonnances" or by the desktop, the main window hides
// only while the tray icon can bring it back; otherwise it stays on the
// desktop, minimised.
TEST(FrmDepart, ReduiteElleNeSeCacheQueSiLIconeEstLa)
{
    const struct
    {
        const char* nom;
        bool icone;
        bool parLeBureau;
        bool visible;
    } cas[] = {
        {"Editer Ordonnances, icon shown", true, false, false},
        {"Editer Ordonnances, no icon", false, false, true},
        {"desktop, icon shown", true, true, false},
        {"desktop, no icon", false, true, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Principale f;
        f.systeme.icone = c.icone;
        f.depart->show();
        QApplication::processEvents();
        if (c.parLeBureau)
            f.depart->setWindowState(Qt::WindowMinimized);
        else
            f.depart->CmdNO_Click();
        QApplication::processEvents();
        EXPECT_TRUE(f.depart->estReduite());
        EXPECT_EQ(f.depart->isVisible(), c.visible);
        if (FrmOrdo* ordo = f.p.registre().existante<FrmOrdo>())
            ordo->hide();
    }
}

// The page engine hides and shows the title banner through the wiring.
TEST(FrmDepart, LeBandeauTitreSuitLeMoteurDePage)
{
    Principale f;
    brancheFenetres(f.p);
    f.depart->show();
    ASSERT_TRUE(f.p.MontreBandeauTitre);
    f.p.MontreBandeauTitre(false);
    EXPECT_FALSE(f.depart->PctTitre->isVisible());
    f.p.MontreBandeauTitre(true);
    EXPECT_TRUE(f.depart->PctTitre->isVisible());
}

TEST(FrmDepart, LesCommandesDuMedecinRefusentSansMedecinCourant)
{
    Principale f;
    f.p.Chemins.RepMedecin.clear();
    int options = 0;
    f.p.OuvreOptions = [&](int) { ++options; };
    const std::vector<std::pair<const char*, void (FrmDepart::*)()>> commandes{
        {"Saut de ligne normal", &FrmDepart::mnuHauteurN_Click},
        {"Hauteur personnalisée", &FrmDepart::mnuHauteurP_Click},
        {"Insérer un logo", &FrmDepart::mnuLogo_Click},
        {"Choisir la base", &FrmDepart::mnuBase_Click}};
    for (const auto& [nom, commande] : commandes) {
        SCOPED_TRACE(nom);
        f.d.attendMessage(Reponse::OK)
            .texte("Choisissez d'abord un médecin utilisateur.")
            .icone(Dialogues::Icone::Information);
        (f.depart->*commande)();
        f.d.verifieTermine();
    }
    EXPECT_EQ(options, 0);
}

TEST(FrmDepart, LesOptionsDuMenuDeLIconeOuvrentLOngletSelonLeMedecin)
{
    Principale f;
    QList<int> onglets;
    f.p.OuvreOptions = [&](int onglet) { onglets.append(onglet); };
    f.depart->mnuOptions_Click();
    f.p.Chemins.RepMedecin.clear();
    f.depart->mnuOptions_Click();
    f.p.Chemins.RepMedecin = f.t.fichier("DR TEST");
    f.depart->mnuLogo_Click();
    f.depart->mnuBase_Click();
    EXPECT_EQ(onglets, QList<int>({2, 1, 6, 4}));
}

// The custom gap, typed with a point or a comma, is the same height; the
// normal gap undoes it; each rewrites the doctor's two files whole.
TEST(FrmDepart, LesSautsDeLigneReecriventLesReglagesDuMedecin)
{
    for (const char* reponse : {"3.5", "3,5"}) {
        SCOPED_TRACE(reponse);
        Principale f;
        QStringList montres;
        f.p.MontreSautPersonnalise = [&](bool coche, const QString& hauteur) {
            montres.append(QString::number(coche) + ":" + hauteur);
        };
        EXPECT_FALSE(f.depart->mnuHauteurN->isEnabled());

        f.d.attendSaisie(reponse)
            .texte(TextesAttendus::InviteSautPersonnalise)
            .titre(TextesAttendus::TitreSautPersonnalise)
            .proposition("0");
        f.depart->mnuHauteurP_Click();
        f.d.verifieTermine();
        EXPECT_FLOAT_EQ(f.p.Marges.HauteurSaut, 3.5f);
        EXPECT_EQ(f.p.Options.SautPersonnalise, 1);
        EXPECT_EQ(f.p.TexteSautPersonnalise, "3,5");
        EXPECT_TRUE(f.depart->mnuHauteurN->isEnabled());
        EXPECT_EQ(f.margesLues(), f.p.Marges);
        EXPECT_EQ(f.optionsLues(), f.p.Options);

        f.depart->mnuHauteurN_Click();
        EXPECT_EQ(f.p.Options.SautPersonnalise, 0);
        EXPECT_EQ(f.p.TexteSautPersonnalise, "");
        EXPECT_FALSE(f.depart->mnuHauteurN->isEnabled());
        EXPECT_EQ(f.optionsLues().SautPersonnalise, 0);
        EXPECT_EQ(montres, QStringList({"1:3,5", "0:"}));
    }
}

TEST(FrmDepart, UneHauteurVideOuNonNumeriqueNeChangeRien)
{
    Principale f;
    f.p.Marges.HauteurSaut = 4;
    const Marges avant = f.p.Marges;
    f.d.attendSaisie("");
    f.depart->mnuHauteurP_Click();
    f.d.verifieTermine();
    // Infinities, NaN and heights beyond a Single are no more numbers here
    // than letters are.
    for (const QString& reponse :
         {QString("abc"), QString("inf"), QString("-inf"), QString("nan"), QString("infinity"),
          QString("3,5 mm"), QString("1e3"), QString(40, u'9')}) {
        SCOPED_TRACE(reponse.toStdString());
        f.d.attendSaisie(reponse);
        f.d.attendMessage(Reponse::OK).texte("Valeur numérique attendue.").icone(Dialogues::Icone::Critique);
        f.depart->mnuHauteurP_Click();
        f.d.verifieTermine();
    }
    EXPECT_EQ(f.p.Marges, avant);
    EXPECT_EQ(f.p.Options.SautPersonnalise, 0);
    EXPECT_FALSE(QFileInfo::exists(f.p.Chemins.RepMedecin + "/Marges.cfg"));
    EXPECT_FALSE(QFileInfo::exists(f.p.Chemins.RepMedecin + "/Options.cfg"));
}

// Both help entries of both menus open the program's help file or its guide.
TEST(FrmDepart, LAideOuvreLeFichierDAideEtLeGuide)
{
    Principale f;
    f.p.FichierAide = "/prog/Ordo.html";
    f.p.Chemins.RepProgramme = "/prog";
    for (QAction* a : {f.depart->mnuAideOld, f.depart->mnuAideOldIT})
        a->trigger();
    for (QAction* a : {f.depart->mnuAideNew, f.depart->mnuAideNewIT})
        a->trigger();
    EXPECT_EQ(f.systeme.aides, QStringList({"/prog/Ordo.html", "/prog/Ordo.html"}));
    EXPECT_EQ(f.systeme.ouverts, QStringList({"/prog/Aide.pdf", "/prog/Aide.pdf"}));
}

// The main window's drawing covers its whole client area: no band of its
// black background above or below the gradient, at its own size and at a
// larger one the window system may give it.
TEST(FrmDepart, LeFondCouvreToutLaFenetre)
{
    DialoguesScriptes dialogues;
    Programme programme(dialogues);
    FrmDepart* depart = programme.fenetre<FrmDepart>();
    depart->show();
    for (const QSize taille : {QSize(577, 364), QSize(760, 520)}) {
        SCOPED_TRACE(taille.width());
        depart->resize(taille);
        QApplication::processEvents();
        depart->afficheEntete();
        const QImage image = depart->cible().image();
        ASSERT_EQ(image.size(), depart->size());
        for (int y = 0; y < image.height(); ++y) {
            // The left and right edges show the background only.
            for (int x : {0, image.width() - 1})
                ASSERT_GE(qGray(image.pixel(x, y)), 200) << "row " << y << ", column " << x;
        }
        // The bands take the gradient's first and last lines (15 and 18
        // lines left out by the header's gradient).
        const int h = image.height();
        for (int y : {0, 14})
            EXPECT_EQ(image.pixelColor(0, y), image.pixelColor(0, 15)) << "row " << y;
        for (int y : {h - 17, h - 1})
            EXPECT_EQ(image.pixelColor(0, y), image.pixelColor(0, h - 18)) << "row " << y;
    }
}

// The wiring reaches the main window once it is there, and loads no window
// before: the logic of a window test runs without it.
TEST(FrmDepart, LeBranchementAtteintLaFenetrePrincipaleSansLaCharger)
{
    {
        DialoguesScriptes d;
        Programme p(d);
        brancheFenetres(p);
        ASSERT_TRUE(p.ActiveJournal && p.ActiveSautNormal && p.RepeintEntete && p.PeintAccueilSansMedecin &&
                    p.HelperVidalCharge);
        p.ActiveJournal(true);
        p.ActiveSautNormal(true);
        p.RepeintEntete();
        p.PeintAccueilSansMedecin();
        EXPECT_FALSE(p.registre().estChargee<FrmDepart>());
        EXPECT_FALSE(p.registre().estChargee<FrmOrdo>());
        EXPECT_FALSE(p.HelperVidalCharge());
    }

    Principale f;
    brancheFenetres(f.p);
    for (const bool actif : {true, false}) {
        f.p.ActiveJournal(actif);
        EXPECT_EQ(f.depart->mnuJournal->isEnabled(), actif);
        f.p.ActiveSautNormal(actif);
        EXPECT_EQ(f.depart->mnuHauteurN->isEnabled(), actif);
        EXPECT_EQ(f.p.fenetre<FrmOrdo>()->mnuHauteurN->isEnabled(), actif);
    }
    f.depart->cible().Cls();
    f.p.RepeintEntete();
    // The header's gradient: white at the top, pale blue at the bottom.
    const QImage image = f.depart->cible().image();
    EXPECT_EQ(image.pixelColor(0, 15), QColor(254, 254, 254));
    EXPECT_GT(image.pixelColor(0, image.height() - 19).red(), 215);
    EXPECT_LT(image.pixelColor(0, image.height() - 19).red(), 230);
}

// With no doctor, the options' OK leaves the main window brown from left to
// right, its buttons in the same tones.
TEST(FrmDepart, LOKDesOptionsSansMedecinPeintLeFondEnBrunEtSesBoutons)
{
    Principale f;
    brancheFenetres(f.p);
    f.p.Chemins.RepMedecin.clear();
    f.p.BasePharmacie.TypeBase = QStringLiteral("BIP");
    f.p.Options.NomImprimante = QStringLiteral("PDF");
    f.depart->show();
    QApplication::processEvents();
    f.depart->afficheEntete();

    FrmOptions* options = f.p.fenetre<FrmOptions>();
    emit options->CmdOK[0]->Click();
    f.d.verifieTermine();
    ASSERT_FALSE(f.p.registre().estChargee<FrmOptions>());

    const QImage image = f.depart->cible().image();
    const int w = image.width();
    const int h = image.height();
    ASSERT_EQ(w, 577);
    // Vertical lines: each column one colour, top to bottom.
    for (int x = 0; x < w; x += 24)
        for (int y : {h / 2, h - 1})
            ASSERT_EQ(image.pixelColor(x, y), image.pixelColor(x, 0)) << "column " << x << ", row " << y;
    // One step of 100/577 past the start colour before the first line.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(150, 120, 90));
    const QColor milieu = image.pixelColor(288, 0);
    EXPECT_EQ(milieu, QColor(200, 170, 140));
    const QColor fin = image.pixelColor(w - 1, 0);
    EXPECT_NEAR(fin.red(), 250, 1);
    EXPECT_NEAR(fin.green(), 220, 1);
    EXPECT_NEAR(fin.blue(), 190, 1);
    for (int x = 1; x < w; ++x)
        ASSERT_GE(image.pixelColor(x, 0).red(), image.pixelColor(x - 1, 0).red()) << "column " << x;

    // What the doctor sees between the controls is that drawing.
    QApplication::processEvents();
    const QImage vue = f.depart->grab().toImage();
    for (int x : {20, 300, w - 20})
        EXPECT_EQ(vue.pixelColor(x, 200), image.pixelColor(x, 200)) << "column " << x;

    constexpr auto bgr = [](int r, int g, int b) { return quint32(r | g << 8 | b << 16); };
    EXPECT_EQ(f.depart->CmdAide->BackColor(), bgr(220, 190, 160));
    EXPECT_EQ(f.depart->CmdAP->BackColor(), bgr(235, 205, 175));
    for (BoutonQV* b : {f.depart->CmdMedecins, f.depart->CmdNO})
        EXPECT_EQ(b->BackColor(), bgr(228, 198, 168)) << b->objectName().toStdString();
    for (QPushButton* b : {f.depart->CmdOptions, f.depart->CmdOutils, f.depart->CmdQuitter})
        EXPECT_EQ(b->palette().color(QPalette::Button), QColor(228, 198, 168)) << b->objectName().toStdString();
    laissePourCapture(f.depart);
}

// "Editer Ordonnances" opens the prescription window maximised, as it is
// opened at every show.
TEST(FrmDepart, EditerOrdonnancesOuvreLOrdonnanceAgrandie)
{
    Principale f;
    f.depart->show();
    f.depart->CmdNO_Click();
    QApplication::processEvents();
    FrmOrdo* ordo = f.p.registre().existante<FrmOrdo>();
    ASSERT_NE(ordo, nullptr);
    EXPECT_TRUE(ordo->isVisible());
    EXPECT_TRUE(ordo->isMaximized());
}

// A desktop that cannot open the help or the guide (no open command, no
// program for that kind of file) gets the program's own message, not silence.
TEST(FrmDepart, LAideQuiNePeutSOuvrirLeDit)
{
    Principale f;
    f.p.FichierAide = "/prog/Ordo.html";
    f.p.Chemins.RepProgramme = "/prog";
    f.systeme.reussit = false;
    f.d.attendMessage(Reponse::OK)
        .texte("Impossible d'ouvrir l'aide : /prog/Ordo.html")
        .icone(Dialogues::Icone::Critique);
    f.d.attendMessage(Reponse::OK)
        .texte("Impossible d'ouvrir le guide : /prog/Aide.pdf")
        .icone(Dialogues::Icone::Critique);
    f.depart->mnuAideOld->trigger();
    f.depart->mnuAideNew->trigger();
    EXPECT_EQ(f.d.affiches().size(), 2u);
}

// The build lays the help file and the guide beside the program; the guide
// is a real PDF that says how to start, choose a doctor, write and print.
TEST(FrmDepart, LAideEtLeGuideSontLivresAvecLeProgramme)
{
    const QString dossier = QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT);
    ASSERT_TRUE(QFileInfo(dossier + "/Ordo.html").isFile());
    QProcess pdftotext;
    pdftotext.start("pdftotext", {dossier + "/Aide.pdf", "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    ASSERT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
    const QString texte = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* titre :
         {"Démarrer le programme", "Choisir un médecin", "Rédiger une ordonnance", "Imprimer"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(titre))) << titre;
}

// Built hidden at start, the main window draws its title, decodes its
// pictures and makes its picture buttons' controls only when it is first
// shown: then they are what drawing them at once gave.
TEST(FrmDepart, SesImagesSontFaitesQuandElleSeMontre)
{
    Principale f;
    QApplication::processEvents();
    EXPECT_TRUE(f.depart->PctTitre->pixmap().isNull());
    EXPECT_TRUE(f.depart->Image1->pixmap().isNull());
    for (BoutonQV* b : {f.depart->CmdMedecins, f.depart->CmdAP, f.depart->CmdAide})
        EXPECT_TRUE(b->children().isEmpty()) << b->objectName().toStdString();

    f.depart->show();
    QApplication::processEvents();
    EXPECT_EQ(f.depart->PctTitre->pixmap().toImage(), imageTitre(f.depart->PctTitre->size()).toImage());
    EXPECT_EQ(f.depart->Image1->pixmap().toImage(),
              f.depart->style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32).toImage());
    EXPECT_EQ(f.depart->CmdAP->geometry(), QRect(484, 308, 32, 32));
    EXPECT_EQ(f.depart->CmdAP->surface()->geometry(), QRect(0, 0, 32, 32));
    EXPECT_EQ(f.depart->CmdAP->toolTip(), QStringLiteral("A propos"));
}
