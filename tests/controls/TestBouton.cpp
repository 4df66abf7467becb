/*
 * Checks the button control from the outside: a test makes a button on the shown window, changes
 * it through property ids, sizes and states, then reads back its named parts (Shp, Lbl, Img and
 * the four lines) and compares their places, colours and visibility with fixed values. Layout and
 * look are separate steps here, so the order of writes, resizes and state changes inside a test is
 * part of what it checks. The later tests go through the library itself: its registration file,
 * the property page from its class factory, the modal about box, a truncated copy and the unload
 * query. The three fixture aliases share one class and only group the test names.
 */
#include "tests/controls/BoutonEssai.h"
#include "tests/support/Capture.h"
#include "tests/support/DossierTemporaire.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

using CouleurControle::rgb;
// The body's usual fill. The pressed fill expected below is 25 lower in each component: 250, 245,
// 240 becomes 225, 220, 215.
constexpr quint32 Creme = rgb(250, 245, 240);
// Expected on both the border and the caption while the button is disabled.
constexpr quint32 Tan = rgb(210, 160, 110);
constexpr quint32 BordEtiquette = rgb(0, 90, 170);

// The lines shown, as "1", "2", "3", "C" in that order.
QString lignesVisibles(BoutonQV* b)
{
    // The pairs are walked in a fixed order, so the result can be compared as a plain string:
    // Line2 and LineC visible give "2C" whatever order they were shown in, and no visible line
    // gives an empty string.
    QString s;
    for (const auto& [nom, marque] :
         {std::pair{"Line1", '1'}, {"Line2", '2'}, {"Line3", '3'}, {"LineC", 'C'}})
        if (b->surface()->findChild<QObject*>(QLatin1String(nom))->property("Visible").toBool())
            s += QLatin1Char(marque);
    return s;
}

using BoutonDispose = BoutonEssai;
using BoutonLooks = BoutonEssai;
using BoutonProprietes = BoutonEssai;

} // namespace

TEST_F(BoutonDispose, ExempleDe75Sur25PixelsPartieParPartie)
{
    SacProprietes sac = BoutonQV::reglagesLegende(QStringLiteral("OK"), fenetre->font());
    BoutonQV* b = cree(&sac);
    // The caption's height depends on the font of the machine, so it is read from the control and
    // the expected Top is derived from it. The other places in the table are plain numbers.
    const double lh = nombre(b, "Lbl", "Height");
    ASSERT_GT(lh, 0);
    struct Cas
    {
        const char* partie;
        const char* propriete;
        double attendu;
    };
    // Places are in pixels for a 75 x 25 button. The caption has the body's width, 75 - 2 = 73,
    // and the picture area leaves 6 on each side: 75 - 12 = 63 wide and 25 - 12 = 13 high. The
    // caption's middle is at 23 / 2 + 1 = 12.5.
    const Cas cas[] = {
        {"Shp", "Left", 1.3333}, {"Shp", "Top", 1.3333},        {"Shp", "Width", 73},
        {"Shp", "Height", 23},   {"LineC", "X1", 4.0909},       {"LineC", "Y1", 22},
        {"LineC", "X2", 70.909}, {"LineC", "Y2", 22},           {"Line1", "X1", 3.467},
        {"Line1", "Y1", 4.4242}, {"Line1", "X2", 3.467},        {"Line1", "Y2", 20.909},
        {"Line2", "X1", 4.0909}, {"Line2", "Y1", 3.3333},       {"Line2", "X2", 70.909},
        {"Line2", "Y2", 3.3333}, {"Line3", "X1", 72},           {"Line3", "Y1", 4.4242},
        {"Line3", "X2", 72},     {"Line3", "Y2", 20.909},       {"Lbl", "Left", 1},
        {"Lbl", "Width", 73},    {"Lbl", "Top", 12.5 - lh / 2}, {"Img", "Left", 6},
        {"Img", "Top", 6},       {"Img", "Width", 63},          {"Img", "Height", 13},
    };
    for (const Cas& c : cas)
        EXPECT_NEAR(nombre(b, c.partie, c.propriete), c.attendu, 1e-3) << c.partie << "." << c.propriete;

    // Without stretching, a 16 x 16 picture is centred on the body.
    QPixmap image(16, 16);
    image.fill(Qt::red);
    ASSERT_EQ(ecrit(b, IdBouton::Picture, image), StatutControle::Ok);
    // Turning Stretch off only stores the setting: the picture area stays at 6 until a layout
    // runs.
    ASSERT_EQ(ecrit(b, IdBouton::Stretch, 0), StatutControle::Ok);
    EXPECT_NEAR(nombre(b, "Img", "Left"), 6, 1e-3) << "no new layout before the next size change";
    // A resize to the current size would change nothing, so the width goes to 76 and back to 75.
    // The layout then runs, and the final size is the one the expected numbers are computed for.
    b->resize(76, 25);
    b->resize(75, 25);
    // Centred on the 73 x 23 body, without the 1 pixel offset the caption gets: 73 / 2 - 16 / 2 =
    // 28.5 across and 23 / 2 - 16 / 2 = 3.5 down.
    EXPECT_NEAR(nombre(b, "Img", "Left"), 28.5, 1e-3);
    EXPECT_NEAR(nombre(b, "Img", "Top"), 3.5, 1e-3);
    EXPECT_NEAR(nombre(b, "Img", "Width"), 16, 1e-3);
}

