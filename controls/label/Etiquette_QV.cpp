/*
 * Runs a label control: a bordered frame, two light edge lines and a caption, held as parts
 * measured in twips and painted by the widget itself. Property writes and stored rows change the
 * parts; a new text, margin or size goes through disposition, which places frame, lines and
 * caption area, then signals Resize. With the control's AutoSize on, disposition also changes the
 * widget's width and can run again inside itself; m_tailleDisposee tells which size is already
 * laid out. Mouse events are reported against the surface or the caption area, and paintEvent only
 * reads what the layout left.
 */
#include "controls/label/Etiquette_QV.h"

#include "controls/OutilsControles.h"
#include "controls/label/frmAbout.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using namespace OutilsControles;

constexpr quint32 CadreDeDessin = 0x80000006;
// Twips from the surface's corner to the frame and to the start of both light lines. The 35 taken
// off in disposition (20 + 15) and the 75 added in minimumSizeHint (35 + 40) count on this value,
// so they change with it.
constexpr float Marge20 = 20.0f;

// Raised in the constructor and lowered in the destructor; atomic, so it can be read without a
// lock.
std::atomic<int> g_instances{0};

// The layout's sums are 16-bit integers: a result beyond that range makes
// its step fail.
std::optional<qint16> somme16(qint32 valeur)
{
    if (valeur < std::numeric_limits<qint16>::min() || valeur > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(valeur);
}

// The product is formed in 32 bits and only then checked, so it cannot wrap. With a factor of 20,
// a margin of 1638 gives 32760 and passes, while 1639 gives 32780 and yields nothing.
std::optional<qint16> produit16(qint16 m, qint32 facteur)
{
    return somme16(qint32(m) * facteur);
}

// Fractions of a pixel are kept; the painter works with the floating-point rectangle.
QRectF enPixels(float left, float top, float width, float height)
{
    return {left / TwipsParPixel, top / TwipsParPixel, width / TwipsParPixel, height / TwipsParPixel};
}

// The caption's font name: TypeIncorrect for no text, ValeurRefusee for a
// family the font system cannot draw (neither installed nor one of the names
// the process substitutes).
StatutControle versFamille(const QVariant& v, QString& nom)
{
    if (!ValeurControle::versTexte(v, nom))
        return StatutControle::TypeIncorrect;
    // A blank name is refused before the font database is asked. A substituted name passes
    // although no such family is installed.
    const bool connue =
        !nom.trimmed().isEmpty() && (QFontDatabase::hasFamily(nom) || !QFont::substitutes(nom).isEmpty());
    return connue ? StatutControle::Ok : StatutControle::ValeurRefusee;
}

// The caption's font size in points: TypeIncorrect for no finite number,
// ValeurRefusee for one the font object cannot take.
StatutControle versTaille(const QVariant& v, float& taille)
{
    double d = 0;
    if (!ValeurControle::versNombre(v, d) || !std::isfinite(d))
        return StatutControle::TypeIncorrect;
    // The range is checked on the float that will be kept, not on the double: a positive number
    // too small for a float becomes zero here and is refused.
    taille = float(d);
    return taille > 0 && taille <= TaillePoliceMax ? StatutControle::Ok : StatutControle::ValeurRefusee;
}

// Each read of the stored settings: a failure ends the load at once.
struct Lecture
{
    // Holds the status of the latest read. The call returns true to go on, so a caller can write
    // "if (!ok(...)) return ok.statut;" and hand back the exact reason.
    StatutControle statut = StatutControle::Ok;
    bool operator()(StatutControle s)
    {
        statut = s;
        return s == StatutControle::Ok;
    }
    bool operator()(bool converti)
    {
        return (*this)(converti ? StatutControle::Ok : StatutControle::TypeIncorrect);
    }
};

} // namespace

Etiquette_QV::Etiquette_QV(QWidget* conteneur)
    : QWidget(conteneur), Shp(new FormeQV(this)), Line1(new LigneQV(this)), Line2(new LigneQV(this)),
      Lbl(new LegendeQV(this)), m_FillColor(CouleurControle::FaceBouton),
      m_ForeColor(CouleurControle::TexteBouton), m_BackColor(CouleurControle::FaceBouton),
      m_CouleurSurface(CouleurControle::FaceBouton)
{
    ++g_instances;
    setObjectName(QStringLiteral("Etiquette_QV"));
    // Without tracking, Qt sends move events only while a button is held, and MouseMove would stay
    // silent during plain hovering.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole rectangle itself;
    // its first fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // The control's design: the frame and its light edges wait for the
    // first layout.
    Shp->setObjectName(QStringLiteral("Shp"));
    Shp->Left = Shp->Top = Marge20;
    Shp->Shape = 0;
    Shp->BorderStyle = 1;
    Shp->BorderWidth = 1;
    Shp->BorderColor = CouleurControle::OmbreBouton;
    Shp->FillStyle = 1;
    Shp->Visible = false;
    for (LigneQV* l : {Line1, Line2}) {
        l->setObjectName(l == Line1 ? QStringLiteral("Line1") : QStringLiteral("Line2"));
        l->BorderColor = CouleurControle::Relief3D;
        l->BorderWidth = 1;
        l->Visible = false;
    }
    Lbl->setObjectName(QStringLiteral("Lbl"));
    Lbl->Caption = QStringLiteral("Etiquette");
    Lbl->ForeColor = CouleurControle::TexteFenetre;
    Lbl->BackColor = CouleurControle::FaceBouton;
    Lbl->BackStyle = 1;
    Lbl->Alignment = 2;
    Lbl->BorderStyle = 0;
    // Caption and font have to be set before tailleNaturelle, which measures the caption part as
    // it stands. The part's own AutoSize is not switched on until the first layout, hence the
    // explicit width and height here.
    Lbl->Font = font();
    const QSizeF taille = tailleNaturelle();
    Lbl->Width = float(taille.width());
    Lbl->Height = float(taille.height());
}

