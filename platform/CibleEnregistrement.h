#pragma once

#include "platform/CibleDessin.h"

#include <QList>

class QPainter;

// Draws one recorded call on a painter whose device has `pixelsParMm` pixels
// to the millimetre, its origin at the drawing area's corner. The screen and
// the paper go through this same code, with the same text metrics.
void peintOperation(QPainter& peintre, const OperationDessin& operation, double pixelsParMm);

// A surface that records every drawing call instead of drawing it, page by
// page. With fixed metrics (the default) a character is 0.25 mm wide per
// point of the font and a line is 0.5 mm high per point (10 points: 2.5 mm
// a character, 5 mm a line), whatever the font: tests can then compute
// positions by hand. With the font metrics it measures like the screen and
// the paper, which the printer job needs.
class CibleEnregistrement : public CibleDessin
{
public:
    enum class Mesure { Fixe, Polices };
    // Which identity the surface answers to, so that tests can stand it in
    // for the printer or the main window.
    enum class Identite { Autre, Imprimante, FenetrePrincipale };

    explicit CibleEnregistrement(QSizeF zoneMm = QSizeF(210, 297), double pixelMm = 25.4 / 600,
                                 Mesure mesure = Mesure::Fixe);

    void setIdentite(Identite identite) { m_identite = identite; }
    bool estImprimante() const override { return m_identite == Identite::Imprimante; }
    bool estFenetrePrincipale() const override { return m_identite == Identite::FenetrePrincipale; }

    // The pages recorded: at least one, the last one being drawn.
    const QList<QList<OperationDessin>>& pages() const { return m_pages; }
    const QList<OperationDessin>& operations() const { return m_pages.constLast(); }
    // The texts of the current page, in drawing order.
    QList<OperationDessin> textes() const;
    // Forgets every page.
    void oublie();

protected:
    QSizeF tailleZoneMm() const override { return m_zone; }
    double pixelMm() const override { return m_pixelMm; }
    double largeurTexteMm(const QString& ligne, const PoliceDessin& police) const override;
    double hauteurLigneMm(const PoliceDessin& police) const override;
    void dessine(OperationDessin operation) override { ajoute(std::move(operation)); }
    // The page is cleared: only the clearing is left on it.
    void efface() override;

    void nouvellePage() { m_pages.append(QList<OperationDessin>()); }

private:
    void ajoute(OperationDessin operation) { m_pages.last().append(std::move(operation)); }

    QSizeF m_zone;
    double m_pixelMm;
    Mesure m_mesure;
    Identite m_identite = Identite::Autre;
    QList<QList<OperationDessin>> m_pages;
};
