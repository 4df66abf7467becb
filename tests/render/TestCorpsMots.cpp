/*
 * Checks how ImprimeMots marks, measures and wraps words, by comparing the texts and positions
 * kept by a recording target. Each run starts at (0, 0) with fixed character and line sizes, so
 * the expected coordinates can be worked out by hand. A table compares the posology and
 * certificate variants, then a second test covers the certificate's hooks for replacing macros and
 * printing words.
 */
#include "render/ImprimeMots.h"
#include "tests/render/TestCorpsOutils.h"

#include <gtest/gtest.h>

namespace {

// Arial 10 on the recording target: 2.5 mm a character, 5 mm a line.
const StylePolice Police10{QStringLiteral("Arial"), 10, 0, 0, 0};

CibleEnregistrement cibleAuCoin()
{
    CibleEnregistrement cible;
    cible.setScaleMode(CibleDessin::Millimetres);
    Police10.appliqueA(cible);
    cible.setCurrentX(0);
    cible.setCurrentY(0);
    return cible;
}

struct CasMots
{
    const char* nom;
    VarianteMots::Genre genre;
    const char* texte;
    // The indentation and line width in mm, passed unchanged to ImprimeMots. A width of zero or
    // less is valid and puts one word on each line.
    double x0;
    double largeur;
    QStringList attendus;
};

} // namespace

TEST(ImprimeMots, MarquesMesureEtRetourALaLigneSelonLaVariante)
{
    const auto P = VarianteMots::Posologie;
    const auto C = VarianteMots::Certificat;
    // A word must end strictly before the width: "bbb" starts at 10 and is 7.5 mm wide, so it
    // wraps at 17.5 and stays at 17.6. A wrap goes down one line to x0 in a posology, but two
    // lines to X = 0 in a certificate.
    const CasMots cas[] = {
        {"deux mots à l'indentation", P, "a b", 10, 100, {"a@10,0", "b@15,0"}},
        {"un caractère mesuré avec deux blancs : ne tient pas", P, "a", 0, 7.5, {"a@0,5"}},
        {"un caractère mesuré avec deux blancs : tient", P, "a", 0, 7.6, {"a@0,0"}},
        {"deux étoiles ne comptent qu'une marque", P, "ab**", 0, 100, {"ab*@0,0+G"}},
        {"la marque n'a pas à être la dernière", P, "a*bc", 0, 100, {"a*b@0,0+G"}},
        {"souligné et gras ensemble", P, "x$*", 0, 100, {"x@0,0+G+S"}},
        {"étoile seule : rien que le blanc", P, "* b", 0, 100, {"b@2.5,0"}},
        {"livre sterling : italique, un caractère", P, "ab\u00a3 5\u00a3", 0, 100, {"ab@0,0+I", "5@7.5,0+I"}},
        {"les styles reviennent après le mot", P, "x* y", 0, 100, {"x@0,0+G", "y@5,0"}},
        {"strictement moins que la largeur : à la ligne", P, "aaa bbb", 0, 17.5, {"aaa@0,0", "bbb@0,5"}},
        {"strictement moins que la largeur : tient", P, "aaa bbb", 0, 17.6, {"aaa@0,0", "bbb@10,0"}},
        {"premier mot trop large, posologie", P, "aaaa", 10, 5, {"aaaa@10,5"}},
        {"premier mot trop large, certificat", C, "aaaa", 10, 5, {"aaaa@0,10"}},
        {"largeur nulle : un mot par ligne", P, "aaa bbb", 3, 0, {"aaa@3,5", "bbb@3,10"}},
        {"largeur négative : un mot par ligne", P, "aaa bbb", 3, -4, {"aaa@3,5", "bbb@3,10"}},
        {"saut de ligne dans la posologie : reprise à X = 0",
         P,
         "matin\r\nsoir midi",
         20,
         100,
         {"matin@20,0", "soir@0,5", "midi@12.5,5"}},
        {"deux blancs : deux avances", P, "a  b", 0, 100, {"a@0,0", "b@7.5,0"}},
        {"texte vide : rien", P, "", 0, 100, {}},
        {"certificat : blancs de tête ôtés avant la mesure", C, "a", 0, 3, {"a@0,0"}},
        {"posologie : blancs de tête mesurés", P, "a", 0, 3, {"a@0,5"}},
        {"certificat : pas d'indentation", C, "a b", 10, 100, {"a@0,0", "b@5,0"}},
    };
    for (const CasMots& c : cas) {
        CibleEnregistrement cible = cibleAuCoin();
        VarianteMots v =
            c.genre == P ? VarianteMots::posologie(Police10) : VarianteMots::certificat(Police10);
        ImprimeMots(cible, QString::fromUtf8(c.texte), c.x0, c.largeur, v);
        EXPECT_EQ(textesVus(cible), c.attendus) << c.nom;
    }
}

TEST(ImprimeMots, CertificatMesureLeMotApresSesMacrosEtLaisseLImpressionAuCrochet)
{
    CibleEnregistrement cible = cibleAuCoin();
    VarianteMots v = VarianteMots::certificat(Police10);
    v.remplaceMacros = [](const QString& mot) {
        QString m = mot;
        return m.replace(QStringLiteral("<N>"), QStringLiteral("DUPONT"));
    };
    // "M. DUPONT" is 22.5 mm: the replaced word no longer fits on the line.
    ImprimeMots(cible, QStringLiteral("M. <N>"), 0, 22, v);
    // Left as "<N>", the word would end at 7.5 + 7.5 = 15 mm and stay on the first row, so this
    // wrap shows that measuring comes after the replacement.
    EXPECT_EQ(textesVus(cible), QStringList({"M.@0,0", "DUPONT@0,10"}));

    CibleEnregistrement seconde = cibleAuCoin();
    QStringList recus;
    // The hook takes over the printing: it gets the word with its macro replaced and its style
    // mark removed, and the empty string it returns leaves no visible text to draw.
    v.imprimeMot = [&recus](CibleDessin&, const QString& mot) {
        recus.append(mot);
        return QString();
    };
    // v still has remplaceMacros from the first half, which is why "DUPONT" arrives here.
    ImprimeMots(seconde, QStringLiteral("M. <N>*"), 0, 100, v);
    EXPECT_EQ(recus, QStringList({"M.", "DUPONT"}));
    EXPECT_TRUE(textesVus(seconde).isEmpty());
}
