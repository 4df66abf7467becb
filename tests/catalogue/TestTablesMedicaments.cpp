/*
 * Checks the functions that read and write the posologies, the useful packs and the user's own
 * drug list in the tables of Medoc.mdb. Tests of the tables work on a temporary copy of the
 * delivered base, write through these functions or straight through the connection, then read
 * whole rows back to see that neighbours are untouched. The connection is shared and holds one
 * bound table at a time, so code that uses it directly must bind its table first. The functions'
 * return value tells whether the operation could be carried out; whether a row was found, removed
 * or changed comes back in separate output arguments.
 */
#include "catalogue/BaseMedoc.h"
#include "catalogue/TablesMedicaments.h"
#include "tests/support/DossierTemporaire.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace TablesMedicaments;

namespace {

// A working base holding a copy of the delivered Medoc.mdb.
struct BaseDeTravail
{
    // Declared before the base so that it is destroyed after it: the base is gone before the
    // folder that holds its file.
    DossierTemporaire dossier;
    BaseMedoc base;
    BaseDeTravail()
    {
        const QString chemin = dossier.fichier("Medoc.mdb");
        EXPECT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Medoc.mdb"), chemin));
        // QFile::copy also copies the permissions, so a read-only delivered file would give a copy
        // that cannot be written to. The owner's rights are set before the base is opened.
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
        QString erreur;
        // The base is opened by its folder, not by the path of the file.
        EXPECT_TRUE(base.ouvre(dossier.chemin(), &erreur)) << erreur.toStdString();
    }

    // Every row of a table as "column|column|...", nulls shown as "<null>".
    QStringList lignes(const QString& table)
    {
        // Binds the shared connection to this table, so a test that was using another one must
        // bind it again afterwards.
        BaseDonnees& c = base.connexion();
        EXPECT_TRUE(c.lieTable(table));
        QStringList resultat;
        for (; !c.finDesLignes(); c.suivant()) {
            QStringList champs;
            // Nulls are told apart from empty strings, which would otherwise look the same once
            // joined.
            for (int i = 0; i < c.nombreChamps(); ++i)
                champs << (c.champ(i).isNull() ? QStringLiteral("<null>") : c.champ(i).toString());
            resultat << champs.join('|');
        }
        return resultat;
    }

    // Returns the new row's key, by which the other functions find it again. A failed insertion is
    // recorded as a test failure and the key normally stays 0.
    qint32 ajoute(const QString& nom, const QString& posologie = QStringLiteral("poso"))
    {
        qint32 num = 0;
        QString erreur;
        EXPECT_TRUE(ajouteMedicamentPropre(base, nom, posologie, num, &erreur)) << erreur.toStdString();
        return num;
    }

    // Reading the list is not neutral: it also deletes the rows whose name is blank. Call it
    // before or after lignes() with that in mind.
    QStringList listePropre()
    {
        QList<MedicamentPropre> liste;
        QString erreur;
        EXPECT_TRUE(lisListePropre(base, liste, &erreur)) << erreur.toStdString();
        QStringList noms;
        for (const MedicamentPropre& m : liste)
            noms << m.NomMed;
        return noms;
    }
};

} // namespace

