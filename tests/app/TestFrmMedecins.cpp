#include "app/FichierMedecins.h"
#include "app/FrmChoixBase.h"
#include "app/FrmMedecins.h"
#include "app/Medecins.h"
#include "app/Programme.h"
#include "platform/ListesUi.h"
#include "platform/controles/BoutonQV.h"
#include "tests/support/Capture.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/BoutonsVisibles.h"
#include "tests/support/DossierTemporaire.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Reponse = Dialogues::Reponse;

// Three doctors whose settings tell them apart (his number in Options and
// Marges), the doctors window loaded, the start dialog's list and two lists
// standing for the main window's CboListeMed and the prescription window's
// CboMed, registered as those windows will register theirs.
struct Cabinet
{
    DossierTemporaire t;
    DialoguesScriptes d;
    Programme p{d};
    // Working base and local data folder at once: the constructor gives RepBase and RepDonnees
    // this same path.
    QString base;
    // Runs of the doctor switch since construction; it is already 1 after loading when a current
    // doctor was given.
    int changements = 0;
    // Parent that owns CboListeMed and CboMed, which are therefore plain pointers and must not be
    // deleted on their own.
    std::unique_ptr<QWidget> hote;
    ComboTriee* CboListeMed = nullptr;
    ComboTriee* CboMed = nullptr;
    FrmChoixBase* choix = nullptr;
    FrmMedecins* f = nullptr;

    explicit Cabinet(qint16 numeroCourant = 0, bool montre = true)
    {
        base = t.fichier("DataKelvora");
        const QString prog = t.fichier("prog");
        QDir().mkpath(prog + "/BasesInstal");
        QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/BasesInstal/Ordo.mdb"),
                    prog + "/BasesInstal/Ordo.mdb");
        p.Chemins.RepProgramme = prog;
        p.Chemins.RepDonnees = base;
        p.Chemins.RepBase = base;
        for (const auto& [nom, numero] : {std::pair{"DR MARTIN", 2}, {"DR ZOLA", 3}, {"DR AUBRY", 1}})
            medecin(nom, numero);
        for (const char* f : {"/Options.cfg", "/Marges.cfg", "/Dupli.cfg"})
            QFile::copy(base + "/DR AUBRY" + f, base + f);
        FichierMedecins::ecrit(base + "/Medecin.ini", 3, {{"DR MARTIN", 2}, {"DR ZOLA", 3}, {"DR AUBRY", 1}});
        // Each run of the switch empties the drug tree once.
        p.VideArbre = [this] { ++changements; };
        p.NumeroMedecin = numeroCourant;

        hote = std::make_unique<QWidget>();
        CboListeMed = new ComboTriee(hote.get());
        CboListeMed->setObjectName("CboListeMed");
        CboMed = new ComboTriee(hote.get());
        CboMed->setObjectName("CboMed");
        CboMed->move(0, 40);
        p.ListesMedecins.inscrit(CboListeMed);
        p.ListesMedecins.inscrit(CboMed);
        hote->show();
        choix = p.fenetre<FrmChoixBase>();
        f = p.fenetre<FrmMedecins>();
        if (!montre)
            return;
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
    }

    // Deletes the two lists while p, where they are registered, still exists.
    ~Cabinet() { hote.reset(); }

    // Makes a doctor's folder with settings derived from his number: number 2 gives
    // SautsEntrePrescriptions 2 and MargeHaute 20, so a test can tell whose files were read.
    void medecin(const QString& nom, int numero)
    {
        const QString dossier = base + "/" + nom;
        QDir().mkpath(dossier);
        Options o;
        o.SautsEntrePrescriptions = static_cast<quint8>(numero);
        Marges m;
        m.MargeHaute = 10.0f * numero;
        Reglages::ecrit(o, dossier + "/Options.cfg");
        Reglages::ecrit(m, dossier + "/Marges.cfg");
        Reglages::ecrit(Dupli{}, dossier + "/Dupli.cfg");
    }

    // Row of a doctor in the shared sorted order, which the lists are taken to follow: DR AUBRY 0,
    // DR MARTIN 1, DR ZOLA 2. An unknown name gives -1, so callers must pass a listed one.
    int index(const QString& nom) const { return p.ListesMedecins.noms().indexOf(nom); }

    void clique(const QString& nom)
    {
        // The click goes to the viewport, because that is the widget that receives a list view's
        // mouse events and the one visualItemRect's coordinates refer to.
        ListeTrieeUi* l = f->LstMed;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(index(nom))).center());
    }

    // The user picks an entry in a drop-down list: the list opens, the entry
    // is highlighted, Enter takes it.
    void choisitDans(ComboTriee* liste, const QString& nom)
    {
        liste->showPopup();
        QAbstractItemView* vue = liste->view();
        vue->setCurrentIndex(vue->model()->index(index(nom), 0));
        QTest::keyClick(vue, Qt::Key_Return);
    }

    // What every list shows, or the first difference.
    QString montre() const
    {
        // No current item counts as an empty name, so a result of "" means that all four lists
        // show no doctor.
        const QString nom = f->LstMed->currentItem() ? f->LstMed->currentItem()->text() : QString();
        for (const QComboBox* c : {static_cast<QComboBox*>(CboListeMed), static_cast<QComboBox*>(CboMed),
                                   static_cast<QComboBox*>(choix->CboMed)})
            if (c->currentText() != nom)
                return c->objectName() + " shows " + c->currentText() + ", LstMed " + nom;
        return nom;
    }
};

} // namespace

