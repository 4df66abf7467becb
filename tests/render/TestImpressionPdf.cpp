/*
 * Drives the prescription window's print button end to end and checks the resulting PDF by reading
 * its text back with pdftotext. Each test fills the Programme held by a FixtureEntete, gives the
 * window's printers a file in the temporary folder, triggers the print, then looks at the pages.
 * The state has to be in place before the click, because the print takes header, patient, document
 * and options from that shared Programme. Prescriptions come out with their marked copies,
 * certificates as a single page. Where pdftotext is not installed the tests are skipped, not
 * failed.
 */
#include "app/Programme.h"
#include "catalogue/ItemPrescription.h"
#include "platform/Imprimantes.h"
#include "platform/Texte.h"
#include "platform/controles/BoutonQV.h"
#include "prescription/FrmOrdo.h"
#include "settings/FrmCertif.h"
#include "settings/FrmOptions.h"
#include "tests/render/FixtureEntete.h"
#include "tests/support/PageLue.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The drug text and its posology travel together as a pair, while the composed text is built from
// the drug text alone.
void ajoute(Programme& p, const QString& texte, const QString& posologie)
{
    p.OrdonnanceEnCours.ajouteLigne(1, {texte, posologie},
                                    ItemPrescription::compose(texte, ItemPrescription::EspacesAjout, "1"));
}

// The pages of a PDF as pdftotext reads them: it ends each page with a form feed.
QStringList pagesLues(const QString& pdftotext, const QString& pdf)
{
    // The lone "-" makes pdftotext write to its standard output instead of a file, and "-layout"
    // keeps the text where it stands on the page, blanks included.
    QProcess lecture;
    lecture.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A missing program, a failed start and a run over 20 seconds all end here as an empty list,
    // so the callers' page counts fail instead of the test hanging.
    if (!lecture.waitForFinished(20000))
        return {};
    // Three pages arrive as "p1\fp2\fp3\f", which splits into four pieces, the last one empty.
    QStringList pages = QString::fromUtf8(lecture.readAllStandardOutput()).split(QLatin1Char('\f'));
    // Only the last piece is dropped, so a blank page in the middle of the document still counts
    // as a page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Doctor A's header: his name and trade on row 10, the footer when given.
void enteteDocteurA(FixtureEntete& fixture, const QString& pied = QString())
{
    // The rows start from the fixture's free rows and only the ones needed are filled; without a
    // footer, row 22 stays as rangsLibres made it.
    QList<RangEntete> rangs = FixtureEntete::rangsLibres();
    rangs[10].texte = QStringLiteral("Docteur A  Médecin généraliste");
    if (!pied.isEmpty())
        rangs[22].texte = pied;
    fixture.ecrit(rangs);
}

// The desktop's notices, as the print command leaves them.
class SystemeAvis : public Systeme
{
public:
    // Title and text are joined with a bar so that one string comparison checks both, and the
    // length of the list gives the number of notices.
    void notifie(const QString& titre, const QString& texte) override { avis.append(titre + "|" + texte); }
    QStringList avis;
};

} // namespace

