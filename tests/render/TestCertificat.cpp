#include "render/ImprimeCertificat.h"
#include "render/ImprimePrescriptions.h"
#include "tests/render/FixtureEntete.h"
#include "tests/render/TestCorpsOutils.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Doctor "DR A" with a patient whose address has three lines, the certificate
// font Arial 10 (2.5 mm a character, 5 mm a line on the recording target)
// and the default margins: on the page the text starts at X 20, Y 50 mm.
struct Certificat
{
    FixtureEntete f;
    Programme& p = f.programme;

    Certificat()
    {
        p.Chemins.RepDonnees = f.dossier.chemin();
        p.PoliceCertificat = {QStringLiteral("Arial"), 10, 0, 0, 0};
        p.PatientCourant.NomAffichePatient = QStringLiteral("Mme  MARTIN  Claire");
        p.PatientCourant.NomSeulPatient = QStringLiteral("MARTIN  Claire");
        p.PatientCourant.NaissancePatient = QStringLiteral("02/11/1950");
        p.PatientCourant.AdressePatient = QStringLiteral("1 rue Haute\r\nBat B\r\n75001 PARIS CEDEX");
        p.PatientCourant.ModePatient = 1;
        p.DocumentCourant.DateOrdonnance = QStringLiteral("15/03/2024");
        p.NomSignature = QStringLiteral("Docteur A");
    }

    void remet(const QByteArray& texte) { f.dossier.ecrit(QStringLiteral("Certificats/Tmp.txt"), texte); }

    // The texts drawn for this hand-over file, on the page or on paper.
    QStringList dessine(const QByteArray& texte, bool papier = false)
    {
        remet(texte);
        cible = std::make_unique<CibleEnregistrement>();
        if (papier)
            cible->setIdentite(CibleEnregistrement::Identite::Imprimante);
        ImprimeCertificat(p, *cible);
        return textesVus(*cible);
    }

    std::unique_ptr<CibleEnregistrement> cible;
};

struct CasDessin
{
    const char* nom;
    QByteArray texte;
    std::function<void(Programme&)> prepare;
    QStringList attendus;
};

} // namespace

TEST(ImprimeCertificat, MacrosRemplaceesDansLOrdreEtSansEgardPourLaCasse)
{
    Certificat c;
    Programme& p = c.p;
    p.PatientCourant.AdressePatient = QStringLiteral("1 rue Haute\r\n75001 PARIS");
    const struct
    {
        const char* mot;
        const char* attendu;
    } cas[] = {
        {"<N>", "Mme  MARTIN  Claire"},
        {"<DN>", "02/11/1950"},
        {"<DJ>", "15/03/2024"},
        {"<AD>,", "1 rue Haute\r\n75001 PARIS,"},
        {"<DR>", "Docteur A"},
        {"<EL>", "(Signature électronique)"},
        {"(<DN>)<DN>", "(02/11/1950)02/11/1950"},
        {"<n><dn><El>", "<n><dn><El>"},
        {"<N", "<N"},
    };
    for (const auto& k : cas)
        EXPECT_EQ(RemplaceMacrosCertificat(p, QString::fromUtf8(k.mot)), QString::fromUtf8(k.attendu))
            << k.mot;

    // In order: a value holding a later macro sees it replaced, one holding
    // an earlier macro keeps it.
    p.NomSignature = QStringLiteral("<N> <EL>");
    EXPECT_EQ(RemplaceMacrosCertificat(p, QStringLiteral("<DR>")),
              QStringLiteral("<N> (Signature électronique)"));
}

TEST(ImprimeCertificat, SautEntreLesLignesLuCommeTexte)
{
    const struct
    {
        const char* texte;
        double saut;
        const char* ecrit;
    } cas[] = {
        {"", 0, "0"},           {"0", 0, "0"},     {"1,5", 1.5, "1,5"}, {"1.5", 1.5, "1.5"},
        {"2", 1, "2"},          {"3", 1, "3"},     {"2,5", 1, "2,5"},   {"10", 10, "10"},
        {"19,5", 19.5, "19,5"}, {"abc", 1, "abc"}, {"1 mm", 0, "1 mm"},
    };
    for (const auto& k : cas) {
        QString texte = QString::fromUtf8(k.texte);
        EXPECT_DOUBLE_EQ(SautCertificat(texte), k.saut) << k.texte;
        EXPECT_EQ(texte, QString::fromUtf8(k.ecrit)) << k.texte;
    }
}

