// Every wait of the program under load. Eight workstations add doctors to
// one shared list (its lock file) and patients to one shared database (the
// engine's locks); eight database upgrades are killed at random moments and
// started again, as the start-up does while the trigger stays, until one
// run ends. Meanwhile other processes keep the processors and the disk busy.
// A watchdog ends any process that passes its limit, saying where it stood.
//
//     veille_attentes [DOSSIER]           the whole run, in DOSSIER (else a temporary folder)
//     veille_attentes ecrivain PROG BASE DEPART POSTE TOURS
//     veille_attentes miseajour PROG DONNEES
//     veille_attentes charge | disque DOSSIER
//     veille_attentes tient-base FICHIER MS | tient-liste FICHIER MS
//     veille_attentes etapes [DOSSIER]    an upgrade killed before each of its actions in turn
//
// Besides, another workstation keeps the shared list's lock, the shared
// database and one upgrade's old database locked for longer than the
// program waits: what waits for them must give up at its bound and say so.
//
// Prints each workstation's operations (the longest, the failures reported)
// and each upgrade's runs; ends with 0 only when no process stalled and no
// operation outlasted its bounds, reported or not.

#include "app/Medecins.h"
#include "app/Programme.h"
#include "platform/BaseDonnees.h"
#include "platform/Dossiers.h"
#include "platform/VerrouFichier.h"
#include "tests/app/DialoguesPoste.h"
#include "tests/upgrade/SchemasAnciens.h"
#include "upgrade/ActionsMiseAJour.h"
#include "upgrade/MiseAJourBases.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Ecrivains = 8;
const int Tours = qEnvironmentVariableIntValue("VEILLE_TOURS") > 0
                      ? qEnvironmentVariableIntValue("VEILLE_TOURS")
                      : 30;
constexpr int PatientsParTour = 5;
constexpr int MisesAJour = 8;
// Each upgrade runs on a fresh old folder this many times, each killed
// three times before the run that may end.
const int Manches = qEnvironmentVariableIntValue("VEILLE_MANCHES") > 0
                        ? qEnvironmentVariableIntValue("VEILLE_MANCHES")
                        : 4;
// A run that fails is proposed again at the next start, up to this many times.
constexpr int EssaisApresEchec = 5;
// How long the other workstation keeps each lock: past every bound.
constexpr int TenueMs = 12000;
constexpr int Coupures = 3;
// The limits past which a process counts as stalled: those at which the
// two stalls were seen.
constexpr qint64 LimiteEcrivainMs = 120000;
constexpr qint64 LimiteMiseAJourMs = 300000;
// One operation waits at most the list's lock and the database's lock
// twice (its start and its commit), each bounded; past that, even a
// reported failure came too late.
constexpr qint64 BorneOperationMs = 10000 + 2 * BaseDonnees::DelaiOccupationMs + 5000;

const QString Construit = QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT);

void dit(const QString& ligne)
{
    std::printf("%s\n", ligne.toUtf8().constData());
    std::fflush(stdout);
}

// A message on one line.
QString uneLigne(const QString& message)
{
    return QString(message).replace(QLatin1Char('\n'), QStringLiteral(" / "));
}

// --- The children ---

int ecrivain(const QString& prog, const QString& base, const QString& depart, const QString& poste, int tours)
{
    DialoguesPoste d;
    Programme p(d);
    p.Chemins.RepProgramme = prog;
    p.Chemins.RepDonnees = base;
    p.Chemins.RepBase = base;
    Medecins::ChargeListe(p);
    BaseDonnees medoc;
    QString erreur;
    if (!medoc.ouvre(base + QStringLiteral("/Medoc.mdb"), &erreur)) {
        dit(QStringLiteral("ouverture 0 echec: ") + uneLigne(erreur));
        return 1;
    }
    // Every workstation has its windows open when the others start.
    QElapsedTimer attente;
    attente.start();
    while (!QFileInfo::exists(depart) && attente.elapsed() < 60000)
        QThread::msleep(5);
    for (int t = 0; t < tours; ++t) {
        QElapsedTimer chrono;
        for (int k = 0; k < PatientsParTour; ++k) {
            chrono.start();
            erreur.clear();
            // As the patient record window adds one: a source with no row, then the new row.
            const bool ajoute =
                medoc.lieRequete(QStringLiteral("Patients"), QStringLiteral("NomSeulPatient"),
                                 QStringLiteral("§"), &erreur) &&
                medoc.ajoute(&erreur) &&
                medoc.ecritChamp(2, QStringLiteral("POSTE%1  Tour%2 n%3").arg(poste).arg(t).arg(k),
                                 &erreur) &&
                medoc.enregistre(&erreur);
            if (!ajoute)
                medoc.annuleEdition();
            dit(QStringLiteral("patient %1 %2")
                    .arg(chrono.elapsed())
                    .arg(ajoute ? QStringLiteral("ok") : QStringLiteral("echec: ") + uneLigne(erreur)));
        }
        chrono.start();
        d.nom = QStringLiteral("Dr Poste%1 Tour%2").arg(poste).arg(t);
        d.messages.clear();
        const bool inscrit = Medecins::Nouveau(p) && d.messages.isEmpty();
        dit(QStringLiteral("medecin %1 %2")
                .arg(chrono.elapsed())
                .arg(inscrit ? QStringLiteral("ok")
                             : QStringLiteral("echec: ") + uneLigne(d.messages.join(QLatin1Char('|')))));
    }
    return 0;
}

