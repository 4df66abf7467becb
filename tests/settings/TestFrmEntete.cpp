/*
 * The tests drive the ordonnance header editor through its real widgets and click handlers, over
 * an `Entete` table filled beforehand. An `Editeur` holds the program, the database and the
 * scripted dialogs. A typical test writes rows with `ecrit`, calls `charge` to open the editor on
 * them, types or clicks, then compares the shared state in `programme` and the rows read back by
 * `rangs`. Answers to message, colour and font boxes have to be queued on `dialogues` before the
 * click that opens them. The header has 24 rows, numbered 0 to 23, where 22 is the footer and 23
 * the signature name.
 */
#include "app/Branchements.h"
#include "app/Programme.h"
#include "platform/Imprimantes.h"
#include "platform/controles/EtiquetteQV.h"
#include "prescription/FrmOrdo.h"
#include "settings/FrmEntete.h"
#include "tests/render/FixtureEntete.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The header editor of doctor "DR A", loaded over the rows the test wrote.
struct Editeur : FixtureEntete
{
    // Null until `charge` has run, so a test must load before it touches a box.
    FrmEntete* f = nullptr;
    // Counts the calls to the `OuvreOptions` hook, which `charge` replaces so that leaving the
    // editor opens no real options window.
    int optionsOuvertes = 0;

    Editeur() { brancheFenetres(programme); }
    // Can be called again on the same program to load other rows; `f` is then looked up afresh in
    // the registry. The hook captures `this`, so an `Editeur` must not be copied or moved after
    // loading.
    FrmEntete* charge()
    {
        programme.OuvreOptions = [this](int) { ++optionsOuvertes; };
        programme.RechargeEntete();
        f = programme.registre().existante<FrmEntete>();
        return f;
    }
    // The stored rows: number and text, in stored order.
    QList<QPair<int, QString>> rangs()
    {
        QList<QPair<int, QString>> r;
        BaseDonnees& b = programme.BaseOrdo;
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot be used in a
        // function that returns one. The call also leaves `BaseOrdo` bound to `Entete`, so a test
        // that wants another table must bind it afterwards.
        EXPECT_TRUE(b.lieTable(QStringLiteral("Entete")));
        for (b.premier(); !b.finDesLignes(); b.suivant())
            r.append({b.champ(0).toInt(), b.champ(1).toString()});
        return r;
    }
    // Only for saves that should succeed: the confirmation is queued first, then the save runs.
    // Tests of a refused or failed save queue their own message and call the click handler
    // directly.
    bool enregistre()
    {
        dialogues.attendMessage(Dialogues::Reponse::OK).texte(QStringLiteral("En-tête enregistrée !"));
        return f->CmdEnregistrer_Click();
    }
};

TEST(FrmEntete, UneTableVideMontreLesTextesDeDessinQueLEnregistrementEcritDansLOrdre)
{
    Editeur e;
    ASSERT_TRUE(e.ecrit({}));
    e.charge();
    EXPECT_EQ(e.f->texteRang(5), QStringLiteral("Tel"));
    EXPECT_EQ(e.f->texteRang(4), QString());
    EXPECT_EQ(e.f->TxtBas->toPlainText(),
              QStringLiteral("Membre d'une association agréée. Règlement des honoraires par chèque accepté.\n"));
    ASSERT_TRUE(e.enregistre());
    const auto rangs = e.rangs();
    // Fatal if wrong, since the loop below indexes 24 entries.
    ASSERT_EQ(rangs.size(), 24);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(rangs[i].first, i);
        EXPECT_EQ(rangs[i].second, FrmEntete::texteDessin(i)) << "rang " << i;
    }
    // The footer keeps its CR LF; the ink row is added.
    EXPECT_TRUE(rangs[22].second.endsWith(QStringLiteral("accepté.\r\n")));
    ASSERT_TRUE(e.programme.BaseOrdo.lieTable(QStringLiteral("CouleurPET")));
    EXPECT_EQ(e.programme.BaseOrdo.nombre(), 1);
}

