/*
 * Tests the print command from the click to its effects: printer choice, copies and their mark,
 * the job sent, and the line added to the doctor's journal file. The Impression fixture joins a
 * header database and a temporary folder to test services that record jobs, count the choice
 * windows opened and can refuse a job. Expected dialogs are queued before the click and checked
 * off afterwards with verifieTermine(). The journal is compared byte by byte, because it has to
 * follow the jobs: one line for a successful prescription, none for a failed one.
 */
#include "app/Programme.h"
#include "catalogue/ItemPrescription.h"
#include "render/CommandeImpression.h"
#include "tests/render/FixtureEntete.h"
#include "tests/render/ImpressionEssai.h"
#include "tests/render/TestCorpsOutils.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fills the slot and the list entry together, since printing goes through the list to find the
// slot.
void ajoute(Programme& p, int zone, const QString& texte, const QString& posologie)
{
    p.OrdonnanceEnCours.ajouteLigne(zone, {texte, posologie},
                                    ItemPrescription::compose(texte, ItemPrescription::EspacesAjout, "1"));
}

// Doctor "DR A" (journal name "Docteur A") with a patient and two lines, the
// journal on, the printer choice already settled.
struct Impression
{
    FixtureEntete f;
    // A shortcut to the fixture's programme. The command below is built from p and services, so
    // both have to be declared before it.
    Programme& p = f.programme;
    ServicesEssai services;
    CommandeImpression commande{p, services};

    Impression()
    {
        p.NomDocteur = QStringLiteral("Docteur A");
        // State 0 opens the printer choice at each print, 1 is what the choice window sets for "do
        // not show again", and 2 prints without asking.
        p.EtatImpression.EtatChoixImprimante = 2;
        p.Options.JournalActif = 1;
        p.Aujourdhui = [] { return QDate(2025, 12, 17); };
        p.PatientCourant.NomAffichePatient = QStringLiteral("Mme  MARTIN  Claire");
        p.PatientCourant.NomSeulPatient = QStringLiteral("MARTIN  Claire");
        p.PatientCourant.NaissancePatient = QStringLiteral("02/11/1950");
        p.PatientCourant.ModePatient = 1;
        ajoute(p, 1, QStringLiteral("DAFALGAN 500 mg gélule"), QStringLiteral("1 gélule 3 fois par jour"));
        ajoute(p, 1, QStringLiteral("AMOXICILLINE 1 g"), QStringLiteral("1 comprimé matin et soir"));
    }

    // Follows the current doctor folder but keeps the file name of "Docteur A", so a test that
    // switches folders has to save this path first.
    QString journal() const { return p.Chemins.RepMedecin + QStringLiteral("/Journal_Docteur A.log"); }
    QByteArray octetsJournal() const { return DossierTemporaire::lit(journal()); }
    const QList<SortieEnregistree::Travail>& travaux() const { return services.imprimante.travaux; }
};

// The file holds one byte per character, é being the byte E9, and ends its lines with CR LF.
// Blanks are removed from the drug names, kept in the patient's name, and posologies are left out.
const QByteArray LigneAttendue =
    "17/12/2025*MARTIN  Claire*02/11/1950*DAFALGAN500mgg\xE9lule*AMOXICILLINE1g\r\n";

// Gives the page's visible texts in drawing order with their positions, so two pages can be
// compared as plain lists. Blank texts are skipped.
QStringList textesDe(const QList<OperationDessin>& page)
{
    QStringList t;
    for (const OperationDessin& op : page)
        if (op.genre == OperationDessin::Texte && !op.texte.trimmed().isEmpty())
            t.append(decrit(op));
    return t;
}

// The pages (1-based) whose texts hold the mark.
QList<int> pagesMarquees(const QList<QList<OperationDessin>>& pages, const QString& marque)
{
    QList<int> marquees;
    for (qsizetype i = 0; i < pages.size(); ++i)
        for (const OperationDessin& op : pages.at(i))
            if (op.genre == OperationDessin::Texte && op.texte == marque) {
                marquees.append(int(i) + 1);
                // A page counts once, even if the mark were drawn on it several times.
                break;
            }
    return marquees;
}

} // namespace

