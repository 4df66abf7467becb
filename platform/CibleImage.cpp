/*
 * Holds a drawing in one of two forms: a list of one-colour rectangles, or a real image once a
 * drawing call or a reader needs pixels. faite() makes that passage, one way only, and empties the
 * list; resizing and clearing handle both forms. A painter stays open on the image between drawing
 * calls, so termine() has to close it before the image is read, refilled or replaced.
 */
#include "platform/CibleImage.h"

#include "platform/CibleEnregistrement.h"
#include "platform/Polices.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

constexpr double PixelsParMm = 96.0 / 25.4;

QImage imageVide(const QSize& taille, const QColor& fond)
{
    QImage image(taille, QImage::Format_RGB32);
    // 96 dots per inch: the fonts get their printed size in pixels.
    image.setDotsPerMeterX(qRound(96.0 / 0.0254));
    image.setDotsPerMeterY(qRound(96.0 / 0.0254));
    image.fill(fond);
    return image;
}

// A part of the image given the colour a clearing gives it, as copying an
// image of that colour over it would.
void remplit(QImage& image, const QRect& zone, const QColor& couleur)
{
    QImage un(1, 1, QImage::Format_RGB32);
    un.fill(couleur);
    // The colour is converted once to the image's raw pixel value, then copied along each row. The
    // zone must lie inside the image, as nothing clips it here; right() and bottom() are
    // inclusive, hence the + 1.
    const quint32 valeur = reinterpret_cast<const quint32*>(un.constScanLine(0))[0];
    for (int y = zone.top(); y <= zone.bottom(); ++y) {
        auto* ligne = reinterpret_cast<quint32*>(image.scanLine(y));
        std::fill(ligne + zone.left(), ligne + zone.right() + 1, valeur);
    }
}

QSize tailleImage(const QSize& pixels)
{
    // A 0 x 0 widget gets 1 x 1: an image without pixels would be null, which here means not made
    // yet.
    return pixels.expandedTo(QSize(1, 1));
}

} // namespace

CibleImage::CibleImage(QWidget* hote, Identite identite)
    : m_hote(hote), m_identite(identite), m_taille(tailleImage(hote ? hote->size() : QSize(1, 1)))
{
    m_aplats.append({QRect(QPoint(), m_taille), m_fond});
}

CibleImage::~CibleImage()
{
    termine();
}

QImage& CibleImage::faite()
{
    // While the image is null the list has at least its base rectangle, so constFirst() is valid.
    if (m_image.isNull()) {
        m_image = imageVide(m_taille, m_aplats.constFirst().couleur);
        for (qsizetype i = 1; i < m_aplats.size(); ++i)
            remplit(m_image, m_aplats.at(i).zone, m_aplats.at(i).couleur);
        m_aplats.clear();
    }
    return m_image;
}

QSize CibleImage::taille() const
{
    return m_taille;
}

QPainter& CibleImage::peintre()
{
    if (!m_peintre) {
        m_peintre = std::make_unique<QPainter>(&faite());
        m_peintre->setRenderHint(QPainter::TextAntialiasing);
    }
    // Only schedules a repaint, so a run of drawing calls does not paint the widget each time.
    if (m_hote)
        m_hote->update();
    return *m_peintre;
}

void CibleImage::termine()
{
    if (m_peintre) {
        m_peintre->end();
        m_peintre.reset();
    }
}

void CibleImage::ajusteTaille(const QSize& pixels)
{
    if (pixels == taille())
        return;
    const QSize nouvelle = tailleImage(pixels);
    m_taille = nouvelle;
    if (m_image.isNull()) {
        // The old picture, kept in the corner; the new parts cleared.
        QList<Aplat> aplats{{QRect(QPoint(), nouvelle), m_fond}};
        for (const Aplat& a : std::as_const(m_aplats)) {
            // Cropped to the new size: after shrinking, the part cut off does not come back when
            // the widget grows again.
            const QRect zone = a.zone & aplats.constFirst().zone;
            if (!zone.isEmpty())
                aplats.append({zone, a.couleur});
        }
        m_aplats = aplats;
        // Each resize adds a base rectangle under the old ones; past 8 the image is made, which
        // keeps the list short.
        if (m_aplats.size() > 8)
            faite();
        return;
    }
    termine();
    QImage image = imageVide(nouvelle, m_fond);
    {
        // The inner block ends this painter before the image is handed over.
        QPainter p(&image);
        p.drawImage(0, 0, m_image);
    }
    m_image = image;
}

const QImage& CibleImage::image()
{
    termine();
    return faite();
}

void CibleImage::peint(QPainter& p)
{
    p.drawImage(0, 0, image());
}

QSizeF CibleImage::tailleZoneMm() const
{
    const QSize pixels = taille();
    return QSizeF(pixels.width() * PixelMm, pixels.height() * PixelMm);
}

double CibleImage::largeurTexteMm(const QString& ligne, const PoliceDessin& police) const
{
    // Measuring needs no pixels, so laying out text leaves the image unmade.
    return Polices::largeurMm(police, ligne);
}

double CibleImage::hauteurLigneMm(const PoliceDessin& police) const
{
    return Polices::hauteurLigneMm(police);
}

void CibleImage::dessine(OperationDessin operation)
{
    peintOperation(peintre(), operation, PixelsParMm);
}

void CibleImage::efface()
{
    termine();
    // An image not made yet stays unmade, its list cut back to one rectangle.
    if (m_image.isNull())
        m_aplats = {{QRect(QPoint(), m_taille), m_fond}};
    else
        m_image.fill(m_fond);
    if (m_hote)
        m_hote->update();
}

void CibleImage::rafraichit()
{
    if (m_hote)
        m_hote->update();
}
