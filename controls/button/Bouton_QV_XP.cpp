/*
 * Draws and runs a push button made of plain data parts: a body shape, four edge lines, a caption
 * and a picture, which have no windows of their own. Mouse, focus and timer events go through
 * Boutons_SetState, which picks a look; the looks and disposition only alter the parts, and
 * paintEvent later draws whatever they hold. The host works through numbered properties and
 * methods, and signale sends events back to it. Style decides which parts show, and choosing it
 * also resets the border and the focus look. A 100 ms timer, started by mouse moves, notices when
 * the pointer has left.
 */
#include "controls/button/Bouton_QV_XP.h"

#include "controls/OutilsControles.h"
#include "controls/button/FrmAbout.h"

#include <QCursor>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace {

using CouleurControle::rgb;
using namespace OutilsControles;

// Creme is more than a drawing colour: it is the default given for FillColor both when storing and
// when loading, so changing it changes how a button with no stored fill comes back.
constexpr quint32 Creme = rgb(250, 245, 240);
constexpr quint32 GrisClair = rgb(220, 220, 220);
constexpr quint32 Blanc = rgb(255, 255, 255);
constexpr quint32 Orange = rgb(255, 200, 100);
constexpr quint32 OrangePale = rgb(255, 230, 150);
constexpr quint32 OrangeFonce = rgb(255, 160, 0);
constexpr quint32 BleuCote = rgb(150, 210, 255);
constexpr quint32 BleuPale = rgb(190, 240, 255);
constexpr quint32 BleuFonce = rgb(80, 160, 245);
constexpr quint32 BasEnfonce = rgb(230, 230, 230);
constexpr quint32 HautEnfonce = rgb(215, 210, 205);
constexpr quint32 FondEnfonce = rgb(225, 220, 215);
constexpr quint32 BordBleu = rgb(0, 0, 192);
constexpr quint32 FondBleuSurvol = rgb(182, 189, 210);
constexpr quint32 FondBleuEnfonce = rgb(133, 146, 181);
constexpr quint32 Noir = 0;
// Border and text colour of a button disabled through its Enabled property; the text's real colour
// waits in m_ForeColor meanwhile.
constexpr quint32 Grise = rgb(210, 160, 110);
constexpr quint32 BordImage = rgb(128, 128, 128);
constexpr quint32 BordEtiquette = rgb(0, 90, 170);

// Raised by the constructor and lowered by the destructor, so it counts the buttons currently
// alive in this library, whichever container holds them.
std::atomic<int> g_instances{0};

} // namespace