TEST(FrmMedecins, ChoixDansChaqueListeUneSeuleFoisEtPartoutLeMemeMedecin)
{
    Cabinet c;
    ASSERT_EQ(c.changements, 0) << "at start no doctor is current: nothing chosen";
    ASSERT_EQ(c.montre(), "");
    // One way of choosing a doctor, with the name and number that must be current afterwards;
    // comment only labels a failure.
    struct Choix
    {
        const char* comment;
        std::function<void(Cabinet&)> fait;
        const char* medecin;
        int numero;
    };
    // The steps share one Cabinet and must stay in this order, as an arrow key starts from the
    // previous choice: Down from DR MARTIN reaches DR ZOLA, and Down from DR AUBRY reaches DR
    // MARTIN.
    const std::vector<Choix> choix = {
        {"clic dans LstMed", [](Cabinet& c) { c.clique("DR MARTIN"); }, "DR MARTIN", 2},
        {"clic sur le médecin déjà choisi", [](Cabinet& c) { c.clique("DR MARTIN"); }, "DR MARTIN", 2},
        {"flèche dans LstMed", [](Cabinet& c) { QTest::keyClick(c.f->LstMed, Qt::Key_Down); }, "DR ZOLA", 3},
        {"CboListeMed", [](Cabinet& c) { c.choisitDans(c.CboListeMed, "DR AUBRY"); }, "DR AUBRY", 1},
        {"CboListeMed, le même", [](Cabinet& c) { c.choisitDans(c.CboListeMed, "DR AUBRY"); }, "DR AUBRY", 1},
        {"flèche dans CboListeMed", [](Cabinet& c) { QTest::keyClick(c.CboListeMed, Qt::Key_Down); },
         "DR MARTIN", 2},
        {"CboMed", [](Cabinet& c) { c.choisitDans(c.CboMed, "DR ZOLA"); }, "DR ZOLA", 3},
        {"CboMed, le même", [](Cabinet& c) { c.choisitDans(c.CboMed, "DR ZOLA"); }, "DR ZOLA", 3},
    };
    for (const Choix& k : choix) {
        const int avant = c.changements;
        k.fait(c);
        // Exactly one run per choice, even for the doctor already chosen: none would mean the
        // choice was lost, two that the lists set each other off.
        EXPECT_EQ(c.changements, avant + 1) << k.comment;
        EXPECT_EQ(c.montre(), k.medecin) << k.comment;
        EXPECT_EQ(c.f->LblMed->text(), k.medecin) << k.comment;
        EXPECT_EQ(c.p.Chemins.RepMedecin, c.base + "/" + k.medecin) << k.comment;
        EXPECT_EQ(c.p.NumeroMedecin, k.numero) << k.comment;
        // Options and Marges must come from the chosen doctor's own files, which hold values made
        // from his number.
        EXPECT_EQ(c.p.Options.SautsEntrePrescriptions, k.numero) << k.comment;
        EXPECT_EQ(c.p.Marges.MargeHaute, 10.0f * k.numero) << k.comment;
    }

    // The start dialog's list keeps its own choice and runs nothing.
    const int avant = c.changements;
    c.choisitDans(c.choix->CboMed, "DR AUBRY");
    EXPECT_EQ(c.changements, avant);
    // Only the index of the choice is stored; the current doctor stays DR ZOLA, left by the last
    // step of the loop.
    EXPECT_EQ(c.p.IndexMedecin, c.index("DR AUBRY"));
    EXPECT_EQ(c.p.Chemins.RepMedecin, c.base + "/DR ZOLA");
}

