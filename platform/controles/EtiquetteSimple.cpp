/*
 * Implements a label control on top of QLabel: it loads its settings from a property bag, saves
 * them to one, and reads single properties by dispatch identifier. Caption and font live in the
 * QLabel itself, while the two colours are also kept as numbers, since the palette holds only the
 * converted colour. Loading sends six of the settings through ecritSansAvis, which converts and
 * checks a value before it changes anything. The site, when there is one, supplies the background
 * and font that stand as defaults both on loading and on saving.
 */
#include "platform/controles/EtiquetteSimple.h"

#include <cmath>
#include <tuple>

namespace {

// The largest size the font dialogs of the program ever offered.
constexpr double tailleMaximale = 2160.0;

} // namespace

EtiquetteSimple::EtiquetteSimple(QWidget* conteneur) : QLabel(conteneur)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    // A caption is never markup, whatever it looks like.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // A QLabel does not fill its background by default, so without this the Window colour that
    // remplit sets would not show.
    setAutoFillBackground(true);
    // Seen on a newly placed label only: a load that finds no Caption in the bag puts an empty
    // text here.
    setText(QStringLiteral("Etiquette"));
    remplit(m_fillColor);
    appliqueCouleurTexte(CouleurControle::versQColor(m_foreColor));
}

StatutControle EtiquetteSimple::initProprietes()
{
    m_foreColor = CouleurControle::TexteBouton;
    appliqueCouleurTexte(CouleurControle::versQColor(m_foreColor));
    if (m_site) {
        // The result is not looked at: a background that gives no valid colour leaves the fill set
        // by the constructor.
        remplit(m_site->couleurFondAmbiante());
        setFont(m_site->policeAmbiante());
    }
    return StatutControle::Ok;
}

// The first step that fails ends the load, as with the library's own label.
StatutControle EtiquetteSimple::litProprietes(SacProprietes& sac)
{
    const quint32 fond = m_site ? m_site->couleurFondAmbiante() : CouleurControle::FaceBouton;
    const QFont ambiante = m_site ? m_site->policeAmbiante() : font();

    bool actif = true;
    // A text is refused here even when it reads as a number, because versBooleen turns down
    // strings.
    if (!ValeurControle::versBooleen(sac.lit(QStringLiteral("Enabled"), ValeurControle::Vrai), actif))
        return StatutControle::TypeIncorrect;
    // Applied at once and not undone if a later step fails, so a failed load leaves the settings
    // read so far in place.
    setEnabled(actif);
    StatutControle statut =
        ecritSansAvis(IdEtiquette::Caption, sac.lit(QStringLiteral("Caption"), QString()));
    if (statut != StatutControle::Ok)
        return statut;
    // The whole font comes before the four Font... keys below, which each change one trait of the
    // font then in use.
    const QVariant police = sac.lit(QStringLiteral("Font"), ambiante);
    if (police.typeId() != QMetaType::QFont)
        return StatutControle::TypeIncorrect;
    setFont(police.value<QFont>());
    // Each colour key is stored twice (member, then part); the member wins here.
    statut = ecritSansAvis(IdEtiquette::ForeColor,
                           sac.lit(QStringLiteral("ForeColor"), CouleurControle::TexteBouton));
    if (statut != StatutControle::Ok)
        return statut;
    // Read and dropped: the bag counts reads per name, and this steps its count past the second
    // entry.
    sac.lit(QStringLiteral("ForeColor"), CouleurControle::TexteBouton);
    quint32 remplissage = 0;
    if (!CouleurControle::depuisVariant(sac.lit(QStringLiteral("FillColor"), fond), remplissage))
        return StatutControle::TypeIncorrect;
    // The number converted but names no valid colour, hence another status than the type failure
    // above.
    if (!remplit(remplissage))
        return StatutControle::ValeurRefusee;
    sac.lit(QStringLiteral("FillColor"), fond);
    // An absent key still writes its default over the font just set: a bold Font with no FontBold
    // entry comes out not bold. ecritProprietes keeps the two in step by storing FontBold as -1
    // whenever the font is bold.
    for (const auto& [cle, id, defaut] :
         {std::tuple{"FontItalic", IdEtiquette::FontItalic, QVariant(ValeurControle::Faux)},
          std::tuple{"FontBold", IdEtiquette::FontBold, QVariant(ValeurControle::Faux)},
          std::tuple{"FontName", IdEtiquette::FontName, QVariant(QStringLiteral("Arial"))},
          std::tuple{"FontSize", IdEtiquette::FontSize, QVariant(8.0)}}) {
        statut = ecritSansAvis(id, sac.lit(QString::fromLatin1(cle), defaut));
        if (statut != StatutControle::Ok)
            return statut;
    }
    return StatutControle::Ok;
}

