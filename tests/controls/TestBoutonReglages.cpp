/*
 * Loads buttons from property bags, writes their properties, saves them again and compares what
 * comes back. The usual path is a bag, a button made from it, sauvegarde into a second bag and
 * sometimes another button made from that one, so a setting lost or altered on the way shows as a
 * difference. The checks read the button's own properties and also its inner parts, such as Shp,
 * ShpC and Lbl, because a property can be right while the part that draws it is not. Window and
 * helpers come from the shared fixture; the tests that need control over when a button is made or
 * placed use a host of their own.
 */
#include "tests/controls/BoutonEssai.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <optional>

namespace {

using CouleurControle::rgb;
// The fill a button reports when its bag holds no FillColor, checked on the property and on the
// inner Shp.
constexpr quint32 Creme = rgb(250, 245, 240);

using BoutonReglages = BoutonEssai;

} // namespace

TEST_F(BoutonReglages, UnSacVideDonneLesValeursParDefaut)
{
    const SacProprietes vide;
    // Passing an empty bag is not the same as passing none. Here the border reads 1 and only the
    // font is saved; the next test calls cree() without a bag and finds a saved border of 0 and a
    // saved BackColor.
    BoutonQV* b = cree(&vide);
    EXPECT_EQ(lit(b, IdBouton::BackColor).toUInt(), CouleurControle::FaceBouton);
    EXPECT_EQ(lit(b, IdBouton::ForeColor).toUInt(), CouleurControle::TexteBouton);
    // These properties read true as -1 and false as 0, so the flags are compared as integers.
    EXPECT_EQ(lit(b, IdBouton::Enabled).toInt(), -1);
    EXPECT_EQ(lit(b, IdBouton::Font).value<QFont>(), fenetre->font());
    EXPECT_FALSE(lit(b, IdBouton::Picture).isValid());
    EXPECT_EQ(lit(b, IdBouton::MousePointer).toInt(), 0);
    EXPECT_EQ(lit(b, IdBouton::Stretch).toInt(), -1);
    EXPECT_EQ(lit(b, IdBouton::Shape).toInt(), 4);
    // The same shape number is read from the inner part, so that the property and the part cannot
    // drift apart unnoticed.
    EXPECT_EQ(valeur(b, "ShpC", "Shape").toInt(), 4);
    EXPECT_EQ(lit(b, IdBouton::Style).toInt(), 0);
    EXPECT_EQ(lit(b, IdBouton::Caption).toString(), QStringLiteral("Etiquette"));
    EXPECT_EQ(lit(b, IdBouton::ToolTipText).toString(), QString());
    EXPECT_EQ(lit(b, IdBouton::FontBold).toInt(), 0);
    EXPECT_EQ(lit(b, IdBouton::FontItalic).toInt(), 0);
    EXPECT_EQ(lit(b, IdBouton::BorderStyle).toInt(), 1);
    EXPECT_EQ(lit(b, IdBouton::FillColor).toUInt(), Creme);
    EXPECT_EQ(lit(b, IdBouton::Focus).toInt(), 0);

    // Saved again, it stores nothing but its font.
    SacProprietes sac;
    ASSERT_EQ(b->sauvegarde(sac), StatutControle::Ok);
    EXPECT_EQ(cles(sac), QStringList{QStringLiteral("Font")});
}

TEST_F(BoutonReglages, UnNouveauBoutonSauveSaBordureSaPoliceEtLeFondDuConteneur)
{
    BoutonQV* b = cree();
    SacProprietes sac;
    ASSERT_EQ(b->sauvegarde(sac), StatutControle::Ok);
    EXPECT_EQ(cles(sac), (QStringList{QStringLiteral("BackColor"), QStringLiteral("Font"),
                                      QStringLiteral("BorderStyle")}));
    EXPECT_EQ(premiere(sac, QStringLiteral("BorderStyle")).toInt(), 0);
    // The expected colour is asked from the button rather than written as a constant, since it
    // depends on the container.
    EXPECT_EQ(premiere(sac, QStringLiteral("BackColor")).toUInt(), b->couleurFondAmbiante());
}

TEST_F(BoutonReglages, UnBoutonNeufSauveAvantToutePositionNeStockePasSonRemplissage)
{
    // The host is used directly, so that nothing gives the button a position before it is saved.
    // The zero width asserted below is the precondition: once the button is laid out, this case is
    // no longer the one under test.
    HoteControles hote(fichierProgramme());
    BoutonQV* b = hote.creeBouton(fenetre.get(), QStringLiteral("Cmd"));
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(nombre(b, "Shp", "Width"), 0.0) << "not laid out yet";
    EXPECT_EQ(couleur(b, "Shp", "FillColor"), Creme);
    EXPECT_EQ(lit(b, IdBouton::FillColor).toUInt(), Creme);
    SacProprietes sac;
    ASSERT_EQ(b->sauvegarde(sac), StatutControle::Ok);
    // A count of 0 means the key is absent from the bag, which a reading of its value could not
    // tell from a stored default.
    EXPECT_EQ(sac.nombre(QStringLiteral("FillColor")), 0);
}