// Covers a full round trip. Two extra rows, numbered 40 and -1, lie just outside what 0 to 23
// allows; they must reach no box and be gone from the table after a save, which leaves exactly 24
// rows.
TEST(FrmEntete, LeChargementRendLesRangsEtIgnoreLesNumerosHorsLimites)
{
    Editeur e;
    QList<RangEntete> rangs = FixtureEntete::rangsLibres();
    rangs[3].texte = QStringLiteral("12 rue des Lilas");
    rangs[3].police = QStringLiteral("Police Absente Du Poste");
    rangs[3].taille = 14;
    rangs[3].gras = true;
    rangs[3].retrait = 7;
    // The blanks around the name are there to show that `NomSignature` is trimmed on loading.
    rangs[23].texte = QStringLiteral("  Dr Alice MARTIN  ");
    const QString long500(500, QLatin1Char('x'));
    rangs[10].texte = long500;
    RangEntete horsLimites;
    horsLimites.numero = 40;
    horsLimites.texte = QStringLiteral("intrus");
    rangs.append(horsLimites);
    horsLimites.numero = -1;
    rangs.append(horsLimites);
    ASSERT_TRUE(e.ecrit(rangs));
    e.charge();

    EXPECT_EQ(e.f->texteRang(3), QStringLiteral("12 rue des Lilas"));
    // QFont reports the family it was asked for, not the substitute used for drawing, so the
    // missing font's name can survive to the next save.
    EXPECT_EQ(e.f->boiteRang(3)->font().family(), QStringLiteral("Police Absente Du Poste"));
    EXPECT_TRUE(e.f->boiteRang(3)->font().bold());
    EXPECT_EQ(e.programme.Retraits[3], 7);
    EXPECT_EQ(e.programme.NomSignature, QStringLiteral("Dr Alice MARTIN"));
    for (int i = 0; i < 24; ++i)
        EXPECT_NE(e.f->texteRang(i), QStringLiteral("intrus"));

    // Saved back whole: the long text, the font the machine lacks, the indent.
    ASSERT_TRUE(e.enregistre());
    ASSERT_EQ(e.rangs().size(), 24);
    EXPECT_EQ(e.rangs()[10].second, long500);
    BaseDonnees& b = e.programme.BaseOrdo;
    // `rangs()` has walked the table to its end, so the cursor goes back to the first row and
    // moves three steps, to row 3. Column 2 holds the font name and column 7 the indent.
    b.lieTable(QStringLiteral("Entete"));
    b.premier();
    for (int i = 0; i < 3; ++i)
        b.suivant();
    EXPECT_EQ(b.champ(2).toString(), QStringLiteral("Police Absente Du Poste"));
    EXPECT_EQ(b.champ(7).toInt(), 7);
}

// `NomSignature` and `Retraits` live in the program and outlast a load, so the second load has to
// reset them itself. Row 23 then shows its placeholder text, but that placeholder must not become
// the signature.
TEST(FrmEntete, UnMedecinSansRangsNeGardePasLaSignatureNiLesRetraitsDuPrecedent)
{
    Editeur e;
    QList<RangEntete> rangs = FixtureEntete::rangsLibres();
    rangs[23].texte = QStringLiteral("Dr Alice MARTIN");
    rangs[1].retrait = 5;
    ASSERT_TRUE(e.ecrit(rangs));
    e.charge();
    ASSERT_EQ(e.programme.NomSignature, QStringLiteral("Dr Alice MARTIN"));
    ASSERT_TRUE(e.ecrit({}));
    e.charge();
    EXPECT_EQ(e.programme.NomSignature, QString());
    EXPECT_EQ(e.programme.Retraits[1], 0);
    EXPECT_EQ(e.f->texteRang(23), QStringLiteral("Nom à afficher pour la signature électronique"));
}

// Where the doctor clicks in row 1 " Dupont" and what he types then.
struct CasRetrait
{
    const char* nom;
    // Caret position in the text: 0 is before the leading blank, 1 before the D, 2 after it.
    int positionClic;
    QList<Qt::Key> touches;
    int retraitAttendu;
    QString texteAttendu;
};

