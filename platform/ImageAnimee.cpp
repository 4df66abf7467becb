/*
 * Animates a small picture by counting frames: the timer advances the frame number and asks for a
 * repaint, and paintEvent turns that number into a phase that the drawing methods take as their
 * place in one full cycle. No other drawing state is kept between frames, so a picture depends
 * only on its motif, its frame and the widget's size.
 */
#include "platform/ImageAnimee.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// A capsule of two coloured halves, centred on (x, y), turned by `angle` degrees.
void capsule(QPainter& p, double x, double y, double longueur, double largeur, double angle, const QColor& a,
             const QColor& b)
{
    p.save();
    p.translate(x, y);
    p.rotate(angle);
    const QRectF corps(-longueur / 2, -largeur / 2, longueur, largeur);
    QPainterPath contour;
    contour.addRoundedRect(corps, largeur / 2, largeur / 2);
    // The origin is now the capsule's centre, so the halves meet at x = 0; the clip rounds their
    // square corners.
    p.setClipPath(contour);
    p.fillRect(QRectF(corps.left(), corps.top(), longueur / 2, largeur), a);
    p.fillRect(QRectF(0, corps.top(), longueur / 2, largeur), b);
    // Clipping ends before the outline is drawn, or the outer half of its pen would be cut off.
    p.setClipping(false);
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(contour);
    p.restore();
}

} // namespace

ImageAnimee::ImageAnimee(Motif motif, QWidget* parent) : QWidget(parent), m_motif(motif)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_minuterie.setInterval(IntervalleMs);
    connect(&m_minuterie, &QTimer::timeout, this, [this] {
        m_image = (m_image + 1) % NombreImages;
        update();
    });
}

void ImageAnimee::demarre()
{
    // Starting an active timer would restart its interval, so repeated calls could hold the
    // picture on one frame.
    if (!m_minuterie.isActive())
        m_minuterie.start();
}

void ImageAnimee::arrete()
{
    m_minuterie.stop();
    m_image = 0;
    update();
}

void ImageAnimee::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Runs from 0 to 15/16, never 1, which would show the first position twice; frame 4 gives
    // 0.25, a quarter turn.
    const double phase = static_cast<double>(m_image) / NombreImages;
    if (m_motif == Motif::Generiques)
        dessineGeneriques(p, phase);
    else
        dessineInteractions(p, phase);
}

void ImageAnimee::dessineGeneriques(QPainter& p, double phase)
{
    const double cx = width() / 2.0;
    const double cy = height() / 2.0;
    const double rayon = std::min(width(), height()) * 0.22;
    const double longueur = std::min(width(), height()) * 0.55;
    const double angle = phase * 2 * std::numbers::pi;
    // Two capsules on one circle, half a turn apart: the drug and its copy.
    for (int i = 0; i < 2; ++i) {
        const double a = angle + i * std::numbers::pi;
        // The path is 1.3 times wider than high, and the second capsule stands at right angles to
        // the first.
        capsule(p, cx + rayon * 1.3 * std::cos(a), cy + rayon * std::sin(a), longueur, longueur * 0.42,
                angle * 180 / std::numbers::pi + 90 * i, i == 0 ? QColor(220, 40, 40) : QColor(40, 110, 220),
                QColor(250, 250, 250));
    }
}

void ImageAnimee::dessineInteractions(QPainter& p, double phase)
{
    const double h = height();
    const double w = width();
    // Two tablets slide towards each other and part again.
    const double ecart = 0.30 * w * (0.5 + 0.5 * std::cos(phase * 2 * std::numbers::pi));
    const double d = h * 0.42;
    p.setPen(QPen(QColor(70, 70, 70), 0.8));
    p.setBrush(QColor(245, 245, 245));
    p.drawEllipse(QPointF(w / 2 - d / 2 - ecart / 2, h * 0.68), d / 2, d / 2);
    p.setBrush(QColor(255, 200, 60));
    p.drawEllipse(QPointF(w / 2 + d / 2 + ecart / 2, h * 0.68), d / 2, d / 2);
    // The warning sign blinks while they touch.
    if (ecart < 0.12 * w) {
        // Frame 4 leaves a gap of 0.15 w and no sign, frame 5 about 0.09 w; the sign thus shows in
        // frames 5 to 11 of 16.
        QPainterPath triangle;
        triangle.moveTo(w / 2, 0.5);
        triangle.lineTo(w / 2 + h * 0.28, h * 0.45);
        triangle.lineTo(w / 2 - h * 0.28, h * 0.45);
        triangle.closeSubpath();
        p.setBrush(QColor(220, 30, 30));
        p.setPen(Qt::NoPen);
        p.drawPath(triangle);
        p.setPen(QPen(Qt::white, 1.2));
        p.drawLine(QPointF(w / 2, h * 0.12), QPointF(w / 2, h * 0.32));
        p.drawPoint(QPointF(w / 2, h * 0.39));
    }
}

void ImageAnimee::mouseReleaseEvent(QMouseEvent* e)
{
    // A release outside the widget gives no click, so a press can be dragged off to cancel it.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(e);
}
