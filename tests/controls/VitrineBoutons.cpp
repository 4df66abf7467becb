// vitrine_boutons: every style of the library's button in each state, for
// looking at them on a screen. Rows: the four styles, then the caption style
// without border and on an oval; columns: at rest, hot, pressed, focused,
// disabled.

#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Boutons"));
    fenetre.resize(700, 330);
    HoteControles hote(QStringLiteral(FICHIER_CONTROLES));
    const QPixmap image = fenetre.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(24, 24);
    const QStringList colonnes = {"repos", "survolé", "enfoncé", "focus", "désactivé"};
    struct Ligne
    {
        const char* nom;
        int style;
        int bordure; // -1: the style's own
        int forme;
    };
    const Ligne lignes[] = {{"Image", 0, -1, 4},         {"Etiquette", 1, -1, 4},   {"BleuImage", 2, -1, 4},
                            {"BleuEtiquette", 3, -1, 4}, {"sans bordure", 1, 0, 4}, {"ovale", 1, -1, 2}};
    for (int c = 0; c < colonnes.size(); ++c) {
        auto* l = new QLabel(colonnes[c], &fenetre);
        l->setGeometry(120 + c * 115, 8, 110, 18);
    }
    BoutonQV* focalise = nullptr;
    QList<std::pair<BoutonQV*, int>> etats;
    int r = 0;
    for (const Ligne& ligne : lignes) {
        auto* l = new QLabel(QLatin1String(ligne.nom), &fenetre);
        l->setGeometry(8, 34 + r * 48, 110, 30);
        for (int c = 0; c < colonnes.size(); ++c) {
            const bool legende = ligne.style == 1 || ligne.style == 3;
            const SacProprietes sac =
                legende ? BoutonQV::reglagesLegende(QStringLiteral("Ajouter*ALD"), fenetre.font())
                        : BoutonQV::reglagesImage(image, QString(), fenetre.font());
            BoutonQV* b = hote.creeBouton(&fenetre, QStringLiteral("Cmd%1_%2").arg(r).arg(c), &sac);
            // As a designer sets them: the style first, which resets the border.
            b->ecritPropriete(IdBouton::Style, ligne.style);
            if (ligne.bordure >= 0)
                b->ecritPropriete(IdBouton::BorderStyle, ligne.bordure);
            b->ecritPropriete(IdBouton::Shape, ligne.forme);
            b->ecritPropriete(IdBouton::Focus, ValeurControle::Vrai);
            b->setGeometry(120 + c * 115, 30 + r * 48, 100, 40);
            if (c == 1 || c == 2)
                etats.append({b, c == 1 ? 2 : 1});
            if (c == 4)
                b->setEnabled(false);
            if (c == 3 && r == 1)
                focalise = b;
        }
        ++r;
    }
    fenetre.show();
    // Once shown and laid out, the states and the focus.
    QTimer::singleShot(300, [focalise, etats] {
        for (const auto& [b, e] : etats) {
            QVariant rien;
            b->instance()->appelle(IdBouton::Boutons_SetState, {e}, rien);
        }
        if (focalise)
            focalise->setFocus();
    });
    return app.exec();
}
