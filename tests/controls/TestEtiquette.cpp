/*
 * Checks a label control: its layout, the rewriting of its caption, the values it refuses, its
 * mouse events, and the property page and about box that go with it. The control is sized in
 * pixels while its inner parts are placed in twips, at 15 twips to the pixel, so most expected
 * values are converted on the way. Layouts are counted through the Resize events in the fixture's
 * log, which tests clear just before the step they measure. The last tests go through the shared
 * library's exported functions and through a modal box that has to be closed from a queued
 * callback.
 */
#include "tests/controls/EtiquetteEssai.h"

#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using EtiquetteDisposition = EtiquetteEssai;
using EtiquetteLegende = EtiquetteEssai;
using EtiquetteProprietes = EtiquetteEssai;
using EtiquetteSouris = EtiquetteEssai;

// Mouse events as the window system hands them to the surface.
void souris(QWidget* s, QEvent::Type type, QPoint ici, Qt::MouseButtons tenus = Qt::NoButton)
{
    // A move is caused by no button; whatever is held goes in the separate argument.
    const Qt::MouseButton bouton = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(ici), s->mapToGlobal(QPointF(ici)), bouton, tenus, Qt::NoModifier);
    QApplication::sendEvent(s, &e);
}

// The surface receives the press and release directly, wherever the real cursor is.
void clic(QWidget* s, QPoint ici)
{
    souris(s, QEvent::MouseButtonPress, ici, Qt::LeftButton);
    souris(s, QEvent::MouseButtonRelease, ici);
}

} // namespace

