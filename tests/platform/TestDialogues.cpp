/*
 * Checks the dialogs at two levels and the desktop services beside them: a scripted double that
 * answers from a queue of expectations, the real Qt boxes, then the opening of files, the
 * autostart entry and the help window. Expectations are queued first and used up in order; a
 * mismatch or a leftover is a test failure, which these tests catch as an expected one. The Qt
 * boxes block their caller, so a gesture is prepared with quandVisible before the call and runs
 * inside the box's event loop. Two disabled tests really have to fail, and so run in a process of
 * their own.
 */
#include "platform/DialoguesQt.h"
#include "platform/Fenetre.h"
#include "platform/SystemeQt.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/TextesAttendus.h"
#include "tests/support/DossierTemporaire.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <ostream>

using Icone = Dialogues::Icone;
using Boutons = Dialogues::Boutons;
using Reponse = Dialogues::Reponse;

// Stands in the global namespace, which is QString's own, so that GoogleTest finds it by
// argument-dependent lookup. A failed comparison then prints readable text.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// ---- The scripted dialogs of the tests ----

TEST(DialoguesScriptes, RepondentDansLOrdreEtGardentCeQuiAEteAffiche)
{
    DialoguesScriptes d;
    // attendMessage queues the answer, and each chained call adds one condition on what is shown.
    // A point that is not named is not checked.
    d.attendMessage(Reponse::Oui)
        .texteContient("Supprimer")
        .icone(Icone::Question)
        .boutons(Boutons::OuiNon)
        .defaut(Reponse::Non);
    d.attendSaisie("Dr DUPONT").titre(TextesAttendus::TitreApplication).proposition("Dr ");
    d.attendDossier("/media/cle").texte("Choisissez");
    d.attendEnregistre("");

    // The calls follow the order of the queue: each one takes the first expectation left and
    // returns its answer.
    EXPECT_EQ(d.message("Supprimer ce médecin ?", Icone::Question, Boutons::OuiNon, Reponse::Non),
              Reponse::Oui);
    EXPECT_EQ(d.saisie("Nom ?\nDr Nom", "", "Dr "), "Dr DUPONT");
    EXPECT_EQ(d.choisitDossier("Choisissez", "/home"), "/media/cle");
    EXPECT_EQ(d.enregistreFichier("Logo", "/tmp", "Images (*.bmp)"), "");
    d.verifieTermine();

    // The list keeps the dialogs in the order shown and must be long enough before it is indexed.
    // dernier() is its last item, here the saved file.
    ASSERT_EQ(d.affiches().size(), 4u);
    const auto& m = d.affiches()[0];
    EXPECT_EQ(m.genre, DialoguesScriptes::Genre::Message);
    EXPECT_EQ(m.titre, TextesAttendus::TitreApplication);
    EXPECT_EQ(m.defaut, Reponse::Non);
    EXPECT_EQ(d.affiches()[1].texte, "Nom ?\nDr Nom");
    // For a folder choice, the start folder is what is recorded as the proposal.
    EXPECT_EQ(d.affiches()[2].proposition, "/home");
    EXPECT_EQ(d.dernier().filtre, "Images (*.bmp)");
}

TEST(DialoguesScriptes, EnregistrentLeBoutonParDefautReel)
{
    DialoguesScriptes d;
    // The call below passes Non to a box whose one button is OK, and OK is the default recorded.
    // What counts is the button that Enter would press, not the argument, or a test could accept a
    // default that the user never gets.
    d.attendMessage(Reponse::OK).defaut(Reponse::OK);
    d.attendMessage(Reponse::Oui).defaut(Reponse::Oui);
    d.message("a", Icone::Information, Boutons::OK, Reponse::Non);
    // A default the box does not have: Enter presses its first button.
    d.message("b", Icone::Question, Boutons::OuiNon, Reponse::Annuler);
}

