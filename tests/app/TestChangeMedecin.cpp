/*
 * Switches between two doctors with opposite settings and checks that nothing of the first
 * survives in the second. Cabinet writes both doctors' folders and the shared list to a temporary
 * base, then loads the list; the tests call ChangeMedecin with an index into it and look at the
 * state left in Programme. Where windows matter, hooks on Programme write to a journal whose order
 * is compared. Other cases cover the choice of drug base, an index outside the list, a doctor
 * without a folder, and settings files that stop short.
 */
#include "app/ChangeMedecin.h"
#include "app/FichierMedecins.h"
#include "app/Medecins.h"
#include "app/Programme.h"
#include "platform/CibleEnregistrement.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The prescription window's page, noting when it is cleared.
class PageTest : public PageOrdonnance
{
public:
    class Cible : public CibleEnregistrement
    {
    public:
        // May stay empty, in which case the page is cleared without a note.
        std::function<void()> surEffacement;

    protected:
        // Notes the call first, then lets the real target clear itself, so the page behaves as it
        // would without the test.
        void efface() override
        {
            if (surEffacement)
                surEffacement();
            CibleEnregistrement::efface();
        }
    };

    CibleDessin& cible() override { return m_cible; }
    void remonte() override {}
    void montreMemo(bool) override {}

    Cible m_cible;
};

// Doctor A works with a VIDAL base and has everything of his own: options
// that light every window element, a logo, header colour, signature and print
// fonts. Doctor B has nothing but his settings files.
struct Cabinet
{
    // The order of these members matters. Programme is built on the dialogs, so d comes before p;
    // destruction runs backwards, so p goes before the dialogs and the folder its files lie in.
    DossierTemporaire t;
    DialoguesScriptes d;
    Programme p{d};
    QString base;
    // Kept after being written to disk, because the tests compare what the switch loaded with
    // these same objects.
    Options optionsA, optionsB;
    Marges margesA, margesB;
    Dupli dupliA, dupliB;

    Cabinet()
    {
        base = t.fichier("DataKelvora");
        p.Chemins.RepDonnees = base;
        p.Chemins.RepBase = base;
        optionsA.BarreMenu = 1;
        optionsA.JournalActif = 1;
        optionsA.SautPersonnalise = 1;
        optionsA.RegleVisible = 1;
        optionsA.SautsEntrePrescriptions = 3;
        optionsA.CheminLogo = t.fichier("logo.png");
        // A small but real image: the logo has to load for doctor A, or its absence after the
        // switch to B would prove nothing.
        QImage logo(8, 4, QImage::Format_RGB32);
        logo.fill(Qt::red);
        EXPECT_TRUE(logo.save(optionsA.CheminLogo));
        // This file is never made. The switch to B must still succeed, with an empty logo and the
        // file name in the error text.
        optionsB.CheminLogo = t.fichier("absent.png");
        margesA.MargeHaute = 7;
        // A fraction on purpose: 2.5 must appear in the custom-gap box as "2,5", with a comma.
        margesA.HauteurSaut = 2.5f;
        // B keeps a height although his custom gap is not turned on, so an empty box shows that
        // the option decides and not the height.
        margesB.HauteurSaut = 4;
        margesB.MargeHaute = 9;
        dupliA.TexteDupli = "COPIE A";
        dupliB.TexteDupli = "COPIE B";
        medecin("DR A", optionsA, margesA, dupliA);
        medecin("DR B", optionsB, margesB, dupliB);
        // Written for A alone. The missing Base.cfg is what makes B fall back to "BIP".
        EXPECT_TRUE(Reglages::ecrit(BasePharmacie{"TVS", 2, 2}, base + "/DR A/Base.cfg"));
        remplitOrdoA();
        // B comes first although his number is 2, so a place in the list and a doctor's number
        // cannot be taken for one another.
        EXPECT_TRUE(FichierMedecins::ecrit(base + "/Medecin.ini", 2, {{"DR B", 2}, {"DR A", 1}}));
        // Has to follow the writing of Medecin.ini and the setting of the paths, since the list is
        // read from there.
        Medecins::ChargeListe(p);
        p.HelperVidalCharge = [] { return true; };
    }

