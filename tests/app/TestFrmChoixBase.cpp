/*
 * Drives the start dialog through its buttons and lists against a temporary program folder,
 * scripted message boxes and recorded callbacks. A test fills the dialog, runs it modally with
 * actions queued for its event loop, then checks the returned start-up outcome, the shared program
 * state and the bytes of CheminBase.cfg. The base row, the doctor row and the base choice all live
 * in the program state, so they can still be read after the dialog has been destroyed. Other tests
 * render or show the window to check its gradient, its centring, its drop-down lists and its
 * keyboard focus.
 */
#include "app/FrmChoixBase.h"
#include "app/Programme.h"
#include "platform/ListesUi.h"
#include "tests/support/Capture.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"
#include "tests/support/ListeDeroulante.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

using Reponse = Dialogues::Reponse;
using Icone = Dialogues::Icone;

// The scripted dialogs are declared before the program that is built on them, so they are
// constructed first and destroyed last. The callbacks capture this, so an instance must stay where
// it was built.
struct Poste
{
    DossierTemporaire t;
    DialoguesScriptes d;
    Programme p{d};
    // What the program was asked to do, in call order, so that a test can check the sequence as
    // well as the calls.
    std::vector<QString> journal;

    Poste()
    {
        p.Chemins.RepProgramme = t.chemin();
        p.FermeBases = [this] { journal.push_back("ferme bases"); };
        p.FermeProgramme = [this] { journal.push_back("ferme programme"); };
        p.LanceProgramme = [this](const QString& programme) {
            journal.push_back("lance " + programme);
            return true;
        };
    }

    FrmChoixBase* dialogue() { return p.fenetre<FrmChoixBase>(); }
    QString cfg() const { return t.fichier("CheminBase.cfg"); }

    // Shows the dialog modally while `actions` run inside its loop; a dialog
    // still open after a few seconds fails the test instead of hanging it.
    SuiteDemarrage affiche(const std::function<void(FrmChoixBase*)>& actions = {})
    {
        // Leaving the dialog unloads it, so the pointer must be one that goes null. The dialog is
        // also the context of both timers: a timer still pending when it is destroyed never fires.
        QPointer<FrmChoixBase> f = dialogue();
        if (actions)
            QTimer::singleShot(0, f, [f, actions] { actions(f); });
        QTimer::singleShot(5000, f, [f] {
            ADD_FAILURE() << "the start dialog is still open";
            f->hide();
        });
        return f->afficheChoix();
    }
};

// Sends real press and release events, so the button reacts as it does to the user's mouse.
void clique(QPushButton* bouton)
{
    QTest::mouseClick(bouton, Qt::LeftButton);
}

} // namespace

TEST(FrmChoixBase, ChargeSesEntreesSansChoixEtSaVersion)
{
    Poste poste;
    FrmChoixBase* f = poste.dialogue();
    EXPECT_EQ(f->findChild<QComboBox*>("CboBase"), f->CboBase);
    EXPECT_EQ(f->findChild<ComboTriee*>("CboMed"), f->CboMed);
    for (const char* nom : {"Label1", "Label2", "lblversion"})
        EXPECT_NE(f->findChild<QLabel*>(nom), nullptr) << nom;
    for (const char* nom : {"CmdSuite", "CmdAnn"})
        EXPECT_NE(f->findChild<QPushButton*>(nom), nullptr) << nom;

    ASSERT_EQ(f->CboBase->count(), 3);
    EXPECT_EQ(f->CboBase->itemText(0), "Le répertoire présent sur le disque de votre ordinateur");
    EXPECT_EQ(f->CboBase->itemText(1), "Un  support amovible  (ex : clef USB)");
    EXPECT_EQ(f->CboBase->itemText(2), "Le répertoire sur le serveur lors d'une utilisation réseau");
    // With no row selected, "Poursuivre ..." has to ask for a choice; a preselected row would skip
    // that question.
    EXPECT_EQ(f->CboBase->currentIndex(), -1);
    EXPECT_EQ(f->CmdSuite->text(), "Poursuivre ...");
    EXPECT_EQ(f->CmdAnn->text(), "Annuler ...");
    EXPECT_EQ(f->Label1->text(), "Choisissez le chemin de votre base de données");
    EXPECT_EQ(f->Label2->text(), "Choisissez le médecin");
    EXPECT_EQ(f->lblversion->text(), "Version [" ORDONNANCE_VERSION "]");
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(f->isVisible());
}

