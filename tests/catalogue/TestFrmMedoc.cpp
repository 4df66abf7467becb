#include "app/Branchements.h"
#include "app/Programme.h"
#include "catalogue/FrmCopyright.h"
#include "catalogue/FrmGEN.h"
#include "catalogue/FrmIAM.h"
#include "catalogue/FrmMedoc.h"
#include "catalogue/FrmPoso.h"
#include "catalogue/ItemPrescription.h"
#include "catalogue/TablesMedicaments.h"
#include "platform/CibleEnregistrement.h"
#include "platform/ImageAnimee.h"
#include "platform/Imprimantes.h"
#include "platform/ListesUi.h"
#include "platform/PanneauDegrade.h"
#include "platform/TravailImpression.h"
#include "platform/controles/BoutonQV.h"
#include "prescription/BoiteDessin.h"
#include "prescription/FrmOrdo.h"
#include "render/ImprimePatient.h"
#include "render/ImprimePrescriptions.h"
#include "tests/catalogue/FixtureVidal.h"
#include "tests/catalogue/PiloteMedoc.h"
#include "tests/support/Capture.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"
#include "tests/support/LegendesVisibles.h"
#include "tests/support/PageLue.h"
#include "vidal/ApiVidal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A drug window over a working base of its own, with the doctor's folder,
// the window hooks wired as the program wires them, and for a drug database
// base the stand-in API started on the whole sample catalogue.
struct Medicaments
{
    // Members are destroyed in reverse order, so the Programme goes first while the dialogues it
    // refers to and the folder it works in still exist. Keep this order when adding a member.
    DossierTemporaire dossier;
    DialoguesScriptes dialogues;
    Programme p{dialogues};
    // Set by ouvre() and not deleted here; it stays null in a test that never opens the window,
    // which the destructor allows for.
    FrmMedoc* f = nullptr;

    explicit Medicaments(const QString& typeBase)
    {
        // The base comes first, then the API, then the window hooks. Only "BIP", the local list,
        // runs without the API, so such a test does not need the shared library.
        prepareBaseDeTravail(dossier, p, typeBase);
        if (typeBase != QStringLiteral("BIP"))
            demarreApi();
        brancheFenetres(p);
    }
    ~Medicaments()
    {
        // This body runs before the members are destroyed, so the Programme and the loaded library
        // are still usable. The window is hidden first, then the API handle is given back.
        if (f)
            f->hide();
        // The module pointer is set only after a successful start, so a failed or skipped start
        // releases nothing. A release function that cannot be resolved is passed over too.
        if (p.LiaisonVidal.ModuleApiVidal)
            if (auto libere = reinterpret_cast<FonctionVidalRelease>(
                    p.LiaisonVidal.ModuleApiVidal->resolve("VidalAPI_release")))
                libere(p.LiaisonVidal.ApiVidal);
    }

    // Kept apart from the constructor because a fatal googletest assertion needs a function
    // returning void. A failure leaves this function only: the constructor goes on and the test
    // body still runs.
    void demarreApi()
    {
        // DOSSIER_PROGRAMME_CONSTRUIT has to be a string literal macro, since it is joined to the
        // file name at compile time.
        auto bibliotheque =
            std::make_unique<QLibrary>(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/libvidalapi.so"));
        ASSERT_TRUE(bibliotheque->load()) << bibliotheque->errorString().toStdString();
        const auto init = reinterpret_cast<FonctionVidalInit>(bibliotheque->resolve("VidalAPI_init"));
        ASSERT_TRUE(init);
        // The handle comes back through the first argument, while the return value is a status
        // where 0 means success.
        qint32 api = 0;
        ASSERT_EQ(init(&api, 2), 0);
        // The library moves into the Programme only now, after the checks that can leave early, so
        // module and handle are set together.
        p.LiaisonVidal.ModuleApiVidal = std::move(bibliotheque);
        p.LiaisonVidal.ApiVidal = api;
        // Started: the prescription window does not start it again.
        p.LiaisonVidal.VidalDemarre = 1;
    }

    FrmMedoc* ouvre()
    {
        // Kept in the fixture because the click and search helpers and the destructor all go
        // through this pointer. The events are processed so that the window is laid out before a
        // test computes a click position.
        f = p.fenetre<FrmMedoc>();
        f->show();
        QApplication::processEvents();
        return f;
    }
    void medicament(const QString& nom, const QString& poso) { medicamentPropre(p, nom, poso); }
    BaseMedoc& base() { return baseMedoc(p); }
    const ModeleArbre& noeuds() const { return p.ArbreMedicaments.Noeuds; }
    int selection() const { return p.ArbreMedicaments.Selection; }
    QString texteNoeud(int i) const { return noeuds().noeud(i).Texte; }

    // The leading :: is needed: the member has the same name as the free function and would
    // otherwise hide it and call itself. Node indexes count from 0.
    void clicNoeud(int i) { ::clicNoeud(f, i); }
    QPoint point(int i) const { return pointNoeud(f, i); }
    void cherche(const QString& texte)
    {
        // Emptying the box is already an action for the window, which goes back to its starting
        // list; the new text is then typed key by key and Return starts the search.
        f->TxtCherche->clear();
        QTest::keyClicks(f->TxtCherche, texte);
        QTest::keyClick(f->TxtCherche, Qt::Key_Return);
    }
    // The first pack found for `texte` chosen, then added to a zone.
    QString ajoutePaquet(const QString& texte, int zone)
    {
        cherche(texte);
        // A function returning a value cannot use a fatal assertion, so the failure is recorded
        // and an empty name returned, without clicking a node that does not exist.
        EXPECT_GT(noeuds().nombre(), 0) << texte.toStdString();
        if (noeuds().nombre() == 0)
            return {};
        clicNoeud(0);
        // The name is read before the add, because a successful add empties the box.
        const QString nom = f->TxtMedoc->text();
        f->CmdAjouter_Click(zone);
        return nom;
    }
};

// Returns the text of a PDF for comparison. The "-" argument sends the text to standard output,
// and "-layout" pads columns with blanks, so runs of blanks are reduced to one. Line breaks stay,
// so an expected string has to stand on a single line. If the tool gives nothing within 20
// seconds, the result is simply empty or partial and the caller's comparisons fail.
QString litPdf(const QString& chemin)
{
    QProcess lecture;
    lecture.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                  {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
    lecture.waitForFinished(20000);
    return QString::fromUtf8(lecture.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral(" +")), " ");
}

} // namespace

