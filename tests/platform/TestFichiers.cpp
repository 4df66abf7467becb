/*
 * Exercises writing and reading of two text file formats, comma-separated values and plain lines,
 * along with the replacement of files on disk. The format tests build bytes in memory through
 * chained calls on a writer and compare them exactly, or feed literal bytes to a reader, so
 * separators, line ends and Windows-1252 codes all count. The disk tests work in a
 * DossierTemporaire of their own and pass a callback that runs just before the new content takes
 * its place, which lets them look at the folder or upset it at that moment. Failures are expected
 * to return false with a message and leave the old bytes readable.
 */
#include "platform/FichierLignes.h"
#include "platform/FichierValeurs.h"
#include "tests/support/DossierTemporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Keeps the whole length, zero bytes included, and gives the test framework a type it can print
// when a comparison fails.
std::string octets(const QByteArray& b)
{
    return b.toStdString();
}

} // namespace

// --- Value files: writer ---

TEST(EcritValeurs, FormeDeChaqueItem)
{
    // Items are joined by commas and the record ends with one CR LF, which contenu() supplies. A
    // text goes out between quotes with its line breaks raw; a quote inside it becomes an
    // apostrophe, so a"b,c followed by 7 gives "a'b,c",7 and the reader still finds two items. The
    // lowest long is spelled -2147483647 - 1 because 2147483648 does not fit an int literal.
    const struct
    {
        const char* nom;
        std::function<void(EcritValeurs&)> ecrit;
        QByteArray attendu;
    } cas[] = {
        {"textes tels quels, vide compris", [](EcritValeurs& e) { e.texte("a b").texte("").texte("x\r\ny"); },
         "\"a b\",\"\",\"x\r\ny\"\r\n"},
        {"Windows-1252", [](EcritValeurs& e) { e.texte(QStringLiteral("é€")); }, "\"\xE9\x80\"\r\n"},
        {"entiers signés aux bornes",
         [](EcritValeurs& e) { e.octet(255).entier(-32768).entier(32767).entierLong(-2147483647 - 1); },
         "255,-32768,32767,-2147483648\r\n"},
        {"décimaux avec point, sans point pour un entier",
         [](EcritValeurs& e) { e.decimal(12.5f).decimal(4).decimal(-2.25f).decimal(0.1f).decimal(0); },
         "12.5,4,-2.25,0.1,0\r\n"},
        {"un guillemet dans un texte ne décale pas la suite",
         [](EcritValeurs& e) { e.texte("a\"b,c").octet(7); }, "\"a'b,c\",7\r\n"},
    };
    for (const auto& c : cas) {
        EcritValeurs e;
        c.ecrit(e);
        EXPECT_EQ(octets(e.contenu()), octets(c.attendu)) << c.nom;
    }
}

// --- Value files: reader ---

namespace {

// One field of each type, read in this order: texte, octet, entier, long, decimal.
struct Champs
{
    // The starting values differ from what an empty item yields ("" or 0), so a field left
    // untouched by a failed read can be told from one that was read as empty.
    QString t = "avant";
    quint8 o = 7;
    qint16 e = 7;
    qint32 l = 7;
    float d = 7;
    bool operator==(const Champs&) const = default;
};

int litChamps(const QByteArray& contenu, Champs& c)
{
    LitValeurs l(contenu);
    // Adding the results, rather than joining them with &&, calls all five reads even when one
    // fails. The sum is the number of successful reads, and the fields show whether a read after a
    // failure still wrote something.
    return int(l.texte(c.t)) + int(l.octet(c.o)) + int(l.entier(c.e)) + int(l.entierLong(c.l)) +
           int(l.decimal(c.d));
}

} // namespace

