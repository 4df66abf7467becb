// The journal viewer on a journal of 100,000 lines (2,500 days, 8,000
// patients): the file read and the date list filled; the switch to the
// patient order; a click on a date, on a patient, on an entry. The window is
// shown and every step includes the paint that follows it. Goals: the file
// within twice its floor, the switch and each click within a frame (16 ms).
// The floor beside them: the same file read whole and cut into lines and
// fields, nothing shown.

#include "app/Programme.h"
#include "bench/RapportMedianes.h"
#include "platform/ListesUi.h"
#include "platform/controles/BoutonQV.h"
#include "prescription/FrmJournal.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>

#include <benchmark/benchmark.h>

namespace {

constexpr int NombreLignes = 100000;
constexpr int NombreJours = 2500;
constexpr int NombrePatients = 8000;

// Answers the file dialog with the benchmark's journal.
class DialogueJournal : public Dialogues
{
public:
    QString chemin;
    Reponse message(const QString&, Icone, Boutons, Reponse d) override { return d; }
    QString saisie(const QString&, const QString&, const QString&) override { return {}; }
    QString choisitDossier(const QString&, const QString&) override { return {}; }
    QString ouvreFichier(const QString&, const QString&, const QString&) override { return chemin; }
    QString enregistreFichier(const QString&, const QString&, const QString&) override { return {}; }
};

// Forty prints a day, day after day, for patients met again and again.
QString ecritJournal(const QTemporaryDir& dossier)
{
    const QString chemin = dossier.filePath(QStringLiteral("Journal_Docteur BENCH.log"));
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    const QDate premier(2016, 1, 4);
    QByteArray tout;
    for (int i = 0; i < NombreLignes; ++i) {
        const int jour = i / (NombreLignes / NombreJours);
        const int patient = int((qint64(i) * 7919) % NombrePatients);
        tout += premier.addDays(jour).toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
        tout += "*PATIENT" + QByteArray::number(patient) + "  Pr\xE9nom*";
        tout += QDate(1930 + patient % 80, 1 + patient % 12, 1 + patient % 28)
                    .toString(QStringLiteral("dd/MM/yyyy"))
                    .toLatin1();
        tout += "*PARAC\xC9TAMOL500mgg\xE9lule*AMOXICILLINE1g*#Arenouveler2fois#\r\n";
    }
    f.write(tout);
    return chemin;
}

struct Banc
{
    QTemporaryDir dossier;
    DialogueJournal dialogues;
    Programme p{dialogues};
    FrmJournal* f = nullptr;

    Banc()
    {
        dialogues.chemin = ecritJournal(dossier);
        f = p.fenetre<FrmJournal>();
        f->show();
        QApplication::processEvents();
    }
    void ouvre()
    {
        f->CmdOuvrir_Click();
        QApplication::processEvents();
    }
};

// The floor: the bytes of the file and their cut into lines and fields.
void Plancher(benchmark::State& etat)
{
    QTemporaryDir dossier;
    const QString chemin = ecritJournal(dossier);
    qsizetype champs = 0;
    for (auto _ : etat) {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly))
            etat.SkipWithError("journal illisible");
        const QByteArray tout = f.readAll();
        champs = 0;
        for (const QByteArray& ligne : tout.split('\n'))
            champs += ligne.count('*') + 1;
        benchmark::DoNotOptimize(champs);
    }
    etat.counters["champs"] = double(champs);
}

void FichierVersListeDesDates(benchmark::State& etat)
{
    Banc b;
    for (auto _ : etat)
        b.ouvre();
    etat.counters["dates"] = b.f->LstDate->nombre();
}

void PassageAuTriParPatient(benchmark::State& etat)
{
    Banc b;
    b.ouvre();
    for (auto _ : etat) {
        b.f->OptPatient->setChecked(true);
        QApplication::processEvents();
        etat.PauseTiming();
        b.f->OptDate->setChecked(true);
        QApplication::processEvents();
        etat.ResumeTiming();
    }
    etat.counters["patients"] = NombrePatients;
}

// By date, a click on a date lists its patients.
void ClicSurUneDate(benchmark::State& etat)
{
    Banc b;
    b.ouvre();
    int n = 0;
    for (auto _ : etat) {
        b.f->LstDate->setIndexCourant((n++ * 37) % NombreJours);
        QApplication::processEvents();
    }
}

// By patient, a click on a patient lists his dates.
void ClicSurUnPatient(benchmark::State& etat)
{
    Banc b;
    b.ouvre();
    b.f->OptPatient->setChecked(true);
    int n = 0;
    for (auto _ : etat) {
        b.f->LstPat->setIndexCourant((n++ * 101) % NombrePatients);
        QApplication::processEvents();
    }
}

// By date, a click on a patient of the day shows that prescription's drugs.
void ClicSurUneOrdonnance(benchmark::State& etat)
{
    Banc b;
    b.ouvre();
    b.f->LstDate->setIndexCourant(NombreJours / 2);
    int n = 0;
    for (auto _ : etat) {
        b.f->LstPat->setIndexCourant(n++ % b.f->LstPat->nombre());
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(Plancher)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);
BENCHMARK(FichierVersListeDesDates)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK(PassageAuTriParPatient)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);
BENCHMARK(ClicSurUneDate)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);
BENCHMARK(ClicSurUnPatient)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);
BENCHMARK(ClicSurUneOrdonnance)->Unit(benchmark::kMillisecond)->Repetitions(11)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initialiseEntrelace(argc, argv);
    RapportMedianes rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    const auto& m = rapport.medianes;
    const auto plancher = m.find("Plancher");
    const auto fichier = m.find("FichierVersListeDesDates");
    if (plancher != m.end() && fichier != m.end() && plancher->second > 0)
        std::printf("\nMédiane fichier vers liste des dates : %.1f ms, plancher (lecture brute du fichier) : "
                    "%.1f ms, rapport %.2f (objectif : 2 au plus)\n",
                    fichier->second, plancher->second, fichier->second / plancher->second);
    for (const char* etape :
         {"PassageAuTriParPatient", "ClicSurUneDate", "ClicSurUnPatient", "ClicSurUneOrdonnance"})
        if (const auto e = m.find(etape); e != m.end())
            std::printf("Médiane %s : %.2f ms (objectif : 16 ms au plus)\n", etape, e->second);
    return 0;
}
