#include "platform/BaseDonnees.h"
#include "platform/Dossiers.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/upgrade/BasesAnciennes.h"
#include "tests/upgrade/PosteMiseAJour.h"
#include "tests/upgrade/SchemasAnciens.h"
#include "upgrade/ActionsMiseAJour.h"
#include "upgrade/MiseAJourBases.h"
#include "upgrade/ReglesMiseAJour.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <unistd.h>

namespace {

using BasesAnciennes::Ligne;
using Reponse = Dialogues::Reponse;
using Icone = Dialogues::Icone;

const QVariant Nul;

QVariant e(qlonglong v)
{
    return QVariant(v);
}

QVariant t(const char* texte)
{
    return QVariant(QString::fromUtf8(texte));
}

// --- Old layouts ---

// The oldest layout: no patients in the drug database (they were kept in
// the data folder's own doctor database, nine columns), memorised
// prescriptions of three and six columns, and a table no version uses now.
const char* const MedocAncien = R"(
CREATE TABLE BddMed (num INTEGER PRIMARY KEY, Reserve1 INTEGER, Reserve2 INTEGER, Indications TEXT,
                     Posologie TEXT, NomMed TEXT);
CREATE TABLE Vidal (CIP TEXT, Posologie TEXT);
CREATE TABLE Biblio (Titre TEXT, Posologie TEXT);
CREATE TABLE MedUtile (CIP TEXT);
CREATE TABLE ListeOrdos (Titre TEXT, NomPatient TEXT, OrdoALD INTEGER);
CREATE TABLE OrdoEnr (Titre TEXT, TexteLigne TEXT, Posologie TEXT, Zone INTEGER, Patient TEXT, Datenais TEXT);
CREATE TABLE Brouillon (Texte TEXT);
)";
const char* const PatientsNeufColonnes = R"(
CREATE TABLE Patients ("Index" INTEGER PRIMARY KEY, CivilitePatient TEXT, NomSeulPatient TEXT,
                       NaissancePatient TEXT, PoidsPatient TEXT, PrecautionsPatient TEXT, NotesPatient TEXT,
                       AntecedentsPatient TEXT, AdressePatient TEXT);
)";
const char* const OrdoAncien = R"(
CREATE TABLE Entete (NumLigne INTEGER, Texte TEXT, NomPolice TEXT, TaillePolice REAL, GrasPolice INTEGER,
                     ItaliquePolice INTEGER, SoulignePolice INTEGER, Retrait INTEGER);
CREATE TABLE Misenpage (NumLigne INTEGER, NomPolice TEXT, TaillePolice REAL, GrasPolice INTEGER,
                        ItaliquePolice INTEGER, SoulignePolice INTEGER);
CREATE TABLE CertificatX (NomPolice TEXT);
)";
QList<Ligne> entete(int lignes)
{
    QList<Ligne> resultat;
    for (int i = 0; i < lignes; ++i)
        resultat << Ligne{e(i), QStringLiteral("Ligne %1").arg(i), t("Arial"), 10.5, e(-1), e(0), e(0), e(i)};
    return resultat;
}

void ordoAncien(const QString& fichier, int lignesEntete)
{
    BasesAnciennes::cree(fichier, QString::fromUtf8(OrdoAncien));
    BasesAnciennes::ajoute(fichier, "Entete", entete(lignesEntete));
    BasesAnciennes::ajoute(fichier, "Misenpage",
                           {{e(0), t("Arial"), 9.75, e(-1), e(0), e(0)}, {e(1), Nul, Nul, Nul, Nul, Nul}});
    BasesAnciennes::ajoute(fichier, "CertificatX", {{t("Courier")}});
}

// The oldest layout in a data folder, with two doctors (23 and 22 header
// rows), a logo and an archive folder without a database.
void dossierAncien(const QString& d)
{
    QDir().mkpath(d + "/DR MARTIN/Logo");
    QDir().mkpath(d + "/DR MARTIN/Archives");
    QDir().mkpath(d + "/DR DURAND");
    QFile logo(d + "/DR MARTIN/Logo/logo.bmp");
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write("BM");
    logo.close();

    const QString medoc = d + "/Medoc.mdb";
    BasesAnciennes::cree(medoc, QString::fromUtf8(MedocAncien));
    BasesAnciennes::ajoute(medoc, "BddMed",
                           {{e(1), e(-1), e(0), t("Fièvre"), t("1 cp"), t("DOLIPRANE")},
                            {e(5), Nul, Nul, Nul, Nul, Nul},
                            {e(9), e(0), e(-1), t(""), t(""), t("D'ARNAVEL")}});
    BasesAnciennes::ajoute(medoc, "Vidal", {{t("3400936"), Nul}, {Nul, t("1 cp")}});
    BasesAnciennes::ajoute(medoc, "Biblio", {{Nul, Nul}, {t("Rhume"), t("")}});
    BasesAnciennes::ajoute(medoc, "MedUtile", {{Nul}, {t("3400936")}});
    BasesAnciennes::ajoute(medoc, "ListeOrdos",
                           {{t("Rhume"), t("M. DUPONT Jean"), e(-1)},
                            {t("Général"), Nul, Nul},
                            {t("Vide"), t(""), e(0)},
                            {t("Blanc"), t(" "), e(0)}});
    BasesAnciennes::ajoute(medoc, "OrdoEnr",
                           {{t("Rhume"), t("DOLIPRANE"), t("1 cp"), Nul, t("M. DUPONT Jean"), Nul},
                            {t("Général"), t("X"), t("Y"), e(2), Nul, t("0")},
                            {t("Général"), t("Z"), Nul, Nul, t(""), Nul}});
    BasesAnciennes::ajoute(medoc, "Brouillon", {{t("rien")}});

    const QString ordo = d + "/Ordo.mdb";
    ordoAncien(ordo, 23);
    BasesAnciennes::execute(ordo, QString::fromUtf8(PatientsNeufColonnes));
    BasesAnciennes::ajoute(
        ordo, "Patients",
        {{e(3), t("M."), t("DUPONT  Jean"), t("12/03/1950"), t("70"), Nul, Nul, Nul, t("1 rue")},
         {e(7), t("Mme"), t("D'ARNAVEL  Hélène"), Nul, t("0"), t(""), t(""), t(""), t("")},
         {e(8), Nul, Nul, Nul, Nul, Nul, Nul, Nul, Nul}});
    ordoAncien(d + "/DR MARTIN/Ordo.mdb", 23);
    ordoAncien(d + "/DR DURAND/Ordo.mdb", 22);
    // A backup from an earlier upgrade.
    QFile::copy(d + "/DR DURAND/Ordo.mdb", d + "/DR DURAND/Ancien_Ordo.mdb");
    BasesAnciennes::execute(d + "/DR DURAND/Ancien_Ordo.mdb", "DELETE FROM Entete");
}