TEST(ImprimeCertificat, LignesDesBlocsALD)
{
    const struct
    {
        QString ligne;
        bool ald;
    } cas[] = {
        {QStringLiteral("Prescriptions relatives au traitement de l'affection de longue durée reconnue"),
         true},
        {QStringLiteral("Prescriptions SANS RAPPORT avec l'affection de longue durée"), true},
        {QStringLiteral("( AFFECTION* EXONERANTE* )\n") + QString(85, QLatin1Char('_')), true},
        {QStringLiteral("( MALADIES* INTERCURRENTES* )"), true},
        {QString(22, QLatin1Char('_')), true},
        {QString(21, QLatin1Char('_')), false},
        {QStringLiteral("Affection de longue durée"), false},
        {QStringLiteral("( AFFECTION EXONERANTE )"), false},
        {QStringLiteral("Certificat médical"), false},
    };
    for (const auto& k : cas)
        EXPECT_EQ(EstLigneALD(k.ligne), k.ald) << k.ligne.toStdString();
}

// Each line "Adresse : <AD>, fin" then "Suite": the address printed from where
// ":" ends (42.5 mm), a blank before each of its lines; "fin" right of its
// widest line, on its first row; "Suite" below its last line; the comma typed
// against "<AD>" not printed. The rest of a line never runs past its length.
TEST(ImprimeCertificat, BlocsDAdresseDeUneADeuxEtTroisLignes)
{
    const QByteArray texte = "Adresse : <AD>, fin\r\nSuite\r\n";
    const CasDessin cas[] = {
        {"une ligne : comme un mot",
         texte,
         [](Programme& p) { p.PatientCourant.AdressePatient = QStringLiteral("1 rue Haute"); },
         {"Adresse@20,50", ":@40,50", " 1 rue Haute@42.5,50", "fin@75,50", "Suite@20,55"}},
        {"deux lignes : la plus large décide, la suite sous la seconde",
         texte,
         [](Programme& p) {
             p.PatientCourant.AdressePatient = QStringLiteral("1 rue Haute\r\n75001 PARIS CEDEX");
         },
         {"Adresse@20,50", ":@40,50", " 1 rue Haute@42.5,50", " 75001 PARIS CEDEX@42.5,55", "fin@90,50",
          "Suite@20,60"}},
        {"trois lignes : la suite sous la dernière",
         texte,
         {},
         {"Adresse@20,50", ":@40,50", " 1 rue Haute@42.5,50", " Bat B@42.5,55", " 75001 PARIS CEDEX@42.5,60",
          "fin@90,50", "Suite@20,65"}},
        {"pas d'adresse : rien que le blanc qui suit",
         "Adresse : <AD> fin\r\n",
         [](Programme& p) { p.PatientCourant.AdressePatient.clear(); },
         {"Adresse@20,50", ":@40,50", "fin@47.5,50"}},
        {"la suite mesurée depuis la ligne la plus large : retour à la ligne sous le bloc",
         "Demeurant <AD>, aaa bbb ccc ddd\r\nSuite\r\n",
         [](Programme& p) {
             p.PatientCourant.AdressePatient = QStringLiteral("1 rue Haute\r\n75001 PARIS CEDEX");
             p.Marges.LongueurLigne = 100;
         },
         {"Demeurant@20,50", " 1 rue Haute@42.5,50", " 75001 PARIS CEDEX@42.5,55", "aaa@90,50", "bbb@100,50",
          "ccc@20,60", "ddd@30,60", "Suite@20,65"}},
        {"une adresse renvoyée à la ligne commence cette ligne",
         "aaaaaaaaaa <AD>\r\nSuite\r\n",
         [](Programme& p) {
             p.PatientCourant.AdressePatient = QStringLiteral("1 rue Haute\r\n75001 PARIS CEDEX");
             p.Marges.LongueurLigne = 40;
         },
         {"aaaaaaaaaa@20,50", " 1 rue Haute@20,60", " 75001 PARIS CEDEX@20,65", "Suite@20,70"}},
        {"le texte de l'adresse tapé dans le certificat s'imprime comme tapé",
         "A PARIS, <AD>,\r\n",
         [](Programme& p) { p.PatientCourant.AdressePatient = QStringLiteral("PARIS"); },
         {"A@20,50", "PARIS,@25,50", " PARIS@40,50"}},
    };
    for (const CasDessin& k : cas) {
        Certificat c;
        if (k.prepare)
            k.prepare(c.p);
        EXPECT_EQ(c.dessine(k.texte), k.attendus) << k.nom;
    }
}