Etiquette_QV::~Etiquette_QV()
{
    --g_instances;
}

int Etiquette_QV::instancesVivantes()
{
    return g_instances.load();
}

// --- Stored settings ---

StatutControle Etiquette_QV::initProprietes()
{
    const quint32 fond = m_site ? m_site->couleurFondAmbiante() : CouleurControle::FaceBouton;
    m_ToolTipText.clear();
    m_ForeColor = CouleurControle::TexteBouton;
    m_FillColor = fond;
    Lbl->BackColor = m_FillColor;
    Lbl->ForeColor = m_ForeColor;
    Shp->FillColor = m_FillColor;
    // A refused font returns at once: the text and fill colours are already reset by then, while
    // the surface colours, the margin and AutoSize keep what they held.
    const StatutControle s = ecrit(IdEtiquette::Font, m_site ? m_site->policeAmbiante() : font());
    if (s != StatutControle::Ok)
        return s;
    m_BackColor = fond;
    m_Marge = 0;
    m_CouleurSurface = fond;
    m_AutoSize = false;
    update();
    return StatutControle::Ok;
}

StatutControle Etiquette_QV::ecritProprietes(SacProprietes& sac)
{
    const quint32 fond = m_site ? m_site->couleurFondAmbiante() : CouleurControle::FaceBouton;
    const QString vide;
    sac.ecrit(QStringLiteral("Enabled"), ValeurControle::booleen(!testAttribute(Qt::WA_ForceDisabled)),
              ValeurControle::Vrai);
    sac.ecrit(QStringLiteral("BordColSombre"), Shp->BorderColor, CouleurControle::OmbreBouton);
    sac.ecrit(QStringLiteral("MouseIcon"), m_pointeur.icone(), QVariant());
    sac.ecrit(QStringLiteral("MousePointer"), m_pointeur.numero(), 0);
    sac.ecrit(QStringLiteral("ToolTipText"), m_ToolTipText, vide);
    // The default for both light edges is FaceBouton, the same as litProprietes passes, and not
    // the Relief3D the constructor gives them. Change one side only and a stored label could come
    // back with other edges.
    sac.ecrit(QStringLiteral("Bord1ColClair"), Line1->BorderColor, CouleurControle::FaceBouton);
    sac.ecrit(QStringLiteral("Bord2ColClair"), Line2->BorderColor, CouleurControle::FaceBouton);
    // The BackColor row holds the painted surface colour; m_BackColor, which lit returns for the
    // BackColor property, goes into BackColorOut further down. A property write sets both, so the
    // code here parts them only in litProprietes.
    sac.ecrit(QStringLiteral("BackColor"), m_CouleurSurface, fond);
    sac.ecrit(QStringLiteral("Caption"), Lbl->Caption, vide);
    // A font is an object, never the container's own one: always stored.
    sac.ajoute(QStringLiteral("Font"), Lbl->Font);
    // ForeColor and FillColor are written twice and BorderWidth three times, once for each holder
    // of the value. litProprietes asks for these keys equally often and in the same order, so the
    // two methods have to change together.
    sac.ecrit(QStringLiteral("ForeColor"), m_ForeColor, CouleurControle::TexteBouton);
    sac.ecrit(QStringLiteral("ForeColor"), Lbl->ForeColor, CouleurControle::TexteBouton);
    sac.ecrit(QStringLiteral("FillColor"), m_FillColor, fond);
    sac.ecrit(QStringLiteral("FillColor"), Lbl->BackColor, fond);
    sac.ecrit(QStringLiteral("BorderWidth"), Shp->BorderWidth, 1);
    sac.ecrit(QStringLiteral("BorderWidth"), Line1->BorderWidth, 1);
    sac.ecrit(QStringLiteral("BorderWidth"), Line2->BorderWidth, 1);
    sac.ecrit(QStringLiteral("BackColorOut"), m_BackColor, fond);
    sac.ecrit(QStringLiteral("BorderStyle"), Lbl->BorderStyle, 0);
    sac.ecrit(QStringLiteral("Marge"), m_Marge, 0);
    sac.ecrit(QStringLiteral("Alignment"), Lbl->Alignment, 2);
    sac.ecrit(QStringLiteral("FontItalic"), ValeurControle::booleen(Lbl->Font.italic()),
              ValeurControle::Faux);
    sac.ecrit(QStringLiteral("FontBold"), ValeurControle::booleen(Lbl->Font.bold()), ValeurControle::Faux);
    sac.ecrit(QStringLiteral("FontName"), Lbl->Font.family(), vide);
    sac.ecrit(QStringLiteral("FontSize"), float(Lbl->Font.pointSizeF()), 8);
    sac.ecrit(QStringLiteral("ScaleMode"), m_ScaleMode, 1);
    sac.ecrit(QStringLiteral("AutoSize"), ValeurControle::booleen(m_AutoSize), ValeurControle::Faux);
    return StatutControle::Ok;
}

