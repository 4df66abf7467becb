/*
 * Builds line files in memory, puts them on disk, and splits them back into lines when read. Texts
 * and numbers pile up as Windows-1252 bytes in one buffer, which goes out either whole through
 * ecritAtomique or at the end of an existing file. The two atomic writers drive FichierAtomique
 * objects in a fixed order: open, write, flush to the disk, rename. An early return before the
 * renames needs no tidying, since the destructor of each object removes its temporary file.
 */
#include "platform/FichierLignes.h"

#include "platform/FichierAtomique.h"
#include "platform/Texte.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <vector>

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
    // The detour through double is exact for whole numbers up to 2^53 in size.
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

// Only a CR closes a line: "a\r\nb\nc\rd" gives "a", "b\nc" and "d", and "a\r\n\r\n" gives "a" and
// an empty line.
QStringList decoupe(const QByteArray& contenu)
{
    QStringList lignes;
    qsizetype debut = 0;
    const qsizetype taille = contenu.size();
    for (qsizetype i = 0; i < taille; ++i) {
        if (contenu.at(i) != '\r')
            continue;
        lignes.append(Texte::depuisWindows1252(contenu.mid(debut, i - debut)));
        if (i + 1 < taille && contenu.at(i + 1) == '\n')
            ++i;
        debut = i + 1;
    }
    // What follows the last CR is a line only if it holds something, so empty content gives an
    // empty list.
    if (debut < taille)
        lignes.append(Texte::depuisWindows1252(contenu.mid(debut)));
    return lignes;
}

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

bool ecritEnsembleAtomique(const QList<FichierAEcrire>& fichiers, QString* erreur,
                           const AvantRemplacement& avantRemplacement)
{
    if (fichiers.isEmpty())
        return true;
    std::vector<std::unique_ptr<FichierAtomique>> nouveaux;
    for (const FichierAEcrire& f : fichiers) {
        nouveaux.push_back(std::make_unique<FichierAtomique>(f.chemin));
        // A failure on a later file drops the whole vector, and with it the temporary files
        // already written.
        if (!nouveaux.back()->ouvre(erreur) || !nouveaux.back()->ecrit(f.contenu, erreur))
            return false;
    }
    // Flushing is a loop of its own, since it can still fail: done between renames, it could stop
    // the set half replaced.
    for (const auto& nouveau : nouveaux)
        if (!nouveau->surDisque(erreur))
            return false;
    // Each old file keeps a second name meanwhile: the renames below only
    // change names, with nothing to free between them, and a rename that
    // fails can put back those already done.
    for (const auto& nouveau : nouveaux)
        nouveau->gardeAncien();
    // Called once for the whole set, while every old file is still in place; the message names the
    // first file only.
    if (avantRemplacement && !avantRemplacement()) {
        donneErreur(erreur, QStringLiteral("Écriture du fichier %1 interrompue.")
                                .arg(QDir::toNativeSeparators(fichiers.first().chemin)));
        return false;
    }
    // Nothing between the renames: the old and the new never stay side by side.
    for (size_t i = 0; i < nouveaux.size(); ++i) {
        if (nouveaux[i]->remplace(erreur))
            continue;
        // File i was not renamed, so undoing starts at the one before it: with i = 2, j takes 1
        // then 0, and with i = 0 nothing is undone. A file that cannot be put back adds its reason
        // on a new line, and the loop goes on with the others.
        for (size_t j = i; j-- > 0;) {
            QString reste;
            if (!nouveaux[j]->remetAncien(&reste) && erreur)
                *erreur += QLatin1Char('\n') + reste;
        }
        return false;
    }
    return true;
}
