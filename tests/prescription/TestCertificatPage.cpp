#include "app/Branchements.h"
#include "app/Programme.h"
#include "platform/Texte.h"
#include "prescription/BoiteDessin.h"
#include "prescription/FrmOrdo.h"
#include "tests/render/FixtureEntete.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

bool pixelSombre(const QImage& image, double deMm, double aMm)
{
    const double pxMm = 1 / CibleImage::PixelMm;
    for (int y = std::max(0, int(deMm * pxMm)); y < std::min(image.height(), int(aMm * pxMm)); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// Keeps the window on screen for ORDONNANCE_MONTRE_PAGE seconds (for a screenshot).
void montre(QWidget* fenetre)
{
    bool ok = false;
    const int secondes = qEnvironmentVariableIntValue("ORDONNANCE_MONTRE_PAGE", &ok);
    if (!ok || secondes <= 0)
        return;
    fenetre->activateWindow();
    QElapsedTimer montre;
    montre.start();
    while (montre.elapsed() < secondes * 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

// The doctor switch and the line-gap menus reach the prescription window
// through the hooks: the ruler above the page, the certificate on it.
TEST(CertificatPage, LaRegleEtLeCertificatSurLaPageParLesBranchements)
{
    FixtureEntete fixture;
    Programme& p = fixture.programme;
    p.Chemins.RepDonnees = fixture.dossier.chemin();
    p.Options.RegleVisible = 1;
    p.PatientCourant.NomAffichePatient = QStringLiteral("Mme  MARTIN  Claire");
    p.PatientCourant.AdressePatient = QStringLiteral("12 rue des Lilas\r\n69003 LYON");
    p.DocumentCourant.DateOrdonnance = QStringLiteral("15/03/2024");
    p.NomSignature = QStringLiteral("Docteur A");
    p.PoliceCertificat = {QStringLiteral("Times New Roman"), 12, 0, 0, 0};
    p.EtatCertificat.DecalageCertificat = 10;
    p.DocumentCourant.EtatDocument = 1;
    fixture.dossier.ecrit(
        QStringLiteral("Certificats/Tmp.txt"),
        Texte::versWindows1252(QStringLiteral(
            "CERTIFICAT M\u00c9DICAL*\r\n\r\nJe soussign\u00e9 <DR>, certifie avoir examin\u00e9 ce jour "
            "<N>* demeurant <AD>, et constat\u00e9 que son \u00e9tat de sant\u00e9 n\u00e9cessite un "
            "arr\u00eat de travail de sept jours.\r\n\r\nFait le <DJ>.\r\n<EL>\r\n")));
    brancheFenetres(p);
    FrmOrdo::branchePage(p);

    FrmOrdo* f = p.fenetre<FrmOrdo>();
    f->resize(900, 860);
    f->show();
    f->Form_Activate();
    QApplication::processEvents();
    // The activation draws the ruler, its left edge at the page's.
    ASSERT_TRUE(f->PctRegle->isVisible());
    EXPECT_EQ(f->PctRegle->x(), f->PctOrdo->mapTo(f, QPoint(0, 0)).x());
    EXPECT_TRUE(pixelSombre(f->PctRegle->cible().image(), 0, 4.5));

    p.DessineCertificat();
    const QImage& page = f->PctOrdo->cible().image();
    // On the page the text starts at half the prescription top margin,
    // 50 mm, and 20 + 10 mm from the left edge.
    EXPECT_FALSE(pixelSombre(page, 0, 49));
    EXPECT_TRUE(pixelSombre(page, 50, 56));
    const QImage bandeGauche = page.copy(0, 0, int(29 / CibleImage::PixelMm), page.height());
    EXPECT_FALSE(pixelSombre(bandeGauche, 0, 297));
    montre(f);

    // Ruler off: its box cleared and hidden; the page, beneath it, stays.
    const int hautPage = f->PctOrdo->mapTo(f, QPoint(0, 0)).y();
    p.MontreRegle(false);
    EXPECT_FALSE(f->PctRegle->isVisible());
    EXPECT_FALSE(pixelSombre(f->PctRegle->cible().image(), 0, 4.5));
    EXPECT_EQ(f->PctOrdo->mapTo(f, QPoint(0, 0)).y(), hautPage);

    // Without the hand-over file the page stays clear.
    ASSERT_TRUE(QFile::remove(fixture.dossier.fichier(QStringLiteral("Certificats/Tmp.txt"))));
    f->PctOrdo->cible().Cls();
    p.DessineCertificat();
    EXPECT_FALSE(pixelSombre(f->PctOrdo->cible().image(), 0, 297));
}
