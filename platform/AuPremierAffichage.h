#pragma once

#include <QIcon>
#include <QPixmap>

#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

// Work on a widget done only when it is first shown, before its first
// paint: a window built hidden at start decodes no picture and loads no font
// it does not show yet. For a widget placed by its geometry, not by a layout
// (which would size it before the work is done).
namespace AuPremierAffichage {

void fait(QWidget* widget, std::function<void()> travail);
// A label's picture, a button's icon.
void image(QLabel* etiquette, std::function<QPixmap()> fabrique);
void icone(QAbstractButton* bouton, std::function<QIcon()> fabrique);

} // namespace AuPremierAffichage
