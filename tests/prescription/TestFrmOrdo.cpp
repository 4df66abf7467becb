// The prescription window: its layout at activation, its document commands
// and the rules of its window state.
#include "app/Branchements.h"
#include "app/FrmDepart.h"
#include "app/Programme.h"
#include "catalogue/FrmMedoc.h"
#include "catalogue/TablesMedicaments.h"
#include "platform/Imprimantes.h"
#include "platform/ListesUi.h"
#include "platform/controles/BoutonQV.h"
#include "prescription/BoiteDessin.h"
#include "prescription/CommandesDocument.h"
#include "prescription/FrmOrdo.h"
#include "render/ImprimeCertificat.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"
#include "tests/support/PageLue.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// A prescription window over a working base of its own with a chosen doctor,
// wired as the program wires it, on the doctor's own drug list.
struct Ordonnance
{
    DossierTemporaire dossier;
    DialoguesScriptes d;
    Programme p{d};
    FrmOrdo* f = nullptr;
    QStringList vus;

    Ordonnance()
    {
        const QString copie = dossier.fichier(QStringLiteral("Medoc.mdb"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Medoc.mdb"), copie));
        QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
        QDir(dossier.chemin()).mkdir(QStringLiteral("DR ESSAI"));
        p.Chemins.RepBase = dossier.chemin();
        p.Chemins.RepDonnees = dossier.chemin();
        p.Chemins.RepMedecin = dossier.fichier(QStringLiteral("DR ESSAI"));
        p.Chemins.RepProgramme = QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT);
        p.BasePharmacie.TypeBase = QStringLiteral("BIP");
        p.FiltrePages = 255;
        p.Aujourdhui = [] { return QDate(2024, 3, 15); };
        brancheFenetres(p);
        f = p.fenetre<FrmOrdo>();
    }
    ~Ordonnance()
    {
        if (FrmMedoc* m = p.registre().existante<FrmMedoc>())
            m->hide();
        f->hide();
    }
    void ecritCertificat()
    {
        dossier.ecrit(QStringLiteral("Certificats/Tmp.txt"), "Certificat de test\r\n");
    }
    // The patient list and the drug window stand-ins note their showing.
    void noteFenetres()
    {
        p.AfficheFenetrePatient = [this] { vus << QStringLiteral("patients"); };
        p.AfficheFenetreMedoc = [this] { vus << QStringLiteral("medicaments"); };
        p.AfficheFenetreCertificat = [this] { vus << QStringLiteral("certificat"); };
    }
};

void laissePourCapture(const char* variable)
{
    const int secondes = qEnvironmentVariableIntValue(variable);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < secondes * 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

// The activation lays the window out in millimetres of its client area: the
// page 297 mm high and as wide as the window, the scroll bar at the right
// edge as high as the window and reaching the page's bottom, the doctor
// list and the civility box beside it; every activation puts the page back
// at its top. On the own drug list each activation lays it out again; with
// a drug database once the database started, a later size keeps the first.
TEST(FrmOrdo, DispositionALActivation)
{
    const struct
    {
        int largeur, hauteur;
    } tailles[] = {{900, 600}, {1000, 743}, {1100, 747}, {1200, 1200}};
    for (const auto& t : tailles) {
        SCOPED_TRACE(t.hauteur);
        Ordonnance o;
        FrmOrdo* f = o.f;
        f->resize(t.largeur, t.hauteur);
        f->Form_Activate();
        EXPECT_EQ(f->PctPere->geometry(), QRect(0, 0, t.largeur, FrmOrdo::enPixels(297)));
        EXPECT_EQ(f->PctOrdo->geometry(), QRect(0, 0, t.largeur, FrmOrdo::enPixels(297)));
        EXPECT_EQ(f->PctRegle->geometry().topLeft(), QPoint(0, FrmOrdo::enPixels(18)));
        EXPECT_EQ(f->Vsb->maximum(), MaximumDefilement(FrmOrdo::enMm(t.hauteur)));
        EXPECT_EQ(f->Vsb->height(), t.hauteur);
        const int droite = t.largeur - f->Vsb->width();
        EXPECT_EQ(f->Vsb->x(), droite - FrmOrdo::enPixels(0.5));
        EXPECT_EQ(f->CboMed->pos(), QPoint(droite - f->CboMed->width() - FrmOrdo::enPixels(5), FrmOrdo::enPixels(5)));
        EXPECT_EQ(f->ChkCiv->pos(),
                  QPoint(droite - f->CboMed->width() - FrmOrdo::enPixels(100), FrmOrdo::enPixels(15)));
        EXPECT_FALSE(f->Vsb->isHidden());
        EXPECT_EQ(f->OrdoActive, 1);
        EXPECT_EQ(f->OrdoDejaActivee, 0);

        f->Vsb->setValue(f->Vsb->maximum());
        EXPECT_EQ(f->PctOrdo->y(), -FrmOrdo::enPixels(f->Vsb->maximum()));
        f->resize(t.largeur, 500);
        f->Form_Activate();
        EXPECT_EQ(f->Vsb->value(), 0);
        EXPECT_EQ(f->PctOrdo->y(), 0);
        EXPECT_EQ(f->Vsb->maximum(), MaximumDefilement(FrmOrdo::enMm(500)));

        // Once the drug database started, the layout stays.
        f->OrdoDejaActivee = 1;
        f->resize(t.largeur, 900);
        f->Form_Activate();
        EXPECT_EQ(f->Vsb->maximum(), MaximumDefilement(FrmOrdo::enMm(500)));
    }
}

// The window as the doctor first sees it (ORDONNANCE_MONTRE_FENETRE keeps it
// on screen that many seconds, for a screenshot).
TEST(FrmOrdo, PremiereActivationALEcran)
{
    Ordonnance o;
    o.p.Options.RegleVisible = 1;
    o.p.Options.BarreMenu = qEnvironmentVariableIntValue("ORDONNANCE_BARRE");
    o.f->Form_Load();
    o.f->show();
    QApplication::processEvents();
    o.f->Form_Activate();
    EXPECT_TRUE(o.f->PctRegle->isVisible());
    EXPECT_EQ(o.f->PctMenu1->isVisible(), o.p.Options.BarreMenu == 0);
    EXPECT_EQ(o.f->PctMenu2->isVisible(), o.p.Options.BarreMenu == 1);
    EXPECT_EQ(o.f->PctMenu1->pos(), QPoint(FrmOrdo::enPixels(5), FrmOrdo::enPixels(2)));
    EXPECT_EQ(o.f->PctMemo->x(), o.f->PctMenu1->width() + FrmOrdo::enPixels(9));
    laissePourCapture("ORDONNANCE_MONTRE_FENETRE");
}

// The tool bars' captions are measured when the window first shows, or as
// soon as the window uses one of their buttons before: either way every
// control of the window stands at the same place once shown, each bar's
// captions span one step of the same width, centred over their buttons,
// each whole in its step, and the mark stands beside the bars.
TEST(FrmOrdo, LesBarresSontLesMemesMesureesTotOuTard)
{
    const auto places = [](FrmOrdo* f) {
        QStringList res;
        for (QWidget* w : f->findChildren<QWidget*>())
            if (!w->isWindow())
                res << QStringLiteral("%1 %2,%3 %4x%5")
                           .arg(w->objectName())
                           .arg(w->x())
                           .arg(w->y())
                           .arg(w->width())
                           .arg(w->height());
        return res.join(QLatin1Char('\n')).toStdString();
    };
    Ordonnance tard;
    Ordonnance tot;
    for (FrmOrdo* f : {tard.f, tot.f}) {
        f->setPlacement(Fenetre::Placement::Libre);
        f->resize(1280, 870);
        f->Form_Load();
    }
    tard.f->show();
    QApplication::processEvents();
    // A button of the bar that does not show, read before the first show.
    EXPECT_TRUE(tot.f->CmdSupp[1]->Enabled());
    const int largeurAvant = tot.f->PctMenu1->width();
    tot.f->show();
    QApplication::processEvents();
    EXPECT_EQ(tot.f->PctMenu1->width(), largeurAvant);
    // The same controls made on both.
    EXPECT_TRUE(tard.f->CmdSupp[1]->Enabled());
    EXPECT_EQ(places(tot.f), places(tard.f));

    for (FrmOrdo* f : {tot.f, tard.f}) {
        for (QWidget* barre : {f->PctMenu1, f->PctMenu2}) {
            const QList<QLabel*> legendes = barre->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
            const QList<BoutonQV*> boutons = barre->findChildren<BoutonQV*>(Qt::FindDirectChildrenOnly);
            ASSERT_EQ(legendes.size(), 11);
            ASSERT_EQ(boutons.size(), 11);
            const int pas = legendes[0]->width();
            EXPECT_GE(pas, 840 / 15);
            EXPECT_EQ(barre->width(), 9195 / 15 + 10 * (pas - 840 / 15));
            for (int i = 0; i < 11; ++i) {
                SCOPED_TRACE(legendes[i]->text().toStdString());
                EXPECT_EQ(boutons[i]->x(), boutons[0]->x() + i * pas);
                EXPECT_EQ(legendes[i]->width(), pas);
                EXPECT_LE(
                    std::abs(legendes[i]->geometry().center().x() - boutons[i]->geometry().center().x()), 1);
                EXPECT_LE(QFontMetrics(legendes[i]->font()).horizontalAdvance(legendes[i]->text()), pas);
            }
        }
        EXPECT_EQ(f->PctMemo->x(), f->PctMenu1->width() + FrmOrdo::enPixels(9));
    }
}

// The daily task from "Nouvelle": the last prescription emptied, the patient
// chosen (a walk-in patient), the drug window, two drugs added, the page
// drawn by "Créer Ordonnance", then printed on "PDF".
TEST(FrmOrdo, NouvelleJusquALaPageEtAuPdf)
{
    Ordonnance o;
    Programme& p = o.p;
    FrmOrdo* f = o.f;
    f->resize(900, 860);
    f->Form_Activate();
    // What the last patient left.
    o.ecritCertificat();
    p.PatientCourant.NomAffichePatient = QStringLiteral("Mme  MARTIN  Claire");
    p.PatientCourant.NomSeulPatient = QStringLiteral("MARTIN  Claire");
    p.PatientCourant.NaissancePatient = QStringLiteral("02/11/1950");
    p.PatientCourant.ModePatient = 1;
    p.DocumentCourant.EtatDocument = 1;
    p.DocumentCourant.DateOrdonnance = QStringLiteral("0");
    p.OrdonnanceEnCours.ajouteLigne(1, {QStringLiteral("ANCIEN"), QString()}, QStringLiteral("ANCIEN"));
    f->ChkCiv->setEnabled(false);
    FrmMedoc* medoc = p.fenetre<FrmMedoc>();
    for (const auto& [nom, poso] : {std::pair{"AMOXICILLINE 1 g comprimé", "1 comprimé matin et soir"},
                                    std::pair{"PARACETAMOL 500 mg gélule", "1 gélule si douleur"}}) {
        qint32 num = 0;
        ASSERT_TRUE(medoc->Data.ouvre(p.Chemins.RepBase));
        ASSERT_TRUE(TablesMedicaments::ajouteMedicamentPropre(medoc->Data, QString::fromUtf8(nom),
                                                              QString::fromUtf8(poso), num));
    }
    medoc->RemplitArbre();
    ASSERT_EQ(p.ArbreMedicaments.Noeuds.nombre(), 2);
    medoc->TxtMedoc->setText(QStringLiteral("RESTE"));
    medoc->TxtCherche->setText(QStringLiteral("RES"));

    bool patientVu = false;
    p.AfficheFenetrePatient = [&] {
        patientVu = true;
        // Everything was emptied before the patient list came.
        EXPECT_TRUE(p.PatientCourant.NomAffichePatient.isEmpty());
        EXPECT_EQ(p.OrdonnanceEnCours.LstChoix1.nombre(), 0);
        EXPECT_FALSE(QFile::exists(FichierCertificat(p.Chemins)));
        EXPECT_EQ(p.DocumentCourant.EtatDocument, 0);
        EXPECT_TRUE(p.DocumentCourant.OuvrirPharmacie);
        EXPECT_TRUE(f->ChkCiv->isEnabled());
        EXPECT_TRUE(medoc->TxtMedoc->text().isEmpty());
        EXPECT_TRUE(medoc->TxtCherche->text().isEmpty());
        // A walk-in patient, as the patient list hands him over.
        p.PatientCourant.NomAffichePatient = QStringLiteral("M.  PASSANT  Luc");
        p.PatientCourant.NomSeulPatient = QStringLiteral("PASSANT  Luc");
        p.PatientCourant.ModePatient = 2;
        p.DocumentCourant.DateOrdonnance = DateDuJour(p);
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(medoc->isVisible());
            QApplication::processEvents();
            // The own list, read again as the search box's refill does.
            medoc->RemplitArbre();
            QApplication::processEvents();
            EXPECT_EQ(p.ArbreMedicaments.Noeuds.nombre(), 2);
            // Two drugs of the doctor's own list, picked in the tree and added.
            for (int i : {1, 0}) {
                const QRect r = medoc->TV->visualRect(medoc->TV->model()->index(i, 0));
                QTest::mouseClick(medoc->TV->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 30, r.center().y()));
                medoc->CmdAjouter_Click(1);
            }
            medoc->CmdOrdo_Click();
        });
        if (p.DocumentCourant.OuvrirPharmacie)
            p.AfficheFenetreMedoc();
    };
    // The walk-in patient's age, asked once at the first drawing.
    o.d.attendSaisie(QStringLiteral("35 ans")).titre(QStringLiteral("Age"));
    QTest::mouseClick(f->CmdNouvelle[0], Qt::LeftButton);
    if (!patientVu)
        f->CmdNouvelle_Click();
    ASSERT_TRUE(patientVu);
    ASSERT_EQ(p.OrdonnanceEnCours.LstChoix1.nombre(), 2);
    EXPECT_EQ(p.OrdonnanceEnCours.NbMedZone1, 2);
    EXPECT_TRUE(p.LigneJournal.contains(QStringLiteral("PARACETAMOL500mggélule"))) << p.LigneJournal.toStdString();
    // The page is inked.
    const QImage& page = f->PctOrdo->cible().image();
    bool encre = false;
    for (int y = 0; y < page.height() && !encre; y += 2)
        for (int x = 0; x < page.width() && !encre; ++x)
            encre = qGray(page.pixel(x, y)) < 128;
    EXPECT_TRUE(encre);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext absent";
    p.EtatImpression.EtatChoixImprimante = 2;
    ASSERT_TRUE(f->imprimantes().choisit(QStringLiteral("PDF")));
    f->imprimantes().setFichierPdf(o.dossier.fichier(QStringLiteral("ordonnance.pdf")));
    f->CmdImprime_Click(0);
    QProcess lecture;
    lecture.start(pdftotext, {QStringLiteral("-layout"), f->imprimantes().dernierPdf(), QStringLiteral("-")});
    ASSERT_TRUE(lecture.waitForFinished(20000));
    const QString lu =
        QString::fromUtf8(lecture.readAllStandardOutput()).replace(QRegularExpression(QStringLiteral(" +")), " ");
    verifieDansLOrdre(lu, {QStringLiteral("M. PASSANT Luc"), QStringLiteral("35 ans"),
                           QStringLiteral("PARACETAMOL 500 mg gélule"), QStringLiteral("1 gélule si douleur"),
                           QStringLiteral("AMOXICILLINE 1 g comprimé")});
    EXPECT_FALSE(lu.contains(QStringLiteral("MARTIN")));
    EXPECT_FALSE(lu.contains(QStringLiteral("ANCIEN")));
}