// Gives the parts their design values only. Nothing is laid out yet: m_dispose is set by
// disposition, which first runs on a resize or when a property asks for it. The parts are created
// with the button as parent.
Bouton_QV_XP::Bouton_QV_XP(QWidget* conteneur)
    : QWidget(conteneur), Shp(new FormeQV(this)), Line1(new LigneQV(this)), Line2(new LigneQV(this)),
      Line3(new LigneQV(this)), LineC(new LigneQV(this)), Lbl(new LegendeQV(this)), Img(new ImageQV(this)),
      TimerEnd(new QTimer(this)), ShpC(new FormeQV(this)), m_BackColor(CouleurControle::FaceBouton)
{
    ++g_instances;
    setObjectName(QStringLiteral("Bouton_QV_XP"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and the hover look would never
    // start.
    setMouseTracking(true);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);

    Shp->setObjectName(QStringLiteral("Shp"));
    Shp->Left = Shp->Top = 20.0f / TwipsParPixel;
    Shp->Shape = 4;
    Shp->BorderWidth = 1;
    // The body's design fill: a button saved before any layout stores none.
    Shp->FillColor = Creme;

    // Until a layout or a look decides otherwise, only the top line (Line2) and the bottom line
    // (LineC) show.
    const struct
    {
        LigneQV* ligne;
        const char* nom;
        bool visible;
    } lignes[] = {
        {Line1, "Line1", false}, {Line2, "Line2", true}, {Line3, "Line3", false}, {LineC, "LineC", true}};
    for (const auto& l : lignes) {
        l.ligne->setObjectName(QLatin1String(l.nom));
        l.ligne->Visible = l.visible;
        l.ligne->BorderColor = GrisClair;
    }

    Lbl->setObjectName(QStringLiteral("Lbl"));
    // Lets a read of the caption's place trigger the pending measure, so that callers need not
    // know it was put off.
    Lbl->avantLecture = [this] { mesureLegende(); };
    Lbl->ForeColor = CouleurControle::TexteBouton;
    Lbl->Font = font();
    metLegende(QStringLiteral("Etiquette"));

    Img->setObjectName(QStringLiteral("Img"));
    // Design twips turned into pixels: 90 / 15 = 6 for the corner and 615 / 15 = 41 for the side.
    Img->Left = Img->Top = 90.0f / TwipsParPixel;
    Img->Width = Img->Height = 615.0f / TwipsParPixel;
    Img->Stretch = true;

    TimerEnd->setObjectName(QStringLiteral("TimerEnd"));
    // Polling period in milliseconds: the hover look can outlast the pointer's departure by about
    // this long.
    TimerEnd->setInterval(100);
    connect(TimerEnd, &QTimer::timeout, this, &Bouton_QV_XP::TimerEnd_Timer);

    ShpC->setObjectName(QStringLiteral("ShpC"));
    ShpC->Visible = false;
    ShpC->BorderColor = rgb(255, 192, 128);
    ShpC->BorderWidth = 2;
}

Bouton_QV_XP::~Bouton_QV_XP()
{
    --g_instances;
}

int Bouton_QV_XP::instancesVivantes()
{
    return g_instances.load();
}

// --- Stored settings ---

StatutControle Bouton_QV_XP::initProprietes()
{
    // With a host, the background and font come from its surroundings, and the first refusal ends
    // the initialisation. Without one, the constructor's values stay.
    if (m_site) {
        StatutControle s = ecrit(IdBouton::BackColor, m_site->couleurFondAmbiante());
        if (s != StatutControle::Ok)
            return s;
        s = ecrit(IdBouton::Font, m_site->policeAmbiante());
        if (s != StatutControle::Ok)
            return s;
    }
    pose(LineC->BorderColor, GrisClair);
    pose(Line2->BorderColor, Blanc);
    m_ToolTipText.clear();
    m_FillColor = Creme;
    // A new button has no border, while the default used for storing and loading BorderStyle is 1;
    // the 0 therefore differs from that default.
    m_BorderStyle = 0;
    m_Focus = false;
    return StatutControle::Ok;
}

StatutControle Bouton_QV_XP::ecritProprietes(SacProprietes& sac)
{
    const QString vide;
    sac.ecrit(QStringLiteral("BackColor"), m_BackColor, CouleurControle::FaceBouton);
    sac.ecrit(QStringLiteral("ForeColor"), Lbl->ForeColor, CouleurControle::TexteBouton);
    // Looks at the button's own disabled flag, so a button that is merely inside a disabled
    // container is stored as enabled.
    sac.ecrit(QStringLiteral("Enabled"), ValeurControle::booleen(!testAttribute(Qt::WA_ForceDisabled)),
              ValeurControle::Vrai);
    // A font is an object: stored whatever it holds.
    sac.ajoute(QStringLiteral("Font"), Lbl->Font);
    sac.ecrit(QStringLiteral("MouseIcon"), m_pointeur.icone(), QVariant());
    sac.ecrit(QStringLiteral("MousePointer"), m_pointeur.numero(), 0);
    sac.ecrit(QStringLiteral("Picture"), depuisImage(Img->Picture), QVariant());
    sac.ecrit(QStringLiteral("Stretch"), ValeurControle::booleen(Img->Stretch), ValeurControle::Vrai);
    // Shape, ToolTipText and FillColor are each written several times under one name: body then
    // ShpC, the property then picture then caption, shown fill then rest fill. litProprietes asks
    // for them in the same order and number, so the two methods must change together.
    sac.ecrit(QStringLiteral("Shape"), Shp->Shape, 4);
    sac.ecrit(QStringLiteral("Shape"), ShpC->Shape, 4);
    sac.ecrit(QStringLiteral("Style"), m_Style, 0);
    sac.ecrit(QStringLiteral("Caption"), Lbl->Caption, QStringLiteral("Etiquette"));
    sac.ecrit(QStringLiteral("ToolTipText"), m_ToolTipText, vide);
    sac.ecrit(QStringLiteral("ToolTipText"), Img->ToolTipText, vide);
    sac.ecrit(QStringLiteral("ToolTipText"), Lbl->ToolTipText, vide);
    sac.ecrit(QStringLiteral("FontBold"), ValeurControle::booleen(Lbl->Font.bold()), ValeurControle::Faux);
    sac.ecrit(QStringLiteral("FontItalic"), ValeurControle::booleen(Lbl->Font.italic()),
              ValeurControle::Faux);
    sac.ecrit(QStringLiteral("BorderStyle"), m_BorderStyle, 1);
    sac.ecrit(QStringLiteral("FillColor"), Shp->FillColor, Creme);
    sac.ecrit(QStringLiteral("FillColor"), m_FillColor, Creme);
    sac.ecrit(QStringLiteral("Focus"), ValeurControle::booleen(m_Focus), ValeurControle::Faux);
    return StatutControle::Ok;
}

// Every step that fails is skipped: a stored button loads whatever it can.
// The result says whether some step was refused.
StatutControle Bouton_QV_XP::litProprietes(SacProprietes& sac)
{
    StatutControle resultat = StatutControle::Ok;
    // The steps below use the form "converted && (assign, true)": the assignment runs only if the
    // conversion succeeded, and the comma then yields true. A BackColor that is no colour leaves
    // m_BackColor as it was, turns the result into ValeurRefusee, and loading goes on with
    // ForeColor.
    const auto etape = [&resultat](bool reussie) {
        if (!reussie)
            resultat = StatutControle::ValeurRefusee;
    };
    // Default for a missing Font entry: the host's font, or the widget's own when there is no
    // host.
    const QFont ambiante = m_site ? m_site->policeAmbiante() : font();
    quint32 couleur = 0;
    bool drapeau = false;
    qint16 n16 = 0;
    qint32 n32 = 0;
    QString texte;

    QVariant v = sac.lit(QStringLiteral("BackColor"), CouleurControle::FaceBouton);
    etape(versCouleur(v, couleur) == StatutControle::Ok && (pose(m_BackColor, couleur), true));
    v = sac.lit(QStringLiteral("ForeColor"), CouleurControle::TexteBouton);
    etape(versCouleur(v, couleur) == StatutControle::Ok && (pose(Lbl->ForeColor, couleur), true));
    v = sac.lit(QStringLiteral("Enabled"), ValeurControle::Vrai);
    etape(ValeurControle::versBooleen(v, drapeau) && (QWidget::setEnabled(drapeau), true));
    v = sac.lit(QStringLiteral("Font"), ambiante);
    etape(v.typeId() == QMetaType::QFont && metPolice(v.value<QFont>()));
    // The two pictures go through their properties, which tell the host.
    etape(ecrit(IdBouton::MouseIcon, sac.lit(QStringLiteral("MouseIcon"), QVariant())) == StatutControle::Ok);
    etape(ecritSansAvis(IdBouton::MousePointer, sac.lit(QStringLiteral("MousePointer"), 0)) ==
          StatutControle::Ok);
    etape(ecrit(IdBouton::Picture, sac.lit(QStringLiteral("Picture"), QVariant())) == StatutControle::Ok);
    v = sac.lit(QStringLiteral("Stretch"), ValeurControle::Vrai);
    // The picture has to be loaded before this. While Stretch still holds its initial true,
    // assigning the picture does not size it; once Stretch is read as false, this call gives it
    // its own size.
    etape(ValeurControle::versBooleen(v, drapeau) && (pose(Img->Stretch, drapeau), ajusteImage(), true));
    for (FormeQV* forme : {Shp, ShpC}) {
        v = sac.lit(QStringLiteral("Shape"), 4);
        etape(versEntier16(v, n16) && n16 >= 0 && n16 <= 5 && (pose(forme->Shape, int(n16)), true));
    }
    v = sac.lit(QStringLiteral("Style"), 0);
    // ChangeStyle is not called here, unlike when Style is assigned: it would replace BorderStyle
    // and Focus, which have stored values of their own read further down.
    etape(versEntier32(v, n32) && (m_Style = n32, true));
    v = sac.lit(QStringLiteral("Caption"), QStringLiteral("Etiquette"));
    etape(ValeurControle::versTexte(v, texte) && (metLegende(texte), true));
    v = sac.lit(QStringLiteral("ToolTipText"), QString());
    etape(ValeurControle::versTexte(v, texte) && (m_ToolTipText = texte, true));
    v = sac.lit(QStringLiteral("ToolTipText"), QString());
    etape(ValeurControle::versTexte(v, texte) && (Img->ToolTipText = texte, true));
    v = sac.lit(QStringLiteral("ToolTipText"), QString());
    etape(ValeurControle::versTexte(v, texte) && (Lbl->ToolTipText = texte, true));
    // Comes after Font, since each pass starts from the caption's current font and changes one
    // attribute. A missing entry reads as false and so clears bold or italic.
    for (const bool gras : {true, false}) {
        v = sac.lit(gras ? QStringLiteral("FontBold") : QStringLiteral("FontItalic"), ValeurControle::Faux);
        if (!ValeurControle::versBooleen(v, drapeau)) {
            etape(false);
            continue;
        }
        QFont f = Lbl->Font;
        gras ? f.setBold(drapeau) : f.setItalic(drapeau);
        metPolice(f);
    }
    // A border style the body cannot draw is refused like its assignment.
    v = sac.lit(QStringLiteral("BorderStyle"), 1);
    etape(versEntier32(v, n32) && n32 >= 0 && n32 <= 1 && (m_BorderStyle = n32, true));
    v = sac.lit(QStringLiteral("FillColor"), Creme);
    etape(versCouleur(v, couleur) == StatutControle::Ok && (pose(Shp->FillColor, couleur), true));
    v = sac.lit(QStringLiteral("FillColor"), Creme);
    // The fill to come back to at rest, separate from the one shown just above, which a hover or a
    // press changes.
    etape(versCouleur(v, couleur) == StatutControle::Ok && (m_FillColor = couleur, true));
    v = sac.lit(QStringLiteral("Focus"), ValeurControle::Faux);
    etape(ValeurControle::versBooleen(v, drapeau) && (m_Focus = drapeau, true));
    return resultat;
}

// --- Properties ---

StatutControle Bouton_QV_XP::lit(qint32 id, QVariant& valeur)
{
    switch (id) {
    case IdBouton::BackColor:
        valeur = m_BackColor;
        break;
    case IdBouton::ForeColor:
        valeur = Lbl->ForeColor;
        break;
    case IdBouton::Enabled:
        // The control's own state, not the one it inherits from its container.
        valeur = ValeurControle::booleen(!testAttribute(Qt::WA_ForceDisabled));
        break;
    case IdBouton::Font:
        valeur = Lbl->Font;
        break;
    case IdBouton::hwnd:
        // Only a native window has a handle; the button draws on its container's.
        valeur = qint32(internalWinId());
        break;
    case IdBouton::MouseIcon:
        valeur = m_pointeur.icone();
        break;
    case IdBouton::MousePointer:
        valeur = m_pointeur.numero();
        break;
    case IdBouton::Picture:
        valeur = depuisImage(Img->Picture);
        break;
    case IdBouton::Stretch:
        valeur = ValeurControle::booleen(Img->Stretch);
        break;
    case IdBouton::Caption:
        valeur = Lbl->Caption;
        break;
    case IdBouton::ToolTipText:
        valeur = m_ToolTipText;
        break;
    case IdBouton::FontBold:
        valeur = ValeurControle::booleen(Lbl->Font.bold());
        break;
    case IdBouton::FontItalic:
        valeur = ValeurControle::booleen(Lbl->Font.italic());
        break;
    case IdBouton::Shape:
        valeur = Shp->Shape;
        break;
    case IdBouton::Style:
        valeur = m_Style;
        break;
    case IdBouton::BorderStyle:
        valeur = m_BorderStyle;
        break;
    case IdBouton::FillColor:
        valeur = Shp->FillColor;
        break;
    case IdBouton::Focus:
        valeur = ValeurControle::booleen(m_Focus);
        break;
    default:
        // An unknown identifier leaves valeur untouched.
        return StatutControle::MembreInconnu;
    }
    return StatutControle::Ok;
}

// Each case converts the value before it changes anything, so a refused value leaves the button as
// it was. TypeIncorrect means the value could not be converted, ValeurRefusee that it was
// converted but lies outside what is accepted.
StatutControle Bouton_QV_XP::ecritSansAvis(qint32 id, const QVariant& valeur)
{
    bool drapeau = false;
    quint32 couleur = 0;
    qint16 n16 = 0;
    qint32 n32 = 0;
    QString texte;
    QPixmap image;
    const auto booleen = [&] { return ValeurControle::versBooleen(valeur, drapeau); };

    switch (id) {
    case IdBouton::BackColor:
    case IdBouton::ForeColor:
    case IdBouton::FillColor: {
        const StatutControle s = versCouleur(valeur, couleur);
        if (s != StatutControle::Ok)
            return s;
        if (id == IdBouton::BackColor) {
            pose(m_BackColor, couleur);
        } else if (id == IdBouton::ForeColor) {
            pose(Lbl->ForeColor, couleur);
            // Kept apart from the label's colour because disabling paints the label in Grise;
            // enabling reads it back from here.
            m_ForeColor = couleur;
        } else if (m_Style == BleuEtiquette) {
            pose(Shp->FillColor, couleur);
            // The shown fill lasts only until the next look; this copy is what lookNormal and
            // disposition put back.
            m_FillColor = couleur;
        } else {
            // Only the blue caption style has a fill of its own.
            pose(Shp->FillColor, Creme);
        }
        return StatutControle::Ok;
    }
    case IdBouton::Enabled:
        if (!booleen())
            return StatutControle::TypeIncorrect;
        // Ends any press or hover first, while the grey colours below are still to come: for the
        // blue styles the normal look sets a black border and would cover the grey one.
        if (!drapeau)
            remetAuRepos();
        QWidget::setEnabled(drapeau);
        if (drapeau) {
            pose(Lbl->ForeColor, m_ForeColor);
            // Besides placing the parts, the layout gives the border the colour of its style
            // again, which removes the grey.
            disposition();
        } else {
            pose(Shp->BorderColor, Grise);
            pose(Lbl->ForeColor, Grise);
        }
        return StatutControle::Ok;
    case IdBouton::Font:
        if (valeur.typeId() != QMetaType::QFont)
            return StatutControle::TypeIncorrect;
        return metPolice(valeur.value<QFont>()) ? StatutControle::Ok : StatutControle::ValeurRefusee;
    case IdBouton::hwnd:
        return StatutControle::LectureSeule;
    case IdBouton::MouseIcon:
        return m_pointeur.metIcone(this, valeur);
    case IdBouton::MousePointer:
        return m_pointeur.metNumero(this, valeur);
    case IdBouton::Picture:
        if (!versImage(valeur, image))
            return StatutControle::TypeIncorrect;
        Img->Picture = image;
        // Sizes the picture to itself when it is not stretched; when it is, the size set by the
        // last layout is kept.
        ajusteImage();
        update();
        return StatutControle::Ok;
    case IdBouton::Stretch:
        if (!booleen())
            return StatutControle::TypeIncorrect;
        pose(Img->Stretch, drapeau);
        ajusteImage();
        return StatutControle::Ok;
    case IdBouton::Caption:
        if (!ValeurControle::versTexte(valeur, texte))
            return StatutControle::TypeIncorrect;
        metLegende(texte);
        return StatutControle::Ok;
    case IdBouton::ToolTipText:
        if (!ValeurControle::versTexte(valeur, texte))
            return StatutControle::TypeIncorrect;
        // This copy is what the property returns; the tooltip itself is taken from the picture's
        // or the caption's copy, depending on where the pointer is.
        m_ToolTipText = texte;
        Img->ToolTipText = texte;
        Lbl->ToolTipText = texte;
        return StatutControle::Ok;
    case IdBouton::FontBold:
    case IdBouton::FontItalic: {
        if (!booleen())
            return StatutControle::TypeIncorrect;
        // Works on a copy and hands it to metPolice, so the caption is marked for measuring again:
        // bold text is usually wider.
        QFont f = Lbl->Font;
        id == IdBouton::FontBold ? f.setBold(drapeau) : f.setItalic(drapeau);
        metPolice(f);
        return StatutControle::Ok;
    }
    case IdBouton::Shape:
        if (!versEntier16(valeur, n16))
            return StatutControle::TypeIncorrect;
        // 0 to 5 are the shapes paintEvent tells apart: 2 and 3 are ellipses, 4 and 5 rounded, 0
        // and 1 plain rectangles, and the odd ones are reduced to a centred square or circle.
        if (n16 < 0 || n16 > 5)
            return StatutControle::ValeurRefusee;
        pose(Shp->Shape, int(n16));
        if (m_BorderStyle == 0)
            pose(LineC->Visible, false);
        else if (m_BorderStyle == 1) {
            if (corpsEncadre() && styleLegende())
                pose(LineC->Visible, true);
            else
                montreQuatre(false);
        }
        return StatutControle::Ok;
    case IdBouton::Style:
        if (!versEntier32(valeur, n32))
            return StatutControle::TypeIncorrect;
        // Any 32-bit number is kept; one outside the four known styles matches no case in the
        // looks. ChangeStyle must run before disposition, which reads the border it chooses. As it
        // replaces BorderStyle and Focus, a caller who wants other values has to assign them after
        // Style.
        m_Style = n32;
        ChangeStyle();
        disposition();
        return StatutControle::Ok;
    case IdBouton::BorderStyle:
        if (!versEntier32(valeur, n32))
            return StatutControle::TypeIncorrect;
        // Refused before anything changes: the body draws no other border.
        if (n32 < 0 || n32 > 1)
            return StatutControle::ValeurRefusee;
        // m_BorderStyle is the lasting choice; the body's own BorderStyle, set below, is also
        // switched on for a while by the hover and focus looks.
        m_BorderStyle = n32;
        if (n32 == 0)
            pose(LineC->Visible, false);
        else if (styleLegende() && corpsEncadre())
            pose(LineC->Visible, true);
        pose(Shp->BorderStyle, int(n32));
        return StatutControle::Ok;
    case IdBouton::Focus:
        if (!booleen())
            return StatutControle::TypeIncorrect;
        m_Focus = drapeau;
        return StatutControle::Ok;
    default:
        return StatutControle::MembreInconnu;
    }
}

// Gives the name for an identifier, or a null string when it has none here; hwnd is one of those,
// although lit can read it.
QString Bouton_QV_XP::nomPropriete(qint32 id) const
{
    switch (id) {
    case IdBouton::BackColor:
        return QStringLiteral("BackColor");
    case IdBouton::ForeColor:
        return QStringLiteral("ForeColor");
    case IdBouton::Enabled:
        return QStringLiteral("Enabled");
    case IdBouton::Font:
        return QStringLiteral("Font");
    case IdBouton::MouseIcon:
        return QStringLiteral("MouseIcon");
    case IdBouton::MousePointer:
        return QStringLiteral("MousePointer");
    case IdBouton::Picture:
        return QStringLiteral("Picture");
    case IdBouton::Stretch:
        return QStringLiteral("Stretch");
    case IdBouton::Caption:
        return QStringLiteral("Caption");
    case IdBouton::ToolTipText:
        return QStringLiteral("ToolTipText");
    case IdBouton::FontBold:
        return QStringLiteral("FontBold");
    case IdBouton::FontItalic:
        return QStringLiteral("FontItalic");
    case IdBouton::Shape:
        return QStringLiteral("Shape");
    case IdBouton::Style:
        return QStringLiteral("Style");
    case IdBouton::BorderStyle:
        return QStringLiteral("BorderStyle");
    case IdBouton::FillColor:
        return QStringLiteral("FillColor");
    case IdBouton::Focus:
        return QStringLiteral("Focus");
    default:
        return {};
    }
}

StatutControle Bouton_QV_XP::appelle(qint32 id, const QVariantList& arguments, QVariant& resultat)
{
    // Cleared first because none of these methods returns a value, so the caller never sees a
    // leftover.
    resultat = QVariant();
    switch (id) {
    case IdBouton::Boutons_SetState: {
        qint32 etat = 0;
        // The count is checked before at(0), which requires that the element exist.
        if (arguments.size() != 1 || !versEntier32(arguments.at(0), etat))
            return StatutControle::TypeIncorrect;
        Boutons_SetState(etat);
        return StatutControle::Ok;
    }
    case IdBouton::ShowAboutBox:
        ShowAboutBox();
        return StatutControle::Ok;
    case IdBouton::SetFocus:
        setFocus(Qt::OtherFocusReason);
        return StatutControle::Ok;
    case IdBouton::ChangeStyle:
        ChangeStyle();
        return StatutControle::Ok;
    default:
        return StatutControle::MembreInconnu;
    }
}

// Derives the border and focus look from the style: image styles get no border and no focus look,
// and any other number gets both. It only sets the two fields; when called by itself, no layout
// follows.
void Bouton_QV_XP::ChangeStyle()
{
    const bool image = m_Style == Image || m_Style == BleuImage;
    m_BorderStyle = image ? 0 : 1;
    m_Focus = !image;
}

void Bouton_QV_XP::ShowAboutBox()
{
    // A fresh form on every call, gone once closed.
    FrmAbout forme;
    // Returns once the form is closed. Events keep being handled meanwhile, so the button can be
    // repainted or resized during the call.
    forme.exec();
}

// --- Caption, font and picture ---

void Bouton_QV_XP::metLegende(const QString& texte)
{
    // A star stands for a line break. "Open*file" has its star at 4 and no second one, so it
    // becomes "Open", a line feed and "file". In "a*b*c" the text ends at the second star, giving
    // "a" over "b". The result holds no star, which is why disposition can pass the stored caption
    // through here again without changing it.
    QString legende = texte;
    const int etoile = legende.indexOf(QLatin1Char('*'));
    if (etoile >= 0) {
        const int suivante = legende.indexOf(QLatin1Char('*'), etoile + 1);
        legende = legende.left(etoile) + QLatin1Char('\n') +
                  legende.mid(etoile + 1, suivante < 0 ? -1 : suivante - etoile - 1);
    }
    pose(Lbl->Caption, legende);
    ajusteLegende();
}

bool Bouton_QV_XP::metPolice(const QFont& police)
{
    // A size the font object cannot take (0, or beyond its largest) is refused.
    if (!tailleAcceptable(police))
        return false;
    pose(Lbl->Font, police);
    ajusteLegende();
    return true;
}

QSize Bouton_QV_XP::minimumSizeHint() const
{
    // An invalid size tells Qt that the button asks for no minimum.
    if (!styleLegende() || Lbl->Caption.isEmpty())
        return {};
    const QSizeF etendue = Lbl->etendue(this);
    // The caption spans the body, 1 pixel in from each side; the edge lines
    // stand 3.5 pixels further in, the body's top and bottom 1 and 2 pixels.
    const qreal blanc = QFontMetricsF(Lbl->Font, this).horizontalAdvance(QLatin1Char(' '));
    // A text of 50.2 by 15.6 with a space 4 wide gives ceil(58.2) + 10 = 69 by 16 + 4 = 20.
    return {int(std::ceil(etendue.width() + 2 * blanc)) + 10, int(std::ceil(etendue.height())) + 4};
}

// The caption label sizes itself to its text, one line per line feed: when
// its place is first needed (a paint, a tooltip, a read of its place), so
// that a button built hidden loads no font for it until then.
void Bouton_QV_XP::ajusteLegende()
{
    // Only marks the measure as out of date; mesureLegende does the work when a place is needed,
    // so several changes in a row cost one measure.
    m_legendeAMesurer = true;
    update();
}

void Bouton_QV_XP::mesureLegende()
{
    if (!m_legendeAMesurer)
        return;
    // Cleared before measuring, so that reading the label's place below cannot start the measure
    // again through avantLecture.
    m_legendeAMesurer = false;
    const QSizeF etendue = Lbl->etendue(this);
    Lbl->Height = float(std::ceil(etendue.height()));
    // Once laid out, the caption spans the body and stays centred on it.
    if (m_dispose) {
        // Centred, then one pixel lower: a body 28 high and a caption 16 high give 14 - 8 + 1 = 7.
        // The width is left alone, as disposition has made it the body's.
        Lbl->Top = Shp->Height / 2 - Lbl->Height / 2 + 1;
        return;
    }
    Lbl->Width = float(std::ceil(etendue.width()));
}

// Without stretching, the picture keeps its own size.
void Bouton_QV_XP::ajusteImage()
{
    // A stretched picture gets its size from disposition instead, and with no picture the previous
    // size stays.
    if (Img->Stretch || Img->Picture.isNull())
        return;
    // Size in logical pixels: a 64-pixel picture with a device pixel ratio of 2 takes 32.
    const QSizeF taille = Img->Picture.deviceIndependentSize();
    pose(Img->Width, float(taille.width()));
    pose(Img->Height, float(taille.height()));
}

// --- Layout ---

void Bouton_QV_XP::montreLignes(bool l1, bool l2, bool l3, bool lc)
{
    // By the places disposition gives them, the arguments are the left, top, right and bottom
    // edges.
    pose(Line1->Visible, l1);
    pose(Line2->Visible, l2);
    pose(Line3->Visible, l3);
    pose(LineC->Visible, lc);
}

// Recomputes which parts show and where, from the style, the border and the widget's size, then
// puts back the rest colours. It leaves m_Etat alone, so it does not count as a change of state.
void Bouton_QV_XP::disposition()
{
    // The text stays the same; the call is there to mark the caption for measuring, so its top
    // follows the new body height.
    metLegende(Lbl->Caption);

    const int bord = m_BorderStyle;
    switch (m_Style) {
    case Image:
    case BleuImage:
        pose(Img->Visible, true);
        pose(Lbl->Visible, false);
        pose(Shp->BorderStyle, bord);
        // paintEvent fills the body only for 0, so with 1 the BackColor shows behind the picture.
        pose(Shp->FillStyle, 1);
        pose(Shp->BorderColor, m_Style == Image ? BordImage : Noir);
        montreQuatre(false);
        break;
    case Etiquette:
    case BleuEtiquette:
        pose(Img->Visible, false);
        pose(Lbl->Visible, true);
        pose(Shp->BorderStyle, bord);
        pose(Shp->FillStyle, 0);
        pose(Shp->BorderColor, m_Style == Etiquette ? BordEtiquette : Noir);
        break;
    default:
        break;
    }
    if (m_BorderStyle == 0)
        pose(LineC->Visible, false);
    if (m_BorderStyle == 1 && corpsEncadre() && styleLegende()) {
        pose(LineC->Visible, true);
        pose(Line2->Visible, true);
    }

    // A body of negative size is refused; the rest computes with the old one.
    const float sw = float(width()), sh = float(height());
    // The body is 2 pixels smaller than the widget. At a width of 1 this would be -1, so the
    // previous width remains.
    if (sw - 2 >= 0)
        pose(Shp->Width, sw - 2);
    if (sh - 2 >= 0)
        pose(Shp->Height, sh - 2);
    const float W = Shp->Width, H = Shp->Height, T = Shp->Top, h11 = H / 11;

    const auto place = [this](LigneQV* l, float x1, float y1, float x2, float y2) {
        pose(l->X1, x1);
        pose(l->Y1, y1);
        pose(l->X2, x2);
        pose(l->Y2, y2);
    };
    // The lines stop an eleventh of the height short of the corners. For a widget of 100 by 35,
    // the body is 98 by 33 and h11 is 3: the bottom line runs from x 5 to 95 at y 32, and the
    // right one from y 5.33 to 30 at x 97.
    place(LineC, h11 + 2, H - 1, W - h11, H - 1);
    place(Line1, 3.467f, T + 1 + h11, 3.467f, H - h11);
    place(Line2, h11 + 2, T + 2, W - h11, T + 2);
    place(Line3, W - 1, T + 1 + h11, W - 1, H - h11);

    // Set before the caption's place is touched: from here on a measure keeps the body's width and
    // only centres the text vertically.
    m_dispose = true;
    pose(Lbl->Left, 1.0f);
    pose(Lbl->Width, W);
    // Its top, centred on the body, comes with the caption's measure.
    if (!m_legendeAMesurer)
        pose(Lbl->Top, H / 2 - Lbl->Height / 2 + 1);

    // Stretched, the picture is the body less 10 pixels: 98 wide gives 88. Otherwise it keeps its
    // size and is centred: 32 wide in 98 gives a left of 49 - 16 = 33.
    if (Img->Stretch) {
        if (W - 10 >= 0)
            pose(Img->Width, W - 10);
        if (H - 10 >= 0)
            pose(Img->Height, H - 10);
    } else {
        pose(Img->Left, W / 2 - Img->Width / 2);
        pose(Img->Top, H / 2 - Img->Height / 2);
    }
    // Reference for Boutons_SetState, which compares the picture's left with it to know whether
    // the press has shifted the picture.
    m_ImgLeftRepos = Img->Left;

    pose(LineC->BorderColor, GrisClair);
    pose(Line2->BorderColor, Blanc);
    pose(Shp->FillColor, m_FillColor);
    // Sent after each layout, so assigning Style or enabling the button raises it too, not just a
    // change of size. It comes last, when the parts are already in place.
    signale(EvenementBouton::Resize);
}

// --- Looks ---

void Bouton_QV_XP::Boutons_SetState(qint32 State)
{
    // The same state twice does nothing: a look is not drawn afresh if a property changed in
    // between. The mouse moves and the timer rely on this, as they ask for a state again and
    // again.
    if (State == m_Etat)
        return;
    m_Etat = State;
    switch (State) {
    case BoutonNormal:
        lookNormal();
        break;
    case BoutonEnfonce:
        lookEnfonce();
        break;
    case BoutonSelectionne:
        lookSelectionne();
        break;
    default:
        // An unknown number is remembered as the state but changes neither the look nor the
        // picture's place.
        return;
    }
    // The picture moves up and right while pressed, and back once only.
    const bool auRepos = Img->Left == m_ImgLeftRepos;
    // From a rest left of 33, a press gives 34.5; leaving the pressed state finds 34.5 instead of
    // 33 and moves back. Going on from hover to normal finds 33 and moves nothing.
    if (State == BoutonEnfonce && auRepos) {
        pose(Img->Left, Img->Left + 1.5f);
        pose(Img->Top, Img->Top - 1.5f);
    } else if (State != BoutonEnfonce && !auRepos) {
        pose(Img->Left, Img->Left - 1.5f);
        pose(Img->Top, Img->Top + 1.5f);
    }
}

void Bouton_QV_XP::lookNormal()
{
    // The border rule comes first and the style's own rules after it, so a focused image can still
    // switch the border on.
    if (m_BorderStyle == 0) {
        pose(Shp->BorderStyle, 0);
        montreQuatre(false);
    } else if (m_BorderStyle == 1) {
        pose(Shp->BorderStyle, 1);
        if (corpsEncadre())
            montreQuatre(true);
    }
    switch (m_Style) {
    case Image:
        // At rest an image button is just its picture. With the focus look it becomes a filled,
        // framed body even when m_BorderStyle is 0; that needs Focus to be turned on after Style,
        // because ChangeStyle turns it off for images.
        if (!m_FocusActif) {
            pose(Shp->FillStyle, 1);
            pose(LineC->Visible, false);
        } else {
            pose(LineC->BorderColor, GrisClair);
            pose(Line2->BorderColor, Blanc);
            pose(Shp->FillStyle, 0);
            pose(Shp->FillColor, Creme);
            pose(Shp->BorderStyle, 1);
            montreQuatre(corpsEncadre());
        }
        break;
    case Etiquette:
        pose(Shp->FillStyle, 0);
        pose(Shp->FillColor, m_FillColor);
        if (!m_FocusActif) {
            pose(Line1->BorderColor, Orange);
            pose(Line3->BorderColor, Orange);
            pose(Line2->BorderColor, Blanc);
            // Passing LineC's current value keeps the bottom line as the border rule above left
            // it.
            montreLignes(false, true, false, LineC->Visible);
            pose(LineC->BorderColor, GrisClair);
        } else {
            pose(LineC->BorderColor, BleuFonce);
            pose(Line1->BorderColor, BleuCote);
            pose(Line3->BorderColor, BleuCote);
            pose(Line2->BorderColor, BleuPale);
            montreQuatre(corpsEncadre());
        }
        break;
    case BleuImage:
        pose(Shp->BorderColor, Noir);
        pose(Shp->FillStyle, 1);
        montreQuatre(false);
        break;
    case BleuEtiquette:
        pose(Shp->FillStyle, 0);
        pose(Shp->FillColor, m_FillColor);
        pose(Shp->BorderColor, Noir);
        montreLignes(false, true, false, LineC->Visible);
        break;
    default:
        break;
    }
}

// Sets colours and lines but not FillStyle. For the image styles the pressed fill therefore shows
// only if the hover or focus look has already turned filling on.
void Bouton_QV_XP::lookEnfonce()
{
    switch (m_Style) {
    case Image:
    case Etiquette:
        montreLignes(false, true, false, corpsEncadre());
        pose(LineC->BorderColor, BasEnfonce);
        pose(Line2->BorderColor, HautEnfonce);
        pose(Shp->FillColor, FondEnfonce);
        break;
    case BleuImage:
    case BleuEtiquette:
        pose(Shp->BorderColor, BordBleu);
        montreQuatre(false);
        pose(Shp->FillColor, FondBleuEnfonce);
        break;
    default:
        break;
    }
}

void Bouton_QV_XP::lookSelectionne()
{
    switch (m_Style) {
    case Image:
        pose(Shp->BorderStyle, 1);
        // Image bodies are unfilled at rest, so hovering has to turn the fill on; lookNormal turns
        // it off again. The caption styles need no such step, as disposition already fills them.
        pose(Shp->FillStyle, 0);
        pose(Shp->FillColor, Creme);
        montreLignes(false, false, false, corpsEncadre());
        break;
    case Etiquette:
        pose(Shp->FillColor, Creme);
        pose(Line1->BorderColor, Orange);
        pose(Line3->BorderColor, Orange);
        pose(Line2->BorderColor, OrangePale);
        pose(LineC->BorderColor, OrangeFonce);
        montreQuatre(corpsEncadre());
        break;
    case BleuImage:
        pose(Shp->BorderStyle, 1);
        pose(Shp->BorderColor, BordBleu);
        pose(Shp->FillStyle, 0);
        pose(Shp->FillColor, FondBleuSurvol);
        break;
    case BleuEtiquette:
        pose(Shp->BorderStyle, 1);
        montreQuatre(false);
        pose(Shp->BorderColor, BordBleu);
        pose(Shp->FillColor, FondBleuSurvol);
        break;
    default:
        break;
    }
}

void Bouton_QV_XP::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (!m_Focus)
        return;
    // Recorded even while a press is under way, so that the normal look drawn afterwards includes
    // the focus colours; the pressed look itself is left alone.
    m_FocusActif = true;
    if (m_Appui != 0)
        return;
    // Drawn directly instead of through Boutons_SetState, which would return at once for a button
    // already in its normal state.
    if (m_Style == Etiquette) {
        pose(Line1->BorderColor, BleuCote);
        pose(Line3->BorderColor, BleuCote);
        pose(Line2->BorderColor, BleuPale);
        montreLignes(true, true, true, corpsEncadre());
        pose(LineC->BorderColor, BleuFonce);
    } else if (m_Style == Image) {
        pose(Shp->BorderStyle, 1);
        pose(Shp->FillStyle, 0);
        pose(Shp->FillColor, Creme);
        pose(LineC->Visible, Shp->Shape != 2 && Shp->Shape != 3);
    }
}

