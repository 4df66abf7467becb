// The whole database upgrade of a data folder in an old layout (20,000
// patients, 3,000 memorised prescriptions of 30,000 lines, 5,000 drugs, 10
// doctors), against the floor: the same tables of the same files copied by
// one INSERT ... SELECT each (the null fixes, the doubled blanks of the
// patient names and the product key by the engine's functions),
// the birth dates given by one UPDATE ... FROM join on each table, from
// fresh copies of the same templates, filled and flushed to the disk as the
// upgrade fills and flushes them. Also the birth-date pass alone beside its
// two joins. Prints the medians.

#include "app/Chemins.h"
#include "bench/RapportMedianes.h"
#include "platform/BaseDonnees.h"
#include "platform/Dialogues.h"
#include "platform/Dossiers.h"
#include "tests/upgrade/SchemasAnciens.h"
#include "upgrade/ActionsMiseAJour.h"
#include "upgrade/MiseAJourBases.h"
#include "upgrade/ReglesMiseAJour.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

#include <unistd.h>

namespace {

// Times the upgrade of an old data folder and its birth-date pass, each beside a floor written in
// plain SQL. main builds the templates, the old folder and a database ready for the date pass
// once, under g_racine; these sources are then only copied, and each iteration works on its own
// copy in a temporary folder. The medians collected by the reporter are compared at the end as two
// ratios, in elapsed and in processor time. The counts below size the generated rows, and both
// sides of each comparison start from the same data.
constexpr int Patients = 20000;
constexpr int Ordonnances = 3000;
constexpr int LignesParOrdonnance = 10;
constexpr int Medicaments = 5000;
constexpr int Medecins = 10;

// Set once in main, before the first call of modeles() or ancien(), which build their paths from
// it on each call.
QString g_racine;

QString modeles()
{
    // This sits under the "/prog" folder that MiseAJourComplete passes to the upgrade as
    // RepProgramme, so the two paths must change together.
    return g_racine + "/prog/BasesInstal";
}

QString ancien()
{
    return g_racine + "/ancien";
}

// Nobody is there to answer during a benchmark: a message gets its default reply at once, and the
// other dialogs return an empty string.
class DialoguesMuets : public Dialogues
{
public:
    Reponse message(const QString&, Icone, Boutons b, Reponse d) override { return defautEffectif(b, d); }
    QString saisie(const QString&, const QString&, const QString&) override { return {}; }
    QString choisitDossier(const QString&, const QString&) override { return {}; }
    QString ouvreFichier(const QString&, const QString&, const QString&) override { return {}; }
    QString enregistreFichier(const QString&, const QString&, const QString&) override { return {}; }
};

// Owns one SQLite connection for the length of a scope. The callers rely on this: the file is
// closed at the brace, before it is copied or flushed.
struct Sqlite
{
    explicit Sqlite(const QString& fichier) { sqlite3_open(QFile::encodeName(fichier).constData(), &base); }
    ~Sqlite() { sqlite3_close(base); }
    bool execute(const QString& sql)
    {
        char* message = nullptr;
        // sqlite3_exec runs all the statements of the text in order and stops at the first that
        // fails, so a script that ends with COMMIT is not committed after an error.
        const bool ok = sqlite3_exec(base, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
        if (!ok)
            std::fprintf(stderr, "%s : %s\n", qPrintable(sql), message ? message : "");
        // The message is allocated by SQLite and must go back to it; freeing a null pointer does
        // nothing.
        sqlite3_free(message);
        return ok;
    }
    sqlite3* base = nullptr;
};

// Rows filled by SQL on a counter, so that the making stays short.
bool prepareAncien()
{
    QDir().mkpath(ancien());
    {
        Sqlite medoc(ancien() + "/Medoc.mdb");
        bool ok = medoc.execute(QStringLiteral(R"(
PRAGMA journal_mode=DELETE; BEGIN;
%6
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)
  INSERT INTO BddMed SELECT i * 2, 0, -1, 'Traitement symptomatique des douleurs', '1 comprimé matin et soir',
                            'MÉDICAMENT ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
  INSERT INTO Vidal SELECT '34009' || i, CASE WHEN i % 3 THEN '1 cp' END FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
  INSERT INTO Biblio SELECT 'Entrée ' || i, NULL FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
  INSERT INTO MedUtile SELECT '34009' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2)
  INSERT INTO Patients SELECT i * 3, 'M.', 'NOM' || i || '  Prénom', printf('%02d/03/1950', i % 28 + 1), '70',
                              NULL, NULL, NULL, 'rue ' || i, NULL, NULL FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %3)
  INSERT INTO ListeOrdos SELECT 'Ordonnance ' || i, CASE WHEN i % 5 THEN 'M. NOM' || (i * 7 % %2) || ' Prénom'
                         ELSE '*' END, 0, '0' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %4 - 1)
  INSERT INTO OrdoEnr SELECT 'Ordonnance ' || (i / %5 + 1), 'Ligne ' || i, '1 cp', NULL,
                             CASE WHEN (i / %5 + 1) % 5 THEN 'M. NOM' || ((i / %5 + 1) * 7 % %2) || ' Prénom'
                             ELSE '*' END, NULL, '3400936' || (i % 10), NULL FROM n;
COMMIT;)")
                                    .arg(Medicaments)
                                    .arg(Patients)
                                    .arg(Ordonnances)
                                    .arg(Ordonnances * LignesParOrdonnance)
                                    .arg(LignesParOrdonnance)
                                    .arg(QString::fromUtf8(SchemasAnciens::MedocMilieu)));
        if (!ok)
            return false;
    }
    // Folders DR MEDECIN0 to DR MEDECIN9; Plancher rebuilds the same names from the same count.
    // Each database gets 23 header rows, numbered 0 to 22, because the recursion still adds a row
    // when i is 21.
    for (int m = 0; m < Medecins; ++m) {
        const QString dossier = ancien() + QStringLiteral("/DR MEDECIN%1").arg(m);
        QDir().mkpath(dossier + "/Logo");
        Sqlite ordo(dossier + "/Ordo.mdb");
        if (!ordo.execute(QStringLiteral(R"(
PRAGMA journal_mode=DELETE; BEGIN;
%1
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 22)
  INSERT INTO Entete SELECT i, 'Ligne ' || i, 'Arial', 10, 0, 0, 0, 0 FROM n;
INSERT INTO CouleurPET VALUES (255);
INSERT INTO Certificat VALUES ('Arial', 9, 0, 0, 0);
INSERT INTO Misenpage VALUES (0, 'Arial', 9.75, -1, 0, 0), (1, 'Arial', 8.25, 0, 0, 0);
COMMIT;)")
                              .arg(QString::fromUtf8(SchemasAnciens::OrdoMilieu))))
            return false;
    }
    return true;
}