    void medecin(const QString& nom, const Options& o, const Marges& m, const Dupli& du)
    {
        const QString dossier = base + "/" + nom;
        QDir().mkpath(dossier);
        const QString ordo = dossier + "/Ordo.mdb";
        EXPECT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/BasesInstal/Ordo.mdb"), ordo));
        // QFile::copy carries the permissions of its source over, and the installed database may
        // be read-only, whereas remplitOrdoA has to write to this copy.
        QFile::setPermissions(ordo, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_TRUE(Reglages::ecrit(o, dossier + "/Options.cfg"));
        EXPECT_TRUE(Reglages::ecrit(m, dossier + "/Marges.cfg"));
        EXPECT_TRUE(Reglages::ecrit(du, dossier + "/Dupli.cfg"));
    }

    // Gives A rows that differ from the sample values, so that a leftover shows up after the
    // switch to B.
    void remplitOrdoA()
    {
        BaseDonnees b;
        QString e;
        bool ok = b.ouvre(base + "/DR A/Ordo.mdb", &e);
        // Adds one record: binds the table, opens a new row, fills the fields by position and
        // saves. The && chain stops at the first failure, so later calls do nothing and e still
        // holds the message of the step that failed.
        const auto ligne = [&](const QString& table, const QVariantList& champs) {
            ok = ok && b.lieTable(table, &e) && b.ajoute(&e);
            for (int i = 0; i < champs.size(); ++i)
                ok = ok && b.ecritChamp(i, champs[i], &e);
            ok = ok && b.enregistre(&e);
        };
        // Becomes the header colour, expected as 255 for A and 0 for B.
        ligne("CouleurPET", {255});
        ligne("Entete", {22, "pied", "Arial", 8, false, false, false, 0});
        // The spaces around the text are there to be trimmed: the test expects "Dr A, signature".
        ligne("Entete", {23, "  Dr A, signature  ", "Arial", 8, false, false, false, 0});
        // Row 1 is stored before row 0, so the fonts must be matched by their first field and not
        // by their order. Row 0, Verdana, is the title and row 1, Courier New, the dosage; a true
        // flag comes back as 255.
        ligne("Misenpage", {1, "Courier New", 10, false, true, false});
        ligne("Misenpage", {0, "Verdana", 11, true, false, false});
        // Here the style flags are numbers and come back as they are: the 1 stays 1 and is not
        // turned into 255.
        ligne("Certificat", {"Times New Roman", 12, 0, 1, 0});
        EXPECT_TRUE(ok) << e.toStdString();
    }

    // Gives -1 for a name that is not listed, which ChangeMedecin refuses.
    int index(const QString& nom) const { return p.ListesMedecins.noms().indexOf(nom); }
};

} // namespace

