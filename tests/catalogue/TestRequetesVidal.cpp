// The drug window's database queries on the tests' small catalogue: the
// interaction report, the monograph, the generics, the common name.
#include "catalogue/ItemPrescription.h"
#include "catalogue/LiaisonVidal.h"
#include "catalogue/LignesPrescription.h"
#include "catalogue/Navigateur.h"
#include "catalogue/RequetesVidal.h"
#include "tests/catalogue/FixtureVidal.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The reports are compared character by character, so the expected texts spell out their line ends
// with this constant, or with escapes where the ends are irregular.
const QString crlf = QStringLiteral("\r\n");

// Product keys of the tests' catalogue. They are numbers here and become text through
// QString::number, because prescription lines and query rows carry their keys as strings.
constexpr qint32 zocor = 67037301;
constexpr qint32 clarithromycine = 65441220;
constexpr qint32 advil = 68634000;
constexpr qint32 kardegic = 64755969;
constexpr qint32 coumadine = 64631925;
constexpr qint32 methotrexate = 60695745;
constexpr qint32 teralithe = 62124478;
constexpr qint32 cordarone = 60308369;
constexpr qint32 alyostal = 61975465; // no substance the check knows

// A started API on the small catalogue.
struct Requetes : FixtureVidal
{
    // A constructor cannot use gtest's fatal ASSERT macros, so a failed start is recorded as a
    // failure and the test body still runs.
    Requetes() { EXPECT_TRUE(demarre()); }
    // A prescription line of zone 1 or 2 with that key ("1": not a drug of the database).
    void ligne(const QString& cle, int zone = 1)
    {
        // The line is named "x" whatever its key, so a product name read in a report can only have
        // come from the catalogue through the key.
        p.OrdonnanceEnCours.ajouteLigne(zone, {QStringLiteral("x"), {}},
                                        ItemPrescription::compose(QStringLiteral("x"), 100, cle));
    }
    void lignes(std::initializer_list<qint32> produits)
    {
        // The lines go into zone 1 in the order given.
        for (const qint32 id : produits)
            ligne(QString::number(id));
    }
    // Returns a reference to the live field, not a copy: after another calculation or a reset the
    // same call shows the new text.
    const QString& rapport() const { return p.LiaisonVidal.RapportInteractions; }
};

// Stands in for the browser and keeps the addresses it is sent, so a test can check both how many
// navigations took place and where they led.
struct NavigateurTemoin : Navigateur
{
    void navigue(const QString& adresse) override { adresses << adresse; }
    QStringList adresses;
};

// Underlines of the report. Their widths are fixed by the report's layout: 28 under the severity,
// 21 under the risk heading, 47 under the precautions heading and 106 in the closing line.
QString tirets(int n)
{
    return QString(n, QLatin1Char('-'));
}

// The line that closes a couple's block, with the two empty lines after it. Expected texts end
// with it, so they also prove that nothing follows the last couple.
QString fin()
{
    return QStringLiteral("<<<<<  ") + tirets(106) + QStringLiteral("  >>>>>") + crlf + crlf + crlf;
}

} // namespace

