#include "app/Branchements.h"
#include "app/ChargeVidal.h"
#include "app/Demarrage.h"
#include "app/FermeProgramme.h"
#include "app/FrmChoixBase.h"
#include "app/FrmDepart.h"
#include "app/FrmMedecins.h"
#include "app/PremierLancement.h"
#include "app/Programme.h"
#include "catalogue/FrmMedoc.h"
#include "platform/Icones.h"
#include "platform/ListesUi.h"
#include "platform/controles/BoutonQV.h"
#include "prescription/FrmOrdo.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"
#include "tests/support/TextesAttendus.h"
#include "upgrade/MiseAJourBases.h"
#include "vidal/ApiVidal.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <optional>

using Reponse = Dialogues::Reponse;

namespace {

// A desktop with a tray: records what the program asks of it.
class SystemeTemoin : public Systeme
{
public:
    // The call is counted whatever the answer, so a test can tell "the icon was asked for" from
    // "the icon is in place". The tip and the image are copied here because the checks read them
    // after the start-up has returned.
    bool ajouteIcone(const IconeNotification& icone) override
    {
        ++ajouts;
        tip = icone.texteInfobulle();
        image = icone.Icone;
        return plateauDisponible;
    }
    void retireIcone(const IconeNotification&) override { ++retraits; }
    bool ouvre(const QString& chemin) override
    {
        ouverts.append(chemin);
        return true;
    }

    bool plateauDisponible = true;
    int ajouts = 0;
    int retraits = 0;
    QString tip;
    QIcon image;
    QStringList ouverts;
};

// A program folder as the build lays it out (templates, and the stand-in
// drug libraries when asked), a user's folder, and HOME pointing inside the
// test's own folder for the time of the test.
class Installation
{
public:
    // HOME is saved by the initialiser list, before the body overwrites it. The checks are EXPECT
    // and not ASSERT because a fatal googletest assertion returns from its function, which a
    // constructor does not allow.
    explicit Installation(bool bibliothequesVidal)
        : prog(t.fichier("prog")), home(t.fichier("home")), m_home(qgetenv("HOME"))
    {
        EXPECT_TRUE(QDir().mkpath(prog + "/BasesInstal"));
        EXPECT_TRUE(QDir().mkpath(home));
        // These are copies because a first start takes both files out of the program folder; using
        // the build's own files would spoil them for the next test.
        for (const char* base : {"Medoc.mdb", "Ordo.mdb"})
            EXPECT_TRUE(QFile::copy(construit(base), prog + "/" + base)) << base;
        if (bibliothequesVidal) {
            for (const char* bib : {"libvidalhelper.so", "libvidalapi.so"})
                EXPECT_TRUE(QFile::copy(construit(bib), prog + "/" + bib)) << bib;
            // The API starts on the catalogue beside it.
            EXPECT_TRUE(QFile::link(QStringLiteral(CATALOGUE_VIDAL_PETIT), prog + "/CatalogueVidal.sqlite"));
        }
        // The tests declare their Installation before their Programme, so HOME already points at
        // the temporary home when the program is built, and is restored only after that Programme
        // is destroyed.
        qputenv("HOME", home.toUtf8());
    }
    ~Installation() { qputenv("HOME", m_home); }

    static QString construit(const char* nom)
    {
        return QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/") + nom;
    }
    // This is where the program is expected to put its data when the scripted folder answer is
    // `home`; the subfolders are the program's doing, not the fixture's.
    QString donnees() const { return home + "/DataVeldrin/DataKelvora"; }
    QString medecin() const { return donnees() + "/DR XYZ ABC"; }

    // Must stay declared before `prog` and `home`: members are initialised in declaration order
    // and both paths are computed from it.
    DossierTemporaire t;
    const QString prog;
    const QString home;

private:
    QByteArray m_home;
};

// One run of the program: its state, scripted dialogs and desktop.
struct Lancement
{
    // Settings and hooks must all be in place before demarre(), since loading the main window uses
    // them at once. Starting another program fails the test by default; a test that expects a
    // restart replaces LanceProgramme.
    explicit Lancement(const Installation& installation) : p(d)
    {
        p.Chemins.RepProgramme = installation.prog;
        p.Systeme = &systeme;
        p.DemarrageAuChargement = true;
        brancheFenetres(p);
        p.LanceProgramme = [](const QString&) {
            ADD_FAILURE() << "nothing is started";
            return false;
        };
    }

