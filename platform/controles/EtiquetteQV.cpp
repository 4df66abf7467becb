#include "platform/controles/EtiquetteQV.h"

EtiquetteQV::EtiquetteQV(QWidget* parent) : ControleQV(parent) {}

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