TEST(ImprimeCertificat, MotsMacrosEtFichiersInhabituels)
{
    const CasDessin cas[] = {
        {"un nom avec ses blancs est un mot, gras par sa marque",
         "<N>* le <DJ>\r\n",
         {},
         {"Mme  MARTIN  Claire@20,50+G", "le@70,50", "15/03/2024@77.5,50"}},
        {"<EL>", "<EL>\r\n", {}, {"(Signature électronique)@20,50"}},
        {"une macro sans valeur : rien que son blanc",
         "le <DN> soit\r\n",
         [](Programme& p) { p.PatientCourant.NaissancePatient.clear(); },
         {"le@20,50", "soit@30,50"}},
        {"fichier vide", "", {}, {}},
        {"rien que des CR", "\r\r\r", {}, {}},
        {"un CR seul finit une ligne, vide ici", "\rSuite", {}, {"Suite@20,55"}},
        {"un LF seul reste dans la ligne : X = 0 au rang suivant",
         "un mot\nsuite fin\r\n",
         {},
         {"un@20,50", "mot@27.5,50", "suite@20,55", "fin@35,55"}},
        {"une ligne vide : une hauteur de ligne", "A\r\n\r\nB\r\n", {}, {"A@20,50", "B@20,60"}},
        {"pas du Windows-1252 : chaque octet est un caractère",
         "\xC3\xA9t\xC3\xA9 \x81\r\n",
         {},
         {QString::fromUtf8("\u00c3\u00a9t\u00c3\u00a9@20,50"), QString(QChar(0x81)) + "@35,50"}},
        {"l'écart personnalisé après chaque ligne",
         "A\r\nB\r\n",
         [](Programme& p) { p.TexteSautPersonnalise = QStringLiteral("10"); },
         {"A@20,50", "B@20,65"}},
    };
    for (const CasDessin& k : cas) {
        Certificat c;
        if (k.prepare)
            k.prepare(c.p);
        EXPECT_EQ(c.dessine(k.texte), k.attendus) << k.nom;
    }

    // An empty gap box reads as "0", and says so from then on.
    Certificat c;
    c.dessine("A\r\n");
    EXPECT_EQ(c.p.TexteSautPersonnalise, QStringLiteral("0"));
}

TEST(ImprimeCertificat, UnFichierDeCentKilooctetsSeDessineEnEntier)
{
    Certificat c;
    QByteArray texte;
    while (texte.size() < 100 * 1024)
        texte += "mot ";
    const QStringList vus = c.dessine(texte);
    EXPECT_EQ(vus.size(), texte.size() / 4);
    EXPECT_EQ(vus.first(), QStringLiteral("mot@20,50"));
    // Greedy wrap at 170 mm: seventeen words of "mot " to a row, two rows
    // down at each wrap.
    EXPECT_EQ(vus.at(17), QStringLiteral("mot@20,60"));
}

