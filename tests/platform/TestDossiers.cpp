/*
 * Runs the Dossiers functions on real folders, files and symbolic links, then reads the disk back
 * to see what changed and what was left alone. A typical case lays out a small tree through
 * DossierTemporaire, makes the call, and checks both the returned bool and the files, since a
 * refused operation must also leave the data as it was. Links often lead to a second temporary
 * folder, which stands for data outside the tree that must come through untouched. Each test
 * builds its own folders, so the tests can run in any order.
 */
#include "platform/Dossiers.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Naming the deepest folder is enough, because mkpath also creates the missing parents. A failed
// ASSERT leaves this helper alone: the calling test is marked failed but carries on.
void creeDossiers(const DossierTemporaire& t, const QStringList& noms)
{
    for (const QString& nom : noms)
        ASSERT_TRUE(QDir().mkpath(t.fichier(nom))) << nom.toStdString();
}

// Takes the target first and the link's own path second, the order of QFile::link. The path must
// still be free, since an existing entry there makes the link fail.
void lien(const QString& cible, const QString& chemin)
{
    ASSERT_TRUE(QFile::link(cible, chemin)) << chemin.toStdString();
}

} // namespace

TEST(Dossiers, JointEtSeparateurFinal)
{
    struct Cas
    {
        QString dossier, nom, joint;
    };
    // A separator is added when the folder lacks one: "/a/b" gains a slash, while "/" and
    // "/media/cle/" already end with theirs and must not get a doubled one.
    for (const Cas& c : {Cas{"/a/b", "c", "/a/b/c"}, Cas{"/", "DataKelvora", "/DataKelvora"},
                         Cas{"/media/cle/", "DataKelvora", "/media/cle/DataKelvora"}})
        EXPECT_EQ(Dossiers::joint(c.dossier, c.nom), c.joint) << c.dossier.toStdString();

    EXPECT_EQ(Dossiers::sansSeparateurFinal("/a/b/"), "/a/b");
    EXPECT_EQ(Dossiers::sansSeparateurFinal("/a/b//"), "/a/b/"); // one only
    // The root is kept whole, because removing its one separator would leave an empty path.
    EXPECT_EQ(Dossiers::sansSeparateurFinal("/"), "/");
}

TEST(Dossiers, ListeRepertoiresEnLargeurSansPointsNiLiens)
{
    DossierTemporaire t;
    DossierTemporaire ailleurs;
    creeDossiers(t, {"racine/b/b1/profond", "racine/a/a1", "racine/a/.cache/dedans", "racine/.cache"});
    creeDossiers(ailleurs, {"etranger/sous"});
    t.ecrit("racine/fichier.txt", "x");
    t.ecrit("racine/a/fichier.txt", "x");
    // This link leads back to a sibling inside the tree; following it would list the folders of b
    // a second time under a/boucle. The next one leads out of the tree altogether.
    lien(t.fichier("racine/b"), t.fichier("racine/a/boucle"));
    lien(ailleurs.fichier("etranger"), t.fichier("racine/vers-ailleurs"));

    const QString racine = t.fichier("racine");
    // Expected order, level by level: the root itself, then a and b, then a1 and b1, then profond.
    // The dot folders are absent, and so is everything below them.
    const QStringList attendu{racine,           racine + "/a",    racine + "/b",
                              racine + "/a/a1", racine + "/b/b1", racine + "/b/b1/profond"};
    // Both spellings of the root must give the same strings, so a final separator may not show up
    // as "racine//a".
    for (const QString& donne : {racine, racine + "/"}) {
        // The list starts with a stale entry to show that the call replaces the contents instead
        // of appending to them.
        QStringList liste{"reste d'un appel précédent"};
        Dossiers::ListeRepertoires(donne, liste);
        EXPECT_EQ(liste, attendu) << donne.toStdString();
    }

    QStringList seul;
    Dossiers::ListeRepertoires(racine + "/a/a1", seul);
    EXPECT_EQ(seul, QStringList{racine + "/a/a1"});

    QStringList absent;
    Dossiers::ListeRepertoires(t.fichier("absent"), absent);
    // A missing folder still yields its own path, so a list that is not empty does not prove that
    // the folder exists.
    EXPECT_EQ(absent, QStringList{t.fichier("absent")});
}