TEST(FrmChoixBase, PoursuivreExigeUnChoixPuisEcritCheminBase)
{
    Poste poste;
    // Distinct values set beforehand, to show that writing the base choice carries the server path
    // and the default doctor into the file.
    poste.p.CheminBase.MedecinDefaut = 4;
    poste.p.CheminBase.RepServeur = "/srv/DataKelvora";
    poste.d.attendMessage(Reponse::Oui)
        .texte("Vous devez obligatoirement faire ce choix !\n\nPoursuivre ?")
        .icone(Icone::Information)
        .boutons(Dialogues::Boutons::OuiNon);
    bool ouvertApresOui = false;
    const SuiteDemarrage suite = poste.affiche([&](FrmChoixBase* f) {
        clique(f->CmdSuite);
        // Noted inside the modal loop, because the dialog no longer exists once affiche returns.
        ouvertApresOui = f->isVisible();
        EXPECT_FALSE(QFileInfo::exists(poste.cfg()));
        f->CboBase->setCurrentIndex(1);
        clique(f->CmdSuite);
    });
    EXPECT_TRUE(ouvertApresOui);
    EXPECT_EQ(suite, SuiteDemarrage::Poursuit);
    // ChoixBase counts from 1 while the file keeps the row counted from 0: row 1 gives 2 here and
    // a first field of 1 below.
    EXPECT_EQ(poste.p.Chemins.ChoixBase, 2);
    EXPECT_EQ(DossierTemporaire::lit(poste.cfg()), "1,\"/srv/DataKelvora\",4\r\n");
    EXPECT_FALSE(poste.p.registre().estChargee<FrmChoixBase>()) << "the dialog goes once it is left";
    EXPECT_TRUE(poste.journal.empty());
}

TEST(FrmChoixBase, NonOuAnnulerFinissentLeProgrammeSansRienEcrire)
{
    for (bool annuler : {false, true}) {
        SCOPED_TRACE(annuler ? "Annuler" : "Non");
        Poste poste;
        // A file already in place makes an unwanted write visible: cancelling with row 0 selected
        // must still leave the leading 2.
        poste.t.ecrit("CheminBase.cfg", "2,\"\",1\r\n");
        if (!annuler)
            poste.d.attendMessage(Reponse::Non);
        const SuiteDemarrage suite = poste.affiche([annuler](FrmChoixBase* f) {
            // A valid choice is made before cancelling, so the run ends because of the button and
            // not for want of a base.
            if (annuler)
                f->CboBase->setCurrentIndex(0);
            clique(annuler ? f->CmdAnn : f->CmdSuite);
        });
        EXPECT_EQ(suite, SuiteDemarrage::FinProgramme);
        EXPECT_EQ(poste.p.Chemins.ChoixBase, 0);
        EXPECT_EQ(DossierTemporaire::lit(poste.cfg()), "2,\"\",1\r\n");
    }
}

TEST(FrmChoixBase, LeChoixDuMedecinDonneSonIndex)
{
    Poste poste;
    FrmChoixBase* f = poste.dialogue();
    f->CboMed->ajoute("DR ZOLA", 1);
    f->CboMed->ajoute("DR AUBRY", 2);
    f->CboMed->ajoute("DR MARTIN", 3);
    // The list sorts by name into AUBRY, MARTIN, ZOLA, so row 2 is the doctor added first, with
    // number 1. IndexMedecin receives the row, 2, and not that number.
    f->CboMed->setCurrentIndex(2);
    EXPECT_EQ(poste.p.IndexMedecin, 2);
    EXPECT_EQ(f->CboMed->texte(2), "DR ZOLA");

    // The stored base choice, selected by the start-up, counts as chosen.
    f->CboBase->setCurrentIndex(2);
    EXPECT_EQ(poste.p.CheminBase.IndexChoixBase, 2);
}