TEST_F(BoutonDispose, UneLegendeDeDeuxLignesEstCentreeSurSaHauteurEtSuitLaRegleDeLEtoile)
{
    SacProprietes sac = BoutonQV::reglagesLegende(QStringLiteral("Ajouter"), fenetre->font());
    BoutonQV* b = cree(&sac, {120, 40});
    // Height of a caption known to have one line, taken as the unit for the cases below, so that
    // no font size is written into the test.
    const double uneLigne = nombre(b, "Lbl", "Height");
    // The first star becomes a line break, and a second star ends the caption: "a*b*c" keeps "a"
    // and "b" and drops "c". An empty line still counts, so "*" and "fin*" both measure two lines
    // high.
    const struct
    {
        const char* donnee;
        const char* montree;
        int lignes;
    } cas[] = {
        {"Ajouter*ALD", "Ajouter\nALD", 2}, {"a*b*c", "a\nb", 2}, {"*", "\n", 2}, {"fin*", "fin\n", 2},
        {"Imprimer", "Imprimer", 1},
    };
    for (const auto& c : cas) {
        ASSERT_EQ(ecrit(b, IdBouton::Caption, QString::fromUtf8(c.donnee)), StatutControle::Ok);
        // The property gives back the converted text, with a line break in place of the star, not
        // the text that was written.
        EXPECT_EQ(lit(b, IdBouton::Caption).toString(), QString::fromUtf8(c.montree));
        const double lh = nombre(b, "Lbl", "Height");
        // One pixel of tolerance, since two lines need not measure exactly twice the height of
        // one.
        EXPECT_NEAR(lh, uneLigne * c.lignes, 1.0) << c.donnee;
        // The caption keeps the body's width and stays centred on it.
        EXPECT_NEAR(nombre(b, "Lbl", "Width"), 118, 1e-3);
        // The body of a 40 pixel high button is 38 high and starts 1 lower. A caption 30 high
        // would therefore have its top at 19 - 15 + 1 = 5.
        EXPECT_NEAR(nombre(b, "Lbl", "Top"), 38.0 / 2 - lh / 2 + 1, 1e-3) << c.donnee;
    }
}

// A button measures its caption only when its place is needed (a paint, a
// read of the caption's place): the same changes made to two buttons, one
// read after each of them, the other only at the end, leave the caption at
// the same place and the same picture, whether the window was shown or
// hidden meanwhile.
TEST_F(BoutonDispose, UneLegendeMesureeAuBesoinEstCelleMesureeAChaqueChangement)
{
    // Neither button ever has the focus look.
    QLineEdit ailleurs(fenetre.get());
    ailleurs.setGeometry(20, 120, 100, 24);
    ailleurs.show();
    ailleurs.setFocus();
    SacProprietes sac = BoutonQV::reglagesLegende(QStringLiteral("Ajouter"), fenetre->font());
    BoutonQV* suivi = cree(&sac, {120, 40});
    BoutonQV* tardif = cree(&sac, {120, 40});
    tardif->move(160, 20);
    // Bold and 12 points, so that a caption still placed by the earlier font's measure would show
    // up as a different height or position.
    QFont grasse = fenetre->font();
    grasse.setBold(true);
    grasse.setPointSize(12);
    // Reading these four values is what forces a pending measure. The text form lets the two
    // buttons be compared in one go, and a failure prints both places.
    const auto place = [](BoutonQV* b) {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(nombre(b, "Lbl", "Left"))
            .arg(nombre(b, "Lbl", "Top"))
            .arg(nombre(b, "Lbl", "Width"))
            .arg(nombre(b, "Lbl", "Height"))
            .toStdString();
    };
    // Caption, font and size are changed in turn, so a later change meets a measure that an
    // earlier one made stale. The list ends on another caption, font and size than it starts with,
    // so the second round changes things again.
    const std::vector<std::function<void(BoutonQV*)>> changements = {
        [](BoutonQV* b) { ecrit(b, IdBouton::Caption, QStringLiteral("Ajouter*ALD")); },
        [&](BoutonQV* b) { ecrit(b, IdBouton::Font, grasse); },
        [](BoutonQV* b) { b->resize(100, 52); },
        [](BoutonQV* b) { ecrit(b, IdBouton::Caption, QStringLiteral("Imprimer")); },
        [&](BoutonQV* b) { ecrit(b, IdBouton::Font, fenetre->font()); },
        [](BoutonQV* b) { b->resize(90, 30); },
    };
    // The second round starts from the state the first one left, with the window hidden during the
    // changes. It is shown again before the comparison in both rounds.
    for (bool cachee : {false, true}) {
        SCOPED_TRACE(cachee ? "hidden" : "shown");
        fenetre->setVisible(!cachee);
        for (const auto& change : changements) {
            change(suivi);
            // The result is dropped on purpose: the call makes this button measure after the
            // change, while the other one goes on accumulating changes.
            place(suivi);
            change(tardif);
        }
        fenetre->show();
        QApplication::processEvents();
        // Painted first: a paint needs the caption's place.
        EXPECT_EQ(tardif->grab().toImage(), suivi->grab().toImage());
        EXPECT_EQ(place(tardif), place(suivi));
    }
}

