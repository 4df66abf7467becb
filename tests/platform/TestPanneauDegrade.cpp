/*
 * Draws a gradient panel off screen and reads back its pixels, then sends it synthetic mouse
 * events and counts the signals. The painting tests set size and colours before calling grab(),
 * which renders the widget into an image without showing it. The pointer test attaches its signal
 * spies before the first event, since a spy records only what is emitted after it is built.
 */
#include "platform/PanneauDegrade.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The margin is needed because samples lie one pixel inside the edge: over 100 pixels red climbs
// 190 levels, about 1.9 per pixel.
bool proche(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
}

} // namespace

TEST(PanneauDegrade, DegradeDansLeSensDemande)
{
    const QColor debut(48, 126, 173);
    const QColor fin(238, 233, 213);
    for (bool vertical : {true, false}) {
        PanneauDegrade panneau;
        panneau.resize(200, 100);
        panneau.setCouleurs(debut, fin);
        panneau.setVertical(vertical);
        const QImage image = panneau.grab().toImage();
        const QPoint premier(1, 1);
        const QPoint dernier = vertical ? QPoint(1, 98) : QPoint(198, 1);
        // Across the gradient the colour does not change.
        const QPoint travers = vertical ? QPoint(198, 1) : QPoint(1, 98);
        EXPECT_TRUE(proche(image.pixelColor(premier), debut)) << vertical;
        EXPECT_TRUE(proche(image.pixelColor(dernier), fin)) << vertical;
        EXPECT_TRUE(proche(image.pixelColor(travers), debut)) << vertical;
        // (100, 50) is halfway along either axis, so both directions expect the average of the end
        // colours, (143, 179, 193).
        const QColor milieu = image.pixelColor(vertical ? QPoint(100, 50) : QPoint(100, 50));
        EXPECT_TRUE(proche(milieu, QColor((48 + 238) / 2, (126 + 233) / 2, (173 + 213) / 2))) << vertical;
    }
}

TEST(PanneauDegrade, LegendeDansSaZone)
{
    PanneauDegrade panneau;
    panneau.resize(200, 100);
    panneau.setCouleurs(Qt::white, Qt::white);
    panneau.setCouleurLegende(Qt::black);
    panneau.setAlignementLegende(Qt::AlignHCenter | Qt::AlignBottom);
    panneau.setLegende(QStringLiteral("Kelvora"));
    const QImage image = panneau.grab().toImage();
    int encreHaut = 0;
    int encreBas = 0;
    // Both gradient ends are white, so any dark pixel belongs to the caption.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixelColor(x, y).lightness() < 128)
                ++(y < 50 ? encreHaut : encreBas);
    EXPECT_EQ(encreHaut, 0);
    EXPECT_GT(encreBas, 20);
}

TEST(PanneauDegrade, ClicEtMouvementsDuPointeur)
{
    PanneauDegrade panneau;
    panneau.resize(100, 50);
    QSignalSpy clics(&panneau, &PanneauDegrade::Click);
    QSignalSpy mouvements(&panneau, &PanneauDegrade::MouseMove);
    QTest::mouseClick(&panneau, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&panneau, Qt::RightButton, {}, QPoint(10, 10));
    // Pressed on the panel, released outside: no click.
    QTest::mousePress(&panneau, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&panneau, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(clics.count(), 1);
    QTest::mouseMove(&panneau, QPoint(20, 20));
    QMouseEvent survol(QEvent::MouseMove, QPointF(30, 5), panneau.mapToGlobal(QPointF(30, 5)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&panneau, &survol);
    // last() needs a non-empty list, hence the assertion that stops the test. The count is a
    // minimum because the earlier mouseMove may have emitted a signal too.
    ASSERT_GE(mouvements.count(), 1);
    EXPECT_EQ(mouvements.last().at(1).toPointF(), QPointF(30, 5));
}