void Bouton_QV_XP::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    if (m_Focus) {
        // Cleared before the call to Boutons_SetState below, so the normal look is drawn without
        // focus colours.
        m_FocusActif = false;
        if (m_Style == Etiquette) {
            pose(LineC->BorderColor, GrisClair);
            pose(Line2->BorderColor, Blanc);
            montreLignes(false, true, false, LineC->Visible);
        } else if (m_Style == Image) {
            // The focus look forced the border on; this returns it to what m_BorderStyle says.
            pose(Shp->BorderStyle, m_BorderStyle == 0 ? 0 : 1);
            pose(Shp->FillStyle, 1);
            pose(LineC->Visible, false);
        }
    }
    // A press the button will never see released ends here.
    if (m_Appui != 0) {
        m_Appui = 0;
        Boutons_SetState(BoutonNormal);
    }
}

// Ends press, polling and hover together. Stopping the timer matters as much as the look: with the
// press cleared but the timer running, it would go on polling for nothing.
void Bouton_QV_XP::remetAuRepos()
{
    m_Appui = 0;
    TimerEnd->stop();
    Boutons_SetState(BoutonNormal);
}

void Bouton_QV_XP::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // A button hidden during a press or a hover may get no release or further move to end it.
    remetAuRepos();
}

void Bouton_QV_XP::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Disabled through its container: no press nor hover survives.
    if (e->type() == QEvent::EnabledChange && !isEnabled())
        remetAuRepos();
}