// A fresh data folder, as the start-up leaves it before the upgrade.
QString nouveauDossier(QTemporaryDir& travail)
{
    // The folder lives as long as the caller's QTemporaryDir, which must therefore stay in scope
    // while the path is used.
    const QString donnees = travail.path() + "/DataVeldrin/DataKelvora";
    Dossiers::CopieRepertoire(ancien(), donnees);
    QFile::copy(modeles() + "/Copie de Medoc.mdb", donnees + "/Copie de Medoc.mdb");
    return donnees;
}

void MiseAJourComplete(benchmark::State& etat)
{
    for (auto _ : etat) {
        // Copying the folder and building the objects stay out of the measure. A new copy is
        // needed each time, as an upgraded folder is no longer in the old layout.
        etat.PauseTiming();
        QTemporaryDir travail;
        const QString donnees = nouveauDossier(travail);
        DialoguesMuets dialogues;
        // Declared after travail, so the databases are destroyed before the folder that holds
        // their files is removed.
        BaseDonnees data1, data2;
        ActionsMiseAJour actions;
        MiseAJourBases::Environnement env;
        env.RepProgramme = g_racine + "/prog";
        env.RepDonnees = donnees;
        MiseAJourBases miseAJour(dialogues, data1, data2, actions, env);
        etat.ResumeTiming();
        // No break is needed after the error: the benchmark is registered with one iteration, so
        // the loop ends here anyway.
        if (!miseAJour.MetAJourBases(donnees))
            etat.SkipWithError("upgrade failed");
    }
}