TEST(FrmEntete, LesTouchesDeRetrait)
{
    // A blank typed ahead of the first letter goes into the text and also raises the indent: three
    // at position 0 give four blanks and an indent of 3. After the D, blanks are plain text and
    // the indent stays 0. Backspace at 1 removes the only blank, and the second press finds
    // nothing and must not take the indent to -1. Delete at 0 leaves the blank alone, while at 2
    // it removes the u.
    const QList<CasRetrait> cas{
        {"trois blancs au début", 0, {Qt::Key_Space, Qt::Key_Space, Qt::Key_Space}, 3, QStringLiteral("    Dupont")},
        {"blancs après la première lettre", 2, {Qt::Key_Space, Qt::Key_Space}, 0, QStringLiteral(" D  upont")},
        {"retour arrière jamais sous zéro", 1, {Qt::Key_Backspace, Qt::Key_Backspace}, 0, QStringLiteral("Dupont")},
        {"suppression sans effet dans les blancs", 0, {Qt::Key_Delete, Qt::Key_Delete}, 0, QStringLiteral(" Dupont")},
        {"suppression libre dans le texte", 2, {Qt::Key_Delete}, 0, QStringLiteral(" Dpont")},
    };
    for (const CasRetrait& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh editor for each case, so that no indent carries over from the one before.
        Editeur e;
        QList<RangEntete> rangs = FixtureEntete::rangsLibres();
        rangs[1].texte = QStringLiteral(" Dupont");
        ASSERT_TRUE(e.ecrit(rangs));
        e.charge();
        e.f->show();
        e.f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(e.f));
        QLineEdit* boite = e.f->Txt[1];
        // The point of the box whose click puts the caret at the position.
        QPoint point(0, boite->height() / 2);
        // Steps one pixel at a time, so the test does not depend on font or margin widths. If no
        // pixel matches, the walk stops at the right edge and the caret check after the click
        // reports it.
        while (point.x() < boite->width() && boite->cursorPositionAt(point) != c.positionClic)
            point.rx() += 1;
        QTest::mouseClick(boite, Qt::LeftButton, {}, point);
        ASSERT_EQ(boite->cursorPosition(), c.positionClic);
        for (Qt::Key k : c.touches)
            QTest::keyClick(boite, k);
        EXPECT_EQ(e.programme.Retraits[1], c.retraitAttendu);
        EXPECT_EQ(boite->text(), c.texteAttendu);
        EXPECT_EQ(e.f->rangCourant(), 1);
    }
}

TEST(FrmEntete, LesMargesSaisies)
{
    struct Cas
    {
        QString saisie;
        // Empty when the save must refuse the text.
        std::optional<float> lue;
    };
    // An emptied box counts as 0; only a text that is not a length is refused.
    const QList<Cas> cas{{QStringLiteral("2,5"), 2.5f}, {QStringLiteral("2.5"), 2.5f}, {QStringLiteral(" 12 "), 12.f},
                         {QString(), 0.f},              {QStringLiteral("   "), 0.f},  {QStringLiteral("abc"), {}},
                         {QStringLiteral("-5"), {}},    {QStringLiteral("1e9"), {}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.saisie.toStdString());
        Editeur e;
        ASSERT_TRUE(e.ecrit({}));
        // Set before loading, because the load fills the box from it; 7 also differs from every
        // value typed below.
        e.programme.Marges.MargeBasse = 7;
        e.charge();
        ASSERT_EQ(e.f->TxtMB->text(), QStringLiteral("7"));
        e.f->TxtMB->setFocus();
        // Clears and types by keystrokes, as a user would. The check that follows shows that the
        // box accepts even "abc": the refusal comes at the save, not while typing.
        QTest::keyClick(e.f->TxtMB, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e.f->TxtMB, Qt::Key_Delete);
        QTest::keyClicks(e.f->TxtMB, c.saisie);
        ASSERT_EQ(e.f->TxtMB->text(), c.saisie);
        if (c.lue) {
            ASSERT_TRUE(e.enregistre());
            EXPECT_FLOAT_EQ(e.programme.Marges.MargeBasse, *c.lue);
            // Read back from the doctor's settings file, to show that the margin was written there
            // and not just changed in memory.
            Marges relues;
            ASSERT_TRUE(Reglages::lit(relues, e.programme.Chemins.RepMedecin + QStringLiteral("/Marges.cfg")));
            EXPECT_FLOAT_EQ(relues.MargeBasse, *c.lue);
        } else {
            const float avant = e.programme.Marges.MargeBasse;
            e.dialogues.attendMessage(Dialogues::Reponse::OK)
                .texte(QStringLiteral("Valeur numérique attendue."))
                .icone(Dialogues::Icone::Critique);
            EXPECT_FALSE(e.f->CmdEnregistrer_Click());
            EXPECT_EQ(e.programme.Marges.MargeBasse, avant);
            // The table started empty, so a single row written before the refusal would show here.
            EXPECT_TRUE(e.rangs().isEmpty()) << "rien n'est écrit";
        }
    }
}