// --- Mouse, click and hover ---

QVariantList Bouton_QV_XP::argumentsSouris(const QMouseEvent* e, Qt::MouseButtons boutons) const
{
    // Qualified because this method has the same name as the shared function and hides it.
    return OutilsControles::argumentsSouris(e, boutons, e->position());
}

void Bouton_QV_XP::appui(QMouseEvent* e)
{
    e->accept();
    // Set for whichever mouse button went down; TimerEnd_Timer reads it to tell a drag from a
    // hover. The look changes before MouseDown is sent, so the host's handler finds the button
    // already pressed.
    m_Appui = 1;
    Boutons_SetState(BoutonEnfonce);
    signale(EvenementBouton::MouseDown, argumentsSouris(e, e->button()));
}

void Bouton_QV_XP::mousePressEvent(QMouseEvent* e)
{
    m_doubleClic = false;
    appui(e);
}

// The second press of a double-click is a press like the first, but its
// release gives no second Click.
void Bouton_QV_XP::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Where a plain press arrives first, it has just cleared this flag and sent MouseDown; setting
    // it here still holds back the second Click, and the test below avoids a second MouseDown.
    m_doubleClic = true;
    // Some platforms deliver the second press itself before the double-click.
    if (m_Appui == 0)
        appui(e);
    else
        e->accept();
}

