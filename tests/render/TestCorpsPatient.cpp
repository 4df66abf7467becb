/*
 * Checks the patient block that ImprimePatient draws, with its name, age, weight and date, by
 * reading back the texts and positions from a recording target. Bloc holds a Programme with a
 * fixed date and a complete patient; a test alters it, then calls dessine for paper or page. The
 * tests cover the place of each row, the fonts, and the age question put to a patient in mode 2.
 * What a drawing changes in the Programme stays in its Bloc, which lets the last test draw twice
 * and check what was remembered.
 */
#include "app/Programme.h"
#include "render/CalculeAge.h"
#include "render/ImprimePatient.h"
#include "tests/render/TestCorpsOutils.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/TextesAttendus.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fonts of 10 points (5 mm a line), today 15/03/2024, the default margins:
// top 4, block at 70 mm, left 100 mm.
struct Bloc
{
    // Must stay declared before p, which is built from it: members are initialised in declaration
    // order.
    DialoguesScriptes dialogues;
    Programme p{dialogues};
    CibleEnregistrement cible;

    Bloc()
    {
        // Bold but not underlined, so an underline on the name comes from Options.NomSouligne and
        // not from this font.
        p.PoliceTitre = {QStringLiteral("Arial"), 10, 1, 0, 0};
        p.PolicePosologie = {QStringLiteral("Arial"), 10, 0, 0, 0};
        // Fixes the clock, since the expected ages depend on it: born 02/11/1950, the patient is
        // still 73 on this day.
        p.Aujourdhui = [] { return QDate(2024, 3, 15); };
        p.PatientCourant.NomAffichePatient = QStringLiteral("M.  DUPONT  Jean");
        p.PatientCourant.NomSeulPatient = QStringLiteral("DUPONT  Jean");
        p.PatientCourant.NaissancePatient = QStringLiteral("02/11/1950");
        p.PatientCourant.PoidsPatient = QStringLiteral("80");
        p.PatientCourant.ModePatient = 1;
        p.DocumentCourant.DateOrdonnance = QStringLiteral("15/03/2024");
    }
    QStringList dessine(bool papier)
    {
        // The same target serves several drawings, and the result must hold the texts of the
        // latest one alone.
        cible.oublie();
        // The identity tells paper from page, so it is set before drawing: the name goes to Y = 70
        // + 4 = 74 on paper and 20 + 4 = 24 on the page.
        cible.setIdentite(papier ? CibleEnregistrement::Identite::Imprimante
                                 : CibleEnregistrement::Identite::Autre);
        ImprimePatient(p, cible);
        return textesVus(cible, false);
    }
};

struct CasBloc
{
    const char* nom;
    bool papier;
    // Runs after Bloc's constructor and overrides its values. The loop calls it without a test, so
    // a case with nothing to change still needs an empty lambda: calling an empty std::function
    // throws.
    std::function<void(Programme&)> prepare;
    QStringList attendus;
};

// The prescription date 15/03/2024 as the block prints it, in words with two blanks between the
// parts.
const char* const Date = "vendredi  15  mars  2024";

} // namespace