TEST_F(EtiquetteDisposition, ExemplesEnTwips)
{
    // AutoSize widths are whole pixels: w + 80 and what follows from it hold
    // to half a pixel.
    constexpr double DemiPixel = 7.5;
    // With a fixed width, the frame is 35 twips smaller than the control each way: 2175 gives 2140
    // and 615 gives 580. The caption starts at 40 + 10 x Marge and is 40 + 20 x Marge narrower
    // than the frame: Marge 5 gives 90 and 2140 - 140 = 2000.
    struct Cas
    {
        const char* nom;
        QSize taille; // twips, given after Marge and AutoSize
        int marge;
        bool autoSize;
        // Expected, in twips; w is the caption's natural width.
        double largeur, cadreL, cadreH, legendeG, legendeL, milieu;
        // When true, the expected widths are added to the measured width of the caption, since
        // that depends on the font.
        bool selonW;
    };
    // For Marge 1639, 20 x 1639 = 32780 passes the 16-bit limit of 32767, so the caption width
    // stays at 2100; 10 x 1639 = 16390 still fits, so the left edge does move, to 16430. With
    // AutoSize and Marge 3, the control is w + 80 + 60 wide, its frame 35 less, and the caption
    // starts at 40 + 30 = 70.
    const Cas cas[] = {
        {"titre de l'en-tête", {2175, 615}, 0, false, 2175, 2140, 580, 40, 2100, 290, false},
        {"modèle du duplicata", {5535, 1095}, 0, false, 5535, 5500, 1060, 40, 5460, 530, false},
        {"Marge 5", {2175, 615}, 5, false, 2175, 2140, 580, 90, 2000, 290, false},
        // 16-bit sums: 1639 x 20 overflows, the width keeps its value.
        {"Marge 1639", {2175, 615}, 1639, false, 2175, 2140, 580, 16430, 2100, 290, false},
        // A control 30 twips high: the frame keeps its height.
        {"30 twips de haut", {2175, 30}, 0, false, 2175, 2140, 580, 40, 2100, 290, false},
        // AutoSize: width w + 80, frame w + 45, caption w + 5 from 40.
        {"AutoSize", {2175, 615}, 0, true, 80, 45, 580, 40, 5, 290, true},
        {"AutoSize Marge 3", {2175, 615}, 3, true, 140, 105, 580, 70, 5, 290, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh control for each row matters to those where a dimension is left alone: the value
        // that stays is the one from its creation.
        EtiquetteQV* e = cree();
        ASSERT_TRUE(e->setCaption(QStringLiteral("En-tête*ORDONNANCE")));
        ASSERT_EQ(e->ecritPropriete(IdEtiquette::Marge, c.marge), StatutControle::Ok);
        ASSERT_EQ(e->ecritPropriete(IdEtiquette::AutoSize, ValeurControle::booleen(c.autoSize)),
                  StatutControle::Ok);
        // With AutoSize the control has already chosen its width, so that width is passed back and
        // only the height changes.
        e->resize(c.autoSize ? e->width() : c.taille.width() / 15, c.taille.height() / 15);
        QApplication::processEvents();

        const QSizeF n = naturelle(e);
        const double w = c.selonW ? n.width() : 0;
        const double h = n.height();
        // Fixed sizes are whole numbers of twips and must match exactly; only widths that come
        // from the text are rounded to pixels.
        const double tolerance = c.selonW ? DemiPixel : 0;
        EXPECT_NEAR(e->width() * 15.0, w + c.largeur, tolerance);
        EXPECT_EQ(e->height(), c.taille.height() / 15) << "the height never follows the text";
        EXPECT_EQ(nombre(e, "Shp", "Left"), 20);
        EXPECT_EQ(nombre(e, "Shp", "Top"), 20);
        EXPECT_NEAR(nombre(e, "Shp", "Width"), w + c.cadreL, tolerance);
        EXPECT_EQ(nombre(e, "Shp", "Height"), c.cadreH);
        // This holds exactly even with AutoSize, because the frame is computed from the rounded
        // width of the control, not from the text.
        EXPECT_EQ(nombre(e, "Shp", "Width"), e->width() * 15.0 - 35);
        // The light lines run over the whole top and left edges.
        EXPECT_EQ(nombre(e, "Line1", "X1"), 20);
        EXPECT_EQ(nombre(e, "Line1", "Y1"), 20);
        // The frame begins at 20, so its right end is at its width plus 20; the left line ends at
        // the frame's height plus 20 in the same way.
        EXPECT_EQ(nombre(e, "Line1", "X2"), nombre(e, "Shp", "Width") + 20);
        EXPECT_EQ(nombre(e, "Line1", "Y2"), 20);
        EXPECT_EQ(nombre(e, "Line2", "X2"), 20);
        EXPECT_EQ(nombre(e, "Line2", "Y2"), c.cadreH + 20);
        EXPECT_EQ(nombre(e, "Lbl", "Left"), c.legendeG);
        EXPECT_NEAR(nombre(e, "Lbl", "Width"), w + c.legendeL, tolerance);
        EXPECT_EQ(nombre(e, "Lbl", "Height"), h);
        // The caption is centred on half the frame's height, without adding the frame's own offset
        // of 20: 580 / 2 = 290.
        EXPECT_EQ(nombre(e, "Lbl", "Top"), c.milieu - h / 2);
        // No row hides a part, not even the one where the control is lower than its frame.
        for (const char* partie : {"Shp", "Line1", "Line2", "Lbl"})
            EXPECT_TRUE(valeur(e, partie, "Visible").toBool()) << partie;
        delete e;
    }
}

TEST_F(EtiquetteDisposition, UnResizeParDispositionEtAutoSizeDejaALaBonneLargeur)
{
    EtiquetteQV* e = cree();
    struct Cas
    {
        const char* nom;
        qint32 id;
        QVariant valeur;
    };
    // Written one after the other to the same control. The first four lay it out again, even
    // AutoSize set to false; the last two change the look without a layout.
    const Cas cas[] = {
        {"Marge", IdEtiquette::Marge, 2},
        {"FontName", IdEtiquette::FontName, QStringLiteral("Arial")},
        {"FontSize", IdEtiquette::FontSize, 9.75},
        {"AutoSize", IdEtiquette::AutoSize, ValeurControle::Faux},
        {"FontBold", IdEtiquette::FontBold, ValeurControle::Vrai},
        {"ForeColor", IdEtiquette::ForeColor, 0x00AD7E30},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        evenements.ids.clear();
        ASSERT_EQ(e->ecritPropriete(c.id, c.valeur), StatutControle::Ok);
        // One Resize stands for one run of the layout, so the count tells whether the property
        // asked for one.
        const bool dispose = c.id != IdEtiquette::FontBold && c.id != IdEtiquette::ForeColor;
        EXPECT_EQ(redimensionnements(), dispose ? 1 : 0);
    }
    evenements.ids.clear();
    // A change of size from outside goes through the layout once as well.
    e->resize(e->width() + 10, e->height());
    EXPECT_EQ(redimensionnements(), 1);

    // AutoSize widens the control: its nested run gives its own Resize; once
    // the width fits the text, a new layout asks nothing more.
    evenements.ids.clear();
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::AutoSize, ValeurControle::Vrai), StatutControle::Ok);
    EXPECT_EQ(redimensionnements(), 2);
    evenements.ids.clear();
    // Marge is already 2 here: writing the same value still runs the layout, but the width fits
    // and no second run follows.
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::Marge, 2), StatutControle::Ok);
    EXPECT_EQ(redimensionnements(), 1);

    // On a window not shown yet, the new width is laid out at once all the
    // same, and showing it runs no layout again.
    fenetre->hide();
    evenements.ids.clear();
    // Going from Marge 2 to 6 widens the control by 20 x 4 = 80 twips, so the layout runs twice,
    // as it did when AutoSize was turned on.
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::Marge, 6), StatutControle::Ok);
    EXPECT_EQ(redimensionnements(), 2);
    // The 120 is 20 x Marge 6, on top of the 80 that AutoSize adds to the text.
    EXPECT_NEAR(e->width() * 15.0, naturelle(e).width() + 80 + 120, 7.5);
    EXPECT_EQ(nombre(e, "Shp", "Width"), e->width() * 15.0 - 35);
    fenetre->show();
    QApplication::processEvents();
    EXPECT_EQ(redimensionnements(), 2);
}