// The doctor prints a prescription in three copies from the prescription
// window's button; on this first print of the run he picks "PDF" in the
// printer choice and ticks "Ne plus montrer".
TEST(ImpressionPdf, TroisCopiesLaMarqueSurLesPages2Et3EtUneLigneDeJournal)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext absent";

    FixtureEntete fixture;
    enteteDocteurA(fixture);
    Programme& p = fixture.programme;
    // The name ends up in the journal's file name, "Journal_Docteur A.log", which is read back
    // near the end of the test.
    p.NomDocteur = QStringLiteral("Docteur A");
    // The drug base the start-up leaves without the helper library.
    p.BasePharmacie.TypeBase = QStringLiteral("BIP");
    p.Options.JournalActif = 1;
    // A fixed day keeps the first field of the journal line, 15/03/2024, independent of the day
    // the test runs.
    p.Aujourdhui = [] { return QDate(2024, 3, 15); };
    p.PatientCourant.NomAffichePatient = QStringLiteral("Mme  MARTIN  Claire");
    // This name, without the title, is the one expected in the journal line; its two blanks are
    // kept there, while the blanks inside the drug names are removed.
    p.PatientCourant.NomSeulPatient = QStringLiteral("MARTIN  Claire");
    p.PatientCourant.NaissancePatient = QStringLiteral("02/11/1950");
    p.PatientCourant.ModePatient = 1;
    // The accented letters of this name check the journal's encoding: É must be the byte C9 and é
    // the byte E9. The posology is not expected in the journal at all.
    ajoute(p, QStringLiteral("PARACÉTAMOL 500 mg gélule"), QStringLiteral("1 gélule 3 fois par jour"));
    ajoute(p, QStringLiteral("AMOXICILLINE 1 g"), QStringLiteral("1 comprimé matin et soir pendant 7 jours"));
    // This is what asks for the three copies: NbCopies is expected to be 3 after the print, and
    // the PDF to hold three pages.
    p.OrdonnanceEnCours.ChkTri = true;

    SystemeAvis systeme;
    // Set before the print so that its notice lands in the list instead of on the desktop.
    p.Systeme = &systeme;
    FrmOrdo* ordo = p.fenetre<FrmOrdo>();
    const QString pdf = fixture.dossier.fichier(QStringLiteral("ordonnance.pdf"));
    // Fixes the output file in the temporary folder beforehand; dernierPdf must give back this
    // same path once the job is done.
    ordo->imprimantes().setFichierPdf(pdf);
    ordo->show();

    // Counts how often the printer choice was answered, so the test can tell that the first print
    // asked once and the second did not ask.
    int choixVus = 0;
    // Runs while the print click is still in progress, inside the event loop of the modal options
    // window. It plays the doctor: it checks that the window is open on the printers' tab, picks
    // the printer, ticks the box and confirms, which lets the print go on.
    const auto choixImprimante = [&] {
        // The window must already have been opened by the print, so it is looked up in the
        // registry and a null result fails the check.
        FrmOptions* options = p.registre().existante<FrmOptions>();
        ASSERT_NE(options, nullptr);
        ++choixVus;
        EXPECT_TRUE(options->estModaleOuverte());
        EXPECT_EQ(options->OngletCourant(), FrmOptions::OngletImprimantes);
        EXPECT_TRUE(options->CmdAnnule[2]->isHidden());
        ASSERT_TRUE(options->Chkimp->isVisible());
        // The entry is found by its text because its position depends on the printers of the
        // machine. Were it absent, findText would give -1, nothing would be selected and the check
        // on NomImprimante would fail.
        options->CboPrint->setCurrentIndex(options->CboPrint->findText(QStringLiteral("PDF")));
        QTest::mouseClick(options->Chkimp, Qt::LeftButton);
        QTest::mouseClick(options->CmdOK[2], Qt::LeftButton);
    };
    // Armed before the click, since the click does not return until the modal window is closed;
    // the timer then fires from that window's own event loop.
    QTimer::singleShot(0, choixImprimante);
    QTest::mouseClick(ordo->CmdImprime[0], Qt::LeftButton);

    EXPECT_EQ(choixVus, 1);
    EXPECT_EQ(p.Options.NomImprimante, QStringLiteral("PDF"));
    // The later certificate tests set this same value, along with NomImprimante, to print without
    // anyone there to answer a choice window.
    EXPECT_EQ(p.EtatImpression.EtatChoixImprimante, 2);
    EXPECT_EQ(p.EtatImpression.NbCopies, 3);
    ASSERT_EQ(ordo->imprimantes().dernierPdf(), pdf);
    // The tray says where the job went: one notice for the three copies.
    EXPECT_EQ(systeme.avis, QStringList{"Kelvora|Ordonnance enregistrée dans le fichier PDF :\n" + pdf});

    const QStringList pages = pagesLues(pdftotext, pdf);
    // Stops here on a wrong count, since the loop below reads pages 0 to 2; the failure message
    // shows the text of every page read.
    ASSERT_EQ(pages.size(), 3) << pages.join("\n----\n").toStdString();
    for (int i = 0; i < 3; ++i) {
        const QString& page = pages.at(i);
        // The comparison works both ways: page 1 must not carry the mark, pages 2 and 3 must.
        EXPECT_EQ(page.contains(QStringLiteral("DUPLICATA")), i > 0) << "page " << i + 1;
        // The header holds two blanks between name and trade; the layout mode may give back two or
        // one, so both spellings are accepted.
        EXPECT_TRUE(page.contains(QStringLiteral("Docteur A  Médecin généraliste")) ||
                    page.contains(QStringLiteral("Docteur A Médecin généraliste")))
            << "page " << i + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("MARTIN"))) << "page " << i + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("AMOXICILLINE 1 g"))) << "page " << i + 1;
    }

    // One job, one line: Windows-1252, CR LF, blanks of the lines removed.
    EXPECT_EQ(
        DossierTemporaire::lit(p.Chemins.RepMedecin + QStringLiteral("/Journal_Docteur A.log")),
        QByteArray("15/03/2024*MARTIN  Claire*02/11/1950*PARAC\xC9TAMOL500mgg\xE9lule*AMOXICILLINE1g\r\n"));

    // The second print (the other tool bar's button) asks nothing and goes to
    // the same printer.
    ordo->CmdImprime_Click(1);
    // No timer is armed for this print: a choice window opened now would have nobody to answer it.
    EXPECT_EQ(choixVus, 1);
    // The path is the same as before, so three pages and not six means the job did not append to
    // the earlier file.
    EXPECT_EQ(pagesLues(pdftotext, pdf).size(), 3);
}

