/*
 * Checks the patient helpers in two groups. The first tests are tables of typed text and expected
 * results for names, titles, weights, telephones and list texts, and need no database. The later
 * ones build a BasePatients, which opens its own copy of Medoc.mdb, add patients and prescriptions
 * through it, call the function under test and read the tables back. A patient and the
 * prescriptions memorised for them are tied by displayed name and birth date, not by the record
 * key, so the deletion tests depend on those texts being written exactly.
 */
#include "platform/BaseDonnees.h"
#include "prescription/Patients.h"
#include "tests/support/DossierTemporaire.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it must stay in the global namespace
// beside QString. It makes a failed comparison show the text itself, in quotes so that leading and
// trailing blanks can be seen.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace Patients;

namespace {

// One name as typed in two boxes, as joined for storage, and as cut apart again. The texts are
// UTF-8 and must be read with fromUtf8 for the accents to survive.
struct CasNom
{
    const char* nom;
    const char* prenom;
    const char* stocke;
    const char* nomRelu;
    const char* prenomRelu;
};

} // namespace

// The stored name keeps the two blanks between surname and first name as its
// first two-blank separator, however the names were typed, so that
// "Modifier" cuts it back into the same two boxes.
TEST(NomPatient, LesBlancsSontReduitsEtLeNomSeRecoupeALIdentique)
{
    // Runs of blanks inside either part shrink to one and the ends are trimmed, which leaves the
    // separator as the only double blank: "DE   LA  FONTAINE" and "Jean" give "DE LA FONTAINE
    // Jean". If a double blank survived in the surname, the cut would fall too early.
    const CasNom cas[] = {
        {"DUPONT", "Jean", "DUPONT  Jean", "DUPONT", "Jean"},
        {"DE   LA  FONTAINE", "Jean", "DE LA FONTAINE  Jean", "DE LA FONTAINE", "Jean"},
        {"  MARTIN ", "Marie  Claire ", "MARTIN  Marie Claire", "MARTIN", "Marie Claire"},
        {"L'HÔPITAL-ÉMERY", "Zoé \"Zézette\"", "L'HÔPITAL-ÉMERY  Zoé \"Zézette\"", "L'HÔPITAL-ÉMERY",
         "Zoé \"Zézette\""},
    };
    for (const CasNom& c : cas) {
        const QString stocke = nomSeul(QString::fromUtf8(c.nom), QString::fromUtf8(c.prenom));
        EXPECT_EQ(stocke, QString::fromUtf8(c.stocke)) << c.nom;
        const auto [nom, prenom] = coupeNomSeul(stocke);
        EXPECT_EQ(nom, QString::fromUtf8(c.nomRelu)) << c.nom;
        EXPECT_EQ(prenom, QString::fromUtf8(c.prenomRelu)) << c.nom;
        // Joining the cut parts again must change nothing, so repeated edits cannot make a stored
        // name drift.
        EXPECT_EQ(nomSeul(nom, prenom), stocke) << c.nom;
    }
    // A long surname must come through the join and the cut at its full length.
    const QString long200 = QString(200, QLatin1Char('A'));
    EXPECT_EQ(coupeNomSeul(nomSeul(long200, QStringLiteral("Jo"))).first, long200);
    // Rows from older databases: no separator, or a third part.
    EXPECT_EQ(coupeNomSeul(QStringLiteral("SEUL")), std::make_pair(QStringLiteral("SEUL"), QString()));
    // The second part stops at the next double blank, so the third part "C" does not end up in the
    // first name.
    EXPECT_EQ(coupeNomSeul(QStringLiteral("A  B  C")).second, QStringLiteral("B"));
}

