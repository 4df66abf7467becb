// The drug database on the whole public snapshot, through the binding and the
// stand-in library: a name search of three letters as the drug tree runs it,
// and the interaction report of a 10-drug prescription. Beside each, the same
// queries run directly on the catalogue file with sqlite3 (the floor).

#include "app/ChargeVidal.h"
#include "app/Programme.h"
#include "bench/RapportMedianes.h"
#include "bench/SansDialogue.h"
#include "catalogue/DemarrageVidal.h"
#include "catalogue/EnveloppesVidal.h"
#include "catalogue/ItemPrescription.h"
#include "catalogue/RequetesVidal.h"
#include "platform/Dialogues.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace EnveloppesVidal;

namespace {

SansDialogue g_dialogues;
// Benchmark functions receive only a State, so they reach the Programme through this pointer. It
// points at a local of main and is set before the benchmarks run.
Programme* g_programme = nullptr;

const QString recherche = QStringLiteral("PAR");
// These page codes, and the status codes below, are written out again in the IN lists of
// RechercheSqlite; both places must change together or the two timings cover different searches.
const QList<qint32> pages = {0, 1, 6};
const QList<qint32> marches = {0, 3, 5};

// Ten drugs of a long prescription, several of which interact.
const std::vector<qint32> ordonnance = {67037301, 65441220, 64631925, 64755969, 68634000,
                                        62124478, 60308369, 60695745, 63368332, 66003374};

// Both searches copy their rows into this type, so each side pays for the same QString
// conversions. It is filled by position: a change in the order of the fields must be followed in
// both push_back calls.
struct PaquetLu
{
    QString cip;
    qint32 id;
    QString nom;
    qint32 produit;
    float prix;
};

void RechercheParLaLiaison(benchmark::State& etat)
{
    LiaisonVidal& l = g_programme->LiaisonVidal;
    for (auto _ : etat) {
        std::vector<PaquetLu> lus;
        // The calls form a chain of handles: the paged result gives the list, and the list gives
        // one pack at a time. The last two arguments ask for page 1 of 50 packs.
        const qint32 resultat =
            PackServiceSearchByNameWithPagedResult(l, l.ApiVidal, recherche, pages, marches, 1, 50);
        const qint32 liste = PagedResultPackGetResult(l, resultat);
        const qint32 n = PackListGetCount(l, liste);
        for (qint32 i = 0; i < n; ++i) {
            const qint32 paquet = PackListGetItem(l, liste, i);
            lus.push_back({PackGetCip(l, paquet), PackGetId(l, paquet), PackGetName(l, paquet),
                           PackGetProductId(l, paquet), PackGetPublicPrice(l, paquet)});
            // The fields are already copied into lus, so the pack's handle can go at once; a full
            // page would otherwise leave 50 handles behind at each iteration.
            PackRelease(l, paquet);
        }
        PackListRelease(l, liste);
        PagedResultPackRelease(l, resultat);
        // A short page would time less work than intended, so the run is marked as failed. The
        // handles are released above, which leaves nothing to undo before the return.
        if (lus.size() != 50) {
            etat.SkipWithError("fewer packs than a page");
            return;
        }
        benchmark::DoNotOptimize(lus.data());
    }
}

// Opens the catalogue read-only, so a benchmark cannot alter it. The caller owns the connection
// and closes it. DOSSIER_PROGRAMME must be a string literal, since it is joined to the file name
// at compile time.
sqlite3* ouvreCatalogue()
{
    sqlite3* base = nullptr;
    sqlite3_open_v2(DOSSIER_PROGRAMME "/CatalogueVidal.sqlite", &base, SQLITE_OPEN_READONLY, nullptr);
    return base;
}

// The search's two statements, prepared once, each row's texts copied out.
void RechercheSqlite(benchmark::State& etat)
{
    sqlite3* base = ouvreCatalogue();
    // One filter serves both statements, so the count covers the same rows that the page takes its
    // first 50 from. The prefix is searched as a half-open range of cle, from ?1 up to but not
    // including ?2.
    const std::string filtre =
        " FROM paquets WHERE cle >= ?1 AND cle < ?2 AND page IN (0,1,6) AND marche IN (0,3,5)";
    sqlite3_stmt* compte = nullptr;
    sqlite3_stmt* page = nullptr;
    sqlite3_prepare_v2(base, ("SELECT COUNT(*)" + filtre).c_str(), -1, &compte, nullptr);
    sqlite3_prepare_v2(base,
                       ("SELECT id, cip, nom, produit, prix" + filtre + " ORDER BY cle, id LIMIT 50").c_str(),
                       -1, &page, nullptr);
    const std::string debut = "PAR";
    // The four bytes are the UTF-8 form of U+10FFFF, the highest code point. In byte order
    // "PARACETAMOL" falls between "PAR" and this bound, while "PAS" comes after it.
    const std::string fin = debut + "\xF4\x8F\xBF\xBF";
    for (auto _ : etat) {
        std::vector<PaquetLu> lus;
        for (sqlite3_stmt* r : {compte, page}) {
            // A statement already stepped refuses new bindings until it is reset. The count is
            // stepped once and never run to its end, so the reset is what makes the next iteration
            // possible.
            sqlite3_reset(r);
            // SQLITE_STATIC makes SQLite keep the pointer without copying the text; debut and fin
            // live until after both statements are finalized.
            sqlite3_bind_text(r, 1, debut.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(r, 2, fin.c_str(), -1, SQLITE_STATIC);
        }
        // COUNT(*) without GROUP BY gives one row even when nothing matches, so a single step is
        // enough.
        sqlite3_step(compte);
        benchmark::DoNotOptimize(sqlite3_column_int(compte, 0));
        // SQLite's text pointers hold only until the next step, so each text becomes a QString
        // before the loop moves on.
        while (sqlite3_step(page) == SQLITE_ROW)
            lus.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(page, 1))),
                           sqlite3_column_int(page, 0),
                           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(page, 2))),
                           sqlite3_column_int(page, 3), static_cast<float>(sqlite3_column_double(page, 4))});
        if (lus.size() != 50) {
            etat.SkipWithError("fewer packs than a page");
            // Leaves the loop rather than the function, so that the statements and the connection
            // are still closed below.
            break;
        }
        benchmark::DoNotOptimize(lus.data());
    }
    // Statements go before the connection: sqlite3_close refuses to close while one is still open.
    sqlite3_finalize(compte);
    sqlite3_finalize(page);
    sqlite3_close(base);
}

