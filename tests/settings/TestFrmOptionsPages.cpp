// The options window's pages: what load sets and runs, the checks and writes
// of OK, what Cancel puts back, and the boxes that act at once.
#include "app/Programme.h"
#include "platform/ImageEtiree.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/EtiquetteQV.h"
#include "settings/FrmOptions.h"
#include "tests/catalogue/FixtureVidal.h"
#include "tests/support/Capture.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The platform as the window reaches it: every tray and autostart request.
class SystemeTemoin : public Systeme
{
public:
    // Journals the request, raises the flag and succeeds, so iconePresente gives the window an
    // answer that matches its own earlier calls.
    bool ajouteIcone(const IconeNotification&) override
    {
        journal << QStringLiteral("icone +");
        presente = true;
        return true;
    }
    void retireIcone(const IconeNotification&) override
    {
        journal << QStringLiteral("icone -");
        presente = false;
    }
    bool iconePresente() const override { return presente; }
    // The request is journalled before its outcome is decided, so a refused one shows up as well.
    // The path appears for a switch-on only. The error text is written just when a refusal is set
    // and the caller gave somewhere to put it.
    bool demarrageAuto(bool actif, const QString& executable, QString* erreur) override
    {
        journal << (actif ? QStringLiteral("demarrage + ") + executable : QStringLiteral("demarrage -"));
        if (!refusDemarrage.isEmpty() && erreur)
            *erreur = refusDemarrage;
        return refusDemarrage.isEmpty();
    }
    // The entry's failure, "" when it succeeds.
    QString refusDemarrage;
    // Public so that a test can start with an icon already in the tray, without a request for it
    // in the journal.
    bool presente = false;
    // Requests in the order they came, icon and autostart mixed. Tests clear it between two steps
    // to see what the second one asked for.
    QStringList journal;
};

// A doctor folder, the printer "PDF", the drug base the start-up leaves
// without the helper library, and every hook recorded.
struct Options_
{
    DossierTemporaire dossier;
    DialoguesScriptes dialogues;
    // Built from dialogues, which therefore has to be declared above it: members are initialised
    // in declaration order.
    Programme p{dialogues};
    SystemeTemoin systeme;
    QStringList hooks;

