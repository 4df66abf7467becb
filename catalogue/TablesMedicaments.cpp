/*
 * Reads and edits four tables through the single connection that BaseMedoc hands out. A keyed
 * operation first binds a query there, then works on the row the connection stands on, so nothing
 * may count on the source or position left by an earlier call. Edits keep one order: modifie or
 * ajoute, then ecritChamp for the fields, then enregistre, and the chain stops at the first
 * failure. The bulk reads of own drugs and used codes go through litColonnes with a callback
 * instead. CIP codes and titles are put in one form both when looked up and when written, which
 * lets a lookup meet what was stored.
 */
#include "catalogue/TablesMedicaments.h"

#include "platform/Texte.h"

#include <algorithm>
#include <cstring>

namespace TablesMedicaments {

namespace {

const QString TableBddMed = QStringLiteral("BddMed");
const QString TableVidal = QStringLiteral("Vidal");
const QString TableBiblio = QStringLiteral("Biblio");
const QString TableMedUtile = QStringLiteral("MedUtile");

// The message the entry window shows for a missing name.
const QString NomAbsent = QStringLiteral("Aucune indication de nom de médicament !");

// Gives back false so that a caller can set the text and leave in one statement. A null `erreur`
// means the caller does not want the text.
bool refuse(QString* erreur, const QString& texte)
{
    if (erreur)
        *erreur = texte;
    return false;
}

// A text field, a missing value reading as the empty text.
QString texteDe(const BaseDonnees& connexion, int position)
{
    // The empty text made here is not a null QString. lisMedicamentPropre calls toString() on the
    // field itself and so does not go through this conversion.
    const QVariant valeur = connexion.champ(position);
    return valeur.isNull() ? QString(QLatin1String("")) : valeur.toString();
}

// True means only that the query was bound. Whether a row has that key is a separate question,
// which callers put to surUneLigne().
bool lieMedicament(BaseDonnees& connexion, qint32 num, QString* erreur)
{
    return connexion.lieRequete(TableBddMed, QStringLiteral("num"), QVariant(num), erreur);
}

// The code is normalised here for the lookup alone; a caller that then adds a row has to normalise
// it again for the field it writes.
bool lieCIP(BaseDonnees& connexion, const QString& table, const QString& cip, QString* erreur)
{
    return connexion.lieRequete(table, QStringLiteral("CIP"), QVariant(normaliseCIP(cip)), erreur);
}

// Trims because ajouteBiblio and modifieBiblio store trimmed titles; an untrimmed lookup could
// miss them.
bool lieTitre(BaseDonnees& connexion, const QString& titre, QString* erreur)
{
    return connexion.lieRequete(TableBiblio, QStringLiteral("Titre"), QVariant(Texte::Trim(titre)), erreur);
}

} // namespace

// Works on a copy and falls back to the untouched input as soon as the text proves not to be a
// whole number. " 034 0093" becomes "0340093", then "340093".
QString normaliseCIP(const QString& cip)
{
    QString chiffres;
    chiffres.reserve(cip.size());
    for (const QChar c : cip) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        // One foreign character gives back the original, blanks included: "34 A" stays "34 A" and
        // does not become "34A".
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return cip;
        chiffres += c;
    }
    if (chiffres.isEmpty())
        return cip;
    qsizetype debut = 0;
    // Stops one short of the end so that a code made of zeros keeps a digit: "000" gives "0", not
    // an empty text.
    while (debut < chiffres.size() - 1 && chiffres.at(debut) == QLatin1Char('0'))
        ++debut;
    return chiffres.mid(debut);
}

// --- BddMed ---

