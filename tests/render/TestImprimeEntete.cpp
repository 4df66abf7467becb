/*
 * Draws the header with ImprimeEntete on a recording target and compares the texts, pictures and
 * lines it recorded with positions worked out by hand. A test writes its rows through
 * FixtureEntete, sets the logo and order options on the fixture's Programme, then makes the call,
 * which reads both. The identity given to the target decides the layout: paper in millimetres, the
 * main window in twips, or a preview when no identity is set. Positions are recorded in
 * millimetres whatever the scale in use, so the main window's results are converted back to twips.
 * The reading of the row marks is tested apart, without any drawing.
 */
#include "platform/CibleEnregistrement.h"
#include "render/ImprimeEntete.h"
#include "render/MarquesEntete.h"
#include "tests/render/FixtureEntete.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fixed metrics of the recording target, 10 points: 2.5 mm a character,
// 5 mm a line. Default margins: header 10 mm from the left, 4 mm from the top.
constexpr double Car = 2.5;
// Both measures grow with the font size: a 20-point line is 10 mm high, and a 10.4-point character
// is 2.6 mm wide.
constexpr double Ligne = 5.0;
constexpr double Gauche = 10;
constexpr double Haut = 4;
// A twip is 1/1440 inch. Dividing a recorded position by this gives twips: 21.1667 mm is 1200.
constexpr double MmParTwip = 25.4 / 1440.0;

// A text expected on the target, with its starting point in millimetres.
struct TexteVu
{
    QString texte;
    double x;
    double y;
};

// Pairs the texts by rank, so the drawing order counts as well as the places.
void compare(const QList<OperationDessin>& textes, const QList<TexteVu>& attendus)
{
    // Stops before the loop when the counts differ, which keeps the indexes within both lists. It
    // leaves this function and not the calling test.
    ASSERT_EQ(textes.size(), attendus.size());
    for (qsizetype i = 0; i < textes.size(); ++i) {
        SCOPED_TRACE(attendus[i].texte.toStdString());
        EXPECT_EQ(textes[i].texte, attendus[i].texte);
        EXPECT_NEAR(textes[i].debut.x(), attendus[i].x, 1e-6);
        EXPECT_NEAR(textes[i].debut.y(), attendus[i].y, 1e-6);
    }
}

// Returns copies in drawing order. Being callable in the middle of a drawing, it also serves to
// count the pictures already painted when the banner is hidden or shown.
QList<OperationDessin> images(const CibleEnregistrement& c)
{
    QList<OperationDessin> i;
    for (const OperationDessin& op : c.operations())
        if (op.genre == OperationDessin::Image)
            i.append(op);
    return i;
}

// Twice as wide as high, unlike the sizes set in the options (30 by 20, 40 by 25). A logo drawn
// with the picture's own proportions would fail the size checks.
QImage logoEssai()
{
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    return logo;
}

// The printer identity selects the layout in millimetres, with the default margins and the header
// ink.
std::unique_ptr<CibleEnregistrement> papier()
{
    auto c = std::make_unique<CibleEnregistrement>();
    c->setIdentite(CibleEnregistrement::Identite::Imprimante);
    return c;
}

// The main window: 577 by 364 pixels of 15 twips.
std::unique_ptr<CibleEnregistrement> fenetrePrincipale()
{
    // At 96 pixels an inch, a pixel is 0.2646 mm, or 15 twips. The window is thus about 152.7 mm
    // by 96.3 mm.
    constexpr double PixelMm = 25.4 / 96;
    auto c = std::make_unique<CibleEnregistrement>(QSizeF(577 * PixelMm, 364 * PixelMm), PixelMm);
    c->setIdentite(CibleEnregistrement::Identite::FenetrePrincipale);
    return c;
}

} // namespace

