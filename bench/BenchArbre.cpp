// Keystroke to filled tree in the drug window, against the bare query on the
// same file:
// - drug database kind: Enter in the search box after three letters, on the
//   whole public snapshot through the stand-in library, against the name
//   query run with sqlite3 on the catalogue file;
//   beside them, the library's search alone, as the tree asks it;
// - own list: Enter in the search box, on a BddMed of 20,000 rows named
//   after the snapshot's packs, unchanged and just after a row was renamed,
//   against reading those rows with sqlite3.
// Prints each median beside its floor and their ratio.

#include "app/Branchements.h"
#include "app/Programme.h"
#include "bench/RapportMedianes.h"
#include "bench/SansDialogue.h"
#include "catalogue/ArbreMedicaments.h"
#include "catalogue/FrmMedoc.h"
#include "vidal/ApiVidal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLibrary>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Must stay equal to the LIMIT written out in prepareListePropre's INSERT: the tree, the bare read
// and the renaming all check against this count.
constexpr int LignesListePropre = 20000;
const char* const Recherche = "PAR";

// The three paths are set in main() before the benchmarks run; the benchmark functions take only
// their State, so they read them from here.
QString g_catalogue;
QString g_baseVidal;
QString g_basePropre;

// The Enter key in the search box, as the keyboard gives it.
void entree(FrmMedoc& f)
{
    // sendEvent is synchronous: it returns once the box has handled the key, so work done in the
    // handler falls inside the timed iteration.
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(f.TxtCherche, &appui);
    QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(f.TxtCherche, &relache);
}

// A program with its drug window open on one base. Each benchmark that needs the window builds its
// own before its loop, so loading the library and showing the window stay out of the timings.
struct Poste
{
    // Declared before p, which is constructed from it, and therefore destroyed after it.
    SansDialogue dialogues;
    Programme p{dialogues};
    FrmMedoc* f = nullptr;
    qint32 api = 0;

    Poste(const QString& repBase, const QString& typeBase)
    {
        p.Chemins.RepBase = repBase;
        p.Chemins.RepProgramme = QStringLiteral(DOSSIER_PROGRAMME);
        p.BasePharmacie.TypeBase = typeBase;
        // RechercheBibliotheque turns this value into page codes with Arbre::codesPages, whereas
        // RequeteBaseVidal binds its page codes by hand. Change one with the other, or the ratio
        // compares two different searches.
        p.FiltrePages = 255;
        p.Options.ReliefUtilises = 1;
        // An own list ("BIP") needs no library: ModuleApiVidal stays as p made it and api stays 0.
        if (typeBase != QStringLiteral("BIP")) {
            auto bibliotheque =
                std::make_unique<QLibrary>(QStringLiteral(DOSSIER_PROGRAMME "/libvidalapi.so"));
            // If the library does not load or lacks the symbol, init is not called and api keeps
            // its 0, which the destructor reads as nothing to release.
            if (bibliotheque->load())
                if (const auto init =
                        reinterpret_cast<FonctionVidalInit>(bibliotheque->resolve("VidalAPI_init")))
                    init(&api, 2);
            // Ownership passes to p here, so the destructor finds the library again through
            // p.LiaisonVidal.
            p.LiaisonVidal.ModuleApiVidal = std::move(bibliotheque);
            p.LiaisonVidal.ApiVidal = api;
        }
        brancheFenetres(p);
        f = p.fenetre<FrmMedoc>();
        f->show();
        // Handles the events already queued by show(), so that the first timed Enter does not pay
        // for them.
        QCoreApplication::processEvents();
    }
    // This body runs before the members are destroyed, so the library held by p is still there to
    // resolve and call the release function.
    ~Poste()
    {
        f->hide();
        if (p.LiaisonVidal.ModuleApiVidal && api)
            if (const auto libere = reinterpret_cast<FonctionVidalRelease>(
                    p.LiaisonVidal.ModuleApiVidal->resolve("VidalAPI_release")))
                libere(api);
    }
};

void ArbreBaseVidal(benchmark::State& etat)
{
    Poste poste(g_baseVidal, QStringLiteral("TVS"));
    poste.f->TxtCherche->setText(QString::fromLatin1(Recherche));
    for (auto _ : etat) {
        entree(*poste.f);
        // 50 is also the LIMIT bound in RequeteBaseVidal. Any other count stops the benchmark with
        // an error, so a tree filled differently from its floor gives no figure.
        if (poste.p.ArbreMedicaments.Noeuds.nombre() != 50) {
            etat.SkipWithError("recherche incomplète");
            return;
        }
    }
}