    Options_()
    {
        // Set before any window is created, because load already works from these values and the
        // tests read the written files back from this folder.
        p.Chemins.RepMedecin = dossier.fichier(QStringLiteral("DR A"));
        QDir().mkpath(p.Chemins.RepMedecin);
        p.Options.NomImprimante = QStringLiteral("PDF");
        p.BasePharmacie.TypeBase = QStringLiteral("BIP");
        p.BasePharmacie.ProduitVidal = -1;
        p.Systeme = &systeme;
        // The space in the path is deliberate test data: the autostart journal must show the whole
        // path as one piece.
        p.ExecutableProgramme = QStringLiteral("/opt/Mon Kelvora/kelvora");
        // Each hook adds its name and its argument to one common list, so a test can compare the
        // order of the calls as well as their values. A bool is written as 1 or 0, as in "regle
        // 1".
        p.MontreBarreMenu = [this](int i) { hooks << QStringLiteral("barre %1").arg(i); };
        p.MontreRegle = [this](bool v) { hooks << QStringLiteral("regle %1").arg(v); };
        p.ActiveJournal = [this](bool v) { hooks << QStringLiteral("journal %1").arg(v); };
        p.DessineCertificat = [this] { hooks << QStringLiteral("certificat"); };
        p.ArbreARemplir = [this] { hooks << QStringLiteral("arbre"); };
    }
    FrmOptions* fenetre() { return p.fenetre<FrmOptions>(); }
    // Asks the registry for an existing window only. Going through fenetre() here would create one
    // and make the answer true every time.
    bool chargee() { return p.registre().existante<FrmOptions>() != nullptr; }
    // A file that cannot be opened and an empty file both give an empty array. Without the Text
    // flag the bytes come back as written, so the expected values spell out their \r\n.
    QByteArray fichier(const QString& nom)
    {
        QFile f(p.Chemins.RepMedecin + QLatin1Char('/') + nom);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A readable 2:1 picture in the doctor's Logo folder.
    QString logo(int largeur = 60, int hauteur = 30)
    {
        // QImage::save does not create missing folders, so Logo has to exist first.
        QDir().mkpath(p.Chemins.RepMedecin + QStringLiteral("/Logo"));
        const QString chemin = p.Chemins.RepMedecin + QStringLiteral("/Logo/logo.png");
        QImage image(largeur, hauteur, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        image.save(chemin);
        return chemin;
    }
};

// Reads the colour from the label's palette, which is where a red warning and a normal black text
// can be told apart.
QColor couleurDe(const QLabel* l)
{
    return l->palette().color(QPalette::WindowText);
}

} // namespace

// The untouched window must write the defaults exactly, byte for byte, so a change in the order,
// quoting or number of the fields fails here.
TEST(OptionsPages, OKSansRienToucherEcritLesTroisFichiersParDefaut)
{
    Options_ t;
    FrmOptions* f = t.fenetre();
    emit f->CmdOK[0]->Click();
    EXPECT_FALSE(t.chargee());
    EXPECT_EQ(t.fichier(QStringLiteral("Base.cfg")), QByteArray("\"BIP\",0,-1\r\n"));
    EXPECT_EQ(t.fichier(QStringLiteral("Options.cfg")),
              QByteArray("0,1,1,1,0,0,1,2,1,0,0,0,0,\"PDF\",0,0,\"\",0,0,0,0,0,0,0,0,1,1,1,1\r\n"));
    EXPECT_EQ(t.fichier(QStringLiteral("Dupli.cfg")),
              QByteArray("\"MS Sans Serif\",48,0,0,0,35,140,1,\"DUPLICATA\"\r\n"));
    // The kind did not change: the drug tree is left alone.
    EXPECT_FALSE(t.hooks.contains(QStringLiteral("arbre")));
}

// Each refusal names its tab, leaves the window open and writes nothing; the
// first failing check is the only one shown.
TEST(OptionsPages, OKRefuseDansLOrdreEtNEcritRien)
{
    // The first strings and flags are the state before load, the sizes and the position are typed
    // into the boxes afterwards, and the rest is the expected refusal.
    struct Cas
    {
        const char* nom;
        const char* typeBase;
        const char* imprimante;
        bool logoActif;
        // True puts a real 60 × 30 picture in the doctor's folder and its path in the options;
        // false leaves the path as a fresh Options has it.
        bool cheminLogo;
        const char* hauteur;
        const char* largeur;
        const char* x;
        const char* message;
        Dialogues::Icone icone;
        // Tab number counted from 1, as OngletCourant returns it.
        int onglet;
        const char* focus; // "" none checked
    };
    const auto E = Dialogues::Icone::Exclamation;
    const auto C = Dialogues::Icone::Critique;
    // The rows overlap on purpose to fix the order base, printer, logo file, size, position. The
    // first row lacks both base and printer and must name the base. The second lacks printer and
    // logo file and must name the printer. The third has no file and a size of 0, and must name
    // the file.
    const char* base = "Choisissez votre base de données de pharmacie !";
    const char* taille = "Vous n'avez pas renseigné la taille du logo sur l'ordonnance !";
    const Cas cas[] = {
        {"no base, no printer", "XYZ", "Disparue", false, false, "0", "0", "0", base, E, 4, ""},
        {"no printer", "BIP", "Disparue", true, false, "0", "0", "0",
         "Vous n'avez pas sélectionné l'imprimamte !", C, 3, ""},
        {"no logo file", "BIP", "PDF", true, false, "0", "0", "0",
         "Vous n'avez pas renseigné le fichier du logo !", C, 6, ""},
        {"size 0", "BIP", "PDF", true, true, "0", "20", "0", taille, C, 6, "TxtH"},
        {"size empty", "BIP", "PDF", true, true, "", "", "0", taille, C, 6, "TxtH"},
        {"size negative", "BIP", "PDF", true, true, "-3", "20", "0", taille, C, 6, "TxtH"},
        {"size not a number", "BIP", "PDF", true, true, "abc", "20", "0", taille, C, 6, "TxtH"},
        {"position with letters", "BIP", "PDF", true, true, "20", "40", "12abc", "Valeur numérique attendue.",
         C, 6, "TxtX"},
    };
    for (const Cas& c : cas) {
        // A new folder and Programme for each row, so the check that no file was written cannot be
        // disturbed by an earlier row.
        Options_ t;
        t.p.BasePharmacie.TypeBase = QString::fromUtf8(c.typeBase);
        t.p.Options.NomImprimante = QString::fromUtf8(c.imprimante);
        if (c.cheminLogo)
            t.p.Options.CheminLogo = t.logo();
        t.p.Options.LogoActif = c.logoActif;
        // Created after the options are filled in, since load copies them into the controls.
        FrmOptions* f = t.fenetre();
        f->show();
        // Sizes typed in the width box first, so that the height box is left as typed.
        f->TxtL->setText(QString::fromUtf8(c.largeur));
        f->TxtH->setText(QString::fromUtf8(c.hauteur));
        // Puts the width back if typing the height changed it. If it did not, the text is the same
        // and QLineEdit sends no textChanged, so nothing is recalculated.
        f->TxtL->setText(QString::fromUtf8(c.largeur));
        f->TxtX->setText(QString::fromUtf8(c.x));
        // Scripted before the click, because the message opens during the click itself.
        t.dialogues.attendMessage(Dialogues::Reponse::OK).texte(QString::fromUtf8(c.message)).icone(c.icone);
        // The same button serves every row although the expected tab is 3, 4 or 6: OK checks all
        // the pages, whichever page it is pressed on.
        emit f->CmdOK[1]->Click();
        t.dialogues.verifieTermine();
        // Stops the test if the window has gone, since the lines below still use f.
        ASSERT_TRUE(t.chargee()) << c.nom;
        EXPECT_EQ(f->OngletCourant(), c.onglet) << c.nom;
        if (*c.focus) {
            EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(),
                      QString::fromUtf8(c.focus))
                << c.nom;
        }
        // QDir::Files leaves out folders, so the Logo folder made by logo() for some rows does not
        // count as something written.
        EXPECT_TRUE(QDir(t.p.Chemins.RepMedecin).entryList(QDir::Files).isEmpty()) << c.nom;
        emit f->CmdAnnule[0]->Click();
    }
}