TEST(DialoguesScriptes, UnDialogueInattenduFaitEchouerEtRecoitLaReponsePrudente)
{
    // The cautious answer is Annuler where the box has it, else Non or Abandon, and OK when there
    // is nothing else. A test that goes wrong thus does not go on to confirm an action.
    const struct
    {
        Boutons boutons;
        Reponse prudente;
    } cas[] = {
        {Boutons::OK, Reponse::OK},
        {Boutons::OuiNon, Reponse::Non},
        {Boutons::OuiNonAnnuler, Reponse::Annuler},
        {Boutons::OKAnnuler, Reponse::Annuler},
        {Boutons::ReessayerAnnuler, Reponse::Annuler},
        {Boutons::AbandonReessayerIgnorer, Reponse::Abandon},
    };
    for (const auto& c : cas) {
        DialoguesScriptes d;
        // No row expects Oui, so an answer that was never assigned would show.
        Reponse r = Reponse::Oui;
        // Passes only if the statement produces exactly one non-fatal failure holding this text.
        // The statement may use local variables, which lets r take the answer.
        EXPECT_NONFATAL_FAILURE(r = d.message("Effacer ?", Icone::Question, c.boutons, Reponse::Oui),
                                "Dialogue inattendu : message « Effacer ? »");
        EXPECT_EQ(r, c.prudente) << DialoguesScriptes::nom(c.boutons).toStdString();
        // An unexpected dialog is recorded like the others.
        EXPECT_EQ(d.affiches().size(), 1u);
    }

    DialoguesScriptes d;
    QString s = "x";
    // s starts at "x" and must end empty: the text proposed by the caller does not come back as an
    // answer, so the entry counts as cancelled.
    EXPECT_NONFATAL_FAILURE(s = d.saisie("Date ?", "", "01/01/2024"),
                            "Dialogue inattendu : saisie « Date ? »");
    EXPECT_EQ(s, "");
    EXPECT_NONFATAL_FAILURE(s = d.ouvreFichier("Logo", "", ""), "Dialogue inattendu : ouvre « Logo »");
    EXPECT_EQ(s, "");
}

TEST(DialoguesScriptes, UnDialogueNonConformeFaitEchouer)
{
    // The call below is the same for all rows, and each expectation departs from it in one point.
    // In the last row it is the answer itself that is wrong, since a box with Oui and Non has no
    // OK button to press.
    const struct
    {
        std::function<void(DialoguesScriptes&)> attente;
        const char* ecart;
    } cas[] = {
        {[](DialoguesScriptes& d) { d.attendSaisie("oui"); }, "genre saisie attendu"},
        {[](DialoguesScriptes& d) { d.attendMessage(Reponse::Oui).texte("Supprimer"); },
         "texte « Supprimer » attendu"},
        {[](DialoguesScriptes& d) { d.attendMessage(Reponse::Oui).texteContient("patient"); },
         "texte contenant « patient » attendu"},
        {[](DialoguesScriptes& d) { d.attendMessage(Reponse::Oui).icone(Icone::Critique); },
         "icône Critique attendue"},
        {[](DialoguesScriptes& d) { d.attendMessage(Reponse::Oui).boutons(Boutons::OuiNonAnnuler); },
         "boutons Oui/Non/Annuler attendus"},
        {[](DialoguesScriptes& d) { d.attendMessage(Reponse::Oui).defaut(Reponse::Oui); },
         "défaut Oui attendu"},
        {[](DialoguesScriptes& d) { d.attendMessage(Reponse::OK); }, "réponse OK impossible"},
    };
    for (const auto& c : cas) {
        DialoguesScriptes d;
        c.attente(d);
        Reponse r = Reponse::Oui;
        EXPECT_NONFATAL_FAILURE(
            r = d.message("Supprimer ce médecin ?", Icone::Question, Boutons::OuiNon, Reponse::Non), c.ecart);
        // The queued Oui is not given after a mismatch: the caller receives the cautious answer of
        // a Oui/Non box, as for an unexpected dialog.
        EXPECT_EQ(r, Reponse::Non) << c.ecart;
        // The failed expectation is used up: nothing more is reported.
        EXPECT_EQ(d.restants(), 0);
    }
}

TEST(DialoguesScriptes, UnDialogueAttenduJamaisAfficheFaitEchouer)
{
    // The braces end the double's life inside the checked statement, because its destructor is
    // what reports the expectation left over. Destroyed later, it would make this test fail.
    EXPECT_NONFATAL_FAILURE(
        {
            DialoguesScriptes d;
            d.attendMessage(Reponse::OK).texte("Mauvais format d'inscription !");
        },
        "Dialogue attendu jamais affiché : message « Mauvais format d'inscription ! »");

    DialoguesScriptes d;
    d.attendSaisie("a");
    EXPECT_EQ(d.saisie("?", "", ""), "a");
    d.attendMessage(Reponse::OK);
    // Called by hand, the check reports the leftover and also drops it, so the destructor has
    // nothing to report a second time at the end of the test.
    EXPECT_NONFATAL_FAILURE(d.verifieTermine(), "jamais affiché");
    EXPECT_EQ(d.restants(), 0);
}

// ---- A window test whose script goes wrong ends ----

// Two window tests gone wrong, each run by the test below in a process of
// its own: a check fails in a modal window that the test meant to close
// with a later click, then another modal window opens.
TEST(FinApresEchec, DISABLED_DialogueInattenduDansUneFenetreModale)
{
    DialoguesScriptes d;
    Fenetre f;
    // The timer fires only once afficheModal turns its event loop, so the unexpected dialog comes
    // while f is modal. No line here closes f or g: both calls can return only if the recorded
    // failure makes them.
    QTimer::singleShot(0, &f,
                       [&d] { d.message("Effacer ?", Icone::Question, Boutons::OuiNon, Reponse::Non); });
    f.afficheModal();
    Fenetre g;
    g.afficheModal();
    // The test below looks for this line in the output: it is printed only when both modal windows
    // have returned.
    std::puts("fin du scénario");
}

