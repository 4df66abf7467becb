#include "settings/FrmOptions.h"

#include "app/Programme.h"
#include "platform/ImageEtiree.h"
#include "platform/Imprimantes.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"
#include "render/AfficheLogo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace {

// The window is laid out in twips, 15 to the pixel on a 96 dpi screen.
int px(int twips)
{
    return twips / 15;
}

QRect rectTwips(int gauche, int haut, int largeur, int hauteur)
{
    return QRect(px(gauche), px(haut), px(largeur), px(hauteur));
}

const QString Onglets[FrmOptions::NombreOnglets] = {
    QStringLiteral("Configuration"), QStringLiteral("Options générales"), QStringLiteral("Imprimantes"),
    QStringLiteral("Pharmacies"),    QStringLiteral("Interactions"),      QStringLiteral("Logo"),
    QStringLiteral("Duplicata"),
};

// Each page's buttons: the index of its OK and cancel pair, and their places
// (left, top, width) within the page.
struct BoutonsPage
{
    int index;
    int annuleX, annuleY, okX, okY, largeur;
};
constexpr BoutonsPage Boutons[FrmOptions::NombreOnglets] = {
    {0, 1440, 3480, 3240, 3480, 1200}, {1, 4560, 1320, 4560, 1800, 1200}, {2, 1440, 2640, 3600, 2640, 1200},
    {4, 4320, 3360, 4320, 2985, 1200}, {5, 1560, 3240, 3360, 3240, 1200}, {3, 360, 3240, 1935, 3240, 840},
    {6, 3960, 3000, 3960, 3480, 1200},
};

// Pages 1, 3 and 7 are grey, the others pale blue; &H00BBGGRR as designed.
constexpr bool PageGrise[FrmOptions::NombreOnglets] = {true, false, true, false, false, false, true};

QColor couleurVb(quint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

const QString MessageSansImprimante = QStringLiteral("Vous n'avez pas sélectionné l'imprimamte !");

} // namespace

FrmOptions::FrmOptions(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmOptions"));
    setPlacement(Placement::CentreEcran);
    setWindowTitle(QStringLiteral("        Options de Kelvora"));
    // No control box: the window is left through its OK and cancel buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(6390), px(4770));

    TS = new QTabBar(this);
    TS->setObjectName(QStringLiteral("TS"));
    TS->setExpanding(false);
    for (const QString& legende : Onglets)
        TS->addTab(legende);

    HoteControles hote;
    for (int n = 0; n < NombreOnglets; ++n) {
        QWidget* page = new QWidget(this);
        page->setObjectName(QStringLiteral("Frame(%1)").arg(n));
        page->setAutoFillBackground(true);
        QPalette fond = page->palette();
        fond.setColor(QPalette::Window, couleurVb(PageGrise[n] ? 0x00F2F2F2 : 0x00FCF1EE));
        page->setPalette(fond);
        QLabel* bande = new QLabel(page);
        bande->setAutoFillBackground(true);
        QPalette jaune = bande->palette();
        jaune.setColor(QPalette::Window, couleurVb(0x0046D5F2));
        bande->setPalette(jaune);
        bande->setGeometry(0, 0, px(6390), px(135));
        page->hide();
        Frame[n] = page;

        const BoutonsPage& b = Boutons[n];
        const SacProprietes sacOk = BoutonQV::reglagesLegende(QStringLiteral("OK"), page->font());
        const SacProprietes sacAnnule = BoutonQV::reglagesLegende(QStringLiteral("Annuler"), page->font());
        BoutonQV* ok = hote.creeBouton(page, QStringLiteral("CmdOK(%1)").arg(b.index), &sacOk);
        BoutonQV* annule = hote.creeBouton(page, QStringLiteral("CmdAnnule(%1)").arg(b.index), &sacAnnule);
        ok->setGeometry(rectTwips(b.okX, b.okY, b.largeur, 300));
        annule->setGeometry(rectTwips(b.annuleX, b.annuleY, b.largeur, 300));
        const int index = b.index;
        connect(ok, &BoutonQV::Click, this, [this, index] { CmdOK_Click(index); });
        connect(annule, &BoutonQV::Click, this, [this, index] { CmdAnnule_Click(index); });
        CmdOK[index] = ok;
        CmdAnnule[index] = annule;
    }

    // Outside the visible area: it takes the focus so that no box keeps the mark.
    CmdFoc = new QPushButton(this);
    CmdFoc->setObjectName(QStringLiteral("CmdFoc"));
    CmdFoc->setGeometry(-200, -200, 20, 20);

    construitPageImprimantes();
    construitPageLogo();
    connect(TS, &QTabBar::currentChanged, this, &FrmOptions::TS_Click);
}