// The birth dates as one join per table: the first patient of each display
// name gives his date to the memorised rows of that name still at "0".
const char* const JointuresDates = R"(
CREATE TEMP TABLE naissances (nom TEXT PRIMARY KEY, date) WITHOUT ROWID;
INSERT OR IGNORE INTO temp.naissances
  SELECT CASE WHEN coalesce(CivilitePatient, '') = '' THEN NomSeulPatient
              ELSE CivilitePatient || '  ' || NomSeulPatient END, NaissancePatient
  FROM main.Patients WHERE NomSeulPatient <> '' AND NaissancePatient IS NOT NULL ORDER BY rowid;
UPDATE main.ListeOrdos SET Datenais = n.date FROM temp.naissances AS n
  WHERE n.nom = ListeOrdos.NomPatient AND ListeOrdos.Datenais = '0';
UPDATE main.OrdoEnr SET Datenais = n.date FROM temp.naissances AS n
  WHERE n.nom = OrdoEnr.Patient AND OrdoEnr.Datenais = '0';
DROP TABLE temp.naissances;
)";

// What the floor selects from the old tables: the null fixes, the doubled
// blanks and the product key by the engine's own functions; the other
// tables whole.
const QMap<QString, QString> SelectionsPlancher = {
    {QStringLiteral("ListeOrdos"), QStringLiteral("Titre, coalesce(nullif(replace(NomPatient, ' ', '  '), ''), '*'), "
                                                  "coalesce(OrdoALD, 0), coalesce(Datenais, '0')")},
    {QStringLiteral("OrdoEnr"),
     QStringLiteral("Titre, TexteLigne, Posologie, coalesce(Zone, 1), "
                    "coalesce(nullif(replace(Patient, ' ', '  '), ''), '*'), coalesce(Datenais, '0'), "
                    "CAST(IdProduit AS INTEGER), coalesce(CleValide, 0)")},
    {QStringLiteral("Vidal"), QStringLiteral("coalesce(CIP, ''), coalesce(Posologie, '')")},
    {QStringLiteral("Biblio"), QStringLiteral("coalesce(Titre, ''), coalesce(Posologie, '')")},
    {QStringLiteral("MedUtile"), QStringLiteral("coalesce(CIP, '')")},
    {QStringLiteral("CouleurPET"), QStringLiteral("coalesce(CouleurEntete, 0)")},
    {QStringLiteral("Certificat"), QStringLiteral("coalesce(NomPolice, ''), coalesce(TaillePolice, 10), "
                                                  "coalesce(GrasPolice, 0), coalesce(ItaliquePolice, 0), "
                                                  "coalesce(SoulignePolice, 0)")},
};

// The work on the disk as the upgrade does it: no wait while the file fills,
// one wait at the end.
bool ecritSurDisque(const QString& fichier)
{
    // A read-only handle is enough: fsync flushes what the system holds for the file, whoever
    // wrote it. The writer must have committed before this call.
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) && ::fsync(f.handle()) == 0;
}

// The floor: each table of each file copied whole by the engine.
bool copieParLeMoteur(const QString& ancienFichier, const QString& modele, const QString& neuf,
                      const QList<ReglesMiseAJour::RegleTable>& regles, bool avecDates)
{
    // The new file takes its tables from the template, so the SQL below only has to insert rows.
    if (!Dossiers::copieFichier(modele, neuf))
        return false;
    {
        // The inner scope closes the connection before ecritSurDisque() flushes the file.
        Sqlite base(neuf);
        QString sql = QStringLiteral("PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF;"
                                     "ATTACH DATABASE '%1' AS ancien; BEGIN;")
                          .arg(ancienFichier);
        // A table without an entry in SelectionsPlancher is copied with *, which needs the same
        // columns in the same order on both sides. For ListeOrdos, 'M. NOM7 Prénom' becomes 'M.
        // NOM7  Prénom', and a null or empty name becomes '*'.
        for (const ReglesMiseAJour::RegleTable& r : regles)
            sql += QStringLiteral("INSERT INTO main.%1 SELECT %2 FROM ancien.%1;")
                       .arg(r.table, SelectionsPlancher.value(r.table, QStringLiteral("*")));
        // The joins come after the copies because they compare the finished rows: title, two
        // blanks and patient name give 'M.  NOM7  Prénom', which equals a prescription's name only
        // once its blanks are doubled. They name Patients, ListeOrdos and OrdoEnr, hence false for
        // the doctors' databases.
        if (avecDates)
            sql += QString::fromUtf8(JointuresDates);
        sql += QStringLiteral("COMMIT;");
        if (!base.execute(sql))
            return false;
    }
    return ecritSurDisque(neuf);
}