TEST(FrmChoixBase, ApresUneMiseAJourRedemarreSansAttendre)
{
    Poste poste;
    poste.t.ecrit("CheminBase.cfg", "0,\"\",1\r\n");
    FrmChoixBase* f = poste.dialogue();
    f->CboBase->setCurrentIndex(0);
    f->DemandeRedemarrage();
    EXPECT_EQ(f->CmdSuite->text(), "Redémarrer");
    poste.d.attendMessage(Reponse::OK)
        .texte("Le programme doit redémarrer après la mise à jour.")
        .icone(Icone::Information);

    // No actions are passed, so nothing clicks a button: a dialog that waited for the user would
    // run into the five-second guard and fail.
    EXPECT_EQ(poste.affiche(), SuiteDemarrage::FinProgramme);
    // The bases are closed before the new instance is launched. FermeProgramme is not called here;
    // the returned outcome is what tells the caller to end the run.
    EXPECT_EQ(poste.journal, (std::vector<QString>{"ferme bases", "lance " + poste.t.fichier("Ordonnance")}));
    EXPECT_EQ(poste.p.Chemins.ChoixBase, 0);
    EXPECT_EQ(DossierTemporaire::lit(poste.cfg()), "0,\"\",1\r\n");
}

TEST(FrmChoixBase, CentreSurLEcran)
{
    Poste poste;
    QPointer<FrmChoixBase> f = poste.dialogue();
    QPoint centre;
    QTimer::singleShot(0, f, [&] {
        // Read while the dialog is open, since its position is settled by showing it and it is
        // gone afterwards. The click on the next line is what lets afficheChoix return.
        centre = f->geometry().center();
        clique(f->CmdAnn);
    });
    f->afficheChoix();
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    // Centres are whole pixels, so odd and even sizes can differ slightly; two pixels in total are
    // allowed.
    EXPECT_LE((centre - ecran.center()).manhattanLength(), 2);
}

TEST(FrmChoixBase, FondEnDegradeDuBlancAuBleuClair)
{
    Poste poste;
    FrmChoixBase* f = poste.dialogue();
    const QImage image = f->grab().toImage();
    // The row numbers below are widget rows, which holds only if the picture has one pixel per
    // widget unit.
    ASSERT_EQ(image.height(), f->height());
    const int bas = image.height() - 1;
    // The 15 lines at either end take the colours of the gradient's ends.
    EXPECT_EQ(QColor(image.pixel(3, 5)), QColor(image.pixel(3, 15)));
    // bas - 14 is the first of the last 15 rows: with a height of 300, bas is 299 and the band
    // runs from 285 to 299.
    EXPECT_EQ(QColor(image.pixel(3, bas - 5)), QColor(image.pixel(3, bas - 14)));
    // White at the top, light blue at the bottom, darker on the way down.
    const QColor haut = image.pixel(3, 16), milieu = image.pixel(3, image.height() / 2),
                 pied = image.pixel(3, bas - 16);
    EXPECT_GE(haut.red(), 253);
    // The sample lies just above the bottom band, where the gradient has not quite reached
    // RGB(222, 235, 250), hence a tolerance of 4 summed over the three channels.
    EXPECT_LE(std::abs(pied.red() - 222) + std::abs(pied.green() - 235) + std::abs(pied.blue() - 250), 4);
    // Red is compared because it falls the most, from 255 to 222, whereas blue only drops to 250.
    EXPECT_GT(haut.red(), milieu.red());
    EXPECT_GT(milieu.red(), pied.red());
}

// Shown on a screen; KELVORA_CAPTURE keeps it there a while, so
// that scripts/capture-ecran.sh can take the screenshot of the start dialog.
TEST(FrmChoixBase, AfficheSurLEcranAvecSesMedecins)
{
    Poste poste;
    FrmChoixBase* f = poste.dialogue();
    for (const auto& [nom, numero] : {std::pair{"DR XYZ ABC", 1}, std::pair{"DR MARTIN PAUL", 2}})
        f->CboMed->ajoute(nom, numero);
    // Looked up by number because sorting moves the rows: MARTIN comes first, so number 1 sits in
    // row 1.
    f->CboMed->setCurrentIndex(f->CboMed->trouveDonnee(1));
    f->CboBase->setCurrentIndex(0);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->CboMed->currentText(), "DR XYZ ABC");
    laissePourCapture(f);
    // Shown without a modal loop, the dialog has no outcome to return here; the click only has to
    // hide it.
    clique(f->CmdAnn);
    EXPECT_FALSE(f->isVisible());
}

