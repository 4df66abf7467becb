// Every window of the program as the doctor sees it: each caption shows
// whole in its own font, inside its control and clear of its neighbours.
#include "app/Branchements.h"
#include "app/FrmChoixBase.h"
#include "app/FrmDepart.h"
#include "app/FrmMedecins.h"
#include "app/Programme.h"
#include "catalogue/FrmCopyright.h"
#include "catalogue/FrmGEN.h"
#include "catalogue/FrmI.h"
#include "catalogue/FrmIAM.h"
#include "catalogue/FrmInd.h"
#include "catalogue/FrmMedoc.h"
#include "catalogue/FrmNouveauM.h"
#include "catalogue/FrmPoso.h"
#include "platform/controles/BoutonQV.h"
#include "prescription/FrmJournal.h"
#include "prescription/FrmMemo.h"
#include "prescription/FrmNouveauP.h"
#include "prescription/FrmOrdo.h"
#include "prescription/FrmPatient.h"
#include "settings/FrmAPROPOS.h"
#include "settings/FrmCertif.h"
#include "settings/FrmConfOrdo.h"
#include "settings/FrmEntete.h"
#include "settings/FrmOptions.h"
#include "tests/support/Capture.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"
#include "tests/support/LegendesVisibles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTabBar>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A working base with one doctor, wired as the program wires it.
struct Poste
{
    // Members are destroyed in reverse order, so the folder goes last, after the program that
    // works in it. The dialogues come before the program because it takes a reference to them.
    DossierTemporaire dossier;
    DialoguesScriptes d;
    Programme p{d};

