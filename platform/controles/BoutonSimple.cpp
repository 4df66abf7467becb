/*
 * Implements a button control on top of QPushButton, with its properties reached by identifier.
 * Stored settings load through ecritSansAvis, which sends no notice, while run-time assignments
 * come through the inherited ecrit, which calls the same function and then notifies the site.
 * Colours are kept twice: as the raw number that is read back and saved, and as palette entries
 * that paint the button. The site must be installed before settings are loaded for the
 * surroundings' font to count.
 */
#include "platform/controles/BoutonSimple.h"

#include <QMouseEvent>

BoutonSimple::BoutonSimple(QWidget* conteneur) : QPushButton(conteneur)
{
    setText(QStringLiteral("Etiquette"));
    appliqueCouleur(QPalette::Button, CouleurControle::versQColor(m_backColor));
    appliqueCouleur(QPalette::ButtonText, CouleurControle::versQColor(m_foreColor));
    // Signale() drops the event while no receiver is installed, so a click before installeSite
    // goes nowhere.
    connect(this, &QPushButton::clicked, this, [this] { signale(EvenementBouton::Click); });
}

StatutControle BoutonSimple::initProprietes()
{
    if (m_site) {
        setFont(m_site->policeAmbiante());
        // Goes through ecrit, so the site is told of a BackColor change even at start-up.
        return ecrit(IdBouton::BackColor, m_site->couleurFondAmbiante());
    }
    return StatutControle::Ok;
}

StatutControle BoutonSimple::litProprietes(SacProprietes& sac)
{
    // Each step that fails is skipped: a stored button loads whatever it can.
    const QFont ambiante = m_site ? m_site->policeAmbiante() : font();
    ecritSansAvis(IdBouton::BackColor, sac.lit(QStringLiteral("BackColor"), CouleurControle::FaceBouton));
    ecritSansAvis(IdBouton::ForeColor, sac.lit(QStringLiteral("ForeColor"), CouleurControle::TexteBouton));
    ecritSansAvis(IdBouton::Enabled, sac.lit(QStringLiteral("Enabled"), ValeurControle::Vrai));
    const QVariant police = sac.lit(QStringLiteral("Font"), ambiante);
    if (police.typeId() == QMetaType::QFont)
        setFont(police.value<QFont>());
    ecritSansAvis(IdBouton::Caption, sac.lit(QStringLiteral("Caption"), QStringLiteral("Etiquette")));
    // Font has to be set before this point: the two flags then override its weight and slant, and
    // an absent flag counts as false.
    QFont f = font();
    bool drapeau = false;
    if (ValeurControle::versBooleen(sac.lit(QStringLiteral("FontBold"), ValeurControle::Faux), drapeau))
        f.setBold(drapeau);
    if (ValeurControle::versBooleen(sac.lit(QStringLiteral("FontItalic"), ValeurControle::Faux), drapeau))
        f.setItalic(drapeau);
    setFont(f);
    return StatutControle::Ok;
}

StatutControle BoutonSimple::ecritProprietes(SacProprietes& sac)
{
    const QFont ambiante = m_site ? m_site->policeAmbiante() : QFont();
    sac.ecrit(QStringLiteral("BackColor"), m_backColor, CouleurControle::FaceBouton);
    sac.ecrit(QStringLiteral("ForeColor"), m_foreColor, CouleurControle::TexteBouton);
    // Saves the button's own state, so one that is greyed only because its container is disabled
    // is still stored as enabled.
    sac.ecrit(QStringLiteral("Enabled"), ValeurControle::booleen(!testAttribute(Qt::WA_ForceDisabled)),
              ValeurControle::Vrai);
    sac.ecrit(QStringLiteral("Font"), font(), ambiante);
    sac.ecrit(QStringLiteral("Caption"), text(), QStringLiteral("Etiquette"));
    sac.ecrit(QStringLiteral("FontBold"), ValeurControle::booleen(font().bold()), ValeurControle::Faux);
    sac.ecrit(QStringLiteral("FontItalic"), ValeurControle::booleen(font().italic()), ValeurControle::Faux);
    return StatutControle::Ok;
}

