#pragma once

#include "catalogue/BaseMedoc.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Every access of the drug catalogue to the tables BddMed, Vidal, Biblio and
// MedUtile of Medoc.mdb. Each binds the source it needs on the drug window's
// connection, which it leaves bound there. Each returns false, with an error
// text, only when the database fails or refuses; a row not found is an answer.
namespace TablesMedicaments {

// A drug of the doctor's own list, as the tree shows it.
struct MedicamentPropre
{
    qint32 num = 0;
    QString NomMed;
};

// A CIP code as the pack's tree tag writes it: blanks removed and, for a whole
// number, written back in decimal without leading zeros ("0340093" ->
// "340093"). Any other text is kept as it is. Every CIP access below looks up
// and writes the code in this form, so that a lookup finds what was written.
QString normaliseCIP(const QString& cip);

// --- BddMed, the own drug list ---

// The listed rows of BddMed as the file gives them, in stored order: each
// row's key and the UTF-8 bytes of its name, end to end. Two reads of a list
// that has not changed hold the same bytes, so that a fill can keep what it
// made of the last one.
class ListePropreLue
{
public:
    void reserve(qsizetype octets) { m_octets.reserve(octets); }
    qsizetype taille() const { return m_octets.size(); }
    // Empties it, keeping the room it had.
    void vide()
    {
        m_octets.resize(0);
        m_nombre = 0;
    }
    void ajoute(qint32 num, QByteArrayView nom);
    // The rows decoded, in stored order.
    QList<MedicamentPropre> medicaments() const;
    bool operator==(const ListePropreLue& autre) const
    {
        return m_nombre == autre.m_nombre && m_octets == autre.m_octets;
    }

private:
    QByteArray m_octets;
    qsizetype m_nombre = 0;
};

// Fill of the tree: `num` and `NomMed` of every row, in stored order. Rows
// whose name is only blanks are deleted; rows without a name stay in the
// table and are not listed. The table is read in one query and stays unbound.
// `lue` is emptied first; after a failure it holds part of the list.
bool lisListePropre(BaseMedoc& base, ListePropreLue& lue, QString* erreur = nullptr);
bool lisListePropre(BaseMedoc& base, QList<MedicamentPropre>& medicaments, QString* erreur = nullptr);
// Node click: name and posology of the row `num` (a missing value reads as a
// null text).
bool lisMedicamentPropre(BaseMedoc& base, qint32 num, bool& trouve, QString& nomMed, QString& posologie,
                         QString* erreur = nullptr);
// Key F2: the information text of the row `num`; `presentes` is false when
// the row or its text is missing.
bool lisIndications(BaseMedoc& base, qint32 num, bool& presentes, QString& indications,
                    QString* erreur = nullptr);
// "Enregistrer" of the entry window: a new row with the name and posology as
// given; `num` receives the key the database gave it. An empty name is refused.
bool ajouteMedicamentPropre(BaseMedoc& base, const QString& nomMed, const QString& posologie, qint32& num,
                            QString* erreur = nullptr);
// "Modifier données Med": writes name and posology into the row `num`, bound
// afresh; `change` tells whether either differs from what was stored (exact
// comparison, a missing value counting as empty). An empty name is refused.
bool modifieMedicamentPropre(BaseMedoc& base, qint32 num, const QString& nomMed, const QString& posologie,
                             bool& trouve, bool& change, QString* erreur = nullptr);
// "Retirer Med de la base de données": deletes the row `num`.
bool supprimeMedicamentPropre(BaseMedoc& base, qint32 num, bool& trouve, QString* erreur = nullptr);

// --- Vidal, default posologies of VIDAL packs ---

// Node click on a pack: the posology of the first row of the CIP (a missing
// value reads as the empty text).
bool lisPosologieVidal(BaseMedoc& base, const QString& cip, bool& trouve, QString& posologie,
                       QString* erreur = nullptr);
// "Enregistrer posologie" on a pack: changes the first row of the CIP, or
// adds one when there is none.
bool enregistrePosologieVidal(BaseMedoc& base, const QString& cip, const QString& posologie,
                              QString* erreur = nullptr);

// --- Biblio, the personal pharmacy ---
// Titles are compared without regard to letter case; titles are stored, and
// looked up, without leading and trailing blanks.

// Fill of the tree and load of the personal-pharmacy window: every title, in
// stored order (a missing title reads as the empty text).
bool lisTitresBiblio(BaseMedoc& base, QStringList& titres, QString* erreur = nullptr);
// "Enregistrer" of the personal-pharmacy window. An empty title is refused.
bool ajouteBiblio(BaseMedoc& base, const QString& titre, const QString& posologie, QString* erreur = nullptr);
// Node click on an entry: the posology of the first entry of that title.
bool lisPosologieBiblio(BaseMedoc& base, const QString& titre, bool& trouve, QString& posologie,
                        QString* erreur = nullptr);
// "Enregistrer posologie" on an entry: rewrites title and posology of the
// first entry of `titre`. An empty new title is refused.
bool modifieBiblio(BaseMedoc& base, const QString& titre, const QString& nouveauTitre,
                   const QString& posologie, bool& trouve, QString* erreur = nullptr);
// Key F5: deletes the first entry of that title.
bool supprimeBiblio(BaseMedoc& base, const QString& titre, bool& trouve, QString* erreur = nullptr);

// --- MedUtile, the VIDAL packs already prescribed ---

// Fill of the tree: whether the pack is marked as used.
bool estMedUtile(BaseMedoc& base, const QString& cip, bool& utilise, QString* erreur = nullptr);
// Fill of the tree: which of these packs are marked as used (each CIP in its
// normal form). The marked codes are kept with the connection and read again
// only once rows of the file may have changed.
bool cipUtilises(BaseMedoc& base, const QStringList& cips, QSet<QString>& utilises,
                 QString* erreur = nullptr);
// Add of a pack as a prescription line: marks it, once.
bool ajouteMedUtile(BaseMedoc& base, const QString& cip, QString* erreur = nullptr);
// Removal of the "used" mark: deletes the first row of the CIP.
bool retireMedUtile(BaseMedoc& base, const QString& cip, bool& retire, QString* erreur = nullptr);

} // namespace TablesMedicaments
