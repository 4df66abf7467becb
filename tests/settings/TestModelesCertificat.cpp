/*
 * Checks the certificate templates end to end: building and shifting their text, vetting names,
 * saving, reading, listing and deleting their files, and storing the print font. A template is a
 * pair of files in one folder, a .txt for the text and a .cfg for the shift settings, so the file
 * tests look at both halves together. They run in a temporary folder and compare raw bytes where
 * line ends or number format matter. The font test works on a copy of the Ordo.mdb database, since
 * the font lives in a table and not beside the templates.
 */
#include "platform/BaseDonnees.h"
#include "settings/ModelesCertificat.h"
#include "tests/support/DossierTemporaire.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace ModelesCertificat;

namespace {

QString blancs(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

TEST(ModelesCertificat, LeTexteALDALesDeuxBlocsEtLeursSautsALaPlaceDite)
{
    const QString u(85, QLatin1Char('_'));
    // The line ends are mixed on purpose: CRLF after the first two lines, but a lone LF before the
    // closing rule. An editor or helper that evens them out breaks this comparison.
    const QString entete =
        u + "\r\n" + blancs(12) +
        QStringLiteral("Prescriptions relatives au traitement de l'affection de longue durée "
                       "reconnue (liste ou hors liste)") +
        "\r\n" + blancs(62) + "( AFFECTION* EXONERANTE* )\n" + u;
    const QString pied = u + "\r\n" + blancs(37) +
                         QStringLiteral("Prescriptions SANS RAPPORT avec l'affection de longue durée") +
                         "\r\n" + blancs(60) + "( MALADIES* INTERCURRENTES* )\n" + u;
    EXPECT_EQ(enteteALD(), entete);
    EXPECT_EQ(piedALD(), pied);
    // The header has no line end of its own, so the first of the five CRLF closes its rule and the
    // other four make blank lines. The footer gets a single CRLF.
    EXPECT_EQ(texteALD(enteteALD(), piedALD()), entete + "\r\n\r\n\r\n\r\n\r\n" + pied + "\r\n");
}

TEST(ModelesCertificat, DecalagesDroiteEtGauche)
{
    struct Cas
    {
        const char* nom;
        QString texte;
        QString droite;
        // No value means the left shift is refused for the whole text, not just for the line that
        // lacks room.
        std::optional<QString> gauche;
    };
    // A right shift puts two blanks before each line and a CRLF after it. A final CRLF counts as
    // opening one more, empty line, so "  A\r\n  B\r\n" gains a third line "  \r\n". A left shift
    // drops that last empty line and takes two blanks off the others; an empty line in the middle
    // passes, but " B" with one blank blocks everything. CR alone ends a line and comes out as
    // CRLF, while LF alone is ordinary text, so what follows it is not shifted.
    const Cas cas[] = {
        {"deux lignes", "A\r\nB", "  A\r\n  B\r\n", std::nullopt},
        {"deja decale", "  A\r\n  B\r\n", "    A\r\n    B\r\n  \r\n", QString("A\r\nB\r\n")},
        {"deux fois", "    A\r\n    B\r\n  \r\n", "      A\r\n      B\r\n    \r\n  \r\n",
         QString("  A\r\n  B\r\n\r\n")},
        {"paragraphes", "  A\r\n\r\n  B", "    A\r\n  \r\n    B\r\n", QString("A\r\n\r\nB\r\n")},
        {"une ligne bloque", "  A\r\n B\r\n", "    A\r\n   B\r\n  \r\n", std::nullopt},
        {"CR seul finit la ligne", "  A\r  B", "    A\r\n    B\r\n", QString("A\r\nB\r\n")},
        {"LF seul reste dans la ligne", "  A\n B", "    A\n B\r\n", QString("A\n B\r\n")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(decaleDroite(c.texte), c.droite);
        EXPECT_EQ(decaleGauche(c.texte), c.gauche);
    }
    // Right twice, then left, as a doctor would click.
    const QString deux = decaleDroite(decaleDroite("A\r\nB"));
    EXPECT_EQ(deux, "    A\r\n    B\r\n  \r\n");
    EXPECT_EQ(decaleGauche(deux), QString("  A\r\n  B\r\n\r\n"));
}

TEST(ModelesCertificat, NomsRefusesEtAcceptes)
{
    struct Cas
    {
        QString nom;
        bool accepte;
    };
    // Tmp is refused in any mix of case, but only as the whole name, hence Tmp2 passes. The length
    // limit lies somewhere from 150 to 199 characters. Œ and € exist in Windows-1252 but not in
    // Latin-1, so narrowing the check to Latin-1 would fail their row.
    const Cas cas[] = {
        {"Modele", true},
        {QStringLiteral("Arrêt de travail"), true},
        {"../x", false},
        {"a\\b", false},
        {"Tmp", false},
        {"TMP", false},
        {"tMp", false},
        {"Tmp2", true},
        {"", false},
        {"   ", false},
        {"..", false},
        {"a:b", false},
        {QString(200, 'x'), false},
        {QString(150, 'x'), true},
        {QStringLiteral("Œuvre €"), true},
        {QStringLiteral("Ĳ"), false},
        {QStringLiteral("日本"), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom.toStdString());
        // refusNom returns the reason for a refusal, so an empty string means the name is
        // accepted. The reason is printed when a good name is turned down.
        EXPECT_EQ(refusNom(c.nom).isEmpty(), c.accepte) << refusNom(c.nom).toStdString();
    }
}

TEST(ModelesCertificat, LaListeTaitLeFichierDeRemiseEtLesAutresFichiers)
{
    DossierTemporaire d;
    for (const char* f : {"Tmp.txt", "TMP.TXT", "tmp.txt", "B.txt", "A.txt", "A.cfg", "C.TXT", "notes.doc"})
        d.ecrit(f, "x\r\n");
    // B is written before A, so the list must be sorted. A.cfg adds no second A, and C.TXT stays
    // out because the extension is matched in lower case.
    EXPECT_EQ(liste(d.chemin()), QStringList({"A", "B"}));
    EXPECT_TRUE(liste(d.fichier("absent")).isEmpty());
}

TEST(ModelesCertificat, EnregistreEtRelitOctetPourOctet)
{
    DossierTemporaire d;
    // The text ends without a line end and holds lone LFs: the save must add the final CRLF and
    // leave the LFs as they are.
    const QString texte = texteALD(enteteALD(), piedALD()) + QStringLiteral("Aspirine é\nlf seul");
    ASSERT_TRUE(enregistre(d.chemin(), "Modele", texte, {4, 0}));
    EXPECT_EQ(DossierTemporaire::lit(d.fichier("Modele.cfg")), QByteArray("4,0\r\n"));
    const QByteArray octets = DossierTemporaire::lit(d.fichier("Modele.txt"));
    EXPECT_EQ(octets.right(2), QByteArray("\r\n"));
    EXPECT_TRUE(octets.contains("( AFFECTION* EXONERANTE* )\n_____"));
    // Read back whole: the final line end is part of the text.
    EXPECT_EQ(litTexte(d.chemin(), "Modele"), texte + "\r\n");
    EXPECT_EQ(litReglage(d.chemin(), "Modele"), (Reglage{4, 0}));

    // The fraction is written with a point because the comma already separates the two settings.
    ASSERT_TRUE(enregistre(d.chemin(), "Ald", "x", {2.5f, 1}));
    EXPECT_EQ(DossierTemporaire::lit(d.fichier("Ald.cfg")), QByteArray("2.5,1\r\n"));
}

// A crash at each point where the save hands over to the disk (here, once
// both new files are written): the text and its settings come from the same
// save afterwards, never the new text with the old shift.
TEST(ModelesCertificat, UneCoupurePendantLEnregistrementLaisseTexteEtReglageDuMemeEnregistrement)
{
    for (int coupure = 0; coupure < 3; ++coupure) {
        SCOPED_TRACE(coupure);
        DossierTemporaire d;
        ASSERT_TRUE(enregistre(d.chemin(), "Modele", "ancien", {2, 0}));
        int appels = 0;
        // The callback returns false on call number coupure, counted from 0, and true otherwise.
        // The result of the save is not checked, since either outcome is allowed as long as the
        // pair matches.
        enregistre(d.chemin(), "Modele", "nouveau", {6, 1}, nullptr, [&] { return appels++ != coupure; });
        const auto texte = litTexte(d.chemin(), "Modele");
        const Reglage reglage = litReglage(d.chemin(), "Modele");
        if (texte == QStringLiteral("ancien\r\n"))
            EXPECT_EQ(reglage, (Reglage{2, 0})) << "old text, old shift";
        else
            EXPECT_EQ(reglage, (Reglage{6, 1})) << "new text, new shift";
        // The folder is listed after both reads, so what is checked is the state a reader leaves
        // behind: just the pair, with no working file, hidden or not.
        EXPECT_EQ(QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"Modele.cfg", "Modele.txt"}));
    }
}

TEST(ModelesCertificat, UnNomRefuseOuUnTexteHorsAlphabetNEcritRien)
{
    DossierTemporaire d;
    // The save folder sits one level down so that "../x" would land in the test folder, which is
    // listed as well at the end.
    const QString sous = d.fichier("Certificats");
    QDir().mkpath(sous);
    for (const QString& nom : {QString("../x"), QString("Tmp"), QString(200, 'y')}) {
        QString erreur;
        EXPECT_FALSE(enregistre(sous, nom, "texte", {}, &erreur));
        EXPECT_FALSE(erreur.isEmpty());
    }
    QString erreur;
    EXPECT_FALSE(enregistre(sous, "Bon", QStringLiteral("日本"), {}, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_TRUE(QDir(sous).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QDir(d.chemin()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ModelesCertificat, FichiersDeReglageAnciensVidesOuAbimes)
{
    struct Cas
    {
        const char* nom;
        std::optional<QByteArray> contenu; // none: no settings file
        Reglage lu;
        bool repare;
        QByteArray apres;
    };
    // A lone "6" is read as 6,0 and the file is rewritten in the two-item form. Letters read as
    // 0,0 but their bytes stay untouched and no repair is reported.
    const Cas cas[] = {
        {"un seul item", QByteArray("6\r\n"), {6, 0}, true, "6,0\r\n"},
        {"deux items", QByteArray("4,1\r\n"), {4, 1}, false, "4,1\r\n"},
        {"lettres", QByteArray("abc,def\r\n"), {0, 0}, false, "abc,def\r\n"},
        {"vide", QByteArray(""), {0, 0}, false, ""},
        {"absent", std::nullopt, {0, 0}, false, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        DossierTemporaire d;
        d.ecrit("M.txt", "x\r\n");
        if (c.contenu)
            d.ecrit("M.cfg", *c.contenu);
        // Starts as the opposite of the expected value, so litReglage must set it in both cases,
        // not only when it repairs.
        bool repare = !c.repare;
        EXPECT_EQ(litReglage(d.chemin(), "M", &repare), c.lu);
        EXPECT_EQ(repare, c.repare);
        EXPECT_EQ(DossierTemporaire::lit(d.fichier("M.cfg")), c.apres);
    }
}

TEST(ModelesCertificat, SupprimeLesDeuxFichiersMemeSansReglage)
{
    DossierTemporaire d;
    d.ecrit("A.txt", "x\r\n");
    d.ecrit("A.cfg", "0,0\r\n");
    d.ecrit("B.txt", "x\r\n");
    EXPECT_TRUE(supprime(d.chemin(), "A"));
    EXPECT_TRUE(supprime(d.chemin(), "B"));
    EXPECT_TRUE(QDir(d.chemin()).entryList(QDir::Files).isEmpty());
    // Deleted meanwhile by another workstation: nothing left to do.
    EXPECT_TRUE(supprime(d.chemin(), "A"));
    // Never outside the folder.
    d.ecrit("dehors.txt", "x");
    EXPECT_FALSE(supprime(d.fichier("sous"), "../dehors"));
    EXPECT_TRUE(QFile::exists(d.fichier("dehors.txt")));
}

TEST(ModelesCertificat, DescriptionDeLaPolice)
{
    // Two blanks precede each of the three style places, and a style that is off leaves its place
    // empty: no style gives six blanks, italic alone gives four, I, then two. Any nonzero flag
    // counts, as 255 does here, and the size takes a decimal comma.
    EXPECT_EQ(descriptionPolice({"Arial", 9, 0, 0, 0}), "(Arial  9      )");
    EXPECT_EQ(descriptionPolice({"Times New Roman", 10.5f, 1, 0, 1}), "(Times New Roman  10,5  G    U)");
    EXPECT_EQ(descriptionPolice({"Arial", 12, 0, 255, 0}), "(Arial  12    I  )");
}

TEST(ModelesCertificat, TexteRemisSansBlancsFinaux)
{
    // Only the blanks at the very end of the text go; those before the inner CRLF stay.
    EXPECT_EQ(texteRemis("A  \r\nB   "), "A  \r\nB");
    EXPECT_EQ(texteRemis("   "), "");
}

TEST(ModelesCertificat, LaPoliceRemplaceLaLigneDeLaTableEnUneTransaction)
{
    DossierTemporaire d;
    const QString ordo = d.fichier("Ordo.mdb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/BasesInstal/Ordo.mdb"), ordo));
    // QFile::copy carries the source's permissions over, so a read-only source would give a copy
    // that cannot be written. This must come before the database is opened.
    QFile(ordo).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    BaseDonnees b;
    ASSERT_TRUE(b.ouvre(ordo));
    ASSERT_TRUE(enregistrePolice(b, {"Arial", 9, 0, 0, 0}));
    ASSERT_TRUE(enregistrePolice(b, {"Times New Roman", 10.5f, 1, 0, 1}));
    ASSERT_TRUE(b.lieTable("Certificat"));
    int lignes = 0;
    for (b.premier(); !b.finDesLignes(); b.suivant())
        ++lignes;
    // Two saves must leave a single row: the second replaces the first.
    EXPECT_EQ(lignes, 1);
    b.premier();
    EXPECT_EQ(b.champ(0).toString(), "Times New Roman");
    EXPECT_FLOAT_EQ(b.champ(1).toFloat(), 10.5f);
    EXPECT_EQ(b.champ(2).toInt(), 1);
    EXPECT_EQ(b.champ(3).toInt(), 0);
    EXPECT_EQ(b.champ(4).toInt(), 1);

    // A write that fails half-way keeps the previous row.
    b.echoueApres(1);
    EXPECT_FALSE(enregistrePolice(b, {"Courier New", 8, 0, 1, 0}));
    b.echoueApres(-1);
    ASSERT_TRUE(b.lieTable("Certificat"));
    b.premier();
    EXPECT_EQ(b.champ(0).toString(), "Times New Roman");
}
