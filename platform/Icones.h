#pragma once

#include <QIcon>
#include <QString>

// The program's own pictures, from its resources.
namespace Icones {

// The program's icon: every window, the tray and the desktop entries.
QIcon programme();
// Where it stands among the resources (an SVG drawing).
inline const QString CheminProgramme = QStringLiteral(":/icones/Kelvora.svg");

// The pictures of the help buttons: an "i" for a note, a "?" for help.
QIcon information();
QIcon question();

} // namespace Icones