// The drugs sit in different zones with a line that is not of the database between them. They must
// still be paired, and numbered 1 and 2: the line with key "1" takes no number.
TEST(CalculeInteractions, RapportDUnCoupleContreIndiqueOctetPourOctet)
{
    Requetes r;
    r.lignes({zocor});
    r.ligne(QStringLiteral("1")); // a line of the own list between them
    r.ligne(QString::number(clarithromycine), 2);
    EXPECT_TRUE(CalculeInteractions(r.p));
    // Spacing is part of the contract. This severity label has two blanks after its colon where
    // others have one, and the \r\r\n inside the risk text is expected as it stands, so tidying
    // the line ends would break the comparison.
    const QString attendu =
        crlf + "        1- : ZOCOR 20 mg, comprimé pelliculé sécable" + crlf + "        SIMVASTATINE" + crlf +
        crlf + "        2- : CLARITHROMYCINE BIOGARAN 500 mg, comprimé pelliculé" + crlf +
        "        CLARITHROMYCINE" + crlf + crlf + "Niveau d'interaction :  Association contre-indiquée" +
        crlf + tirets(28) + crlf + crlf + "Type de risque :   " + crlf + tirets(21) + crlf +
        "Risque majoré d'effets indésirables (concentration-dépendants)\r\r\nà type de rhabdomyolyse.\r\n" +
        crlf + crlf + "Commentaires sur les précautions: " + crlf + tirets(47) + crlf +
        "Utiliser une autre statine.\r\n Ou suspendre le traitement.\r\n" + crlf + crlf + fin();
    EXPECT_EQ(r.rapport(), attendu);
    EXPECT_EQ(r.p.LiaisonVidal.NbProduitsInteraction, 2);
    // The handles opened by the queries must all be released by the time the call returns, which
    // leaves the one the started API holds.
    EXPECT_EQ(r.handlesVivants(), 1) << "only the API handle is left";
    // Counts releases of handles that were not known, so a double release shows up here even when
    // the number of live handles looks right.
    EXPECT_EQ(r.liberationsInconnues(), 0);
}

// The parts of a couple's block that vary: the severity line, the comments
// rewritten line by line, the precaution block left out when empty.
TEST(CalculeInteractions, NiveauxEtCommentaires)
{
    // Only the tail of the report is given, from the severity line on; the product headings before
    // it are covered by the byte for byte test above.
    struct Cas
    {
        const char* nom;
        qint32 a, b;
        QString milieu; // from "Niveau d'interaction" to the closing line
    };
    const QString risque = "Type de risque :   " + crlf + tirets(21) + crlf;
    // When the precaution is empty this heading, its underline and its text all go, but the two
    // line ends that close the block stay. The "empty precaution" case therefore has four line
    // ends in a row after the risk text.
    const QString precautions = "Commentaires sur les précautions: " + crlf + tirets(47) + crlf;
    // The expected texts show two rewritings that add up: a line feed becomes CR LF, and a full
    // stop in the precaution gets a CR LF of its own. A line feed after a full stop thus gives
    // "\r\n\r\n", and a CR LF there gives "\r\n\r\r\n" because the existing CR is kept. A severity
    // outside 0..3 prints "- " and has no underline.
    for (const Cas& c : {
             Cas{"severity outside 0..3", advil, kardegic,
                 "Niveau d'interaction : - " + crlf + crlf + risque +
                     "Majoration du risque ulcérogène et hémorragique digestif.\r\n" + crlf + crlf +
                     precautions + "Prudence.\r\n" + crlf + crlf},
             Cas{"line feed in the risk", coumadine, kardegic,
                 "Niveau d'interaction : Association déconseillée" + crlf + tirets(28) + crlf + crlf +
                     risque +
                     "Majoration du risque hémorragique,\r\nnotamment en cas d'antécédent d'ulcère.\r\n" +
                     crlf + crlf + precautions +
                     "Contrôle plus fréquent de l'INR.\r\n Adaptation de la posologie.\r\n" + crlf + crlf},
             Cas{"CR LF in the precaution", methotrexate, kardegic,
                 "Niveau d'interaction :  Association contre-indiquée" + crlf + tirets(28) + crlf + crlf +
                     risque + "Majoration de la toxicité, notamment hématologique, du méthotrexate.\r\n" +
                     crlf + crlf + precautions +
                     "Contrôle hebdomadaire de l'hémogramme.\r\n\r\r\nSurveillance de la fonction "
                     "rénale.\r\n" +
                     crlf + crlf},
             Cas{"empty precaution", advil, teralithe,
                 "Niveau d'interaction : Association déconseillée" + crlf + tirets(28) + crlf + crlf +
                     risque + "Augmentation de la lithémie pouvant atteindre des valeurs toxiques.\r\n" +
                     crlf + crlf + crlf + crlf},
             Cas{"severity 1, a line feed after a full stop", zocor, cordarone,
                 "Niveau d'interaction : Précaution d'emploi" + crlf + tirets(28) + crlf + crlf + risque +
                     "Risque majoré d'effets indésirables à type de rhabdomyolyse.\r\n" + crlf + crlf +
                     precautions +
                     "Ne pas dépasser la posologie de 20 mg/j de simvastatine.\r\n\r\nSurveillance "
                     "clinique.\r\n" +
                     crlf + crlf},
         }) {
        // A new fixture for each case, so neither the prescription lines nor the handle count
        // carry over from the case before.
        Requetes r;
        r.lignes({c.a, c.b});
        EXPECT_TRUE(CalculeInteractions(r.p)) << c.nom;
        const int debut = r.rapport().indexOf("Niveau d'interaction");
        // Stops here when the line is missing: indexOf gives -1, and mid(-1) would compare the
        // report from its start and hide the real cause.
        ASSERT_GE(debut, 0) << c.nom;
        // Two products make a single couple, so the text from the first severity line to the end
        // is exactly one block. The conversion to std::string lets gtest print both sides legibly.
        EXPECT_EQ(r.rapport().mid(debut).toStdString(), QString(c.milieu + fin()).toStdString()) << c.nom;
        EXPECT_EQ(r.handlesVivants(), 1) << c.nom;
    }
}

