#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class BaseDonnees;

// Every action of the database upgrade on the doctor's files and databases
// passes through here, one call each, described in the doctor's words: the
// upgrade names the one that failed, and a test can make any of them fail.
// The upgrade's own work file, the journal of the swap, is written and
// removed apart.
class ActionsMiseAJour
{
public:
    // Called before each action with its description; false makes that action
    // fail without doing anything. Empty: every action runs.
    std::function<bool(const QString& action)> autorise;

    // Copies a file, replacing the destination.
    bool copie(const QString& source, const QString& destination, QString* erreur);
    // Renames a file, never replacing one.
    bool renomme(const QString& source, const QString& destination, QString* erreur);
    bool supprime(const QString& fichier, QString* erreur);
    // The removal alone, that supprime() makes once it may: for the journal
    // of the swap, which is no action of the doctor's.
    static bool retire(const QString& fichier, QString* erreur);
    // Opens a database file on a connection; with a source, also makes
    // that other file readable through it.
    bool ouvre(BaseDonnees& base, const QString& fichier, QString* erreur);
    // Opens a new file being filled, that no one uses before it takes its
    // place: see BaseDonnees::ecritureDeTravail.
    bool ouvreTravail(BaseDonnees& base, const QString& fichier, QString* erreur);
    // Makes sure that everything written to the file is on the disk.
    bool ecritSurDisque(const QString& fichier, QString* erreur);
    bool ouvreSource(BaseDonnees& base, const QString& fichier, QString* erreur);
    // Writes into the database: `travail` does it.
    bool ecrit(const QString& quoi, const std::function<bool(QString*)>& travail, QString* erreur);
    // Runs `travail` in one transaction of `base`, kept only when everything
    // in it, the commit included, succeeds.
    bool valide(BaseDonnees& base, const QString& quoi, const std::function<bool(QString*)>& travail,
                QString* erreur);

private:
    bool passe(const QString& action, QString* erreur);
};
