/*
 * Lists, chooses, copies, renames and deletes files and folders on Linux, and checks names and
 * paths. Operations that can fail return false and leave a French message in an optional string;
 * the recursive helpers hand that string down, so the caller reads the message of the step that
 * failed. Tree copies write each file through copieFichier() and FichierAtomique, and neither
 * copies nor deletions follow the links they meet inside a tree. A tree operation that stops half
 * way does not undo what it has already done.
 */
#include "platform/Dossiers.h"

#include "platform/Dialogues.h"
#include "platform/FichierAtomique.h"
#include "platform/Texte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace {

const QChar separateur = QLatin1Char('/');

bool echec(QString* erreur, const QString& texte)
{
    // A null erreur means that the caller wants no text; the result is false either way, so a
    // failing step can report and return in one statement.
    if (erreur)
        *erreur = texte;
    return false;
}

QString natif(const QString& chemin)
{
    return QDir::toNativeSeparators(chemin);
}

// Everything directly in a folder, hidden entries included, links not resolved.
QFileInfoList contenu(const QString& dossier)
{
    return QDir(dossier).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                       QDir::Name);
}

// The real path of an existing item, else its clean absolute path.
QString cheminReel(const QString& chemin)
{
    const QFileInfo info(chemin);
    const QString reel = info.canonicalFilePath();
    // canonicalFilePath() is empty for an item that does not exist. The clean path then only
    // tidies the text: /a/b/../c becomes /a/c.
    return reel.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : reel;
}

// Links met in the source are left out and noted in `liens`.
bool copieArbre(const QString& source, const QString& destination, QStringList& liens, QString* erreur)
{
    // mkpath() also creates missing parents. A destination that already exists is accepted, and
    // the source is merged into it.
    if (!QFileInfo(destination).isDir() && !QDir().mkpath(destination))
        return echec(erreur, QStringLiteral("Impossible de créer le répertoire %1.").arg(natif(destination)));
    for (const QFileInfo& info : contenu(source)) {
        // A link is neither followed nor copied: it could lead out of the
        // tree; it is named in the failure. Nor is a temporary or lock file
        // of the program: it holds no data.
        if (info.isSymLink()) {
            liens.append(natif(info.filePath()));
            continue;
        }
        if (FichiersDeTravail::estFichierDeTravail(info.fileName()))
            continue;
        const QString cible = Dossiers::joint(destination, info.fileName());
        // Nor is a link already standing in the destination: writing through
        // it would reach outside the destination tree. The link goes, the
        // copy takes its place.
        if (QFileInfo(cible).isSymLink() && !QFile::remove(cible))
            return echec(erreur, QStringLiteral("Impossible de remplacer le lien %1.").arg(natif(cible)));
        // Links were set aside above, so this is a real folder and the recursion stays inside the
        // source tree.
        if (info.isDir()) {
            if (!copieArbre(info.filePath(), cible, liens, erreur))
                return false;
        } else if (!Dossiers::copieFichier(info.filePath(), cible, erreur)) {
            return false;
        }
    }
    return true;
}

// The first read-only file of the tree, or "".
QString premierFichierProtege(const QString& dossier)
{
    // Depth first, in name order. The marks of the folders themselves are not tested.
    for (const QFileInfo& info : contenu(dossier)) {
        if (info.isSymLink())
            continue;
        if (info.isDir()) {
            const QString trouve = premierFichierProtege(info.filePath());
            if (!trouve.isEmpty())
                return trouve;
        } else if (!(info.permissions() & QFileDevice::WriteOwner)) {
            // The read-only mark itself, whoever runs the program.
            return info.filePath();
        }
    }
    return {};
}

bool supprimeArbre(const QString& dossier, QString* erreur)
{
    // The contents go first, because rmdir() removes only an empty folder. The first failure stops
    // the walk.
    for (const QFileInfo& info : contenu(dossier)) {
        // A link goes itself; what it points to is never touched.
        if (info.isDir() && !info.isSymLink()) {
            if (!supprimeArbre(info.filePath(), erreur))
                return false;
        } else if (!QFile::remove(info.filePath())) {
            return echec(erreur, QStringLiteral("Impossible de supprimer %1.").arg(natif(info.filePath())));
        }
    }
    if (!QDir().rmdir(dossier))
        return echec(erreur, QStringLiteral("Impossible de supprimer le répertoire %1.").arg(natif(dossier)));
    return true;
}

} // namespace