// The counterpart of litProprietes. The bag drops a value equal to the default given here, so that
// default has to agree with what the load puts for an absent key. A fill equal to the site's
// background is not stored, for instance, and so follows the background of the site it is next
// loaded on.
StatutControle EtiquetteSimple::ecritProprietes(SacProprietes& sac)
{
    const quint32 fond = m_site ? m_site->couleurFondAmbiante() : CouleurControle::FaceBouton;
    const QFont ambiante = m_site ? m_site->policeAmbiante() : QFont();
    // WA_ForceDisabled tells whether the label itself was disabled; isEnabled() would also be
    // false under a disabled parent, and that state would then be stored as the label's own.
    sac.ecrit(QStringLiteral("Enabled"), ValeurControle::booleen(!testAttribute(Qt::WA_ForceDisabled)),
              ValeurControle::Vrai);
    sac.ecrit(QStringLiteral("Caption"), text(), QString());
    sac.ecrit(QStringLiteral("Font"), font(), ambiante);
    sac.ecrit(QStringLiteral("ForeColor"), m_foreColor, CouleurControle::TexteBouton);
    // The second entry of the pair that the load steps over; both are stored or both are dropped,
    // as value and default are the same.
    sac.ecrit(QStringLiteral("ForeColor"), m_foreColor, CouleurControle::TexteBouton);
    sac.ecrit(QStringLiteral("FillColor"), m_fillColor, fond);
    sac.ecrit(QStringLiteral("FillColor"), m_fillColor, fond);
    sac.ecrit(QStringLiteral("FontItalic"), ValeurControle::booleen(font().italic()), ValeurControle::Faux);
    sac.ecrit(QStringLiteral("FontBold"), ValeurControle::booleen(font().bold()), ValeurControle::Faux);
    // Compared with an empty text, not with the load's default, so any named family is stored,
    // Arial included.
    sac.ecrit(QStringLiteral("FontName"), font().family(), QString());
    sac.ecrit(QStringLiteral("FontSize"), float(font().pointSizeF()), 8.0);
    return StatutControle::Ok;
}

// Enabled and FillColor travel through the bag but have no case here, so asking for them by
// identifier gives MembreInconnu and leaves the value untouched.
StatutControle EtiquetteSimple::lit(qint32 id, QVariant& valeur)
{
    switch (id) {
    case IdEtiquette::Caption:
        valeur = text();
        return StatutControle::Ok;
    case IdEtiquette::ForeColor:
        valeur = m_foreColor;
        return StatutControle::Ok;
    case IdEtiquette::FontName:
        valeur = font().family();
        return StatutControle::Ok;
    case IdEtiquette::FontSize:
        valeur = float(font().pointSizeF());
        return StatutControle::Ok;
    case IdEtiquette::FontItalic:
        valeur = ValeurControle::booleen(font().italic());
        return StatutControle::Ok;
    case IdEtiquette::FontBold:
        valeur = ValeurControle::booleen(font().bold());
        return StatutControle::Ok;
    default:
        return StatutControle::MembreInconnu;
    }
}

