/*
 * Wraps a held button control behind typed accessors and builds the settings bags it can be loaded
 * from. Each getter and setter goes through ControleQV's dispatch by identifier, so without a held
 * control the setters return false and the getters give their fallback. Events travel the other
 * way, through evenementRecu.
 */
#include "platform/controles/BoutonQV.h"

BoutonQV::BoutonQV(QWidget* parent) : ControleQV(parent) {}

SacProprietes BoutonQV::reglagesLegende(const QString& legende, const QFont& police, bool gras)
{
    QFont f = police;
    f.setBold(gras);
    SacProprietes sac;
    sac.ajoute(QStringLiteral("Font"), f);
    sac.ajoute(QStringLiteral("Style"), 1);
    sac.ajoute(QStringLiteral("Caption"), legende);
    // BoutonSimple applies FontBold after Font and takes a missing entry as false, so a bold Font
    // alone would load as regular.
    if (gras)
        sac.ajoute(QStringLiteral("FontBold"), ValeurControle::Vrai);
    sac.ajoute(QStringLiteral("Focus"), ValeurControle::Vrai);
    return sac;
}

SacProprietes BoutonQV::reglagesImage(const QPixmap& image, const QString& bulle, const QFont& police)
{
    SacProprietes sac;
    sac.ajoute(QStringLiteral("Font"), police);
    sac.ajoute(QStringLiteral("Picture"), image);
    sac.ajoute(QStringLiteral("Stretch"), ValeurControle::Faux);
    sac.ajoute(QStringLiteral("Caption"), QString());
    sac.ajoute(QStringLiteral("ToolTipText"), bulle);
    sac.ajoute(QStringLiteral("BorderStyle"), 0);
    return sac;
}

QString BoutonQV::Caption() const
{
    return litTexte(IdBouton::Caption);
}

bool BoutonQV::setCaption(const QString& texte)
{
    return ecritPropriete(IdBouton::Caption, texte) == StatutControle::Ok;
}

bool BoutonQV::Enabled() const
{
    return litBooleen(IdBouton::Enabled);
}

bool BoutonQV::setEnabled(bool actif)
{
    if (ecritPropriete(IdBouton::Enabled, ValeurControle::booleen(actif)) != StatutControle::Ok)
        return false;
    // The container follows only once the control has accepted the value; after a refusal it keeps
    // its former state.
    QWidget::setEnabled(actif);
    return true;
}

quint32 BoutonQV::BackColor() const
{
    return litCouleur(IdBouton::BackColor);
}

bool BoutonQV::setBackColor(quint32 couleur)
{
    return ecritPropriete(IdBouton::BackColor, couleur) == StatutControle::Ok;
}

quint32 BoutonQV::ForeColor() const
{
    return litCouleur(IdBouton::ForeColor);
}

bool BoutonQV::setForeColor(quint32 couleur)
{
    return ecritPropriete(IdBouton::ForeColor, couleur) == StatutControle::Ok;
}

void BoutonQV::evenementRecu(qint32 id, QVariantList&)
{
    // Other events end here without a signal.
    if (id == EvenementBouton::Click)
        emit Click();
}
