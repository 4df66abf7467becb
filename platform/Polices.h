#pragma once

#include "platform/CibleDessin.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPaintDevice>
#include <QString>

// The fonts the settings name, made from the fonts installed here, and the
// text metrics every surface shares. Metrics come from unhinted outlines at
// a high resolution, so a text is as wide on the screen as on the paper and
// a preview wraps where the page does. Needs a GUI application.
class Polices
{
public:
    // The installed family drawn for a font name: the metric-compatible
    // substitutes for the names the settings use, the name itself when it is
    // installed, a default sans-serif family otherwise. Letter case ignored.
    static QString famille(const QString& nom);
    // The substitute for a name of the table, or "" when it has none.
    static QString substitut(const QString& nom);
    // Makes the table the font system's own for the whole process, so that a
    // font made by name anywhere (the control libraries' fonts included) is
    // drawn with the same substitute.
    static void installeSubstitutions();

    static QFont police(const PoliceDessin& police);
    // A font of the windows, by name, size in points and style.
    static QFont police(const QString& nom, double points, bool gras = false, bool italique = false);
    // The same font made from the installed family that a name of the table
    // stands for, so that the font system does not first look for a family
    // it does not have (a search through every installed font). Its family()
    // names the installed family: for a text the windows only show, never
    // for a font read back into the settings.
    static QFont policeAffichee(const QString& nom, double points, bool gras = false, bool italique = false);

    static double largeurMm(const PoliceDessin& police, const QString& texte);
    // Distance between two lines of the font.
    static double hauteurLigneMm(const PoliceDessin& police);
    // From the top of a line to its baseline.
    static double ascendanteMm(const PoliceDessin& police);

    // The shaped glyphs of a text for a device (by its resolution), with
    // their baseline at y = 0. A page redraws the same words at every change:
    // shaping each of them once keeps a redraw within a frame.
    static const QList<QGlyphRun>& glyphes(const PoliceDessin& police, const QString& texte,
                                           QPaintDevice* appareil);
};
