/*
 * Turns a ProgID into a working control inside its container widget. The class is looked up in the
 * registration file, its library is checked and loaded, and the library's factory makes the
 * instance; when one of these steps fails, a built-in form takes over if there is one for that
 * ProgID. The container then adopts the instance with its stored settings, at once or at the
 * button's first use. Two process-wide caches, the entry points found and the registration lines
 * read, are shared by all hosts and hold no lock, so calls belong on the GUI thread, as widgets
 * require anyway.
 */
#include "platform/controles/HoteControles.h"

#include "platform/controles/BoutonQV.h"
#include "platform/controles/BoutonSimple.h"
#include "platform/controles/EtiquetteQV.h"
#include "platform/controles/EtiquetteSimple.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QLibrary>
#include <QtDebug>

#include <elf.h>
#include <sys/stat.h>

#include <cstring>

namespace {

bool memeProgId(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Null for any other ProgID, which is how creeInstance ends up with an error status and no
// instance.
std::unique_ptr<InstanceControle> formeIntegree(const QString& progId, QWidget* conteneur)
{
    if (memeProgId(progId, ClassesControles::ProgIdBouton))
        return std::make_unique<BoutonSimple>(conteneur);
    if (memeProgId(progId, ClassesControles::ProgIdEtiquette))
        return std::make_unique<EtiquetteSimple>(conteneur);
    return nullptr;
}

// A shared object cut short maps pages past its end, and the first call into
// them kills the program: the file must hold every segment it loads. Only
// the headers are read.
template <class Entete, class Segment> bool segmentsComplets(QFile& f)
{
    const auto taille = quint64(f.size());
    Entete e;
    if (!f.seek(0) || f.read(reinterpret_cast<char*>(&e), sizeof e) != qint64(sizeof e))
        return false;
    // The table below is read as consecutive Segment records, so the entry size the file declares
    // must match the structure exactly.
    if (e.e_type != ET_DYN || e.e_phentsize != sizeof(Segment))
        return false;
    // The header table itself must lie within the file: with an offset of 64 and 7 entries of 56
    // bytes, the file needs at least 64 + 392 = 456 bytes.
    if (quint64(e.e_phoff) + quint64(e.e_phnum) * sizeof(Segment) > taille || !f.seek(qint64(e.e_phoff)))
        return false;
    for (int i = 0; i < e.e_phnum; ++i) {
        Segment seg;
        if (f.read(reinterpret_cast<char*>(&seg), sizeof seg) != qint64(sizeof seg))
            return false;
        // Only PT_LOAD segments are mapped. The size in the file counts, not the size in memory,
        // since the difference is zero-filled and has no bytes on disk. A segment at offset 8192
        // with 1280 bytes needs a file of at least 9472.
        if (seg.p_type == PT_LOAD && quint64(seg.p_offset) + quint64(seg.p_filesz) > taille)
            return false;
    }
    return true;
}

// False only for a file that opens and turns out damaged or not ELF. A path that does not exist as
// written passes too, because QLibrary also tries the platform's prefixes and suffixes.
bool bibliothequeComplete(const QString& chemin, QString& erreur)
{
    QFile f(chemin);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return true; // the loader says why
    // A file shorter than the identification gives a shorter array, which the size test below
    // turns into a refusal before any index is used.
    const QByteArray ident = f.read(EI_NIDENT);
    bool complete = false;
    if (ident.size() == EI_NIDENT && ident.startsWith(QByteArray(ELFMAG, SELFMAG))) {
        // The 32-bit and 64-bit headers differ in field widths and order, so the class byte has to
        // pick the structures before anything else is read.
        if (ident[EI_CLASS] == ELFCLASS64)
            complete = segmentsComplets<Elf64_Ehdr, Elf64_Phdr>(f);
        else if (ident[EI_CLASS] == ELFCLASS32)
            complete = segmentsComplets<Elf32_Ehdr, Elf32_Phdr>(f);
    }
    if (!complete)
        erreur = QStringLiteral("Impossible de charger %1 : fichier abîmé ou qui n'est pas une bibliothèque.")
                     .arg(chemin);
    return complete;
}

// Loads the library and resolves one entry point; the library stays loaded.
QFunctionPointer pointEntree(const QString& chemin, const char* nom, QString& erreur)
{
    // A library stays loaded for the rest of the run, so an entry point once
    // found stays valid: the windows' many buttons load it once.
    static QHash<QString, QFunctionPointer> trouves;
    // One library has several entry points (registration, removal, class factory), so the name is
    // part of the key.
    const QString cle = chemin + QLatin1Char('\n') + QLatin1String(nom);
    // Failures are not remembered: a library put in place later in the run is found at the next
    // request.
    if (const QFunctionPointer f = trouves.value(cle))
        return f;
    if (!bibliothequeComplete(chemin, erreur))
        return nullptr;
    // Destroying a QLibrary does not unload what it loaded, so this local object may go while the
    // cached pointers stay valid.
    QLibrary bibliotheque(chemin);
    if (!bibliotheque.load()) {
        erreur = QStringLiteral("Impossible de charger %1 : %2").arg(chemin, bibliotheque.errorString());
        return nullptr;
    }
    const QFunctionPointer f = bibliotheque.resolve(nom);
    if (!f)
        erreur = QStringLiteral("%1 n'exporte pas %2.").arg(chemin, QLatin1String(nom));
    else
        trouves.insert(cle, f);
    return f;
}

// The registration file as it stands on the disk: the same file, size and
// times as when it was last read.
struct EtatFichier
{
    bool existe = false;
    dev_t appareil = 0;
    // Changes when the file is replaced by a new one renamed over it, as QSaveFile does, even if
    // size and times happen to match.
    ino_t noeud = 0;
    off_t taille = 0;
    timespec modification{};
    // Also moves when a write is followed by setting the modification time back.
    timespec changement{};

    bool operator==(const EtatFichier& a) const
    {
        return existe == a.existe && appareil == a.appareil && noeud == a.noeud && taille == a.taille &&
               modification.tv_sec == a.modification.tv_sec && modification.tv_nsec == a.modification.tv_nsec &&
               changement.tv_sec == a.changement.tv_sec && changement.tv_nsec == a.changement.tv_nsec;
    }
};

// A file that cannot be examined keeps the default state. Two such states are equal, so the empty
// list of a missing file is cached as well, until the file appears.
EtatFichier etatDe(const QString& fichier)
{
    EtatFichier etat;
    struct stat st{};
    if (::stat(QFile::encodeName(fichier).constData(), &st) == 0) {
        etat = {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    }
    return etat;
}

// The lines of a registration file as last read, with the state it had.
struct LignesLues
{
    EtatFichier etat;
    QList<EnregistrementControle> lignes;
};

QHash<QString, LignesLues>& lignesLues()
{
    static QHash<QString, LignesLues> lues;
    return lues;
}

// The classes of the registration file. Every control a window makes looks
// its class up, a hundred and more of them at start: the lines read are kept
// while the file stays as it was, and read again as soon as it changes.
QList<EnregistrementControle> inscrits(const QString& fichier)
{
    QHash<QString, LignesLues>& lues = lignesLues();
    // Taken before the read. Taken only afterwards, a write landing in between would store the old
    // lines under the new state, and they would pass for current.
    const EtatFichier etat = etatDe(fichier);
    const auto deja = lues.constFind(fichier);
    if (deja != lues.cend() && deja->etat == etat)
        return deja->lignes;
    bool lisible = false;
    LignesLues lu{etat, FichierControles::lis(fichier, &lisible)};
    // A file that could not be read, or that changed while it was read, is
    // read again next time.
    if (!lisible || !(etatDe(fichier) == etat))
        lues.remove(fichier);
    else
        lues.insert(fichier, lu);
    return lu.lignes;
}

// A library returns a plain integer, which may lie outside the enumeration: 3 becomes
// ValeurRefusee, while -1 or 42 becomes Echec.
StatutControle versStatut(qint32 code)
{
    return code >= 0 && code <= qint32(StatutControle::Echec) ? StatutControle(code) : StatutControle::Echec;
}

// `instance` is set only on success; each failure leaves it untouched and puts the reason in
// `erreur`, so the caller can still fall back.
StatutControle depuisBibliotheque(const QString& chemin, const QString& idClasse, QWidget* conteneur,
                                  std::unique_ptr<InstanceControle>& instance, QString& erreur)
{
    const auto obtient = reinterpret_cast<FonctionDllGetClassObject>(
        pointEntree(chemin, PointsEntreeControle::DllGetClassObject, erreur));
    if (!obtient)
        return StatutControle::BibliothequeIntrouvable;
    FabriqueControle* fabrique = nullptr;
    StatutControle statut = versStatut(obtient(idClasse.toUtf8().constData(), &fabrique));
    // Ok without a factory counts as a failure, since the pointer is used just below.
    if (statut == StatutControle::Ok && !fabrique)
        statut = StatutControle::Echec;
    if (statut != StatutControle::Ok) {
        erreur = QStringLiteral("%1 refuse la classe %2 : %3").arg(chemin, idClasse, texteStatut(statut));
        return statut;
    }
    InstanceControle* brute = nullptr;
    statut = fabrique->creeInstance(conteneur, &brute);
    // Owned before the status is looked at, so an instance handed over along with an error is
    // deleted and not leaked.
    std::unique_ptr<InstanceControle> cree(brute);
    if (statut == StatutControle::Ok && (!cree || !cree->surface()))
        statut = StatutControle::Echec;
    if (statut != StatutControle::Ok) {
        erreur =
            QStringLiteral("%1 n'a pas créé la classe %2 : %3").arg(chemin, idClasse, texteStatut(statut));
        return statut;
    }
    instance = std::move(cree);
    return StatutControle::Ok;
}

} // namespace

HoteControles::HoteControles() : m_fichier(fichierParDefaut()) {}

HoteControles::HoteControles(const QString& fichierEnregistrement) : m_fichier(fichierEnregistrement) {}

// Needs the application object to exist, since Qt derives the program folder from it; so does the
// default constructor.
QString HoteControles::fichierParDefaut()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Controles.reg");
}

std::optional<EnregistrementControle> HoteControles::cherche(const QString& progId) const
{
    return FichierControles::cherche(inscrits(m_fichier), progId);
}

HoteControles::Creation HoteControles::creeInstance(const QString& progId, QWidget* conteneur) const
{
    Creation resultat;
    const auto inscrit = cherche(progId);
    if (inscrit) {
        const QString chemin = FichierControles::cheminAbsolu(m_fichier, inscrit->bibliotheque);
        resultat.statut =
            depuisBibliotheque(chemin, inscrit->idClasse, conteneur, resultat.instance, resultat.erreur);
        if (resultat.statut == StatutControle::Ok)
            return resultat;
    } else {
        resultat.statut = StatutControle::ClasseInconnue;
        resultat.erreur = QStringLiteral("Classe de contrôle non enregistrée : %1").arg(progId);
    }
    // Reached both when the class is not registered and when its library failed. In the second
    // case the status becomes Ok but the error text stays, and adopteInstance logs it.
    if (auto integree = formeIntegree(progId, conteneur)) {
        resultat.instance = std::move(integree);
        resultat.statut = StatutControle::Ok;
        resultat.integree = true;
        // Not being installed is the expected case, no fault.
        if (!inscrit)
            resultat.erreur.clear();
    }
    return resultat;
}

// True means the container holds a control, even if some of its settings were refused; that is
// only logged and added to the last error. Each call replaces the previous error, with an empty
// text when all went well.
bool HoteControles::adopteInstance(ControleQV& controle, const QString& nom, const char* progId,
                                   const SacProprietes* reglages)
{
    Creation c = creeInstance(QLatin1String(progId), &controle);
    m_derniereErreur = c.erreur;
    if (!c.instance)
        return false;
    if (!m_derniereErreur.isEmpty())
        qWarning().noquote() << m_derniereErreur;
    const StatutControle statut = controle.adopte(std::move(c.instance), reglages);
    if (statut != StatutControle::Ok) {
        const QString texte = QStringLiteral("Réglages de %1 incomplets : %2").arg(nom, texteStatut(statut));
        qWarning().noquote() << texte;
        m_derniereErreur = m_derniereErreur.isEmpty() ? texte : m_derniereErreur + QLatin1Char('\n') + texte;
    }
    return true;
}

// The container comes first because the control's surface is created as its child; if no control
// can be made, the empty container is deleted.
template <class Controle>
Controle* HoteControles::cree(QWidget* parent, const QString& nom, const char* progId,
                              const SacProprietes* reglages)
{
    auto* controle = new Controle(parent);
    controle->setObjectName(nom);
    if (!adopteInstance(*controle, nom, progId, reglages)) {
        delete controle;
        return nullptr;
    }
    return controle;
}

BoutonQV* HoteControles::creeBoutonAuPremierUsage(QWidget* parent, const QString& nom,
                                                  std::function<SacProprietes()> reglages,
                                                  std::function<void(BoutonQV&)> ensuite)
{
    auto* bouton = new BoutonQV(parent);
    bouton->setObjectName(nom);
    // The closure carries its own host, as it may run after this one is gone. It therefore keeps
    // the registration file set now, whatever is set later, and its errors go to that copy:
    // derniereErreur() here does not show them.
    bouton->differe([hote = HoteControles(m_fichier), bouton, nom, reglages = std::move(reglages),
                     ensuite = std::move(ensuite)]() mutable {
        const SacProprietes sac = reglages();
        // The control sizes its container to itself as it is adopted: a
        // container the window has already sized keeps its size.
        const bool dimensionne = bouton->testAttribute(Qt::WA_Resized);
        const QSize taille = bouton->size();
        // On failure the button stays without a control and `ensuite` does not run.
        if (!hote.adopteInstance(*bouton, nom, ClassesControles::ProgIdBouton, &sac))
            return;
        if (dimensionne)
            bouton->resize(taille);
        if (ensuite)
            ensuite(*bouton);
    });
    return bouton;
}

BoutonQV* HoteControles::creeBouton(QWidget* parent, const QString& nom, const SacProprietes* reglages)
{
    return cree<BoutonQV>(parent, nom, ClassesControles::ProgIdBouton, reglages);
}

EtiquetteQV* HoteControles::creeEtiquette(QWidget* parent, const QString& nom, const SacProprietes* reglages)
{
    return cree<EtiquetteQV>(parent, nom, ClassesControles::ProgIdEtiquette, reglages);
}

// `erreur`, when given, is always overwritten, with an empty text on success. If the library or
// its entry point cannot be had, the status stays BibliothequeIntrouvable and the text is the one
// from pointEntree.
StatutControle HoteControles::enregistreBibliotheque(const QString& chemin, QString* erreur) const
{
    QString texte;
    const QString absolu = QFileInfo(chemin).absoluteFilePath();
    const auto enregistre = reinterpret_cast<FonctionDllRegisterServer>(
        pointEntree(absolu, PointsEntreeControle::DllRegisterServer, texte));
    StatutControle statut = StatutControle::BibliothequeIntrouvable;
    if (enregistre) {
        // The UTF-8 buffers are temporaries that last only until the call returns, so the library
        // must copy any path it wants to keep.
        statut = versStatut(enregistre(m_fichier.toUtf8().constData(), absolu.toUtf8().constData()));
        // Its own writes are read again whatever their times say.
        lignesLues().remove(m_fichier);
        if (statut != StatutControle::Ok)
            texte = texteStatut(statut);
    }
    if (erreur)
        *erreur = texte;
    return statut;
}

// The library's own code removes its lines, so it must still load: once its file is gone, this
// returns BibliothequeIntrouvable and leaves the registration as it is.
StatutControle HoteControles::desenregistreBibliotheque(const QString& chemin, QString* erreur) const
{
    QString texte;
    const QString absolu = QFileInfo(chemin).absoluteFilePath();
    const auto retire = reinterpret_cast<FonctionDllUnregisterServer>(
        pointEntree(absolu, PointsEntreeControle::DllUnregisterServer, texte));
    StatutControle statut = StatutControle::BibliothequeIntrouvable;
    if (retire) {
        statut = versStatut(retire(m_fichier.toUtf8().constData()));
        lignesLues().remove(m_fichier);
        if (statut != StatutControle::Ok)
            texte = texteStatut(statut);
    }
    if (erreur)
        *erreur = texte;
    return statut;
}
