/*
 * Checks how a prescription journal is turned into entries, from a single starred line up to a
 * 40000-line file read from disk, and how the doctor's name and dates are taken from text. Most
 * tests walk a table of inputs and expected results, and put the input in the failure message so
 * the failing row can be found. The last two tests cover the version text, both its normalised
 * form and the lowest version the program may carry.
 */
#include "app/Version.h"
#include "prescription/Journal.h"
#include "tests/support/DossierTemporaire.h"

#include <QVersionNumber>

#include <gtest/gtest.h>

TEST(Journal, ChampsDUneLigne)
{
    struct Cas
    {
        QString ligne;
        QString date, patient, medicaments;
    };
    // Stars separate date, patient, birth date, then medicines. A patient without a birth date
    // still gets "   ()". Each field after the third star becomes "\r\n  X\r\n", even an empty
    // one, so a star ending the birth date gives "\r\n  \r\n".
    const Cas cas[] = {
        {"17/12/2025", "17/12/2025", "", ""},
        {"17/12/2025*MARTIN  Paul", "17/12/2025", "MARTIN  Paul   ()", ""},
        {"17/12/2025*MARTIN  Paul*", "17/12/2025", "MARTIN  Paul   ()", ""},
        {"17/12/2025*MARTIN  Paul*12/05/1960", "17/12/2025", "MARTIN  Paul   (12/05/1960)", ""},
        {"17/12/2025*MARTIN  Paul*12/05/1960*", "17/12/2025", "MARTIN  Paul   (12/05/1960)", "\r\n  \r\n"},
        {"*A  B*x*##*C", "", "A  B   (x)", "\r\n  ##\r\n\r\n  C\r\n"},
        {"01/02/2025*BERNARD  Luc*03/03/1990*A*B*C*D*E*F*G", "01/02/2025", "BERNARD  Luc   (03/03/1990)",
         "\r\n  A\r\n\r\n  B\r\n\r\n  C\r\n\r\n  D\r\n\r\n  E\r\n\r\n  F\r\n\r\n  G\r\n"},
    };
    for (const Cas& c : cas) {
        const QList<EntreeJournal> e = Journal::entrees({c.ligne});
        // Stops here on a wrong count, since e[0] below needs an entry.
        ASSERT_EQ(e.size(), 1) << c.ligne.toStdString();
        EXPECT_EQ(e[0].DateEntree, c.date) << c.ligne.toStdString();
        EXPECT_EQ(e[0].PatientEntree, c.patient) << c.ligne.toStdString();
        EXPECT_EQ(e[0].MedicamentsEntree, c.medicaments) << c.ligne.toStdString();
    }
    // Empty and blank lines make no entry; positions count entries.
    const QList<EntreeJournal> e = Journal::entrees({"", "a", "  ", "b", ""});
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[1].DateEntree, QStringLiteral("b"));
    EXPECT_EQ(e[1].IndiceEntree, 1);
}

// Years of prints: more lines than 16-bit positions can count.
TEST(Journal, UnLongJournalSeLitEntier)
{
    DossierTemporaire dossier;
    QByteArray octets;
    for (int i = 0; i < 40000; ++i)
        octets += "17/12/2025*MARTIN  Paul*12/05/1960*L" + QByteArray::number(i) + "\r\n";
    const std::optional<JournalLu> lu =
        Journal::lit(dossier.ecrit(QStringLiteral("Journal_Docteur A.log"), octets));
    ASSERT_TRUE(lu.has_value());
    ASSERT_EQ(lu->EntreesJournal.size(), 40000);
    EXPECT_EQ(lu->EntreesJournal.last().IndiceEntree, 39999);
    EXPECT_EQ(lu->EntreesJournal.last().MedicamentsEntree, QStringLiteral("\r\n  L39999\r\n"));
    // All lines share patient and date, so only position 39999, above the signed 16-bit limit of
    // 32767, singles out L39999. The date matches despite its leading blank.
    EXPECT_EQ(Journal::medicaments(lu->EntreesJournal, QStringLiteral("MARTIN  Paul   (12/05/1960)"),
                                   QStringLiteral(" 17/12/2025"), 39999),
              QStringLiteral("\r\n  L39999\r\n"));
}

TEST(Journal, NomDuMedecinEtFormeDesDates)
{
    // An empty name after "Journal_" is still a result, distinct from nullopt for a file name
    // without that prefix.
    const std::pair<QString, std::optional<QString>> noms[] = {
        {"Journal_Docteur XYZ.log", QStringLiteral("Docteur XYZ")},
        {"Journal_.log", QString()},
        {"Journal.log", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [nom, medecin] : noms)
        EXPECT_EQ(Journal::medecinDuFichier(nom), medecin) << nom.toStdString();

    // Regular means zero-padded dd/mm/yyyy with slashes, no blanks around it, and a day that
    // exists: 29 February passes in 2024, not in 2023.
    const std::pair<QString, bool> dates[] = {
        {"17/12/2025", true},   {"29/02/2024", true},  {"29/02/2023", false}, {"31/04/2024", false},
        {"1/2/2025", false},    {"2025/12/17", false}, {"17-12-2025", false}, {" 17/12/2025", false},
        {"17/12/2025 ", false}, {"ab/cd/efgh", false}, {"", false},
    };
    for (const auto& [date, reguliere] : dates)
        EXPECT_EQ(Journal::dateReguliere(date), reguliere) << date.toStdString();
    // With the year first, keys sorted as text fall in date order.
    EXPECT_EQ(Journal::cleDate(QStringLiteral("03/01/2024")), QStringLiteral("2024/01/03"));
    EXPECT_EQ(Journal::dateDeCle(QStringLiteral("2024/01/03")), QStringLiteral("03/01/2024"));
}

TEST(Version, TroisNombresSansZeroEnTete)
{
    // Leading zeros go, missing numbers become 0, and a fourth is dropped.
    const std::pair<QString, QString> cas[] = {{"1.0.0", "1.0.0"},
                                               {"2.10.3", "2.10.3"},
                                               {"1.02.007", "1.2.7"},
                                               {"4", "4.0.0"},
                                               {"5.1.2.9", "5.1.2"}};
    for (const auto& [version, texte] : cas)
        EXPECT_EQ(texteVersion(version), texte) << version.toStdString();
}

// Memorised prescriptions written before 2.0.0 hold old keys: the program
// that converts them is 2.0.0 or later.
TEST(Version, AuMoinsLaDeuxZeroZero)
{
    // Compared number by number, so 10.0.0 ranks above 2.0.0, which a text comparison would
    // reverse.
    EXPECT_GE(QVersionNumber::fromString(texteVersion()), QVersionNumber(2, 0, 0))
        << texteVersion().toStdString();
}