TEST_F(BoutonReglages, LePointeurPrendToutNombreDeSeizeBits)
{
    BoutonQV* b = cree();
    QWidget* s = b->surface();
    QSignalSpy avis(b, &ControleQV::proprieteModifiee);
    struct Cas
    {
        int numero;
        std::optional<Qt::CursorShape> forme; // none: the default pointer
    };
    // 99 without an icon of the button's own is the default pointer too.
    const Cas cas[] = {{2, Qt::CrossCursor}, {17, {}},  {1000, {}},          {-5, {}},
                       {32767, {}},          {99, {}},  {11, Qt::WaitCursor}, {0, {}}};
    // The order of the cases matters: 17 follows 2, and 0 follows 11, so a number without a shape
    // must take away a cursor that is already set, not merely leave a bare widget alone.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.numero);
        ASSERT_EQ(ecrit(b, IdBouton::MousePointer, c.numero), StatutControle::Ok);
        EXPECT_EQ(lit(b, IdBouton::MousePointer).toInt(), c.numero);
        // Qt sets this attribute when a widget has a cursor of its own. The shape alone would not
        // do, because cursor() also answers for a widget that has none.
        EXPECT_EQ(s->testAttribute(Qt::WA_SetCursor), c.forme.has_value());
        if (c.forme) {
            EXPECT_EQ(s->cursor().shape(), *c.forme);
        }
        // One write gives exactly one notice. takeFirst below empties the spy for the next case,
        // and the assertion keeps it from being called on an empty list.
        ASSERT_EQ(avis.size(), 1);
        EXPECT_EQ(avis.takeFirst().at(0).toString(), QStringLiteral("MousePointer"));
    }
    // Beyond 16 bits the conversion fails, and nothing changes.
    ecrit(b, IdBouton::MousePointer, 1000);
    // Removes the notice of the write just above, so that the final isEmpty speaks only of the
    // refused 70000, which lies past the signed 16-bit limit of 32767 accepted earlier.
    avis.clear();
    EXPECT_EQ(ecrit(b, IdBouton::MousePointer, 70000), StatutControle::TypeIncorrect);
    EXPECT_EQ(lit(b, IdBouton::MousePointer).toInt(), 1000);
    EXPECT_TRUE(avis.isEmpty());

    // Stored, an unknown number comes back as it was.
    SacProprietes sac;
    ASSERT_EQ(b->sauvegarde(sac), StatutControle::Ok);
    EXPECT_EQ(premiere(sac, QStringLiteral("MousePointer")).toInt(), 1000);
    BoutonQV* relu = cree(&sac);
    EXPECT_EQ(lit(relu, IdBouton::MousePointer).toInt(), 1000);
    EXPECT_FALSE(relu->surface()->testAttribute(Qt::WA_SetCursor));
}