TEST(FrmMedecins, LeChargementRechoisitLeMedecinCourant)
{
    Cabinet c(3);
    // Two windows were loaded and four lists positioned, yet the switch ran once.
    EXPECT_EQ(c.changements, 1);
    EXPECT_EQ(c.montre(), "DR ZOLA");
    EXPECT_EQ(c.f->LblMed->text(), "DR ZOLA");
    EXPECT_EQ(c.p.CompteurMedecins, 3);
    // The controls under their names, in their order.
    EXPECT_EQ(c.f->findChild<ListeTrieeUi*>("LstMed"), c.f->LstMed);
    EXPECT_EQ(c.f->CmdNouveau->Caption(), "Nouveau");
    EXPECT_EQ(c.f->CmdSupprime->Caption(), "Supprimer de la liste");
    EXPECT_EQ(c.f->CmdDefaut->Caption(), "Par défaut à l'ouverture");
    EXPECT_EQ(c.f->CmdQuitter->Caption(), "Sélectionner / Quitter");
    for (const char* nom : {"CmdNouveau", "CmdSupprime", "CmdDefaut", "CmdQuitter"})
        EXPECT_NE(c.f->findChild<BoutonQV*>(nom), nullptr) << nom;
    EXPECT_NE(c.f->findChild<QToolButton*>("CmdAide"), nullptr);
    verifieBoutonsVisibles(c.f, 4);
}

// Opened again once the working base is a server folder never given the
// list: the local copy's doctors stay in all four lists, the current one
// still chosen.
TEST(FrmMedecins, UneBaseDeTravailSansListeGardeLesMedecins)
{
    Cabinet c(3);
    const QString serveur = c.t.fichier("serveur/DataKelvora");
    for (const char* nom : {"DR MARTIN", "DR ZOLA", "DR AUBRY"})
        QDir().mkpath(serveur + "/" + nom);
    c.p.Chemins.RepBase = serveur;
    // The list is read when the window loads, so it has to be unloaded and fetched again; the old
    // pointer must not be used after this.
    c.p.registre().decharge(c.f);
    c.f = c.p.fenetre<FrmMedecins>();
    EXPECT_EQ(c.f->LstMed->count(), 3);
    EXPECT_EQ(c.CboListeMed->count(), 3);
    EXPECT_EQ(c.choix->CboMed->count(), 3);
    EXPECT_EQ(c.montre(), "DR ZOLA");
    // The names come from the local copy but the doctor's folder is taken in the new working base.
    EXPECT_EQ(c.p.Chemins.RepMedecin, serveur + "/DR ZOLA");
}

TEST(FrmMedecins, NouveauEtSupprimerSuiventDansLesQuatreListes)
{
    Cabinet c(1);
    c.d.attendSaisie("dr bernard");
    QTest::mouseClick(c.f->CmdNouveau, Qt::LeftButton);
    // Loading with doctor 1 counted one run and the creation adds the second.
    EXPECT_EQ(c.changements, 2);
    EXPECT_EQ(c.montre(), "DR BERNARD");
    for (const QComboBox* liste : {static_cast<QComboBox*>(c.CboListeMed), static_cast<QComboBox*>(c.CboMed),
                                   static_cast<QComboBox*>(c.choix->CboMed)}) {
        ASSERT_EQ(liste->count(), 4) << liste->objectName().toStdString();
        // Sorted after DR AUBRY, hence row 1, while the item's data holds his number: the counter
        // 3 plus one.
        EXPECT_EQ(liste->itemText(1), "DR BERNARD");
        EXPECT_EQ(liste->itemData(1).toInt(), 4);
    }
    EXPECT_EQ(c.p.Chemins.RepMedecin, c.base + "/DR BERNARD");

    c.d.attendMessage(Reponse::Oui).texte("Supprimer DR BERNARD de la liste ?");
    QTest::mouseClick(c.f->CmdSupprime, Qt::LeftButton);
    EXPECT_EQ(c.f->LstMed->count(), 3);
    EXPECT_EQ(c.CboListeMed->count(), 3);
    EXPECT_EQ(c.CboMed->findText("DR BERNARD"), -1);
    EXPECT_EQ(c.montre(), "") << "no doctor is current after a deletion";
    EXPECT_EQ(c.f->LblMed->text(), "");
    EXPECT_EQ(c.p.Chemins.RepMedecin, "");
}

