/*
 * Builds and runs the about box: the constructor places the controls at fixed coordinates,
 * Form_Load fills in the version, and Form_Activate puts the focus on a button outside the visible
 * area. The two links are plain labels, so an event filter turns their mouse events into hovering
 * and clicking. Two flags hold which link is underlined; they are shared with the panel's mouse
 * move, which clears both. A click hands the web or mail address to the program's system service.
 */
#include "settings/FrmAPROPOS.h"

#include "app/ImageTitre.h"
#include "app/Programme.h"
#include "app/Version.h"
#include "platform/PanneauDegrade.h"
#include "platform/Polices.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int Largeur = 420;
constexpr int Hauteur = 290;

QLabel* etiquette(QWidget* parent, const QString& nom, const QString& texte, const QFont& f,
                  const QColor& couleur)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setFont(f);
    // The palette is a copy: the colour shows only once it is set back on the label.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, couleur);
    l->setPalette(p);
    return l;
}

// A label as wide as its text, centred across the window at `haut`.
void centre(QLabel* l, int haut)
{
    // Text and font must be final here, since the width taken from them gives the left edge: a
    // label 120 wide lands at (420 - 120) / 2 = 150.
    l->adjustSize();
    l->move((Largeur - l->width()) / 2, haut);
}

void souligne(QLabel* l, bool oui)
{
    QFont f = l->font();
    f.setUnderline(oui);
    l->setFont(f);
}

} // namespace

QString FrmAPROPOS::legendeFabricant()
{
    return QStringLiteral(ORDONNANCE_FABRICANT);
}

QString FrmAPROPOS::siteFabricant()
{
    return QStringLiteral(ORDONNANCE_SITE);
}

QString FrmAPROPOS::courrielFabricant()
{
    return QStringLiteral(ORDONNANCE_COURRIEL);
}

FrmAPROPOS::FrmAPROPOS(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmAPROPOS"));
    setPlacement(Placement::CentreEcran);
    setWindowTitle(QStringLiteral("A propos de Kelvora"));
    // A fixed dialog frame without control box, kept out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Largeur, Hauteur);

    Panneau = new PanneauDegrade(this);
    Panneau->setObjectName(QStringLiteral("Panneau"));
    Panneau->setGeometry(rect());
    Panneau->setCouleurs(QColor(48, 126, 173), QColor(238, 233, 213));
    Panneau->setFont(Polices::police(QStringLiteral("Arial"), 12, true));
    Panneau->setCouleurLegende(QColor(102, 4, 2));
    Panneau->setAlignementLegende(Qt::AlignHCenter | Qt::AlignBottom);
    Panneau->setMargeLegende(18);
    Panneau->setLegende(legendeFabricant());

    HoteControles hote;
    {
        // With its stored style: the button library draws no caption without one.
        const SacProprietes sac =
            BoutonQV::reglagesLegende(QStringLiteral("x"), Polices::police(QStringLiteral("Arial"), 9.75, true), true);
        Bouton_QV_XP1 = hote.creeBouton(Panneau, QStringLiteral("Bouton_QV_XP1"), &sac);
        // Starts at 420 - 28 = 392 and ends at 414, which leaves 6 pixels on the right, as above
        // the button.
        Bouton_QV_XP1->setGeometry(Largeur - 28, 6, 22, 22);
    }

    Image1 = new QLabel(Panneau);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry((Largeur - 237) / 2, 20, 237, 52);
    Image1->setPixmap(imageTitre(Image1->size()));
    Image2 = new QLabel(Panneau);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(34, 96, 48, 48);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(48, 48));

    // The text is still empty until Form_Load, so this label spans the window and centres its text
    // itself instead of going through centre().
    Lblversion = etiquette(Panneau, QStringLiteral("Lblversion"), QString(),
                           Polices::police(QStringLiteral("Times New Roman"), 9.75, true), Qt::black);
    Lblversion->setAlignment(Qt::AlignCenter);
    Lblversion->setGeometry(0, 96, Largeur, 20);
    Label3 = etiquette(Panneau, QStringLiteral("Label3"), QStringLiteral("Avril 2024"),
                       Polices::police(QStringLiteral("Arial"), 9, true, true), Qt::white);
    centre(Label3, 120);

    const QFont lien = Polices::police(QStringLiteral("Arial"), 9, false);
    Label1 = etiquette(Panneau, QStringLiteral("Label1"), siteFabricant(), lien, Qt::blue);
    centre(Label1, 168);
    Label2 = etiquette(Panneau, QStringLiteral("Label2"), courrielFabricant(), lien, Qt::blue);
    centre(Label2, 192);
    for (QLabel* l : {Label1, Label2}) {
        // Without tracking, Qt sends mouse moves only while a button is held, and hovering would
        // go unnoticed.
        l->setMouseTracking(true);
        l->installEventFilter(this);
    }

    // Outside the visible area: it holds the keyboard focus, so that no
    // visible control shows a focus mark.
    cmdf = new QPushButton(this);
    cmdf->setObjectName(QStringLiteral("cmdf"));
    cmdf->setGeometry(-100, -100, 10, 10);

    connect(Bouton_QV_XP1, &BoutonQV::Click, this, &FrmAPROPOS::Bouton_QV_XP1_Click);
    connect(Panneau, &PanneauDegrade::MouseMove, this, &FrmAPROPOS::Panneau_MouseMove);
}