// The rows in their stored order; the first that fails ends the load, and
// the rows after it keep what they held.
StatutControle Etiquette_QV::litProprietes(SacProprietes& sac)
{
    const quint32 fond = m_site ? m_site->couleurFondAmbiante() : CouleurControle::FaceBouton;
    const QFont ambiante = m_site ? m_site->policeAmbiante() : font();
    Lecture ok;
    bool drapeau = false;
    quint32 couleur = 0;
    qint16 n16 = 0;
    QString texte;
    const auto lis = [&sac](const char* cle, const QVariant& defaut) {
        return sac.lit(QLatin1String(cle), defaut);
    };
    const auto uneCouleur = [&](const char* cle, quint32 defaut) {
        return ok(versCouleur(lis(cle, defaut), couleur));
    };
    const auto unEntier = [&](const char* cle, int defaut) {
        return ok(versEntier16(lis(cle, defaut), n16));
    };
    const auto unBooleen = [&](const char* cle) {
        return ok(ValeurControle::versBooleen(lis(cle, ValeurControle::Faux), drapeau));
    };
    // Changes one trait on a copy of the caption's present font. The traits thus build on one
    // another and on the Font row, which has to be read before them or it would overwrite them.
    const auto unePolice = [&](auto change) {
        QFont f = Lbl->Font;
        change(f);
        metPoliceLegende(f);
    };

    if (!ok(ValeurControle::versBooleen(lis("Enabled", ValeurControle::Vrai), drapeau)))
        return ok.statut;
    QWidget::setEnabled(drapeau);
    if (!uneCouleur("BordColSombre", CouleurControle::OmbreBouton))
        return ok.statut;
    Shp->BorderColor = couleur;
    if (!ok(ecrit(IdEtiquette::MouseIcon, lis("MouseIcon", QVariant()))))
        return ok.statut;
    if (!ok(ecritSansAvis(IdEtiquette::MousePointer, lis("MousePointer", 0))))
        return ok.statut;
    if (!ok(ValeurControle::versTexte(lis("ToolTipText", QString()), texte)))
        return ok.statut;
    m_ToolTipText = texte;
    if (!uneCouleur("Bord1ColClair", CouleurControle::FaceBouton))
        return ok.statut;
    Line1->BorderColor = couleur;
    if (!uneCouleur("Bord2ColClair", CouleurControle::FaceBouton))
        return ok.statut;
    Line2->BorderColor = couleur;
    if (!uneCouleur("BackColor", fond))
        return ok.statut;
    m_CouleurSurface = couleur;
    if (!ok(ValeurControle::versTexte(lis("Caption", QString()), texte)))
        return ok.statut;
    // A text that differs is laid out at once, with the margin and AutoSize held before the load,
    // since their rows come later.
    changeLegende(texte);
    if (!ok(ecrit(IdEtiquette::Font, lis("Font", ambiante))))
        return ok.statut;
    if (!uneCouleur("ForeColor", CouleurControle::TexteBouton))
        return ok.statut;
    m_ForeColor = couleur;
    if (!uneCouleur("ForeColor", CouleurControle::TexteBouton))
        return ok.statut;
    Lbl->ForeColor = couleur;
    if (!uneCouleur("FillColor", fond))
        return ok.statut;
    m_FillColor = couleur;
    if (!uneCouleur("FillColor", fond))
        return ok.statut;
    Lbl->BackColor = couleur;
    for (auto* largeur : {&Shp->BorderWidth, &Line1->BorderWidth, &Line2->BorderWidth}) {
        // The order inside the condition matters: unEntier fills n16 and only then is it compared.
        // A stored 0 converts well but ends the load with ValeurRefusee, and a width already set
        // in an earlier turn stays.
        if (!unEntier("BorderWidth", 1) || !ok(n16 >= 1 ? StatutControle::Ok : StatutControle::ValeurRefusee))
            return ok.statut;
        *largeur = n16;
    }
    if (!uneCouleur("BackColorOut", fond))
        return ok.statut;
    m_BackColor = couleur;
    if (!unEntier("BorderStyle", 0) ||
        !ok(n16 >= 0 && n16 <= 1 ? StatutControle::Ok : StatutControle::ValeurRefusee))
        return ok.statut;
    Lbl->BorderStyle = n16;
    if (!unEntier("Marge", 0))
        return ok.statut;
    // Unlike the property write, the load runs no layout for the margin: it counts from the next
    // disposition, such as the one a resize starts.
    m_Marge = n16;
    if (!unEntier("Alignment", 2) ||
        !ok(n16 >= 0 && n16 <= 2 ? StatutControle::Ok : StatutControle::ValeurRefusee))
        return ok.statut;
    Lbl->Alignment = n16;
    if (!unBooleen("FontItalic"))
        return ok.statut;
    unePolice([&](QFont& f) { f.setItalic(drapeau); });
    if (!unBooleen("FontBold"))
        return ok.statut;
    unePolice([&](QFont& f) { f.setBold(drapeau); });
    // A family that is neither installed nor substituted ends the load here, so the size, scale
    // mode and AutoSize rows after it are not read. The default name has to pass the same test.
    if (!ok(versFamille(lis("FontName", QStringLiteral("Arial")), texte)))
        return ok.statut;
    unePolice([&](QFont& f) { f.setFamily(texte); });
    float taille = 0;
    if (!ok(versTaille(lis("FontSize", 8), taille)))
        return ok.statut;
    QFont avecTaille = Lbl->Font;
    avecTaille.setPointSizeF(taille);
    metPoliceLegende(avecTaille);
    if (!ok(ecritSansAvis(IdEtiquette::ScaleMode, lis("ScaleMode", 1))))
        return ok.statut;
    if (!ok(ValeurControle::versBooleen(lis("AutoSize", ValeurControle::Faux), drapeau)))
        return ok.statut;
    m_AutoSize = drapeau;
    update();
    return StatutControle::Ok;
}