TEST_F(EtiquetteLegende, LEtoileDevientUnSautDeLigne)
{
    // The loop goes past 1000, since 167 pieces of 6 characters make 1002, and the text is then
    // cut to exactly 1000.
    QString mille;
    while (mille.size() < 1000)
        mille += QStringLiteral("ligne ");
    mille.truncate(1000);
    QString milleEtoiles = mille;
    // Puts a star at 9, 19 and so on up to 999: one hundred stars, the last of them closing the
    // text.
    for (int i = 9; i < 1000; i += 10)
        milleEtoiles[i] = QLatin1Char('*');
    QString milleLignes = milleEtoiles;
    milleLignes.replace(QLatin1Char('*'), QLatin1Char('\n'));

    struct Cas
    {
        QString donnee, lue;
        int resize; // the layout and each rewrite that changes the caption
    };
    // The counts follow one rule: 1 for the layout, 1 for each star, and 1 more when text follows
    // the last star. A**B gives 1 + 2 + 1 = 4, Fin* gives 1 + 1 = 2, and the long text with a
    // hundred stars, ending on one, gives 101. Without a star, just the layout remains, even for
    // an empty caption.
    const Cas cas[] = {
        {"En-tête*ORDONNANCE", "En-tête\nORDONNANCE", 3},
        {"*", "\n", 2},
        {"**", "\n\n", 3},
        {"A**B", "A\n\nB", 4},
        {"Fin*", "Fin\n", 2},
        {"déjà\nen deux", "déjà\nen deux", 1},
        {"", "", 1},
        {"DUPLICATA", "DUPLICATA", 1},
        {mille, mille, 1},
        {milleEtoiles, milleLignes, 101},
    };
    // The same label takes every caption in turn, so each row also replaces the text left by the
    // one before.
    EtiquetteQV* e = cree();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.donnee.left(40).toStdString());
        evenements.ids.clear();
        ASSERT_TRUE(e->setCaption(c.donnee));
        EXPECT_EQ(e->Caption(), c.lue);
        EXPECT_EQ(redimensionnements(), c.resize);
        // One line per line feed, centred on the height.
        const QSizeF n = naturelle(e);
        EXPECT_EQ(nombre(e, "Lbl", "Height"), n.height());
        // The caption stays centred even when it is taller than the frame; its top is then
        // negative, as with the hundred line feeds.
        EXPECT_EQ(nombre(e, "Lbl", "Top"), 290 - n.height() / 2);
        // A new layout leaves it as it is.
        e->resize(e->width() + 1, e->height());
        // The stars are gone from the stored caption, so another layout finds nothing to rewrite.
        EXPECT_EQ(e->Caption(), c.lue);
    }
}