    // Loads the main window, which runs the start-up; `surDialogue` runs
    // once the start dialog is shown modally, then "Poursuivre ..." on the
    // disk base is clicked.
    FrmDepart* demarre(const std::function<void(FrmChoixBase&)>& surDialogue = {})
    {
        // The load below blocks inside the start dialog's own event loop, so the answer has to
        // come from a timer that fires within that loop. Polling is used because the moment the
        // dialog appears depends on the steps before it.
        QTimer guet;
        bool vu = false;
        QObject::connect(&guet, &QTimer::timeout, [&] {
            FrmChoixBase* choix = p.registre().existante<FrmChoixBase>();
            // The dialog may exist before it is shown, so it has to be both modal and visible
            // before it is clicked. `vu` limits the answer to one, and is set before `surDialogue`
            // so that a tick arriving during the callback cannot enter it again.
            if (vu || !choix || !choix->estModaleOuverte() || !choix->isVisible())
                return;
            vu = true;
            dialogueVu = true;
            // Read before the callback and the click, so 0 proves that the scripted dialogs were
            // used up before the start dialog opened, and not by something it triggered.
            restantsAuDialogue = d.restants();
            if (surDialogue)
                surDialogue(*choix);
            // A base must be selected before the click, otherwise the button asks a question that
            // is not scripted. On a later start row 0 is already current and this changes nothing.
            choix->CboBase->setCurrentIndex(0);
            QTest::mouseClick(choix->CmdSuite, Qt::LeftButton);
        });
        guet.start(10);
        FrmDepart* depart = p.fenetre<FrmDepart>();
        guet.stop();
        return depart;
    }

    // The programs started from now on are noted instead.
    const QStringList& noteLancements()
    {
        p.LanceProgramme = [this](const QString& programme) {
            lances.append(programme);
            return true;
        };
        return lances;
    }

    DialoguesScriptes d;
    SystemeTemoin systeme;
    Programme p;
    QStringList lances;
    bool dialogueVu = false;
    // Stays at -1 when the start dialog was never seen, so a check against 0 cannot pass by
    // accident.
    int restantsAuDialogue = -1;
};

void attendPremierLancement(DialoguesScriptes& d, const Installation& installation)
{
    d.attendMessage(Reponse::OK).texte(TextesAttendus::DossierDonnees(installation.home));
    d.attendDossier(installation.home);
    d.attendMessage(Reponse::OK).texte(TextesAttendus::PremierMedecin);
    d.attendSaisie("dr xyz abc").texte(TextesAttendus::InvitePremierMedecin);
    d.attendMessage(Reponse::OK).texte(TextesAttendus::PremiereUtilisation);
}

// The first start, as a fixture for the starts that follow.
void premierLancement(const Installation& installation)
{
    // This run is local, so its Programme is gone before the caller opens the same folders again.
    // A failed ASSERT here leaves only this function, and the calling test still goes on.
    Lancement l(installation);
    attendPremierLancement(l.d, installation);
    ASSERT_EQ(l.demarre()->suiteDemarrage(), SuiteDemarrage::Poursuit);
    l.d.verifieTermine();
}

} // namespace