// The middle layout: patients with namesakes, birth dates to fill.
void dossierMilieu(const QString& d)
{
    QDir().mkpath(d + "/DR MARTIN");
    const QString medoc = d + "/Medoc.mdb";
    BasesAnciennes::cree(medoc, QString::fromUtf8(SchemasAnciens::MedocMilieu));
    BasesAnciennes::ajoute(medoc, "BddMed", {{e(2), e(0), e(0), t("a"), t("b"), t("c")}});
    BasesAnciennes::ajoute(
        medoc, "Patients",
        {{e(2), t("M."), t("DUPONT  Jean"), t("12/03/1950"), Nul, Nul, Nul, Nul, Nul, t("01"), Nul},
         {e(5), t("M."), t("DUPONT  Jean"), t("01/01/1990"), Nul, Nul, Nul, Nul, Nul, Nul, Nul},
         {e(9), t("Mme"), t("D'ARNAVEL  Hélène"), t("05/06/1970"), Nul, Nul, Nul, Nul, Nul, Nul, t("02")},
         {e(10), t(""), t("SANSCIV  Paul"), t("02/02/1980"), Nul, Nul, Nul, Nul, Nul, Nul, Nul},
         {e(11), t("M."), t("NUL  Date"), Nul, Nul, Nul, Nul, Nul, Nul, Nul, Nul},
         {e(12), t("M."), t(""), t("01/01/2000"), Nul, Nul, Nul, Nul, Nul, Nul, Nul}});
    BasesAnciennes::ajoute(medoc, "ListeOrdos",
                           {{t("A"), t("M. DUPONT Jean"), e(0), t("0")},
                            {t("B"), t("Mme  D'ARNAVEL  Hélène"), e(-1), t("0")},
                            {t("C"), t("*"), e(0), t("0")},
                            {t("D"), t("M.  DUPONT  Jean"), e(0), t("03/03/2003")},
                            {t("E"), t("M.  DUPONT  Jeanne"), e(0), t("0")},
                            {t("F"), t("mme  d'arnavel  hélène"), e(0), t("0")},
                            {t("G"), t("SANSCIV  Paul"), e(0), t("0")},
                            {t("H"), t("M.  NUL  Date"), e(0), t("0")},
                            {t("I"), Nul, Nul, Nul}});
    BasesAnciennes::ajoute(
        medoc, "OrdoEnr",
        {{t("A"), t("L1"), t("P1"), e(1), t("M. DUPONT Jean"), t("0"), t("3400936"), e(-1)},
         {t("A"), t("L2"), t("P2"), e(2), t("M. DUPONT Jean"), t("0"), e(3400936), e(0)},
         {t("C"), t("L3"), Nul, Nul, t("*"), t("0"), 12.5, Nul},
         {t("C"), t("L4"), t(""), e(1), t("*"), t("0"), 13.5, e(0)},
         {t("E"), t("L5"), t(""), e(1), t("M.  DUPONT  Jeanne"), t("0"), t("abc"), e(0)},
         {t("D"), t("L6"), t(""), e(1), t("M.  DUPONT  Jean"), t("03/03/2003"), t(""), e(0)},
         {t("I"), t("L7"), t(""), e(1), Nul, Nul, Nul, Nul},
         {t("X"), t("L8"), t(""), e(1), t("*"), t("0"), t("2147483648"), e(0)},
         {t("X"), t("L9"), t(""), e(1), t("*"), t("0"), t("12,5"), e(0)}});
    // The data folder's own doctor database still holds a patient of the
    // oldest layout.
    const QString propre = d + "/Ordo.mdb";
    ordoAncien(propre, 24);
    BasesAnciennes::execute(propre, QString::fromUtf8(PatientsNeufColonnes));
    BasesAnciennes::ajoute(propre, "Patients",
                           {{e(1), t("M."), t("ORDO  Zoé"), t("07/07/2007"), Nul, Nul, Nul, Nul, t("ici")}});
    BasesAnciennes::ajoute(medoc, "ListeOrdos", {{t("J"), t("M. ORDO Zoé"), e(0), t("0")}});
    const QString ordo = d + "/DR MARTIN/Ordo.mdb";
    BasesAnciennes::cree(ordo, QString::fromUtf8(SchemasAnciens::OrdoMilieu));
    BasesAnciennes::execute(ordo, "ALTER TABLE Misenpage ADD COLUMN Ancienne TEXT");
    BasesAnciennes::ajoute(ordo, "Entete", entete(24));
    BasesAnciennes::ajoute(ordo, "CouleurPET", {{Nul}});
    BasesAnciennes::ajoute(ordo, "Certificat", {{Nul, Nul, Nul, Nul, Nul}});
    BasesAnciennes::ajoute(ordo, "Misenpage", {{e(0), t("Arial"), 9.75, e(-1), e(0), e(0), t("perdu")}});
}

void attendLignes(const QString& fichier, const QString& table, const QList<Ligne>& attendues)
{
    const QList<Ligne> lues = BasesAnciennes::lignes(fichier, table);
    ASSERT_EQ(lues.size(), attendues.size()) << table.toStdString();
    for (qsizetype i = 0; i < lues.size(); ++i)
        EXPECT_EQ(BasesAnciennes::decrit(lues.at(i)), BasesAnciennes::decrit(attendues.at(i)))
            << table.toStdString() << " row " << i;
}

