#include "platform/VerrouFichier.h"

#include "platform/FichierAtomique.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

VerrouFichier::VerrouFichier(const QString& fichier)
    : m_fichier(fichier), m_verrou(FichiersDeTravail::verrouDe(fichier))
{
    m_verrou.setStaleLockTime(30000);
}

bool VerrouFichier::prend(int attenteMs, QString* erreur)
{
    // The toolkit's own wait doubles its pauses up to seconds: a workstation
    // that came second would then often miss its turn. Short pauses, drawn
    // at random so that waiting workstations do not knock in step.
    QElapsedTimer attente;
    attente.start();
    for (;;) {
        if (m_verrou.tryLock(0))
            return true;
        if (m_verrou.error() != QLockFile::LockFailedError || attente.elapsed() >= attenteMs)
            break;
        QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
    }
    if (erreur) {
        *erreur = m_verrou.error() == QLockFile::LockFailedError
                      ? QStringLiteral("Le fichier %1 est en cours de modification sur un autre poste.")
                      : QStringLiteral("Impossible de réserver le fichier %1.");
        *erreur = erreur->arg(QDir::toNativeSeparators(m_fichier));
    }
    return false;
}