StatutControle BoutonSimple::lit(qint32 id, QVariant& valeur)
{
    switch (id) {
    case IdBouton::Caption:
        valeur = text();
        return StatutControle::Ok;
    case IdBouton::Enabled:
        // The control's own state, not the one it inherits from its container.
        valeur = ValeurControle::booleen(!testAttribute(Qt::WA_ForceDisabled));
        return StatutControle::Ok;
    case IdBouton::BackColor:
        valeur = m_backColor;
        return StatutControle::Ok;
    case IdBouton::ForeColor:
        valeur = m_foreColor;
        return StatutControle::Ok;
    default:
        return StatutControle::MembreInconnu;
    }
}

StatutControle BoutonSimple::ecritSansAvis(qint32 id, const QVariant& valeur)
{
    switch (id) {
    case IdBouton::Caption: {
        QString texte;
        if (!ValeurControle::versTexte(valeur, texte))
            return StatutControle::TypeIncorrect;
        // The converted text is what gets kept: after assigning "Oui*Non", reading Caption gives
        // the two words separated by a line feed, without the star.
        setText(regleLegende(texte));
        return StatutControle::Ok;
    }
    case IdBouton::Enabled: {
        bool actif = false;
        if (!ValeurControle::versBooleen(valeur, actif))
            return StatutControle::TypeIncorrect;
        setEnabled(actif);
        return StatutControle::Ok;
    }
    case IdBouton::BackColor:
    case IdBouton::ForeColor: {
        quint32 couleur = 0;
        if (!CouleurControle::depuisVariant(valeur, couleur))
            return StatutControle::TypeIncorrect;
        // Checked before anything is stored, so a refused colour leaves the old one in place.
        // 0x01000000 fits in 32 bits but has no meaning as a colour and gives ValeurRefusee; the
        // text "abc" already failed above with TypeIncorrect.
        const QColor c = CouleurControle::versQColor(couleur);
        if (!c.isValid())
            return StatutControle::ValeurRefusee;
        if (id == IdBouton::BackColor) {
            // The number is kept unresolved: -2147483633 is stored as 0x8000000F and reads back as
            // that system colour, not as the RGB it is painted with.
            m_backColor = couleur;
            appliqueCouleur(QPalette::Button, c);
            appliqueCouleur(QPalette::Window, c);
        } else {
            m_foreColor = couleur;
            appliqueCouleur(QPalette::ButtonText, c);
        }
        return StatutControle::Ok;
    }
    default:
        return StatutControle::MembreInconnu;
    }
}

QString BoutonSimple::regleLegende(const QString& texte)
{
    if (!texte.contains(QLatin1Char('*')))
        return texte;
    // A star is present here, so there are at least two parts: "A*B*C" gives A and B on two lines,
    // and "A*" gives A with an empty second line.
    const QStringList parties = texte.split(QLatin1Char('*'));
    return parties.at(0) + QLatin1Char('\n') + parties.at(1);
}

void BoutonSimple::appliqueCouleur(QPalette::ColorRole role, const QColor& couleur)
{
    QPalette p = palette();
    p.setColor(role, couleur);
    setPalette(p);
}

// A double-click gives one Click: the press that the double-click stands for,
// or that came just before it, ends without a click.
void BoutonSimple::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base handler, which would press the button again, is not called; the release that
    // follows finds the button up and emits no click.
    setDown(false);
    e->accept();
}

// Must name each identifier that ecritSansAvis accepts, or ecrit would send its notice with an
// empty name.
QString BoutonSimple::nomPropriete(qint32 id) const
{
    switch (id) {
    case IdBouton::Caption:
        return QStringLiteral("Caption");
    case IdBouton::Enabled:
        return QStringLiteral("Enabled");
    case IdBouton::BackColor:
        return QStringLiteral("BackColor");
    case IdBouton::ForeColor:
        return QStringLiteral("ForeColor");
    default:
        return {};
    }
}
