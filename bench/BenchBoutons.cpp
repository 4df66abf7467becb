// The program's 113 push buttons made from their stored settings, laid out
// and painted once; and moves over a button already hot, which must repaint
// nothing.

#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

// Sizes both the list of settings and the creation loop, which reads one entry of sacs for each
// button.
constexpr int NombreBoutons = 113;

HoteControles hoteDuProgramme()
{
    return HoteControles(QStringLiteral(FICHIER_CONTROLES));
}

// Caption buttons in the windows' fonts, and a picture button out of four.
std::vector<SacProprietes> reglagesDesFenetres()
{
    std::vector<SacProprietes> sacs;
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPointSizeF(8.25);
    QPixmap image(24, 24);
    image.fill(Qt::darkBlue);
    const QStringList legendes = {"Nouveau", "Supprimer de la liste", "Ajouter*ALD",           "OK",
                                  "Annuler", "Editer Ordonnances",    "Enregistrer posologie", "Imprimer"};
    for (int i = 0; i < NombreBoutons; ++i) {
        // Picks indexes 3, 7, up to 111: 28 picture buttons, which leaves 85 with a caption.
        if (i % 4 == 3)
            sacs.push_back(BoutonQV::reglagesImage(image, QStringLiteral("Aide"), police));
        else
            sacs.push_back(BoutonQV::reglagesLegende(legendes.at(i % legendes.size()), police, i % 3 == 0));
    }
    return sacs;
}

// Settings, host and image are made once, outside the timing. Each pass then builds a new window,
// fills it, paints it and destroys it, all of which is measured.
void BM_CentTreizeBoutons(benchmark::State& state)
{
    const std::vector<SacProprietes> sacs = reglagesDesFenetres();
    HoteControles hote = hoteDuProgramme();
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QWidget fenetre;
        fenetre.resize(800, 600);
        for (int i = 0; i < NombreBoutons; ++i) {
            BoutonQV* b = hote.creeBouton(&fenetre, QStringLiteral("Cmd%1").arg(i), &sacs[size_t(i)]);
            // Eight columns, 98 pixels apart, and rows 40 apart. The last button, index 112, falls
            // in column 0 of row 14, at y = 564, and ends at 598, still inside the 600 pixels of
            // the image.
            b->setGeometry(4 + (i % 8) * 98, 4 + (i / 8) * 40, 94, 34);
        }
        QPainter peintre(&image);
        // render paints the window into the image without showing it.
        fenetre.render(&peintre);
        peintre.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_CentTreizeBoutons)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// Counts the paint events of the object it is installed on. Returning false lets each event go on
// to its target, so the button still paints as usual.
struct CompteurPeintures : QObject
{
    int peintures = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        peintures += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

void BM_DeplacementSurBoutonSurvole(benchmark::State& state)
{
    QWidget fenetre;
    fenetre.resize(200, 100);
    HoteControles hote = hoteDuProgramme();
    const SacProprietes sac = BoutonQV::reglagesLegende(QStringLiteral("Valider"), fenetre.font());
    BoutonQV* b = hote.creeBouton(&fenetre, QStringLiteral("Cmd"), &sac);
    b->setGeometry(10, 10, 94, 34);
    fenetre.show();
    QWidget* s = b->surface();
    // The pointer rests on the button: the hover timer keeps it hot.
    QCursor::setPos(s->mapToGlobal(QPoint(40, 12)));
    CompteurPeintures compteur;
    s->installEventFilter(&compteur);
    // Sends the move straight to the surface, with no button pressed, and returns once it is
    // handled.
    const auto bouge = [s](int x) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 12), s->mapToGlobal(QPointF(x, 12)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(s, &e);
    };
    // This first move and the paints it causes are dealt with before the counter is cleared, so
    // that only repaints due to the measured moves are counted.
    bouge(5);
    QApplication::processEvents();
    compteur.peintures = 0;
    int x = 0;
    for (auto _ : state) {
        // x runs from 10 to 69 and then starts again, so each move changes position while staying
        // within the button's width of 94.
        bouge(10 + (x++ % 60));
        // Repaints asked for with update() are only posted; without this call they would not reach
        // the counter during the loop.
        QApplication::processEvents();
    }
    // A total over all the passes of the run, not an average: 0 means that no move caused a
    // repaint.
    state.counters["repeintures"] = compteur.peintures;
}
BENCHMARK(BM_DeplacementSurBoutonSurvole)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Falls back to offscreen when the variable is unset or empty, before QApplication reads it.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