void FrmAPROPOS::Form_Load()
{
    Lblversion->setText(QStringLiteral("[Version ") + texteVersion() + QLatin1Char(']'));
}

void FrmAPROPOS::Form_Activate()
{
    cmdf->setFocus();
}

void FrmAPROPOS::Bouton_QV_XP1_Click()
{
    m_programme.registre().decharge(this);
}

void FrmAPROPOS::survole(QLabel* lien, bool& surLien, QLabel* autre, bool& surAutre)
{
    // Further moves over the same link stop here. When the pointer passes straight from one link
    // to the other, with no panel move between, the lines below also undo the other link's
    // underline and flag.
    if (surLien)
        return;
    lien->setCursor(Qt::PointingHandCursor);
    souligne(lien, true);
    souligne(autre, false);
    surAutre = false;
    surLien = true;
}

void FrmAPROPOS::Label1_MouseMove()
{
    survole(Label1, m_surLabel1, Label2, m_surLabel2);
}

void FrmAPROPOS::Label2_MouseMove()
{
    survole(Label2, m_surLabel2, Label1, m_surLabel1);
}

// Reached once the pointer is off both links, since their own moves are taken by the event filter.
void FrmAPROPOS::Panneau_MouseMove()
{
    souligne(Label1, false);
    souligne(Label2, false);
    m_surLabel1 = false;
    m_surLabel2 = false;
}

void FrmAPROPOS::Label1_Click()
{
    // Whether the desktop could open it is not checked: nothing more to do.
    m_programme.Systeme->ouvre(siteFabricant());
}

void FrmAPROPOS::Label2_Click()
{
    m_programme.Systeme->ouvre(QStringLiteral("mailto:") + courrielFabricant());
}

bool FrmAPROPOS::eventFilter(QObject* objet, QEvent* e)
{
    if (objet != Label1 && objet != Label2)
        return Fenetre::eventFilter(objet, e);
    switch (e->type()) {
    case QEvent::MouseMove:
        if (objet == Label1)
            Label1_MouseMove();
        else
            Label2_MouseMove();
        // Taking the move keeps it from passing on to the parent panel, whose move handler would
        // remove the underline just set.
        return true;
    case QEvent::MouseButtonPress:
        // Taken here, so that the release comes back to the link, not the panel.
        m_enfonce = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* souris = static_cast<QMouseEvent*>(e);
        // A click needs a left press and a left release on the same link with the pointer still
        // inside it; pressing, sliding off and releasing opens nothing. One flag serves both links
        // because Qt sends the release to the widget that got the press.
        const bool clic = m_enfonce && souris->button() == Qt::LeftButton &&
                          static_cast<QWidget*>(objet)->rect().contains(souris->position().toPoint());
        m_enfonce = false;
        if (clic) {
            if (objet == Label1)
                Label1_Click();
            else
                Label2_Click();
        }
        return true;
    }
    default:
        return Fenetre::eventFilter(objet, e);
    }
}

void FrmAPROPOS::showEvent(QShowEvent* e)
{
    Fenetre::showEvent(e);
    Form_Activate();
}

void FrmAPROPOS::changeEvent(QEvent* e)
{
    Fenetre::changeEvent(e);
    // Qt sends this event on losing the activation too; the second test keeps only the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}