void Bouton_QV_XP::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    // The hover look applies unless the left button alone is held; during such a drag the timer
    // chooses between pressed and hover.
    if ((e->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) != Qt::LeftButton) {
        Boutons_SetState(BoutonSelectionne);
        // Starting a running timer would restart its interval, and steady movement could then put
        // off its check indefinitely.
        if (!TimerEnd->isActive())
            TimerEnd->start();
    }
    // A move reports all the buttons held, whereas MouseDown and MouseUp report the one that
    // changed.
    signale(EvenementBouton::MouseMove, argumentsSouris(e, e->buttons()));
}

void Bouton_QV_XP::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    const bool dedans = pointeurDedans();
    if (dedans) {
        Boutons_SetState(BoutonSelectionne);
    } else {
        Boutons_SetState(BoutonNormal);
        TimerEnd->stop();
    }
    m_Appui = 0;
    // Decided before the flag is cleared. It uses the event's position and the exact rectangle: on
    // a button 100 wide, a release at x 100 gives no Click, although pointeurDedans still counts
    // it as inside for the look.
    const bool clic =
        e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && !m_doubleClic;
    m_doubleClic = false;
    // Sent once the press and the double-click flag are settled, so a handler sees the finished
    // state. MouseUp comes before Click.
    signale(EvenementBouton::MouseUp, argumentsSouris(e, e->button()));
    if (clic)
        signale(EvenementBouton::Click);
}

