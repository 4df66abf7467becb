/*
 * Checks how a print journal's text becomes entries, how those entries are grouped into patient
 * and day lists, and how version texts are normalised. Text goes into EntreesDuJournal, or through
 * Journal::lit when it comes from a file, and the Journal functions then build lists that refer
 * back to entries by index. The main test recomputes those lists by brute force from the entries'
 * own texts and compares the two. The index carried by a list item is what leads from a chosen
 * patient and day back to the drugs of one print.
 */
#include "app/Version.h"
#include "prescription/Journal.h"
#include "tests/support/DossierTemporaire.h"

#include <QVersionNumber>

#include <algorithm>

#include <gtest/gtest.h>

// Stars separate the fields: date, name, birth date, then one drug per field. The patient text is
// the name, three spaces and the birth date in brackets; the brackets stay, empty, when the birth
// date is missing. A line with no star at all has no patient text.
TEST(Journal, ChampsDUneLigne)
{
    struct Cas
    {
        QString ligne;
        QString date, patient, medicaments;
    };
    // The number of stars matters, not only what lies between them. After the birth date, no star
    // means no drug, while one trailing star means one empty drug, shown as "\r\n  \r\n". A drug
    // field is wrapped in its own line breaks, so two neighbours are separated by a blank line.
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
        const EntreesDuJournal e(c.ligne);
        // ASSERT stops the test here when the count is wrong, so at(0) below is not reached on an
        // empty journal.
        ASSERT_EQ(e.size(), 1) << c.ligne.toStdString();
        EXPECT_EQ(e.at(0).DateEntree, c.date) << c.ligne.toStdString();
        EXPECT_EQ(e.at(0).PatientEntree, c.patient) << c.ligne.toStdString();
        EXPECT_EQ(e.at(0).MedicamentsEntree, c.medicaments) << c.ligne.toStdString();
    }
    // Empty and blank lines make no entry; positions count entries.
    const EntreesDuJournal e(QStringLiteral("\r\na\r\n  \r\nb\r\n"));
    // Four lines lie in the text, but only "a" and "b" count, so "b" has index 1 and not its line
    // position 3.
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e.at(1).DateEntree, QStringLiteral("b"));
    EXPECT_EQ(e.at(1).IndiceEntree, 1);
}

// Years of prints: more lines than 16-bit positions can count.
TEST(Journal, UnLongJournalSeLitEntier)
{
    DossierTemporaire dossier;
    QByteArray octets;
    // 40000 passes 32767, the largest signed 16-bit value. The running number makes the drug text
    // unique, so L39999 at the end shows that the last line was reached.
    for (int i = 0; i < 40000; ++i)
        octets += "17/12/2025*MARTIN  Paul*12/05/1960*L" + QByteArray::number(i) + "\r\n";
    const std::optional<JournalLu> lu =
        Journal::lit(dossier.ecrit(QStringLiteral("Journal_Docteur A.log"), octets));
    ASSERT_TRUE(lu.has_value());
    ASSERT_EQ(lu->EntreesJournal.size(), 40000);
    EXPECT_EQ(lu->EntreesJournal.last().IndiceEntree, 39999);
    EXPECT_EQ(lu->EntreesJournal.last().MedicamentsEntree, QStringLiteral("\r\n  L39999\r\n"));
    // The lookup takes the patient text, the day as the lists show it, with a leading space, and
    // the entry index.
    EXPECT_EQ(Journal::medicaments(lu->EntreesJournal, QStringLiteral("MARTIN  Paul   (12/05/1960)"),
                                   QStringLiteral(" 17/12/2025"), 39999),
              QStringLiteral("\r\n  L39999\r\n"));
}

namespace {

QStringList textesDe(const EntreesGroupees& items)
{
    QStringList t;
    for (qsizetype i = 0; i < items.nombre(); ++i)
        t << items.texte(i).toString();
    return t;
}

// Collects the entry indices behind a list. They are sorted so that display order does not affect
// the comparison, but duplicates are kept, so an entry listed twice would still show up as a
// difference.
QList<qint32> donneesDe(const EntreesGroupees& items)
{
    QList<qint32> d;
    for (const EntreesGroupees::Place& p : items.places)
        d << p.donnee;
    std::sort(d.begin(), d.end());
    return d;
}

} // namespace

