/*
 * Checks the doctors' list file and the operations on it: reading and writing Medecin.ini, judging
 * a new name, then creating, deleting, choosing by default and leaving. Poste builds a workstation
 * in a temporary folder, and its inscrit helper writes a list and loads it into the Programme that
 * the Medecins functions work on. Dialog answers are scripted before the call that asks for them,
 * and the results are read back from the bytes on disk as well as from the shared lists. Several
 * tests add a second folder as a server base, where the local list must follow what is written on
 * the server.
 */
#include "app/FichierMedecins.h"
#include "app/Medecins.h"
#include "app/Programme.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"
#include "tests/support/TextesAttendus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using Reponse = Dialogues::Reponse;
using Icone = Dialogues::Icone;
using Verdict = Medecins::ExamenNom::Verdict;

// A workstation whose working base is the local data folder, with the blank
// doctor database in the program folder's BasesInstal and the default
// settings files that new doctors get.
struct Poste
{
    DossierTemporaire t;
    DialoguesScriptes d;
    Programme p{d};
    // Local data folder, also the working base until a test points RepBase elsewhere.
    QString base;

    // Uses EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
    // constructor.
    Poste()
    {
        const QString prog = t.fichier("prog");
        QDir().mkpath(prog + "/BasesInstal");
        const QString modele = prog + "/BasesInstal/Ordo.mdb";
        EXPECT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/BasesInstal/Ordo.mdb"), modele));
        // QFile::copy carries the source's permissions over; setting them here keeps the template
        // writable by its owner whatever the build folder holds.
        QFile::setPermissions(modele, QFile::ReadOwner | QFile::WriteOwner);
        base = t.fichier("home/DataVeldrin/DataKelvora");
        QDir().mkpath(base);
        p.Chemins.RepProgramme = prog;
        p.Chemins.RepDonnees = base;
        p.Chemins.RepBase = base;
        Options o;
        o.SautsEntrePrescriptions = 5; // tells the base's copy from a doctor's own
        EXPECT_TRUE(Reglages::ecrit(o, base + "/Options.cfg"));
        EXPECT_TRUE(Reglages::ecrit(Marges{}, base + "/Marges.cfg"));
        EXPECT_TRUE(Reglages::ecrit(Dupli{}, base + "/Dupli.cfg"));
    }

    // Doctors with their folders, listed in Medecin.ini in the order given.
    void inscrit(qint16 compteur, const QList<FichierMedecins::Medecin>& medecins)
    {
        // compteur is the highest number given so far, not the count of doctors, so it may exceed
        // the length of the list.
        for (const auto& m : medecins) {
            QDir().mkpath(base + "/" + m.nom + "/Logo");
            // ecrit takes a path relative to the temporary folder, so this prefix must stay equal
            // to the one base is made from. The single blank is only a placeholder that makes the
            // folder non-empty.
            t.ecrit("home/DataVeldrin/DataKelvora/" + m.nom + "/Options.cfg", " ");
        }
        // A failed ASSERT leaves this helper only; the calling test goes on with whatever list was
        // loaded before.
        ASSERT_TRUE(FichierMedecins::ecrit(base + "/Medecin.ini", compteur, medecins));
        // Loading also chooses the doctor whose number is in NumeroMedecin, if he is listed; set
        // that to 0 first to start without one.
        Medecins::ChargeListe(p);
    }

    // Raw bytes of the local list. When RepBase is a server folder this is the copy, not the
    // shared file.
    QByteArray liste() const { return DossierTemporaire::lit(base + "/Medecin.ini"); }

    // Choosing runs the doctor switch, so RepMedecin and the settings change too. The name must be
    // listed, otherwise the index is -1.
    void choisit(const QString& nom) { p.ListesMedecins.choisit(p.ListesMedecins.noms().indexOf(nom)); }
};

} // namespace

