/*
 * Checks drawing through the shared CibleDessin calls on three surfaces: a recorder, a printer job
 * and a widget's picture. The recorder turns pen and frame calls into a list of operations in
 * absolute millimetres, so the frame rules can be checked exactly, without pixels.
 * TravailImpression gathers such operations page by page and hands them to its output, a stub here
 * or Imprimantes for real PDF files, only when EndDoc is called. The unit, the frame origin, the
 * pen and the font persist from call to call, so the order of the setters before a Print or a Line
 * decides the result.
 */
#include "platform/CibleEnregistrement.h"
#include "platform/CibleImage.h"
#include "platform/Imprimantes.h"
#include "platform/Polices.h"
#include "platform/TravailImpression.h"
#include "tests/support/DossierTemporaire.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A twip is 1/1440 inch, about 0.01764 mm. Multiplying turns twips into millimetres and dividing
// goes back: 10 mm is about 567 twips.
constexpr double MmParTwip = 25.4 / 1440.0;

// Fixed metrics at 10 points: 2.5 mm a character, 5 mm a line.
constexpr double Car = 2.5;
// The tests that use Car and Ligne set no font size, so they also count on a new recorder starting
// at 10 points. The height follows the size: 20 points give 10 mm.
constexpr double Ligne = 5.0;

// The part of a text operation that the position tests compare. x and y are measured in
// millimetres from the surface's corner, not in the frame of the moment.
struct TexteVu
{
    QString texte;
    double x;
    double y;
};

// Keeps the order of printing, so the tests can compare pieces by index. The start point of each
// piece is where the pen stood when it was printed.
QList<TexteVu> textesDe(const CibleEnregistrement& cible)
{
    QList<TexteVu> vus;
    for (const OperationDessin& op : cible.textes())
        vus.append({op.texte, op.debut.x(), op.debut.y()});
    return vus;
}

} // namespace

// --- Frame rules ---

TEST(CibleDessin, ChangerDUniteRemetLOrigineAuCoinSansBougerLeStylo)
{
    CibleEnregistrement c;
    c.setScaleMode(CibleDessin::Millimetres);
    // The corner takes the coordinates (-10, -4), so a distance from it is the coordinate minus
    // the origin: X 5 gives 5 - (-10) = 15 mm and Y 6 gives 6 - (-4) = 10 mm. The origin comes
    // first because moving it later would change the pen's coordinates rather than its place.
    c.setScaleLeft(-10);
    c.setScaleTop(-4);
    c.setCurrentX(5);
    c.setCurrentY(6);

    // The pen stands 15 mm right and 10 mm below the corner, whatever the frame.
    c.setScaleMode(CibleDessin::Twips);
    EXPECT_EQ(c.ScaleLeft(), 0);
    EXPECT_EQ(c.ScaleTop(), 0);
    EXPECT_NEAR(c.CurrentX() * MmParTwip, 15, 1e-9);
    EXPECT_NEAR(c.CurrentY() * MmParTwip, 10, 1e-9);

    // Setting the unit in force resets the origin all the same.
    c.setScaleMode(CibleDessin::Millimetres);
    // With the corner at -30 the pen, still 15 mm from it, reads -15. The next call brings the
    // origin back to 0, and the same place reads 15 again.
    c.setScaleLeft(-30);
    c.setScaleMode(CibleDessin::Millimetres);
    EXPECT_EQ(c.ScaleLeft(), 0);
    EXPECT_NEAR(c.CurrentX(), 15, 1e-9);

    // Moving the origin keeps the unit and the pen on the surface.
    c.setScaleLeft(-20);
    EXPECT_EQ(c.ScaleMode(), CibleDessin::Millimetres);
    // Same place, new coordinate: 15 mm from a corner that now reads -20 gives -20 + 15 = -5.
    EXPECT_NEAR(c.CurrentX(), -5, 1e-9);
    // Printing shows the real place of the pen: the recorded start is absolute, so it must still
    // be 15 although CurrentX reads -5.
    c.Print(QStringLiteral("A"), false);
    ASSERT_EQ(c.textes().size(), 1);
    EXPECT_NEAR(c.textes().at(0).debut.x(), 15, 1e-9);

    // An unknown unit changes nothing.
    c.setScaleMode(42);
    EXPECT_EQ(c.ScaleMode(), CibleDessin::Millimetres);
    EXPECT_EQ(c.ScaleLeft(), -20);
}