// The lists the viewer shows, made from the fields where they lie, are those
// the entries' own texts give: each patient text once, in the lists' order,
// whatever fields make it; each patient's dates and each day's patients.
TEST(Journal, LesListesSontCellesDesTextesDesEntrees)
{
    // Lines ended by CR LF, CR alone or nothing; a lone LF inside a line.
    const QString ordinaire = QString::fromUtf8("03/01/2024*MARTIN  Paul*12/05/1960*A\r"
                                                "03/01/2024*martin  paul*12/05/1960*B\r\n"
                                                "03/01/2024*MARTIN  Paul*12/05/1960*C\r\n"
                                                // No birth date field, and an empty one: the same text.
                                                "04/01/2024*LEROY  Jean\r\n"
                                                "05/01/2024*LEROY  Jean*\r\n"
                                                "05/01/2024*LEROY  Jean**D\r\n"
                                                // A date alone, twice, and empty name fields; a line with a
                                                // lone LF in its name.
                                                "08/01/2024\r\n"
                                                "2024-01-09\r\n"
                                                "08/01/2024\r\n"
                                                "10/01/2024*\r\n"
                                                "10/01/2024**J\r\n"
                                                "09/01/2024*DU\nPONT  Éve*01/02/1990*H\r\n"
                                                "   \r\n"
                                                "\r\n"
                                                "03/01/2024*ÉLOISE  Zoé*01/01/2001*I");
    // Two pairs of fields that join into one text, and a third that begins it.
    const QString ambigu = ordinaire + QStringLiteral("\r\n"
                                                      "06/01/2024*A*x   (y*E\r\n"
                                                      "07/01/2024*A   (x*y*F\r\n"
                                                      "07/01/2024*A   (x*G\r\n");
    // The second text only appends three lines to the first, so indices 11 and 12 name the same
    // entries in both passes.
    for (const QString& texte : {ordinaire, ambigu}) {
        const EntreesDuJournal e(texte);
        ASSERT_EQ(e.size(), texte == ordinaire ? 13 : 16);
        EXPECT_EQ(e.at(11).PatientEntree, QString::fromUtf8("DU\nPONT  Éve   (01/02/1990)"));
        EXPECT_EQ(e.at(12).MedicamentsEntree, QStringLiteral("\r\n  I\r\n"));

        std::vector<ListeTriee::Entree> attendus;
        QStringList vus;
        QStringList dates;
        for (qsizetype i = 0; i < e.size(); ++i) {
            const EntreeJournal entree = e.at(i);
            EXPECT_EQ(entree.IndiceEntree, i);
            // The comparison is exact and case-sensitive: "MARTIN  Paul" and "martin  paul" are
            // two patients here.
            if (!vus.contains(entree.PatientEntree)) {
                vus << entree.PatientEntree;
                attendus.push_back({entree.PatientEntree, 0});
            }
            if (!dates.contains(entree.DateEntree))
                dates << entree.DateEntree;
        }
        ListeTriee::trie(attendus);
        QStringList patients;
        for (const ListeTriee::Entree& a : attendus)
            patients << a.texte;
        EXPECT_EQ(textesDe(Journal::patients(e)), patients);
        // Three lines give this text: no birth field, an empty one, and an empty one followed by a
        // drug. They must merge into one list item.
        EXPECT_EQ(patients.count(QStringLiteral("LEROY  Jean   ()")), 1);
        // A line with a date alone gives an empty patient text, whereas a star followed by an
        // empty name gives "   ()". The two are separate items.
        EXPECT_EQ(patients.count(QString()), 1);
        EXPECT_EQ(patients.count(QStringLiteral("   ()")), 1);
        // Name "A" with birth "x   (y", and name "A   (x" with birth "y", both join into this
        // text, so grouping must follow the joined text and not the separate fields.
        EXPECT_EQ(patients.count(QStringLiteral("A   (x   (y)")), texte == ordinaire ? 0 : 1);

        for (const QString& patient : patients) {
            QList<qint32> siens;
            for (qsizetype i = 0; i < e.size(); ++i)
                if (e.at(i).PatientEntree == patient)
                    siens << qint32(i);
            const EntreesGroupees sesDates = Journal::datesDuPatient(e, patient);
            EXPECT_EQ(donneesDe(sesDates), siens) << patient.toStdString();
            // k is the position in the displayed list, i the entry it stands for. "MARTIN  Paul"
            // has entries 0 and 2 on the same day, so only the index tells drug A from drug C.
            for (qsizetype k = 0; k < sesDates.nombre(); ++k) {
                const qint32 i = sesDates.places[size_t(k)].donnee;
                EXPECT_EQ(Journal::medicaments(e, patient, sesDates.texte(k).toString(), i),
                          e.at(i).MedicamentsEntree);
            }
        }
        const EntreesGroupees jours = Journal::dates(e);
        // Days are told apart by their text, not by their calendar value: "2024-01-09" and
        // "09/01/2024" count as two.
        EXPECT_EQ(jours.nombre(), dates.size());
        for (qsizetype k = 0; k < jours.nombre(); ++k) {
            const QString jour = jours.texte(k).toString();
            QList<qint32> duJour;
            // Day texts in the lists start with a space that DateEntree lacks, so it is added
            // before comparing.
            for (qsizetype i = 0; i < e.size(); ++i)
                if (QLatin1Char(' ') + e.at(i).DateEntree == jour)
                    duJour << qint32(i);
            // The day's list holds one item per entry, not per patient: 03/01/2024 gives 0, 1, 2
            // and 12, with "MARTIN  Paul" behind both 0 and 2.
            EXPECT_EQ(donneesDe(Journal::patientsDuJour(e, jour)), duJour) << jour.toStdString();
        }
        // Nothing for an entry of another patient or another day.
        EXPECT_TRUE(
            Journal::medicaments(e, QStringLiteral("MARTIN  Paul   ()"), QStringLiteral(" 03/01/2024"), 0)
                .isEmpty());
        // Index 0 exists and the patient matches, but the entry is dated 03/01/2024, so the index
        // alone is not enough to get the drugs.
        EXPECT_TRUE(Journal::medicaments(e, QStringLiteral("MARTIN  Paul   (12/05/1960)"),
                                         QStringLiteral(" 04/01/2024"), 0)
                        .isEmpty());
    }
}

