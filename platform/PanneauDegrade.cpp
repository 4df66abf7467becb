#include "platform/PanneauDegrade.h"

#include <QMouseEvent>
#include <QPainter>

PanneauDegrade::PanneauDegrade(QWidget* parent) : QWidget(parent)
{
    // Moves are reported with no button held too: that is what they are for.
    setMouseTracking(true);
}

void PanneauDegrade::setCouleurs(const QColor& debut, const QColor& fin)
{
    m_debut = debut;
    m_fin = fin;
    update();
}

void PanneauDegrade::setVertical(bool vertical)
{
    m_vertical = vertical;
    update();
}

void PanneauDegrade::setLegende(const QString& legende)
{
    m_legende = legende;
    update();
}

void PanneauDegrade::setCouleurLegende(const QColor& couleur)
{
    m_couleurLegende = couleur;
    update();
}

void PanneauDegrade::setAlignementLegende(Qt::Alignment alignement)
{
    m_alignement = alignement;
    update();
}

void PanneauDegrade::setMargeLegende(int marge)
{
    m_marge = marge;
    update();
}

void PanneauDegrade::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF zone = rect();
    QLinearGradient degrade(zone.topLeft(), m_vertical ? zone.bottomLeft() : zone.topRight());
    degrade.setColorAt(0, m_debut);
    degrade.setColorAt(1, m_fin);
    p.fillRect(zone, degrade);
    if (m_legende.isEmpty())
        return;
    p.setFont(font());
    p.setPen(m_couleurLegende);
    p.drawText(rect().adjusted(m_marge, m_marge, -m_marge, -m_marge), int(m_alignement) | Qt::TextWordWrap,
               m_legende);
}

void PanneauDegrade::mouseMoveEvent(QMouseEvent* e)
{
    emit MouseMove(e->buttons(), e->position());
    QWidget::mouseMoveEvent(e);
}

void PanneauDegrade::mousePressEvent(QMouseEvent* e)
{
    m_enfonce = e->button() == Qt::LeftButton;
    e->accept();
}

void PanneauDegrade::mouseReleaseEvent(QMouseEvent* e)
{
    // A click is a press and a release of the left button over the panel.
    const bool clic = m_enfonce && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_enfonce = false;
    e->accept();
    if (clic)
        emit Click();
}
