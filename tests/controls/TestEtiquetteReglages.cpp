/*
 * Loads a label control from stored settings, saves it again and checks what it shows at each
 * stage. Settings go in as a property bag through cree(), are read back with lit() or from the
 * inner parts with couleur() and nombre(), and come out through sauvegarde() into another bag that
 * can feed a second label. The member dernierStatut belongs to the latest cree() call: it is empty
 * when the whole bag was read, so it must be checked before the next label is made.
 */
#include "tests/controls/EtiquetteEssai.h"

namespace {

using CouleurControle::rgb;
using EtiquetteReglages = EtiquetteEssai;

// The header editor's stored title, as its window definition holds it.
SacProprietes titreEntete()
{
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPointSizeF(9.75);
    police.setBold(true);
    SacProprietes sac;
    sac.ajoute(QStringLiteral("BordColSombre"), rgb(128, 128, 128));
    sac.ajoute(QStringLiteral("Bord1ColClair"), rgb(238, 241, 252));
    sac.ajoute(QStringLiteral("Bord2ColClair"), rgb(238, 241, 252));
    sac.ajoute(QStringLiteral("BackColor"), 0x00F2F2F2u);
    sac.ajoute(QStringLiteral("Caption"), QStringLiteral("En-tête\nORDONNANCE"));
    sac.ajoute(QStringLiteral("Font"), police);
    sac.ajoute(QStringLiteral("ForeColor"), rgb(48, 126, 173));
    sac.ajoute(QStringLiteral("ForeColor"), rgb(48, 126, 173));
    // The key is stored twice with different values, so the order of these two lines matters: the
    // load test expects 222, 222, 222 from the first entry, not the button face of the second.
    sac.ajoute(QStringLiteral("FillColor"), rgb(222, 222, 222));
    sac.ajoute(QStringLiteral("FillColor"), CouleurControle::FaceBouton);
    sac.ajoute(QStringLiteral("BackColorOut"), 0x00F2F2F2u);
    sac.ajoute(QStringLiteral("FontBold"), ValeurControle::Vrai);
    sac.ajoute(QStringLiteral("FontName"), QStringLiteral("MS Sans Serif"));
    sac.ajoute(QStringLiteral("FontSize"), 9.75f);
    return sac;
}

} // namespace