TEST_F(BoutonReglages, AllerRetourDesVingtEtUnEcritures)
{
    BoutonQV* b = cree();
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(9.75);
    QPixmap image(16, 16);
    image.fill(Qt::blue);
    // Applied in this order. Style stands before BorderStyle because writing a style resets the
    // border. Enabled comes last, so by the time of the save the caption colour written as (192,
    // 0, 0) has given way to the tan one.
    const std::pair<qint32, QVariant> affectations[] = {
        {IdBouton::BackColor, rgb(237, 244, 252)},
        {IdBouton::ForeColor, rgb(192, 0, 0)},
        {IdBouton::Font, police},
        {IdBouton::MousePointer, 2},
        {IdBouton::Picture, image},
        {IdBouton::Stretch, 0},
        {IdBouton::Shape, 5},
        {IdBouton::Style, 3},
        {IdBouton::Caption, QStringLiteral("Ajouter*ALD")},
        {IdBouton::ToolTipText, QStringLiteral("Ajoute la ligne")},
        {IdBouton::FontBold, -1},
        {IdBouton::FontItalic, -1},
        {IdBouton::BorderStyle, 0},
        {IdBouton::FillColor, rgb(10, 20, 30)},
        {IdBouton::Focus, 0},
        {IdBouton::Enabled, 0},
    };
    for (const auto& [id, v] : affectations)
        ASSERT_EQ(ecrit(b, id, v), StatutControle::Ok) << id;

    SacProprietes sac;
    ASSERT_EQ(b->sauvegarde(sac), StatutControle::Ok);
    // Fifteen of the properties written differ from their defaults. ToolTipText is stored three
    // times and FillColor twice, which gives 15 + 2 + 1 = 18 entries.
    EXPECT_EQ(sac.entrees().size(), 18) << "the second shape and Focus are at their defaults";
    EXPECT_EQ(sac.nombre(QStringLiteral("Shape")), 1);
    EXPECT_EQ(sac.nombre(QStringLiteral("ToolTipText")), 3);
    EXPECT_EQ(sac.nombre(QStringLiteral("FillColor")), 2);
    // The star written in the caption reaches the bag as a line break. The second save at the end
    // checks that a caption already split goes through unchanged.
    EXPECT_EQ(premiere(sac, QStringLiteral("Caption")).toString(), QStringLiteral("Ajouter\nALD"));
    // Saved disabled: the tan caption is what is stored.
    EXPECT_EQ(premiere(sac, QStringLiteral("ForeColor")).toUInt(), rgb(210, 160, 110));

    BoutonQV* relu = cree(&sac);
    // Picture is left out of this list and compared by size below, as QPixmap has no equality
    // operator that QVariant could use.
    for (const qint32 id :
         {IdBouton::BackColor, IdBouton::ForeColor, IdBouton::Enabled, IdBouton::Font, IdBouton::MousePointer,
          IdBouton::Stretch, IdBouton::Shape, IdBouton::Style, IdBouton::Caption, IdBouton::ToolTipText,
          IdBouton::FontBold, IdBouton::FontItalic, IdBouton::BorderStyle, IdBouton::FillColor,
          IdBouton::Focus})
        EXPECT_EQ(lit(relu, id), lit(b, id)) << id;
    EXPECT_EQ(lit(relu, IdBouton::Picture).value<QPixmap>().size(), QSize(16, 16));
    EXPECT_EQ(valeur(relu, "ShpC", "Shape").toInt(), 5);
    EXPECT_EQ(valeur(relu, "Lbl", "ToolTipText").toString(), QStringLiteral("Ajoute la ligne"));

    // Loaded disabled: its stored caption colour and no tan border; enabled by
    // the host, a black caption.
    EXPECT_EQ(couleur(relu, "Lbl", "ForeColor"), rgb(210, 160, 110));
    EXPECT_NE(couleur(relu, "Shp", "BorderColor"), rgb(210, 160, 110));
    ASSERT_TRUE(relu->setEnabled(true));
    EXPECT_EQ(couleur(relu, "Lbl", "ForeColor"), 0u);

    // One stored shape fed both shapes: saved again, two entries.
    SacProprietes encore;
    relu->sauvegarde(encore);
    EXPECT_EQ(encore.nombre(QStringLiteral("Shape")), 2);
    EXPECT_EQ(premiere(encore, QStringLiteral("Caption")).toString(), QStringLiteral("Ajouter\nALD"));
}

TEST_F(BoutonReglages, UnSacAbimeChargeCeQuIlPeut)
{
    QFont enorme(QStringLiteral("Arial"));
    enorme.setPointSizeF(5000);
    QFont bonne(QStringLiteral("Arial"));
    bonne.setPointSizeF(12);
    const QString mille(1000, QLatin1Char('x'));
    // One damaged bag, then one property to read after loading and the value it must have.
    struct Cas
    {
        const char* nom;
        std::vector<std::pair<const char*, QVariant>> entrees;
        qint32 id;
        QVariant attendu;
    };
    // Refused values do not all fall back alike: a Shape of 9 reads 4, as from an empty bag, but a
    // BorderStyle of 2 reads 0 where an empty bag gives 1. A Style of 9 is kept. When Font is
    // stored twice the first entry counts, so the size 5000 that follows the good font has no
    // effect.
    const std::vector<Cas> cas = {
        {"clé inconnue", {{"Couleur", 5}, {"Caption", "OK"}}, IdBouton::Caption, QStringLiteral("OK")},
        {"style en texte", {{"Style", "Etiquette"}, {"Caption", "OK"}}, IdBouton::Style, 0},
        {"booléen en texte", {{"Enabled", "oui"}}, IdBouton::Enabled, -1},
        {"couleur hors plage", {{"BackColor", 0x7F000000}}, IdBouton::BackColor, CouleurControle::FaceBouton},
        {"police lue une fois", {{"Font", bonne}, {"Font", enorme}}, IdBouton::Font, bonne},
        {"police de taille 5000", {{"Font", enorme}}, IdBouton::Font, fenetre->font()},
        {"police en texte", {{"Font", "Arial"}}, IdBouton::Font, fenetre->font()},
        {"style 9 gardé tel quel", {{"Style", 9}}, IdBouton::Style, 9},
        {"bordure 2 refusée", {{"BorderStyle", 2}}, IdBouton::BorderStyle, 0},
        {"forme 9 refusée", {{"Shape", 9}}, IdBouton::Shape, 4},
        {"légende de 1000 caractères", {{"Caption", mille}, {"Style", 1}}, IdBouton::Caption, mille},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        SacProprietes sac;
        for (const auto& [cle, v] : c.entrees)
            sac.ajoute(QLatin1String(cle), v);
        BoutonQV* b = cree(&sac);
        EXPECT_EQ(lit(b, c.id), c.attendu);
        // Whatever was refused, the button lays out and paints.
        b->resize(90, 30);
        // repaint draws at once instead of queueing an event, so the painting takes place before
        // the button is deleted.
        b->repaint();
        delete b;
    }
    // A caption of 1000 characters stays on the body, and is not slow.
    SacProprietes sac = BoutonQV::reglagesLegende(mille, fenetre->font());
    QElapsedTimer t;
    // Started once the bag is ready: the limit covers the making of the button and its first
    // painting.
    t.start();
    BoutonQV* b = cree(&sac);
    b->repaint();
    EXPECT_LT(t.elapsed(), 500);
    EXPECT_NEAR(nombre(b, "Lbl", "Width"), 73, 1e-3);
}

