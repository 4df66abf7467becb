/*
 * Paints a bold caption over a two-colour gradient and turns a left click into a signal. The
 * setters store their value and ask for a repaint, which paintEvent later does from the stored
 * state.
 */
#include "platform/PanneauDegrade.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

PanneauDegrade::PanneauDegrade(const QString& legende, QWidget* parent) : QWidget(parent), m_legende(legende)
{
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void PanneauDegrade::setLegende(const QString& legende)
{
    m_legende = legende;
    update();
}

void PanneauDegrade::setCouleurs(const QColor& gauche, const QColor& droite, const QColor& texte)
{
    m_gauche = gauche;
    m_droite = droite;
    m_texte = texte;
    update();
}

void PanneauDegrade::setEnfonce(bool enfonce)
{
    m_enfonce = enfonce;
    update();
}

QSize PanneauDegrade::sizeHint() const
{
    // The width does not depend on the caption; a font 16 pixels high gives a height of 24.
    return {160, fontMetrics().height() + 8};
}

void PanneauDegrade::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient degrade(0, 0, width(), 0);
    degrade.setColorAt(0, m_gauche);
    degrade.setColorAt(1, m_droite);
    p.fillRect(rect(), degrade);
    // Light above and left, dark below and right; the other way when sunken.
    const QColor clair = m_enfonce ? m_gauche.darker(160) : m_droite.lighter(130);
    // darker(160) divides the brightness by 1.6 and lighter(130) multiplies it by 1.3, so the
    // border follows the panel's colours.
    const QColor sombre = m_enfonce ? m_droite.lighter(130) : m_gauche.darker(160);
    p.setPen(clair);
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(sombre);
    // Drawn last, these two lines take the corners they share with the first pair.
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.setPen(m_texte);
    p.setFont(font());
    p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_legende);
}

void PanneauDegrade::mouseReleaseEvent(QMouseEvent* e)
{
    // A press released outside the panel gives no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(e);
}
