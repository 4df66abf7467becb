/*
 * Runs ImprimePrescriptions against a recording target instead of a printer and compares what it
 * drew, text by text, with positions worked out by hand. Tests fill the current prescription
 * through ajoute, set options or margins, then draw; Corps holds one program and one target so
 * that a case starts from a clean state. The recorder's fixed metrics (a quarter of the font size
 * per character, half of it per row) make the positions exact. The journal line left in the
 * program by the drawing is checked too, up to reading it back through Journal. The last two tests
 * use FixtureEntete instead, because the page foot comes from stored header ranks.
 */
#include "app/Programme.h"
#include "catalogue/ItemPrescription.h"
#include "platform/FichierLignes.h"
#include "prescription/Journal.h"
#include "render/ImprimePrescriptions.h"
#include "tests/render/FixtureEntete.h"
#include "tests/render/TestCorpsOutils.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fonts of 10 points (2.5 mm a character, 5 mm a line); the default margins
// put the body at 20 mm from the left and, on the page, at 50 mm from the top.
void policesDeDix(Programme& p)
{
    // Title and posology share one size, so a row is 5 mm whichever of them is printed, and the
    // expected Y values are plain multiples. The fixed day matters as well: each journal line
    // opens with it, as 17/12/2025.
    p.PoliceTitre = {QStringLiteral("Arial"), 10, 0, 0, 0};
    p.PolicePosologie = {QStringLiteral("Arial"), 10, 0, 0, 0};
    p.Aujourdhui = [] { return QDate(2025, 12, 17); };
}

// Adds a prescription line both as a slot (text and posology) and as the list entry that refers to
// it; the drawing goes from the entry to the slot. Without a posology argument the slot holds an
// empty one, which still takes a row when drawn.
void ajoute(Programme& p, int zone, const QString& texte, const QString& posologie = QString())
{
    p.OrdonnanceEnCours.ajouteLigne(zone, {texte, posologie},
                                    ItemPrescription::compose(texte, ItemPrescription::EspacesAjout, "1"));
}

// The order of the members counts: the program is built from the dialogues, so these must be
// declared before it.
struct Corps
{
    DialoguesScriptes dialogues;
    Programme p{dialogues};
    CibleEnregistrement cible;

    Corps() { policesDeDix(p); }
    // Forgets the previous recording first, so that a test may draw several times and see just the
    // last result. The recording stays in the target afterwards for tests that look at rules,
    // boxes or fonts. It expects the drawing to succeed; a test of a refusal has to call
    // ImprimePrescriptions itself.
    QStringList dessine(bool styles = false)
    {
        cible.oublie();
        EXPECT_TRUE(ImprimePrescriptions(p, cible));
        return textesVus(cible, styles);
    }
    // Cuts at the first "@": "1- @20,50" gives "1- ", with its trailing blank. A text that itself
    // held an "@" would come back shortened.
    QStringList textesSeuls()
    {
        QStringList t;
        for (const QString& vu : dessine())
            t.append(vu.section(QLatin1Char('@'), 0, 0));
        return t;
    }
};

// The expected texts are in drawing order, each as text@x,y: number if there is one, title,
// posology.
struct CasTitre
{
    const char* titre;
    QStringList attendus;
};

} // namespace

// The centring width counts the marks and leaves out the number: "#X" is two characters, 5 mm, so
// it starts at 105 - 2.5 = 102.5, and its number pushes X to 110. In "#X# " the blank makes the
// second "#" an ordinary character: it is printed, the title is numbered, and four characters give
// 105 - 5 = 100. A title made of marks prints nothing but keeps its row (posology at 55), whereas
// an empty title takes none (posology at 50).
TEST(ImprimePrescriptions, MarquesDeTitreCentrageEtNumerotation)
{
    // Centred titles stand at 105 - width / 2 of the page; the posology
    // starts at the title's X; a final "#" takes no number.
    const CasTitre cas[] = {
        {"X", {"1- @20,50", "X@27.5,50", "p@20,55"}},
        {"#X", {"1- @102.5,50", "X@110,50", "p@102.5,55"}},
        {"X#", {"X@20,50", "p@20,55"}},
        {"#X#", {"X@101.25,50", "p@101.25,55"}},
        {"#", {"p@103.75,55"}},
        {"##", {"p@102.5,55"}},
        {"#X# ", {"1- @100,50", "X# @107.5,50", "p@100,55"}},
        {"", {"p@20,50"}},
    };
    // A new Corps per case, so that lines do not pile up from one title to the next.
    for (const CasTitre& c : cas) {
        Corps corps;
        corps.p.Options.MedicamentsNumerotes = 1;
        ajoute(corps.p, 1, QString::fromUtf8(c.titre), QStringLiteral("p"));
        EXPECT_EQ(corps.dessine(), c.attendus) << '"' << c.titre << '"';
    }
}