// --- Properties ---

StatutControle Etiquette_QV::lit(qint32 id, QVariant& valeur)
{
    switch (id) {
    case IdEtiquette::Enabled:
        // The control's own state, not the one it inherits from its container.
        valeur = ValeurControle::booleen(!testAttribute(Qt::WA_ForceDisabled));
        break;
    case IdEtiquette::MouseIcon:
        valeur = m_pointeur.icone();
        break;
    case IdEtiquette::MousePointer:
        valeur = m_pointeur.numero();
        break;
    case IdEtiquette::ToolTipText:
        valeur = m_ToolTipText;
        break;
    case IdEtiquette::hwnd:
        // Only a native window has a handle; the label draws on its container's.
        valeur = qint32(internalWinId());
        break;
    case IdEtiquette::BackColor:
        valeur = m_BackColor;
        break;
    case IdEtiquette::BorderStyle:
        valeur = qint16(Lbl->BorderStyle);
        break;
    case IdEtiquette::BordColSombre:
        valeur = Shp->BorderColor;
        break;
    case IdEtiquette::Bord1ColClair:
        valeur = Line1->BorderColor;
        break;
    case IdEtiquette::Bord2ColClair:
        valeur = Line2->BorderColor;
        break;
    case IdEtiquette::BorderWidth:
        // The frame's width answers for the two lines as well, since a property write gives the
        // three the same value.
        valeur = qint16(Shp->BorderWidth);
        break;
    case IdEtiquette::Caption:
        valeur = Lbl->Caption;
        break;
    case IdEtiquette::Font:
        valeur = Lbl->Font;
        break;
    case IdEtiquette::ForeColor:
        valeur = m_ForeColor;
        break;
    case IdEtiquette::FillColor:
        valeur = m_FillColor;
        break;
    case IdEtiquette::Alignment:
        valeur = qint16(Lbl->Alignment);
        break;
    case IdEtiquette::FontItalic:
        valeur = ValeurControle::booleen(Lbl->Font.italic());
        break;
    case IdEtiquette::FontBold:
        valeur = ValeurControle::booleen(Lbl->Font.bold());
        break;
    case IdEtiquette::Marge:
        valeur = m_Marge;
        break;
    case IdEtiquette::FontName:
        valeur = Lbl->Font.family();
        break;
    case IdEtiquette::FontSize:
        valeur = float(Lbl->Font.pointSizeF());
        break;
    case IdEtiquette::ScaleMode:
        valeur = m_ScaleMode;
        break;
    case IdEtiquette::AutoSize:
        valeur = ValeurControle::booleen(m_AutoSize);
        break;
    default:
        return StatutControle::MembreInconnu;
    }
    return StatutControle::Ok;
}