TEST(CibleDessin, FinDeLigneEtSautDansLeTexteRamenentAuZeroDuCadre)
{
    // One Print call, the pieces it must record and where it must leave the pen. The expected
    // pieces are absolute while the final pen is in the frame, so the two differ by the origin.
    struct Cas
    {
        const char* nom;
        QString texte;
        bool finDeLigne;
        QList<TexteVu> attendus; // absolute millimetres
        double xFinal;           // in the frame
        double yFinal;
    };
    // Frame origin 10 mm right and 4 mm below the corner; the pen starts at
    // X 30, Y 0 of the frame.
    const QList<Cas> cas = {
        {"sans fin de ligne", QStringLiteral("ab"), false, {{"ab", 40, 4}}, 30 + 2 * Car, 0},
        {"avec fin de ligne", QStringLiteral("ab"), true, {{"ab", 40, 4}}, 0, Ligne},
        {"saut LF", QStringLiteral("ab\ncd"), false, {{"ab", 40, 4}, {"cd", 10, 4 + Ligne}}, 2 * Car, Ligne},
        {"saut CR LF",
         QStringLiteral("ab\r\ncd"),
         false,
         {{"ab", 40, 4}, {"cd", 10, 4 + Ligne}},
         2 * Car,
         Ligne},
        {"saut final et fin de ligne", QStringLiteral("ab\n"), true, {{"ab", 40, 4}}, 0, 2 * Ligne},
        {"rien avec fin de ligne", QString(), true, {}, 0, Ligne},
        {"deux sauts",
         QStringLiteral("a\n\nb"),
         false,
         {{"a", 40, 4}, {"b", 10, 4 + 2 * Ligne}},
         Car,
         2 * Ligne},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        // A new recorder for each case keeps the pen and the texts of one case out of the next.
        CibleEnregistrement c;
        c.setScaleMode(CibleDessin::Millimetres);
        c.setScaleLeft(-10);
        c.setScaleTop(-4);
        c.setCurrentX(30);
        c.setCurrentY(0);
        c.Print(k.texte, k.finDeLigne);
        const QList<TexteVu> vus = textesDe(c);
        // The sizes must agree before the loop indexes both lists. A failed ASSERT leaves the
        // whole test, so the cases after it are not run.
        ASSERT_EQ(vus.size(), k.attendus.size());
        for (qsizetype i = 0; i < vus.size(); ++i) {
            EXPECT_EQ(vus[i].texte, k.attendus[i].texte);
            EXPECT_NEAR(vus[i].x, k.attendus[i].x, 1e-9);
            EXPECT_NEAR(vus[i].y, k.attendus[i].y, 1e-9);
        }
        EXPECT_NEAR(c.CurrentX(), k.xFinal, 1e-9);
        EXPECT_NEAR(c.CurrentY(), k.yFinal, 1e-9);
    }
}

TEST(CibleDessin, LaHauteurDeLigneEstCelleDeLaPoliceEnVigueur)
{
    CibleEnregistrement c;
    c.setScaleMode(CibleDessin::Millimetres);
    // The line end moves down by the font in force when Print is called: 10 mm at 20 points. Going
    // back to 10 points does not change that move, so "x" starts at Y 10 and its own line end adds
    // 5 mm.
    c.setFontSize(20);
    c.Print();
    c.setFontSize(10);
    c.Print(QStringLiteral("x"));
    EXPECT_NEAR(textesDe(c).at(0).y, 10, 1e-9);
    EXPECT_NEAR(c.CurrentY(), 15, 1e-9);
}

TEST(CibleDessin, MesuresDansLUniteEnVigueur)
{
    CibleEnregistrement c;
    c.setScaleMode(CibleDessin::Millimetres);
    // The width of a text with breaks is that of its longest line, here "abcdef" at 6 * 2.5 = 15
    // mm, and the height counts the lines, 3 * 5 = 15 mm. An empty text still counts as one line.
    EXPECT_NEAR(c.TextWidth(QStringLiteral("abc\nabcdef\nab")), 6 * Car, 1e-9);
    EXPECT_NEAR(c.TextHeight(QStringLiteral("abc\nabcdef\nab")), 3 * Ligne, 1e-9);
    EXPECT_NEAR(c.TextHeight(QString()), Ligne, 1e-9);
    EXPECT_NEAR(c.ScaleHeight(), 297, 1e-9);
    // The same measures must follow the unit: four characters are 10 mm, about 567 twips, and the
    // 297 mm height is about 16838 twips.
    c.setScaleMode(CibleDessin::Twips);
    EXPECT_NEAR(c.TextWidth(QStringLiteral("abcd")), 10 / MmParTwip, 1e-6);
    EXPECT_NEAR(c.ScaleHeight(), 297 / MmParTwip, 1e-6);
    // Measuring draws nothing and leaves the pen.
    EXPECT_TRUE(c.textes().isEmpty());
    EXPECT_EQ(c.CurrentX(), 0);
}

