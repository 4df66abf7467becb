#pragma once

#include "platform/CibleDessin.h"

#include <QImage>
#include <QList>
#include <QPointer>

#include <memory>

class QPainter;
class QWidget;

// A picture box's persistent drawing: an image the size of its widget, drawn
// on at once and shown by the widget's paint. Measures text with the font
// metrics, so what it shows wraps where the paper does. One pixel is 15
// twips, as the windows are laid out.
class CibleImage : public CibleDessin
{
public:
    enum class Identite { Autre, FenetrePrincipale };

    explicit CibleImage(QWidget* hote, Identite identite = Identite::Autre);
    ~CibleImage() override;

    bool estFenetrePrincipale() const override { return m_identite == Identite::FenetrePrincipale; }

    // What clearing leaves (the widget's background colour).
    void setCouleurFond(const QColor& couleur) { m_fond = couleur; }
    QColor couleurFond() const { return m_fond; }
    // Follows the widget's new size: the drawing is kept, new parts get the
    // background colour.
    void ajusteTaille(const QSize& pixels);
    const QImage& image();
    // For the widget's paint handler.
    void peint(QPainter& peintre);

    static constexpr double PixelMm = 25.4 / 96.0;

protected:
    QSizeF tailleZoneMm() const override;
    double pixelMm() const override { return PixelMm; }
    double largeurTexteMm(const QString& ligne, const PoliceDessin& police) const override;
    double hauteurLigneMm(const PoliceDessin& police) const override;
    void dessine(OperationDessin operation) override;
    void efface() override;
    void rafraichit() override;

private:
    // Until something is drawn on it or it is shown, the image is not made:
    // what it holds is then rectangles of one colour each, the later ones
    // over the earlier, the first one the whole image. A window built
    // hidden at start keeps no picture the size of a page.
    struct Aplat
    {
        QRect zone;
        QColor couleur;
    };

    QPainter& peintre();
    void termine();
    QImage& faite();
    QSize taille() const;

    QPointer<QWidget> m_hote;
    Identite m_identite;
    QColor m_fond = Qt::white;
    QImage m_image;
    // The image's size, whether it is made yet or not.
    QSize m_taille;
    QList<Aplat> m_aplats;
    // Kept open between calls: a header is a few hundred calls.
    std::unique_ptr<QPainter> m_peintre;
};
