/*
 * Turns what is typed for a patient into its stored form and moves FichePatient records between
 * memory and table Patients. The text helpers touch no database. litFiche, ajouteFiche,
 * reecritFiche and supprimePatient bind the base they are given anew, so a caller cannot count on
 * the row it had bound before. litFiche and ecritColonnes walk the same kChamps list, which keeps
 * reading and writing on the same columns.
 */
#include "prescription/Patients.h"

#include "platform/BaseDonnees.h"
#include "platform/Texte.h"
#include "prescription/PatientCourant.h"

#include <QRegularExpression>

#include <iterator>

namespace Patients {

namespace {

const QString kTable = QStringLiteral("Patients");
const QString kDeuxBlancs = QStringLiteral("  ");

// The fields of a card, in the order of the table's columns after the key.
constexpr QString FichePatient::*kChamps[] = {
    &FichePatient::civilite,    &FichePatient::nomSeul,   &FichePatient::naissance,   &FichePatient::poids,
    &FichePatient::precautions, &FichePatient::notes,     &FichePatient::antecedents, &FichePatient::adresse,
    &FichePatient::telephone,   &FichePatient::telephone2};
// Derived from kChamps, so the loops follow the list. Entry i belongs to column i + 1, column 0
// being the key; the order of the list must therefore match the table.
constexpr int kColonnes = static_cast<int>(std::size(kChamps));

QString texteDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Needs an edit already opened by ajoute or modifie. The first field that fails cancels that edit,
// so no half-filled row stays open.
bool ecritColonnes(BaseDonnees& base, const FichePatient& fiche, QString* erreur)
{
    for (int i = 0; i < kColonnes; ++i)
        if (!base.ecritChamp(i + 1, fiche.*kChamps[i], erreur)) {
            base.annuleEdition();
            return false;
        }
    return base.enregistre(erreur);
}

// Deletes the rows of the bound source whose two texts equal the key exactly
// (the engine's comparison ignores letter case).
bool supprimeExactes(BaseDonnees& base, const QString& table, const QString& colNom, const QString& colDate,
                     const QString& nom, const QString& date, QString* erreur)
{
    if (!base.lieRequete(table, {{{colNom, nom}, {colDate, date}}}, erreur))
        return false;
    // The name column is Patient in OrdoEnr and NomPatient in ListeOrdos, so the positions are
    // looked up in the bound source rather than fixed.
    int posNom = -1, posDate = -1;
    for (int i = 0; i < base.nombreChamps(); ++i) {
        if (base.nomChamp(i).compare(colNom, Qt::CaseInsensitive) == 0)
            posNom = i;
        if (base.nomChamp(i).compare(colDate, Qt::CaseInsensitive) == 0)
            posDate = i;
    }
    base.premier();
    while (!base.finDesLignes()) {
        // For the key "DUPONT  Jean", a row "Dupont  Jean" can be bound by the query but fails
        // this test and stays.
        if (base.surUneLigne() && texteDe(base.champ(posNom)) == nom &&
            texteDe(base.champ(posDate)) == date) {
            if (!base.supprime(erreur))
                return false;
        }
        base.suivant();
    }
    return true;
}

} // namespace

QString civiliteDeOption(int option)
{
    static const QStringList civilites = {QStringLiteral("Monsieur"), QStringLiteral("Madame"),
                                          QStringLiteral("Mademoiselle"), QStringLiteral("Enfant"),
                                          QStringLiteral("Nourrisson")};
    return option >= 0 && option < civilites.size() ? civilites[option] : QString();
}

int optionDeCivilite(const QString& civilite)
{
    // The bound is the number of known civilities, and 5 is also the answer when none matches. A
    // civility added to civiliteDeOption has to be counted here too.
    for (int i = 0; i < 5; ++i)
        if (civilite == civiliteDeOption(i))
            return i;
    return 5;
}

QString reduitBlancs(const QString& texte)
{
    // Only blanks are collapsed here; trimmed then drops the one left at either end: "  DE   LA
    // TOUR " gives "DE LA TOUR".
    static const QRegularExpression blancs(QStringLiteral(" {2,}"));
    QString t = texte;
    t.replace(blancs, QStringLiteral(" "));
    return t.trimmed();
}

QString nomSeul(const QString& nom, const QString& prenom)
{
    return reduitBlancs(nom) + kDeuxBlancs + reduitBlancs(prenom);
}

std::pair<QString, QString> coupeNomSeul(const QString& nom)
{
    const qsizetype sep = nom.indexOf(kDeuxBlancs);
    if (sep < 0)
        return {nom, QString()};
    // The 2 skips the separator itself. "DUPONT  Jean  Paul" gives "DUPONT" and "Jean"; what
    // follows the second separator is dropped.
    const QString reste = nom.mid(sep + 2);
    const qsizetype suivant = reste.indexOf(kDeuxBlancs);
    return {nom.left(sep), suivant < 0 ? reste : reste.left(suivant)};
}

QString nomAffiche(const QString& civilite, const QString& nom)
{
    return civilite.isEmpty() ? nom : civilite + kDeuxBlancs + nom;
}

std::optional<QString> poidsSaisi(const QString& texte)
{
    if (texte.trimmed().isEmpty())
        return QStringLiteral("0");
    const std::optional<double> v = Texte::litDecimalSaisi(texte);
    // The bounds 0 and 1000 are themselves accepted; a larger number is refused like a text that
    // is no number.
    if (!v || *v < 0 || *v > 1000)
        return std::nullopt;
    return Texte::decimalEcran(*v);
}

QString telephoneRegroupe(const QString& texte)
{
    static const QRegularExpression chiffres(QStringLiteral("^[0-9]+$"));
    if (!chiffres.match(texte).hasMatch())
        return texte;
    // "612345678" is padded to "0612345678". The loop takes the last eight digits in pairs, and
    // the first group keeps what stands before them: two digits here, four for a number of twelve.
    QString c = texte.rightJustified(10, QLatin1Char('0'));
    QString r = c.left(c.size() - 8);
    for (qsizetype i = c.size() - 8; i < c.size(); i += 2)
        r += QLatin1Char(' ') + c.mid(i, 2);
    return r;
}

QString premiereMajuscule(const QString& texte)
{
    return texte.isEmpty() ? texte : texte.left(1).toUpper() + texte.mid(1);
}

QString texteAgePoids(const QString& age, const QString& poids)
{
    if (poids == QStringLiteral("0") || poids.isEmpty())
        return age;
    const QString kg = poids + QStringLiteral(" kg");
    return age.isEmpty() ? kg : age + QStringLiteral(" - ") + kg;
}

QString avertissementPrecautions(const QString& entree, const QString& precautions)
{
    if (precautions.isEmpty())
        return QString();
    QString t = QStringLiteral("Précautions à prendre en compte pour une prescription à\n") +
                entree.trimmed() + QStringLiteral("\n\n");
    for (const QString& item : precautions.split(QLatin1Char('*')))
        t += QStringLiteral("o   ") + item + QLatin1Char('\n');
    return t;
}

bool litEntrees(BaseDonnees& base, EntreesGroupees& entrees, QString* erreur)
{
    entrees = {};
    // The key and the name alone: the list shows nothing else.
    const bool lu = base.litColonnes(
        kTable, {0, 2},
        [&entrees](const BaseDonnees::ChampsLus& ligne) {
            // The texts of the entries follow one another in textes, so the start is noted before
            // appending and termine closes the entry with its key. Index 1 is the second column
            // requested, column 2 of the table.
            const qsizetype debut = entrees.textes.size();
            ligne.ajouteTexte(1, entrees.textes, kDeuxBlancs);
            entrees.termine(debut, static_cast<qint32>(ligne.entier(0)));
        },
        erreur);
    if (!lu) {
        // Entries may have been added before the read failed; they are dropped so that the caller
        // gets no partial list.
        entrees = {};
        return false;
    }
    entrees.trie();
    return true;
}

std::optional<FichePatient> litFiche(BaseDonnees& base, qint32 cle, QString* erreur)
{
    // Empty stands for a failed query as well as for a missing row.
    if (!base.lieRequete(kTable, QStringLiteral("Index"), cle, erreur) || !base.surUneLigne())
        return std::nullopt;
    FichePatient f;
    for (int i = 0; i < kColonnes; ++i)
        f.*kChamps[i] = texteDe(base.champ(i + 1));
    return f;
}

qint32 ajouteFiche(BaseDonnees& base, const FichePatient& fiche, QString* erreur)
{
    if (!base.lieTable(kTable, erreur) || !base.ajoute(erreur) || !ecritColonnes(base, fiche, erreur))
        return 0;
    return static_cast<qint32>(base.derniereCle());
}

bool reecritFiche(BaseDonnees& base, qint32 cle, const FichePatient& fiche, QString* erreur)
{
    // The record read is not used: the call binds the base on the row that modifie then edits, and
    // stops when there is none.
    if (!litFiche(base, cle, erreur))
        return false;
    return base.modifie(erreur) && ecritColonnes(base, fiche, erreur);
}

Suppression supprimePatient(BaseDonnees& base, qint32 cle, const QString& nom, const QString& naissance,
                            QString* erreur)
{
    // The transaction's body answers only true or false, so this flag tells a missing row from a
    // failed step. It is tested before ok, which is false in both cases.
    bool disparue = false;
    const bool ok = base.enTransaction(
        [&](QString* e) {
            if (!base.lieRequete(kTable, QStringLiteral("Index"), cle, e))
                return false;
            if (!base.surUneLigne()) {
                disparue = true;
                return false;
            }
            const QString cleNom = nom.trimmed();
            // The patient's row goes first, while the base is still bound on it; supprimeExactes
            // binds the base elsewhere.
            return base.supprime(e) &&
                   supprimeExactes(base, QStringLiteral("OrdoEnr"), QStringLiteral("Patient"),
                                   QStringLiteral("Datenais"), cleNom, naissance, e) &&
                   supprimeExactes(base, QStringLiteral("ListeOrdos"), QStringLiteral("NomPatient"),
                                   QStringLiteral("Datenais"), cleNom, naissance, e);
        },
        erreur);
    if (disparue)
        return Suppression::Disparue;
    return ok ? Suppression::Faite : Suppression::Echec;
}

// ModePatient is left as it was; the caller sets it when the kind of patient changes.
void remplitPatient(PatientCourant& patient, const FichePatient& f, const QString& age)
{
    patient.NomAffichePatient = nomAffiche(f.civilite, f.nomSeul);
    patient.NomSeulPatient = f.nomSeul;
    patient.NaissancePatient = f.naissance;
    patient.AgePatient = age;
    patient.PoidsPatient = f.poids;
    patient.PrecautionsPatient = f.precautions;
    patient.AdressePatient = f.adresse;
}

} // namespace Patients
