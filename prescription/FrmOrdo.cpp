#include "prescription/FrmOrdo.h"

#include "app/Programme.h"
#include "prescription/BoiteDessin.h"

#include <QEvent>
#include <QLabel>
#include <QScrollBar>

FrmOrdo::FrmOrdo(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmOrdo"));
    setWindowTitle(Dialogues::titreApplication());
    resize(860, 760);

    // The page moves inside a frame that clips it; the scroll bar sets its top.
    m_cadre = new QWidget(this);
    m_cadre->setObjectName(QStringLiteral("CadrePage"));
    m_cadre->setAutoFillBackground(true);
    QPalette fond = m_cadre->palette();
    fond.setColor(QPalette::Window, QColor(128, 128, 128));
    m_cadre->setPalette(fond);

    PctOrdo = new BoiteDessin(m_cadre);
    PctOrdo->setObjectName(QStringLiteral("PctOrdo"));
    // The design size until the first activation lays the page out.
    PctOrdo->setTailleMm(LargeurPageMm, 150);

    Vsb = new QScrollBar(Qt::Vertical, this);
    Vsb->setObjectName(QStringLiteral("Vsb"));
    Vsb->hide();
    connect(Vsb, &QScrollBar::valueChanged, this, &FrmOrdo::Vsb_Change);

    ImgMemo = new QLabel(this);
    ImgMemo->setObjectName(QStringLiteral("ImgMemo"));
    ImgMemo->setText(QStringLiteral("M"));
    ImgMemo->hide();

    placeControles();
}

void FrmOrdo::Form_Load()
{
    placeControles();
}

void FrmOrdo::Form_Activate()
{
    PctOrdo->setTailleMm(LargeurPageMm, HauteurPageMm);
    Vsb->show();
    placeControles();
}

void FrmOrdo::branchePage(Programme& programme)
{
    programme.PageOrdo = [&programme]() -> PageOrdonnance* { return programme.fenetre<FrmOrdo>(); };
}

CibleDessin& FrmOrdo::cible()
{
    return PctOrdo->cible();
}

void FrmOrdo::remonte()
{
    Vsb->setValue(0);
    // The value may already be 0 with the page elsewhere (a new layout).
    Vsb_Change(0);
}

void FrmOrdo::montreMemo(bool visible)
{
    ImgMemo->setVisible(visible);
}

void FrmOrdo::Vsb_Change(int valeur)
{
    PctOrdo->move(PctOrdo->x(), -valeur);
}

void FrmOrdo::placeControles()
{
    const int barre = Vsb->sizeHint().width();
    m_cadre->setGeometry(0, 0, std::max(1, width() - barre), height());
    Vsb->setGeometry(width() - barre, 0, barre, height());
    const int x = std::max(0, (m_cadre->width() - PctOrdo->width()) / 2);
    PctOrdo->move(x, -Vsb->value());
    Vsb->setRange(0, std::max(0, PctOrdo->height() - m_cadre->height()));
    Vsb->setPageStep(std::max(1, m_cadre->height()));
    Vsb->setSingleStep(20);
    ImgMemo->move(4, 4);
    ImgMemo->raise();
}

void FrmOrdo::changeEvent(QEvent* e)
{
    Fenetre::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void FrmOrdo::resizeEvent(QResizeEvent* e)
{
    Fenetre::resizeEvent(e);
    placeControles();
}
