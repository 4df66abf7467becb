/*
 * Checks how the settings records travel between memory and their .cfg files, where a record is a
 * list of comma-separated items, strings in quotes, closed by CRLF. The first tests call ecrit and
 * lit directly; the later ones go through the start-up functions built around such files. Those
 * treat an existing file differently: RepareOptions reads it and rewrites it if its bytes would
 * change, CreeCopieDefaut leaves it alone, and PrepareCheminBase reads it without rewriting. Files
 * are compared as raw bytes, so encoding, blanks and line ends all count.
 */
#include "app/Reglages.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"
#include "tests/support/TextesAttendus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Copies the bytes without decoding them, so that gtest compares and prints single-byte accents
// such as 0xE9 as they are on disk.
std::string octets(const QByteArray& b)
{
    return b.toStdString();
}

std::string octetsDe(const QString& chemin)
{
    return octets(DossierTemporaire::lit(chemin));
}

// 29 items, of which the 14th and 17th are strings. The last four, all 1, are the ones an old file
// of 25 items lacks.
const char* const kOptionsDefaut = "0,1,1,1,0,0,1,2,1,0,0,0,0,\"\",0,0,\"\",0,0,0,0,0,0,0,0,1,1,1,1\r\n";
// Whole numbers are written without a decimal point, even in fields that can hold fractions: the
// first is 10 here and 12.5 in margesModifiees.
const char* const kMargesDefaut = "10,4,10,20,100,170,70,100,0,0,0,0,0\r\n";
const char* const kDupliDefaut = "\"MS Sans Serif\",48,0,0,0,35,140,1,\"DUPLICATA\"\r\n";

// Every field away from its default, each with a value no other field of
// its record holds, so that a swapped or forgotten item shows. The flags
// are 8-bit items of the file: distinct bytes stand in for 0 and 1.
Options optionsModifiees()
{
    return {11,
            12,
            13,
            14,
            15,
            16,
            17,
            18,
            19,
            20,
            21,
            22,
            23,
            QStringLiteral("Imprimante « é € »"),
            24,
            25,
            QStringLiteral("/home/dr/Logo/logo.bmp"),
            26,
            301,
            -302,
            303,
            -304,
            27,
            28,
            29,
            30,
            31,
            32,
            33};
}

// The fractions are halves and quarters, which a float holds exactly, so the values read back can
// be compared with == and no tolerance.
Marges margesModifiees()
{
    return {12.5f, 4.25f, 9.75f, 20.25f, 101, 169.5f, -3, 102, 0.5f, 11, 12, 13, -14};
}

// The two flags differ, so swapping them shows, and the last string holds a line break, which must
// not end the record when it is read.
Dupli dupliModifie()
{
    return {QStringLiteral("Arial"), -12, true, false, 16711935, 36, 141, 0, QStringLiteral("DUPLI\r\nCATA")};
}

// Writes the record, reads it into a fresh one and compares the two, so an altered field that lit
// forgets shows up as its default. A swap made alike in ecrit and lit would pass here;
// OctetsSurLeDisque is there to catch it. The ASSERT leaves only this helper, so the caller still
// tries the other records.
template <class Record> void verifieAllerRetour(const Record& ecrit, const char* nom)
{
    DossierTemporaire dossier;
    const QString chemin = dossier.fichier(nom);
    ASSERT_TRUE(Reglages::ecrit(ecrit, chemin)) << nom;
    Record relu;
    EXPECT_TRUE(Reglages::lit(relu, chemin)) << nom;
    EXPECT_TRUE(relu == ecrit) << nom << ": " << octetsDe(chemin);
}

} // namespace

TEST(Reglages, ChaqueEnregistrementFaitLAllerRetour)
{
    verifieAllerRetour(optionsModifiees(), "Options.cfg");
    verifieAllerRetour(Options{}, "Options.cfg");
    verifieAllerRetour(margesModifiees(), "Marges.cfg");
    verifieAllerRetour(Marges{}, "Marges.cfg");
    verifieAllerRetour(dupliModifie(), "Dupli.cfg");
    // The reverse of dupliModifie: the other flag is set and both strings are empty.
    verifieAllerRetour(Dupli{QString(), 8, false, true, 0, 0, 0, 1, QString()}, "Dupli.cfg");
    verifieAllerRetour(BasePharmacie{QStringLiteral("TVS"), 3, -1}, "Base.cfg");
    verifieAllerRetour(BasePharmacie{QString(), 0, 1}, "Base.cfg");
    verifieAllerRetour(CheminBase{2, QStringLiteral("/srv/partage/DataKelvora"), 7}, "CheminBase.cfg");
    verifieAllerRetour(CheminBase{1, QString(), -2}, "CheminBase.cfg");
    verifieAllerRetour(CheminData{QStringLiteral("/home/Hélène/DataVeldrin/DataKelvora")}, "CheminData.cfg");
}