TEST(FinApresEchec, DISABLED_VerificationRateeDansUneFenetreModale)
{
    Fenetre f;
    // Same path with an ordinary check that fails on purpose, to show that the windows end for a
    // failure that does not come from the scripted dialogs.
    QTimer::singleShot(0, &f, [] { EXPECT_EQ(1 + 1, 3) << "vérification ratée"; });
    f.afficheModal();
    Fenetre g;
    g.afficheModal();
    std::puts("fin du scénario");
}

// Each one fails, says why, and goes on to its end at once, where it would
// wait for CTest's timeout on clicks that never come.
TEST(FinApresEchec, UnTestDeFenetreQuiEchoueVaJusquASaFin)
{
    const struct
    {
        const char* scenario;
        const char* raison;
    } cas[] = {
        {"DialogueInattenduDansUneFenetreModale", "Dialogue inattendu : message « Effacer ? »"},
        {"VerificationRateeDansUneFenetreModale", "vérification ratée"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.scenario);
        QProcess test;
        // The failure message and the final line must both be found, so the two output channels
        // are read as one.
        test.setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same program again on one scenario. The first option is needed for
        // GoogleTest to run a disabled test, and the separate process keeps its failure from
        // counting here.
        test.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_also_run_disabled_tests"),
                    QStringLiteral("--gtest_filter=FinApresEchec.DISABLED_") + c.scenario});
        // A scenario still running after 20 seconds is killed, then waited for, so that the
        // QProcess is not destroyed under a live process and the output so far can still be shown.
        const bool fini = test.waitForFinished(20000);
        if (!fini) {
            test.kill();
            test.waitForFinished();
        }
        const QString sortie = QString::fromUtf8(test.readAll());
        EXPECT_TRUE(fini) << "still waiting after 20 s";
        // RUN_ALL_TESTS returns 1 when a test has failed. A scenario that passed would give 0 and
        // be caught here.
        EXPECT_EQ(test.exitCode(), 1);
        EXPECT_TRUE(sortie.contains(QString::fromUtf8(c.raison))) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("fin du scénario"))) << sortie.toStdString();
    }
}

// ---- The Qt dialogs, driven offscreen ----

namespace {

// Runs `action` on the first visible top-level widget of type T once it shows;
// gives up (closing every box) after a few seconds so that a test never hangs.
template <class T> void quandVisible(std::function<void(T*)> action)
{
    // Both objects live on after this function returns, since the slot runs later, from the event
    // loop of the box. They have no parent, so the slot frees them on either way out.
    auto* minuterie = new QTimer;
    auto* duree = new QElapsedTimer;
    duree->start();
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, duree, action] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The cast accepts derived classes as well, so quandVisible<QDialog> takes a message
            // box or an entry box. Hidden widgets are passed over, as the application may hold
            // some that are not on show.
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                // The timer stops before the action runs: the action may turn the event loop
                // itself, as attendPose does, and another tick would then start it a second time.
                // deleteLater is needed because the timer is the sender of the signal being
                // handled.
                minuterie->stop();
                minuterie->deleteLater();
                delete duree;
                action(t);
                return;
            }
        }
        // No box came in five seconds. The failure is recorded, then the active modal window, if
        // there is one, is closed so that a call blocked on it can return.
        if (duree->elapsed() > 5000) {
            ADD_FAILURE() << "Aucune boîte affichée";
            minuterie->stop();
            minuterie->deleteLater();
            delete duree;
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
        }
    });
    minuterie->start(10);
}

// The text must match in full. Null means that no button bears it, which callers test before they
// click.
QPushButton* boutonDeTexte(QMessageBox* b, const QString& texte)
{
    for (QAbstractButton* x : b->buttons())
        if (x->text() == texte)
            return qobject_cast<QPushButton*>(x);
    return nullptr;
}

// Sorted because the order of the buttons depends on the layout of the platform. The expected
// lists are written sorted as well.
QStringList textesBoutons(QMessageBox* b)
{
    QStringList t;
    for (QAbstractButton* x : b->buttons())
        t << x->text();
    t.sort();
    return t;
}

} // namespace

