#include "platform/AuPremierAffichage.h"
#include "platform/DialoguesQt.h"
#include "platform/Fenetre.h"
#include "platform/Icones.h"
#include "platform/RegistreFenetres.h"
#include "platform/controles/BoutonQV.h"
#include "tests/support/ListeDeroulante.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What the test windows tell the test about themselves.
struct Journal
{
    // Counts add up over the windows given the same journal, so unloading and loading again brings
    // this one to 2. They are kept outside the windows so that they can be read after a window is
    // gone.
    int chargements = 0;
    int destructions = 0;
    int demandes = 0;
};

// A window with a button whose handler the test sets, and a load handler
// that touches its own window again through the registry.
class FenetreEssai : public Fenetre
{
    Q_OBJECT
public:
    // Both references are kept for the life of the window, and the destructor writes to the
    // journal, so the registry and the journal must outlive it.
    FenetreEssai(RegistreFenetres& registre, Journal& journal) : m_registre(registre), m_journal(journal)
    {
        // The window owns the button as its Qt parent, so the button dies with it. Tests write to
        // the button after unloading the window to show that neither has been destroyed yet.
        CmdOK = new QPushButton(QStringLiteral("OK"), this);
        CmdOK->setObjectName(QStringLiteral("CmdOK"));
        connect(CmdOK, &QPushButton::clicked, this, &FenetreEssai::CmdOK_Click);
    }
    ~FenetreEssai() override { ++m_journal.destructions; }

    void Form_Load() override
    {
        ++m_journal.chargements;
        // Asks for its own type while still loading. The registry must already know this window by
        // then; otherwise it would build another one, whose load would ask again, without end.
        vueAuChargement = m_registre.fenetre<FenetreEssai>(m_registre, m_journal);
    }

    // Returning true lets the unload go ahead. A refusal needs both the flag and the close box as
    // origin, so an unload asked for by the program passes even with refuseCaseFermeture set.
    bool Form_QueryUnload(RegistreFenetres::Origine origine) override
    {
        ++m_journal.demandes;
        // Runs inside the request, which lets a test ask for a second unload while the first is
        // still being decided.
        if (pendantDemande)
            pendantDemande();
        return !(refuseCaseFermeture && origine == RegistreFenetres::Origine::CaseFermeture);
    }

    void CmdOK_Click()
    {
        if (clic)
            clic(this);
    }

    QPushButton* CmdOK;
    // Not owned: it is compared with the window to show that the load saw the same object.
    FenetreEssai* vueAuChargement = nullptr;
    bool refuseCaseFermeture = false;
    // Receives the window itself, since after an unload the registry no longer leads to it.
    std::function<void(FenetreEssai*)> clic;
    std::function<void()> pendantDemande;

private:
    RegistreFenetres& m_registre;
    Journal& m_journal;
};

// A second window type, to be shown modally from the first.
class FenetreModale : public Fenetre
{
    Q_OBJECT
public:
    FenetreModale(Journal& journal) : m_journal(journal)
    {
        CmdRetour = new QPushButton(QStringLiteral("Retour"), this);
        connect(CmdRetour, &QPushButton::clicked, this, [this] {
            if (clic)
                clic();
        });
    }
    ~FenetreModale() override { ++m_journal.destructions; }

    QPushButton* CmdRetour;
    std::function<void()> clic;

private:
    Journal& m_journal;
};

// Lets the deferred destructions of the test body run.
void laisseDetruire()
{
    // Deferred deletions are sent by name because processEvents leaves them waiting when no event
    // loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The registry is declared last and so is destroyed first, while the journals that window
// destructors write to are still alive. Each test gets a new fixture, hence counts that start at
// zero.
class Fenetres : public ::testing::Test
{
protected:
    // Counts as touching the window: it loads one if none is loaded, and otherwise returns the
    // current one.
    FenetreEssai* essai() { return registre.fenetre<FenetreEssai>(registre, journal); }

    Journal journal;
    Journal journalModale;
    RegistreFenetres registre;
};

} // namespace

