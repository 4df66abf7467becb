/*
 * Exercises the certificate editor through its handlers and, in places, real clicks and keys, on a
 * workstation built in a temporary folder. Templates live in Base/Certificats as a text file with
 * an optional settings file; "Ecrire" hands the finished text over in Local/Certificats/Tmp.txt
 * and records the outcome in the shared Programme. The tests compare three things: the text in the
 * box, the bytes on disk and the state in Programme. Dialogs are scripted, so each expected answer
 * has to be queued before the handler that opens the dialog is called.
 */
#include "app/Branchements.h"
#include "app/Programme.h"
#include "platform/FichierValeurs.h"
#include "platform/Texte.h"
#include "prescription/BoiteDessin.h"
#include "platform/controles/BoutonQV.h"
#include "prescription/FrmOrdo.h"
#include "settings/FrmCertif.h"
#include "settings/ModelesCertificat.h"
#include "tests/render/FixtureEntete.h"
#include "tests/support/BoutonsVisibles.h"
#include "tests/support/Capture.h"
#include "tests/support/DialoguesScriptes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// A workstation with its working base, its local data folder and a doctor.
struct Editeur
{
    // Declared first because p and d below are references into it.
    FixtureEntete fixture;
    Programme& p = fixture.programme;
    DialoguesScriptes& d = fixture.dialogues;
    // Null until ouvre is called; liste and choisit use it without a check, so a test opens the
    // window first.
    FrmCertif* f = nullptr;

    Editeur()
    {
        // The paths are set before any window exists. RepMedecin is what makes a doctor count as
        // chosen: tests that need none clear it.
        p.Chemins.RepBase = fixture.dossier.fichier("Base");
        p.Chemins.RepDonnees = fixture.dossier.fichier("Local");
        p.Chemins.RepMedecin = fixture.dossier.fichier("Base/DR A");
        QDir().mkpath(p.Chemins.RepBase + "/Certificats");
        QDir().mkpath(p.Chemins.RepDonnees + "/Certificats");
    }
    QString modele(const QString& fichier) const { return p.Chemins.RepBase + "/Certificats/" + fichier; }
    // This file serves twice: as the hand-over to the page and as the scratch file the shift
    // buttons work through.
    QString remise() const { return p.Chemins.RepDonnees + "/Certificats/Tmp.txt"; }
    // Without a value for cfg no settings file is written, which gives a template that has only
    // its text.
    void ecritModele(const QString& nom, const QByteArray& texte, const std::optional<QByteArray>& cfg)
    {
        fixture.dossier.ecrit("Base/Certificats/" + nom + ".txt", texte);
        if (cfg)
            fixture.dossier.ecrit("Base/Certificats/" + nom + ".cfg", *cfg);
    }
    FrmCertif* ouvre()
    {
        // The window is asked for again at each call, so after a close f must be renewed here
        // before it is used.
        f = p.fenetre<FrmCertif>();
        return f;
    }
    QStringList liste() const
    {
        QStringList noms;
        for (int i = 0; i < f->LstCertif->count(); ++i)
            noms.append(f->LstCertif->item(i)->text());
        return noms;
    }
    void choisit(const QString& nom)
    {
        const auto items = f->LstCertif->findItems(nom, Qt::MatchExactly);
        // Exactly one entry must carry the name. On failure the assertion leaves only this helper,
        // and the calling test goes on.
        ASSERT_EQ(items.size(), 1);
        f->LstCertif->setCurrentItem(items.first());
        f->LstCertif_Click();
    }
};

} // namespace

