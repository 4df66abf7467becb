/*
 * Reads and rewrites the doctors list as text lines, with one parsing rule shared by reading and
 * deletion. Reading turns the lines into a counter and records, and writing does the reverse
 * through a line writer that saves at the end. Deletion takes two calls in order: ecritSans
 * produces the shortened copy, then remplace renames it over the list.
 */
#include "app/FichierMedecins.h"

#include "platform/FichierLignes.h"
#include "platform/Texte.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The number after the last "-"; none for a line without one.
std::optional<qint32> numeroDe(const QString& ligne)
{
    const qsizetype tiret = ligne.lastIndexOf(QLatin1Char('-'));
    if (tiret < 0)
        return std::nullopt;
    // A value that versLong rejects becomes 0, so the line still counts as a doctor; only a
    // missing dash gives none.
    return Texte::versLong(Texte::Val(ligne.mid(tiret + 1))).value_or(0);
}

} // namespace

namespace FichierMedecins {

bool ecrit(const QString& chemin, qint16 compteur, const QList<Medecin>& medecins, QString* erreur)
{
    EcritLignes e;
    e.nombre(compteur);
    for (const Medecin& m : medecins)
        e.texte(m.nom + QLatin1Char('-') + QString::number(m.numero));
    return e.enregistre(chemin, erreur);
}

std::optional<Contenu> lit(const QString& chemin)
{
    const std::optional<QStringList> lignes = FichierLignes::litLignes(chemin);
    if (!lignes)
        return std::nullopt;
    return depuisLignes(*lignes);
}

Contenu depuisLignes(const QStringList& lignes)
{
    Contenu contenu;
    // Without a first line the counter stays 0 and the loop below adds no doctor.
    if (!lignes.isEmpty())
        contenu.compteur = Texte::versEntier(Texte::Val(lignes.first())).value_or(0);
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QString& ligne = lignes.at(i);
        const std::optional<qint32> numero = numeroDe(ligne);
        if (!numero)
            continue;
        contenu.medecins.append({ligne.left(ligne.lastIndexOf(QLatin1Char('-'))), *numero});
    }
    return contenu;
}

bool ecritSans(const QString& source, const QString& destination, qint32 numero, QString* erreur)
{
    const std::optional<QStringList> lignes = FichierLignes::litLignes(source);
    if (!lignes) {
        if (erreur)
            *erreur =
                QStringLiteral("Impossible de lire le fichier %1.").arg(QDir::toNativeSeparators(source));
        return false;
    }
    EcritLignes e;
    for (qsizetype i = 0; i < lignes->size(); ++i) {
        const QString& ligne = lignes->at(i);
        if (i == 0 || numeroDe(ligne) != numero)
            e.texte(ligne);
    }
    return e.enregistre(destination, erreur);
}

bool remplace(const QString& temporaire, const QString& chemin, QString* erreur)
{
    // rename(2) replaces the target atomically, which QFile::rename will not do.
    if (std::rename(QFile::encodeName(temporaire).constData(), QFile::encodeName(chemin).constData()) == 0)
        return true;
    if (erreur)
        *erreur = QStringLiteral("Impossible de remplacer le fichier %1 : %2")
                      .arg(QDir::toNativeSeparators(chemin), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

} // namespace FichierMedecins
