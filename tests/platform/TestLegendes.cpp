// The growth rule of the windows' captions, on small windows of plain
// controls laid out as the program's windows are: by fixed places.
#include "platform/Legendes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QString longue(const QWidget* w, int largeur)
{
    // A caption about `largeur` pixels wide in the control's font.
    QString texte;
    while (w->fontMetrics().horizontalAdvance(texte) < largeur)
        texte += QStringLiteral("Ordonnance ");
    return texte.trimmed();
}

template <class T> T* place(QWidget* parent, const QRect& r, const QString& texte = QString())
{
    T* w = new T(parent);
    if constexpr (requires { w->setText(texte); })
        w->setText(texte);
    w->setGeometry(r);
    return w;
}

} // namespace

// A box whose caption runs past it grows just enough; the box beside it
// moves aside, keeping the room the design left (a few pixels at most), and
// the window grows to hold it with its own room on the right.
TEST(Legendes, UneLegendeTropLongueGranditEtPousseSaVoisine)
{
    QWidget fenetre;
    fenetre.setFixedSize(200, 60);
    auto* c = place<QCheckBox>(&fenetre, QRect(10, 10, 100, 16));
    c->setText(longue(c, 150));
    auto* saisie = place<QLineEdit>(&fenetre, QRect(112, 8, 60, 20));
    auto* dessous = place<QLineEdit>(&fenetre, QRect(10, 30, 60, 20));

    Legendes::ajuste(&fenetre);

    // Its caption and a blank after it, so that what follows on the row
    // never reads as its own.
    const qreal blanc = c->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    EXPECT_NEAR(c->width(), c->sizeHint().width() + blanc, 1);
    EXPECT_EQ(c->pos(), QPoint(10, 10)) << "a box's caption grows rightwards";
    EXPECT_EQ(c->height(), 16) << "the row keeps its height";
    EXPECT_EQ(saisie->x(), c->geometry().right() + 1 + 2) << "the design left two pixels between them";
    EXPECT_EQ(saisie->y(), 8);
    EXPECT_EQ(dessous->geometry(), QRect(10, 30, 60, 20)) << "below, out of the way";
    EXPECT_EQ(fenetre.width(), saisie->geometry().right() + 1 + 4) << "as much room as the design, 4 at most";
    EXPECT_EQ(fenetre.minimumSize(), fenetre.maximumSize()) << "still of fixed size";
    EXPECT_EQ(fenetre.height(), 60);
}

// Where every caption fits, nothing moves; controls that overlap by design
// (a box on the place of a hidden button, a field over its frame) stay so.
TEST(Legendes, CeQuiTientEtCeQuiSeRecouvreVolontairementResteEnPlace)
{
    QWidget fenetre;
    fenetre.resize(300, 120);
    auto* c = place<QCheckBox>(&fenetre, QRect(10, 10, 200, 16), QStringLiteral("Ne plus montrer"));
    auto* cache = place<QPushButton>(&fenetre, QRect(10, 12, 80, 20), QStringLiteral("Annuler"));
    cache->hide();
    auto* cadre = place<QWidget>(&fenetre, QRect(20, 40, 120, 24));
    auto* champ = place<QLineEdit>(&fenetre, QRect(22, 42, 116, 20));
    auto* titre = place<QLabel>(&fenetre, QRect(10, 80, 280, 20), QStringLiteral("Liste des Patients"));
    titre->setAlignment(Qt::AlignCenter);
    std::vector<std::pair<QWidget*, QRect>> avant;
    for (QWidget* w : {static_cast<QWidget*>(c), static_cast<QWidget*>(cache), cadre,
                       static_cast<QWidget*>(champ), static_cast<QWidget*>(titre)})
        avant.emplace_back(w, w->geometry());

    Legendes::ajuste(&fenetre);

    for (const auto& [w, r] : avant)
        EXPECT_EQ(w->geometry(), r) << w->metaObject()->className();
    EXPECT_EQ(fenetre.size(), QSize(300, 120));
}