// Changes the label without telling the site, so a load raises no notice. Each case converts,
// checks, and only then assigns: a refused value leaves the label as it was.
StatutControle EtiquetteSimple::ecritSansAvis(qint32 id, const QVariant& valeur)
{
    switch (id) {
    case IdEtiquette::Caption: {
        QString texte;
        if (!ValeurControle::versTexte(valeur, texte))
            return StatutControle::TypeIncorrect;
        setText(regleLegende(texte));
        return StatutControle::Ok;
    }
    case IdEtiquette::ForeColor: {
        quint32 couleur = 0;
        if (!CouleurControle::depuisVariant(valeur, couleur))
            return StatutControle::TypeIncorrect;
        const QColor c = CouleurControle::versQColor(couleur);
        if (!c.isValid())
            return StatutControle::ValeurRefusee;
        // The number is kept as given, since lit and ecritProprietes hand back this form and not
        // the QColor.
        m_foreColor = couleur;
        appliqueCouleurTexte(c);
        return StatutControle::Ok;
    }
    case IdEtiquette::FontName: {
        QString nom;
        if (!ValeurControle::versTexte(valeur, nom))
            return StatutControle::TypeIncorrect;
        if (nom.trimmed().isEmpty())
            return StatutControle::ValeurRefusee;
        QFont f = font();
        f.setFamily(nom);
        setFont(f);
        return StatutControle::Ok;
    }
    case IdEtiquette::FontSize: {
        double taille = 0;
        if (!ValeurControle::versNombre(valeur, taille))
            return StatutControle::TypeIncorrect;
        // The upper bound is included: 2160 passes, 2160.5 is refused, as are zero, negative
        // sizes, infinities and NaN.
        if (!std::isfinite(taille) || taille <= 0 || taille > tailleMaximale)
            return StatutControle::ValeurRefusee;
        QFont f = font();
        // Rounded to single precision, the form in which lit returns the size.
        f.setPointSizeF(double(float(taille)));
        setFont(f);
        return StatutControle::Ok;
    }
    case IdEtiquette::FontItalic:
    case IdEtiquette::FontBold: {
        bool drapeau = false;
        if (!ValeurControle::versBooleen(valeur, drapeau))
            return StatutControle::TypeIncorrect;
        QFont f = font();
        if (id == IdEtiquette::FontBold)
            f.setBold(drapeau);
        else
            f.setItalic(drapeau);
        setFont(f);
        return StatutControle::Ok;
    }
    default:
        return StatutControle::MembreInconnu;
    }
}

// There is no escape for a star that should be shown. A text already converted holds none, so a
// caption read back and assigned again stays the same.
QString EtiquetteSimple::regleLegende(const QString& texte)
{
    QString resultat = texte;
    resultat.replace(QLatin1Char('*'), QLatin1Char('\n'));
    return resultat;
}

// False, with colour and palette untouched, when the number gives no valid colour.
bool EtiquetteSimple::remplit(quint32 couleur)
{
    const QColor c = CouleurControle::versQColor(couleur);
    if (!c.isValid())
        return false;
    m_fillColor = couleur;
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
    return true;
}

void EtiquetteSimple::appliqueCouleurTexte(const QColor& couleur)
{
    // Works on a copy of the current palette, so the background set by remplit survives a change
    // of text colour, and the other way round.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, couleur);
    setPalette(p);
}

// Covers the same six identifiers as lit and ecritSansAvis; a property added to those needs its
// name here too, or it comes out empty.
QString EtiquetteSimple::nomPropriete(qint32 id) const
{
    switch (id) {
    case IdEtiquette::Caption:
        return QStringLiteral("Caption");
    case IdEtiquette::ForeColor:
        return QStringLiteral("ForeColor");
    case IdEtiquette::FontName:
        return QStringLiteral("FontName");
    case IdEtiquette::FontSize:
        return QStringLiteral("FontSize");
    case IdEtiquette::FontItalic:
        return QStringLiteral("FontItalic");
    case IdEtiquette::FontBold:
        return QStringLiteral("FontBold");
    default:
        return {};
    }
}