// Compares against bytes written out by hand, which catches errors that ecrit and lit share and a
// round trip would hide.
TEST(Reglages, OctetsSurLeDisque)
{
    // One folder serves all the cases, so the second Options.cfg, Marges.cfg and Dupli.cfg are
    // written over an existing file.
    DossierTemporaire dossier;
    const struct
    {
        const char* nom;
        // The ecrit overloads take different record types; the lambdas give them one signature so
        // that they fit in one table.
        std::function<bool(const QString&)> ecrit;
        // A true flag is written as 255 and a false one as 0. Text is stored one byte per
        // character as in Windows-1252: é is E9 and € is 80. A line break inside a string is
        // written as it is, between the quotes.
        std::string attendu;
    } cas[] = {
        {"Options.cfg", [](const QString& c) { return Reglages::ecrit(Options{}, c); }, kOptionsDefaut},
        {"Marges.cfg", [](const QString& c) { return Reglages::ecrit(Marges{}, c); }, kMargesDefaut},
        {"Dupli.cfg", [](const QString& c) { return Reglages::ecrit(Dupli{}, c); }, kDupliDefaut},
        {"Dupli.cfg", [](const QString& c) { return Reglages::ecrit(dupliModifie(), c); },
         "\"Arial\",-12,255,0,16711935,36,141,0,\"DUPLI\r\nCATA\"\r\n"},
        {"Marges.cfg", [](const QString& c) { return Reglages::ecrit(margesModifiees(), c); },
         "12.5,4.25,9.75,20.25,101,169.5,-3,102,0.5,11,12,13,-14\r\n"},
        // Item by item in the file's order, each field with its own value.
        {"Options.cfg", [](const QString& c) { return Reglages::ecrit(optionsModifiees(), c); },
         "11,12,13,14,15,16,17,18,19,20,21,22,23,\"Imprimante \xAB \xE9 \x80 \xBB\",24,25,"
         "\"/home/dr/Logo/logo.bmp\",26,301,-302,303,-304,27,28,29,30,31,32,33\r\n"},
        {"Base.cfg",
         [](const QString& c) {
             return Reglages::ecrit(BasePharmacie{QStringLiteral("BIP"), 0, -1}, c);
         },
         "\"BIP\",0,-1\r\n"},
        {"CheminData.cfg",
         [](const QString& c) {
             return Reglages::ecrit(CheminData{QStringLiteral("/home/René €/DataKelvora")}, c);
         },
         "\"/home/Ren\xE9 \x80/DataKelvora\"\r\n"},
    };
    for (const auto& c : cas) {
        const QString chemin = dossier.fichier(c.nom);
        // Stops at a failed write, because the next line could otherwise read what an earlier case
        // left under the same name.
        ASSERT_TRUE(c.ecrit(chemin)) << c.nom;
        EXPECT_EQ(octetsDe(chemin), c.attendu) << c.nom;
    }
}

TEST(Reglages, DrapeauxDePoliceLusCommeNonNuls)
{
    DossierTemporaire dossier;
    // The flags are 1 and 0 here, while ecrit would write 255 for true: any value but zero must
    // read as true.
    const QString chemin = dossier.ecrit("Dupli.cfg", "\"Arial\",10,1,0,0,0,0,1,\"X\"\r\n");
    Dupli dupli;
    // Set beforehand so that the 0 in the file has to clear it; otherwise a flag that was never
    // read would pass too.
    dupli.GrasDupli = true;
    ASSERT_TRUE(Reglages::lit(dupli, chemin));
    EXPECT_TRUE(dupli.ItaliqueDupli);
    EXPECT_FALSE(dupli.GrasDupli);
}