TEST_F(EtiquetteLegende, FontBoldNeRecentrePasLaProchaineDispositionSi)
{
    EtiquetteQV* e = cree();
    ASSERT_TRUE(e->setCaption(QStringLiteral("En-tête*ORDONNANCE")));
    // The position is noted before the change, because turning bold on must not move the caption.
    const double gauche = nombre(e, "Lbl", "Left"), haut = nombre(e, "Lbl", "Top");
    ASSERT_EQ(nombre(e, "Lbl", "Width"), 2100);

    ASSERT_TRUE(e->setFontBold(true));
    // Measured once the font is bold, so it is the size the label should now have.
    const QSizeF grasse = naturelle(e);
    EXPECT_EQ(nombre(e, "Lbl", "Left"), gauche);
    EXPECT_EQ(nombre(e, "Lbl", "Top"), haut);
    EXPECT_EQ(nombre(e, "Lbl", "Width"), grasse.width()) << "the natural width of the bold text";
    // The bold text is narrower than the width given by the layout, which shows that the label
    // shrank to its text.
    EXPECT_LT(nombre(e, "Lbl", "Width"), 2100);

    // Writing the same size back is enough to run the layout: the full width returns and the
    // caption is centred on its bold height.
    ASSERT_TRUE(e->setFontSize(e->FontSize()));
    EXPECT_EQ(nombre(e, "Lbl", "Width"), 2100);
    EXPECT_EQ(nombre(e, "Lbl", "Top"), 290 - grasse.height() / 2);
}

TEST_F(EtiquetteProprietes, ValeursRefuseesAvantToutChangement)
{
    EtiquetteQV* e = cree();
    // Watches from before the first refused write, so that a notice sent for any of them is
    // counted.
    QSignalSpy avis(e, &ControleQV::proprieteModifiee);
    struct Cas
    {
        const char* nom;
        qint32 id;
        QVariant valeur;
        StatutControle statut;
    };
    // Marge is held to 16 bits, so 40000 is refused for its type, while values of the right type
    // but out of range get another status. 0x80000019 is the first number after the last system
    // colour accepted at the end of this test.
    const Cas cas[] = {
        {"Marge 40000", IdEtiquette::Marge, 40000, StatutControle::TypeIncorrect},
        {"BorderStyle 5", IdEtiquette::BorderStyle, 5, StatutControle::ValeurRefusee},
        {"Alignment 3", IdEtiquette::Alignment, 3, StatutControle::ValeurRefusee},
        {"BorderWidth 0", IdEtiquette::BorderWidth, 0, StatutControle::ValeurRefusee},
        {"FontSize 0", IdEtiquette::FontSize, 0, StatutControle::ValeurRefusee},
        {"FontName absente", IdEtiquette::FontName, QStringLiteral("Police Introuvable"),
         StatutControle::ValeurRefusee},
        {"couleur hors des couleurs système", IdEtiquette::FillColor, 0x80000019u,
         StatutControle::ValeurRefusee},
        {"hwnd", IdEtiquette::hwnd, 5, StatutControle::LectureSeule},
    };
    // A saved copy from before the writes is compared with one from after, which covers every
    // stored property and not just the ones written.
    SacProprietes avant;
    ASSERT_EQ(e->sauvegarde(avant), StatutControle::Ok);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        evenements.ids.clear();
        EXPECT_EQ(e->ecritPropriete(c.id, c.valeur), c.statut);
        EXPECT_TRUE(evenements.ids.isEmpty()) << "no layout ran";
    }
    EXPECT_EQ(avis.count(), 0);
    SacProprietes apres;
    ASSERT_EQ(e->sauvegarde(apres), StatutControle::Ok);
    // The sizes must match first, since the loop below uses one index for both bags.
    ASSERT_EQ(apres.entrees().size(), avant.entrees().size());
    for (int i = 0; i < avant.entrees().size(); ++i)
        EXPECT_TRUE(SacProprietes::egales(avant.entrees()[i].valeur, apres.entrees()[i].valeur))
            << avant.entrees()[i].nom.toStdString();

    // Accepted values: the three edges take one width; each notice carries
    // the property's name.
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::BorderWidth, 3), StatutControle::Ok);
    for (const char* partie : {"Shp", "Line1", "Line2"})
        EXPECT_EQ(nombre(e, partie, "BorderWidth"), 3) << partie;
    EXPECT_EQ(lit(e, IdEtiquette::BorderWidth).toInt(), 3);
    // The caption's left edge follows the usual rule below zero too: 40 + 10 x -40 = -360.
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::Marge, -40), StatutControle::Ok);
    // Exactly two notices for the two accepted writes, so the refused ones have added none.
    ASSERT_EQ(avis.count(), 2);
    EXPECT_EQ(avis.at(0).at(0).toString(), QStringLiteral("BorderWidth"));
    EXPECT_EQ(avis.at(1).at(0).toString(), QStringLiteral("Marge"));
    EXPECT_EQ(nombre(e, "Lbl", "Left"), -360) << "a negative Marge reaches beyond the frame";

    // Every system colour number names a colour.
    for (quint32 systeme = 0x80000000u; systeme <= 0x80000018u; ++systeme)
        EXPECT_EQ(e->ecritPropriete(IdEtiquette::BordColSombre, systeme), StatutControle::Ok)
            << std::hex << systeme;
}