// The page places the block 50 mm higher than paper does, and a date moved to the top margin
// follows the same shift: 4 becomes -46.
TEST(ImprimePatient, LignesDuBlocEtLeursPlacesSurPapierEtSurLaPage)
{
    const QString age = QStringLiteral("né(e) le 02/11/1950   (73 ans)");
    const QString date = QString::fromUtf8(Date);
    // Rows are 5 mm apart: name 74, age 79, weight 84, a blank row, date 94. With no patient
    // chosen or a weight of 0, that row disappears and the rest moves up 5 mm; an age text that is
    // merely empty keeps its row.
    const CasBloc cas[] = {
        {"papier, aux marges enregistrées",
         true,
         [](Programme&) {},
         {"M.  DUPONT  Jean@100,74", age + "@100,79", "80 kg@100,84", date + "@100,94"}},
        {"page : le nom à 20 mm",
         false,
         [](Programme&) {},
         {"M.  DUPONT  Jean@100,24", age + "@100,29", "80 kg@100,34", date + "@100,44"}},
        {"sans civilité",
         true,
         [](Programme& p) { p.DocumentCourant.AfficherCivilite = false; },
         {"DUPONT  Jean@100,74", age + "@100,79", "80 kg@100,84", date + "@100,94"}},
        {"aucun patient choisi : pas de ligne d'âge",
         true,
         [](Programme& p) { p.PatientCourant.ModePatient = 0; },
         {"M.  DUPONT  Jean@100,74", "80 kg@100,79", date + "@100,89"}},
        {"poids 0 : la ligne blanche reste",
         true,
         [](Programme& p) { p.PatientCourant.PoidsPatient = QStringLiteral("0"); },
         {"M.  DUPONT  Jean@100,74", age + "@100,79", date + "@100,89"}},
        {"aucune option d'âge : ligne vide",
         true,
         [](Programme& p) {
             p.Options.AgeSurOrdo = 0;
             p.Options.NaissanceSurOrdo = 0;
         },
         {"M.  DUPONT  Jean@100,74", "80 kg@100,84", date + "@100,94"}},
        {"naissance en texte libre : imprimée malgré les options",
         true,
         [](Programme& p) {
             p.Options.AgeSurOrdo = 0;
             p.Options.NaissanceSurOrdo = 0;
             p.PatientCourant.NaissancePatient = QStringLiteral("vers 1950");
         },
         {"M.  DUPONT  Jean@100,74", "vers 1950@100,79", "80 kg@100,84", date + "@100,94"}},
        {"âge à sa place, papier",
         true,
         [](Programme& p) {
             // The age goes to 80 + 4 = 84 at X = 30. The weight follows on the next row, 89, but
             // back at the block's own left margin.
             p.Marges.MargeHauteNaissance = 80;
             p.Marges.MargeGaucheNaissance = 30;
         },
         {"M.  DUPONT  Jean@100,74", age + "@30,84", "80 kg@100,89", date + "@100,99"}},
        {"âge à sa place, page : même écart au nom",
         false,
         [](Programme& p) {
             // The page keeps the distance from the name: 80 - 70 = 10 mm below 24 gives 34.
             p.Marges.MargeHauteNaissance = 80;
             p.Marges.MargeGaucheNaissance = 30;
         },
         {"M.  DUPONT  Jean@100,24", age + "@30,34", "80 kg@100,39", date + "@100,49"}},
        {"date en haut à gauche, papier",
         true,
         [](Programme& p) { p.Marges.MargeGaucheDate = 12; },
         {"M.  DUPONT  Jean@100,74", age + "@100,79", "80 kg@100,84", date + "@12,4"}},
        {"date en haut à gauche, page : au-dessus du cadre",
         false,
         [](Programme& p) { p.Marges.MargeGaucheDate = 12; },
         {"M.  DUPONT  Jean@100,24", age + "@100,29", "80 kg@100,34", date + "@12,-46"}},
        {"date non imprimée",
         true,
         [](Programme& p) { p.Options.DateSurOrdo = 0; },
         {"M.  DUPONT  Jean@100,74", age + "@100,79", "80 kg@100,84"}},
        {"date qui n'est pas une date : telle que tapée",
         true,
         [](Programme& p) { p.DocumentCourant.DateOrdonnance = QStringLiteral("demain ..."); },
         {"M.  DUPONT  Jean@100,74", age + "@100,79", "80 kg@100,84", "demain ...@100,94"}},
    };
    for (const CasBloc& c : cas) {
        Bloc b;
        c.prepare(b.p);
        EXPECT_EQ(b.dessine(c.papier), c.attendus) << c.nom;
    }
}