// Every value is checked before any part changes: a refused one leaves the
// label as it was.
StatutControle Etiquette_QV::ecritSansAvis(qint32 id, const QVariant& valeur)
{
    bool drapeau = false;
    quint32 couleur = 0;
    qint16 n16 = 0;
    QString texte;
    QPixmap image;
    // Converts into n16 first and compares afterwards, so a caller may use n16 only when the
    // result is Ok. Text that is no number gives TypeIncorrect; a 3 for Alignment gives
    // ValeurRefusee.
    const auto entier = [&](int mini, int maxi) {
        if (!versEntier16(valeur, n16))
            return StatutControle::TypeIncorrect;
        return n16 >= mini && n16 <= maxi ? StatutControle::Ok : StatutControle::ValeurRefusee;
    };
    const auto booleen = [&] { return ValeurControle::versBooleen(valeur, drapeau); };

    switch (id) {
    case IdEtiquette::Enabled:
        if (!booleen())
            return StatutControle::TypeIncorrect;
        // The look stays: only the input stops.
        QWidget::setEnabled(drapeau);
        return StatutControle::Ok;
    case IdEtiquette::MouseIcon:
        return m_pointeur.metIcone(this, valeur);
    case IdEtiquette::MousePointer:
        return m_pointeur.metNumero(this, valeur);
    case IdEtiquette::ToolTipText:
        if (!ValeurControle::versTexte(valeur, texte))
            return StatutControle::TypeIncorrect;
        m_ToolTipText = texte;
        Lbl->ToolTipText = texte;
        return StatutControle::Ok;
    case IdEtiquette::hwnd:
        return StatutControle::LectureSeule;
    case IdEtiquette::BackColor:
    case IdEtiquette::BordColSombre:
    case IdEtiquette::Bord1ColClair:
    case IdEtiquette::Bord2ColClair:
    case IdEtiquette::ForeColor:
    case IdEtiquette::FillColor: {
        // One check serves the six colour properties, so a bad value returns before any of the
        // branches below has touched a part.
        const StatutControle s = versCouleur(valeur, couleur);
        if (s != StatutControle::Ok)
            return s;
        if (id == IdEtiquette::BackColor) {
            m_BackColor = couleur;
            m_CouleurSurface = couleur;
        } else if (id == IdEtiquette::BordColSombre) {
            Shp->BorderColor = couleur;
        } else if (id == IdEtiquette::Bord1ColClair) {
            Line1->BorderColor = couleur;
        } else if (id == IdEtiquette::Bord2ColClair) {
            Line2->BorderColor = couleur;
        } else if (id == IdEtiquette::ForeColor) {
            m_ForeColor = couleur;
            Lbl->ForeColor = couleur;
        } else {
            // The frame and the caption area get their copies now for the next paint; m_FillColor
            // stays the source from which disposition refills the frame at each layout.
            m_FillColor = couleur;
            Shp->FillColor = couleur;
            Lbl->BackColor = couleur;
        }
        update();
        return StatutControle::Ok;
    }
    case IdEtiquette::BorderStyle:
    case IdEtiquette::Alignment: {
        const StatutControle s = id == IdEtiquette::BorderStyle ? entier(0, 1) : entier(0, 2);
        if (s != StatutControle::Ok)
            return s;
        (id == IdEtiquette::BorderStyle ? Lbl->BorderStyle : Lbl->Alignment) = n16;
        update();
        return StatutControle::Ok;
    }
    case IdEtiquette::BorderWidth: {
        const StatutControle s = entier(1, std::numeric_limits<qint16>::max());
        if (s != StatutControle::Ok)
            return s;
        Shp->BorderWidth = Line1->BorderWidth = Line2->BorderWidth = n16;
        update();
        return StatutControle::Ok;
    }
    case IdEtiquette::Caption:
        if (!ValeurControle::versTexte(valeur, texte))
            return StatutControle::TypeIncorrect;
        changeLegende(texte);
        return StatutControle::Ok;
    case IdEtiquette::Font:
        // The type has to be exactly QFont: a variant holding a family name as text is turned
        // away, although Qt could convert it.
        if (valeur.typeId() != QMetaType::QFont)
            return StatutControle::TypeIncorrect;
        if (!tailleAcceptable(valeur.value<QFont>()))
            return StatutControle::ValeurRefusee;
        metPoliceLegende(valeur.value<QFont>());
        return StatutControle::Ok;
    case IdEtiquette::FontItalic:
    case IdEtiquette::FontBold: {
        if (!booleen())
            return StatutControle::TypeIncorrect;
        QFont f = Lbl->Font;
        id == IdEtiquette::FontBold ? f.setBold(drapeau) : f.setItalic(drapeau);
        metPoliceLegende(f);
        return StatutControle::Ok;
    }
    case IdEtiquette::Marge:
        if (!versEntier16(valeur, n16))
            return StatutControle::TypeIncorrect;
        // Any 16-bit margin is taken, negative ones too: -2 widens the caption area by 40 twips
        // instead of narrowing it. Margins whose products leave 16 bits are dealt with in the
        // layout, which skips the steps concerned.
        m_Marge = n16;
        disposition();
        return StatutControle::Ok;
    case IdEtiquette::FontName: {
        if (const StatutControle s = versFamille(valeur, texte); s != StatutControle::Ok)
            return s;
        QFont f = Lbl->Font;
        f.setFamily(texte);
        metPoliceLegende(f);
        // metPoliceLegende measures the caption area but does not place it. The layout centres it
        // again for its new height and, with AutoSize on, fits the control's width to the new
        // text.
        disposition();
        return StatutControle::Ok;
    }
    case IdEtiquette::FontSize: {
        float taille = 0;
        if (const StatutControle s = versTaille(valeur, taille); s != StatutControle::Ok)
            return s;
        QFont f = Lbl->Font;
        f.setPointSizeF(taille);
        metPoliceLegende(f);
        disposition();
        return StatutControle::Ok;
    }
    case IdEtiquette::ScaleMode: {
        // The surface's scale modes, from user-defined (0) to centimetres (7).
        const StatutControle s = entier(0, 7);
        if (s != StatutControle::Ok)
            return s;
        m_ScaleMode = n16;
        return StatutControle::Ok;
    }
    case IdEtiquette::AutoSize:
        if (!booleen())
            return StatutControle::TypeIncorrect;
        // Turning it on fits the width at once. Turning it off keeps the width reached, as no
        // earlier one is remembered.
        m_AutoSize = drapeau;
        disposition();
        return StatutControle::Ok;
    default:
        return StatutControle::MembreInconnu;
    }
}

QString Etiquette_QV::nomPropriete(qint32 id) const
{
    // hwnd and ShowAboutBox have no entry and give an empty name; hwnd is read-only, so a write of
    // it is refused before a name could matter. A new writable property needs its case here as
    // well as in lit and ecritSansAvis.
    switch (id) {
    case IdEtiquette::Enabled:
        return QStringLiteral("Enabled");
    case IdEtiquette::MouseIcon:
        return QStringLiteral("MouseIcon");
    case IdEtiquette::MousePointer:
        return QStringLiteral("MousePointer");
    case IdEtiquette::ToolTipText:
        return QStringLiteral("ToolTipText");
    case IdEtiquette::BackColor:
        return QStringLiteral("BackColor");
    case IdEtiquette::BorderStyle:
        return QStringLiteral("BorderStyle");
    case IdEtiquette::BordColSombre:
        return QStringLiteral("BordColSombre");
    case IdEtiquette::Bord1ColClair:
        return QStringLiteral("Bord1ColClair");
    case IdEtiquette::Bord2ColClair:
        return QStringLiteral("Bord2ColClair");
    case IdEtiquette::BorderWidth:
        return QStringLiteral("BorderWidth");
    case IdEtiquette::Caption:
        return QStringLiteral("Caption");
    case IdEtiquette::Font:
        return QStringLiteral("Font");
    case IdEtiquette::ForeColor:
        return QStringLiteral("ForeColor");
    case IdEtiquette::FillColor:
        return QStringLiteral("FillColor");
    case IdEtiquette::Alignment:
        return QStringLiteral("Alignment");
    case IdEtiquette::FontItalic:
        return QStringLiteral("FontItalic");
    case IdEtiquette::FontBold:
        return QStringLiteral("FontBold");
    case IdEtiquette::Marge:
        return QStringLiteral("Marge");
    case IdEtiquette::FontName:
        return QStringLiteral("FontName");
    case IdEtiquette::FontSize:
        return QStringLiteral("FontSize");
    case IdEtiquette::ScaleMode:
        return QStringLiteral("ScaleMode");
    case IdEtiquette::AutoSize:
        return QStringLiteral("AutoSize");
    default:
        return {};
    }
}

