#pragma once

#include <QRect>

// The windows are laid out in twips, 15 to the pixel on a 96 dpi screen.
namespace Twips {

constexpr int px(int twips)
{
    return twips / 15;
}

inline QRect rectTwips(int gauche, int haut, int largeur, int hauteur)
{
    return QRect(px(gauche), px(haut), px(largeur), px(hauteur));
}

} // namespace Twips