// The daily task: three letters, a pack, zone 1; "Ordonnance ALD", another
// pack, zone 2; "Créer Ordonnance" draws both zones on the page; the same
// prescription printed on "PDF" reads back in order.
TEST(FrmMedoc, DeuxZonesJusquALaPageEtAuPdf)
{
    Medicaments t(QStringLiteral("TVS"));
    Programme& p = t.p;
    p.PatientCourant.NomAffichePatient = QStringLiteral("M.  DURAND  Paul");
    p.PatientCourant.NomSeulPatient = QStringLiteral("DURAND  Paul");
    p.PatientCourant.NaissancePatient = QStringLiteral("12/05/1948");
    p.PatientCourant.ModePatient = 1;
    p.DocumentCourant.DateOrdonnance = QStringLiteral("15/03/2024");
    p.Options.MedicamentsNumerotes = 1;
    p.Options.TotalMedicaments = 1;
    FrmOrdo* ordo = p.fenetre<FrmOrdo>();
    ordo->resize(900, 860);
    ordo->Form_Activate();
    FrmMedoc* f = t.ouvre();

    // Three letters typed show the search icon and search nothing.
    QTest::keyClicks(f->TxtCherche, QStringLiteral("dol"));
    EXPECT_EQ(f->TxtCherche->text(), QStringLiteral("DOL"));
    EXPECT_TRUE(f->PctCherch->isVisible());
    EXPECT_EQ(t.noeuds().nombre(), 0);
    QTest::keyClick(f->TxtCherche, Qt::Key_Return);
    ASSERT_GT(t.noeuds().nombre(), 0);
    ASSERT_LE(t.noeuds().nombre(), 50);
    for (int i = 0; i < t.noeuds().nombre(); ++i)
        EXPECT_TRUE(t.texteNoeud(i).startsWith(QStringLiteral("DOL"), Qt::CaseInsensitive)) << i;

    // The pack chosen fills the boxes; a title typed over it and a blank
    // line go into zone 1 with it.
    t.clicNoeud(0);
    const QString doliprane = f->TxtMedoc->text();
    EXPECT_EQ(doliprane, t.texteNoeud(0));
    EXPECT_EQ(p.ArbreMedicaments.NoeudChoisi, 1);
    const QString produit1 = p.ArbreMedicaments.ChampsTag.at(2);
    f->TxtMedoc->setText(QStringLiteral("#Traitement de fond#"));
    f->CmdAjouter_Click(1);
    t.clicNoeud(0);
    f->TxtMedoc->setText(QStringLiteral("##"));
    f->CmdAjouter_Click(1);
    t.clicNoeud(0);
    f->TxtPoso->setPlainText(QStringLiteral("1 comprimé si douleur"));
    f->CmdAjouter_Click(1);
    ASSERT_EQ(p.OrdonnanceEnCours.LstChoix1.nombre(), 3);
    EXPECT_EQ(ItemPrescription::identifiantProduit(p.OrdonnanceEnCours.LstChoix1.texte(2)), produit1);
    EXPECT_TRUE(f->TxtMedoc->text().isEmpty());
    EXPECT_EQ(p.ArbreMedicaments.NoeudChoisi, ArbreMedicaments::AucunNoeud);
    // The pack is now marked as prescribed.
    bool utilise = false;
    ASSERT_TRUE(TablesMedicaments::estMedUtile(t.base(), p.ArbreMedicaments.ChampsTag.at(0), utilise));
    EXPECT_TRUE(utilise);

    f->ChkALD->setChecked(true);
    EXPECT_EQ(f->CmdAjouter1->Caption(), QStringLiteral("Ajouter ALD"));
    EXPECT_TRUE(f->CmdAjouter2->isVisible());
    EXPECT_TRUE(f->LstChoix2->isVisible());
    // A double click adds nothing in two zones.
    t.cherche(QStringLiteral("amox"));
    ASSERT_GT(t.noeuds().nombre(), 0);
    t.clicNoeud(0);
    QTest::mouseDClick(f->TV->viewport(), Qt::LeftButton, {}, t.point(0));
    EXPECT_EQ(p.OrdonnanceEnCours.LstChoix1.nombre() + p.OrdonnanceEnCours.LstChoix2.nombre(), 3);
    const QString amoxicilline = t.ajoutePaquet(QStringLiteral("AMOX"), 2);
    ASSERT_EQ(p.OrdonnanceEnCours.LstChoix2.nombre(), 1);
    t.cherche(QStringLiteral("SIMVA"));
    t.clicNoeud(1);
    laissePourCapture(f);

    f->CmdOrdo_Click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(p.OrdonnanceEnCours.NbMedZone1, 1);
    EXPECT_EQ(p.OrdonnanceEnCours.NbMedZone2, 1);
    // The page holds both zones: the body's journal line names both drugs,
    // and the page is inked where the second zone stands.
    // (The journal writes the texts without their blanks.)
    EXPECT_TRUE(
        p.LigneJournal.endsWith(QString(doliprane).remove(' ') + '*' + QString(amoxicilline).remove(' ')))
        << p.LigneJournal.toStdString();
    CibleEnregistrement releve;
    ImprimePatient(p, releve);
    ImprimePrescriptions(p, releve);
    double ySecondeZone = -1;
    for (const OperationDessin& o : releve.textes())
        if (o.texte.contains(QStringLiteral("SANS RAPPORT")))
            ySecondeZone = o.debut.y();
    ASSERT_GT(ySecondeZone, 0);
    const QImage& page = ordo->PctOrdo->cible().image();
    const int ligne = int(ySecondeZone / CibleImage::PixelMm);
    bool encre = false;
    for (int y = ligne - 6; y < ligne + 12 && !encre; ++y)
        for (int x = 0; x < page.width() && !encre; ++x)
            encre = qGray(page.pixel(x, std::clamp(y, 0, page.height() - 1))) < 128;
    EXPECT_TRUE(encre);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext absent";
    Imprimantes imprimantes;
    ASSERT_TRUE(imprimantes.choisit(QStringLiteral("PDF")));
    imprimantes.setFichierPdf(t.dossier.fichier(QStringLiteral("ordonnance.pdf")));
    TravailImpression imprimante(imprimantes);
    ImprimePatient(p, imprimante);
    ImprimePrescriptions(p, imprimante);
    QString erreur;
    ASSERT_TRUE(imprimante.EndDoc(&erreur)) << erreur.toStdString();
    const QString lu = litPdf(imprimantes.dernierPdf());
    const QStringList attendus = {
        "M. DURAND Paul",
        "Prescriptions relatives au traitement de l'affection de longue durée",
        "Traitement de fond",
        "1- " + doliprane.simplified().left(25),
        "1 comprimé si douleur",
        "Prescriptions SANS RAPPORT avec l'affection de longue durée",
        "2- " + amoxicilline.simplified().left(25),
        "Nombre de médicaments prescrits :",
    };
    verifieDansLOrdre(lu, attendus);
}