TEST(OptionsPages, TaillesDuLogoLieesEtTailleDecimaleArrondie)
{
    // A 60 × 30 picture has ratio 2: height 30 gives width 60, and width 50 gives height 25. A 90
    // × 60 picture has ratio 1.5: height 3 gives 4.5, shown as 4, and width 5 gives 3.33, shown as
    // 3. Emptying one box empties the other.
    struct Cas
    {
        int largeurImage, hauteurImage;
        const char* saisie; // "H=30" or "L=50"
        const char* hauteur;
        const char* largeur;
    };
    // Each case types in order in one visit: the ratio holds both ways.
    const Cas suites[][2] = {
        {{60, 30, "H=30", "30", "60"}, {60, 30, "L=50", "25", "50"}},
        {{90, 60, "H=3", "3", "4"}, {90, 60, "L=5", "3", "5"}},
        {{90, 60, "L=12", "8", "12"}, {90, 60, "H=", "", ""}},
    };
    for (const auto& suite : suites) {
        Options_ t;
        t.p.Options.CheminLogo = t.logo(suite[0].largeurImage, suite[0].hauteurImage);
        t.p.Options.LogoActif = 1;
        // 30 by 50 fits neither picture: at height 30 the 60 × 30 one would be 60 wide and the 90
        // × 60 one 45. A load that recalculated either box would therefore be noticed.
        t.p.Options.HauteurLogo = 30;
        t.p.Options.LargeurLogo = 50;
        FrmOptions* f = t.fenetre();
        // A stored pair is shown as stored, even off the picture's ratio.
        EXPECT_EQ(f->TxtH->text(), QStringLiteral("30"));
        EXPECT_EQ(f->TxtL->text(), QStringLiteral("50"));
        f->show();
        for (const Cas& c : suite) {
            const QString s = QString::fromUtf8(c.saisie);
            QLineEdit* boite = s.startsWith('H') ? f->TxtH : f->TxtL;
            // The focus event is sent by hand, so the box receives it even if the test's window is
            // not the active one on the desktop.
            QFocusEvent entree(QEvent::FocusIn);
            QApplication::sendEvent(boite, &entree);
            // Emptied first so that the text really changes. In the first suite the height box
            // already holds 30, and setting 30 again would send no textChanged, leaving the width
            // at 50.
            boite->clear();
            // Skips the letter and the equals sign: "L=50" types 50.
            boite->setText(s.mid(2));
            EXPECT_EQ(f->TxtH->text(), QString::fromUtf8(c.hauteur)) << c.saisie;
            EXPECT_EQ(f->TxtL->text(), QString::fromUtf8(c.largeur)) << c.saisie;
        }
    }
    // "2,5" and "2.5" are decimals, stored rounded halves to even.
    for (const char* texte : {"2,5", "2.5"}) {
        Options_ t;
        t.p.Options.CheminLogo = t.logo();
        t.p.Options.LogoActif = 1;
        FrmOptions* f = t.fenetre();
        f->TxtL->setText(QStringLiteral("7"));
        f->TxtH->setText(QString::fromUtf8(texte));
        f->TxtL->setText(QStringLiteral("7"));
        // OK buttons are not numbered like the pages: index 3 is the one on the logo page,
        // Frame[5].
        emit f->CmdOK[3]->Click();
        EXPECT_FALSE(t.chargee()) << texte;
        // Both spellings give 2.5, which lies halfway between 2 and 3 and goes to the even 2.
        EXPECT_EQ(t.p.Options.HauteurLogo, 2) << texte;
        EXPECT_EQ(t.p.Options.LargeurLogo, 7) << texte;
    }
}