// A mark is read from the last character and one character is removed: "**" still draws "*", and a
// star inside "a*b" is plain text. A star alone makes a free row rather than a continuation of
// nothing, while a dollar alone still ends the line. An empty text and a missing value are told
// apart, because the first takes up a line and the second does not.
TEST(MarquesEntete, DernierCaractere)
{
    using M = MarquesEntete::Marque;
    const QList<std::tuple<QVariant, M, QString>> cas = {
        {QStringLiteral("Tél.*"), M::Suite, QStringLiteral("Tél.")},
        {QStringLiteral("Médecin$"), M::FinLigne, QStringLiteral("Médecin")},
        {QStringLiteral("$"), M::FinLigne, QString()},
        {QStringLiteral("Dr A"), M::AuRetrait, QStringLiteral("Dr A")},
        {QStringLiteral("a*b"), M::AuRetrait, QStringLiteral("a*b")},
        {QString(""), M::Vide, QString()},
        {QStringLiteral("*"), M::Libre, QString()},
        {QStringLiteral("**"), M::Suite, QStringLiteral("*")},
        {QVariant(), M::Absente, QString()},
    };
    for (const auto& [texte, marque, dessine] : cas) {
        SCOPED_TRACE(texte.toString().toStdString());
        EXPECT_EQ(MarquesEntete::marque(texte), marque);
        EXPECT_EQ(MarquesEntete::texteDessine(texte), dessine);
    }
}