TEST_F(Fenetres, ChargeeUneFoisAuPremierContactEtCachee)
{
    EXPECT_FALSE(registre.estChargee<FenetreEssai>());
    FenetreEssai* f = essai();
    EXPECT_EQ(journal.chargements, 1);
    // The load touched the window again and got the same one.
    EXPECT_EQ(f->vueAuChargement, f);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(essai(), f);
    EXPECT_EQ(registre.existante<FenetreEssai>(), f);
    EXPECT_EQ(journal.chargements, 1);
    // Asking with existante does not load anything: a type never requested gives a null pointer.
    EXPECT_EQ(registre.existante<FenetreModale>(), nullptr);
}

TEST_F(Fenetres, DechargeePuisRechargeeAuContactSuivant)
{
    // A QPointer turns null when its object is destroyed, which shows the gap between unloading
    // and destruction.
    QPointer<FenetreEssai> premiere = essai();
    premiere->show();
    EXPECT_TRUE(registre.decharge<FenetreEssai>());
    // Still a valid object here: the window is hidden and unknown to the registry, but its
    // destruction waits for laisseDetruire.
    EXPECT_FALSE(premiere->isVisible());
    EXPECT_FALSE(registre.estChargee<FenetreEssai>());
    EXPECT_EQ(journal.demandes, 1);
    laisseDetruire();
    EXPECT_TRUE(premiere.isNull());
    EXPECT_EQ(journal.destructions, 1);

    FenetreEssai* seconde = essai();
    EXPECT_EQ(journal.chargements, 2);
    EXPECT_EQ(seconde->vueAuChargement, seconde);
    // Unloading what is not loaded does nothing.
    EXPECT_TRUE(registre.decharge<FenetreModale>());
}

TEST_F(Fenetres, DechargeeDepuisSonPropreGestionnaire)
{
    FenetreEssai* f = essai();
    f->show();
    // Starts at -1 so that a handler that never ran cannot pass for "none destroyed".
    int detruitesPendantLeClic = -1;
    f->clic = [&](FenetreEssai* moi) {
        registre.decharge<FenetreEssai>();
        // Yields and a new touch must not destroy the window under its handler.
        laisseAfficher();
        // The registry has forgotten moi, so this request loads a second window while the first
        // still exists under its running handler.
        EXPECT_NE(essai(), moi);
        moi->CmdOK->setText(QStringLiteral("fini"));
        detruitesPendantLeClic = journal.destructions;
    };
    QTest::mouseClick(f->CmdOK, Qt::LeftButton);
    EXPECT_EQ(detruitesPendantLeClic, 0);
    laisseDetruire();
    EXPECT_EQ(journal.destructions, 1);
    // Two loads for one destruction: the window loaded inside the handler is still there.
    EXPECT_EQ(journal.chargements, 2);
}

TEST_F(Fenetres, DechargeeDepuisUneFenetreModaleQuElleAOuverte)
{
    FenetreEssai* f = essai();
    f->show();
    auto* modale = registre.fenetre<FenetreModale>(journalModale);
    // A click in the modal window unloads the window whose handler opened it;
    // the modal window goes on a while (events run), then unloads itself.
    modale->clic = [&] {
        registre.decharge<FenetreEssai>();
        // The delay keeps the modal loop running for a while after its opener was unloaded, which
        // is when a destruction made too early would happen.
        QTimer::singleShot(20, modale, [&] { registre.decharge<FenetreModale>(); });
    };
    int detruitesApresModale = -1;
    bool modaleCachee = false;
    f->clic = [&](FenetreEssai* moi) {
        // Queued before afficheModal, which does not return until the modal window is hidden; the
        // click is delivered from inside that call.
        QTimer::singleShot(0, modale, [modale] { QTest::mouseClick(modale->CmdRetour, Qt::LeftButton); });
        modale->afficheModal();
        modaleCachee = !modale->isVisible();
        // Read once control is back in the opener's handler: both windows are unloaded by now, yet
        // neither may have been destroyed.
        detruitesApresModale = journal.destructions + journalModale.destructions;
        moi->CmdOK->setText(QStringLiteral("fini"));
    };
    QTest::mouseClick(f->CmdOK, Qt::LeftButton);
    EXPECT_TRUE(modaleCachee);
    EXPECT_EQ(detruitesApresModale, 0);
    laisseDetruire();
    EXPECT_EQ(journal.destructions, 1);
    EXPECT_EQ(journalModale.destructions, 1);
    EXPECT_FALSE(registre.estChargee<FenetreEssai>());
    EXPECT_FALSE(registre.estChargee<FenetreModale>());
}