TEST(LitValeurs, ReglesDeLecture)
{
    // Expected result for the empty file: no read succeeds and all fields keep their starting
    // values.
    const Champs avant;
    const struct
    {
        const char* nom;
        QByteArray contenu;
        // Number of successful reads. In "t",1,32768,3,4 the text and the octet succeed, 32768
        // exceeds the 16-bit maximum of 32767, and the two reads left fail too: 2, with the last
        // three fields still at 7. An empty item counts as read, so ,,,, gives 5, whereas "t",1
        // runs out of items after 2. Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4,
        // -1.5 gives -2.
        int lus;
        Champs attendu;
    } cas[] = {
        {"ligne normale", "\"abc\",200,-300,-70000,12.5\r\n", 5, {"abc", 200, -300, -70000, 12.5f}},
        {"blancs avant les items",
         "  \"abc\",  200,\t-300,   -70000, 12.5\r\n",
         5,
         {"abc", 200, -300, -70000, 12.5f}},
        {"texte à travers CR LF, reste ignoré jusqu'à la virgule",
         "\"a\r\nb\"xyz,1,2,3,4\r\n",
         5,
         {"a\r\nb", 1, 2, 3, 4}},
        {"items vides", ",,,,\r\n", 5, {"", 0, 0, 0, 0}},
        {"pas un nombre: 0, nombre en tête lu", "\"t\",abc,12abc,x,-\r\n", 5, {"t", 0, 12, 0, 0}},
        {"texte sans guillemets jusqu'à la virgule",
         "sans guillemets,1,2,3,4",
         5,
         {"sans guillemets", 1, 2, 3, 4}},
        {"fin de ligne sépare les items", "\"t\",1\r\n2\r3\n4\r\n", 5, {"t", 1, 2, 3, 4}},
        {"arrondi au pair", "\"t\",2.5,3.5,-1.5,0.1\r\n", 5, {"t", 2, 4, -2, 0.1f}},
        {"bornes acceptées", "\"t\",0,-32768,2147483647,-3.5\r\n", 5, {"t", 0, -32768, 2147483647, -3.5f}},
        {"octet négatif", "\"t\",-1,2,3,4\r\n", 1, {"t", 7, 7, 7, 7}},
        {"octet trop grand", "\"t\",256,2,3,4\r\n", 1, {"t", 7, 7, 7, 7}},
        {"entier trop grand", "\"t\",1,32768,3,4\r\n", 2, {"t", 1, 7, 7, 7}},
        {"long trop petit", "\"t\",1,2,-2147483649,4\r\n", 3, {"t", 1, 2, 7, 7}},
        {"fichier trop court", "\"t\",1\r\n", 2, {"t", 1, 7, 7, 7}},
        {"fichier vide", "", 0, avant},
        {"après l'échec plus rien ne change", "\"t\",300,2,3,4\r\n", 1, {"t", 7, 7, 7, 7}},
    };
    for (const auto& c : cas) {
        // A new Champs for each case, so that no value read by the previous one passes for a
        // result.
        Champs lus;
        EXPECT_EQ(litChamps(c.contenu, lus), c.lus) << c.nom;
        EXPECT_EQ(lus.t, c.attendu.t) << c.nom;
        EXPECT_EQ(lus.o, c.attendu.o) << c.nom;
        EXPECT_EQ(lus.e, c.attendu.e) << c.nom;
        EXPECT_EQ(lus.l, c.attendu.l) << c.nom;
        EXPECT_EQ(lus.d, c.attendu.d) << c.nom;
    }
}

TEST(LitValeurs, RelitCeQueLEcrivainEcrit)
{
    EcritValeurs e;
    // The reads below must follow this same order and these same types, since the file holds no
    // names or type marks.
    e.texte(QStringLiteral("Dr É\r\n€ œ"))
        .decimal(1e20f)
        .decimal(-1.5e-7f)
        .decimal(123456.7f)
        .entier(-1)
        .texte("\"cité\", 3")
        .entierLong(16777215);
    LitValeurs l(e.contenu());
    Champs c;
    float grand = 0, petit = 0, precis = 0;
    qint16 moinsUn = 0;
    QString cite;
    qint32 couleur = 0;
    // ASSERT stops at the first failed read, as the values after it would mean nothing.
    ASSERT_TRUE(l.texte(c.t));
    ASSERT_TRUE(l.decimal(grand));
    ASSERT_TRUE(l.decimal(petit));
    ASSERT_TRUE(l.decimal(precis));
    ASSERT_TRUE(l.entier(moinsUn));
    ASSERT_TRUE(l.texte(cite));
    ASSERT_TRUE(l.entierLong(couleur));
    EXPECT_EQ(c.t, QStringLiteral("Dr É\r\n€ œ"));
    // Exact equality is intended: the written decimal must carry enough digits to give back the
    // same float, for very large and very small values too.
    EXPECT_EQ(grand, 1e20f);
    EXPECT_EQ(petit, -1.5e-7f);
    EXPECT_EQ(precis, 123456.7f);
    EXPECT_EQ(moinsUn, -1);
    // The one text that does not come back identical: its quotes were written as apostrophes. Its
    // comma stays inside the item.
    EXPECT_EQ(cite, QStringLiteral("'cité', 3"));
    EXPECT_EQ(couleur, 16777215);
    EXPECT_FALSE(l.enEchec());
}