TEST(Demarrage, PremierLancementPoseLesQuestionsDansLOrdrePuisMontreLaFenetrePrincipale)
{
    Installation installation(false);
    Lancement l(installation);
    attendPremierLancement(l.d, installation);

    // The list is read while the dialog is open and kept in locals, because the dialog is unloaded
    // once it is left.
    int listeDepart = -1;
    QString medecinPropose;
    FrmDepart* depart = l.demarre([&](FrmChoixBase& choix) {
        EXPECT_EQ(choix.CboBase->currentIndex(), -1) << "no base is chosen on a first run";
        listeDepart = choix.CboMed->count();
        medecinPropose = choix.CboMed->currentText();
    });
    l.d.verifieTermine();

    ASSERT_EQ(depart->suiteDemarrage(), SuiteDemarrage::Poursuit);
    EXPECT_TRUE(l.dialogueVu);
    EXPECT_EQ(l.restantsAuDialogue, 0) << "every first-run question comes before the start dialog";
    EXPECT_EQ(listeDepart, 1);
    EXPECT_EQ(medecinPropose, "DR XYZ ABC");

    // The four doctor lists hold the one doctor; the main window's shows him.
    EXPECT_EQ(l.p.ListesMedecins.nombre(), 1);
    EXPECT_EQ(depart->CboListeMed->count(), 1);
    EXPECT_EQ(depart->CboListeMed->currentText(), "DR XYZ ABC");
    ASSERT_NE(l.p.registre().existante<FrmMedecins>(), nullptr);
    EXPECT_EQ(l.p.registre().existante<FrmMedecins>()->LstMed->count(), 1);

    // The chosen doctor is current, on the disk base.
    EXPECT_EQ(l.p.Chemins.RepBase, installation.donnees());
    EXPECT_EQ(l.p.Chemins.RepMedecin, installation.medecin());
    EXPECT_EQ(l.p.NomDocteur, "Docteur XYZ ABC");
    EXPECT_EQ(l.p.BasePharmacie.TypeBase, "BIP") << "no helper library in the program folder";
    EXPECT_EQ(l.p.FichierAide, installation.prog + "/Ordo.html");

    // What the start leaves behind.
    const QString donnees = installation.donnees();
    const QString medecin = installation.medecin();
    for (const QString& fichier :
         {installation.prog + "/CheminData.cfg", installation.prog + "/CheminBase.cfg",
          installation.prog + "/BasesInstal/Ordo.mdb", donnees + "/Medoc.mdb", donnees + "/Medecin.ini",
          donnees + "/Options.cfg", donnees + "/Marges.cfg", donnees + "/Dupli.cfg", medecin + "/Ordo.mdb",
          medecin + "/Options.cfg", medecin + "/Marges.cfg", medecin + "/Dupli.cfg"})
        EXPECT_TRUE(QFileInfo(fichier).isFile()) << fichier.toStdString();
    for (const QString& dossier : {donnees + "/Certificats", medecin + "/Logo"})
        EXPECT_TRUE(QFileInfo(dossier).isDir()) << dossier.toStdString();
    // The templates are moved, not duplicated: Medoc.mdb is now in the data folder, Ordo.mdb in
    // BasesInstal and in the doctor's folder.
    for (const char* parti : {"/Medoc.mdb", "/Ordo.mdb"})
        EXPECT_FALSE(QFileInfo::exists(installation.prog + parti)) << parti;

    // The tray icon (the default options ask for it), the version, the window.
    EXPECT_EQ(l.systeme.ajouts, 1);
    EXPECT_EQ(l.systeme.tip, "Kelvora");
    // The field keeps its full length of 64 although the tip is only 7 characters, so the text has
    // to be read through texteInfobulle().
    EXPECT_EQ(l.p.IconeNotification.Infobulle.size(), 64);
    EXPECT_TRUE(depart->LblVersion->text().startsWith("Version [" + depart->TexteVersion + "] - "));
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(depart->TexteVersion).hasMatch())
        << depart->TexteVersion.toStdString();
    // Red is in the low byte: 0xED is 237, 0xF4 is 244 and 0xFC is 252, so the value reads blue,
    // green, red from left to right.
    EXPECT_EQ(depart->CmdNO->BackColor(), 0xFCF4EDu) << "RGB(237, 244, 252)";
    EXPECT_FALSE(depart->mnuHauteurN->isEnabled());
    EXPECT_FALSE(depart->mnuJournal->isEnabled());
    EXPECT_FALSE(depart->isMinimized());
    EXPECT_FALSE(depart->isVisible()) << "main() shows it once the load returns";
}

