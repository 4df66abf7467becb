#include "platform/Fenetre.h"

#include <QEventLoop>
#include <QPointer>

Fenetre::Fenetre(QWidget* parent) : QWidget(parent, Qt::Window) {}

Fenetre::~Fenetre()
{
    if (m_boucle)
        m_boucle->quit();
}

void Fenetre::afficheModal()
{
    if (m_boucle)
        return;
    QPointer<Fenetre> garde(this);
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop boucle;
    m_boucle = &boucle;
    boucle.exec(QEventLoop::DialogExec);
    if (garde) {
        m_boucle = nullptr;
        setWindowModality(Qt::NonModal);
    }
}

void Fenetre::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (m_boucle)
        m_boucle->quit();
}