// Follows the tree between its two contents: the personal pharmacy when the search box is empty,
// and the drug database after a search.
TEST(FrmMedoc, RechercheDansLaBaseDeMedicaments)
{
    Medicaments t(QStringLiteral("TVS"));
    // Added before the window opens, because the opening itself lists the personal pharmacy.
    TablesMedicaments::ajouteBiblio(t.base(), QStringLiteral("Sirop maison"), QStringLiteral("1 c. à soupe"));
    FrmMedoc* f = t.ouvre();
    // Empty search: the personal pharmacy.
    ASSERT_EQ(t.noeuds().nombre(), 1);
    // The tree shows a pharmacy entry with a leading blank; the name box, checked further down,
    // receives it without.
    EXPECT_EQ(t.texteNoeud(0), QStringLiteral(" Sirop maison"));
    EXPECT_EQ(t.p.ArbreMedicaments.EtatArbre, 2);

    // An accented letter as a keyboard gives it.
    QTest::sendKeyEvent(QTest::Press, f->TxtCherche, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, f->TxtCherche, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
    QTest::keyClicks(f->TxtCherche, QStringLiteral("d"));
    // The accented letter keeps its case while the plain one becomes a capital. It still counts as
    // a character: two give no icon, the third brings it.
    EXPECT_EQ(f->TxtCherche->text(), QStringLiteral("éD"));
    EXPECT_FALSE(f->PctCherch->isVisible());
    QTest::keyClicks(f->TxtCherche, QStringLiteral("x"));
    EXPECT_TRUE(f->PctCherch->isVisible());
    // Still the pharmacy entry: typing shows the icon, but the tree changes only when the search
    // is started.
    EXPECT_EQ(t.noeuds().nombre(), 1);
    // Four characters of which three are blanks search the one left.
    f->TxtCherche->setText(QStringLiteral("A   "));
    f->PctCherch_Click();
    // Exactly the limit: the blanks are dropped and "A" alone matches at least 50 packs. Index 49
    // below is therefore the last node.
    ASSERT_EQ(t.noeuds().nombre(), 50);
    EXPECT_TRUE(t.texteNoeud(49).startsWith(QLatin1Char('A')));
    // Quotes, patterns and a long text find what they say, and nothing else.
    for (const QString& texte : {QStringLiteral("A'%"), QStringLiteral("_"), QStringLiteral("*"),
                                 QStringLiteral("\"D"), QString(200, QLatin1Char('A'))}) {
        // Set directly, then searched through the icon's handler. Were "_" or "*" taken as a
        // wildcard, it would match packs and the count would not be 0.
        f->TxtCherche->setText(texte);
        f->PctCherch_Click();
        EXPECT_EQ(t.noeuds().nombre(), 0) << texte.toStdString();
    }
    // Back to two letters: no icon, a blank monograph; empty: the pharmacy.
    t.cherche(QStringLiteral("DOL"));
    ASSERT_GT(t.noeuds().nombre(), 0);
    t.clicNoeud(0);
    EXPECT_NE(f->adresseMonographie(), QStringLiteral("about:blank"));
    // Backspace leaves "DO", below the three characters that bring the icon, and what the chosen
    // pack had filled in is emptied with it.
    QTest::keyClick(f->TxtCherche, Qt::Key_Backspace);
    EXPECT_FALSE(f->PctCherch->isVisible());
    EXPECT_EQ(f->adresseMonographie(), QStringLiteral("about:blank"));
    EXPECT_TRUE(f->TxtMedoc->text().isEmpty());
    f->TxtCherche->clear();
    ASSERT_EQ(t.noeuds().nombre(), 1);

    // A page filter with text in the box: the pharmacy and an empty box.
    t.cherche(QStringLiteral("DOL"));
    f->mnu128->trigger();
    EXPECT_EQ(t.p.FiltrePages, 128);
    EXPECT_TRUE(f->mnu128->isChecked());
    // The three page filters exclude one another, so ticking one must leave the other two clear.
    EXPECT_FALSE(f->mnu64->isChecked() || f->mnu255->isChecked());
    EXPECT_TRUE(f->TxtCherche->text().isEmpty());
    EXPECT_EQ(t.texteNoeud(0), QStringLiteral(" Sirop maison"));

    // A personal-pharmacy entry: its posology, the empty monograph page.
    t.clicNoeud(0);
    EXPECT_EQ(f->TxtMedoc->text(), QStringLiteral("Sirop maison"));
    EXPECT_EQ(f->TxtPoso->toPlainText(), QStringLiteral("1 c. à soupe"));
    // An entry without a monograph gets a page of its own, distinct from the blank page shown when
    // nothing is chosen.
    EXPECT_TRUE(f->adresseMonographie().endsWith(QStringLiteral("zeromono.htm")));
    EXPECT_TRUE(f->CmdModifier->Enabled());
    f->CmdAjouter_Click(1);
    EXPECT_EQ(ItemPrescription::identifiantProduit(t.p.OrdonnanceEnCours.LstChoix1.texte(0)),
              QStringLiteral("1"));
}

// A refill takes the keyboard focus away from the tree when it had it, as
// the tree hidden while its nodes go gives it up, and from nowhere else.
TEST(FrmMedoc, UnRemplissageOteLeFocusALArbreQuiLAvait)
{
    Medicaments t(QStringLiteral("TVS"));
    FrmMedoc* f = t.ouvre();
    QApplication::setActiveWindow(f);
    f->TxtCherche->setText(QStringLiteral("DOL"));
    for (QWidget* avant : {static_cast<QWidget*>(f->TxtCherche), static_cast<QWidget*>(f->TV)}) {
        avant->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), avant);
        f->PctCherch_Click();
        ASSERT_GT(t.noeuds().nombre(), 0);
        const QWidget* apres = QApplication::focusWidget();
        ASSERT_NE(apres, nullptr);
        EXPECT_EQ(apres == avant, avant != f->TV) << avant->objectName().toStdString();
        EXPECT_EQ(apres->window(), f);
        EXPECT_TRUE(f->TV->isVisible());
    }
}

// Covers the "BIP" base, where the tree holds the local list from the start and typing moves the
// selection instead of running a search.
TEST(FrmMedoc, ListePropreSelectionneSansRemplirEtF4)
{
    Medicaments t(QStringLiteral("BIP"));
    // Inserted out of order on purpose: the tree is expected to give ASPIRINE, doliprane, Zinc as
    // nodes 0, 1 and 2. The lower-case "d" shows that case is ignored, since a plain character
    // sort would put it after "Z".
    t.medicament(QStringLiteral("Zinc 15 mg"), QStringLiteral("1 gélule"));
    t.medicament(QStringLiteral("doliprane 1000 mg, comprimé / B/8 l'unité"), QStringLiteral("1 cp 3 fois"));
    t.medicament(QStringLiteral("ASPIRINE 500"), QString());
    FrmMedoc* f = t.ouvre();
    ASSERT_EQ(t.noeuds().nombre(), 3);
    EXPECT_FALSE(f->HlbG->isVisible() || f->CmdVD->isVisible() || f->ChkMono->isVisible());
    EXPECT_TRUE(f->CmdNouveau->Enabled());
    EXPECT_EQ(f->CmdModifier->Caption(), QStringLiteral("Modifier données Med"));

    // Typing selects without filling the boxes.
    t.clicNoeud(2);
    EXPECT_EQ(f->TxtMedoc->text(), QStringLiteral("Zinc 15 mg"));
    QTest::keyClicks(f->TxtCherche, QStringLiteral("DOLI"));
    // "DOLI" finds the lower-case name at node 1. "DOLIX" matches nothing and keeps that
    // selection, while an emptied box returns to node 0.
    EXPECT_EQ(t.selection(), 1);
    EXPECT_TRUE(f->TxtMedoc->text().isEmpty());
    EXPECT_TRUE(f->TxtPoso->toPlainText().isEmpty());
    QTest::keyClicks(f->TxtCherche, QStringLiteral("X"));
    EXPECT_EQ(t.selection(), 1);
    f->TxtCherche->clear();
    EXPECT_EQ(t.selection(), 0);

    // The name with its slashes, commas and apostrophe, whole.
    t.clicNoeud(1);
    EXPECT_EQ(f->TxtMedoc->text(), QStringLiteral("doliprane 1000 mg, comprimé / B/8 l'unité"));
    EXPECT_EQ(f->TxtPoso->toPlainText(), QStringLiteral("1 cp 3 fois"));
    // F4 toggles 30 trailing blanks.
    QTest::keyClick(f->TxtMedoc, Qt::Key_F4);
    EXPECT_EQ(f->TxtMedoc->text(),
              QStringLiteral("doliprane 1000 mg, comprimé / B/8 l'unité") + QString(30, ' '));
    QTest::keyClick(f->TxtMedoc, Qt::Key_F4);
    EXPECT_EQ(f->TxtMedoc->text(), QStringLiteral("doliprane 1000 mg, comprimé / B/8 l'unité"));
    f->TxtMedoc->clear();
    QTest::keyClick(f->TxtMedoc, Qt::Key_F4);
    EXPECT_EQ(f->TxtMedoc->text(), QString(30, ' '));

    // A double click adds the drug in one zone, with the key "1".
    t.clicNoeud(0);
    // The click just above has already chosen the node; the double click then adds it, and the
    // single entry expected shows that it is added once.
    QTest::mouseDClick(f->TV->viewport(), Qt::LeftButton, {}, t.point(0));
    ASSERT_EQ(t.p.OrdonnanceEnCours.LstChoix1.nombre(), 1);
    EXPECT_EQ(ItemPrescription::texteVisible(t.p.OrdonnanceEnCours.LstChoix1.texte(0)),
              QStringLiteral("ASPIRINE 500"));
    EXPECT_EQ(ItemPrescription::identifiantProduit(t.p.OrdonnanceEnCours.LstChoix1.texte(0)),
              QStringLiteral("1"));

    // The close box does nothing.
    f->close();
    QApplication::processEvents();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(t.p.registre().existante<FrmMedoc>(), f);
    laissePourCapture(f);
}

// Checks the expiry label on both sides of the limit. A base ending on 15/03/2024 still shows its
// date, and one ending on the 14th is over. 01/01/2030 shows that dates are compared as dates: as
// text it would come before 15/03/2024 and count as expired. Text that is no date is shown as it
// stands.
TEST(FrmMedoc, DateDeFinDeLaBaseAuJourPres)
{
    struct Cas
    {
        const char* fin;
        const char* libelle;
    } cas[] = {
        {"15/03/2024", "La base expire le 15/03/2024"},
        {"14/03/2024", "Fin d'exploitation de la base."},
        {"01/01/2030", "La base expire le 01/01/2030"},
        {"bientôt", "La base expire le bientôt"},
    };
    Medicaments t(QStringLiteral("TVS"));
    FrmMedoc* f = t.ouvre();
    for (const Cas& c : cas) {
        // The label is worked out when the window is shown, so each new date needs a hide and a
        // show.
        f->hide();
        t.p.LiaisonVidal.DateFinBase = QString::fromUtf8(c.fin);
        f->show();
        EXPECT_EQ(f->LblDatExp->text(), QString::fromUtf8(c.libelle));
    }
    // The type is changed on the open window's Programme; the next showing must empty the label,
    // even though an end date is still stored.
    t.p.BasePharmacie.TypeBase = QStringLiteral("BIP");
    f->hide();
    f->show();
    EXPECT_TRUE(f->LblDatExp->text().isEmpty());
}