// Where the rows land on paper, by their marks, the block order and the fonts.
TEST(ImprimeEntete, RangsSurPapierSelonLeursMarques)
{
    // One layout case: rangs changes a list of free rows, ordre goes to OrdreEntete, and attendus
    // lists the texts in drawing order.
    struct Cas
    {
        const char* nom;
        std::function<void(QList<RangEntete>&)> rangs;
        int ordre;
        QList<TexteVu> attendus;
    };
    // Sets the text and indent of row n and leaves its font alone. The text is a QVariant so that
    // a case can also store a missing value.
    const auto texte = [](QList<RangEntete>& r, int n, const QVariant& t, int retrait = 0) {
        r[n].texte = t;
        r[n].retrait = retrait;
    };
    const QList<Cas> cas = {
        {"téléphone et fax sur une ligne",
         [&](QList<RangEntete>& r) {
             // A free row's indent moves nothing.
             texte(r, 4, QStringLiteral("*"), 20);
             // "Tél." takes 4 x 2.5 = 10 mm, so "01 23" starts at 20 mm; its 5 characters then put
             // "Fax" at 32.5 mm.
             texte(r, 5, QStringLiteral("Tél.*"), 50);
             texte(r, 6, QStringLiteral("01 23*"), 60);
             texte(r, 7, QStringLiteral("Fax*"), 70);
             // Without a mark, this row ends the line and brings the height from 4 to 9 mm; free
             // row 9 adds another 5 mm, so "Suite" is at 14 mm.
             texte(r, 8, QStringLiteral("04 56"), 30);
             texte(r, 10, QStringLiteral("Suite"), 2);
         },
         0,
         // The marked pieces ignore their indent; the last one takes its own.
         {{"Tél.", Gauche, Haut},
          {"01 23", Gauche + 4 * Car, Haut},
          {"Fax", Gauche + 9 * Car, Haut},
          {"04 56", Gauche + 30, Haut},
          // Row 9 is free: one line end before the practitioner block.
          {"Suite", Gauche + 2, Haut + 2 * Ligne}}},
        {"étoile puis dollar",
         [&](QList<RangEntete>& r) {
             texte(r, 0, QStringLiteral("Dr A*"), 40);
             // The dollar ends the line but does not bring the indent back: the text follows "Dr
             // A" at 10 + 10 = 20 mm, and 80 is ignored. "Rue" has no mark and starts at its own
             // indent, 15 mm.
             texte(r, 1, QStringLiteral("Médecin$"), 80);
             texte(r, 2, QStringLiteral("Rue"), 5);
         },
         0,
         {{"Dr A", Gauche, Haut}, {"Médecin", Gauche + 4 * Car, Haut}, {"Rue", Gauche + 5, Haut + Ligne}}},
        {"rang 9 libre : une fin de ligne",
         [&](QList<RangEntete>& r) {
             // Free rows before row 9 add no height, so the single line end that puts "X" at 9 mm
             // comes from row 9.
             texte(r, 3, QStringLiteral("*"), 20);
             texte(r, 10, QStringLiteral("X"));
         },
         0,
         {{"X", Gauche, Haut + Ligne}}},
        {"rang 9 vide : deux fins de ligne",
         [&](QList<RangEntete>& r) {
             // An empty row ends a line as it does elsewhere, and row 9 adds the line end that
             // separates the blocks: 4 + 5 + 5 = 14 mm.
             texte(r, 9, QString(""));
             texte(r, 10, QStringLiteral("X"));
         },
         0,
         {{"X", Gauche, Haut + 2 * Ligne}}},
        {"un rang vide ailleurs : une fin de ligne à la hauteur de sa police",
         [&](QList<RangEntete>& r) {
             texte(r, 2, QString(""));
             // The empty row counts at its own size: 10 mm for 20 points. Row 9 then adds 5 mm, so
             // "X" is at 4 + 10 + 5 = 19 mm.
             r[2].taille = 20;
             texte(r, 10, QStringLiteral("X"));
         },
         0,
         {{"X", Gauche, Haut + 2 * Ligne + Ligne}}},
        {"rangs absents : rien, pas même une fin de ligne",
         [&](QList<RangEntete>& r) {
             texte(r, 0, QStringLiteral("A"));
             texte(r, 1, QVariant());
             // A missing row 9 even loses the line end between the blocks: "B" comes right under
             // "A", at 9 mm instead of 14.
             texte(r, 9, QVariant());
             texte(r, 10, QStringLiteral("B"));
         },
         0,
         {{"A", Gauche, Haut}, {"B", Gauche, Haut + Ligne}}},
        {"pied et signature jamais dessinés",
         [&](QList<RangEntete>& r) {
             texte(r, 0, QStringLiteral("A"));
             // Row 21 is still drawn; the footer and the signature just after it are not.
             texte(r, 21, QStringLiteral("Z"));
             texte(r, 22, QStringLiteral("Pied"));
             texte(r, 23, QStringLiteral("Signature"));
         },
         0,
         {{"A", Gauche, Haut}, {"Z", Gauche, Haut + 2 * Ligne}}},
        {"signature jamais dessinée même sans pied",
         [&](QList<RangEntete>& r) {
             texte(r, 0, QStringLiteral("A"));
             texte(r, 23, QStringLiteral("Signature"));
             // The signature moves up to position 22 of the list and must still be left out.
             r.removeAt(22);
         },
         0,
         {{"A", Gauche, Haut}}},
        {"ordre 1 : praticien, ligne blanche, adresse",
         [&](QList<RangEntete>& r) {
             texte(r, 0, QStringLiteral("Rue"));
             texte(r, 1, QStringLiteral("Ville"));
             // The practitioner rows come first, at 4 and 9 mm. A blank line at 14 mm separates
             // them from the address, which starts at 4 + 3 x 5 = 19 mm.
             texte(r, 10, QStringLiteral("Dr A"));
             texte(r, 11, QStringLiteral("Médecin"));
             texte(r, 22, QStringLiteral("Pied"));
             texte(r, 23, QStringLiteral("Signature"));
         },
         1,
         {{"Dr A", Gauche, Haut},
          {"Médecin", Gauche, Haut + Ligne},
          {"Rue", Gauche, Haut + 3 * Ligne},
          {"Ville", Gauche, Haut + 4 * Ligne}}},
        {"un autre ordre ne dessine aucun rang",
         [&](QList<RangEntete>& r) { texte(r, 0, QStringLiteral("A")); },
         2,
         {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        // A new fixture for each case, so that rows and options do not carry over from the one
        // before.
        FixtureEntete f;
        QList<RangEntete> rangs = FixtureEntete::rangsLibres();
        k.rangs(rangs);
        ASSERT_TRUE(f.ecrit(rangs));
        f.programme.Options.OrdreEntete = k.ordre;
        // Green, so that text drawn in a default black would be noticed.
        f.programme.CouleurEntete = CibleDessin::rgb(0, 128, 0);
        auto c = papier();
        ImprimeEntete(f.programme, *c);
        compare(c->textes(), k.attendus);
        for (const OperationDessin& t : c->textes())
            EXPECT_EQ(t.couleur, QColor(0, 128, 0));
        // After the call, the base must stand on the header's table.
        EXPECT_EQ(f.programme.BaseOrdo.table(), QStringLiteral("Entete"));
    }
}

TEST(ImprimeEntete, LaPoliceDeChaqueRangSAppliqueChampParChamp)
{
    FixtureEntete f;
    QList<RangEntete> rangs = FixtureEntete::rangsLibres();
    // The two rows differ in size and in the three style flags, so a field that is not applied
    // again for the second row would show up as a value kept from the first.
    rangs[0] = {0, QStringLiteral("Dr A"), QStringLiteral("Times New Roman"), 14, true, false, true, 0};
    // A row whose font name is missing keeps the previous name.
    rangs[1] = {1, QStringLiteral("Rue"), QString(), 9, false, true, false, 0};
    ASSERT_TRUE(f.ecrit(rangs));
    auto c = papier();
    ImprimeEntete(f.programme, *c);
    const QList<OperationDessin> t = c->textes();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].police, (PoliceDessin{QStringLiteral("Times New Roman"), 14, true, false, true}));
    EXPECT_EQ(t[1].police, (PoliceDessin{QStringLiteral("Times New Roman"), 9, false, true, false}));
    // The second row starts one 14-point line below the first.
    EXPECT_NEAR(t[1].debut.y(), Haut + 14 * 0.5, 1e-6);
}