TEST(Reglages, LectureEnEchecGardeLesValeursPrecedentes)
{
    DossierTemporaire dossier;
    Options options = optionsModifiees();
    EXPECT_FALSE(Reglages::lit(options, dossier.fichier("absent.cfg")));
    EXPECT_TRUE(options == optionsModifiees());

    // The first item, -1, does not fit an unsigned 8-bit item, so reading stops before any field
    // is stored.
    const QString chemin = dossier.ecrit("Options.cfg", "-1,0,0,0\r\n");
    EXPECT_FALSE(Reglages::lit(options, chemin));
    EXPECT_TRUE(options == optionsModifiees());

    // Base.cfg read by the doctor switch: a shorter file keeps the rest.
    BasePharmacie base{QStringLiteral("TVS"), 2, 2};
    // A false result does not mean an untouched record: items read before the failure stay. Here
    // "TVS",2,2 becomes "BIP",2,2, because the file ends after its first item.
    EXPECT_FALSE(Reglages::lit(base, dossier.ecrit("Base.cfg", "\"BIP\"\r\n")));
    EXPECT_EQ(base, (BasePharmacie{QStringLiteral("BIP"), 2, 2}));
}

TEST(Reglages, ReecritureInterrompueLaisseLAncienFichier)
{
    DossierTemporaire dossier;
    const QString chemin = dossier.fichier("Options.cfg");
    ASSERT_TRUE(Reglages::ecrit(Options{}, chemin));
    QString erreur;
    // The callback answers false, which makes the write give up. The new content must not have
    // touched the old file by then, and the caller gets an error text.
    EXPECT_FALSE(Reglages::ecrit(optionsModifiees(), chemin, &erreur, [] { return false; }));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(octetsDe(chemin), kOptionsDefaut);
    // The folder must list this one file, so the abandoned write leaves no partial file beside it.
    EXPECT_EQ(QDir(dossier.chemin()).entryList(QDir::Files), QStringList{"Options.cfg"});
}

// The records start from altered values, and the result is judged by the bytes written, so a field
// that the reset forgets shows in the line. The file names carry no meaning for ecrit: the
// record's type decides the layout.
TEST(Reglages, ParDefautRemetChaqueChamp)
{
    Options options = optionsModifiees();
    Marges marges = margesModifiees();
    Dupli dupli = dupliModifie();
    Reglages::OptionsParDefaut(options);
    Reglages::MargesParDefaut(marges);
    Reglages::DupliParDefaut(dupli);
    DossierTemporaire dossier;
    ASSERT_TRUE(Reglages::ecrit(options, dossier.fichier("o")));
    ASSERT_TRUE(Reglages::ecrit(marges, dossier.fichier("m")));
    ASSERT_TRUE(Reglages::ecrit(dupli, dossier.fichier("d")));
    EXPECT_EQ(octetsDe(dossier.fichier("o")), kOptionsDefaut);
    EXPECT_EQ(octetsDe(dossier.fichier("m")), kMargesDefaut);
    EXPECT_EQ(octetsDe(dossier.fichier("d")), kDupliDefaut);
}

// --- RepareOptions ---

