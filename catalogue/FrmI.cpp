#include "catalogue/FrmI.h"

#include "app/Programme.h"
#include "catalogue/AspectFenetre.h"
#include "platform/Polices.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>

using namespace AspectFenetre;

FrmI::FrmI(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmI"));
    setWindowTitle(Dialogues::titreApplication());
    // No title bar, no close box, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(px(7740), px(1500));
    setAutoFillBackground(true);
    colore(this, QPalette::Window, QColor(0xE8, 0xF1, 0xFB));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(px(120), px(120), px(480), px(480));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(px(480), px(480)));

    Out = new QLabel(this);
    Out->setObjectName(QStringLiteral("Out"));
    Out->setGeometry(px(120), px(200), px(7455), px(735));
    Out->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Out->setAttribute(Qt::WA_TranslucentBackground);
    Out->setFont(Polices::police(QStringLiteral("Times New Roman"), 11.25, true));
    colore(Out, QPalette::WindowText, QColor(0x30, 0x7E, 0xAD));

    PG = new QProgressBar(this);
    PG->setObjectName(QStringLiteral("PG"));
    PG->setGeometry(px(120), px(1080), px(7455), px(135));
    PG->setRange(0, 8);
    PG->setValue(0);
    PG->setTextVisible(false);
}

void FrmI::Form_Activate()
{
    // The steps yield to the window system, which may activate the window
    // again meanwhile: one run of the steps at a time.
    if (m_enActivation)
        return;
    m_enActivation = true;
    DemarrageVidal::EtapesProgression(m_programme, *this, m_valeur);
    m_enActivation = false;
}

void FrmI::montreTexte(const QString& texte)
{
    QString lignes = texte;
    lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Out->setText(lignes);
}

void FrmI::montreBarre(bool visible)
{
    PG->setVisible(visible);
}

void FrmI::montreValeur(int valeur)
{
    m_valeur = valeur;
    PG->setValue(valeur);
}

void FrmI::affiche()
{
    centre(this);
    show();
    raise();
    // Its steps wait without letting the desktop's notices in: drawn first.
    attendAffichage();
    // Shown, the window is the active one: its activation runs now, whether
    // or not the window system tells of it.
    Form_Activate();
}

void FrmI::repeint()
{
    Out->repaint();
}

void FrmI::ferme()
{
    m_programme.registre().decharge(this);
}

void FrmI::changeEvent(QEvent* e)
{
    Fenetre::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}