// "B#" neither shows nor uses up a number, so C is 2. The count runs on into zone 2, where D is 3
// and not 1.
TEST(ImprimePrescriptions, NumerotationSuiviePourLaZoneDeuxSeulementEnModeAld)
{
    Corps corps;
    corps.p.Options.MedicamentsNumerotes = 1;
    ajoute(corps.p, 1, QStringLiteral("A"));
    ajoute(corps.p, 1, QStringLiteral("B#"));
    ajoute(corps.p, 1, QStringLiteral("C"));
    ajoute(corps.p, 2, QStringLiteral("D"));

    corps.p.OrdonnanceEnCours.ChkALD = true;
    EXPECT_EQ(corps.textesSeuls(),
              QStringList(
                  {"Prescriptions relatives au traitement de l'affection de longue durée reconnue (liste ou "
                   "hors liste)",
                   "(AFFECTION EXONERANTE)", "1- ", "A", "B", "2- ", "C",
                   "Prescriptions SANS RAPPORT avec l'affection de longue durée", "(MALADIES INTERCURRENTES)",
                   "3- ", "D"}));

    // Same lines, ALD mode off: both heading blocks go, and zone 2 with them, although D is still
    // stored there.
    corps.p.OrdonnanceEnCours.ChkALD = false;
    EXPECT_EQ(corps.textesSeuls(), QStringList({"1- ", "A", "B", "2- ", "C"}));
}

// Moving entry 2 to the front turns A, B, C into C, A, B; removing entry 2 then drops B. The slots
// themselves are left as they were, so C is still found through the slot its entry refers to.
TEST(ImprimePrescriptions, LignesDansLOrdreDeLaListeParLeursEmplacements)
{
    Corps corps;
    ajoute(corps.p, 1, QStringLiteral("A"));
    ajoute(corps.p, 1, QStringLiteral("B"));
    ajoute(corps.p, 1, QStringLiteral("C"));
    // The list order is what is printed, whatever the slots' order.
    corps.p.OrdonnanceEnCours.LstChoix1.deplace(2, 0);
    corps.p.OrdonnanceEnCours.LstChoix1.retire(2);
    EXPECT_EQ(corps.textesSeuls(), QStringList({"C", "A"}));

    // An entry that refers to no slot of its zone stops the drawing.
    corps.p.OrdonnanceEnCours.LstChoix1.ajoute(QStringLiteral("  Z"), 7);
    corps.cible.oublie();
    // The lines before the bad entry have already been drawn and journalled when the drawing
    // stops, hence C and A in the journal line. The three stars in a row surround the empty
    // patient name and birth date.
    EXPECT_FALSE(ImprimePrescriptions(corps.p, corps.cible));
    EXPECT_EQ(corps.p.LigneJournal, QStringLiteral("17/12/2025***C*A"));
}

namespace {

// longueurLigne is in millimetres and replaces the margin setting; nom just labels a failure.
struct CasTitreLong
{
    const char* nom;
    QString titre;
    float longueurLigne;
    QStringList attendus;
};

// Words joined by single blanks, none at the ends: mots(2, "AB") is "AB AB". The length is the
// letters plus one less than the number of words.
QString mots(int nombre, const QString& mot)
{
    return QStringList(nombre, mot).join(QLatin1Char(' '));
}

// Whether two recorded texts share some of the page (their boxes at the
// recording's fixed metrics).
bool seChevauchent(const OperationDessin& a, const OperationDessin& b)
{
    const auto boite = [](const OperationDessin& op) {
        // At 10 points this gives 2.5 mm a character and 5 mm high, the figures used for the
        // expected positions.
        return QRectF(op.debut, QSizeF(op.texte.size() * op.police.taille * 0.25, op.police.taille * 0.5));
    };
    // QRectF does not count boxes that merely touch as intersecting, so rows exactly 5 mm apart
    // pass.
    return boite(a).intersects(boite(b));
}

} // namespace

