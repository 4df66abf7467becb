/*
 * Sorts a header row's text by its ending and takes the mark off; null is tested before empty,
 * since toString() makes both empty, and "*" alone before the ending test, which it would also
 * pass.
 */
#include "render/MarquesEntete.h"

namespace MarquesEntete {

Marque marque(const QVariant& texte)
{
    if (texte.isNull())
        return Marque::Absente;
    const QString t = texte.toString();
    if (t.isEmpty())
        return Marque::Vide;
    if (t == QLatin1String("*"))
        return Marque::Libre;
    if (t.endsWith(QLatin1Char('*')))
        return Marque::Suite;
    if (t.endsWith(QLatin1Char('$')))
        return Marque::FinLigne;
    return Marque::AuRetrait;
}

QString texteDessine(const QVariant& texte)
{
    const QString t = texte.toString();
    switch (marque(texte)) {
    case Marque::Suite:
    case Marque::FinLigne:
        return t.left(t.size() - 1);
    case Marque::AuRetrait:
        return t;
    default:
        return QString();
    }
}

} // namespace MarquesEntete