TEST_F(EtiquetteReglages, UnSacVideDonneLesValeursParDefaut)
{
    // The default background is expected to follow the window, so the reference colour comes from
    // its palette instead of a constant that a desktop theme would make false.
    const quint32 fond = CouleurControle::depuisQColor(fenetre->palette().color(fenetre->backgroundRole()));
    const SacProprietes vide;
    // An empty bag is not the same as no bag. Here the caption is empty and the font is Arial 8;
    // without a bag, as in the next test, the caption is "Etiquette" and the font is the window's.
    EtiquetteQV* e = cree(&vide);
    EXPECT_TRUE(dernierStatut.isEmpty()) << dernierStatut.toStdString();
    // True is -1 in this control's integer booleans, so a comparison with 1 would fail.
    EXPECT_EQ(lit(e, IdEtiquette::Enabled).toInt(), -1);
    EXPECT_EQ(lit(e, IdEtiquette::BordColSombre).toUInt(), CouleurControle::OmbreBouton);
    EXPECT_FALSE(lit(e, IdEtiquette::MouseIcon).isValid());
    EXPECT_EQ(lit(e, IdEtiquette::MousePointer).toInt(), 0);
    EXPECT_EQ(lit(e, IdEtiquette::ToolTipText).toString(), QString());
    EXPECT_EQ(lit(e, IdEtiquette::Bord1ColClair).toUInt(), CouleurControle::FaceBouton);
    EXPECT_EQ(lit(e, IdEtiquette::Bord2ColClair).toUInt(), CouleurControle::FaceBouton);
    EXPECT_EQ(lit(e, IdEtiquette::BackColor).toUInt(), fond);
    EXPECT_EQ(lit(e, IdEtiquette::FillColor).toUInt(), fond);
    EXPECT_EQ(couleur(e, "Shp", "FillColor"), fond);
    EXPECT_EQ(e->Caption(), QString());
    EXPECT_EQ(e->FontName(), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(e->FontSize(), 8.0f);
    EXPECT_FALSE(e->FontBold());
    EXPECT_FALSE(e->FontItalic());
    EXPECT_EQ(e->ForeColor(), CouleurControle::TexteBouton);
    EXPECT_EQ(couleur(e, "Lbl", "ForeColor"), CouleurControle::TexteBouton);
    // One BorderWidth setting drives these three inner parts, so the default of 1 must reach each
    // of them.
    for (const char* partie : {"Shp", "Line1", "Line2"})
        EXPECT_EQ(nombre(e, partie, "BorderWidth"), 1) << partie;
    EXPECT_EQ(lit(e, IdEtiquette::BorderStyle).toInt(), 0);
    EXPECT_EQ(lit(e, IdEtiquette::Marge).toInt(), 0);
    EXPECT_EQ(lit(e, IdEtiquette::Alignment).toInt(), 2);
    EXPECT_EQ(lit(e, IdEtiquette::ScaleMode).toInt(), 1);
    EXPECT_EQ(lit(e, IdEtiquette::AutoSize).toInt(), 0);
}

TEST_F(EtiquetteReglages, UneNouvelleEtiquetteSauveSesBordsClairsSaLegendeEtSaPolice)
{
    EtiquetteQV* e = cree();
    EXPECT_EQ(e->Caption(), QStringLiteral("Etiquette"));
    EXPECT_EQ(lit(e, IdEtiquette::Font).value<QFont>(), fenetre->font());
    SacProprietes sac;
    ASSERT_EQ(e->sauvegarde(sac), StatutControle::Ok);
    // The list holds what a new label does not share with the defaults of an empty bag: its clear
    // borders are Relief3D there instead of FaceBouton, and its caption is not empty. FontSize
    // joins only when the window's font differs from the default 8 points; a 9 point font adds it
    // at the end.
    QStringList attendues = {"Bord1ColClair", "Bord2ColClair", "Caption", "Font", "FontName"};
    if (fenetre->font().pointSizeF() != 8.0)
        attendues.append(QStringLiteral("FontSize"));
    // Lists are compared in order, so this fixes the order of the writes as well as the set of
    // keys.
    EXPECT_EQ(cles(sac), attendues);
    EXPECT_EQ(premiere(sac, "Bord1ColClair").toUInt(), CouleurControle::Relief3D);
    EXPECT_EQ(premiere(sac, "Caption").toString(), QStringLiteral("Etiquette"));
}

TEST_F(EtiquetteReglages, AllerRetourDesVingtSeptEcrituresEtPremiereEntreeDUneCle)
{
    const SacProprietes stocke = titreEntete();
    EtiquetteQV* e = cree(&stocke);
    EXPECT_TRUE(dernierStatut.isEmpty()) << dernierStatut.toStdString();
    EXPECT_EQ(e->Caption(), QStringLiteral("En-tête\nORDONNANCE"));
    // Only the first FillColor reaches the frame's face.
    EXPECT_EQ(lit(e, IdEtiquette::FillColor).toUInt(), rgb(222, 222, 222));
    EXPECT_EQ(couleur(e, "Shp", "FillColor"), rgb(222, 222, 222));
    EXPECT_EQ(couleur(e, "Lbl", "BackColor"), CouleurControle::FaceBouton);
    EXPECT_EQ(e->ForeColor(), rgb(48, 126, 173));
    EXPECT_EQ(lit(e, IdEtiquette::BordColSombre).toUInt(), rgb(128, 128, 128));
    EXPECT_EQ(lit(e, IdEtiquette::Bord1ColClair).toUInt(), rgb(238, 241, 252));
    EXPECT_EQ(lit(e, IdEtiquette::BackColor).toUInt(), 0x00F2F2F2u);
    EXPECT_EQ(e->FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_FLOAT_EQ(e->FontSize(), 9.75f);
    EXPECT_TRUE(e->FontBold());
    // The label is centred on its text's natural height: a height of 30 puts Top at 290 - 15 =
    // 275.
    EXPECT_EQ(nombre(e, "Lbl", "Top"), 290 - naturelle(e).height() / 2);

    // The star stands for a line break in a caption, which is why the saved text expected below is
    // "A\nB".
    ASSERT_TRUE(e->setCaption(QStringLiteral("A*B")));
    // From here to Enabled each property leaves its default (margin 0, width 1, alignment 2,
    // border style 0 and so on). A value equal to its default would leave its key out of the saved
    // bag and the list below would come up short.
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::Marge, 3), StatutControle::Ok);
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::BorderWidth, 2), StatutControle::Ok);
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::Alignment, 0), StatutControle::Ok);
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::BorderStyle, 1), StatutControle::Ok);
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::ToolTipText, QStringLiteral("bulle")), StatutControle::Ok);
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::MousePointer, 2), StatutControle::Ok);
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::FontItalic, ValeurControle::Vrai), StatutControle::Ok);
    ASSERT_EQ(e->ecritPropriete(IdEtiquette::Enabled, ValeurControle::Faux), StatutControle::Ok);
    SacProprietes sac;
    ASSERT_EQ(e->sauvegarde(sac), StatutControle::Ok);
    // Every key of the 27 writes in order; the three widths are one value.
    EXPECT_EQ(cles(sac),
              QStringList({"Enabled",       "BordColSombre", "MousePointer", "ToolTipText", "Bord1ColClair",
                           "Bord2ColClair", "BackColor",     "Caption",      "Font",        "ForeColor",
                           "ForeColor",     "FillColor",     "FillColor",    "BorderWidth", "BorderWidth",
                           "BorderWidth",   "BackColorOut",  "BorderStyle",  "Marge",       "Alignment",
                           "FontItalic",    "FontBold",      "FontName",     "FontSize"}));
    EXPECT_EQ(premiere(sac, "Caption").toString(), QStringLiteral("A\nB")) << "saved as shown";

    // The saved bag feeds a second label, which is compared with the first one property by
    // property. A value that is written but read back differently shows up here, with its
    // identifier in hexadecimal.
    EtiquetteQV* relue = cree(&sac);
    EXPECT_TRUE(dernierStatut.isEmpty()) << dernierStatut.toStdString();
    for (qint32 id :
         {IdEtiquette::Enabled, IdEtiquette::Caption, IdEtiquette::Marge, IdEtiquette::BorderWidth,
          IdEtiquette::Alignment, IdEtiquette::BorderStyle, IdEtiquette::ToolTipText,
          IdEtiquette::MousePointer, IdEtiquette::FontItalic, IdEtiquette::FontBold, IdEtiquette::FillColor,
          IdEtiquette::BackColor, IdEtiquette::FontName, IdEtiquette::FontSize})
        EXPECT_EQ(lit(relue, id), lit(e, id)) << std::hex << id;

    // A stored caption still holding "*" is split on load and saved back
    // with line feeds.
    SacProprietes etoile;
    etoile.ajoute(QStringLiteral("Caption"), QStringLiteral("A*B"));
    EtiquetteQV* coupee = cree(&etoile);
    EXPECT_EQ(coupee->Caption(), QStringLiteral("A\nB"));
    SacProprietes resauve;
    ASSERT_EQ(coupee->sauvegarde(resauve), StatutControle::Ok);
    EXPECT_EQ(premiere(resauve, "Caption").toString(), QStringLiteral("A\nB"));
}

