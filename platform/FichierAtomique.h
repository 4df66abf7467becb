#pragma once

#include <QByteArray>
#include <QString>

// A file replaced whole: written to a temporary file beside it, then renamed
// over it, so that a reader, or a crash, only ever sees the old file or the
// new one. The target is never written through a symbolic link: a link
// standing at its name is refused, since anyone who can write a shared folder
// could plant one there to make this program overwrite another user's file.
//
// The temporary file bears a name the program recognises (see
// estFichierDeTravail): a write killed half-way leaves one behind, and the
// next write of the same file removes it once its writer is gone.
class FichierAtomique
{
public:
    explicit FichierAtomique(QString chemin);
    // Without valide(), the temporary file goes.
    ~FichierAtomique();
    FichierAtomique(const FichierAtomique&) = delete;
    FichierAtomique& operator=(const FichierAtomique&) = delete;

    bool ouvre(QString* erreur = nullptr);
    bool ecrit(const QByteArray& octets, QString* erreur = nullptr);
    // Puts the new file in place of the old one.
    bool valide(QString* erreur = nullptr);
    void abandonne();

    // The temporary file being written ("" before ouvre).
    QString temporaire() const { return m_temporaire; }

private:
    QString m_chemin;
    QString m_temporaire;
    int m_fd = -1;
};

namespace FichiersDeTravail {

// A temporary or lock file of this program, by its name alone: it holds no
// data, and a copy or a data check leaves it out.
bool estFichierDeTravail(const QString& nomFichier);

// The name of a lock file beside `chemin` (a file of the same folder).
QString verrouDe(const QString& chemin);

// Refuses (false, with the reason) a path that is a symbolic link.
bool refuseLien(const QString& chemin, QString* erreur = nullptr);

// Removes the temporary files that earlier writes of `chemin` left behind:
// those of a process of this machine that is gone, and those of other
// machines older than any write can last.
void nettoieTemporaires(const QString& chemin);

// Appends to a file, creating it when missing; never through a link.
bool ajouteA(const QString& chemin, const QByteArray& octets, QString* erreur = nullptr);

} // namespace FichiersDeTravail
