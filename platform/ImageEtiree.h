#pragma once

#include "platform/ImageControle.h"

#include <QWidget>

// The widget of an image control: its picture stretched to its size, nothing
// at all without a picture. One pixel is 15 twips, as the windows are laid out.
class ImageEtiree : public QWidget, public ImageControle
{
    Q_OBJECT
public:
    explicit ImageEtiree(QWidget* parent = nullptr);

    void setPicture(const QImage& image) override;
    void Move(double gauche, double haut, double largeur, double hauteur) override;
    const QImage& Picture() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage m_image;
};
