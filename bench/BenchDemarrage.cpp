// The program started up to its start dialog, against the floor: a bare
// window with what that dialog shows (a label, a list box and a button), and
// an empty one. Each runs in a process of its own, started the same way,
// with the same probe loaded before it (SondeDemarrage.cpp): the time from
// the start of the process to the end of the window's first paint, and the
// CPU time and peak memory of the process by then. The program runs from a
// copy of its built folder, on a data folder as its first start leaves it
// (one doctor, the settings files, the databases). Prints the medians.

#include "app/Chemins.h"
#include "app/FichierMedecins.h"
#include "app/Reglages.h"
#include "bench/RapportMedianes.h"
#include "platform/Dossiers.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const QString NomMedecin = QStringLiteral("DR BENCH");

QString g_programme;
QString g_home;

struct Mesure
{
    double ms = 0;
    double processeurMs = 0;
    double memoireMo = 0;
    std::string erreur;
};

// Starts `executable` with the probe watching for the window `fenetre`,
// and waits for its report (30 s at most).
Mesure lance(const QString& executable, const QStringList& arguments, const QString& fenetre)
{
    Mesure m;
    int tube[2];
    if (::pipe(tube) != 0) {
        m.erreur = "pipe";
        return m;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v(*e);
        if (v.rfind("LD_PRELOAD=", 0) != 0 && v.rfind("HOME=", 0) != 0 && v.rfind("SONDE_", 0) != 0)
            env.push_back(v);
    }
    env.push_back(std::string("LD_PRELOAD=") + SONDE);
    env.push_back("SONDE_FENETRE=" + fenetre.toStdString());
    env.push_back("SONDE_FD=" + std::to_string(tube[1]));
    env.push_back("HOME=" + g_home.toStdString());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{executable.toStdString()};
    for (const QString& a : arguments)
        args.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, tube[0]);
    // The toolkit's notices of the offscreen screen are no part of the figures.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto debut = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args.front().c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(tube[1]);
    if (rc != 0) {
        ::close(tube[0]);
        m.erreur = "spawn";
        return m;
    }
    std::string rapport;
    pollfd attente{tube[0], POLLIN, 0};
    const auto limite = debut + std::chrono::seconds(30);
    while (rapport.find('\n') == std::string::npos) {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
            limite - std::chrono::steady_clock::now());
        if (reste.count() <= 0 || ::poll(&attente, 1, static_cast<int>(reste.count())) <= 0)
            break;
        char bloc[256];
        const ssize_t n = ::read(tube[0], bloc, sizeof bloc);
        if (n <= 0)
            break;
        rapport.append(bloc, static_cast<size_t>(n));
    }
    const auto fin = std::chrono::steady_clock::now();
    ::close(tube[0]);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    m.ms = std::chrono::duration<double, std::milli>(fin - debut).count();
    long long processeur = 0;
    long memoire = 0;
    if (std::sscanf(rapport.c_str(), "vu %lld %ld", &processeur, &memoire) != 2) {
        m.erreur = rapport.empty() ? "no report from " + executable.toStdString() : rapport;
        return m;
    }
    m.processeurMs = processeur / 1000.0;
    m.memoireMo = memoire / 1024.0;
    return m;
}

void mesure(benchmark::State& etat, const QString& executable, const QStringList& arguments,
            const QString& fenetre)
{
    Mesure m;
    for (auto _ : etat) {
        m = lance(executable, arguments, fenetre);
        if (!m.erreur.empty()) {
            etat.SkipWithError(m.erreur.c_str());
            return;
        }
        etat.SetIterationTime(m.ms / 1000.0);
    }
    etat.counters["processeur_ms"] = m.processeurMs;
    etat.counters["memoire_Mo"] = m.memoireMo;
}

void Demarrage(benchmark::State& etat)
{
    mesure(etat, g_programme, {}, QStringLiteral("FrmChoixBase"));
}

void FenetreNue(benchmark::State& etat)
{
    mesure(etat, QStringLiteral(FENETRE_NUE), {}, QStringLiteral("FenetreNue"));
}

void FenetreVide(benchmark::State& etat)
{
    mesure(etat, QStringLiteral(FENETRE_NUE), {QStringLiteral("--vide")}, QStringLiteral("FenetreNue"));
}

