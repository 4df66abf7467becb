// The own-list read of a 20,000-row BddMed through the connection layer,
// against a plain loop of the SQLite C API over the same rows producing the
// same list. Prints both medians and their ratio.

#include "bench/RapportMedianes.h"
#include "catalogue/BaseMedoc.h"
#include "catalogue/TablesMedicaments.h"
#include "platform/Texte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Copies a template database into a temporary folder, fills its BddMed table once, then times two
// readers over that same file. main sets g_dossier first, because cheminBase(), the fill and both
// benchmarks find the file through it. Each reader must return exactly NombreLignes entries or its
// run is reported as an error, so a short read cannot pass for a fast one. The medians come back
// through RapportMedianes, keyed by benchmark name, and affiche turns them into the ratio.
constexpr int NombreLignes = 20000;

QString g_dossier;

QString cheminBase()
{
    return QDir(g_dossier).filePath(QStringLiteral("Medoc.mdb"));
}

// Rows shaped like a real own list: a name, a posology, and an information
// text on every other row.
bool remplitBddMed(QString& erreur)
{
    sqlite3* base = nullptr;
    // Without SQLITE_OPEN_CREATE, a missing copy is an error here instead of a new empty base.
    if (sqlite3_open_v2(cheminBase().toUtf8().constData(), &base, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. A failed open
        // can still leave a handle to release.
        erreur = QString::fromUtf8(sqlite3_errmsg(base));
        sqlite3_close(base);
        return false;
    }
    // One transaction for all the rows; otherwise SQLite would commit each of the 20,000 inserts
    // on its own.
    sqlite3_exec(base, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ajout = nullptr;
    sqlite3_prepare_v2(base, "INSERT INTO BddMed (Indications, Posologie, NomMed) VALUES (?, ?, ?)", -1,
                       &ajout, nullptr);
    for (int i = 0; i < NombreLignes; ++i) {
        // Padded to five digits: i = 42 gives "MÉDICAMENT 00042 cp pelliculé 500 mg : B/30", so
        // all names have the same length.
        const QByteArray nom = QStringLiteral("MÉDICAMENT %1 cp pelliculé 500 mg : B/30")
                                   .arg(i, 5, 10, QLatin1Char('0'))
                                   .toUtf8();
        const QByteArray poso = QByteArrayLiteral("1 comprimé matin, midi et soir pendant 10 jours");
        const QByteArray indications =
            QByteArrayLiteral("Traitement symptomatique des douleurs d'intensité légère à modérée et des "
                              "états fébriles. Ne pas dépasser la dose prescrite.");
        // Bindings survive sqlite3_reset, so an odd row has to bind NULL explicitly; without that,
        // row 1 would keep the text of row 0.
        if (i % 2 == 0)
            sqlite3_bind_text(ajout, 1, indications.constData(), static_cast<int>(indications.size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(ajout, 1);
        sqlite3_bind_text(ajout, 2, poso.constData(), static_cast<int>(poso.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ajout, 3, nom.constData(), static_cast<int>(nom.size()), SQLITE_TRANSIENT);
        sqlite3_step(ajout);
        sqlite3_reset(ajout);
    }
    sqlite3_finalize(ajout);
    const bool ok = sqlite3_exec(base, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        erreur = QString::fromUtf8(sqlite3_errmsg(base));
    sqlite3_close(base);
    return ok;
}

void ListePropreBaseDonnees(benchmark::State& etat)
{
    // Opened once, outside the timed loop, so that only the read is measured.
    BaseMedoc base;
    QString erreur;
    if (!base.ouvre(g_dossier, &erreur)) {
        etat.SkipWithError(erreur.toStdString().c_str());
        return;
    }
    for (auto _ : etat) {
        // A new list in each iteration, as in the SQLite loop below, so both readers pay for
        // growing and freeing it.
        QList<TablesMedicaments::MedicamentPropre> liste;
        if (!TablesMedicaments::lisListePropre(base, liste, &erreur) || liste.size() != NombreLignes) {
            etat.SkipWithError("lecture incomplète");
            return;
        }
        benchmark::DoNotOptimize(liste.data());
    }
}

// What a hand-written reader does: every row in stored order, the key and
// the name of each, the same blank-name test.
void ListePropreBoucleSqlite(benchmark::State& etat)
{
    sqlite3* base = nullptr;
    if (sqlite3_open_v2(cheminBase().toUtf8().constData(), &base, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        etat.SkipWithError("ouverture impossible");
        sqlite3_close(base);
        return;
    }
    for (auto _ : etat) {
        QList<TablesMedicaments::MedicamentPropre> liste;
        sqlite3_stmt* lecture = nullptr;
        // Prepared inside the timed loop, so its cost counts in each pass. The columns are read by
        // position, 0 for the key and 5 for the name, which ties this loop to the column order of
        // the template.
        sqlite3_prepare_v2(base, "SELECT * FROM BddMed ORDER BY rowid", -1, &lecture, nullptr);
        while (sqlite3_step(lecture) == SQLITE_ROW) {
            if (sqlite3_column_type(lecture, 5) == SQLITE_NULL)
                continue;
            const QString nom =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lecture, 5)),
                                  sqlite3_column_bytes(lecture, 5));
            if (Texte::Trim(nom).isEmpty())
                continue;
            liste.append(TablesMedicaments::MedicamentPropre{sqlite3_column_int(lecture, 0), nom});
        }
        sqlite3_finalize(lecture);
        if (liste.size() != NombreLignes) {
            // Leaves by break, not return, so that the connection is still closed below.
            etat.SkipWithError("lecture incomplète");
            break;
        }
        benchmark::DoNotOptimize(liste.data());
    }
    sqlite3_close(base);
}

BENCHMARK(ListePropreBaseDonnees)->Unit(benchmark::kMillisecond)->Repetitions(21)->ReportAggregatesOnly(true);
BENCHMARK(ListePropreBoucleSqlite)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    initialiseEntrelace(argc, argv);

    // Has to outlive the benchmarks: its destructor deletes the folder and the base in it.
    QTemporaryDir dossier;
    g_dossier = dossier.path();
    QString erreur;
    if (!QFile::copy(QStringLiteral(MODELE_MEDOC), cheminBase()) || !remplitBddMed(erreur)) {
        std::fprintf(stderr, "Préparation de la base impossible : %s\n", qPrintable(erreur));
        return 1;
    }

    RapportMedianes rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();

    // The keys are the names of the benchmark functions, so renaming one means changing it here
    // too. Nothing is printed when either median is absent or the divisor is not positive. For
    // example, 12 ms against 10 ms prints a ratio of 1.20; the goal is only shown and does not
    // change the exit code.
    const auto affiche = [](const char* quoi, const std::map<std::string, double>& medianes) {
        const auto couche = medianes.find("ListePropreBaseDonnees");
        const auto boucle = medianes.find("ListePropreBoucleSqlite");
        if (couche == medianes.end() || boucle == medianes.end() || boucle->second <= 0)
            return;
        std::printf("\n%s\nMédiane BaseDonnees : %.3f ms\nMédiane boucle sqlite3 : %.3f ms\nRapport : %.2f "
                    "(objectif : 1,5 au plus)\n",
                    quoi, couche->second, boucle->second, couche->second / boucle->second);
    };
    affiche("Temps écoulé", rapport.medianes);
    affiche("Temps processeur", rapport.medianesCpu);
    return 0;
}