// The monograph box acts in two places at once: on the page displayed and on the doctor's
// Options.cfg, rewritten at each change without waiting for the window to close.
TEST(FrmMedoc, MonographiesDecocheesReecriventOptionsEtVidentLaPage)
{
    Medicaments t(QStringLiteral("TVS"));
    FrmMedoc* f = t.ouvre();
    t.cherche(QStringLiteral("DOL"));
    ASSERT_GT(t.noeuds().nombre(), 0);
    const int dernier = t.noeuds().nombre() - 1;
    f->ChkMono->setChecked(false);
    t.clicNoeud(dernier);
    EXPECT_EQ(f->adresseMonographie(), QStringLiteral("about:blank"));
    // Read into a separate object, so the check bears on the file and not on the options in
    // memory.
    Options lues;
    ASSERT_TRUE(Reglages::lit(lues, QDir(t.p.Chemins.RepMedecin).filePath(QStringLiteral("Options.cfg"))));
    EXPECT_EQ(lues.MonographiesVisibles, 0);
    // Ticked with the last node selected: that node's monograph.
    f->ChkMono->setChecked(true);
    EXPECT_NE(f->adresseMonographie(), QStringLiteral("about:blank"));
    ASSERT_TRUE(Reglages::lit(lues, QDir(t.p.Chemins.RepMedecin).filePath(QStringLiteral("Options.cfg"))));
    EXPECT_EQ(lues.MonographiesVisibles, 1);
}

// Adding a pack marks it as used, which the tree shows in bold; the right-click menu takes the
// mark off both the tree and the table.
TEST(FrmMedoc, MarqueRetireeParLeMenuDuClicDroit)
{
    Medicaments t(QStringLiteral("TVS"));
    t.p.Options.ReliefUtilises = 1;
    FrmMedoc* f = t.ouvre();
    const QString nom = t.ajoutePaquet(QStringLiteral("DOL"), 1);
    // Searched again so that the tree is refilled with the mark left by the add.
    t.cherche(QStringLiteral("DOL"));
    ASSERT_TRUE(t.noeuds().noeud(0).Gras);
    t.clicNoeud(0);
    QApplication::processEvents();
    QTest::mouseClick(f->TV->viewport(), Qt::RightButton, {}, t.point(0));
    EXPECT_EQ(f->mnuDemark->text(), "Marquer " + nom + " comme utilisation non fréquente ?");
    // The menu is put away and its action triggered directly, which avoids aiming at an item of a
    // popup.
    f->mnuDemarquer->hide();
    f->mnuDemark->trigger();
    EXPECT_FALSE(t.noeuds().noeud(0).Gras);
    // Starts at true, the opposite of the expected answer.
    bool utilise = true;
    ASSERT_TRUE(TablesMedicaments::estMedUtile(t.base(), t.p.ArbreMedicaments.ChampsTag.at(0), utilise));
    EXPECT_FALSE(utilise);
}

// Closes the modal window of type T as soon as it shows, after `avant` ran on it.
template <class T> void fermeQuandAffichee(Programme& p, std::function<void(T*)> avant = {})
{
    // Must be called before the modal window is opened: the timer fires inside that window's own
    // event loop, while the opening call is still blocked. The callback is copied because this
    // function has returned by then, whereas the Programme is held by reference and must still
    // exist.
    QTimer::singleShot(0, [&p, avant] {
        T* f = p.registre().existante<T>();
        // The window is looked up, not created. If it is missing or hidden, the callback does not
        // run, and the test's own checks on what it should have noted then fail.
        if (!f || !f->isVisible())
            return;
        if (avant)
            avant(f);
        // The callback may already have closed the window, for instance through its Quit button.
        if (f->isVisible())
            f->hide();
    });
}

// An empty report is replaced by a message set after 6 line ends and indented by 9 blanks when the
// argument is false, 11 when it is true.
TEST(FrmMedoc, RapportVideDifferentSelonLePanneauOuLAnimation)
{
    Medicaments t(QStringLiteral("TVS"));
    FrmMedoc* f = t.ouvre();
    const QString message = QStringLiteral("AUCUNE  INTERACION  MEDICAMENTEUSE  DANS  L'ORDONNANCE !");
    // A reference to the stored report, so the checks see what the handler leaves in the
    // Programme, not just what the window shows.
    QString& rapport = t.p.LiaisonVidal.RapportInteractions;
    // A lone line end counts as an empty report, as does the cleared string used further down.
    rapport = QStringLiteral("\r\n");
    QString montre;
    const auto lit = [&montre](FrmIAM* iam) { montre = iam->Txt->toPlainText(); };
    fermeQuandAffichee<FrmIAM>(t.p, lit);
    f->HlbI_Click(false);
    EXPECT_EQ(rapport, QStringLiteral("\r\n").repeated(6) + QString(9, ' ') + message);
    EXPECT_TRUE(montre.endsWith(QString(9, ' ') + message));
    rapport.clear();
    fermeQuandAffichee<FrmIAM>(t.p, lit);
    f->HlbI_Click(true);
    EXPECT_EQ(rapport, QStringLiteral("\r\n").repeated(6) + QString(11, ' ') + message);
    // The text stays stored: the panel shows it as it is.
    fermeQuandAffichee<FrmIAM>(t.p, lit);
    f->HlbI_Click(false);
    EXPECT_EQ(rapport, QStringLiteral("\r\n").repeated(6) + QString(11, ' ') + message);
}

// The generics panel's window, in which the first line long enough to hold
// a name is clicked; gives the window's title.
static QString choisitUnGenerique(Programme& p, FrmMedoc* f)
{
    QString titre;
    fermeQuandAffichee<FrmGEN>(p, [&titre](FrmGEN* g) {
        titre = g->windowTitle();
        for (int i = 0; i < g->LstGen->nombre(); ++i)
            if (g->LstGen->texte(i).trimmed().size() > 11) {
                g->LstGen->setIndexCourant(i);
                g->LstGen_Click();
                return;
            }
    });
    f->HlbG_Click(false);
    return titre;
}

TEST(FrmMedoc, GeneriquesDuConditionnementChoisiEtLeChoixDeLUnDEux)
{
    Medicaments t(QStringLiteral("TVS"));
    FrmMedoc* f = t.ouvre();
    // No node chosen: the panel does nothing.
    f->HlbG_Click(false);
    // A pack with generics starts the animation.
    t.cherche(QStringLiteral("SIMVASTATINE"));
    ASSERT_GT(t.noeuds().nombre(), 0);
    t.clicNoeud(0);
    ASSERT_TRUE(f->AniGIFG->isVisible());
    EXPECT_TRUE(f->AniGIFG->estAnimee());
    const QString titre = choisitUnGenerique(t.p, f);
    EXPECT_EQ(titre, "   Génériques de " + t.texteNoeud(0) +
                         "   (Prix :  " + t.p.ArbreMedicaments.ChampsTag.at(3) + " €)");
    EXPECT_TRUE(f->TxtMedoc->text().endsWith(QString(30, ' ')));
    EXPECT_FALSE(f->TxtMedoc->text().trimmed().isEmpty());
    // Its list is made again after the pick.
    EXPECT_GT(t.p.registre().existante<FrmGEN>()->LstGen->nombre(), 0);

    // A personal-pharmacy entry empties the list; the panel then says so.
    TablesMedicaments::ajouteBiblio(t.base(), QStringLiteral("Sirop maison"), QString());
    f->TxtCherche->clear();
    t.clicNoeud(0);
    t.dialogues.attendMessage(Dialogues::Reponse::OK)
        .texte(QStringLiteral("Pas de spécialité générique."))
        .icone(Dialogues::Icone::Information);
    f->HlbG_Click(false);
}

