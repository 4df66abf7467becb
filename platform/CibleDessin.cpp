/*
 * Converts drawing calls given in the current unit and origin into OperationDessin records in
 * millimetres, handed to the surface through dessine. The pen is stored in millimetres, so unit
 * and origin matter only when a coordinate is read or written. Print and Line also move the pen,
 * which is where the next Print starts.
 */
#include "platform/CibleDessin.h"

#include "platform/Texte.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// CR LF, a lone LF and a lone CR each end a line inside a printed text.
QStringList lignesDe(const QString& texte)
{
    QString normalise = texte;
    // CR LF must go first: replacing lone CRs before it would turn one line end into two. An empty
    // text still gives one empty line.
    normalise.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalise.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalise.split(QLatin1Char('\n'));
}

} // namespace

CibleDessin::~CibleDessin() = default;

double CibleDessin::bornePoints(double points)
{
    // std::min would return a NaN unchanged, because comparisons with it are false.
    if (std::isnan(points))
        return 0;
    return std::min(points, TailleMaxPoints);
}

double CibleDessin::borneMm(double mm)
{
    // A huge indent or size from a damaged row must not reach a device's
    // whole-number coordinates.
    if (std::isnan(mm))
        return 0;
    return std::clamp(mm, -LimiteMm, LimiteMm);
}

double CibleDessin::millimetresPar(int unite) const
{
    switch (unite) {
    case Twips:
        return 25.4 / 1440.0;
    case Points:
        return 25.4 / 72.0;
    case Pixels:
        return pixelMm();
    case Pouces:
        return 25.4;
    case Centimetres:
        return 10.0;
    case Millimetres:
    default:
        return 1.0;
    }
}

void CibleDessin::setScaleMode(int unite)
{
    switch (unite) {
    case Twips:
    case Points:
    case Pixels:
    case Pouces:
    case Millimetres:
    case Centimetres:
        break;
    default:
        return;
    }
    // The pen is kept in millimetres, so it stays where it is on the surface.
    m_unite = unite;
    // With the pen 25.4 mm from the left and no origin, CurrentX reads 1440 in twips, then 72
    // after a switch to points.
    m_gauche = 0;
    m_haut = 0;
}

double CibleDessin::ScaleWidth() const
{
    return tailleZoneMm().width() / millimetresParUnite();
}

double CibleDessin::ScaleHeight() const
{
    return tailleZoneMm().height() / millimetresParUnite();
}

double CibleDessin::CurrentX() const
{
    // Inverse of versMmX, except that a position clamped by borneMm reads back as the clamped one.
    return m_x / millimetresParUnite() + m_gauche;
}

void CibleDessin::setCurrentX(double x)
{
    m_x = versMmX(x);
}

double CibleDessin::CurrentY() const
{
    return m_y / millimetresParUnite() + m_haut;
}

void CibleDessin::setCurrentY(double y)
{
    m_y = versMmY(y);
}

QColor CibleDessin::couleurDe(qint32 bgr)
{
    // Red is the low byte: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void CibleDessin::finDeLigne()
{
    m_x = versMmX(0);
    m_y = borneMm(m_y + hauteurLigneMm(m_police));
}

void CibleDessin::Print(const QString& texte, bool finDeLigneDemandee)
{
    // Runs even when there is no text, so a bare line end also prepares the surface.
    avantDessin();
    const QStringList lignes = lignesDe(texte);
    const QColor couleur = couleurDe(m_encre);
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (i > 0)
            finDeLigne();
        const QString& ligne = lignes.at(i);
        // Nothing to draw, but the line end before it has already moved the pen down.
        if (ligne.isEmpty())
            continue;
        OperationDessin op;
        op.genre = OperationDessin::Texte;
        op.debut = QPointF(m_x, m_y);
        op.texte = ligne;
        op.police = m_police;
        op.couleur = couleur;
        dessine(std::move(op));
        m_x = borneMm(m_x + largeurTexteMm(ligne, m_police));
    }
    if (finDeLigneDemandee)
        finDeLigne();
}

void CibleDessin::PrintNombre(double valeur, bool finDeLigneDemandee)
{
    Print(Texte::formeNumerique(valeur), finDeLigneDemandee);
}

double CibleDessin::TextWidth(const QString& texte) const
{
    double largeur = 0;
    for (const QString& ligne : lignesDe(texte))
        largeur = std::max(largeur, largeurTexteMm(ligne, m_police));
    return largeur / millimetresParUnite();
}

double CibleDessin::TextHeight(const QString& texte) const
{
    // Empty lines count: "a\n" is two lines high.
    return lignesDe(texte).size() * hauteurLigneMm(m_police) / millimetresParUnite();
}

void CibleDessin::Line(double x1, double y1, double x2, double y2, Trace trace)
{
    Line(x1, y1, x2, y2, m_encre, trace);
}

void CibleDessin::Line(double x1, double y1, double x2, double y2, qint32 couleur, Trace trace)
{
    avantDessin();
    const QPointF a(versMmX(x1), versMmY(y1));
    const QPointF b(versMmX(x2), versMmY(y2));
    OperationDessin op;
    op.couleur = couleurDe(couleur);
    // The width is in target pixels, so the current unit does not affect it.
    op.epaisseurMm = m_epaisseur * pixelMm();
    if (trace == Trace::Ligne) {
        op.genre = OperationDessin::Ligne;
        op.debut = a;
        op.fin = b;
    } else {
        op.genre = OperationDessin::Rectangle;
        // The corners may come in any order; the pen still goes to the second point as given.
        op.rectangle = QRectF(a, b).normalized();
        op.plein = trace == Trace::BoitePleine;
    }
    dessine(std::move(op));
    placeStylo(b);
}

bool CibleDessin::PaintPicture(const QImage& image, double x, double y, double largeur, double hauteur)
{
    if (image.isNull())
        return false;
    avantDessin();
    const double mm = millimetresParUnite();
    OperationDessin op;
    op.genre = OperationDessin::Image;
    // The origin shifts the position but not the size: with ScaleLeft 1000 in twips, x 1000 and
    // width 1440 give left 0 and width 25.4 mm.
    op.rectangle = QRectF(versMmX(x), versMmY(y), borneMm(largeur * mm), borneMm(hauteur * mm));
    op.image = image;
    dessine(std::move(op));
    return true;
}

void CibleDessin::Cls()
{
    efface();
    // With ScaleLeft at -1440 twips, the pen lands 25.4 mm from the left edge.
    m_x = versMmX(0);
    m_y = versMmY(0);
}
