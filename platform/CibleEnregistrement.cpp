/*
 * Replays one recorded drawing call on a painter, turning millimetres into pixels, and implements
 * the surface that records such calls page by page. Drawing and clearing calls both end in
 * ajoute(), which puts them on the last page of m_pages. Text is measured by fixed arithmetic or
 * by the Polices metrics, as chosen at construction.
 */
#include "platform/CibleEnregistrement.h"

#include "platform/Polices.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

void peintOperation(QPainter& peintre, const OperationDessin& op, double pixelsParMm)
{
    // Snapped to a millionth of a pixel, so that a whole pixel given in
    // millimetres and turned back lands on its own cell.
    const auto px = [pixelsParMm](const QPointF& mm) {
        const auto net = [](double v) { return std::round(v * 1e6) / 1e6; };
        return QPointF(net(mm.x() * pixelsParMm), net(mm.y() * pixelsParMm));
    };
    switch (op.genre) {
    case OperationDessin::Texte: {
        peintre.setPen(op.couleur);
        // The pen is the top-left corner of the text; the glyphs stand on
        // their baseline.
        const QPointF coin = px(op.debut);
        const QPointF base(coin.x(), coin.y() + Polices::ascendanteMm(op.police) * pixelsParMm);
        for (const QGlyphRun& r : Polices::glyphes(op.police, op.texte, peintre.device()))
            peintre.drawGlyphRun(base, r);
        break;
    }
    case OperationDessin::Ligne: {
        // A coordinate names a pixel cell, as on the window system: a line
        // along a row covers that row, from its first point up to (not
        // including) its last one.
        const double epaisseur = std::max(1.0, op.epaisseurMm * pixelsParMm);
        const QPointF a = px(op.debut);
        const QPointF b = px(op.fin);
        if (a.y() == b.y() || a.x() == b.x()) {
            // normalized() gives a line drawn right to left or upwards a positive size. The
            // thickness then grows down or to the right: from (2,5) to (10,5), one pixel thick, it
            // fills columns 2 to 9 of row 5.
            QRectF r = QRectF(a, b).normalized();
            if (a.y() == b.y())
                r.setHeight(epaisseur);
            else
                r.setWidth(epaisseur);
            peintre.fillRect(r, op.couleur);
        } else {
            QPen stylo(op.couleur, epaisseur, Qt::SolidLine, Qt::FlatCap);
            peintre.setPen(stylo);
            // The painter's whole coordinates are cell corners; half a pixel more puts both ends
            // at cell centres.
            const QPointF demi(0.5, 0.5);
            peintre.drawLine(a + demi, b + demi);
        }
        break;
    }
    case OperationDessin::Rectangle: {
        const QRectF r(px(op.rectangle.topLeft()), px(op.rectangle.bottomRight()));
        if (op.plein) {
            peintre.fillRect(r, op.couleur);
        } else {
            // The four bands lie inside the rectangle, so a frame covers the same outer area as a
            // filled one: with a bottom edge at 10 and e = 1, the last band is row 9.
            const double e = std::max(1.0, op.epaisseurMm * pixelsParMm);
            peintre.fillRect(QRectF(r.left(), r.top(), r.width(), e), op.couleur);
            peintre.fillRect(QRectF(r.left(), r.bottom() - e, r.width(), e), op.couleur);
            peintre.fillRect(QRectF(r.left(), r.top(), e, r.height()), op.couleur);
            peintre.fillRect(QRectF(r.right() - e, r.top(), e, r.height()), op.couleur);
        }
        break;
    }
    case OperationDessin::Image:
        peintre.drawImage(QRectF(px(op.rectangle.topLeft()), px(op.rectangle.bottomRight())), op.image);
        break;
    case OperationDessin::Effacement:
        // Nothing to paint: efface() has already dropped what came before on the page.
        break;
    }
}

CibleEnregistrement::CibleEnregistrement(QSizeF zoneMm, double pixelMm, Mesure mesure)
    : m_zone(zoneMm), m_pixelMm(pixelMm), m_mesure(mesure)
{
    // ajoute() and operations() take the last page without checking that there is one, so the list
    // must never stay empty.
    m_pages.append(QList<OperationDessin>());
}

QList<OperationDessin> CibleEnregistrement::textes() const
{
    QList<OperationDessin> t;
    for (const OperationDessin& op : operations())
        if (op.genre == OperationDessin::Texte)
            t.append(op);
    return t;
}

void CibleEnregistrement::oublie()
{
    m_pages.clear();
    m_pages.append(QList<OperationDessin>());
}

double CibleEnregistrement::largeurTexteMm(const QString& ligne, const PoliceDessin& police) const
{
    if (m_mesure == Mesure::Polices)
        return Polices::largeurMm(police, ligne);
    // 20 characters at 10 points give 20 * 10 * 0.25 = 50 mm.
    return ligne.size() * police.taille * 0.25;
}

double CibleEnregistrement::hauteurLigneMm(const PoliceDessin& police) const
{
    if (m_mesure == Mesure::Polices)
        return Polices::hauteurLigneMm(police);
    return police.taille * 0.5;
}

void CibleEnregistrement::efface()
{
    // Earlier pages are kept; the clearing becomes the first call of the current one.
    m_pages.last().clear();
    OperationDessin op;
    op.genre = OperationDessin::Effacement;
    ajoute(std::move(op));
}