TEST(OptionsPages, LaPaireDeFormatsGardeToujoursUnPapierCoche)
{
    Options_ t;
    FrmOptions* f = t.fenetre();
    ASSERT_TRUE(f->ChkF[0]->isChecked());
    ASSERT_FALSE(f->ChkF[1]->isChecked());
    // Clicking the ticked A4 ticks A5, and the reverse.
    f->ChkF[0]->click();
    EXPECT_FALSE(f->ChkF[0]->isChecked());
    EXPECT_TRUE(f->ChkF[1]->isChecked());
    // The option follows the click at once, before any OK.
    EXPECT_EQ(t.p.Options.FormatA4, 0);
    f->ChkF[1]->click();
    EXPECT_TRUE(f->ChkF[0]->isChecked());
    EXPECT_FALSE(f->ChkF[1]->isChecked());
    EXPECT_EQ(t.p.Options.FormatA4, 1);
    // A third click leaves A5 chosen, so that the file must hold 0 and not the value the visit
    // began with.
    f->ChkF[1]->click();
    EXPECT_EQ(t.p.Options.FormatA4, 0);
    emit f->CmdOK[1]->Click();
    Options relues;
    // Read into a separate Options, so the check is on the file and not on what is still in
    // memory.
    ASSERT_TRUE(Reglages::lit(relues, t.p.Chemins.RepMedecin + QStringLiteral("/Options.cfg")));
    EXPECT_EQ(relues.FormatA4, 0);
}

// The three answers of the drug base check, against the stand-in helper.
TEST(OptionsPages, LeControleDeLaBaseSelonLAideVidal)
{
    // A missing helper and a missing base end differently. Without the helper the choice falls
    // back to the own list: BIP, -1, button 0. With the helper but without the base, the chosen
    // kind and its button stay and only the red text warns.
    struct Cas
    {
        const char* nom;
        bool helper;
        const char* reglages;
        // Index in OptB of the button to choose: 0 own list, 1 Expert, 2 dental.
        int choix;
        const char* texte;
        bool rouge;
        const char* type;
        int produit;
        // Index of the button that must be ticked after the check, which differs from choix when
        // the choice was sent back to the own list.
        int choisi;
    };
    const Cas cas[] = {
        {"own list", true, "", 0, "La base Kelvora sera utilisée.", false, "BIP", -1, 0},
        {"no helper", false, "", 1,
         "Le VIDAL Expert n'est pas correctement installé. La base Kelvora sera utilisée. !", true, "BIP", -1,
         0},
        {"dental without helper", false, "", 2,
         "Le VIDAL Expert n'est pas correctement installé. La base Kelvora sera utilisée. !", true, "BIP", -1,
         0},
        {"expert missing", true, "installes = 1\n", 1,
         "La base VIDAL Expert n'est pas correctement installée !", true, "TVS", 2, 1},
        {"dental missing", true, "installes = 2\n", 2,
         "La base VIDAL Dentaire n'est pas correctement installée !", true, "VDE", 1, 2},
        {"expert present", true, "installes = 1, 2\n", 1, "La base VIDAL Expert est correctement installée !",
         false, "TVS", 2, 1},
    };
    for (const Cas& c : cas) {
        FixtureVidal g(c.reglages);
        g.p.Chemins.RepMedecin = g.t.fichier(QStringLiteral("DR A"));
        // Load chooses the button of the stored kind; the case then clicks another.
        g.p.BasePharmacie.TypeBase = QString::fromLatin1(c.choix == 0 ? "TVS" : "BIP");
        const bool helper = c.helper;
        // Two conditions: the row's flag lets a case play a missing helper, and a row that wants
        // one still needs the fixture's module to be really there.
        g.p.HelperVidalCharge = [&g, helper] {
            return helper && g.p.LiaisonVidal.ModuleHelperVidal != nullptr;
        };
        FrmOptions* f = g.p.fenetre<FrmOptions>();
        // A radio button signals only when its state changes, so the check runs here because load
        // ticked a different button.
        f->OptB[c.choix]->setChecked(true);
        EXPECT_EQ(f->LblBase->text(), QString::fromUtf8(c.texte)) << c.nom;
        EXPECT_EQ(couleurDe(f->LblBase), c.rouge ? QColor(Qt::red) : QColor(Qt::black)) << c.nom;
        EXPECT_EQ(g.p.BasePharmacie.TypeBase, QString::fromUtf8(c.type)) << c.nom;
        EXPECT_EQ(g.p.BasePharmacie.ProduitVidal, c.produit) << c.nom;
        EXPECT_TRUE(f->OptB[c.choisi]->isChecked()) << c.nom;
        // This box is usable with either VIDAL kind, even when its base is missing, and greyed
        // with the own list.
        EXPECT_EQ(f->ChKMedU->isEnabled(), c.choisi != 0) << c.nom;
        g.p.registre().decharge(f);
    }
}

