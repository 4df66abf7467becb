#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// What the database upgrade does to each table it carries into the new
// version's database: how many columns it copies by position, what replaces
// a null, which column is converted, which one gets its blanks doubled.
namespace ReglesMiseAJour {

// A null in the column after its copy (and an empty text, when videAussi)
// becomes `valeur`.
struct CorrectionNul
{
    int position = 0;
    QVariant valeur;
    bool videAussi = false;
};

enum class Conversion {
    Aucune,
    // A whole-number key is kept; any other value lets the database give one.
    CleConservee,
    // The database gives every row a new key.
    CleNouvelle,
    // The product key of a memorised line: a 32-bit number, else 0.
    CleProduit,
};

struct RegleTable
{
    QString table;
    // Columns 0 to nombre - 1 are copied.
    int nombre = 0;
    QList<CorrectionNul> corrections;
    int colonneConvertie = -1;
    Conversion conversion = Conversion::Aucune;
    // The column whose blanks are doubled after the copy (-1: none).
    int colonneBlancs = -1;
};

// The tables of the drug-and-patient database, in the order they are
// copied; the patients kept by old layouts in the data folder's own doctor
// database; the tables of a doctor's database, in order.
QList<RegleTable> tablesMedoc();
RegleTable patientsAnciensOrdo();
QList<RegleTable> tablesOrdo();

QVariant convertit(Conversion conversion, const QVariant& valeur);

// A number, or a text read as a decimal with "," or ".", rounded half to even
// to a 32-bit integer; 0 for anything else or out of range.
qint32 cleProduit(const QVariant& valeur);

// Patient names of memorised prescriptions in today's form: every blank
// doubled, unless the text already holds two blanks in a row.
QString doubleBlancs(const QString& texte);

// The name under which the memorised prescriptions of a patient are stored:
// the civility, two blanks and the name, or the name alone.
QString nomAffiche(const QString& civilite, const QString& nom);

// The header row that earlier versions lacked: number 23, its caption and font.
inline constexpr int LignesEnteteAnciennes = 23;
QString texteLigneSignature();

} // namespace ReglesMiseAJour