TEST_F(Fenetres, LaCaseDeFermetureDechargeSaufRefus)
{
    for (const bool refus : {false, true}) {
        FenetreEssai* f = essai();
        f->refuseCaseFermeture = refus;
        f->show();
        f->close();
        // With refus false, closing unloads and hides the window; with refus true, it stays loaded
        // and visible. Reading f afterwards is valid in both passes because destruction waits for
        // laisseDetruire.
        EXPECT_EQ(registre.estChargee<FenetreEssai>(), refus) << refus;
        EXPECT_EQ(f->isVisible(), refus) << refus;
        // The program's own unload is never refused here.
        registre.decharge<FenetreEssai>();
        EXPECT_FALSE(registre.estChargee<FenetreEssai>());
        laisseDetruire();
    }
    // One window for each pass: the first unloaded by its close box, the second by the program.
    EXPECT_EQ(journal.destructions, 2);
}

TEST_F(Fenetres, UnDechargementEnCoursNeSeRelancePas)
{
    FenetreEssai* f = essai();
    // A closing sequence that unloads every window, this one included.
    f->pendantDemande = [&] { EXPECT_TRUE(registre.decharge<FenetreEssai>()); };
    EXPECT_TRUE(registre.decharge<FenetreEssai>());
    // The inner unload returned true without asking the window again. A second request would have
    // called pendantDemande once more, and so on without end.
    EXPECT_EQ(journal.demandes, 1);
    EXPECT_FALSE(registre.estChargee<FenetreEssai>());
}

TEST_F(Fenetres, AfficheModalRevientQuandLaFenetreSeCacheOuDisparait)
{
    // The first pass hides the window and leaves it loaded, so the second pass gets the same one
    // back and deletes it.
    for (const bool detruite : {false, true}) {
        QPointer<FenetreModale> m = registre.fenetre<FenetreModale>(journalModale);
        QTimer::singleShot(0, m, [m, detruite] {
            EXPECT_TRUE(m->isVisible());
            EXPECT_TRUE(m->estModaleOuverte());
            EXPECT_EQ(Fenetre::modalesOuvertes(), 1);
            // Deleted directly, without going through the registry, so afficheModal has to notice
            // that its window is gone and return without using it.
            if (detruite)
                delete m.data();
            else
                m->hide();
        });
        m->afficheModal();
        // The count of open modal windows must come back to zero on both ways out.
        EXPECT_EQ(Fenetre::modalesOuvertes(), 0);
        EXPECT_EQ(m.isNull(), detruite);
        if (m) {
            EXPECT_FALSE(m->estModaleOuverte());
            // The modality is put back, so that a later plain show does not block the other
            // windows.
            EXPECT_EQ(m->windowModality(), Qt::NonModal);
        }
    }
}

TEST_F(Fenetres, ToutDechargerDetruitCeQuiAttend)
{
    essai();
    registre.fenetre<FenetreModale>(journalModale);
    registre.decharge<FenetreModale>();
    // One window is waiting for its destruction and the other is still loaded. Both must be gone
    // when this returns, with no call to laisseDetruire.
    registre.toutDecharger();
    EXPECT_EQ(journal.destructions, 1);
    EXPECT_EQ(journalModale.destructions, 1);
    EXPECT_FALSE(registre.estChargee<FenetreEssai>());
}