TEST(RepareOptions, FichierExistantLuPuisReecrit)
{
    // Builds an expected record from the defaults, so that a case names only the fields that
    // differ.
    const auto attendues = [](auto modifie) {
        Options o;
        modifie(o);
        return o;
    };
    // The 25 items in the file are taken over, and the four it lacks keep their default of 1.
    const Options ancien25 = attendues([](Options& o) {
        o = optionsModifiees();
        o.NaissanceSurOrdo = o.DateSurOrdo = o.MonographiesVisibles = o.FormatA4 = 1;
        o.CoteLogo = 1; // neither left nor right: left, in memory only
    });
    const struct
    {
        const char* nom;
        QByteArray contenu;
        // The file and the record are checked apart because they may differ: a logo side of 0, 3
        // or 19 is written back unchanged, while the record holds 1.
        std::string reecrit;
        Options enMemoire;
    } cas[] = {
        {"ancien fichier de 25 items complété",
         "11,12,13,14,15,16,17,18,19,20,21,22,23,\"Imprimante \xAB \xE9 \x80 "
         "\xBB\",24,25,\"/home/dr/Logo/logo.bmp\",26,301,-302,303,-304,"
         "27,28,29\r\n",
         "11,12,13,14,15,16,17,18,19,20,21,22,23,\"Imprimante \xAB \xE9 \x80 "
         "\xBB\",24,25,\"/home/dr/Logo/logo.bmp\",26,301,-302,303,-304,"
         "27,28,29,1,1,1,1\r\n",
         ancien25},
        {"saut de 300: lecture arrêtée à l'item 8",
         "1,0,0,0,1,1,0,300,2,1,1,1,1,\"HP\",1,1,\"\",1,9,9,9,9,1,1,1,0,0,0,0\r\n",
         "1,0,0,0,1,1,0,2,1,0,0,0,0,\"\",0,0,\"\",0,0,0,0,0,0,0,0,1,1,1,1\r\n", attendues([](Options& o) {
             // The seven items before the bad one, 1,0,0,0,1,1,0, are kept. 300 does not fit in 8
             // bits, so item 8 stays at its default of 2, and the 2 that follows it is never read,
             // which leaves the logo side at 1.
             o.DemarrageWindows = 1;
             o.PoidsSurOrdo = o.AgeSurOrdo = o.NomSouligne = 0;
             o.ReduitAuLancement = o.MinimiseApresImpression = 1;
             o.IconeHorloge = 0;
         })},
        {"côté du logo 0: 1 en mémoire, 0 dans le fichier",
         "0,1,1,1,0,0,1,2,0,0,0,0,0,\"\",0,0,\"\",0,0,0,0,0,0,0,0,1,1,1,1\r\n",
         "0,1,1,1,0,0,1,2,0,0,0,0,0,\"\",0,0,\"\",0,0,0,0,0,0,0,0,1,1,1,1\r\n", Options{}},
        {"côté du logo 3: 1 en mémoire",
         "0,1,1,1,0,0,1,2,3,0,0,0,0,\"\",0,0,\"\",0,0,0,0,0,0,0,0,1,1,1,1\r\n",
         "0,1,1,1,0,0,1,2,3,0,0,0,0,\"\",0,0,\"\",0,0,0,0,0,0,0,0,1,1,1,1\r\n", Options{}},
        {"côté du logo 2 gardé", "0,1,1,1,0,0,1,2,2,0,0,0,0,\"\",0,0,\"\",0,0,0,0,0,0,0,0,1,1,1,1\r\n",
         "0,1,1,1,0,0,1,2,2,0,0,0,0,\"\",0,0,\"\",0,0,0,0,0,0,0,0,1,1,1,1\r\n",
         attendues([](Options& o) { o.CoteLogo = 2; })},
    };
    for (const auto& c : cas) {
        DossierTemporaire dossier;
        const QString repDonnees = dossier.chemin();
        const QString repMedecin = repDonnees + "/DR X";
        QDir().mkpath(repMedecin);
        dossier.ecrit("Options.cfg", c.contenu);
        DialoguesScriptes dialogues; // no dialog expected
        Options options;
        // A file that is too short or holds a bad item is repaired, not reported: the result is
        // true in these cases as well.
        EXPECT_TRUE(Reglages::RepareOptions(options, repDonnees, repMedecin, dialogues)) << c.nom;
        EXPECT_EQ(octetsDe(dossier.fichier("Options.cfg")), c.reecrit) << c.nom;
        EXPECT_TRUE(options == c.enMemoire) << c.nom;
        // The doctor's folder receives a copy only when Options.cfg was missing from the data
        // folder.
        EXPECT_FALSE(QFileInfo::exists(repMedecin + "/Options.cfg")) << c.nom;
    }
}