TEST(CommandeImpression, CopiesEtMarqueSurLesPagesSuivantes)
{
    struct Cas
    {
        bool dup, tri;
        // Decides whether the extra copies carry the mark; it does not change their number.
        quint8 dupliActif;
        int pages;
        QList<int> marquees;
    };
    // ChkDup gives 2 pages and ChkTri 3, and ChkDup wins when both are set. The first page is the
    // original and is never among the marked ones.
    const Cas cas[] = {
        {false, false, 1, 1, {}},
        {true, false, 1, 2, {2}},
        {false, true, 1, 3, {2, 3}},
        // The drug window keeps at most one ticked; both give two copies.
        {true, true, 1, 2, {2}},
        {true, false, 0, 2, {}},
        {false, true, 0, 3, {}},
    };
    for (const Cas& c : cas) {
        Impression t;
        t.p.OrdonnanceEnCours.ChkDup = c.dup;
        t.p.OrdonnanceEnCours.ChkTri = c.tri;
        t.p.Dupli.DupliActif = c.dupliActif;
        t.commande.CmdImprime_Click(0);
        const std::string nom = "dup " + std::to_string(c.dup) + " tri " + std::to_string(c.tri) +
                                " marque " + std::to_string(c.dupliActif);
        // The copies are pages of a single job, not separate jobs.
        ASSERT_EQ(t.travaux().size(), 1) << nom;
        const auto& pages = t.travaux().first().pages;
        EXPECT_EQ(t.p.EtatImpression.NbCopies, c.pages) << nom;
        ASSERT_EQ(pages.size(), c.pages) << nom;
        EXPECT_EQ(pagesMarquees(pages, QStringLiteral("DUPLICATA")), c.marquees) << nom;
        // Every copy is the whole page; a marked one starts with its mark,
        // drawn before the header.
        const QStringList premiere = textesDe(pages.first());
        EXPECT_TRUE(premiere.join('|').contains(QStringLiteral("AMOXICILLINE"))) << nom;
        for (qsizetype i = 1; i < pages.size(); ++i) {
            QStringList copie = textesDe(pages.at(i));
            if (c.marquees.contains(int(i) + 1)) {
                ASSERT_FALSE(copie.isEmpty());
                // takeFirst() also removes the mark, so what is left of the copy can be compared
                // with the first page.
                EXPECT_TRUE(copie.takeFirst().startsWith(QStringLiteral("DUPLICATA@"))) << nom;
            }
            EXPECT_EQ(copie, premiere) << nom << " page " << i + 1;
        }
        // One job, one journal line, whatever the copies.
        EXPECT_EQ(t.octetsJournal(), LigneAttendue) << nom;
    }
}

TEST(CommandeImpression, MarqueDansLeCadreDuCorpsAvecLaPoliceDuDuplicata)
{
    Impression t;
    t.p.OrdonnanceEnCours.ChkDup = true;
    t.p.Marges.MargeGauchePrescriptions = 25;
    t.p.Marges.MargeHaute = 6;
    Dupli& d = t.p.Dupli;
    // The mark's position is counted from the body's frame: X = 25 + 40 = 65 and Y = 6 + 120 = 126
    // on the page.
    d.XDupli = 40;
    d.YDupli = 120;
    d.PoliceDupli = QStringLiteral("Times New Roman");
    d.TailleDupli = 36;
    d.GrasDupli = true;
    d.ItaliqueDupli = true;
    d.CouleurDupli = CibleDessin::rgb(200, 30, 10);
    // A two-line mark: its second line starts at X = 0 of the body's frame.
    d.TexteDupli = QStringLiteral("COPIE\r\nCONFORME");
    // An underlined footer, printed before the mark: its underline stays its own.
    QList<RangEntete> rangs = FixtureEntete::rangsLibres();
    rangs[22].texte = QStringLiteral("Sur rendez-vous");
    rangs[22].souligne = true;
    ASSERT_TRUE(t.f.ecrit(rangs));
    t.commande.CmdImprime_Click(0);

    ASSERT_EQ(t.travaux().size(), 1);
    const auto& pages = t.travaux().first().pages;
    ASSERT_EQ(pages.size(), 2);
    QList<OperationDessin> marque;
    for (const OperationDessin& op : pages.at(1))
        if (op.genre == OperationDessin::Texte && (op.texte == "COPIE" || op.texte == "CONFORME"))
            marque.append(op);
    // The line break splits the mark into two recorded texts, which the indexes below rely on.
    ASSERT_EQ(marque.size(), 2);
    EXPECT_DOUBLE_EQ(marque[0].debut.x(), 65);
    EXPECT_DOUBLE_EQ(marque[0].debut.y(), 126);
    EXPECT_DOUBLE_EQ(marque[1].debut.x(), 25);
    // A lower bound: the second line has to be clearly below the first, without fixing the exact
    // line height.
    EXPECT_GT(marque[1].debut.y(), 126 + 5);
    // The last value is the underline. It is expected off although the footer drawn just before
    // has it on.
    const PoliceDessin attendue{QStringLiteral("Times New Roman"), 36, true, true, false};
    for (const OperationDessin& op : marque) {
        EXPECT_EQ(op.police, attendue);
        EXPECT_EQ(op.couleur, QColor(200, 30, 10));
    }
    EXPECT_TRUE(pagesMarquees(pages, QStringLiteral("COPIE")) == QList<int>{2});
    bool piedSouligne = false;
    for (const OperationDessin& op : pages.at(1))
        if (op.genre == OperationDessin::Texte && op.texte == "Sur rendez-vous")
            piedSouligne = op.police.souligne;
    EXPECT_TRUE(piedSouligne) << "the footer keeps its own underline";
}