// Files left below `dossier` by their path relative to it.
QStringList fichiersDe(const QString& dossier)
{
    QStringList liste;
    const QDir racine(dossier);
    std::function<void(const QString&)> parcourt = [&](const QString& d) {
        for (const QFileInfo& f :
             QDir(d).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (f.isDir())
                parcourt(f.filePath());
            else
                liste << racine.relativeFilePath(f.filePath());
        }
    };
    parcourt(dossier);
    return liste;
}

void attendOuverture(DialoguesScriptes& d, bool surDisque)
{
    d.attendMessage(Reponse::OK).texte(MiseAJourBases::messageOuverture(surDisque)).icone(Icone::Information);
}

void attendFin(DialoguesScriptes& d, bool avecNaissances)
{
    d.attendMessage(Reponse::OK).texte(MiseAJourBases::messageTerminee()).icone(Icone::Information);
    d.attendMessage(Reponse::OK)
        .texte(MiseAJourBases::messageConseil(avecNaissances))
        .icone(Icone::Information);
}

// The birth-date pass alone on an upgraded drug database; whether it filled.
bool passeDesDates(const QString& medoc)
{
    DialoguesNotes d;
    BaseDonnees data1, data2;
    ActionsMiseAJour actions;
    MiseAJourBases miseAJour(d, data1, data2, actions, {});
    bool rempli = false;
    EXPECT_TRUE(miseAJour.dateNaissances(medoc, rempli, nullptr));
    return rempli;
}

// The oldest layout on the disk: every table carried over with its null
// fixes, the patients of both sources in order, row 23 for each doctor file
// of 23 header rows with its message, and the old files kept as backups.
TEST(MiseAJourBases, LaDispositionLaPlusAncienneSurLeDisque)
{
    PosteMiseAJour poste;
    dossierAncien(poste.donnees);
    const QByteArray medocAvant = DossierTemporaire::lit(poste.donnees + "/Medoc.mdb");
    const QByteArray martinAvant = DossierTemporaire::lit(poste.donnees + "/DR MARTIN/Ordo.mdb");
    const QByteArray durandAvant = DossierTemporaire::lit(poste.donnees + "/DR DURAND/Ordo.mdb");

    DialoguesScriptes d;
    attendOuverture(d, true);
    // The data folder's own file, then DR MARTIN; DR DURAND has 22 rows.
    d.attendMessage(Reponse::OK).texte(MiseAJourBases::messageSignature()).icone(Icone::Information);
    d.attendMessage(Reponse::OK).texte(MiseAJourBases::messageSignature()).icone(Icone::Information);
    d.attendMessage(Reponse::OK).texte(MiseAJourBases::messageNaissances()).icone(Icone::Information);
    attendFin(d, true);
    ASSERT_TRUE(poste.lance(d, poste.donnees));
    d.verifieTermine();
    EXPECT_EQ(poste.redemarrages, 1);
    EXPECT_EQ(poste.sabliers, (std::vector<bool>{true, false}));

    const QString medoc = poste.donnees + "/Medoc.mdb";
    attendLignes(medoc, "BddMed",
                 {{e(1), e(-1), e(0), t("Fièvre"), t("1 cp"), t("DOLIPRANE")},
                  {e(5), Nul, Nul, Nul, Nul, Nul},
                  {e(9), e(0), e(-1), t(""), t(""), t("D'ARNAVEL")}});
    attendLignes(medoc, "Vidal", {{t("3400936"), t("")}, {t(""), t("1 cp")}});
    attendLignes(medoc, "Biblio", {{t(""), t("")}, {t("Rhume"), t("")}});
    attendLignes(medoc, "MedUtile", {{t("")}, {t("3400936")}});
    attendLignes(medoc, "ListeOrdos",
                 {{t("Rhume"), t("M.  DUPONT  Jean"), e(-1), t("12/03/1950")},
                  {t("Général"), t("*"), e(0), t("0")},
                  {t("Vide"), t("*"), e(0), t("0")},
                  {t("Blanc"), t("  "), e(0), t("0")}});
    attendLignes(
        medoc, "OrdoEnr",
        {{t("Rhume"), t("DOLIPRANE"), t("1 cp"), e(1), t("M.  DUPONT  Jean"), t("12/03/1950"), e(0), e(0)},
         {t("Général"), t("X"), t("Y"), e(2), t("*"), t("0"), e(0), e(0)},
         {t("Général"), t("Z"), Nul, e(1), t("*"), t("0"), e(0), e(0)}});
    attendLignes(
        medoc, "Patients",
        {{e(1), t("M."), t("DUPONT  Jean"), t("12/03/1950"), t("70"), Nul, Nul, Nul, t("1 rue"), Nul, Nul},
         {e(2), t("Mme"), t("D'ARNAVEL  Hélène"), Nul, t("0"), t(""), t(""), t(""), t(""), Nul, Nul},
         {e(3), Nul, Nul, Nul, Nul, Nul, Nul, Nul, Nul, Nul, Nul}});
    EXPECT_FALSE(BasesAnciennes::tables(medoc).contains("Brouillon"));

    const QString martin = poste.donnees + "/DR MARTIN/Ordo.mdb";
    QList<Ligne> avecSignature = entete(23);
    avecSignature << Ligne{
        e(23), t("Nom à afficher pour la signature électronique"), t("Verdana"), 8.0, e(0), e(0), e(0), e(0)};
    attendLignes(martin, "Entete", avecSignature);
    attendLignes(martin, "Misenpage",
                 {{e(0), t("Arial"), 9.75, e(-1), e(0), e(0)}, {e(1), Nul, Nul, Nul, Nul, Nul}});
    // "CertificatX" is not the certificate font; no colour table either.
    attendLignes(martin, "Certificat", {});
    attendLignes(martin, "CouleurPET", {});
    attendLignes(poste.donnees + "/DR DURAND/Ordo.mdb", "Entete", entete(22));

    // The old files under their backup names, as they were; the previous
    // backup gone; nothing left of the data folder's own doctor database.
    EXPECT_EQ(DossierTemporaire::lit(poste.donnees + "/Ancien_Medoc.mdb"), medocAvant);
    EXPECT_EQ(DossierTemporaire::lit(poste.donnees + "/DR MARTIN/Ancien_Ordo.mdb"), martinAvant);
    EXPECT_EQ(DossierTemporaire::lit(poste.donnees + "/DR DURAND/Ancien_Ordo.mdb"), durandAvant);
    EXPECT_EQ(fichiersDe(poste.donnees),
              (QStringList{"Ancien_Medoc.mdb", "DR DURAND/Ancien_Ordo.mdb", "DR DURAND/Ordo.mdb",
                           "DR MARTIN/Ancien_Ordo.mdb", "DR MARTIN/Logo/logo.bmp", "DR MARTIN/Ordo.mdb",
                           "Medoc.mdb"}));
    EXPECT_TRUE(QFileInfo(poste.donnees + "/DR MARTIN/Archives").isDir());
    // Doctors created from now on get the new layout.
    EXPECT_EQ(DossierTemporaire::lit(poste.installe("Ordo.mdb")),
              DossierTemporaire::lit(poste.installe("Copie de Ordo.mdb")));
}

