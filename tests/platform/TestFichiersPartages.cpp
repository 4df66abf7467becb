// Files of a shared folder that other users can write: planted links, and
// what a write killed half-way leaves behind.

#include "platform/BaseDonnees.h"
#include "platform/Dossiers.h"
#include "platform/FichierAtomique.h"
#include "platform/FichierLignes.h"
#include "platform/FichierValeurs.h"
#include "platform/Systeme.h"
#include "tests/support/DossierTemporaire.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Temporary files have names starting with a dot, which QDir leaves out unless Hidden is asked
// for. Sorting by name keeps comparisons with fixed lists stable.
QStringList fichiersDe(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A process that has ended, and whose number no live process bears.
qint64 pidTermine()
{
    const pid_t enfant = ::fork();
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // program. The waitpid that follows reaps the child; left a zombie, it would still hold its
    // number.
    if (enfant == 0)
        ::_exit(0);
    ::waitpid(enfant, nullptr, 0);
    // A failed fork gives -1 here, which the caller must rule out.
    return enfant;
}

} // namespace

// Every writer of the program, with a link planted at the file's name: to
// another user's file, or to a file not there yet (a dangling link, through
// which a write would create it).
TEST(FichiersPartages, AucuneEcritureNePasseParUnLienPlante)
{
    struct Cas
    {
        const char* nom;
        std::function<bool(const QString& chemin, QString* erreur)> ecrit;
    };
    const QList<Cas> cas = {
        {"fichier de valeurs",
         [](const QString& c, QString* e) { return EcritValeurs().octet(1).enregistre(c, e); }},
        {"fichier de lignes",
         [](const QString& c, QString* e) { return EcritLignes().texte("DR A-1").enregistre(c, e); }},
        {"ajout au journal",
         [](const QString& c, QString* e) { return EcritLignes().texte("ligne").ajoute(c, e); }},
        {"copie d'un fichier",
         [](const QString& c, QString* e) {
             const QString source = QFileInfo(c).path() + "/source";
             QFile f(source);
             f.open(QIODevice::WriteOnly);
             f.write("modele");
             f.close();
             return Dossiers::copieFichier(source, c, e);
         }},
        {"fichiers écrits ensemble, le lien second",
         [](const QString& c, QString* e) {
             return ecritEnsembleAtomique(
                 {{QFileInfo(c).path() + "/Modele.txt", "texte\r\n"}, {c, "0,0\r\n"}}, e);
         }},
        {"entrée de démarrage de la session",
         [](const QString& c, QString* e) {
             return Systeme::posteDemarrageAuto(c, true, "/opt/kelvora", e);
         }},
        {"base de données", [](const QString& c, QString* e) { return BaseDonnees().ouvre(c, e); }},
        {"journal de la base",
         [](const QString& c, QString* e) {
             // The database itself is sound; the engine's journal beside it is the link.
             const QString base = QFileInfo(c).path() + "/Ordo.mdb";
             QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/BasesInstal/Ordo.mdb"), base);
             QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
             // rename(2): the toolkit's rename does not move a dangling link.
             const QByteArray lien = QFile::encodeName(c), journal = QFile::encodeName(base + "-journal");
             ::rename(lien.constData(), journal.constData());
             const bool ouverte = BaseDonnees().ouvre(base, e);
             ::rename(journal.constData(), lien.constData());
             return ouverte;
         }},
    };
    for (const bool pendant : {false, true}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (pendant ? ", lien pendant" : ", lien vers un fichier"));
            DossierTemporaire t;
            const QString victime = t.fichier("home/victime/.bashrc");
            if (!pendant)
                t.ecrit("home/victime/.bashrc", "SECRET\r\n");
            QDir().mkpath(t.fichier("partage"));
            const QString lien = t.fichier("partage/Options.cfg");
            ASSERT_TRUE(QFile::link(victime, lien));
            QString erreur;
            EXPECT_FALSE(c.ecrit(lien, &erreur));
            EXPECT_TRUE(erreur.contains("lien symbolique")) << erreur.toStdString();
            // The link the writer met: the file, or the engine's journal beside it.
            EXPECT_TRUE(erreur.contains(lien) || erreur.contains(t.fichier("partage/Ordo.mdb-journal")))
                << "the message names the file: " << erreur.toStdString();
            if (pendant)
                EXPECT_FALSE(QFileInfo::exists(victime)) << "nothing created through the link";
            else
                EXPECT_EQ(DossierTemporaire::lit(victime), "SECRET\r\n");
            EXPECT_TRUE(QFileInfo(lien).isSymLink());
            QStringList restes = fichiersDe(t.fichier("partage"));
            restes.removeAll("Options.cfg");
            restes.removeAll("source");
            restes.removeAll("Ordo.mdb");
            EXPECT_EQ(restes, QStringList()) << "nothing else written, no temporary left";
        }
    }
}

