#include "app/Programme.h"
#include "catalogue/ItemPrescription.h"
#include "catalogue/LignesPrescription.h"
#include "platform/Imprimantes.h"
#include "prescription/BoiteDessin.h"
#include "prescription/FrmOrdo.h"
#include "render/ImprimePatient.h"
#include "render/ImprimePrescriptions.h"
#include "tests/render/FixtureEntete.h"
#include "tests/support/BoutonsVisibles.h"
#include "tests/support/Capture.h"
#include "tests/support/PageLue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Stores the line in both of its forms, the separate text and posology and the single composed
// item, so that they cannot disagree.
void ajoute(Programme& p, int zone, const QString& texte, const QString& posologie)
{
    p.OrdonnanceEnCours.ajouteLigne(zone, {texte, posologie},
                                    ItemPrescription::compose(texte, ItemPrescription::EspacesAjout, "1"));
}

// A walk-in-free patient and a two-zone prescription of eight lines, with
// titles, a blank line, a wrapped posology and word marks; its footer row.
void prescriptionDeuxZones(FixtureEntete& f)
{
    // Row 22 is the footer, which the screen test looks for in the last 10 mm of the page and the
    // PDF test expects as the last text.
    QList<RangEntete> rangs = FixtureEntete::rangsLibres();
    rangs[22].texte = QStringLiteral("Cabinet ouvert du lundi au vendredi - 01 23 45 67 89");
    rangs[22].taille = 8;
    f.ecrit(rangs);

    Programme& p = f.programme;
    p.Options.MedicamentsNumerotes = 1;
    p.Options.TotalMedicaments = 1;
    p.Options.SautsEntrePrescriptions = 1;
    p.PatientCourant.NomAffichePatient = QStringLiteral("Mme  MARTIN  Claire");
    p.PatientCourant.NomSeulPatient = QStringLiteral("MARTIN  Claire");
    p.PatientCourant.NaissancePatient = QStringLiteral("02/11/1950");
    p.PatientCourant.PoidsPatient = QStringLiteral("62");
    p.PatientCourant.ModePatient = 1;
    p.DocumentCourant.DateOrdonnance = QStringLiteral("15/03/2024");
    // Pins the age: born on 02/11/1950, the patient has not yet had the 2024 birthday on 15 March
    // and is 73.
    p.Aujourdhui = [] { return QDate(2024, 3, 15); };

    // Turns on the two-zone layout before lines are added to zones 1 and 2.
    basculeZones(p, true);
    // Text between two # signs is a title: it is printed without a number and not counted as a
    // medicine. Zone 1 thus holds five lines but three medicines, and zone 2 three lines but two
    // medicines.
    ajoute(p, 1, QStringLiteral("#Traitement de fond#"), QString());
    ajoute(p, 1, QStringLiteral("METFORMINE 1000 mg comprimé"),
           QStringLiteral(
               "1 comprimé matin et soir au milieu des repas, pendant trois mois, sans interruption "
               "sauf avis* contraire du médecin traitant, avec contrôle de la glycémie à jeun une fois par "
               "semaine"));
    ajoute(p, 1, QStringLiteral("RAMIPRIL 5 mg gélule"), QStringLiteral("1 gélule le matin$"));
    // A pair of # signs with nothing between them makes the blank line.
    ajoute(p, 1, QStringLiteral("##"), QString());
    ajoute(p, 1, QStringLiteral("ATORVASTATINE 20 mg"),
           QStringLiteral("1 comprimé le soir\r\nBilan lipidique dans 3 mois"));
    ajoute(p, 2, QStringLiteral("PARACETAMOL 500 mg gélule"),
           QStringLiteral("1 à 2 gélules si douleur, 6 par jour au plus"));
    ajoute(p, 2, QStringLiteral("#A renouveler 2 fois#"), QString());
    ajoute(p, 2, QStringLiteral("AMOXICILLINE 1 g"),
           QStringLiteral("1 comprimé matin, midi et soir pendant 7 jours£"));
}