TEST(ChangeMedecin, ReglagesEnteteEtPolicesSontCeuxDuNouveauMedecin)
{
    Cabinet c;
    Programme& p = c.p;
    // A comes first so that each of his values is in memory; the checks up to the custom gap prove
    // they were there to be replaced.
    ASSERT_TRUE(ChangeMedecin(p, c.index("DR A")));
    EXPECT_EQ(p.BasePharmacie.TypeBase, "TVS");
    EXPECT_FALSE(p.PctLogo.isNull());
    EXPECT_EQ(p.CouleurEntete, 255);
    EXPECT_EQ(p.NomSignature, "Dr A, signature");
    EXPECT_EQ(p.PoliceTitre, (StylePolice{"Verdana", 11, 255, 0, 0}));
    EXPECT_EQ(p.PolicePosologie, (StylePolice{"Courier New", 10, 0, 255, 0}));
    EXPECT_EQ(p.PoliceCertificat, (StylePolice{"Times New Roman", 12, 0, 1, 0}));
    // The custom-gap box shows his gap, as the certificate will read it.
    EXPECT_EQ(p.TexteSautPersonnalise, "2,5");

    // Leaves B without a Logo folder, so the one found after the switch was made by it.
    QDir(c.base + "/DR B/Logo").removeRecursively();
    QString erreur;
    ASSERT_TRUE(ChangeMedecin(p, c.index("DR B"), &erreur));
    EXPECT_EQ(p.ListesMedecins.indexCourant(), c.index("DR B"));
    EXPECT_EQ(p.Chemins.RepMedecin, c.base + "/DR B");
    EXPECT_TRUE(QFileInfo(c.base + "/DR B/Logo").isDir());
    EXPECT_EQ(p.NumeroMedecin, 2);
    EXPECT_EQ(p.NomDocteur, "Docteur B");
    EXPECT_EQ(p.Options, c.optionsB);
    EXPECT_EQ(p.Marges, c.margesB);
    EXPECT_EQ(p.Dupli, c.dupliB);
    // No Base.cfg: his own drug list, even after a doctor with a VIDAL base.
    EXPECT_EQ(p.BasePharmacie.TypeBase, "BIP");
    // The page filter goes with the drug list: 64 accompanies "BIP".
    EXPECT_EQ(p.FiltrePages, 64);
    // Nothing of A's stays: no logo (his own does not load), no colour, no
    // signature, the sample fonts.
    EXPECT_TRUE(p.PctLogo.isNull());
    EXPECT_EQ(p.CouleurEntete, 0);
    EXPECT_EQ(p.NomSignature, "");
    EXPECT_EQ(p.PoliceTitre, (StylePolice{"Arial", 9.75f, 255, 0, 0}));
    EXPECT_EQ(p.PolicePosologie, (StylePolice{"Arial", 8.25f, 0, 0, 0}));
    EXPECT_EQ(p.PoliceCertificat, (StylePolice{"Arial", 9, 0, 0, 0}));
    // His custom gap is off: the box is empty, whatever height he keeps.
    EXPECT_EQ(p.TexteSautPersonnalise, "");
    // Without window hooks the switch reads the header and fonts itself, which leaves the database
    // open on B's file and bound to the last table it read.
    EXPECT_EQ(p.BaseOrdo.fichier(), c.base + "/DR B/Ordo.mdb");
    EXPECT_EQ(p.BaseOrdo.table(), "Certificat");
    EXPECT_TRUE(erreur.contains("absent.png")) << erreur.toStdString();
}

TEST(ChangeMedecin, LesElementsDesFenetresSuiventDansLOrdre)
{
    struct Cas
    {
        int etat;
        const char* medecin;
        std::vector<std::string> attendu;
    };
    // State 0 ends by repainting the header, states 1 and 2 by drawing the certificate. The steps
    // before that are the same, with 1 for A's options and 0 for B's; clearing the tree comes
    // first and filling it last.
    const std::vector<Cas> cas = {
        {0,
         "DR A",
         {"arbre vide", "entete rechargee", "barre 1", "journal 1", "saut normal 1", "regle 1",
          "mise en page rechargee", "page effacee", "entete repeinte", "arbre rempli"}},
        {0,
         "DR B",
         {"arbre vide", "entete rechargee", "barre 0", "journal 0", "saut normal 0", "regle 0",
          "mise en page rechargee", "page effacee", "entete repeinte", "arbre rempli"}},
        {1,
         "DR B",
         {"arbre vide", "entete rechargee", "barre 0", "journal 0", "saut normal 0", "regle 0",
          "mise en page rechargee", "page effacee", "certificat", "arbre rempli"}},
        {2,
         "DR A",
         {"arbre vide", "entete rechargee", "barre 1", "journal 1", "saut normal 1", "regle 1",
          "mise en page rechargee", "page effacee", "certificat", "arbre rempli"}},
    };
    for (const Cas& k : cas) {
        // A new Cabinet for each row, so no doctor is current beforehand and the journal holds the
        // steps of a single switch.
        Cabinet c;
        Programme& p = c.p;
        std::vector<std::string> journal;
        const auto note = [&](std::string s) { journal.push_back(std::move(s)); };
        PageTest page;
        // Clearing has no hook on Programme; it is seen through the page's drawing target, which
        // places it among the other steps.
        page.m_cible.surEffacement = [&] { note("page effacee"); };
        p.PageOrdo = [&] { return static_cast<PageOrdonnance*>(&page); };
        p.VideArbre = [&] { note("arbre vide"); };
        p.RechargeEntete = [&] { note("entete rechargee"); };
        p.MontreBarreMenu = [&](int b) { note("barre " + std::to_string(b)); };
        p.ActiveJournal = [&](bool a) { note("journal " + std::to_string(a)); };
        p.ActiveSautNormal = [&](bool a) { note("saut normal " + std::to_string(a)); };
        p.MontreRegle = [&](bool v) { note("regle " + std::to_string(v)); };
        p.RechargeMiseEnPage = [&] { note("mise en page rechargee"); };
        p.DessineCertificat = [&] { note("certificat"); };
        p.RepeintEntete = [&] { note("entete repeinte"); };
        p.RemplitArbre = [&] { note("arbre rempli"); };
        // Set before the call because the switch reads it to choose its last drawing, then changes
        // it: state 2 comes out as 1, while 0 and 1 stay.
        p.DocumentCourant.EtatDocument = k.etat;
        ASSERT_TRUE(ChangeMedecin(p, c.index(k.medecin)));
        EXPECT_EQ(journal, k.attendu) << "état " << k.etat << ", " << k.medecin;
        EXPECT_EQ(p.DocumentCourant.EtatDocument, k.etat == 0 ? 0 : 1);
        // The hooks stand for the windows: the switch did not do their work too.
        EXPECT_FALSE(p.BaseOrdo.estOuverte());
    }
}