TEST(CalculeInteractions, RapportVideProduitInconnuEtNiveau)
{
    {
        // No line of the database: keys "1", blank lines, keys that are no number.
        Requetes r;
        r.ligne(QStringLiteral("1"));
        r.ligne(QStringLiteral("1"), 2);
        r.ligne(QString());
        r.ligne(QStringLiteral("abc"));
        // Leftover text from an earlier calculation, to prove that the report is replaced even
        // when there is nothing to check.
        r.p.LiaisonVidal.RapportInteractions = QStringLiteral("ancien");
        EXPECT_FALSE(CalculeInteractions(r.p));
        // A report with nothing to say is one line end, not an empty string; code that tests it
        // for emptiness must allow for that.
        EXPECT_EQ(r.rapport(), crlf);
        EXPECT_EQ(r.p.LiaisonVidal.NbProduitsInteraction, 0);
        EXPECT_EQ(r.handlesVivants(), 1);
    }
    {
        // A product the check does not know is named after the couples.
        Requetes r;
        // The unknown product comes first in the prescription and has no couple with the other.
        // The result is still true, and the report holds only the section on unknown products.
        r.lignes({alyostal, zocor});
        EXPECT_TRUE(CalculeInteractions(r.p));
        EXPECT_EQ(r.rapport(),
                  crlf + "unknown product interactions:" + crlf + crlf +
                      " product name: ALYOSTAL PRICK CONTROLE NEGATIF, solution pour prick-test cutané" +
                      crlf);
        EXPECT_EQ(r.handlesVivants(), 1);
    }
    {
        // The level asked leaves out the couples below it.
        Requetes r;
        // The couple zocor and cordarone has severity 1, as in the cases above, so level 2 drops
        // it. The contraindicated couple zocor and clarithromycine is the one block left.
        r.p.BasePharmacie.NiveauInteractions = 2;
        r.lignes({zocor, cordarone, clarithromycine});
        EXPECT_TRUE(CalculeInteractions(r.p));
        EXPECT_EQ(r.rapport().count("Niveau d'interaction"), 1);
        // Counts the products submitted to the check, not those in the couples kept: still 3
        // although the report shows one couple.
        EXPECT_EQ(r.p.LiaisonVidal.NbProduitsInteraction, 3);
    }
}

TEST(CalculeInteractions, SansApiDemarreeLeRapportEstVide)
{
    // The plain fixture is used because Requetes would start the API in its constructor. The line
    // holds a valid drug key, so the false result comes from the API alone.
    FixtureVidal f;
    f.p.OrdonnanceEnCours.ajouteLigne(1, {"x", {}},
                                      ItemPrescription::compose("x", 100, QString::number(zocor)));
    EXPECT_FALSE(CalculeInteractions(f.p));
    EXPECT_EQ(f.p.LiaisonVidal.RapportInteractions, crlf);
}