// A button whose control is made at its first use: nothing is made while
// its window stays hidden; shown, or asked for a property, it is the very
// button made at once from the same settings: the same place, the same
// settings saved and the same picture.
TEST_F(BoutonReglages, UnBoutonFaitAuPremierUsageEstCeluiFaitDAbord)
{
    QPixmap image(16, 16);
    image.fill(Qt::red);
    const SacProprietes sac = BoutonQV::reglagesImage(image, QStringLiteral("Aide"), fenetre->font());
    const QRect place(20, 20, 32, 32);
    HoteControles hote(fichierProgramme());
    QWidget cachee;
    cachee.resize(fenetre->size());
    int faits = 0;
    // The first callback gives the settings and counts its calls in faits; the second places the
    // button. The settings callback runs long after this lambda has returned and reaches sac and
    // faits by reference, so both have to be locals of the test.
    const auto auPremierUsage = [&](const QString& nom) {
        BoutonQV* b = hote.creeBoutonAuPremierUsage(
            &cachee, nom,
            [&] {
                ++faits;
                return sac;
            },
            [place](BoutonQV& bouton) { bouton.setGeometry(place); });
        b->setGeometry(place);
        return b;
    };
    BoutonQV* montre = auPremierUsage(QStringLiteral("CmdMontre"));
    BoutonQV* lu = auPremierUsage(QStringLiteral("CmdLu"));
    // Lets any queued work run, so that a count still at 0 shows the making really waits for a
    // use.
    QApplication::processEvents();
    EXPECT_EQ(faits, 0);
    EXPECT_TRUE(montre->children().isEmpty());
    // Reading a property is a first use even in a hidden window, and takes the count from 0 to 1.
    // Showing the window then makes only the other button: 2, not 3.
    EXPECT_EQ(lu->Caption(), QString());
    EXPECT_EQ(faits, 1);
    cachee.show();
    QApplication::processEvents();
    EXPECT_EQ(faits, 2);

    // The reference: made at once, in the fixture's window, from the same bag and at the same
    // place.
    BoutonQV* dabord = hote.creeBouton(fenetre.get(), QStringLiteral("CmdDabord"), &sac);
    ASSERT_NE(dabord, nullptr);
    dabord->setGeometry(place);
    QApplication::processEvents();
    SacProprietes attendu;
    ASSERT_EQ(dabord->sauvegarde(attendu), StatutControle::Ok);
    for (BoutonQV* b : {montre, lu}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_NE(b->surface()->findChild<QObject*>(QStringLiteral("Shp")), nullptr);
        EXPECT_EQ(b->geometry(), place);
        EXPECT_EQ(b->surface()->geometry(), QRect(QPoint(), place.size()));
        SacProprietes sauve;
        ASSERT_EQ(b->sauvegarde(sauve), StatutControle::Ok);
        EXPECT_EQ(cles(sauve), cles(attendu));
        for (const QString& cle : cles(attendu)) {
            const QVariant v = premiere(sauve, cle), a = premiere(attendu, cle);
            // Pixmaps are compared through their images, pixel by pixel; the other values compare
            // directly as variants.
            if (a.typeId() == QMetaType::QPixmap)
                EXPECT_EQ(v.value<QPixmap>().toImage(), a.value<QPixmap>().toImage()) << cle.toStdString();
            else
                EXPECT_EQ(v, a) << cle.toStdString();
        }
        EXPECT_EQ(b->grab().toImage(), dabord->grab().toImage());
    }
}