// A save is all or nothing. The database is made to fail part way, and the table must then still
// hold its 24 old rows, with the old text in row 0 and not the one just typed.
TEST(FrmEntete, UnEnregistrementInterrompuLaisseLaTableEntiere)
{
    Editeur e;
    QList<RangEntete> rangs = FixtureEntete::rangsLibres();
    rangs[0].texte = QStringLiteral("Cabinet médical");
    ASSERT_TRUE(e.ecrit(rangs));
    e.charge();
    e.f->setTexteRang(0, QStringLiteral("Nouveau cabinet"));
    e.programme.BaseOrdo.echoueApres(30);
    e.dialogues.attendMessage(Dialogues::Reponse::OK).texteContient(QStringLiteral("non enregistrée"));
    EXPECT_FALSE(e.f->CmdEnregistrer_Click());
    // Disarmed before `rangs()`, which goes through the same database.
    e.programme.BaseOrdo.echoueApres(-1);
    const auto apres = e.rangs();
    ASSERT_EQ(apres.size(), 24);
    EXPECT_EQ(apres[0].second, QStringLiteral("Cabinet médical"));
}

TEST(FrmEntete, CouleurEtPolice)
{
    Editeur e;
    ASSERT_TRUE(e.ecrit(FixtureEntete::rangsLibres()));
    e.charge();
    // Choosing a colour first shows a notice, then the colour box, so one answer is queued for
    // each.
    e.dialogues.attendMessage(Dialogues::Reponse::OK).texteContient(QStringLiteral("Seule la couleur du texte"));
    e.dialogues.attendCouleur(0x0000FF);
    e.f->CmdCouleur_Click();
    EXPECT_EQ(e.programme.CouleurEntete, 0x0000FF);
    // Cancelled: the colour stays.
    e.dialogues.attendMessage(Dialogues::Reponse::OK);
    e.dialogues.attendCouleur(std::nullopt);
    e.f->CmdCouleur_Click();
    EXPECT_EQ(e.programme.CouleurEntete, 0x0000FF);

    e.f->show();
    e.f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e.f));
    // The font button acts on the row that has the focus, here 12. The events are run so that the
    // focus change is handled before the click.
    e.f->Txt[12]->setFocus();
    QApplication::processEvents();
    e.dialogues.attendPolice(Dialogues::Police{QStringLiteral("Times"), 16, true, false, true});
    e.f->CmdPolice_Click();
    ASSERT_EQ(e.dialogues.effetsProposes().size(), 1u);
    // The font box is opened without offering effects, yet the underline in the answer must still
    // reach the row.
    EXPECT_FALSE(e.dialogues.effetsProposes()[0]);
    EXPECT_EQ(e.f->boiteRang(12)->font().family(), QStringLiteral("Times"));
    EXPECT_TRUE(e.f->boiteRang(12)->font().underline());
    ASSERT_TRUE(e.enregistre());
    ASSERT_TRUE(e.programme.BaseOrdo.lieTable(QStringLiteral("CouleurPET")));
    EXPECT_EQ(e.programme.BaseOrdo.champ(0).toInt(), 0x0000FF);
}

// Closing by the window's own box must leave the editor loaded; only the quit button unloads it
// and calls the options hook. After that click `f` must no longer be used.
TEST(FrmEntete, LaCaseDeFermetureEstRefuseeEtRetourRamoneLesOptions)
{
    Editeur e;
    ASSERT_TRUE(e.ecrit({}));
    e.charge();
    e.f->show();
    e.f->close();
    EXPECT_TRUE(e.programme.registre().estChargee<FrmEntete>());
    e.f->CmdQuitter_Click();
    QApplication::processEvents();
    EXPECT_EQ(e.optionsOuvertes, 1);
    EXPECT_FALSE(e.programme.registre().estChargee<FrmEntete>());
}