TEST(FichierMedecins, LectureDecoupeAuDernierTiretEtReecritureOctetPourOctet)
{
    // Bytes read, what they must parse to, and the bytes written back from that.
    struct Cas
    {
        const char* nom;
        QByteArray fichier;
        qint16 compteur;
        QList<FichierMedecins::Medecin> medecins;
        QByteArray reecrit;
    };
    // The last dash separates name and number, so "DR NOM-COMPOSE PRENOM-12" gives number 12 and
    // keeps its inner dash. A line without a dash is dropped and an unreadable counter becomes 0.
    // File order is kept: sorting is not done at this level.
    const QList<Cas> cas = {
        {"nom composé",
         " 3 \r\nDR NOM-COMPOSE PRENOM-12\r\nDR A-3\r\n",
         3,
         {{"DR NOM-COMPOSE PRENOM", 12}, {"DR A", 3}},
         " 3 \r\nDR NOM-COMPOSE PRENOM-12\r\nDR A-3\r\n"},
        {"fins de ligne CR seul",
         " 2 \rDR A-1\rDR B-2\r",
         2,
         {{"DR A", 1}, {"DR B", 2}},
         " 2 \r\nDR A-1\r\nDR B-2\r\n"},
        {"compteur sans blancs", "7\r\nDR A-7\r\n", 7, {{"DR A", 7}}, " 7 \r\nDR A-7\r\n"},
        {"compteur illisible, ligne sans tiret",
         "x\r\nDR SANS NUMERO\r\nDR B-2\r\n",
         0,
         {{"DR B", 2}},
         " 0 \r\nDR B-2\r\n"},
        {"Windows-1252",
         " 4 \r\nDR \xC9LO\xCFSE-4\r\n",
         4,
         {{QStringLiteral("DR ÉLOÏSE"), 4}},
         " 4 \r\nDR \xC9LO\xCFSE-4\r\n"},
    };
    for (const Cas& c : cas) {
        DossierTemporaire t;
        const auto contenu = FichierMedecins::lit(t.ecrit("Medecin.ini", c.fichier));
        ASSERT_TRUE(contenu) << c.nom;
        EXPECT_EQ(contenu->compteur, c.compteur) << c.nom;
        EXPECT_EQ(contenu->medecins, c.medecins) << c.nom;
        const QString copie = t.fichier("Copie.ini");
        ASSERT_TRUE(FichierMedecins::ecrit(copie, contenu->compteur, contenu->medecins)) << c.nom;
        // Writing settles on one form, the counter between two blanks and CRLF line ends, so only
        // a file already in that form comes back byte for byte.
        EXPECT_EQ(DossierTemporaire::lit(copie), c.reecrit) << c.nom;
    }
    DossierTemporaire t;
    // A missing file is told apart from an empty list: the result itself tests false.
    EXPECT_FALSE(FichierMedecins::lit(t.fichier("absent.ini")));
}

