#pragma once

#include "platform/Twips.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

// What the drug database windows share of their design: sizes in twips,
// colours, a place in the middle of the screen.
namespace AspectFenetre {

using Twips::px;

inline void colore(QWidget* w, QPalette::ColorRole role, const QColor& couleur)
{
    QPalette p = w->palette();
    p.setColor(role, couleur);
    w->setPalette(p);
}

inline void centre(QWidget* w)
{
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        w->move(ecran->availableGeometry().center() - w->rect().center());
}

} // namespace AspectFenetre
