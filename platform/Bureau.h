#pragma once

#include <QMargins>

#include <functional>

class QWindow;

// What the program asks of the desktop for its windows beyond what the
// toolkit does. Nothing where the desktop is not an X11 one (the tests'
// offscreen screen).
namespace Bureau {

// Once the window just shown is on the screen, makes sure the program knows
// where it stands. A window manager that puts a window without a border
// where it was asked tells nothing of it, and the toolkit may have read the
// window's place while the manager was still framing it: it then believes
// the window at the screen's top-left corner, and the window's lists and
// message boxes open there.
void confirmePlaceApresAffichage(QWindow* fenetre);

// Runs `suite` once the window just shown is on the screen, framed: the
// toolkit then knows the frame the window manager put around it.
void apresAffichage(QWindow* fenetre, std::function<void()> suite);

// The frame the window manager has put around the window, as it tells it
// the display server (the toolkit may learn it later); null when it has
// told nothing.
QMargins cadre(QWindow* fenetre);

} // namespace Bureau
