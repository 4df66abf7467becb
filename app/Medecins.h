#pragma once

#include <QString>
#include <QStringList>

struct Chemins;
class Programme;

// The doctors: the rules of their names, and the commands of the doctors
// window (its load, new doctor, delete, default doctor, closing) over the
// doctor lists, Medecin.ini and the doctor folders. Questions and messages go
// through the dialog service.
namespace Medecins {

// "Dr " and the name: the proposed answer of the name box.
inline const QString ReponseProposee = QStringLiteral("Dr ");

// The refusal of a name that is not of the form "DR NOM PRENOM".
inline const QString MauvaisFormat = QStringLiteral("Mauvais format d'inscription !");

// The answer of the name box, judged.
struct ExamenNom
{
    enum class Verdict {
        Abandon, // empty (the box cancelled) or the proposed "Dr " unchanged
        Refuse,  // "Mauvais format d'inscription !"
        Accepte,
    };
    Verdict verdict = Verdict::Abandon;
    QString nom;   // the answer without blanks around it, in capitals
    QString refus; // what the refusal says
};

// Refuses a name that does not begin with "DR ", one that no folder can bear,
// one too long for the file names made from it (his journal file), one
// already listed, and one whose folder already stands in `repBase` (the new
// doctor would take over that folder's database): that refusal names the
// folder, since nothing in the list tells why.
ExamenNom examineNom(const QString& reponse, const QStringList& nomsListes, const QString& repBase);

// The name the journal file bears: every "DR" becomes "Docteur".
QString NomDocteur(const QString& nom);

// The folder whose Medecin.ini the doctors window reads and its commands
// write: the working base once it is settled, the local data folder before.
QString dossierListe(const Chemins& chemins);
// The list file read: the working base's, or the local data folder's copy
// when the working base holds none (a server or a removable drive never
// given the list), so that the doctor lists never empty themselves.
QString listeLue(const Chemins& chemins);

// The texts of the commands.
QString inviteNouveau();
QString messageDefaut(const QString& nom);

// The load of the doctors window: the lists refilled from Medecin.ini (empty
// when it is missing), CompteurMedecins read, and the current doctor chosen
// again when he is listed (which runs the switch for him).
void ChargeListe(Programme& programme);

// "Nouveau": asks the name, lists the doctor under the next number, makes his
// folder from the templates, rewrites Medecin.ini and makes him current.
// False when no doctor was added. The shared list is locked from its reading
// again to its writing; a change that cannot take the lock is reported and
// adds nobody. Once he is listed, a step that fails is skipped; a critical
// message and `erreur` then say which.
bool Nouveau(Programme& programme, QString* erreur = nullptr);

// "Supprimer de la liste": after the confirmation, Medecin.ini is replaced by
// the list without him, then his folder (inside the working base only) is
// deleted, and no doctor is current. A failure is reported with a critical
// message saying what was left; nothing is deleted while the new list is not
// in place. False when nothing was deleted.
bool Supprime(Programme& programme, QString* erreur = nullptr);

// "Par défaut à l'ouverture": the chosen doctor becomes MedecinDefaut and
// CheminBase.cfg is rewritten.
void ParDefaut(Programme& programme);

// "Sélectionner / Quitter": false (with a message) while doctors are listed
// and none is chosen. With no doctor listed, no doctor is current.
bool PeutQuitter(Programme& programme);

} // namespace Medecins