TEST(FrmCertif, LeTexteALDPasseOctetPourOctetParLaBoiteJusquALaRemise)
{
    Editeur e;
    e.ouvre();
    e.f->ChkALD->setChecked(true);
    e.f->ChkALD_Click();
    // The expected text is built by the same functions the editor draws on; what is under test is
    // its passage through the box, which must not alter a single line end.
    const QString ald =
        ModelesCertificat::texteALD(ModelesCertificat::enteteALD(), ModelesCertificat::piedALD());
    EXPECT_EQ(e.f->texte(), ald);
    EXPECT_EQ(e.p.EtatCertificat.CertificatALD, 1);
    // An ALD text cannot be shifted, so both shift buttons are off while it is in the box.
    EXPECT_FALSE(e.f->CmdDecD->isEnabled());
    EXPECT_FALSE(e.f->CmdDecG->isEnabled());
    // The lone LF shows as a line break: six lines are seen in each block's place.
    EXPECT_EQ(e.f->TxtCert->document()->blockCount(), 11);

    e.f->CmdEcrire_Click();
    // Trailing blanks are cut and one CR LF is added, then the text is turned into Windows-1252
    // bytes.
    const QByteArray attendu = Texte::versWindows1252(Texte::RTrim(ald) + "\r\n");
    EXPECT_EQ(DossierTemporaire::lit(e.remise()), attendu);
    EXPECT_TRUE(
        attendu.contains(QByteArray(85, '_') + "\r\n" + QByteArray(12, ' ') + "Prescriptions relatives"));
    // The lone LF between the heading and its rule must reach the file as it is, next to ordinary
    // CR LF line ends.
    EXPECT_TRUE(attendu.contains("( AFFECTION* EXONERANTE* )\n" + QByteArray(85, '_') + "\r\n\r\n"));
    // The text's own final line end stays; the hand-over adds one.
    EXPECT_TRUE(attendu.endsWith("( MALADIES* INTERCURRENTES* )\n" + QByteArray(85, '_') + "\r\n\r\n"));
    EXPECT_EQ(e.p.DocumentCourant.EtatDocument, 1);
    EXPECT_EQ(e.p.EtatCertificat.ALDParCode, 1);
}

TEST(FrmCertif, LaBoiteRendLesTextesCommeIlsSontVenus)
{
    Editeur e;
    e.ouvre();
    // QPlainTextEdit turns line ends into its own blocks, and its plain text gives back a no-break
    // space as an ordinary one. The samples mix CR LF with lone LF, end with and without a line
    // end, and hold such a space, so any of these losses would show.
    for (const QString& t : {QString("A\r\nB\nC\r\n"), QString("\r\n\r\n"), QString("x\n\ny"),
                             QStringLiteral("espace\u00a0insécable £ $ *"), QString(),
                             QString("Ligne de certificat assez longue\r\n").repeated(3000)}) {
        e.f->setTexte(t);
        EXPECT_EQ(e.f->texte(), t);
    }
}

TEST(FrmCertif, DecalagesParLesBoutons)
{
    Editeur e;
    // The text has no final line end, which makes it visible when a shift adds one.
    e.ecritModele("Court", "A\r\nB", QByteArray("0,0\r\n"));
    e.ouvre();
    EXPECT_FALSE(e.f->CmdDecD->isEnabled());
    e.choisit("Court");
    EXPECT_EQ(e.f->texte(), "A\r\nB");
    ASSERT_TRUE(e.f->CmdDecD->isEnabled());

    e.f->CmdDecD_Click();
    // A shift puts two blanks before each line and ends the last line with CR LF, which this
    // template did not have.
    EXPECT_EQ(e.f->texte(), "  A\r\n  B\r\n");
    EXPECT_TRUE(e.f->CmdAnnule->isEnabled());
    // The shift goes through the scratch file.
    EXPECT_EQ(DossierTemporaire::lit(e.remise()), "A\r\nB\r\n");
    e.f->CmdDecD_Click();
    // The line end added by the first shift has left an empty last line, and the second shift
    // indents that one as well.
    EXPECT_EQ(e.f->texte(), "    A\r\n    B\r\n  \r\n");
    // Each click moves the recorded shift by 2, so two clicks give 4.
    EXPECT_FLOAT_EQ(e.p.EtatCertificat.DecalageCertificat, 4);
    e.f->CmdDecG_Click();
    // The empty last line loses its two blanks and stays as a line.
    EXPECT_EQ(e.f->texte(), "  A\r\n  B\r\n\r\n");
    EXPECT_FLOAT_EQ(e.p.EtatCertificat.DecalageCertificat, 2);
    e.f->CmdDecG_Click();
    // The click before this one brings the text to the margin with a shift of 0; this one finds
    // nothing left to remove, so text and shift stay and the button goes off.
    e.f->CmdDecG_Click();
    // Blank lines between paragraphs stay; a line that cannot move stops it.
    EXPECT_EQ(e.f->texte(), "A\r\nB\r\n\r\n");
    EXPECT_FALSE(e.f->CmdDecG->isEnabled());
    EXPECT_FLOAT_EQ(e.p.EtatCertificat.DecalageCertificat, 0);

    // Undo: the template comes back from its files.
    e.f->CmdAnnule_Click();
    // The text is read from the file and not shifted back, so the line ends added by the shifts
    // are gone too.
    EXPECT_EQ(e.f->texte(), "A\r\nB");
    EXPECT_TRUE(e.f->CmdDecG->isEnabled());
    EXPECT_FALSE(e.f->CmdAnnule->isEnabled());
}

