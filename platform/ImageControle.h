#pragma once

#include <QImage>

// An image control as a window holds it: it stretches its picture to its own
// size, which its container sets in twips.
class ImageControle
{
public:
    virtual ~ImageControle() = default;

    // A null picture leaves the control empty.
    virtual void setPicture(const QImage& image) = 0;
    // Place and size, in twips of the container.
    virtual void Move(double gauche, double haut, double largeur, double hauteur) = 0;
};