void ListePropreLue::ajoute(qint32 num, QByteArrayView nom)
{
    // A record is the key, the length of the name in bytes, then the name without a terminator: a
    // name of 3 bytes takes 4 + 4 + 3 = 11 bytes.
    const qint32 longueur = static_cast<qint32>(nom.size());
    const qsizetype debut = m_octets.size();
    m_octets.resize(debut + static_cast<qsizetype>(sizeof num + sizeof longueur) + longueur);
    // Taken after the resize, which may move the buffer. The fields are copied with memcpy because
    // names of any length leave the next record unaligned.
    char* octet = m_octets.data() + debut;
    std::memcpy(octet, &num, sizeof num);
    std::memcpy(octet + sizeof num, &longueur, sizeof longueur);
    std::memcpy(octet + sizeof num + sizeof longueur, nom.data(), static_cast<size_t>(longueur));
    ++m_nombre;
}

// Reads back the layout that ajoute writes, so the two must change together. Each turn advances by
// 8 bytes plus the length of the name, exactly what ajoute added, and the loop therefore ends on
// `fin`.
QList<MedicamentPropre> ListePropreLue::medicaments() const
{
    QList<MedicamentPropre> liste;
    liste.reserve(m_nombre);
    const char* octet = m_octets.constData();
    const char* const fin = octet + m_octets.size();
    while (octet < fin) {
        qint32 num = 0;
        qint32 longueur = 0;
        std::memcpy(&num, octet, sizeof num);
        std::memcpy(&longueur, octet + sizeof num, sizeof longueur);
        octet += sizeof num + sizeof longueur;
        // The length is passed explicitly, since the bytes that follow the name belong to the next
        // record.
        liste.append(MedicamentPropre{num, QString::fromUtf8(octet, longueur)});
        octet += longueur;
    }
    return liste;
}

// Works in two passes: the query fills `lue` and notes the keys of blank names, and the deletes
// come afterwards, because each of them binds the same connection again.
bool lisListePropre(BaseMedoc& base, ListePropreLue& lue, QString* erreur)
{
    BaseDonnees& connexion = base.connexion();
    lue.vide();
    QList<qint32> blancs;
    // The key and the name alone, in one query: the fill of a long list
    // reads nothing else.
    const bool lu = connexion.litColonnes(
        TableBddMed, {BaseMedoc::BddMed::num, BaseMedoc::BddMed::NomMed},
        [&lue, &blancs](const BaseDonnees::ChampsLus& ligne) {
            // Positions here count within the requested columns, 0 for the key and 1 for the name,
            // not within the table.
            if (ligne.nul(1))
                return;
            const qint32 num = static_cast<qint32>(ligne.entier(0));
            const QByteArrayView nom = ligne.octets(1);
            // An empty range also satisfies all_of, so a name stored as an empty text counts as
            // blank and its row goes. Only the space character counts: a name holding a tab is
            // listed.
            if (std::all_of(nom.begin(), nom.end(), [](char c) { return c == ' '; }))
                blancs.append(num);
            else
                lue.ajoute(num, nom);
        },
        erreur);
    // A failed read leaves before the second pass, so no row is deleted on the strength of a
    // partial read.
    if (!lu)
        return false;
    for (const qint32 num : blancs) {
        // Only the blank rows of that key go. Not shown either way; a failed
        // delete is tried again at the next fill.
        if (!lieMedicament(connexion, num, nullptr))
            continue;
        for (; !connexion.finDesLignes(); connexion.suivant()) {
            const QVariant nom = connexion.champ(BaseMedoc::BddMed::NomMed);
            // The name is tested again on the row itself, as the key alone does not prove that
            // this row is blank. The null test spares rows without a name.
            if (!nom.isNull() && Texte::Trim(nom.toString()).isEmpty())
                connexion.supprime();
        }
    }
    return true;
}

bool lisListePropre(BaseMedoc& base, QList<MedicamentPropre>& medicaments, QString* erreur)
{
    ListePropreLue lue;
    if (!lisListePropre(base, lue, erreur))
        return false;
    // Assigned only once the read has succeeded, so a failure leaves the caller's list as it was.
    medicaments = lue.medicaments();
    return true;
}