TEST(CibleDessin, EncrePoliceEtNombres)
{
    CibleEnregistrement c;
    c.setScaleMode(CibleDessin::Millimetres);
    // Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB order.
    // 0x400000 is therefore blue 0x40 = 64 with no red or green.
    c.setForeColor(0x400000); // &H00400000: dark blue
    c.setFontName(QStringLiteral("Times New Roman"));
    c.setFontSize(12.5);
    c.setFontBold(true);
    c.setFontItalic(true);
    c.setFontUnderline(true);
    // Turning bold off after the other styles were set must leave italic and underline on, as the
    // expected font shows.
    c.setFontBold(false);
    c.Print(QStringLiteral("x"), false);
    // A number that is not negative gets a space in the place of the minus sign, and both kinds
    // get a space after: 7 prints " 7 " and -3 prints "-3 ".
    c.PrintNombre(7, false);
    c.PrintNombre(-3, false);

    const QList<OperationDessin> t = c.textes();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].couleur, QColor(0, 0, 64));
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping and
    // would split the macro's arguments at the commas inside them.
    EXPECT_EQ(t[0].police, (PoliceDessin{QStringLiteral("Times New Roman"), 12.5, false, true, true}));
    EXPECT_EQ(t[1].texte, QStringLiteral(" 7 "));
    EXPECT_EQ(t[2].texte, QStringLiteral("-3 "));
    EXPECT_EQ(CibleDessin::couleurDe(CibleDessin::rgb(1, 2, 3)), QColor(1, 2, 3));
}