TEST(FrmEntete, ImpressionTestRelueDuPdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext absent";
    Editeur e;
    QList<RangEntete> rangs = FixtureEntete::rangsLibres();
    rangs[0].texte = QStringLiteral("Docteur Alice MARTIN");
    rangs[22].texte = QStringLiteral("Membre d'une association agréée.");
    ASSERT_TRUE(e.ecrit(rangs));
    e.charge();
    // The header's test print goes through the printers held by the prescription window, so the
    // PDF printer and its file are chosen there before the click.
    FrmOrdo* ordo = e.programme.fenetre<FrmOrdo>();
    const QString pdf = e.dossier.fichier(QStringLiteral("essai.pdf"));
    ASSERT_TRUE(ordo->imprimantes().choisit(Imprimantes::NomPdf));
    ordo->imprimantes().setFichierPdf(pdf);
    e.f->CmdImpression_Click();
    ASSERT_EQ(ordo->imprimantes().dernierPdf(), pdf);
    QProcess lecture;
    // `-layout` keeps the text in its place on the page, so line order can stand for position; the
    // final `-` sends the result to standard output.
    lecture.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(lecture.waitForFinished(20000));
    const QString texte = QString::fromUtf8(lecture.readAllStandardOutput());
    EXPECT_TRUE(texte.contains(QStringLiteral("Docteur Alice MARTIN"))) << texte.toStdString();
    const QStringList lignes = texte.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lignes.isEmpty());
    // The footer ends the page, below everything else.
    QString derniere;
    // pdftotext ends a page with a form feed, which can be left as a last piece after the split.
    // Such pieces and blank lines are passed over, so `derniere` ends as the last line of real
    // text.
    for (const QString& l : lignes)
        if (!l.trimmed().isEmpty() && !l.startsWith(QLatin1Char('\f')))
            derniere = l;
    EXPECT_TRUE(derniere.contains(QStringLiteral("association agréée"))) << texte.toStdString();
}

} // namespace

namespace {

// For a look at the window on a screen: run with --gtest_also_run_disabled_tests.
// The title comes from the label library with its stored settings: two
// centred lines in blue on a light grey face, in its 2175 x 615 twips.
TEST(FrmEntete, LeTitreEstLEtiquetteEnReliefDeLaBibliotheque)
{
    Editeur e;
    ASSERT_NE(e.charge(), nullptr);
    EtiquetteQV* titre = e.f->Etiquette_QV1;
    ASSERT_NE(titre, nullptr);
    QObject* cadre = titre->surface()->findChild<QObject*>(QStringLiteral("Shp"));
    ASSERT_NE(cadre, nullptr) << "the library's label, not the built-in one";
    // At 15 twips to the pixel, 2175 / 15 = 145 and 615 / 15 = 41.
    EXPECT_EQ(titre->size(), QSize(145, 41));
    e.f->show();
    QApplication::processEvents();
    EXPECT_EQ(titre->Caption(), QStringLiteral("En-tête\nORDONNANCE"));
    EXPECT_EQ(titre->ForeColor(), CouleurControle::rgb(48, 126, 173));
    EXPECT_TRUE(titre->FontBold());
    EXPECT_EQ(titre->FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(cadre->property("FillColor").toUInt(), CouleurControle::rgb(222, 222, 222));
    // The frame is measured in twips, 35 less than the label each way: 2175 - 35 = 2140 and 615 -
    // 35 = 580.
    EXPECT_EQ(cadre->property("Width").toDouble(), 2140);
    EXPECT_EQ(cadre->property("Height").toDouble(), 580);
    EXPECT_TRUE(cadre->property("Visible").toBool());
}

// The `DISABLED_` prefix keeps this out of normal runs. It checks only that the rows were written,
// then keeps the window up and responsive for eight seconds.
TEST(FrmEntete, DISABLED_MontreLaFenetre)
{
    Editeur e;
    QList<RangEntete> rangs = FixtureEntete::rangsLibres();
    rangs[0].texte = QStringLiteral("Docteur Alice MARTIN");
    rangs[0].taille = 14;
    rangs[0].gras = true;
    rangs[1].texte = QStringLiteral("Médecine générale");
    rangs[2].texte = QStringLiteral("12 rue des Lilas");
    rangs[3].texte = QStringLiteral("75011 PARIS");
    rangs[5].texte = QStringLiteral("Tel");
    rangs[6].texte = QStringLiteral("01 23 45 67 89");
    rangs[10].texte = QStringLiteral("Diplômée de la faculté de Paris");
    rangs[22].texte = QStringLiteral("Membre d'une association agréée.");
    rangs[23].texte = QStringLiteral("Dr Alice MARTIN");
    ASSERT_TRUE(e.ecrit(rangs));
    e.charge();
    e.f->show();
    QTest::qWait(8000);
}

} // namespace
