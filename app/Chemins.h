#pragma once

#include <QString>

// The working paths. Folders carry no trailing "/"; paths are joined with "/".
struct Chemins
{
    // The folder of the program file: the real one at run time, a fake one in tests.
    QString RepProgramme;
    // The local data folder: the user's own folder + "/DataVeldrin/DataKelvora".
    QString RepDonnees;
    // The working base: RepDonnees, "DataKelvora" at the root of a removable
    // drive, or a server folder whose path holds "DataKelvora".
    QString RepBase;
    // The current doctor's folder (RepBase + "/" + his listed name), empty
    // while no doctor is current.
    QString RepMedecin;
    // The start dialog's base choice: 1 disk, 2 removable drive, 3 server; 0
    // until it is made.
    quint8 ChoixBase = 0;
    // The data folder chosen for a database upgrade.
    QString RepMiseAJour;

    // A data folder is known by "DataKelvora" in its path, letter case as written.
    static bool estDossierDonnees(const QString& chemin);
};

namespace Noms {

// The names of the layout, spelled as they are on every support.
inline const QString DataVeldrin = QStringLiteral("DataVeldrin");
inline const QString DataKelvora = QStringLiteral("DataKelvora");
inline const QString BasesInstal = QStringLiteral("BasesInstal");
inline const QString Certificats = QStringLiteral("Certificats");
inline const QString Commun = QStringLiteral("Commun");
inline const QString Logo = QStringLiteral("Logo");
inline const QString Medoc = QStringLiteral("Medoc.mdb");
inline const QString Ordo = QStringLiteral("Ordo.mdb");
inline const QString CopieMedoc = QStringLiteral("Copie de Medoc.mdb");
inline const QString CopieOrdo = QStringLiteral("Copie de Ordo.mdb");
inline const QString AncienOrdo = QStringLiteral("Ancien_Ordo.mdb");
inline const QString Ordonnance = QStringLiteral("Ordonnance");
inline const QString Utile = QStringLiteral("Utile");

} // namespace Noms
