/*
 * Exercises the button and label controls inside a real Qt window: a host creates them, the tests
 * drive them through setters, numbered properties or simulated mouse events, and the results are
 * read back both from the control and from the Qt widget it wraps. Property bags carry stored
 * settings into a control at its creation, and sauvegarde fills one from a button's current state.
 * The registration file decides whether the host tries an outside library before its built-in
 * form, so a test writes the registration before it asks for the instance. The tests of the bag,
 * of the file and of the host's lookup need no window.
 */
#include "platform/controles/BoutonQV.h"
#include "platform/controles/EtiquetteQV.h"
#include "platform/controles/HoteControles.h"
#include "tests/support/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A shown window holding controls made by a host whose registration file
// lives in a private folder (none registered unless a test writes it).
class Controles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Window and host are new for each test, so a control or a registration left by one cannot
        // reach the next. The host receives a path alone: inscrit is what creates the file there.
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(400, 300);
        hote = std::make_unique<HoteControles>(dossier.fichier(QStringLiteral("Controles.reg")));
    }

    // The bag is passed on as it is: null for a button without stored settings, the address of a
    // bag, even an empty one, for a button that reads them. The window is the parent and owns the
    // result.
    BoutonQV* bouton(const QString& nom = QStringLiteral("CmdImprime"), const SacProprietes* sac = nullptr)
    {
        BoutonQV* b = hote->creeBouton(fenetre.get(), nom, sac);
        // A null result goes back untouched, so that the caller's ASSERT_NE reports the failed
        // creation. The window is shown after the creation because Qt shows, along with a window,
        // the children it already has.
        if (b) {
            b->setGeometry(10, 10, 120, 40);
            fenetre->show();
        }
        return b;
    }

    // The label starts at y 60, below the button's 10 to 50, so a test can hold both without one
    // covering the other.
    EtiquetteQV* etiquette(const SacProprietes* sac = nullptr)
    {
        EtiquetteQV* e = hote->creeEtiquette(fenetre.get(), QStringLiteral("LblDup"), sac);
        if (e) {
            e->setGeometry(10, 60, 160, 40);
            fenetre->show();
        }
        return e;
    }

    // ASSERT_EQ returns from this function only: a failed write is reported, and the calling test
    // goes on to its own checks. One class id serves for all registrations made here, since the
    // callers look at the library and not at the id.
    void inscrit(const QString& progId, const QString& bibliotheque)
    {
        ASSERT_EQ(FichierControles::ecrit(
                      hote->fichierEnregistrement(),
                      {progId, QStringLiteral("{00000000-0000-0000-0000-000000000001}"), bibliotheque}),
                  StatutControle::Ok);
    }

    // Members are destroyed in reverse order: the host first, then the window with its controls,
    // then the folder. Controls must therefore bear outliving the host that made them.
    DossierTemporaire dossier;
    std::unique_ptr<QWidget> fenetre;
    std::unique_ptr<HoteControles> hote;
};

// Asks the inner widget, so a colour that the property remembers but never passes down is caught.
// The Active group is named outright, which keeps the answer from depending on whether the window
// has the focus.
QColor couleurSurface(ControleQV* c, QPalette::ColorRole role)
{
    return c->surface()->palette().color(QPalette::Active, role);
}

} // namespace

