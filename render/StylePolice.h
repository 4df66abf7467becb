#pragma once

#include "platform/CibleDessin.h"

#include <QString>

// A print font as the doctor's database stores it. The flags are bytes:
// 0 off, any other value on.
struct StylePolice
{
    QString NomPolice;
    float TaillePolice = 0;
    quint8 GrasPolice = 0;
    quint8 ItaliquePolice = 0;
    quint8 SoulignePolice = 0;

    // Sets the whole font on the target.
    void appliqueA(CibleDessin& cible) const
    {
        cible.setFontName(NomPolice);
        cible.setFontSize(TaillePolice);
        appliqueStylesA(cible);
    }
    // Bold, italic and underline only.
    void appliqueStylesA(CibleDessin& cible) const
    {
        cible.setFontBold(GrasPolice != 0);
        cible.setFontItalic(ItaliquePolice != 0);
        cible.setFontUnderline(SoulignePolice != 0);
    }

    friend bool operator==(const StylePolice&, const StylePolice&) = default;
};
