// The patient list on a working base of 50,000 patients, and of 200,000: the
// list filled from the whole table (the window's load), and, on 50,000, a
// search typed letter by letter, three letters, each keystroke running the
// selection of the patient found. The window is shown and every step
// includes the paint that follows it. Goals: the fill of 50,000 within 1.5
// times its floor, that of 200,000 within 50 ms, 5 ms per keystroke. The
// floor beside each fill: the bare query of the key and the name of every
// row, run with sqlite3.

#include "app/Programme.h"
#include "bench/RapportMedianes.h"
#include "bench/SansDialogue.h"
#include "platform/ListesUi.h"
#include "prescription/FrmPatient.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <sqlite3.h>

namespace {

constexpr int NombrePatients = 50000;
constexpr int NombreGrand = 200000;

// Names spread over the alphabet, first names repeated; written straight
// into the file, in one transaction.
bool remplitBase(const QString& chemin, int nombre)
{
    sqlite3* base = nullptr;
    if (sqlite3_open(chemin.toUtf8().constData(), &base) != SQLITE_OK)
        return false;
    static const char* prenoms[] = {"Jean", "Marie", "Éloïse", "Paul", "Zoé", "Anne-Sophie", "Luc"};
    sqlite3_exec(base, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ajout = nullptr;
    sqlite3_prepare_v2(
        base,
        "INSERT INTO Patients (CivilitePatient, NomSeulPatient, NaissancePatient, PoidsPatient) "
        "VALUES (?, ?, ?, ?)",
        -1, &ajout, nullptr);
    bool ok = ajout != nullptr;
    for (int i = 0; ok && i < nombre; ++i) {
        const int n = int((qint64(i) * 7919) % nombre);
        QString nom;
        for (int k = n, l = 0; l < 4; ++l, k /= 26)
            nom += QChar(u'A' + k % 26);
        const QByteArray valeurs[] = {
            (i % 3 ? QStringLiteral("Madame") : QString()).toUtf8(),
            (nom + QStringLiteral("ELLE  ") + QString::fromUtf8(prenoms[i % 7])).toUtf8(),
            QStringLiteral("%1/%2/%3")
                .arg(1 + i % 28, 2, 10, QChar(u'0'))
                .arg(1 + i % 12, 2, 10, QChar(u'0'))
                .arg(1930 + i % 90)
                .toUtf8(),
            QByteArray::number(40 + i % 60),
        };
        for (int c = 0; c < 4; ++c)
            sqlite3_bind_text(ajout, c + 1, valeurs[c].constData(), int(valeurs[c].size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(ajout) == SQLITE_DONE;
        sqlite3_reset(ajout);
    }
    sqlite3_finalize(ajout);
    sqlite3_exec(base, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(base);
    return ok;
}

struct Banc
{
    QTemporaryDir dossier;
    QString base;
    SansDialogue dialogues;
    Programme p{dialogues};
    FrmPatient* f = nullptr;

    explicit Banc(int nombre)
    {
        base = dossier.filePath(QStringLiteral("Medoc.mdb"));
        QFile::copy(QStringLiteral(MODELE_MEDOC), base);
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
        if (!remplitBase(base, nombre))
            std::fprintf(stderr, "base de patients non remplie\n");
        p.Chemins.RepBase = dossier.path();
        f = p.fenetre<FrmPatient>();
    }
};

// Made at the first use, gone before the application: their windows must not
// outlive it. One shown at a time.
std::map<int, std::unique_ptr<Banc>> g_bancs;

Banc& banc(int nombre = NombrePatients)
{
    std::unique_ptr<Banc>& b = g_bancs[nombre];
    if (!b)
        b = std::make_unique<Banc>(nombre);
    for (auto& [n, autre] : g_bancs)
        if (autre && autre.get() != b.get())
            autre->f->hide();
    if (!b->f->isVisible()) {
        b->f->show();
        QApplication::processEvents();
    }
    return *b;
}

void ListeRemplie(benchmark::State& etat)
{
    Banc& b = banc(int(etat.range(0)));
    for (auto _ : etat) {
        b.f->RemplitListe();
        QApplication::processEvents();
    }
    etat.counters["patients"] = b.f->LstPatient->nombre();
}

void Plancher(benchmark::State& etat)
{
    sqlite3* base = nullptr;
    if (sqlite3_open_v2(banc(int(etat.range(0))).base.toUtf8().constData(), &base, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        etat.SkipWithError("base illisible");
        sqlite3_close(base);
        return;
    }
    qint64 total = 0;
    for (auto _ : etat) {
        sqlite3_stmt* lecture = nullptr;
        sqlite3_prepare_v2(base, "SELECT \"Index\", NomSeulPatient FROM Patients ORDER BY rowid", -1,
                           &lecture, nullptr);
        while (sqlite3_step(lecture) == SQLITE_ROW) {
            total += sqlite3_column_int64(lecture, 0);
            total += sqlite3_column_bytes(lecture, 1);
            benchmark::DoNotOptimize(sqlite3_column_text(lecture, 1));
        }
        sqlite3_finalize(lecture);
    }
    benchmark::DoNotOptimize(total);
    sqlite3_close(base);
}

// Three letters typed, one keystroke at a time; the time is per keystroke.
void FrappeDeRecherche(benchmark::State& etat)
{
    Banc& b = banc();
    static const char* recherches[] = {"QXA", "mab", "ZZY", "kel", "bAr"};
    int n = 0;
    for (auto _ : etat) {
        const QString mot = QString::fromLatin1(recherches[n++ % 5]);
        for (int l = 1; l <= 3; ++l) {
            b.f->TxtCherche->setText(QStringLiteral("  ") + mot.left(l));
            QApplication::processEvents();
        }
        etat.PauseTiming();
        b.f->TxtCherche->setText(QStringLiteral("  "));
        QApplication::processEvents();
        etat.ResumeTiming();
    }
    etat.SetItemsProcessed(etat.iterations() * 3);
}

} // namespace

BENCHMARK(ListeRemplie)
    ->Arg(NombrePatients)
    ->Arg(NombreGrand)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK(Plancher)
    ->Arg(NombrePatients)
    ->Arg(NombreGrand)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK(FrappeDeRecherche)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RapportMedianes rapport;
    // Repetitions in turn: the two bases are made first, outside the times.
    initialiseEntrelace(argc, argv);
    banc(NombreGrand);
    banc(NombrePatients);
    benchmark::RunSpecifiedBenchmarks(&rapport);
    for (const auto& [nombre, objectif] : {std::pair{NombrePatients, "1,5 fois le plancher au plus"},
                                           std::pair{NombreGrand, "50 ms au plus"}}) {
        const std::string suffixe = "/" + std::to_string(nombre);
        const double remplissage = rapport.medianes["ListeRemplie" + suffixe];
        const double plancher = rapport.medianes["Plancher" + suffixe];
        std::printf(
            "Médianes, %d patients : remplissage %.2f ms, plancher de la requête nue %.2f ms, rapport "
            "%.2f (objectif : %s)\n",
            nombre, remplissage, plancher, plancher > 0 ? remplissage / plancher : 0.0, objectif);
    }
    std::printf("Médiane de la frappe : %.3f ms (objectif : 5 ms au plus)\n",
                rapport.medianes["FrappeDeRecherche"] / 3);
    benchmark::Shutdown();
    g_bancs.clear();
    return 0;
}
