/*
 * Checks the doctor's header on its two real outputs, the PDF printer and the main window. Both
 * tests write the same rows to a fixture database and let the program read them back. The PDF is
 * turned into text to check which lines appear and in which order, while the window is checked by
 * reading pixels of its image.
 */
#include "app/FrmDepart.h"
#include "platform/Imprimantes.h"
#include "platform/TravailImpression.h"
#include "render/ImprimeEntete.h"
#include "tests/render/FixtureEntete.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A doctor's header as the editor writes it: practitioner rows 10-21,
// address rows 0-9 with the phone and fax on one line, footer and signature.
QList<RangEntete> enteteComplet()
{
    QList<RangEntete> r = FixtureEntete::rangsLibres();
    r[0].texte = QStringLiteral("12 rue des Lilas");
    r[1].texte = QStringLiteral("75011 PARIS");
    // The final star and dollar are marks, not text: neither comes out in the PDF, where phone and
    // fax share one line. The indent of 90 on the next row keeps the fax clear of the phone
    // number.
    r[5].texte = QStringLiteral("Tel. 01 23 45 67 89 *");
    r[6].texte = QStringLiteral("Fax 01 98 76 54 32$");
    r[6].retrait = 90;
    r[10].texte = QStringLiteral("Docteur Jean MARTIN");
    r[10].taille = 14;
    r[10].gras = true;
    r[11].texte = QStringLiteral("Medecine generale");
    r[12].texte = QStringLiteral("RPPS 10001234567");
    r[22].texte = QStringLiteral("Pied de page");
    r[23].texte = QStringLiteral("Dr MARTIN");
    return r;
}

// Counts pixels with a grey level under 100, which the pale gradient never reaches, so what is
// counted is text. QRect's right and bottom are the last pixels inside, hence the inclusive loops;
// the zone has to lie within the image.
int pixelsSombres(const QImage& image, const QRect& zone)
{
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++n;
    return n;
}

} // namespace

TEST(EnteteAffichee, EnTeteImprimeSurLImprimantePdfDansLOrdreDesBlocs)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext absent";
    // Order 0 puts the address above the practitioner, order 1 the reverse.
    for (const int ordre : {0, 1}) {
        SCOPED_TRACE(ordre);
        FixtureEntete f;
        ASSERT_TRUE(f.ecrit(enteteComplet()));
        f.programme.Options.OrdreEntete = ordre;
        Imprimantes imprimantes;
        ASSERT_TRUE(imprimantes.choisit(QStringLiteral("PDF")));
        imprimantes.setFichierPdf(f.dossier.fichier(QStringLiteral("entete.pdf")));
        TravailImpression imprimante(imprimantes);
        ImprimeEntete(f.programme, imprimante);
        QString erreur;
        // The job has to be ended before the PDF is read.
        ASSERT_TRUE(imprimante.EndDoc(&erreur)) << erreur.toStdString();

        QProcess lecture;
        // "-layout" keeps texts of the same height on one line, which the phone and fax check
        // needs; the last "-" sends the result to standard output.
        lecture.start(pdftotext, {QStringLiteral("-layout"), imprimantes.dernierPdf(), QStringLiteral("-")});
        ASSERT_TRUE(lecture.waitForFinished(20000));
        const QString texte = QString::fromUtf8(lecture.readAllStandardOutput());
        QStringList lignes;
        for (const QString& l : texte.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                lignes << l.simplified();
        const QStringList adresse = {QStringLiteral("12 rue des Lilas"), QStringLiteral("75011 PARIS"),
                                     QStringLiteral("Tel. 01 23 45 67 89 Fax 01 98 76 54 32")};
        const QStringList praticien = {QStringLiteral("Docteur Jean MARTIN"),
                                       QStringLiteral("Medecine generale"),
                                       QStringLiteral("RPPS 10001234567")};
        const QStringList attendues = ordre == 0 ? adresse + praticien : praticien + adresse;
        // Equality of the whole list also shows that the footer and signature rows are not printed
        // as part of the header.
        EXPECT_EQ(lignes, attendues) << texte.toStdString();
    }
}

TEST(EnteteAffichee, LaFenetrePrincipalePeintLeDegradeEtLEnteteDuMedecin)
{
    FixtureEntete f;
    ASSERT_TRUE(f.ecrit(enteteComplet()));
    FrmDepart* depart = f.programme.fenetre<FrmDepart>();
    depart->show();
    // Lets the pending show and paint events run before the image is read.
    QApplication::processEvents();
    const QImage image = depart->cible().image();
    // Fatal on a mismatch, because the fixed pixel coordinates below hold for this size alone.
    ASSERT_EQ(image.size(), QSize(577, 364));

    // White to light blue down the whole window, no black band above or below.
    EXPECT_EQ(image.pixelColor(300, 5), image.pixelColor(300, 15));
    EXPECT_EQ(image.pixelColor(300, 360), image.pixelColor(300, 364 - 18));
    // Column 570 is near the right edge, away from the header's text, so it shows the bare
    // gradient.
    EXPECT_GE(image.pixelColor(570, 16).red(), 250);
    EXPECT_EQ(image.pixelColor(570, 340), QColor(222, 235, 250));
    // The header's text from 1200 twips (80 pixels) down, right of 400 twips.
    EXPECT_GT(pixelsSombres(image, QRect(27, 80, 300, 150)), 200);
    // Rows 16 to 75 across the full width: no text may start above the header's place.
    EXPECT_EQ(pixelsSombres(image, QRect(0, 16, 577, 60)), 0);

    // No doctor: the gradient alone.
    f.programme.Chemins.RepMedecin.clear();
    // Redraws over a window that already shows a header, so this also checks that the old text is
    // erased.
    depart->afficheEntete();
    EXPECT_EQ(pixelsSombres(depart->cible().image(), QRect(27, 80, 300, 150)), 0);
}

// Not run by the suite: shows the main window with a header for a few
// seconds, for a look or a screenshot on a real display.
TEST(EnteteAffichee, DISABLED_MontreLaFenetrePrincipaleAvecUnEntete)
{
    FixtureEntete f;
    ASSERT_TRUE(f.ecrit(enteteComplet()));
    FrmDepart* depart = f.programme.fenetre<FrmDepart>();
    depart->show();
    // Keeps the event loop running for 8 seconds, so the window stays painted and responsive,
    // which a plain sleep would not do.
    QTest::qWait(8000);
}