TEST(CommandeImpression, NePlusMontrerAuPremierTirage)
{
    Impression t;
    t.p.EtatImpression.EtatChoixImprimante = 0;
    // Plays the user's part while the choice window is open: picks a printer and ticks "do not
    // show again".
    t.services.auChoix = [&] {
        t.p.Options.NomImprimante = QStringLiteral("PDF");
        t.p.EtatImpression.EtatChoixImprimante = 1;
    };
    t.commande.CmdImprime_Click(0);
    EXPECT_EQ(t.services.choixOuverts, 1);
    ASSERT_EQ(t.travaux().size(), 1);
    EXPECT_EQ(t.travaux().first().imprimante, QStringLiteral("PDF"));
    EXPECT_EQ(t.octetsJournal(), LigneAttendue);
    // The print turned the 1 set in the window into 2, which is what keeps the window closed next
    // time.
    EXPECT_EQ(t.p.EtatImpression.EtatChoixImprimante, 2);

    // Next time: no printer choice, one more job and one more line.
    t.commande.CmdImprime_Click(1);
    EXPECT_EQ(t.services.choixOuverts, 1);
    EXPECT_EQ(t.travaux().size(), 2);
    EXPECT_EQ(t.octetsJournal(), LigneAttendue + LigneAttendue);
}

TEST(CommandeImpression, SansNePlusMontrerLeChoixRevientAChaqueTirage)
{
    Impression t;
    t.p.EtatImpression.EtatChoixImprimante = 0;
    // The state is left at 0, so the chosen printer is used but the question comes back at the
    // next print.
    t.services.auChoix = [&] { t.p.Options.NomImprimante = QStringLiteral("PDF"); };
    t.commande.CmdImprime_Click(0);
    t.commande.CmdImprime_Click(0);
    EXPECT_EQ(t.services.choixOuverts, 2);
    EXPECT_EQ(t.travaux().size(), 2);
    EXPECT_EQ(t.p.EtatImpression.EtatChoixImprimante, 0);
}

TEST(CommandeImpression, UnNomSansImprimanteGardeLaCourante)
{
    // Exact names only: another letter case is another printer.
    for (const char* nom : {"Inconnue", "pdf", "", "PDF "}) {
        // A new fixture each time, because a successful choice would change the current printer
        // for the following names.
        Impression t;
        t.p.Options.NomImprimante = QString::fromUtf8(nom);
        t.commande.CmdImprime_Click(0);
        ASSERT_EQ(t.travaux().size(), 1) << nom;
        EXPECT_EQ(t.travaux().first().imprimante, QStringLiteral("Laser Cabinet")) << nom;
    }
    // The printer made current by an earlier print stays current.
    Impression t;
    t.p.Options.NomImprimante = QStringLiteral("PDF");
    t.commande.CmdImprime_Click(0);
    // The name no longer matches a printer, so the job goes to the current one: PDF, set by the
    // first print, and not the original Laser Cabinet.
    t.p.Options.NomImprimante = QStringLiteral("Ancienne imprimante");
    t.commande.CmdImprime_Click(0);
    ASSERT_EQ(t.travaux().size(), 2);
    EXPECT_EQ(t.travaux().at(1).imprimante, QStringLiteral("PDF"));
}