// A row's room is the line length less the number: 40 mm leaves 32.5, 13 characters, so "AAAA
// BBBB" (9) fits and a third word (14) does not. Titles ending in "#" have no number and use the
// full 40 mm, 16 characters. The over-wide centred title is moved to the paper's edge but still
// ends by 20 + 170 = 190 mm: 15 words take 185 mm, a 16th would reach 197.5. The posology follows
// the title's X, here 0.
TEST(ImprimePrescriptions, TitreTropLongContinueSousLuiDansLaLongueurDeLigne)
{
    // 2.5 mm a character, 5 mm a row; the body's X 0 is 20 mm on the page.
    const CasTitreLong cas[] = {
        // After the number, 162.5 mm are left: 65 characters.
        {"juste la longueur : un rang",
         QString(65, QLatin1Char('A')),
         170,
         {"1- @20,50", QString(65, QLatin1Char('A')) + "@27.5,50", "p@20,55"}},
        {"un caractère de plus : coupé",
         QString(66, QLatin1Char('A')),
         170,
         {"1- @20,50", QString(65, QLatin1Char('A')) + "@27.5,50", "A@27.5,55", "p@20,60"}},
        {"aux blancs, les rangs sous le texte, après le numéro",
         "AAAA BBBB CCCC DDDD",
         40,
         {"1- @20,50", "AAAA BBBB@27.5,50", "CCCC DDDD@27.5,55", "p@20,60"}},
        {"un mot plus large que la ligne coupé à sa fin",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ#",
         40,
         {"ABCDEFGHIJKLMNOP@20,50", "QRSTUVWXYZ@20,55", "p@20,60"}},
        {"blancs de la coupure sautés, le mot long au rang suivant",
         "AB  ABCDEFGHIJKLMNOPQRST#",
         25,
         {"AB@20,50", "ABCDEFGHIJ@20,55", "KLMNOPQRST@20,60", "p@20,65"}},
        // 252.5 mm: centred it would start 21.25 mm left of the paper.
        {"centré plus large que la page : au bord du papier",
         "#" + mots(20, "ABCD") + "#",
         170,
         {mots(15, "ABCD") + "@0,50", mots(5, "ABCD") + "@0,55", "p@0,60"}},
        {"ligne sans place : un mot par rang", "AB CD#", 0, {"AB@20,50", "CD@20,55", "p@20,65"}},
    };
    // Numbering is on for each case; it is the final "#" that takes the number away, and so widens
    // the first row.
    for (const CasTitreLong& c : cas) {
        Corps corps;
        corps.p.Options.MedicamentsNumerotes = 1;
        corps.p.Marges.LongueurLigne = c.longueurLigne;
        ajoute(corps.p, 1, c.titre, QStringLiteral("p"));
        EXPECT_EQ(corps.dessine(), c.attendus) << c.nom;
        // The journal keeps the title whole, as one field.
        EXPECT_TRUE(
            corps.p.LigneJournal.endsWith(QLatin1Char('*') + QString(c.titre).remove(QLatin1Char(' '))))
            << c.nom;
    }
}

