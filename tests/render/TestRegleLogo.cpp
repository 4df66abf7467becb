/*
 * Checks the drawing of the ruler and the loading, fitting and centring of the logo without a real
 * window. The ruler is drawn on a recording target whose operations are then read one by one; the
 * logo goes through AfficheLogo into an image control that remembers what it was given. A
 * successful load leaves its result in three places that must agree: the sizes in EtatLogo, the
 * picture in PctLogo and the preview. A failed load may touch only the preview.
 */
#include "app/Programme.h"
#include "platform/CibleEnregistrement.h"
#include "platform/ImageControle.h"
#include "render/AfficheLogo.h"
#include "render/DessineRegle.h"
#include "tests/render/TestCorpsOutils.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QRectF>

#include <gtest/gtest.h>

namespace {

// The options window's preview as AfficheLogo leaves it.
class ImageEssai : public ImageControle
{
public:
    void setPicture(const QImage& image) override
    {
        picture = image;
        ++affectations;
    }
    // The four numbers are kept as received, in twips like the box given to AfficheLogo, so they
    // can be compared with places worked out by hand.
    void Move(double gauche, double haut, double largeur, double hauteur) override
    {
        place = QRectF(gauche, haut, largeur, hauteur);
    }

    QImage picture;
    QRectF place;
    int affectations = 0;
};

// The fill is needed because a new QImage holds undefined pixels. The format can be chosen so that
// a very large picture takes one bit per pixel here.
QImage imageUnie(int largeur, int hauteur, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(largeur, hauteur, format);
    image.fill(Qt::blue);
    return image;
}

// A programme with its own folder, scripted dialogs and preview. The order of the members counts:
// p is built from d, and members are initialised in the order they are declared.
struct Logo
{
    DossierTemporaire t;
    DialoguesScriptes d;
    Programme p{d};
    ImageEssai img;

    QString enregistre(const QString& nom, const QImage& image)
    {
        const QString chemin = t.fichier(nom);
        // A fatal assertion cannot be used in a function that returns a value, so a failed save is
        // only reported and the path is still returned.
        EXPECT_TRUE(image.save(chemin)) << nom.toStdString();
        return chemin;
    }
    void affiche(const QString& chemin)
    {
        p.Options.CheminLogo = chemin;
        // The first two numbers are the area the logo is centred in, whose middle is (3907.5,
        // 1387.5); the next two are the box of 1815 × 2055 it has to fit.
        AfficheLogo(p, 7815, 2775, 1815, 2055, img);
    }
};

} // namespace

TEST(DessineRegle, TraitsEtNombresAuxPlacesDuCentimetre)
{
    CibleEnregistrement regle;
    regle.setScaleMode(CibleDessin::Millimetres);
    // The scale starts left of zero; the places checked below are in these millimetres, so it has
    // to be set before the ruler is drawn.
    regle.setScaleLeft(-30);
    // Whatever ink the box was left with, the ruler is black.
    regle.setForeColor(CibleDessin::rgb(200, 30, 30));
    DessineRegle(regle);

    QStringList traits, nombres;
    for (const OperationDessin& op : regle.textes()) {
        EXPECT_EQ(op.police.nom, QStringLiteral("Perpetua"));
        EXPECT_EQ(op.couleur, QColor(Qt::black)) << op.texte.toStdString();
        EXPECT_DOUBLE_EQ(op.debut.y(), 1) << op.texte.toStdString();
        const QString place = nombreCourt(op.debut.x());
        // The half-centimetre ticks are drawn as the character "|" in size 6, the numbers as text
        // in size 8, which is how the two are told apart.
        if (op.texte == QStringLiteral("|")) {
            EXPECT_EQ(op.police.taille, 6);
            traits.append(place);
        } else {
            EXPECT_EQ(op.police.taille, 8);
            nombres.append(op.texte + QLatin1Char('@') + place);
        }
    }
    // One tick every 10 mm from 5 to 215, halfway between the centimetres.
    EXPECT_EQ(traits.join(' '), QStringLiteral("5 15 25 35 45 55 65 75 85 95 105 115 125 135 145 155 165 175 "
                                               "185 195 205 215"));
    // Up to 9 a number n stands at 10 × n; from 10 on it starts 1 mm further left, so 10 is at 99
    // and 21 at 209.
    EXPECT_EQ(nombres, QStringList({" 1 @10",   " 2 @20",   " 3 @30",   " 4 @40",   " 5 @50",   " 6 @60",
                                    " 7 @70",   " 8 @80",   " 9 @90",   " 10 @99",  " 11 @109", " 12 @119",
                                    " 13 @129", " 14 @139", " 15 @149", " 16 @159", " 17 @169", " 18 @179",
                                    " 19 @189", " 20 @199", " 21 @209"}));
    // Drawn over what the box holds: nothing cleared.
    for (const OperationDessin& op : regle.operations())
        EXPECT_NE(op.genre, OperationDessin::Effacement);
}

