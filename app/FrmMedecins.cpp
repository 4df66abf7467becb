/*
 * Runs the window in which the user lists, adds, removes and selects doctors, and sets the one
 * proposed at start. Its buttons hand the work to the Medecins functions, while the list box is
 * registered with the shared ListesMedecins object, whose choixMontre signal keeps the label in
 * step. Form_Load loads the list and notes what the background needs; the first paint after it
 * draws the gradient once into an image that later paints copy. The quit button, a double click on
 * the list and a close by the window system all depend on Medecins::PeutQuitter.
 */
#include "app/FrmMedecins.h"

#include "app/Medecins.h"
#include "app/PeintDegrade.h"
#include "app/Programme.h"
#include "platform/AuPremierAffichage.h"
#include "platform/ListesUi.h"
#include "platform/Polices.h"
#include "platform/controles/BoutonQV.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWhatsThis>

FrmMedecins::FrmMedecins(Programme& programme) : m_programme(programme), m_fond(this)
{
    setObjectName(QStringLiteral("FrmMedecins"));
    setPlacement(Placement::CentreEcran);
    setWindowTitle(Dialogues::titreApplication());
    // A fixed border, a caption without control menu or minimise and
    // maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(470, 300);

    LstMed = new ListeTrieeUi(this);
    LstMed->setObjectName(QStringLiteral("LstMed"));
    LstMed->setGeometry(20, 20, 250, 214);
    LstMed->setFont(Polices::police(QStringLiteral("Courier New"), 9.75, true));
    QPalette pl = LstMed->palette();
    pl.setColor(QPalette::Text, QColor(0, 0, 192));
    pl.setColor(QPalette::Base, QColor(255, 255, 244));
    LstMed->setPalette(pl);

    CmdNouveau = bouton(QStringLiteral("CmdNouveau"), QStringLiteral("Nouveau"), QRect(292, 20, 158, 34));
    CmdSupprime = bouton(QStringLiteral("CmdSupprime"), QStringLiteral("Supprimer de la liste"),
                         QRect(292, 64, 158, 34));
    CmdDefaut = bouton(QStringLiteral("CmdDefaut"), QStringLiteral("Par défaut à l'ouverture"),
                       QRect(292, 108, 158, 34));
    CmdQuitter = bouton(QStringLiteral("CmdQuitter"), QStringLiteral("Sélectionner / Quitter"),
                        QRect(292, 200, 158, 34));

    CmdAide = new QToolButton(this);
    CmdAide->setObjectName(QStringLiteral("CmdAide"));
    CmdAide->setGeometry(292, 158, 30, 30);
    AuPremierAffichage::icone(CmdAide, [this] { return style()->standardIcon(QStyle::SP_MessageBoxQuestion); });
    CmdAide->setAutoRaise(true);
    CmdAide->setWhatsThis(
        QStringLiteral("Choisissez un médecin dans la liste pour en faire l'utilisateur du programme.\n"
                       "« Nouveau » inscrit un médecin, « Supprimer de la liste » retire le médecin choisi "
                       "et ses données, « Par défaut à l'ouverture » le propose au lancement du programme."));

    LblMed = new QLabel(this);
    LblMed->setObjectName(QStringLiteral("LblMed"));
    LblMed->setGeometry(20, 250, 430, 22);
    LblMed->setFont(Polices::police(QStringLiteral("Times New Roman"), 9.75, true));
    QPalette pe = LblMed->palette();
    pe.setColor(QPalette::WindowText, QColor(48, 126, 173));
    LblMed->setPalette(pe);

    ListesMedecins& listes = programme.ListesMedecins;
    listes.inscrit(LstMed);
    // The lists belong to Programme and can outlive this window. Giving this as the context object
    // makes Qt drop the connection when the window is destroyed, so the lambda cannot run on a
    // deleted label.
    connect(&listes, &ListesMedecins::choixMontre, this,
            [this](int index) { LblMed->setText(m_programme.ListesMedecins.nom(index)); });
    connect(LstMed, &QListWidget::itemDoubleClicked, this, &FrmMedecins::LstMed_DblClick);
    connect(CmdNouveau, &BoutonQV::Click, this, &FrmMedecins::CmdNouveau_Click);
    connect(CmdSupprime, &BoutonQV::Click, this, &FrmMedecins::CmdSupprime_Click);
    connect(CmdDefaut, &BoutonQV::Click, this, &FrmMedecins::CmdDefaut_Click);
    connect(CmdQuitter, &BoutonQV::Click, this, &FrmMedecins::CmdQuitter_Click);
    connect(CmdAide, &QToolButton::clicked, this, &FrmMedecins::CmdAide_Click);
}

