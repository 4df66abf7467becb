#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ActionsMiseAJour;
class BaseDonnees;
class Dialogues;
namespace ReglesMiseAJour {
struct RegleTable;
}

// Carries the databases of a data folder and of every doctor folder below it
// into the new version's templates. Every new file is filled and counted
// before any old file is touched; then the old files take their backup names
// and the new ones their places, all undone on any failure; the trigger of
// the upgrade in the local data folder goes last. Nothing old is lost.
class MiseAJourBases
{
public:
    struct Environnement
    {
        // The program folder (its BasesInstal holds the new templates) and
        // the local data folder (which holds the trigger).
        QString RepProgramme;
        QString RepDonnees;
        // The main window's hourglass, on or off.
        std::function<void(bool)> Sablier;
        // The start dialog will restart the program.
        std::function<void()> DemandeRedemarrage;
        // Lets the windows paint between long steps.
        std::function<void()> LaisseAfficher;
    };

    // `ancienne` reads the old files, `nouvelle` writes the new ones.
    MiseAJourBases(Dialogues& dialogues, BaseDonnees& ancienne, BaseDonnees& nouvelle,
                   ActionsMiseAJour& actions, Environnement environnement);

    // Upgrades the data folder `dossier`. True: done, the restart asked.
    // False: the failure was reported, every old file and the trigger are as
    // they were, and the run must end before any database is used.
    bool MetAJourBases(const QString& dossier);

    // Gives the memorised prescriptions of one patient still marked "0" that
    // patient's birth date, in the drug-and-patient database `fichier`.
    // `rempli` tells whether any such prescription started the fill.
    bool dateNaissances(const QString& fichier, bool& rempli, QString* erreur);

    // The texts the upgrade shows.
    static QString messageOuverture(bool surDisque);
    static QString messageSignature();
    static QString messageNaissances();
    static QString messageTerminee();
    static QString messageConseil(bool avecNaissances);
    static QString messageEchec(const QString& cause);

    // Working names of the new files while they are filled, and of a previous
    // backup while the new backup takes its name.
    static QString nomNeuf(const QString& nom);
    static QString nomPrecedent(const QString& nom);

private:
    // One database to carry over: the old file, the new one being filled, the
    // backup name of the old one and the template of the new one.
    struct Fichier
    {
        QString ancien;
        QString neuf;
        QString sauvegarde;
        QString modele;
    };

    bool remplit(const QString& dossier, const QList<Fichier>& fichiers, bool& avecNaissances,
                 QString* erreur);
    bool remplitMedoc(const QString& dossier, const Fichier& medoc, QString* erreur);
    bool remplitOrdo(const Fichier& ordo, bool& ligneAjoutee, QString* erreur);
    // Opens the old file for reading and the new one for writing.
    bool ouvrePaire(const QString& ancien, const QString& neuf, QString* erreur);
    void fermePaire();
    bool copieTable(const ReglesMiseAJour::RegleTable& regle, const QString& ancien, const QString& neuf,
                    bool ajouteSignature, bool* signatureAjoutee, QString* erreur);
    bool ajouteLigneSignature(QString* erreur);
    bool echange(const QList<Fichier>& fichiers, QString* erreur);
    // The swap's renames are written down before the first one: the next
    // run undoes those of a run killed among them (see repriseEchange).
    QString journalEchange(const QString& dossier) const;
    // What tells this upgrade's trigger from any later one.
    QString identiteDeclencheur() const;
    // Puts back the old files that a run killed during its swap left
    // renamed, so that this run starts from them; false, with the reason,
    // when one cannot be put back.
    bool repriseEchange(const QString& dossier, QString* erreur);
    // Undoes the renames in reverse and deletes the new files; what could not
    // be undone.
    QStringList defait();
    void nettoie(const QString& dossier, bool surSupportExterne, const QList<Fichier>& fichiers);
    bool abandonne(const QString& cause);

    Dialogues& m_dialogues;
    BaseDonnees& m_ancienne;
    BaseDonnees& m_nouvelle;
    ActionsMiseAJour& m_actions;
    Environnement m_env;
    // The names of the old file's tables, as read once per file.
    QStringList m_tablesAnciennes;
    // New files made so far, and the renames done (undone in reverse).
    QStringList m_nouveaux;
    QList<QPair<QString, QString>> m_renommages;
    // The journal of the swap under way ("" outside it).
    QString m_journal;
};