TEST(Journal, NomDuMedecinEtFormeDesDates)
{
    // An empty name between "Journal_" and ".log" is still a result; without the underscore there
    // is no result at all, which the optional keeps distinct.
    const std::pair<QString, std::optional<QString>> noms[] = {
        {"Journal_Docteur XYZ.log", QStringLiteral("Docteur XYZ")},
        {"Journal_.log", QString()},
        {"Journal.log", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [nom, medecin] : noms)
        EXPECT_EQ(Journal::medecinDuFichier(nom), medecin) << nom.toStdString();

    // Both the shape and the calendar count: two digits, two digits and four digits with slashes
    // and no surrounding blanks, naming a real day. 29/02 therefore passes in 2024, a leap year,
    // and fails in 2023.
    const std::pair<QString, bool> dates[] = {
        {"17/12/2025", true},   {"29/02/2024", true},  {"29/02/2023", false}, {"31/04/2024", false},
        {"1/2/2025", false},    {"2025/12/17", false}, {"17-12-2025", false}, {" 17/12/2025", false},
        {"17/12/2025 ", false}, {"ab/cd/efgh", false}, {"", false},
    };
    for (const auto& [date, reguliere] : dates)
        EXPECT_EQ(Journal::dateReguliere(date), reguliere) << date.toStdString();
}

TEST(Version, TroisNombresSansZeroEnTete)
{
    // Parts are read as numbers, which turns "02" into 2 and "007" into 7. Missing parts become 0
    // and a fourth part is dropped.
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
    // QVersionNumber compares part by part as numbers; compared as plain text, "10.0.0" would sort
    // before "2.0.0".
    EXPECT_GE(QVersionNumber::fromString(texteVersion()), QVersionNumber(2, 0, 0))
        << texteVersion().toStdString();
}
