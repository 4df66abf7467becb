#include "platform/FichierAtomique.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every temporary and lock file of the program: "." + the file's name +
// this mark + what tells them apart.
const QString Marque = QStringLiteral(".~kv.");
const QString Verrou = QStringLiteral("verrou");
// No write of a settings file or a template copy lasts this long.
constexpr qint64 DureeMaxEcritureS = 3600;
// The longest name most file systems take, in bytes.
constexpr qsizetype LongueurMaxNom = 255;

bool echec(QString* erreur, const QString& texte)
{
    if (erreur)
        *erreur = texte;
    return false;
}

QString natif(const QString& chemin)
{
    return QDir::toNativeSeparators(chemin);
}

QString systeme()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString hote()
{
    QString nom = QSysInfo::machineHostName().left(40);
    for (QChar& c : nom)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    return nom.isEmpty() ? QStringLiteral("_") : nom;
}

// "." + name + mark: the start of every temporary name of that file. A
// name too long to bear the rest is cut (the files of the program have
// short names; the cut only keeps the temporary inside the folder's limit).
QString prefixe(const QString& nomFichier)
{
    QString nom = nomFichier;
    while (QFile::encodeName(nom).size() > LongueurMaxNom - 80)
        nom.chop(1);
    return QLatin1Char('.') + nom + Marque;
}

QByteArray local(const QString& chemin)
{
    return QFile::encodeName(chemin);
}

// Writes every byte, whatever the pieces the system takes at a time.
bool ecritTout(int fd, const QByteArray& octets)
{
    const char* donnees = octets.constData();
    qsizetype reste = octets.size();
    while (reste > 0) {
        const ssize_t ecrits = ::write(fd, donnees, static_cast<size_t>(reste));
        if (ecrits < 0 && errno == EINTR)
            continue;
        if (ecrits <= 0)
            return false;
        donnees += ecrits;
        reste -= ecrits;
    }
    return true;
}

QString messageLien(const QString& chemin)
{
    return QStringLiteral("Le fichier %1 est un lien symbolique : il n'est pas écrit.").arg(natif(chemin));
}

// A work name beside `chemin` that tells whose it is: prefix, this
// process, a random part, this machine (see nettoieTemporaires).
QString nomDeTravail(const QString& chemin)
{
    const QFileInfo info(chemin);
    return QDir(info.path()).filePath(prefixe(info.fileName())) + QString::number(::getpid()) +
           QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate(), 36) + QLatin1Char('.') +
           hote();
}