TEST(AfficheLogo, AjustementDansLaBoiteDeLApercu)
{
    const struct
    {
        float largeur, hauteur, largeurAttendue, hauteurAttendue;
    } cas[] = {
        {1000, 1000, 1000, 1000},                             // smaller on both sides: its own size
        {1814, 2054, 1814, 2054}, {4000, 2000, 1815, 907.5f}, // ratio 2: 1815 / 2 is not above 2055
        {1000, 3000, 685, 2055},                              // ratio 1/3: 1815 × 3 is above 2055
        {1815, 100, 1815, 100},                               // as wide as the box: fitted, unchanged
        {100, 2055, 100, 2055},                               // as high as the box
        {3630, 4110, 1815, 2055},                             // twice the box
    };
    for (const auto& k : cas) {
        // A logo smaller than the box on both sides keeps its size. Otherwise it takes the full
        // width, unless the height that follows is above 2055, in which case it takes the full
        // height: 1000 × 3000 would be 5445 high, so it becomes 685 × 2055.
        const TailleLogo t = AjusteLogo(k.largeur, k.hauteur, 1815, 2055);
        EXPECT_FLOAT_EQ(t.largeur, k.largeurAttendue) << k.largeur << " x " << k.hauteur;
        EXPECT_FLOAT_EQ(t.hauteur, k.hauteurAttendue) << k.largeur << " x " << k.hauteur;
    }
}

// 15 twips to the pixel: 60 × 30 pixels are 900 × 450 twips, shown at their
// own size; 400 × 100 pixels (6000 × 1500) fill the box's width. Both are
// centred on (3907.5, 1387.5), and the header prints the same picture.
TEST(AfficheLogo, ChargeUneFoisPourLEnTeteEtCentreLApercu)
{
    // The state lists width and height in twips, their ratio, then width and height as shown. For
    // the second case the place is (7815 − 1815) / 2 = 3000 and (2775 − 453.75) / 2 = 1160.625.
    const struct
    {
        int largeur, hauteur;
        EtatLogo etat;
        QRectF place;
    } cas[] = {
        {60, 30, {900, 450, 2, 900, 450}, QRectF(3457.5, 1162.5, 900, 450)},
        {400, 100, {6000, 1500, 4, 1815, 453.75f}, QRectF(3000, 1160.625, 1815, 453.75)},
    };
    for (const auto& k : cas) {
        // A new programme for each case, so that nothing of the previous logo can make the next
        // check pass.
        Logo l;
        l.affiche(l.enregistre(QStringLiteral("logo.png"), imageUnie(k.largeur, k.hauteur)));
        EXPECT_EQ(l.p.EtatLogo, k.etat) << k.largeur;
        EXPECT_EQ(l.img.place, k.place) << k.largeur;
        EXPECT_EQ(l.p.PctLogo.size(), QSize(k.largeur, k.hauteur));
        // Copies of a QImage that share their pixels have the same cache key, so equal keys show
        // that the preview uses the picture already loaded for the header and not a second
        // decoding.
        EXPECT_EQ(l.img.picture.cacheKey(), l.p.PctLogo.cacheKey());
    }
}

// A logo that cannot be read empties the preview and changes nothing else:
// the header keeps its picture and the options keep their proportion.
TEST(AfficheLogo, UnFichierIllisibleVideLApercuSansToucherAuReste)
{
    Logo l;
    // A good logo is loaded first, so there is a picture and a state that a failed load could
    // wrongly replace.
    l.affiche(l.enregistre(QStringLiteral("ancien.png"), imageUnie(60, 30)));
    const EtatLogo avant = l.p.EtatLogo;
    const qint64 ancien = l.p.PctLogo.cacheKey();

    const QString vide = l.t.ecrit(QStringLiteral("vide.png"), QByteArray());
    const QString texte = l.t.ecrit(QStringLiteral("texte.jpg"), "Ceci n'est pas une image.\r\n");
    // Just the eight bytes of the PNG signature: the file looks like a PNG at its start but has no
    // picture behind it.
    const QString tronque = l.t.ecrit(QStringLiteral("tronque.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // Decoded whole, it would take 400 MB.
    const QString immense =
        l.enregistre(QStringLiteral("immense.png"), imageUnie(10000, 10000, QImage::Format_Mono));
    for (const QString& chemin :
         {QString(), l.t.fichier(QStringLiteral("absent.png")), vide, texte, tronque, immense}) {
        // The preview is filled again before each file; without this, the first failure would
        // leave it empty and the following cases would pass whatever they did.
        l.img.picture = imageUnie(2, 2);
        l.affiche(chemin);
        EXPECT_TRUE(l.img.picture.isNull()) << chemin.toStdString();
        EXPECT_EQ(l.p.PctLogo.cacheKey(), ancien) << chemin.toStdString();
        EXPECT_EQ(l.p.EtatLogo, avant) << chemin.toStdString();
    }
}

// The file is 8192 pixels wide, but the decoded image may have at most 4096. The size reported
// must stay the file's own, since the logo's size in twips comes from it.
TEST(AfficheLogo, UneGrandeImageSeDecodeReduiteEnGardantSaTaille)
{
    DossierTemporaire t;
    const QString chemin = t.fichier(QStringLiteral("bandeau.jpg"));
    ASSERT_TRUE(imageUnie(8192, 64).save(chemin));
    const std::optional<LogoCharge> logo = ChargeLogo(chemin);
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->pixels, QSize(8192, 64));
    EXPECT_LE(logo->image.width(), 4096);
    // 8192 / 64 is 128; halved, the image is 4096 × 32, the same ratio. The margin of 2 leaves
    // room for a height rounded to whole pixels.
    EXPECT_NEAR(double(logo->image.width()) / logo->image.height(), 128, 2);
}