TEST(DialoguesQt, BoiteFrancaiseAuTitreDeLApplication)
{
    // One box and one gesture for each row. Escape gives Non on Oui/Non although Oui is the
    // default there, Annuler where that button exists, and OK when it stands alone. The fifth row
    // asks for Non as the default of a box that has only OK, and OK is what shows.
    const struct
    {
        Icone icone;
        QMessageBox::Icon iconeQt;
        Boutons boutons;
        Reponse defaut;
        QStringList textes; // sorted
        QString defautAffiche;
        QString geste; // a button's text, "Entrée" or "Échap"
        Reponse attendue;
    } cas[] = {
        {Icone::Question,
         QMessageBox::Question,
         Boutons::OuiNon,
         Reponse::Non,
         {"Non", "Oui"},
         "Non",
         "Oui",
         Reponse::Oui},
        {Icone::Question,
         QMessageBox::Question,
         Boutons::OuiNon,
         Reponse::Non,
         {"Non", "Oui"},
         "Non",
         "Entrée",
         Reponse::Non},
        {Icone::Exclamation,
         QMessageBox::Warning,
         Boutons::OuiNon,
         Reponse::Oui,
         {"Non", "Oui"},
         "Oui",
         "Échap",
         Reponse::Non},
        {Icone::Information,
         QMessageBox::Information,
         Boutons::OuiNonAnnuler,
         Reponse::Oui,
         {"Annuler", "Non", "Oui"},
         "Oui",
         "Échap",
         Reponse::Annuler},
        {Icone::Critique,
         QMessageBox::Critical,
         Boutons::OK,
         Reponse::Non,
         {"OK"},
         "OK",
         "Échap",
         Reponse::OK},
        {Icone::Critique,
         QMessageBox::Critical,
         Boutons::AbandonReessayerIgnorer,
         Reponse::Ignorer,
         {"Abandonner", "Ignorer", "Réessayer"},
         "Ignorer",
         "Réessayer",
         Reponse::Reessayer},
    };
    for (const auto& c : cas) {
        const std::string nom = (DialoguesScriptes::nom(c.boutons) + " " + c.geste).toStdString();
        // Tells an answer given through a visible box from one returned without showing any.
        bool vue = false;
        // Prepared before the call to message, which does not return until the box is closed. The
        // captures by reference stay valid because the action runs during that call.
        quandVisible<QMessageBox>([&](QMessageBox* b) {
            vue = true;
            EXPECT_EQ(b->windowTitle(), "Kelvora") << nom;
            EXPECT_EQ(b->icon(), c.iconeQt) << nom;
            EXPECT_EQ(b->text(), "Première ligne\n<b>seconde</b>") << nom;
            // With plain text the tags in the message show as typed; read as rich text they would
            // vanish and put the second line in bold.
            EXPECT_EQ(b->textFormat(), Qt::PlainText) << nom;
            EXPECT_EQ(textesBoutons(b), c.textes) << nom;
            EXPECT_TRUE(b->defaultButton() && b->defaultButton()->text() == c.defautAffiche) << nom;
            // Return presses the default button and Escape the one that stands for giving up.
            // Other values of geste are the text of a button to click.
            if (c.geste == "Entrée")
                QTest::keyClick(b, Qt::Key_Return);
            else if (c.geste == "Échap")
                QTest::keyClick(b, Qt::Key_Escape);
            else if (QPushButton* x = boutonDeTexte(b, c.geste))
                x->click();
        });
        DialoguesQt d;
        EXPECT_EQ(d.message("Première ligne\n<b>seconde</b>", c.icone, c.boutons, c.defaut), c.attendue)
            << nom;
        EXPECT_TRUE(vue) << nom;
    }
}

TEST(DialoguesQt, AbandonReessayerIgnorerNeSeFermePasParEchap)
{
    quandVisible<QMessageBox>([](QMessageBox* b) {
        // None of these three buttons stands for giving up, so neither Escape nor close() may end
        // the box: an answer must be chosen. The default is Reessayer and the answer Ignorer,
        // which shows that the click on the button decided.
        QTest::keyClick(b, Qt::Key_Escape);
        b->close();
        EXPECT_TRUE(b->isVisible());
        if (QPushButton* x = boutonDeTexte(b, "Ignorer"))
            x->click();
    });
    DialoguesQt d;
    EXPECT_EQ(d.message("Erreur", Icone::Critique, Boutons::AbandonReessayerIgnorer, Reponse::Reessayer),
              Reponse::Ignorer);
}