TEST(ChangeMedecin, BaseLocaleEtDemarrageVidal)
{
    struct Cas
    {
        const char* medecin;
        bool helper;
        bool vidalAttendu;
        const char* typeBase;
        int demarrages;
    };
    // The VIDAL base is started in the first row alone: it takes a Base.cfg, a loaded helper and a
    // window waiting for it. Without the helper the type falls back to "BIP" even for A, whose
    // file says "TVS".
    const std::vector<Cas> cas = {
        {"DR A", true, true, "TVS", 1},
        {"DR A", true, false, "TVS", 0}, // prescription window inactive, or the API already started
        {"DR A", false, true, "BIP", 0}, // no helper library: his own list whatever Base.cfg says
        {"DR B", true, true, "BIP", 0},  // no Base.cfg
    };
    for (const Cas& k : cas) {
        Cabinet c;
        Programme& p = c.p;
        // Starts from a value other than 64, so a 64 afterwards was set by the switch, and a 0
        // shows that a VIDAL base left the filter alone.
        p.FiltrePages = 0;
        int demarrages = 0;
        p.HelperVidalCharge = [&] { return k.helper; };
        p.VidalAttendu = [&] { return k.vidalAttendu; };
        p.InitPharmacieVidal = [&] { ++demarrages; };
        ASSERT_TRUE(ChangeMedecin(p, c.index(k.medecin)));
        EXPECT_EQ(p.BasePharmacie.TypeBase, k.typeBase) << k.medecin << k.helper << k.vidalAttendu;
        EXPECT_EQ(p.FiltrePages, QString(k.typeBase) == "BIP" ? 64 : 0);
        EXPECT_EQ(demarrages, k.demarrages) << k.medecin << k.helper << k.vidalAttendu;
    }
}

TEST(ChangeMedecin, HorsDeLaListeRienNeSePasse)
{
    Cabinet c;
    Programme& p = c.p;
    ASSERT_TRUE(ChangeMedecin(p, c.index("DR A")));
    // Counts calls to the hook that a successful switch runs first, so zero means the refusal came
    // before any window was touched.
    int appels = 0;
    p.VideArbre = [&] { ++appels; };
    // The list holds two doctors, at 0 and 1, so these are the nearest values outside it on either
    // side.
    for (int index : {-1, 2})
        EXPECT_FALSE(ChangeMedecin(p, index)) << index;
    // With the list emptied even index 0 is outside, and A must still be the current doctor.
    p.ListesMedecins.vide();
    EXPECT_FALSE(ChangeMedecin(p, 0));
    EXPECT_EQ(appels, 0);
    EXPECT_EQ(p.Chemins.RepMedecin, c.base + "/DR A");
    EXPECT_EQ(p.NumeroMedecin, 1);
}