TEST(NomPatient, LaCiviliteVaEtRevientParSonOption)
{
    EXPECT_EQ(nomAffiche(QStringLiteral("Madame"), QStringLiteral("MARTIN  Claire")),
              QStringLiteral("Madame  MARTIN  Claire"));
    // Without a title no separator is put in front, so the displayed name equals the stored one.
    EXPECT_EQ(nomAffiche(QString(), QStringLiteral("MARTIN  Claire")), QStringLiteral("MARTIN  Claire"));
    for (int option = 0; option < 6; ++option)
        EXPECT_EQ(optionDeCivilite(civiliteDeOption(option)), option);
    // Option 5 stands for no title, and an unknown title falls back to it too. The trip from title
    // to option and back is therefore exact for the six options but loses a text such as
    // "Docteur".
    EXPECT_EQ(optionDeCivilite(QStringLiteral("Docteur")), 5);
    EXPECT_EQ(civiliteDeOption(5), QString());
}

// The stored weight uses a comma whichever mark was typed. A blank box is valid and gives "0", the
// value for an unknown weight, whereas a refused entry gives nullopt, so callers must tell the two
// apart. The whole text has to be a number: "72kg" fails on its tail, and "1e400" is beyond the
// range of a double.
TEST(SaisiePatient, PoidsLuAvecLaVirguleOuLePointEtRefuseSinon)
{
    const struct
    {
        const char* tape;
        std::optional<QString> stocke;
    } cas[] = {
        {"72,5", QStringLiteral("72,5")}, {"72.5", QStringLiteral("72,5")},
        {"", QStringLiteral("0")},        {"  ", QStringLiteral("0")},
        {"72", QStringLiteral("72")},     {"abc", std::nullopt},
        {"72kg", std::nullopt},           {"-3", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const auto& c : cas)
        EXPECT_EQ(poidsSaisi(QString::fromUtf8(c.tape)), c.stocke) << c.tape;
}

// The last eight digits are split into pairs and whatever precedes them stays together in front:
// "330612345678" gives "3306" and then four pairs. Nine digits gain a leading zero, so "612345678"
// starts with "06". One character that is not a digit, even a blank or a plus sign, leaves the
// text as typed.
TEST(SaisiePatient, SeulsLesTelephonesFaitsDeChiffresSontRegroupes)
{
    const struct
    {
        const char* tape;
        const char* ecrit;
    } cas[] = {
        {"0612345678", "06 12 34 56 78"},
        {"612345678", "06 12 34 56 78"},
        {"330612345678", "3306 12 34 56 78"},
        {"06.12.34.56.78", "06.12.34.56.78"},
        {"+33 6 12", "+33 6 12"},
        {"+33612345678", "+33612345678"},
        {"06 12 34 56 78", "06 12 34 56 78"},
        {"", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(telephoneRegroupe(QString::fromUtf8(c.tape)), QString::fromUtf8(c.ecrit)) << c.tape;
    EXPECT_EQ(premiereMajuscule(QStringLiteral("éloïse")), QStringLiteral("Éloïse"));
}

// A weight of "0" and an empty weight both count as unknown and are left out. The dash appears
// only when age and weight are both shown.
TEST(ListePatients, LAgeEtLePoidsDuPatientChoisi)
{
    const struct
    {
        const char* age;
        const char* poids;
        const char* texte;
    } cas[] = {
        {"73 ans", "72,5", "73 ans - 72,5 kg"},
        {"73 ans", "0", "73 ans"},
        {"", "72", "72 kg"},
        {"", "0", ""},
        {"73 ans", "", "73 ans"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(texteAgePoids(QString::fromUtf8(c.age), QString::fromUtf8(c.poids)),
                  QString::fromUtf8(c.texte))
            << c.age << "/" << c.poids;
}

TEST(ListePatients, LAvertissementListeChaquePrecaution)
{
    // No precautions means an empty text, which tells the caller there is nothing to warn about.
    EXPECT_EQ(avertissementPrecautions(QStringLiteral("  DUPONT  Jean"), QString()), QString());
    // The star separates the stored precautions, one per bullet. The leading blanks of the name
    // are dropped but its inner double blank is kept.
    EXPECT_EQ(
        avertissementPrecautions(QStringLiteral("  DUPONT  Jean"), QStringLiteral("Pénicilline*Asthme")),
        QStringLiteral("Précautions à prendre en compte pour une prescription à\nDUPONT  Jean\n\n"
                       "o   Pénicilline\no   Asthme\n"));
}

namespace {

// A working base's Medoc.mdb with patients and memorised prescriptions.
struct BasePatients
{
    // Declared before the base so that it is destroyed after it: the database object goes first,
    // then the folder holding its file.
    DossierTemporaire dossier;
    BaseDonnees base;

    BasePatients()
    {
        const QString copie = dossier.fichier(QStringLiteral("Medoc.mdb"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Medoc.mdb"), copie));
        // QFile::copy carries the permissions of the source over, so a read-only original would
        // give a copy that cannot be written.
        QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_TRUE(base.ouvre(copie));
    }
    qint32 patient(const QString& civilite, const QString& nom, const QString& naissance)
    {
        FichePatient f;
        f.civilite = civilite;
        f.nomSeul = nom;
        f.naissance = naissance;
        f.poids = QStringLiteral("0");
        return ajouteFiche(base, f);
    }
    // Writes one row in ListeOrdos and two in OrdoEnr under the same title. Name and birth date
    // sit in columns 1 and 3 of the first table but 4 and 5 of the second, and a deletion has to
    // match both.
    void ordonnance(const QString& titre, const QString& nom, const QString& naissance)
    {
        EXPECT_TRUE(base.lieTable(QStringLiteral("ListeOrdos")));
        EXPECT_TRUE(base.ajoute());
        base.ecritChamp(0, titre);
        base.ecritChamp(1, nom);
        base.ecritChamp(3, naissance);
        EXPECT_TRUE(base.enregistre());
        for (int ligne = 0; ligne < 2; ++ligne) {
            EXPECT_TRUE(base.lieTable(QStringLiteral("OrdoEnr")));
            EXPECT_TRUE(base.ajoute());
            base.ecritChamp(0, titre);
            base.ecritChamp(4, nom);
            base.ecritChamp(5, naissance);
            EXPECT_TRUE(base.enregistre());
        }
    }
    // Column 0 holds the title in both tables. Titles come back in row order, so the expected
    // lists follow the order of insertion.
    QStringList titres(const QString& table)
    {
        QStringList t;
        EXPECT_TRUE(base.lieTable(table));
        for (base.premier(); !base.finDesLignes(); base.suivant())
            t << base.champ(0).toString();
        return t;
    }
};

} // namespace

// Only the prescriptions stored under exactly the deleted patient's key go:
// not those of a namesake born another day, nor those of a name that only
// differs by its letter case, nor the general ones.
TEST(SuppressionPatient, EmporteExactementSesOrdonnancesMemorisees)
{
    BasePatients b;
    const qint32 dupont =
        b.patient(QStringLiteral("Monsieur"), QStringLiteral("DUPONT  Jean"), QStringLiteral("02/11/1950"));
    b.patient(QStringLiteral("Monsieur"), QStringLiteral("DUPONT  Jean"), QStringLiteral("03/11/1950"));
    b.ordonnance(QStringLiteral("a"), QStringLiteral("Monsieur  DUPONT  Jean"), QStringLiteral("02/11/1950"));
    b.ordonnance(QStringLiteral("b"), QStringLiteral("Monsieur  DUPONT  Jean"), QStringLiteral("03/11/1950"));
    b.ordonnance(QStringLiteral("c"), QStringLiteral("Monsieur  Dupont  Jean"), QStringLiteral("02/11/1950"));
    b.ordonnance(QStringLiteral("d"), QStringLiteral("*"), QStringLiteral("0"));
    b.ordonnance(QStringLiteral("e"), QStringLiteral("Monsieur  DUPONT  Jean"), QStringLiteral("02/11/1950"));

    // The trailing blank in the name must not prevent the match. "a" and "e" go, which leaves
    // three of five list rows and six of ten lines.
    EXPECT_EQ(supprimePatient(b.base, dupont, QStringLiteral("Monsieur  DUPONT  Jean "),
                              QStringLiteral("02/11/1950")),
              Suppression::Faite);
    EXPECT_EQ(b.titres(QStringLiteral("ListeOrdos")), (QStringList{"b", "c", "d"}));
    EXPECT_EQ(b.titres(QStringLiteral("OrdoEnr")), (QStringList{"b", "b", "c", "c", "d", "d"}));
    EntreesGroupees entrees;
    ASSERT_TRUE(litEntrees(b.base, entrees));
    // The namesake born on 03/11/1950 is the one patient left.
    ASSERT_EQ(entrees.nombre(), 1);

    // Gone meanwhile: reported, and nothing else is touched.
    EXPECT_EQ(supprimePatient(b.base, dupont, QStringLiteral("Monsieur  DUPONT  Jean"),
                              QStringLiteral("03/11/1950")),
              Suppression::Disparue);
    // The second call carried the name and birth date of "b", yet "b" is still there: a missing
    // record key stops the deletion before any prescription is touched.
    EXPECT_EQ(b.titres(QStringLiteral("ListeOrdos")), (QStringList{"b", "c", "d"}));
}

TEST(SuppressionPatient, UnePanneNeLaissePasDeSuppressionAMoitie)
{
    BasePatients b;
    const qint32 cle = b.patient(QString(), QStringLiteral("MARTIN  Claire"), QStringLiteral("01/01/1960"));
    b.ordonnance(QStringLiteral("a"), QStringLiteral("MARTIN  Claire"), QStringLiteral("01/01/1960"));
    // Armed only after the rows are in place, so that the failure falls inside the deletion, and
    // disarmed with -1 before the tables are read back.
    b.base.echoueApres(2);
    EXPECT_EQ(supprimePatient(b.base, cle, QStringLiteral("MARTIN  Claire"), QStringLiteral("01/01/1960")),
              Suppression::Echec);
    b.base.echoueApres(-1);
    // Both tables and the patient record must be as they were before the call, whichever of them
    // had been handled when the failure came.
    EXPECT_EQ(b.titres(QStringLiteral("OrdoEnr")), (QStringList{"a", "a"}));
    EXPECT_EQ(b.titres(QStringLiteral("ListeOrdos")), (QStringList{"a"}));
    EXPECT_TRUE(litFiche(b.base, cle).has_value());
}

TEST(FichePatient, RelueTelleQuEcriteEtReecriteSousSaCle)
{
    BasePatients b;
    // Filled by position, so the values follow the declaration order of the members of
    // FichePatient. The apostrophe, the accents, the star and the CR LF are there because they
    // could be altered on the way through the database.
    FichePatient f{QStringLiteral("Madame"),
                   QStringLiteral("O'BRIEN  Anne-Sophie"),
                   QStringLiteral("20/03/1953"),
                   QStringLiteral("62,5"),
                   QStringLiteral("Pénicilline*Asthme"),
                   QStringLiteral("note\nsuite"),
                   QStringLiteral("HTA"),
                   QStringLiteral("1 rue X\r\n75001 PARIS"),
                   QStringLiteral("01 02 03 04 05"),
                   QString()};
    const qint32 cle = ajouteFiche(b.base, f);
    ASSERT_GT(cle, 0);
    const auto relue = litFiche(b.base, cle);
    ASSERT_TRUE(relue);
    EXPECT_EQ(relue->nomSeul, f.nomSeul);
    EXPECT_EQ(relue->adresse, f.adresse);
    EXPECT_EQ(relue->precautions, f.precautions);
    f.poids = QStringLiteral("63");
    EXPECT_TRUE(reecritFiche(b.base, cle, f));
    EXPECT_EQ(litFiche(b.base, cle)->poids, QStringLiteral("63"));
    // No record has this key, so the rewrite must report failure instead of claiming success.
    EXPECT_FALSE(reecritFiche(b.base, cle + 1, f));
}