// Buttons of one column stay alike: all take the width of the widest
// caption, on both sides where there is room, else rightwards.
TEST(Legendes, UneColonneDeBoutonsGranditEnsemble)
{
    for (const int gauche : {100, 2}) {
        SCOPED_TRACE(gauche);
        QWidget fenetre;
        fenetre.resize(400, 120);
        auto* a = place<QPushButton>(&fenetre, QRect(gauche, 10, 80, 24), QStringLiteral("OK"));
        auto* b = place<QPushButton>(&fenetre, QRect(gauche, 40, 80, 24));
        b->setText(longue(b, 110));
        auto* c = place<QPushButton>(&fenetre, QRect(gauche, 70, 80, 24), QStringLiteral("Annuler"));
        const int centre = a->geometry().center().x();

        Legendes::ajuste(&fenetre);

        EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(b->text()));
        EXPECT_EQ(a->width(), b->width());
        EXPECT_EQ(c->width(), b->width());
        EXPECT_EQ(a->x(), b->x());
        EXPECT_EQ(c->x(), b->x());
        if (gauche == 100)
            EXPECT_NEAR(b->geometry().center().x(), centre, 1) << "centred on its place";
        else
            EXPECT_EQ(b->x(), gauche) << "no room on the left";
    }
}

// A tab strip too narrow for its tabs widens its window, and the page that
// filled the window below it follows, with what spans that page.
TEST(Legendes, LesOngletsElargissentLaFenetreEtSaPage)
{
    QWidget fenetre;
    fenetre.setFixedSize(200, 150);
    auto* onglets = new QTabBar(&fenetre);
    onglets->setExpanding(false);
    for (const char* t : {"Configuration", "Options générales", "Imprimantes", "Pharmacies"})
        onglets->addTab(QString::fromUtf8(t));
    onglets->setGeometry(0, 0, 200, onglets->sizeHint().height());
    auto* page = place<QWidget>(&fenetre, QRect(0, onglets->height(), 200, 150 - onglets->height()));
    auto* bande = place<QLabel>(page, QRect(0, 0, 200, 9));
    auto* ok = place<QPushButton>(page, QRect(20, 60, 60, 24), QStringLiteral("OK"));
    page->hide();

    Legendes::ajuste(&fenetre);

    const int largeur = onglets->sizeHint().width();
    ASSERT_GT(largeur, 200);
    EXPECT_EQ(fenetre.size(), QSize(largeur, 150));
    EXPECT_EQ(onglets->width(), largeur);
    EXPECT_EQ(page->geometry(), QRect(0, onglets->height(), largeur, 150 - onglets->height()));
    EXPECT_EQ(bande->width(), largeur);
    EXPECT_EQ(ok->geometry(), QRect(20, 60, 60, 24));
}

// A name label that wraps grows downwards: the buttons below it move down,
// and so does a button that the design laid a pixel or two over the label
// (a slip of the twips), so that no line of the name lies under it. A control
// laid over the label by more stays where the design put it.
TEST(Legendes, CeQuiMordDeDeuxPixelsSurUneEtiquetteQuiGranditSEnEcarte)
{
    QWidget fenetre;
    fenetre.setFixedSize(320, 125);
    auto* nom = place<QLabel>(&fenetre, QRect(6, 86, 300, 18));
    nom->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    nom->setWordWrap(true);
    nom->setText(longue(nom, 800));
    auto* bouton = place<QPushButton>(&fenetre, QRect(20, 104, 100, 20), QStringLiteral("Ajouter"));
    auto* aide = place<QPushButton>(&fenetre, QRect(276, 102, 24, 22));
    auto* dessus = place<QWidget>(&fenetre, QRect(130, 101, 40, 20));

    Legendes::ajuste(&fenetre);

    ASSERT_GT(nom->height(), 3 * nom->fontMetrics().height()) << "on several lines";
    EXPECT_EQ(nom->geometry().topLeft(), QPoint(6, 86));
    const int bas = nom->geometry().bottom();
    EXPECT_EQ(bouton->geometry(), QRect(20, bas + 1, 100, 20)) << "touching below, as designed";
    EXPECT_EQ(aide->geometry(), QRect(276, bas + 1, 24, 22)) << "clear of the label, touching it";
    EXPECT_EQ(dessus->geometry(), QRect(130, 101, 40, 20)) << "laid over the label by design";
    EXPECT_GE(fenetre.height(), aide->geometry().bottom() + 1);
}
