/*
 * Runs CompactageBases on real SQLite files in a temporary folder, from finding the data folder
 * and listing its databases to checking, compacting and reporting on them. gonfleEtVide gives a
 * database free pages, so that a successful compaction shows in the file size. The refused cases
 * look at the file afterwards, because a damaged, empty or missing database must come out exactly
 * as it went in.
 */
#include "tests/support/DossierTemporaire.h"
#include "utile/CompactageBases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// A database grown then emptied: its free pages are what compacting gives back.
void gonfleEtVide(const QString& fichier)
{
    // Opened without SQLITE_OPEN_CREATE, so a wrong path fails here instead of making a new file.
    // An ASSERT in a helper leaves the helper alone; the calling test goes on.
    sqlite3* base = nullptr;
    ASSERT_EQ(sqlite3_open_v2(fichier.toUtf8().constData(), &base, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // 300 rows of 4000 zero bytes add about 1.2 MB. The DELETE puts their pages on SQLite's free
    // list without shortening the file.
    const char* sql =
        "CREATE TABLE Lest(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
        "i < 300) INSERT INTO Lest SELECT zeroblob(4000) FROM n; DELETE FROM Lest;";
    EXPECT_EQ(sqlite3_exec(base, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(base);
    sqlite3_close(base);
}

} // namespace

TEST(Utile, VerifieEtCompacteChaqueBaseDuDossierDeDonnees)
{
    DossierTemporaire t;
    const QString donnees = t.fichier("home/DataVeldrin/DataKelvora");
    QDir().mkpath(donnees + "/DR A");
    QDir().mkpath(donnees + "/Certificats");
    QDir().mkpath(donnees + "/DR B");
    ASSERT_TRUE(QFile::copy(DOSSIER_PROGRAMME_CONSTRUIT "/Medoc.mdb", donnees + "/Medoc.mdb"));
    ASSERT_TRUE(QFile::copy(DOSSIER_PROGRAMME_CONSTRUIT "/Ordo.mdb", donnees + "/DR A/Ordo.mdb"));
    // 8192 letters x carry no SQLite header, so this file has the right name but is no database.
    t.ecrit("home/DataVeldrin/DataKelvora/DR B/Ordo.mdb", QByteArray(8192, 'x'));
    // QFile::copy carries the source's permissions over, so owner write access is set before
    // SQLite opens the copies for writing.
    QFile::setPermissions(donnees + "/Medoc.mdb", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(donnees + "/DR A/Ordo.mdb", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    gonfleEtVide(donnees + "/Medoc.mdb");
    const qint64 avant = QFileInfo(donnees + "/Medoc.mdb").size();

    // The path is written between quotes and ended by CR LF; dossierDonnees must return it without
    // either.
    t.ecrit("prog/CheminData.cfg", "\"" + donnees.toUtf8() + "\"\r\n");
    ASSERT_EQ(CompactageBases::dossierDonnees(t.fichier("prog")), donnees);
    EXPECT_EQ(CompactageBases::dossierDonnees(t.fichier("ailleurs")), "");

    const QStringList bases = CompactageBases::basesDe(donnees);
    // The root's Medoc.mdb comes first, then the subfolders' files by name. Certificats holds no
    // database and adds no entry. The indexes 0 to 2 used below rest on this order.
    ASSERT_EQ(bases,
              (QStringList{donnees + "/Medoc.mdb", donnees + "/DR A/Ordo.mdb", donnees + "/DR B/Ordo.mdb"}));

    QList<CompactageBases::Resultat> resultats;
    for (const QString& base : bases)
        resultats.append(CompactageBases::verifieEtCompacte(base));
    EXPECT_TRUE(resultats[0].compactee) << resultats[0].detail.toStdString();
    EXPECT_LT(QFileInfo(donnees + "/Medoc.mdb").size(), avant / 4);
    EXPECT_TRUE(resultats[1].compactee);
    EXPECT_FALSE(resultats[2].intacte);
    EXPECT_FALSE(resultats[2].compactee);
    EXPECT_EQ(DossierTemporaire::lit(donnees + "/DR B/Ordo.mdb"), QByteArray(8192, 'x')) << "left as it was";

    const QString texte = CompactageBases::rapport(donnees, resultats);
    EXPECT_TRUE(texte.contains("DR A/Ordo.mdb : vérifiée et compactée.")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("DR B/Ordo.mdb : illisible")) << texte.toStdString();

    // A missing file is never created.
    const auto absent = CompactageBases::verifieEtCompacte(donnees + "/DR C/Ordo.mdb");
    EXPECT_FALSE(absent.ouverte);
    EXPECT_FALSE(QFileInfo::exists(donnees + "/DR C/Ordo.mdb"));
}

TEST(Utile, UneBaseEndommageeNEstPasCompactee)
{
    DossierTemporaire t;
    const QString fichier = t.fichier("Medoc.mdb");
    ASSERT_TRUE(QFile::copy(DOSSIER_PROGRAMME_CONSTRUIT "/Medoc.mdb", fichier));
    QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    gonfleEtVide(fichier);
    // Garbage over the second page, where the tables' rows begin.
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 page = 4096;
    // Bytes 4096 to 8191 are overwritten. The first page keeps its SQLite header, so the damage
    // lies beyond what a look at the header would show.
    f.seek(page);
    f.write(QByteArray(page, '\xff'));
    f.close();
    // Read after the damage is written and closed, so the comparison below catches any byte
    // changed by the check itself.
    const QByteArray avant = DossierTemporaire::lit(fichier);

    const auto r = CompactageBases::verifieEtCompacte(fichier);
    EXPECT_FALSE(r.intacte);
    EXPECT_FALSE(r.compactee);
    EXPECT_FALSE(r.detail.isEmpty());
    EXPECT_EQ(DossierTemporaire::lit(fichier), avant);
    EXPECT_TRUE(CompactageBases::rapport(t.chemin(), {r}).contains("ENDOMMAGÉE"));
}

TEST(Utile, UnFichierVideNEstNiVerifieNiChange)
{
    // SQLite would open it as an empty database and VACUUM would leave a
    // file without tables that the program then opens.
    DossierTemporaire t;
    const QString fichier = t.ecrit("Medoc.mdb", QByteArray());
    const auto r = CompactageBases::verifieEtCompacte(fichier);
    EXPECT_FALSE(r.intacte);
    EXPECT_FALSE(r.compactee);
    EXPECT_EQ(QFileInfo(fichier).size(), 0);
}
