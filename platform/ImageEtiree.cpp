/*
 * Keeps the picture at its own size and scales it only when painting, so repeated changes of size
 * lose no detail.
 */
#include "platform/ImageEtiree.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double TwipsParPixel = 15;

int pixels(double twips)
{
    // Nearest pixel: 100 twips / 15 = 6.67 gives 7.
    return static_cast<int>(std::lround(twips / TwipsParPixel));
}

} // namespace

ImageEtiree::ImageEtiree(QWidget* parent) : QWidget(parent) {}

void ImageEtiree::setPicture(const QImage& image)
{
    m_image = image;
    update();
}

void ImageEtiree::Move(double gauche, double haut, double largeur, double hauteur)
{
    // A negative size becomes 0.
    setGeometry(pixels(gauche), pixels(haut), std::max(0, pixels(largeur)), std::max(0, pixels(hauteur)));
}

void ImageEtiree::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    peintre.drawImage(rect(), m_image);
}