bool lisMedicamentPropre(BaseMedoc& base, qint32 num, bool& trouve, QString& nomMed, QString& posologie,
                         QString* erreur)
{
    BaseDonnees& connexion = base.connexion();
    if (!lieMedicament(connexion, num, erreur))
        return false;
    // A missing row still returns true, with `trouve` false and both texts null. When the binding
    // itself fails, none of the three is touched.
    trouve = connexion.surUneLigne();
    nomMed = trouve ? connexion.champ(BaseMedoc::BddMed::NomMed).toString() : QString();
    posologie = trouve ? connexion.champ(BaseMedoc::BddMed::Posologie).toString() : QString();
    return true;
}

bool lisIndications(BaseMedoc& base, qint32 num, bool& presentes, QString& indications, QString* erreur)
{
    BaseDonnees& connexion = base.connexion();
    if (!lieMedicament(connexion, num, erreur))
        return false;
    const QVariant valeur = connexion.champ(BaseMedoc::BddMed::Indications);
    // A stored empty text counts as present; only a null value or a missing row makes this false.
    presentes = connexion.surUneLigne() && !valeur.isNull();
    indications = presentes ? valeur.toString() : QString();
    return true;
}

bool ajouteMedicamentPropre(BaseMedoc& base, const QString& nomMed, const QString& posologie, qint32& num,
                            QString* erreur)
{
    // The test trims but the name is stored as given, outer blanks included. A blank name must not
    // get in: the next lisListePropre would delete its row.
    if (Texte::Trim(nomMed).isEmpty())
        return refuse(erreur, NomAbsent);
    BaseDonnees& connexion = base.connexion();
    if (!connexion.lieTable(TableBddMed, erreur) || !connexion.ajoute(erreur) ||
        !connexion.ecritChamp(BaseMedoc::BddMed::NomMed, nomMed, erreur) ||
        !connexion.ecritChamp(BaseMedoc::BddMed::Posologie, posologie, erreur) ||
        !connexion.enregistre(erreur))
        return false;
    // The key is read after the row is saved. On an earlier failure `num` keeps the caller's
    // value.
    num = static_cast<qint32>(connexion.derniereCle());
    return true;
}

bool modifieMedicamentPropre(BaseMedoc& base, qint32 num, const QString& nomMed, const QString& posologie,
                             bool& trouve, bool& change, QString* erreur)
{
    // Both flags are reset before the first check, so every early return leaves them meaningful.
    // If the write fails later, `trouve` is true and `change` still false.
    trouve = false;
    change = false;
    if (Texte::Trim(nomMed).isEmpty())
        return refuse(erreur, NomAbsent);
    BaseDonnees& connexion = base.connexion();
    if (!lieMedicament(connexion, num, erreur))
        return false;
    if (!connexion.surUneLigne())
        return true;
    trouve = true;
    // The old values must be read before the fields are overwritten, or the comparison below would
    // set the new texts against themselves.
    const QString ancienNom = texteDe(connexion, BaseMedoc::BddMed::NomMed);
    const QString anciennePosologie = texteDe(connexion, BaseMedoc::BddMed::Posologie);
    if (!connexion.modifie(erreur) ||
        !connexion.ecritChamp(BaseMedoc::BddMed::Posologie, posologie, erreur) ||
        !connexion.ecritChamp(BaseMedoc::BddMed::NomMed, nomMed, erreur) || !connexion.enregistre(erreur))
        return false;
    // Set only after the save. A null stored posology replaced by "" is no change, while "Abc"
    // replaced by "abc" is one.
    change = ancienNom != nomMed || anciennePosologie != posologie;
    return true;
}

bool supprimeMedicamentPropre(BaseMedoc& base, qint32 num, bool& trouve, QString* erreur)
{
    BaseDonnees& connexion = base.connexion();
    if (!lieMedicament(connexion, num, erreur))
        return false;
    trouve = connexion.surUneLigne();
    // With no row there is nothing to delete and the call succeeds. If the delete fails, the
    // result is false although `trouve` is true.
    return !trouve || connexion.supprime(erreur);
}