TEST_F(EtiquetteSouris, ClicSurLeCadreSeulEtRienQuandDesactivee)
{
    EtiquetteQV* e = cree();
    ASSERT_TRUE(e->setCaption(QStringLiteral("DUPLICATA")));
    QWidget* s = e->surface();
    const QPointF coin(nombre(e, "Lbl", "Left"), nombre(e, "Lbl", "Top"));
    // The centre of the caption is computed in twips and divided by 15, because mouse events take
    // pixels.
    const QPoint surLegende =
        ((coin + QPointF(nombre(e, "Lbl", "Width") / 2, nombre(e, "Lbl", "Height") / 2)) / 15).toPoint();
    // In twips this is (60, 45): inside the frame, which starts at 20, and above a caption of one
    // line. The caption is centred on 290, so the point stays clear of it as long as the text is
    // less than 490 twips high.
    const QPoint surCadre(4, 3);
    namespace E = EvenementEtiquette;
    struct Cas
    {
        const char* nom;
        QPoint ici;
        bool actif;
        QList<qint32> attendus;
    };
    // A press and release on the caption are reported but give no Click; only the frame raises
    // one. A disabled label reports nothing at all.
    const Cas cas[] = {
        {"cadre", surCadre, true, {E::MouseDown, E::MouseUp, E::Click}},
        {"légende", surLegende, true, {E::MouseDown, E::MouseUp}},
        {"désactivée", surCadre, false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_EQ(e->ecritPropriete(IdEtiquette::Enabled, ValeurControle::booleen(c.actif)),
                  StatutControle::Ok);
        evenements.ids.clear();
        evenements.arguments.clear();
        QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, c.ici);
        EXPECT_EQ(clics(), c.attendus);
    }
    // The last row left the label disabled, and the checks below need it to react again.
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::Enabled, ValeurControle::Vrai), StatutControle::Ok);

    // The values go on in twips, from the part under the pointer.
    evenements.arguments.clear();
    souris(s, QEvent::MouseButtonPress, surLegende, Qt::LeftButton);
    ASSERT_EQ(evenements.arguments.size(), 1);
    const QVariantList a = evenements.arguments.first();
    EXPECT_EQ(a.at(0).toInt(), 1);
    // The position counts from the caption's own corner, so the corner is taken off once the
    // pixels are turned into twips.
    EXPECT_FLOAT_EQ(a.at(2).toFloat(), float(surLegende.x() * 15 - coin.x()));
    EXPECT_FLOAT_EQ(a.at(3).toFloat(), float(surLegende.y() * 15 - coin.y()));
    // Ends this press before the double-click below, which must start from a label with no button
    // held.
    souris(s, QEvent::MouseButtonRelease, surLegende);

    // A double-click on the frame gives one Click.
    evenements.ids.clear();
    clic(s, surCadre);
    souris(s, QEvent::MouseButtonDblClick, surCadre, Qt::LeftButton);
    souris(s, QEvent::MouseButtonRelease, surCadre);
    // The first release gives the Click; the one after the double-click adds none.
    EXPECT_EQ(evenements.ids.count(E::Click), 1);
}

