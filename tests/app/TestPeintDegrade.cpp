#include "app/PeintDegrade.h"
#include "platform/CibleImage.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Surface
{
    explicit Surface(QSize taille)
    {
        hote.resize(taille);
        cible = std::make_unique<CibleImage>(&hote);
        cible->setCouleurFond(Qt::black);
        cible->Cls();
    }
    QWidget hote;
    std::unique_ptr<CibleImage> cible;
};

} // namespace

// Which lines of pixels are painted, in which colours, on a real image.
TEST(PeintDegrade, LignesPeintesEtCouleursExtremes)
{
    struct Cas
    {
        const char* nom;
        QSize taille;
        int debut;
        int fin;
        int vertical;
        QColor depart;
        QColor arrivee;
        int premiere; // first painted line (row or column)
        int derniere; // last painted line inside the surface
        QColor couleurPremiere;
        QColor couleurDerniere;
    };
    const QList<Cas> cas = {
        // n = 184: the first line is one step past 100 (100.66), the last one
        // step past 222 (222.66), both taken down to a whole number.
        {"haut en bas", QSize(60, 200), 8, 8, 1, QColor(100, 100, 100), QColor(222, 235, 250), 8, 192,
         QColor(100, 100, 100), QColor(222, 235, 250)},
        // One step beyond 255 counts as 255.
        {"au-delà de 255", QSize(60, 40), 36, 1, 1, QColor(150, 150, 150), QColor(255, 255, 245), 36, 39,
         QColor(185, 185, 181), QColor(255, 255, 255)},
        {"gauche à droite", QSize(100, 30), 0, 0, 0, QColor(150, 120, 90), QColor(250, 220, 190), 0, 99,
         QColor(151, 121, 91), QColor(250, 220, 190)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Surface s(k.taille);
        PeintDegrade(*s.cible, k.depart.red(), k.depart.green(), k.depart.blue(), k.arrivee.red(),
                     k.arrivee.green(), k.arrivee.blue(), k.debut, k.fin, k.vertical);
        EXPECT_EQ(s.cible->ScaleMode(), CibleDessin::Twips);
        const QImage image = s.cible->image();
        const int longueur = k.vertical ? image.height() : image.width();
        const auto couleur = [&](int ligne, int travers) {
            return k.vertical ? image.pixelColor(travers, ligne) : image.pixelColor(ligne, travers);
        };
        const int travers = (k.vertical ? image.width() : image.height()) - 1;
        for (int t = 0; t < longueur; ++t) {
            const bool peinte = t >= k.premiere && t <= k.derniere;
            // Whole lines: both ends of the line bear the same colour.
            EXPECT_EQ(couleur(t, 0), couleur(t, travers)) << "ligne " << t;
            EXPECT_EQ(couleur(t, 0) != QColor(Qt::black), peinte) << "ligne " << t;
        }
        EXPECT_EQ(couleur(k.premiere, 0), k.couleurPremiere);
        EXPECT_EQ(couleur(k.derniere, 0), k.couleurDerniere);
    }
}

TEST(PeintDegrade, SansLigneAPeindreSeulLeCadreChange)
{
    // debut + fin not below the size: nothing is drawn, not even the span of 0.
    for (const auto& [debut, fin] : {std::pair{15, 15}, std::pair{20, 15}}) {
        Surface s(QSize(40, 30));
        s.cible->setScaleMode(CibleDessin::Millimetres);
        PeintDegrade(*s.cible, 255, 255, 255, 222, 235, 250, debut, fin, 1);
        EXPECT_EQ(s.cible->ScaleMode(), CibleDessin::Twips);
        const QImage image = s.cible->image();
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(image.pixelColor(0, y), QColor(Qt::black)) << y;
    }
}
