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
    // Puts the new file in place of the old one: surDisque(), then remplace().
    bool valide(QString* erreur = nullptr);
    // The new file complete and on the disk, not yet in place.
    bool surDisque(QString* erreur = nullptr);
    // The new file, once on the disk, takes the old one's place: one rename,
    // so that several files can be replaced back to back.
    bool remplace(QString* erreur = nullptr);
    // Before remplace(): the old file keeps a second (work) name until this
    // object goes. The rename then only changes names, the old file's space
    // being freed later, and remetAncien() can put the old file back (or
    // remove the new one when there was none). False when the old file
    // cannot be kept (no hard links on that file system).
    bool gardeAncien();
    bool remetAncien(QString* erreur = nullptr);
    // Removes the temporary file, and the old file's second name.
    void abandonne();

    // The temporary file being written ("" before ouvre).
    QString temporaire() const { return m_temporaire; }

private:
    QString m_chemin;
    QString m_temporaire;
    // The target's name as the system takes it, ready for the rename.
    QByteArray m_cheminLocal;
    QString m_garde;
    bool m_sansAncien = false;
    // Open while the temporary file is written; closed with the temporary
    // file still there once it is on the disk.
    int m_fd = -1;
};

namespace FichiersDeTravail {

// A temporary or lock file of this program, by its name alone: it holds no
// data, and a copy or a data check leaves it out.
bool estFichierDeTravail(const QString& nomFichier);

// The name of a lock file beside `chemin` (a file of the same folder).
QString verrouDe(const QString& chemin);
// The name of another work file of the program beside `chemin`, told apart
// by `quoi` (letters only): not taken for a temporary file, never removed
// by nettoieTemporaires.
QString travailDe(const QString& chemin, const QString& quoi);

// Refuses (false, with the reason) a path that is a symbolic link.
bool refuseLien(const QString& chemin, QString* erreur = nullptr);

// Removes the temporary files that earlier writes of `chemin` left behind:
// those of a process of this machine that is gone, and those of other
// machines older than any write can last.
void nettoieTemporaires(const QString& chemin);

// Writes a new file under the first free name among `voulu`, then "name (2)",
// "name (3)" and so on before its extension: each is created anew, never
// opened through a link (dangling or not), and a name taken by anything
// goes to the next. `chemin` receives the name used. A failed write removes
// the file it created.
bool creeNeuf(const QString& voulu, const QByteArray& octets, QString& chemin, QString* erreur = nullptr);

// Appends to a file, creating it when missing; never through a link.
bool ajouteA(const QString& chemin, const QByteArray& octets, QString* erreur = nullptr);

} // namespace FichiersDeTravail