// Cancel puts back every immediate effect of the visit, the session's
// autostart entry only where the box was changed.
TEST(OptionsPages, AnnulerRemetLesEffetsImmediats)
{
    for (const bool changeDemarrage : {true, false}) {
        Options_ t;
        // A reference, so that later comparisons read the live options and not a copy taken before
        // the visit.
        Options& o = t.p.Options;
        o.IconeHorloge = 1;
        o.JournalActif = 1;
        o.RegleVisible = 1;
        o.DemarrageWindows = 1;
        t.p.DocumentCourant.EtatDocument = 1;
        t.p.BasePharmacie.NiveauInteractions = 2;
        // Matches IconeHorloge at 1: the icon is already in the tray when the window opens.
        t.systeme.presente = true;
        // Taken by value before the window exists, to be compared with the live options after
        // Cancel.
        const Options avant = o;
        const BasePharmacie baseAvant = t.p.BasePharmacie;
        FrmOptions* f = t.fenetre();
        // Load writes the entry again for an option at 1.
        EXPECT_EQ(t.systeme.journal, QStringList{"demarrage + /opt/Mon Kelvora/kelvora"});
        t.systeme.journal.clear();
        t.hooks.clear();

        f->ChkIcone->click();
        // Starting as an icon needs an icon, so unticking the icon box greys this one.
        EXPECT_FALSE(f->ChkML->isEnabled());
        f->ChkJournal->click();
        f->ChkR->click();
        f->Opt[1]->click();
        f->ChkP->click();
        f->OptN[3]->click();
        if (changeDemarrage)
            f->ChkL->click();
        f->OptB[2]->click(); // no helper: back to the own list
        // Shows that the clicks really took effect before Cancel; otherwise the comparison with
        // the saved copies would prove nothing.
        EXPECT_EQ(t.p.Options.BarreMenu, 1);
        EXPECT_EQ(t.p.BasePharmacie.NiveauInteractions, 3);

        // From here on both lists hold only what Cancel does.
        t.hooks.clear();
        t.systeme.journal.clear();

        emit f->CmdAnnule[5]->Click();
        EXPECT_FALSE(t.chargee());
        EXPECT_EQ(o, avant);
        EXPECT_EQ(t.p.BasePharmacie, baseAvant);
        QStringList systemeAttendu;
        if (changeDemarrage)
            systemeAttendu << "demarrage + /opt/Mon Kelvora/kelvora";
        // Expected in both runs, after any autostart request, because both runs took the icon
        // away.
        systemeAttendu << "icone +";
        EXPECT_EQ(t.systeme.journal, systemeAttendu) << changeDemarrage;
        // Each hook is called with the stored value, not the one clicked: menu bar back to 0,
        // ruler and journal back to 1. The certificate is redrawn last, once the options are
        // restored.
        EXPECT_EQ(t.hooks, (QStringList{"barre 0", "regle 1", "journal 1", "certificat"}));
        EXPECT_TRUE(QDir(t.p.Chemins.RepMedecin).entryList(QDir::Files).isEmpty());
    }
}

// An autostart entry that cannot be written or removed (a link in its
// place, a folder that cannot be written) is reported with its file's name,
// and the box goes back to what the session really does.
TEST(OptionsPages, UneEntreeDeDemarrageEnEchecEstSignaleeEtLaCaseRevient)
{
    const QString refus = QStringLiteral(
        "Le fichier /home/a/.config/autostart/Kelvora.desktop est un lien symbolique : il n'est pas écrit.");
    struct Cas
    {
        const char* nom;
        quint8 optionAvant;
        bool echecAuChargement; // the load's own write of the entry fails
    };
    for (const Cas& c :
         {Cas{"cochée", 0, false}, Cas{"décochée", 1, false}, Cas{"réécrite au chargement", 1, true}}) {
        // Adds the row's name to any failure below, which the separate checks then need not
        // repeat.
        SCOPED_TRACE(c.nom);
        Options_ t;
        t.p.Options.DemarrageWindows = c.optionAvant;
        if (c.echecAuChargement) {
            // Set before the window is created, because with the option at 1 load itself writes
            // the entry and must meet the refusal.
            t.systeme.refusDemarrage = refus;
            t.dialogues.attendMessage(Dialogues::Reponse::OK)
                .icone(Dialogues::Icone::Critique)
                .texteContient(QStringLiteral("Kelvora.desktop"));
        }
        FrmOptions* f = t.fenetre();
        if (!c.echecAuChargement) {
            EXPECT_EQ(f->ChkL->isChecked(), c.optionAvant == 1);
            // Set only after load, so that load's own write succeeds for the row starting at 1 and
            // the click alone fails.
            t.systeme.refusDemarrage = refus;
            t.dialogues.attendMessage(Dialogues::Reponse::OK)
                .icone(Dialogues::Icone::Critique)
                .texteContient(QStringLiteral("Kelvora.desktop"));
            f->ChkL->click();
        }
        t.dialogues.verifieTermine();
        // A failed write leaves the box unticked, a failed removal ticked.
        const bool entreeLa = c.optionAvant == 1 && !c.echecAuChargement;
        // Row by row: ticking from 0 fails, so the box returns to unticked; unticking from 1
        // fails, so it returns to ticked; a write refused at load leaves it unticked although the
        // option was 1.
        EXPECT_EQ(f->ChkL->isChecked(), entreeLa);
        // With the refusal lifted, a request made by OK would go through quietly, so the empty
        // journal below is the real check.
        t.systeme.refusDemarrage.clear();
        t.systeme.journal.clear();
        emit f->CmdOK[2]->Click();
        // OK stores what the session does, not what was asked for: in the row refused at load the
        // option goes from 1 to 0.
        EXPECT_EQ(t.p.Options.DemarrageWindows, entreeLa ? 1 : 0);
        EXPECT_EQ(t.systeme.journal, QStringList()) << "OK touches the entry no more";
    }
}

