/*
 * Keeps a drawing in a target object and shows it in a widget: paintEvent has the target paint
 * itself, and both ways of resizing refit the target.
 */
#include "prescription/BoiteDessin.h"

#include <QPainter>

#include <cmath>

BoiteDessin::BoiteDessin(QWidget* parent) : QWidget(parent), m_cible(this)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_cible.setCouleurFond(Qt::white);
    // The surface draws in millimetres once the engine sets its unit.
    m_cible.setScaleMode(CibleDessin::Millimetres);
}

void BoiteDessin::setTailleMm(double largeur, double hauteur)
{
    resize(static_cast<int>(std::lround(largeur / CibleImage::PixelMm)),
           static_cast<int>(std::lround(hauteur / CibleImage::PixelMm)));
    // A hidden widget gets its resize event only when shown, so the target is fitted here already.
    m_cible.ajusteTaille(size());
}

void BoiteDessin::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    m_cible.peint(peintre);
}

void BoiteDessin::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_cible.ajusteTaille(size());
}