TEST(CommandeImpression, UnTravailEchoueMontreUnMessageEtNEcritPasLeJournal)
{
    Impression t;
    // Switched on to show that the window is minimised after a successful print and stays open
    // after a refused one.
    t.p.Options.MinimiseApresImpression = 1;
    t.services.imprimante.refus = QStringLiteral("L'imprimante Laser Cabinet refuse le document.");
    // The printer's own reason has to appear under the general message, so the user learns why the
    // job failed.
    t.f.dialogues.attendMessage(Dialogues::Reponse::OK)
        .texte(QStringLiteral("L'impression a échoué.\nL'imprimante Laser Cabinet refuse le document."))
        .icone(Dialogues::Icone::Critique);
    t.commande.CmdImprime_Click(0);
    t.f.dialogues.verifieTermine();
    EXPECT_TRUE(t.travaux().isEmpty());
    EXPECT_FALSE(QFile::exists(t.journal()));
    EXPECT_EQ(t.services.minimisations, 0);

    // Once the printer takes jobs again, the next print writes its one line.
    t.services.imprimante.refus.clear();
    t.commande.CmdImprime_Click(0);
    EXPECT_EQ(t.travaux().size(), 1);
    EXPECT_EQ(t.octetsJournal(), LigneAttendue);
    EXPECT_EQ(t.services.minimisations, 1);
}

TEST(CommandeImpression, UneLigneIntrouvableNImprimeRien)
{
    Impression t;
    // An entry whose slot does not exist: half a prescription must not go out.
    t.p.OrdonnanceEnCours.LstChoix1.ajoute(QStringLiteral("  FANTOME"), 99);
    t.f.dialogues.attendMessage(Dialogues::Reponse::OK)
        .texteContient(QStringLiteral("L'impression a échoué."))
        .icone(Dialogues::Icone::Critique);
    t.commande.CmdImprime_Click(0);
    t.f.dialogues.verifieTermine();
    EXPECT_TRUE(t.travaux().isEmpty());
    EXPECT_FALSE(QFile::exists(t.journal()));
}

TEST(CommandeImpression, SansMedecinRienNEstDemandeNiImprime)
{
    Impression t;
    t.p.Chemins.RepMedecin.clear();
    // The printer choice would open in this state; the count of 0 below shows that the doctor is
    // checked first.
    t.p.EtatImpression.EtatChoixImprimante = 0;
    t.f.dialogues.attendMessage(Dialogues::Reponse::OK)
        .texte(QStringLiteral("Choisissez d'abord un médecin utilisateur."))
        .icone(Dialogues::Icone::Information);
    t.commande.CmdImprime_Click(0);
    t.f.dialogues.verifieTermine();
    EXPECT_EQ(t.services.choixOuverts, 0);
    EXPECT_TRUE(t.travaux().isEmpty());
}

TEST(CommandeImpression, UnClicPendantLImpressionEstIgnore)
{
    Impression t;
    t.p.EtatImpression.EtatChoixImprimante = 0;
    // The choice window runs inside the first click, which makes it a moment when a second click
    // can arrive. The inner call has to return without printing; if it went through, the job and
    // journal counts below would be more than one.
    t.services.auChoix = [&] {
        t.p.EtatImpression.EtatChoixImprimante = 1;
        EXPECT_TRUE(t.commande.enCours());
        t.commande.CmdImprime_Click(1);
    };
    t.commande.CmdImprime_Click(0);
    // The busy flag has to be cleared at the end, or later clicks would be ignored too.
    EXPECT_FALSE(t.commande.enCours());
    EXPECT_EQ(t.services.choixOuverts, 1);
    EXPECT_EQ(t.travaux().size(), 1);
    EXPECT_EQ(t.octetsJournal(), LigneAttendue);
}