TEST_F(Controles, LeConteneurPorteLeNomLaGeometrieLaVisibiliteEtLeFocus)
{
    BoutonQV* b = bouton();
    ASSERT_NE(b, nullptr);
    // findChild goes by object name, so this shows both that the container took the name and that
    // it is a child of the window.
    EXPECT_EQ(fenetre->findChild<QWidget*>(QStringLiteral("CmdImprime")), b);

    b->setGeometry(30, 40, 90, 25);
    // The surface is placed in the container's own coordinates: a container at (30, 40) of 90 by
    // 25 has its surface at (0, 0), with the same size.
    EXPECT_EQ(b->surface()->geometry(), QRect(0, 0, 90, 25));

    b->hide();
    EXPECT_FALSE(b->surface()->isVisible());
    b->show();
    EXPECT_TRUE(b->surface()->isVisible());

    // Qt gives the focus only within the active window, and activation arrives through the event
    // loop, hence the wait before setFocus. The focus is set on the container and looked for on
    // the surface, which must receive it.
    QApplication::setActiveWindow(fenetre.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
    b->setFocus();
    EXPECT_TRUE(b->surface()->hasFocus());
}

TEST_F(Controles, LegendeDuBoutonEtDeLEtiquetteSelonLEtoile)
{
    BoutonQV* b = bouton();
    EtiquetteQV* e = etiquette();
    ASSERT_TRUE(b && e);
    struct Cas
    {
        QString donnee, bouton, etiquette;
    };
    // The button keeps two parts at most; the label breaks at every star.
    const Cas cas[] = {
        {"Imprimer", "Imprimer", "Imprimer"},
        {"Ajouter*ALD", "Ajouter\nALD", "Ajouter\nALD"},
        {"En-tête*ORDONNANCE*fin", "En-tête\nORDONNANCE", "En-tête\nORDONNANCE\nfin"},
        {"*", "\n", "\n"},
        {"Fin*", "Fin\n", "Fin\n"},
        {"déjà\nen deux", "déjà\nen deux", "déjà\nen deux"},
        {"", "", ""},
    };
    // In the third row the button drops "fin" while the label shows three lines. A lone star still
    // gives a line break, so empty parts are kept, and a text that already holds a break passes
    // unchanged. The same two controls serve all rows, so each caption must fully replace the one
    // before.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.donnee.toStdString());
        ASSERT_TRUE(b->setCaption(c.donnee));
        ASSERT_TRUE(e->setCaption(c.donnee));
        // The getter returns the text as shown, with its line breaks, and not the starred text
        // that was assigned.
        EXPECT_EQ(b->Caption(), c.bouton);
        EXPECT_EQ(e->Caption(), c.etiquette);
    }
}

TEST_F(Controles, UnClicDonneUnClickEtUnDoubleClicUnSeul)
{
    BoutonQV* b = bouton();
    ASSERT_NE(b, nullptr);
    QSignalSpy clicks(b, &BoutonQV::Click);

    // Three separate clicks give three signals: the rule that merges a double-click must not
    // swallow plain clicks that follow one another.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 3);

    // The two ways a double-click reaches a widget: the second press replaced
    // by the double-click, or followed by it.
    const std::function<void()> sequences[] = {
        [b] {
            // The first press and release give the one Click expected. The double-click event and
            // the release that closes it must add nothing.
            QTest::mouseClick(b, Qt::LeftButton);
            QTest::mouseDClick(b, Qt::LeftButton);
            QTest::mouseRelease(b, Qt::LeftButton);
        },
        [b] {
            // Here the second press arrives in full before the double-click event. The sequence
            // holds two presses and two releases for a single Click, so neither can be counted one
            // for one.
            QTest::mouseClick(b, Qt::LeftButton);
            QTest::mousePress(b, Qt::LeftButton);
            QTest::mouseDClick(b, Qt::LeftButton);
            QTest::mouseRelease(b, Qt::LeftButton);
        },
    };
    // The spy is cleared for each sequence: the count reads 1 after the double-click and 2 after
    // the next click. That last click catches a state kept to ignore the second release and still
    // set once the double-click is over.
    for (const auto& doubleClic : sequences) {
        clicks.clear();
        doubleClic();
        EXPECT_EQ(clicks.count(), 1);
        // And the next single click still counts.
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(clicks.count(), 2);
    }
}