TEST(CibleDessin, LignesBoitesImagesEtEffacement)
{
    // The second argument is the thickness in millimetres of one unit of DrawWidth, so a width of
    // 3 is recorded as 3 * 0.5 = 1.5 mm.
    CibleEnregistrement c(QSizeF(210, 297), 0.5);
    c.setScaleMode(CibleDessin::Millimetres);
    c.setScaleLeft(-10);
    c.setForeColor(CibleDessin::rgb(255, 0, 0));
    c.setDrawWidth(3);
    c.Line(0, 0, 20, 0);
    // The pen stands at the line's end.
    EXPECT_NEAR(c.CurrentX(), 20, 1e-9);
    // The corners are given in reverse, from (5, 6) to (1, 2), and the recorded rectangle is put
    // in order: left 1 + 10 = 11, top 2, size 4 by 4. The colour passed here wins over the red
    // ForeColor.
    c.Line(5, 6, 1, 2, CibleDessin::rgb(0, 255, 0), CibleDessin::Trace::BoitePleine);
    // Line has moved the pen, so it is put at a known X before checking that PaintPicture leaves
    // it alone.
    c.setCurrentX(50);
    QImage logo(4, 2, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    EXPECT_TRUE(c.PaintPicture(logo, 3, 4, 40, 20));
    // An empty image is refused with false and records nothing, which is why three operations are
    // expected below and not four.
    EXPECT_FALSE(c.PaintPicture(QImage(), 3, 4, 40, 20));
    // Painting a picture leaves the pen.
    EXPECT_NEAR(c.CurrentX(), 50, 1e-9);

    const QList<OperationDessin>& ops = c.operations();
    ASSERT_EQ(ops.size(), 3);
    EXPECT_EQ(ops[0].genre, OperationDessin::Ligne);
    EXPECT_EQ(ops[0].debut, QPointF(10, 0));
    EXPECT_EQ(ops[0].fin, QPointF(30, 0));
    EXPECT_NEAR(ops[0].epaisseurMm, 1.5, 1e-9);
    EXPECT_EQ(ops[0].couleur, QColor(255, 0, 0));
    EXPECT_EQ(ops[1].genre, OperationDessin::Rectangle);
    EXPECT_TRUE(ops[1].plein);
    EXPECT_EQ(ops[1].rectangle, QRectF(11, 2, 4, 4));
    EXPECT_EQ(ops[1].couleur, QColor(0, 255, 0));
    EXPECT_EQ(ops[2].genre, OperationDessin::Image);
    EXPECT_EQ(ops[2].rectangle, QRectF(13, 4, 40, 20));

    // Clearing drops the three recorded operations and leaves a single erase in their place,
    // besides putting the pen back at 0, 0.
    c.Cls();
    EXPECT_EQ(c.CurrentX(), 0);
    EXPECT_EQ(c.CurrentY(), 0);
    ASSERT_EQ(c.operations().size(), 1);
    EXPECT_EQ(c.operations()[0].genre, OperationDessin::Effacement);
}

// --- The printer job ---

namespace {

// Stands in for a printer: it keeps the pages it is handed and can be told to refuse them. The job
// reads its device name and sheet height from here, which is why ScaleHeight is 287 in the test
// below.
class SortieEssai : public TravailImpression::Sortie
{
public:
    QString nomPeripherique() const override { return QStringLiteral("Essai"); }
    QSizeF zoneImprimableMm() const override { return QSizeF(200, 287); }
    // Receives the whole document in one call, one list of operations per page. The count and the
    // pages are stored even on a refusal, and the message is written only when the caller passed
    // somewhere to put it.
    bool imprime(const QList<QList<OperationDessin>>& p, QString* erreur) override
    {
        ++envois;
        pages = p;
        if (refuse && erreur)
            *erreur = QStringLiteral("refusé");
        return !refuse;
    }
    int envois = 0;
    bool refuse = false;
    QList<QList<OperationDessin>> pages;
};

// Drops whatever is not text, so a page can be compared by its words alone.
QStringList textesDePage(const QList<OperationDessin>& page)
{
    QStringList t;
    for (const OperationDessin& op : page)
        if (op.genre == OperationDessin::Texte)
            t << op.texte;
    return t;
}

} // namespace

TEST(TravailImpression, LeTravailNePartQuALaFinDuDocument)
{
    // The output is declared before the job that uses it, so it is destroyed after it.
    SortieEssai sortie;
    TravailImpression p(sortie);
    EXPECT_TRUE(p.estImprimante());
    EXPECT_FALSE(p.estFenetrePrincipale());
    EXPECT_EQ(p.DeviceName(), QStringLiteral("Essai"));
    p.setScaleMode(CibleDessin::Millimetres);
    EXPECT_NEAR(p.ScaleHeight(), 287, 1e-9);

    // Nothing open: ending sends nothing.
    EXPECT_TRUE(p.EndDoc());
    EXPECT_EQ(sortie.envois, 0);

    // A line end opens the document.
    p.Print();
    EXPECT_TRUE(p.documentOuvert());
    p.Print(QStringLiteral("abandonné"));
    p.NewPage();
    // Drops the finished page as well as the current one. If either survived, the page count
    // checked after EndDoc would be more than two.
    p.KillDoc();
    EXPECT_FALSE(p.documentOuvert());

    p.Print(QStringLiteral("page 1"));
    // The line end of Print has already brought X back to 0, so the pen is moved away to make the
    // reset by NewPage visible.
    p.setCurrentX(50);
    p.NewPage();
    // A new page puts the pen at the sheet's corner.
    EXPECT_EQ(p.CurrentX(), 0);
    EXPECT_EQ(p.CurrentY(), 0);
    p.Print(QStringLiteral("page 2"));
    EXPECT_TRUE(p.EndDoc());
    // One sending for two pages: the pages travel together, and neither the empty EndDoc nor the
    // abandoned document reached the output.
    EXPECT_EQ(sortie.envois, 1);
    ASSERT_EQ(sortie.pages.size(), 2);
    EXPECT_EQ(textesDePage(sortie.pages[0]), QStringList{QStringLiteral("page 1")});
    EXPECT_EQ(textesDePage(sortie.pages[1]), QStringList{QStringLiteral("page 2")});
    EXPECT_FALSE(p.documentOuvert());
}

TEST(TravailImpression, UnRefusDeLImprimanteEstSignaleEtLeTravailAbandonne)
{
    SortieEssai sortie;
    sortie.refuse = true;
    TravailImpression p(sortie);
    p.Print(QStringLiteral("x"));
    QString erreur;
    // The output's own message comes back through the pointer. The document is closed in spite of
    // the refusal and "x" is not kept for another try, so the later job holds "y" alone.
    EXPECT_FALSE(p.EndDoc(&erreur));
    EXPECT_EQ(erreur, QStringLiteral("refusé"));
    EXPECT_FALSE(p.documentOuvert());
    // The next job starts afresh.
    sortie.refuse = false;
    p.Print(QStringLiteral("y"));
    EXPECT_TRUE(p.EndDoc());
    ASSERT_EQ(sortie.pages.size(), 1);
    EXPECT_EQ(textesDePage(sortie.pages[0]), QStringList{QStringLiteral("y")});
}

// --- Fonts ---

TEST(Polices, SubstitutionsDesPolicesNommeesParLesReglages)
{
    // The pairs cover a match that ignores letter case, a family that is kept as it is (DejaVu
    // Serif), and the fallback to Liberation Sans for an unknown or an empty name.
    const QList<std::pair<QString, QString>> cas = {
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ARIAL"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("Perpetua"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("Police Inexistante"), QStringLiteral("Liberation Sans")},
        {QString(), QStringLiteral("Liberation Sans")},
    };
    for (const auto& [nom, famille] : cas) {
        SCOPED_TRACE(nom.toStdString());
        EXPECT_EQ(Polices::famille(nom), famille);
        // The font object must go through the same substitution as the plain name, or measures and
        // drawing could use different families.
        EXPECT_EQ(Polices::police(PoliceDessin{nom, 10}).family(), famille);
    }
}

TEST(Polices, LesMesuresSuiventLaTailleSansArrondiAuPixel)
{
    // Unhinted metrics grow with the size: twice the points, twice the width.
    const PoliceDessin p10{QStringLiteral("Arial"), 10};
    const PoliceDessin p20{QStringLiteral("Arial"), 20};
    const QString texte = QStringLiteral("Docteur Jean Dupont");
    // The tolerance is far below one pixel, about 0.26 mm at 96 dots per inch, so widths rounded
    // to whole pixels would be likely to show here.
    EXPECT_NEAR(Polices::largeurMm(p20, texte), 2 * Polices::largeurMm(p10, texte), 0.01);
    // A line of 10 points is a little more than 10 / 72 inch.
    EXPECT_GT(Polices::hauteurLigneMm(p10), 3.5);
    // 10 / 72 inch is 3.53 mm, so the two bounds leave a little under 1 mm for the space between
    // lines.
    EXPECT_LT(Polices::hauteurLigneMm(p10), 4.5);
    // Pieces printed one after the other end where the whole text ends.
    EXPECT_NEAR(Polices::largeurMm(p10, QStringLiteral("Docteur ")) +
                    Polices::largeurMm(p10, QStringLiteral("Jean Dupont")),
                Polices::largeurMm(p10, texte), 1e-6);
}

// --- The picture box's image ---

TEST(CibleImage, LeTexteDessineFinitOuLaMesureLeDit)
{
    QWidget hote;
    hote.resize(400, 100);
    CibleImage c(&hote);
    c.setCouleurFond(Qt::white);
    // Setting the background colour repaints nothing by itself; clearing is what fills the picture
    // with it.
    c.Cls();
    c.setScaleMode(CibleDessin::Pixels);
    c.setFontName(QStringLiteral("Arial"));
    c.setFontSize(14);
    const QString texte = QStringLiteral("HHHHHHHHHH");
    c.setCurrentX(10);
    c.setCurrentY(10);
    c.Print(texte, false);
    // Without a line end the pen stays just after the text, so CurrentX is the start, 10, plus the
    // measured width, in pixels.
    const double finMesuree = c.CurrentX();

    const QImage image = c.image();
    // Both start values are outside what the scan can find. If no dark pixel turns up, droite
    // stays at -1 and the ASSERT below stops the test.
    int droite = -1;
    int haut = image.height();
    // Looks for the rightmost column and the topmost row of ink. The threshold of 128 leaves out
    // the pale pixels that smoothing puts along the edges.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                // This is the index of a column; its right edge is one more, hence the + 1 when it
                // is compared with the pen.
                droite = std::max(droite, x);
                haut = std::min(haut, y);
            }
    ASSERT_GE(droite, 0) << "rien n'a été dessiné";
    // "H" has a small side bearing: the ink stops just short of the advance.
    EXPECT_NEAR(droite + 1, finMesuree, 2.5);
    // The pen is the text's top: the glyphs start a little below it, never above.
    EXPECT_GE(haut, 10);
    EXPECT_LE(haut, 16);
}