// Style, border style and shape set through the properties, focus given
// when asked, then the states in order.
TEST_F(BoutonLooks, StyleEtatFocusEtBordure)
{
    // Marks a line colour that a row leaves unchecked, mostly because the line is hidden in that
    // look or its colour does not matter there.
    constexpr quint32 X = 0xFFFFFFFF; // not looked at
    struct Cas
    {
        const char* nom;
        int style;
        int bordure; // -1: as the style sets it
        int forme;
        bool focus;
        // States are passed in this order: 0 is at rest, 1 pressed, 2 hot. The look can depend on
        // the path and not only on the last state.
        std::vector<int> etats;
        int bordShp;
        quint32 couleurBord;
        int remplissage;
        quint32 couleurFond;
        const char* lignes;
        quint32 line2, lineC, line1;
    };
    // Rows at rest pass through another state first, because asking for the state the button is
    // already in redraws nothing. The path counts too: for style 0, pressed after hot keeps the
    // border (1) and the solid fill (0), while pressed straight from rest has border 0 and fill
    // style 1.
    const std::vector<Cas> cas = {
        {"Etiquette au repos",
         1,
         -1,
         4,
         false,
         {2, 0},
         1,
         BordEtiquette,
         0,
         Creme,
         "2C",
         rgb(255, 255, 255),
         rgb(220, 220, 220),
         rgb(255, 200, 100)},
        {"Etiquette survolé",
         1,
         -1,
         4,
         false,
         {2},
         1,
         BordEtiquette,
         0,
         Creme,
         "123C",
         rgb(255, 230, 150),
         rgb(255, 160, 0),
         rgb(255, 200, 100)},
        {"Etiquette enfoncé",
         1,
         -1,
         4,
         false,
         {1},
         1,
         BordEtiquette,
         0,
         rgb(225, 220, 215),
         "2C",
         rgb(215, 210, 205),
         rgb(230, 230, 230),
         X},
        {"Etiquette au repos avec le focus",
         1,
         -1,
         4,
         true,
         {2, 0},
         1,
         BordEtiquette,
         0,
         Creme,
         "123C",
         rgb(190, 240, 255),
         rgb(80, 160, 245),
         rgb(150, 210, 255)},
        {"Etiquette sans bordure",
         1,
         0,
         4,
         false,
         {2, 0},
         0,
         BordEtiquette,
         0,
         Creme,
         "2",
         rgb(255, 255, 255),
         X,
         X},
        {"Etiquette ovale survolé", 1, -1, 2, false, {2}, 1, BordEtiquette, 0, Creme, "", X, X, X},
        {"Etiquette ovale enfoncé",
         1,
         -1,
         2,
         false,
         {1},
         1,
         BordEtiquette,
         0,
         rgb(225, 220, 215),
         "2",
         X,
         X,
         X},
        {"Image survolée", 0, -1, 4, false, {2}, 1, rgb(128, 128, 128), 0, Creme, "C", X, X, X},
        {"Image enfoncée après survol",
         0,
         -1,
         4,
         false,
         {2, 1},
         1,
         rgb(128, 128, 128),
         0,
         rgb(225, 220, 215),
         "2C",
         rgb(215, 210, 205),
         rgb(230, 230, 230),
         X},
        {"Image enfoncée depuis le repos",
         0,
         -1,
         4,
         false,
         {1},
         0,
         rgb(128, 128, 128),
         1,
         rgb(225, 220, 215),
         "2C",
         X,
         X,
         X},
        {"Image au repos", 0, -1, 4, false, {2, 0}, 0, rgb(128, 128, 128), 1, Creme, "", X, X, X},
        {"Image au repos avec le focus",
         0,
         -1,
         4,
         true,
         {2, 0},
         1,
         rgb(128, 128, 128),
         0,
         Creme,
         "123C",
         rgb(255, 255, 255),
         rgb(220, 220, 220),
         X},
        {"BleuImage survolée", 2, -1, 4, false, {2}, 1, rgb(0, 0, 192), 0, rgb(182, 189, 210), "", X, X, X},
        {"BleuImage enfoncée", 2, -1, 4, false, {1}, 0, rgb(0, 0, 192), 1, rgb(133, 146, 181), "", X, X, X},
        {"BleuImage au repos", 2, -1, 4, true, {2, 0}, 0, 0, 1, rgb(182, 189, 210), "", X, X, X},
        {"BleuEtiquette survolé",
         3,
         -1,
         4,
         false,
         {2},
         1,
         rgb(0, 0, 192),
         0,
         rgb(182, 189, 210),
         "",
         X,
         X,
         X},
        {"BleuEtiquette enfoncé",
         3,
         -1,
         4,
         false,
         {1},
         1,
         rgb(0, 0, 192),
         0,
         rgb(133, 146, 181),
         "",
         X,
         X,
         X},
        {"BleuEtiquette au repos", 3, -1, 4, true, {1, 0}, 1, 0, 0, Creme, "2C", X, X, X},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        BoutonQV* b = cree();
        // Style comes first because writing it resets the border style, and it also sets the Focus
        // property. A border or focus setting written earlier would be lost.
        ASSERT_EQ(ecrit(b, IdBouton::Style, c.style), StatutControle::Ok);
        if (c.bordure >= 0) {
            ASSERT_EQ(ecrit(b, IdBouton::BorderStyle, c.bordure), StatutControle::Ok);
        }
        if (c.forme != 4) {
            ASSERT_EQ(ecrit(b, IdBouton::Shape, c.forme), StatutControle::Ok);
        }
        // The property only allows the focus look; the surface must also really hold the focus.
        // Events are processed before the states are played, so the look at rest is drawn with the
        // focus already there.
        if (c.focus) {
            ASSERT_EQ(ecrit(b, IdBouton::Focus, -1), StatutControle::Ok);
            b->surface()->setFocus();
            QApplication::processEvents();
            ASSERT_TRUE(b->surface()->hasFocus());
        }
        for (int e : c.etats)
            etat(b, e);
        EXPECT_EQ(valeur(b, "Shp", "BorderStyle").toInt(), c.bordShp);
        EXPECT_EQ(couleur(b, "Shp", "BorderColor"), c.couleurBord);
        EXPECT_EQ(valeur(b, "Shp", "FillStyle").toInt(), c.remplissage);
        EXPECT_EQ(couleur(b, "Shp", "FillColor"), c.couleurFond);
        EXPECT_EQ(lignesVisibles(b), QLatin1String(c.lignes));
        if (c.line2 != X) {
            EXPECT_EQ(couleur(b, "Line2", "BorderColor"), c.line2);
        }
        if (c.lineC != X) {
            EXPECT_EQ(couleur(b, "LineC", "BorderColor"), c.lineC);
        }
        if (c.line1 != X) {
            EXPECT_EQ(couleur(b, "Line1", "BorderColor"), c.line1);
        }
        // Removes the button from the window at once, so the next row starts from a new one, with
        // no state or focus left over.
        delete b;
    }
}