TEST(DialoguesQt, SaisieAvecTitreInviteSurPlusieursLignesEtAnnulation)
{
    const struct
    {
        QString titre;
        QString titreAffiche;
        bool annule;
        QString attendue;
    } cas[] = {
        {"", "Kelvora", false, "Dr MARTIN Paul"},
        {"Age", "Age", false, "Dr MARTIN Paul"},
        {"Quantité", "Quantité", true, ""},
    };
    // The line breaks and the name between angle brackets would be lost if the label read this
    // prompt as rich text.
    const QString invite = "Inscrire les nom et prénom du médecin.\n(Ignorez la casse)\n\n<Nom>";
    for (const auto& c : cas) {
        quandVisible<QInputDialog>([&](QInputDialog* b) {
            EXPECT_EQ(b->windowTitle(), c.titreAffiche);
            auto* etiquette = b->findChild<QLabel*>();
            ASSERT_NE(etiquette, nullptr);
            EXPECT_EQ(etiquette->text(), invite);
            EXPECT_EQ(etiquette->textFormat(), Qt::PlainText);
            auto* zone = b->findChild<QLineEdit*>();
            ASSERT_NE(zone, nullptr);
            EXPECT_EQ(zone->text(), "Dr ");
            // The text is typed in the cancelled row too. That row expects an empty answer, so
            // neither the typed text nor the proposed "Dr " may come back once the box is
            // rejected.
            zone->setText("Dr MARTIN Paul");
            auto* rangee = b->findChild<QDialogButtonBox*>();
            ASSERT_NE(rangee, nullptr);
            QStringList textes;
            for (QAbstractButton* x : rangee->buttons())
                textes << x->text();
            textes.sort();
            EXPECT_EQ(textes, QStringList({"Annuler", "OK"}));
            if (c.annule)
                b->reject();
            else
                b->accept();
        });
        DialoguesQt d;
        EXPECT_EQ(d.saisie(invite, c.titre, "Dr "), c.attendue);
    }
}

namespace {

// Waits, events running, until a window just shown is on the screen and
// stays put: a window manager frames and places it a moment after the show.
void attendPose(QWidget* w)
{
    // Two waits share this clock: up to 2 seconds for the window to be exposed, then until its
    // frame has stood still for 200 ms, with 4 seconds as the limit for both. Running out of time
    // is not reported, and the caller measures what is there.
    QElapsedTimer duree;
    duree.start();
    // windowHandle() is null until the native window exists, hence the test before isExposed().
    while (duree.elapsed() < 2000 && !(w->windowHandle() && w->windowHandle()->isExposed()))
        QTest::qWait(10);
    // Starts empty, so the first pass sees a change, notes the frame and restarts the 200 ms. Each
    // later change does the same: a frame that moves after 150 ms is watched for 200 ms more.
    QRect vue;
    QElapsedTimer stable;
    stable.start();
    while (duree.elapsed() < 4000 && stable.elapsed() < 200) {
        if (w->frameGeometry() != vue) {
            vue = w->frameGeometry();
            stable.restart();
        }
        QTest::qWait(10);
    }
}

} // namespace