TEST(ChangeMedecin, MedecinListeSansDossierNeCreeRien)
{
    Cabinet c;
    Programme& p = c.p;
    ASSERT_TRUE(ChangeMedecin(p, c.index("DR A")));
    // Adds him to the list in memory alone: no folder and no line in Medecin.ini, as if his folder
    // had been removed.
    const int index = p.ListesMedecins.ajoute("DR PARTI", 7);
    QString erreur;
    // The switch still counts as done. What could not be read is told through erreur, and the
    // paths and number are already his.
    ASSERT_TRUE(ChangeMedecin(p, index, &erreur));
    EXPECT_FALSE(QFileInfo::exists(c.base + "/DR PARTI"));
    EXPECT_EQ(p.Chemins.RepMedecin, c.base + "/DR PARTI");
    EXPECT_EQ(p.NumeroMedecin, 7);
    EXPECT_TRUE(erreur.contains("DR PARTI")) << erreur.toStdString();
    // Nothing of his to read: the defaults, not the previous doctor's values;
    // the header is empty.
    EXPECT_EQ(p.Options, Options{});
    EXPECT_EQ(p.Marges, Marges{});
    EXPECT_EQ(p.Dupli, Dupli{});
    EXPECT_TRUE(p.PctLogo.isNull());
    EXPECT_EQ(p.NomSignature, "");
}

// A doctor whose settings files are short (written by an older version, or
// cut) gets the defaults for what they lack: never the previous doctor's
// logo, printer, margins or mark.
TEST(ChangeMedecin, UnFichierCourtPrendLesValeursParDefautPasCellesDuMedecinPrecedent)
{
    Cabinet c;
    Programme& p = c.p;
    // These values differ from what B's short files give, so any that stayed in memory would break
    // the comparisons below.
    c.optionsA.NomImprimante = "Imprimante de A";
    c.optionsA.PoidsSurOrdo = 0;
    c.optionsA.LogoActif = 1;
    c.margesA.MargeGaucheEntete = 33;
    c.margesA.MargeGaucheNaissance = 44;
    c.dupliA.XDupli = 77;
    ASSERT_TRUE(Reglages::ecrit(c.optionsA, c.base + "/DR A/Options.cfg"));
    ASSERT_TRUE(Reglages::ecrit(c.margesA, c.base + "/DR A/Marges.cfg"));
    ASSERT_TRUE(Reglages::ecrit(c.dupliA, c.base + "/DR A/Dupli.cfg"));
    // Replaces the full file written by Cabinet with three fields. The fields that are missing
    // must take the value of a new Options, and PoidsSurOrdo is the one expected to differ from
    // it.
    c.t.ecrit("DataKelvora/DR B/Options.cfg", "0,0,1\r\n");
    // A single field, the left margin of the header; the 44 of A's MargeGaucheNaissance must give
    // way to the default.
    c.t.ecrit("DataKelvora/DR B/Marges.cfg", "12.5\r\n");
    c.t.ecrit("DataKelvora/DR B/Dupli.cfg", "\"Arial\",20\r\n");
    ASSERT_TRUE(ChangeMedecin(p, c.index("DR A")));
    // Stops here if A's logo did not load, since the check that it is gone would then pass for the
    // wrong reason.
    ASSERT_FALSE(p.PctLogo.isNull());

    ASSERT_TRUE(ChangeMedecin(p, c.index("DR B")));
    // The expected value starts from the defaults and changes just what the short file says, so
    // the comparison covers the fields the file lacks as well.
    Options options;
    options.PoidsSurOrdo = 0;
    EXPECT_EQ(p.Options, options);
    EXPECT_TRUE(p.PctLogo.isNull());
    Marges marges;
    marges.MargeGaucheEntete = 12.5f;
    EXPECT_EQ(p.Marges, marges);
    Dupli dupli;
    dupli.PoliceDupli = "Arial";
    dupli.TailleDupli = 20;
    EXPECT_EQ(p.Dupli, dupli);
}