TEST(Demarrage, UnSecondLancementNeDemandeQueLeDialogueDeDepart)
{
    Installation installation(false);
    premierLancement(installation);

    Lancement l(installation);
    FrmDepart* depart = l.demarre([](FrmChoixBase& choix) {
        EXPECT_EQ(choix.CboBase->currentIndex(), 0) << "the base chosen last time";
        EXPECT_EQ(choix.CboMed->currentText(), "DR XYZ ABC");
    });
    ASSERT_EQ(depart->suiteDemarrage(), SuiteDemarrage::Poursuit);
    EXPECT_TRUE(l.dialogueVu);
    // Nothing is scripted for this run, so a message or question would appear in this list. The
    // start dialog does not count, being a window of the program and not a call to the scripted
    // dialogs.
    EXPECT_TRUE(l.d.affiches().empty()) << DialoguesScriptes::description(l.d.dernier()).toStdString();
    EXPECT_EQ(l.p.ListesMedecins.nombre(), 1);
    EXPECT_EQ(l.p.Chemins.RepMedecin, installation.medecin());
    // The drug window is made ready for the doctor's own list.
    ASSERT_TRUE(l.p.registre().estChargee<FrmMedoc>());
    EXPECT_EQ(l.p.registre().existante<FrmMedoc>()->CmdModifier->Caption(), QStringLiteral("Modifier données Med"));
}

// The local Options.cfg cannot be rewritten (a folder stands in its place):
// the failed repair is said before the start dialog, and the start goes on.
TEST(Demarrage, UneReparationDesReglagesEchoueeEstDite)
{
    Installation installation(false);
    premierLancement(installation);
    const QString options = installation.donnees() + "/Options.cfg";
    ASSERT_TRUE(QFile::remove(options));
    // Writing a file below Options.cfg turns that name into a folder. The regular file has to be
    // removed first, or the folder could not be created.
    installation.t.ecrit("home/DataVeldrin/DataKelvora/Options.cfg/bloque", "x");

    Lancement l(installation);
    l.d.attendMessage(Reponse::OK).texteContient("Options.cfg").icone(Dialogues::Icone::Critique);
    FrmDepart* depart = l.demarre();
    l.d.verifieTermine();
    EXPECT_EQ(l.restantsAuDialogue, 0) << "said before the start dialog";
    EXPECT_EQ(depart->suiteDemarrage(), SuiteDemarrage::Poursuit);
    EXPECT_EQ(l.p.Chemins.RepMedecin, installation.medecin());
}

TEST(Demarrage, LeDialogueDeDepartAnnuleFinitLeProgramme)
{
    Installation installation(false);
    premierLancement(installation);

    Lancement l(installation);
    // demarre() would click "Poursuivre ...", so this test arms its own timer. It needs no
    // "already seen" flag: after the click the dialog is closed or unloaded, and the condition no
    // longer holds.
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        FrmChoixBase* choix = l.p.registre().existante<FrmChoixBase>();
        if (choix && choix->estModaleOuverte() && choix->isVisible())
            QTest::mouseClick(choix->CmdAnn, Qt::LeftButton);
    });
    guet.start(10);
    FrmDepart* depart = l.p.fenetre<FrmDepart>();
    guet.stop();
    EXPECT_EQ(depart->suiteDemarrage(), SuiteDemarrage::FinProgramme);
    // The doctor's folder is set only after the dialog is accepted, so an empty path shows that
    // the start-up stopped there.
    EXPECT_TRUE(l.p.Chemins.RepMedecin.isEmpty()) << "nothing after the start dialog ran";
    EXPECT_EQ(l.systeme.ajouts, 0);
}