// A certificate from the prescription window's button, to "PDF": the header,
// the text with its macros replaced and the address as a block, the footer;
// one page, no mark.
TEST(ImpressionPdf, UnCertificatImprimeEtRelu)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext absent";

    FixtureEntete fixture;
    enteteDocteurA(fixture, QStringLiteral("Cabinet ouvert du lundi au vendredi"));
    Programme& p = fixture.programme;
    // The certificate is read from the Certificats folder under this path, where Tmp.txt is
    // written a few lines below.
    p.Chemins.RepDonnees = fixture.dossier.chemin();
    p.EtatImpression.EtatChoixImprimante = 2;
    p.Options.NomImprimante = QStringLiteral("PDF");
    // A duplicate is asked for on purpose: the certificate must still come out as one page without
    // the mark.
    p.OrdonnanceEnCours.ChkDup = true;
    p.PatientCourant.NomAffichePatient = QStringLiteral("Mme  MARTIN  Claire");
    p.PatientCourant.NaissancePatient = QStringLiteral("02/11/1950");
    // The line break inside the address is what makes it a block: the first line takes the place
    // of <AD> in the sentence, and "69003 LYON" is expected on a line of its own below.
    p.PatientCourant.AdressePatient = QStringLiteral("12 rue des Lilas\r\n69003 LYON");
    p.DocumentCourant.DateOrdonnance = QStringLiteral("15/03/2024");
    // The value the editor leaves after "Ecrire", as the ALD test below checks; setting it here
    // replaces a pass through the editor.
    p.DocumentCourant.EtatDocument = 1;
    // <DR> is replaced by this name; NomDocteur is not set in this test.
    p.NomSignature = QStringLiteral("Docteur A");
    // Written in Windows-1252, the encoding in which the editor itself hands a certificate over.
    // The text uses six macros: <DR>, <N>, <DN>, <AD>, <DJ> and <EL>.
    fixture.dossier.ecrit(QStringLiteral("Certificats/Tmp.txt"),
                          Texte::versWindows1252(
                              QStringLiteral("Je soussigné <DR>, certifie avoir examiné <N>, née le <DN>,\r\n"
                                             "demeurant <AD>, ce jour.\r\n\r\nFait le <DJ>. <EL>\r\n")));

    FrmOrdo* ordo = p.fenetre<FrmOrdo>();
    const QString pdf = fixture.dossier.fichier(QStringLiteral("certificat.pdf"));
    ordo->imprimantes().setFichierPdf(pdf);
    ordo->CmdImprime_Click(0);
    ASSERT_EQ(ordo->imprimantes().dernierPdf(), pdf);

    const QStringList pages = pagesLues(pdftotext, pdf);
    ASSERT_EQ(pages.size(), 1) << pages.join("\n----\n").toStdString();
    // Runs of blanks become one, so neither the layout's gaps nor the two blanks in "Mme  MARTIN
    // Claire" get in the way of the comparison.
    const QString page = QString(pages.first()).replace(QRegularExpression(QStringLiteral(" +")), " ");
    // The order matters as much as the words: header first, then the certificate from top to
    // bottom, the footer last.
    verifieDansLOrdre(page, {
                                "Docteur A Médecin généraliste",
                                "Je soussigné Docteur A, certifie avoir examiné Mme MARTIN Claire, née le "
                                "02/11/1950,",
                                "demeurant 12 rue des Lilas ce jour.",
                                "69003 LYON",
                                "Fait le 15/03/2024. (Signature électronique)",
                                "Cabinet ouvert du lundi au vendredi",
                            });
    // The text holds "<" only as the start of a macro, so one left on the page means a macro was
    // not replaced.
    EXPECT_FALSE(page.contains(QLatin1Char('<'))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("DUPLICATA")));
}