// Draws the same prescription twice, once with a one-row title and once with a three-row one, and
// compares the two recordings. This checks the shift without fixing the position of each later
// element.
TEST(ImprimePrescriptions, CeQuiSuitUnTitreReplieDescendDAutantSansRienChevaucher)
{
    // Two zones: a title of three rows and its two-row posology, then a
    // short line, the second heading block and its line; the drug count.
    const QString court = QStringLiteral("COURT");
    const QString titreLong = mots(24, QStringLiteral("ABCDEF"));
    // Only the first title varies between two calls; anything else that differed would break the
    // comparison further down. The full list of operations is returned, since rules and the count
    // box matter here as well as texts.
    const auto dessine = [&](const QString& premier) {
        Corps corps;
        corps.p.Options.MedicamentsNumerotes = 1;
        corps.p.Options.TotalMedicaments = 1;
        corps.p.Options.SautsEntrePrescriptions = 1;
        corps.p.OrdonnanceEnCours.ChkALD = true;
        corps.p.OrdonnanceEnCours.NbMedZone1 = 2;
        corps.p.OrdonnanceEnCours.NbMedZone2 = 1;
        ajoute(corps.p, 1, premier, mots(20, QStringLiteral("matin")));
        ajoute(corps.p, 1, QStringLiteral("SUIVANT"), QStringLiteral("soir"));
        ajoute(corps.p, 2, QStringLiteral("AUTRE"), QStringLiteral("midi"));
        corps.dessine();
        return corps.cible.operations();
    };
    const QList<OperationDessin> reference = dessine(court);
    const QList<OperationDessin> replie = dessine(titreLong);

    // 167 mm hold 24 words of 6 letters by 9 and 9; the rest goes below.
    QStringList rangs;
    for (const OperationDessin& op : replie)
        if (op.texte.startsWith(QStringLiteral("ABCDEF")))
            rangs.append(decrit(op, false));
    // Nine words are 62 characters, 155 mm; a tenth would make 69 characters, 172.5 mm. The first
    // row is at 77 because the ALD heading block stands above it, and the later rows keep the X
    // after the number.
    EXPECT_EQ(rangs, QStringList({mots(9, "ABCDEF") + "@27.5,77", mots(9, "ABCDEF") + "@27.5,82",
                                  mots(6, "ABCDEF") + "@27.5,87"}));

    // Everything after the title, rules included, comes two rows lower;
    // the count stays at the foot of the page.
    ASSERT_EQ(replie.size(), reference.size() + 2);
    // Keeps what must move with the title. The count at the foot is left out by its three parts:
    // the box, the text starting with "Nombre" and the total, 2 + 1 = 3. The number of the third
    // drug is "3- ", which trims to "3-", so it is kept and compared.
    const auto apresLeTitre = [](const QList<OperationDessin>& ops, qsizetype depuis) {
        QList<OperationDessin> suite;
        for (qsizetype i = depuis; i < ops.size(); ++i)
            if (ops.at(i).genre != OperationDessin::Rectangle &&
                !ops.at(i).texte.startsWith(QStringLiteral("Nombre")) &&
                ops.at(i).texte.trimmed() != QStringLiteral("3"))
                suite.append(ops.at(i));
        return suite;
    };
    qsizetype i = 0;
    // Finds the short title in the reference. Its index also serves for the other recording, since
    // both draw the same operations up to that title.
    while (i < reference.size() && reference.at(i).texte != court)
        ++i;
    ASSERT_LT(i, reference.size());
    const QList<OperationDessin> suiteReference = apresLeTitre(reference, i + 1);
    // Three operations are skipped instead of one, because the folded title was recorded as three
    // texts.
    const QList<OperationDessin> suiteRepliee = apresLeTitre(replie, i + 3);
    // Must stop the test on a mismatch: the loop below reads both lists with one index.
    ASSERT_EQ(suiteRepliee.size(), suiteReference.size());
    for (qsizetype k = 0; k < suiteReference.size(); ++k) {
        EXPECT_EQ(suiteRepliee.at(k).texte, suiteReference.at(k).texte);
        EXPECT_DOUBLE_EQ(suiteRepliee.at(k).debut.y(), suiteReference.at(k).debut.y() + 10)
            << suiteReference.at(k).texte.toStdString();
    }

    // No two texts share any of the page, and no rule crosses a text.
    QList<OperationDessin> textes;
    QList<double> regles;
    for (const OperationDessin& op : replie) {
        if (op.genre == OperationDessin::Texte && !op.texte.trimmed().isEmpty())
            textes.append(op);
        else if (op.genre == OperationDessin::Ligne)
            regles.append(op.debut.y());
    }
    // Pairs with b above a, so that each couple is tested once and no text is compared with
    // itself. The rule test is strict on both sides: a rule lying exactly on the top or bottom
    // edge of a text is accepted.
    for (qsizetype a = 0; a < textes.size(); ++a) {
        for (qsizetype b = a + 1; b < textes.size(); ++b)
            EXPECT_FALSE(seChevauchent(textes.at(a), textes.at(b)))
                << decrit(textes.at(a)).toStdString() << " / " << decrit(textes.at(b)).toStdString();
        for (double y : regles)
            EXPECT_FALSE(y > textes.at(a).debut.y() &&
                         y < textes.at(a).debut.y() + textes.at(a).police.taille * 0.5)
                << decrit(textes.at(a)).toStdString() << " / règle " << y;
    }
}

