// The patient block and a 20-line two-zone body drawn on the page's image
// target, as every change of the prescription redraws it. Goal: a median
// under 5 ms, so that a redraw fits within one frame.

#include "app/Programme.h"
#include "bench/SansDialogue.h"
#include "catalogue/ItemPrescription.h"
#include "catalogue/LignesPrescription.h"
#include "platform/CibleEnregistrement.h"
#include "platform/CibleImage.h"
#include "render/ImprimePatient.h"
#include "render/ImprimePrescriptions.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void prepare(Programme& p)
{
    p.Options.MedicamentsNumerotes = 1;
    p.Options.TotalMedicaments = 1;
    p.PatientCourant.NomAffichePatient = QStringLiteral("Mme  MARTIN  Claire");
    p.PatientCourant.NomSeulPatient = QStringLiteral("MARTIN  Claire");
    p.PatientCourant.NaissancePatient = QStringLiteral("02/11/1950");
    p.PatientCourant.PoidsPatient = QStringLiteral("62");
    p.PatientCourant.ModePatient = 1;
    p.DocumentCourant.DateOrdonnance = QStringLiteral("15/03/2024");
    basculeZones(p, true);
    for (int i = 0; i < 20; ++i) {
        const int zone = i < 12 ? 1 : 2;
        const QString titre = i % 7 == 0 ? QStringLiteral("#Traitement %1#").arg(i)
                                         : QStringLiteral("MEDICAMENT %1 500 mg comprimé").arg(i);
        const QString poso = QStringLiteral("1 comprimé matin* et soir pendant %1 jours, à prendre au milieu "
                                            "des repas avec un grand verre d'eau$, sans dépasser la dose£")
                                 .arg(i + 5);
        p.OrdonnanceEnCours.ajouteLigne(
            zone, {titre, poso}, ItemPrescription::compose(titre, ItemPrescription::EspacesAjout, "1"));
    }
    p.OrdonnanceEnCours.NbMedZone1 = compteMedicaments(p, 1);
    p.OrdonnanceEnCours.NbMedZone2 = compteMedicaments(p, 2);
}

void PageDeuxZones20Lignes(benchmark::State& etat)
{
    SansDialogue dialogues;
    Programme p(dialogues);
    prepare(p);
    CibleImage page(nullptr);
    page.ajusteTaille(QSize(794, 1123));
    for (auto _ : etat) {
        page.Cls();
        ImprimePatient(p, page);
        ImprimePrescriptions(p, page);
        benchmark::DoNotOptimize(page.image().constBits());
    }
}

// The same drawing on a surface that measures with the same fonts but paints
// nothing: what the layout costs, apart from the painting.
void MiseEnPageSeule(benchmark::State& etat)
{
    SansDialogue dialogues;
    Programme p(dialogues);
    prepare(p);
    CibleEnregistrement page(QSizeF(210, 297), CibleImage::PixelMm, CibleEnregistrement::Mesure::Polices);
    for (auto _ : etat) {
        page.oublie();
        ImprimePatient(p, page);
        ImprimePrescriptions(p, page);
    }
}

} // namespace

BENCHMARK(PageDeuxZones20Lignes)->Unit(benchmark::kMillisecond)->Repetitions(21)->ReportAggregatesOnly(true);
BENCHMARK(MiseEnPageSeule)->Unit(benchmark::kMillisecond)->Repetitions(21)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
