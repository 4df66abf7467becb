#include "app/FrmDepart.h"

#include "app/Programme.h"
#include "render/ImprimeEntete.h"

#include <QPainter>
#include <QResizeEvent>

FrmDepart::FrmDepart(Programme& programme)
    : m_programme(programme), m_cible(this, CibleImage::Identite::FenetrePrincipale)
{
    setObjectName(QStringLiteral("FrmDepart"));
    setWindowTitle(QStringLiteral("   Kelvora"));
    // 8655 by 5460 twips at 15 twips a pixel.
    resize(577, 364);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, QColor(102, 4, 2));
    setPalette(p);
    m_cible.setCouleurFond(Qt::black);
    m_cible.ajusteTaille(size());
    m_cible.Cls();
}

void FrmDepart::Form_Load() {}

void FrmDepart::afficheEntete()
{
    ImprimeEntete(m_programme, m_cible);
}

void FrmDepart::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    m_cible.peint(p);
}

void FrmDepart::resizeEvent(QResizeEvent* e)
{
    Fenetre::resizeEvent(e);
    m_cible.ajusteTaille(e->size());
    // Back in its normal state, the window repaints its header; minimised,
    // it has nothing to show.
    if (!isMinimized())
        afficheEntete();
}