// A file that already holds the bytes of the rewrite is left as it is (not
// even its date changes); the same values written otherwise are rewritten;
// a link holding those bytes is still refused and reported, not followed.
TEST(RepareOptions, UnFichierQuiADejaSesOctetsResteTelQuel)
{
    // A date far in the past cannot be mistaken for that of a rewrite, and whole seconds survive
    // file systems with coarse time stamps.
    const QDateTime ancienne(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    const struct
    {
        const char* nom;
        QByteArray contenu;
        // True when the file must keep its old date. The comparison is on bytes, not values: one
        // added blank or a missing CRLF is enough to cause a rewrite.
        bool laisse;
    } cas[] = {
        {"les octets de la réécriture", kOptionsDefaut, true},
        {"les mêmes valeurs, un blanc de plus",
         "0, 1,1,1,0,0,1,2,1,0,0,0,0,\"\",0,0,\"\",0,0,0,0,0,0,0,0,1,1,1,1\r\n", false},
        {"sans la fin de ligne", QByteArray(kOptionsDefaut).chopped(2), false},
    };
    for (const auto& c : cas) {
        DossierTemporaire dossier;
        const QString chemin = dossier.ecrit("Options.cfg", c.contenu);
        {
            // setFileTime needs an open file. The inner block closes it again before RepareOptions
            // works on the same path.
            QFile f(chemin);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(ancienne, QFileDevice::FileModificationTime));
        }
        DialoguesScriptes dialogues;
        Options options;
        EXPECT_TRUE(Reglages::RepareOptions(options, dossier.chemin(), QString(), dialogues)) << c.nom;
        EXPECT_EQ(octetsDe(chemin), kOptionsDefaut) << c.nom;
        // Both directions are tested: the date must stay where nothing changes, and it must move
        // where the file is rewritten.
        EXPECT_EQ(QFileInfo(chemin).lastModified().toUTC() == ancienne, c.laisse) << c.nom;
    }

    DossierTemporaire dossier;
    const QString cible = dossier.ecrit("ailleurs.cfg", kOptionsDefaut);
    // The target already holds the right bytes, so following the link would look like a file with
    // nothing to do. The link has to be refused even then.
    ASSERT_TRUE(QFile::link(cible, dossier.fichier("Options.cfg")));
    DialoguesScriptes dialogues;
    Options options;
    QString erreur;
    EXPECT_FALSE(Reglages::RepareOptions(options, dossier.chemin(), QString(), dialogues, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("lien symbolique"))) << erreur.toStdString();
    // The link is neither replaced by a plain file nor written through.
    EXPECT_TRUE(QFileInfo(dossier.fichier("Options.cfg")).isSymLink());
    EXPECT_EQ(octetsDe(cible), kOptionsDefaut);
}

TEST(RepareOptions, FichierAbsentEcritAnnonceEtCopieAuPremierMedecin)
{
    // The second pass gives an empty doctor's path although the folder exists, so its stale file
    // has to stay as it was.
    for (const bool premierMedecinCree : {true, false}) {
        DossierTemporaire dossier;
        const QString repDonnees = dossier.chemin();
        const QString repMedecin = repDonnees + "/DR X";
        QDir().mkpath(repMedecin);
        // A stale file in the doctor's folder is replaced by the fresh defaults.
        dossier.ecrit("DR X/Options.cfg", "1,1,1\r\n");
        DialoguesScriptes dialogues;
        // A single answer is scripted for the two calls of RepareOptions below, because the
        // message belongs only to the start that creates the file.
        dialogues.attendMessage(Dialogues::Reponse::OK)
            .texte(TextesAttendus::PremiereUtilisation)
            .icone(Dialogues::Icone::Information)
            .boutons(Dialogues::Boutons::OK);
        Options options;
        EXPECT_TRUE(Reglages::RepareOptions(options, repDonnees, premierMedecinCree ? repMedecin : QString(),
                                            dialogues));
        EXPECT_EQ(octetsDe(dossier.fichier("Options.cfg")), kOptionsDefaut);
        EXPECT_EQ(octetsDe(repMedecin + "/Options.cfg"), premierMedecinCree ? kOptionsDefaut : "1,1,1\r\n");
        dialogues.verifieTermine();

        // The next start finds the file: no message again.
        EXPECT_TRUE(Reglages::RepareOptions(options, repDonnees, QString(), dialogues));
        // Still one message after the second call, the one shown by the first.
        EXPECT_EQ(dialogues.affiches().size(), 1u);
    }
}

TEST(RepareOptions, MessageDePremiereUtilisation)
{
    EXPECT_EQ(Reglages::messagePremiereUtilisation(), TextesAttendus::PremiereUtilisation);
}

// --- CreeCopieDefaut ---