// A pack's name is longer than its box: the click shows it from its first
// letter, as the generic chosen in its window with its 30 trailing blanks;
// what the doctor types then goes where the caret stands, as in any box.
TEST(FrmMedoc, LeNomChoisiSeLitDepuisSaPremiereLettre)
{
    Medicaments t(QStringLiteral("TVS"));
    FrmMedoc* f = t.ouvre();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    t.cherche(QStringLiteral("DOLIPRANE"));
    ASSERT_GT(t.noeuds().nombre(), 1);
    const auto montreSonDebut = [f](const QString& nom) {
        QApplication::processEvents();
        const QFontMetrics m(f->TxtMedoc->font());
        ASSERT_GT(m.horizontalAdvance(nom), f->TxtMedoc->width()) << "a name longer than its box";
        EXPECT_EQ(f->TxtMedoc->text(), nom);
        EXPECT_EQ(f->TxtMedoc->cursorPosition(), 0) << nom.toStdString();
        // The caret, and so the view, at the box's left edge.
        EXPECT_LT(f->TxtMedoc->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), 8)
            << nom.toStdString();
    };
    for (int i : {0, 1, 1}) {
        t.clicNoeud(i);
        EXPECT_TRUE(f->TxtMedoc->hasFocus());
        montreSonDebut(t.texteNoeud(i));
    }
    QTest::keyClick(f->TxtMedoc, Qt::Key_End);
    QTest::keyClicks(f->TxtMedoc, QStringLiteral(" X"));
    EXPECT_TRUE(f->TxtMedoc->text().endsWith(QStringLiteral(" X")));
    EXPECT_EQ(f->TxtMedoc->cursorPosition(), f->TxtMedoc->text().size());

    t.cherche(QStringLiteral("SIMVASTATINE"));
    ASSERT_GT(t.noeuds().nombre(), 0);
    t.clicNoeud(0);
    choisitUnGenerique(t.p, f);
    ASSERT_TRUE(f->TxtMedoc->text().endsWith(QString(30, ' ')));
    montreSonDebut(f->TxtMedoc->text());
}

// Return, or the keypad's Enter, on the node the arrow keys reached in the
// focused tree chooses it as a click on that node does: the same name,
// posology, monograph, generics and focus, for a pack, a pack with generics,
// an entry of the personal pharmacy and one of the doctor's own list.
TEST(FrmMedoc, EntreeSurLeNoeudAtteintAuClavierLeChoisitCommeUnClic)
{
    struct Cas
    {
        const char* base;
        const char* recherche; // empty: the tree as the window opens
        int descentes;         // Down keys from the first node
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
    };
    const Cas cas[] = {
        {"TVS", "DOLIPRANE", 2, Qt::Key_Return, Qt::NoModifier},
        {"TVS", "SIMVASTATINE", 0, Qt::Key_Enter, Qt::KeypadModifier},
        {"TVS", "", 0, Qt::Key_Return, Qt::NoModifier},
        {"BIP", "", 1, Qt::Key_Enter, Qt::KeypadModifier},
    };
    // What the window shows once a node is chosen.
    struct Choix
    {
        int noeud = -1;
        std::string nom, posologie, monographie, focus;
        bool generiques = false, modifier = false;
    };
    const auto choisit = [](const Cas& c, bool clavier) {
        Medicaments t(QLatin1String(c.base));
        if (QLatin1String(c.base) == QLatin1String("BIP")) {
            t.medicament(QStringLiteral("Zinc 15 mg"), QStringLiteral("1 gélule"));
            t.medicament(QStringLiteral("ASPIRINE 500"), QStringLiteral("1 sachet"));
        } else {
            TablesMedicaments::ajouteBiblio(t.base(), QStringLiteral("Sirop maison"),
                                            QStringLiteral("1 c. à soupe"));
        }
        FrmMedoc* f = t.ouvre();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        if (*c.recherche)
            t.cherche(QLatin1String(c.recherche));
        EXPECT_GT(t.noeuds().nombre(), c.descentes);
        const int noeud = c.descentes;
        if (clavier) {
            f->TV->setFocus();
            EXPECT_EQ(QApplication::focusWidget(), f->TV);
            QTest::keyClick(f->TV, Qt::Key_Home);
            for (int i = 0; i < c.descentes; ++i)
                QTest::keyClick(f->TV, Qt::Key_Down);
            EXPECT_EQ(f->TV->currentIndex().row(), noeud);
            // Moving chooses nothing yet.
            EXPECT_TRUE(f->TxtMedoc->text().isEmpty());
            QTest::keyClick(f->TV, c.touche, c.modificateurs);
        } else {
            t.clicNoeud(noeud);
        }
        QApplication::processEvents();
        const QWidget* focus = QApplication::focusWidget();
        return Choix{t.p.ArbreMedicaments.NoeudChoisi,
                     f->TxtMedoc->text().toStdString(),
                     f->TxtPoso->toPlainText().toStdString(),
                     f->adresseMonographie().toStdString(),
                     focus ? focus->objectName().toStdString() : std::string(),
                     f->AniGIFG->isVisible(),
                     f->CmdModifier->Enabled()};
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.base) + " \"" + c.recherche + "\"");
        const Choix clic = choisit(c, false);
        ASSERT_FALSE(clic.nom.empty());
        const Choix touche = choisit(c, true);
        EXPECT_EQ(touche.noeud, clic.noeud);
        EXPECT_EQ(touche.nom, clic.nom);
        EXPECT_EQ(touche.posologie, clic.posologie);
        EXPECT_EQ(touche.monographie, clic.monographie);
        EXPECT_EQ(touche.focus, clic.focus);
        EXPECT_EQ(touche.generiques, clic.generiques);
        EXPECT_EQ(touche.modifier, clic.modifier);
    }
}

namespace {

// The point of line `index` of a zone list, in its viewport.
QPoint pointLigne(QListView* liste, int index)
{
    // Pending layout work is done first, otherwise the line's rectangle could be out of date. The
    // point is taken 20 pixels from the left edge, at mid-height.
    QApplication::processEvents();
    const QRect r = liste->visualRect(liste->model()->index(index, 0));
    return {r.left() + 20, r.center().y()};
}

// Gives the drug names of a zone in list order, without their posology. It requires a prescription
// line behind each list entry, as the pointer is used directly.
QStringList lignesDe(const Programme& p, int zone)
{
    QStringList t;
    for (int i = 0; i < p.OrdonnanceEnCours.liste(zone).nombre(); ++i)
        t << p.OrdonnanceEnCours.ligneDeEntree(zone, i)->TexteLigne;
    return t;
}

} // namespace