TEST(FrmCertif, EnregistrerSousEcritLesDeuxFichiersEtRelitLaListe)
{
    Editeur e;
    // Tmp is the name of the hand-over file, so a template called that, in small or capital
    // letters, must not appear in the list.
    e.ecritModele("Tmp", "x\r\n", std::nullopt);
    e.ecritModele("TMP", "x\r\n", std::nullopt);
    e.ouvre();
    EXPECT_TRUE(e.liste().isEmpty());
    e.f->setTexte("Certificat de <N>");
    // The shift is put directly into the state; the save must write it as the first number of the
    // settings file, "4,0".
    e.p.EtatCertificat.DecalageCertificat = 4;
    e.d.attendEnregistre(e.modele("Modele"))
        .texte("Enregistrez votre modèle de certificat.")
        .proposition(e.p.Chemins.RepBase + "/Certificats");
    e.f->CmdEnr_Click();
    EXPECT_EQ(DossierTemporaire::lit(e.modele("Modele.cfg")), "4,0\r\n");
    // The save adds the CR LF, while the text in the box stays as typed.
    EXPECT_EQ(DossierTemporaire::lit(e.modele("Modele.txt")), "Certificat de <N>\r\n");
    EXPECT_EQ(e.liste(), QStringList{"Modele"});
    EXPECT_FALSE(e.f->CmdEnr->isEnabled());
    EXPECT_EQ(e.f->texte(), "Certificat de <N>");

    // Loaded again it holds one more line end.
    e.choisit("Modele");
    EXPECT_EQ(e.f->texte(), "Certificat de <N>\r\n");
}