TEST(OptionsPages, TexteDuDuplicataSurDeuxLignesEtTexteRefuse)
{
    Options_ t;
    FrmOptions* f = t.fenetre();
    ASSERT_NE(f->LblDup, nullptr);
    // The star typed by the doctor marks the line break: "DUPLI*CATA" becomes two lines in the
    // sample.
    t.dialogues.attendSaisie(QStringLiteral("DUPLI*CATA")).texteContient(QStringLiteral("étoile (*)"));
    f->CmdTexte_Click();
    // Outside the files' code page: refused, the sample keeps its text.
    t.dialogues.attendSaisie(QStringLiteral("COPIE ✓"));
    t.dialogues.attendMessage(Dialogues::Reponse::OK).icone(Dialogues::Icone::Critique);
    f->CmdTexte_Click();
    t.dialogues.verifieTermine();
    EXPECT_EQ(f->LblDup->Caption(), QStringLiteral("DUPLI\nCATA"));
    // A decimal comma is accepted in the position as well; 12,5 reaches the file as 12.
    f->TxtDupX->setText(QStringLiteral("12,5"));
    emit f->CmdOK[6]->Click();
    // The break inside the mark is written as a bare \n between the quotes, while the record
    // itself ends with \r\n. A reader that splits the file at every \n would cut the text in two.
    EXPECT_EQ(t.fichier(QStringLiteral("Dupli.cfg")),
              QByteArray("\"MS Sans Serif\",48,0,0,0,12,140,1,\"DUPLI\nCATA\"\r\n"));
}

