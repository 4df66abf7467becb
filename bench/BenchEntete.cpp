// The doctor's header of 24 rows drawn by the page engine: on the main
// window's image (gradient included), on the header preview's image, and
// into a one-page PDF job. Prints the medians.

#include "app/Programme.h"
#include "bench/SansDialogue.h"
#include "platform/CibleImage.h"
#include "platform/Dialogues.h"
#include "platform/Imprimantes.h"
#include "platform/TravailImpression.h"
#include "render/ImprimeEntete.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Times one call, ImprimeEntete, against three targets that read the same Programme. main creates
// the application and the temporary folder, then prepare() copies the template database into that
// folder, opens it and writes the header rows, and only then do the registered benchmarks run. The
// two image benchmarks keep one target for all their iterations, while the PDF one finishes a job
// and deletes its file in each. The shared state is g_programme and g_dossier, so no benchmark can
// run before prepare() has succeeded.
SansDialogue g_dialogues;
std::unique_ptr<Programme> g_programme;
// Borrowed from a local of main: set before prepare() and valid until main returns.
QTemporaryDir* g_dossier = nullptr;

// 24 rows as a real header: the practitioner, the address with phone and
// fax, a footer and a signature.
bool prepare(QString& erreur)
{
    const QString repMedecin = g_dossier->filePath(QStringLiteral("DR A"));
    QDir().mkpath(repMedecin);
    const QString base = repMedecin + QStringLiteral("/Ordo.mdb");
    // QFile::copy never overwrites, so this relies on the folder being new.
    if (!QFile::copy(QStringLiteral(MODELE_ORDO), base)) {
        erreur = QStringLiteral("modèle introuvable");
        return false;
    }
    // The copy inherits the permissions of the template. Were that read-only, the rows below could
    // not be written.
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    g_programme = std::make_unique<Programme>(g_dialogues);
    Programme& p = *g_programme;
    p.Chemins.RepBase = g_dossier->path();
    p.Chemins.RepMedecin = repMedecin;
    if (!p.BaseOrdo.ouvre(base, &erreur) || !p.BaseOrdo.lieTable(QStringLiteral("Entete"), &erreur))
        return false;
    // The index in this list is the row number, so it needs one text for each of the 24 turns of
    // the loop below. Row 10 is the practitioner's name, the one row with its own font.
    const QStringList textes = {"12 rue des Lilas",
                                "Bâtiment B",
                                "75011 PARIS",
                                "",
                                "Tél.*",
                                "01 23 45 67 89*",
                                " - Fax*",
                                "01 98 76 54 32",
                                "Sur rendez-vous",
                                "*",
                                "Docteur Jean MARTIN",
                                "Médecin généraliste",
                                "Diplômé de la Faculté de Paris",
                                "Ancien interne des hôpitaux",
                                "RPPS 10001234567",
                                "Conventionné secteur 1",
                                "*",
                                "*",
                                "*",
                                "*",
                                "*",
                                "*",
                                "Membre d'une association agréée",
                                "Dr MARTIN"};
    for (int n = 0; n < 24; ++n) {
        // One record per turn: add, write fields 0 to 7, save. The && chain stops at the first
        // failure. Row 10 gets Times New Roman, 14.0, true in field 4 and 10 % 3 = 1 in field 7;
        // row 11 gets Arial, 9.75, false and 2.
        const bool ok = p.BaseOrdo.ajoute(&erreur) && p.BaseOrdo.ecritChamp(0, n, &erreur) &&
                        p.BaseOrdo.ecritChamp(1, textes.at(n), &erreur) &&
                        p.BaseOrdo.ecritChamp(2, n == 10 ? "Times New Roman" : "Arial", &erreur) &&
                        p.BaseOrdo.ecritChamp(3, n == 10 ? 14.0 : 9.75, &erreur) &&
                        p.BaseOrdo.ecritChamp(4, n == 10, &erreur) &&
                        p.BaseOrdo.ecritChamp(5, false, &erreur) &&
                        p.BaseOrdo.ecritChamp(6, false, &erreur) &&
                        p.BaseOrdo.ecritChamp(7, n % 3, &erreur) && p.BaseOrdo.enregistre(&erreur);
        if (!ok)
            return false;
    }
    p.Options.OrdreEntete = 1;
    return true;
}

void FenetrePrincipale(benchmark::State& etat)
{
    QWidget fenetre;
    fenetre.resize(577, 364);
    CibleImage cible(&fenetre, CibleImage::Identite::FenetrePrincipale);
    cible.setCouleurFond(Qt::black);
    for (auto _ : etat) {
        ImprimeEntete(*g_programme, cible);
        // Handing the pixels to DoNotOptimize keeps the compiler from treating the drawing as
        // unused work.
        benchmark::DoNotOptimize(cible.image().constBits());
    }
}

void Apercu(benchmark::State& etat)
{
    QWidget boite;
    boite.resize(680, 250);
    CibleImage cible(&boite);
    cible.setScaleMode(CibleDessin::Millimetres);
    cible.setScaleLeft(-1);
    for (auto _ : etat) {
        ImprimeEntete(*g_programme, cible);
        benchmark::DoNotOptimize(cible.image().constBits());
    }
}

void PagePdf(benchmark::State& etat)
{
    Imprimantes imprimantes;
    imprimantes.choisit(Imprimantes::NomPdf);
    imprimantes.setFichierPdf(g_dossier->filePath(QStringLiteral("entete.pdf")));
    // Declared after imprimantes, which it is built on, so it is destroyed first.
    TravailImpression imprimante(imprimantes);
    for (auto _ : etat) {
        ImprimeEntete(*g_programme, imprimante);
        QString erreur;
        // EndDoc lies inside the timed loop: the figure covers finishing the job as well as
        // drawing the header.
        if (!imprimante.EndDoc(&erreur)) {
            etat.SkipWithError(erreur.toUtf8().constData());
            break;
        }
        // Each job creates a new file: the name goes again for the next one,
        // as the replaced file went before.
        QFile::remove(imprimantes.dernierPdf());
    }
}

} // namespace

BENCHMARK(FenetrePrincipale)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(Apercu)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(PagePdf)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    // Qt chooses its platform when QApplication is built, so the variable has to be set before. A
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dossier;
    g_dossier = &dossier;
    QString erreur;
    if (!prepare(erreur)) {
        std::fprintf(stderr, "préparation impossible : %s\n", erreur.toUtf8().constData());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The global would otherwise outlive both the application and the temporary folder holding its
    // database, as these locals are destroyed when main returns.
    g_programme.reset();
    return 0;
}