TEST_F(BoutonLooks, LEtatMemeOuHorsDesTroisNeRedessineRienEtLImageNeBougeQuUneFois)
{
    BoutonQV* b = cree();
    const double x = nombre(b, "Img", "Left"), y = nombre(b, "Img", "Top");
    // A fresh layout and the look at rest are not the same: a caption style just laid out can show
    // only LineC, whereas coming back to rest from hot shows "2C". A needless redraw for state 0
    // would therefore be visible here.
    const QString avant = lignesVisibles(b);
    etat(b, 0); // already at rest: the layout's look stays
    EXPECT_EQ(lignesVisibles(b), avant);
    etat(b, 1);
    etat(b, 1);
    // Pressing shifts the picture by 1.5 to the right and 1.5 up. With two calls for state 1, a
    // shift made on each call would give 3 instead.
    EXPECT_NEAR(nombre(b, "Img", "Left"), x + 1.5, 1e-4);
    EXPECT_NEAR(nombre(b, "Img", "Top"), y - 1.5, 1e-4);
    etat(b, 2);
    // Leaving the pressed state undoes the shift, whether the next state is hot, as here, or rest,
    // as below. The picture must not drift over repeated clicks.
    EXPECT_NEAR(nombre(b, "Img", "Left"), x, 1e-4);
    etat(b, 1);
    etat(b, 0);
    EXPECT_NEAR(nombre(b, "Img", "Left"), x, 1e-4);
    EXPECT_NEAR(nombre(b, "Img", "Top"), y, 1e-4);

    const quint32 fond = couleur(b, "Shp", "FillColor");
    // A state other than 0, 1 and 2 is ignored, and the button still answers to a valid state
    // afterwards.
    etat(b, 7);
    EXPECT_EQ(couleur(b, "Shp", "FillColor"), fond);
    etat(b, 1);
    EXPECT_EQ(couleur(b, "Shp", "FillColor"), rgb(225, 220, 215));
}

