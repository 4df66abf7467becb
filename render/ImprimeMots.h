#pragma once

#include "render/StylePolice.h"

#include <QString>

#include <functional>

class CibleDessin;

// How ImprimeMots treats the words of a posology and of a certificate line.
struct VarianteMots
{
    enum Genre { Posologie, Certificat };
    Genre genre = Posologie;
    // What comes back after each word: bold, italic and underline for a
    // posology; the whole font for a certificate line.
    StylePolice police;
    // Certificate: the macros replaced in each word once its marks are off.
    std::function<QString(const QString& mot)> remplaceMacros;
    // Certificate: prints the word (trimmed) instead of the plain print, so
    // that the certificate drawing can print the patient's address as a block
    // and follow the pen. Without it the word is printed as it is. Returns
    // what stands for the word in the measure of the rest of the line (the
    // widest line of a block), or a null text when the word itself does.
    std::function<QString(CibleDessin& cible, const QString& mot)> imprimeMot;

    static VarianteMots posologie(const StylePolice& police)
    {
        VarianteMots v;
        v.police = police;
        return v;
    }
    static VarianteMots certificat(const StylePolice& police)
    {
        VarianteMots v;
        v.genre = Certificat;
        v.police = police;
        return v;
    }
};

// Draws the words of `texte` from the current pen in the current font,
// wrapping greedily: a word goes on when the line so far with it measures
// strictly less than `largeur`. A posology's lines start at `x0`; a
// certificate's at X = 0 of the frame. A word's marks "*" (bold), "$"
// (underline), "£" (italic) count among its last three characters. Leaves
// the pen after the blank that follows the last word; the caller ends the line.
void ImprimeMots(CibleDessin& cible, const QString& texte, double x0, double largeur,
                 const VarianteMots& variante);