namespace {

// sautsEntre is a number of gaps, and hauteurSaut, in millimetres, is the height of one when
// personnalise is 1. Otherwise a gap is a 5 mm row, whatever hauteurSaut holds.
struct CasSauts
{
    const char* nom;
    int sautTitre;
    int sautsEntre;
    int personnalise;
    float hauteurSaut;
    const char* posologieA;
    QStringList attendus;
};

} // namespace

// With two gaps after a posology that ends at 60, B starts at 60 + 2 x 5 = 70, or at 60 + 2 x 3 =
// 66 with custom gaps of 3 mm. A custom height of 0 is obeyed, not taken as unset: B is at 60. The
// gap after the title applies to each line, so it also separates B from pb.
TEST(ImprimePrescriptions, SautsEntreTitrePosologieEtPrescriptions)
{
    const CasSauts cas[] = {
        {"aucun saut", 0, 0, 0, 0, "pa", {"A@20,50", "pa@20,55", "B@20,60", "pb@20,65"}},
        {"saut après le titre", 1, 0, 0, 0, "pa", {"A@20,50", "pa@20,60", "B@20,65", "pb@20,75"}},
        {"deux lignes entre prescriptions", 0, 2, 0, 0, "pa", {"A@20,50", "pa@20,55", "B@20,70", "pb@20,75"}},
        {"sauts personnalisés de 3 mm", 0, 2, 1, 3, "pa", {"A@20,50", "pa@20,55", "B@20,66", "pb@20,71"}},
        {"sauts personnalisés de 0 mm", 0, 2, 1, 0, "pa", {"A@20,50", "pa@20,55", "B@20,60", "pb@20,65"}},
        {"posologie vide : ligne vide sous le titre", 0, 0, 0, 0, "", {"A@20,50", "B@20,60", "pb@20,65"}},
    };
    for (const CasSauts& c : cas) {
        Corps corps;
        corps.p.Options.SautTitrePosologie = static_cast<quint8>(c.sautTitre);
        corps.p.Options.SautsEntrePrescriptions = static_cast<quint8>(c.sautsEntre);
        corps.p.Options.SautPersonnalise = static_cast<quint8>(c.personnalise);
        corps.p.Marges.HauteurSaut = c.hauteurSaut;
        ajoute(corps.p, 1, QStringLiteral("A"), QString::fromUtf8(c.posologieA));
        ajoute(corps.p, 1, QStringLiteral("B"), QStringLiteral("pb"));
        EXPECT_EQ(corps.dessine(), c.attendus) << c.nom;
    }
}

TEST(ImprimePrescriptions, BlocsAldEnCoordonneesDePageEtLaZoneDeuxVideJusteDessous)
{
    Corps corps;
    corps.p.OrdonnanceEnCours.ChkALD = true;
    ajoute(corps.p, 1, QStringLiteral("A"));
    corps.dessine();

    // The expected Y values add up as follows: 50 + 4 lines of 4.5 = 68; the zone starts at 77;
    // its title, empty posology and two gaps lead to 97; 5 for the line end and 4.5 for the gap
    // give 106.5; four more lines give 124.5.
    QList<double> regles;
    for (const OperationDessin& op : corps.cible.operations())
        if (op.genre == OperationDessin::Ligne) {
            // Rules run from 10 to 200 on the page, outside the body, whose X 0 is at 20.
            EXPECT_DOUBLE_EQ(op.debut.x(), 10);
            EXPECT_DOUBLE_EQ(op.fin.x(), 200);
            regles.append(op.debut.y());
        }
    // Arial 9 lines are 4.5 mm: rule, two headings, an empty line, rule, gap;
    // the zone (title, empty posology line, two gaps); a line end, then the
    // second block opens with its gap.
    EXPECT_EQ(regles, QList<double>({50, 68, 106.5, 124.5}));

    const QList<OperationDessin> t = corps.cible.textes();
    // Guards the reads of the first three texts: the two headings, then the drug.
    ASSERT_GE(t.size(), 3);
    const QString titre = t.at(0).texte;
    // 2.25 mm is the width of a character at 9 points; the heading is centred on the page like a
    // "#" title.
    EXPECT_DOUBLE_EQ(t.at(0).debut.x(), 105 - titre.size() * 2.25 / 2);
    EXPECT_TRUE(t.at(0).police.gras);
    EXPECT_FALSE(t.at(1).police.gras);
    EXPECT_EQ(decrit(t.at(2), false), QStringLiteral("A@20,77"));
}