TEST_F(BoutonLooks, CouleursDesactiveesPuisRetablies)
{
    SacProprietes sac = BoutonQV::reglagesLegende(QStringLiteral("Ecrire"), fenetre->font());
    // Added to the stored set, so the colour arrives when the button is loaded and not through a
    // property write. That difference decides which colour comes back after the button has been
    // disabled.
    sac.ajoute(QStringLiteral("ForeColor"), rgb(0, 0, 128));
    BoutonQV* b = cree(&sac);
    EXPECT_EQ(couleur(b, "Lbl", "ForeColor"), rgb(0, 0, 128));
    const quint32 fond = couleur(b, "Shp", "FillColor");

    ASSERT_EQ(ecrit(b, IdBouton::Enabled, 0), StatutControle::Ok);
    EXPECT_EQ(couleur(b, "Shp", "BorderColor"), Tan);
    EXPECT_EQ(couleur(b, "Lbl", "ForeColor"), Tan);
    EXPECT_EQ(couleur(b, "Shp", "FillColor"), fond);
    EXPECT_EQ(lit(b, IdBouton::Enabled).toInt(), 0);

    // Never assigned ForeColor: enabled again, the caption is black.
    ASSERT_EQ(ecrit(b, IdBouton::Enabled, 5), StatutControle::Ok);
    // The value written was 5: a non-zero value enables the button, and the property reads back as
    // -1.
    EXPECT_EQ(lit(b, IdBouton::Enabled).toInt(), -1);
    EXPECT_EQ(couleur(b, "Lbl", "ForeColor"), 0u);
    EXPECT_EQ(couleur(b, "Shp", "BorderColor"), BordEtiquette);

    // Now the colour is assigned through the property, so it is remembered and survives disabling
    // and enabling.
    ASSERT_EQ(ecrit(b, IdBouton::ForeColor, 0xC0), StatutControle::Ok);
    ecrit(b, IdBouton::Enabled, 0);
    ecrit(b, IdBouton::ForeColor, 0xC0); // at once, while disabled
    EXPECT_EQ(couleur(b, "Lbl", "ForeColor"), 0xC0u);
    // Writing ForeColor while disabled recolours the caption only; the border keeps the disabled
    // colour.
    EXPECT_EQ(couleur(b, "Shp", "BorderColor"), Tan);
    ecrit(b, IdBouton::Enabled, -1);
    EXPECT_EQ(couleur(b, "Lbl", "ForeColor"), 0xC0u);

    // Disabled while hot: back to the look at rest, tan, the timer stopped.
    etat(b, 2);
    auto* minuterie = b->surface()->findChild<QTimer*>(QStringLiteral("TimerEnd"));
    ASSERT_NE(minuterie, nullptr);
    // Started by hand so that there is a running timer for the disabling to stop.
    minuterie->start();
    ecrit(b, IdBouton::Enabled, 0);
    EXPECT_FALSE(minuterie->isActive());
    EXPECT_EQ(couleur(b, "Shp", "FillColor"), Creme);
    EXPECT_EQ(lignesVisibles(b), QStringLiteral("2C"));
    EXPECT_EQ(couleur(b, "Shp", "BorderColor"), Tan);
}