TEST(Dossiers, CopieRepertoireRemplaceGardeLesAutresEtSignaleLesLiens)
{
    DossierTemporaire t;
    DossierTemporaire ailleurs;
    t.ecrit("source/Medoc.mdb", "nouveau");
    t.ecrit("source/DR A/Ordo.mdb", "ordo A");
    t.ecrit("source/DR A/Logo/logo.bmp", "image");
    t.ecrit("source/.cache", "cache");
    ailleurs.ecrit("etranger/secret.txt", "secret");
    lien(ailleurs.fichier("etranger"), t.fichier("source/lien"));
    // The destination already holds one file that the source also has, to be replaced, and one
    // that it lacks, to be kept.
    t.ecrit("destination/Medoc.mdb", "ancien");
    t.ecrit("destination/Autre.txt", "reste");

    // Everything but the link is copied; the link makes the copy fail, named.
    QString erreur;
    EXPECT_FALSE(Dossiers::CopieRepertoire(t.fichier("source"), t.fichier("destination"), &erreur));
    EXPECT_TRUE(erreur.contains(t.fichier("source/lien"))) << erreur.toStdString();
    EXPECT_EQ(DossierTemporaire::lit(t.fichier("destination/Medoc.mdb")), "nouveau");
    EXPECT_EQ(DossierTemporaire::lit(t.fichier("destination/Autre.txt")), "reste");
    EXPECT_EQ(DossierTemporaire::lit(t.fichier("destination/DR A/Ordo.mdb")), "ordo A");
    EXPECT_EQ(DossierTemporaire::lit(t.fichier("destination/DR A/Logo/logo.bmp")), "image");
    EXPECT_EQ(DossierTemporaire::lit(t.fichier("destination/.cache")), "cache");
    // The link is neither recreated nor followed: no entry bears its name, and the file behind it
    // is not copied to the top of the destination.
    EXPECT_FALSE(QFileInfo::exists(t.fichier("destination/lien")));
    EXPECT_FALSE(QFileInfo::exists(t.fichier("destination/secret.txt")));

    // A missing destination is created.
    ASSERT_TRUE(QFile::remove(t.fichier("source/lien")));
    // Neither neuf nor DataKelvora exists yet, so the missing parent has to be created too. The
    // tree is the same as before less its link, which shows that the link alone caused the
    // failure.
    ASSERT_TRUE(Dossiers::CopieRepertoire(t.fichier("source"), t.fichier("neuf/DataKelvora"), &erreur))
        << erreur.toStdString();
    EXPECT_EQ(DossierTemporaire::lit(t.fichier("neuf/DataKelvora/DR A/Ordo.mdb")), "ordo A");
}

TEST(Dossiers, CopieRepertoireRefuseLuiMemeEtSonInterieur)
{
    DossierTemporaire t;
    t.ecrit("source/Medoc.mdb", "m");
    creeDossiers(t, {"source/sous"});
    // Three forms of overlap: the folder itself, an existing subfolder, and one not created yet.
    // Copying into any of them would add entries to the tree that is being read.
    for (const QString& destination :
         {t.fichier("source"), t.fichier("source/sous"), t.fichier("source/neuf")}) {
        // Declared inside the loop so that the message checked below comes from this call and not
        // from the previous pass.
        QString erreur;
        EXPECT_FALSE(Dossiers::CopieRepertoire(t.fichier("source"), destination, &erreur))
            << destination.toStdString();
        EXPECT_FALSE(erreur.isEmpty());
    }
    // The refusal has to come before the first write: the new folder was not created and the
    // existing subfolder received no file.
    EXPECT_FALSE(QFileInfo::exists(t.fichier("source/neuf")));
    EXPECT_FALSE(QFileInfo::exists(t.fichier("source/sous/Medoc.mdb")));

    QString erreur;
    EXPECT_FALSE(Dossiers::CopieRepertoire(t.fichier("absent"), t.fichier("ailleurs"), &erreur));
    // With no source to read, the destination must not be left behind as an empty folder.
    EXPECT_FALSE(QFileInfo::exists(t.fichier("ailleurs")));
}

TEST(Dossiers, SupprimeRepertoireEffaceSansToucherAuxCiblesDesLiens)
{
    DossierTemporaire t;
    DossierTemporaire ailleurs;
    t.ecrit("Commun/a.txt", "a");
    t.ecrit("Commun/sous/b.txt", "b");
    t.ecrit("Commun/.cache", "c");
    ailleurs.ecrit("etranger/precieux.txt", "p");
    // A link deep inside the tree must go as a link. Walking through it would delete precieux.txt,
    // which lies outside Commun.
    lien(ailleurs.fichier("etranger"), t.fichier("Commun/sous/lien"));

    QString erreur;
    ASSERT_TRUE(Dossiers::SupprimeRepertoire(t.fichier("Commun"), &erreur)) << erreur.toStdString();
    EXPECT_FALSE(QFileInfo::exists(t.fichier("Commun")));
    EXPECT_EQ(DossierTemporaire::lit(ailleurs.fichier("etranger/precieux.txt")), "p");

    // A link given as the folder is refused: its target is not ours to delete.
    lien(ailleurs.fichier("etranger"), t.fichier("lien"));
    EXPECT_FALSE(Dossiers::SupprimeRepertoire(t.fichier("lien"), &erreur));
    EXPECT_TRUE(QFileInfo::exists(ailleurs.fichier("etranger/precieux.txt")));
    // Deleting a folder that does not exist counts as a failure, so a caller cannot treat the call
    // as "make sure it is gone".
    EXPECT_FALSE(Dossiers::SupprimeRepertoire(t.fichier("absent"), &erreur));
}