TEST(ImprimeCertificat, SansFichierRienQueLeBlocPatientQuandIlEstDemande)
{
    Certificat c;
    CibleEnregistrement page;
    ImprimeCertificat(c.p, page);
    EXPECT_TRUE(textesVus(page).isEmpty());
    EXPECT_FALSE(RedessineCertificat(c.p, page));

    c.p.EtatCertificat.IdentiteCertificat = 1;
    const QStringList vus = c.dessine("");
    ASSERT_FALSE(vus.isEmpty());
    EXPECT_EQ(vus.first(), QStringLiteral("Mme  MARTIN  Claire@100,24+G+S"));
    EXPECT_EQ(c.dessine("Texte\r\n").last(), QStringLiteral("Texte@20,50"));
}

// A shift of 10 mm: every line 10 mm to the right, the wrap 10 mm earlier (the
// right limit stays at 20 + 40 mm), the footer drawn after it moved with it.
// On paper the text starts at 100 mm, on the page at 50 mm.
TEST(ImprimeCertificat, DecalageLigneEtPiedDePage)
{
    const struct
    {
        float decalage;
        bool papier;
        QStringList attendus;
    } cas[] = {
        {0, false, {"aaa@20,50", "bbb@30,50", "ccc@40,50", "ddd@50,50", "eee@20,60", "Pied@20,291"}},
        {10, false, {"aaa@30,50", "bbb@40,50", "ccc@50,50", "ddd@30,60", "eee@40,60", "Pied@30,291"}},
        {10, true, {"aaa@30,100", "bbb@40,100", "ccc@50,100", "ddd@30,110", "eee@40,110", "Pied@30,291"}},
        {-4, true, {"aaa@16,100", "bbb@26,100", "ccc@36,100", "ddd@46,100", "eee@16,110", "Pied@16,291"}},
    };
    for (const auto& k : cas) {
        Certificat c;
        QList<RangEntete> rangs = FixtureEntete::rangsLibres();
        rangs[22].texte = QStringLiteral("Pied");
        c.f.ecrit(rangs);
        c.p.Marges.LongueurLigne = 40;
        c.p.EtatCertificat.DecalageCertificat = k.decalage;
        c.p.DocumentCourant.EtatDocument = 1;
        c.dessine("aaa bbb ccc ddd eee\r\n", k.papier);
        ImprimePrescriptions(c.p, *c.cible);
        EXPECT_EQ(textesVus(*c.cible, false), k.attendus) << k.decalage << (k.papier ? " papier" : " page");
    }
}

// The editor's ALD block: its heading lines in the editor's font (Arial 9),
// marks included, the rule after the lone line feed on the next row from
// X = 0; the ordinary lines in the certificate font.
TEST(ImprimeCertificat, LignesALDDansLaPoliceDeLEditeur)
{
    Certificat c;
    c.p.PoliceCertificat = {QStringLiteral("Times New Roman"), 12, 0, 1, 0};
    c.p.Marges.LongueurLigne = 200;
    const QByteArray regle(85, '_');
    c.remet("l'affection de longue dur\xE9"
            "e\r\n( AFFECTION* EXONERANTE* )\n" +
            regle + "\r\nTexte libre\r\n");
    CibleEnregistrement page;
    ImprimeCertificat(c.p, page);

    QStringList vus;
    for (const OperationDessin& op : page.textes())
        if (!op.texte.trimmed().isEmpty())
            vus.append(QStringLiteral("%1 %2 %3").arg(decrit(op)).arg(op.police.nom).arg(op.police.taille));
    // Arial 9: 2.25 mm a character, 4.5 mm a line.
    EXPECT_EQ(vus, QStringList({
                       "l'affection@20,50 Arial 9",
                       "de@47,50 Arial 9",
                       "longue@53.75,50 Arial 9",
                       "durée@69.5,50 Arial 9",
                       "(@20,54.5 Arial 9",
                       "AFFECTION@24.5,54.5+G Arial 9",
                       "EXONERANTE@47,54.5+G Arial 9",
                       ")@71.75,54.5 Arial 9",
                       QString(regle) + "@20,59 Arial 9",
                       "Texte@20,63.5+I Times New Roman 12",
                       "libre@38,63.5+I Times New Roman 12",
                   }));
}
