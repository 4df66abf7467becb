#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

#include "platform/ListeTriee.h"

class BaseDonnees;
struct PatientCourant;

// What the patient windows do with the names, weights, telephones and rows
// of table Patients, apart from the windows themselves.
namespace Patients {

// The civilities of the record window's options 0 to 4; option 5 has none.
QString civiliteDeOption(int option);
// The option of a stored civility: 5 for none or for a text it does not know.
int optionDeCivilite(const QString& civilite);

// Every run of blanks of a typed name becomes one blank, blanks around
// dropped, so that the two blanks joining surname and first name stay the
// first two-blank separator of the stored name.
QString reduitBlancs(const QString& texte);
// SURNAME, two blanks, first name, each reduced.
QString nomSeul(const QString& nom, const QString& prenom);
// A stored name cut at its first two-blank separator: the surname and the
// first name up to a further separator (empty when there is none).
std::pair<QString, QString> coupeNomSeul(const QString& nomSeul);
// The display name: the civility, two blanks and the name, or the name alone.
QString nomAffiche(const QString& civilite, const QString& nomSeul);

// The weight as it is stored: "0" for an empty box, the number in the French
// form ("72,5") for a number typed with "," or "."; empty for a text that is
// not a weight (not a number, negative).
std::optional<QString> poidsSaisi(const QString& texte);
// A telephone made of digits alone in five groups of two ("06 12 34 56 78"),
// leading zeros added, further leading digits kept in the first group; any
// other text as typed.
QString telephoneRegroupe(const QString& texte);
// First letter in capitals, the rest unchanged.
QString premiereMajuscule(const QString& texte);

// The age-and-weight label of the patient list.
QString texteAgePoids(const QString& age, const QString& poids);
// The warning "OK" shows for a patient with precautions (joined with "*");
// empty when he has none.
QString avertissementPrecautions(const QString& entree, const QString& precautions);

// One stored patient, columns 1 to 10 of table Patients.
struct FichePatient
{
    QString civilite;
    QString nomSeul;
    QString naissance;
    QString poids;
    QString precautions;
    QString notes;
    QString antecedents;
    QString adresse;
    QString telephone;
    QString telephone2;
};

// The entries of the patient list (two blanks and the name, the key as item
// data), in the list's sorted order, read from the whole table at once.
bool litEntrees(BaseDonnees& base, EntreesGroupees& entrees, QString* erreur = nullptr);
// Binds the base on the row of this key; empty when the row is gone.
std::optional<FichePatient> litFiche(BaseDonnees& base, qint32 cle, QString* erreur = nullptr);
// Adds a row; the key the database gave it, 0 on failure.
qint32 ajouteFiche(BaseDonnees& base, const FichePatient& fiche, QString* erreur = nullptr);
// Rewrites the row of this key; false when it is gone or the write fails.
bool reecritFiche(BaseDonnees& base, qint32 cle, const FichePatient& fiche, QString* erreur = nullptr);

// What a deletion did.
enum class Suppression { Faite, Disparue, Echec };
// Deletes the row of this key and the memorised prescriptions whose key is
// exactly (display name trimmed, birth date), in one transaction: nothing
// is deleted when one step fails.
Suppression supprimePatient(BaseDonnees& base, qint32 cle, const QString& nomAffiche,
                            const QString& naissance, QString* erreur = nullptr);

// PatientCourant from a stored row.
void remplitPatient(PatientCourant& patient, const FichePatient& fiche, const QString& age);

} // namespace Patients
