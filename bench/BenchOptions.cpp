// The options window as the print command opens it: created, loaded with a
// full-page logo, shown on its printer page.

#include "app/Programme.h"
#include "bench/SansDialogue.h"
#include "platform/Polices.h"
#include "platform/StyleProgramme.h"
#include "platform/controles/BoutonQV.h"
#include "settings/FrmOptions.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

void OuvertureSurLesImprimantes(benchmark::State& state)
{
    QTemporaryDir dossier;
    SansDialogue dialogues;
    Programme p{dialogues};
    p.Chemins.RepMedecin = dossier.path() + QStringLiteral("/DR");
    QDir().mkpath(p.Chemins.RepMedecin + QStringLiteral("/Logo"));
    // An A4 page scanned at 300 dpi.
    QImage logo(2480, 3508, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    const QString chemin = p.Chemins.RepMedecin + QStringLiteral("/Logo/logo.png");
    logo.save(chemin);
    p.Options.CheminLogo = chemin;
    p.Options.LogoActif = 1;
    p.Options.NomImprimante = QStringLiteral("PDF");
    p.BasePharmacie.TypeBase = QStringLiteral("BIP");
    for (auto _ : state) {
        FrmOptions* f = p.fenetre<FrmOptions>();
        f->CmdAnnule[2]->hide();
        f->Chkimp->show();
        f->selectionneOnglet(FrmOptions::OngletImprimantes);
        f->show();
        QApplication::processEvents();
        state.PauseTiming();
        p.registre().decharge(f);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(OuvertureSurLesImprimantes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does at start: its style, and the fonts, so that the
    // duplicata sample reads its font.
    QApplication::setStyle(new StyleProgramme);
    Polices::installeSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