// Without a chosen doctor the commands say so and change nothing; "Nouvelle"
// has already made the document a prescription.
TEST(FrmOrdo, SansMedecinLesCommandesRefusent)
{
    const struct
    {
        const char* nom;
        void (FrmOrdo::*commande)();
    } cas[] = {
        {"Nouvelle", &FrmOrdo::CmdNouvelle_Click},
        {"Patient", &FrmOrdo::CmdPatient_Click},
        {"Pharmacie", &FrmOrdo::CmdPharma_Click},
        {"Date", &FrmOrdo::CmdDate_Click},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Ordonnance o;
        o.noteFenetres();
        o.p.Chemins.RepMedecin.clear();
        o.p.DocumentCourant.EtatDocument = 1;
        o.p.DocumentCourant.DateOrdonnance = QStringLiteral("01/01/2024");
        o.p.PatientCourant.NomAffichePatient = QStringLiteral("M.  DURAND  Paul");
        o.d.attendMessage(Dialogues::Reponse::OK)
            .texte(QStringLiteral("Choisissez d'abord un médecin utilisateur."))
            .icone(Dialogues::Icone::Information);
        (o.f->*c.commande)();
        o.d.verifieTermine();
        EXPECT_TRUE(o.vus.isEmpty());
        EXPECT_EQ(o.p.DocumentCourant.EtatDocument, c.commande == &FrmOrdo::CmdNouvelle_Click ? 0 : 1);
        EXPECT_EQ(o.p.DocumentCourant.DateOrdonnance, QStringLiteral("01/01/2024"));
        EXPECT_EQ(o.p.PatientCourant.NomAffichePatient, QStringLiteral("M.  DURAND  Paul"));
    }
}