void RapportParLaLiaison(benchmark::State& etat)
{
    for (auto _ : etat) {
        // The call is given nothing but the Programme, so main must have started the API and added
        // the prescription lines before the run. The text is then read from
        // LiaisonVidal.RapportInteractions.
        if (!CalculeInteractions(*g_programme)) {
            etat.SkipWithError("no interaction found");
            return;
        }
        benchmark::DoNotOptimize(g_programme->LiaisonVidal.RapportInteractions.constData());
    }
}

// The report's reads done directly: each product's name and substances, the
// couple of every two substances of two products, the names of the classes.
void RapportSqlite(benchmark::State& etat)
{
    sqlite3* base = ouvreCatalogue();
    sqlite3_stmt* produit = nullptr;
    sqlite3_stmt* substances = nullptr;
    sqlite3_stmt* couple = nullptr;
    sqlite3_prepare_v2(base, "SELECT id, nom FROM produits WHERE id = ?", -1, &produit, nullptr);
    sqlite3_prepare_v2(base, "SELECT substance FROM produit_substances WHERE produit = ? ORDER BY substance",
                       -1, &substances, nullptr);
    // Numbered parameters let two bindings fill six places. The OR finds a couple whichever of its
    // two substances is stored first.
    sqlite3_prepare_v2(
        base,
        "SELECT severite, risque, precaution, (SELECT nom FROM substances WHERE id = ?1), "
        "(SELECT nom FROM substances WHERE id = ?2) FROM interactions WHERE (substance_a = ?1 AND "
        "substance_b = ?2) OR (substance_a = ?2 AND substance_b = ?1)",
        -1, &couple, nullptr);
    for (auto _ : etat) {
        std::vector<std::vector<int>> substancesDe;
        QString texte;
        for (const qint32 id : ordonnance) {
            sqlite3_reset(produit);
            sqlite3_bind_int(produit, 1, id);
            if (sqlite3_step(produit) == SQLITE_ROW)
                texte += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(produit, 1)));
            sqlite3_reset(substances);
            sqlite3_bind_int(substances, 1, id);
            // The list is added before any row is read, so a product without substances keeps an
            // empty list and simply forms no couple.
            substancesDe.emplace_back();
            while (sqlite3_step(substances) == SQLITE_ROW)
                substancesDe.back().push_back(sqlite3_column_int(substances, 0));
        }
        int couples = 0;
        // Starting j at i + 1 takes each pair of products once and never pairs substances of the
        // same product. Ten products give 10 × 9 / 2 = 45 pairs, each multiplied by the substances
        // on both sides.
        for (size_t i = 0; i < substancesDe.size(); ++i)
            for (size_t j = i + 1; j < substancesDe.size(); ++j)
                for (const int a : substancesDe[i])
                    for (const int b : substancesDe[j]) {
                        sqlite3_reset(couple);
                        sqlite3_bind_int(couple, 1, a);
                        sqlite3_bind_int(couple, 2, b);
                        if (sqlite3_step(couple) != SQLITE_ROW)
                            continue;
                        ++couples;
                        // Columns 1 to 4 are the risk, the precaution and the two substance names;
                        // column 0, the severity, is not added to the text.
                        for (int k = 1; k <= 4; ++k)
                            texte += QString::fromUtf8(
                                reinterpret_cast<const char*>(sqlite3_column_text(couple, k)));
                    }
        if (couples == 0) {
            etat.SkipWithError("no interaction found");
            break;
        }
        benchmark::DoNotOptimize(texte.constData());
    }
    sqlite3_finalize(produit);
    sqlite3_finalize(substances);
    sqlite3_finalize(couple);
    sqlite3_close(base);
}

