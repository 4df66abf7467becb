#pragma once

#include <QList>
#include <QString>

#include <optional>

// The doctors list Medecin.ini, a line file: line 1 the highest number given
// (" 3 "), then one line per doctor, his name, "-" and his number
// ("DR NOM PRENOM-3"). A name may hold "-": a line splits at its last one.
namespace FichierMedecins {

inline const QString NomFichier = QStringLiteral("Medecin.ini");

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

} // namespace FichierMedecins