// The drug database's search through the binding alone, as the tree asks
// it: the library's own work (its count and its page, the texts it hands
// over) and the calls that read each pack, without the tree or the window.
void RechercheBibliotheque(benchmark::State& etat)
{
    // The window is built here too, but only the library connection that Poste sets up is used.
    Poste poste(g_baseVidal, QStringLiteral("TVS"));
    const Arbre::RecherchePaquets recherche = Arbre::rechercheVidal(poste.p.LiaisonVidal);
    // The codes are worked out once, outside the loop: only the search itself is timed.
    const QList<qint32> pages = Arbre::codesPages(poste.p.FiltrePages);
    const QList<qint32> statuts = Arbre::codesStatuts();
    const QString texte = QString::fromLatin1(Recherche);
    for (auto _ : etat) {
        const QList<Arbre::PaquetVidal> paquets = recherche(texte, pages, statuts);
        if (paquets.size() != 50) {
            etat.SkipWithError("recherche incomplète");
            return;
        }
        benchmark::DoNotOptimize(paquets.constData());
    }
}

// The stand-in's page query, rows read as the tree needs them.
void RequeteBaseVidal(benchmark::State& etat)
{
    sqlite3* base = nullptr;
    if (sqlite3_open_v2(g_catalogue.toUtf8().constData(), &base, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        etat.SkipWithError("catalogue illisible");
        // sqlite3_open_v2 usually hands back a handle even when it fails, and that handle still
        // has to be closed; closing a null one does nothing.
        sqlite3_close(base);
        return;
    }
    const std::string debut = Recherche;
    // Upper bound of a prefix search: "PAR" followed by the last Unicode code point in UTF-8. The
    // half-open range from debut to fin thus takes the keys that begin with "PAR" without needing
    // LIKE.
    const std::string fin = debut + "\xF4\x8F\xBF\xBF";
    for (auto _ : etat) {
        sqlite3_stmt* r = nullptr;
        // Prepared anew in each iteration, so the floor includes compiling the SQL. Should that
        // fail, r is null, sqlite3_step returns no row and the count below reports it.
        sqlite3_prepare_v2(
            base,
            "SELECT id, cip, nom, produit, prix FROM paquets WHERE cle >= ? AND cle < ? AND page IN "
            "(?, ?, ?, ?, ?, ?, ?) AND marche IN (?, ?, ?) ORDER BY cle, id LIMIT ? OFFSET ?",
            -1, &r, nullptr);
        // Follows the order of the placeholders: 1 and 2 are the key range, 3 to 9 the pages, 10
        // to 12 the marche codes, 13 the limit and 14 the offset.
        int n = 1;
        // SQLITE_STATIC makes no copy: debut and fin are declared outside the loop and outlive
        // every statement bound to them.
        sqlite3_bind_text(r, n++, debut.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(r, n++, fin.c_str(), -1, SQLITE_STATIC);
        for (const int code : {0, 1, 3, 4, 5, 6, 7})
            sqlite3_bind_int(r, n++, code);
        for (const int code : {0, 3, 5})
            sqlite3_bind_int(r, n++, code);
        sqlite3_bind_int(r, n++, 50);
        sqlite3_bind_int(r, n, 0);
        int lignes = 0;
        while (sqlite3_step(r) == SQLITE_ROW) {
            // Columns count from 0, so these are cip and nom. Fetching them makes SQLite hand over
            // the texts, and DoNotOptimize keeps the compiler from dropping the reads.
            benchmark::DoNotOptimize(sqlite3_column_text(r, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(r, 2));
            ++lignes;
        }
        sqlite3_finalize(r);
        // Leaves by break, not return, so that the connection is still closed after the loop.
        if (lignes != 50) {
            etat.SkipWithError("requête incomplète");
            break;
        }
    }
    sqlite3_close(base);
}

void ArbreListePropre(benchmark::State& etat)
{
    Poste poste(g_basePropre, QStringLiteral("BIP"));
    // Enter reloads the list once three letters are typed.
    poste.f->TxtCherche->setText(QString::fromLatin1(Recherche));
    for (auto _ : etat) {
        entree(*poste.f);
        // All the rows are expected although "PAR" is typed: in this mode Enter fills the tree
        // with the whole list instead of narrowing it.
        if (poste.p.ArbreMedicaments.Noeuds.nombre() != LignesListePropre) {
            etat.SkipWithError("liste incomplète");
            return;
        }
    }
}

// The first fill after a change: before each Enter, another connection
// renames one row of the list (its place in the order changes with it).
void ArbreListePropreApresChangement(benchmark::State& etat)
{
    Poste poste(g_basePropre, QStringLiteral("BIP"));
    poste.f->TxtCherche->setText(QString::fromLatin1(Recherche));
    const QString fichier = QDir(g_basePropre).filePath(QStringLiteral("Medoc.mdb"));
    sqlite3* base = nullptr;
    sqlite3_stmt* renomme = nullptr;
    // The statement is prepared only if the opening succeeded; one error exit serves both cases.
    if (sqlite3_open_v2(fichier.toUtf8().constData(), &base, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(base, "UPDATE BddMed SET NomMed = ? WHERE num = ?", -1, &renomme, nullptr) !=
            SQLITE_OK) {
        etat.SkipWithError("base non modifiable");
        sqlite3_close(base);
        return;
    }
    // Counted across the repetitions: every name given is new.
    static qint64 n = 0;
    for (auto _ : etat) {
        // The renaming is preparation: the clock stops for it and runs again only for the Enter
        // that follows.
        etat.PauseTiming();
        const QByteArray nom = "CHANGÉ " + QByteArray::number(n) + " comprimé : B/30";
        // SQLITE_TRANSIENT makes SQLite keep its own copy: a binding survives sqlite3_reset, while
        // nom ends with the iteration.
        sqlite3_bind_text(renomme, 1, nom.constData(), int(nom.size()), SQLITE_TRANSIENT);
        // Spreads the renamed rows over the list: n = 0 gives num 1, n = 1 gives 7920, n = 3 gives
        // 23757 % 20000 + 1 = 3758. As 7919 shares no factor with 20000, no row comes back before
        // 20000 renamings. The num values must run from 1 to 20000.
        sqlite3_bind_int64(renomme, 2, 1 + (n * 7919) % LignesListePropre);
        // Exactly one row must change; an UPDATE that matches no num also ends in SQLITE_DONE,
        // hence the test on sqlite3_changes.
        const bool change = sqlite3_step(renomme) == SQLITE_DONE && sqlite3_changes(base) == 1;
        // Makes the statement ready for the next iteration, and ends it before the tree reads the
        // same file.
        sqlite3_reset(renomme);
        ++n;
        etat.ResumeTiming();
        // Tested after ResumeTiming, so that pause and resume stay paired when the loop is left
        // here.
        if (!change) {
            etat.SkipWithError("ligne non renommée");
            break;
        }
        entree(*poste.f);
        if (poste.p.ArbreMedicaments.Noeuds.nombre() != LignesListePropre) {
            etat.SkipWithError("liste incomplète");
            break;
        }
    }
    // Finalised before the close: sqlite3_close refuses a connection that still has a live
    // statement.
    sqlite3_finalize(renomme);
    sqlite3_close(base);
}

void RequeteListePropre(benchmark::State& etat)
{
    const QString fichier = QDir(g_basePropre).filePath(QStringLiteral("Medoc.mdb"));
    sqlite3* base = nullptr;
    if (sqlite3_open_v2(fichier.toUtf8().constData(), &base, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        etat.SkipWithError("base illisible");
        sqlite3_close(base);
        return;
    }
    for (auto _ : etat) {
        sqlite3_stmt* r = nullptr;
        // The rowid order is the table's own storage order, so the floor is a plain read with no
        // sort.
        sqlite3_prepare_v2(base, "SELECT num, NomMed FROM BddMed ORDER BY rowid", -1, &r, nullptr);
        int lignes = 0;
        while (sqlite3_step(r) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(r, 1));
            ++lignes;
        }
        sqlite3_finalize(r);
        if (lignes != LignesListePropre) {
            etat.SkipWithError("lecture incomplète");
            break;
        }
    }
    sqlite3_close(base);
}

// Each repetition calls the function again, with a new Poste or connection, and only aggregates
// such as the median are reported. The function names given here are the keys that affiche looks
// up in main().
BENCHMARK(ArbreBaseVidal)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(RechercheBibliotheque)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(RequeteBaseVidal)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(ArbreListePropre)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(ArbreListePropreApresChangement)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(RequeteListePropre)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// A working base whose BddMed holds the first 20,000 pack names of the
// snapshot, in the catalogue's order.
bool prepareListePropre(QString& erreur)
{
    const QString fichier = QDir(g_basePropre).filePath(QStringLiteral("Medoc.mdb"));
    // QFile::copy does not overwrite: it fails if Medoc.mdb is already in the folder.
    if (!QFile::copy(QStringLiteral(MODELE_MEDOC), fichier)) {
        erreur = QStringLiteral("copie du modèle impossible");
        return false;
    }
    // A copy takes over the permissions of its source; without the right to write, a read-only
    // model would make the changes below fail.
    QFile::setPermissions(fichier, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* base = nullptr;
    if (sqlite3_open_v2(fichier.toUtf8().constData(), &base, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        erreur = QString::fromUtf8(sqlite3_errmsg(base));
        sqlite3_close(base);
        return false;
    }
    // The path stands inside an SQL string, so its quotes are doubled: a folder named l'essai is
    // written l''essai.
    const QByteArray attache =
        "ATTACH DATABASE '" + g_catalogue.toUtf8().replace('\'', "''") + "' AS catalogue";
    // The INSERT reads from the attached catalogue, so it runs only once ATTACH has succeeded.
    const bool ok =
        sqlite3_exec(base, attache.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(base,
                     "INSERT INTO BddMed (Posologie, NomMed) SELECT '1 comprimé matin et soir', nom FROM "
                     "catalogue.paquets ORDER BY id LIMIT 20000",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    // The message is read before the close, since it belongs to the connection.
    if (!ok)
        erreur = QString::fromUtf8(sqlite3_errmsg(base));
    sqlite3_close(base);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform when constructed. A value already
    // set is kept, so the run can be made on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    initialiseEntrelace(argc, argv);

    g_catalogue = QStringLiteral(DOSSIER_PROGRAMME "/CatalogueVidal.sqlite");
    // Both folders are deleted when main() returns, so they outlast every benchmark that opens a
    // base in them.
    QTemporaryDir vidal;
    QTemporaryDir propre;
    g_baseVidal = vidal.path();
    g_basePropre = propre.path();
    QString erreur;
    // prepareListePropre relies on g_catalogue and g_basePropre, both set above.
    if (!QFile::copy(QStringLiteral(MODELE_MEDOC), QDir(g_baseVidal).filePath(QStringLiteral("Medoc.mdb"))) ||
        !prepareListePropre(erreur)) {
        std::fprintf(stderr, "Préparation des bases impossible : %s\n", qPrintable(erreur));
        return 1;
    }
    // Same need as for the own list: the copied base must be writable whatever the model's
    // permissions.
    QFile::setPermissions(QDir(g_baseVidal).filePath(QStringLiteral("Medoc.mdb")),
                          QFile::ReadOwner | QFile::WriteOwner);

    RapportMedianes rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();

    // Prints one measure against its floor: medians of 6 ms and 2 ms give a ratio of 3.00. The
    // target is only text to print; nothing compares it with the result.
    const auto affiche = [&](const char* quoi, const char* arbre, const char* requete, const char* objectif) {
        const auto a = rapport.medianes.find(arbre);
        const auto r = rapport.medianes.find(requete);
        // A benchmark that was filtered out on the command line has no median, so its line is left
        // out; the test on the floor also avoids a division by zero.
        if (a == rapport.medianes.end() || r == rapport.medianes.end() || r->second <= 0)
            return;
        std::printf("%s : %.3f ms, plancher (%s) : %.3f ms, rapport %.2f (objectif : %s)\n", quoi, a->second,
                    requete, r->second, a->second / r->second, objectif);
    };
    std::printf("\nBase de médicaments (instantané public entier, recherche \"%s\")\n", Recherche);
    affiche("Touche -> arbre rempli", "ArbreBaseVidal", "RequeteBaseVidal", "3 au plus, le dessin compris");
    affiche("Recherche de la bibliothèque seule", "RechercheBibliotheque", "RequeteBaseVidal",
            "sans objectif");
    std::printf("Liste propre (%d lignes)\n", LignesListePropre);
    affiche("Touche -> arbre rempli, liste inchangée", "ArbreListePropre", "RequeteListePropre",
            "sans objectif");
    affiche("Premier remplissage après un changement", "ArbreListePropreApresChangement",
            "RequeteListePropre", "20 ms au plus");
    return 0;
}
