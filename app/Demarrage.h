#pragma once

#include "app/SuiteDemarrage.h"

#include <QString>

class FrmDepart;
class Programme;
struct IconeNotification;

// The start-up, run by the main window's load: folders and settings, the
// upgrade trigger, the start dialog, the working base, the drug database
// libraries, the chosen doctor made current, the tray icon and the windows
// the daily work needs. FinProgramme when the run must end (a first-run
// question given up, the upgrade refused, the start dialog cancelled or
// restarting the program).
namespace Demarrage {

inline const QString NomFichierAide = QStringLiteral("Ordo.html");
inline const QString NomGuide = QStringLiteral("Aide.pdf");

SuiteDemarrage DemarreProgramme(Programme& programme, FrmDepart& depart);

// The tray icon's record for the main window: tip "Kelvora", its messages
// going to the window's mouse-move handler.
IconeNotification construitIcone(FrmDepart& depart);

// The texts of the upgrade trigger.
QString messageMiseAJour();
QString titreChoixMiseAJour();
QString messageMauvaisRepertoire();
QString messageProcedureInterrompue();

} // namespace Demarrage
