/*
 * Draws the ruler by moving one pen position from left to right, setting size and place again
 * before each text.
 */
#include "render/DessineRegle.h"

#include "platform/CibleDessin.h"

namespace {

// The pen for the next text: every text's top stands 1 mm down the box.
void placeStylo(CibleDessin& regle, double x, double points)
{
    regle.setFontSize(points);
    regle.setCurrentX(x);
    regle.setCurrentY(1);
}

} // namespace

void DessineRegle(CibleDessin& regle)
{
    regle.setForeColor(CibleDessin::rgb(0, 0, 0));
    regle.setScaleMode(CibleDessin::Millimetres);
    regle.setScaleLeft(0);
    regle.setFontName(QStringLiteral("Perpetua"));
    const QString trait = QStringLiteral("|");
    double x = 5;
    for (int n = 1; n <= 21; ++n) {
        placeStylo(regle, x, 6);
        regle.Print(trait, false);
        // Both pairs of steps add up to 10, so the ticks stay evenly spaced: 9 prints at 90
        // between 85 and 95, 10 at 99 between 95 and 105.
        x += n <= 9 ? 5 : 4;
        placeStylo(regle, x, 8);
        regle.PrintNombre(n, false);
        x += n <= 9 ? 5 : 6;
    }
    placeStylo(regle, x, 6);
    regle.Print(trait, false);
}
