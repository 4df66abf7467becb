#include "app/PeintDegrade.h"

#include "platform/CibleDessin.h"

#include <algorithm>
#include <cmath>

namespace {

int composante(float accumulateur)
{
    // The colour takes the whole part; one step beyond the end colour may
    // leave the 0..255 range.
    return std::clamp(static_cast<int>(std::floor(accumulateur)), 0, 255);
}

} // namespace

void PeintDegrade(CibleDessin& cible, int r1, int g1, int b1, int r2, int g2, int b2, int debut, int fin,
                  int vertical)
{
    cible.setDrawWidth(1);
    cible.setScaleMode(CibleDessin::Pixels);

    const int taille =
        static_cast<int>(std::nearbyint(vertical != 0 ? cible.ScaleHeight() : cible.ScaleWidth()));
    const int n = taille - debut - fin;
    if (n > 0) {
        const double pasR = static_cast<double>(r2 - r1) / n;
        const double pasG = static_cast<double>(g2 - g1) / n;
        const double pasB = static_cast<double>(b2 - b1) / n;
        float r = static_cast<float>(r1);
        float g = static_cast<float>(g1);
        float b = static_cast<float>(b1);
        const double largeur = cible.ScaleWidth();
        const double hauteur = cible.ScaleHeight();
        for (int t = debut; t <= taille - fin; ++t) {
            r = static_cast<float>(r + pasR);
            g = static_cast<float>(g + pasG);
            b = static_cast<float>(b + pasB);
            const qint32 couleur = CibleDessin::rgb(composante(r), composante(g), composante(b));
            if (vertical != 0)
                cible.Line(0, t, largeur, t, couleur);
            else
                cible.Line(t, 0, t, hauteur, couleur);
        }
    }
    cible.setScaleMode(CibleDessin::Twips);
}