// The sample comes from the label library with its stored edges and white
// face, and shows the doctor's mark as the options hold it.
TEST(OptionsPages, LeModeleDuDuplicataEstLEtiquetteEnReliefDeLaBibliotheque)
{
    Options_ t;
    // Stored with the star, as opposed to typed, so that load has to turn it into a line break
    // too.
    t.p.Dupli.TexteDupli = QStringLiteral("COPIE*CONFORME");
    FrmOptions* f = t.fenetre();
    ASSERT_NE(f->LblDup, nullptr);
    // Looked up by object name to tell which label was created: the check relies on the library's
    // label having a child called "Shp".
    QObject* cadre = f->LblDup->surface()->findChild<QObject*>(QStringLiteral("Shp"));
    ASSERT_NE(cadre, nullptr) << "the library's label, not the built-in one";
    // Laid out for its size once shown.
    f->show();
    // The tab bar counts from 0, so index 6 is the seventh tab, the duplicate page.
    f->TS->setCurrentIndex(6);
    QApplication::processEvents();
    EXPECT_EQ(f->LblDup->Caption(), QStringLiteral("COPIE\nCONFORME"));
    EXPECT_EQ(f->LblDup->FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_FLOAT_EQ(f->LblDup->FontSize(), 48.0f);
    EXPECT_EQ(cadre->property("FillColor").toUInt(), 0x00FFFFFFu);
    EXPECT_EQ(cadre->property("BorderColor").toUInt(), 0x00808080u);
    EXPECT_EQ(cadre->property("Width").toDouble(), 5500);
    EXPECT_EQ(cadre->property("Height").toDouble(), 1060);
    emit f->CmdOK[6]->Click();
    // Leaving by OK stores the form with the line break, so the star is gone from the options even
    // though the text was not edited.
    EXPECT_EQ(t.p.Dupli.TexteDupli, QStringLiteral("COPIE\nCONFORME"));
}

// The mark's font and colour come from their dialogs and reach Dupli.cfg; a
// cancelled dialog changes nothing.
TEST(OptionsPages, PoliceEtCouleurDuDuplicata)
{
    Options_ t;
    FrmOptions* f = t.fenetre();
    ASSERT_NE(f->LblDup, nullptr);
    // nullopt plays a dialog that was cancelled. The label must still show the font and size from
    // before.
    t.dialogues.attendPolice(std::nullopt);
    f->CmdPolice_Click();
    EXPECT_EQ(f->LblPolice->text(), QStringLiteral("Police MS Sans Serif ; Taille 48"));
    t.dialogues.attendPolice(Dialogues::Police{QStringLiteral("Arial"), 36.5, true, true, false});
    f->CmdPolice_Click();
    // The label keeps the half point and writes it with a decimal comma.
    EXPECT_EQ(f->LblPolice->text(), QStringLiteral("Police Arial ; Taille 36,5"));
    t.dialogues.attendCouleur(std::nullopt);
    f->CmdColPol_Click();
    t.dialogues.attendCouleur(0x000000FF);
    f->CmdColPol_Click();
    t.dialogues.verifieTermine();
    emit f->CmdOK[6]->Click();
    // The size 36.5 is written as 36. The two styles switched on and the colour 0x000000FF each
    // come out as 255, in place of the three zeros of the default line.
    EXPECT_EQ(t.fichier(QStringLiteral("Dupli.cfg")),
              QByteArray("\"Arial\",36,255,255,255,35,140,1,\"DUPLICATA\"\r\n"));
}

// Each of the two help buttons stands on its own page with its help text.
TEST(OptionsPages, LesBoutonsDAideDesPagesLogoEtDuplicata)
{
    Options_ t;
    FrmOptions* f = t.fenetre();
    // Both pointers are checked first, since the lines below go through them.
    ASSERT_TRUE(f->CmdAide && f->CmdInfo);
    // The page is found through a control known to stand on it, so the test does not depend on
    // page numbers.
    EXPECT_EQ(f->CmdAide->parentWidget(), f->LblDup->parentWidget());
    EXPECT_EQ(f->CmdInfo->parentWidget(), f->ChkLog->parentWidget());
    EXPECT_TRUE(f->CmdAide->whatsThis().contains(QStringLiteral("étoile")));
    EXPECT_TRUE(f->CmdInfo->whatsThis().contains(QStringLiteral("Logo")));
}

TEST(OptionsPages, UnDuplicataDecocheGardeSonTexteEtSaPosition)
{
    Options_ t;
    t.p.Dupli.TexteDupli = QStringLiteral("COPIE");
    FrmOptions* f = t.fenetre();
    f->ChkDup->click();
    // Unticking empties the sample and the position box on screen only. OK must not take these
    // blanks for new values: the text stays "COPIE" and the position 35, and only DupliActif goes
    // to 0.
    EXPECT_TRUE(f->LblDup->Caption().isEmpty());
    EXPECT_TRUE(f->TxtDupX->text().isEmpty());
    emit f->CmdOK[6]->Click();
    EXPECT_EQ(t.p.Dupli.TexteDupli, QStringLiteral("COPIE"));
    EXPECT_EQ(t.p.Dupli.DupliActif, 0);
    EXPECT_EQ(t.p.Dupli.XDupli, 35);
}

TEST(OptionsPages, ChoixDuFichierLogo)
{
    Options_ t;
    t.p.Options.LogoActif = 1;
    // Outside the doctor's folder, so that choosing a picture there has to lead to a copy.
    const QString ailleurs = t.dossier.fichier(QStringLiteral("images"));
    QDir().mkpath(ailleurs);
    // The name says png but the content is plain text, so a check on the extension alone would let
    // it through.
    QFile texte(ailleurs + QStringLiteral("/faux.png"));
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("pas une image");
    // Closing flushes the text to disk before the window tries to read the file.
    texte.close();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(ailleurs + QStringLiteral("/vrai.png")));

    FrmOptions* f = t.fenetre();
    // Not a picture: said, nothing changes.
    t.dialogues.attendOuvre(ailleurs + QStringLiteral("/faux.png"));
    t.dialogues.attendMessage(Dialogues::Reponse::OK).icone(Dialogues::Icone::Critique);
    f->CmdChemin_Click();
    t.dialogues.verifieTermine();
    EXPECT_TRUE(t.p.Options.CheminLogo.isEmpty());
    EXPECT_FALSE(f->bordureImg());

    // A picture elsewhere is copied into the doctor's Logo folder, made for it.
    t.dialogues.attendOuvre(ailleurs + QStringLiteral("/vrai.png"));
    f->CmdChemin_Click();
    const QString copie = t.p.Chemins.RepMedecin + QStringLiteral("/Logo/vrai.png");
    EXPECT_EQ(t.p.Options.CheminLogo, copie);
    EXPECT_TRUE(QFile::exists(copie));
    EXPECT_TRUE(f->bordureImg());
    // A newly chosen picture starts without a size. OK refuses a size of 0, so the doctor has to
    // type one before leaving with the logo on.
    EXPECT_EQ(f->TxtH->text(), QStringLiteral("0"));
    EXPECT_EQ(f->TxtL->text(), QStringLiteral("0"));
    EXPECT_EQ(f->Img->Picture().size(), QSize(40, 20));

    // The copy itself chosen again: nothing is copied over it.
    t.dialogues.attendOuvre(copie);
    // Source and destination are now the same file. Removing the old copy before copying would
    // destroy the picture, hence the checks that it still exists and that the path is unchanged.
    f->CmdChemin_Click();
    t.dialogues.verifieTermine();
    EXPECT_TRUE(QFile::exists(copie));
    EXPECT_EQ(t.p.Options.CheminLogo, copie);
}