    Poste()
    {
        const QString medecin = dossier.fichier(QStringLiteral("DR ESSAI"));
        EXPECT_TRUE(QDir().mkpath(medecin + QStringLiteral("/Logo")));
        EXPECT_TRUE(QDir().mkpath(dossier.fichier(QStringLiteral("Certificats"))));
        // The fileName part picks the source: "DR ESSAI/Ordo.mdb" is copied from the built
        // Ordo.mdb into the doctor's folder. That folder must already exist, since QFile::copy
        // makes no directories; creating Logo above made it too.
        for (const QString& base : {QStringLiteral("Medoc.mdb"), QStringLiteral("DR ESSAI/Ordo.mdb")}) {
            const QString copie = dossier.fichier(base);
            EXPECT_TRUE(QFile::copy(
                QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/") + QFileInfo(base).fileName(), copie));
            // QFile::copy gives the copy the permissions of its source. Owner write access is set
            // so that a read-only built base still yields a copy the windows can open for writing.
            QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
        }
        p.Chemins.RepBase = dossier.chemin();
        p.Chemins.RepDonnees = dossier.chemin();
        p.Chemins.RepMedecin = medecin;
        p.Chemins.RepProgramme = QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT);
        p.NumeroMedecin = 1;
        p.NomDocteur = QStringLiteral("Docteur ESSAI");
        p.BasePharmacie.TypeBase = QStringLiteral("BIP");
        // A fixed day keeps a caption that shows the date at the same width on every run.
        p.Aujourdhui = [] { return QDate(2024, 3, 15); };
        // Done last, so that anything the wiring reads from p is already filled in.
        brancheFenetres(p);
    }
};

// The faults of a window in one state, after a show as the doctor gets it.
QStringList fautes(QWidget* f, const QString& etat = QString())
{
    // The pending events are run before measuring, because Qt finishes layout and painting only
    // there. The window is left shown, so the caller can change its state and measure again;
    // hiding it is the caller's task.
    f->show();
    QApplication::processEvents();
    laissePourCapture(f);
    QStringList res = LegendesVisibles::legendesQuiDebordent(f);
    // The state is put before each fault so that one failure message can mix several: with etat
    // "barre 1" a line begins with "[barre 1] ". A window examined in one state passes no text and
    // its lines stay as they are.
    if (!etat.isEmpty())
        for (QString& l : res)
            l.prepend(QStringLiteral("[%1] ").arg(etat));
    return res;
}

// One row of the table below: the name shown in the failure trace and the function that loads the
// window, puts it through its states and gathers the faults. An empty list means that the window
// passes.
struct FenetreExaminee
{
    const char* nom;
    // The faults of every state of the window worth a look.
    std::function<QStringList(Poste&)> examine;
};

// Gives the check for a window that needs one look only, in the state it has just after loading.
// The lambda captures nothing and receives its Poste when called, so it can be made before any
// Poste exists.
template <class F> std::function<QStringList(Poste&)> simple()
{
    return [](Poste& t) {
        F* f = t.p.fenetre<F>();
        QStringList res = fautes(f);
        f->hide();
        return res;
    };
}

// Drug names among the longest of the catalogue, on two lines and more in
// the posology editor.
const char* const NomsLongs[] = {
    "AMOXICILLINE / ACIDE CLAVULANIQUE MYLAN 500 mg/62,5 mg ADULTES, comprimé pelliculé (rapport "
    "amoxicilline/acide clavulanique : 8/1) - film(s) thermosoudé(s) aluminium polyéthylène de 16  "
    "comprimé(s)",
    "AMOXICILLINE ACIDE CLAVULANIQUE ALMUS 100 mg/12,5 mg par ml ENFANTS, poudre pour suspension "
    "buvable (rapport amoxicilline/acide clavulanique : 8/1) - 1 flacon(s) en verre de 10,5 g avec "
    "seringue pour administration orale polyéthylène polystyrène",
    "REPEVAX, suspension injectable en seringue préremplie. Vaccin diphtérique, tétanique, "
    "coquelucheux (acellulaire, multicomposé) et poliomyélitique (inactivé), (adsorbé, à teneur "
    "réduite en antigène (s)) - 1 seringue(s) préremplie(s) en verre de 0,5 ml munie d'un "
    "bouchon-piston chlorobromobutyle sans aiguille attachée avec un capuchon tip-cap "
    "chlorobromobutyle avec deux aiguiilles séparées"};

// The table is built before main runs, when no widget may be created yet. It therefore holds
// functions, and a window is made only when the test calls its row.
const FenetreExaminee Fenetres[] = {
    {"FrmDepart", simple<FrmDepart>()},
    {"FrmChoixBase", simple<FrmChoixBase>()},
    {"FrmMedecins", simple<FrmMedecins>()},
    {"FrmOrdo",
     [](Poste& t) {
         QStringList res;
         FrmOrdo* f = t.p.fenetre<FrmOrdo>();
         // Maximised on a screen of 1280 × 900, as on the machine's virtual
         // screen (the offscreen one is smaller).
         f->setPlacement(Fenetre::Placement::Libre);
         f->resize(1280, 870);
         // Called after the resize, so that what it places according to the window's size is
         // worked out for 1280 × 870.
         f->Form_Load();
         // Both values of the menu bar option are measured on the same window. The label counts
         // from 1, so BarreMenu 0 is reported as "barre 1".
         for (int barre : {0, 1}) {
             t.p.Options.BarreMenu = static_cast<quint8>(barre);
             if (t.p.MontreBarreMenu)
                 t.p.MontreBarreMenu(barre);
             // The window is shown and its events run before Form_Activate is called by hand, the
             // order an activation follows on screen. The show inside fautes then finds it already
             // visible.
             f->show();
             QApplication::processEvents();
             f->Form_Activate();
             res += fautes(f, QStringLiteral("barre %1").arg(barre + 1));
         }
         f->hide();
         return res;
     }},
    {"FrmPatient", simple<FrmPatient>()},
    {"FrmNouveauP", simple<FrmNouveauP>()},
    {"FrmMemo", simple<FrmMemo>()},
    {"FrmJournal", simple<FrmJournal>()},
    {"FrmOptions",
     [](Poste& t) {
         QStringList res;
         FrmOptions* f = t.p.fenetre<FrmOptions>();
         // selectionneOnglet counts tabs from 1 and QTabBar from 0, hence onglet - 1: the first
         // tab is selected with 1 and its title read with tabText(0).
         for (int onglet = 1; onglet <= FrmOptions::NombreOnglets; ++onglet) {
             f->selectionneOnglet(onglet);
             res += fautes(f, f->TS->tabText(onglet - 1));
         }
         // As the print command shows the printer page.
         f->CmdAnnule[2]->hide();
         f->Chkimp->show();
         f->selectionneOnglet(FrmOptions::OngletImprimantes);
         res += fautes(f, QStringLiteral("impression"));
         f->hide();
         return res;
     }},
    {"FrmEntete", simple<FrmEntete>()},
    {"FrmConfOrdo", simple<FrmConfOrdo>()},
    {"FrmCertif", simple<FrmCertif>()},
    {"FrmAPROPOS", simple<FrmAPROPOS>()},
    {"FrmMedoc",
     [](Poste& t) {
         QStringList res;
         FrmMedoc* f = t.p.fenetre<FrmMedoc>();
         // The box is ticked on the second pass, on the window already shown, so captions that
         // change with it are measured in both states.
         for (bool ald : {false, true}) {
             f->ChkALD->setChecked(ald);
             res += fautes(f, ald ? QStringLiteral("ALD") : QString());
         }
         f->ChkALD->setChecked(false);
         f->hide();
         return res;
     }},
    {"FrmPoso",
     [](Poste& t) {
         // The editor is first checked as it loads, before a name is set.
         QStringList res = simple<FrmPoso>()(t);
         // The drug's name as the drug window gives it, the editor made anew for each.
         for (const char* nom : NomsLongs) {
             t.p.registre().decharge<FrmPoso>();
             FrmPoso* f = t.p.fenetre<FrmPoso>();
             f->LblNomMed->setText(QString::fromUtf8(nom));
             // The first 24 characters are enough to tell the names apart in a message: the first
             // two give "AMOXICILLINE / ACIDE CLA" and "AMOXICILLINE ACIDE CLAVU".
             res += fautes(f, QString::fromUtf8(nom).left(24));
             f->hide();
         }
         return res;
     }},
    {"FrmNouveauM", simple<FrmNouveauM>()},
    {"FrmGEN", simple<FrmGEN>()},
    {"FrmIAM", simple<FrmIAM>()},
    {"FrmI", simple<FrmI>()},
    {"FrmInd", simple<FrmInd>()},
    {"FrmCopyright", simple<FrmCopyright>()},
};

} // namespace

TEST(Legendes, ChaqueLegendeDeChaqueFenetreTientDansSaPlace)
{
    for (const FenetreExaminee& fenetre : Fenetres) {
        SCOPED_TRACE(fenetre.nom);
        // A new Poste for each window, so that an option changed by one row, such as BarreMenu,
        // does not reach the next.
        Poste t;
        const QStringList res = fenetre.examine(t);
        EXPECT_TRUE(res.isEmpty()) << res.join(QLatin1Char('\n')).toStdString();
        t.d.verifieTermine();
    }
}