// The right logo starts where the widest line ends, rounded halves to even.
TEST(ImprimeEntete, LogoADroiteApresLaLigneLaPlusLarge)
{
    // The line ends at indent + characters x size x 0.25: with 37 characters at 10 points, 92.5
    // mm. The two ties show the rounding: 92.5 goes down to 92 and 93.5 up to 94, both even.
    struct Cas
    {
        int retrait;
        int caracteres;
        double taille;
        double largeurLue; // where the widest line ends
        int largeurRetenue;
    };
    const QList<Cas> cas = {
        {0, 36, 10.4, 93.6, 94},
        {0, 37, 10, 92.5, 92},
        {1, 37, 10, 93.5, 94},
        {10, 1, 10, 12.5, 12}, // the shorter row below is the widest
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.largeurLue);
        FixtureEntete f;
        QList<RangEntete> rangs = FixtureEntete::rangsLibres();
        rangs[2].texte = QString(k.caracteres, QLatin1Char('x'));
        rangs[2].retrait = k.retrait;
        rangs[2].taille = k.taille;
        // A shorter line below never lowers the widest extent (12.5 mm).
        rangs[3].texte = QStringLiteral("court");
        ASSERT_TRUE(f.ecrit(rangs));
        Options& o = f.programme.Options;
        o.LogoActif = 1;
        // 2 places the logo on the right, after the rows; 1 places it on the left.
        o.CoteLogo = 2;
        o.LargeurLogo = 30;
        o.HauteurLogo = 20;
        o.DecalageXLogo = 5;
        o.DecalageYLogo = 2;
        f.programme.PctLogo = logoEssai();
        auto c = papier();
        ImprimeEntete(f.programme, *c);
        const QList<OperationDessin> logos = images(*c);
        ASSERT_EQ(logos.size(), 1);
        // Only the line width is rounded; margin and shift are added afterwards. In the first
        // case: 10 + 94 + 5 = 109 mm.
        EXPECT_NEAR(logos[0].rectangle.x(), Gauche + k.largeurRetenue + 5, 1e-6);
        // The height depends on the top margin and the shift, not on the number of rows: 4 + 2 = 6
        // mm.
        EXPECT_NEAR(logos[0].rectangle.y(), Haut + 2, 1e-6);
        EXPECT_NEAR(logos[0].rectangle.width(), 30, 1e-6);
        EXPECT_NEAR(logos[0].rectangle.height(), 20, 1e-6);
    }
}

