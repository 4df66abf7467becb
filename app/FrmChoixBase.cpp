/*
 * Asks where the working base lies and which doctor works, and leaves the answers in the program's
 * records. The list handlers store a choice as soon as it changes; the buttons then settle
 * Chemins.ChoixBase and unload the window, after which afficheChoix reads the result. A restart
 * after a database upgrade takes the same way out: the request only marks the dialog, and its next
 * activation launches the program again and ends this run.
 */
#include "app/FrmChoixBase.h"

#include "app/PeintDegrade.h"
#include "app/Programme.h"
#include "app/Version.h"
#include "platform/ListesUi.h"
#include "platform/Polices.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// Doubles as the restart flag: DemandeRedemarrage puts this text on CmdSuite and Form_Activate
// compares the caption with it, so both must use this one constant.
const QString legendeRedemarrer = QStringLiteral("Redémarrer");

QLabel* etiquette(QWidget* parent, const QString& nom, const QString& texte, const QRect& place)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setGeometry(place);
    return l;
}

} // namespace

FrmChoixBase::FrmChoixBase(Programme& programme) : m_programme(programme), m_fond(this)
{
    setObjectName(QStringLiteral("FrmChoixBase"));
    setPlacement(Placement::CentreEcran);
    // No border, no title bar, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The places below are absolute and count on this width: CboBase leaves 40 pixels on either
    // side (40 + 400 + 40), the pair of buttons 90 (from 90 to 390).
    setFixedSize(480, 290);

    Label1 =
        etiquette(this, QStringLiteral("Label1"),
                  QStringLiteral("Choisissez le chemin de votre base de données"), QRect(0, 22, 480, 24));
    Label1->setFont(Polices::policeAffichee(QStringLiteral("Arial"), 12, true));
    Label1->setAlignment(Qt::AlignCenter);

    CboBase = new QComboBox(this);
    CboBase->setObjectName(QStringLiteral("CboBase"));
    CboBase->setGeometry(40, 54, 400, 24);
    donnePoliceListe(CboBase, Polices::policeAffichee(QStringLiteral("Arial"), 8.25, true));

    Label2 = etiquette(this, QStringLiteral("Label2"), QStringLiteral("Choisissez le médecin"),
                       QRect(0, 102, 480, 24));
    Label2->setFont(Polices::policeAffichee(QStringLiteral("Arial"), 12, true));
    Label2->setAlignment(Qt::AlignCenter);

    CboMed = new ComboTriee(this);
    CboMed->setObjectName(QStringLiteral("CboMed"));
    CboMed->setGeometry(110, 134, 260, 24);
    donnePoliceListe(CboMed, Polices::policeAffichee(QStringLiteral("Arial"), 9, true));

    CmdSuite = new QPushButton(QStringLiteral("Poursuivre ..."), this);
    CmdSuite->setObjectName(QStringLiteral("CmdSuite"));
    CmdSuite->setGeometry(90, 196, 130, 30);
    CmdAnn = new QPushButton(QStringLiteral("Annuler ..."), this);
    CmdAnn->setObjectName(QStringLiteral("CmdAnn"));
    CmdAnn->setGeometry(260, 196, 130, 30);

    lblversion = etiquette(this, QStringLiteral("lblversion"), QString(), QRect(230, 262, 236, 18));
    lblversion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblversion->setFont(Polices::policeAffichee(QStringLiteral("Times New Roman"), 8.25, false));
    QPalette p = lblversion->palette();
    p.setColor(QPalette::WindowText, QColor(48, 126, 173));
    lblversion->setPalette(p);

    connect(CboBase, &QComboBox::currentIndexChanged, this, &FrmChoixBase::CboBase_Click);
    // The entry already chosen, chosen again in the list, is a choice too.
    connect(CboBase, &QComboBox::activated, this, &FrmChoixBase::CboBase_Click);
    connect(CboMed, &QComboBox::currentIndexChanged, this, &FrmChoixBase::CboMed_Click);
    connect(CmdSuite, &QPushButton::clicked, this, &FrmChoixBase::CmdSuite_Click);
    connect(CmdAnn, &QPushButton::clicked, this, &FrmChoixBase::CmdAnn_Click);
    programme.ListesMedecins.inscrit(CboMed, ListesMedecins::Role::Affichage);
}

