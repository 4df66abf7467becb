/*
 * Runs the layout editor window against a private database and scripted dialogs. Each test builds
 * an Editeur, writes the Misenpage rows or Programme values it needs, then calls charge(), which
 * loads the window from them. After that it drives the controls or calls the handlers directly,
 * and reads back what changed in Programme, the table and the .cfg files. A dialog has to be
 * queued in dialogues before the action that opens it, because the handler takes its answer while
 * it runs.
 */
#include "app/Branchements.h"
#include "app/Programme.h"
#include "prescription/BoiteDessin.h"
#include "settings/FrmConfOrdo.h"
#include "tests/render/FixtureEntete.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The layout editor of doctor "DR A", on the blank Ordo.mdb.
struct Editeur : FixtureEntete
{
    // Null until charge() has run. The window comes from the registry and is not deleted here.
    FrmConfOrdo* f = nullptr;

    Editeur() { brancheFenetres(programme); }
    // The reload leaves a FrmConfOrdo in the registry, and existante only looks it up. Rows and
    // options meant to be seen by the load must be in place before this call.
    FrmConfOrdo* charge()
    {
        programme.RechargeMiseEnPage();
        f = programme.registre().existante<FrmConfOrdo>();
        return f;
    }
    // As the doctor does: the window shown and active.
    void active()
    {
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    }
    // Appends rows without clearing the table. Values go in by column position: number, font name,
    // size, then bold, italic and underline. A failed ASSERT leaves this helper only, so the
    // calling test still goes on.
    void ecritPolices(const QList<QVariantList>& lignes)
    {
        BaseDonnees& b = programme.BaseOrdo;
        ASSERT_TRUE(b.lieTable(QStringLiteral("Misenpage")));
        for (const QVariantList& l : lignes) {
            ASSERT_TRUE(b.ajoute());
            for (int c = 0; c < l.size(); ++c)
                ASSERT_TRUE(b.ecritChamp(c, l[c]));
            ASSERT_TRUE(b.enregistre());
        }
    }
    // Reads the first four columns in stored order; italic and underline are not returned, so a
    // test that needs them must look elsewhere.
    QList<QVariantList> polices()
    {
        QList<QVariantList> r;
        BaseDonnees& b = programme.BaseOrdo;
        EXPECT_TRUE(b.lieTable(QStringLiteral("Misenpage")));
        for (b.premier(); !b.finDesLignes(); b.suivant())
            r.append({b.champ(0).toInt(), b.champ(1).toString(), b.champ(2).toDouble(), b.champ(3).toInt() != 0});
        return r;
    }
    // Queues the success message before clicking, so it suits only saves expected to succeed.
    // Refused or broken saves queue their own message and call the handler directly.
    bool enregistre()
    {
        dialogues.attendMessage(Dialogues::Reponse::OK)
            .texte(QStringLiteral("Mise en page enregistrée !"))
            .icone(Dialogues::Icone::Information);
        return f->CmdEnregistrer_Click();
    }
};