TEST(FichiersPartages, EcritureTueeAvantLeRenommageLaisseUnTemporaireReconnuQueLaSuivanteRetire)
{
    DossierTemporaire t;
    const QString dossier = t.fichier("DR A");
    QDir().mkpath(dossier);
    const QString chemin = dossier + "/Options.cfg";
    ASSERT_TRUE(EcritValeurs().octet(1).enregistre(chemin));

    // A program killed once its temporary file is complete, just before the rename.
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        // _exit inside the callback ends the child with no destructor run, so nothing removes the
        // temporary file. The exit code 1 further down is reached only if the write returns.
        EcritValeurs().octet(2).enregistre(chemin, nullptr, [] {
            ::_exit(0);
            return true;
        });
        ::_exit(1);
    }
    int etat = 0;
    ::waitpid(enfant, &etat, 0);
    // Code 0 proves that the child ended inside the callback.
    ASSERT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);

    QStringList restes = fichiersDe(dossier);
    restes.removeAll("Options.cfg");
    ASSERT_EQ(restes.size(), 1) << "the killed write left its temporary file";
    const QString reste = restes.first();
    EXPECT_TRUE(FichiersDeTravail::estFichierDeTravail(reste)) << reste.toStdString();
    EXPECT_EQ(DossierTemporaire::lit(chemin), "1\r\n") << "the old file is whole";

    // It holds no data and is not carried by a folder copy.
    QFile::remove(chemin);
    // With Options.cfg removed, only the leftover remains, so a folder holding nothing else must
    // count as empty.
    EXPECT_FALSE(Dossiers::contientDonnees(dossier));
    ASSERT_TRUE(Dossiers::CopieRepertoire(dossier, t.fichier("copie")));
    EXPECT_EQ(fichiersDe(t.fichier("copie")), QStringList());

    // A temporary file of a live writer (this test) stays; the dead one's goes.
    FichierAtomique enCours(chemin);
    // Opened before the next write to the same path, so that write meets two temporaries: the dead
    // child's and this one.
    ASSERT_TRUE(enCours.ouvre());
    ASSERT_TRUE(EcritValeurs().octet(3).enregistre(chemin));
    EXPECT_EQ(DossierTemporaire::lit(chemin), "3\r\n");
    QStringList apres = fichiersDe(dossier);
    apres.removeAll("Options.cfg");
    EXPECT_EQ(apres, QStringList({QFileInfo(enCours.temporaire()).fileName()}));
    // The last to be put in place wins: 4 replaces the 3 written meanwhile.
    EXPECT_TRUE(enCours.ecrit("4\r\n") && enCours.valide()) << "a write under way is not disturbed";
    EXPECT_EQ(DossierTemporaire::lit(chemin), "4\r\n");
    EXPECT_EQ(fichiersDe(dossier), QStringList({"Options.cfg"}));
}

TEST(FichiersPartages, LesTemporairesDUnAutrePosteNePartentQuUneFoisPerimes)
{
    DossierTemporaire t;
    const QString chemin = t.fichier("Medecin.ini");
    const qint64 mort = pidTermine();
    ASSERT_GT(mort, 0);
    // The name carries the target file, a process number, a distinguishing part and a machine. A
    // number from another machine cannot be looked up here, so age has to decide.
    const QString ancien = t.ecrit(".Medecin.ini.~kv.123.abc.autre-poste", "x");
    const QString recent = t.ecrit(".Medecin.ini.~kv.456.def.autre-poste", "x");
    // Bears a dead process's number but belongs to Options.cfg, so writing Medecin.ini must leave
    // it alone.
    const QString autreFichier =
        t.ecrit(QStringLiteral(".Options.cfg.~kv.%1.ghi.%2").arg(mort).arg("x"), "x");
    QFile f(ancien);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Setting the time needs an open file. One day back makes this temporary out of date, while
    // the other keeps the time of its creation.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    f.close();

    ASSERT_TRUE(EcritLignes().nombre(1).enregistre(chemin));
    EXPECT_FALSE(QFileInfo::exists(ancien)) << "another machine's, a day old";
    EXPECT_TRUE(QFileInfo::exists(recent)) << "another machine's, maybe being written";
    EXPECT_TRUE(QFileInfo::exists(autreFichier)) << "only the file written is cleaned";
}