// --- Vidal ---

bool lisPosologieVidal(BaseMedoc& base, const QString& cip, bool& trouve, QString& posologie, QString* erreur)
{
    BaseDonnees& connexion = base.connexion();
    if (!lieCIP(connexion, TableVidal, cip, erreur))
        return false;
    trouve = connexion.surUneLigne();
    posologie = trouve ? texteDe(connexion, BaseMedoc::Vidal::Posologie) : QString(QLatin1String(""));
    return true;
}

bool enregistrePosologieVidal(BaseMedoc& base, const QString& cip, const QString& posologie, QString* erreur)
{
    BaseDonnees& connexion = base.connexion();
    if (!lieCIP(connexion, TableVidal, cip, erreur))
        return false;
    // An existing row keeps its code and only gets the new posology. A new row needs its code
    // first; both paths then share the write and the save below.
    if (connexion.surUneLigne()) {
        if (!connexion.modifie(erreur))
            return false;
    } else if (!connexion.ajoute(erreur) ||
               !connexion.ecritChamp(BaseMedoc::Vidal::CIP, normaliseCIP(cip), erreur)) {
        return false;
    }
    return connexion.ecritChamp(BaseMedoc::Vidal::Posologie, posologie, erreur) &&
           connexion.enregistre(erreur);
}

// --- Biblio ---

bool lisTitresBiblio(BaseMedoc& base, QStringList& titres, QString* erreur)
{
    BaseDonnees& connexion = base.connexion();
    if (!connexion.lieTable(TableBiblio, erreur))
        return false;
    QStringList liste;
    liste.reserve(connexion.nombre());
    for (; !connexion.finDesLignes(); connexion.suivant())
        liste << texteDe(connexion, BaseMedoc::Biblio::Titre);
    titres = liste;
    return true;
}

bool ajouteBiblio(BaseMedoc& base, const QString& titre, const QString& posologie, QString* erreur)
{
    // The trimmed title is both tested and stored. No search for an existing entry comes first, so
    // a repeated title is left for the database to accept or refuse.
    const QString titreRange = Texte::Trim(titre);
    if (titreRange.isEmpty())
        return refuse(erreur, NomAbsent);
    BaseDonnees& connexion = base.connexion();
    return connexion.lieTable(TableBiblio, erreur) && connexion.ajoute(erreur) &&
           connexion.ecritChamp(BaseMedoc::Biblio::Titre, titreRange, erreur) &&
           connexion.ecritChamp(BaseMedoc::Biblio::Posologie, posologie, erreur) &&
           connexion.enregistre(erreur);
}

bool lisPosologieBiblio(BaseMedoc& base, const QString& titre, bool& trouve, QString& posologie,
                        QString* erreur)
{
    BaseDonnees& connexion = base.connexion();
    if (!lieTitre(connexion, titre, erreur))
        return false;
    trouve = connexion.surUneLigne();
    posologie = trouve ? texteDe(connexion, BaseMedoc::Biblio::Posologie) : QString(QLatin1String(""));
    return true;
}

bool modifieBiblio(BaseMedoc& base, const QString& titre, const QString& nouveauTitre,
                   const QString& posologie, bool& trouve, QString* erreur)
{
    // Reset first, so that a refused new title does not leave an old answer in `trouve`.
    trouve = false;
    const QString titreRange = Texte::Trim(nouveauTitre);
    if (titreRange.isEmpty())
        return refuse(erreur, NomAbsent);
    BaseDonnees& connexion = base.connexion();
    // The row is found by the old title and then receives the new one. Passing the same title
    // twice changes the posology and stores the title trimmed.
    if (!lieTitre(connexion, titre, erreur))
        return false;
    trouve = connexion.surUneLigne();
    if (!trouve)
        return true;
    return connexion.modifie(erreur) && connexion.ecritChamp(BaseMedoc::Biblio::Titre, titreRange, erreur) &&
           connexion.ecritChamp(BaseMedoc::Biblio::Posologie, posologie, erreur) &&
           connexion.enregistre(erreur);
}