TEST(CommandeImpression, LeJournalSAjouteALaFinDuFichierDuMedecin)
{
    Impression t;
    const QByteArray ancien = "01/12/2025*DURAND  Paul*03/04/1960*DOLIPRANE\r\n";
    // Saved now, since journal() gives another path once RepMedecin changes.
    const QString premier = t.journal();
    t.f.dossier.ecrit(QStringLiteral("DR A/Journal_Docteur A.log"), ancien);
    t.commande.CmdImprime_Click(0);
    EXPECT_EQ(t.octetsJournal(), ancien + LigneAttendue);

    // After a doctor switch the line goes to the new doctor's file.
    const QString autre = t.f.dossier.fichier(QStringLiteral("DR XDRY"));
    ASSERT_TRUE(QDir().mkpath(autre));
    // Folder and name change together: the journal's path is built from both.
    t.p.Chemins.RepMedecin = autre;
    t.p.NomDocteur = QStringLiteral("Docteur XDocteurY");
    t.commande.CmdImprime_Click(0);
    EXPECT_EQ(DossierTemporaire::lit(autre + QStringLiteral("/Journal_Docteur XDocteurY.log")),
              LigneAttendue);
    // The first doctor's file keeps its two lines, so nothing was written to it after the switch.
    EXPECT_EQ(DossierTemporaire::lit(premier), ancien + LigneAttendue);
}

TEST(CommandeImpression, PasDeLigneDeJournalSansLOptionNiPourUnCertificat)
{
    {
        Impression t;
        // The option governs the journal alone; the job still goes out.
        t.p.Options.JournalActif = 0;
        t.commande.CmdImprime_Click(0);
        EXPECT_EQ(t.travaux().size(), 1);
        EXPECT_FALSE(QFile::exists(t.journal()));
    }
    {
        // A certificate: one page whatever the copy boxes, no mark, no line.
        Impression t;
        t.p.Chemins.RepDonnees = t.f.dossier.chemin();
        // The certificate's text is read from this file under RepDonnees, so it has to exist
        // before the click.
        t.f.dossier.ecrit(QStringLiteral("Certificats/Tmp.txt"), "Je soussigné\r\n");
        t.p.DocumentCourant.EtatDocument = 1;
        // Would give three copies of a prescription; a certificate ignores it.
        t.p.OrdonnanceEnCours.ChkTri = true;
        t.commande.CmdImprime_Click(0);
        ASSERT_EQ(t.travaux().size(), 1);
        EXPECT_EQ(t.p.EtatImpression.NbCopies, 1);
        EXPECT_EQ(t.travaux().first().pages.size(), 1);
        EXPECT_TRUE(pagesMarquees(t.travaux().first().pages, QStringLiteral("DUPLICATA")).isEmpty());
        EXPECT_FALSE(QFile::exists(t.journal()));
    }
    {
        // Without the editor's hand-over file there is no certificate to print.
        Impression t;
        // The folder is set but Certificats/Tmp.txt is not written, so the job is dropped.
        t.p.Chemins.RepDonnees = t.f.dossier.chemin();
        t.p.DocumentCourant.EtatDocument = 1;
        t.commande.CmdImprime_Click(0);
        EXPECT_TRUE(t.travaux().isEmpty());
    }
}

TEST(CommandeImpression, UnNomDeMedecinQuiSortiraitDeSonDossierNEstPasUnJournal)
{
    Impression t;
    // The slash would turn the doctor's name into a path that leaves the folder, so no journal
    // file may be made from it.
    t.p.NomDocteur = QStringLiteral("../Docteur A");
    t.f.dialogues.attendMessage(Dialogues::Reponse::OK)
        .texteContient(QStringLiteral("journal des ordonnances"))
        .icone(Dialogues::Icone::Critique);
    t.commande.CmdImprime_Click(0);
    t.f.dialogues.verifieTermine();
    // The job still goes out: the journal is a separate step, and its failure is reported without
    // cancelling the print.
    EXPECT_EQ(t.travaux().size(), 1);
    // Looks in the doctor's folder and in the one above it, where a file name built from "../"
    // could have ended up.
    EXPECT_TRUE(QDir(t.p.Chemins.RepMedecin).entryList({QStringLiteral("Journal*")}).isEmpty());
    EXPECT_TRUE(QDir(t.f.dossier.chemin()).entryList({QStringLiteral("*.log")}).isEmpty());
}