// A box opens centred, frame included, on the window it belongs to, else on
// the screen, once it has taken its size (a message box sizes itself as it
// shows) and whatever the frames the window manager draws: over a
// maximised window, a window without a border, or no window at all. Run
// offscreen and under a window manager (BoitesBureau).
TEST(DialoguesQt, LesBoitesSOuvrentAuCentreDeLeurFenetre)
{
    enum class Genre { Message, Question, Saisie };
    // What lies under the box and gives the expected centre: an ordinary window, a maximised one,
    // one without a border, or the screen alone.
    enum class Dessous { Fenetre, Agrandie, SansBord, Ecran };
    struct Cas
    {
        const char* nom;
        Genre genre;
        Dessous dessous;
    };
    const Cas cas[] = {
        {"message sur sa fenêtre", Genre::Message, Dessous::Fenetre},
        {"question sur sa fenêtre", Genre::Question, Dessous::Fenetre},
        {"saisie sur sa fenêtre", Genre::Saisie, Dessous::Fenetre},
        {"question sur une fenêtre agrandie", Genre::Question, Dessous::Agrandie},
        {"saisie sur une fenêtre agrandie", Genre::Saisie, Dessous::Agrandie},
        {"message sur une fenêtre sans bord", Genre::Message, Dessous::SansBord},
        {"message sans fenêtre", Genre::Message, Dessous::Ecran},
        {"saisie sans fenêtre", Genre::Saisie, Dessous::Ecran},
    };
    // The available area leaves out panels and docks. It gives the expected centre when there is
    // no window.
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList ecarts;
    for (const Cas& c : cas) {
        // Stays empty if no box was measured, which the report below tells apart from a box in the
        // wrong place.
        QRect boite;
        QRect dessous = ecran;
        // Opens one box and measures it. The action runs while saisie or message blocks, keeps the
        // frame in boite, then rejects the box so that the call returns. The answer itself does
        // not matter here.
        const auto ouvre = [&] {
            quandVisible<QDialog>([&](QDialog* b) {
                attendPose(b);
                // A loaded window manager may frame the box after a pause
                // longer than the one waited for: a second look before it counts.
                QElapsedTimer encore;
                encore.start();
                // The distance is the sum of the horizontal and vertical gaps. Up to 2 is
                // accepted, as centring an odd size over an even one loses a pixel each way: a box
                // 1 to the right and 1 below passes, one 3 to the right does not.
                while (encore.elapsed() < 1500 && (b->frameGeometry().center() - dessous.center()).manhattanLength() > 2)
                    QTest::qWait(50);
                boite = b->frameGeometry();
                b->reject();
            });
            DialoguesQt qt;
            // Called through the base type because default arguments come from the static type:
            // the last message passes two arguments and takes the rest from Dialogues.
            Dialogues& d = qt;
            if (c.genre == Genre::Saisie)
                d.saisie("Donnez un nom à cette ordonnance mémorisée :", "Ordonnance mémorisée", "");
            else if (c.genre == Genre::Question)
                d.message("Voulez-vous que cette ordonnance soit spécifique à\nMonsieur  DUPONT  Jean ?",
                          Icone::Question, Boutons::OuiNonAnnuler, Reponse::Oui);
            else
                d.message("Vous utilisez ce programme pour la première fois.\n\no   Cliquez sur le bouton "
                          "'Options' pour\n\n        - Configurer votre entête d'ordonnance\n\no   Lisez "
                          "attentivement le fichier d'aide",
                          Icone::Information);
        };
        if (c.dessous == Dessous::Ecran) {
            ouvre();
        } else {
            Fenetre f;
            // Done before the window is shown, since changing the flags of a visible window hides
            // it.
            if (c.dessous == Dessous::SansBord)
                f.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            if (c.dessous == Dessous::Agrandie) {
                f.setPlacement(Fenetre::Placement::Agrandie);
            } else {
                // Away from the screen's centre, so that a box centred on
                // the screen shows too.
                f.resize(520, 380);
                f.move(ecran.topLeft() + QPoint(30, 20));
            }
            // Runs once the modal loop of f turns. The order matters: f must have settled before
            // its frame becomes the reference, the box is opened and measured over it, and hiding
            // f last is what ends afficheModal.
            QTimer::singleShot(0, &f, [&] {
                attendPose(&f);
                dessous = f.frameGeometry();
                ouvre();
                f.hide();
            });
            // A last resort that ends afficheModal if the steps above stall. f is the timer's
            // context, so a timer still pending is dropped when f is destroyed and never uses the
            // dead reference.
            QTimer::singleShot(10000, &f, [&] { f.hide(); });
            f.afficheModal();
        }
        // Told once all are seen: a failed check would close the next boxes.
        if (boite.isEmpty())
            ecarts << QStringLiteral("%1: no box seen").arg(QString::fromUtf8(c.nom));
        else if ((boite.center() - dessous.center()).manhattanLength() > 2)
            ecarts << QStringLiteral("%1: box centred at (%2, %3), its window at (%4, %5)")
                          .arg(QString::fromUtf8(c.nom))
                          .arg(boite.center().x())
                          .arg(boite.center().y())
                          .arg(dessous.center().x())
                          .arg(dessous.center().y());
    }
    // One failure lists all the cases that went astray, each with the two centres compared.
    EXPECT_TRUE(ecarts.isEmpty()) << ecarts.join(QLatin1Char('\n')).toStdString();
}

TEST(DialoguesQt, DossierAbandonneDonneUnTexteVide)
{
    // Rejecting the picker must not return its start folder as though it had been chosen.
    quandVisible<QFileDialog>([](QFileDialog* b) {
        EXPECT_EQ(b->windowTitle(), "Choisissez le support");
        b->reject();
    });
    DialoguesQt d;
    EXPECT_EQ(d.choisitDossier("Choisissez le support", QDir::tempPath()), "");
}