TEST(BaseMedoc, UneBaseDeTravailSansMedocMdbNeSOuvrePasEtResteSansBase)
{
    DossierTemporaire dossier;
    BaseMedoc base;
    QString erreur;
    EXPECT_FALSE(base.ouvre(dossier.chemin(), &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    // Opening must not create the missing file, nor leave anything else behind in the folder.
    EXPECT_FALSE(QFileInfo::exists(dossier.fichier("Medoc.mdb")));
    EXPECT_TRUE(QDir(dossier.chemin()).isEmpty());
    // Every access then fails instead of acting on nothing.
    QStringList titres;
    EXPECT_FALSE(lisTitresBiblio(base, titres));
    EXPECT_FALSE(ajouteMedUtile(base, "3400930000000"));
}

TEST(TablesMedicaments, NormaliseCIP)
{
    // Blanks go, inside as well as around, and leading zeros are dropped from a number: "0340093"
    // gives "340093", while "000" keeps one digit and gives "0". Texts with letters or quotes,
    // such as "CIP12", come out unchanged.
    const struct
    {
        QString cip;
        QString attendu;
    } cas[] = {
        {"3400930000000", "3400930000000"},
        {"3400934", "3400934"},
        {"0340093", "340093"},
        {" 34 009 30 ", "3400930"},
        {"000", "0"},
        {"34'00\"93", "34'00\"93"},
        {"CIP12", "CIP12"},
        {"", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(normaliseCIP(c.cip), c.attendu) << c.cip.toStdString();
}

// --- Biblio ---

TEST(TablesMedicaments, UneEntreeDeBiblioSeTrouveParSonTitreQuelleQueSoitLaCasse)
{
    // Case is ignored, for accented letters too, but accents count: "EPHEDRINE" is not found by
    // "éphédrine". Quotes, hashes and pieces of SQL must be treated as plain characters of the
    // title.
    const struct
    {
        QString stocke;
        QString cherche;
        bool trouve;
    } cas[] = {
        {"ASPIRINE", "Aspirine", true},
        {"ASPIRINE", "aspirine", true},
        {"ÉPHÉDRINE", "éphédrine", true},
        {"éphédrine", "ÉPHÉDRINE", true},
        {"EPHEDRINE", "éphédrine", false},
        {"L'ASPIRINE DU MATIN", "l'aspirine du matin", true},
        {"Sirop \"doux\"", "SIROP \"DOUX\"", true},
        {"Sirop \"doux\"", "Sirop 'doux'", false},
        {"'); DELETE FROM Biblio; --", "'); delete from biblio; --", true},
        {"#TITRE# en gras", "#titre# EN GRAS", true},
    };
    for (const auto& c : cas) {
        BaseDeTravail b;
        // Another entry is stored first, so a search that merely returned the first row would be
        // caught.
        ASSERT_TRUE(ajouteBiblio(b.base, "autre entrée", "autre"));
        ASSERT_TRUE(ajouteBiblio(b.base, c.stocke, "poso de " + c.stocke));
        // Starts at the opposite of the expected answer, so the test fails if the function leaves
        // the argument unset.
        bool trouve = !c.trouve;
        QString posologie;
        ASSERT_TRUE(lisPosologieBiblio(b.base, c.cherche, trouve, posologie));
        EXPECT_EQ(trouve, c.trouve) << c.stocke.toStdString() << " / " << c.cherche.toStdString();
        EXPECT_EQ(posologie, c.trouve ? "poso de " + c.stocke : QString("")) << c.stocke.toStdString();

        // F5 deletes that very entry, and only it.
        bool supprime = !c.trouve;
        // Deleting a title that is not there still succeeds; only the output argument says that
        // nothing was removed.
        ASSERT_TRUE(supprimeBiblio(b.base, c.cherche, supprime));
        EXPECT_EQ(supprime, c.trouve);
        QStringList titres;
        ASSERT_TRUE(lisTitresBiblio(b.base, titres));
        EXPECT_EQ(titres, (c.trouve ? QStringList{"autre entrée"} : QStringList{"autre entrée", c.stocke}));
    }
}

TEST(TablesMedicaments, BiblioRangeLesTitresSansBlancsAutourEtPrendLaPremiereEntree)
{
    BaseDeTravail b;
    // Titles are trimmed when stored. A second entry that differs only by case is accepted, so
    // titles are not unique and a search has to settle for the first.
    ASSERT_TRUE(ajouteBiblio(b.base, "  Doliprane  ", "1 cp"));
    ASSERT_TRUE(ajouteBiblio(b.base, "DOLIPRANE", "2 cp"));
    QString erreur;
    // A title made only of blanks is empty once trimmed, and is refused with an error text.
    EXPECT_FALSE(ajouteBiblio(b.base, "   ", "rien", &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(b.lignes("Biblio"), (QStringList{"Doliprane|1 cp", "DOLIPRANE|2 cp"}));

    // A title looked up with the node's leading blank finds the first entry.
    bool trouve = false;
    // Both entries match " doliprane", but only the first is changed, and its new title is trimmed
    // in turn. "DOLIPRANE" keeps its posology.
    ASSERT_TRUE(modifieBiblio(b.base, " doliprane", " Doliprane 500 ", "3 cp", trouve));
    EXPECT_TRUE(trouve);
    EXPECT_EQ(b.lignes("Biblio"), (QStringList{"Doliprane 500|3 cp", "DOLIPRANE|2 cp"}));

    // An entry renamed meanwhile is no longer found, and nothing is written.
    ASSERT_TRUE(modifieBiblio(b.base, "Ancien titre", "X", "4 cp", trouve));
    EXPECT_FALSE(trouve);
    // An empty new title is a refusal and returns false, whereas an entry that is not found
    // returns true with trouve at false. Callers have to tell the two apart.
    EXPECT_FALSE(modifieBiblio(b.base, "DOLIPRANE", "", "5 cp", trouve));
    EXPECT_EQ(b.lignes("Biblio"), (QStringList{"Doliprane 500|3 cp", "DOLIPRANE|2 cp"}));
}

// --- Vidal ---

TEST(TablesMedicaments, LaPosologieVidalDUnCIPTientEnUneSeuleLigneQuiGardeLaDerniere)
{
    // A plain number, a text with both kinds of quotes and blanks, and a piece of SQL: each must
    // work as a key without harming the table.
    const QString cips[] = {"3400930000000", "34'00\"93 000", "'; DROP TABLE Vidal; --"};
    for (const QString& cip : cips) {
        BaseDeTravail b;
        // A row of another CIP, which must come through all the saves below unchanged.
        ASSERT_TRUE(enregistrePosologieVidal(b.base, "3400999999999", "voisin"));
        // Both outputs start with wrong values, because an unsuccessful search has to reset them
        // and not leave the previous drug's posology in place.
        bool trouve = true;
        QString posologie = "x";
        ASSERT_TRUE(lisPosologieVidal(b.base, cip, trouve, posologie));
        EXPECT_FALSE(trouve);
        EXPECT_EQ(posologie, "");

        // The middle save stores an empty posology. The row must survive it and be reused by the
        // third, not be doubled.
        for (const char* p : {"1 cp matin", "", "2 cp matin et soir"})
            ASSERT_TRUE(enregistrePosologieVidal(b.base, cip, QString::fromUtf8(p)));
        // The CIP is stored in its normalised form, so the expected row is built with the same
        // function.
        EXPECT_EQ(b.lignes("Vidal"),
                  (QStringList{"3400999999999|voisin", normaliseCIP(cip) + "|2 cp matin et soir"}))
            << cip.toStdString();
        ASSERT_TRUE(lisPosologieVidal(b.base, cip, trouve, posologie));
        EXPECT_TRUE(trouve);
        EXPECT_EQ(posologie, "2 cp matin et soir");
    }
}

TEST(TablesMedicaments, UnePosologieVidalAbsenteSeLitCommeUnTexteVide)
{
    BaseDeTravail b;
    BaseDonnees& c = b.base.connexion();
    // Writes the CIP alone through the connection, which leaves the posology null, something the
    // test could not get from an ordinary save. The steps depend on one another and stop at the
    // first failure.
    ASSERT_TRUE(c.lieTable("Vidal") && c.ajoute() && c.ecritChamp(BaseMedoc::Vidal::CIP, "3400930") &&
                c.enregistre());
    bool trouve = false;
    QString posologie;
    ASSERT_TRUE(lisPosologieVidal(b.base, "3400930", trouve, posologie));
    EXPECT_TRUE(trouve);
    // The null of the base becomes an empty string that is not null, so callers can tell "found
    // without text" from an unset value only by trouve.
    EXPECT_FALSE(posologie.isNull());
    EXPECT_EQ(posologie, "");
}

// --- MedUtile ---

TEST(TablesMedicaments, MedUtileGagneAuPlusUneLigneParCIP)
{
    BaseDeTravail b;
    // The same pack as the VIDAL library gives it and as its tag writes it.
    for (const char* cip : {"0340093", "340093", " 0340093 ", "340093"})
        ASSERT_TRUE(ajouteMedUtile(b.base, QString::fromLatin1(cip)));
    // The key with quotes is added twice as well, since the search for an existing row must also
    // work with such characters.
    ASSERT_TRUE(ajouteMedUtile(b.base, "34'0\"093"));
    ASSERT_TRUE(ajouteMedUtile(b.base, "34'0\"093"));
    // Four spellings of the first pack come down to "340093", hence one row for it and one for the
    // key with quotes.
    EXPECT_EQ(b.lignes("MedUtile"), (QStringList{"340093", "34'0\"093"}));

    // Keys are compared whole: "3400930" begins with the stored "340093" but is a different pack.
    const struct
    {
        QString cip;
        bool utilise;
    } cas[] = {
        {"0340093", true}, {"340093", true}, {"34'0\"093", true}, {"34'0\"0930", false}, {"3400930", false}};
    for (const auto& c : cas) {
        bool utilise = !c.utilise;
        ASSERT_TRUE(estMedUtile(b.base, c.cip, utilise));
        EXPECT_EQ(utilise, c.utilise) << c.cip.toStdString();
    }

    bool retire = false;
    // Removal normalises the CIP as well, so "0340093" takes away the row stored as "340093". The
    // second removal succeeds but reports that there was nothing left to remove.
    ASSERT_TRUE(retireMedUtile(b.base, "0340093", retire));
    EXPECT_TRUE(retire);
    ASSERT_TRUE(retireMedUtile(b.base, "340093", retire));
    EXPECT_FALSE(retire);
    EXPECT_EQ(b.lignes("MedUtile"), QStringList{"34'0\"093"});
}

// --- BddMed ---

TEST(TablesMedicaments, LaListePropreGardeLOrdreDInsertionApresSuppressionsEtAjouts)
{
    BaseDeTravail b;
    const qint32 a = b.ajoute("ASPIRINE");
    const qint32 bb = b.ajoute("BÉTADINE");
    const qint32 c = b.ajoute("CODOLIPRANE");
    bool trouve = false;
    ASSERT_TRUE(supprimeMedicamentPropre(b.base, a, trouve));
    EXPECT_TRUE(trouve);
    // DAFALGAN is added and deleted while it is the last row. A key computed as the highest one
    // present plus one would then be handed out again to EFFERALGAN.
    const qint32 d = b.ajoute("DAFALGAN");
    ASSERT_TRUE(supprimeMedicamentPropre(b.base, d, trouve));
    const qint32 e = b.ajoute("EFFERALGAN");
    // The same name as the first deleted drug, now at the end of the list: the order follows the
    // insertion, not the name or the freed place.
    const qint32 f = b.ajoute("ASPIRINE");
    EXPECT_EQ(b.listePropre(), (QStringList{"BÉTADINE", "CODOLIPRANE", "EFFERALGAN", "ASPIRINE"}));

    // Keys are never given twice, even after the last row went.
    EXPECT_GT(e, d);
    EXPECT_GT(f, e);
    QList<MedicamentPropre> liste;
    ASSERT_TRUE(lisListePropre(b.base, liste));
    QList<qint32> cles;
    for (const MedicamentPropre& m : liste)
        cles << m.num;
    EXPECT_EQ(cles, (QList<qint32>{bb, c, e, f}));

    // The old key of ASPIRINE must find nothing, although a drug of that name exists again under
    // another key.
    ASSERT_TRUE(supprimeMedicamentPropre(b.base, a, trouve));
    EXPECT_FALSE(trouve);
}

TEST(TablesMedicaments, LaListePropreEffaceLesNomsBlancsEtTaitLesNomsAbsents)
{
    BaseDeTravail b;
    BaseDonnees& c = b.base.connexion();
    // Written straight through the connection, since the normal insertion refuses blank names and
    // could not create these rows.
    const QVariant noms[] = {QStringLiteral("ASPIRINE"), QStringLiteral("   "), QVariant(),
                             QStringLiteral(""), QStringLiteral(" ZYRTEC ")};
    for (const QVariant& nom : noms)
        ASSERT_TRUE(c.lieTable("BddMed") && c.ajoute() && c.ecritChamp(BaseMedoc::BddMed::NomMed, nom) &&
                    c.enregistre());
    // This call must come before the raw reading below, because it is what deletes the two blank
    // names. The null name is hidden from the list but its row stays, and " ZYRTEC " keeps its
    // blanks.
    EXPECT_EQ(b.listePropre(), (QStringList{"ASPIRINE", " ZYRTEC "}));
    QStringList restants;
    for (const QString& ligne : b.lignes("BddMed"))
        restants << ligne.section('|', 5);
    EXPECT_EQ(restants, (QStringList{"ASPIRINE", "<null>", " ZYRTEC "}));
}

TEST(TablesMedicaments, ModifierUnMedicamentPropreDitSIlAChange)
{
    // The comparison is exact, so a mere change of case counts as a change. A null posology and an
    // empty box count as equal, which avoids reporting a change the user did not make.
    const struct
    {
        const char* nom;
        QVariant nomStocke;
        QVariant posoStockee;
        QString nomEcrit;
        QString posoEcrite;
        bool change;
    } cas[] = {
        {"rien de changé", QStringLiteral("ASPIRINE"), QStringLiteral("1 cp"), "ASPIRINE", "1 cp", false},
        {"casse du nom", QStringLiteral("ASPIRINE"), QStringLiteral("1 cp"), "Aspirine", "1 cp", true},
        {"posologie", QStringLiteral("ASPIRINE"), QStringLiteral("1 cp"), "ASPIRINE", "2 cp", true},
        {"posologie absente, boîte vide", QStringLiteral("ASPIRINE"), QVariant(), "ASPIRINE", "", false},
        {"posologie absente, boîte remplie", QStringLiteral("ASPIRINE"), QVariant(), "ASPIRINE", "1 cp",
         true},
    };
    for (const auto& c : cas) {
        BaseDeTravail b;
        BaseDonnees& connexion = b.base.connexion();
        ASSERT_TRUE(connexion.lieTable("BddMed") && connexion.ajoute() &&
                    connexion.ecritChamp(BaseMedoc::BddMed::NomMed, c.nomStocke) &&
                    connexion.ecritChamp(BaseMedoc::BddMed::Posologie, c.posoStockee) &&
                    connexion.enregistre());
        // Must be read before the neighbour is added, since the last key would then be the
        // neighbour's.
        const qint32 num = static_cast<qint32>(connexion.derniereCle());
        const qint32 voisin = b.ajoute("VOISIN", "inchangée");
        // Another source is bound meanwhile: the row is bound afresh by its key.
        ASSERT_TRUE(connexion.lieTable("Biblio"));

        bool trouve = false;
        bool change = !c.change;
        QString erreur;
        ASSERT_TRUE(modifieMedicamentPropre(b.base, num, c.nomEcrit, c.posoEcrite, trouve, change, &erreur))
            << erreur.toStdString();
        EXPECT_TRUE(trouve) << c.nom;
        EXPECT_EQ(change, c.change) << c.nom;
        QString nom, posologie;
        ASSERT_TRUE(lisMedicamentPropre(b.base, num, trouve, nom, posologie));
        EXPECT_EQ(nom, c.nomEcrit) << c.nom;
        EXPECT_EQ(posologie, c.posoEcrite) << c.nom;
        // The neighbour was inserted after the row under test, so an update that hit the last row
        // and not the one with the key would show here.
        ASSERT_TRUE(lisMedicamentPropre(b.base, voisin, trouve, nom, posologie));
        EXPECT_EQ(nom + "|" + posologie, "VOISIN|inchangée") << c.nom;
    }
}

TEST(TablesMedicaments, UnNomDeMedicamentVideEstRefuseSansRienEcrire)
{
    BaseDeTravail b;
    const qint32 num = b.ajoute("ASPIRINE", "1 cp");
    // Distinct from the keys in use; only the refusal and the error text are checked afterwards.
    qint32 nouveau = -1;
    QString erreur;
    EXPECT_FALSE(ajouteMedicamentPropre(b.base, "  ", "2 cp", nouveau, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    bool trouve = false, change = false;
    // The refusal covers the whole modification: the posology "3 cp" sent with the empty name must
    // not be written either.
    EXPECT_FALSE(modifieMedicamentPropre(b.base, num, "", "3 cp", trouve, change));
    EXPECT_EQ(b.listePropre(), QStringList{"ASPIRINE"});
    QString nom, posologie;
    ASSERT_TRUE(lisMedicamentPropre(b.base, num, trouve, nom, posologie));
    EXPECT_EQ(posologie, "1 cp");
}

TEST(TablesMedicaments, UnMedicamentRetireParUnAutrePosteNEstNiLuNiReecrit)
{
    BaseDeTravail b;
    const qint32 num = b.ajoute("ASPIRINE", "1 cp");
    // A second connection to the same file plays the part of the other workstation.
    BaseMedoc autre;
    ASSERT_TRUE(autre.ouvre(b.dossier.chemin()));
    bool trouve = false;
    ASSERT_TRUE(supprimeMedicamentPropre(autre, num, trouve));
    ASSERT_TRUE(trouve);

    bool change = true;
    // A row that has gone is not an error: the call returns true, with both outputs set back to
    // false.
    ASSERT_TRUE(modifieMedicamentPropre(b.base, num, "ASPIRINE", "2 cp", trouve, change));
    EXPECT_FALSE(trouve);
    EXPECT_FALSE(change);
    QString nom = "x", posologie = "x";
    ASSERT_TRUE(lisMedicamentPropre(b.base, num, trouve, nom, posologie));
    EXPECT_FALSE(trouve);
    // The modification must not bring the deleted drug back as a new row.
    EXPECT_TRUE(b.lignes("BddMed").isEmpty());
}

TEST(TablesMedicaments, LesIndicationsNeSontPresentesQueSiLaLigneEnPorte)
{
    BaseDeTravail b;
    BaseDonnees& c = b.base.connexion();
    ASSERT_TRUE(c.lieTable("BddMed") && c.ajoute() && c.ecritChamp(BaseMedoc::BddMed::NomMed, "AVEC") &&
                c.ecritChamp(BaseMedoc::BddMed::Indications, "Douleurs\r\nFièvre") && c.enregistre());
    const qint32 avec = static_cast<qint32>(c.derniereCle());
    const qint32 sans = b.ajoute("SANS");
    // The last case uses a key that no row has. It gives the same answer as a drug without
    // indications, absent and with an empty text, and not a failure.
    const struct
    {
        qint32 num;
        bool presentes;
        QString texte;
    } cas[] = {{avec, true, "Douleurs\r\nFièvre"}, {sans, false, ""}, {sans + 100, false, ""}};
    for (const auto& cas1 : cas) {
        bool presentes = !cas1.presentes;
        QString texte = "x";
        ASSERT_TRUE(lisIndications(b.base, cas1.num, presentes, texte));
        EXPECT_EQ(presentes, cas1.presentes) << cas1.num;
        EXPECT_EQ(texte, cas1.texte) << cas1.num;
    }
}