TEST(CalculeInteractions, RapportSansInteraction)
{
    // The argument is the number of blanks before the message, here 11, after six line ends.
    EXPECT_EQ(RapportSansInteraction(11), crlf.repeated(6) + QString(11, QLatin1Char(' ')) +
                                              "AUCUNE  INTERACION  MEDICAMENTEUSE  DANS  L'ORDONNANCE !");
}

TEST(AfficheMonographie, DecisionsSelonLesDocumentsDuPaquet)
{
    struct Cas
    {
        const char* nom;
        const char* tag;
        qint32 paquet;
        qint32 produitMonographie; // 0: the page for none
    };
    // One fixture serves all the cases, so a handle left open by one of them would also fail the
    // count in those that follow.
    Requetes r;
    const QString zeromono = r.prog + "/zeromono.htm";
    // The first and the "personal pharmacy" cases use the same pack, 3729026: with an empty tag it
    // leads to monograph 61411685, with tag "1" to the page for none. The tag therefore decides
    // before the pack's documents do.
    for (const Cas& c : {
             Cas{"a monograph", "", 3729026, 61411685},
             Cas{"only a Mono supp", "", 3845465, 63025508},
             Cas{"Mono thera first", "", 3232018, 63368332},
             Cas{"Saumon", "", 3776238, 67037301},
             Cas{"no document", "", 3676689, 0},
             Cas{"documents, none a monograph", "", 4901438, 0},
             Cas{"20 documents, the monograph 18th", "", 3946829, 60145580},
             Cas{"personal pharmacy", "1", 3729026, 0},
             Cas{"no such pack", "", 1, 0},
         }) {
        NavigateurTemoin wb;
        // The pack's key is the second entry of the row; the other entries are "0" here.
        AfficheMonographie(r.p, c.tag, {"0", QString::number(c.paquet), "0", "0"}, wb);
        // Exactly one navigation per call, whatever the outcome. It must be fatal, since the lines
        // below read the first address.
        ASSERT_EQ(wb.adresses.size(), 1) << c.nom;
        if (c.produitMonographie == 0) {
            // The page for none is passed as a plain path in the program's folder, whereas a
            // monograph arrives as a file URL and has to go through QUrl.
            EXPECT_EQ(wb.adresses[0], zeromono) << c.nom;
        } else {
            const QUrl url(wb.adresses[0]);
            EXPECT_TRUE(url.isLocalFile()) << c.nom;
            EXPECT_TRUE(
                url.toLocalFile().endsWith(QStringLiteral("/Monographies/%1.html").arg(c.produitMonographie)))
                << c.nom << " " << wb.adresses[0].toStdString();
            // The address alone is not enough: the page has to exist on disk by the time of the
            // navigation and contain a heading.
            QFile page(url.toLocalFile());
            EXPECT_TRUE(page.open(QIODevice::ReadOnly)) << c.nom;
            EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains("<h2>")) << c.nom;
        }
        EXPECT_EQ(r.handlesVivants(), 1) << c.nom;
    }
}

