#pragma once

#include <QString>
#include <QStringList>

class Dialogues;

// Folders: the program's folder, paths, whole-folder copy and delete, the
// breadth-first listing of a tree, mounted drives and detached launches.
// Paths are joined with "/"; nothing here follows a symbolic link, so a link
// inside a data folder can never lead a copy or a deletion outside it.
namespace Dossiers {

// The folder of the program file.
QString dossierProgramme();

// `dossier` + "/" + `nom`, without doubling the separator of a root ("/").
QString joint(const QString& dossier, const QString& nom);

// The path without one trailing "/" (only one); the root "/" stays itself.
QString sansSeparateurFinal(const QString& chemin);

// Replaces `liste` by `dossier` (one trailing "/" removed) followed by every
// folder below it, breadth first: the folder, its sub-folders, then the
// sub-folders of the first of them, and so on; siblings in name order.
// Folders whose name begins with "." and symbolic links are left out; a
// folder that cannot be read adds nothing.
void ListeRepertoires(const QString& dossier, QStringList& liste);

// The folder picker with `titre`, starting at dossierDepartChoix(): the chosen folder
// without a trailing "/" (the root stays "/"), or "" when the user gives up.
QString ChoisitRepertoire(Dialogues& dialogues, const QString& titre);
// Where the folder picker starts: the Desktop when it exists, else the home
// folder.
QString dossierDepartChoix();

// Copies the whole tree of `source` into `destination`, created when missing:
// files of the same name are replaced (each atomically), other files of the
// destination stay. Refuses a destination equal to or inside the source.
// Stops at the first failure, with its error. A symbolic link of the source
// is not copied: the rest is, and the copy then fails naming the links.
bool CopieRepertoire(const QString& source, const QString& destination, QString* erreur = nullptr);

// Deletes the folder with everything in it. Like a deletion without force it
// refuses a tree holding a read-only file, and then deletes nothing.
bool SupprimeRepertoire(const QString& dossier, QString* erreur = nullptr);

// Copies one file, replacing `destination` atomically: a failed copy leaves
// the old destination as it was.
bool copieFichier(const QString& source, const QString& destination, QString* erreur = nullptr);
// Copies, then deletes the source only once the copy succeeded.
bool deplaceFichier(const QString& source, const QString& destination, QString* erreur = nullptr);

// Renames a file, never replacing one: fails when `destination` exists.
bool renommeSansRemplacer(const QString& source, const QString& destination, QString* erreur = nullptr);

// A name that can become a folder or file name on every support: not empty,
// not "." or "..", no "/", "\\", control character or any of <>:"|?*, and
// every character in the Windows Western code page.
bool nomAcceptable(const QString& nom);

// A file name short enough for the file systems (255 bytes as stored).
bool nomTientSurDisque(const QString& nomFichier);

// Creates one folder whose parent exists; true when it exists already.
bool creeDossier(const QString& chemin, QString* erreur = nullptr);

// At least one visible file lies directly in the folder (sub-folders, hidden
// files and links do not count).
bool contientDonnees(const QString& dossier);

// `a` is `b` or lies inside it (real paths compared, links resolved).
bool estDansOuEgal(const QString& a, const QString& b);

// The root of a mounted file system other than "/" (a removable drive).
bool estRacineAmovible(const QString& chemin);

// Starts the program with no arguments and no shell, without waiting.
bool lanceDetache(const QString& programme, QString* erreur = nullptr);

} // namespace Dossiers