int miseAJour(const QString& prog, const QString& donnees, int tueeA = -1)
{
    DialoguesPoste d;
    BaseDonnees data1, data2;
    ActionsMiseAJour actions;
    // Killed just before its action number `tueeA`, when asked.
    int action = 0;
    if (tueeA >= 0)
        actions.autorise = [&](const QString& quoi) {
            if (action++ == tueeA) {
                dit(QStringLiteral("tuée avant : ") + quoi);
                ::kill(::getpid(), SIGKILL);
            }
            return true;
        };
    MiseAJourBases::Environnement env;
    env.RepProgramme = prog;
    env.RepDonnees = donnees;
    MiseAJourBases m(d, data1, data2, actions, env);
    const bool ok = m.MetAJourBases(donnees);
    dit(ok ? QStringLiteral("ok")
           : QStringLiteral("echec: ") + uneLigne(d.messages.isEmpty() ? QString() : d.messages.last()));
    return ok ? 0 : 1;
}

// Another workstation that keeps the database locked for writing.
int tientBase(const QString& fichier, int ms)
{
    sqlite3* base = nullptr;
    if (sqlite3_open(QFile::encodeName(fichier).constData(), &base) != SQLITE_OK ||
        sqlite3_exec(base, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 1;
    QThread::msleep(ms);
    sqlite3_exec(base, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(base);
    return 0;
}

// Another workstation in the middle of a change of the list.
int tientListe(const QString& fichier, int ms)
{
    VerrouFichier verrou(fichier);
    if (!verrou.prend(60000))
        return 1;
    QThread::msleep(ms);
    return 0;
}

int charge()
{
    volatile quint64 x = 0;
    for (;;)
        x = x * 6364136223846793005ULL + 1;
}

int disque(const QString& dossier)
{
    const QByteArray bloc(1 << 20, 'x');
    const QByteArray fichier = QFile::encodeName(dossier + QStringLiteral("/charge.bin"));
    for (;;) {
        const int fd = ::open(fichier.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        for (int i = 0; i < 16 && fd >= 0; ++i)
            if (::write(fd, bloc.constData(), bloc.size()) < 0)
                break;
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

// --- The run ---

bool sql(const QString& fichier, const QString& texte)
{
    sqlite3* base = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(fichier).constData(), &base) == SQLITE_OK;
    char* message = nullptr;
    ok = ok && sqlite3_exec(base, texte.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "%s: %s\n", qPrintable(fichier), message ? message : sqlite3_errmsg(base));
    sqlite3_free(message);
    sqlite3_close(base);
    return ok;
}

bool copie(const QString& source, const QString& destination)
{
    QDir().mkpath(QFileInfo(destination).path());
    QFile::remove(destination);
    return QFile::copy(source, destination) &&
           QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner);
}

// A program folder with the new version's templates (and the old blank
// doctor database), as the start-up leaves it before an upgrade.
bool programme(const QString& prog)
{
    return copie(Construit + QStringLiteral("/Medoc.mdb"),
                 prog + QStringLiteral("/BasesInstal/Copie de Medoc.mdb")) &&
           copie(Construit + QStringLiteral("/BasesInstal/Ordo.mdb"),
                 prog + QStringLiteral("/BasesInstal/Copie de Ordo.mdb")) &&
           copie(Construit + QStringLiteral("/BasesInstal/Ordo.mdb"),
                 prog + QStringLiteral("/BasesInstal/Ordo.mdb"));
}

// A copy of the old data folder `modele` at `d` with the new version's
// templates beside it, as the start-up leaves it to be upgraded.
bool aMettreAJour(const QString& modele, const QString& prog, const QString& d)
{
    return Dossiers::CopieRepertoire(modele, d) &&
           copie(prog + QStringLiteral("/BasesInstal/Copie de Medoc.mdb"),
                 d + QStringLiteral("/Copie de Medoc.mdb")) &&
           copie(prog + QStringLiteral("/BasesInstal/Copie de Ordo.mdb"),
                 d + QStringLiteral("/Copie de Ordo.mdb"));
}

// An old data folder: 20,000 patients, 3,000 memorised prescriptions of ten
// lines waiting for their birth dates, three doctors.
bool donneesAnciennes(const QString& d)
{
    const QString medoc = d + QStringLiteral("/Medoc.mdb");
    bool ok =
        QDir().mkpath(d) && sql(medoc, QString::fromUtf8(SchemasAnciens::MedocMilieu) + QStringLiteral(R"(
BEGIN;
WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 20000)
  INSERT INTO Patients ("Index", CivilitePatient, NomSeulPatient, NaissancePatient, AdressePatient)
  SELECT n, 'Mme', 'PATIENTE' || n || '  Anne', printf('%02d/06/1961', n % 28 + 1), n || ' avenue' FROM c;
WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 3000)
  INSERT INTO ListeOrdos SELECT 'Modele ' || n, 'Mme PATIENTE' || (n * 3 % 20000 + 1) || ' Anne', 0, '0' FROM c;
WITH RECURSIVE c(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM c WHERE n < 29999)
  INSERT INTO OrdoEnr SELECT 'Modele ' || (n / 10 + 1), 'PARACETAMOL ' || n, '1 cp', 1,
                             'Mme PATIENTE' || ((n / 10 + 1) * 3 % 20000 + 1) || ' Anne', '0', '340093' || n, 0 FROM c;
COMMIT;)"));
    for (int m = 0; ok && m < 3; ++m) {
        const QString dossier = d + QStringLiteral("/DR MEDECIN%1").arg(m);
        ok = QDir().mkpath(dossier + QStringLiteral("/Logo")) &&
             sql(dossier + QStringLiteral("/Ordo.mdb"),
                 QString::fromUtf8(SchemasAnciens::OrdoMilieu) +
                     QStringLiteral("INSERT INTO Entete VALUES (10, 'Docteur %1', 'Arial', 10, 0, 0, 0, 0);")
                         .arg(m));
    }
    // Backups of an earlier upgrade, which take another name meanwhile.
    return ok && QFile::copy(medoc, d + QStringLiteral("/Ancien_Medoc.mdb")) &&
           QFile::copy(d + QStringLiteral("/DR MEDECIN0/Ordo.mdb"),
                       d + QStringLiteral("/DR MEDECIN0/Ancien_Ordo.mdb"));
}

struct Enfant
{
    pid_t pid = -1;
    QElapsedTimer depuis;
    qint64 limite = 0;
    QString journal;
};

Enfant lance(const QStringList& arguments, const QString& journal, qint64 limite)
{
    Enfant e;
    e.journal = journal;
    e.limite = limite;
    const QByteArray programme = QFile::encodeName(QCoreApplication::applicationFilePath());
    QList<QByteArray> args{programme};
    for (const QString& a : arguments)
        args << a.toUtf8();
    e.pid = ::fork();
    if (e.pid == 0) {
        const int fd = ::open(QFile::encodeName(journal).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(fd, 1);
        std::vector<char*> argv;
        for (QByteArray& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(programme.constData(), argv.data());
        ::_exit(127);
    }
    e.depuis.start();
    return e;
}

// Where a stalled process stands: its threads' stacks, read by the debugger.
QString ouEnEst(pid_t pid)
{
    const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
    QFile attente(QStringLiteral("/proc/%1/wchan").arg(pid));
    QString texte =
        attente.open(QIODevice::ReadOnly) ? QStringLiteral("wchan ") + attente.readAll() + '\n' : QString();
    if (gdb.isEmpty())
        return texte;
    QProcess p;
    p.start(gdb, {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-batch"), QStringLiteral("-ex"),
                  QStringLiteral("thread apply all bt 20")});
    p.waitForFinished(60000);
    return texte + QString::fromLocal8Bit(p.readAllStandardOutput());
}

struct Voie
{
    QString prog;
    QStringList manches;
    QString donnees;
    int manche = 0;
    int coupures = 0;
    int echecs = 0;
    int execution = 0;
    Enfant enfant;
    qint64 tuerA = -1; // ms after the start, -1: let it end
    QStringList executions;
    bool finie = false;
    int reussies = 0;
};

// The patients of the upgraded database, -1 when it cannot be read.
int patientsDe(const QString& fichier)
{
    sqlite3* base = nullptr;
    int n = -1;
    if (sqlite3_open_v2(QFile::encodeName(fichier).constData(), &base, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* r = nullptr;
        if (sqlite3_prepare_v2(base, "SELECT count(*) FROM Patients", -1, &r, nullptr) == SQLITE_OK &&
            sqlite3_step(r) == SQLITE_ROW)
            n = sqlite3_column_int(r, 0);
        sqlite3_finalize(r);
    }
    sqlite3_close(base);
    return n;
}

// How many rows of a table of a database hold that text in that column;
// -1 when it cannot be read.
int lignesAvec(const QString& fichier, const char* requete, const QString& texte)
{
    sqlite3* base = nullptr;
    int n = -1;
    if (QFileInfo(fichier).isFile() && sqlite3_open_v2(QFile::encodeName(fichier).constData(), &base,
                                                       SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* r = nullptr;
        const QByteArray t = texte.toUtf8();
        if (sqlite3_prepare_v2(base, requete, -1, &r, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(r, 1, t.constData(), t.size(), SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(r) == SQLITE_ROW)
            n = sqlite3_column_int(r, 0);
        sqlite3_finalize(r);
    }
    sqlite3_close(base);
    return n;
}

QString execute(const QStringList& arguments)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), arguments);
    if (!p.waitForFinished(LimiteMiseAJourMs)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("calée");
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// An upgrade killed just before each of its actions in turn, then started
// again as the next start-up does while the trigger stays: the folder must
// end upgraded, each doctor with his database.
int etapes(const QString& racine)
{
    const QString modele = racine + QStringLiteral("/modele/DataVeldrin/DataKelvora");
    const QString prog = racine + QStringLiteral("/prog");
    if (!donneesAnciennes(modele) || !programme(prog))
        return 2;
    int sains = 0, n = 0;
    for (;; ++n) {
        const QString d = racine + QStringLiteral("/etape%1/DataVeldrin/DataKelvora").arg(n);
        if (!aMettreAJour(modele, prog, d))
            return 2;
        const QString coupee = execute({QStringLiteral("miseajour"), prog, d, QString::number(n)});
        if (coupee == QLatin1String("ok"))
            break; // past the last action
        QString reprise = QStringLiteral("(plus de déclencheur)");
        if (QFileInfo::exists(d + QStringLiteral("/Copie de Medoc.mdb")))
            reprise = execute({QStringLiteral("miseajour"), prog, d}).section(QLatin1Char('\n'), 0, 0);
        QStringList manques;
        // A resumed run that fails leaves the trigger: every start fails again.
        if (QFileInfo::exists(d + QStringLiteral("/Copie de Medoc.mdb")))
            manques << QStringLiteral("la mise à jour");
        if (patientsDe(d + QStringLiteral("/Medoc.mdb")) != 20000)
            manques << QStringLiteral("Medoc.mdb");
        // The backup is the file as it was before: no birth date filled yet.
        if (lignesAvec(d + QStringLiteral("/Ancien_Medoc.mdb"),
                       "SELECT count(*) FROM ListeOrdos WHERE Datenais = ?", QStringLiteral("0")) != 3000)
            manques << QStringLiteral("Ancien_Medoc.mdb d'avant");
        for (int m = 0; m < 3; ++m)
            if (lignesAvec(d + QStringLiteral("/DR MEDECIN%1/Ordo.mdb").arg(m),
                           "SELECT count(*) FROM Entete WHERE Texte = ?",
                           QStringLiteral("Docteur %1").arg(m)) != 1)
                manques << QStringLiteral("DR MEDECIN%1/Ordo.mdb").arg(m);
        sains += manques.isEmpty();
        dit(QStringLiteral("%1 | %2 | reprise : %3 | %4")
                .arg(n)
                .arg(coupee.section(QStringLiteral("tuée avant : "), 1)
                         .replace(d, QStringLiteral("P"))
                         .left(90))
                .arg(reprise.left(120))
                .arg(manques.isEmpty() ? QStringLiteral("sain")
                                       : QStringLiteral("manque : ") + manques.join(QStringLiteral(", "))));
    }
    dit(QStringLiteral("coupures avant chaque action : %1, dossiers sains après la reprise : %2")
            .arg(n)
            .arg(sains));
    return sains == n ? 0 : 1;
}

int veille(const QString& racine)
{
    const QString modele = racine + QStringLiteral("/modele/DataVeldrin/DataKelvora");
    if (!donneesAnciennes(modele))
        return 2;

    // The shared working base of the writers.
    const QString prog = racine + QStringLiteral("/partage/prog");
    const QString base = racine + QStringLiteral("/partage/DataKelvora");
    QDir().mkpath(base);
    if (!copie(Construit + QStringLiteral("/BasesInstal/Ordo.mdb"),
               prog + QStringLiteral("/BasesInstal/Ordo.mdb")) ||
        !copie(Construit + QStringLiteral("/Medoc.mdb"), base + QStringLiteral("/Medoc.mdb")))
        return 2;
    {
        QFile liste(base + QStringLiteral("/Medecin.ini"));
        liste.open(QIODevice::WriteOnly);
        liste.write(" 1 \r\nDR PREMIER-1\r\n");
    }
    for (const char* f : {"Options.cfg", "Marges.cfg", "Dupli.cfg"}) {
        QFile r(base + QLatin1Char('/') + QLatin1String(f));
        r.open(QIODevice::WriteOnly);
    }

    // A fresh old data folder for each round of an upgrade, all made before
    // the run so that the watchdog's rounds never wait for a copy.
    QList<Voie> voies;
    for (int i = 0; i < MisesAJour; ++i) {
        Voie v;
        v.prog = racine + QStringLiteral("/maj%1/prog").arg(i);
        if (!programme(v.prog))
            return 2;
        for (int m = 0; m < Manches; ++m) {
            const QString d =
                racine + QStringLiteral("/maj%1/manche%2/DataVeldrin/DataKelvora").arg(i).arg(m);
            if (!aMettreAJour(modele, v.prog, d))
                return 2;
            v.manches << d;
        }
        v.donnees = v.manches.first();
        voies << v;
    }

    // The watchdog itself above the load, so that its kills come on time.
    ::setpriority(PRIO_PROCESS, 0, -10);

    // The load: every processor, and the disk.
    const int processeurs = qEnvironmentVariableIntValue("VEILLE_CHARGE") > 0
                                ? qEnvironmentVariableIntValue("VEILLE_CHARGE")
                                : QThread::idealThreadCount();
    QList<pid_t> charges;
    for (int i = 0; i < processeurs; ++i)
        charges << lance({QStringLiteral("charge")}, QStringLiteral("/dev/null"), 0).pid;
    for (int i = 0; i < 2; ++i) {
        const QString d = racine + QStringLiteral("/disque%1").arg(i);
        QDir().mkpath(d);
        charges << lance({QStringLiteral("disque"), d}, QStringLiteral("/dev/null"), 0).pid;
    }
    dit(QStringLiteral("charge: %1 processus de calcul, 2 d'écriture sur le disque").arg(processeurs));

    const QString depart = racine + QStringLiteral("/depart");
    QList<Enfant> ecrivains;
    for (int i = 0; i < Ecrivains; ++i)
        ecrivains << lance(
            {QStringLiteral("ecrivain"), prog, base, depart, QString::number(i), QString::number(Tours)},
            racine + QStringLiteral("/ecrivain%1.txt").arg(i), LimiteEcrivainMs);
    QThread::msleep(1500);

    // Locks kept past every bound, from the start: the shared database (the
    // writers add patients first), one upgrade's old database, and the
    // shared list for twice as long (until the writers come to it).
    QList<pid_t> tenues;
    tenues << lance({QStringLiteral("tient-base"), base + QStringLiteral("/Medoc.mdb"),
                     QString::number(TenueMs)},
                    QStringLiteral("/dev/null"), 0)
                  .pid;
    tenues << lance({QStringLiteral("tient-base"), voies.first().donnees + QStringLiteral("/Medoc.mdb"),
                     QString::number(TenueMs)},
                    QStringLiteral("/dev/null"), 0)
                  .pid;
    tenues << lance({QStringLiteral("tient-liste"), base + QStringLiteral("/Medecin.ini"),
                     QString::number(2 * TenueMs)},
                    QStringLiteral("/dev/null"), 0)
                  .pid;
    QThread::msleep(300);
    QFile(depart).open(QIODevice::WriteOnly);

    int calages = 0;
    QStringList rapportsCalage;
    const auto surveille = [&](Enfant& e, const QString& qui) {
        if (e.pid <= 0)
            return true;
        int etat = 0;
        if (::waitpid(e.pid, &etat, WNOHANG) == e.pid) {
            e.pid = -1;
            return true;
        }
        if (e.depuis.elapsed() <= e.limite)
            return false;
        ++calages;
        rapportsCalage
            << QStringLiteral("%1 : plus de %2 s\n%3").arg(qui).arg(e.limite / 1000).arg(ouEnEst(e.pid));
        ::kill(e.pid, SIGKILL);
        ::waitpid(e.pid, nullptr, 0);
        e.pid = -1;
        return true;
    };
    std::function<void(Voie&, int)> demarre = [&](Voie& v, int indice) {
        // The start-up runs the upgrade while its trigger stays.
        if (!QFileInfo::exists(v.donnees + QStringLiteral("/Copie de Medoc.mdb"))) {
            const int patients = patientsDe(v.donnees + QStringLiteral("/Medoc.mdb"));
            v.executions << QStringLiteral("%1 patients").arg(patients);
            v.reussies += patients == 20000;
            if (++v.manche == Manches) {
                v.finie = true;
                return;
            }
            v.donnees = v.manches.at(v.manche);
            v.coupures = 0;
            v.executions << QStringLiteral("|");
        }
        ++v.execution;
        v.enfant = lance({QStringLiteral("miseajour"), v.prog, v.donnees},
                         racine + QStringLiteral("/maj%1/execution%2.txt").arg(indice).arg(v.execution),
                         LimiteMiseAJourMs);
        // Anywhere in a run, which lasts a few tenths of a second here.
        v.tuerA = v.coupures < Coupures ? QRandomGenerator::global()->bounded(5, 250) : -1;
    };
    for (int i = 0; i < voies.size(); ++i)
        demarre(voies[i], i);

    QElapsedTimer total;
    total.start();
    for (;;) {
        bool enCours = false;
        for (int i = 0; i < ecrivains.size(); ++i)
            enCours = !surveille(ecrivains[i], QStringLiteral("écrivain %1").arg(i)) || enCours;
        for (int i = 0; i < voies.size(); ++i) {
            Voie& v = voies[i];
            if (v.finie)
                continue;
            enCours = true;
            const qint64 duree = v.enfant.depuis.elapsed();
            const bool terminee = ::waitpid(v.enfant.pid, nullptr, WNOHANG) == v.enfant.pid;
            if (!terminee && v.tuerA >= 0 && duree >= v.tuerA) {
                ::kill(v.enfant.pid, SIGKILL);
                ::waitpid(v.enfant.pid, nullptr, 0);
                ++v.coupures;
                v.executions << QStringLiteral("tuée à %1 ms").arg(duree);
                demarre(v, i);
                continue;
            }
            if (!terminee) {
                if (duree > v.enfant.limite) {
                    ++calages;
                    rapportsCalage << QStringLiteral("mise à jour %1, exécution %2 : plus de %3 s\n%4")
                                          .arg(i)
                                          .arg(v.execution)
                                          .arg(v.enfant.limite / 1000)
                                          .arg(ouEnEst(v.enfant.pid));
                    ::kill(v.enfant.pid, SIGKILL);
                    ::waitpid(v.enfant.pid, nullptr, 0);
                    v.executions << QStringLiteral("calée");
                    v.finie = true;
                }
                continue;
            }
            QFile sortie(v.enfant.journal);
            sortie.open(QIODevice::ReadOnly);
            const QString dit = QString::fromUtf8(sortie.readAll()).trimmed();
            v.executions << QStringLiteral("%1 en %2 ms").arg(dit.simplified().left(160)).arg(duree);
            // A failed run leaves the trigger: the next start runs it again.
            // Done, the next start finds no trigger (also when the run ended
            // before its kill).
            if (dit != QLatin1String("ok") && ++v.echecs > EssaisApresEchec)
                v.finie = true;
            else
                demarre(v, i);
        }
        if (!enCours)
            break;
        QThread::msleep(20);
    }
    for (pid_t c : charges) {
        ::kill(c, SIGKILL);
        ::waitpid(c, nullptr, 0);
    }
    for (pid_t t : tenues)
        ::waitpid(t, nullptr, 0);

    // What each process said.
    int depassements = 0, echecsSignales = 0, operations = 0;
    qint64 pire = 0;
    QMap<QString, int> causes;
    for (int i = 0; i < Ecrivains; ++i) {
        QFile f(racine + QStringLiteral("/ecrivain%1.txt").arg(i));
        f.open(QIODevice::ReadOnly);
        for (const QString& ligne :
             QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList morceaux = ligne.split(QLatin1Char(' '));
            if (morceaux.size() < 3)
                continue;
            ++operations;
            const qint64 ms = morceaux.at(1).toLongLong();
            pire = std::max(pire, ms);
            if (ms > BorneOperationMs)
                ++depassements;
            if (morceaux.at(2) != QLatin1String("ok")) {
                ++echecsSignales;
                causes[morceaux.at(0) + QStringLiteral(": ") +
                       ligne.section(QStringLiteral("echec: "), 1).left(200)]++;
            }
        }
    }
    dit(QStringLiteral(
            "écrivains: %1 opérations, la plus longue %2 ms (borne %3 ms), %4 au-delà, %5 échecs signalés")
            .arg(operations)
            .arg(pire)
            .arg(BorneOperationMs)
            .arg(depassements)
            .arg(echecsSignales));
    for (auto it = causes.cbegin(); it != causes.cend(); ++it)
        dit(QStringLiteral("  %1 x %2").arg(it.value()).arg(it.key()));
    int reussies = 0, coupures = 0, executions = 0;
    for (const Voie& v : std::as_const(voies)) {
        coupures += v.executions.filter(QStringLiteral("tuée à")).size();
        executions += v.execution;
    }
    dit(QStringLiteral("mises à jour: %1 exécutions, dont %2 tuées en cours").arg(executions).arg(coupures));
    for (int i = 0; i < voies.size(); ++i) {
        reussies += voies.at(i).reussies;
        dit(QStringLiteral("mise à jour %1: %2")
                .arg(i)
                .arg(voies.at(i).executions.join(QStringLiteral(", "))));
    }
    dit(QStringLiteral("mises à jour menées à bout: %1 sur %2").arg(reussies).arg(voies.size() * Manches));
    dit(QStringLiteral("processus calés: %1").arg(calages));
    for (const QString& r : std::as_const(rapportsCalage))
        dit(r);
    dit(QStringLiteral("durée: %1 s").arg(total.elapsed() / 1000.0, 0, 'f', 1));
    return calages == 0 && depassements == 0 && operations == Ecrivains * Tours * (1 + PatientsParTour) &&
                   reussies == voies.size() * Manches
               ? 0
               : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString mode = a.value(1);
    if (mode == QLatin1String("ecrivain") && a.size() == 7)
        return ecrivain(a.at(2), a.at(3), a.at(4), a.at(5), a.at(6).toInt());
    if (mode == QLatin1String("miseajour") && (a.size() == 4 || a.size() == 5))
        return miseAJour(a.at(2), a.at(3), a.size() == 5 ? a.at(4).toInt() : -1);
    if (mode == QLatin1String("tient-base") && a.size() == 4)
        return tientBase(a.at(2), a.at(3).toInt());
    if (mode == QLatin1String("tient-liste") && a.size() == 4)
        return tientListe(a.at(2), a.at(3).toInt());
    if (mode == QLatin1String("charge"))
        return charge();
    if (mode == QLatin1String("disque") && a.size() == 3)
        return disque(a.at(2));
    QTemporaryDir temporaire;
    if (mode == QLatin1String("etapes")) {
        const QString racine = a.size() >= 3 ? a.at(2) : temporaire.path();
        QDir().mkpath(racine);
        return etapes(racine);
    }
    const QString racine = a.size() >= 2 ? a.at(1) : temporaire.path();
    QDir().mkpath(racine);
    return veille(racine);
}
