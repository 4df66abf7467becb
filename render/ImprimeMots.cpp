/*
 * Prints a text word by word, wrapped to a width, for posologies and certificate lines. Each word
 * has its marks turned into font settings and its macros replaced if the variant asks; it is then
 * measured with the line so far and printed, and the variant's own font and one blank follow it.
 * The string `ligne` mirrors the current row and alone decides the wrap; the pen's position plays
 * no part in it.
 */
#include "render/ImprimeMots.h"

#include "platform/CibleDessin.h"
#include "platform/Texte.h"

#include <QStringList>

void ImprimeMots(CibleDessin& cible, const QString& texte, double x0, double largeur,
                 const VarianteMots& variante)
{
    if (texte.isEmpty())
        return;
    const bool posologie = variante.genre == VarianteMots::Posologie;
    const QStringList mots = texte.split(QLatin1Char(' '));
    QString ligne;
    for (qsizetype i = 0; i < mots.size(); ++i) {
        QString w = mots.at(i);
        // Two blanks in a row give an empty word: it prints nothing, but its blank still moves the
        // pen, so typed spacing is kept.
        if (w.isEmpty())
            w = QStringLiteral(" ");
        // A short word is measured with two blanks in front, so its marks
        // are looked for in the same three places.
        if (w.size() < 3)
            w = QStringLiteral("  ") + w;

        const QString fin = w.right(3);
        int marques = 0;
        if (fin.contains(QLatin1Char('*'))) {
            cible.setFontBold(true);
            ++marques;
        }
        if (fin.contains(QLatin1Char('$'))) {
            cible.setFontUnderline(true);
            ++marques;
        }
        if (fin.contains(QChar(0x00A3))) {
            cible.setFontItalic(true);
            ++marques;
        }
        // One character goes per kind of mark found: "mot*$" loses two and leaves "mot".
        w.chop(marques);
        w = posologie ? Texte::RTrim(w) : Texte::Trim(w);
        if (!posologie && variante.remplaceMacros)
            w = variante.remplaceMacros(w);

        const bool tient = cible.TextWidth(ligne + w) < largeur;
        const QString avant = tient ? ligne : QString();
        if (tient) {
            ligne += w + QLatin1Char(' ');
            if (posologie && i == 0)
                cible.setCurrentX(x0);
        } else {
            ligne = w + QLatin1Char(' ');
            if (posologie) {
                cible.Print(QStringLiteral("\n"), false);
                cible.setCurrentX(x0);
            } else {
                cible.Print(QStringLiteral("\n"), true);
            }
        }

        const QString imprime = Texte::Trim(w);
        if (variante.imprimeMot) {
            const QString mesure = variante.imprimeMot(cible, imprime);
            // A block counts by its widest line, after `avant`: the row without the word, or
            // nothing after a wrap.
            if (!mesure.isNull())
                ligne = avant + mesure + QLatin1Char(' ');
        } else {
            cible.Print(imprime, false);
        }

        // The style comes back before the blank, so a word's own underline stops at its last
        // letter.
        if (posologie)
            variante.police.appliqueStylesA(cible);
        else
            variante.police.appliqueA(cible);
        // A blank shows nothing but its underline: without one the pen just
        // moves, which spares the surface a text to draw.
        if (cible.FontUnderline())
            cible.Print(QStringLiteral(" "), false);
        else
            cible.setCurrentX(cible.CurrentX() + cible.TextWidth(QStringLiteral(" ")));
    }
}