TEST_F(Controles, UnBoutonDesactiveNeDonnePasDeClick)
{
    BoutonQV* b = bouton();
    ASSERT_NE(b, nullptr);
    QSignalSpy clicks(b, &BoutonQV::Click);

    ASSERT_TRUE(b->setEnabled(false));
    EXPECT_FALSE(b->Enabled());
    // The property alone is not enough: the container must be disabled for Qt too.
    EXPECT_FALSE(fenetre->findChild<QWidget*>(QStringLiteral("CmdImprime"))->isEnabled());
    // Both layers must stay silent, so one click goes to the container and the other straight to
    // the inner widget.
    QTest::mouseClick(b, Qt::LeftButton);
    QTest::mouseClick(b->surface(), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);

    ASSERT_TRUE(b->setEnabled(true));
    EXPECT_TRUE(b->Enabled());
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(Controles, EnabledNonNulCompteCommeVrai)
{
    BoutonQV* b = bouton();
    ASSERT_NE(b, nullptr);
    QSignalSpy clicks(b, &BoutonQV::Click);
    struct Cas
    {
        // A QVariant keeps each row's own type, so that int, qint16, bool and double reach
        // ecritPropriete as such.
        QVariant valeur;
        bool actif;
    };
    const Cas cas[] = {{-1, true},
                       {1, true},
                       {7, true},
                       {QVariant(qint16(-1)), true},
                       {QVariant(true), true},
                       {0, false},
                       {QVariant(false), false},
                       {0.0, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur.toString().toStdString());
        // The opposite state is written first, so that each row has something to change: before 7
        // the button is disabled, and it must come back enabled. Otherwise a write that did
        // nothing would pass whenever the previous row had left the same state.
        ASSERT_EQ(b->ecritPropriete(IdBouton::Enabled, ValeurControle::booleen(!c.actif)),
                  StatutControle::Ok);
        ASSERT_EQ(b->ecritPropriete(IdBouton::Enabled, c.valeur), StatutControle::Ok);
        QVariant lu;
        ASSERT_EQ(b->litPropriete(IdBouton::Enabled, lu), StatutControle::Ok);
        // The number written is not kept: 1, 7 and -1 all read back as Vrai.
        EXPECT_EQ(lu.toInt(), c.actif ? ValeurControle::Vrai : ValeurControle::Faux);
        clicks.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(clicks.count(), c.actif ? 1 : 0);
    }
    // Not a Boolean at all: refused, the state stays.
    EXPECT_EQ(b->ecritPropriete(IdBouton::Enabled, QStringLiteral("oui")), StatutControle::TypeIncorrect);
    // The last row, 0.0, left the button disabled, so this is the state that the refused text must
    // not have changed.
    EXPECT_FALSE(b->Enabled());
}

TEST_F(Controles, CouleursDuBoutonAllerRetourEtPalette)
{
    BoutonQV* b = bouton();
    ASSERT_NE(b, nullptr);
    // The expected system colours come from the application's palette, since they vary with the
    // style and the desktop.
    const QPalette app = QApplication::palette();
    struct Cas
    {
        // Selects the property and the palette role to look at: BackColor with Button when true,
        // ForeColor with ButtonText when false.
        bool fond;
        quint32 valeur;
        QColor attendue;
    };
    // A plain colour holds red in its low byte and blue in its third: 0x000000C0 is red 192,
    // 0x00800000 is blue 128.
    const Cas cas[] = {
        {true, CouleurControle::rgb(237, 244, 252), QColor(237, 244, 252)},
        {false, 0x000000C0, QColor(192, 0, 0)},
        {false, 0x00800000, QColor(0, 0, 128)},
        {true, CouleurControle::FaceBouton, app.color(QPalette::Active, QPalette::Button)},
        {false, CouleurControle::TexteBouton, app.color(QPalette::Active, QPalette::ButtonText)},
        {false, CouleurControle::TexteFenetre, app.color(QPalette::Active, QPalette::WindowText)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        if (c.fond) {
            ASSERT_TRUE(b->setBackColor(c.valeur));
            // The getter returns the number as written, so a system colour stays one and is not
            // turned into the red, green and blue it shows as.
            EXPECT_EQ(b->BackColor(), c.valeur);
            EXPECT_EQ(couleurSurface(b, QPalette::Button), c.attendue);
        } else {
            ASSERT_TRUE(b->setForeColor(c.valeur));
            EXPECT_EQ(b->ForeColor(), c.valeur);
            EXPECT_EQ(couleurSurface(b, QPalette::ButtonText), c.attendue);
        }
    }
    // A high byte that is no system colour, or a system colour we cannot
    // show: refused, nothing changes.
    ASSERT_TRUE(b->setBackColor(0x00102030));
    // The colour set just before, 0x00102030, reads as red 0x30, green 0x20, blue 0x10. It must
    // survive each refusal both in the property and in the palette.
    for (quint32 refusee : {0x01102030u, 0x80000099u}) {
        EXPECT_FALSE(b->setBackColor(refusee));
        EXPECT_EQ(b->BackColor(), 0x00102030u);
        EXPECT_EQ(couleurSurface(b, QPalette::Button), QColor(0x30, 0x20, 0x10));
    }
}

TEST_F(Controles, UneAffectationReussieAvertitLeSiteUneRefuseeNon)
{
    BoutonQV* b = bouton();
    ASSERT_NE(b, nullptr);
    // Created after the button, the spy sees only the assignments below.
    QSignalSpy avis(b, &ControleQV::proprieteModifiee);
    ASSERT_TRUE(b->setCaption(QStringLiteral("Ajouter")));
    ASSERT_TRUE(b->setBackColor(CouleurControle::rgb(1, 2, 3)));
    EXPECT_FALSE(b->setForeColor(0x7F000000));
    // A member that cannot be written this way has a status of its own, distinct from a value of
    // the wrong type, and it emits nothing either.
    EXPECT_EQ(b->ecritPropriete(IdBouton::Style, 1), StatutControle::MembreInconnu);
    // This has to be an ASSERT: the reads below would run past the end of a shorter list.
    ASSERT_EQ(avis.count(), 2);
    EXPECT_EQ(avis.at(0).at(0).toString(), QStringLiteral("Caption"));
    EXPECT_EQ(avis.at(1).at(0).toString(), QStringLiteral("BackColor"));
}

TEST_F(Controles, ProprietesDExecutionDeLEtiquette)
{
    EtiquetteQV* e = etiquette();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->setForeColor(CouleurControle::rgb(48, 126, 173)));
    EXPECT_EQ(e->ForeColor(), CouleurControle::rgb(48, 126, 173));
    // The label's text colour sits in the WindowText role, where the button uses ButtonText.
    EXPECT_EQ(couleurSurface(e, QPalette::WindowText), QColor(48, 126, 173));

    ASSERT_TRUE(e->setFontName(QStringLiteral("Times New Roman")));
    // 9.75 is exact in binary, so the float property and the double given by pointSizeF can be
    // compared. A size such as 9.7 would differ once widened from float to double.
    ASSERT_TRUE(e->setFontSize(9.75f));
    ASSERT_TRUE(e->setFontBold(true));
    ASSERT_TRUE(e->setFontItalic(true));
    EXPECT_EQ(e->FontName(), QStringLiteral("Times New Roman"));
    EXPECT_FLOAT_EQ(e->FontSize(), 9.75f);
    EXPECT_TRUE(e->FontBold());
    EXPECT_TRUE(e->FontItalic());
    // Read after the four setters, the font shows that each one kept what the others had set.
    // family() gives the name asked for, not the font found, so the test holds on a machine
    // without Times New Roman.
    const QFont f = e->surface()->font();
    EXPECT_EQ(f.family(), QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 9.75);
    EXPECT_TRUE(f.bold() && f.italic());

    // A size the font cannot take leaves the font as it was.
    for (float refusee : {0.0f, -3.0f}) {
        EXPECT_FALSE(e->setFontSize(refusee));
        EXPECT_FLOAT_EQ(e->FontSize(), 9.75f);
    }
    ASSERT_TRUE(e->setFontBold(false));
    EXPECT_FALSE(e->surface()->font().bold());
}

TEST(SacProprietes, LaNiemeLectureDUneCleRendSaNiemeEntree)
{
    SacProprietes sac;
    // The two FillColor entries stay apart in the order they were added, and successive reads of
    // the key give 0x00DEDEDE, then FaceBouton.
    sac.ajoute(QStringLiteral("FillColor"), 0x00DEDEDE);
    sac.ajoute(QStringLiteral("Shape"), 5);
    sac.ajoute(QStringLiteral("FillColor"), CouleurControle::FaceBouton);

    EXPECT_EQ(sac.lit(QStringLiteral("FillColor"), 0).toUInt(), 0x00DEDEDEu);
    // The position is kept for each key: reading Shape here does not move FillColor on. Keys also
    // match whatever their case, since "shape" below finds this same entry.
    EXPECT_EQ(sac.lit(QStringLiteral("Shape"), 4).toInt(), 5);
    EXPECT_EQ(sac.lit(QStringLiteral("FillColor"), 0).toUInt(), CouleurControle::FaceBouton);
    // One stored entry feeds every read of its key; a key never stored reads
    // as the default.
    EXPECT_EQ(sac.lit(QStringLiteral("shape"), 4).toInt(), 5);
    EXPECT_EQ(sac.lit(QStringLiteral("Caption"), QStringLiteral("Etiquette")).toString(),
              QStringLiteral("Etiquette"));

    // Starting the reading over makes the next read of FillColor its first again: 0x00DEDEDE, and
    // not the FaceBouton just given.
    sac.recommenceLecture();
    EXPECT_EQ(sac.lit(QStringLiteral("FillColor"), 0).toUInt(), 0x00DEDEDEu);
}

TEST(SacProprietes, UneValeurEgaleASonDefautNEstPasEcrite)
{
    struct Cas
    {
        QVariant valeur, defaut;
        bool ecrite;
    };
    // Equality crosses types: 8 equals 8.0 and the text "8" equals the number 8. True counts as
    // -1, so it equals -1 but differs from 1. Texts compare with their case, so "Arial" is stored
    // when the default is "arial".
    const Cas cas[] = {
        {8, 8.0, false},
        {QVariant(8.25f), 8.0, true},
        {QVariant(true), -1, false},
        {1, QVariant(true), true},
        {QStringLiteral("8"), 8, false},
        {QStringLiteral("Arial"), QStringLiteral("arial"), true},
        {QStringLiteral(""), QString(), false},
        {CouleurControle::FaceBouton, CouleurControle::FaceBouton, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur.toString().toStdString() + " / " + c.defaut.toString().toStdString());
        // A bag for each row, since entries pile up and the count would include the earlier rows.
        SacProprietes sac;
        sac.ecrit(QStringLiteral("Cle"), c.valeur, c.defaut);
        EXPECT_EQ(sac.nombre(QStringLiteral("Cle")), c.ecrite ? 1 : 0);
    }
    SacProprietes sac;
    sac.ecrit(QStringLiteral("Shape"), 5, 4);
    sac.ecrit(QStringLiteral("Shape"), 5, 4);
    // Writing a key again adds an entry and does not replace the first, so a set saved with
    // duplicate keys can be reproduced.
    EXPECT_EQ(sac.nombre(QStringLiteral("Shape")), 2);
}

TEST_F(Controles, LesReglagesDUnBoutonSeSauventEtSeRelisent)
{
    BoutonQV* neuf = bouton(QStringLiteral("CmdNeuf"), nullptr);
    ASSERT_NE(neuf, nullptr);
    // The four settings all differ from what an empty bag gives, checked at the end, so a default
    // taken by mistake cannot pass for a value read back.
    ASSERT_TRUE(neuf->setCaption(QStringLiteral("Ajouter*ALD")));
    ASSERT_TRUE(neuf->setBackColor(CouleurControle::rgb(237, 244, 252)));
    ASSERT_TRUE(neuf->setForeColor(0x000000C0));
    ASSERT_TRUE(neuf->setEnabled(false));
    SacProprietes sac;
    ASSERT_EQ(neuf->sauvegarde(sac), StatutControle::Ok);
    // The caption is stored as shown.
    EXPECT_EQ(sac.lit(QStringLiteral("Caption"), QString()).toString(), QStringLiteral("Ajouter\nALD"));

    // Caption has already been read once from this bag by the check above, and the new button must
    // still find it.
    BoutonQV* relu = bouton(QStringLiteral("CmdRelu"), &sac);
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->Caption(), QStringLiteral("Ajouter\nALD"));
    EXPECT_EQ(relu->BackColor(), CouleurControle::rgb(237, 244, 252));
    EXPECT_EQ(relu->ForeColor(), 0x000000C0u);
    EXPECT_FALSE(relu->Enabled());

    // An empty stored set gives the defaults.
    const SacProprietes vide;
    // The address of an empty bag is not a null pointer: the button looks for its stored settings,
    // finds no key and takes the default of each.
    BoutonQV* defauts = bouton(QStringLiteral("CmdDefauts"), &vide);
    ASSERT_NE(defauts, nullptr);
    EXPECT_EQ(defauts->Caption(), QStringLiteral("Etiquette"));
    EXPECT_EQ(defauts->BackColor(), CouleurControle::FaceBouton);
    EXPECT_EQ(defauts->ForeColor(), CouleurControle::TexteBouton);
    EXPECT_TRUE(defauts->Enabled());
}

