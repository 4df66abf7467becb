// Header rows that a damaged or hostile database holds: characters no font
// shows, indents and sizes beyond any page. The header is drawn, and painted
// as the screen and the paper paint it, without failing.

#include "platform/CibleEnregistrement.h"
#include "platform/Polices.h"
#include "render/ImprimeEntete.h"
#include "tests/render/FixtureEntete.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Paints every recorded call on an image of the page, one pixel a millimetre.
QImage peint(const CibleEnregistrement& cible)
{
    QImage image(210, 297, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; the white fill is also what aDeLEncre compares against.
    image.fill(Qt::white);
    QPainter peintre(&image);
    for (const OperationDessin& op : cible.operations())
        peintOperation(peintre, op, 1.0);
    return image;
}

// One pixel that differs at all from pure white is enough, so the pale edges of smoothed letters
// count as ink.
bool aDeLEncre(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

// Sets one field of the row numbered `numero` to a value no editor writes.
void endommage(FixtureEntete& f, int numero, int champ, const QVariant& valeur)
{
    // Changes the stored row directly in the table, after the fixture has written it, so the
    // drawing reads the odd value from the database like any other.
    BaseDonnees& b = f.programme.BaseOrdo;
    // A failed ASSERT leaves this helper but not the test that called it; the failure is still
    // reported.
    ASSERT_TRUE(b.lieTable(QStringLiteral("Entete")));
    for (b.premier(); !b.finDesLignes(); b.suivant())
        if (b.champ(0).toInt() == numero) {
            // The order matters: open the row for editing, set the field, then save. The && stops
            // at the first step that fails.
            ASSERT_TRUE(b.modifie() && b.ecritChamp(champ, valeur) && b.enregistre());
            return;
        }
    // Without this, a wrong row number would let a case pass on an undamaged header.
    FAIL() << "no row " << numero;
}

} // namespace

TEST(EnteteEndommagee, TexteSansGlyphePeintSansPlanterEtLeResteSeVoit)
{
    const QList<QString> textes = {
        QStringLiteral("\fDR MARTIN"),
        QStringLiteral("\u00AD") + QString::fromUtf8("\xF0\x9F\x98\x80"), // soft hyphen, emoji
        QStringLiteral("\u00AD\uFFFD"),                                   // soft hyphen, an invalid byte
        QStringLiteral("\u00AD\u0081 Tel."),
        QStringLiteral("\f"),
    };
    for (const QString& texte : textes) {
        for (const bool souligne : {true, false}) {
            // The texts hold characters that do not display, so a failure names them by the
            // hexadecimal form of their UTF-8 bytes.
            SCOPED_TRACE(texte.toUtf8().toHex().toStdString() + (souligne ? " souligné" : ""));
            PoliceDessin police;
            police.souligne = souligne;
            QImage appareil(10, 10, QImage::Format_ARGB32_Premultiplied);
            // A text may give no run at all, but a run that is returned must hold at least one
            // glyph. Underlined and plain fonts are both tried.
            for (const QGlyphRun& r : Polices::glyphes(police, texte, &appareil))
                EXPECT_FALSE(r.glyphIndexes().isEmpty());

            CibleEnregistrement cible(QSizeF(210, 297), 1.0, CibleEnregistrement::Mesure::Polices);
            cible.setFontUnderline(souligne);
            cible.setFontSize(20);
            cible.setCurrentX(10);
            cible.setCurrentY(10);
            cible.Print(texte);
            const QImage image = peint(cible);
            // M and T pick out the two texts with ordinary letters. The others need only be
            // painted without failing, since whether they leave ink depends on the installed
            // fonts.
            if (texte.contains(QLatin1Char('M')) || texte.contains(QLatin1Char('T'))) {
                EXPECT_TRUE(aDeLEncre(image)) << "the letters the font has are drawn";
            }
        }
    }
}

TEST(EnteteEndommagee, RetraitEtTailleHorsDeToutePageRestentSurDesNombresTenables)
{
    struct Cas
    {
        const char* nom;
        int champ;
        QVariant valeur;
    };
    // 3.5e38 is a finite double but lies just above the largest single-precision float, about
    // 3.4e38, so it tests the narrowing to float as well as the size itself. Field 7 is the indent
    // and field 3 the font size.
    const QList<Cas> cas = {
        {"retrait immense", 7, 3.5e38},
        {"retrait immense négatif", 7, -3.5e38},
        {"retrait infini", 7, std::numeric_limits<double>::infinity()},
        {"taille immense", 3, 3.5e38},
        {"taille infinie", 3, std::numeric_limits<double>::infinity()},
    };
    for (const Cas& c : cas) {
        // The same rows are drawn once for paper and once for the main window, as the target's
        // identity tells the drawing code which one it faces.
        for (const auto identite :
             {CibleEnregistrement::Identite::Imprimante, CibleEnregistrement::Identite::FenetrePrincipale}) {
            SCOPED_TRACE(std::string(c.nom) +
                         (identite == CibleEnregistrement::Identite::Imprimante ? " papier" : " fenêtre"));
            FixtureEntete f;
            QList<RangEntete> rangs = FixtureEntete::rangsLibres();
            rangs[2].texte = QStringLiteral("DR MARTIN");
            rangs[3].texte = QStringLiteral("Médecin généraliste");
            ASSERT_TRUE(f.ecrit(rangs));
            // Has to follow ecrit(), which creates the row. Row 3 is left intact to show that the
            // rows after a damaged one are still drawn.
            endommage(f, 2, c.champ, c.valeur);
            Options& o = f.programme.Options;
            // With a logo switched on, the image's position is checked against the limits too.
            o.LogoActif = 1;
            o.CoteLogo = 2;
            o.LargeurLogo = 30;
            o.HauteurLogo = 20;
            QImage logo(8, 4, QImage::Format_RGB32);
            logo.fill(Qt::red);
            f.programme.PctLogo = logo;

            // 25.4 / 600 is the size in millimetres of one dot at 600 dots per inch.
            CibleEnregistrement cible(QSizeF(210, 297), 25.4 / 600, CibleEnregistrement::Mesure::Polices);
            cible.setIdentite(identite);
            ImprimeEntete(f.programme, cible);
            for (const OperationDessin& op : cible.operations()) {
                // An image is judged by its rectangle; the other operations by their starting
                // point, wrapped in an empty rectangle so that the same checks serve both.
                const QRectF zone =
                    op.genre == OperationDessin::Image ? op.rectangle : QRectF(op.debut, QSizeF(0, 0));
                // A NaN fails this comparison as well, so it rejects every value that is not a
                // usable number.
                EXPECT_LE(std::abs(zone.left()), CibleDessin::LimiteMm) << op.texte.toStdString();
                EXPECT_LE(std::abs(zone.top()), CibleDessin::LimiteMm) << op.texte.toStdString();
                EXPECT_LE(op.police.taille, CibleDessin::TailleMaxPoints);
            }
            // The row that is not damaged still stands where it should.
            bool vu = false;
            for (const OperationDessin& op : cible.textes())
                vu = vu || op.texte == QStringLiteral("Médecin généraliste");
            EXPECT_TRUE(vu);
            // The image itself is not examined: the painter just has to get through these
            // coordinates and sizes.
            peint(cible);
        }
    }
}