namespace {

// A default QRectF as boite means that no rectangle may be drawn.
struct CasCompte
{
    const char* nom;
    int formatA4;
    int total;
    int totalOption;
    QStringList attendus;
    QRectF boite;
};

} // namespace

// On A4 the label's 36 characters take 72 mm, from 116 to 188, where the number starts. The box
// opens after the number's leading blank, at 190, and closes at 188 + 3 x 2 + 1 = 195. On A5, " 12
// " is one character longer: 126 + 4 x 2 + 1 = 135. Y is 16 mm above the page's lower edge: 297 -
// 16 = 281, 210 - 16 = 194.
TEST(ImprimePrescriptions, CompteDesMedicamentsEncadreEnBasDePage)
{
    // Arial 8: 2 mm a character. The measured text leaves room for eight
    // characters of the number and ends 10 mm before the page's right edge;
    // the box closes 1 mm after the number's trailing blank.
    const CasCompte cas[] = {
        {"A4",
         1,
         3,
         1,
         {"Nombre de médicaments prescrits :   @116,281", " 3 @188,281"},
         QRectF(QPointF(190, 281), QPointF(195, 285))},
        {"A5",
         0,
         12,
         1,
         {"Nombre de médicaments prescrits :   @54,194", " 12 @126,194"},
         QRectF(QPointF(128, 194), QPointF(135, 198))},
        {"option éteinte", 1, 3, 0, {}, QRectF()},
        {"aucun médicament", 1, 0, 1, {}, QRectF()},
    };
    for (const CasCompte& c : cas) {
        Corps corps;
        corps.p.Options.FormatA4 = static_cast<quint8>(c.formatA4);
        corps.p.Options.TotalMedicaments = static_cast<quint8>(c.totalOption);
        // The total comes from the zone's counter, not from the lines drawn: no line is added here
        // and the count still appears.
        corps.p.OrdonnanceEnCours.NbMedZone1 = c.total;
        EXPECT_EQ(corps.dessine(), c.attendus) << c.nom;
        QRectF boite;
        for (const OperationDessin& op : corps.cible.operations())
            if (op.genre == OperationDessin::Rectangle)
                boite = op.rectangle;
        // Without a rectangle in the recording, boite is still the default one, which is what the
        // two empty cases expect.
        EXPECT_EQ(boite, c.boite) << c.nom;
    }
}