TEST_F(Controles, UneEtiquetteStockeeRetientLaPremiereEntreeDUneCle)
{
    SacProprietes sac;
    sac.ajoute(QStringLiteral("Caption"), QStringLiteral("En-tête\nORDONNANCE"));
    sac.ajoute(QStringLiteral("ForeColor"), 0x00AD7E30);
    sac.ajoute(QStringLiteral("ForeColor"), 0x00AD7E30);
    // FillColor is stored twice with different values. The surface must show (222, 222, 222), that
    // is 0xDE three times, so the first entry is the one used.
    sac.ajoute(QStringLiteral("FillColor"), 0x00DEDEDE);
    sac.ajoute(QStringLiteral("FillColor"), CouleurControle::FaceBouton);
    // -1 is a stored true. FontItalic has no entry here and must read as false.
    sac.ajoute(QStringLiteral("FontBold"), -1);
    sac.ajoute(QStringLiteral("FontName"), QStringLiteral("MS Sans Serif"));
    sac.ajoute(QStringLiteral("FontSize"), 9.75);
    EtiquetteQV* e = etiquette(&sac);
    ASSERT_NE(e, nullptr);
    // No library is registered in this test, and using the built-in label for that reason is not
    // an error.
    EXPECT_TRUE(hote->derniereErreur().isEmpty()) << hote->derniereErreur().toStdString();
    EXPECT_EQ(e->Caption(), QStringLiteral("En-tête\nORDONNANCE"));
    EXPECT_EQ(e->ForeColor(), 0x00AD7E30u);
    EXPECT_EQ(e->FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_FLOAT_EQ(e->FontSize(), 9.75f);
    EXPECT_TRUE(e->FontBold());
    EXPECT_FALSE(e->FontItalic());
    EXPECT_EQ(couleurSurface(e, QPalette::Window), QColor(222, 222, 222));
}

TEST(FichierControles, InscritCherchePuisRetireParProgId)
{
    DossierTemporaire dossier;
    const QString fichier = dossier.fichier(QStringLiteral("Controles.reg"));
    // A file that does not exist reads as an empty list, and the first ecrit creates it.
    EXPECT_TRUE(FichierControles::lis(fichier).isEmpty());

    ASSERT_EQ(FichierControles::ecrit(fichier, {"Tarvex.Bouton_QV_XP", "{B}", "libTarvex.so"}),
              StatutControle::Ok);
    ASSERT_EQ(FichierControles::ecrit(fichier, {"Lumaro.Etiquette_QV", "{E}", "/opt/libLumaro.so"}),
              StatutControle::Ok);
    // A second registration of a class replaces its line.
    ASSERT_EQ(FichierControles::ecrit(fichier, {"TARVEX.bouton_qv_xp", "{B2}", "libTarvex.so"}),
              StatutControle::Ok);
    // The replaced line keeps its place at the top and takes the new spelling: case is ignored to
    // find a class but kept as given when written. Tabs part the three fields and a line feed ends
    // each record.
    EXPECT_EQ(
        DossierTemporaire::lit(fichier),
        QByteArray("TARVEX.bouton_qv_xp\t{B2}\tlibTarvex.so\nLumaro.Etiquette_QV\t{E}\t/opt/libLumaro.so\n"));

    const auto bouton = FichierControles::cherche(fichier, QStringLiteral("Tarvex.Bouton_QV_XP"));
    ASSERT_TRUE(bouton.has_value());
    EXPECT_EQ(bouton->idClasse, QStringLiteral("{B2}"));
    // A relative library is resolved from the folder of the registration file, not from the
    // working folder of the process. An absolute one stays as it is.
    EXPECT_EQ(FichierControles::cheminAbsolu(fichier, bouton->bibliotheque), dossier.fichier("libTarvex.so"));
    EXPECT_EQ(FichierControles::cheminAbsolu(fichier, QStringLiteral("/opt/libLumaro.so")),
              QStringLiteral("/opt/libLumaro.so"));
    // The ProgId must match as a whole: its beginning alone finds nothing.
    EXPECT_FALSE(FichierControles::cherche(fichier, QStringLiteral("Tarvex")).has_value());

    // A field that would break the lines is refused and the file kept.
    const QByteArray avant = DossierTemporaire::lit(fichier);
    // A tab in the ProgId would shift the fields, and the line feed in the second record would
    // slip in a registration for B. Comparing the bytes afterwards shows that the file was not
    // rewritten in part.
    for (const EnregistrementControle& mauvais :
         {EnregistrementControle{"A\tB", "{X}", "x.so"},
          EnregistrementControle{"A", "{X}", "x.so\nB\t{Y}\ty.so"}, EnregistrementControle{"A", "", "x.so"}})
        EXPECT_EQ(FichierControles::ecrit(fichier, mauvais), StatutControle::ValeurRefusee);
    EXPECT_EQ(DossierTemporaire::lit(fichier), avant);

    // Removal ignores case as the search does, and takes out that class alone.
    ASSERT_EQ(FichierControles::retire(fichier, QStringLiteral("tarvex.bouton_qv_xp")), StatutControle::Ok);
    EXPECT_FALSE(FichierControles::cherche(fichier, QStringLiteral("Tarvex.Bouton_QV_XP")).has_value());
    EXPECT_TRUE(FichierControles::cherche(fichier, QStringLiteral("Lumaro.Etiquette_QV")).has_value());
}

// The host keeps the lines it read only while the file stays as it was: a
// class registered again, removed, the file deleted or written over in place
// between two controls are all seen by the next one.
TEST(HoteControles, VoitChaqueChangementDuFichierEntreDeuxControles)
{
    DossierTemporaire dossier;
    const QString fichier = dossier.fichier(QStringLiteral("Controles.reg"));
    // One host answers all the questions below: a new one each time would read the file afresh and
    // say nothing of the lines it keeps. It is built before the file exists.
    const HoteControles hote(fichier);
    // Turns "not found" into an empty text, so one comparison covers both outcomes. The ids {B},
    // {B2} and {B3} tell the successive contents apart.
    const auto classe = [&]() {
        const auto e = hote.cherche(QStringLiteral("Tarvex.Bouton_QV_XP"));
        return e ? e->idClasse : QString();
    };
    EXPECT_EQ(classe(), QString());
    ASSERT_EQ(FichierControles::ecrit(fichier, {"Tarvex.Bouton_QV_XP", "{B}", "libTarvex.so"}),
              StatutControle::Ok);
    EXPECT_EQ(classe(), QStringLiteral("{B}"));
    ASSERT_EQ(FichierControles::ecrit(fichier, {"Tarvex.Bouton_QV_XP", "{B2}", "libTarvex.so"}),
              StatutControle::Ok);
    EXPECT_EQ(classe(), QStringLiteral("{B2}"));
    ASSERT_EQ(FichierControles::retire(fichier, QStringLiteral("Tarvex.Bouton_QV_XP")), StatutControle::Ok);
    EXPECT_EQ(classe(), QString());
    {
        // Written directly and without truncating, so the change does not go through
        // FichierControles. The block matters: leaving it destroys the QFile, which flushes and
        // closes it before the host is asked again.
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.write("Tarvex.Bouton_QV_XP\t{B3}\tlibTarvex.so\n") > 0);
    }
    EXPECT_EQ(classe(), QStringLiteral("{B3}"));
    ASSERT_TRUE(QFile::remove(fichier));
    EXPECT_EQ(classe(), QString());
}