// The built program folder as a first start leaves it: its databases moved
// beside the data, the data folder and the disk base chosen, one doctor with
// his folder, the settings files at their defaults.
bool prepare(const QString& racine)
{
    const QString prog = racine + "/prog";
    g_home = racine + "/home";
    const QString donnees = g_home + "/DataVeldrin/DataKelvora";
    const QString medecin = donnees + "/" + NomMedecin;
    QString erreur;
    bool ok = Dossiers::CopieRepertoire(QStringLiteral(DOSSIER_PROGRAMME), prog, &erreur) &&
              QDir().mkpath(medecin + "/Logo") && QDir().mkpath(donnees + "/Certificats");
    for (const QString& nom : {QStringLiteral("CheminData.cfg"), QStringLiteral("CheminBase.cfg")})
        QFile::remove(prog + "/" + nom);
    // The copy keeps the bytes, not the right to run.
    const QDir construit(QStringLiteral(DOSSIER_PROGRAMME));
    for (QDirIterator it(construit.path(), QDir::Files, QDirIterator::Subdirectories); ok && it.hasNext();) {
        const QString source = it.next();
        ok = QFile::setPermissions(prog + "/" + construit.relativeFilePath(source), QFile::permissions(source));
    }
    for (const QString& base : {Noms::Medoc, Noms::Ordo})
        ok = ok && QFile::rename(prog + "/" + base, donnees + "/" + base);
    ok = ok && QFile::copy(donnees + "/" + Noms::Ordo, medecin + "/" + Noms::Ordo) &&
         Reglages::ecrit(CheminData{donnees}, prog + "/" + Reglages::NomCheminData, &erreur) &&
         Reglages::ecrit(CheminBase{0, QString(), 1}, prog + "/" + Reglages::NomCheminBase, &erreur) &&
         FichierMedecins::ecrit(donnees + "/" + FichierMedecins::NomFichier, 1, {{NomMedecin, 1}}, &erreur);
    for (const QString& dossier : {donnees, medecin})
        ok = ok && Reglages::ecrit(Options{}, dossier + "/" + Reglages::NomOptions, &erreur) &&
             Reglages::ecrit(Marges{}, dossier + "/" + Reglages::NomMarges, &erreur) &&
             Reglages::ecrit(Dupli{}, dossier + "/" + Reglages::NomDupli, &erreur);
    if (!ok)
        std::fprintf(stderr, "Préparation impossible : %s\n", qPrintable(erreur));
    g_programme = prog + "/Ordonnance";
    return ok;
}

BENCHMARK(Demarrage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(FenetreNue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(FenetreVide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // "--prepare DIR": the folders laid out in DIR and kept, for a profiler
    // run of the program by hand (HOME=DIR/home, DIR/prog/Ordonnance).
    if (argc == 3 && std::string(argv[1]) == "--prepare") {
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        return prepare(QDir(QString::fromLocal8Bit(argv[2])).absolutePath()) ? 0 : 1;
    }
    initialiseEntrelace(argc, argv);
    QTemporaryDir racine;
    if (!prepare(racine.path()))
        return 1;
    // A first start of each, untimed: the files they read are in memory for
    // all the runs alike, and a start that cannot reach its window says why.
    for (const auto& [executable, arguments, fenetre] :
         {std::tuple{g_programme, QStringList(), QStringLiteral("FrmChoixBase")},
          std::tuple{QStringLiteral(FENETRE_NUE), QStringList(), QStringLiteral("FenetreNue")}}) {
        const Mesure m = lance(executable, arguments, fenetre);
        if (!m.erreur.empty()) {
            std::fprintf(stderr, "%s : %s\n", qPrintable(executable), m.erreur.c_str());
            return 1;
        }
    }

    RapportMedianes rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();

    const auto m = [&](const std::map<std::string, double>& valeurs, const char* nom) {
        const auto it = valeurs.find(nom);
        return it == valeurs.end() ? 0.0 : it->second;
    };
    const auto compteur = [&](const char* nom, const char* quoi) {
        const auto it = rapport.compteurs.find(nom);
        return it == rapport.compteurs.end() ? 0.0 : m(it->second, quoi);
    };
    const double demarrage = m(rapport.medianes, "Demarrage"), nue = m(rapport.medianes, "FenetreNue"),
                 vide = m(rapport.medianes, "FenetreVide");
    if (nue <= 0 || vide <= 0)
        return 1;
    std::printf("\nMédiane jusqu'au dialogue de départ : %.1f ms ; fenêtre nue (étiquette, liste, bouton) : "
                "%.1f ms ; rapport : %.2f (objectif : 1,5 au plus)\n"
                "Fenêtre vide : %.1f ms ; rapport : %.2f\n",
                demarrage, nue, demarrage / nue, vide, demarrage / vide);
    for (const auto& [quoi, unite, titre] : {std::tuple{"processeur_ms", "ms", "Temps processeur"},
                                             std::tuple{"memoire_Mo", "Mo", "Mémoire de pointe"}}) {
        const double d = compteur("Demarrage", quoi), n = compteur("FenetreNue", quoi),
                     v = compteur("FenetreVide", quoi);
        if (n > 0 && v > 0)
            std::printf("%s : %.1f %s ; fenêtre nue : %.1f %s ; rapport : %.2f%s ; fenêtre vide : %.1f %s ; "
                        "rapport : %.2f\n",
                        titre, d, unite, n, unite, d / n,
                        std::string(quoi) == "memoire_Mo" ? " (objectif : 1,5 au plus)" : "", v, unite, d / v);
    }
    return 0;
}