TEST(ChercheGeneriques, LignesParGroupeEtChoix)
{
    Requetes r;
    // The product's key is the third entry of the row; the other entries are left empty.
    const QStringList zocors = ChercheGeneriques(r.p, {"", "", QString::number(zocor), ""});
    ASSERT_FALSE(zocors.isEmpty());
    EXPECT_EQ(zocors[0], "") << "each group opens with an empty line";
    // The empty string marks the start of a group, so a single one means that the product belongs
    // to one group.
    EXPECT_EQ(zocors.count(""), 1);
    EXPECT_TRUE(
        zocors.contains("  ZOCOR 20 mg, comprimé pelliculé sécable - plaquette(s) PVC polyéthylène PVDC "
                        "aluminium de 28 comprimé(s)          5,99  €"));
    EXPECT_TRUE(zocors.contains(
        "  SIMVASTATINE TEVA 20 mg, comprimé pelliculé sécable - plaquette(s) thermoformée(s) "
        "PVC polyéthylène PVDC aluminium de 90 comprimé(s)          14,59  €"));
    // Packs without a price are left out.
    EXPECT_FALSE(zocors.join("|").contains("de 50 comprimé(s)"));
    EXPECT_EQ(r.handlesVivants(), 1);

    const QStringList ibuprofenes = ChercheGeneriques(r.p, {"", "", QString::number(advil), ""});
    EXPECT_EQ(
        ibuprofenes,
        QStringList({"", "  IBUPROFENE ZENTIVA 200 mg, comprimé pelliculé - plaquette(s) PVC aluminium de 30 "
                         "comprimé(s)          2,36  €"}));
    // Without a group the list is really empty; it does not hold even the opening empty line.
    EXPECT_TRUE(ChercheGeneriques(r.p, {"", "", "63368332", ""}).isEmpty()) << "no generic group";
    EXPECT_EQ(r.handlesVivants(), 1);

    // The choice drops the two leading blanks and the price, then adds 30 blanks after the pack's
    // description.
    EXPECT_EQ(ChoixGenerique(ibuprofenes[1]),
              "IBUPROFENE ZENTIVA 200 mg, comprimé pelliculé - plaquette(s) PVC aluminium de 30 comprimé(s)" +
                  QString(30, QLatin1Char(' ')));
    // The line that opens a group can be clicked like the others but is no choice. The same goes
    // for a line where nothing is left once the price is taken off.
    EXPECT_EQ(ChoixGenerique(""), std::nullopt);
    EXPECT_EQ(ChoixGenerique("   2,36  €"), std::nullopt);
}

TEST(AfficheDCI, NomCommunEnMajusculesPuisLesAutresParties)
{
    struct Cas
    {
        const char* nom;
        const char* tag;
        qint32 produit;
        // No value means that there is no name to put in the window, which differs from an empty
        // name.
        std::optional<QString> attendu;
        bool message;
    };
    // The first part is put in capitals, accents included, and the others follow after a comma in
    // their own case. A product without a common name falls back on the name passed in and shows a
    // message.
    for (const Cas& c : {
             Cas{"two parts, one starred", "", 66003374, "PARACÉTAMOL, codéine (phosphate de) hémihydraté",
                 false},
             Cas{"two parts", "", 66384797, "PHOSPHATE DE CODÉINE HÉMIHYDRATÉ, paracétamol", false},
             Cas{"one part", "", zocor, "SIMVASTATINE", false},
             Cas{"no common name", "", alyostal, "ALYOSTAL", true},
             Cas{"personal pharmacy", "1", zocor, std::nullopt, false},
         }) {
        Requetes r;
        // The answer has to be prepared before the call, which opens the dialog itself; the cases
        // without a message prepare none.
        if (c.message)
            r.d.attendMessage(Dialogues::Reponse::OK)
                .texte("Ce produit n'a pas de DCI.")
                .icone(Dialogues::Icone::Information);
        // The name is passed with blanks around it, and the "no common name" case expects it back
        // trimmed as "ALYOSTAL".
        EXPECT_EQ(AfficheDCI(r.p, c.tag, "   ALYOSTAL  ", {"", "", QString::number(c.produit), ""}),
                  c.attendu)
            << c.nom;
        EXPECT_EQ(r.handlesVivants(), 1) << c.nom;
    }
    Requetes r;
    // The same product gives SIMVASTATINE above, so the type of base is what stops the search
    // here.
    r.p.BasePharmacie.TypeBase = QStringLiteral("BIP");
    EXPECT_EQ(AfficheDCI(r.p, "", "x", {"", "", QString::number(zocor), ""}), std::nullopt);
}

TEST(CalculeInteractions, EffaceOrdonnanceVideLeRapport)
{
    Requetes r;
    r.lignes({zocor, clarithromycine});
    ASSERT_TRUE(CalculeInteractions(r.p));
    // Clearing the prescription leaves an empty report, unlike a calculation without drugs, which
    // leaves one line end. The product count goes back to 0 with it.
    EffaceOrdonnance(r.p);
    EXPECT_EQ(r.rapport(), "");
    EXPECT_EQ(r.p.LiaisonVidal.NbProduitsInteraction, 0);
}