// The doctor writes an ALD certificate from a template in the editor; the
// page shows it and the print on "PDF" reads back as one page, without the
// copy mark and without a journal line.
TEST(ImpressionPdf, UnCertificatALDEcritDansLEditeurPuisImprime)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext absent";

    FixtureEntete fixture;
    enteteDocteurA(fixture);
    Programme& p = fixture.programme;
    p.Chemins.RepDonnees = fixture.dossier.chemin();
    p.NomDocteur = QStringLiteral("Docteur A");
    // The journal is switched on so that its absence at the end says something: with the option
    // off, no file would prove nothing about certificates.
    p.Options.JournalActif = 1;
    p.EtatImpression.EtatChoixImprimante = 2;
    p.Options.NomImprimante = QStringLiteral("PDF");
    p.OrdonnanceEnCours.ChkDup = true;
    p.PatientCourant.NomAffichePatient = QStringLiteral("M. DURAND Paul");
    p.DocumentCourant.DateOrdonnance = QStringLiteral("15/03/2024");
    FrmOrdo::branchePage(p);

    FrmCertif* f = p.fenetre<FrmCertif>();
    f->ChkALD->setChecked(true);
    // The box is ticked first, then its handler is called directly, so the handler finds the
    // ticked state when it fills in the ALD text.
    f->ChkALD_Click();
    QString texte = f->texte();
    // The two characters skipped are the first CR LF of the blank line, so the words go onto the
    // empty line itself: "X\r\n\r\nY" becomes "X\r\nInsuline <N>\r\nY".
    texte.insert(texte.indexOf(QStringLiteral("\r\n\r\n")) + 2, QStringLiteral("Insuline <N>"));
    f->setTexte(texte + QStringLiteral("Paracetamol*"));
    f->CmdEcrire_Click();
    // Checked before printing, since this state tells the print below that the current document is
    // a certificate.
    EXPECT_EQ(p.DocumentCourant.EtatDocument, 1);

    FrmOrdo* ordo = p.fenetre<FrmOrdo>();
    const QString pdf = fixture.dossier.fichier(QStringLiteral("ald.pdf"));
    ordo->imprimantes().setFichierPdf(pdf);
    ordo->CmdImprime_Click(0);
    ASSERT_EQ(ordo->imprimantes().dernierPdf(), pdf);

    const QStringList pages = pagesLues(pdftotext, pdf);
    ASSERT_EQ(pages.size(), 1) << pages.join("\n----\n").toStdString();
    const QString page = QString(pages.first()).replace(QRegularExpression(QStringLiteral(" +")), " ");
    // The template writes these headings with stars, as in "AFFECTION* EXONERANTE*"; a star left
    // on the page would break the match, so this also shows they are not printed.
    verifieDansLOrdre(page, {
                                "Docteur A Médecin généraliste",
                                "Prescriptions relatives au traitement de l'affection de longue durée",
                                "AFFECTION EXONERANTE",
                                "Insuline M. DURAND Paul",
                                "Prescriptions SANS RAPPORT avec l'affection de longue durée",
                                "MALADIES INTERCURRENTES",
                                "Paracetamol",
                            });
    EXPECT_FALSE(page.contains(QStringLiteral("DUPLICATA")));
    // The name is the one the prescription test finds its journal under, built from RepMedecin and
    // NomDocteur.
    EXPECT_FALSE(QFile::exists(p.Chemins.RepMedecin + QStringLiteral("/Journal_Docteur A.log")));
}

