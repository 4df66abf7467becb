#include "platform/FichierLignes.h"

#include "platform/Texte.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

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
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Append)) {
        donneErreur(erreur, QStringLiteral("Impossible d'ouvrir le fichier %1 : %2")
                                .arg(QDir::toNativeSeparators(chemin), fichier.errorString()));
        return false;
    }
    if (fichier.write(m_contenu) != m_contenu.size() || !fichier.flush()) {
        donneErreur(erreur, QStringLiteral("Impossible d'écrire dans le fichier %1 : %2")
                                .arg(QDir::toNativeSeparators(chemin), fichier.errorString()));
        return false;
    }
    return true;
}

namespace FichierLignes {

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
    // QSaveFile writes beside the target and renames over it on commit; when
    // it is dropped without commit, its temporary file goes with it.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        donneErreur(erreur, QStringLiteral("Impossible de créer le fichier %1 : %2")
                                .arg(QDir::toNativeSeparators(chemin), fichier.errorString()));
        return false;
    }
    if (fichier.write(contenu) != contenu.size()) {
        donneErreur(erreur, QStringLiteral("Impossible d'écrire le fichier %1 : %2")
                                .arg(QDir::toNativeSeparators(chemin), fichier.errorString()));
        fichier.cancelWriting();
        return false;
    }
    if (avantRemplacement && !avantRemplacement()) {
        donneErreur(
            erreur,
            QStringLiteral("Écriture du fichier %1 interrompue.").arg(QDir::toNativeSeparators(chemin)));
        fichier.cancelWriting();
        return false;
    }
    if (!fichier.commit()) {
        donneErreur(erreur, QStringLiteral("Impossible de remplacer le fichier %1 : %2")
                                .arg(QDir::toNativeSeparators(chemin), fichier.errorString()));
        return false;
    }
    return true;
}
