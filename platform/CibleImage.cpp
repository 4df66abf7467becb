/*
 * Draws on an image kept in memory for a widget, at 96 pixels to the inch. Drawing calls share one
 * painter, opened on first use by peintre(); termine() must close it before the image is refilled,
 * replaced or handed out. The widget is merely asked to update, and shows the image through
 * peint().
 */
#include "platform/CibleImage.h"

#include "platform/CibleEnregistrement.h"
#include "platform/Polices.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr double PixelsParMm = 96.0 / 25.4;

QImage imageVide(const QSize& taille, const QColor& fond)
{
    // A painter cannot open on a null image, so a size of 0 by 50 becomes 1 by 50.
    QImage image(taille.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // 96 dots per inch: the fonts get their printed size in pixels.
    image.setDotsPerMeterX(qRound(96.0 / 0.0254));
    image.setDotsPerMeterY(qRound(96.0 / 0.0254));
    image.fill(fond);
    return image;
}

} // namespace

CibleImage::CibleImage(QWidget* hote, Identite identite) : m_hote(hote), m_identite(identite)
{
    m_image = imageVide(hote ? hote->size() : QSize(1, 1), m_fond);
}

CibleImage::~CibleImage()
{
    termine();
}

QPainter& CibleImage::peintre()
{
    if (!m_peintre) {
        m_peintre = std::make_unique<QPainter>(&m_image);
        m_peintre->setRenderHint(QPainter::TextAntialiasing);
    }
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
    if (pixels == m_image.size())
        return;
    termine();
    QImage nouvelle = imageVide(pixels, m_fond);
    {
        // A larger image keeps the background around the old drawing; a smaller one loses what
        // falls outside it.
        QPainter p(&nouvelle);
        p.drawImage(0, 0, m_image);
    }
    m_image = nouvelle;
}

const QImage& CibleImage::image()
{
    // The next drawing call opens a new painter on the same image.
    termine();
    return m_image;
}

void CibleImage::peint(QPainter& p)
{
    p.drawImage(0, 0, image());
}

QSizeF CibleImage::tailleZoneMm() const
{
    return QSizeF(m_image.width() * PixelMm, m_image.height() * PixelMm);
}

double CibleImage::largeurTexteMm(const QString& ligne, const PoliceDessin& police) const
{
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
    // A colour given to setCouleurFond() shows from here on, or in the parts ajusteTaille() adds.
    m_image.fill(m_fond);
    if (m_hote)
        m_hote->update();
}

void CibleImage::rafraichit()
{
    if (m_hote)
        m_hote->update();
}