TEST(FichierControles, LesLignesMalFormeesSontIgnorees)
{
    DossierTemporaire dossier;
    // Of the six lines one counts. The others are an empty line, one without a tab, one with two
    // fields, one with a fourth field after the last tab, and one without a ProgId. C is kept, and
    // the carriage return before its line feed does not end up in the library's name.
    const QString fichier =
        dossier.ecrit(QStringLiteral("Controles.reg"),
                      "\nsans tabulation\nA\t{1}\nB\t{2}\tb.so\t\nC\t{3}\tc.so\r\n\t{4}\td.so\n");
    const auto liste = FichierControles::lis(fichier);
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste[0].progId, QStringLiteral("C"));
    EXPECT_EQ(liste[0].bibliotheque, QStringLiteral("c.so"));
}

TEST_F(Controles, UneBibliothequeInutilisableLaissePlaceALaFormeIntegree)
{
    // A real shared library that loads but does not export the entry point looked for, which takes
    // the host one step further than a file it cannot load.
    const QString qtTest =
        QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Test.so.6");
    struct Cas
    {
        const char* nom;
        QString bibliotheque; // empty: not registered
        QString dansErreur;
    };
    // Each row gets further than the one before: no registration, no file, a file that is not a
    // library, a library without the entry point. The last column is the text that the error must
    // hold, if one is expected.
    const Cas cas[] = {
        {"non inscrite", QString(), QString()},
        {"fichier absent", QStringLiteral("absente/libTarvex.so"), QStringLiteral("absente/libTarvex.so")},
        {"pas une bibliotheque", dossier.ecrit(QStringLiteral("faux.so"), "pas du code"),
         QStringLiteral("faux.so")},
        {"sans point d'entree", qtTest, QStringLiteral("DllGetClassObject")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Clears the registration of the previous row, which would otherwise still count, since
        // all rows share the same host.
        QFile::remove(hote->fichierEnregistrement());
        if (!c.bibliotheque.isEmpty())
            inscrit(QString::fromLatin1(ClassesControles::ProgIdBouton), c.bibliotheque);

        const HoteControles::Creation creation =
            hote->creeInstance(QString::fromLatin1(ClassesControles::ProgIdBouton), fenetre.get());
        ASSERT_NE(creation.instance, nullptr);
        // A library that cannot be used does not make the creation fail: the status stays Ok,
        // integree tells that the built-in form took over, and erreur holds the reason.
        EXPECT_EQ(creation.statut, StatutControle::Ok);
        EXPECT_TRUE(creation.integree);
        if (c.dansErreur.isEmpty()) {
            EXPECT_TRUE(creation.erreur.isEmpty());
        } else {
            EXPECT_TRUE(creation.erreur.contains(c.dansErreur)) << creation.erreur.toStdString();
        }

        // The window gets a button that works all the same.
        BoutonQV* b = bouton(QStringLiteral("CmdNO"));
        ASSERT_NE(b, nullptr);
        // The second creation goes through the same registration, so the host must have kept the
        // same error as creeInstance returned.
        EXPECT_EQ(hote->derniereErreur(), creation.erreur);
        QSignalSpy clicks(b, &BoutonQV::Click);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(clicks.count(), 1);
        // The rows share one window: without this, buttons of the same name and place would pile
        // up in it. Qt removes a deleted child from its parent.
        delete b;
    }
}

TEST_F(Controles, UneClasseInconnueNeDonneAucunControle)
{
    const QString progId = QStringLiteral("Autre.Controle");
    HoteControles::Creation creation = hote->creeInstance(progId, fenetre.get());
    EXPECT_EQ(creation.instance, nullptr);
    EXPECT_EQ(creation.statut, StatutControle::ClasseInconnue);
    EXPECT_TRUE(creation.erreur.contains(progId));

    // Once registered the class is known, and the failure moves to its library. There is still no
    // instance, as no built-in form exists for this class.
    inscrit(progId, QStringLiteral("libAutre.so"));
    creation = hote->creeInstance(progId, fenetre.get());
    EXPECT_EQ(creation.instance, nullptr);
    EXPECT_EQ(creation.statut, StatutControle::BibliothequeIntrouvable);
    EXPECT_TRUE(creation.erreur.contains(QStringLiteral("libAutre.so")));
}

TEST_F(Controles, EnregistrerUneBibliothequeAbsenteEchoueSansToucherAuFichier)
{
    QString erreur;
    EXPECT_EQ(hote->enregistreBibliotheque(dossier.fichier(QStringLiteral("libTarvex.so")), &erreur),
              StatutControle::BibliothequeIntrouvable);
    EXPECT_FALSE(erreur.isEmpty());
    // Nothing had been written before the call, so a file found here could only come from the
    // failed registration.
    EXPECT_FALSE(QFile::exists(hote->fichierEnregistrement()));
}
