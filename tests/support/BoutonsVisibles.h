/*
 * This test helper goes through the BoutonQV descendants of a window and checks each one's drawn
 * parts, Lbl and Img, through their properties. The button's own Style decides which of the two
 * parts is checked. A failed ASSERT leaves the function at once, so later buttons go unchecked,
 * while a failed EXPECT lets the loop go on.
 */
#pragma once

// Every push button of a window, as the button library draws it: a caption
// button shows its whole caption on its body, a picture button its picture.

#include "platform/controles/BoutonQV.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPixmap>

inline void verifieBoutonsVisibles(QWidget* fenetre, int attendus)
{
    const QList<BoutonQV*> boutons = fenetre->findChildren<BoutonQV*>();
    EXPECT_EQ(boutons.size(), attendus);
    for (BoutonQV* b : boutons) {
        SCOPED_TRACE(b->objectName().toStdString());
        QWidget* s = b->surface();
        ASSERT_NE(s, nullptr);
        const QObject* lbl = s->findChild<QObject*>(QStringLiteral("Lbl"));
        const QObject* img = s->findChild<QObject*>(QStringLiteral("Img"));
        ASSERT_TRUE(lbl && img) << "the library's button, not the built-in one";
        QVariant style;
        ASSERT_EQ(b->litPropriete(IdBouton::Style, style), StatutControle::Ok);
        // Styles 1 and 3 must show a caption; any other value must show a picture that is not
        // null.
        if (style.toInt() == 1 || style.toInt() == 3) {
            EXPECT_TRUE(lbl->property("Visible").toBool());
            const QString legende = lbl->property("Caption").toString();
            EXPECT_FALSE(legende.isEmpty());
            const QFontMetricsF fm(lbl->property("Font").value<QFont>());
            const float largeur = lbl->property("Width").toFloat();
            // The extra unit absorbs rounding: with a label 80 wide, a caption measuring 80.6
            // passes and one measuring 81.5 fails.
            EXPECT_LE(fm.horizontalAdvance(legende), largeur + 1) << legende.toStdString();
            EXPECT_GE(lbl->property("Top").toFloat(), 0.0f);
            EXPECT_LE(lbl->property("Top").toFloat() + lbl->property("Height").toFloat(), s->height() + 1.0f);
        } else {
            EXPECT_TRUE(img->property("Visible").toBool());
            EXPECT_FALSE(img->property("Picture").value<QPixmap>().isNull());
        }
    }
}