TEST(OptionsPages, LEntreeDeDemarrageCiteLeCheminDuProgramme)
{
    struct Cas
    {
        const char* chemin;
        const char* exec;
    };
    // Two layers of escaping meet here. Inside the quotes of Exec a quote, backtick, dollar or
    // backslash takes a backslash, then the desktop file doubles every backslash. So a\b becomes
    // a\\b, then a\\\\b in the file. A percent sign is doubled because Exec uses it for field
    // codes. Spaces and apostrophes need only the quotes.
    const Cas cas[] = {
        {"/opt/kelvora/kelvora", "Exec=\"/opt/kelvora/kelvora\""},
        {"/home/dr/Mes programmes/kelvora", "Exec=\"/home/dr/Mes programmes/kelvora\""},
        {"/home/dr/l'\"ordo\"/kelvora", "Exec=\"/home/dr/l'\\\\\"ordo\\\\\"/kelvora\""},
        {"/home/dr/100%/$x`y`/kelvora", "Exec=\"/home/dr/100%%/\\\\$x\\\\`y\\\\`/kelvora\""},
        {"/home/dr/a\\b/kelvora", "Exec=\"/home/dr/a\\\\\\\\b/kelvora\""},
    };
    for (const Cas& c : cas) {
        const QStringList lignes = Systeme::entreeDemarrageAuto(QString::fromUtf8(c.chemin)).split('\n');
        EXPECT_EQ(lignes.value(0), QStringLiteral("[Desktop Entry]"));
        // contains compares whole lines, so extra text before or after the Exec value would fail
        // too.
        EXPECT_TRUE(lignes.contains(QString::fromUtf8(c.exec))) << c.chemin << "\n"
                                                                << lignes.join('\n').toStdString();
    }
}

// Each page on screen in turn, for screenshots: with KELVORA_CAPTURE set, a
// page stays that many seconds.
// The general options as the doctor reads them, top to bottom; the start
// box names the session of this desktop, not Windows.
TEST(OptionsPages, LesCasesDesOptionsGeneralesEtLeursLegendes)
{
    Options_ t;
    FrmOptions* f = t.fenetre();
    // The order of the table is part of the test: each box must stand strictly lower than the one
    // before it. A5 is left out because it shares the row of A4, and is checked after the loop.
    const std::pair<QCheckBox*, const char*> cases[] = {
        {f->ChkL, "Lancer à l'ouverture de la session"},
        {f->ChkIcone, "Afficher une icône près de l'horloge"},
        {f->ChkML, "Réduire en icône au lancement"},
        {f->ChkP, "Indiquer le poids du patient sur l'ordonnance"},
        {f->ChkDDN, "Indiquer la date de naissance sur l'ordonnance"},
        {f->ChkA, "Indiquer l'age du patient sur l'ordonnance"},
        {f->ChkS, "Souligner le nom du patient sur l'ordonnance"},
        {f->ChkR, "Afficher la règle"},
        {f->ChkMI, "Minimiser après impression"},
        {f->ChkInc, "Incrémenter les médicaments dans l'ordonnance"},
        {f->ChkNbMed, "Inscrire nombre total de médicaments dans ordonnance"},
        {f->ChkF[0], "Format  A4"},
        {f->ChkJournal, "Tenir un journal des ordonnances prescriptes"},
        {f->ChkDate, "Imprimer la date dans l'ordonnance"},
    };
    // Below any valid position, so a first box at height 0 still passes.
    int haut = -1;
    for (const auto& [c, legende] : cases) {
        EXPECT_EQ(c->text().toStdString(), legende);
        EXPECT_GT(c->y(), haut) << legende;
        haut = c->y();
    }
    EXPECT_EQ(f->ChkF[1]->text(), QStringLiteral("Format  A5"));
    EXPECT_EQ(f->ChkF[1]->y(), f->ChkF[0]->y());
}

TEST(OptionsPages, AucuneLegendeDeCaseNEstCoupee)
{
    Options_ t;
    FrmOptions* f = t.fenetre();
    // The boxes take their width when the window first shows.
    f->show();
    // Collects all the cut captions before failing, so one run names every box that needs room.
    QStringList coupees;
    // The search goes through all levels of children, so boxes on pages that are not showing are
    // measured too.
    for (QCheckBox* c : f->findChildren<QCheckBox*>())
        if (c->width() < c->sizeHint().width())
            coupees << c->text();
    EXPECT_TRUE(coupees.isEmpty()) << coupees.join(QStringLiteral(" | ")).toStdString();
}

// The DISABLED_ prefix makes GoogleTest skip this one unless disabled tests are asked for; it
// checks nothing and only shows the pages.
TEST(OptionsPages, DISABLED_MontreLesPages)
{
    Options_ t;
    FrmOptions* f = t.fenetre();
    f->show();
    for (int onglet = 1; onglet <= 7; ++onglet) {
        f->TS->setCurrentIndex(onglet - 1);
        laissePourCapture(f);
    }
}