void Plancher(benchmark::State& etat)
{
    QList<ReglesMiseAJour::RegleTable> medoc = ReglesMiseAJour::tablesMedoc();
    for (auto _ : etat) {
        etat.PauseTiming();
        QTemporaryDir travail;
        const QString donnees = nouveauDossier(travail);
        etat.ResumeTiming();
        // The result goes to a second file beside the old one, which stays attached as the source
        // during the copy.
        bool ok = copieParLeMoteur(donnees + "/Medoc.mdb", modeles() + "/Copie de Medoc.mdb",
                                   donnees + "/Medoc.mdb.nouveau", medoc, true);
        // The test on ok stops at the first failed copy, and the single check after the loop
        // reports it for both kinds of database.
        for (int m = 0; m < Medecins && ok; ++m) {
            const QString dossier = donnees + QStringLiteral("/DR MEDECIN%1").arg(m);
            ok = copieParLeMoteur(dossier + "/Ordo.mdb", modeles() + "/Copie de Ordo.mdb",
                                  dossier + "/Ordo.mdb.nouveau", ReglesMiseAJour::tablesOrdo(), false);
        }
        if (!ok)
            etat.SkipWithError("copy failed");
    }
}

// The birth-date pass alone, on the drug-and-patient database that the
// copies make (blanks doubled, every patient's own prescription still at "0").
QString g_medocAvantDates;

// A fresh copy of it.
QString copieAvantDates(const QTemporaryDir& travail)
{
    // The date pass replaces the "0" values it looks for, so a file already treated would leave it
    // nothing to do. Both date benchmarks therefore take a new copy for each iteration.
    const QString fichier = travail.path() + "/Medoc.mdb";
    QFile::copy(g_medocAvantDates, fichier);
    return fichier;
}

void DatesNaissance(benchmark::State& etat)
{
    for (auto _ : etat) {
        etat.PauseTiming();
        QTemporaryDir travail;
        const QString fichier = copieAvantDates(travail);
        DialoguesMuets dialogues;
        BaseDonnees data1, data2;
        ActionsMiseAJour actions;
        MiseAJourBases miseAJour(dialogues, data1, data2, actions, {});
        // Starts false so that only the pass can set it. A pass that succeeds without filling any
        // date is reported as an error, because its time would mean nothing.
        bool rempli = false;
        etat.ResumeTiming();
        if (!miseAJour.dateNaissances(fichier, rempli, nullptr) || !rempli)
            etat.SkipWithError("birth-date pass failed");
    }
}

bool prepareMedocAvantDates()
{
    // Built once, after prepareAncien(), whose Medoc.mdb is attached below as the source.
    g_medocAvantDates = g_racine + "/MedocAvantDates.mdb";
    if (!Dossiers::copieFichier(modeles() + "/Copie de Medoc.mdb", g_medocAvantDates))
        return false;
    Sqlite base(g_medocAvantDates);
    // Leaves the rows as the date pass expects them: prescription names with doubled blanks, so
    // that they match the patients, and dates still at '0'. OrdoEnr receives the constant '0'
    // because its old rows hold no date, whereas the rows of ListeOrdos already carry '0'.
    // Prescriptions marked '*' match no patient and keep it.
    return base.execute(
        QStringLiteral("ATTACH DATABASE '%1' AS ancien; BEGIN;"
                       "INSERT INTO Patients SELECT NULL, CivilitePatient, NomSeulPatient, "
                       "NaissancePatient, PoidsPatient, PrecautionsPatient, NotesPatient, "
                       "AntecedentsPatient, AdressePatient, TelephonePatient, Telephone2Patient "
                       "FROM ancien.Patients;"
                       "INSERT INTO ListeOrdos SELECT Titre, replace(NomPatient, ' ', '  '), "
                       "OrdoALD, Datenais FROM ancien.ListeOrdos;"
                       "INSERT INTO OrdoEnr SELECT Titre, TexteLigne, Posologie, 1, "
                       "replace(Patient, ' ', '  '), '0', 0, 0 FROM ancien.OrdoEnr;"
                       "COMMIT;")
            .arg(ancien() + "/Medoc.mdb"));
}