// Looks for one pixel darker than mid-grey in the rows from ligneDe up to but not including
// ligneA. The range is clamped to the image, so a band wholly outside it gives false.
bool pixelSombre(const QImage& image, int ligneDe, int ligneA)
{
    for (int y = std::max(0, ligneDe); y < std::min(image.height(), ligneA); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// The patient block and the body printed on "PDF" into `fichier` of the
// fixture's folder, as pdftotext reads the page back (empty on failure).
QString imprimeEtRelit(FixtureEntete& fixture, const QString& pdftotext, const QString& fichier)
{
    Programme& p = fixture.programme;
    Imprimantes imprimantes;
    EXPECT_TRUE(imprimantes.choisit(QStringLiteral("PDF")));
    imprimantes.setFichierPdf(fixture.dossier.fichier(fichier));
    TravailImpression imprimante(imprimantes);
    ImprimePatient(p, imprimante);
    ImprimePrescriptions(p, imprimante);
    QString erreur;
    EXPECT_TRUE(imprimante.EndDoc(&erreur)) << erreur.toStdString();
    QProcess lecture;
    lecture.start(pdftotext, {QStringLiteral("-layout"), imprimantes.dernierPdf(), QStringLiteral("-")});
    EXPECT_TRUE(lecture.waitForFinished(20000));
    return QString::fromUtf8(lecture.readAllStandardOutput());
}

// The longest pack names of the whole drug catalogue, longest first: what
// the drug window makes a line's title of.
QStringList nomsLesPlusLongs(int nombre)
{
    const QString connexion = QStringLiteral("noms-du-catalogue");
    QStringList noms;
    {
        QSqlDatabase base = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connexion);
        base.setDatabaseName(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/CatalogueVidal.sqlite"));
        base.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (base.open()) {
            QSqlQuery requete(base);
            requete.prepare(QStringLiteral("SELECT nom FROM paquets ORDER BY length(nom) DESC, nom LIMIT ?"));
            requete.addBindValue(nombre);
            if (requete.exec())
                while (requete.next())
                    noms.append(requete.value(0).toString());
        }
    }
    QSqlDatabase::removeDatabase(connexion);
    return noms;
}

// Pixel rows of the page above `yMm` that hold ink right of `xMm`, other
// than the ALD rules (drawn from 10 to 200 mm).
QList<int> encreADroite(const QImage& image, double xMm, double yMm)
{
    const double pxMm = 1 / CibleImage::PixelMm;
    const auto sombre = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    QList<int> rangees;
    for (int y = 0; y < std::min(image.height(), int(yMm * pxMm)); ++y) {
        if (sombre(int(12 * pxMm), y) && sombre(int(198 * pxMm), y))
            continue;
        for (int x = int(std::ceil(xMm * pxMm)); x < image.width(); ++x)
            if (sombre(x, y)) {
                rangees.append(y);
                break;
            }
    }
    return rangees;
}

} // namespace

TEST(PctOrdo, PageA4DeHauteur297mmAuDefilementDeVsb)
{
    DialoguesScriptes dialogues;
    Programme p(dialogues);
    FrmOrdo* f = p.fenetre<FrmOrdo>();
    EXPECT_FALSE(f->Vsb->isVisible());
    // At the size given here, not maximised as the program opens it.
    f->setPlacement(Fenetre::Placement::Libre);
    f->resize(900, 600);
    f->show();
    f->Form_Activate();
    QApplication::processEvents();

    EXPECT_NEAR(f->PctOrdo->height() * CibleImage::PixelMm, 297, 0.2);
    // As wide as the client area.
    EXPECT_EQ(f->PctOrdo->width(), f->width());
    verifieBoutonsVisibles(f, 22);
    f->PctOrdo->cible().setScaleMode(CibleDessin::Millimetres);
    EXPECT_NEAR(f->PctOrdo->cible().ScaleHeight(), 297, 0.2);
    ASSERT_TRUE(f->Vsb->isVisible());
    EXPECT_GT(f->Vsb->maximum(), 0);

    // The scroll bar counts millimetres.
    ASSERT_GE(f->Vsb->maximum(), 50);
    f->Vsb->setValue(50);
    EXPECT_EQ(f->PctOrdo->y(), -FrmOrdo::enPixels(50));
    f->remonte();
    EXPECT_EQ(f->Vsb->value(), 0);
    EXPECT_EQ(f->PctOrdo->y(), 0);
}

// The page as the doctor sees it. Set KELVORA_CAPTURE to a number of
// seconds to keep the window on screen that long (for a screenshot).
TEST(PctOrdo, OrdonnanceDeuxZonesDessineeSurLaPage)
{
    FixtureEntete fixture;
    prescriptionDeuxZones(fixture);
    Programme& p = fixture.programme;
    FrmOrdo::branchePage(p);
    FrmOrdo* f = p.fenetre<FrmOrdo>();
    f->resize(900, 860);
    f->show();
    f->Form_Activate();

    CreeOrdonnance(p);
    EXPECT_EQ(p.OrdonnanceEnCours.NbMedZone1, 3);
    EXPECT_EQ(p.OrdonnanceEnCours.NbMedZone2, 2);

    const QImage& image = f->PctOrdo->cible().image();
    const double pxMm = 1 / CibleImage::PixelMm;
    // Patient block from 24 mm, body from 50 mm, the footer near the bottom.
    EXPECT_TRUE(pixelSombre(image, int(24 * pxMm), int(30 * pxMm)));
    EXPECT_FALSE(pixelSombre(image, int(5 * pxMm), int(20 * pxMm)));
    EXPECT_TRUE(pixelSombre(image, int(50 * pxMm), int(52 * pxMm)));
    EXPECT_TRUE(pixelSombre(image, int(287 * pxMm), int(297 * pxMm)));
    EXPECT_EQ(p.LigneJournal.count(QLatin1Char('*')), 3 + 7);

    laissePourCapture(f);
}

TEST(PctOrdo, OrdonnanceDeuxZonesImprimeeEnPdfEtRelue)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext absent";
    FixtureEntete fixture;
    prescriptionDeuxZones(fixture);
    Programme& p = fixture.programme;
    p.OrdonnanceEnCours.NbMedZone1 = compteMedicaments(p, 1);
    p.OrdonnanceEnCours.NbMedZone2 = compteMedicaments(p, 2);

    // The reader gives runs of blanks as one blank.
    const QString page = imprimeEtRelit(fixture, pdftotext, QStringLiteral("ordonnance.pdf"))
                             .replace(QRegularExpression(QStringLiteral(" +")), " ");

    // In reading order, one after the other.
    const QStringList attendus = {
        "Mme  MARTIN  Claire",
        "né(e) le 02/11/1950   (73 ans)",
        "62 kg",
        "vendredi  15  mars  2024",
        "Prescriptions relatives au traitement de l'affection de longue durée",
        "(AFFECTION EXONERANTE)",
        "Traitement de fond",
        "1- METFORMINE 1000 mg comprimé",
        "1 comprimé matin et soir",
        "une fois par semaine",
        "2- RAMIPRIL 5 mg gélule",
        "3- ATORVASTATINE 20 mg",
        "Bilan lipidique dans 3 mois",
        "Prescriptions SANS RAPPORT avec l'affection de longue durée",
        "(MALADIES INTERCURRENTES)",
        "4- PARACETAMOL 500 mg gélule",
        "A renouveler 2 fois",
        "5- AMOXICILLINE 1 g",
        "Nombre de médicaments prescrits :",
        "Cabinet ouvert du lundi au vendredi",
    };
    QStringList simplifies;
    for (const QString& texte : attendus)
        simplifies.append(texte.simplified());
    verifieDansLOrdre(page, simplifies);
    // The long posology wraps within the line length.
    for (const QString& ligne : page.split(QLatin1Char('\n'))) {
        if (ligne.contains(QStringLiteral("une fois par semaine"))) {
            EXPECT_FALSE(ligne.contains(QStringLiteral("1 comprimé matin et soir"))) << ligne.toStdString();
        }
    }
    // The marks are not printed; the total follows its label.
    EXPECT_FALSE(page.contains(QStringLiteral("avis*")));
    EXPECT_FALSE(page.contains(QStringLiteral("matin$")));
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("prescrits :\\s+5"))));
}