TEST(FichierMedecins, ListeSansUnMedecinGardeLaPremiereLigneEtLOrdre)
{
    DossierTemporaire t;
    // Two lines carry number 3, one of them with a dash and a 3 inside the name, and the counter
    // has two leading blanks to show whether that line is copied or rewritten.
    const QString source = t.ecrit("Medecin.ini", "  3\r\nDR C-1\r\nDR NOM-3-3\r\nDR A-3\r\nDR B-2\r\n");
    const QString tmp = t.fichier("TmpMedecin.ini");
    // Lines are removed by number, not by name: DR NOM-3-3 and DR A-3 both go. The null pointer
    // means that no error text is wanted.
    ASSERT_TRUE(FichierMedecins::ecritSans(source, tmp, 3, nullptr));
    EXPECT_EQ(DossierTemporaire::lit(tmp), "  3\r\nDR C-1\r\nDR B-2\r\n");
    ASSERT_TRUE(FichierMedecins::remplace(tmp, source));
    // The temporary file takes the list's place, so nothing is left under its name.
    EXPECT_FALSE(QFileInfo::exists(tmp));
    EXPECT_EQ(DossierTemporaire::lit(source), "  3\r\nDR C-1\r\nDR B-2\r\n");
    QString erreur;
    EXPECT_FALSE(FichierMedecins::ecritSans(t.fichier("absent.ini"), tmp, 1, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
}

TEST(Medecins, RegleDesNoms)
{
    DossierTemporaire t;
    // A folder that no list entry names: its name must be refused as well, or a new doctor would
    // take over old files.
    QDir().mkpath(t.fichier("DR ORPHELIN"));
    const QStringList listes = {"DR DUPONT", "DR MARTIN"};
    // nom is the answer once trimmed and put in capitals, expected for refused names too; it is
    // not compared for Abandon.
    struct Cas
    {
        QString reponse;
        Verdict verdict;
        QString nom;
    };
    // The journal's name has 20 fixed bytes: 8 for "Journal_", 8 for "Docteur " and 4 for ".log".
    // So 235 letters make 255. É takes two bytes in UTF-8: 117 of them make 254. An inner "DR"
    // becomes 7 letters: 33 of them plus X make 252, and 34 make 258. DR ŌTA is refused as Ō has
    // no byte in Windows-1252, the encoding the list is read in.
    const QList<Cas> cas = {
        {"  dr xyz abc ", Verdict::Accepte, "DR XYZ ABC"},
        {"DR NOM-COMPOSE PRENOM", Verdict::Accepte, "DR NOM-COMPOSE PRENOM"},
        {QStringLiteral("dr éloïse"), Verdict::Accepte, QStringLiteral("DR ÉLOÏSE")},
        {"", Verdict::Abandon, ""},
        {"Dr ", Verdict::Abandon, ""},
        // Only the proposal left as it stands gives up; typed again it is a bad name.
        {"dr ", Verdict::Refuse, "DR"},
        {"Dr", Verdict::Refuse, "DR"},
        {"Docteur X", Verdict::Refuse, "DOCTEUR X"},
        {"DRX", Verdict::Refuse, "DRX"},
        {"dr ../x", Verdict::Refuse, "DR ../X"},
        {"dr a/b", Verdict::Refuse, "DR A/B"},
        {"dr a\\b", Verdict::Refuse, "DR A\\B"},
        {"dr ..", Verdict::Refuse, "DR .."},
        {"dr a:b", Verdict::Refuse, "DR A:B"},
        {QStringLiteral("dr a\tb"), Verdict::Refuse, QStringLiteral("DR A\tB")},
        {QStringLiteral("dr ōta"), Verdict::Refuse, QStringLiteral("DR ŌTA")},
        {"dr dupont", Verdict::Refuse, "DR DUPONT"},
        {"Dr Orphelin", Verdict::Refuse, "DR ORPHELIN"},
        // His journal file, "Journal_" + "Docteur ..." + ".log", must fit in
        // 255 bytes: 235 letters after "DR " do, 236 do not.
        {"dr " + QString(235, 'x'), Verdict::Accepte, "DR " + QString(235, 'X')},
        {"dr " + QString(236, 'x'), Verdict::Refuse, "DR " + QString(236, 'X')},
        {"dr " + QString(250, 'x'), Verdict::Refuse, "DR " + QString(250, 'X')},
        {"dr " + QString(117, QChar(0xC9)), Verdict::Accepte, "DR " + QString(117, QChar(0xC9))},
        {"dr " + QString(140, QChar(0xC9)), Verdict::Refuse, "DR " + QString(140, QChar(0xC9))},
        // Each "DR" of the name grows by five letters in the journal's name.
        {"dr " + QString("dr").repeated(33) + "x", Verdict::Accepte,
         "DR " + QString("DR").repeated(33) + "X"},
        {"dr " + QString("dr").repeated(34), Verdict::Refuse, "DR " + QString("DR").repeated(34)},
    };
    for (const Cas& c : cas) {
        const Medecins::ExamenNom e = Medecins::examineNom(c.reponse, listes, t.chemin());
        EXPECT_EQ(e.verdict, c.verdict) << c.reponse.toStdString();
        if (c.verdict != Verdict::Abandon) {
            EXPECT_EQ(e.nom, c.nom) << c.reponse.toStdString();
        }
        if (c.verdict == Verdict::Refuse) {
            // Two kinds of refusal: the general format message, or one that names the folder
            // already there.
            EXPECT_TRUE(e.refus.startsWith(Medecins::MauvaisFormat) || e.refus.contains(t.chemin()))
                << e.refus.toStdString();
        }
    }
    // Every accepted name makes a folder and a journal file.
    for (const Cas& c : cas)
        if (c.verdict == Verdict::Accepte) {
            // Folders are made only after the loop above has judged every name, because an
            // existing folder would turn an accepted name into a refused one.
            const QString dossier = t.fichier(c.nom);
            // mkdir fails on an existing folder, so this also shows that no two accepted names
            // share one.
            ASSERT_TRUE(QDir().mkdir(dossier)) << c.nom.size();
            QFile journal(dossier + "/Journal_" + Medecins::NomDocteur(c.nom) + ".log");
            EXPECT_TRUE(journal.open(QIODevice::WriteOnly)) << c.nom.size();
        }
    const Medecins::ExamenNom orphelin = Medecins::examineNom("dr orphelin", listes, t.chemin());
    EXPECT_TRUE(orphelin.refus.contains(t.fichier("DR ORPHELIN"))) << orphelin.refus.toStdString();
}

TEST(Medecins, NouveauDontLeDossierResteDUneCreationInterrompueNommeCeDossier)
{
    Poste poste;
    Programme& p = poste.p;
    poste.inscrit(1, {{"DR A", 1}});
    // Killed between the folder and the list.
    QDir().mkpath(poste.base + "/DR INTERROMPU/Logo");
    // Taken after the stray folder is made, so that it shows the list exactly as Nouveau finds it.
    const QByteArray avant = poste.liste();
    poste.d.attendSaisie("dr interrompu");
    poste.d.attendMessage(Reponse::OK).texteContient(poste.base + "/DR INTERROMPU").icone(Icone::Critique);
    EXPECT_FALSE(Medecins::Nouveau(p));
    EXPECT_EQ(poste.liste(), avant);
    // The counter must not rise on a refusal, or a number would be used up for nobody.
    EXPECT_EQ(p.CompteurMedecins, 1);
}

TEST(Medecins, ListeQuiEstUnLienPlanteNestPasEcriteATraversEtLeDit)
{
    Poste poste;
    Programme& p = poste.p;
    // Someone who can write the shared folder made Medecin.ini point to a
    // file of the user's own.
    const QString victime = poste.t.ecrit("victime/notes.txt", " 7 \r\nDR A-1\r\n");
    QDir().mkpath(poste.base + "/DR A");
    ASSERT_TRUE(QFile::link(victime, poste.base + "/Medecin.ini"));
    Medecins::ChargeListe(p);
    poste.d.attendSaisie("dr neuf");
    poste.d.attendMessage(Reponse::OK).texteContient("lien symbolique").icone(Icone::Critique);
    QString erreur;
    // The returned value is left aside; the test rests on the error text, the message and the two
    // files.
    Medecins::Nouveau(p, &erreur);
    EXPECT_TRUE(erreur.contains("lien symbolique")) << erreur.toStdString();
    EXPECT_EQ(DossierTemporaire::lit(victime), " 7 \r\nDR A-1\r\n");
    // The link must stay a link: replacing it by a regular file would also be a change to the
    // shared folder.
    EXPECT_TRUE(QFileInfo(poste.base + "/Medecin.ini").isSymLink());
}

TEST(Medecins, NomDocteurRemplaceChaqueDR)
{
    // Every "DR" is replaced, inside words too, which is why the length cases of RegleDesNoms
    // count each one as seven letters.
    EXPECT_EQ(Medecins::NomDocteur("DR XDRY"), "Docteur XDocteurY");
    EXPECT_EQ(Medecins::NomDocteur("DR DUPONT"), "Docteur DUPONT");
    EXPECT_EQ(Medecins::NomDocteur("DR ANDRE"), "Docteur ANDocteurE");
}

TEST(Medecins, ChargeListeLitLaBaseDeTravailUneFoisChoisieEtRechoisitLeMedecinCourant)
{
    Poste poste;
    Programme& p = poste.p;
    const QString serveur = poste.t.fichier("serveur/DataKelvora");
    QDir().mkpath(serveur + "/DR SERVEUR");
    poste.t.ecrit("serveur/DataKelvora/Medecin.ini", " 9 \r\nDR SERVEUR-9\r\n");
    // The names are out of order to show the sorting, and the last line would lead out of the base
    // folder.
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Medecin.ini", " 2 \r\nDR B-2\r\nDR A-1\r\n../DR X-5\r\n");

    // Before the working base is settled: the local list, sorted; a line that
    // names no possible folder is left out.
    p.Chemins.RepBase.clear();
    Medecins::ChargeListe(p);
    EXPECT_EQ(p.ListesMedecins.noms(), QStringList({"DR A", "DR B"}));
    EXPECT_EQ(p.CompteurMedecins, 2);
    EXPECT_EQ(p.ListesMedecins.indexCourant(), -1) << "no doctor is current yet";

    p.Chemins.RepBase = serveur;
    // Number 9 exists only in the server's list, so finding him current proves which file was
    // read.
    p.NumeroMedecin = 9;
    Medecins::ChargeListe(p);
    EXPECT_EQ(p.ListesMedecins.noms(), QStringList({"DR SERVEUR"}));
    EXPECT_EQ(p.CompteurMedecins, 9);
    EXPECT_EQ(p.ListesMedecins.indexCourant(), 0);
    EXPECT_EQ(p.Chemins.RepMedecin, serveur + "/DR SERVEUR") << "choosing him ran the switch";

    // A working base without a list: the local copy is read instead.
    QFile::remove(serveur + "/Medecin.ini");
    Medecins::ChargeListe(p);
    EXPECT_EQ(p.ListesMedecins.noms(), QStringList({"DR A", "DR B"}));
}

// A server never given the list: the doctors window keeps the local copy's
// doctors and the current one; a new doctor or a deletion then gives the
// server its list, and the local copy follows.
TEST(Medecins, BaseDeTravailSansListeLaCopieLocaleTientLieu)
{
    Poste poste;
    Programme& p = poste.p;
    const QString serveur = poste.t.fichier("serveur/DataKelvora");
    // Folders without a Medecin.ini: this is what makes the server a base never given the list.
    for (const char* f : {"/DR A", "/DR B"})
        QDir().mkpath(serveur + f);
    // The server needs these files because a new doctor's settings are copied from the working
    // base, not from the local folder.
    for (const char* f : {"/Options.cfg", "/Marges.cfg", "/Dupli.cfg"})
        QFile::copy(poste.base + f, serveur + f);
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Medecin.ini", " 2 \r\nDR A-1\r\nDR B-2\r\n");
    p.Chemins.RepBase = serveur;
    p.NumeroMedecin = 2;
    Medecins::ChargeListe(p);
    EXPECT_EQ(p.ListesMedecins.noms(), QStringList({"DR A", "DR B"}));
    EXPECT_EQ(p.CompteurMedecins, 2);
    // Number 2 is DR B, second in alphabetical order, hence index 1: the index is a position and
    // not the number.
    EXPECT_EQ(p.ListesMedecins.indexCourant(), 1);
    EXPECT_EQ(p.Chemins.RepMedecin, serveur + "/DR B");

    poste.d.attendSaisie("dr c");
    ASSERT_TRUE(Medecins::Nouveau(p));
    // The server's list is built from the local copy's doctors plus the new one, number 2 + 1 = 3,
    // and not from the new one alone.
    EXPECT_EQ(DossierTemporaire::lit(serveur + "/Medecin.ini"), " 3 \r\nDR A-1\r\nDR B-2\r\nDR C-3\r\n");
    EXPECT_EQ(poste.liste(), " 3 \r\nDR A-1\r\nDR B-2\r\nDR C-3\r\n");

    // Takes the list away again so that the deletion also has to start from the local copy.
    QFile::remove(serveur + "/Medecin.ini");
    poste.choisit("DR A");
    poste.d.attendMessage(Reponse::Oui).texteContient("DR A");
    ASSERT_TRUE(Medecins::Supprime(p));
    // The counter stays at 3 although two doctors remain, and DR A's line is gone from both files.
    EXPECT_EQ(DossierTemporaire::lit(serveur + "/Medecin.ini"), " 3 \r\nDR B-2\r\nDR C-3\r\n");
    EXPECT_EQ(poste.liste(), " 3 \r\nDR B-2\r\nDR C-3\r\n");
    EXPECT_EQ(p.ListesMedecins.noms(), QStringList({"DR B", "DR C"}));
    poste.d.verifieTermine();
}

TEST(Medecins, NouveauApresSuppressionDuPlusGrandNumero)
{
    Poste poste;
    Programme& p = poste.p;
    // DR C holds the highest number and is the one deleted, the case where reusing a number would
    // show.
    poste.inscrit(3, {{"DR C", 3}, {"DR A", 1}, {"DR B", 2}});
    poste.choisit("DR C");

    poste.d.attendMessage(Reponse::Oui)
        .texte("Supprimer DR C de la liste ?")
        .icone(Icone::Question)
        .defaut(Reponse::Non);
    ASSERT_TRUE(Medecins::Supprime(p));
    // The first line still says 3, which keeps DR C's number from being given again.
    EXPECT_EQ(poste.liste(), " 3 \r\nDR A-1\r\nDR B-2\r\n");

    poste.d.attendSaisie("  dr neuf ").texte(TextesAttendus::InviteNouveauMedecin).proposition("Dr ");
    QString erreur;
    ASSERT_TRUE(Medecins::Nouveau(p, &erreur));
    EXPECT_EQ(erreur, "");
    // 4 comes from the counter 3 plus one; counting the doctors or taking the highest number left,
    // 2, would give 3 again.
    EXPECT_EQ(p.CompteurMedecins, 4);
    EXPECT_EQ(poste.liste(), " 4 \r\nDR A-1\r\nDR B-2\r\nDR NEUF-4\r\n") << "alphabetical, number 4";

    // The new doctor is current, with a folder made from the templates.
    const QString dossier = poste.base + "/DR NEUF";
    EXPECT_EQ(p.ListesMedecins.nom(p.ListesMedecins.indexCourant()), "DR NEUF");
    EXPECT_EQ(p.NumeroMedecin, 4);
    EXPECT_EQ(p.Chemins.RepMedecin, dossier);
    for (const char* f : {"/Ordo.mdb", "/Options.cfg", "/Marges.cfg", "/Dupli.cfg"})
        EXPECT_TRUE(QFileInfo(dossier + f).isFile()) << f;
    EXPECT_TRUE(QFileInfo(dossier + "/Logo").isDir());
    EXPECT_EQ(p.Options.SautsEntrePrescriptions, 5) << "his settings are the base's copies";
    EXPECT_TRUE(p.BaseOrdo.estOuverte());
}

TEST(Medecins, NouveauRefuseOuAbandonneNeChangeRien)
{
    struct Cas
    {
        const char* reponse;
        bool refuse;
    };
    // The flag tells the two outcomes apart: giving up is silent, while a bad name is answered
    // with a message. "dr a" is refused because in capitals it is the DR A already listed.
    for (const Cas c : {Cas{"", false}, Cas{"Dr ", false}, Cas{"Docteur Z", true}, Cas{"dr a", true},
                        Cas{"dr ../../x", true}}) {
        // A fresh workstation for each answer, so that no case can inherit files or a current
        // doctor from the one before.
        Poste poste;
        Programme& p = poste.p;
        poste.inscrit(2, {{"DR A", 1}, {"DR B", 2}});
        poste.choisit("DR B");
        const QByteArray avant = poste.liste();
        poste.d.attendSaisie(c.reponse);
        if (c.refuse)
            poste.d.attendMessage(Reponse::OK).texte("Mauvais format d'inscription !").icone(Icone::Critique);
        EXPECT_FALSE(Medecins::Nouveau(p)) << c.reponse;
        EXPECT_EQ(poste.liste(), avant) << c.reponse;
        EXPECT_EQ(p.CompteurMedecins, 2) << c.reponse;
        EXPECT_EQ(p.ListesMedecins.nombre(), 2) << c.reponse;
        // The doctor chosen beforehand must still be current; the refusal comes before any switch.
        EXPECT_EQ(p.Chemins.RepMedecin, poste.base + "/DR B") << c.reponse;
        EXPECT_FALSE(QFileInfo::exists(poste.t.fichier("x"))) << c.reponse;
    }
}

TEST(Medecins, SupprimerLeMedecinParDefautLaisseSansMedecinCourant)
{
    Poste poste;
    Programme& p = poste.p;
    poste.inscrit(3, {{"DR C", 3}, {"DR A", 1}, {"DR B", 2}});
    // The file's third value is the default doctor, set to the same 2 in memory on the next line;
    // the two are compared separately after the deletion.
    const QString cheminBase = poste.t.ecrit("prog/CheminBase.cfg", "0,\"\",2\r\n");
    p.CheminBase.MedecinDefaut = 2;
    int repeints = 0;
    p.RepeintEntete = [&] { ++repeints; };
    poste.choisit("DR B");
    // Choosing DR B may itself repaint the header, so the count restarts here and covers the
    // deletion only.
    repeints = 0;

    poste.d.attendMessage(Reponse::Oui).texteContient("DR B");
    ASSERT_TRUE(Medecins::Supprime(p));
    // C before A on disk, whereas the shared list below is sorted: a deletion drops one line and
    // sorts nothing in the file.
    EXPECT_EQ(poste.liste(), " 3 \r\nDR C-3\r\nDR A-1\r\n") << "the other lines keep their order";
    EXPECT_FALSE(QFileInfo::exists(poste.base + "/DR B"));
    EXPECT_FALSE(QFileInfo::exists(poste.base + "/TmpMedecin.ini"));
    // The default must not go on pointing at the number just deleted; in this list 1 is DR A.
    EXPECT_EQ(p.CheminBase.MedecinDefaut, 1);
    EXPECT_EQ(DossierTemporaire::lit(cheminBase), "0,\"\",2\r\n") << "kept until next written";
    EXPECT_EQ(p.ListesMedecins.noms(), QStringList({"DR A", "DR C"}));
    EXPECT_EQ(p.ListesMedecins.indexCourant(), -1);
    EXPECT_EQ(p.Chemins.RepMedecin, "");
    EXPECT_EQ(repeints, 1);
    // The deleted doctor's database may not stay open once his folder is gone.
    EXPECT_FALSE(p.BaseOrdo.estOuverte());
    EXPECT_TRUE(QFileInfo(poste.base + "/DR A/Logo").isDir()) << "no other folder is touched";
}

TEST(Medecins, SupprimerRefuseLeDernierEtNeDemandeRienSansChoix)
{
    Poste poste;
    Programme& p = poste.p;
    poste.inscrit(1, {{"DR SEUL", 1}});
    poste.choisit("DR SEUL");
    // The only message expected: the last doctor is refused before any confirmation is asked.
    poste.d.attendMessage(Reponse::OK)
        .texte("On ne peut supprimer le dernier médecin enregistré !")
        .icone(Icone::Information);
    EXPECT_FALSE(Medecins::Supprime(p));

    // DR SEUL is still current at this point; without this reset, inscrit would load the list and
    // choose him again, and the case without a choice would not be reached.
    p.NumeroMedecin = 0;
    poste.inscrit(2, {{"DR SEUL", 1}, {"DR AUTRE", 2}});
    ASSERT_EQ(p.ListesMedecins.indexCourant(), -1);
    poste.d.attendMessage(Reponse::OK).texte("Sélectionnez un médecin dans la liste !").icone(Icone::Aucune);
    EXPECT_FALSE(Medecins::Supprime(p));

    poste.choisit("DR AUTRE");
    // Answering no must leave both the list and the folder as they were.
    poste.d.attendMessage(Reponse::Non).texteContient("DR AUTRE");
    EXPECT_FALSE(Medecins::Supprime(p));
    EXPECT_EQ(p.ListesMedecins.nombre(), 2);
    EXPECT_TRUE(QFileInfo(poste.base + "/DR AUTRE").isDir());
}

TEST(Medecins, SuppressionQuiNePeutEffacerLeDossierLeSignaleEtGardeUneListeCoherente)
{
    Poste poste;
    Programme& p = poste.p;
    poste.inscrit(2, {{"DR A", 1}, {"DR B", 2}});
    const QString protege = poste.t.ecrit("home/DataVeldrin/DataKelvora/DR B/Journal.log", "x");
    // The read-only file is what makes the folder count as one that cannot be deleted.
    QFile::setPermissions(protege, QFile::ReadOwner);
    poste.choisit("DR B");

    poste.d.attendMessage(Reponse::Oui).texteContient("DR B");
    poste.d.attendMessage(Reponse::OK).texteContient(poste.base + "/DR B").icone(Icone::Critique);
    QString erreur;
    // True although the folder stays: the doctor is off the list, which is what the result
    // reports, while erreur and the message tell of the folder.
    EXPECT_TRUE(Medecins::Supprime(p, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(poste.liste(), " 2 \r\nDR A-1\r\n");
    EXPECT_EQ(p.ListesMedecins.noms(), QStringList({"DR A"}));
    EXPECT_TRUE(QFileInfo(protege).isFile()) << "what could not be deleted is left whole";
}

TEST(Medecins, SuppressionSansNouvelleListeNEffaceRien)
{
    struct Cas
    {
        const char* nom;
        // Causes the failure; it runs once the doctor is chosen and just before the deletion.
        std::function<void(Poste&)> panne;
    };
    // In the first case a folder that is not empty holds the temporary file's name, so the file
    // cannot be created. In the second, the working base is also the local folder, so no other
    // copy can stand in for the missing list.
    const QList<Cas> cas = {
        {"TmpMedecin.ini ne peut être écrit",
         [](Poste& poste) { QDir().mkpath(poste.base + "/TmpMedecin.ini/bloque"); }},
        {"Medecin.ini absent de la base", [](Poste& poste) { QFile::remove(poste.base + "/Medecin.ini"); }},
    };
    for (const Cas& c : cas) {
        Poste poste;
        Programme& p = poste.p;
        poste.inscrit(2, {{"DR A", 1}, {"DR B", 2}});
        poste.choisit("DR B");
        c.panne(poste);
        // Read after the failure is set up, so that the missing file is compared with itself in
        // the second case.
        const QByteArray avant = poste.liste();
        poste.d.attendMessage(Reponse::Oui).texteContient("DR B");
        poste.d.attendMessage(Reponse::OK).texteContient("n'a pas été faite").icone(Icone::Critique);
        EXPECT_FALSE(Medecins::Supprime(p)) << c.nom;
        EXPECT_EQ(poste.liste(), avant) << c.nom;
        // The folder may go only once the new list is in place; otherwise the list would still
        // name a doctor whose files are lost.
        EXPECT_TRUE(QFileInfo(poste.base + "/DR B/Options.cfg").isFile()) << c.nom;
        EXPECT_EQ(p.ListesMedecins.noms(), QStringList({"DR A", "DR B"})) << c.nom;
        EXPECT_EQ(p.Chemins.RepMedecin, poste.base + "/DR B") << c.nom;
    }
}

TEST(Medecins, BaseSurServeurLaCopieLocaleSuitChaqueEcriture)
{
    Poste poste;
    Programme& p = poste.p;
    const QString serveur = poste.t.fichier("serveur/DataKelvora");
    QDir().mkpath(serveur + "/DR A");
    QDir().mkpath(serveur + "/DR B");
    // The server's settings differ from the local data folder's: a new
    // doctor takes the working base's.
    Options options;
    // 4 here against 5 in the local folder, so settings copied from the wrong place would show.
    options.SautsEntrePrescriptions = 4;
    Marges marges;
    marges.MargeHaute = 8;
    Dupli dupli;
    dupli.TexteDupli = "COPIE SERVEUR";
    ASSERT_TRUE(Reglages::ecrit(options, serveur + "/Options.cfg"));
    ASSERT_TRUE(Reglages::ecrit(marges, serveur + "/Marges.cfg"));
    ASSERT_TRUE(Reglages::ecrit(dupli, serveur + "/Dupli.cfg"));
    poste.t.ecrit("serveur/DataKelvora/Medecin.ini", " 2 \r\nDR A-1\r\nDR B-2\r\n");
    // The local list is behind the server's, without DR B, to show that it is replaced as a whole
    // and not merely given the new line.
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Medecin.ini", " 1 \r\nDR A-1\r\n");
    p.Chemins.RepBase = serveur;
    Medecins::ChargeListe(p);

    poste.d.attendSaisie("dr c");
    ASSERT_TRUE(Medecins::Nouveau(p));
    EXPECT_EQ(DossierTemporaire::lit(serveur + "/Medecin.ini"), " 3 \r\nDR A-1\r\nDR B-2\r\nDR C-3\r\n");
    EXPECT_EQ(poste.liste(), " 3 \r\nDR A-1\r\nDR B-2\r\nDR C-3\r\n");
    EXPECT_TRUE(QFileInfo(serveur + "/DR C/Ordo.mdb").isFile());
    // Compared byte for byte with the server's files, as the new folder must receive plain copies.
    for (const char* f : {"/Options.cfg", "/Marges.cfg", "/Dupli.cfg"})
        EXPECT_EQ(DossierTemporaire::lit(serveur + "/DR C" + f), DossierTemporaire::lit(serveur + f)) << f;

    poste.choisit("DR A");
    poste.d.attendMessage(Reponse::Oui);
    ASSERT_TRUE(Medecins::Supprime(p));
    EXPECT_EQ(DossierTemporaire::lit(serveur + "/Medecin.ini"), " 3 \r\nDR B-2\r\nDR C-3\r\n");
    EXPECT_EQ(poste.liste(), " 3 \r\nDR B-2\r\nDR C-3\r\n");
    // The folder deleted is the one in the working base.
    EXPECT_FALSE(QFileInfo::exists(serveur + "/DR A"));
}

TEST(Medecins, UnAutrePosteAAjouteOuRetireUnMedecinEntreTemps)
{
    // The window was loaded from the shared list; another workstation then
    // changes that list. New and delete work on the file as it stands.
    Poste poste;
    Programme& p = poste.p;
    poste.inscrit(1, {{"DR A", 1}});
    QDir().mkpath(poste.base + "/DR AUTRE");
    // Written straight to the file without ChargeListe, so the program still holds counter 1 and
    // DR A alone.
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Medecin.ini", " 2 \r\nDR AUTRE-2\r\nDR A-1\r\n");

    poste.d.attendSaisie("dr nouveau");
    ASSERT_TRUE(Medecins::Nouveau(p));
    // The number is 2 + 1 = 3, from the file's counter; the counter in memory would have given 2,
    // already DR AUTRE's.
    EXPECT_EQ(poste.liste(), " 3 \r\nDR A-1\r\nDR AUTRE-2\r\nDR NOUVEAU-3\r\n")
        << "DR AUTRE kept, number 2 not given twice";
    EXPECT_EQ(p.ListesMedecins.noms(), QStringList({"DR A", "DR AUTRE", "DR NOUVEAU"}));

    // DR AUTRE is deleted elsewhere while DR A is chosen here.
    poste.choisit("DR A");
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Medecin.ini", " 3 \r\nDR A-1\r\nDR NOUVEAU-3\r\n");
    poste.d.attendMessage(Reponse::Oui).texteContient("DR A");
    ASSERT_TRUE(Medecins::Supprime(p));
    // Writing the list held in memory would have brought DR AUTRE back.
    EXPECT_EQ(poste.liste(), " 3 \r\nDR NOUVEAU-3\r\n");
    EXPECT_EQ(p.ListesMedecins.noms(), QStringList({"DR NOUVEAU"}));
}

TEST(Medecins, ParDefautEtQuitter)
{
    Poste poste;
    Programme& p = poste.p;
    poste.inscrit(2, {{"DR A", 1}, {"DR B", 2}});
    const QString cheminBase = p.Chemins.RepProgramme + "/CheminBase.cfg";
    // Written to the file in this order, the text between quotes; the last value is the default
    // doctor's number.
    p.CheminBase = {2, "/srv", 1};

    poste.d.attendMessage(Reponse::OK).texte("Sélectionnez un médecin !").icone(Icone::Information);
    Medecins::ParDefaut(p);
    EXPECT_EQ(DossierTemporaire::lit(cheminBase), "2,\"/srv\",1\r\n") << "rewritten in both cases";
    poste.d.attendMessage(Reponse::OK).texte("Sélectionnez un nom de médecin.").icone(Icone::Information);
    // Doctors are listed but none is chosen, so leaving is refused; the empty list at the end of
    // the test is the case where it is allowed.
    EXPECT_FALSE(Medecins::PeutQuitter(p));

    poste.choisit("DR B");
    poste.d.attendMessage(Reponse::OK)
        .texte("DR B sera le médecin sélectionné par défaut à l'ouverture du programme .")
        .icone(Icone::Information);
    Medecins::ParDefaut(p);
    EXPECT_EQ(p.CheminBase.MedecinDefaut, 2);
    // Only the last value changes; the first two are written back as they were.
    EXPECT_EQ(DossierTemporaire::lit(cheminBase), "2,\"/srv\",2\r\n");
    EXPECT_TRUE(Medecins::PeutQuitter(p));

    // A CheminBase.cfg that cannot be written is said, not announced as kept.
    QFile::remove(cheminBase);
    // The file had to be removed first, since a folder cannot be made over it; being non-empty,
    // the folder then blocks the writing.
    QDir().mkpath(cheminBase + "/bloque");
    poste.d.attendMessage(Reponse::OK).icone(Icone::Critique);
    Medecins::ParDefaut(p);

    // With no doctor listed, leaving makes no doctor current.
    p.ListesMedecins.vide();
    // Nobody could be chosen from an empty list, so refusing would keep the user in the window; DR
    // B, current until now, is cleared instead.
    EXPECT_TRUE(Medecins::PeutQuitter(p));
    EXPECT_EQ(p.Chemins.RepMedecin, "");
    EXPECT_EQ(p.NumeroMedecin, 0);
}