// Patients kept in the drug database with rowid gaps and namesakes: the
// birth-date pass gives each memorised prescription of one patient, named as
// the patient window writes it, that patient's birth date in both tables.
TEST(MiseAJourBases, LesDatesDeNaissanceDesOrdonnancesMemorisees)
{
    PosteMiseAJour poste;
    dossierMilieu(poste.donnees);
    DialoguesScriptes d;
    attendOuverture(d, true);
    d.attendMessage(Reponse::OK).texte(MiseAJourBases::messageNaissances()).icone(Icone::Information);
    attendFin(d, true);
    ASSERT_TRUE(poste.lance(d, poste.donnees));
    d.verifieTermine();

    const QString medoc = poste.donnees + "/Medoc.mdb";
    attendLignes(medoc, "ListeOrdos",
                 {// single blanks doubled, then the first DUPONT Jean's date
                  {t("A"), t("M.  DUPONT  Jean"), e(0), t("12/03/1950")},
                  {t("B"), t("Mme  D'ARNAVEL  Hélène"), e(-1), t("05/06/1970")},
                  // a general one keeps its mark
                  {t("C"), t("*"), e(0), t("0")},
                  // already dated
                  {t("D"), t("M.  DUPONT  Jean"), e(0), t("03/03/2003")},
                  // a near name
                  {t("E"), t("M.  DUPONT  Jeanne"), e(0), t("0")},
                  // letter case aside, as everywhere
                  {t("F"), t("mme  d'arnavel  hélène"), e(0), t("05/06/1970")},
                  // no civility
                  {t("G"), t("SANSCIV  Paul"), e(0), t("02/02/1980")},
                  // a patient without birth date gives none
                  {t("H"), t("M.  NUL  Date"), e(0), t("0")},
                  {t("I"), t("*"), e(0), t("0")},
                  // a patient of the data folder's own doctor database
                  {t("J"), t("M.  ORDO  Zoé"), e(0), t("07/07/2007")}});
    attendLignes(medoc, "OrdoEnr",
                 {{t("A"), t("L1"), t("P1"), e(1), t("M.  DUPONT  Jean"), t("12/03/1950"), e(3400936), e(-1)},
                  {t("A"), t("L2"), t("P2"), e(2), t("M.  DUPONT  Jean"), t("12/03/1950"), e(3400936), e(0)},
                  {t("C"), t("L3"), Nul, e(1), t("*"), t("0"), e(12), e(0)},
                  {t("C"), t("L4"), t(""), e(1), t("*"), t("0"), e(14), e(0)},
                  {t("E"), t("L5"), t(""), e(1), t("M.  DUPONT  Jeanne"), t("0"), e(0), e(0)},
                  {t("D"), t("L6"), t(""), e(1), t("M.  DUPONT  Jean"), t("03/03/2003"), e(0), e(0)},
                  {t("I"), t("L7"), t(""), e(1), t("*"), t("0"), e(0), e(0)},
                  {t("X"), t("L8"), t(""), e(1), t("*"), t("0"), e(0), e(0)},
                  {t("X"), t("L9"), t(""), e(1), t("*"), t("0"), e(12), e(0)}});
    // The patients of the drug database, then those of the data folder's
    // own doctor database, with new keys in the old order.
    const QList<Ligne> patients = BasesAnciennes::lignes(medoc, "Patients");
    ASSERT_EQ(patients.size(), 7);
    QStringList noms;
    for (const Ligne& p : patients)
        noms << p.at(2).toString();
    EXPECT_EQ(noms, (QStringList{"DUPONT  Jean", "DUPONT  Jean", "D'ARNAVEL  Hélène", "SANSCIV  Paul",
                                 "NUL  Date", "", "ORDO  Zoé"}));
    EXPECT_EQ(BasesAnciennes::cles(medoc, "Patients"), (QList<qint64>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(patients.at(2).at(10), t("02"));
    EXPECT_EQ(BasesAnciennes::decrit(patients.at(6)),
              BasesAnciennes::decrit(Ligne{e(7), t("M."), t("ORDO  Zoé"), t("07/07/2007"), Nul, Nul, Nul, Nul,
                                           t("ici"), Nul, Nul}));

    const QString martin = poste.donnees + "/DR MARTIN/Ordo.mdb";
    attendLignes(martin, "Entete", entete(24));
    attendLignes(martin, "CouleurPET", {{e(0)}});
    attendLignes(martin, "Certificat", {{t(""), 10.0, e(0), e(0), e(0)}});
    attendLignes(martin, "Misenpage", {{e(0), t("Arial"), 9.75, e(-1), e(0), e(0)}});
}

// The pass alone on a drug database already upgraded: a name is the first
// patient's under its letters, case aside, even when a later patient holds
// exactly the text of the prescription.
TEST(MiseAJourBases, LaPasseDesDatesPrendLePremierPatientDuNom)
{
    DossierTemporaire dossier;
    const QString medoc = dossier.fichier("Medoc.mdb");
    ASSERT_TRUE(QFile::copy(modeleConstruit("Medoc.mdb"), medoc));
    BasesAnciennes::execute(medoc,
                            "INSERT INTO Patients (CivilitePatient, NomSeulPatient, NaissancePatient) "
                            "VALUES ('m.', 'dupont  jean', '01/01/1901'), "
                            "('M.', 'DUPONT  Jean', '02/02/1902'), ('M.', 'MARTIN  Paul', '03/03/1903')");
    BasesAnciennes::execute(medoc, "INSERT INTO ListeOrdos VALUES ('A', 'M.  DUPONT  Jean', 0, '0'), "
                                   "('B', 'm.  dupont  jean', 0, '0'), ('C', 'M.  martin  PAUL', 0, '0'), "
                                   "('D', 'M.  MARTIN  Paul', 0, '0')");
    EXPECT_TRUE(passeDesDates(medoc));
    attendLignes(medoc, "ListeOrdos",
                 {{t("A"), t("M.  DUPONT  Jean"), e(0), t("01/01/1901")},
                  {t("B"), t("m.  dupont  jean"), e(0), t("01/01/1901")},
                  {t("C"), t("M.  martin  PAUL"), e(0), t("03/03/1903")},
                  {t("D"), t("M.  MARTIN  Paul"), e(0), t("03/03/1903")}});
}

// The pass on values an old file may hold besides plain texts: a name or a
// date read the way the program reads every text (a leading byte-order mark
// dropped, bytes that are no text each read as a replacement character), a
// birth date kept as bytes, names alike but for letter case and accents.
// Each row's date is compared byte for byte, in both tables.
TEST(MiseAJourBases, LaPasseDesDatesLitLesValeursCommeLeProgramme)
{
    DossierTemporaire dossier;
    const QString medoc = dossier.fichier("Medoc.mdb");
    ASSERT_TRUE(QFile::copy(modeleConstruit("Medoc.mdb"), medoc));
    BasesAnciennes::execute(medoc, R"(
INSERT INTO Patients (CivilitePatient, NomSeulPatient, NaissancePatient) VALUES
  ('M.', 'DUPONT  Jean', '01/01/1901'), ('m.', 'dupont  jean', '02/02/1902'),
  (NULL, 'SANSCIV  Paul', '03/03/1903'), ('', 'VIDE  Civ', '04/04/1904'), ('M.', '', '05/05/1905'),
  ('M.', 'NUL  Date', NULL), (NULL, '*', '07/07/1907'), ('M.', 'ZERO  Date', '0'),
  ('Mme', 'BLOB  Date', x'30392F30392F31393039'), ('Mlle', 'ÉLODIE  Zoé', '10/10/1910'),
  (NULL, CAST(x'4E4F4DC3' AS TEXT), '11/11/1911'), (CAST(x'EFBBBF4D2E' AS TEXT), 'BOM  Civ', '12/12/1912'),
  (NULL, CAST(x'EFBBBFEFBBBF58' AS TEXT), '13/12/1913');
INSERT INTO ListeOrdos (Titre, NomPatient, Datenais) VALUES
  ('A', 'M.  DUPONT  Jean', '0'), ('B', 'm.  dupont  jean', '0'), ('C', 'M.  Dupont  JEAN', '0'),
  ('D', 'SANSCIV  Paul', '0'), ('E', 'VIDE  Civ', '0'), ('F', '*', '0'), ('G', 'M.  NUL  Date', '0'),
  ('H', 'M.  ZERO  Date', '0'), ('I', 'Mme  BLOB  Date', '0'), ('J', 'M.  DUPONT  Jean', '12/12/2012'),
  ('K', NULL, '0'), ('L', CAST(x'EFBBBF' AS TEXT) || 'M.  DUPONT  Jean', '0'),
  ('M', 'M.  DUPONT  Jean', CAST(x'EFBBBF30' AS TEXT)), ('N', 'M.  DUPONT  Jean', x'30'),
  ('O', 'MLLE  élodie  ZOÉ', '0'), ('P', CAST(x'4E4F4DC3' AS TEXT), '0'), ('Q', CAST(x'4E4F4DC4' AS TEXT), '0'),
  ('R', 'M.  BOM  Civ', '0'), ('S', CAST(x'EFBBBF58' AS TEXT), '0'), ('T', CAST(x'EFBBBFEFBBBF58' AS TEXT), '0'),
  ('U', 'M.  INCONNU  Personne', '0'), ('V', 'M.  DUPONT  Jean', NULL), ('W', 'M.  DUPONT  Jean', '00');
INSERT INTO OrdoEnr (Titre, Patient, Datenais) SELECT Titre, NomPatient, Datenais FROM ListeOrdos ORDER BY rowid;
)");
    EXPECT_TRUE(passeDesDates(medoc));

    const auto texte = [](const char* v) { return "text:" + QString(QByteArray(v).toHex().toUpper()); };
    const QString jean = texte("01/01/1901");
    const QString zero = texte("0");
    const QStringList attendues{
        jean, jean, jean, texte("03/03/1903"), texte("04/04/1904"),
        // a general row; no date to give; a date of "0"
        zero, zero, zero,
        // the birth date kept as bytes
        "blob:30392F30392F31393039",
        // dated already; no name
        texte("12/12/2012"), zero,
        // the mark before the name, before the "0"; a "0" kept as bytes
        jean, jean, jean,
        // accents and letter case
        texte("10/10/1910"),
        // the same unreadable byte, another one read alike
        texte("11/11/1911"), texte("11/11/1911"),
        // a civility after its mark
        texte("12/12/1912"),
        // a name whose own mark is dropped, one that keeps its second mark
        zero, texte("13/12/1913"),
        // unknown; no date at all; not the mark "0"
        zero, "null:", texte("00")};
    EXPECT_EQ(BasesAnciennes::brutes(medoc, "ListeOrdos", "Datenais"), attendues);
    EXPECT_EQ(BasesAnciennes::brutes(medoc, "OrdoEnr", "Datenais"), attendues);
}

// A value met again in a column, or the same bytes in another column or
// under another type, is converted by its own column's rule and type: the
// product key of a text, a blob, a whole number and a real, the blanks of a
// name doubled in a text and left alone in a blob.
TEST(MiseAJourBases, ChaqueValeurSeConvertitSelonSaColonneEtSonType)
{
    PosteMiseAJour poste;
    const QString medoc = poste.donnees + "/Medoc.mdb";
    BasesAnciennes::cree(medoc, QString::fromUtf8(SchemasAnciens::MedocMilieu));
    BasesAnciennes::execute(medoc, R"(
INSERT INTO OrdoEnr (Titre, Patient, Datenais, IdProduit) VALUES
  ('A', 'a b', '1', 'a b'), ('B', 'a b', '1', '12'), ('C', x'612062', '1', x'3132'),
  ('D', '12', '1', 12.5), ('E', '12', '1', 13.5), ('F', 'a b', '1', 12), ('G', 'a  b', '1', '3400936'),
  ('H', 'a b', '1', '12,5'), ('I', x'612062', '1', x'3132');
)");
    DialoguesNotes d;
    ASSERT_TRUE(poste.lance(d, poste.donnees));
    EXPECT_EQ(BasesAnciennes::brutes(medoc, "OrdoEnr", "Patient"),
              (QStringList{"text:61202062", "text:61202062", "blob:612062", "text:3132", "text:3132",
                           "text:61202062", "text:61202062", "text:61202062", "blob:612062"}));
    EXPECT_EQ(BasesAnciennes::brutes(medoc, "OrdoEnr", "IdProduit"),
              (QStringList{"integer:30", "integer:3132", "integer:30", "integer:3132", "integer:3134",
                           "integer:3132", "integer:33343030393336", "integer:3132", "integer:30"}));
}

// Today's layout upgraded again: every table as it was; with nothing left to
// date the first ending's advice (the blank before the comma).
TEST(MiseAJourBases, LaDispositionDuJourNeChangePas)
{
    PosteMiseAJour poste;
    dossierAncien(poste.donnees);
    DialoguesNotes premiere;
    ASSERT_TRUE(poste.lance(premiere, poste.donnees));
    const QString medoc = poste.donnees + "/Medoc.mdb";
    const QString martin = poste.donnees + "/DR MARTIN/Ordo.mdb";
    // Date the last general-looking rows so that nothing is left to fill.
    BasesAnciennes::execute(medoc, "UPDATE ListeOrdos SET Datenais = '01/01/2001' WHERE NomPatient = '  '");
    QMap<QString, QList<Ligne>> avant;
    for (const char* table : {"BddMed", "Vidal", "Biblio", "MedUtile", "ListeOrdos", "OrdoEnr", "Patients"})
        avant.insert(QString("Medoc/") + table, BasesAnciennes::lignes(medoc, table));
    for (const char* table : {"Entete", "CouleurPET", "Certificat", "Misenpage"})
        avant.insert(QString("Ordo/") + table, BasesAnciennes::lignes(martin, table));

    ASSERT_TRUE(QFile::copy(modeleConstruit("Medoc.mdb"), poste.donnees + "/Copie de Medoc.mdb"));
    DialoguesScriptes d;
    attendOuverture(d, true);
    attendFin(d, false);
    ASSERT_TRUE(poste.lance(d, poste.donnees));
    d.verifieTermine();
    for (auto it = avant.cbegin(); it != avant.cend(); ++it) {
        const bool estMedoc = it.key().startsWith("Medoc/");
        attendLignes(estMedoc ? medoc : martin, it.key().section('/', 1), it.value());
    }
}

// An external support: the opening message says so, its own doctor
// database is read as it was and kept as backup, the trigger of the local
// data folder goes and that folder's databases stay as they were.
TEST(MiseAJourBases, UnSupportExterne)
{
    PosteMiseAJour poste;
    dossierAncien(poste.externe);
    const QByteArray ordoAvant = DossierTemporaire::lit(poste.externe + "/Ordo.mdb");
    const QByteArray medocAvant = DossierTemporaire::lit(poste.externe + "/Medoc.mdb");
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Medoc.mdb", "base locale");
    const QMap<QString, QByteArray> local = [&] {
        QMap<QString, QByteArray> m;
        for (const QString& f : fichiersDe(poste.donnees))
            if (f != "Copie de Medoc.mdb")
                m.insert(f, DossierTemporaire::lit(poste.donnees + "/" + f));
        return m;
    }();

    DialoguesScriptes d;
    attendOuverture(d, false);
    d.attendMessage(Reponse::OK).texte(MiseAJourBases::messageSignature());
    d.attendMessage(Reponse::OK).texte(MiseAJourBases::messageSignature());
    d.attendMessage(Reponse::OK).texte(MiseAJourBases::messageNaissances());
    attendFin(d, true);
    ASSERT_TRUE(poste.lance(d, poste.externe + "/"));
    d.verifieTermine();

    EXPECT_EQ(DossierTemporaire::lit(poste.externe + "/Ancien_Ordo.mdb"), ordoAvant);
    EXPECT_EQ(DossierTemporaire::lit(poste.externe + "/Ancien_Medoc.mdb"), medocAvant);
    EXPECT_EQ(fichiersDe(poste.externe),
              (QStringList{"Ancien_Medoc.mdb", "Ancien_Ordo.mdb", "DR DURAND/Ancien_Ordo.mdb",
                           "DR DURAND/Ordo.mdb", "DR MARTIN/Ancien_Ordo.mdb", "DR MARTIN/Logo/logo.bmp",
                           "DR MARTIN/Ordo.mdb", "Medoc.mdb"}));
    EXPECT_EQ(BasesAnciennes::lignes(poste.externe + "/Medoc.mdb", "Patients").size(), 3);
    // The local data folder: only the trigger gone.
    for (auto it = local.cbegin(); it != local.cend(); ++it)
        EXPECT_EQ(DossierTemporaire::lit(poste.donnees + "/" + it.key()), it.value())
            << it.key().toStdString();
    EXPECT_FALSE(QFileInfo::exists(poste.donnees + "/Copie de Medoc.mdb"));
}

// A refused upgrade: one critical message naming what failed, and every
// file of the workstation exactly as it was (old bases, backups, trigger,
// templates; no new file).
void attendRefus(PosteMiseAJour& poste, const QString& dossier, const QStringList& nomme)
{
    const QMap<QString, QByteArray> avant = poste.instantane();
    DialoguesNotes d;
    EXPECT_FALSE(poste.lance(d, dossier));
    ASSERT_FALSE(d.notes.empty());
    EXPECT_EQ(d.critiques(), 1);
    EXPECT_EQ(d.notes.back().icone, Icone::Critique);
    for (const QString& n : nomme)
        EXPECT_TRUE(d.notes.back().texte.contains(n))
            << d.notes.back().texte.toStdString() << "\nlacks " << n.toStdString();
    EXPECT_EQ(poste.instantane(), avant);
    EXPECT_EQ(poste.redemarrages, 0);
    EXPECT_EQ(poste.sabliers.back(), false);
}

TEST(MiseAJourBases, LesFichiersQuiNeSePeuventLireSontRefuses)
{
    const struct
    {
        const char* nom;
        std::function<void(PosteMiseAJour&)> abime;
        QStringList nomme;
    } cas[] = {
        {"drug database that is no database",
         [](PosteMiseAJour& p) {
             p.t.ecrit("home/DataVeldrin/DataKelvora/Medoc.mdb", "pas une base de données");
         },
         {"DataKelvora/Medoc.mdb"}},
        {"empty drug database",
         [](PosteMiseAJour& p) { p.t.ecrit("home/DataVeldrin/DataKelvora/Medoc.mdb", ""); },
         {"DataKelvora/Medoc.mdb"}},
        {"doctor database that is no database",
         [](PosteMiseAJour& p) { p.t.ecrit("home/DataVeldrin/DataKelvora/DR DURAND/Ordo.mdb", "abîmé"); },
         {"DR DURAND/Ordo.mdb"}},
        {"drug database missing",
         [](PosteMiseAJour& p) { QFile::remove(p.donnees + "/Medoc.mdb"); },
         {"DataKelvora/Medoc.mdb"}},
        {"template missing",
         [](PosteMiseAJour& p) { QFile::remove(p.installe("Copie de Ordo.mdb")); },
         {"Copie de Ordo.mdb"}},
        {"two drugs under one key",
         [](PosteMiseAJour& p) {
             const QString medoc = p.donnees + "/Medoc.mdb";
             BasesAnciennes::execute(medoc,
                                     "DROP TABLE BddMed; CREATE TABLE BddMed (num INTEGER, a, b, c, d, e)");
             BasesAnciennes::ajoute(medoc, "BddMed",
                                    {{e(4), Nul, Nul, Nul, Nul, t("A")}, {e(4), Nul, Nul, Nul, Nul, t("B")}});
         },
         {"BddMed", "DataKelvora/Medoc.mdb"}},
        {"a copy that loses rows",
         [](PosteMiseAJour& p) {
             BasesAnciennes::execute(p.installe("Copie de Medoc.mdb"),
                                     "CREATE TRIGGER perd BEFORE INSERT ON OrdoEnr WHEN NEW.TexteLigne = 'Z' "
                                     "BEGIN SELECT RAISE(IGNORE); END");
         },
         {"OrdoEnr", "DataKelvora/Medoc.mdb", "3 lignes"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        PosteMiseAJour poste;
        dossierAncien(poste.donnees);
        c.abime(poste);
        attendRefus(poste, poste.donnees, c.nomme);
    }
}

// Another workstation holds a doctor database locked for writing.
TEST(MiseAJourBases, UneBaseVerrouilleeParUnAutrePosteEstRefusee)
{
    PosteMiseAJour poste;
    dossierAncien(poste.donnees);
    sqlite3* autre = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(poste.donnees + "/DR MARTIN/Ordo.mdb").constData(), &autre),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(autre, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    attendRefus(poste, poste.donnees, {"DR MARTIN/Ordo.mdb"});
    sqlite3_exec(autre, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(autre);
}

// Every file and database action of a run fails in turn. Up to the removal
// of the trigger, the run is refused and leaves the workstation as it was;
// a clean run then gives the normal result. After it, the upgrade stands and
// what could not be cleared is named.
// What an upgrade carries over, as read back.
QMap<QString, QList<Ligne>> contenu(const QString& dossier)
{
    QMap<QString, QList<Ligne>> m;
    for (const char* table : {"BddMed", "ListeOrdos", "OrdoEnr", "Patients", "Vidal"})
        m.insert(QString("Medoc/") + table, BasesAnciennes::lignes(dossier + "/Medoc.mdb", table));
    for (const char* medecin : {"DR MARTIN", "DR DURAND"})
        m.insert(QString(medecin) + "/Entete",
                 BasesAnciennes::lignes(dossier + "/" + medecin + "/Ordo.mdb", "Entete"));
    return m;
}

// The actions of a clean run of the upgrade on a copy of `modele`, named
// below the workstation's folder (the same for every run), and what it
// carried over.
void executionDeReference(const QString& modele, QStringList& journal, QMap<QString, QList<Ligne>>& reference)
{
    PosteMiseAJour poste;
    ASSERT_TRUE(Dossiers::CopieRepertoire(modele, poste.donnees));
    poste.actions.autorise = [&](const QString& a) {
        journal << QString(a).replace(poste.t.chemin(), "~");
        return true;
    };
    DialoguesNotes d;
    ASSERT_TRUE(poste.lance(d, poste.donnees));
    reference = contenu(poste.donnees);
}

TEST(MiseAJourBases, UnePanneAChaqueActionNeLaissePasDeTrace)
{
    // The old data folder is made once, then copied for each run.
    DossierTemporaire modele;
    dossierAncien(modele.chemin());
    const auto prepare = [&](PosteMiseAJour& poste) {
        ASSERT_TRUE(Dossiers::CopieRepertoire(modele.chemin(), poste.donnees));
    };

    QStringList journal;
    QMap<QString, QList<Ligne>> reference;
    ASSERT_NO_FATAL_FAILURE(executionDeReference(modele.chemin(), journal, reference));
    const qsizetype validation =
        journal.indexOf(QRegularExpression("^Suppression de .*DataKelvora/Copie de Medoc\\.mdb$"));
    ASSERT_GT(validation, 0);
    for (const char* genre : {"Copie de ~", "Renommage de", "Suppression de", "Ouverture de", "Lecture de",
                              "Copie de la table", "Enregistrement de", "Écriture sur le disque de"})
        EXPECT_TRUE(journal.indexOf(QRegularExpression(QString("^") + genre + ".*")) >= 0) << genre;

    for (qsizetype panne = 0; panne < journal.size(); ++panne) {
        SCOPED_TRACE(journal.at(panne).toStdString());
        PosteMiseAJour poste;
        prepare(poste);
        const QMap<QString, QByteArray> avant = poste.instantane();
        int compte = 0;
        poste.actions.autorise = [&](const QString&) { return compte++ != panne; };
        DialoguesNotes d;
        const bool ok = poste.lance(d, poste.donnees);
        ASSERT_EQ(d.critiques(), 1);
        const QString message = QString(d.notes.back().texte).replace(poste.t.chemin(), "~");
        EXPECT_TRUE(message.contains(journal.at(panne))) << message.toStdString();
        if (panne <= validation) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(poste.instantane(), avant);
            EXPECT_EQ(poste.redemarrages, 0);
            poste.actions.autorise = {};
            DialoguesNotes encore;
            ASSERT_TRUE(poste.lance(encore, poste.donnees));
            EXPECT_EQ(encore.critiques(), 0);
            EXPECT_EQ(contenu(poste.donnees), reference);
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(poste.redemarrages, 1);
            EXPECT_EQ(contenu(poste.donnees), reference);
            EXPECT_FALSE(QFileInfo::exists(poste.donnees + "/Copie de Medoc.mdb"));
        }
    }
}

// One run of the upgrade, as a process of its own that dies just before
// its action number ORDONNANCE_TEST_TUEE (started by the test below).
TEST(MiseAJourBases, DISABLED_PosteTueAvantUneAction)
{
    const QString prog = qEnvironmentVariable("ORDONNANCE_TEST_PROGRAMME");
    const QString donnees = qEnvironmentVariable("ORDONNANCE_TEST_DONNEES");
    const int tuee = qEnvironmentVariableIntValue("ORDONNANCE_TEST_TUEE");
    ASSERT_FALSE(donnees.isEmpty());
    DialoguesNotes d;
    BaseDonnees data1, data2;
    ActionsMiseAJour actions;
    int compte = 0;
    actions.autorise = [&](const QString&) {
        if (compte++ == tuee)
            ::kill(::getpid(), SIGKILL);
        return true;
    };
    MiseAJourBases::Environnement env;
    env.RepProgramme = prog;
    env.RepDonnees = donnees;
    MiseAJourBases(d, data1, data2, actions, env).MetAJourBases(donnees);
}

// The program killed during the swap of the files (a power cut, a forced
// shutdown): the next start runs the upgrade again, which must end as a
// clean run does, with the old files as backups; nothing stays half-swapped
// for every later start to fail on.
TEST(MiseAJourBases, UneMiseAJourTueePendantLEchangeReprendAuDemarrageSuivant)
{
    DossierTemporaire modele;
    dossierAncien(modele.chemin());
    QStringList journal;
    QMap<QString, QList<Ligne>> reference;
    ASSERT_NO_FATAL_FAILURE(executionDeReference(modele.chemin(), journal, reference));
    const QString martinAncien = BasesAnciennes::decrit(
        BasesAnciennes::lignes(modele.chemin() + "/DR MARTIN/Ordo.mdb", "Entete").first());
    int coupures = 0;
    for (qsizetype tuee = 0; tuee < journal.size(); ++tuee) {
        const QString& action = journal.at(tuee);
        if (!action.startsWith("Renommage de") && !action.endsWith("DataKelvora/Copie de Medoc.mdb"))
            continue;
        SCOPED_TRACE(action.toStdString());
        ++coupures;
        PosteMiseAJour poste;
        ASSERT_TRUE(Dossiers::CopieRepertoire(modele.chemin(), poste.donnees));
        QProcess enfant;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORDONNANCE_TEST_PROGRAMME", poste.prog);
        env.insert("ORDONNANCE_TEST_DONNEES", poste.donnees);
        env.insert("ORDONNANCE_TEST_TUEE", QString::number(tuee));
        enfant.setProcessEnvironment(env);
        enfant.start(QCoreApplication::applicationFilePath(),
                     {"--gtest_also_run_disabled_tests",
                      "--gtest_filter=MiseAJourBases.DISABLED_PosteTueAvantUneAction"});
        ASSERT_TRUE(enfant.waitForFinished(60000));
        ASSERT_EQ(enfant.exitStatus(), QProcess::CrashExit) << "killed before that action";
        ASSERT_TRUE(QFileInfo::exists(poste.donnees + "/Copie de Medoc.mdb")) << "the trigger stays";

        DialoguesNotes d;
        EXPECT_TRUE(poste.lance(d, poste.donnees));
        EXPECT_EQ(d.critiques(), 0) << (d.notes.empty() ? std::string() : d.notes.back().texte.toStdString());
        EXPECT_EQ(contenu(poste.donnees), reference);
        EXPECT_FALSE(QFileInfo::exists(poste.donnees + "/Copie de Medoc.mdb"));
        // The backups are the files as they were before the upgrade.
        EXPECT_EQ(BasesAnciennes::tables(poste.donnees + "/Ancien_Medoc.mdb"),
                  BasesAnciennes::tables(modele.chemin() + "/Medoc.mdb"));
        const auto martin = BasesAnciennes::lignes(poste.donnees + "/DR MARTIN/Ancien_Ordo.mdb", "Entete");
        ASSERT_FALSE(martin.isEmpty());
        EXPECT_EQ(BasesAnciennes::decrit(martin.first()), martinAncien);
        EXPECT_EQ(fichiersDe(poste.donnees).filter(".precedent").size(), 0);
    }
    EXPECT_GE(coupures, 7);
}

} // namespace
