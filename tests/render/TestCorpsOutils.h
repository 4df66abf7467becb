#pragma once

#include "platform/CibleEnregistrement.h"

#include <QStringList>

#include <cmath>

// The texts a recording target received, one "text@x,y" per call (mm from
// the drawing area's corner, two decimals at most), with "+G", "+S", "+I"
// for bold, underline, italic. Calls that print only blanks are left out:
// they carry no text the reader sees.
inline QString nombreCourt(double v)
{
    const double r = std::round(v * 100) / 100;
    return QString::number(r == 0 ? 0.0 : r, 'g', 10);
}

inline QString decrit(const OperationDessin& op, bool styles = true)
{
    QString s = op.texte + QLatin1Char('@') + nombreCourt(op.debut.x()) + QLatin1Char(',') +
                nombreCourt(op.debut.y());
    if (styles) {
        if (op.police.gras)
            s += QStringLiteral("+G");
        if (op.police.souligne)
            s += QStringLiteral("+S");
        if (op.police.italique)
            s += QStringLiteral("+I");
    }
    return s;
}

inline QStringList textesVus(const CibleEnregistrement& cible, bool styles = true)
{
    QStringList vus;
    for (const OperationDessin& op : cible.textes())
        if (!op.texte.trimmed().isEmpty())
            vus.append(decrit(op, styles));
    return vus;
}