TEST(FrmConfOrdo, SansPolicesEnregistreesLesEchantillonsServentALImpression)
{
    Editeur e;
    // A font the load has to replace: finding Arial below shows that the window's sample was
    // copied over it.
    e.programme.PoliceTitre = {QStringLiteral("Courier"), 20, 0, 0, 0};
    e.charge();
    EXPECT_EQ(e.f->policeEchantillon(0).NomPolice, QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(e.f->policeEchantillon(0).TaillePolice, 9.75f);
    EXPECT_NE(e.f->policeEchantillon(0).GrasPolice, 0);
    EXPECT_EQ(e.f->LblMed[0]->text(), QString());
    EXPECT_EQ(e.programme.PoliceTitre.NomPolice, QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(e.programme.PolicePosologie.TaillePolice, 8.25f);
    EXPECT_EQ(e.programme.PoliceCertificat, (StylePolice{QStringLiteral("Arial"), 9, 0, 0, 0}));

    ASSERT_TRUE(e.enregistre());
    const auto lignes = e.polices();
    ASSERT_EQ(lignes.size(), 2);
    // Row 0 is the title font and row 1 the posology font. The certificate font checked above gets
    // no row of its own.
    EXPECT_EQ(lignes[0], (QVariantList{0, QStringLiteral("Arial"), 9.75, true}));
    EXPECT_EQ(lignes[1], (QVariantList{1, QStringLiteral("Arial"), 8.25, false}));
}

TEST(FrmConfOrdo, LesPolicesDuMedecinEtLeurDescription)
{
    Editeur e;
    // Number 1 is stored before 0, so the fonts must be matched by number and not by position.
    // Number 7 belongs to no sample: it is ignored on load and gone after the save, which leaves
    // two rows.
    e.ecritPolices({{1, QStringLiteral("Police Absente Du Poste"), 11.0, false, true, false},
                    {0, QStringLiteral("Times"), 12.0, true, false, true},
                    {7, QStringLiteral("Intruse"), 30.0, false, false, false}});
    e.charge();
    // Style flags become numbers on load: bold true, italic false, underline true give 255, 0,
    // 255.
    EXPECT_EQ(e.programme.PoliceTitre, (StylePolice{QStringLiteral("Times"), 12, 255, 0, 255}));
    EXPECT_EQ(e.programme.PolicePosologie.NomPolice, QStringLiteral("Police Absente Du Poste"));
    EXPECT_EQ(e.f->LblMed[0]->text(), QStringLiteral("(Times  12  G    U)"));
    EXPECT_EQ(e.f->LblMed[1]->text(), QStringLiteral("(Police Absente Du Poste  11    I  )"));

    // The font dialog: effects offered; cancelled, nothing changes.
    e.dialogues.attendPolice(std::nullopt);
    // No sample was picked beforehand, so the click works on sample 0, the title.
    e.f->CmdPolice_Click();
    EXPECT_TRUE(e.dialogues.effetsProposes().at(0));
    EXPECT_EQ(e.f->policeEchantillon(0).NomPolice, QStringLiteral("Times"));
    e.dialogues.attendPolice(Dialogues::Police{QStringLiteral("Courier"), 9.5, false, true, false});
    e.f->CmdPolice_Click();
    EXPECT_EQ(e.f->LblMed[0]->text(), QStringLiteral("(Courier  9,5    I  )"));
    // The print fonts change with the save only.
    EXPECT_EQ(e.programme.PoliceTitre.NomPolice, QStringLiteral("Times"));
    ASSERT_TRUE(e.enregistre());
    EXPECT_EQ(e.programme.PoliceTitre, (StylePolice{QStringLiteral("Courier"), 9.5, 0, 255, 0}));
    EXPECT_EQ(e.polices().size(), 2);
}

TEST(FrmConfOrdo, LesMargesSaisiesEtLesDeuxFichiersReecrits)
{
    // An empty gaucheLue means the whole save must be refused; patientLu is then not looked at.
    struct Cas
    {
        QString margeGauche;
        QString margePatient;
        std::optional<float> gaucheLue;
        qint16 patientLu;
    };
    // Comma and point both work as decimal separator. The patient margin is kept as a whole number
    // with halves going to the even side: 70.5 gives 70 and 71,5 gives 72. Text, a negative number
    // and 1e9 are refused, and the last case shows that one bad box blocks the save even when the
    // other is valid.
    const QList<Cas> cas{{QStringLiteral("2,5"), QStringLiteral("70.5"), 2.5f, 70},
                         {QStringLiteral("2.5"), QStringLiteral("71,5"), 2.5f, 72},
                         {QStringLiteral("abc"), QStringLiteral("70"), {}, 0},
                         {QStringLiteral("-5"), QStringLiteral("70"), {}, 0},
                         {QStringLiteral("1e9"), QStringLiteral("70"), {}, 0},
                         {QStringLiteral("20"), QStringLiteral("x"), {}, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.margeGauche + QLatin1Char('/') + c.margePatient).toStdString());
        // A new editor for each case, so that no Marges.cfg from an earlier case is there when the
        // refused ones check that the file is absent.
        Editeur e;
        e.charge();
        e.programme.Options.OrdreEntete = 1; // changed elsewhere, written here too
        e.f->TxtM->setText(c.margeGauche);
        e.f->TxtE->setText(c.margePatient);
        const QString dossier = e.programme.Chemins.RepMedecin;
        if (c.gaucheLue) {
            ASSERT_TRUE(e.enregistre());
            // Read into new objects from disk, so the checks prove what was written and not what
            // Programme holds.
            Marges m;
            Options o;
            ASSERT_TRUE(Reglages::lit(m, dossier + QStringLiteral("/Marges.cfg")));
            ASSERT_TRUE(Reglages::lit(o, dossier + QStringLiteral("/Options.cfg")));
            EXPECT_FLOAT_EQ(m.MargeGauchePrescriptions, *c.gaucheLue);
            EXPECT_EQ(m.MargeHautePatient, c.patientLu);
            EXPECT_EQ(o.OrdreEntete, 1);
        } else {
            // Both boxes must be validated before the first write: a refusal leaves the margins in
            // memory, the table and the file as they were.
            const Marges avant = e.programme.Marges;
            e.dialogues.attendMessage(Dialogues::Reponse::OK)
                .texte(QStringLiteral("Valeur numérique attendue."))
                .icone(Dialogues::Icone::Critique);
            EXPECT_FALSE(e.f->CmdEnregistrer_Click());
            EXPECT_EQ(e.programme.Marges, avant);
            EXPECT_TRUE(e.polices().isEmpty());
            EXPECT_FALSE(QFile::exists(dossier + QStringLiteral("/Marges.cfg")));
        }
    }
}

TEST(FrmConfOrdo, UnEnregistrementInterrompuLaisseLesPolicesEntieres)
{
    Editeur e;
    e.ecritPolices({{0, QStringLiteral("Times"), 12.0, true, false, false},
                    {1, QStringLiteral("Times"), 10.0, false, false, false}});
    e.charge();
    e.dialogues.attendPolice(Dialogues::Police{QStringLiteral("Courier"), 9, false, false, false});
    // The sample now says Courier while the table says Times, so a half-done save would show up as
    // a changed name or a missing row.
    e.f->CmdPolice_Click();
    // Makes the database fail part-way through the save. It is switched off again with -1 before
    // polices() reads the table.
    e.programme.BaseOrdo.echoueApres(3);
    e.dialogues.attendMessage(Dialogues::Reponse::OK).texteContient(QStringLiteral("non enregistrée"));
    EXPECT_FALSE(e.f->CmdEnregistrer_Click());
    e.programme.BaseOrdo.echoueApres(-1);
    const auto lignes = e.polices();
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[0][1].toString(), QStringLiteral("Times"));
    // The print fonts follow the samples only once the save has succeeded.
    EXPECT_EQ(e.programme.PoliceTitre.NomPolice, QStringLiteral("Times"));
}

