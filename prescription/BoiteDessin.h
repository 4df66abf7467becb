#pragma once

#include "platform/CibleImage.h"

#include <QWidget>

// A white picture box that keeps its drawing: what is drawn on its target
// stays until it is cleared, and comes back whenever the box is uncovered.
class BoiteDessin : public QWidget
{
    Q_OBJECT
public:
    explicit BoiteDessin(QWidget* parent = nullptr);

    CibleImage& cible() { return m_cible; }
    // Sets the box's size in millimetres (at the target's pixel size).
    void setTailleMm(double largeur, double hauteur);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    CibleImage m_cible;
};