// "Patient" redraws by the document state; "Pharmacie" makes it a
// prescription again and opens the drug window, as the activation does after
// a cancelled certificate.
TEST(FrmOrdo, PatientPharmacieEtRetourApresCertificatAnnule)
{
    Ordonnance o;
    o.noteFenetres();
    o.ecritCertificat();
    o.f->resize(900, 700);
    o.p.DocumentCourant.EtatDocument = 1;
    o.f->CmdPatient_Click();
    EXPECT_EQ(o.vus, QStringList{"patients"});
    EXPECT_FALSE(o.p.DocumentCourant.OuvrirPharmacie);
    EXPECT_EQ(o.p.DocumentCourant.EtatDocument, 1);

    o.vus.clear();
    o.p.DocumentCourant.EtatDocument = 2;
    o.f->Form_Activate();
    EXPECT_EQ(o.vus, QStringList{"medicaments"});
    EXPECT_EQ(o.p.DocumentCourant.EtatDocument, 0);
    o.vus.clear();
    o.f->Form_Activate();
    EXPECT_TRUE(o.vus.isEmpty());
}

// "Certificats" from a prescription without a patient opens the patient
// list; cancelled, the command ends there with the civility box disabled.
// With a patient, "No" asks for another one; "Yes" on a certificate shown
// brings the editor back for the same patient.
TEST(FrmOrdo, CertificatsSelonLePatientEtLEtat)
{
    Ordonnance o;
    o.noteFenetres();
    QList<bool> reprises;
    o.p.ReprendCertificat = [&](bool meme, quint8) { reprises << meme; };
    o.f->CmdCertif_Click();
    EXPECT_EQ(o.vus, QStringList{"patients"});
    EXPECT_FALSE(o.f->ChkCiv->isEnabled());
    EXPECT_EQ(o.p.DocumentCourant.EtatDocument, 1);

    o.vus.clear();
    o.p.DocumentCourant.EtatDocument = 0;
    o.p.PatientCourant.NomAffichePatient = QStringLiteral("M.  DURAND  Paul");
    o.d.attendMessage(Dialogues::Reponse::Non)
        .texte(QStringLiteral("Pour le patient en cours (M.  DURAND  Paul) ?"))
        .icone(Dialogues::Icone::Question)
        .boutons(Dialogues::Boutons::OuiNon);
    o.f->CmdCertif_Click();
    EXPECT_EQ(o.vus, (QStringList{"patients", "certificat"}));

    o.vus.clear();
    o.d.attendMessage(Dialogues::Reponse::Oui);
    o.f->CmdCertif_Click();
    EXPECT_EQ(o.vus, QStringList{"certificat"});
    EXPECT_EQ(reprises, QList<bool>{true});
}