TEST(FrmConfOrdo, LaHauteurPersonnaliseeDemandeeDansLaFenetre)
{
    // An empty answer carries no height and must undo the tick. The other two give the same
    // height, later shown with a comma.
    const QList<QPair<QString, std::optional<float>>> reponses{
        {QStringLiteral("2.5"), 2.5f}, {QStringLiteral("2,5"), 2.5f}, {QString(), {}}};
    for (const auto& [reponse, hauteur] : reponses) {
        SCOPED_TRACE(reponse.toStdString());
        Editeur e;
        e.programme.Marges.HauteurSaut = 3;
        e.charge();
        // The input box opens only when the window is active; the same tick in a hidden window
        // asks nothing.
        e.active();
        e.dialogues.attendSaisie(reponse).titre(QStringLiteral("Hauteur des sauts de lignes")).proposition(
            QStringLiteral("3"));
        // A real click, aimed at the left end where the check mark is drawn, since a click
        // elsewhere in the widget may not toggle it.
        QTest::mouseClick(e.f->ChKSLP, Qt::LeftButton, {}, QPoint(6, e.f->ChKSLP->height() / 2));
        if (hauteur) {
            EXPECT_FLOAT_EQ(e.programme.Marges.HauteurSaut, *hauteur);
            EXPECT_TRUE(e.f->ChKSLP->isChecked());
            EXPECT_TRUE(e.f->TxtSLP->isEnabled());
            EXPECT_EQ(e.f->TxtSLP->text(), QStringLiteral("2,5"));
            EXPECT_EQ(e.programme.TexteSautPersonnalise, QStringLiteral("2,5"));
            EXPECT_EQ(e.programme.Options.SautPersonnalise, 1);
        } else {
            EXPECT_FALSE(e.f->ChKSLP->isChecked());
            EXPECT_FALSE(e.f->TxtSLP->isEnabled());
            EXPECT_EQ(e.f->TxtSLP->text(), QString());
            EXPECT_EQ(e.programme.Options.SautPersonnalise, 0);
        }
    }
}

