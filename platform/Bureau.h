#pragma once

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

} // namespace Bureau