TEST(CibleImage, GardeSonDessinQuandLeWidgetGrandit)
{
    QWidget hote;
    hote.resize(20, 10);
    CibleImage c(&hote, CibleImage::Identite::FenetrePrincipale);
    EXPECT_TRUE(c.estFenetrePrincipale());
    EXPECT_FALSE(c.estImprimante());
    c.setCouleurFond(Qt::black);
    c.Cls();
    c.setScaleMode(CibleDessin::Pixels);
    // Drawn while the picture is 20 pixels wide. After the growth column 19 must still be red and
    // column 20, which is new, must be black. Rows 1 and 3 show that the line is one pixel thick.
    c.Line(0, 2, 20, 2, CibleDessin::rgb(255, 0, 0));
    c.ajusteTaille(QSize(30, 12));
    EXPECT_NEAR(c.ScaleWidth(), 30, 1e-9);
    const QImage image = c.image();
    EXPECT_EQ(image.pixelColor(19, 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(20, 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 3), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(25, 11), QColor(Qt::black));
}

// Cleared, grown, shrunk and grown again before anything is drawn: the
// picture is the same whether it was made at once or only when first asked
// for, the old parts in the corner and the new ones in the colour of the
// moment.
TEST(CibleImage, LImageFaiteTardEstCelleFaiteTot)
{
    // Runs the same steps with or without an early image() call. The lambda returns the picture by
    // value, so it outlives the widget and the surface made inside.
    const auto scenario = [](bool faiteTot) {
        QWidget hote;
        hote.resize(20, 10);
        CibleImage c(&hote);
        if (faiteTot)
            c.image();
        c.setCouleurFond(Qt::red);
        c.ajusteTaille(QSize(30, 12));
        // No unit was set, so the width is in twips: at 96 dots per inch a pixel is 1440 / 96 = 15
        // twips, and 30 pixels make 450.
        EXPECT_NEAR(c.ScaleWidth(), 30 * 15, 1e-9);
        c.setCouleurFond(Qt::blue);
        // Shrinking to 10 by 5 loses what lies outside for good, the red strip included. Growing
        // again fills the new parts with blue, the colour in force by then.
        c.ajusteTaille(QSize(10, 5));
        c.ajusteTaille(QSize(40, 20));
        return c.image();
    };
    const QImage tard = scenario(false);
    EXPECT_EQ(tard, scenario(true));
    ASSERT_EQ(tard.size(), QSize(40, 20));
    // (5, 2) stayed inside at every size and keeps the first white. (15, 2) was white too, but the
    // shrink cut it off, so it comes back blue.
    EXPECT_EQ(tard.pixelColor(5, 2), QColor(Qt::white));
    EXPECT_EQ(tard.pixelColor(15, 2), QColor(Qt::blue));
    EXPECT_EQ(tard.pixelColor(35, 15), QColor(Qt::blue));
    EXPECT_EQ(tard.dotsPerMeterX(), qRound(96.0 / 0.0254));
}

// --- The printers ---

TEST(Imprimantes, ChoixParNomExactEtImprimantePdf)
{
    Imprimantes imprimantes;
    const QStringList noms = Imprimantes::noms();
    ASSERT_FALSE(noms.isEmpty());
    EXPECT_EQ(noms.count(QStringLiteral("PDF")), 1);
    // Chosen first so that the refusals below have a known current printer to leave in place.
    EXPECT_TRUE(imprimantes.choisit(QStringLiteral("PDF")));
    EXPECT_EQ(imprimantes.courante(), QStringLiteral("PDF"));
    // Same letter case only; an unknown name leaves the current printer.
    EXPECT_FALSE(imprimantes.choisit(QStringLiteral("pdf")));
    EXPECT_FALSE(imprimantes.choisit(QStringLiteral("Imprimante disparue")));
    EXPECT_EQ(imprimantes.courante(), QStringLiteral("PDF"));
}

TEST(Imprimantes, LeTravailPdfSeRelitPageParPage)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Reading the PDF back needs an outside program, so a machine without it skips the test
    // instead of failing it.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext absent";
    DossierTemporaire dossier;
    Imprimantes imprimantes;
    ASSERT_TRUE(imprimantes.choisit(QStringLiteral("PDF")));
    imprimantes.setFichierPdf(dossier.fichier(QStringLiteral("sortie/job.pdf")));
    TravailImpression p(imprimantes);
    p.setScaleMode(CibleDessin::Millimetres);
    EXPECT_NEAR(p.ScaleHeight(), 297, 1e-9);

    // An abandoned job writes nothing.
    p.Print(QStringLiteral("Brouillon"));
    p.KillDoc();
    EXPECT_FALSE(QFile::exists(imprimantes.dernierPdf()));

    // These put the frame's zero 20 mm right of and 30 mm below the corner without moving the pen.
    // The first text starts where the pen already stood, and its line end then brings X to the
    // frame's zero.
    p.setScaleLeft(-20);
    p.setScaleTop(-30);
    p.Print(QStringLiteral("Premiere page"));
    p.Print(QStringLiteral("Seconde ligne"));
    p.NewPage();
    p.Print(QStringLiteral("Deuxieme page"));
    QString erreur;
    ASSERT_TRUE(p.EndDoc(&erreur)) << erreur.toStdString();
    ASSERT_EQ(imprimantes.dernierPdf(), dossier.fichier(QStringLiteral("sortie/job.pdf")));

    QProcess lecture;
    // The final "-" sends the text to standard output, where a form feed closes each page.
    // Splitting on it can leave an empty piece after the last page, hence a check for at least two
    // pieces.
    lecture.start(pdftotext, {QStringLiteral("-layout"), imprimantes.dernierPdf(), QStringLiteral("-")});
    ASSERT_TRUE(lecture.waitForFinished(20000));
    const QStringList pages = QString::fromUtf8(lecture.readAllStandardOutput()).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Premiere page")));
    EXPECT_LT(pages[0].indexOf(QStringLiteral("Premiere page")),
              pages[0].indexOf(QStringLiteral("Seconde ligne")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Brouillon")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Deuxieme page")));
}

