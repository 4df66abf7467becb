#include "platform/PanneauDegrade.h"

#include <QMouseEvent>
#include <QPainter>

PanneauDegrade::PanneauDegrade(QWidget* parent) : QWidget(parent)
{
    // Moves are reported with no button held too: that is what they are for.
    setMouseTracking(true);
}

PanneauDegrade::PanneauDegrade(const QString& legende, QWidget* parent) : PanneauDegrade(parent)
{
    m_legende = legende;
    m_debut = QColor(33, 82, 156);
    m_fin = QColor(178, 205, 240);
    m_vertical = false;
    m_couleurLegende = Qt::white;
    m_alignement = Qt::AlignVCenter | Qt::AlignLeft;
    m_marge = 4;
    m_relief = true;
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void PanneauDegrade::setRelief(bool relief)
{
    m_relief = relief;
    update();
}

void PanneauDegrade::setEnfonce(bool enfonce)
{
    m_enfonceAffiche = enfonce;
    update();
}

QSize PanneauDegrade::sizeHint() const
{
    return {160, fontMetrics().height() + 2 * m_marge};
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
    if (m_relief) {
        // Light above and left, dark below and right; the other way when sunken.
        const QColor clair = m_enfonceAffiche ? m_debut.darker(160) : m_fin.lighter(130);
        const QColor sombre = m_enfonceAffiche ? m_fin.lighter(130) : m_debut.darker(160);
        p.setPen(clair);
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(sombre);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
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
