/*
 * Wraps a held label control behind typed accessors for its caption, text colour and font, and
 * builds the settings bag for a label in relief. Accessors go through ControleQV's dispatch by
 * identifier; a setter returns false when the control refuses the value or none is held.
 */
#include "platform/controles/EtiquetteQV.h"

EtiquetteQV::EtiquetteQV(QWidget* parent) : ControleQV(parent) {}

SacProprietes EtiquetteQV::reglagesRelief(const QString& legende, const QFont& police, quint32 bordSombre,
                                          quint32 bordClair, quint32 fond)
{
    SacProprietes sac;
    sac.ajoute(QStringLiteral("BordColSombre"), bordSombre);
    // Both light borders share one colour, just as fond serves for BackColor and BackColorOut.
    sac.ajoute(QStringLiteral("Bord1ColClair"), bordClair);
    sac.ajoute(QStringLiteral("Bord2ColClair"), bordClair);
    sac.ajoute(QStringLiteral("BackColor"), fond);
    sac.ajoute(QStringLiteral("Caption"), legende);
    sac.ajoute(QStringLiteral("Font"), police);
    sac.ajoute(QStringLiteral("BackColorOut"), fond);
    // The style flags are added only when true; a plain font leaves them out of the bag.
    if (police.bold())
        sac.ajoute(QStringLiteral("FontBold"), ValeurControle::Vrai);
    if (police.italic())
        sac.ajoute(QStringLiteral("FontItalic"), ValeurControle::Vrai);
    sac.ajoute(QStringLiteral("FontName"), police.family());
    // The font must be sized in points: pointSizeF() returns -1 for one sized in pixels.
    sac.ajoute(QStringLiteral("FontSize"), float(police.pointSizeF()));
    return sac;
}

QString EtiquetteQV::Caption() const
{
    return litTexte(IdEtiquette::Caption);
}

bool EtiquetteQV::setCaption(const QString& texte)
{
    return ecritPropriete(IdEtiquette::Caption, texte) == StatutControle::Ok;
}

quint32 EtiquetteQV::ForeColor() const
{
    return litCouleur(IdEtiquette::ForeColor);
}

bool EtiquetteQV::setForeColor(quint32 couleur)
{
    return ecritPropriete(IdEtiquette::ForeColor, couleur) == StatutControle::Ok;
}

QString EtiquetteQV::FontName() const
{
    return litTexte(IdEtiquette::FontName);
}

bool EtiquetteQV::setFontName(const QString& nom)
{
    return ecritPropriete(IdEtiquette::FontName, nom) == StatutControle::Ok;
}

float EtiquetteQV::FontSize() const
{
    // The value is read as a double and narrowed; a failed read gives 0.
    return float(litNombre(IdEtiquette::FontSize));
}

bool EtiquetteQV::setFontSize(float points)
{
    return ecritPropriete(IdEtiquette::FontSize, points) == StatutControle::Ok;
}

bool EtiquetteQV::FontItalic() const
{
    return litBooleen(IdEtiquette::FontItalic);
}

bool EtiquetteQV::setFontItalic(bool italique)
{
    return ecritPropriete(IdEtiquette::FontItalic, ValeurControle::booleen(italique)) == StatutControle::Ok;
}

bool EtiquetteQV::FontBold() const
{
    return litBooleen(IdEtiquette::FontBold);
}

bool EtiquetteQV::setFontBold(bool gras)
{
    return ecritPropriete(IdEtiquette::FontBold, ValeurControle::booleen(gras)) == StatutControle::Ok;
}
