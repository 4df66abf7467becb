#pragma once

#include "app/SuiteDemarrage.h"

#include <QString>

class Programme;

// The folder steps of the start-up: the local data folder chosen at the first
// run, the files an installation left beside the program, the first doctor,
// and the tidy-up of the template databases at the end of every start.
namespace PremierLancement {

// Reads CheminData.cfg of the program folder into RepDonnees. False when the
// data-folder question must be asked: no file, a folder without
// "DataKelvora", or a folder that no longer exists.
bool LitCheminData(Programme& programme);

// Asks for the user's own folder until one is given, creates
// DataVeldrin/DataKelvora in it, sets RepDonnees and writes CheminData.cfg.
// FinProgramme when the user gives up.
SuiteDemarrage ChoisitDossierDonnees(Programme& programme);

// Moves the databases and an old Commun folder left in the program folder
// into RepDonnees. A source is deleted only once its copy succeeded; false,
// with what failed, when a move did not complete.
bool RecupereAnciensFichiers(Programme& programme, QString* erreur = nullptr);

// True when the first doctor must be asked: Medecin.ini of `repDonnees` is
// missing or lists no doctor. `compteur` receives its highest number (0 when
// there is no file).
bool ManquePremierMedecin(const QString& repDonnees, qint16* compteur = nullptr);

// Asks the first doctor's name, creates his folder in RepDonnees (Ordo.mdb,
// Logo), sets RepMedecin and writes Medecin.ini; `compteurMedecins` gives
// him the next number. The doctor lists of the windows are the caller's:
// `nom` receives his name. FinProgramme when the user gives up, or when his
// folder cannot be created.
SuiteDemarrage CreePremierMedecin(Programme& programme, qint16& compteurMedecins, QString* nom = nullptr);

// In RepDonnees: deletes the upgrade's leftovers and puts the blank Ordo.mdb
// away in BasesInstal. A step that fails is skipped; false, with what failed.
bool RangeModeles(Programme& programme, QString* erreur = nullptr);

// The texts of the first run. The data folder's names the user's own folder.
QString messageDossierDonnees(const QString& dossierPersonnel);
QString messageCommun(const QString& repDonnees);
QString messagePremierMedecin();
QString invitePremierMedecin();

} // namespace PremierLancement
