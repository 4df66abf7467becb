/*
 * Both public functions run the same routine and differ only in whether the margin lines are
 * filled. The target is switched to pixels before it is measured, one line is drawn per pixel
 * while three running sums carry red, green and blue, and the scale goes back to twips on the way
 * out, even when nothing was drawn. Callers therefore find the target's scale mode and draw width
 * changed.
 */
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

void peint(CibleDessin& cible, int r1, int g1, int b1, int r2, int g2, int b2, int debut, int fin,
           int vertical, bool couvre)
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
        const auto ligne = [&](int t, qint32 couleur) {
            if (vertical != 0)
                cible.Line(0, t, largeur, t, couleur);
            else
                cible.Line(t, 0, t, hauteur, couleur);
        };
        qint32 premiere = 0;
        qint32 derniere = 0;
        for (int t = debut; t <= taille - fin; ++t) {
            r = static_cast<float>(r + pasR);
            g = static_cast<float>(g + pasG);
            b = static_cast<float>(b + pasB);
            derniere = CibleDessin::rgb(composante(r), composante(g), composante(b));
            if (t == debut)
                premiere = derniere;
            ligne(t, derniere);
        }
        if (couvre) {
            for (int t = 0; t < debut; ++t)
                ligne(t, premiere);
            for (int t = taille - fin + 1; t < taille; ++t)
                ligne(t, derniere);
        }
    }
    cible.setScaleMode(CibleDessin::Twips);
}

} // namespace

void PeintDegrade(CibleDessin& cible, int r1, int g1, int b1, int r2, int g2, int b2, int debut, int fin,
                  int vertical)
{
    peint(cible, r1, g1, b1, r2, g2, b2, debut, fin, vertical, false);
}

void PeintDegradeFond(CibleDessin& cible, int r1, int g1, int b1, int r2, int g2, int b2, int debut, int fin,
                      int vertical)
{
    peint(cible, r1, g1, b1, r2, g2, b2, debut, fin, vertical, true);
}