// In two zones, a zone-2 line dragged with the mouse onto the zone-1 list
// goes to the end of zone 1, the floating label showing on the way; the page
// drawn by "Créer Ordonnance" prints it among the long-term illness lines.
TEST(FrmMedoc, LigneGlisseeALaSourisDUneZoneALAutreJusquALaPage)
{
    Medicaments t(QStringLiteral("BIP"));
    Programme& p = t.p;
    p.PatientCourant.NomAffichePatient = QStringLiteral("M.  DURAND  Paul");
    p.DocumentCourant.DateOrdonnance = QStringLiteral("15/03/2024");
    FrmOrdo* ordo = p.fenetre<FrmOrdo>();
    ordo->resize(900, 860);
    ordo->Form_Activate();
    FrmMedoc* f = t.ouvre();
    f->ChkALD->setChecked(true);
    OrdonnanceEnCours& o = p.OrdonnanceEnCours;
    // Fills the prescription without going through the window. The line and its list text are
    // passed together; the list text is composed of the name, a run of blanks and the identifier
    // "1".
    const auto ajoute = [&o](int zone, const QString& nom, const QString& poso) {
        o.ajouteLigne(zone, {nom, poso}, ItemPrescription::compose(nom, ItemPrescription::EspacesAjout, "1"));
    };
    ajoute(1, QStringLiteral("INSULINE LENTE"), QStringLiteral("20 UI le soir"));
    ajoute(2, QStringLiteral("AMOXICILLINE 1G"), QStringLiteral("1 matin et soir"));
    ajoute(2, QStringLiteral("METFORMINE 850"), QStringLiteral("1 au dîner"));

    QWidget* source = f->LstChoix2->viewport();
    // Index 1 is the second line of zone 2, METFORMINE. The press alone already puts it in the
    // boxes, and ModeChoix takes the number of its zone.
    const QPoint appui = pointLigne(f->LstChoix2, 1);
    QTest::mousePress(source, Qt::LeftButton, {}, appui);
    EXPECT_EQ(f->TxtMedoc->text(), QStringLiteral("METFORMINE 850"));
    EXPECT_EQ(o.ModeChoix, 2);
    ASSERT_TRUE(f->glisseEnCours());
    // On the way over zone 1: the label shows the line, above the pointer.
    const QPoint cible = f->LstChoix1->viewport()->mapTo(f, pointLigne(f->LstChoix1, 0) + QPoint(30, 8));
    // The moves are sent to the list where the button went down, as Qt does while a button is
    // held, so positions over zone 1 are converted into that list's coordinates.
    QTest::mouseMove(source, source->mapFrom(f, cible));
    QTest::mouseMove(source, source->mapFrom(f, cible + QPoint(4, 2)));
    EXPECT_TRUE(f->Txt->isVisible());
    EXPECT_EQ(f->Txt->text(), QStringLiteral("METFORMINE 850"));
    // The pointer is at cible.y() + 2 after the second move, and the label must end above it.
    EXPECT_LT(f->Txt->geometry().bottom(), cible.y() + 2);
    if (qEnvironmentVariableIsSet("ORDONNANCE_MONTRE_MEDOC"))
        laissePourCapture(f);
    // Released where the last move ended, near the first line of zone 1; the line nevertheless
    // goes to the end of that zone.
    QTest::mouseRelease(source, Qt::LeftButton, {}, source->mapFrom(f, cible + QPoint(4, 2)));
    EXPECT_FALSE(f->glisseEnCours());
    EXPECT_FALSE(f->Txt->isVisible());
    EXPECT_EQ(lignesDe(p, 1), (QStringList{"INSULINE LENTE", "METFORMINE 850"}));
    EXPECT_EQ(lignesDe(p, 2), (QStringList{"AMOXICILLINE 1G"}));
    EXPECT_TRUE(f->TxtMedoc->text().isEmpty());
    EXPECT_FALSE(f->ImgUp->isVisible() || f->ImgDown->isVisible());

    // A press and release on the same line moves nothing.
    const QPoint sur = pointLigne(f->LstChoix2, 0);
    // Uses the line left in zone 2, to show that a plain click is not taken for a drop.
    QTest::mousePress(source, Qt::LeftButton, {}, sur);
    QTest::mouseRelease(source, Qt::LeftButton, {}, sur);
    EXPECT_EQ(lignesDe(p, 2), (QStringList{"AMOXICILLINE 1G"}));

    f->CmdOrdo_Click();
    EXPECT_EQ(o.NbMedZone1, 2);
    EXPECT_EQ(o.NbMedZone2, 1);
    CibleEnregistrement releve;
    ImprimePrescriptions(p, releve);
    QStringList ordre;
    // The words are gathered in drawing order. METFORMINE before "SANS RAPPORT" proves that it is
    // printed with the long-term illness lines, and a word drawn twice would appear twice and fail
    // the comparison.
    for (const OperationDessin& op : releve.textes())
        for (const QString& mot : {QStringLiteral("INSULINE"), QStringLiteral("METFORMINE"),
                                   QStringLiteral("SANS RAPPORT"), QStringLiteral("AMOXICILLINE")})
            if (op.texte.contains(mot))
                ordre << mot;
    EXPECT_EQ(ordre, (QStringList{"INSULINE", "METFORMINE", "SANS RAPPORT", "AMOXICILLINE"}));
    // And the prescription window's page was drawn.
    const QImage& page = ordo->PctOrdo->cible().image();
    bool encre = false;
    // One pixel in two each way is enough here, since any ink on the page will do.
    for (int y = 0; y < page.height() && !encre; y += 2)
        for (int x = 0; x < page.width() && !encre; x += 2)
            encre = qGray(page.pixel(x, y)) < 128;
    EXPECT_TRUE(encre);
}

