#pragma once

#include <QList>
#include <QString>

#include <optional>

// The doctors list Medecin.ini, a line file: line 1 the highest number given
// (" 3 "), then one line per doctor, his name, "-" and his number
// ("DR NOM PRENOM-3"). A name may hold "-": a line splits at its last one.
namespace FichierMedecins {

inline const QString NomFichier = QStringLiteral("Medecin.ini");
// The list being rewritten by a deletion, beside Medecin.ini.
inline const QString NomTemporaire = QStringLiteral("TmpMedecin.ini");

struct Medecin
{
    QString nom;
    qint32 numero = 0;

    friend bool operator==(const Medecin&, const Medecin&) = default;
};

struct Contenu
{
    qint16 compteur = 0; // the numeric value of line 1, 0 when it holds none
    QList<Medecin> medecins;
};

// Rewrites the whole file atomically, the doctors in the order given.
bool ecrit(const QString& chemin, qint16 compteur, const QList<Medecin>& medecins, QString* erreur = nullptr);

// Empty when the file is missing or unreadable. A doctor line without "-" is
// skipped.
std::optional<Contenu> lit(const QString& chemin);
// The same reading, of the file's lines.
Contenu depuisLignes(const QStringList& lignes);

// Writes to `destination` the list of `source` without the doctor `numero`:
// line 1 unchanged, then every other line whose number differs, in the order
// of the file. `destination` is complete or untouched.
bool ecritSans(const QString& source, const QString& destination, qint32 numero, QString* erreur = nullptr);

// Gives `temporaire` the name `chemin`, replacing it in one step: a reader
// sees either the old list or the new one.
bool remplace(const QString& temporaire, const QString& chemin, QString* erreur = nullptr);

} // namespace FichierMedecins