// Legend and font are copied into the deferred function, so it needs nothing from the caller when
// it runs later.
BoutonQV* FrmMedecins::bouton(const QString& nom, const QString& legende, const QRect& place)
{
    // The window is loaded hidden at start: each control is made when it is
    // first shown, or when the window first sets one of its properties.
    BoutonQV* b = m_hote.creeBoutonAuPremierUsage(
        this, nom, [legende, police = font()] { return BoutonQV::reglagesLegende(legende, police); });
    b->setGeometry(place);
    return b;
}

void FrmMedecins::Form_Load()
{
    // The constructor has already registered LstMed with the shared lists, so the list box is
    // there to be filled.
    Medecins::ChargeListe(m_programme);

    // Painted as the load leaves the window, at its first paint (shown, or
    // drawn while hidden): the window stays hidden through the start.
    m_degradeAPeindre = true;
    // Colour and size are taken now and not at paint time, so a change made between the load and
    // the first paint does not alter the gradient.
    m_couleurFond = palette().color(QPalette::Window);
    m_tailleFond = size();
}

void FrmMedecins::peintDegrade()
{
    if (!m_degradeAPeindre)
        return;
    // Cleared before drawing, so a paint arriving later copies the finished image instead of
    // building it again. Only another Form_Load asks for a new one.
    m_degradeAPeindre = false;
    // Top to bottom, grey to light blue, 8 pixels left out at either end.
    m_fond.setCouleurFond(m_couleurFond);
    m_fond.ajusteTaille(m_tailleFond);
    m_fond.Cls();
    PeintDegradeFond(m_fond, 100, 100, 100, 222, 235, 250, 8, 8, 1);
}

// An unload started from code passes without a check, so such code must ask PeutQuitter itself
// beforehand, as CmdQuitter_Click does. For any other origin a false answer keeps the window open.
bool FrmMedecins::Form_QueryUnload(RegistreFenetres::Origine origine)
{
    // Closed by the window system, it leaves as "Sélectionner / Quitter" does.
    return origine == RegistreFenetres::Origine::Code || Medecins::PeutQuitter(m_programme);
}

void FrmMedecins::paintEvent(QPaintEvent* e)
{
    // The image is completed before a painter is opened on the widget; the frame is then drawn
    // over it.
    peintDegrade();
    QPainter p(this);
    m_fond.peint(p);
    // A pen is centred on its line, so the rectangle is moved in by half the pen's width. With a
    // width of 2 it shrinks by 1 pixel on each side and the whole stroke stays visible; without
    // this, the outer half would be cut off at the window's edge.
    const qreal demi = EpaisseurCadre / 2.0;
    p.setPen(QPen(couleurCadre(), EpaisseurCadre));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(demi, demi, -demi, -demi));
}

void FrmMedecins::CmdNouveau_Click()
{
    Medecins::Nouveau(m_programme);
}

void FrmMedecins::CmdSupprime_Click()
{
    Medecins::Supprime(m_programme);
}

void FrmMedecins::CmdDefaut_Click()
{
    Medecins::ParDefaut(m_programme);
}

void FrmMedecins::CmdQuitter_Click()
{
    // A refusal leaves the window open and the list as it is. decharge() is the last step, so
    // nothing here touches the window once it has been unloaded.
    if (Medecins::PeutQuitter(m_programme))
        m_programme.registre().decharge(this);
}

void FrmMedecins::CmdAide_Click()
{
    // Shows the button's own help text at once, without the extra click that What's This mode
    // would need. showText() expects screen coordinates, hence the mapping of the button's centre.
    QWhatsThis::showText(CmdAide->mapToGlobal(CmdAide->rect().center()), CmdAide->whatsThis(), CmdAide);
}

void FrmMedecins::LstMed_DblClick()
{
    // A double click selects and leaves in one gesture, under the same check as the button.
    CmdQuitter_Click();
}