// The lines of zone 1 taken back, moved, and a line taken back kept when the
// doctor clicks another one; the posology editor's "Ajouter" in two zones
// asks the zone without an icon.
TEST(FrmMedoc, RepriseDeplacementEtPosologieDansLaFenetre)
{
    Medicaments t(QStringLiteral("BIP"));
    Programme& p = t.p;
    FrmMedoc* f = t.ouvre();
    OrdonnanceEnCours& o = p.OrdonnanceEnCours;
    for (const QString& nom : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        o.ajouteLigne(1, {nom, QString()},
                      ItemPrescription::compose(nom, ItemPrescription::EspacesAjout, "1"));
    QWidget* vue = f->LstChoix1->viewport();

    QTest::mousePress(vue, Qt::LeftButton, {}, pointLigne(f->LstChoix1, 0));
    QTest::mouseRelease(vue, Qt::LeftButton, {}, pointLigne(f->LstChoix1, 0));
    EXPECT_FALSE(f->glisseEnCours()) << "no drag in one zone";
    // The arrows follow the position: no way up from the first line, no way down from the last.
    EXPECT_FALSE(f->ImgUp->isVisible());
    EXPECT_TRUE(f->ImgDown->isVisible());
    // Two steps down: A B C becomes B A C, then B C A. The moved line stays selected, so the
    // second click acts on it again.
    QTest::mouseClick(f->ImgDown, Qt::LeftButton);
    QTest::mouseClick(f->ImgDown, Qt::LeftButton);
    EXPECT_EQ(lignesDe(p, 1), (QStringList{"B", "C", "A"}));
    EXPECT_TRUE(f->ImgUp->isVisible());
    EXPECT_FALSE(f->ImgDown->isVisible());

    // "C" taken back and retyped; a click on "A" puts it back first.
    // A double click: its first press selects the line, then the double click.
    QTest::mouseClick(vue, Qt::LeftButton, {}, pointLigne(f->LstChoix1, 1));
    QTest::mouseDClick(vue, Qt::LeftButton, {}, pointLigne(f->LstChoix1, 1));
    EXPECT_EQ(o.ModeChoix, 1);
    // Taking a line back removes it from the list while its text is in the boxes.
    EXPECT_EQ(lignesDe(p, 1), (QStringList{"B", "A"}));
    EXPECT_EQ(f->TxtMedoc->text(), QStringLiteral("C"));
    f->TxtMedoc->setText(QStringLiteral("C modifié"));
    // Index 1 is "A" at the time of the press. "C modifié" first returns to its old place, index
    // 1, which pushes "A" to index 2; the boxes then hold "A", the line that was clicked.
    QTest::mousePress(vue, Qt::LeftButton, {}, pointLigne(f->LstChoix1, 1));
    QTest::mouseRelease(vue, Qt::LeftButton, {}, pointLigne(f->LstChoix1, 1));
    EXPECT_EQ(lignesDe(p, 1), (QStringList{"B", "C modifié", "A"}));
    EXPECT_EQ(f->TxtMedoc->text(), QStringLiteral("A"));

    // The editor opened on a drug of the local list; "Ajouter" in two zones
    // asks the zone, without an icon.
    f->ChkALD->setChecked(true);
    // Empties the zones but leaves the two-zone box ticked, which the question asked below depends
    // on.
    QTest::mouseClick(f->CmdClear, Qt::LeftButton);
    t.medicament(QStringLiteral("PARACETAMOL"), QStringLiteral("1 cp"));
    // The drug was written straight into the base, so the tree has to be refilled to show it.
    f->RemplitArbre();
    ASSERT_GT(t.noeuds().nombre(), 0);
    t.clicNoeud(0);
    ASSERT_EQ(f->TxtMedoc->text(), QStringLiteral("PARACETAMOL"));
    // Answering no sends the line to zone 2.
    t.dialogues.attendMessage(Dialogues::Reponse::Non)
        .texte(QStringLiteral("Zone ALD, tapez oui.\n\nZone non ALD, tapez non."))
        .icone(Dialogues::Icone::Aucune);
    // Armed before the editor opens, since LblPoso_Click returns only once it has closed; the name
    // and posology must already have been carried over from the drug window.
    QTimer::singleShot(0, [&p] {
        FrmPoso* poso = p.fenetre<FrmPoso>();
        EXPECT_TRUE(poso->CmdEnregistrer->Enabled());
        EXPECT_EQ(poso->LblNomMed->text(), QStringLiteral("PARACETAMOL"));
        EXPECT_EQ(poso->TxtPoso->toPlainText(), QStringLiteral("1 cp"));
        poso->CboP[0]->setCurrentText(QStringLiteral("gélule(s)"));
        poso->CboP[1]->setCurrentText(QStringLiteral("2"));
        laissePourCapture(poso);
        poso->CmdAjouter_Click();
    });
    f->LblPoso_Click();
    ASSERT_EQ(o.LstChoix2.nombre(), 1);
    // The sentence puts the quantity before the form although the form was set first, and it
    // replaces the "1 cp" carried over at the opening.
    EXPECT_EQ(*o.ligneDeEntree(2, 0), (LigneOrdo{"PARACETAMOL", "2  gélule(s)  le matin"}));
    EXPECT_TRUE(o.LstChoix1.estVide());
}

TEST(FrmMedoc, NoticeAvecLaVersionDeLaBibliothequePuisDetruite)
{
    Medicaments t(QStringLiteral("TVS"));
    // Set before the notice opens, as its label is built from this value.
    t.p.LiaisonVidal.VersionApiVidal = QStringLiteral("2024.1");
    FrmMedoc* f = t.ouvre();
    EXPECT_TRUE(f->CmdCopyright->isVisible());
    QString version;
    fermeQuandAffichee<FrmCopyright>(t.p, [&version](FrmCopyright* c) {
        version = c->LblVersion->text();
        c->CmdQuitter->click();
    });
    f->CmdCopyright_Click();
    EXPECT_EQ(version, QStringLiteral("vidalapi.dll   version 2024.1"));
    // Pending events are run before looking, so that a removal posted by the closing has had its
    // turn. Unlike the drug window, the notice must not stay loaded.
    QApplication::processEvents();
    EXPECT_FALSE(t.p.registre().estChargee<FrmCopyright>());
}

// Separates two actions: "clear" empties the prescription and the search but keeps the ticks and
// the window, while "cancel" hides the window and keeps the ticks.
TEST(FrmMedoc, ToutEffacerGardeLesCasesAnnulerCacheLaFenetre)
{
    Medicaments t(QStringLiteral("TVS"));
    TablesMedicaments::ajouteBiblio(t.base(), QStringLiteral("Sirop maison"), QString());
    FrmMedoc* f = t.ouvre();
    t.ajoutePaquet(QStringLiteral("DOL"), 1);
    f->ChkALD->setChecked(true);
    f->ChkDup->setChecked(true);
    // Ticking this box unticks ChkDup: the two exclude one another.
    f->ChkTri->setChecked(true);
    EXPECT_FALSE(f->ChkDup->isChecked());
    EXPECT_TRUE(t.p.OrdonnanceEnCours.ChkTri);
    t.cherche(QStringLiteral("AMOX"));

    f->CmdClear_Click();
    EXPECT_TRUE(t.p.OrdonnanceEnCours.LstChoix1.estVide());
    EXPECT_TRUE(f->ChkALD->isChecked() && f->ChkTri->isChecked());
    EXPECT_TRUE(f->isVisible());
    // The emptied search box lists the personal pharmacy again.
    EXPECT_TRUE(f->TxtCherche->text().isEmpty());
    ASSERT_EQ(t.noeuds().nombre(), 1);
    EXPECT_EQ(t.texteNoeud(0), QStringLiteral(" Sirop maison"));

    // The search box: a first click selects the whole text, the next one not.
    QTest::keyClicks(f->TxtCherche, QStringLiteral("ABC"));
    // Puts the box back in its state before the first click, so that the next click selects the
    // whole text and the one after only places the cursor.
    f->RechercheSelectionnee = 0;
    QTest::mouseClick(f->TxtCherche, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(f->TxtCherche->selectedText(), QStringLiteral("ABC"));
    QTest::mouseClick(f->TxtCherche, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(f->TxtCherche->selectedText().isEmpty());

    f->CmdAnnule_Click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->ChkALD->isChecked());
}

// The editor's boxes: its special mode asks its quantity and locks the
// quantity boxes; "Annuler" leaves the drug window's posology as it was,
// "Inscrire" writes the sentence without its final comma.
TEST(FrmPoso, ModeSpecialAnnulerEtInscrire)
{
    Medicaments t(QStringLiteral("BIP"));
    Programme& p = t.p;
    FrmMedoc* f = t.ouvre();
    f->TxtPoso->setPlainText(QStringLiteral("ancienne"));
    FrmPoso* poso = p.fenetre<FrmPoso>();
    // Activation copies the drug window's posology into the editor, so that text has to be set
    // beforehand.
    poso->Form_Activate();
    EXPECT_EQ(poso->TxtPoso->toPlainText(), QStringLiteral("ancienne"));
    EXPECT_EQ(poso->CboP[0]->count(), 25);
    EXPECT_EQ(poso->CboP[0]->itemText(1), QStringLiteral("ampoule(s)")) << "the forms show sorted";

    poso->CboP[0]->setCurrentText(QStringLiteral("sachet(s)"));
    poso->CboP[1]->setCurrentText(QStringLiteral("1"));
    // The question comes up as soon as the special mode is chosen, so its answer is prepared
    // first. The answer 2 replaces the quantity 1 in the sentence checked below.
    t.dialogues.attendSaisie(QStringLiteral("2"))
        .titre(QStringLiteral("Quantité"))
        .proposition(QStringLiteral("1"));
    poso->CboP[5]->setCurrentText(QStringLiteral("en cas de besoin,"));
    EXPECT_EQ(poso->TxtPoso->toPlainText(),
              QStringLiteral("2  sachet(s) , en cas de besoin (max X par jour)"));
    // Starts at 1 because box 0 holds the form, which stays in use; the four quantity boxes are
    // emptied as well as locked.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(poso->CboP[i]->isEnabled()) << i;
        EXPECT_TRUE(poso->CboP[i]->currentText().isEmpty()) << i;
    }
    poso->CmdAnnule_Click();
    EXPECT_EQ(f->TxtPoso->toPlainText(), QStringLiteral("ancienne"));
    EXPECT_EQ(poso->Tag, QStringLiteral("0"));

    // A new activation starts afresh, and the lock left by the special mode is gone.
    poso->Form_Activate();
    EXPECT_TRUE(poso->CboP[1]->isEnabled());
    poso->CboP[6]->setCurrentText(QStringLiteral("tous les jours,"));
    // Typed over the sentence with stray blanks: "  tous les jours, " must reach the drug window
    // as "tous les jours", without outer blanks or the final comma.
    poso->TxtPoso->setPlainText(QStringLiteral("  tous les jours, "));
    poso->CmdQuitter_Click();
    EXPECT_EQ(f->TxtPoso->toPlainText(), QStringLiteral("tous les jours"));
    EXPECT_EQ(poso->Tag, QStringLiteral("0"));
}

namespace {

// The drug window's link "Ajouter une Posologie", with `dansEditeur` run in
// the editor once it shows; the editor is then left by "Inscrire" if still
// open, so that a failed check never leaves the test waiting on it.
void dansEditeur(Programme& p, FrmMedoc* f, const std::function<void(FrmPoso*)>& dansEditeur)
{
    bool vu = false;
    QTimer::singleShot(0, f, [&] {
        FrmPoso* poso = p.registre().existante<FrmPoso>();
        if (!poso || !poso->isVisible())
            return;
        vu = true;
        dansEditeur(poso);
        if (poso->isVisible())
            poso->CmdQuitter_Click();
    });
    f->LblPoso_Click();
    EXPECT_TRUE(vu) << "the editor never showed";
}

} // namespace

// Each time the editor opens, its boxes emptied, the doctor's keys go to
// "Forme", whatever button closed it the time before.
TEST(FrmPoso, LaSaisieCommenceALaFormeAChaqueOuverture)
{
    Medicaments t(QStringLiteral("BIP"));
    FrmMedoc* f = t.ouvre();
    QTest::keyClicks(f->TxtMedoc, QStringLiteral("ASPIRINE"));
    QStringList formes;
    for (int fois = 0; fois < 3; ++fois) {
        dansEditeur(t.p, f, [&](FrmPoso* poso) {
            // The control the window gives the keyboard to when it is active.
            QWidget* clavier = poso->focusWidget();
            if (!clavier) {
                ADD_FAILURE() << "no control has the keyboard";
                return;
            }
            QTest::keyClicks(clavier, QStringLiteral("sachet"));
            formes << poso->CboP[0]->currentText();
            // Left by the keyboard from "Annuler", which keeps the keyboard.
            poso->CmdAnnule->setFocus();
            poso->CmdAnnule_Click();
        });
    }
    EXPECT_EQ(formes, QStringList({"sachet", "sachet", "sachet"}));
}

// The doctor's keys in the editor: the form chosen in its list with the
// arrow keys, then each quantity typed and Tab. Every quantity stays as
// typed, none completed by the first entry that begins with it ("1" would
// read "1/4"), and the sentence carries them to the drug window.
TEST(FrmPoso, LesQuantitesTapeesRestentTellesQuelles)
{
    Medicaments t(QStringLiteral("BIP"));
    FrmMedoc* f = t.ouvre();
    QTest::keyClicks(f->TxtMedoc, QStringLiteral("ASPIRINE"));
    QStringList boites;
    QString phrase;
    dansEditeur(t.p, f, [&](FrmPoso* poso) {
        poso->activateWindow();
        if (!QTest::qWaitForWindowActive(poso)) {
            ADD_FAILURE() << "the editor is not the active window";
            return;
        }
        poso->CboP[0]->setFocus();
        // From no entry, the first Down chooses the empty entry.
        const int forme = poso->CboP[0]->findText(QStringLiteral("comprimé(s)"));
        for (int i = 0; i <= forme; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QStringList quantites{"1", "1/2", "10", "2"};
        for (int i = 0; i < quantites.size(); ++i) {
            EXPECT_TRUE(poso->CboP[i + 1]->hasFocus()) << i + 1;
            QTest::keyClicks(QApplication::focusWidget(), quantites[i]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (int i = 0; i <= 4; ++i)
            boites << poso->CboP[i]->currentText();
        phrase = poso->TxtPoso->toPlainText();
    });
    EXPECT_EQ(boites, (QStringList{"comprimé(s)", "1", "1/2", "10", "2"}));
    const QString attendue =
        QStringLiteral("1  comprimé(s)  le matin, 1/2  le midi, 10  le soir, 2  au coucher");
    EXPECT_EQ(phrase, attendue);
    EXPECT_EQ(f->TxtPoso->toPlainText(), attendue);
}

// "Ajouter / Enregistrer" keeps the posology as a drug's default: offered
// for a drug clicked in the tree, not for a name typed by hand.
TEST(FrmPoso, AjouterEnregistrerSeulementPourUnMedicamentDeLArbre)
{
    Medicaments t(QStringLiteral("BIP"));
    t.medicament(QStringLiteral("PARACETAMOL"), QStringLiteral("1 cp"));
    FrmMedoc* f = t.ouvre();
    std::vector<bool> actif;
    const auto ouvreEditeur = [&] {
        dansEditeur(t.p, f, [&](FrmPoso* poso) { actif.push_back(poso->CmdEnregistrer->Enabled()); });
    };
    QTest::keyClicks(f->TxtMedoc, QStringLiteral("ASPIRINE"));
    ouvreEditeur();
    t.clicNoeud(0);
    ASSERT_EQ(f->TxtMedoc->text(), QStringLiteral("PARACETAMOL"));
    ouvreEditeur();
    EXPECT_EQ(actif, (std::vector<bool>{false, true}));
}

// A long name reads in the editor from its beginning: the label shows its
// first line whole, centred, not the middle of one line cut at both ends.
TEST(FrmPoso, UnLongNomSeLitDepuisSonDebut)
{
    Medicaments t(QStringLiteral("BIP"));
    FrmMedoc* f = t.ouvre();
    QTest::keyClicks(f->TxtMedoc,
                     QStringLiteral("AMOXICILLINE ACIDE CLAVULANIQUE ALMUS 100 mg/12,5 mg par ml ENFANTS, poudre "
                                    "pour suspension buvable (rapport amoxicilline/acide clavulanique : 8/1) - 1 "
                                    "flacon(s) en verre de 10,5 g"));
    // The first and last columns where the label draws its text.
    int gauche = -1;
    int droite = -1;
    int largeur = 0;
    dansEditeur(t.p, f, [&](FrmPoso* poso) {
        laissePourCapture(poso);
        const QImage vue = poso->LblNomMed->grab().toImage();
        largeur = vue.width();
        for (int x = 0; x < vue.width(); ++x)
            for (int y = 0; y < vue.height(); ++y) {
                const QColor c = vue.pixelColor(x, y);
                if (c.alpha() > 128 && c.lightness() < 100) {
                    if (gauche < 0)
                        gauche = x;
                    droite = x;
                    break;
                }
            }
    });
    ASSERT_GE(gauche, 0) << "no text drawn";
    EXPECT_GT(gauche, 0) << "cut at the left";
    EXPECT_LT(droite, largeur - 1) << "cut at the right";
}

// The editor stays loaded from one drug to the next: each name, typed in
// the drug window, reads whole whatever came before it (a short name first,
// then longer ones, the longest before a middle one), nothing of the editor
// over it; a short name after long ones gives the editor back its own size.
TEST(FrmPoso, ChaqueNomSeLitEntierDUnMedicamentALAutre)
{
    Medicaments t(QStringLiteral("BIP"));
    FrmMedoc* f = t.ouvre();
    // Typed by the keys: names without accents.
    const QString court = QStringLiteral("ASPIRINE");
    const QString deuxLignes = QStringLiteral(
        "AMOXICILLINE / ACIDE CLAVULANIQUE MYLAN 500 mg/62,5 mg ADULTES, comprime pellicule (rapport "
        "amoxicilline/acide clavulanique : 8/1) - film(s) thermosoude(s) aluminium polyethylene de 16  comprime(s)");
    const QString plusieursLignes = QStringLiteral(
        "REPEVAX, suspension injectable en seringue preremplie. Vaccin diphterique, tetanique, coquelucheux "
        "(acellulaire, multicompose) et poliomyelitique (inactive), (adsorbe, a teneur reduite en antigene (s)) "
        "- 1 seringue(s) preremplie(s) en verre de 0,5 ml munie d'un bouchon-piston chlorobromobutyle sans "
        "aiguille attachee avec un capuchon tip-cap chlorobromobutyle avec deux aiguiilles separees");
    QSize tailleCourt;
    for (const QString& nom : {court, deuxLignes, plusieursLignes, deuxLignes, court}) {
        SCOPED_TRACE(nom.left(24).toStdString());
        f->TxtMedoc->selectAll();
        QTest::keyClicks(f->TxtMedoc, nom);
        ASSERT_EQ(f->TxtMedoc->text(), nom);
        QStringList fautes;
        QSize taille;
        int hauteurNom = 0;
        dansEditeur(t.p, f, [&](FrmPoso* poso) {
            QApplication::processEvents();
            laissePourCapture(poso);
            fautes = LegendesVisibles::legendesQuiDebordent(poso);
            taille = poso->size();
            const QLabel* l = poso->LblNomMed;
            hauteurNom = l->height();
            EXPECT_GE(l->height(), l->heightForWidth(l->width())) << "the name is cut at the bottom";
            // The parts of a control are its own to lay out.
            EXPECT_GT(poso->TxtPoso->viewport()->width(), poso->TxtPoso->width() - 30) << "the sentence box's text area";
        });
        EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
        if (nom == court) {
            if (tailleCourt.isValid())
                EXPECT_EQ(taille, tailleCourt) << "the editor kept the room of a longer name";
            tailleCourt = taille;
        } else {
            EXPECT_GT(taille.height(), tailleCourt.height());
            EXPECT_GT(hauteurNom, 18);
        }
    }
}