TEST_F(BoutonProprietes, BordureFormeEtRemplissageSelonLeStyle)
{
    BoutonQV* b = cree();
    QSignalSpy avis(b, &ControleQV::proprieteModifiee);
    ASSERT_EQ(ecrit(b, IdBouton::Style, 1), StatutControle::Ok);
    // One Resize event is expected although the button keeps its size: writing Style runs the
    // layout, and the layout raises the event.
    EXPECT_EQ(evenements.ids.count(EvenementBouton::Resize), 1) << "a layout without a change of size";
    EXPECT_EQ(lit(b, IdBouton::BorderStyle).toInt(), 1);
    EXPECT_EQ(lit(b, IdBouton::Focus).toInt(), -1);
    // Takes the notice out of the list. The list being empty further down then proves two things:
    // the Style write gave a single notice, even though it also set BorderStyle and Focus, and the
    // refused write gave none.
    EXPECT_EQ(avis.takeFirst().at(0).toString(), QStringLiteral("Style"));

    // A border style the body cannot draw changes nothing, and says nothing.
    const QString lignes = lignesVisibles(b);
    EXPECT_EQ(ecrit(b, IdBouton::BorderStyle, 2), StatutControle::ValeurRefusee);
    EXPECT_EQ(lit(b, IdBouton::BorderStyle).toInt(), 1);
    EXPECT_EQ(lignesVisibles(b), lignes);
    EXPECT_TRUE(avis.isEmpty());

    // Shape 2 hides the four lines. Going back to 4 brings back LineC alone, since a layout does
    // not draw the look at rest.
    EXPECT_EQ(ecrit(b, IdBouton::Shape, 2), StatutControle::Ok);
    EXPECT_EQ(lignesVisibles(b), QString());
    EXPECT_EQ(ecrit(b, IdBouton::Shape, 4), StatutControle::Ok);
    EXPECT_EQ(lignesVisibles(b), QStringLiteral("C"));
    EXPECT_EQ(ecrit(b, IdBouton::Shape, 6), StatutControle::ValeurRefusee);
    // Two kinds of refusal: 6 is a number of the right type but not an accepted shape, while 70000
    // is beyond what 16 bits can hold (65535) and is reported as a wrong type. Neither changes the
    // stored shape.
    EXPECT_EQ(ecrit(b, IdBouton::Shape, 70000), StatutControle::TypeIncorrect);
    EXPECT_EQ(lit(b, IdBouton::Shape).toInt(), 4);

    ASSERT_EQ(ecrit(b, IdBouton::BorderStyle, 0), StatutControle::Ok);
    EXPECT_EQ(valeur(b, "Shp", "BorderStyle").toInt(), 0);
    EXPECT_FALSE(visible(b, "LineC"));
    // Writing the style the button already has is not skipped: it applies the style's defaults
    // again and brings the border style from 0 back to 1.
    ASSERT_EQ(ecrit(b, IdBouton::Style, 1), StatutControle::Ok);
    EXPECT_EQ(lit(b, IdBouton::BorderStyle).toInt(), 1);

    // Only the blue caption style has a fill of its own.
    ASSERT_EQ(ecrit(b, IdBouton::FillColor, rgb(0, 255, 0)), StatutControle::Ok);
    EXPECT_EQ(lit(b, IdBouton::FillColor).toUInt(), Creme);
    ASSERT_EQ(ecrit(b, IdBouton::Style, 3), StatutControle::Ok);
    ASSERT_EQ(ecrit(b, IdBouton::FillColor, rgb(0, 255, 0)), StatutControle::Ok);
    b->resize(90, 30);
    EXPECT_EQ(lit(b, IdBouton::FillColor).toUInt(), rgb(0, 255, 0));

    // A picture style hides every edge line; Style 7 is kept and treated as
    // a caption style by the style defaults.
    ASSERT_EQ(ecrit(b, IdBouton::Style, 2), StatutControle::Ok);
    EXPECT_EQ(lignesVisibles(b), QString());
    EXPECT_TRUE(visible(b, "Img"));
    EXPECT_FALSE(visible(b, "Lbl"));
    ASSERT_EQ(ecrit(b, IdBouton::Style, 7), StatutControle::Ok);
    EXPECT_EQ(lit(b, IdBouton::Style).toInt(), 7);
    EXPECT_EQ(lit(b, IdBouton::BorderStyle).toInt(), 1);
    EXPECT_TRUE(visible(b, "Img"));
}

