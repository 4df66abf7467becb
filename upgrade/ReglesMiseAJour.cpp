/*
 * Holds the upgrade's table rules as plain data, next to the small functions that turn one old
 * value into its new form. A rule names a table, how many leading columns to copy and what to mend
 * in them; convertit then applies the conversion a rule asks for, passing product keys on to
 * cleProduit. No function here opens a database or keeps state, so each result depends on its
 * arguments alone.
 */
#include "upgrade/ReglesMiseAJour.h"

#include "platform/Texte.h"

#include <limits>

namespace ReglesMiseAJour {

namespace {

const QString Vide;

CorrectionNul nul(int position, const QVariant& valeur)
{
    return {position, valeur, false};
}

CorrectionNul nulOuVide(int position, const QVariant& valeur)
{
    return {position, valeur, true};
}

} // namespace

// Positions count from 0 and stay below the copied column count: ListeOrdos copies columns 0 to 3
// and corrects 1, 2 and 3. The "*" put in its column 1 holds no blank, so the later doubling of
// blanks leaves it unchanged.
QList<RegleTable> tablesMedoc()
{
    const QString general = QStringLiteral("*");
    const QString sansDate = QStringLiteral("0");
    return {
        {QStringLiteral("BddMed"), 6, {}, 0, Conversion::CleConservee, -1},
        {QStringLiteral("ListeOrdos"),
         4,
         {nulOuVide(1, general), nul(2, 0), nul(3, sansDate)},
         -1,
         Conversion::Aucune,
         1},
        {QStringLiteral("OrdoEnr"),
         8,
         {nul(3, 1), nulOuVide(4, general), nul(5, sansDate), nul(7, 0)},
         6,
         Conversion::CleProduit,
         4},
        {QStringLiteral("Vidal"), 2, {nul(0, Vide), nul(1, Vide)}},
        {QStringLiteral("Biblio"), 2, {nul(0, Vide), nul(1, Vide)}},
        {QStringLiteral("MedUtile"), 1, {nul(0, Vide)}},
        {QStringLiteral("Patients"), 11, {}, 0, Conversion::CleNouvelle, -1},
    };
}

RegleTable patientsAnciensOrdo()
{
    return {QStringLiteral("Patients"), 9, {}, 0, Conversion::CleNouvelle, -1};
}

QList<RegleTable> tablesOrdo()
{
    return {
        {QStringLiteral("CouleurPET"), 1, {nul(0, 0)}},
        {QStringLiteral("Certificat"), 5, {nul(0, Vide), nul(1, 10), nul(2, 0), nul(3, 0), nul(4, 0)}},
        {QStringLiteral("Entete"), 8, {}},
        {QStringLiteral("Misenpage"), 6, {}},
    };
}

QVariant convertit(Conversion conversion, const QVariant& valeur)
{
    switch (conversion) {
    case Conversion::Aucune:
        return valeur;
    case Conversion::CleConservee:
        // Tests the stored type, not the look of the value: the text "12" gives a null, and so a
        // new key.
        return valeur.typeId() == QMetaType::LongLong ? valeur : QVariant();
    case Conversion::CleNouvelle:
        return QVariant();
    case Conversion::CleProduit:
        return cleProduit(valeur);
    }
    return valeur;
}

qint32 cleProduit(const QVariant& valeur)
{
    if (valeur.isNull())
        return 0;
    std::optional<double> nombre;
    switch (valeur.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: {
        // Whole numbers are range-checked as 64-bit values, without a detour through double:
        // 2147483648 is one too many and gives 0.
        const qint64 entier = valeur.toLongLong();
        return entier >= std::numeric_limits<qint32>::min() && entier <= std::numeric_limits<qint32>::max()
                   ? static_cast<qint32>(entier)
                   : 0;
    }
    case QMetaType::Double:
        nombre = valeur.toDouble();
        break;
    case QMetaType::QString:
        nombre = Texte::litDecimalSaisi(valeur.toString());
        break;
    default:
        return 0;
    }
    if (!nombre)
        return 0;
    return Texte::versLong(*nombre).value_or(0);
}

QString doubleBlancs(const QString& texte)
{
    // Makes a second pass harmless: "A B" becomes "A  B", which then comes back unchanged.
    if (texte.contains(QLatin1String("  ")))
        return texte;
    QString double_ = texte;
    return double_.replace(QLatin1Char(' '), QLatin1String("  "));
}

QString nomAffiche(const QString& civilite, const QString& nom)
{
    return civilite.isEmpty() ? nom : civilite + QStringLiteral("  ") + nom;
}

QString texteLigneSignature()
{
    return QStringLiteral("Nom à afficher pour la signature électronique");
}

} // namespace ReglesMiseAJour