TEST(ImprimeEntete, LogoAGaucheDecaleLeTexteDeSaLargeur)
{
    struct Cas
    {
        int actif;
        int cote;
        bool logoAttendu;
        double xTexte;
    };
    // On paper, the width moves the text only if the logo is active and on the left: 10 + 40 = 50
    // mm. An inactive logo leaves the text at the margin although its width is still 40; the main
    // window behaves differently, as its own test shows.
    const QList<Cas> cas = {
        {1, 1, true, Gauche + 40},
        {0, 1, false, Gauche},
        {1, 2, true, Gauche}, // on the right: drawn after the rows
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(testing::Message() << k.actif << "/" << k.cote);
        FixtureEntete f;
        QList<RangEntete> rangs = FixtureEntete::rangsLibres();
        rangs[0].texte = QStringLiteral("Dr A");
        ASSERT_TRUE(f.ecrit(rangs));
        Options& o = f.programme.Options;
        o.LogoActif = k.actif;
        o.CoteLogo = k.cote;
        o.LargeurLogo = 40;
        o.HauteurLogo = 25;
        // The shift moves only the picture, which may then overlap the text.
        o.DecalageXLogo = 3;
        o.DecalageYLogo = 1;
        f.programme.PctLogo = logoEssai();
        auto c = papier();
        ImprimeEntete(f.programme, *c);
        // The text stays at the top margin in the three cases: the logo moves it sideways, not
        // down.
        compare(c->textes(), {{"Dr A", k.xTexte, Haut}});
        const QList<OperationDessin> logos = images(*c);
        ASSERT_EQ(logos.size(), k.logoAttendu ? 1 : 0);
        // The place of the right logo depends on the widest line and is checked in the previous
        // test.
        if (k.logoAttendu && k.cote == 1) {
            EXPECT_EQ(logos[0].rectangle, QRectF(Gauche + 3, Haut + 1, 40, 25));
        }
    }
}

TEST(ImprimeEntete, TableVideNiRangNiPlantageMaisLeLogo)
{
    FixtureEntete f;
    ASSERT_TRUE(f.ecrit({}));
    f.programme.Options.LogoActif = 1;
    f.programme.Options.CoteLogo = 2;
    f.programme.Options.LargeurLogo = 30;
    f.programme.Options.HauteurLogo = 20;
    f.programme.PctLogo = logoEssai();
    auto c = papier();
    ImprimeEntete(f.programme, *c);
    EXPECT_TRUE(c->textes().isEmpty());
    ASSERT_EQ(images(*c).size(), 1);
    // Without rows the widest line stays at 0, so the right logo falls on the left margin.
    EXPECT_NEAR(images(*c)[0].rectangle.x(), Gauche, 1e-6);

    // A base that cannot be read at all draws no row either.
    f.programme.BaseOrdo.ferme();
    // A new target, so the texts counted are those of the second call alone.
    auto d = papier();
    ImprimeEntete(f.programme, *d);
    EXPECT_TRUE(d->textes().isEmpty());
}