TEST_F(EtiquetteReglages, LaLectureSArreteALaPremiereLigneQuiEchoue)
{
    // One bad value per case. The rows read before it must hold their stored values and the rows
    // after it their defaults: with Marge 40000, BorderStyle becomes 1, while Marge stays 0,
    // Alignment stays 2 and the font name is not taken. BorderWidth is read ahead of these four
    // rows, so its failure leaves them all unread.
    struct Cas
    {
        const char* nom;
        const char* cle;
        QVariant valeur;
        // Which of the rows around it were read.
        bool bordureLue, margeLue, alignementLu, policeLue;
    };
    // The rows in order: BorderStyle (19), Marge (20), Alignment (21),
    // FontName (24).
    const Cas cas[] = {
        {"Marge 40000", "Marge", 40000, true, false, false, false},
        {"BorderStyle 5", "BorderStyle", 5, false, false, false, false},
        {"Alignment 3", "Alignment", 3, true, true, false, false},
        {"BorderWidth 0", "BorderWidth", 0, false, false, false, false},
        {"FontName absente", "FontName", QStringLiteral("Police Introuvable"), true, true, true, false},
        {"tout lisible", "Caption", QStringLiteral("DUPLICATA"), true, true, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        SacProprietes sac;
        // The case's key goes into the bag first, yet with Alignment 3 the BorderStyle and Marge
        // added after it are still read. The control's own row order decides, not the order of the
        // bag.
        sac.ajoute(QLatin1String(c.cle), c.valeur);
        // The guards keep a good value from being added beside the bad one, so each key occurs
        // once in the bag.
        if (qstrcmp(c.cle, "BorderStyle") != 0)
            sac.ajoute(QStringLiteral("BorderStyle"), 1);
        if (qstrcmp(c.cle, "Marge") != 0)
            sac.ajoute(QStringLiteral("Marge"), 4);
        if (qstrcmp(c.cle, "Alignment") != 0)
            sac.ajoute(QStringLiteral("Alignment"), 0);
        if (qstrcmp(c.cle, "FontName") != 0)
            sac.ajoute(QStringLiteral("FontName"), QStringLiteral("Times New Roman"));
        EtiquetteQV* e = cree(&sac);
        // FontName is the last of the four rows, so having read it means that nothing before it
        // failed.
        const bool toutLu = c.policeLue;
        // A failed load reports its reason here but still yields a usable label, whose properties
        // are read just below.
        EXPECT_EQ(dernierStatut.isEmpty(), toutLu) << dernierStatut.toStdString();
        EXPECT_EQ(lit(e, IdEtiquette::BorderStyle).toInt(), c.bordureLue ? 1 : 0);
        EXPECT_EQ(lit(e, IdEtiquette::Marge).toInt(), c.margeLue ? 4 : 0);
        // The stored alignment is 0 and the default 2, so a row that was not reached cannot pass
        // for one that was read.
        EXPECT_EQ(lit(e, IdEtiquette::Alignment).toInt(), c.alignementLu ? 0 : 2);
        EXPECT_EQ(e->FontName() == QStringLiteral("Times New Roman"), c.policeLue);
        delete e;
    }
}

TEST_F(EtiquetteReglages, LaTailleStockeeLEmporteSurCelleDeLaPolice)
{
    QFont grande(QStringLiteral("Arial"));
    grande.setPointSizeF(14);
    SacProprietes sac;
    sac.ajoute(QStringLiteral("Caption"), QStringLiteral("DUPLICATA"));
    sac.ajoute(QStringLiteral("Font"), grande);
    sac.ajoute(QStringLiteral("FontName"), QStringLiteral("MS Sans Serif"));
    // The bag gives two sizes, 14 inside the font and 8.25 on its own. The separate name and size
    // must win over the whole font, so the label ends with MS Sans Serif 8.25 and not Arial 14.
    sac.ajoute(QStringLiteral("FontSize"), 8.25f);
    EtiquetteQV* e = cree(&sac);
    EXPECT_FLOAT_EQ(e->FontSize(), 8.25f);
    EXPECT_EQ(e->FontName(), QStringLiteral("MS Sans Serif"));
    // The substitution table of the program reaches the library's fonts.
    EXPECT_EQ(QFontInfo(valeur(e, "Lbl", "Font").value<QFont>()).family(), QStringLiteral("Liberation Sans"));
}