// The tray and the minimised start: the icon only with IconeHorloge 1, the
// window minimised (and so hidden) only once the icon is really in place.
TEST(Demarrage, IconeEtReductionAuLancement)
{
    // `ajouts` counts requests, not successes. In the last case the tray refuses the icon: the
    // count is still 1, but the window must not be minimised, or the user would have no way to
    // reach it.
    struct Cas
    {
        quint8 icone;
        quint8 reduit;
        bool plateau;
        int ajouts;
        bool minimisee;
    };
    for (const Cas& c : {Cas{0, 0, true, 0, false}, Cas{1, 0, true, 1, false}, Cas{1, 1, true, 1, true},
                         Cas{1, 1, false, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "IconeHorloge " << int(c.icone) << ", ReduitAuLancement "
                                        << int(c.reduit) << ", tray " << c.plateau);
        // Each case gets a fresh installation, so options written for one cannot reach the next.
        Installation installation(false);
        premierLancement(installation);
        Options o;
        o.IconeHorloge = c.icone;
        o.ReduitAuLancement = c.reduit;
        // The doctor's own options are those the switch makes current.
        for (const QString& dossier : {installation.donnees(), installation.medecin()})
            ASSERT_TRUE(Reglages::ecrit(o, dossier + "/Options.cfg"));

        Lancement l(installation);
        // Has to be set before demarre(), because the tray answers during the load.
        l.systeme.plateauDisponible = c.plateau;
        FrmDepart* depart = l.demarre();
        ASSERT_EQ(depart->suiteDemarrage(), SuiteDemarrage::Poursuit);
        EXPECT_EQ(l.systeme.ajouts, c.ajouts);
        // The minimised state can be set on a window that is not shown, which is why both this and
        // isVisible() are checked.
        EXPECT_EQ(depart->isMinimized(), c.minimisee);
        EXPECT_FALSE(depart->isVisible());
        // The tray shows the program's own icon, the one its windows bear.
        if (c.ajouts > 0) {
            EXPECT_EQ(l.systeme.tip, "Kelvora");
            // Copies of a QIcon share its cache key, so equal keys prove it is the same icon and
            // not one that merely looks alike.
            EXPECT_EQ(l.systeme.image.cacheKey(), Icones::programme().cacheKey());
            EXPECT_EQ(depart->windowIcon().cacheKey(), Icones::programme().cacheKey());
        }
    }
}

// The drug base kind after the start, with or without the helper library in
// the program folder, for a doctor whose Base.cfg asks for a VIDAL base.
TEST(Demarrage, LaBaseVidalDemandeeNeTientQuAvecLaBibliothequeAuxiliaire)
{
    for (const bool bibliotheques : {true, false}) {
        SCOPED_TRACE(bibliotheques ? "helper present" : "helper absent");
        Installation installation(bibliotheques);
        premierLancement(installation);
        // Written after the first run, into the doctor's own folder, so it takes effect only when
        // the second run makes that doctor current.
        BasePharmacie base;
        base.TypeBase = "TVS";
        base.NiveauInteractions = 2;
        base.ProduitVidal = 2;
        ASSERT_TRUE(Reglages::ecrit(base, installation.medecin() + "/Base.cfg"));

        Lancement l(installation);
        ASSERT_EQ(l.demarre()->suiteDemarrage(), SuiteDemarrage::Poursuit);
        EXPECT_EQ(l.p.BasePharmacie.TypeBase, bibliotheques ? "TVS" : "BIP");
        EXPECT_EQ(l.p.LiaisonVidal.ModuleHelperVidal != nullptr, bibliotheques);
        EXPECT_EQ(l.p.LiaisonVidal.ModuleApiVidal != nullptr, bibliotheques);
        if (bibliotheques) {
            // Canonical paths are compared because the helper may name the library through a link
            // or another spelling of the same folder.
            EXPECT_EQ(QFileInfo(l.p.LiaisonVidal.ModuleApiVidal->fileName()).canonicalFilePath(),
                      QFileInfo(installation.prog + "/libvidalapi.so").canonicalFilePath())
                << "the API library the helper names, beside it";
        }
        EXPECT_EQ(l.p.LiaisonVidal.ApiVidal, 0) << "the API starts with the prescription window";
    }
}

// The upgrade trigger: asked before any settings file is touched, asked again
// for a folder that is not a data folder, ended by No.
TEST(Demarrage, LeRefusDeLaMiseAJourFinitLeProgrammeAvantLesReglages)
{
    Installation installation(false);
    premierLancement(installation);
    const QString donnees = installation.donnees();
    // These two copies in the data folder are what makes the next start propose the upgrade.
    ASSERT_TRUE(QFile::copy(Installation::construit("Medoc.mdb"), donnees + "/Copie de Medoc.mdb"));
    ASSERT_TRUE(QFile::copy(Installation::construit("Ordo.mdb"), donnees + "/Copie de Ordo.mdb"));
    // Removed so that its return would betray a settings step: the first run had already created
    // it, and its mere presence would prove nothing.
    ASSERT_TRUE(QFile::remove(donnees + "/Options.cfg"));

    Lancement l(installation);
    l.d.attendMessage(Reponse::OK).texte(TextesAttendus::MiseAJour).icone(Dialogues::Icone::Information);
    l.d.attendDossier(installation.home).titre(TextesAttendus::TitreChoixMiseAJour);
    l.d.attendMessage(Reponse::Oui)
        .texte(TextesAttendus::MauvaisRepertoire)
        .icone(Dialogues::Icone::Question);
    // An empty path gets the same question as a folder without the data; only the No that follows
    // ends the loop.
    l.d.attendDossier("");
    l.d.attendMessage(Reponse::Non).texte(TextesAttendus::MauvaisRepertoire);
    l.d.attendMessage(Reponse::OK).texte(TextesAttendus::ProcedureInterrompue);
    // The window is loaded directly, without the timer of demarre(), because the run must end
    // before the start dialog.
    FrmDepart* depart = l.p.fenetre<FrmDepart>();
    l.d.verifieTermine();
    EXPECT_EQ(depart->suiteDemarrage(), SuiteDemarrage::FinProgramme);
    EXPECT_FALSE(QFileInfo::exists(donnees + "/Options.cfg")) << "no settings file touched";
    for (const char* copie : {"Copie de Medoc.mdb", "Copie de Ordo.mdb"})
        EXPECT_TRUE(QFileInfo(installation.prog + "/BasesInstal/" + copie).isFile()) << copie;
}

// A data folder chosen for the upgrade goes to the upgrade, which asks the
// start dialog for a restart: the run ends and the program starts again.
TEST(Demarrage, LaMiseAJourRedemarreLeProgrammeParLeDialogueDeDepart)
{
    Installation installation(false);
    premierLancement(installation);
    const QString donnees = installation.donnees();
    ASSERT_TRUE(QFile::copy(Installation::construit("Medoc.mdb"), donnees + "/Copie de Medoc.mdb"));
    ASSERT_TRUE(QFile::copy(Installation::construit("Ordo.mdb"), donnees + "/Copie de Ordo.mdb"));

    Lancement l(installation);
    QString misAJour;
    l.p.MetAJourBases = [&](const QString& dossier) {
        misAJour = dossier;
        QFile::remove(donnees + "/Copie de Medoc.mdb");
        l.p.fenetre<FrmChoixBase>()->DemandeRedemarrage();
        return true;
    };
    const QStringList& lances = l.noteLancements();
    l.d.attendMessage(Reponse::OK).texte(TextesAttendus::MiseAJour);
    l.d.attendDossier(donnees);
    l.d.attendMessage(Reponse::OK).texteContient("redémarrer");
    FrmDepart* depart = l.p.fenetre<FrmDepart>();
    l.d.verifieTermine();
    EXPECT_EQ(misAJour, donnees);
    EXPECT_EQ(depart->suiteDemarrage(), SuiteDemarrage::FinProgramme);
    EXPECT_EQ(lances, QStringList{installation.prog + "/Ordonnance"});
    EXPECT_TRUE(QFileInfo(donnees + "/Options.cfg").isFile()) << "the settings steps ran before the dialog";
}

// The upgrade as the program wires it: on the main window's two
// connections, the start dialog asked for a restart; and a refused upgrade
// ends the run at once, with the trigger kept for the next start.
TEST(Demarrage, LaMiseAJourBrancheeSurLaFenetrePrincipale)
{
    for (const bool abimee : {false, true}) {
        SCOPED_TRACE(abimee ? "damaged base" : "sound base");
        Installation installation(false);
        premierLancement(installation);
        const QString donnees = installation.donnees();
        ASSERT_TRUE(QFile::copy(Installation::construit("Medoc.mdb"), donnees + "/Copie de Medoc.mdb"));
        ASSERT_TRUE(QFile::copy(Installation::construit("Ordo.mdb"), donnees + "/Copie de Ordo.mdb"));
        if (abimee)
            installation.t.ecrit("home/DataVeldrin/DataKelvora/Medoc.mdb", "abîmée");
        const QByteArray medoc = DossierTemporaire::lit(donnees + "/Medoc.mdb");

        Lancement l(installation);
        brancheFenetres(l.p);
        const QStringList& lances = l.noteLancements();
        l.d.attendMessage(Reponse::OK).texte(Demarrage::messageMiseAJour());
        l.d.attendDossier(donnees);
        l.d.attendMessage(Reponse::OK).texte(MiseAJourBases::messageOuverture(true));
        if (abimee) {
            l.d.attendMessage(Reponse::OK)
                .texteContient("DataKelvora/Medoc.mdb")
                .icone(Dialogues::Icone::Critique);
        } else {
            l.d.attendMessage(Reponse::OK).texte(MiseAJourBases::messageTerminee());
            l.d.attendMessage(Reponse::OK).texte(MiseAJourBases::messageConseil(false));
            l.d.attendMessage(Reponse::OK).texteContient("redémarrer");
        }
        FrmDepart* depart = l.p.fenetre<FrmDepart>();
        l.d.verifieTermine();
        EXPECT_EQ(depart->suiteDemarrage(), SuiteDemarrage::FinProgramme);
        EXPECT_FALSE(depart->Data1.estOuverte());
        EXPECT_FALSE(depart->Data2.estOuverte());
        EXPECT_EQ(QFileInfo::exists(donnees + "/Copie de Medoc.mdb"), abimee);
        EXPECT_EQ(DossierTemporaire::lit(donnees + (abimee ? "/Medoc.mdb" : "/Ancien_Medoc.mdb")), medoc);
        EXPECT_EQ(QFileInfo::exists(installation.medecin() + "/Ancien_Ordo.mdb"), !abimee);
        EXPECT_EQ(lances, abimee ? QStringList{} : QStringList{installation.prog + "/Ordonnance"});
    }
}

// The loading step alone, over the stand-in's settings.
TEST(ChargeVidal, BibliothequesChargeesSelonLeProduitEtLesReglagesDuRemplacant)
{
    // `api` says whether the second library must load as well. For example, product 2 with
    // "installes = 1" is not in the installed list, so the helper stays loaded and the API module
    // stays null; product -1 gives the same result with the default settings.
    struct Cas
    {
        const char* nom;
        qint32 produit;
        QByteArray reglages; // Vidal.ini beside the stand-in; empty: none
        bool api;
    };
    for (const Cas& c :
         {Cas{"installed product", 2, {}, true}, Cas{"dental product", 1, {}, true},
          Cas{"own list", -1, {}, false}, Cas{"product not installed", 2, "installes = 1\n", false},
          Cas{"no product at all", 1, "installes =\n", false},
          Cas{"API library missing", 2, "chemin_api = /nulle/part/libvidalapi.so\n", false}}) {
        SCOPED_TRACE(c.nom);
        Installation installation(true);
        if (!c.reglages.isEmpty())
            installation.t.ecrit("prog/Vidal.ini", c.reglages);
        DialoguesScriptes d;
        Programme p(d);
        p.Chemins.RepProgramme = installation.prog;
        p.BasePharmacie.TypeBase = "TVS";
        p.BasePharmacie.ProduitVidal = c.produit;
        ChargeVidal::ChargeBibliothequesVidal(p);
        EXPECT_NE(p.LiaisonVidal.ModuleHelperVidal, nullptr);
        EXPECT_EQ(p.LiaisonVidal.ModuleApiVidal != nullptr, c.api);
        EXPECT_EQ(p.BasePharmacie.TypeBase, "TVS") << "a missing product is said when the API starts";
        EXPECT_TRUE(d.affiches().empty());
        // Releasing inside the loop unloads both libraries before the temporary folder goes, and
        // lets the next case load its own copies with its own Vidal.ini.
        ChargeVidal::LibereApiVidal(p.LiaisonVidal);
        EXPECT_EQ(p.LiaisonVidal.ModuleHelperVidal, nullptr);
        EXPECT_EQ(p.LiaisonVidal.ModuleApiVidal, nullptr);
    }
}

// Both windows run the closing sequence at the end of a run: the API is
// released once, the icon removed once, every window unloaded.
TEST(FermeProgramme, LibereLApiUneSeuleFoisEtDechargeToutesLesFenetres)
{
    Installation installation(true);
    DialoguesScriptes d;
    SystemeTemoin systeme;
    Programme p(d);
    p.Chemins.RepProgramme = installation.prog;
    p.Systeme = &systeme;
    // The windows reach the closing sequence through this hook, so closing one of them below runs
    // the same function that the test later calls directly.
    p.FermeProgramme = [&p] { Fermeture::FermeProgramme(p); };
    p.BasePharmacie.TypeBase = "TVS";
    ChargeVidal::ChargeBibliothequesVidal(p);
    ASSERT_NE(p.LiaisonVidal.ModuleApiVidal, nullptr);

    // A hold of our own on the stand-in keeps its handle count readable once
    // the program has let it go.
    void* temoin = dlopen(QFile::encodeName(installation.prog + "/libvidalapi.so").constData(), RTLD_NOW);
    // Opening a file that is already loaded gives the same library with one more reference, so the
    // counters read through `temoin` are the ones the program's calls change.
    ASSERT_NE(temoin, nullptr);
    const auto vivants = reinterpret_cast<FonctionNombreHandles>(dlsym(temoin, "Remplacant_nombreHandles"));
    const auto init =
        reinterpret_cast<FonctionVidalInit>(p.LiaisonVidal.ModuleApiVidal->resolve("VidalAPI_init"));
    const auto inconnues =
        reinterpret_cast<FonctionNombreHandles>(dlsym(temoin, "Remplacant_liberationsInconnues"));
    ASSERT_TRUE(vivants && init && inconnues);
    // The count is compared with this starting value and not with 0, so handles that were already
    // alive do not matter.
    const int avant = vivants();
    ASSERT_EQ(init(&p.LiaisonVidal.ApiVidal, 2), 0);
    ASSERT_EQ(vivants(), avant + 1);

    // A QPointer becomes null when its window is destroyed, which lets the end of the test tell
    // real destruction from mere removal from the registry.
    QPointer<FrmDepart> depart = p.fenetre<FrmDepart>();
    QPointer<FrmOrdo> ordo = depart->ordonnance();
    depart->show();
    ordo->show();
    // The prescription window's close box, then the main window's sequence.
    ordo->close();
    EXPECT_FALSE(p.registre().estChargee<FrmDepart>()) << "closing either window closes the other";
    Fermeture::FermeProgramme(p);

    EXPECT_EQ(vivants(), avant) << "the API handle is released";
    // This counter rises when a handle the library does not know is released, so a second release
    // of the same handle would show here even though the live count looks right.
    EXPECT_EQ(inconnues(), 0) << "and only once";
    EXPECT_EQ(p.LiaisonVidal.ApiVidal, 0);
    EXPECT_EQ(p.LiaisonVidal.ModuleApiVidal, nullptr);
    EXPECT_EQ(p.LiaisonVidal.ModuleHelperVidal, nullptr);
    EXPECT_EQ(systeme.retraits, 1);
    EXPECT_FALSE(p.registre().estChargee<FrmDepart>());
    EXPECT_FALSE(p.registre().estChargee<FrmOrdo>());
    // Windows deleted with deleteLater() go only when this event is delivered. No event loop is
    // running here, so it is flushed by hand before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(depart.isNull());
    EXPECT_TRUE(ordo.isNull());
    // Comes last, because `vivants` and `inconnues` point into the library.
    dlclose(temoin);
}