// The main window's header is laid out in twips.
TEST(ImprimeEntete, FenetrePrincipaleEnTwips)
{
    // xTexteTwips is where the first row starts, its indent of 100 included; logos is the number
    // of pictures expected.
    struct Cas
    {
        const char* nom;
        int actif;
        int cote;
        int largeur;
        double xTexteTwips;
        int logos;
    };
    // The text starts at 400 twips, or at the logo's width when that is set on the left: 30 x 56.7
    // = 1701. The width replaces the 400 rather than adding to it, and it counts here even when
    // the logo is inactive.
    const QList<Cas> cas = {
        {"sans logo", 0, 1, 0, 400 + 100, 0},
        {"largeur sans logo actif", 0, 1, 30, 1701 + 100, 0},
        {"logo à gauche", 1, 1, 30, 1701 + 100, 1},
        {"logo à droite", 1, 2, 30, 400 + 100, 1},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        FixtureEntete f;
        QList<RangEntete> rangs = FixtureEntete::rangsLibres();
        // On the main window the indent counts in twips.
        rangs[0].texte = QStringLiteral("Dr A");
        rangs[0].retrait = 100;
        // Has no indent, which gives a second starting point 100 twips to the left of the first.
        // It is also the widest line: 17.5 mm, against about 11.8 mm for the first row with its
        // indent.
        rangs[10].texte = QStringLiteral("Médecin");
        ASSERT_TRUE(f.ecrit(rangs));
        Options& o = f.programme.Options;
        o.LogoActif = k.actif;
        o.CoteLogo = k.cote;
        o.LargeurLogo = k.largeur;
        o.HauteurLogo = 20;
        o.DecalageXLogo = 2;
        o.DecalageYLogo = 3;
        f.programme.PctLogo = logoEssai();
        f.programme.CouleurEntete = CibleDessin::rgb(255, 0, 0);
        auto c = fenetrePrincipale();
        ImprimeEntete(f.programme, *c);

        const QList<OperationDessin> t = c->textes();
        ASSERT_EQ(t.size(), 2);
        EXPECT_NEAR(t[0].debut.x() / MmParTwip, k.xTexteTwips, 1e-6);
        // The rows start 1200 twips from the top, with or without a logo.
        EXPECT_NEAR(t[0].debut.y() / MmParTwip, 1200, 1e-6);
        EXPECT_NEAR(t[1].debut.x() / MmParTwip, k.xTexteTwips - 100, 1e-6);
        // Dark blue, whatever the header ink.
        EXPECT_EQ(t[0].couleur, QColor(0, 0, 64));
        // The caller finds the window in twips after the call, although the logo's options are in
        // millimetres.
        EXPECT_EQ(c->ScaleMode(), CibleDessin::Twips);

        const QList<OperationDessin> logos = images(*c);
        ASSERT_EQ(logos.size(), k.logos);
        if (k.logos == 1 && k.cote == 1) {
            // The left logo stands 1 mm from the edge plus its shift of 2 mm, without regard to
            // the 400 twips of the text.
            EXPECT_NEAR(logos[0].rectangle.x(), 1 + 2, 1e-6);
        } else if (k.logos == 1) {
            // After the widest line ("Médecin", 7 characters from the frame's
            // X 0), rounded in twips, then 400 twips, then the shift.
            const double finTwips = std::nearbyint(7 * Car / MmParTwip);
            // 17.5 mm is 992.13 twips, rounded to 992. With 400 more and 56.7 twips to the
            // millimetre, this gives 1392 / 56.7 = 24.55 mm, then 26.55 with the shift.
            EXPECT_NEAR(logos[0].rectangle.x(), finTwips / 56.7 + 400 / 56.7 + 2, 1e-6);
        }
        if (k.logos == 1) {
            // Both sides share the same height: 1500 twips, about 26.46 mm, plus the shift of 3
            // mm.
            EXPECT_NEAR(logos[0].rectangle.y(), 1500 / 56.7 + 3, 1e-6);
        }
    }
}