StatutControle Etiquette_QV::appelle(qint32 id, const QVariantList&, QVariant& resultat)
{
    // Cleared first, so an unknown member leaves no stale result behind.
    resultat = QVariant();
    if (id != IdEtiquette::ShowAboutBox)
        return StatutControle::MembreInconnu;
    ShowAboutBox();
    return StatutControle::Ok;
}

void Etiquette_QV::ShowAboutBox()
{
    // A fresh box on every call, gone once closed.
    frmAbout boite;
    // Blocks in its own event loop until the box is closed; the controls go on receiving events
    // meanwhile.
    boite.exec();
}

// --- Caption ---

void Etiquette_QV::changeLegende(const QString& texte)
{
    // changeLegende and disposition call each other; this test keeps an unchanged text from
    // starting another layout.
    if (texte == Lbl->Caption)
        return;
    Lbl->Caption = texte;
    ajusteLegende();
    disposition();
}

QSizeF Etiquette_QV::tailleNaturelle() const
{
    // The parts of a pixel are rounded up, not to the nearest: paintEvent clips the text to its
    // area, so a caption 41.2 pixels wide needs 42 or its last column would be cut.
    const QSizeF etendue = Lbl->etendue(this);
    // Whole pixels, as the caption area is drawn.
    return {std::ceil(etendue.width()) * TwipsParPixel, std::ceil(etendue.height()) * TwipsParPixel};
}

QSize Etiquette_QV::minimumSizeHint() const
{
    // A default QSize is invalid, which Qt's layouts take as no minimum at all.
    if (Lbl->Caption.isEmpty())
        return {};
    const QSizeF naturelle = tailleNaturelle();
    // One blank is kept free at either side. For a text of 600 twips, a blank of 40 and a margin
    // of 2, the width is 600 + 80 + 75 + 40 = 795; disposition then makes the frame 760 and the
    // caption area 760 - 40 - 40 = 680, just the text and its two blanks.
    const qreal blanc = QFontMetricsF(Lbl->Font, this).horizontalAdvance(QLatin1Char(' ')) * TwipsParPixel;
    // The frame leaves 20 twips on the left and top and 15 on the right and
    // bottom; the caption area lies 20 + 10 x Marge inside it on each side,
    // its lines centred 20 twips above the frame's middle.
    const qreal largeur = naturelle.width() + 2 * blanc + 75 + 20 * m_Marge;
    // For a caption 200 twips high this gives 275: the frame becomes 240 high and the caption's
    // top lies at 120 - 100 = 20, level with the frame's top edge. Any lower control would push
    // the text over that edge.
    const qreal hauteur = naturelle.height() + 75;
    return {int(std::ceil(largeur / TwipsParPixel)), int(std::ceil(hauteur / TwipsParPixel))};
}

void Etiquette_QV::ajusteLegende()
{
    // This is the caption part's own AutoSize, not the control's m_AutoSize: it makes the area
    // follow its text and is off until the first layout. The width set below is the bare text's;
    // placeCadreEtLegende stretches it to the frame.
    if (!Lbl->AutoSize)
        return;
    const QSizeF taille = tailleNaturelle();
    Lbl->Width = float(taille.width());
    Lbl->Height = float(taille.height());
    update();
}

void Etiquette_QV::metPoliceLegende(const QFont& police)
{
    Lbl->Font = police;
    ajusteLegende();
    update();
}

// --- Layout ---

void Etiquette_QV::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A resize made inside disposition may have been laid out already by the time its event
    // arrives. Skipping a size that is done avoids a second layout and a second Resize signal.
    if (size() != m_tailleDisposee)
        disposition();
}