TEST(CreeCopieDefaut, FichierAbsentEcritEtCopieFichierPresentIntact)
{
    const struct
    {
        const char* nom;
        std::function<bool(const QString&, const QString&)> cree;
        std::string defaut;
    } cas[] = {
        {"Marges.cfg",
         [](const QString& d, const QString& m) { return Reglages::CreeCopieDefaut(Marges{}, d, m); },
         kMargesDefaut},
        {"Dupli.cfg",
         [](const QString& d, const QString& m) { return Reglages::CreeCopieDefaut(Dupli{}, d, m); },
         kDupliDefaut},
    };
    for (const auto& c : cas) {
        DossierTemporaire dossier;
        const QString repMedecin = dossier.chemin() + "/DR X";
        QDir().mkpath(repMedecin);
        EXPECT_TRUE(c.cree(dossier.chemin(), repMedecin)) << c.nom;
        EXPECT_EQ(octetsDe(dossier.fichier(c.nom)), c.defaut) << c.nom;
        EXPECT_EQ(octetsDe(repMedecin + "/" + c.nom), c.defaut) << c.nom;

        // Whatever an existing file holds, it stays, and no doctor copy is made.
        DossierTemporaire autre;
        const QString autreMedecin = autre.chemin() + "/DR Y";
        QDir().mkpath(autreMedecin);
        // This text is no valid record, yet the call succeeds: CreeCopieDefaut goes by the file's
        // presence and, unlike RepareOptions, repairs nothing.
        autre.ecrit(c.nom, "n'importe quoi");
        EXPECT_TRUE(c.cree(autre.chemin(), autreMedecin)) << c.nom;
        EXPECT_EQ(octetsDe(autre.fichier(c.nom)), "n'importe quoi") << c.nom;
        EXPECT_FALSE(QFileInfo::exists(autreMedecin + "/" + c.nom)) << c.nom;

        DossierTemporaire sansMedecin;
        EXPECT_TRUE(c.cree(sansMedecin.chemin(), QString())) << c.nom;
        // The listing includes folders, so it also shows that an empty doctor's path creates
        // nothing else in the data folder.
        EXPECT_EQ(QDir(sansMedecin.chemin()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{c.nom});
    }
}

// --- PrepareCheminBase ---

TEST(PrepareCheminBase, CreeLeFichierSansEntreeChoisie)
{
    DossierTemporaire dossier;
    CheminBase cheminBase;
    // On creation the result is -1 although the record and the file hold entry 0, so the very
    // first start preselects nothing. The same file gives 0 on the next call.
    EXPECT_EQ(Reglages::PrepareCheminBase(cheminBase, dossier.chemin()), -1);
    EXPECT_EQ(octetsDe(dossier.fichier("CheminBase.cfg")), "0,\"\",1\r\n");
    EXPECT_EQ(cheminBase, (CheminBase{0, QString(), 1}));

    // The next start reads it back and preselects the stored entry.
    CheminBase relu{2, QStringLiteral("x"), 5};
    // The record starts with other values in all three fields, so each must really come from the
    // file.
    EXPECT_EQ(Reglages::PrepareCheminBase(relu, dossier.chemin()), 0);
    EXPECT_EQ(relu, (CheminBase{0, QString(), 1}));
}

TEST(PrepareCheminBase, LitLeFichierExistant)
{
    const struct
    {
        QByteArray contenu;
        // The entry to select in the start dialog, not always the stored one: a stored 5 gives -1,
        // while the record keeps the 5.
        int entree;
        CheminBase attendu;
    } cas[] = {
        {"2,\"/srv/DataKelvora\",3\r\n", 2, {2, QStringLiteral("/srv/DataKelvora"), 3}},
        {"1,\"\",1\r\n", 1, {1, QString(), 1}},
        // An entry the start dialog does not have selects none.
        {"5,\"\",1\r\n", -1, {5, QString(), 1}},
    };
    for (const auto& c : cas) {
        DossierTemporaire dossier;
        dossier.ecrit("CheminBase.cfg", c.contenu);
        CheminBase cheminBase;
        EXPECT_EQ(Reglages::PrepareCheminBase(cheminBase, dossier.chemin()), c.entree) << octets(c.contenu);
        EXPECT_EQ(cheminBase, c.attendu) << octets(c.contenu);
        // Reading leaves the file alone, even when its entry cannot be selected.
        EXPECT_EQ(octetsDe(dossier.fichier("CheminBase.cfg")), octets(c.contenu));
    }
}