// The picker opens on its start folder with an empty name field, so that
// "Choisir" takes the folder shown at once; a start folder that is gone
// gives the home folder, not its name typed in the field.
TEST(DialoguesQt, DossierCommenceSurUnDossierQuiExisteLeNomVide)
{
    // A home folder of the test's own, kept until the end. "Desktop" is never created in it, so
    // the second row asks for a folder that is missing and must land in the home folder.
    CompteNeuf compte;
    const DossierTemporaire& maison = compte.maison;
    DossierTemporaire depart;
    struct Cas
    {
        const char* nom;
        QString demande;
        QString ouvert;
    };
    const QList<Cas> cas = {
        {"dossier présent", depart.chemin(), depart.chemin()},
        {"dossier absent", maison.fichier("Desktop"), maison.chemin()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QString vu;
        // Starts at "?" so that a name field that was not found cannot pass for an empty one.
        QString nomTape = "?";
        bool choisirActif = false;
        quandVisible<QFileDialog>([&](QFileDialog* b) {
            // Canonical paths follow symbolic links, so a temporary folder reached through one
            // still compares equal.
            vu = QDir(b->directory()).canonicalPath();
            if (auto* nom = b->findChild<QLineEdit*>("fileNameEdit"))
                nomTape = nom->text();
            QPushButton* choisir = nullptr;
            if (auto* boutons = b->findChild<QDialogButtonBox*>())
                choisir = boutons->button(QDialogButtonBox::Open);
            // The button is clicked only if enabled. Otherwise the box is rejected, so that
            // choisitDossier returns and the checks below can tell what was wrong.
            choisirActif = choisir && choisir->isEnabled();
            if (choisirActif)
                choisir->click();
            else
                b->reject();
        });
        DialoguesQt d;
        const QString choisi = d.choisitDossier("Choisir", c.demande);
        EXPECT_EQ(vu, QDir(c.ouvert).canonicalPath());
        EXPECT_EQ(nomTape, "");
        EXPECT_TRUE(choisirActif);
        EXPECT_EQ(QDir(choisi).canonicalPath(), QDir(c.ouvert).canonicalPath());
    }
}

// Opening a file hands it to the desktop's open command as one argument; a
// command that is missing, or that fails because no program takes that kind
// of file, is a failure the caller reports; one that goes on running is the
// program it started.
TEST(SystemeQt, OuvrirPasseParLaCommandeDuBureauEtRendSonEchec)
{
    DossierTemporaire t;
    // The spaces in the name matter: passed through a command line cut at spaces, it would arrive
    // as several arguments.
    const QString aide = t.ecrit("aide du programme.html", "<p>Aide</p>");
    struct Cas
    {
        const char* nom;
        QByteArray script; // empty: no command at all
        bool ouvert;
    };
    // The first script writes the number of its arguments and the first of them beside the opened
    // file. The second fails at once, as when no program fits. The third outlasts any reasonable
    // wait and counts as opened.
    const QList<Cas> cas = {
        {"ouvert", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$1\")/recu.txt\"\n", true},
        {"aucun programme pour ce fichier", "#!/bin/sh\nexit 3\n", false},
        {"le programme lancé reste ouvert", "#!/bin/sh\nsleep 5\n", true},
        {"pas de commande d'ouverture", QByteArray(), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(t.fichier("recu.txt"));
        SystemeQt systeme;
        if (c.script.isEmpty()) {
            systeme.setCommandeOuverture(t.fichier("absente"));
        } else {
            // The difference of addresses is the row's index, so the scripts are named ouvre-0,
            // ouvre-1 and ouvre-2. It works because c is a reference into the list and not a copy.
            const QString commande = t.ecrit(QStringLiteral("ouvre-%1").arg(&c - cas.data()), c.script);
            // A file just written has no right to execute; without it the launch would fail in the
            // rows that expect success.
            ASSERT_TRUE(
                QFile::setPermissions(commande, QFile::permissions(commande) | QFileDevice::ExeOwner));
            systeme.setCommandeOuverture(commande);
        }
        QElapsedTimer duree;
        duree.start();
        EXPECT_EQ(systeme.ouvre(aide), c.ouvert);
        // The third script sleeps 5 seconds, so ouvre cannot have waited for it to end.
        EXPECT_LT(duree.elapsed(), 3000);
        // Only this script leaves a trace. It is read as soon as ouvre returns, so a short command
        // must have finished by then; "1|" shows that the path came as a single argument.
        if (&c == &cas.first()) {
            EXPECT_EQ(DossierTemporaire::lit(t.fichier("recu.txt")), "1|" + aide.toUtf8());
        }
    }
    SystemeQt systeme;
    EXPECT_FALSE(systeme.ouvre(t.fichier("absent.html"))) << "a file that is not there";
}

// The session's autostart entry is written and removed in the user's
// autostart folder. A link in its place (to a file or to nothing) is never
// written through, and every failure names the entry's file.
TEST(SystemeQt, LEntreeDeDemarrageNePasseJamaisParUnLienEtSignaleSesEchecs)
{
    struct Cas
    {
        const char* nom;
        // Puts something in the entry's place (its path, the account's home).
        std::function<void(const QString& entree, const DossierTemporaire& maison)> prepare;
        bool actif;
        bool reussit;
        const char* motif; // in the message of a failure
    };
    // The first two rows succeed, the others must fail. In the fifth, .config is a plain file, so
    // no autostart folder can be made under it. In the last, a folder with another inside stands
    // where the entry should be and cannot be removed as a file.
    const QList<Cas> cas = {
        {"écrite", [](const QString&, const DossierTemporaire&) {}, true, true, ""},
        {"retirée", [](const QString& e, const DossierTemporaire&) { QDir().mkpath(QFileInfo(e).path()); },
         false, true, ""},
        {"lien vers un fichier",
         [](const QString& e, const DossierTemporaire& m) {
             QDir().mkpath(QFileInfo(e).path());
             // The link leads to a file that has nothing to do with the entry, and writing through
             // it would replace that file's content.
             QFile::link(m.ecrit("victime/.profile", "SECRET"), e);
         },
         true, false, "lien symbolique"},
        {"lien pendant",
         [](const QString& e, const DossierTemporaire& m) {
             QDir().mkpath(QFileInfo(e).path());
             // The folder of the target exists but the target does not, so a write through the
             // link would succeed and create it.
             QDir().mkpath(m.fichier("victime"));
             QFile::link(m.fichier("victime/.profile"), e);
         },
         true, false, "lien symbolique"},
        {"dossier des réglages impossible à créer",
         [](const QString& e, const DossierTemporaire& m) { m.ecrit(".config", "un fichier"); }, true, false,
         "autostart"},
        {"un dossier à sa place, à retirer",
         [](const QString& e, const DossierTemporaire&) { QDir().mkpath(e + "/plein/"); }, false, false,
         "Impossible de supprimer"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new home for each row, so that a link or a folder left by one does not stand in the
        // way of the next.
        CompteNeuf compte;
        const QString entree = compte.maison.fichier(".config/autostart/Kelvora.desktop");
        c.prepare(entree, compte.maison);
        const QString victime = compte.maison.fichier("victime/.profile");
        // Noted before the call, it chooses the check made afterwards: a target that existed must
        // keep its content, one that did not must still be missing.
        const bool victimeAvant = QFileInfo::exists(victime);
        SystemeQt systeme;
        QString erreur;
        EXPECT_EQ(systeme.demarrageAuto(c.actif, "/opt/Mon Kelvora/kelvora", &erreur), c.reussit);
        if (c.reussit) {
            // One check for both directions: the entry must be a file after a write and must not
            // be one after a removal.
            EXPECT_EQ(QFileInfo(entree).isFile(), c.actif);
            if (c.actif) {
                EXPECT_EQ(DossierTemporaire::lit(entree),
                          Systeme::entreeDemarrageAuto("/opt/Mon Kelvora/kelvora").toUtf8());
            }
        } else {
            // The message must give the full path of the entry as well as the reason, whichever
            // step failed.
            EXPECT_TRUE(erreur.contains(entree)) << "names the file: " << erreur.toStdString();
            EXPECT_TRUE(erreur.contains(QString::fromUtf8(c.motif))) << erreur.toStdString();
        }
        if (victimeAvant)
            EXPECT_EQ(DossierTemporaire::lit(victime), "SECRET");
        else
            EXPECT_FALSE(QFileInfo::exists(victime)) << "nothing created through the link";
    }
    // Removing an entry that is not there is no failure.
    CompteNeuf compte;
    // The error pointer is left out here: a caller that needs only the result may omit it.
    EXPECT_TRUE(SystemeQt().demarrageAuto(false, "/opt/kelvora"));
}

// The help file shows in the program's own help window, which needs no
// program of the desktop; a help file that is not there is a failure the
// caller reports.
TEST(SystemeQt, LAideSAfficheDansLaFenetreDAideDuProgramme)
{
    DossierTemporaire t;
    const QString aide = t.ecrit("Ordo.html", "<html><head><meta charset=\"utf-8\"></head><body>"
                                              "<h1>Kelvora : l'éditeur d'ordonnances</h1>"
                                              "<p>Démarrer le programme</p></body></html>");
    SystemeQt systeme;
    // The opening command does not exist, so help that shows can owe nothing to the desktop.
    systeme.setCommandeOuverture(t.fichier("absente"));
    EXPECT_FALSE(systeme.ouvreAide(t.fichier("absent.html")));
    // Checked before the first success: a missing file must not leave an empty help window behind.
    EXPECT_EQ(systeme.fenetreAide(), nullptr);

    ASSERT_TRUE(systeme.ouvreAide(aide));
    ASSERT_NE(systeme.fenetreAide(), nullptr);
    EXPECT_TRUE(systeme.fenetreAide()->isVisible());
    EXPECT_EQ(systeme.fenetreAide()->windowTitle(), "Aide de Kelvora");
    // The plain text leaves out the markup. The accented letters match only if the page was read
    // as UTF-8.
    EXPECT_TRUE(systeme.pageAide()->toPlainText().contains("Kelvora : l'éditeur d'ordonnances"));
    EXPECT_TRUE(systeme.pageAide()->toPlainText().contains("Démarrer le programme"));

    // Asked from a modal dialog, it comes over that dialog and takes the input.
    Fenetre dialogue;
    bool modaleAuDessus = false;
    // Runs while the dialogue is modal, with the help window already open from above. The result
    // is noted before anything is hidden and checked after the loop; hiding the dialogue is what
    // ends afficheModal.
    QTimer::singleShot(0, &dialogue, [&] {
        systeme.ouvreAide(aide);
        modaleAuDessus = QApplication::activeModalWidget() == systeme.fenetreAide();
        systeme.fenetreAide()->hide();
        dialogue.hide();
    });
    // Hides the dialogue after five seconds if it is still open, so that the test ends even when
    // the help window does not come up as expected.
    QTimer::singleShot(5000, &dialogue, [&] { dialogue.hide(); });
    dialogue.afficheModal();
    EXPECT_TRUE(modaleAuDessus);
}