// A mark of two lines typed in the options window ("*" between them) is
// stored with a line feed and printed on two lines on the copies.
TEST(ImpressionPdf, LaMarqueTapeeSurDeuxLignesSImprimeSurDeuxLignes)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext absent";
    FixtureEntete fixture;
    enteteDocteurA(fixture);
    Programme& p = fixture.programme;
    p.BasePharmacie.TypeBase = QStringLiteral("BIP");
    p.Options.NomImprimante = QStringLiteral("PDF");
    ajoute(p, QStringLiteral("AMOXICILLINE 1 g"), QStringLiteral("1 comprimé matin et soir"));
    p.OrdonnanceEnCours.ChkDup = true;
    FrmOptions* options = p.fenetre<FrmOptions>();
    // The answer is queued before the handler runs, because the handler asks for the text at once
    // and needs the reply ready.
    fixture.dialogues.attendSaisie(QStringLiteral("DUPLI*CATA"));
    options->CmdTexte_Click();
    options->CmdOK_Click(6);
    // The star typed by the doctor has become a line feed, so "DUPLI*CATA" is kept as two lines.
    EXPECT_EQ(p.Dupli.TexteDupli, QStringLiteral("DUPLI\nCATA"));

    SystemeAvis systeme;
    p.Systeme = &systeme;
    p.EtatImpression.EtatChoixImprimante = 1;
    FrmOrdo* ordo = p.fenetre<FrmOrdo>();
    const QString pdf = fixture.dossier.fichier(QStringLiteral("ordonnance.pdf"));
    ordo->imprimantes().setFichierPdf(pdf);
    ordo->show();
    ordo->CmdImprime_Click(0);
    const QStringList pages = pagesLues(pdftotext, pdf);
    // At least one copy is required, otherwise the loop below would run zero times and the test
    // would pass without checking a mark.
    ASSERT_GE(pages.size(), 2);
    // Starts at the second page: the first one is the original.
    for (int i = 1; i < pages.size(); ++i) {
        QStringList lignes;
        // The layout mode indents the mark to its place on the page, so each line is trimmed
        // before whole lines are compared.
        for (const QString& l : pages.at(i).split('\n'))
            lignes << l.trimmed();
        // The search compares complete lines, so a mark printed in one piece as "DUPLICATA" would
        // not be found here.
        const int haut = lignes.indexOf(QStringLiteral("DUPLI"));
        ASSERT_GE(haut, 0) << pages.at(i).toStdString();
        // value() gives an empty string when "DUPLI" is the last line, so a missing second line
        // fails the comparison instead of reading past the list.
        EXPECT_EQ(lignes.value(haut + 1), QStringLiteral("CATA")) << pages.at(i).toStdString();
    }
}
