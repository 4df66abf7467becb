/*
 * Each wrapper words its operation in French, asks passe() for leave, and goes on to Dossiers,
 * QFile or BaseDonnees after a yes. The && chains and early returns fix that order, so a refused
 * action touches nothing and its error is the text passe() wrote. Two methods differ: retire()
 * does not ask, and valide() asks after the work is done but before the commit, so that a refusal
 * there undoes rows already written. Success is the returned bool, and the cause goes to the
 * caller's string.
 */
#include "upgrade/ActionsMiseAJour.h"

#include "platform/BaseDonnees.h"
#include "platform/Dossiers.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

QString natif(const QString& chemin)
{
    return QDir::toNativeSeparators(chemin);
}

} // namespace

bool ActionsMiseAJour::passe(const QString& action, QString* erreur)
{
    // Calling an empty std::function throws, so it is tested before it is asked.
    if (!autorise || autorise(action))
        return true;
    if (erreur)
        *erreur = QStringLiteral("%1 : échec.").arg(action);
    return false;
}

bool ActionsMiseAJour::copie(const QString& source, const QString& destination, QString* erreur)
{
    return passe(QStringLiteral("Copie de %1 vers %2").arg(natif(source), natif(destination)), erreur) &&
           Dossiers::copieFichier(source, destination, erreur);
}

bool ActionsMiseAJour::renomme(const QString& source, const QString& destination, QString* erreur)
{
    return passe(QStringLiteral("Renommage de %1 en %2").arg(natif(source), natif(destination)), erreur) &&
           Dossiers::renommeSansRemplacer(source, destination, erreur);
}

bool ActionsMiseAJour::supprime(const QString& fichier, QString* erreur)
{
    return passe(QStringLiteral("Suppression de %1").arg(natif(fichier)), erreur) && retire(fichier, erreur);
}

// QFile::remove() also fails on a file that is not there, which is why the callers of supprime()
// test with existe() first.
bool ActionsMiseAJour::retire(const QString& fichier, QString* erreur)
{
    QFile f(fichier);
    if (f.remove())
        return true;
    if (erreur)
        *erreur = QStringLiteral("Impossible de supprimer %1 : %2").arg(natif(fichier), f.errorString());
    return false;
}

bool ActionsMiseAJour::ouvre(BaseDonnees& base, const QString& fichier, QString* erreur)
{
    return passe(QStringLiteral("Ouverture de %1").arg(natif(fichier)), erreur) &&
           base.ouvre(fichier, erreur);
}

bool ActionsMiseAJour::ouvreTravail(BaseDonnees& base, const QString& fichier, QString* erreur)
{
    if (!ouvre(base, fichier, erreur))
        return false;
    QString detail;
    if (base.ecritureDeTravail(&detail))
        return true;
    // Closed again, so that a later estOuverte() test does not take this half-prepared connection
    // for a usable one.
    base.ferme();
    if (erreur)
        *erreur = QStringLiteral("Impossible d'ouvrir %1 : %2").arg(natif(fichier), detail);
    return false;
}

bool ActionsMiseAJour::ecritSurDisque(const QString& fichier, QString* erreur)
{
    if (!passe(QStringLiteral("Écriture sur le disque de %1").arg(natif(fichier)), erreur))
        return false;
    QFile f(fichier);
    // A read-only descriptor is enough: fsync() flushes the data of the file itself, whichever
    // descriptor wrote it.
    if (f.open(QIODevice::ReadOnly) && ::fsync(f.handle()) == 0)
        return true;
    // A failed open leaves its cause in the QFile. fsync() is called behind its back, so after
    // that failure f.error() is still NoError and the cause is sought in errno.
    if (erreur)
        *erreur = QStringLiteral("Impossible d'écrire %1 sur le disque : %2")
                      .arg(natif(fichier), f.error() != QFileDevice::NoError
                                               ? f.errorString()
                                               : QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool ActionsMiseAJour::ouvreSource(BaseDonnees& base, const QString& fichier, QString* erreur)
{
    return passe(QStringLiteral("Lecture de %1").arg(natif(fichier)), erreur) &&
           base.attacheSource(fichier, erreur);
}

bool ActionsMiseAJour::ecrit(const QString& quoi, const std::function<bool(QString*)>& travail,
                             QString* erreur)
{
    return passe(quoi, erreur) && travail(erreur);
}

// quoi completes a sentence: "la table X de Y" is announced as "Enregistrement de la table X de
// Y".
bool ActionsMiseAJour::valide(BaseDonnees& base, const QString& quoi,
                              const std::function<bool(QString*)>& travail, QString* erreur)
{
    // The commit's own failure rolls back like any other.
    return base.enTransaction(
        [&](QString* e) { return travail(e) && passe(QStringLiteral("Enregistrement de %1").arg(quoi), e); },
        erreur);
}
