/*
 * Builds a red, borderless notice in the constructor, then completes it in two later steps. The
 * version label stays empty until Form_Load fills it from the program's library binding, and each
 * showing recentres the window. The "x" button only hides the window, so its labels and the loaded
 * version text last until the object itself is destroyed.
 */
#include "catalogue/FrmCopyright.h"

#include "app/Programme.h"
#include "catalogue/AspectFenetre.h"
#include "platform/Polices.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

// The label belongs to `parent`, which deletes it. Word wrap lets the long publisher notice run
// over several lines inside its fixed rectangle.
QLabel* texteBlanc(QWidget* parent, const QString& nom, const QString& texte, const QFont& police,
                   const QRect& place)
{
    QLabel* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setFont(police);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setGeometry(place);
    AspectFenetre::colore(l, QPalette::WindowText, Qt::white);
    return l;
}

QFont arial(qreal points, bool gras, bool italique = false)
{
    return Polices::police(QStringLiteral("Arial"), points, gras, italique);
}

// The two pictures of the notice: an open book and a seal.
QLabel* image(QWidget* parent, const QString& nom, bool livre, const QRect& place)
{
    QPixmap pm(place.size());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.5));
    // The 3-pixel inset keeps the 1.5-pixel outline from being cut at the pixmap's edge: a 36 by
    // 36 picture leaves a 30 by 30 drawing area from (3, 3).
    const QRectF r = QRectF(pm.rect()).adjusted(3, 3, -3, -3);
    if (livre) {
        p.setBrush(QColor(230, 230, 230));
        // Two half-width pages meet at the centre. For a 36-pixel picture the left one spans x 3
        // to 18 and the right one 18 to 33, both starting at y 7.
        p.drawRect(QRectF(r.left(), r.top() + 4, r.width() / 2, r.height() - 4));
        p.drawRect(QRectF(r.center().x(), r.top() + 4, r.width() / 2, r.height() - 4));
    } else {
        p.setBrush(QColor(255, 215, 80));
        p.drawEllipse(r);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("℞"));
    }
    QLabel* l = new QLabel(parent);
    l->setObjectName(nom);
    l->setPixmap(pm);
    l->setGeometry(place);
    return l;
}

} // namespace

FrmCopyright::FrmCopyright(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmCopyright"));
    // No title-bar buttons, a fixed single border.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    // 272 by 172 pixels. It must be set before the children are placed, since their rectangles are
    // computed from width().
    setFixedSize(4080 / 15, 2580 / 15);
    setAutoFillBackground(true);
    AspectFenetre::colore(this, QPalette::Window, QColor(192, 0, 0));

    LblTitre = texteBlanc(this, QStringLiteral("LblTitre"), QStringLiteral("Dictionnaire VIDAL EXPERT"),
                          arial(12, true), QRect(10, 14, width() - 20, 24));
    LblEditeur = texteBlanc(this, QStringLiteral("LblEditeur"),
                            QStringLiteral("Données du dictionnaire : © leur éditeur, tous droits réservés. "
                                           "Reproduction interdite."),
                            arial(9, true), QRect(10, 44, width() - 20, 54));
    image(this, QStringLiteral("Image1"), true, QRect(14, 104, 36, 36));
    image(this, QStringLiteral("Image2"), false, QRect(width() - 50, 104, 36, 36));
    // Fits between the two pictures: x 54 to 218, with the left picture ending at 50 and the right
    // one starting at 222.
    LblVersion = texteBlanc(this, QStringLiteral("LblVersion"), QString(), arial(8.25, false, true),
                            QRect(54, 112, width() - 108, 20));
    CmdQuitter = new QToolButton(this);
    CmdQuitter->setObjectName(QStringLiteral("CmdQuitter"));
    CmdQuitter->setText(QStringLiteral("x"));
    CmdQuitter->setGeometry(width() - 22, 2, 20, 18);
    connect(CmdQuitter, &QToolButton::clicked, this, &QWidget::hide);
}

void FrmCopyright::Form_Load()
{
    // Copies the version at this moment; a later change in the binding shows only when this runs
    // again.
    LblVersion->setText(QStringLiteral("vidalapi.dll   version ") + m_programme.LiaisonVidal.VersionApiVidal);
}

void FrmCopyright::showEvent(QShowEvent* e)
{
    Fenetre::showEvent(e);
    AspectFenetre::centre(this);
}