// The floor of the pass: its two joins on the same file, in one transaction.
void DatesNaissancePlancher(benchmark::State& etat)
{
    for (auto _ : etat) {
        etat.PauseTiming();
        QTemporaryDir travail;
        const QString fichier = copieAvantDates(travail);
        etat.ResumeTiming();
        // Opened after the clock restarts, so opening the connection counts in this floor. There
        // is no fsync here, and with synchronous off SQLite does not wait for the disk either.
        Sqlite base(fichier);
        // sqlite3_total_changes counts the rows inserted or updated since the connection opened,
        // those of the temporary table included. Zero means that the script ran but found nothing
        // to work on.
        if (!base.execute(QStringLiteral("PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF; BEGIN;") +
                          QString::fromUtf8(JointuresDates) + QStringLiteral("COMMIT;")) ||
            sqlite3_total_changes(base.base) == 0)
            etat.SkipWithError("birth-date joins failed");
    }
}

// One iteration per repetition, so each of the nine values is one whole upgrade on its own folder,
// and their median is the fifth in order. The names registered here are the keys that main looks
// up in the report.
BENCHMARK(MiseAJourComplete)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(Plancher)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(DatesNaissance)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(DatesNaissancePlancher)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    initialiseEntrelace(argc, argv);

    // Everything shared by the benchmarks lies under this folder, which is deleted when main
    // returns; it has to outlive the runs.
    QTemporaryDir racine;
    g_racine = racine.path();
    QDir().mkpath(modeles());
    // The order matters and || keeps it: prepareMedocAvantDates() copies the Medoc template and
    // reads the old database made by prepareAncien(). The first failure skips the rest.
    if (!QFile::copy(QStringLiteral(MODELE_MEDOC), modeles() + "/Copie de Medoc.mdb") ||
        !QFile::copy(QStringLiteral(MODELE_ORDO), modeles() + "/Copie de Ordo.mdb") ||
        !QFile::copy(QStringLiteral(MODELE_ORDO), modeles() + "/Ordo.mdb") || !prepareAncien() ||
        !prepareMedocAvantDates()) {
        std::fprintf(stderr, "Préparation des bases impossible\n");
        return 1;
    }

    // Keeps the medians by benchmark name while the runs are reported, for the comparison below.
    RapportMedianes rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();

    // Prints one block for one kind of time. It prints nothing when one of the four medians is
    // absent, as after a run filtered to some benchmarks, or when a floor is not positive, which
    // would spoil the division. With 3000 ms for the upgrade and 2000 ms for its floor, the first
    // ratio is 1.50, just within the goal.
    const auto affiche = [](const char* quoi, const std::map<std::string, double>& m) {
        const auto complete = m.find("MiseAJourComplete");
        const auto plancher = m.find("Plancher");
        const auto dates = m.find("DatesNaissance");
        const auto datesPlancher = m.find("DatesNaissancePlancher");
        if (complete == m.end() || plancher == m.end() || dates == m.end() || datesPlancher == m.end() ||
            plancher->second <= 0 || datesPlancher->second <= 0)
            return;
        std::printf("\n%s\nMédiane mise à jour complète : %.1f ms (objectif : moins de 10 000 ms)\n"
                    "Médiane plancher INSERT ... SELECT et jointures des dates : %.1f ms\n"
                    "Rapport : %.2f (objectif : 1,5 au plus)\n"
                    "Médiane passe des dates de naissance : %.1f ms, plancher des deux jointures : %.1f ms\n"
                    "Rapport : %.2f\n",
                    quoi, complete->second, plancher->second, complete->second / plancher->second,
                    dates->second, datesPlancher->second, dates->second / datesPlancher->second);
    };
    // The two blocks can differ: waiting for the disk in fsync adds to the elapsed time but hardly
    // to the processor time.
    affiche("Temps écoulé", rapport.medianes);
    affiche("Temps processeur", rapport.medianesCpu);
    return 0;
}