// The title banner is hidden before the left logo is painted on the main
// window and shown again once it is; no other logo, no other target, touches
// it.
TEST(ImprimeEntete, LeBandeauTitreSEfaceAutourDuLogoDeGauche)
{
    // attendu holds the calls made to the banner, in order; an empty list means that it must not
    // be called.
    struct Cas
    {
        const char* nom;
        bool fenetre;
        int actif;
        int cote;
        QStringList attendu;
    };
    const QList<Cas> cas = {
        {"left logo, main window", true, 1, 1, {"hidden, 0 picture", "shown, 1 picture"}},
        {"right logo, main window", true, 1, 2, {}},
        {"no logo, main window", true, 0, 1, {}},
        {"left logo, paper", false, 1, 1, {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        FixtureEntete f;
        ASSERT_TRUE(f.ecrit(FixtureEntete::rangsLibres()));
        Options& o = f.programme.Options;
        o.LogoActif = k.actif;
        o.CoteLogo = k.cote;
        o.LargeurLogo = 30;
        o.HauteurLogo = 20;
        f.programme.PctLogo = logoEssai();
        auto c = k.fenetre ? fenetrePrincipale() : papier();
        QStringList vu;
        // Notes the number of pictures already painted at the moment of the call. "hidden, 0
        // picture" then "shown, 1 picture" proves that the logo is painted between the two calls,
        // which the calls alone would not show.
        f.programme.MontreBandeauTitre = [&](bool visible) {
            vu.append(
                QStringLiteral("%1, %2 picture").arg(visible ? "shown" : "hidden").arg(images(*c).size()));
        };
        ImprimeEntete(f.programme, *c);
        EXPECT_EQ(vu, k.attendu);
    }
}

TEST(ImprimeEntete, FenetrePrincipaleSansMedecinNeMontreQueLeDegrade)
{
    FixtureEntete f;
    QList<RangEntete> rangs = FixtureEntete::rangsLibres();
    rangs[0].texte = QStringLiteral("Dr A");
    ASSERT_TRUE(f.ecrit(rangs));
    // An empty doctor's folder stands for no doctor chosen. The row written above is still in the
    // base, so its absence from the drawing comes from this.
    f.programme.Chemins.RepMedecin.clear();
    auto c = fenetrePrincipale();
    // Old content that the call has to clear.
    c->Print(QStringLiteral("ancien"));
    ImprimeEntete(f.programme, *c);
    const QList<OperationDessin>& ops = c->operations();
    ASSERT_FALSE(ops.isEmpty());
    // The clearing comes first in the record although a text was printed earlier: it discards what
    // was recorded before it.
    EXPECT_EQ(ops.first().genre, OperationDessin::Effacement);
    // Every row of the window: the gradient's rows 15 to 364 - 18, then the
    // 15 rows above and the 17 below in the gradient's end colours.
    EXPECT_EQ(ops.size(), 1 + (364 - 15 - 18 + 1) + 15 + 17);
    // The parts add up to 332 + 15 + 17 = 364 lines, one for each pixel row of the window, after
    // the clearing at index 0. Since the rest are lines, neither the row's text nor a picture was
    // drawn.
    for (qsizetype i = 1; i < ops.size(); ++i)
        ASSERT_EQ(ops[i].genre, OperationDessin::Ligne);
    // The scale is left in twips on this shorter path too.
    EXPECT_EQ(c->ScaleMode(), CibleDessin::Twips);
}

TEST(ImprimeEntete, ApercuSansLogoTroisMillimetresSousLeHaut)
{
    FixtureEntete f;
    QList<RangEntete> rangs = FixtureEntete::rangsLibres();
    rangs[0].texte = QStringLiteral("Dr A");
    rangs[0].retrait = 5;
    ASSERT_TRUE(f.ecrit(rangs));
    // A left logo is active with a picture and a width, and the preview must still draw no logo
    // and leave the text unshifted.
    f.programme.Options.LogoActif = 1;
    f.programme.Options.CoteLogo = 1;
    f.programme.Options.LargeurLogo = 40;
    f.programme.Options.HauteurLogo = 20;
    f.programme.PctLogo = logoEssai();
    f.programme.CouleurEntete = CibleDessin::rgb(0, 0, 255);
    // The preview's own scale: millimetres, X = 0 one millimetre in.
    CibleEnregistrement c(QSizeF(180, 60));
    c.setScaleMode(CibleDessin::Millimetres);
    // X = 0 is then 1 mm inside the edge, so an indent of 5 is recorded at 6 mm.
    c.setScaleLeft(-1);
    ImprimeEntete(f.programme, c);
    compare(c.textes(), {{"Dr A", 1 + 5, 3}});
    // The preview uses the header ink like paper, not the main window's dark blue.
    EXPECT_EQ(c.textes()[0].couleur, QColor(0, 0, 255));
    EXPECT_TRUE(images(c).isEmpty());
    // The preview's own scale must survive the call, since the caller set it.
    EXPECT_EQ(c.ScaleLeft(), -1);
}