TEST(LitValeurs, FichierAbsent)
{
    DossierTemporaire dossier;
    EXPECT_FALSE(LitValeurs::ouvre(dossier.fichier("absent.cfg")).has_value());
}

// --- Atomic rewrite ---

TEST(EcritureAtomique, InterrompueAvantLeRenommageLaisseLAncienFichier)
{
    DossierTemporaire dossier;
    const QString chemin = dossier.ecrit("Options.cfg", "ancien\r\n");
    QByteArray vuPendant;
    QString erreur;
    const bool reussi = ecritAtomique(chemin, "nouveau\r\n", &erreur, [&] {
        // Read from within the callback: until the replacement, anyone opening the file still gets
        // the old content.
        vuPendant = DossierTemporaire::lit(chemin);
        // Returning false abandons the write, which is then reported as a failure with a message.
        return false;
    });
    EXPECT_FALSE(reussi);
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(octets(vuPendant), "ancien\r\n");
    EXPECT_EQ(octets(DossierTemporaire::lit(chemin)), "ancien\r\n");
    EXPECT_EQ(QDir(dossier.chemin()).entryList(QDir::Files), QStringList{"Options.cfg"});
}

TEST(EcritureAtomique, RemplaceOuCreeEtSignaleUnDossierAbsent)
{
    DossierTemporaire dossier;
    // Longer than its replacement, so that any old tail left behind would show in the comparison.
    const QString chemin = dossier.ecrit("Medecin.ini", "un texte bien plus long que le suivant\r\n");
    EXPECT_TRUE(ecritAtomique(chemin, "court\r\n"));
    EXPECT_EQ(octets(DossierTemporaire::lit(chemin)), "court\r\n");
    EXPECT_TRUE(ecritAtomique(dossier.fichier("neuf.cfg"), "x"));
    EXPECT_EQ(octets(DossierTemporaire::lit(dossier.fichier("neuf.cfg"))), "x");

    QString erreur;
    EXPECT_FALSE(ecritAtomique(dossier.fichier("absent/x.cfg"), "x", &erreur));
    EXPECT_FALSE(erreur.isEmpty());
}

// Two files replaced together: when the second cannot take its place, the
// first is put back as it was (its old bytes, or no file when it had none),
// and no work file stays.
TEST(EcritureEnsemble, UnRemplacementRefuseRemetLesFichiersDejaRemplaces)
{
    // Undoing differs in the two runs: old bytes to restore in the first, a newly created file to
    // remove in the second.
    for (const bool premierExistait : {true, false}) {
        SCOPED_TRACE(premierExistait ? "premier fichier remplacé" : "premier fichier nouveau");
        DossierTemporaire dossier;
        const QString texte = dossier.fichier("Modele.txt");
        if (premierExistait)
            dossier.ecrit("Modele.txt", "ancien texte\r\n");
        const QString reglage = dossier.ecrit("Modele.cfg", "2,0\r\n");
        QString erreur;
        const bool reussi =
            ecritEnsembleAtomique({{texte, "nouveau texte\r\n"}, {reglage, "4,0\r\n"}}, &erreur, [&] {
                // Something takes the second name meanwhile, which no rename may replace.
                QFile::remove(reglage);
                // Writing below Modele.cfg turns that name into a folder with something in it,
                // which a file cannot replace by renaming.
                dossier.ecrit("Modele.cfg/occupe", "x");
                // True lets the replacement go ahead, so the failure comes from the second file
                // and not from the callback.
                return true;
            });
        EXPECT_FALSE(reussi);
        EXPECT_TRUE(erreur.contains(reglage)) << erreur.toStdString();
        if (premierExistait)
            EXPECT_EQ(octets(DossierTemporaire::lit(texte)), "ancien texte\r\n");
        else
            EXPECT_FALSE(QFileInfo::exists(texte));
        // Hidden files are listed too, so a leftover work file would appear. Modele.cfg is now a
        // folder and therefore absent from the list.
        EXPECT_EQ(QDir(dossier.chemin()).entryList(QDir::Files | QDir::Hidden),
                  premierExistait ? QStringList{"Modele.txt"} : QStringList())
            << "no work file left";
    }
}