void Etiquette_QV::disposition()
{
    // Recorded before any other step, because the nested runs and resizeEvent compare against it
    // to see whether a size still needs its layout.
    m_tailleDisposee = size();
    // W serves only the branch with AutoSize off, where nothing below changes the width. The other
    // branch reads width() again, since its own resize has made W out of date.
    const float W = float(width()) * TwipsParPixel;
    const float H = float(height()) * TwipsParPixel;

    Lbl->Visible = false;

    // Each "*" becomes a line feed, one part at a time: every rewrite is a
    // change of the caption, laid out at once by a nested run.
    if (Lbl->Caption.contains(QLatin1Char('*'))) {
        // "A*B*C" becomes "A\n", then "A\nB\n", then "A\nB\nC". None of these holds a star, so the
        // nested runs do not split again. With AutoSize off, that is three nested layouts and this
        // one, hence four Resize signals. The stars are gone for good: Caption now reads and
        // stores line feeds.
        const QStringList parties = Lbl->Caption.split(QLatin1Char('*'));
        changeLegende(parties.first() + QLatin1Char('\n'));
        for (qsizetype i = 1; i + 1 < parties.size(); ++i)
            changeLegende(Lbl->Caption + parties.at(i) + QLatin1Char('\n'));
        changeLegende(Lbl->Caption + parties.last());
    }

    Shp->Visible = Line1->Visible = Line2->Visible = true;
    // Once on, the caption area follows its text and font by itself: a step
    // below that fails leaves it where the last layout put it.
    if (!Lbl->AutoSize) {
        Lbl->AutoSize = true;
        ajusteLegende();
    }
    // Measured after the stars have become line feeds, so the width is that of the longest line
    // and not of the text in one row.
    const QSizeF naturelle = tailleNaturelle();
    // The caption area turns transparent just as the frame gets its solid fill, so the frame's
    // colour shows behind the text. Before the first layout it was the other way round.
    Lbl->BackStyle = 0;
    Shp->FillStyle = 0;
    Shp->FillColor = m_FillColor;

    // A negative size is refused by the frame: it keeps its previous one.
    if (H - 35 >= 0)
        Shp->Height = H - 35;
    if (!m_AutoSize) {
        if (W - 35 >= 0)
            Shp->Width = W - 35;
    } else {
        if (const auto marges = produit16(m_Marge, 20)) {
            // The 80 covers the 35 around the frame, the 40 around the caption area and 5 to
            // spare. Text of 600 twips with a margin of 2 asks for 720: the frame gets 685 and the
            // caption area 605. A margin beyond the 16-bit product leaves the width alone.
            const float voulue = float(naturelle.width()) + 80 + *marges;
            const int pixels = int(std::lround(voulue / TwipsParPixel));
            // Compared in whole pixels: the same width asks nothing.
            if (pixels >= 0 && pixels != width()) {
                // The container is asked first, as it owns the control's place; the widget resizes
                // itself only when there is no site or the site declines.
                if (!m_site || !m_site->changeLargeur(pixels))
                    resize(pixels, height());
                // A surface not shown yet gets its resize only when shown:
                // the nested layout runs here instead.
                if (size() != m_tailleDisposee)
                    disposition();
            }
        }
        // Taken from the widget's actual width rather than from the wish above, which was rounded
        // to pixels and may not have been granted.
        if (float(width()) * TwipsParPixel - 35 >= 0)
            Shp->Width = float(width()) * TwipsParPixel - 35;
    }
    // The frame's size has to be settled first: both lines and the caption area are derived from
    // it.
    placeCadreEtLegende(Shp->Width);

    update();
    Lbl->Visible = true;
    // Comes last, so a handler finds the parts in place. Nested runs signal for themselves too, so
    // one change can raise several.
    signale(EvenementEtiquette::Resize);
}

void Etiquette_QV::placeCadreEtLegende(float largeurCadre)
{
    Line1->X1 = Line1->Y1 = Marge20;
    Line1->X2 = largeurCadre + Marge20;
    Line1->Y2 = Marge20;
    Line2->X1 = Line2->Y1 = Marge20;
    Line2->X2 = Marge20;
    Line2->Y2 = Shp->Height + Marge20;
    // Each sum has its own check, so one may fail while the other works: at a margin of 1639 the
    // width's product, 32780, is out of range and the width stays, yet Left still moves to 16430.
    if (const auto dix = produit16(m_Marge, 10)) {
        if (const auto gauche = somme16(qint32(*dix) + 40))
            Lbl->Left = *gauche;
    }
    // With a frame 760 wide and a margin of 2, the area starts at 60 and is 680 wide, ending at
    // 740. The frame runs from 20 to 780, which leaves 40 on both sides.
    if (const auto marges = produit16(m_Marge, 20)) {
        // A negative width is refused by the caption area.
        const float largeur = largeurCadre - 40 - *marges;
        if (largeur >= 0)
            Lbl->Width = largeur;
    }
    // Uses the height that ajusteLegende measured, so the area has to be measured before this
    // point. A caption higher than the frame gets a negative Top: 240 / 2 - 300 / 2 = -30.
    Lbl->Top = Shp->Height / 2 - Lbl->Height / 2;
}

// --- Mouse ---

bool Etiquette_QV::surLegende(const QPointF& twips) const
{
    // The test is in twips like the parts themselves, so callers scale the pixel position first.
    return Lbl->Visible && QRectF(Lbl->Left, Lbl->Top, Lbl->Width, Lbl->Height).contains(twips);
}

// The position in twips, from the surface's corner or the caption area's.
void Etiquette_QV::signaleSouris(qint32 evenement, const QMouseEvent* e, Qt::MouseButtons boutons,
                                 bool legende)
{
    QPointF ici = e->position() * TwipsParPixel;
    if (legende)
        ici -= QPointF(Lbl->Left, Lbl->Top);
    signale(evenement, argumentsSouris(e, boutons, ici));
}

void Etiquette_QV::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    // Qt reports a double-click as press, release, double-click, release. An ordinary press clears
    // the mark, so only the last of these releases is kept from giving a Click.
    m_doubleClic = false;
    // Remembered until the release: MouseMove and MouseUp are reported against the part pressed,
    // even when the pointer has left it, and positions measured from it may then be negative.
    m_appuiLegende = surLegende(e->position() * TwipsParPixel);
    signaleSouris(EvenementEtiquette::MouseDown, e, e->button(), m_appuiLegende);
}