// Choosing the base gives "Poursuivre ..." the focus; Return then presses it,
// as the user expects of a focused button. The dialog stands centred on the
// screen, placed by the program, so its lists drop from their boxes: the
// base list, with or without a chosen entry, leaves the box and the title
// above it in sight, and the doctor list its box.
TEST(FrmChoixBase, EntreeSurPoursuivreApresLeChoixDeLaBase)
{
    Poste poste;
    poste.dialogue()->CboMed->ajoute("DR ZOLA", 1);
    poste.dialogue()->CboMed->ajoute("DR AUBRY", 2);
    poste.dialogue()->CboMed->setCurrentIndex(1);
    QRect place;
    QStringList listes;
    const SuiteDemarrage suite = poste.affiche([&](FrmChoixBase* f) {
        place = f->frameGeometry();
        // Opens a list and keeps the fault found, an empty string meaning none. The faults are
        // gathered under a label and reported together after the dialog has closed.
        const auto examine = [&](const QString& nom, QComboBox* boite) {
            const QString faute = ListeDeroulante::faute(boite, ListeDeroulante::ouvre(boite));
            if (!faute.isEmpty())
                listes.append(nom + QStringLiteral(": ") + faute);
        };
        examine(QStringLiteral("base list, no entry chosen"), f->CboBase);
        {
            // Chosen silently: the choice would move the focus.
            const QSignalBlocker silence(f->CboBase);
            f->CboBase->setCurrentIndex(2);
            examine(QStringLiteral("base list, its last entry chosen"), f->CboBase);
            // Put back to no choice while signals are still blocked. Were row 2 left selected,
            // selecting it again below would change nothing, signal nothing and leave the focus
            // where it was.
            f->CboBase->setCurrentIndex(-1);
        }
        examine(QStringLiteral("doctor list"), f->CboMed);
        f->CboBase->setCurrentIndex(2);
        EXPECT_EQ(f->focusWidget(), f->CmdSuite);
        // Its list opened again and the same entry chosen: a choice still.
        f->CboBase->setFocus();
        f->CboBase->showPopup();
        // Return in the open list picks row 2 again. The index does not change, so the focus can
        // move only if the dialog reacts to the picking itself.
        QTest::keyClick(f->CboBase->view(), Qt::Key_Return);
        EXPECT_FALSE(f->CboBase->view()->isVisible());
        EXPECT_EQ(f->focusWidget(), f->CmdSuite) << "the same entry chosen again";
        // Pressing the focused button leaves the dialog and ends the modal loop; row 2 then gives
        // ChoixBase 3.
        QTest::keyClick(f->CmdSuite, Qt::Key_Return);
    });
    EXPECT_EQ(suite, SuiteDemarrage::Poursuit);
    EXPECT_EQ(poste.p.Chemins.ChoixBase, 3);
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((place.center() - ecran.center()).manhattanLength(), 2);
    EXPECT_TRUE(listes.isEmpty()) << listes.join(QLatin1Char('\n')).toStdString();
}

// The start dialog's gradient is its whole background: its top and bottom
// rows bear the gradient's end colours, not the plain window colour.
TEST(FrmChoixBase, LeDegradeCouvreToutLeFond)
{
    Poste poste;
    FrmChoixBase* f = poste.dialogue();
    const QImage image = f->grab().toImage();
    ASSERT_EQ(image.height(), f->height());
    // First, middle and last rows of the top 15-row band, compared with the row just below it,
    // where the gradient starts.
    for (int y : {0, 7, 14})
        EXPECT_EQ(image.pixelColor(2, y), image.pixelColor(2, 15)) << "row " << y;
    for (int y : {image.height() - 14, image.height() - 1})
        EXPECT_EQ(image.pixelColor(2, y), image.pixelColor(2, image.height() - 15)) << "row " << y;
    // A picture of one flat grey would pass the equalities above; the high blue shows that the
    // bottom row really bears the light blue end colour.
    EXPECT_GT(image.pixelColor(2, image.height() - 1).blue(), 240);
}