bool processusVivant(qint64 pid)
{
    if (pid <= 0 || pid > 0x7fffffff)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

FichierAtomique::FichierAtomique(QString chemin) : m_chemin(std::move(chemin)) {}

FichierAtomique::~FichierAtomique()
{
    abandonne();
}

bool FichierAtomique::ouvre(QString* erreur)
{
    abandonne();
    if (!FichiersDeTravail::refuseLien(m_chemin, erreur))
        return false;
    const QFileInfo info(m_chemin);
    if (info.isDir())
        return echec(
            erreur,
            QStringLiteral("Impossible de créer le fichier %1 : c'est un répertoire.").arg(natif(m_chemin)));
    FichiersDeTravail::nettoieTemporaires(m_chemin);
    // A new file gets the permissions the user's mask gives; a replaced one
    // keeps its own.
    struct stat ancien = {};
    const bool remplace = ::lstat(local(m_chemin).constData(), &ancien) == 0 && S_ISREG(ancien.st_mode);
    m_cheminLocal = local(m_chemin);
    for (int essai = 0; essai < 16; ++essai) {
        const QString temporaire = nomDeTravail(m_chemin);
        const int fd =
            ::open(local(temporaire).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (remplace)
                ::fchmod(fd, ancien.st_mode & 07777);
            m_fd = fd;
            m_temporaire = temporaire;
            return true;
        }
        if (errno != EEXIST)
            return echec(
                erreur,
                QStringLiteral("Impossible de créer le fichier %1 : %2").arg(natif(m_chemin), systeme()));
    }
    return echec(erreur, QStringLiteral("Impossible de créer le fichier %1.").arg(natif(m_chemin)));
}

bool FichierAtomique::ecrit(const QByteArray& octets, QString* erreur)
{
    if (m_fd < 0)
        return echec(erreur, QStringLiteral("Impossible d'écrire le fichier %1.").arg(natif(m_chemin)));
    if (ecritTout(m_fd, octets))
        return true;
    const QString raison = systeme();
    abandonne();
    return echec(erreur,
                 QStringLiteral("Impossible d'écrire le fichier %1 : %2").arg(natif(m_chemin), raison));
}

bool FichierAtomique::valide(QString* erreur)
{
    return surDisque(erreur) && remplace(erreur);
}

bool FichierAtomique::surDisque(QString* erreur)
{
    if (m_fd < 0)
        return echec(erreur, QStringLiteral("Impossible d'écrire le fichier %1.").arg(natif(m_chemin)));
    // On the disk before it takes the old file's place: a power cut then
    // leaves one whole file or the other.
    if (::fsync(m_fd) != 0 || ::close(m_fd) != 0) {
        m_fd = -1;
        const QString raison = systeme();
        abandonne();
        return echec(erreur,
                     QStringLiteral("Impossible d'écrire le fichier %1 : %2").arg(natif(m_chemin), raison));
    }
    m_fd = -1;
    return true;
}

bool FichierAtomique::remplace(QString* erreur)
{
    // On the disk: written, closed, not given up.
    if (m_fd >= 0 || m_temporaire.isEmpty())
        return echec(erreur, QStringLiteral("Impossible d'écrire le fichier %1.").arg(natif(m_chemin)));
    // rename(2) replaces a link planted meanwhile, never what it points to.
    if (::rename(local(m_temporaire).constData(), m_cheminLocal.constData()) != 0) {
        const QString raison = systeme();
        abandonne();
        return echec(
            erreur,
            QStringLiteral("Impossible de remplacer le fichier %1 : %2").arg(natif(m_chemin), raison));
    }
    m_temporaire.clear();
    return true;
}

bool FichierAtomique::gardeAncien()
{
    struct stat ancien = {};
    if (m_cheminLocal.isEmpty())
        return false;
    if (::lstat(m_cheminLocal.constData(), &ancien) != 0) {
        // Nothing to keep: putting the old state back is removing the new file.
        m_sansAncien = errno == ENOENT;
        return m_sansAncien;
    }
    if (!S_ISREG(ancien.st_mode))
        return false;
    for (int essai = 0; essai < 16; ++essai) {
        const QString garde = nomDeTravail(m_chemin);
        if (::link(m_cheminLocal.constData(), local(garde).constData()) == 0) {
            m_garde = garde;
            return true;
        }
        // A file system without hard links: the rename alone will do.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool FichierAtomique::remetAncien(QString* erreur)
{
    if (m_sansAncien) {
        m_sansAncien = false;
        if (::unlink(m_cheminLocal.constData()) == 0)
            return true;
        return echec(erreur,
                     QStringLiteral("Le nouveau fichier %1 n'a pas pu être retiré.").arg(natif(m_chemin)));
    }
    if (m_garde.isEmpty() || ::rename(local(m_garde).constData(), m_cheminLocal.constData()) != 0)
        return echec(
            erreur,
            QStringLiteral("L'ancien fichier %1 n'a pas pu être remis en place.").arg(natif(m_chemin)));
    m_garde.clear();
    return true;
}

void FichierAtomique::abandonne()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_sansAncien = false;
    if (!m_temporaire.isEmpty()) {
        ::unlink(local(m_temporaire).constData());
        m_temporaire.clear();
    }
    if (!m_garde.isEmpty()) {
        ::unlink(local(m_garde).constData());
        m_garde.clear();
    }
}

namespace FichiersDeTravail {

bool estFichierDeTravail(const QString& nomFichier)
{
    return nomFichier.startsWith(QLatin1Char('.')) && nomFichier.contains(Marque);
}

QString verrouDe(const QString& chemin)
{
    return travailDe(chemin, Verrou);
}

QString travailDe(const QString& chemin, const QString& quoi)
{
    const QFileInfo info(chemin);
    return QDir(info.path()).filePath(prefixe(info.fileName()) + quoi);
}

bool refuseLien(const QString& chemin, QString* erreur)
{
    if (!QFileInfo(chemin).isSymLink())
        return true;
    return echec(erreur, messageLien(chemin));
}

void nettoieTemporaires(const QString& chemin)
{
    const QFileInfo info(chemin);
    const QString debut = prefixe(info.fileName());
    const QDir dossier(info.path());
    const QString ici = hote();
    const QDateTime maintenant = QDateTime::currentDateTimeUtc();
    // Compared by hand: a name filter would read "[" or "*" in a file's name as wildcards.
    for (const QFileInfo& f : dossier.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!f.fileName().startsWith(debut))
            continue;
        const QString reste = f.fileName().mid(debut.size());
        if (reste == Verrou)
            continue; // the lock has its own stale-lock handling
        // pid "." random "." host
        const qsizetype point1 = reste.indexOf(QLatin1Char('.'));
        const qsizetype point2 = point1 < 0 ? -1 : reste.indexOf(QLatin1Char('.'), point1 + 1);
        if (point2 < 0)
            continue;
        bool ok = false;
        const qint64 pid = reste.left(point1).toLongLong(&ok);
        const QString hoteFichier = reste.mid(point2 + 1);
        bool perime = false;
        if (ok && hoteFichier == ici)
            perime = pid != ::getpid() && !processusVivant(pid);
        else
            perime = f.lastModified().toUTC().secsTo(maintenant) > DureeMaxEcritureS;
        if (perime)
            ::unlink(local(f.filePath()).constData());
    }
}

bool creeNeuf(const QString& voulu, const QByteArray& octets, QString& chemin, QString* erreur)
{
    const QFileInfo info(voulu);
    const QString suffixe = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString base = voulu.left(voulu.size() - suffixe.size());
    int fd = -1;
    for (int n = 1; fd < 0; ++n) {
        if (n > 10000)
            return echec(erreur,
                         QStringLiteral("Impossible de créer le fichier %1 : trop de fichiers de ce nom.")
                             .arg(natif(voulu)));
        chemin = n == 1 ? voulu : base + QStringLiteral(" (%1)").arg(n) + suffixe;
        fd = ::open(local(chemin).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return echec(
                erreur,
                QStringLiteral("Impossible de créer le fichier %1 : %2").arg(natif(chemin), systeme()));
    }
    // On the disk before it is announced, as a replaced file is.
    const bool ecrit = ecritTout(fd, octets) && ::fsync(fd) == 0;
    const QString raison = systeme();
    if (::close(fd) == 0 && ecrit)
        return true;
    // Only the file this call created goes.
    ::unlink(local(chemin).constData());
    return echec(erreur, QStringLiteral("Impossible d'écrire le fichier %1 : %2").arg(natif(chemin), raison));
}

bool ajouteA(const QString& chemin, const QByteArray& octets, QString* erreur)
{
    // O_NOFOLLOW: a link planted at the journal's name is refused at open,
    // with no window between a check and the write.
    const int fd =
        ::open(local(chemin).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == ELOOP)
            return echec(erreur, messageLien(chemin));
        return echec(erreur,
                     QStringLiteral("Impossible d'ouvrir le fichier %1 : %2").arg(natif(chemin), systeme()));
    }
    if (!ecritTout(fd, octets)) {
        const QString raison = systeme();
        ::close(fd);
        return echec(
            erreur, QStringLiteral("Impossible d'écrire dans le fichier %1 : %2").arg(natif(chemin), raison));
    }
    if (::close(fd) != 0)
        return echec(
            erreur,
            QStringLiteral("Impossible d'écrire dans le fichier %1 : %2").arg(natif(chemin), systeme()));
    return true;
}

} // namespace FichiersDeTravail