namespace {

// The page class of the registered library, reached as a designer would.
std::unique_ptr<PageProprietes> pageDuBouton(QWidget* parent)
{
    // Finds the page by its registered name, as is done for a control, so a missing or wrong entry
    // in the registration file makes the result null.
    const auto inscrit = FichierControles::cherche(
        QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Controles.reg"), QStringLiteral("Tarvex.PropertyPage1"));
    if (!inscrit)
        return nullptr;
    // Destroying a QLibrary does not unload the library, so the code of the page stays in place
    // after this function returns.
    QLibrary lib(FichierControles::cheminAbsolu(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Controles.reg"),
                                                inscrit->bibliotheque));
    const auto obtient = reinterpret_cast<FonctionDllGetClassObject>(lib.resolve("DllGetClassObject"));
    FabriqueControle* fabrique = nullptr;
    // The pointer is tested before the call, since resolve gives null when the library or the
    // symbol cannot be loaded. A result other than 0 means that the class was not found or made.
    if (!obtient || obtient(inscrit->idClasse.toUtf8().constData(), &fabrique) != 0 || !fabrique)
        return nullptr;
    // Starts null, so a creePage that makes nothing gives the caller an empty pointer, which the
    // test checks. Otherwise the caller owns the page.
    PageProprietes* page = nullptr;
    fabrique->creePage(parent, &page);
    return std::unique_ptr<PageProprietes>(page);
}

} // namespace

TEST_F(BoutonProprietes, LaPageMontreLePremierChoisiEtNAppliqueQuALui)
{
    auto page = pageDuBouton(nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->titre(), QStringLiteral("Général"));
    auto* cbo = page->surface()->findChild<QComboBox*>(QStringLiteral("Cbo"));
    auto* txt = page->surface()->findChild<QLineEdit*>(QStringLiteral("Txt"));
    ASSERT_TRUE(cbo && txt);
    ASSERT_EQ(cbo->count(), 4);
    // The trailing space belongs to the item's text.
    EXPECT_EQ(cbo->itemText(2), QStringLiteral("BleuImage "));

    BoutonQV* premier = cree();
    BoutonQV* second = cree();
    // Both buttons get their own caption, and the first a style of its own, so that reading or
    // writing the wrong one would be noticed.
    ecrit(premier, IdBouton::Style, 2);
    ecrit(premier, IdBouton::Caption, QStringLiteral("Un"));
    ecrit(second, IdBouton::Caption, QStringLiteral("Deux"));
    ASSERT_EQ(page->selectionChangee({premier->instance(), second->instance()}), StatutControle::Ok);
    EXPECT_EQ(cbo->currentIndex(), 2);
    EXPECT_EQ(txt->text(), QStringLiteral("Un"));
    // Filling the fields from the selection must not count as a change made by the user; editing
    // the text further down must.
    EXPECT_FALSE(page->modifiee());

    // A style outside the list leaves the combo as it was; Apply then sets it.
    ecrit(premier, IdBouton::Style, 7);
    page->selectionChangee({premier->instance()});
    EXPECT_EQ(cbo->currentIndex(), 2);
    txt->setText(QStringLiteral("Haut*Bas"));
    EXPECT_TRUE(page->modifiee());
    // Apply writes both fields, not only the edited one. The combo still shows 2 from the earlier
    // selection, so the button goes from style 7 to 2 although only the text was touched.
    ASSERT_EQ(page->appliqueModifications(), StatutControle::Ok);
    EXPECT_EQ(lit(premier, IdBouton::Style).toInt(), 2);
    EXPECT_EQ(lit(premier, IdBouton::Caption).toString(), QStringLiteral("Haut\nBas"));
    EXPECT_EQ(lit(second, IdBouton::Caption).toString(), QStringLiteral("Deux"));

    // Applying resets the border style to the style's own, and the two
    // lines survive a second round.
    ecrit(premier, IdBouton::Style, 0);
    // Written after Style, which would otherwise reset it. The button now differs from its style's
    // default, so the reset made by Apply can be seen.
    ecrit(premier, IdBouton::BorderStyle, 1);
    page->selectionChangee({premier->instance()});
    EXPECT_EQ(txt->text(), QStringLiteral("Haut\nBas"));
    // The text field holds a real line break now, not a star, and writing it back must give the
    // same two lines.
    page->appliqueModifications();
    EXPECT_EQ(lit(premier, IdBouton::BorderStyle).toInt(), 0);
    EXPECT_EQ(lit(premier, IdBouton::Focus).toInt(), 0);
    EXPECT_EQ(lit(premier, IdBouton::Caption).toString(), QStringLiteral("Haut\nBas"));
}

TEST_F(BoutonProprietes, LaBoiteAProposEstNeuveAChaqueAppel)
{
    BoutonQV* b = cree();
    QList<QPointer<QWidget>> vues;
    QStringList textes;
    QStringList adresses;
    for (int i = 0; i < 2; ++i) {
        // The timer is set before the call because the box is modal: the call below blocks in the
        // box's own event loop, where this function runs. Closing the box at its end is what lets
        // the call return.
        QTimer::singleShot(0, [&] {
            QWidget* boite = QApplication::activeModalWidget();
            // A failure here leaves only this function, not the test. The count checked after the
            // loop catches a box that was not found.
            ASSERT_NE(boite, nullptr);
            vues.append(boite);
            // The texts are copied while the box is open, since its labels are destroyed with it.
            textes.append(boite->findChild<QLabel*>(QStringLiteral("Lbl"))->text());
            adresses.append(boite->findChild<QLabel*>(QStringLiteral("Label1"))->text());
            laissePourCapture(boite);
            boite->close();
        });
        QVariant r;
        ASSERT_EQ(b->instance()->appelle(IdBouton::ShowAboutBox, {}, r), StatutControle::Ok);
    }
    ASSERT_EQ(vues.size(), 2);
    // A QPointer turns null when its widget is destroyed, so a box that was merely hidden and kept
    // for the next call would fail here.
    for (const QPointer<QWidget>& v : vues)
        EXPECT_TRUE(v.isNull()) << "unloaded once closed";
    for (const QString& t : textes)
        EXPECT_TRUE(t.startsWith(QStringLiteral("ActiveX simulant un bouton à la mode XP\n")))
            << t.toStdString();
    // The maker's contact address, as the build sets it for the program's own box.
    EXPECT_EQ(adresses, QStringList(2, QStringLiteral(ORDONNANCE_COURRIEL)));
}

TEST_F(BoutonProprietes, UneBibliothequeAbimeeLaissePlaceALaFormeIntegreeEtDitPourquoi)
{
    DossierTemporaire dossier;
    const auto inscrit =
        FichierControles::cherche(fichierProgramme(), QLatin1String(ClassesControles::ProgIdBouton));
    ASSERT_TRUE(inscrit.has_value());
    QFile vraie(FichierControles::cheminAbsolu(fichierProgramme(), inscrit->bibliotheque));
    ASSERT_TRUE(vraie.open(QIODevice::ReadOnly));
    // Only the first 2048 bytes are copied: the file exists and begins like the real library, but
    // it is cut short, so the failure comes from loading it and not from a missing file.
    const QByteArray debut = vraie.read(2048);
    const QString abimee = dossier.ecrit(QStringLiteral("libTarvex.so"), debut);

    // The host works on a registration file in the temporary folder, which leaves the program's
    // own file untouched.
    HoteControles hote(dossier.fichier(QStringLiteral("Controles.reg")));
    ASSERT_EQ(FichierControles::ecrit(hote.fichierEnregistrement(),
                                      {QLatin1String(ClassesControles::ProgIdBouton),
                                       QLatin1String(ClassesControles::IdClasseBouton), abimee}),
              StatutControle::Ok);
    BoutonQV* b = hote.creeBouton(fenetre.get(), QStringLiteral("CmdNO"));
    ASSERT_NE(b, nullptr);
    // The creation succeeds, so the error text is the only sign of the failed load, and it must
    // name the file concerned.
    EXPECT_TRUE(hote.derniereErreur().contains(abimee)) << hote.derniereErreur().toStdString();
    // Shp is a part of the library's button. Its absence shows that the built-in form was used,
    // and the caption must still work on that form.
    EXPECT_EQ(b->surface()->findChild<QObject*>(QStringLiteral("Shp")), nullptr);
    EXPECT_TRUE(b->setCaption(QStringLiteral("Editer Ordonnances")));
    EXPECT_EQ(b->Caption(), QStringLiteral("Editer Ordonnances"));
}

TEST_F(BoutonProprietes, LaBibliothequeSInscritSeDesinscritEtDitQuandElleEstLibre)
{
    DossierTemporaire dossier;
    const auto inscrit =
        FichierControles::cherche(fichierProgramme(), QLatin1String(ClassesControles::ProgIdBouton));
    ASSERT_TRUE(inscrit.has_value());
    EXPECT_EQ(inscrit->bibliotheque, QStringLiteral("libTarvex.so")) << "by its name in the program folder";
    const QString chemin = FichierControles::cheminAbsolu(fichierProgramme(), inscrit->bibliotheque);

    // Registered into another folder's file, it is named by its whole path.
    HoteControles hote(dossier.fichier(QStringLiteral("Controles.reg")));
    QString erreur;
    ASSERT_EQ(hote.enregistreBibliotheque(chemin, &erreur), StatutControle::Ok) << erreur.toStdString();
    const auto ailleurs = hote.cherche(QLatin1String(ClassesControles::ProgIdBouton));
    ASSERT_TRUE(ailleurs.has_value());
    EXPECT_EQ(ailleurs->bibliotheque, chemin);
    EXPECT_EQ(ailleurs->idClasse, QLatin1String(ClassesControles::IdClasseBouton));
    // Registering again replaces the entries: the file still holds 2, not 4.
    ASSERT_EQ(hote.enregistreBibliotheque(chemin), StatutControle::Ok);
    EXPECT_EQ(FichierControles::lis(hote.fichierEnregistrement()).size(), 2)
        << "the button and its page, once";

    // Opened by the path found in the program's registration file, because the answer must come
    // from the same loaded library that makes the button below.
    QLibrary lib(chemin);
    const auto libre = reinterpret_cast<FonctionDllCanUnloadNow>(lib.resolve("DllCanUnloadNow"));
    ASSERT_NE(libre, nullptr);
    BoutonQV* b = cree();
    // 0 means that the library can be unloaded. The count covers the whole process, so a button
    // left alive by another test would make the second check fail.
    EXPECT_NE(libre(), 0) << "a button is alive";
    // A direct delete, so the button is gone before the next question; a deferred one would wait
    // for the event loop.
    delete b;
    EXPECT_EQ(libre(), 0);

    ASSERT_EQ(hote.desenregistreBibliotheque(chemin), StatutControle::Ok);
    // Unregistering takes out both entries, the page's as well as the button's.
    EXPECT_TRUE(FichierControles::lis(hote.fichierEnregistrement()).isEmpty());
}