TEST(FrmMedecins, QuitterDemandeUnChoixEtLeDoubleClicChoisitPuisFerme)
{
    Cabinet c;
    // Turns null when the window is deleted, which is how the end of the test sees the deletion.
    QPointer<FrmMedecins> f = c.f;
    c.d.attendMessage(Reponse::OK).texte("Sélectionnez un nom de médecin.");
    QTest::mouseClick(f->CmdQuitter, Qt::LeftButton);
    // No event loop runs here, so a pending deleteLater would go unnoticed; delivering it now
    // proves that the refused exit left the window alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(f);
    EXPECT_TRUE(c.p.registre().estChargee<FrmMedecins>());

    ListeTrieeUi* l = f->LstMed;
    // A double click as the window system delivers it: press, release, double
    // click, release.
    const QPoint place = l->visualItemRect(l->item(c.index("DR ZOLA"))).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, place);
    // l belongs to the window being closed and is still used here, which relies on the deletion
    // waiting for the deferred delete sent below.
    QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, place);
    EXPECT_EQ(c.changements, 1) << "a double click is one choice";
    EXPECT_EQ(c.p.Chemins.RepMedecin, c.base + "/DR ZOLA");
    EXPECT_FALSE(c.p.registre().estChargee<FrmMedecins>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f);
    // The lists of the other windows keep the doctor.
    EXPECT_EQ(c.CboListeMed->currentText(), "DR ZOLA");
}

// The gradient the load asks for is there whenever the window is drawn:
// drawn while still hidden, as after its first show.
TEST(FrmMedecins, LeFondDuChargementEstLaAuPremierDessin)
{
    for (bool dessineeCachee : {true, false}) {
        SCOPED_TRACE(dessineeCachee ? "drawn hidden" : "shown first");
        Cabinet c(2, false);
        FrmMedecins* f = c.f;
        const QImage cachee = dessineeCachee ? f->grab().toImage() : QImage();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        const QImage montree = f->grab().toImage();
        const qreal r = montree.devicePixelRatio();
        const auto pixel = [&](int x, int y) { return montree.pixelColor(QPoint(x, y) * r); };
        // Grey at the top of the gradient, light blue at the bottom.
        EXPECT_LT(pixel(10, 12).blue(), 130);
        EXPECT_GT(pixel(10, f->height() - 12).blue(), 230);
        // The background left of the list, top to bottom, and the frame
        // (the controls show the window's active colours once shown).
        if (dessineeCachee) {
            EXPECT_EQ(cachee.copy(QRect(QPoint(0, 0), QPoint(15, f->height() - 1) * r)),
                      montree.copy(QRect(QPoint(0, 0), QPoint(15, f->height() - 1) * r)));
        }
        f->hide();
    }
}

// Shows the window with a few doctors, its frame and gradient. With
// KELVORA_CAPTURE (seconds) it stays on screen that long, for a
// screenshot.
TEST(FrmMedecins, SeMontreAvecQuelquesMedecins)
{
    Cabinet c(2);
    FrmMedecins* f = c.f;
    // afficheModal shows the window itself, so the one shown by Cabinet is hidden first.
    f->hide();
    const int duree = dureeCaptureMs();
    QImage vue;
    // Queued before the modal call because that call blocks: the timer fires inside its loop,
    // takes the picture, then arranges the hiding that lets afficheModal return.
    QTimer::singleShot(0, f, [&] {
        vue = f->grab().toImage();
        QTimer::singleShot(duree, f, [f] { f->hide(); });
    });
    f->afficheModal();
    ASSERT_FALSE(vue.isNull());
    // grab() gives device pixels while the positions below are logical ones; at a ratio of 2, (10,
    // 12) reads the image at (20, 24).
    const qreal r = vue.devicePixelRatio();
    const auto pixel = [&](int x, int y) { return vue.pixelColor(QPoint(x, y) * r); };
    EXPECT_EQ(pixel(1, f->height() / 2), FrmMedecins::couleurCadre());
    EXPECT_EQ(pixel(f->width() - 2, 1), FrmMedecins::couleurCadre());
    // Grey at the top of the gradient, light blue at the bottom.
    EXPECT_LT(pixel(10, 12).blue(), 130);
    EXPECT_GT(pixel(10, f->height() - 12).blue(), 230);
    EXPECT_EQ(f->LstMed->count(), 3);
    EXPECT_EQ(f->LblMed->text(), "DR MARTIN");
}