// With no line drawn, the journal line stops after the birth date, without a final star. The
// patient's name keeps its double blank, while drug texts lose theirs.
TEST(ImprimePrescriptions, LigneJournalDesLignesDessinees)
{
    Corps corps;
    corps.p.PatientCourant.NomSeulPatient = QStringLiteral("XYZ  Abc");
    corps.p.PatientCourant.NaissancePatient = QStringLiteral("01/02/1950");
    corps.dessine();
    EXPECT_EQ(corps.p.LigneJournal, QStringLiteral("17/12/2025*XYZ  Abc*01/02/1950"));

    // The posology is not journalled. Titles are written with their "#" marks, and "##" gets its
    // field although it prints no title.
    ajoute(corps.p, 1, QStringLiteral("PARACETAMOL 500 mg gélule"), QStringLiteral("1 matin et soir"));
    ajoute(corps.p, 1, QStringLiteral("##"));
    ajoute(corps.p, 1, QStringLiteral("#A renouveler 2 fois#"));
    // Zone 2 is not printed outside ALD mode: not journalled either.
    ajoute(corps.p, 2, QStringLiteral("HORS ZONE"));
    corps.dessine();
    EXPECT_EQ(corps.p.LigneJournal,
              QStringLiteral("17/12/2025*XYZ  Abc*01/02/1950*PARACETAMOL500mggélule*##*#Arenouveler2fois#"));

    // One journal line is one line of the file, whatever the fields hold.
    corps.p.PatientCourant.NomSeulPatient = QStringLiteral("XYZ\r\nAbc");
    // Leaves only the patient fields to compare. The carriage return and the line feed each become
    // a blank, hence two blanks in the name.
    corps.p.OrdonnanceEnCours.videLignes();
    corps.dessine();
    EXPECT_EQ(corps.p.LigneJournal, QStringLiteral("17/12/2025*XYZ  Abc*01/02/1950"));
}

// "*" separates the journal's fields: one inside a name or a line text
// becomes a blank, so that the viewer reads the fields the print wrote.
TEST(ImprimePrescriptions, EtoileDansUnChampDevientUnBlancEtLeVisualiseurGardeSesChamps)
{
    DossierTemporaire dossier;
    const QString journal = dossier.fichier(QStringLiteral("Journal_Docteur A.log"));
    // Prints with a new program each time, then appends the journal line to the same file, so that
    // two calls give two entries.
    const auto imprime = [&](const QString& nom, const QStringList& lignes) {
        Corps corps;
        corps.p.PatientCourant.NomSeulPatient = nom;
        corps.p.PatientCourant.NaissancePatient = QStringLiteral("01/02/1950");
        for (const QString& l : lignes)
            ajoute(corps.p, 1, l);
        corps.dessine();
        QString erreur;
        EXPECT_TRUE(EcritLignes().texte(corps.p.LigneJournal).ajoute(journal, &erreur))
            << erreur.toStdString();
        return corps.p.LigneJournal;
    };
    // Blanks are removed from a line text before its star is replaced: "Free*text" keeps the blank
    // that stands for the star. The other order would give "Freetext".
    EXPECT_EQ(imprime(QStringLiteral("DUPONT*Jean"),
                      {QStringLiteral("Free*text"), QStringLiteral("PARACETAMOL 500 mg")}),
              QStringLiteral("17/12/2025*DUPONT Jean*01/02/1950*Free text*PARACETAMOL500mg"));
    // The returned line is not needed; this call is there to put a second entry in the file.
    imprime(QStringLiteral("MARTIN  Paul"), {QStringLiteral("IBUPROFENE 200 mg")});

    // lu has to outlive entrees, which is a reference into it.
    const std::optional<JournalLu> lu = Journal::lit(journal);
    ASSERT_TRUE(lu);
    const EntreesDuJournal& entrees = lu->EntreesJournal;
    ASSERT_EQ(entrees.size(), 2);
    const QString dupont = QStringLiteral("DUPONT Jean   (01/02/1950)");
    EXPECT_EQ(entrees.at(0).DateEntree, QStringLiteral("17/12/2025"));
    EXPECT_EQ(entrees.at(0).PatientEntree, dupont);
    // Each drug is a block of its own, with a line break before and after it, so two drugs are
    // separated by an empty line.
    EXPECT_EQ(Journal::medicaments(entrees, dupont, QStringLiteral(" 17/12/2025"), 0),
              QStringLiteral("\r\n  Free text\r\n\r\n  PARACETAMOL500mg\r\n"));
    EXPECT_EQ(entrees.at(1).PatientEntree, QStringLiteral("MARTIN  Paul   (01/02/1950)"));
    EXPECT_EQ(entrees.at(1).MedicamentsEntree, QStringLiteral("\r\n  IBUPROFENE200mg\r\n"));
}

namespace {

// prepare runs after the normal setup and before the ranks are written, so it can change the
// program, the ranks or the target. dessine says whether the foot is then expected.
struct CasPied
{
    const char* nom;
    std::function<void(FixtureEntete&, QList<RangEntete>&, CibleEnregistrement&)> prepare;
    bool dessine;
};

} // namespace

