#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Called once the temporary file is complete, just before it replaces the old
// one; returning false abandons the write there. Tests use it to stand for a
// crash at the worst moment.
using AvantRemplacement = std::function<bool()>;

// Line files: written one text at a time, each followed by CR LF, in
// Windows-1252; read one line at a time (a line ends at CR or CR LF; a lone LF
// stays inside the line) or whole.
class EcritLignes
{
public:
    // A text written unchanged, without quotes (a multi-line text in one write).
    EcritLignes& texte(const QString& valeur);
    // A number written alone: " 3 ", "-3 ".
    EcritLignes& nombre(qint64 valeur);

    QByteArray contenu() const { return m_contenu; }

    // Replaces the whole file atomically.
    bool enregistre(const QString& chemin, QString* erreur = nullptr,
                    const AvantRemplacement& avantRemplacement = {}) const;
    // Appends to the file, creating it when missing (the journal).
    bool ajoute(const QString& chemin, QString* erreur = nullptr) const;

private:
    QByteArray m_contenu;
};

namespace FichierLignes {

// The lines of a text, split at CR or CR LF; a final line end makes no extra
// empty line.
QStringList decoupe(const QByteArray& contenu);
// The lines of a file; empty when the file is missing or unreadable.
std::optional<QStringList> litLignes(const QString& chemin);
// The whole file as text; empty when the file is missing or unreadable.
std::optional<QString> litTout(const QString& chemin);

} // namespace FichierLignes

// Writes a whole file atomically: a temporary file in the same folder, then a
// rename over the old one. Nothing of the old file is lost if the write fails.
bool ecritAtomique(const QString& chemin, const QByteArray& contenu, QString* erreur = nullptr,
                   const AvantRemplacement& avantRemplacement = {});

// Files that go together (a template's text and its settings): every new
// file is written and on the disk before the first one takes its old one's
// place, then they are renamed back to back. A failure before the renames
// (a link refused, a full disk) leaves every old file; a crash leaves all the
// old files or all the new ones, but for the instant between two renames.
struct FichierAEcrire
{
    QString chemin;
    QByteArray contenu;
};
bool ecritEnsembleAtomique(const QList<FichierAEcrire>& fichiers, QString* erreur = nullptr,
                           const AvantRemplacement& avantRemplacement = {});