// The ten longest names of the catalogue, two a prescription, in two zones
// and in one: on the page preview every row ends within the line length,
// and on paper each name is read back whole, in order.
TEST(PctOrdo, LesNomsLesPlusLongsDuCatalogueSeReplientDansLaLigneEtSImprimentEntiers)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext absent";
    const QStringList noms = nomsLesPlusLongs(10);
    ASSERT_EQ(noms.size(), 10);
    ASSERT_GT(noms.constLast().size(), 300);

    FixtureEntete fixture;
    prescriptionDeuxZones(fixture);
    Programme& p = fixture.programme;
    FrmOrdo::branchePage(p);
    FrmOrdo* f = p.fenetre<FrmOrdo>();
    // Wider than the page, so that nothing the page shows is cut by the window.
    f->setPlacement(Fenetre::Placement::Libre);
    f->resize(FrmOrdo::enPixels(240), 860);
    f->show();
    f->Form_Activate();

    const Marges& m = p.Marges;
    const double finDeLigne = m.MargeGauchePrescriptions + m.LongueurLigne;
    const QString posologie = QStringLiteral("1 comprimé matin et soir pendant 7 jours");
    for (int k = 0; k < 5; ++k) {
        const bool ald = k % 2 == 0;
        const QString& premier = noms.at(2 * k);
        const QString& second = noms.at(2 * k + 1);
        EffaceOrdonnance(p);
        basculeZones(p, ald);
        ajoute(p, 1, premier, posologie);
        ajoute(p, ald ? 2 : 1, second, posologie);
        CreeOrdonnance(p);
        const QString cas = QStringLiteral("%1 : %2").arg(ald ? "ALD" : "une zone", premier);

        // Above the drug count, which ends 10 mm before the page's edge; half
        // a millimetre for the ink a glyph may put past its advance.
        const QImage& image = f->PctOrdo->cible().image();
        const double compte = p.HauteurPage - m.MargeBasse - 10;
        EXPECT_EQ(encreADroite(image, finDeLigne + 0.5, compte), QList<int>()) << cas.toStdString();
        // The rows do reach the end of the line.
        EXPECT_NE(encreADroite(image, finDeLigne - 15, compte), QList<int>()) << cas.toStdString();

        // Rows and the reader's own blanks aside, every character in its order.
        const QRegularExpression blancs(QStringLiteral("\\s+"));
        const QString page =
            imprimeEtRelit(fixture, pdftotext, QStringLiteral("noms-%1.pdf").arg(k)).remove(blancs);
        verifieDansLOrdre(page, {QString(premier).remove(blancs), QString(second).remove(blancs)});
    }
    laissePourCapture(f);
}