TEST(Dossiers, SupprimeRepertoireRefuseUnFichierEnLectureSeuleEtNeDetruitRien)
{
    DossierTemporaire t;
    t.ecrit("Commun/a.txt", "a");
    const QString protege = t.ecrit("Commun/sous/protege.txt", "p");
    // On Unix, deleting a file depends on the rights of its folder, not on those of the file, so
    // the system would let this one go. The refusal therefore has to come from a check made by
    // SupprimeRepertoire.
    ASSERT_TRUE(QFile::setPermissions(protege, QFileDevice::ReadOwner | QFileDevice::ReadUser));

    QString erreur;
    EXPECT_FALSE(Dossiers::SupprimeRepertoire(t.fichier("Commun"), &erreur));
    EXPECT_TRUE(erreur.contains("protege.txt")) << erreur.toStdString();
    // The writable a.txt survives as well, so the whole tree is checked before the first deletion
    // and not file by file along the way.
    EXPECT_TRUE(QFileInfo::exists(t.fichier("Commun/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(protege));
    QFile::setPermissions(protege, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(Dossiers, CopieEtDeplacementDeFichierNeDetruisentRienEnCasDEchec)
{
    DossierTemporaire t;
    const QString source = t.ecrit("prog/Medoc.mdb", "neuf");
    const QString destination = t.ecrit("donnees/Medoc.mdb", "ancien");

    QString erreur;
    // Missing source: the old destination stays whole.
    EXPECT_FALSE(Dossiers::copieFichier(t.fichier("prog/absent.mdb"), destination, &erreur));
    EXPECT_EQ(DossierTemporaire::lit(destination), "ancien");
    // Destination folder missing: the source stays.
    EXPECT_FALSE(Dossiers::deplaceFichier(source, t.fichier("manque/Medoc.mdb"), &erreur));
    EXPECT_EQ(DossierTemporaire::lit(source), "neuf");

    // Here the destination exists: the move replaces "ancien" with "neuf", and the source goes
    // away.
    ASSERT_TRUE(Dossiers::deplaceFichier(source, destination, &erreur)) << erreur.toStdString();
    EXPECT_EQ(DossierTemporaire::lit(destination), "neuf");
    EXPECT_FALSE(QFileInfo::exists(source));
    // Hidden files are included because entryList leaves them out by default, and a leftover under
    // a dot name would go unnoticed.
    EXPECT_TRUE(QDir(t.fichier("donnees")).entryList(QDir::Files | QDir::Hidden).size() == 1)
        << "no temporary file left behind";
}

TEST(Dossiers, ContientDonneesCompteLesFichiersVisiblesDirectementDedans)
{
    struct Cas
    {
        const char* quoi;
        // Fills the folder d of a fresh temporary tree before the question is asked.
        std::function<void(const DossierTemporaire&)> prepare;
        bool attendu;
    };
    // Just the last case puts a visible, regular file directly in d. A file one level down, a dot
    // file and a link to a visible file all leave the answer at false.
    const std::vector<Cas> cas{
        {"vide", [](const DossierTemporaire&) {}, false},
        {"un sous-dossier plein", [](const DossierTemporaire& t) { t.ecrit("d/sous/f.txt", "x"); }, false},
        {"un fichier caché", [](const DossierTemporaire& t) { t.ecrit("d/.verrou", "x"); }, false},
        {"un lien vers un fichier",
         [](const DossierTemporaire& t) { QFile::link(t.ecrit("f.txt", "x"), t.fichier("d/lien")); }, false},
        {"un fichier", [](const DossierTemporaire& t) { t.ecrit("d/Medoc.mdb", ""); }, true},
    };
    for (const Cas& c : cas) {
        DossierTemporaire t;
        // Made before prepare runs, since the link case needs d to exist, and the first case adds
        // nothing to it.
        QDir().mkpath(t.fichier("d"));
        c.prepare(t);
        EXPECT_EQ(Dossiers::contientDonnees(t.fichier("d")), c.attendu) << c.quoi;
    }
}

TEST(Dossiers, EstDansOuEgalSuitLesCheminsReels)
{
    DossierTemporaire t;
    creeDossiers(t, {"DataKelvora/sous", "DataKelvora2"});
    lien(t.fichier("DataKelvora"), t.fichier("raccourci"));
    const QString d = t.fichier("DataKelvora");
    struct Cas
    {
        QString a, b;
        bool attendu;
    };
    // The first path is tested against the second. Going through raccourci still counts as inside,
    // and so does neuf, which does not exist. DataKelvora2 starts with the same characters but is
    // a sibling, so comparing bare prefixes would be wrong. The last case swaps parent and child.
    for (const Cas& c : {Cas{d, d, true}, Cas{d + "/sous", d, true}, Cas{d + "/", d, true},
                         Cas{t.fichier("raccourci/sous"), d, true}, Cas{d + "/neuf", d, true},
                         Cas{t.fichier("DataKelvora2"), d, false}, Cas{d, d + "/sous", false}})
        EXPECT_EQ(Dossiers::estDansOuEgal(c.a, c.b), c.attendu)
            << c.a.toStdString() << " / " << c.b.toStdString();
}

TEST(Dossiers, ChoisitRepertoireOteLeSeparateurFinal)
{
    DialoguesScriptes d;
    // The scripted answers are used up in this order, one for each call below. "/media/cle/" loses
    // its final separator, while "/" stays as it is.
    d.attendDossier("").titre("Choisir");
    d.attendDossier("/media/cle/");
    d.attendDossier("/");
    EXPECT_EQ(Dossiers::ChoisitRepertoire(d, "Choisir"), "");
    EXPECT_EQ(Dossiers::ChoisitRepertoire(d, "Choisir"), "/media/cle");
    EXPECT_EQ(Dossiers::ChoisitRepertoire(d, "Choisir"), "/");
}

TEST(Dossiers, RacineAmovibleJamaisLaRacineDuSysteme)
{
    DossierTemporaire t;
    // The system root is itself a mounted volume, so being a mount point cannot be enough to count
    // as removable.
    EXPECT_FALSE(Dossiers::estRacineAmovible("/"));
    EXPECT_FALSE(Dossiers::estRacineAmovible(""));
    EXPECT_FALSE(Dossiers::estRacineAmovible(t.chemin()));
}

TEST(Dossiers, LanceDetacheSansArgumentDansSonDossier)
{
    DossierTemporaire t;
    // The script writes its argument count to lance.tmp and renames it when done, so the wait
    // below cannot see a half-written lance.txt. Both names are relative: the file lands in t only
    // if the script was started in its own folder.
    const QString script = t.ecrit("Utile", "#!/bin/sh\necho \"$#\" > lance.tmp && mv lance.tmp lance.txt\n");
    QString erreur;
    EXPECT_FALSE(Dossiers::lanceDetache(script, &erreur)) << "not executable yet";
    ASSERT_TRUE(QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner));

    ASSERT_TRUE(Dossiers::lanceDetache(script, &erreur)) << erreur.toStdString();
    // A detached program gives nothing to wait on, so the result file is polled every 20 ms for at
    // most 5 seconds. If time runs out, the comparison below fails.
    QDeadlineTimer delai(5000);
    while (!QFileInfo::exists(t.fichier("lance.txt")) && !delai.hasExpired())
        QThread::msleep(20);
    // "0" is the number of arguments received, and the line feed comes from echo.
    EXPECT_EQ(DossierTemporaire::lit(t.fichier("lance.txt")), "0\n");

    EXPECT_FALSE(Dossiers::lanceDetache(t.fichier("absent"), &erreur));
    EXPECT_FALSE(erreur.isEmpty());
}

TEST(Dossiers, NomAcceptablePourUnDossier)
{
    struct Cas
    {
        QString nom;
        bool attendu;
    };
    // Dots are refused when they are the whole name, hence "DR .." passes and ".." does not.
    // Separators, tabs, line feeds and the characters that Windows bars from file names are
    // refused. É passes but 北 does not, so being a letter is not enough.
    for (const Cas& c :
         {Cas{"DR XYZ ABC", true}, Cas{"DR NOM-COMPOSE É", true}, Cas{"DR ..", true}, Cas{"", false},
          Cas{".", false}, Cas{"..", false}, Cas{"DR A/B", false}, Cas{"DR A\\B", false},
          Cas{"DR A:B", false}, Cas{"DR A*", false}, Cas{"DR \"A\"", false}, Cas{"DR A\tB", false},
          Cas{"DR A\nB", false}, Cas{"DR 北", false}, Cas{"DR A?", false}, Cas{"DR <A>", false},
          Cas{"DR A|B", false}})
        EXPECT_EQ(Dossiers::nomAcceptable(c.nom), c.attendu) << c.nom.toStdString();
}

TEST(Dossiers, CopieRepertoireNEcritJamaisAuTraversDUnLienDeLaDestination)
{
    DossierTemporaire t;
    t.ecrit("source/a.txt", "nouveau a");
    t.ecrit("source/sous/b.txt", "nouveau b");
    t.ecrit("ailleurs/a.txt", "intact");
    QDir().mkpath(t.fichier("destination"));
    // A file link and a folder link both lead to ailleurs. Writing through them would overwrite
    // "intact" and create ailleurs/b.txt.
    ASSERT_TRUE(QFile::link(t.fichier("ailleurs/a.txt"), t.fichier("destination/a.txt")));
    ASSERT_TRUE(QFile::link(t.fichier("ailleurs"), t.fichier("destination/sous")));

    QString erreur;
    // Unlike a link in the source, which makes the copy fail, a link in the destination is
    // replaced by a real file or folder and the copy succeeds.
    ASSERT_TRUE(Dossiers::CopieRepertoire(t.fichier("source"), t.fichier("destination"), &erreur))
        << erreur.toStdString();
    EXPECT_EQ(DossierTemporaire::lit(t.fichier("ailleurs/a.txt")), "intact");
    EXPECT_FALSE(QFileInfo::exists(t.fichier("ailleurs/b.txt")));
    EXPECT_FALSE(QFileInfo(t.fichier("destination/a.txt")).isSymLink());
    EXPECT_EQ(DossierTemporaire::lit(t.fichier("destination/a.txt")), "nouveau a");
    EXPECT_EQ(DossierTemporaire::lit(t.fichier("destination/sous/b.txt")), "nouveau b");
}

// On a fresh account the Desktop may not exist: the picker then starts in the
// home folder, never on a folder it would have to type in its name field.
TEST(Dossiers, ChoisitRepertoireCommenceSurUnDossierQuiExiste)
{
    CompteNeuf compte;
    const DossierTemporaire& t = compte.maison;
    struct Cas
    {
        const char* nom;
        bool bureau;
        QString depart;
    };
    // The order matters: both passes share one home folder, and the second creates the Desktop
    // that the first needs to be missing.
    for (const Cas& c :
         {Cas{"compte neuf", false, t.chemin()}, Cas{"avec bureau", true, t.fichier("Desktop")}}) {
        SCOPED_TRACE(c.nom);
        if (c.bureau) {
            ASSERT_TRUE(QDir().mkpath(t.fichier("Desktop")));
        }
        // A new script for each pass, so that exactly one dialog has been shown when its starting
        // folder is read.
        DialoguesScriptes d;
        d.attendDossier("");
        Dossiers::ChoisitRepertoire(d, "Choisir");
        ASSERT_EQ(d.affiches().size(), 1u);
        EXPECT_EQ(d.dernier().proposition, c.depart);
    }
}

// A rename never replaces a file: the backup of an earlier upgrade or a
// file of another workstation stays where it is.
TEST(Dossiers, RenommeSansJamaisRemplacer)
{
    DossierTemporaire t;
    const QString a = t.ecrit("a.mdb", "A");
    const QString b = t.ecrit("b.mdb", "B");
    QString erreur;
    // The target name is taken, so both files keep their contents and the message names the file
    // in the way.
    EXPECT_FALSE(Dossiers::renommeSansRemplacer(a, b, &erreur));
    EXPECT_TRUE(erreur.contains("b.mdb")) << erreur.toStdString();
    EXPECT_EQ(DossierTemporaire::lit(a), "A");
    EXPECT_EQ(DossierTemporaire::lit(b), "B");
    EXPECT_FALSE(Dossiers::renommeSansRemplacer(t.fichier("absent.mdb"), t.fichier("c.mdb"), &erreur));
    EXPECT_FALSE(QFileInfo::exists(t.fichier("c.mdb")));
    // The name c.mdb is still free because the failed attempt above created nothing, so this
    // rename goes through.
    ASSERT_TRUE(Dossiers::renommeSansRemplacer(a, t.fichier("c.mdb"), &erreur)) << erreur.toStdString();
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(DossierTemporaire::lit(t.fichier("c.mdb")), "A");
}