namespace {

// A desktop whose notification area shows the icon, or has none.
class SystemeIcone : public Systeme
{
public:
    explicit SystemeIcone(bool icone) : m_icone(icone) {}
    bool iconePresente() const override { return m_icone; }

private:
    bool m_icone;
};

} // namespace

// The minimise rule follows the icon actually shown, not the option: hidden
// only while the icon can bring the window back (the tray's left click then
// shows it maximised); with the option on and no notification area, or the
// option off, the window is left maximised. The page's "Minimiser", the
// tray's and the desktop's minimise all go through it.
TEST(FrmOrdo, MinimiserSelonLIconeAffichee)
{
    enum class Par { Page, Plateau, Bureau };
    const struct
    {
        const char* nom;
        quint8 option;
        bool icone;
        Par par;
        bool cachee;
    } cas[] = {
        {"option off, page menu", 0, false, Par::Page, false},
        {"option on, no notification area, page menu", 1, false, Par::Page, false},
        {"option on, no notification area, desktop", 1, false, Par::Bureau, false},
        {"icon shown, page menu", 1, true, Par::Page, true},
        {"icon shown, tray menu", 1, true, Par::Plateau, true},
        {"icon shown, desktop", 1, true, Par::Bureau, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Ordonnance o;
        SystemeIcone systeme(c.icone);
        o.p.Systeme = &systeme;
        o.p.Options.IconeHorloge = c.option;
        FrmDepart* depart = o.p.fenetre<FrmDepart>();
        o.f->show();
        QApplication::processEvents();
        switch (c.par) {
        case Par::Page:
            o.f->mnuMinimiser->trigger();
            break;
        case Par::Plateau:
            depart->mnuMinimiser->trigger();
            break;
        case Par::Bureau:
            o.f->windowHandle()->setWindowStates(o.f->windowState() | Qt::WindowMinimized);
            break;
        }
        QApplication::processEvents();
        EXPECT_EQ(o.f->isVisible(), !c.cachee);
        if (!c.cachee) {
            EXPECT_FALSE(o.f->isMinimized());
            EXPECT_TRUE(o.f->isMaximized());
            continue;
        }
        depart->Form_MouseMove(IconeNotification::BoutonGaucheEnfonce);
        QApplication::processEvents();
        EXPECT_TRUE(o.f->isVisible());
        EXPECT_FALSE(o.f->isMinimized());
        EXPECT_TRUE(o.f->isMaximized());
    }
}

// A right click on the page offers its menu with "Quitter" as the default
// item; a left click offers nothing.
TEST(FrmOrdo, MenuDeLaPageAuClicDroit)
{
    Ordonnance o;
    o.f->show();
    o.f->Form_Activate();
    QTest::mouseClick(o.f->PctOrdo, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(o.f->mnuInvisible->isVisible());
    QTest::mousePress(o.f->PctOrdo, Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_TRUE(o.f->mnuInvisible->isVisible());
    EXPECT_EQ(o.f->mnuInvisible->defaultAction(), o.f->mnuQuitter);
    o.f->mnuInvisible->hide();
}

// The custom line gap from the page's menu: a text that is not a number is
// refused and nothing changes; "3.5" is kept as 3.5 mm, shown as "3,5", and
// "Saut de ligne normal" becomes available.
TEST(FrmOrdo, HauteurDeSautPersonnaliseeDepuisLaPage)
{
    Ordonnance o;
    o.p.Marges.HauteurSaut = 2;
    o.d.attendSaisie(QStringLiteral("abc")).titre(QStringLiteral("Hauteur des sauts de lignes"));
    o.d.attendMessage(Dialogues::Reponse::OK).texte(QStringLiteral("Valeur numérique attendue."));
    o.f->mnuHauteurP->trigger();
    o.d.verifieTermine();
    EXPECT_EQ(o.p.Marges.HauteurSaut, 2.0f);
    EXPECT_EQ(o.p.Options.SautPersonnalise, 0);
    EXPECT_FALSE(o.f->mnuHauteurN->isEnabled());

    o.d.attendSaisie(QStringLiteral("3.5"));
    o.f->mnuHauteurP->trigger();
    EXPECT_EQ(o.p.Marges.HauteurSaut, 3.5f);
    EXPECT_EQ(o.p.TexteSautPersonnalise, QStringLiteral("3,5"));
    EXPECT_TRUE(o.f->mnuHauteurN->isEnabled());
}

// "Afficher civilité" redraws the prescription with or without the civility.
TEST(FrmOrdo, CiviliteCocheeOuNon)
{
    Ordonnance o;
    o.f->resize(900, 860);
    o.f->Form_Activate();
    o.p.PatientCourant.NomAffichePatient = QStringLiteral("Mme  MARTIN  Claire");
    o.p.PatientCourant.NomSeulPatient = QStringLiteral("MARTIN  Claire");
    o.p.PatientCourant.ModePatient = 1;
    QImage avec, sans;
    for (bool coche : {false, true}) {
        o.f->ChkCiv->setChecked(!coche);
        QTest::mouseClick(o.f->ChkCiv, Qt::LeftButton);
        EXPECT_EQ(o.p.DocumentCourant.AfficherCivilite, coche);
        (coche ? avec : sans) = o.f->PctOrdo->cible().image().copy();
    }
    EXPECT_NE(avec, sans);
}
