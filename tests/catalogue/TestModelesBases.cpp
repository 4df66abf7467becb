/*
 * Checks that the delivered template databases have the columns the program addresses by position,
 * and that their keys and default values behave as its code expects. Each test opens a writable
 * copy in a temporary folder, so the delivered files are never written to. A table is bound with
 * lieTable first, and column names, row counts and field access then refer to it. Rows are written
 * by ajoute, ecritChamp and enregistre, chained with && so that the first failing step skips the
 * rest.
 */
#include "platform/BaseDonnees.h"
#include "tests/support/DossierTemporaire.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The macro has to expand to a string literal, since QStringLiteral accepts nothing else.
const QString DossierProgramme = QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT);

// A private copy of a delivered template, opened.
struct CopieModele
{
    // Declared before base, so it is destroyed after it: the database object goes before the
    // folder holding its file.
    DossierTemporaire dossier;
    BaseDonnees base;
    explicit CopieModele(const QString& modele)
    {
        // Only the file name is kept: "BasesInstal/Ordo.mdb" becomes "Ordo.mdb" directly in the
        // temporary folder.
        const QString chemin = dossier.fichier(QFileInfo(modele).fileName());
        EXPECT_TRUE(QFile::copy(modele, chemin)) << modele.toStdString();
        // QFile::copy carries the source's permissions over, so a read-only template would
        // otherwise give a copy that refuses writes.
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
        QString erreur;
        // The ASSERT macros return from the function and cannot be used in a constructor, so a
        // failure here is reported and the test goes on.
        EXPECT_TRUE(base.ouvre(chemin, &erreur)) << erreur.toStdString();
    }
};

} // namespace

// Every reader and writer of the program addresses these columns by position.
TEST(ModelesBases, ChaqueTableALesColonnesAttenduesDansLOrdreEtArriveVide)
{
    const struct
    {
        const char* fichier;
        const char* table;
        QStringList colonnes;
    } cas[] = {
        {"Medoc.mdb", "BddMed", {"num", "Reserve1", "Reserve2", "Indications", "Posologie", "NomMed"}},
        {"Medoc.mdb", "Vidal", {"CIP", "Posologie"}},
        {"Medoc.mdb", "Biblio", {"Titre", "Posologie"}},
        {"Medoc.mdb", "MedUtile", {"CIP"}},
        {"Medoc.mdb",
         "Patients",
         {"Index", "CivilitePatient", "NomSeulPatient", "NaissancePatient", "PoidsPatient",
          "PrecautionsPatient", "NotesPatient", "AntecedentsPatient", "AdressePatient", "TelephonePatient",
          "Telephone2Patient"}},
        {"Medoc.mdb", "ListeOrdos", {"Titre", "NomPatient", "OrdoALD", "Datenais"}},
        {"Medoc.mdb",
         "OrdoEnr",
         {"Titre", "TexteLigne", "Posologie", "Zone", "Patient", "Datenais", "IdProduit", "CleValide"}},
        {"Ordo.mdb",
         "Entete",
         {"NumLigne", "Texte", "NomPolice", "TaillePolice", "GrasPolice", "ItaliquePolice", "SoulignePolice",
          "Retrait"}},
        {"Ordo.mdb", "CouleurPET", {"CouleurEntete"}},
        {"Ordo.mdb",
         "Misenpage",
         {"NumLigne", "NomPolice", "TaillePolice", "GrasPolice", "ItaliquePolice", "SoulignePolice"}},
        {"Ordo.mdb",
         "Certificat",
         {"NomPolice", "TaillePolice", "GrasPolice", "ItaliquePolice", "SoulignePolice"}},
    };
    for (const char* fichier : {"Medoc.mdb", "Ordo.mdb", "BasesInstal/Ordo.mdb"}) {
        CopieModele modele(DossierProgramme + "/" + fichier);
        QStringList tables;
        ASSERT_TRUE(modele.base.listeTables(tables));
        for (const auto& c : cas) {
            // "BasesInstal/Ordo.mdb" also ends with "Ordo.mdb", so both copies of that template
            // are held to the same four tables.
            if (!QString(fichier).endsWith(c.fichier))
                continue;
            EXPECT_TRUE(tables.contains(c.table)) << fichier << " " << c.table;
            ASSERT_TRUE(modele.base.lieTable(c.table)) << fichier << " " << c.table;
            QStringList colonnes;
            for (int i = 0; i < modele.base.nombreChamps(); ++i)
                colonnes << modele.base.nomChamp(i);
            // Comparing whole lists makes a missing, extra, renamed or swapped column fail.
            EXPECT_EQ(colonnes, c.colonnes) << fichier << " " << c.table;
            EXPECT_EQ(modele.base.nombre(), 0) << fichier << " " << c.table;
        }
    }
}

TEST(ModelesBases, LesClesSontDonneesParLaBaseEtJamaisRedonnees)
{
    CopieModele modele(DossierProgramme + "/Medoc.mdb");
    BaseDonnees& base = modele.base;
    for (const char* table : {"BddMed", "Patients"}) {
        // Starting from 0 also requires the first key of each table to be positive.
        qint64 derniere = 0;
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(base.lieTable(table) && base.ajoute() && base.ecritChamp(2, "x") &&
                        base.enregistre());
            base.dernier();
            EXPECT_EQ(base.champ(0).toLongLong(), base.derniereCle()) << table;
            // In the second round the table is empty again, yet the key must grow: after a first
            // key of 1, a second 1 would fail.
            EXPECT_GT(base.derniereCle(), derniere) << table;
            derniere = base.derniereCle();
            // Deleting the newest row does not give its key back.
            ASSERT_TRUE(base.supprime());
        }
    }
}

TEST(ModelesBases, LesColonnesLaisseesAuModeleRecoiventSesValeursParDefaut)
{
    // A header row added with its first four columns only (as the upgrade
    // adds row 23) is a plain, unindented row; the own list's reserved
    // columns are set by the template.
    CopieModele ordo(DossierProgramme + "/Ordo.mdb");
    BaseDonnees& entete = ordo.base;
    ASSERT_TRUE(entete.lieTable("Entete") && entete.ajoute() && entete.ecritChamp(0, 23) &&
                entete.ecritChamp(1, "Nom") && entete.ecritChamp(2, "Verdana") && entete.ecritChamp(3, 8) &&
                entete.enregistre());
    entete.premier();
    for (int i = 4; i <= 7; ++i) {
        // Tested apart from the value, because a null field also converts to 0 and would pass the
        // next check.
        EXPECT_FALSE(entete.champ(i).isNull()) << i;
        EXPECT_EQ(entete.champ(i).toLongLong(), 0) << i;
    }

    CopieModele medoc(DossierProgramme + "/Medoc.mdb");
    BaseDonnees& bddmed = medoc.base;
    ASSERT_TRUE(bddmed.lieTable("BddMed") && bddmed.ajoute() && bddmed.ecritChamp(5, "ASPIRINE") &&
                bddmed.enregistre());
    bddmed.premier();
    EXPECT_FALSE(bddmed.champ(1).isNull());
    EXPECT_FALSE(bddmed.champ(2).isNull());
    // Indications has no default in the template, so a column left out there stays null, unlike
    // the two reserved ones.
    EXPECT_TRUE(bddmed.champ(3).isNull());
}