// --- Line files ---

TEST(EcritLignes, TextesEtNombresSeuls)
{
    EcritLignes e;
    e.texte("DR XYZ-1").nombre(3).nombre(-3).texte("deux\r\nlignes").texte(QStringLiteral("é€")).texte("");
    // A number is followed by a space and a positive one also preceded by one, in the place of the
    // sign: 3 gives " 3 ", -3 gives "-3 ". A text is written without quotes, so one holding CR LF
    // takes up two lines of the file, and an empty text makes an empty line.
    EXPECT_EQ(octets(e.contenu()), "DR XYZ-1\r\n 3 \r\n-3 \r\ndeux\r\nlignes\r\n\xE9\x80\r\n\r\n");
}

TEST(FichierLignes, DecoupeAuxCrEtCrLf)
{
    // CR or CR LF ends a line, while a lone LF stays inside it. An ending closes its line without
    // opening another: "a" with or without CR LF is one line, but a second CR LF adds an empty
    // one. In a, CR, CR LF, b the first CR stands alone, hence "a", "", "b".
    const struct
    {
        QByteArray contenu;
        QStringList lignes;
    } cas[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"\r\n", {""}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\r\nc", {"a\nb", "c"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\xE9t\xE9\r\n", {QStringLiteral("été")}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FichierLignes::decoupe(c.contenu), c.lignes) << octets(c.contenu);
}

TEST(FichierLignes, AjouteLitEtRemplace)
{
    DossierTemporaire dossier;
    const QString chemin = dossier.fichier("Journal_DR X.log");
    // An absent file gives no value at all, unlike an empty file, which decoupe turns into an
    // empty list.
    EXPECT_FALSE(FichierLignes::litLignes(chemin).has_value());
    EXPECT_FALSE(FichierLignes::litTout(chemin).has_value());

    // The first append creates the file; the second must keep what is there.
    ASSERT_TRUE(EcritLignes().texte("un").ajoute(chemin));
    ASSERT_TRUE(EcritLignes().texte(QStringLiteral("deux é")).ajoute(chemin));
    EXPECT_EQ(FichierLignes::litLignes(chemin), QStringList({"un", QStringLiteral("deux é")}));
    EXPECT_EQ(FichierLignes::litTout(chemin), QStringLiteral("un\r\ndeux é\r\n"));

    // Unlike ajoute, enregistre drops the earlier lines.
    ASSERT_TRUE(EcritLignes().nombre(1).enregistre(chemin));
    EXPECT_EQ(octets(DossierTemporaire::lit(chemin)), " 1 \r\n");

    QString erreur;
    EXPECT_FALSE(EcritLignes().texte("x").ajoute(dossier.fichier("absent/j.log"), &erreur));
    EXPECT_FALSE(erreur.isEmpty());
}

TEST(EcritValeurs, UnTexteHorsDuCodePageNEstPasEcritEnSilence)
{
    // "?" in place of a letter would change a stored path behind the user's back.
    DossierTemporaire dossier;
    const QString chemin = dossier.ecrit("CheminData.cfg", "\"ancien\"\r\n");
    QString erreur;
    // Ł has no Windows-1252 code, so the save is refused, the message quotes the text, and the old
    // file keeps its bytes.
    EXPECT_FALSE(
        EcritValeurs().texte(QStringLiteral("/home/Łukasz/DataKelvora")).enregistre(chemin, &erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("Łukasz"))) << erreur.toStdString();
    EXPECT_EQ(octets(DossierTemporaire::lit(chemin)), "\"ancien\"\r\n");
    // é and € do have codes, so the same file accepts this path.
    EXPECT_TRUE(EcritValeurs().texte(QStringLiteral("/home/Zoé/€")).enregistre(chemin, &erreur));
}