void FrmOptions::construitPageImprimantes()
{
    QWidget* page = Frame[OngletImprimantes - 1];
    QLabel* titre = new QLabel(QStringLiteral("Imprimantes"), page);
    QFont gras = titre->font();
    gras.setBold(true);
    gras.setItalic(true);
    titre->setFont(gras);
    titre->move(px(1320), px(960));

    CboPrint = new QComboBox(page);
    CboPrint->setObjectName(QStringLiteral("CboPrint"));
    CboPrint->setEditable(false);
    CboPrint->setGeometry(px(1320), px(1320), px(3615), CboPrint->sizeHint().height());

    // Shown only by the print command, on the place of the cancel button it hides.
    Chkimp = new QCheckBox(QStringLiteral("Ne plus montrer"), page);
    Chkimp->setObjectName(QStringLiteral("Chkimp"));
    Chkimp->setGeometry(rectTwips(1440, 2600, 1815, 375));
    Chkimp->hide();
    connect(Chkimp, &QCheckBox::toggled, this, &FrmOptions::Chkimp_Click);
}

void FrmOptions::construitPageLogo()
{
    Img = new ImageEtiree(Frame[OngletLogo - 1]);
    Img->setObjectName(QStringLiteral("Img"));
}

void FrmOptions::afficheLogo()
{
    // The preview's box: 1815 × 2055 twips centred on (3907.5, 1387.5).
    AfficheLogo(m_programme, 7815, 2775, 1815, 2055, *Img);
}

void FrmOptions::Form_Load()
{
    // The printers in the system's order; NomImprimante chosen only when
    // some printer bears exactly that name.
    const QStringList noms = Imprimantes::noms();
    CboPrint->addItems(noms);
    const QString& nom = m_programme.Options.NomImprimante;
    CboPrint->setCurrentIndex(nom.isEmpty() ? -1 : noms.indexOf(nom));

    placePages();
    const Options& o = m_programme.Options;
    if (!o.CheminLogo.isEmpty() && o.LogoActif == 1)
        afficheLogo();
    m_ongletCourant = 1;
    {
        const QSignalBlocker silence(TS);
        TS->setCurrentIndex(0);
    }
    Frame[0]->show();
}

void FrmOptions::placePages()
{
    TS->setGeometry(0, 0, width(), TS->sizeHint().height());
    const QRect client(0, TS->height(), width(), height() - TS->height());
    for (QWidget* page : Frame)
        page->setGeometry(client);
}

void FrmOptions::selectionneOnglet(int onglet)
{
    if (onglet < 1 || onglet > NombreOnglets)
        return;
    if (TS->currentIndex() == onglet - 1)
        TS_Click();
    else
        TS->setCurrentIndex(onglet - 1);
}

void FrmOptions::TS_Click()
{
    Frame[m_ongletCourant - 1]->hide();
    m_ongletCourant = TS->currentIndex() + 1;
    Frame[m_ongletCourant - 1]->show();
    CmdFoc->setFocus();
}

void FrmOptions::changeEvent(QEvent* e)
{
    Fenetre::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        CmdFoc->setFocus();
}

void FrmOptions::Chkimp_Click(bool coche)
{
    m_programme.EtatImpression.EtatChoixImprimante = coche ? 1 : 0;
    CmdOK[OngletImprimantes - 1]->setFocus();
}

void FrmOptions::CmdOK_Click(int)
{
    Programme& p = m_programme;
    if (CboPrint->currentIndex() < 0) {
        p.dialogues().message(MessageSansImprimante, Dialogues::Icone::Critique);
        selectionneOnglet(OngletImprimantes);
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    p.Options.NomImprimante = CboPrint->currentText();
    // Without a doctor there is no folder of his to store the choice in; it
    // holds for the run.
    QString erreur;
    bool ecrit = true;
    if (!p.Chemins.RepMedecin.isEmpty())
        ecrit = Reglages::ecrit(p.Options, p.Chemins.RepMedecin + QLatin1Char('/') + Reglages::NomOptions,
                                &erreur);
    QApplication::restoreOverrideCursor();
    if (!ecrit)
        p.dialogues().message(QStringLiteral("Les options n'ont pas été enregistrées.\n") + erreur,
                              Dialogues::Icone::Critique);
    p.registre().decharge(this);
}

void FrmOptions::CmdAnnule_Click(int)
{
    // The printer page changes nothing before OK; the state of "Ne plus
    // montrer" is no setting and stays.
    m_programme.registre().decharge(this);
}

void OuvreOptions(Programme& programme, int onglet)
{
    FrmOptions* f = programme.fenetre<FrmOptions>();
    f->selectionneOnglet(onglet);
    f->afficheModal();
}