// With 21 repetitions the median is the 11th value in order. Only aggregates are reported, and
// RapportMedianes stores the median under the function's name, which main uses to find it.
BENCHMARK(RechercheParLaLiaison)->Unit(benchmark::kMillisecond)->Repetitions(21)->ReportAggregatesOnly(true);
BENCHMARK(RechercheSqlite)->Unit(benchmark::kMillisecond)->Repetitions(21)->ReportAggregatesOnly(true);
BENCHMARK(RapportParLaLiaison)->Unit(benchmark::kMillisecond)->Repetitions(21)->ReportAggregatesOnly(true);
BENCHMARK(RapportSqlite)->Unit(benchmark::kMillisecond)->Repetitions(21)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    initialiseEntrelace(argc, argv);

    // The API started on the whole catalogue beside the built program, with
    // no window and no waits.
    Programme programme(g_dialogues);
    g_programme = &programme;
    // The folder and the base settings are filled in first, then the libraries are loaded, then
    // the API is started.
    programme.Chemins.RepProgramme = QStringLiteral(DOSSIER_PROGRAMME);
    programme.BasePharmacie.TypeBase = QStringLiteral("TVS");
    programme.BasePharmacie.ProduitVidal = 2;
    ChargeVidal::ChargeBibliothequesVidal(programme);
    DemarrageVidal::InitPharmacieVidal(programme);
    if (programme.LiaisonVidal.ApiVidal == 0) {
        std::fprintf(stderr, "Démarrage de l'API impossible : statut %d\n",
                     programme.LiaisonVidal.StatutVidal);
        return 1;
    }
    // Each identifier travels as decimal text inside the composed item, for example "67037301".
    for (const qint32 id : ordonnance)
        programme.OrdonnanceEnCours.ajouteLigne(1, {QStringLiteral("x"), {}},
                                                ItemPrescription::compose(QStringLiteral("x"),
                                                                          ItemPrescription::EspacesAjout,
                                                                          QString::number(id)));

    RapportMedianes rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    // The API is released only after the last benchmark, since those going through the binding use
    // its handle.
    ChargeVidal::LibereApiVidal(programme.LiaisonVidal);

    const auto affiche = [&rapport](const char* quoi, const char* liaison, const char* plancher,
                                    double objectif) {
        // A benchmark left out by a command-line filter has no median; its comparison is then
        // dropped instead of being printed with a missing half.
        const auto a = rapport.medianes.find(liaison);
        const auto b = rapport.medianes.find(plancher);
        if (a == rapport.medianes.end() || b == rapport.medianes.end())
            return;
        // The medians are already in milliseconds, because the registrations ask for that unit.
        // The target is only printed: missing it does not change the exit code.
        std::printf(
            "%s : médiane %.3f ms par la liaison (objectif : moins de %.0f ms), %.3f ms en sqlite3 direct\n",
            quoi, a->second, objectif, b->second);
    };
    std::printf("\n");
    affiche("Recherche de 3 lettres", "RechercheParLaLiaison", "RechercheSqlite", 2);
    affiche("Rapport d'interactions de 10 médicaments", "RapportParLaLiaison", "RapportSqlite", 5);
    return 0;
}