namespace Dossiers {

QString dossierProgramme()
{
    return QCoreApplication::applicationDirPath();
}

QString joint(const QString& dossier, const QString& nom)
{
    // "/" and "a" give "/a", "/d" and "a" give "/d/a". An empty folder would also give "/a", at
    // the root.
    if (dossier.endsWith(separateur))
        return dossier + nom;
    return dossier + separateur + nom;
}

QString sansSeparateurFinal(const QString& chemin)
{
    // The root "/" stays whole, and a single separator is taken off: "/a//" becomes "/a/".
    if (chemin.size() > 1 && chemin.endsWith(separateur))
        return chemin.chopped(1);
    return chemin;
}

void ListeRepertoires(const QString& dossier, QStringList& liste)
{
    // What the list held is dropped, and the starting folder comes first, without a check that it
    // exists.
    liste = QStringList{sansSeparateurFinal(dossier)};
    // The list is its own queue: folders appended below are visited in turn, level by level. With
    // a, b and a/x under /d it becomes /d, /d/a, /d/b, /d/a/x. An index and a copied entry are
    // used because appending may move the elements.
    for (qsizetype curseur = 0; curseur < liste.size(); ++curseur) {
        const QString entree = liste.at(curseur);
        const QFileInfoList dessous = QDir(entree).entryInfoList(
            QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo& info : dessous) {
            // A link back to a parent folder would make the list grow without end.
            if (info.isSymLink() || info.fileName().startsWith(QLatin1Char('.')))
                continue;
            liste.append(joint(entree, info.fileName()));
        }
    }
}

QString dossierDepartChoix()
{
    // A fresh account may have no Desktop folder.
    const QString bureau = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!bureau.isEmpty() && QFileInfo(bureau).isDir())
        return bureau;
    return QDir::homePath();
}

QString ChoisitRepertoire(Dialogues& dialogues, const QString& titre)
{
    const QString choisi = dialogues.choisitDossier(titre, dossierDepartChoix());
    if (choisi.isEmpty())
        return {};
    // Callers get "/" as separator and none at the end, except for the root itself.
    return sansSeparateurFinal(QDir::fromNativeSeparators(choisi));
}

bool CopieRepertoire(const QString& source, const QString& destination, QString* erreur)
{
    const QFileInfo infoSource(source);
    // isDir() follows links, so a source that is itself a link to a folder is accepted; only links
    // inside it are left out.
    if (!infoSource.isDir())
        return echec(erreur, QStringLiteral("Le répertoire %1 n'existe pas.").arg(natif(source)));
    // Copying a folder into itself would never end.
    if (estDansOuEgal(destination, source))
        return echec(erreur,
                     QStringLiteral("Le répertoire %1 est le répertoire source ou se trouve dans celui-ci.")
                         .arg(natif(destination)));
    // Links do not stop the copy: the rest of the tree is copied first, then the call returns
    // false with their names. A false result therefore does not mean that nothing was written.
    QStringList liens;
    if (!copieArbre(source, destination, liens, erreur))
        return false;
    // What a link held is not in the copy: the copy is not whole.
    if (!liens.isEmpty())
        return echec(erreur, QStringLiteral("Les liens suivants n'ont pas été copiés :\n%1")
                                 .arg(liens.join(QLatin1Char('\n'))));
    return true;
}

bool SupprimeRepertoire(const QString& dossier, QString* erreur)
{
    const QFileInfo info(dossier);
    // isDir() is also true for a link to a folder, so the link test is needed to keep the target's
    // contents from being deleted.
    if (info.isSymLink() || !info.isDir())
        return echec(erreur, QStringLiteral("%1 n'est pas un répertoire.").arg(natif(dossier)));
    // The whole tree is searched before the first deletion, so one read-only file, however deep,
    // leaves everything in place.
    const QString protege = premierFichierProtege(dossier);
    if (!protege.isEmpty())
        return echec(erreur, QStringLiteral("Le fichier %1 est en lecture seule.").arg(natif(protege)));
    return supprimeArbre(dossier, erreur);
}

bool renommeSansRemplacer(const QString& source, const QString& destination, QString* erreur)
{
    const QByteArray de = QFile::encodeName(source);
    const QByteArray vers = QFile::encodeName(destination);
    // With RENAME_NOREPLACE the kernel checks and renames in one step, and fails with EEXIST when
    // the destination is there.
    int rc = ::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, vers.constData(), RENAME_NOREPLACE);
    // A file system that cannot promise it (EINVAL) is asked first instead.
    if (rc != 0 && errno == EINVAL) {
        QFileInfo cible(destination);
        // exists() follows links and is false for a dangling one, which rename() would replace;
        // isSymLink() catches it. Setting errno leads to the same message as the kernel's own
        // refusal.
        if (cible.exists() || cible.isSymLink())
            errno = EEXIST;
        else
            rc = ::rename(de.constData(), vers.constData());
    }
    if (rc == 0)
        return true;
    // errno still comes from the last failed step; a call placed before this line could overwrite
    // it.
    const QString cause = errno == EEXIST
                              ? QStringLiteral("le fichier %1 existe déjà").arg(natif(destination))
                              : QString::fromLocal8Bit(std::strerror(errno));
    return echec(
        erreur,
        QStringLiteral("Impossible de renommer %1 en %2 : %3").arg(natif(source), natif(destination), cause));
}