TEST(FrmCertif, EnregistrerSousRefuseSansRienEcrire)
{
    const char* reponses[] = {"", "tmp.txt", "TMP", "Sous/../../Dehors.txt", "a|b.txt"};
    for (const char* reponse : reponses) {
        SCOPED_TRACE(reponse);
        // A fresh workstation for each answer, so the check for an empty folder is not disturbed
        // by a file from the case before.
        Editeur e;
        e.ouvre();
        e.f->setTexte("texte");
        e.d.attendEnregistre(reponse);
        // This answer is accepted, unlike the others: its folders are dropped and Dehors.txt is
        // saved among the templates, not one level up.
        if (QByteArray(reponse) == "Sous/../../Dehors.txt") {
            // Only the file name counts: written in the templates' folder.
            e.f->mnuEnrSous_Click();
            EXPECT_TRUE(QFile::exists(e.modele("Dehors.txt")));
            EXPECT_FALSE(QFile::exists(e.p.Chemins.RepBase + "/Dehors.txt"));
            continue;
        }
        // Only a non-empty answer is met with a warning; for the first case no message is queued,
        // since none is expected.
        if (*reponse)
            e.d.attendMessage(Dialogues::Reponse::OK).icone(Dialogues::Icone::Exclamation);
        e.f->mnuEnrSous_Click();
        // Hidden files are listed too, so a temporary file left behind by a refused save would
        // also fail the test.
        EXPECT_TRUE(
            QDir(e.p.Chemins.RepBase + "/Certificats").entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST(FrmCertif, EnregistrerRemplaceLeModeleChoisi)
{
    Editeur e;
    // No save dialog is scripted in this test: saving a chosen template replaces it under its own
    // name.
    e.ecritModele("M", "ancien\r\n", QByteArray("0,0\r\n"));
    e.ouvre();
    e.choisit("M");
    e.f->setTexte("nouveau");
    EXPECT_TRUE(e.f->CmdEnr->isEnabled());
    e.f->CmdDecD_Click();
    e.f->mnuEnr_Click();
    // The first CR LF comes from the shift and the second from the save; the shift of 2 goes into
    // the settings file.
    EXPECT_EQ(DossierTemporaire::lit(e.modele("M.txt")), "  nouveau\r\n\r\n");
    EXPECT_EQ(DossierTemporaire::lit(e.modele("M.cfg")), "2,0\r\n");
    EXPECT_FALSE(e.f->CmdEnr->isEnabled());
}

TEST(FrmCertif, AncienReglageReecritALaLecture)
{
    Editeur e;
    // A settings file with a single number, where the current form has two.
    e.ecritModele("Ancien", "Texte\r\n", QByteArray("6\r\n"));
    e.ouvre();
    e.choisit("Ancien");
    // Choosing the template is enough to rewrite the file: 6 becomes "6,0", and the shift of 6 is
    // taken over.
    EXPECT_EQ(DossierTemporaire::lit(e.modele("Ancien.cfg")), "6,0\r\n");
    EXPECT_FLOAT_EQ(e.p.EtatCertificat.DecalageCertificat, 6);
    EXPECT_FALSE(e.f->ChkALD->isChecked());
    EXPECT_TRUE(e.f->CmdDecD->isEnabled());
    EXPECT_TRUE(e.f->CmdDecG->isEnabled());
}

TEST(FrmCertif, SuppressionAvecQuestionEtModeleDisparu)
{
    Editeur e;
    e.ecritModele("A", "a\r\n", QByteArray("0,0\r\n"));
    // B has no settings file, so the list must accept a template made of its text alone.
    e.ecritModele("B", "b\r\n", std::nullopt);
    e.ouvre();
    e.d.attendMessage(Dialogues::Reponse::OK).texte("Sélectionnez le modèle de certificat à supprimer.");
    // Nothing is selected yet, so the handler answers with a message and asks no question.
    e.f->CmdSupp_Click();

    e.choisit("A");
    // The question offers Yes and No with No as the default; after a No both files must still be
    // there.
    e.d.attendMessage(Dialogues::Reponse::Non)
        .texte("Supprimer A.txt ?")
        .boutons(Dialogues::Boutons::OuiNon)
        .defaut(Dialogues::Reponse::Non);
    e.f->CmdSupp_Click();
    EXPECT_TRUE(QFile::exists(e.modele("A.txt")));
    EXPECT_TRUE(QFile::exists(e.modele("A.cfg")));

    e.d.attendMessage(Dialogues::Reponse::Oui);
    e.f->CmdSupp_Click();
    EXPECT_FALSE(QFile::exists(e.modele("A.txt")));
    // Text and settings go together; a settings file left alone would wait for the next template
    // of that name.
    EXPECT_FALSE(QFile::exists(e.modele("A.cfg")));
    EXPECT_EQ(e.liste(), QStringList{"B"});
    EXPECT_TRUE(e.f->texte().isEmpty());

    // Deleted meanwhile on another workstation: said, and the list read again.
    QFile::remove(e.modele("B.txt"));
    // Queued before the choice, because the message comes from the click on an entry whose file is
    // gone.
    e.d.attendMessage(Dialogues::Reponse::OK).texteContient("n'existe plus");
    e.choisit("B");
    EXPECT_TRUE(e.liste().isEmpty());
}

TEST(FrmCertif, MacrosEtBlancsParLePressePapiers)
{
    Editeur e;
    e.ouvre();
    e.f->TxtCert->setFocus();
    // The macro is inserted at the cursor followed by a blank, and the same characters are left on
    // the clipboard.
    e.f->Lblmacro_Click(3);
    EXPECT_EQ(e.f->texte(), "<AD> ");
    EXPECT_EQ(QApplication::clipboard()->text(), "<AD> ");
    // The option button decides how many blanks the next label inserts; the third one gives 75.
    e.f->Optsp[2]->setChecked(true);
    e.f->Lblmacro_Click(6);
    // The blanks follow the first macro, while the clipboard holds only the last insertion.
    EXPECT_EQ(e.f->texte(), "<AD> " + QString(75, ' '));
    EXPECT_EQ(QApplication::clipboard()->text(), QString(75, ' '));
}

TEST(FrmCertif, LaPoliceVaDansLaTableEtLeLibelle)
{
    Editeur e;
    e.ouvre();
    EXPECT_EQ(e.f->LblF->text(), "(Arial  9      )");
    // The three flags are bold, italic and underline. The label shows them as "G" and "U", with a
    // gap where italic would stand, and writes the size with a decimal comma.
    e.d.attendPolice(Dialogues::Police{"Times New Roman", 10.5, true, false, true});
    e.f->CmdPolice_Click();
    EXPECT_EQ(e.f->LblF->text(), "(Times New Roman  10,5  G    U)");
    EXPECT_EQ(e.p.PoliceCertificat, (StylePolice{"Times New Roman", 10.5f, 1, 0, 1}));
    // The text box keeps its own font.
    EXPECT_EQ(e.f->TxtCert->font().family(), "Arial");
    // The table is bound and its first row selected before the field is read.
    ASSERT_TRUE(e.p.BaseOrdo.lieTable("Certificat"));
    e.p.BaseOrdo.premier();
    EXPECT_EQ(e.p.BaseOrdo.champ(0).toString(), "Times New Roman");
}

TEST(FrmCertif, LaPoliceSansMedecinEstRefuseeAvantLaBoite)
{
    Editeur e;
    e.p.Chemins.RepMedecin.clear();
    e.ouvre();
    // Label and font are noted before the click, so the test can show that the refusal changed
    // neither.
    const QString libelle = e.f->LblF->text();
    const StylePolice avant = e.p.PoliceCertificat;
    // No font dialog is scripted: one would fail the test at once.
    e.d.attendMessage(Dialogues::Reponse::OK).texte("Choisissez d'abord un médecin utilisateur.");
    e.f->CmdPolice_Click();
    // Confirms that the scripted message was really shown; without this, a handler that did
    // nothing could pass.
    e.d.verifieTermine();
    EXPECT_EQ(e.p.PoliceCertificat, avant);
    EXPECT_EQ(e.f->LblF->text(), libelle);
    ASSERT_TRUE(e.p.BaseOrdo.lieTable("Certificat"));
    // The refusal must come before any row is written to the table.
    EXPECT_FALSE(e.p.BaseOrdo.aDesLignes());
}

TEST(FrmCertif, LesBoutonsSontCeuxDeLaBibliothequeEtLesTroisAidesMontrentLeurImage)
{
    Editeur e;
    e.ouvre();
    // Ten caption buttons and the three square help buttons.
    verifieBoutonsVisibles(e.f, 13);
    for (const char* nom : {"cmdInfo", "Bouton_QV_XP1", "CmdAide"}) {
        SCOPED_TRACE(nom);
        auto* b = e.f->findChild<BoutonQV*>(QLatin1String(nom));
        ASSERT_NE(b, nullptr);
        // The picture is drawn on the body: coloured pixels where the plain
        // button is only its pale background and grey border.
        const QImage vue = b->surface()->grab().toImage();
        // Greys have no saturation in HSV and pale tints have little, so a threshold of 120 counts
        // only pixels of a strong colour, which the picture alone can bring.
        int colores = 0;
        for (int y = 0; y < vue.height(); ++y)
            for (int x = 0; x < vue.width(); ++x)
                colores += QColor(vue.pixel(x, y)).hsvSaturation() > 120;
        EXPECT_GT(colores, 20);
    }
}

TEST(FrmCertif, LesBoutonsRangesInactifsPassentDuHaleAuNoirEtEcrireAuRouge)
{
    constexpr quint32 Hale = CouleurControle::rgb(210, 160, 110);
    constexpr quint32 Noir = 0;
    constexpr quint32 Rouge = CouleurControle::rgb(192, 0, 0);
    Editeur e;
    e.ecritModele("Court", "A\r\nB", QByteArray("0,0\r\n"));
    e.ouvre();
    const auto bouton = [&e](const char* nom) {
        auto* b = e.f->findChild<BoutonQV*>(QLatin1String(nom));
        // The lambda returns the pointer, so it cannot use a fatal assertion; verifie checks for
        // null again before using the button.
        EXPECT_NE(b, nullptr) << nom;
        return b;
    };
    struct Etat
    {
        bool actif;
        quint32 legende;
    };
    // Shown as the doctor sees it: the disabled ones with a tan border too.
    e.f->show();
    // The pending events are handled first, so the borders are read after the window has been
    // shown.
    QApplication::processEvents();
    // Checks enabled state, caption colour and border of one button together. The border
    // comparison works both ways: tan when disabled, any other colour when enabled.
    const auto verifie = [&](const char* nom, Etat attendu) {
        SCOPED_TRACE(nom);
        BoutonQV* b = bouton(nom);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->isEnabled(), attendu.actif);
        EXPECT_EQ(b->ForeColor(), attendu.legende);
        const QObject* corps = b->surface()->findChild<QObject*>(QStringLiteral("Shp"));
        ASSERT_NE(corps, nullptr);
        EXPECT_EQ(corps->property("BorderColor").toUInt() == Hale, !attendu.actif);
    };
    for (const char* nom : {"CmdAnnule", "CmdEcrire", "CmdDecG", "CmdDecD", "CmdEnr"})
        verifie(nom, {false, Hale});
    laissePourCapture(e.f);

    // A template loaded: "Ecrire" is dark red, the shifts and "Enregistrer
    // modèle" black, not their stored tan.
    e.choisit("Court");
    verifie("CmdEcrire", {true, Rouge});
    verifie("CmdDecD", {true, Noir});
    verifie("CmdDecG", {true, Noir});
    verifie("CmdEnr", {true, Noir});
    // Loading a template is not a change, so there is nothing to undo until the click on the shift
    // button below.
    verifie("CmdAnnule", {false, Hale});
    QTest::mouseClick(bouton("CmdDecD"), Qt::LeftButton);
    verifie("CmdAnnule", {true, Noir});
    EXPECT_EQ(e.f->texte(), "  A\r\n  B\r\n");
    laissePourCapture(e.f);

    // Emptied, "Ecrire" is tan again; written to, dark red again.
    e.f->TxtCert->selectAll();
    // Real keys are used from here on, so the state of the button has to follow what happens in
    // the box without a handler being called by hand.
    QTest::keyClick(e.f->TxtCert, Qt::Key_Delete);
    verifie("CmdEcrire", {false, Hale});
    QTest::keyClicks(e.f->TxtCert, "Vu ce jour");
    verifie("CmdEcrire", {true, Rouge});

    // Escape leaves as "Annuler".
    QTest::keyClick(e.f->TxtCert, Qt::Key_Escape);
    // Lets the window finish closing before the registry is asked whether it is still loaded.
    QApplication::processEvents();
    EXPECT_EQ(e.p.DocumentCourant.EtatDocument, 2);
    EXPECT_FALSE(e.p.registre().estChargee<FrmCertif>());
}

TEST(FrmCertif, EcrireSansMedecinEtAnnuler)
{
    Editeur e;
    e.p.Chemins.RepMedecin.clear();
    e.ouvre();
    e.f->setTexte("Texte");
    e.d.attendMessage(Dialogues::Reponse::OK)
        .texte("Choisissez d'abord un médecin utilisateur.\nVous ne pouvez actuellement qu'enregistrer des "
               "modèles de certificats.\n\n'Annuler' pour sortir du module certificats.");
    e.f->CmdEcrire_Click();
    EXPECT_FALSE(QFile::exists(e.remise()));

    // A character the page cannot print is refused, nothing is written.
    e.p.Chemins.RepMedecin = e.fixture.dossier.fichier("Base/DR A");
    // The arrow U+2192 has no place in Windows-1252, the encoding of the hand-over file.
    e.f->setTexte(QStringLiteral("Texte \u2192 suite"));
    e.d.attendMessage(Dialogues::Reponse::OK).texteContient("hors de l'alphabet occidental");
    e.f->CmdEcrire_Click();
    EXPECT_FALSE(QFile::exists(e.remise()));
    // Still 0 after two refused writes: neither may pass for a written or a cancelled document.
    EXPECT_EQ(e.p.DocumentCourant.EtatDocument, 0);

    bool civilite = false;
    e.p.ActiveCiviliteOrdo = [&civilite](bool actif) { civilite = actif; };
    // Closing the window directly must do what "Annuler" does: set the state to 2 and switch the
    // civility control back on through the callback.
    e.f->close();
    QApplication::processEvents();
    EXPECT_EQ(e.p.DocumentCourant.EtatDocument, 2);
    EXPECT_TRUE(civilite);
}

TEST(FrmCertif, EcrireDessineSurLaPageEtLaRestaurationRetrouveLeModele)
{
    Editeur e;
    // The three blanks at the end tell the two sources apart later: the template file keeps them,
    // the hand-over file loses them.
    e.ecritModele("Arret", "Arret de travail de <N>   ", QByteArray("0,0\r\n"));
    e.p.PatientCourant.NomAffichePatient = "M. DUPONT Jean";
    // Both connections are made before "Ecrire", so that the written text reaches the prescription
    // window's page.
    brancheFenetres(e.p);
    FrmOrdo::branchePage(e.p);
    e.ouvre();
    e.choisit("Arret");
    e.f->CmdEcrire_Click();
    QApplication::processEvents();
    // The macro is still in the file as <N>; the hand-over keeps the text as written in the
    // editor.
    EXPECT_EQ(DossierTemporaire::lit(e.remise()), "Arret de travail de <N>\r\n");
    EXPECT_EQ(e.p.EtatCertificat.NomModele, "Arret");
    EXPECT_EQ(e.p.EtatCertificat.IndexModele, 0);
    const QImage& page = e.p.fenetre<FrmOrdo>()->PctOrdo->cible().image();
    // Looks for one dark pixel, at every second column and row, and stops at the first. It shows
    // that something was drawn, not what.
    bool encre = false;
    for (int y = 0; y < page.height() && !encre; y += 2)
        for (int x = 0; x < page.width() && !encre; x += 2)
            encre = qGray(page.pixel(x, y)) < 128;
    EXPECT_TRUE(encre);

    // Another workstation adds a template sorted before it and changes this
    // one's settings: the restore finds it by name, with the written state.
    e.ecritModele("Absence", "x\r\n", std::nullopt);
    e.ecritModele("Arret", "Arret de travail de <N>   ", QByteArray("8,1\r\n"));
    FrmCertif* f = e.ouvre();
    // With Absence added, Arret is no longer at the recorded index 0, so a restore by index alone
    // would select the wrong template.
    f->restaure();
    ASSERT_NE(f->LstCertif->currentItem(), nullptr);
    EXPECT_EQ(f->LstCertif->currentItem()->text(), "Arret");
    // The single CR LF and the missing blanks show that the text comes from the hand-over file and
    // not from the template.
    EXPECT_EQ(f->texte(), "Arret de travail de <N>\r\n");
    EXPECT_TRUE(f->CmdEcrire->isEnabled());
    EXPECT_FALSE(f->ChkALD->isChecked());
    EXPECT_EQ(e.p.EtatCertificat.CertificatALD, 0);
    // The template's settings now say 8, yet the shift in force when the certificate was written,
    // 0, is the one that comes back.
    EXPECT_FLOAT_EQ(e.p.EtatCertificat.DecalageCertificat, 0);
}

TEST(FrmCertif, AidesEtIdentiteDuPatient)
{
    Editeur e;
    e.ouvre();
    e.d.attendMessage(Dialogues::Reponse::OK)
        .icone(Dialogues::Icone::Information)
        .texte(
            "1- <N> = nom patient\n2- <DN> = sa date de naissance\n3- <AD> = son adresse\n4- <DJ> = date du "
            "jour\n5- <DR> = nom du médecin\n6- <EL> =\"(signature électronique)\"\n\n7- <NBsp> : déplace le "
            "curseur d'un nombre d'espaces défini par les boutons d'option.");
    e.f->Bouton_QV_XP1_Click();
    // Answers are used in the order they are queued: two messages for CmdAide, then three for
    // cmdInfo, each group queued just before its click.
    e.d.attendMessage(Dialogues::Reponse::OK).texteContient("doit être fait en PREMIER.\n\nEn effet");
    e.d.attendMessage(Dialogues::Reponse::OK).texteContient("3 - puis coller (ctrl + V) à l'endroit désiré.");
    e.f->CmdAide_Click();
    e.d.attendMessage(Dialogues::Reponse::OK).texteContient("à l'endroit où est placé le curseur ... ");
    e.d.attendMessage(Dialogues::Reponse::OK).texteContient("(ce qui se fait par défaut).");
    e.d.attendMessage(Dialogues::Reponse::OK).texteContient("et choisir \"COLLER .\"\n\nDans les 2 derniers");
    e.f->cmdInfo_Click();

    // The patient box survives the window and is ticked at the next opening.
    e.f->ChkP->setChecked(true);
    e.f->ChkP_Click();
    // The tick is kept in Programme and not in the window, which is why the next window can show
    // it again.
    EXPECT_EQ(e.p.EtatCertificat.IdentiteCertificat, 1);
    e.f->CmdAnn_Click();
    // The cancelled window must be gone before ouvre is called, so that the box is read on a newly
    // opened one.
    QApplication::processEvents();
    e.ouvre();
    EXPECT_TRUE(e.f->ChkP->isChecked());
}

// For a screenshot: the editor with a template loaded, then the page it wrote.
TEST(FrmCertif, DISABLED_MontreLEditeurPuisLaPage)
{
    Editeur e;
    e.ecritModele(
        "Arret de travail",
        Texte::versWindows1252(QStringLiteral(
            "CERTIFICAT MEDICAL*\r\n\r\nJe soussigné <DR>, certifie avoir examiné ce jour <N>,\r\n"
            "né(e) le <DN>, demeurant <AD>,\r\net constaté que son état de santé nécessite un arrêt "
            "de travail de sept jours.\r\n\r\nFait le <DJ>. <EL>\r\n")),
        QByteArray("4,0\r\n"));
    e.ecritModele("Examens", "Bilan sanguin\r\n", QByteArray("0,0\r\n"));
    e.p.PatientCourant.NomAffichePatient = QStringLiteral("M. DUPONT Jean");
    e.p.PatientCourant.NaissancePatient = QStringLiteral("02/11/1950");
    e.p.PatientCourant.AdressePatient = QStringLiteral("12 rue des Lilas\r\n69003 LYON");
    e.p.DocumentCourant.DateOrdonnance = QStringLiteral("15/03/2024");
    e.p.NomSignature = QStringLiteral("Docteur A");
    brancheFenetres(e.p);
    FrmOrdo::branchePage(e.p);
    e.ouvre();
    e.f->show();
    e.choisit("Arret de travail");
    // qWait keeps handling events, so the window stays painted and alive for the 4 seconds of the
    // picture.
    QTest::qWait(4000);
    e.f->CmdEcrire_Click();
    FrmOrdo* o = e.p.fenetre<FrmOrdo>();
    o->show();
    QTest::qWait(8000);
}