TEST_F(EtiquetteProprietes, LaPageNAppliqueQuAuPremierEtLaBoiteAProposEstNeuve)
{
    const QString fichier = fichierProgramme();
    const auto inscrit = FichierControles::cherche(fichier, QStringLiteral("Lumaro.PropertyPage1"));
    // Stops the test here when the class is not registered, before the optional is read.
    ASSERT_TRUE(inscrit.has_value());
    EXPECT_EQ(inscrit->bibliotheque, QStringLiteral("libLumaro.so"));
    // The registration gives a bare file name, which is resolved against the registration file
    // before loading.
    QLibrary lib(FichierControles::cheminAbsolu(fichier, inscrit->bibliotheque));
    // resolve loads the library when needed and returns null when the loading or the lookup fails.
    const auto obtient = reinterpret_cast<FonctionDllGetClassObject>(lib.resolve("DllGetClassObject"));
    ASSERT_NE(obtient, nullptr);
    FabriqueControle* fabrique = nullptr;
    ASSERT_EQ(obtient(inscrit->idClasse.toUtf8().constData(), &fabrique), 0);
    PageProprietes* brute = nullptr;
    ASSERT_EQ(fabrique->creePage(nullptr, &brute), StatutControle::Ok);
    // Takes over the page from the raw pointer, so it is deleted at the end of the test even when
    // a later check stops it.
    std::unique_ptr<PageProprietes> page(brute);
    EXPECT_EQ(page->titre(), QStringLiteral("Général"));
    auto* txt = page->surface()->findChild<QLineEdit*>(QStringLiteral("Txt"));
    ASSERT_NE(txt, nullptr);

    EtiquetteQV* premier = cree();
    EtiquetteQV* second = cree();
    ASSERT_TRUE(premier->setCaption(QStringLiteral("Un")));
    ASSERT_TRUE(second->setCaption(QStringLiteral("Deux")));
    // Both labels are selected, but the page shows the caption of the first.
    ASSERT_EQ(page->selectionChangee({premier->instance(), second->instance()}), StatutControle::Ok);
    EXPECT_EQ(txt->text(), QStringLiteral("Un"));
    EXPECT_FALSE(page->modifiee()) << "nothing to apply until the text is edited";
    txt->setText(QStringLiteral("Haut*Bas"));
    EXPECT_TRUE(page->modifiee());
    // Applying goes through the label's own caption handling: the star becomes a line feed in the
    // first label, and the second keeps its text.
    ASSERT_EQ(page->appliqueModifications(), StatutControle::Ok);
    EXPECT_EQ(premier->Caption(), QStringLiteral("Haut\nBas"));
    EXPECT_EQ(second->Caption(), QStringLiteral("Deux"));
    // Selecting the label again reloads the text box, which then shows the converted caption
    // instead of what was typed.
    page->selectionChangee({premier->instance()});
    EXPECT_EQ(txt->text(), QStringLiteral("Haut\nBas"));

    // A QPointer turns null when its widget is destroyed, which lets the test see after the fact
    // that the boxes are gone.
    QList<QPointer<QWidget>> vues;
    QStringList versions;
    for (int i = 0; i < 2; ++i) {
        // Queued before the box opens, because the call that shows it returns only once the box is
        // closed. The callback runs in the box's own event loop, reads the version and presses the
        // button that closes it.
        QTimer::singleShot(0, [&] {
            QWidget* boite = QApplication::activeModalWidget();
            ASSERT_NE(boite, nullptr);
            vues.append(boite);
            versions.append(boite->findChild<QLabel*>(QStringLiteral("lblVersion"))->text());
            boite->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        QVariant r;
        ASSERT_EQ(premier->instance()->appelle(IdEtiquette::ShowAboutBox, {}, r), StatutControle::Ok);
    }
    // A failed assertion inside the callback leaves only the callback, so the count confirms that
    // both boxes were really seen.
    ASSERT_EQ(vues.size(), 2);
    for (const QPointer<QWidget>& v : vues)
        EXPECT_TRUE(v.isNull()) << "unloaded once closed";
    EXPECT_EQ(versions, QStringList({QStringLiteral("Version 1.0.34"), QStringLiteral("Version 1.0.34")}));

    // Free only once no label of it is alive.
    const auto libre = reinterpret_cast<FonctionDllCanUnloadNow>(lib.resolve("DllCanUnloadNow"));
    ASSERT_NE(libre, nullptr);
    // Both labels still exist at this point, so the library has to answer with something other
    // than 0, the value that would allow unloading.
    EXPECT_NE(libre(), 0);
}

// For a screenshot: the about box over a few labels (KELVORA_CAPTURE=seconds).
TEST_F(EtiquetteProprietes, DISABLED_MontreLaBoiteAPropos)
{
    // The DISABLED_ prefix keeps this out of normal runs; it has to be asked for explicitly.
    EtiquetteQV* e = cree(nullptr, {5535, 1095});
    e->setCaption(QStringLiteral("Première ligne*Seconde ligne"));
    e->ecritPropriete(IdEtiquette::FillColor, 0x00FFFFFF);
    // Set before the box opens, since showing it blocks. An unset variable reads as 0, and the box
    // then closes as soon as its event loop runs.
    QTimer::singleShot(qEnvironmentVariableIntValue("KELVORA_CAPTURE") * 1000, [] {
        if (QWidget* boite = QApplication::activeModalWidget())
            boite->close();
    });
    QVariant r;
    e->instance()->appelle(IdEtiquette::ShowAboutBox, {}, r);
}