// Space and Enter on the focused button are its access keys.
void Bouton_QV_XP::keyPressEvent(QKeyEvent* e)
{
    // Ignoring auto-repeat makes a key held down give a single Click. The keyboard sends neither
    // MouseDown nor MouseUp and leaves the look alone.
    if (!e->isAutoRepeat() &&
        (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        e->accept();
        signale(EvenementBouton::Click);
        return;
    }
    QWidget::keyPressEvent(e);
}

// The window rectangle counts its right and bottom edges, one pixel beyond
// the window, as inside.
bool Bouton_QV_XP::pointeurDedans()
{
    // Compared in screen coordinates, since the timer has no mouse event to take a position from.
    // The extra pixel makes right() equal left() + width: 100 wide accepts offsets 0 to 100.
    const QPoint coin = mapToGlobal(QPoint(0, 0));
    m_RectFenetre = QRect(coin, QSize(width() + 1, height() + 1));
    m_PosCurseur = QCursor::pos();
    return m_PosCurseur.x() >= m_RectFenetre.left() && m_PosCurseur.x() <= m_RectFenetre.right() &&
           m_PosCurseur.y() >= m_RectFenetre.top() && m_PosCurseur.y() <= m_RectFenetre.bottom();
}

void Bouton_QV_XP::TimerEnd_Timer()
{
    const bool dedans = pointeurDedans();
    // With nothing held, polling goes on while the pointer stays over the button and ends with the
    // normal look once it has left. During a press it goes on either way, so dragging out and back
    // in switches between hover and pressed.
    if (m_Appui != 1) {
        if (!dedans) {
            Boutons_SetState(BoutonNormal);
            TimerEnd->stop();
        }
    } else {
        Boutons_SetState(dedans ? BoutonEnfonce : BoutonSelectionne);
    }
}

// --- Drawing ---

void Bouton_QV_XP::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    disposition();
}

