#pragma once

#include <QLockFile>
#include <QString>

// One workstation at a time on a shared file: a lock file beside it, held
// while the file is read again, changed and written. A lock left by a
// program that was killed is taken over (same machine: once its process is
// gone; another machine: once older than any change lasts).
class VerrouFichier
{
public:
    explicit VerrouFichier(const QString& fichier);
    // False, with a message naming the file, when another holder keeps it
    // past `attenteMs`.
    bool prend(int attenteMs, QString* erreur = nullptr);
    // Released when it goes, or here.
    void libere() { m_verrou.unlock(); }

private:
    QString m_fichier;
    QLockFile m_verrou;
};