namespace {

// A window as the program's dialogs are: a list, a text box and two buttons.
struct FenetreFormulaire : Fenetre
{
    FenetreFormulaire()
    {
        resize(420, 260);
        Cbo = new QComboBox(this);
        Cbo->setGeometry(20, 20, 200, 24);
        Cbo->addItems({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")});
        Txt = new QLineEdit(this);
        Txt->setGeometry(20, 60, 200, 24);
        CmdA = new QPushButton(QStringLiteral("Poursuivre ..."), this);
        CmdA->setGeometry(20, 200, 120, 30);
        CmdB = new QPushButton(QStringLiteral("Annuler ..."), this);
        CmdB->setGeometry(160, 200, 120, 30);
        connect(CmdA, &QPushButton::clicked, this, [this] { clics += QLatin1Char('A'); });
        connect(CmdB, &QPushButton::clicked, this, [this] { clics += QLatin1Char('B'); });
    }
    QComboBox* Cbo;
    QLineEdit* Txt;
    QPushButton* CmdA;
    QPushButton* CmdB;
    // Gains one letter per press, so it tells which button was pressed and would show "AA" if one
    // key press counted twice.
    QString clics;
};

QRect zoneEcran()
{
    // The available area leaves out the space taken by panels or a task bar.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

// A window centred on the screen is placed there by the program itself, so
// that its drop-down list and the boxes it opens come over it, not at the
// corner of the screen.
TEST(FenetresPlacement, CentreeSurLEcranSaListeEtSesBoitesSOuvrentDessus)
{
    FenetreFormulaire f;
    f.setPlacement(Fenetre::Placement::CentreEcran);
    QRect vue;
    QRect liste;
    QRect boite;
    QWidget* parentBoite = nullptr;
    // Runs inside afficheModal below, as positions mean something only while the window is on
    // screen. The rectangles are kept outside to be checked once it has closed.
    QTimer::singleShot(0, &f, [&] {
        vue = f.frameGeometry();
        f.Cbo->showPopup();
        QWidget* popup = f.Cbo->view()->window();
        // Stays empty if the list did not open, which the ASSERT below reports.
        liste = popup->isVisible() ? popup->geometry() : QRect();
        f.Cbo->hidePopup();
        // The message below blocks until it is answered, so the box is measured and accepted from
        // this second timer.
        QTimer::singleShot(20, &f, [&] {
            if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boite = b->frameGeometry();
                parentBoite = b->parentWidget();
                b->accept();
            } else if (QWidget* autre = QApplication::activeModalWidget(); autre && autre != &f) {
                // A modal window of another kind is closed so that the test does not hang;
                // parentBoite then stays null and the check on it fails.
                autre->close();
            }
        });
        DialoguesQt qt;
        Dialogues& d = qt;
        d.message(QStringLiteral("Vérifiez le dossier."), Dialogues::Icone::Information);
        f.hide();
    });
    // If the steps above stall, this hides the window after 5 seconds, so that afficheModal can
    // return.
    QTimer::singleShot(5000, &f, [&] { f.hide(); });
    f.afficheModal();

    const QRect ecran = zoneEcran();
    // Two pixels of slack, horizontal and vertical added together, since halving sizes rounds.
    EXPECT_LE((vue.center() - ecran.center()).manhattanLength(), 2) << "centred on the screen";
    const QPoint sousLaListe = f.Cbo->mapToGlobal(QPoint(0, 0));
    ASSERT_FALSE(liste.isEmpty());
    EXPECT_LE(qAbs(liste.left() - sousLaListe.x()), 2) << "the list opens under its box";
    EXPECT_TRUE(vue.intersects(liste));
    EXPECT_EQ(parentBoite, &f);
    EXPECT_TRUE(vue.contains(boite.center())) << "the box opens over its window";
}

// A drop-down list drops from its box whatever entry is chosen, leaving the
// box and what stands above it in sight; at the screen's bottom it opens
// just above the box instead.
TEST(FenetresPlacement, UneListeSOuvreJusteSousSaBoiteOuDessusFauteDePlace)
{
    struct Cas
    {
        const char* nom;
        int choisie;
        bool basDeLEcran;
    };
    const Cas cas[] = {
        {"no entry chosen", -1, false},
        {"the last entry chosen", 2, false},
        {"the box at the screen's bottom", 0, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FenetreFormulaire f;
        const QRect ecran = zoneEcran();
        f.move(c.basDeLEcran ? QPoint(ecran.left() + 40, ecran.bottom() - 80)
                             : ecran.topLeft() + QPoint(40, 30));
        f.Cbo->setCurrentIndex(c.choisie);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        const QRect liste = ListeDeroulante::ouvre(f.Cbo);
        EXPECT_EQ(ListeDeroulante::faute(f.Cbo, liste), QString());
        if (c.basDeLEcran) {
            EXPECT_LE(liste.bottom(), f.Cbo->mapToGlobal(QPoint(0, 0)).y() + 1) << "opens above its box";
        }
    }
}

// A window centred on its opener comes over the window that opened it; the
// first show places a window, later shows leave it where it was put.
TEST(FenetresPlacement, CentreeSurSaFenetreAuPremierAffichageSeulement)
{
    FenetreFormulaire proprietaire;
    // Set near a corner of the screen, so that centring on the owner gives a different place from
    // centring on the screen.
    proprietaire.move(zoneEcran().topLeft() + QPoint(40, 30));
    FenetreFormulaire f;
    f.resize(200, 120);
    f.setPlacement(Fenetre::Placement::CentreFenetre);
    QPoint centreOuverte;
    QPoint coinRemontree;
    // f is not told who opens it; it is shown while proprietaire is open modally, and must be
    // placed over that window.
    QTimer::singleShot(0, &proprietaire, [&] {
        f.show();
        centreOuverte = f.frameGeometry().center();
        f.hide();
        // Moved by (15, 10) while hidden. The second show must leave it there, giving a difference
        // of (0, 0); centring it again would give about (-15, -10).
        f.move(f.pos() + QPoint(15, 10));
        const QPoint deplace = f.pos();
        f.show();
        coinRemontree = f.pos() - deplace;
        f.hide();
        proprietaire.hide();
    });
    QTimer::singleShot(5000, &proprietaire, [&] { proprietaire.hide(); });
    proprietaire.afficheModal();
    EXPECT_LE((centreOuverte - proprietaire.frameGeometry().center()).manhattanLength(), 2);
    EXPECT_EQ(coinRemontree, QPoint(0, 0));

    // A window meant to open maximised comes up maximised.
    FenetreFormulaire agrandie;
    agrandie.setPlacement(Fenetre::Placement::Agrandie);
    agrandie.show();
    EXPECT_TRUE(agrandie.isMaximized());
}

// Return presses the focused push button, else the default button; Escape
// presses the cancel button; a key that no button takes presses nothing.
TEST(FenetresClavier, EntreeEtEchapPressentLesBoutonsDeLaFenetre)
{
    enum class Focus { A, B, Liste, Texte };
    struct Cas
    {
        const char* nom;
        Focus focus;
        int touche;
        bool defaut;
        bool annulation;
        QString attendu;
    };
    // In the first row B has the focus and A is the default, and Return presses B: focus wins.
    // From the list or the text box the key goes on to the default button. Without a default,
    // Return does not fall back on the cancel button, and Escape prefers the cancel button even
    // when A has the focus.
    const QList<Cas> cas = {
        {"Entrée sur le bouton qui a le focus", Focus::B, Qt::Key_Return, true, false, "B"},
        {"Entrée sur le bouton sans bouton par défaut", Focus::A, Qt::Key_Return, false, false, "A"},
        {"Entrée dans la liste : le bouton par défaut", Focus::Liste, Qt::Key_Return, true, false, "A"},
        {"Entrée du pavé dans le texte", Focus::Texte, Qt::Key_Enter, true, false, "A"},
        {"Entrée sans bouton par défaut", Focus::Liste, Qt::Key_Return, false, true, ""},
        {"Échap : le bouton d'annulation", Focus::Liste, Qt::Key_Escape, true, true, "B"},
        {"Échap depuis le bouton par défaut", Focus::A, Qt::Key_Escape, true, true, "B"},
        {"Échap sans bouton d'annulation", Focus::Texte, Qt::Key_Escape, true, false, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FenetreFormulaire f;
        // A null pointer means that no button holds the role.
        f.setBoutonDefaut(c.defaut ? f.CmdA : nullptr);
        f.setBoutonAnnulation(c.annulation ? f.CmdB : nullptr);
        f.show();
        // The casts give the branches one common type, without which the conditional expression
        // would not compile.
        QWidget* cible = c.focus == Focus::A       ? static_cast<QWidget*>(f.CmdA)
                         : c.focus == Focus::B     ? static_cast<QWidget*>(f.CmdB)
                         : c.focus == Focus::Liste ? static_cast<QWidget*>(f.Cbo)
                                                   : static_cast<QWidget*>(f.Txt);
        cible->setFocus();
        // Qt reports the Enter key of the keypad with this modifier, so the simulated key carries
        // it too.
        const Qt::KeyboardModifiers pave = c.touche == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(cible, static_cast<Qt::Key>(c.touche), pave);
        EXPECT_EQ(f.clics, c.attendu);
    }
    // A greyed default button is not pressed.
    FenetreFormulaire f;
    f.setBoutonDefaut(f.CmdA);
    f.CmdA->setEnabled(false);
    f.show();
    f.Cbo->setFocus();
    QTest::keyClick(f.Cbo, Qt::Key_Return);
    EXPECT_EQ(f.clics, "");
}

// A hosted button serves as the default or the cancel button as a push
// button does: the key gives its Click, unless it is greyed or hidden.
TEST(FenetresClavier, UnBoutonHebergeEstPresseCommeUnBoutonPoussoir)
{
    enum class Etat { Actif, Grise, Cache };
    struct Cas
    {
        const char* nom;
        Qt::Key touche;
        Etat etat;
        QString attendu;
    };
    const QList<Cas> cas = {
        {"Entrée : le bouton par défaut", Qt::Key_Return, Etat::Actif, "Q"},
        {"Échap : le bouton d'annulation", Qt::Key_Escape, Etat::Actif, "R"},
        {"Entrée, bouton par défaut grisé", Qt::Key_Return, Etat::Grise, ""},
        {"Échap, bouton d'annulation caché", Qt::Key_Escape, Etat::Cache, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FenetreFormulaire f;
        auto* defaut = new BoutonQV(&f);
        auto* annulation = new BoutonQV(&f);
        QObject::connect(defaut, &BoutonQV::Click, &f, [&f] { f.clics += QLatin1Char('Q'); });
        QObject::connect(annulation, &BoutonQV::Click, &f, [&f] { f.clics += QLatin1Char('R'); });
        f.setBoutonDefaut(defaut);
        f.setBoutonAnnulation(annulation);
        for (QWidget* b : {static_cast<QWidget*>(defaut), static_cast<QWidget*>(annulation)}) {
            b->setEnabled(c.etat != Etat::Grise);
            b->setVisible(c.etat != Etat::Cache);
        }
        f.show();
        f.Cbo->setFocus();
        QTest::keyClick(f.Cbo, c.touche);
        EXPECT_EQ(f.clics, c.attendu);
    }
}

// A text box the program fills shows its text from the first character,
// filled before the first show or while it has the focus; what the user
// types, and a caret the program places after a fill, move it as usual.
TEST(FenetresTexte, UneBoiteRemplieParLeProgrammeMontreSonDebut)
{
    const QString longue = QStringLiteral("DOLIPRANE 1000 mg, comprimé - plaquette(s) thermoformée(s) "
                                          "PVC-Aluminium de 8 comprimé(s)");
    FenetreFormulaire f;
    f.Txt->setText(longue);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.Txt->cursorPosition(), 0) << "filled before the first show";
    f.Txt->setFocus();
    f.Txt->setText(longue + QStringLiteral(" B/16"));
    EXPECT_EQ(f.Txt->cursorPosition(), 0) << "filled while it has the focus";

    QTest::keyClick(f.Txt, Qt::Key_End);
    QTest::keyClicks(f.Txt, QStringLiteral(" x2"));
    EXPECT_EQ(f.Txt->text(), longue + QStringLiteral(" B/16 x2"));
    EXPECT_EQ(f.Txt->cursorPosition(), f.Txt->text().size()) << "typed";
    QTest::keyClick(f.Txt, Qt::Key_Backspace);
    EXPECT_EQ(f.Txt->cursorPosition(), f.Txt->text().size()) << "rubbed out";
    QTest::keyClick(f.Txt, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Txt->cursorPosition(), f.Txt->text().size()) << "undone";

    f.Txt->setText(QStringLiteral("1 boîte"));
    f.Txt->setCursorPosition(1);
    EXPECT_EQ(f.Txt->cursorPosition(), 1) << "placed by the program";
}

// Every window bears the program's own drawing, not a blank page.
TEST(FenetresIcone, PortentLIconeDuProgramme)
{
    FenetreFormulaire f;
    ASSERT_FALSE(Icones::programme().isNull());
    // Copies of one icon share its cache key, so equal keys show that the window bears this very
    // icon and not a similar one.
    EXPECT_EQ(f.windowIcon().cacheKey(), Icones::programme().cacheKey());
    for (int cote : {16, 32, 64}) {
        const QImage image = f.windowIcon().pixmap(cote, cote).toImage();
        ASSERT_FALSE(image.isNull()) << cote;
        int opaques = 0;
        QSet<QRgb> couleurs;
        // Pixels that are partly transparent are skipped, so softened edges add neither to the
        // area nor to the number of colours.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255) {
                    ++opaques;
                    couleurs.insert(image.pixel(x, y));
                }
        // For a 16 by 16 image, more than 64 and fewer than 256 pixels must be opaque. The limits
        // follow the image's own size, which can differ from the one asked for.
        EXPECT_GT(opaques, image.width() * image.height() / 4) << cote;
        EXPECT_LT(opaques, image.width() * image.height()) << cote << ": a sheet, not a square";
        // A plain sheet with a single outline colour would not reach four colours.
        EXPECT_GE(couleurs.size(), 4) << cote;
    }
}

#include "TestFenetres.moc"

// What a hidden window leaves for its first show is done then, once, before
// the first paint; on a widget already shown it is done at once.
TEST(AuPremierAffichage, FaitAuPremierAffichageUneSeuleFois)
{
    QWidget fenetre;
    fenetre.resize(100, 60);
    auto* etiquette = new QLabel(&fenetre);
    auto* bouton = new QPushButton(&fenetre);
    QPixmap image(8, 8);
    image.fill(Qt::red);
    int images = 0;
    int icones = 0;
    AuPremierAffichage::image(etiquette, [&] {
        ++images;
        return image;
    });
    AuPremierAffichage::icone(bouton, [&] {
        ++icones;
        return QIcon(image);
    });
    QApplication::processEvents();
    EXPECT_EQ(images + icones, 0);
    EXPECT_TRUE(etiquette->pixmap().isNull());
    EXPECT_TRUE(bouton->icon().isNull());

    fenetre.show();
    EXPECT_EQ(images, 1);
    EXPECT_EQ(icones, 1);
    EXPECT_EQ(etiquette->pixmap().toImage(), image.toImage());
    EXPECT_FALSE(bouton->icon().isNull());
    fenetre.hide();
    fenetre.show();
    EXPECT_EQ(images + icones, 2);

    int fait = 0;
    AuPremierAffichage::fait(etiquette, [&] { ++fait; });
    EXPECT_EQ(fait, 1);
}