bool Bouton_QV_XP::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        // The caption and the picture carry tooltips; the body has none.
        auto* aide = static_cast<QHelpEvent*>(e);
        const QPointF ici = aide->pos();
        QString texte;
        // The caption's height and top may still await their measure, and the hit test below needs
        // them.
        mesureLegende();
        if (Lbl->Visible && QRectF(Lbl->Left, Lbl->Top, Lbl->Width, Lbl->Height).contains(ici))
            texte = Lbl->ToolTipText;
        else if (Img->Visible && QRectF(Img->Left, Img->Top, Img->Width, Img->Height).contains(ici))
            texte = Img->ToolTipText;
        if (texte.isEmpty()) {
            QToolTip::hideText();
            // Ignored, the request goes on to the parent widget, which may have a tooltip of its
            // own for this place.
            e->ignore();
            return false;
        }
        QToolTip::showText(aide->globalPos(), texte, this);
        return true;
    }
    return QWidget::event(e);
}

// Paints from back to front: background, body, picture, caption, then the edge lines, which
// therefore stay visible over the rest.
void Bouton_QV_XP::paintEvent(QPaintEvent*)
{
    mesureLegende();
    QPainter p(this);
    const QPalette& pal = palette();
    const auto couleur = [&pal](quint32 c) { return CouleurControle::versQColor(c, pal); };
    p.fillRect(rect(), couleur(m_BackColor));

    if (Shp->Visible && Shp->Width > 0 && Shp->Height > 0) {
        QRectF r(Shp->Left, Shp->Top, Shp->Width, Shp->Height);
        // These shapes keep equal sides: a body of 98 by 33 is drawn as a 33 by 33 square or
        // circle in its middle.
        if (Shp->Shape == 1 || Shp->Shape == 3 || Shp->Shape == 5) {
            const qreal cote = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - cote / 2, r.center().y() - cote / 2, cote, cote);
        }
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Shp->BorderStyle == 1 ? QPen(couleur(Shp->BorderColor), Shp->BorderWidth) : QPen(Qt::NoPen));
        p.setBrush(Shp->FillStyle == 0 ? QBrush(couleur(Shp->FillColor)) : QBrush(Qt::NoBrush));
        // Half a pixel in on each side, so that a border one pixel wide stays within the body.
        const QRectF trace = r.adjusted(0.5, 0.5, -0.5, -0.5);
        switch (Shp->Shape) {
        case 2:
        case 3:
            p.drawEllipse(trace);
            break;
        case 4:
        case 5: {
            // A fifth of the shorter side, at most 6: a height of 20 gives 4, and 33 would give
            // 6.6 and is held to 6.
            const qreal rayon = std::min<qreal>(std::min(r.width(), r.height()) * 0.2, 6.0);
            p.drawRoundedRect(trace, rayon, rayon);
            break;
        }
        default:
            p.drawRect(trace);
            break;
        }
        p.setRenderHint(QPainter::Antialiasing, false);
    }

    if (Img->Visible && !Img->Picture.isNull()) {
        const QRectF cible(Img->Left, Img->Top, Img->Width, Img->Height);
        // The source rectangle counts the picture's real pixels and the target logical ones, so
        // size() is needed here even though ajusteImage uses the device-independent size.
        p.drawPixmap(cible, Img->Picture, QRectF(QPointF(0, 0), Img->Picture.size()));
    }

    if (Lbl->Visible && !Lbl->Caption.isEmpty()) {
        p.setFont(Lbl->Font);
        p.setPen(couleur(Lbl->ForeColor));
        // Only the horizontal centring is left to Qt; the vertical one is already in Lbl->Top.
        // Line feeds in the caption start new lines.
        p.drawText(QRectF(Lbl->Left, Lbl->Top, Lbl->Width, Lbl->Height), Qt::AlignHCenter | Qt::AlignTop,
                   Lbl->Caption);
    }

    for (const LigneQV* l : {Line1, Line2, Line3, LineC}) {
        if (!l->Visible)
            continue;
        QPen stylo(couleur(l->BorderColor), l->BorderWidth);
        // Flat caps end each line exactly at its computed point; square ones would run on towards
        // the rounded corners.
        stylo.setCapStyle(Qt::FlatCap);
        p.setPen(stylo);
        p.drawLine(QPointF(l->X1, l->Y1), QPointF(l->X2, l->Y2));
    }
}