bool copieFichier(const QString& source, const QString& destination, QString* erreur)
{
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly))
        return echec(
            erreur,
            QStringLiteral("Impossible de lire le fichier %1 : %2").arg(natif(source), entree.errorString()));
    // Opened after the source, so an unreadable source never gets as far as the destination.
    FichierAtomique sortie(destination);
    if (!sortie.ouvre(erreur))
        return false;
    while (!entree.atEnd()) {
        // Blocks of at most 1 MiB keep memory use bounded: a file of 2.5 MiB takes three reads. An
        // empty source skips the loop and still reaches valide().
        const QByteArray bloc = entree.read(1 << 20);
        // read() gives an empty block both at the end and on failure; error() tells them apart.
        if (bloc.isEmpty() && entree.error() != QFileDevice::NoError)
            return echec(erreur, QStringLiteral("Impossible de lire le fichier %1 : %2")
                                     .arg(natif(source), entree.errorString()));
        if (!sortie.ecrit(bloc, erreur))
            return false;
    }
    // Reached only when every block has been written.
    return sortie.valide(erreur);
}

bool deplaceFichier(const QString& source, const QString& destination, QString* erreur)
{
    // Copying and then deleting also works between two file systems. The source goes only after a
    // complete copy; if it cannot be deleted, the result is false and both files exist.
    if (!copieFichier(source, destination, erreur))
        return false;
    if (!QFile::remove(source))
        return echec(erreur, QStringLiteral("Impossible de supprimer le fichier %1.").arg(natif(source)));
    return true;
}

bool nomAcceptable(const QString& nom)
{
    if (nom.isEmpty() || nom == QLatin1String(".") || nom == QLatin1String(".."))
        return false;
    // Both slashes are refused, so an accepted name is a single path element and cannot point into
    // another folder.
    static const QString interdits = QStringLiteral("/\\<>:\"|?*");
    for (const QChar c : nom) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || interdits.contains(c) || !Texte::estWindows1252(c))
            return false;
    }
    return true;
}

bool nomTientSurDisque(const QString& nomFichier)
{
    // The limit counts encoded bytes, not characters: in UTF-8 "é" takes two, so 128 of them make
    // 256 and do not fit.
    return QFile::encodeName(nomFichier).size() <= 255;
}

bool creeDossier(const QString& chemin, QString* erreur)
{
    if (QFileInfo(chemin).isDir())
        return true;
    // mkdir() creates one level, so the parent must exist. A file already bearing the name makes
    // it fail.
    if (!QDir().mkdir(chemin))
        return echec(erreur, QStringLiteral("Impossible de créer le répertoire %1.").arg(natif(chemin)));
    return true;
}

bool contientDonnees(const QString& dossier)
{
    // Only plain files directly in the folder count: subfolders, links and hidden files do not,
    // and a missing folder gives false.
    const QStringList fichiers = QDir(dossier).entryList(QDir::Files | QDir::NoSymLinks);
    return std::any_of(fichiers.begin(), fichiers.end(),
                       [](const QString& nom) { return !FichiersDeTravail::estFichierDeTravail(nom); });
}

bool estDansOuEgal(const QString& a, const QString& b)
{
    const QString cheminA = cheminReel(a);
    const QString cheminB = cheminReel(b);
    if (cheminA == cheminB)
        return true;
    // The added separator keeps /data/ab from passing as inside /data/a. The root already ends
    // with one.
    return cheminA.startsWith(cheminB.endsWith(separateur) ? cheminB : cheminB + separateur);
}

bool estRacineAmovible(const QString& chemin)
{
    if (chemin.isEmpty())
        return false;
    const QString reel = cheminReel(chemin);
    const QString racineSysteme = QStringLiteral("/");
    if (reel == racineSysteme)
        return false;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // The path must be the mount point itself: with a volume on /media/x, /media/x matches and
        // /media/x/photos does not. Both sides go through cheminReel() so that they compare in the
        // same form.
        if (volume.isValid() && volume.isReady() && volume.rootPath() != racineSysteme &&
            cheminReel(volume.rootPath()) == reel)
            return true;
    }
    return false;
}

bool lanceDetache(const QString& programme, QString* erreur)
{
    const QFileInfo info(programme);
    if (!info.isFile() || !info.isExecutable())
        return echec(erreur, QStringLiteral("Le programme %1 est introuvable.").arg(natif(programme)));
    QProcess processus;
    // An absolute path names the same file whatever the working directory set below.
    processus.setProgram(info.absoluteFilePath());
    processus.setArguments({});
    processus.setWorkingDirectory(info.absolutePath());
    // Success means that the program was started; it runs on by itself and its exit code is not
    // awaited.
    if (!processus.startDetached())
        return echec(
            erreur,
            QStringLiteral("Impossible de lancer %1 : %2").arg(natif(programme), processus.errorString()));
    return true;
}

} // namespace Dossiers