TEST(ImprimePatient, NomEnPoliceDeTitreSoulignéSelonLOptionDateSansGras)
{
    Bloc b;
    b.dessine(true);
    const QList<OperationDessin> t = b.cible.textes();
    // Fatal on purpose, because first() and last() below need a list that is not empty.
    ASSERT_GE(t.size(), 4);
    EXPECT_TRUE(t.first().police.gras);
    EXPECT_TRUE(t.first().police.souligne);
    EXPECT_FALSE(t.last().police.gras);

    Bloc sans;
    sans.p.Options.NomSouligne = 0;
    sans.dessine(true);
    EXPECT_FALSE(sans.cible.textes().first().police.souligne);
}

namespace {

struct CasPassage
{
    const char* nom;
    const char* naissance;
    int ageSurOrdo;
    int naissanceSurOrdo;
    // Whether the age question is expected. It goes with an age line that would be empty, not with
    // a missing birth date: the fourth case has a birth date but no age option, and is still
    // asked.
    bool question;
    // An empty answer stands for a cancelled question.
    const char* reponse;
    const char* ligneAge; // "" for an empty age line
    // A typed date replaces the birth date, while free text leaves it as it was and is kept only
    // in AgeMemorise.
    const char* naissanceApres;
    const char* ageMemorise;
};

} // namespace

TEST(ImprimePatient, PatientDePassageInterrogeUneFoisSurSonAge)
{
    const CasPassage cas[] = {
        {"une date répondue devient la naissance", "", 1, 1, true, "12/05/1980",
         "né(e) le 12/05/1980   (43 ans)", "12/05/1980", "né(e) le 12/05/1980   (43 ans)"},
        {"un texte libre est imprimé tel quel", "", 1, 0, true, "environ 40 ans", "environ 40 ans", "",
         "environ 40 ans"},
        {"annulé : ligne vide", "", 1, 1, true, "", "", "", ""},
        {"sans option d'âge : demandé, rien d'imprimé", "02/11/1950", 0, 0, true, "45 ans", "", "02/11/1950",
         "45 ans"},
        {"naissance connue : pas de question", "02/11/1950", 1, 0, false, "", "73 ans", "02/11/1950",
         "73 ans"},
    };
    for (const CasPassage& c : cas) {
        Bloc b;
        // Mode 2 must become 3 after drawing whatever the answer, even a cancelled one, and the
        // second drawing then asks nothing.
        b.p.PatientCourant.ModePatient = 2;
        b.p.PatientCourant.NaissancePatient = QString::fromUtf8(c.naissance);
        // Without a weight row the date stands at 24 + 3 x 5 = 39.
        b.p.PatientCourant.PoidsPatient.clear();
        b.p.Options.AgeSurOrdo = static_cast<quint8>(c.ageSurOrdo);
        b.p.Options.NaissanceSurOrdo = static_cast<quint8>(c.naissanceSurOrdo);
        if (c.question)
            b.dialogues.attendSaisie(QString::fromUtf8(c.reponse))
                .titre(QStringLiteral("Age"))
                .texte(TextesAttendus::QuestionAge);

        // Drawn twice, as the page and then the paper would be: one question at most.
        for (int fois = 0; fois < 2; ++fois) {
            const QStringList vus = b.dessine(false);
            QStringList attendus{QStringLiteral("M.  DUPONT  Jean@100,24")};
            const QString ligne = QString::fromUtf8(c.ligneAge);
            // An empty age line gives no visible text, yet the date stays at 39 because the row is
            // still skipped.
            if (!ligne.isEmpty())
                attendus.append(ligne + QStringLiteral("@100,29"));
            attendus.append(QString::fromUtf8(Date) + QStringLiteral("@100,39"));
            EXPECT_EQ(vus, attendus) << c.nom << " passage " << fois;
        }
        b.dialogues.verifieTermine();
        EXPECT_EQ(b.p.PatientCourant.ModePatient, 3) << c.nom;
        EXPECT_EQ(b.p.PatientCourant.NaissancePatient, QString::fromUtf8(c.naissanceApres)) << c.nom;
        EXPECT_EQ(b.p.AgeMemorise, QString::fromUtf8(c.ageMemorise)) << c.nom;
    }
}