// Rank 21 is given a text of its own so that, once rank 22 is removed, drawing the last remaining
// rank by mistake would show.
TEST(ImprimePrescriptions, PiedDePageDuRang22SeulementQuandIlExiste)
{
    const CasPied cas[] = {
        {"rang 22 présent", [](FixtureEntete&, QList<RangEntete>&, CibleEnregistrement&) {}, true},
        {"sans rang 22 : rien, pas l'avant-dernier",
         [](FixtureEntete&, QList<RangEntete>& r, CibleEnregistrement&) { r.removeAt(22); }, false},
        {"sans base de travail",
         [](FixtureEntete& f, QList<RangEntete>&, CibleEnregistrement&) {
             f.programme.Chemins.RepBase.clear();
         },
         false},
        {"surface de 200 mm de haut",
         [](FixtureEntete&, QList<RangEntete>&, CibleEnregistrement& c) {
             // The foot's Y is 291, beyond the 200 mm of this surface.
             c = CibleEnregistrement(QSizeF(210, 200));
         },
         false},
    };
    for (const CasPied& c : cas) {
        FixtureEntete f;
        policesDeDix(f.programme);
        f.programme.CouleurEntete = CibleDessin::rgb(0, 0, 128);
        QList<RangEntete> rangs = FixtureEntete::rangsLibres();
        rangs[21].texte = QStringLiteral("Avant-dernier");
        rangs[22].texte = QStringLiteral("Pied de page*");
        // The body is in Arial, so this font name is what picks out the foot among the recorded
        // texts below.
        rangs[22].police = QStringLiteral("Times New Roman");
        rangs[22].taille = 12;
        rangs[22].italique = true;
        CibleEnregistrement cible;
        c.prepare(f, rangs, cible);
        f.ecrit(rangs);
        // The result is left unchecked: these cases are about the foot alone.
        ImprimePrescriptions(f.programme, cible);

        QStringList pieds;
        for (const OperationDessin& op : cible.textes())
            if (op.police.nom == QStringLiteral("Times New Roman") ||
                op.texte == QStringLiteral("Avant-dernier")) {
                pieds.append(decrit(op));
                EXPECT_EQ(op.couleur, QColor(0, 0, 128)) << c.nom;
                EXPECT_DOUBLE_EQ(op.police.taille, 12) << c.nom;
            }
        // Stored text, marks not read; X 0 of the body, Y page height - bottom margin.
        EXPECT_EQ(pieds, c.dessine ? QStringList({"Pied de page*@20,291+I"}) : QStringList()) << c.nom;
    }
}

// With EtatDocument at 1 the line A is neither drawn nor journalled, and the previous journal line
// must survive. The foot follows the target's own frame: a left scale of -30 puts X 0 at 30 mm.
// Its Y is still counted on the page: 210 - 6 = 204, with the same 6 mm as on A4 (297 - 6 = 291).
TEST(ImprimePrescriptions, CertificatMontreSeulementLePiedDansSonCadre)
{
    FixtureEntete f;
    policesDeDix(f.programme);
    QList<RangEntete> rangs = FixtureEntete::rangsLibres();
    rangs[22].texte = QStringLiteral("Pied");
    f.ecrit(rangs);
    ajoute(f.programme, 1, QStringLiteral("A"));
    f.programme.DocumentCourant.EtatDocument = 1;
    f.programme.LigneJournal = QStringLiteral("précédente");
    f.programme.Options.FormatA4 = 0;

    CibleEnregistrement cible;
    cible.setScaleMode(CibleDessin::Millimetres);
    cible.setScaleLeft(-30);
    cible.setScaleTop(-4);
    ImprimePrescriptions(f.programme, cible);
    EXPECT_EQ(textesVus(cible, false), QStringList({"Pied@30,204"}));
    EXPECT_EQ(f.programme.LigneJournal, QStringLiteral("précédente"));
    // The page height follows FormatA4 = 0 even though no prescription is drawn.
    EXPECT_FLOAT_EQ(f.programme.HauteurPage, 210);
}
