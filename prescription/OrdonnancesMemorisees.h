#pragma once

#include "catalogue/LigneOrdo.h"
#include "platform/ListeTriee.h"
#include "prescription/OrdoMemorisee.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class BaseDonnees;
class Programme;
struct PatientCourant;

// The memorised prescriptions of Medoc.mdb: table ListeOrdos (one row each:
// title, patient or "*", ALD flag, birth date or "0") and table OrdoEnr (one
// row per line, in the order of the lines). A memorised prescription is known
// by its title and its scope: a general one and one patient's with the same
// title are two different prescriptions. Titles compare without regard to
// letter case, as the database compares texts.
namespace OrdonnancesMemorisees {

// What general rows carry in place of the patient's name and birth date.
inline const QString NomGeneral = QStringLiteral("*");
inline const QString DatenaisGenerale = QStringLiteral("0");

// The scope of a memorised prescription kept for the current patient alone.
PorteeOrdoMem porteeDuPatient(const PatientCourant& patient);

// --- The list window's lists ---

// One ListeOrdos row of the current patient's or of every patient's.
struct IndexOrdo
{
    QString Titre;
    bool Generale = true;
    // 1: two zones (ALD); a missing value counts as 0.
    qint32 OrdoALD = 0;
};
// The general memorised prescriptions and those of the current patient (only
// the general ones while no patient is current), in stored order.
bool litIndex(BaseDonnees& base, const PatientCourant& patient, QList<IndexOrdo>& index,
              QString* erreur = nullptr);
// The entries of the two lists, general then the patient's own: each in its sorted
// place as one blank and its title, then numbered from the top, "n- title",
// without moving; the item data is the ALD flag.
struct EntreesMemo
{
    std::vector<ListeTriee::Entree> generales;
    std::vector<ListeTriee::Entree> specifiques;
};
EntreesMemo entreesListes(const QList<IndexOrdo>& index);
// The title of an entry: what follows the number and its "-", blanks removed.
QString titreDeEntree(const QString& entree);
// The display name shortened: "M." for "Monsieur", "Mme" for "Madame",
// "Mlle" for "Mademoiselle", "Enf" for "Enfant" (exact case).
QString nomCourt(const QString& nomAffiche);
// The caption above the patient's own list, from the current patient's display name.
QString legendeSpecifiques(const QString& nomAffiche);

// --- Lines ---

// One line to store.
struct LigneAEcrire
{
    LigneOrdo ligne;
    int zone = 1;
    qint32 cle = 1;
};
// The lines "Enregistrer" writes: zone 1 in list order, then, while
// "Ordonnance ALD" is ticked, zone 2. A drug's key is its product identifier
// from the entry's end; a line without one, one whose key is not a number,
// and every line on the own drug list ("BIP") get 1. Nullopt when an entry
// refers to no line of its zone.
std::optional<QList<LigneAEcrire>> lignesAEcrire(const Programme& programme);

// One OrdoEnr row as read back.
struct LigneLue
{
    LigneOrdo ligne;
    // 1 for zone 1; any other value (a missing one too) is zone 2.
    int zone = 2;
    // The key as stored: null when missing.
    QVariant IdProduit;
    QVariant CleValide;
};
bool litLignes(BaseDonnees& base, const QString& titre, const PorteeOrdoMem& portee, QList<LigneLue>& lignes,
               QString* erreur = nullptr);
// A stored key as a whole number; nullopt when it is missing or is a text
// that is not made of digits alone.
std::optional<qint64> cleStockee(const QVariant& valeur);

// --- Writing ---

enum class Mode {
    // A new one: refused (Existe) when one of that title and scope exists.
    Nouvelle,
    // A new one that takes the place of the one of that title and scope.
    Remplace,
    // The lines and the ALD flag of one loaded or saved: its index row is
    // added again when it is gone.
    MiseAJour,
};
enum class Ecriture { Faite, Existe, Echec };
// Writes the index row and the lines in one transaction: a failure leaves
// the tables as they were.
Ecriture ecrit(BaseDonnees& base, const QString& titre, const PorteeOrdoMem& portee, bool ald,
               const QList<LigneAEcrire>& lignes, Mode mode, QString* erreur = nullptr);
// Deletes the index row and the lines of that title and scope in one
// transaction; nothing is deleted when a step fails.
bool supprime(BaseDonnees& base, const QString& titre, const PorteeOrdoMem& portee,
              QString* erreur = nullptr);

// --- Keys written by old versions ---

// Every line whose key is not marked valid and holds an old code (neither 0
// nor 1) gets the product identifier of that code (0 when unknown); every
// line is then marked valid. One transaction. `lignes` tells how many rows
// the memorised prescription held.
bool convertitCles(BaseDonnees& base, const QString& titre, const PorteeOrdoMem& portee,
                   const std::function<qint32(const QString&)>& produitParCip, int& lignes,
                   QString* erreur = nullptr);
// Marks every line valid, keys unchanged: the question is not asked again.
bool valideCles(BaseDonnees& base, const QString& titre, const PorteeOrdoMem& portee,
                QString* erreur = nullptr);

// --- The commands ---

// Appends the lines read to the current prescription (after those already
// there) with the entries of memorised lines, and rebuilds the flags; the
// prescription is then the one loaded, marked on the page.
void chargeLignes(Programme& programme, const QString& titre, const PorteeOrdoMem& portee,
                  const QList<LigneLue>& lignes);

// "Enregistrer" of the prescription window.
void Enregistre(Programme& programme);
// "Supprimer" of the prescription window; true when the user then asked for
// the current prescription to be emptied ("Nouvelle").
bool Supprime(Programme& programme);
// After the list window closed: the offer to convert the keys of the last
// load when old ones came with it. True when the user asked to edit it
// again: the caller empties the lines and lists again.
bool ProposeConversion(Programme& programme);

} // namespace OrdonnancesMemorisees
