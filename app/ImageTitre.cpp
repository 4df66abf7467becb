/*
 * Draws the title picture at the requested size: a rounded band shading from dark red to blue,
 * with the name centred over it.
 */
#include "app/ImageTitre.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

QPixmap imageTitre(const QSize& taille)
{
    QPixmap image(taille);
    // A new pixmap's content is undefined; clearing it keeps the corners outside the band
    // see-through.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fond(0, 0, taille.width(), 0);
    fond.setColorAt(0, QColor(102, 4, 2));
    fond.setColorAt(1, QColor(48, 126, 173));
    p.setBrush(fond);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(taille)), 8, 8);
    p.setPen(Qt::white);
    QFont police(QStringLiteral("Times New Roman"));
    police.setPointSizeF(20);
    police.setBold(true);
    p.setFont(police);
    p.drawText(QRect(QPoint(0, 0), taille), Qt::AlignCenter, QStringLiteral("Kelvora"));
    return image;
}
