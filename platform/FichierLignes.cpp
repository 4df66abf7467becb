/*
 * Gathers lines in memory as Windows-1252 bytes, writes them out in one go, and reads such files
 * back whole. Each texte or nombre call extends one buffer, which enregistre replaces a file with
 * and ajoute appends to one. Neither call empties the buffer, so the same lines can be written
 * again.
 */
#include "platform/FichierLignes.h"

#include "platform/FichierAtomique.h"
#include "platform/Texte.h"

#include <QDir>
#include <QFile>

namespace {

void donneErreur(QString* erreur, const QString& texte)
{
    if (erreur)
        *erreur = texte;
}

} // namespace

EcritLignes& EcritLignes::texte(const QString& valeur)
{
    m_contenu += Texte::versWindows1252(valeur);
    m_contenu += "\r\n";
    return *this;
}

EcritLignes& EcritLignes::nombre(qint64 valeur)
{
    // The value passes through a double, which holds whole numbers exactly up to 2^53 in size.
    m_contenu += Texte::versWindows1252(Texte::formeNumerique(static_cast<double>(valeur)));
    m_contenu += "\r\n";
    return *this;
}

bool EcritLignes::enregistre(const QString& chemin, QString* erreur,
                             const AvantRemplacement& avantRemplacement) const
{
    return ecritAtomique(chemin, m_contenu, erreur, avantRemplacement);
}

bool EcritLignes::ajoute(const QString& chemin, QString* erreur) const
{
    return FichiersDeTravail::ajouteA(chemin, m_contenu, erreur);
}

namespace FichierLignes {

QStringList decoupe(const QByteArray& contenu)
{
    QStringList lignes;
    qsizetype debut = 0;
    const qsizetype taille = contenu.size();
    // "a\r\n\r\nb" gives "a", "" and "b": the LF after a CR is skipped with it, and two line ends
    // in a row keep the empty line between them.
    for (qsizetype i = 0; i < taille; ++i) {
        if (contenu.at(i) != '\r')
            continue;
        lignes.append(Texte::depuisWindows1252(contenu.mid(debut, i - debut)));
        if (i + 1 < taille && contenu.at(i + 1) == '\n')
            ++i;
        debut = i + 1;
    }
    if (debut < taille)
        lignes.append(Texte::depuisWindows1252(contenu.mid(debut)));
    return lignes;
}

// An empty file gives an empty list, not nullopt, which is kept for a file that cannot be opened.
std::optional<QStringList> litLignes(const QString& chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decoupe(fichier.readAll());
}

std::optional<QString> litTout(const QString& chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Texte::depuisWindows1252(fichier.readAll());
}

} // namespace FichierLignes

bool ecritAtomique(const QString& chemin, const QByteArray& contenu, QString* erreur,
                   const AvantRemplacement& avantRemplacement)
{
    // Its destructor deletes the temporary file on each early return below, so the target stays as
    // it was until valide renames over it.
    FichierAtomique fichier(chemin);
    if (!fichier.ouvre(erreur) || !fichier.ecrit(contenu, erreur))
        return false;
    if (avantRemplacement && !avantRemplacement()) {
        donneErreur(
            erreur,
            QStringLiteral("Écriture du fichier %1 interrompue.").arg(QDir::toNativeSeparators(chemin)));
        return false;
    }
    return fichier.valide(erreur);
}