// The second press of a double-click raises nothing of its own; its release
// gives MouseUp and no second Click.
void Etiquette_QV::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
    m_doubleClic = true;
    m_appuiLegende = surLegende(e->position() * TwipsParPixel);
}

void Etiquette_QV::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    // While a button is held, the part it went down on keeps the mouse.
    const bool legende =
        e->buttons() != Qt::NoButton ? m_appuiLegende : surLegende(e->position() * TwipsParPixel);
    signaleSouris(EvenementEtiquette::MouseMove, e, e->buttons(), legende);
}

void Etiquette_QV::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    const bool legende = m_appuiLegende;
    // Click belongs to the bare surface: a press on the caption gives MouseDown and MouseUp only.
    // Releasing outside the label also cancels it.
    const bool clic = e->button() == Qt::LeftButton && !legende && !m_doubleClic &&
                      rect().contains(e->position().toPoint());
    // Cleared after clic has been worked out from it and before the signals go out, so a handler
    // runs with the state already reset.
    m_doubleClic = false;
    signaleSouris(EvenementEtiquette::MouseUp, e, e->button(), legende);
    if (clic)
        signale(EvenementEtiquette::Click);
}

bool Etiquette_QV::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        // Only the caption area carries a tooltip.
        auto* aide = static_cast<QHelpEvent*>(e);
        if (!surLegende(QPointF(aide->pos()) * TwipsParPixel) || Lbl->ToolTipText.isEmpty()) {
            QToolTip::hideText();
            // An ignored help event travels on to the parent widget, which may then show a tooltip
            // of its own.
            e->ignore();
            return false;
        }
        QToolTip::showText(aide->globalPos(), Lbl->ToolTipText, this);
        return true;
    }
    // The base class hands the paint, resize and mouse events to their handlers; without this call
    // none of them would run.
    return QWidget::event(e);
}

// --- Drawing ---

void Etiquette_QV::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    // The active colours whatever the state: a disabled label looks the same.
    const auto couleur = [&pal](quint32 c) { return CouleurControle::versQColor(c, pal); };
    // Painted from back to front: surface, frame, light lines over the frame's border, caption on
    // top.
    p.fillRect(rect(), couleur(m_CouleurSurface));

    if (Shp->Visible && Shp->Width > 0 && Shp->Height > 0) {
        // A wide border lies inside the frame.
        const qreal epaisseur = Shp->BorderWidth;
        const QRectF r = enPixels(Shp->Left, Shp->Top, Shp->Width, Shp->Height);
        p.setBrush(Shp->FillStyle == 0 ? QBrush(couleur(Shp->FillColor)) : QBrush(Qt::NoBrush));
        QPen stylo(couleur(Shp->BorderColor), epaisseur);
        stylo.setJoinStyle(Qt::MiterJoin);
        p.setPen(Shp->BorderStyle == 1 ? stylo : QPen(Qt::NoPen));
        // A pen is centred on its path, so the rectangle is drawn in by half the width: a border
        // of 4 pixels is drawn 2 pixels in and covers the outermost 4 inside the frame.
        const qreal demi = epaisseur / 2;
        p.drawRect(r.adjusted(demi, demi, -demi, -demi));
    }

    for (const LigneQV* l : {Line1, Line2}) {
        if (!l->Visible)
            continue;
        QPen stylo(couleur(l->BorderColor), l->BorderWidth);
        // Qt's default square cap would lengthen a line by half its width at both ends, past the
        // frame's corners when the line is wide.
        stylo.setCapStyle(Qt::FlatCap);
        p.setPen(stylo);
        const qreal demi = qreal(l->BorderWidth) / 2;
        // The line's width lies below a horizontal line, right of a vertical one.
        const QPointF decalage = l->Y1 == l->Y2 ? QPointF(0, demi) : QPointF(demi, 0);
        p.drawLine(QPointF(l->X1, l->Y1) / TwipsParPixel + decalage,
                   QPointF(l->X2, l->Y2) / TwipsParPixel + decalage);
    }

    if (Lbl->Visible) {
        const QRectF zone = enPixels(Lbl->Left, Lbl->Top, Lbl->Width, Lbl->Height);
        // Saved so that the clip set for the caption is lifted again by the restore below.
        p.save();
        p.setClipRect(zone);
        if (Lbl->BackStyle == 1)
            p.fillRect(zone, couleur(Lbl->BackColor));
        if (Lbl->BorderStyle == 1) {
            p.setPen(QPen(couleur(CadreDeDessin), 1));
            p.setBrush(Qt::NoBrush);
            // Half a pixel inwards puts the one-pixel pen on pixel centres, so the whole stroke
            // stays inside the clip.
            p.drawRect(zone.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        const Qt::Alignment horizontal = Lbl->Alignment == 0   ? Qt::AlignLeft
                                         : Lbl->Alignment == 1 ? Qt::AlignRight
                                                               : Qt::AlignHCenter;
        p.setFont(Lbl->Font);
        p.setPen(couleur(Lbl->ForeColor));
        // Line feeds break the text here because no single-line flag is passed; long lines are not
        // wrapped but clipped. An ampersand is drawn as typed, with no shortcut underline.
        p.drawText(zone, int(horizontal | Qt::AlignTop), Lbl->Caption);
        p.restore();
    }
}
