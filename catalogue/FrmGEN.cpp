/*
 * Shows the generics of a product and returns the one clicked. ChercheGeneriques fills the list
 * from the catalogue query; a click is turned into a choice, passed to the program's
 * ChoisitGenerique callback, and the window is then hidden and unloaded. Mouse moves over the list
 * reach the window through an event filter and set the tooltip.
 */
#include "catalogue/FrmGEN.h"

#include "app/Programme.h"
#include "catalogue/AspectFenetre.h"
#include "catalogue/RequetesVidal.h"
#include "platform/ListesUi.h"
#include "platform/Polices.h"
#include "platform/Texte.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

using namespace AspectFenetre;

FrmGEN::FrmGEN(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmGEN"));
    setWindowTitle(QStringLiteral("                     Génériques du médicament sélectionné ..."));
    // No minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(9750), px(8685));
    setAutoFillBackground(true);
    colore(this, QPalette::Window, QColor(0xC0, 0, 0));
    setFont(Polices::police(QStringLiteral("Courier New"), 9.75, false));

    LstGen = new ListeTrieeUi(this);
    LstGen->setObjectName(QStringLiteral("LstGen"));
    LstGen->setGeometry(0, 0, px(9735), px(8670));
    LstGen->setFont(font());
    colore(LstGen, QPalette::Base, QColor(0x80, 0, 0));
    colore(LstGen, QPalette::Text, Qt::white);
    LstGen->setCursor(Qt::PointingHandCursor);
    LstGen->setMouseTracking(true);
    LstGen->viewport()->setMouseTracking(true);
    // Mouse events of a list go to its viewport, so the filter sits there. Tracking is needed as
    // well: without it moves arrive only with a button down, and LstGen_MouseMove ignores those.
    LstGen->viewport()->installEventFilter(this);
    connect(LstGen, &QListWidget::itemClicked, this, [this] { LstGen_Click(); });

    Cmd = new QPushButton(this);
    Cmd->setObjectName(QStringLiteral("Cmd"));
    Cmd->setGeometry(0, 0, px(495), px(255));
}

void FrmGEN::Form_Load()
{
    // Moved beyond the right edge rather than hidden, because a hidden widget cannot take the
    // focus that Form_Activate gives it.
    Cmd->move(px(15000), Cmd->y());
    centre(this);
}

void FrmGEN::Form_Activate()
{
    Cmd->setFocus();
}

bool FrmGEN::ChercheGeneriques(Programme& p, const QStringList& champsTag)
{
    FrmGEN* f = p.fenetre<FrmGEN>();
    // Emptied first, so a second search doesn't add to the lines of the previous one.
    f->LstGen->vide();
    // The leading :: selects the query function; the bare name would find this static method
    // instead.
    const QStringList lignes = ::ChercheGeneriques(p, champsTag);
    for (const QString& ligne : lignes)
        f->LstGen->ajoute(ligne);
    return !lignes.isEmpty();
}

void FrmGEN::LstGen_Click()
{
    const int index = LstGen->indexCourant();
    if (index < 0)
        return;
    // Without a value the line is no choice, and the window stays open. The result is a local
    // copy, so it remains valid whatever the callback does to the list.
    const std::optional<QString> choix = ChoixGenerique(LstGen->texte(index));
    if (!choix)
        return;
    if (m_programme.ChoisitGenerique)
        m_programme.ChoisitGenerique(*choix);
    hide();
    // Kept last: nothing of this window may be used once it is unloaded.
    m_programme.registre().decharge(this);
}

void FrmGEN::LstGen_MouseMove(const QPoint& point, Qt::MouseButtons boutons)
{
    if (boutons != Qt::NoButton)
        return;
    const QListWidgetItem* ligne = LstGen->itemAt(point);
    // Off any line the tooltip is cleared, so the previous line's text does not linger.
    LstGen->setToolTip(ligne ? Texte::Trim(ligne->text()) : QString());
}

void FrmGEN::changeEvent(QEvent* e)
{
    Fenetre::changeEvent(e);
    // Qt sends this event on losing activation too; isActiveWindow() keeps only the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

bool FrmGEN::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == LstGen->viewport() && e->type() == QEvent::MouseMove) {
        const auto* souris = static_cast<QMouseEvent*>(e);
        LstGen_MouseMove(souris->position().toPoint(), souris->buttons());
    }
    return Fenetre::eventFilter(objet, e);
}
