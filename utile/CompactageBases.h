#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The work of the repair tool: every database of a local data folder is
// checked, then compacted when it is sound.
namespace CompactageBases {

struct Resultat
{
    QString fichier;
    bool ouverte = false; // the file could be opened as a database
    bool intacte = false; // the integrity check found nothing wrong
    bool compactee = false;
    QString detail; // what went wrong
};

// The local data folder named by CheminData.cfg of the program folder, or ""
// when the file is missing or names no existing folder.
QString dossierDonnees(const QString& dossierProgramme);

// Medoc.mdb of the folder, then the Ordo.mdb of each folder directly in it
// (the doctors), in name order; only the files that exist.
QStringList basesDe(const QString& repDonnees);

// Opens an existing database (never creates one), checks it, and compacts it
// when the check passed: a damaged file is left as it is.
Resultat verifieEtCompacte(const QString& fichier);

// The closing message: what was done to each file.
QString rapport(const QString& repDonnees, const QList<Resultat>& resultats);

} // namespace CompactageBases