TEST(FrmConfOrdo, DepuisLesMenusLaCaseNOuvreJamaisLaSaisie)
{
    Editeur e;
    e.charge();
    // The window is loaded hidden, never activated: no input box.
    e.programme.MontreSautPersonnalise(true, QStringLiteral("4"));
    EXPECT_TRUE(e.f->ChKSLP->isChecked());
    EXPECT_EQ(e.f->TxtSLP->text(), QStringLiteral("4"));
    EXPECT_EQ(e.programme.Options.SautPersonnalise, 1);
    e.programme.MontreSautPersonnalise(false, QString());
    EXPECT_EQ(e.programme.Options.SautPersonnalise, 0);
    // Covers both calls above: neither ticking nor unticking showed a dialog.
    EXPECT_TRUE(e.dialogues.affiches().empty());
}

TEST(FrmConfOrdo, UneHauteurVideEstRefusee)
{
    Editeur e;
    // Set before charge(), so the load fills TxtSLP from HauteurSaut and shows "4".
    e.programme.Options.SautPersonnalise = 1;
    e.programme.Marges.HauteurSaut = 4;
    e.charge();
    ASSERT_EQ(e.f->TxtSLP->text(), QStringLiteral("4"));
    e.f->TxtSLP->clear();
    e.dialogues.attendMessage(Dialogues::Reponse::OK)
        .texte(QStringLiteral("Vous n'avez pas fixé la hauteur du saut de ligne !"))
        .icone(Dialogues::Icone::Exclamation);
    // Called directly, so no focus change is needed. False means the entry was refused and the
    // previous height, 4, still holds.
    EXPECT_FALSE(e.f->TxtSLP_LostFocus());
    EXPECT_FLOAT_EQ(e.programme.Marges.HauteurSaut, 4);
    e.f->TxtSLP->setText(QStringLiteral("3.5"));
    EXPECT_TRUE(e.f->TxtSLP_LostFocus());
    EXPECT_FLOAT_EQ(e.programme.Marges.HauteurSaut, 3.5f);
    EXPECT_EQ(e.programme.TexteSautPersonnalise, QStringLiteral("3,5"));
}

TEST(FrmConfOrdo, LApercuEspaceLesPrescriptionsDeLaHauteurPersonnalisee)
{
    // Where the preview's pen ends: three gaps of 4 mm lower it by 12 mm
    // against three gaps of 0 mm.
    const auto fin = [](float hauteur) {
        Editeur e;
        e.programme.Options.SautsEntrePrescriptions = 3;
        e.programme.Options.SautPersonnalise = 1;
        e.programme.Marges.HauteurSaut = hauteur;
        e.charge();
        e.f->PctMePMontre();
        return e.f->PctMeP->cible().CurrentY();
    };
    // Subtracting the two runs cancels the rest of the page: 3 gaps × (4 − 0) mm = 12 mm. The
    // tolerance absorbs floating-point error.
    EXPECT_NEAR(fin(4) - fin(0), 12, 0.01);
}

TEST(FrmConfOrdo, LaCaseDeFermetureEstRefusee)
{
    Editeur e;
    e.charge();
    e.active();
    EXPECT_TRUE(e.f->ConfOrdoActive());
    // The close is refused, so the window stays in the registry, yet ConfOrdoActive() turns false.
    e.f->close();
    EXPECT_TRUE(e.programme.registre().estChargee<FrmConfOrdo>());
    EXPECT_FALSE(e.f->ConfOrdoActive());
}

} // namespace

namespace {

// For a look at the window on a screen: run with --gtest_also_run_disabled_tests.
TEST(FrmConfOrdo, DISABLED_MontreLaFenetre)
{
    Editeur e;
    e.ecritPolices({{0, QStringLiteral("Arial"), 11.0, true, false, false},
                    {1, QStringLiteral("Arial"), 9.0, false, true, false}});
    e.programme.Options.SautTitrePosologie = 1;
    e.charge();
    e.f->show();
    // Keeps the event loop running for eight seconds so the window paints and answers the mouse.
    // Nothing is asserted about its look.
    QTest::qWait(8000);
}

} // namespace