void FrmChoixBase::Form_Load()
{
    CboBase->addItem(QStringLiteral("Le répertoire présent sur le disque de votre ordinateur"));
    CboBase->addItem(QStringLiteral("Un  support amovible  (ex : clef USB)"));
    CboBase->addItem(QStringLiteral("Le répertoire sur le serveur lors d'une utilisation réseau"));
    // Adding the first entry chooses it; the start-up chooses the stored one.
    {
        const QSignalBlocker silence(CboBase);
        CboBase->setCurrentIndex(-1);
    }
    lblversion->setText(QStringLiteral("Version [") + texteVersion() + QLatin1Char(']'));

    // Top to bottom, white to light blue, 15 pixels left out at either end.
    m_fond.setCouleurFond(palette().color(QPalette::Window));
    // Painted once here and only replayed by paintEvent; that is enough because the window's size
    // is fixed.
    m_fond.ajusteTaille(size());
    m_fond.Cls();
    PeintDegradeFond(m_fond, 255, 255, 255, 222, 235, 250, 15, 15, 1);
}

void FrmChoixBase::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    m_fond.peint(p);
}

void FrmChoixBase::DemandeRedemarrage()
{
    CmdSuite->setText(legendeRedemarrer);
}

SuiteDemarrage FrmChoixBase::afficheChoix()
{
    // Taken before the modal show: leaving destroys the dialog, so the member m_programme could
    // not be read afterwards to reach ChoixBase.
    Programme& programme = m_programme;
    afficheModal();
    return programme.Chemins.ChoixBase == 0 ? SuiteDemarrage::FinProgramme : SuiteDemarrage::Poursuit;
}

void FrmChoixBase::showEvent(QShowEvent* e)
{
    Fenetre::showEvent(e);
    // Once the modal show runs, so that the restart can close the dialog.
    QTimer::singleShot(0, this, &FrmChoixBase::Form_Activate);
}

bool FrmChoixBase::event(QEvent* e)
{
    // Handled later from the event loop, not inside this event. The dialog is the timer's context,
    // so a pending call is dropped if the dialog is destroyed first.
    if (e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &FrmChoixBase::Form_Activate);
    return Fenetre::event(e);
}

// Showing and activating the window can each queue a call, so this may run several times for one
// display; the tests let redemarre start only once.
void FrmChoixBase::Form_Activate()
{
    if (isVisible() && !m_redemarrageLance && CmdSuite->text() == legendeRedemarrer)
        redemarre();
}

void FrmChoixBase::CboBase_Click()
{
    const int index = CboBase->currentIndex();
    // With no entry chosen the index is -1, which the quint8 cast would turn into 255. A pick that
    // changes the entry arrives by both signals and simply stores the same value twice.
    if (index < 0)
        return;
    m_programme.CheminBase.IndexChoixBase = static_cast<quint8>(index);
    CmdSuite->setFocus();
}

void FrmChoixBase::CboMed_Click()
{
    m_programme.IndexMedecin = CboMed->currentIndex();
}

void FrmChoixBase::CmdSuite_Click()
{
    Dialogues& d = m_programme.dialogues();
    const int index = CboBase->currentIndex();
    if (index < 0) {
        // Yes keeps the dialog open for a choice; any other answer leaves without touching
        // ChoixBase, and while that is 0 afficheChoix ends the run.
        if (d.message(QStringLiteral("Vous devez obligatoirement faire ce choix !\n\nPoursuivre ?"),
                      Dialogues::Icone::Information, Dialogues::Boutons::OuiNon) != Dialogues::Reponse::Oui)
            quitte();
        return;
    }
    QString erreur;
    if (!Reglages::ecrit(m_programme.CheminBase,
                         Dossiers::joint(m_programme.Chemins.RepProgramme, Reglages::NomCheminBase), &erreur))
        d.message(erreur, Dialogues::Icone::Critique); // the choice still holds for this run
    // Shifted by one because 0 means that the run ends: the removable drive, entry 1 of the list,
    // is stored as IndexChoixBase 1 but ChoixBase 2.
    m_programme.Chemins.ChoixBase = static_cast<quint8>(index + 1);
    quitte();
}

void FrmChoixBase::CmdAnn_Click()
{
    m_programme.Chemins.ChoixBase = 0;
    quitte();
}

void FrmChoixBase::redemarre()
{
    // Set first, since the message box below can let queued Form_Activate calls run while this
    // restart is still in progress.
    m_redemarrageLance = true;
    m_programme.Chemins.ChoixBase = 0;
    // The databases the upgrade used are closed before the new run opens them;
    // the windows go with the end of this run.
    m_programme.FermeBases();
    hide();
    m_programme.dialogues().message(QStringLiteral("Le programme doit redémarrer après la mise à jour."),
                                    Dialogues::Icone::Information);
    m_programme.LanceProgramme(Dossiers::joint(m_programme.Chemins.RepProgramme, Noms::Ordonnance));
    quitte();
}

void FrmChoixBase::quitte()
{
    // Must stay the last act of its callers: it unloads this very window, so no member may be used
    // afterwards.
    m_programme.registre().decharge(this);
}