bool supprimeBiblio(BaseMedoc& base, const QString& titre, bool& trouve, QString* erreur)
{
    BaseDonnees& connexion = base.connexion();
    if (!lieTitre(connexion, titre, erreur))
        return false;
    // `trouve` tells whether an entry existed, not whether it was deleted; the returned value
    // covers the delete.
    trouve = connexion.surUneLigne();
    return !trouve || connexion.supprime(erreur);
}

// --- MedUtile ---

bool estMedUtile(BaseMedoc& base, const QString& cip, bool& utilise, QString* erreur)
{
    BaseDonnees& connexion = base.connexion();
    if (!lieCIP(connexion, TableMedUtile, cip, erreur))
        return false;
    utilise = connexion.aDesLignes();
    return true;
}

bool cipUtilises(BaseMedoc& base, const QStringList& cips, QSet<QString>& utilises, QString* erreur)
{
    // Emptied before anything can fail, so an empty request or an error never leaves marks from an
    // earlier call.
    utilises.clear();
    if (cips.isEmpty())
        return true;
    BaseDonnees& connexion = base.connexion();
    BaseMedoc::CodesUtilises& codes = base.codesUtilises();
    BaseDonnees::EtatDonnees etat;
    if (!connexion.etatDonnees(etat, erreur))
        return false;
    // A state read from the file never equals the one of codes never read.
    if (!(codes.etat == etat)) {
        // A change that lands while they are read makes them read again next
        // time: the state was taken before.
        codes.etat = {};
        // The kept state was reset just above, so if the read fails halfway, the partial set does
        // not pass for a complete one and the next call reads again.
        codes.cips.clear();
        if (!connexion.litColonnes(
                TableMedUtile, {BaseMedoc::MedUtile::CIP},
                [&codes](const BaseDonnees::ChampsLus& ligne) {
                    // Only a text equals the code looked up.
                    const QVariant cip = ligne.valeur(0);
                    if (cip.typeId() == QMetaType::QString)
                        codes.cips.insert(cip.toString());
                },
                erreur))
            return false;
        // Stamped only after a complete read, with the state taken before it.
        codes.etat = etat;
    }
    // A pack is marked when a row holds its code in the normal form, as the
    // add of a line writes it; a row written otherwise (leading zeros, other
    // letter case) marks no pack.
    for (const QString& cip : cips) {
        // The result holds normal forms, so two spellings of one code give a single entry: asking
        // for "0340093" and "340093" yields "340093" once.
        const QString normal = normaliseCIP(cip);
        if (codes.cips.contains(normal))
            utilises.insert(normal);
    }
    return true;
}

bool ajouteMedUtile(BaseMedoc& base, const QString& cip, QString* erreur)
{
    BaseDonnees& connexion = base.connexion();
    if (!lieCIP(connexion, TableMedUtile, cip, erreur))
        return false;
    // A pack already marked is left alone, which keeps repeated prescriptions from adding rows.
    // The codes kept by cipUtilises are not updated here; it compares the state of the data at its
    // next call.
    if (connexion.aDesLignes())
        return true;
    return connexion.ajoute(erreur) &&
           connexion.ecritChamp(BaseMedoc::MedUtile::CIP, normaliseCIP(cip), erreur) &&
           connexion.enregistre(erreur);
}

bool retireMedUtile(BaseMedoc& base, const QString& cip, bool& retire, QString* erreur)
{
    BaseDonnees& connexion = base.connexion();
    // Stays false when the binding fails or the pack was not marked; in the second case the call
    // still returns true.
    retire = false;
    if (!lieCIP(connexion, TableMedUtile, cip, erreur))
        return false;
    if (!connexion.surUneLigne())
        return true;
    retire = connexion.supprime(erreur);
    return retire;
}

} // namespace TablesMedicaments