// Whatever holds the name the next PDF would take (a link to another file,
// a link to nothing, a folder, an earlier print), the job creates a new
// file under the next free name and never writes through a link.
TEST(Imprimantes, UnNomDejaPrisVaAuNomLibreSuivantSansPasserParUnLien)
{
    struct Cas
    {
        const char* nom;
        // Puts something at the full path nom before the job runs. It is called once for each name
        // the job could take.
        std::function<void(const DossierTemporaire&, const QString& nom)> occupe;
    };
    const QList<Cas> cas = {
        {"lien vers un fichier",
         [](const DossierTemporaire& d, const QString& nom) {
             // QFile::link takes the target first and the link's name second. ecrit returns the
             // path it wrote, which becomes the target.
             QFile::link(d.ecrit("victime/notes", "SECRET"), nom);
         }},
        {"lien pendant", [](const DossierTemporaire& d,
                            const QString& nom) { QFile::link(d.fichier("victime/notes"), nom); }},
        {"dossier", [](const DossierTemporaire&, const QString& nom) { QDir().mkpath(nom); }},
        {"impression précédente",
         [](const DossierTemporaire& d, const QString& nom) {
             // ecrit takes a path relative to the temporary folder while nom is absolute, so the
             // relative path is rebuilt from the file name.
             d.ecrit("pdf/" + QFileInfo(nom).fileName(), "%PDF ancien");
         }},
    };
    for (const bool nomDuJour : {false, true}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (nomDuJour ? ", nom daté" : ", nom donné"));
            // A new account for each case, so files and links left by one case cannot take names
            // in the next.
            CompteNeuf compte;
            const DossierTemporaire& d = compte.maison;
            QDir().mkpath(d.fichier("victime"));
            QDir().mkpath(d.fichier("pdf"));
            compte.env.pose(Imprimantes::VariableDossierPdf, d.fichier("pdf").toUtf8());
            Imprimantes imprimantes;
            ASSERT_TRUE(imprimantes.choisit(QStringLiteral("PDF")));
            QStringList pris;
            if (nomDuJour) {
                // The dated names of this second and the next ones.
                const QDateTime maintenant = QDateTime::currentDateTime();
                // The clock may move on between here and EndDoc, so the names of three seconds in
                // a row are taken. A job ending later than that would find its dated name free and
                // would not get the " (2)" suffix.
                for (int s = 0; s < 3; ++s)
                    pris << d.fichier("pdf/Ordonnance " +
                                      maintenant.addSecs(s).toString("yyyy-MM-dd HH.mm.ss") + ".pdf");
            } else {
                imprimantes.setFichierPdf(d.fichier("pdf/job.pdf"));
                pris << d.fichier("pdf/job.pdf");
            }
            for (const QString& nom : pris)
                c.occupe(d, nom);
            TravailImpression p(imprimantes);
            p.Print(QStringLiteral("Ordonnance"));
            QString erreur;
            ASSERT_TRUE(p.EndDoc(&erreur)) << erreur.toStdString();
            const QString ecrit = imprimantes.dernierPdf();
            EXPECT_FALSE(pris.contains(ecrit)) << ecrit.toStdString();
            // The number goes before the extension: with job.pdf taken, the job writes "job
            // (2).pdf".
            EXPECT_TRUE(ecrit.endsWith(" (2).pdf")) << ecrit.toStdString();
            // isFile follows links and would accept a link to a file, so isSymLink is needed as
            // well to show that a real file was created.
            EXPECT_TRUE(QFileInfo(ecrit).isFile() && !QFileInfo(ecrit).isSymLink());
            EXPECT_TRUE(DossierTemporaire::lit(ecrit).startsWith("%PDF-"));
            // What held the name is as it was.
            const QString victime = d.fichier("victime/notes");
            // The first kind of link has a target whose content must not change. In the other
            // cases no target was made, so finding one would mean that something was created
            // there.
            if (QString(c.nom) == "lien vers un fichier")
                EXPECT_EQ(DossierTemporaire::lit(victime), "SECRET");
            else
                EXPECT_FALSE(QFileInfo::exists(victime)) << "nothing created through the link";
            for (const QString& nom : pris) {
                if (QString(c.nom).startsWith("lien")) {
                    // The link itself must still be there: replacing it with the PDF would spare
                    // the target but destroy what held the name.
                    EXPECT_TRUE(QFileInfo(nom).isSymLink());
                } else if (QString(c.nom) == "impression précédente") {
                    EXPECT_EQ(DossierTemporaire::lit(nom), "%PDF ancien");
                }
            }
        }
    }
}

