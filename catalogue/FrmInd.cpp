/*
 * A small note window whose text box starts empty and is filled from outside through the public
 * Txt. The opener should call setProprietaire before showing it, since the position is worked out
 * in showEvent at each showing. Closing only hides it, so text and owner are kept.
 */
#include "catalogue/FrmInd.h"

#include "catalogue/AspectFenetre.h"
#include "platform/Polices.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

FrmInd::FrmInd(Programme&)
{
    setObjectName(QStringLiteral("FrmInd"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    setFixedSize(4710 / 15, 3015 / 15);
    setAutoFillBackground(true);
    AspectFenetre::colore(this, QPalette::Window, Qt::black);

    LblTitre = new QLabel(QStringLiteral("Nutrition"), this);
    LblTitre->setObjectName(QStringLiteral("LblTitre"));
    LblTitre->setFont(Polices::police(QStringLiteral("MS Sans Serif"), 9.75, true));
    LblTitre->setGeometry(10, 4, width() - 40, 20);
    AspectFenetre::colore(LblTitre, QPalette::WindowText, Qt::white);

    Txt = new QPlainTextEdit(this);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setGeometry(8, 28, width() - 16, height() - 36);
    Txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Here `px` is a local palette, not a size conversion. Starting from the box's own palette
    // leaves its other colours unchanged.
    QPalette px = Txt->palette();
    px.setColor(QPalette::Base, QColor(255, 255, 215));
    px.setColor(QPalette::Text, QColor(0, 0, 192));
    Txt->setPalette(px);

    CmdFerme = new QToolButton(this);
    CmdFerme->setObjectName(QStringLiteral("CmdFerme"));
    CmdFerme->setText(QStringLiteral("X"));
    CmdFerme->setGeometry(width() - 26, 4, 20, 20);
    connect(CmdFerme, &QToolButton::clicked, this, &QWidget::hide);
}

void FrmInd::showEvent(QShowEvent* e)
{
    Fenetre::showEvent(e);
    // Without an owner no position is set here. With an 800 by 600 owner at (100, 100), the
    // centres (499, 399) and (156, 100) give a top-left corner of (343, 299). The pointer is not
    // tracked, so the owner must still exist at each showing.
    if (m_proprietaire)
        move(m_proprietaire->geometry().center() - rect().center());
}
