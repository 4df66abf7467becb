#include "prescription/FrmOrdo.h"

#include "app/Programme.h"
#include "catalogue/DemarrageVidal.h"
#include "platform/Imprimantes.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"
#include "prescription/BoiteDessin.h"
#include "render/DessineRegle.h"
#include "settings/FrmOptions.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>

namespace {

constexpr int HauteurBarre = 34;

QWidget* barreOutils(QWidget* parent, const QString& nom)
{
    QWidget* barre = new QWidget(parent);
    barre->setObjectName(nom);
    barre->setAutoFillBackground(true);
    return barre;
}

QString avisPdf(const QString& fichier)
{
    return QStringLiteral("Ordonnance enregistrée dans le fichier PDF :\n") +
           QDir::toNativeSeparators(fichier);
}

} // namespace

FrmOrdo::FrmOrdo(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmOrdo"));
    setPlacement(Placement::Agrandie);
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

    PctRegle = new BoiteDessin(this);
    PctRegle->setObjectName(QStringLiteral("PctRegle"));
    // The ruler draws in the system's window-text colour.
    const QColor texte = palette().color(QPalette::WindowText);
    PctRegle->cible().setForeColor(CibleDessin::rgb(texte.red(), texte.green(), texte.blue()));
    PctRegle->hide();

    Vsb = new QScrollBar(Qt::Vertical, this);
    Vsb->setObjectName(QStringLiteral("Vsb"));
    Vsb->hide();
    connect(Vsb, &QScrollBar::valueChanged, this, &FrmOrdo::Vsb_Change);

    ImgMemo = new QLabel(this);
    ImgMemo->setObjectName(QStringLiteral("ImgMemo"));
    ImgMemo->setText(QStringLiteral("M"));
    ImgMemo->hide();

    PctMenu1 = barreOutils(this, QStringLiteral("PctMenu1"));
    PctMenu2 = barreOutils(this, QStringLiteral("PctMenu2"));
    PctMenu2->hide();
    HoteControles hote;
    QWidget* barres[2] = {PctMenu1, PctMenu2};
    for (int i = 0; i < 2; ++i) {
        BoutonQV* b = hote.creeBouton(barres[i], QStringLiteral("CmdImprime(%1)").arg(i));
        b->setCaption(QStringLiteral("Imprimer"));
        b->setGeometry(4, 3, 90, HauteurBarre - 6);
        connect(b, &BoutonQV::Click, this, [this, i] { CmdImprime_Click(i); });
        CmdImprime[i] = b;
    }

    m_commande =
        std::make_unique<CommandeImpression>(m_programme, static_cast<CommandeImpression::Services&>(*this));
    placeControles();
}

FrmOrdo::~FrmOrdo() = default;

void FrmOrdo::Form_Load()
{
    const bool premiere = m_programme.Options.BarreMenu == 0;
    PctMenu1->setVisible(premiere);
    PctMenu2->setVisible(!premiere);
    placeControles();
}

void FrmOrdo::CmdImprime_Click(int index)
{
    m_commande->CmdImprime_Click(index);
}

Imprimantes& FrmOrdo::imprimantes()
{
    if (!m_imprimantes) {
        m_imprimantes = std::make_unique<Imprimantes>();
        // A PDF job has no paper to show: the tray says where it went,
        // without a box that would stop the print sequence.
        Programme& p = m_programme;
        m_imprimantes->setAvisPdf([&p](const QString& fichier) {
            p.Systeme->notifie(Dialogues::titreApplication(), avisPdf(fichier));
        });
    }
    return *m_imprimantes;
}

bool FrmOrdo::choisitImprimante(const QString& nom)
{
    return imprimantes().choisit(nom);
}

TravailImpression::Sortie& FrmOrdo::sortie()
{
    return imprimantes();
}

void FrmOrdo::ouvreChoixImprimante()
{
    FrmOptions* options = m_programme.fenetre<FrmOptions>();
    options->CmdAnnule[FrmOptions::OngletImprimantes - 1]->hide();
    options->Chkimp->show();
    OuvreOptions(m_programme, FrmOptions::OngletImprimantes);
}

void FrmOrdo::minimiseOrdonnance()
{
    setWindowState(windowState() | Qt::WindowMinimized);
}

void FrmOrdo::laisseAfficher()
{
    ::laisseAfficher();
}

void FrmOrdo::Form_Activate()
{
    OrdoActive = 1;
    if (OrdoDejaActivee != 0)
        return;
    PctOrdo->setTailleMm(LargeurPageMm, HauteurPageMm);
    Vsb->show();
    placeControles();
    if (m_programme.Options.RegleVisible == 1)
        montreRegle(true);
}

void FrmOrdo::montreRegle(bool visible)
{
    if (visible) {
        PctRegle->show();
        placeControles();
        DessineRegle(PctRegle->cible());
    } else {
        PctRegle->cible().Cls();
        PctRegle->hide();
        placeControles();
    }
    if (m_programme.BasePharmacie.TypeBase != QStringLiteral("BIP")) {
        OrdoDejaActivee = 1;
        DemarrageVidal::InitPharmacieVidal(m_programme);
    }
}

void FrmOrdo::Form_Deactivate()
{
    OrdoActive = 0;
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
    // Below the tool bars; both stand at the same place, one of them shown.
    PctMenu1->setGeometry(0, 0, width(), HauteurBarre);
    PctMenu2->setGeometry(0, 0, width(), HauteurBarre);
    const bool regle = !PctRegle->isHidden();
    const int haut = HauteurBarre + (regle ? HauteurRegle : 0);
    const int reste = std::max(1, height() - haut);
    m_cadre->setGeometry(0, haut, std::max(1, width() - barre), reste);
    Vsb->setGeometry(width() - barre, haut, barre, reste);
    const int x = std::max(0, (m_cadre->width() - PctOrdo->width()) / 2);
    PctOrdo->move(x, -Vsb->value());
    // The ruler's millimetres are the page's: its left edge at the page's.
    PctRegle->setGeometry(x, HauteurBarre, std::max(1, width() - barre - x), HauteurRegle);
    Vsb->setRange(0, std::max(0, PctOrdo->height() - m_cadre->height()));
    Vsb->setPageStep(std::max(1, m_cadre->height()));
    Vsb->setSingleStep(20);
    ImgMemo->move(4, haut + 4);
    ImgMemo->raise();
}

void FrmOrdo::changeEvent(QEvent* e)
{
    Fenetre::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Form_Activate();
        else
            Form_Deactivate();
    }
}

void FrmOrdo::resizeEvent(QResizeEvent* e)
{
    Fenetre::resizeEvent(e);
    placeControles();
}