TEST(Imprimantes, UnFichierPdfImpossibleAEcrireEstUnEchec)
{
    DossierTemporaire dossier;
    // The folder of the file is a plain file: nothing can be written there.
    const QString bloque = dossier.ecrit(QStringLiteral("bloque"), "x");
    Imprimantes imprimantes;
    ASSERT_TRUE(imprimantes.choisit(QStringLiteral("PDF")));
    // A path below a plain file fails whatever rights the user has, so the test does not depend on
    // permissions.
    imprimantes.setFichierPdf(bloque + QStringLiteral("/job.pdf"));
    TravailImpression p(imprimantes);
    p.Print(QStringLiteral("x"));
    QString erreur;
    EXPECT_FALSE(p.EndDoc(&erreur));
    EXPECT_FALSE(erreur.isEmpty());
    // The path is recorded only for a job that succeeded, so callers can take an empty dernierPdf
    // as no file written.
    EXPECT_TRUE(imprimantes.dernierPdf().isEmpty());
}

// A PDF job goes to the folder the environment setting names, else to the
// user's documents folder; the file is told once complete, a failed job
// tells nothing.
TEST(Imprimantes, LeDossierDesPdfEtLAvisDuFichierEcrit)
{
    CompteNeuf compte;
    const DossierTemporaire& maison = compte.maison;
    VariablesTemporaires& env = compte.env;
    struct Cas
    {
        const char* nom;
        QByteArray variable;
        QString dossier;
    };
    // An empty variable gives the documents folder, a name with a space inside is kept whole, and
    // blanks around the name are removed.
    const QList<Cas> cas = {
        {"dossier des documents", QByteArray(), maison.fichier("Documents")},
        {"dossier nommé", maison.fichier("ordonnances pdf").toUtf8(), maison.fichier("ordonnances pdf")},
        {"dossier nommé, blancs autour", "  " + maison.fichier("autres").toUtf8() + " ",
         maison.fichier("autres")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The variable is set before the folder is asked for and before the job runs, since both
        // must see this case's value.
        env.pose(Imprimantes::VariableDossierPdf, c.variable);
        EXPECT_EQ(Imprimantes::dossierPdf(), c.dossier);
        Imprimantes imprimantes;
        ASSERT_TRUE(imprimantes.choisit(QStringLiteral("PDF")));
        QStringList avis;
        // The notice runs during EndDoc: the list already holds exactly one path when the call
        // returns, and that path is the one dernierPdf gives.
        imprimantes.setAvisPdf([&avis](const QString& fichier) { avis.append(fichier); });
        TravailImpression p(imprimantes);
        p.Print(QStringLiteral("x"));
        QString erreur;
        ASSERT_TRUE(p.EndDoc(&erreur)) << erreur.toStdString();
        ASSERT_EQ(avis.size(), 1);
        EXPECT_EQ(avis.first(), imprimantes.dernierPdf());
        EXPECT_EQ(QFileInfo(avis.first()).absolutePath(), c.dossier);
        EXPECT_TRUE(QFileInfo(avis.first()).fileName().startsWith(QStringLiteral("Ordonnance ")));
        EXPECT_TRUE(QFile::exists(avis.first()));
    }
    // A job that fails is not announced.
    const QString bloque = maison.ecrit(QStringLiteral("bloque"), "x");
    // The folder setting now names a plain file, so no PDF can be created in it and the job fails
    // without a chosen file name.
    env.pose(Imprimantes::VariableDossierPdf, bloque.toUtf8());
    Imprimantes imprimantes;
    ASSERT_TRUE(imprimantes.choisit(QStringLiteral("PDF")));
    int avis = 0;
    imprimantes.setAvisPdf([&avis](const QString&) { ++avis; });
    TravailImpression p(imprimantes);
    p.Print(QStringLiteral("x"));
    // Called without a place for the message: a failure must still come back as false, and the
    // count must stay at 0.
    EXPECT_FALSE(p.EndDoc());
    EXPECT_EQ(avis, 0);
}
