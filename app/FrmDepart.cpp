/*
 * Builds the main window with its three popup menus and handles their commands, keeping the
 * background in a persistent image that paintEvent copies out. Most handlers do little themselves:
 * they open other windows through the shared Programme object or run callbacks stored on it, each
 * tested first because it may be empty. The prescription window is reached through ordonnance(),
 * which also turns its close request into the closing sequence. The two line-gap commands change
 * the settings in memory, then the menu entries, then write the files and redraw the page. The
 * constructor creates widgets and menus first, connects them next, and registers with Programme
 * last.
 */
#include "app/FrmDepart.h"

#include "app/Demarrage.h"
#include "app/FrmMedecins.h"
#include "app/ImageTitre.h"
#include "app/PeintDegrade.h"
#include "app/Programme.h"
#include "app/Reparation.h"
#include "app/TransfertDonnees.h"
#include "app/Version.h"
#include "platform/AuPremierAffichage.h"
#include "platform/ListesUi.h"
#include "platform/Polices.h"
#include "platform/Texte.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"
#include "prescription/CommandesDocument.h"
#include "prescription/FrmOrdo.h"
#include "render/ImprimeEntete.h"
#include "render/ImprimePatient.h"
#include "render/ImprimePrescriptions.h"
#include "settings/FrmOptions.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {

// &H00BBGGRR, as the controls take their colours.
constexpr quint32 bgr(int r, int g, int b)
{
    // Red lands in the low byte, so bgr(228, 198, 168) gives 0x00A8C6E4, the reverse of QColor's
    // own packing. Nothing is masked: each component must lie in 0 to 255, or its extra bits spill
    // into the next one.
    return static_cast<quint32>(r) | static_cast<quint32>(g) << 8 | static_cast<quint32>(b) << 16;
}

// A picture button: the control shows its picture; the built-in stand-in of
// the control, a plain push button, gets it as its icon. The window is built
// hidden at start: the picture is drawn, and the control made, when it is
// first shown.
BoutonQV* boutonImage(HoteControles& hote, QWidget* parent, const QString& nom, std::function<QIcon()> fabrique,
                      const QString& bulle, const QRect& place)
{
    // The cache sits behind a shared pointer because the lambda below is copied into two
    // callbacks. Whichever runs first builds the icon, and the other copy then finds it there
    // instead of calling the factory again.
    auto icone = std::make_shared<std::optional<QIcon>>();
    const auto image = [icone, fabrique = std::move(fabrique)]() -> const QIcon& {
        if (!*icone)
            *icone = fabrique();
        // The reference points into the shared cache, so it stays valid as long as one copy of the
        // lambda is alive.
        return **icone;
    };
    // Copied now, so the deferred settings use the font the parent has at this moment and need not
    // reach the parent later.
    const QFont police = parent->font();
    BoutonQV* b = hote.creeBoutonAuPremierUsage(
        parent, nom, [image, bulle, police] { return BoutonQV::reglagesImage(image().pixmap(24, 24), bulle, police); },
        [image, bulle](BoutonQV& bouton) {
            // The cast is what tells the two cases apart: when the surface is not a Qt button it
            // gives null and nothing is set here, the picture then coming from the settings built
            // by the first callback.
            if (auto* simple = qobject_cast<QAbstractButton*>(bouton.surface())) {
                simple->setIcon(image());
                simple->setIconSize(QSize(22, 22));
                simple->setToolTip(bulle);
            }
        });
    // The BoutonQV object exists at once even though the control inside it waits for its first
    // use, so it can be placed here and connected by the caller straight away.
    b->setGeometry(place);
    b->setToolTip(bulle);
    return b;
}

QPushButton* boutonStandard(QWidget* parent, const QString& nom, const QString& texte, const QRect& place)
{
    // The parent owns the button and deletes it; the returned pointer is only for access.
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setGeometry(place);
    return b;
}

QAction* entree(QMenu* menu, const QString& nom, const QString& texte)
{
    // The menu owns the action it creates, so the members that keep these pointers must not delete
    // them.
    QAction* a = menu->addAction(texte);
    a->setObjectName(nom);
    return a;
}

// The prescription window's close request is the program's closing sequence.
class FermetureOrdonnance : public QObject
{
public:
    // Being a child of the watched window, the filter is deleted with it. The object name set here
    // is what ordonnance() searches for, so it must be set before the next call of ordonnance().
    FermetureOrdonnance(Programme& programme, QObject* fenetre) : QObject(fenetre), m_programme(programme)
    {
        setObjectName(nom());
    }
    static QString nom() { return QStringLiteral("FermetureOrdonnance"); }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        // Other events, and a close request while no closing callback is set, go on to the window
        // and have their usual effect.
        if (e->type() != QEvent::Close || !m_programme.FermeProgramme)
            return false;
        // Ignoring the event tells Qt that the window did not accept the close, and returning true
        // keeps it from the window's own handler. Whether the window goes away is then up to the
        // closing sequence alone.
        e->ignore();
        m_programme.FermeProgramme();
        return true;
    }

private:
    Programme& m_programme;
};

} // namespace

FrmOrdo* FrmDepart::ordonnance()
{
    FrmOrdo* ordo = m_programme.fenetre<FrmOrdo>();
    // The named direct child marks a window that already has its filter, so calling this method
    // repeatedly adds nothing. A window created anew has no such child and gets a filter of its
    // own.
    if (!ordo->findChild<QObject*>(FermetureOrdonnance::nom(), Qt::FindDirectChildrenOnly))
        ordo->installEventFilter(new FermetureOrdonnance(m_programme, ordo));
    return ordo;
}

FrmDepart::FrmDepart(Programme& programme)
    : m_programme(programme), m_cible(this, CibleImage::Identite::FenetrePrincipale)
{
    setObjectName(QStringLiteral("FrmDepart"));
    setPlacement(Placement::CentreEcran);
    setWindowTitle(QStringLiteral("   Kelvora"));
    // No minimise or maximise button: only the program minimises it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // 8655 by 5460 twips at 15 twips a pixel.
    resize(577, 364);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, QColor(102, 4, 2));
    setPalette(p);
    // Colour and size are set before Cls(), so that the clear works on an image of the window's
    // full size with the black background already chosen.
    m_cible.setCouleurFond(Qt::black);
    m_cible.ajusteTaille(size());
    m_cible.Cls();

    TexteVersion = texteVersion();

    PctTitre = new QLabel(this);
    PctTitre->setObjectName(QStringLiteral("PctTitre"));
    PctTitre->setGeometry(170, 8, 237, 52);
    // The window stays hidden through the start: its pictures are made when
    // it is first shown.
    AuPremierAffichage::image(PctTitre, [this] { return imageTitre(PctTitre->size()); });
    // The three decorations share the same top edge and 32-pixel square; only name, picture and x
    // differ. The style is asked for the pixmap when the label is first shown, not while the
    // constructor runs.
    const auto decor = [this](const QString& nom, QStyle::StandardPixmap image, int x) {
        auto* l = new QLabel(this);
        l->setObjectName(nom);
        l->setGeometry(x, 18, 32, 32);
        AuPremierAffichage::image(l, [this, image] { return style()->standardIcon(image).pixmap(32, 32); });
        return l;
    };
    // Gives back a factory, not an icon: boutonImage() keeps it and calls it only when the button
    // first needs its picture.
    const auto icone = [this](QStyle::StandardPixmap image) {
        return [this, image] { return style()->standardIcon(image); };
    };
    Image1 = decor(QStringLiteral("Image1"), QStyle::SP_FileDialogDetailedView, 126);
    Image2 = decor(QStringLiteral("Image2"), QStyle::SP_DialogApplyButton, 419);
    Image3 = decor(QStringLiteral("Image3"), QStyle::SP_FileIcon, 12);

    HoteControles hote;
    {
        // The colours go into the property bag in the packed form made by bgr(), not as QColor.
        // The bag is passed by pointer and lives only to the end of this block.
        SacProprietes sac = BoutonQV::reglagesLegende(QStringLiteral("Editer Ordonnances"), font(), true);
        sac.ajoute(QStringLiteral("BackColor"), bgr(0, 0, 0));
        sac.ajoute(QStringLiteral("ForeColor"), bgr(192, 0, 0));
        CmdNO = hote.creeBouton(this, QStringLiteral("CmdNO"), &sac);
        CmdNO->setGeometry(352, 262, 200, 36);
    }

    Label1 = new QLabel(QStringLiteral("Médecins utilisateurs"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(14, 248, 240, 16);
    {
        QPalette pl = Label1->palette();
        pl.setColor(QPalette::WindowText, QColor(102, 4, 2));
        Label1->setPalette(pl);
    }
    CboListeMed = new ComboTriee(this);
    CboListeMed->setObjectName(QStringLiteral("CboListeMed"));
    CboListeMed->setGeometry(14, 266, 260, 26);
    donnePoliceListe(CboListeMed, Polices::police(QStringLiteral("Arial"), 9, true));
    CmdMedecins =
        boutonImage(hote, this, QStringLiteral("CmdMedecins"), icone(QStyle::SP_DirHomeIcon), QString(),
                    QRect(282, 263, 32, 32));

    CmdOptions =
        boutonStandard(this, QStringLiteral("CmdOptions"), QStringLiteral("Options"), QRect(14, 310, 96, 28));
    CmdOutils =
        boutonStandard(this, QStringLiteral("CmdOutils"), QStringLiteral("Outils"), QRect(116, 310, 96, 28));
    CmdQuitter = boutonStandard(this, QStringLiteral("CmdQuitter"), QStringLiteral("Quitter Kelvora"),
                                QRect(218, 310, 130, 28));
    CmdAP = boutonImage(hote, this, QStringLiteral("CmdAP"), icone(QStyle::SP_MessageBoxInformation),
                        QStringLiteral("A propos"), QRect(484, 308, 32, 32));
    CmdAide =
        boutonImage(hote, this, QStringLiteral("CmdAide"), icone(QStyle::SP_DialogHelpButton),
                    QStringLiteral("Aide"), QRect(522, 308, 32, 32));

    LblVersion = new QLabel(this);
    LblVersion->setObjectName(QStringLiteral("LblVersion"));
    LblVersion->setGeometry(14, 344, 550, 16);
    LblVersion->setFont(Polices::police(QStringLiteral("Arial"), 7.5, false));
    {
        QPalette pl = LblVersion->palette();
        // Readable on the light end of the background.
        pl.setColor(QPalette::WindowText, QColor(48, 126, 173));
        LblVersion->setPalette(pl);
    }

    // The menus must exist before the window starts to receive input: CmdOutils_Click,
    // CmdAide_Click, Form_MouseMove and activeSautNormal use the menu pointers without testing
    // them.
    construitMenus();

    connect(CmdNO, &BoutonQV::Click, this, &FrmDepart::CmdNO_Click);
    connect(CmdMedecins, &BoutonQV::Click, this, &FrmDepart::CmdMedecins_Click);
    connect(CmdOptions, &QPushButton::clicked, this, &FrmDepart::CmdOptions_Click);
    connect(CmdOutils, &QPushButton::clicked, this, &FrmDepart::CmdOutils_Click);
    connect(CmdQuitter, &QPushButton::clicked, this, &FrmDepart::CmdQuitter_Click);
    connect(CmdAP, &BoutonQV::Click, this, &FrmDepart::CmdAP_Click);
    connect(CmdAide, &BoutonQV::Click, this, &FrmDepart::CmdAide_Click);

    // Comes last because it hands CboListeMed to the shared doctor lists, which needs the finished
    // combo box.
    brancheProgramme();
}

void FrmDepart::brancheProgramme()
{
    Programme& p = m_programme;
    // The callback below is stored in Programme and can outlive this window. The QPointer turns
    // null when the window is destroyed, so the callback then skips Data1 and Data2 instead of
    // reaching into a deleted object.
    const QPointer<FrmDepart> moi(this);
    p.ListesMedecins.inscrit(CboListeMed);
    // The upgrade's two connections are closed with the others.
    p.FermeBases = [moi, avant = p.FermeBases] {
        if (moi) {
            moi->Data1.ferme();
            moi->Data2.ferme();
        }
        // The previous callback was copied into the capture before the assignment replaced it, so
        // the chain is kept: this window's two connections close first, then whatever was
        // registered earlier. Assigning FermeBases without this step would drop the earlier
        // closings.
        if (avant)
            avant();
    };
}

void FrmDepart::construitMenus()
{
    mnuInvisible = new QMenu(this);
    mnuInvisible->setObjectName(QStringLiteral("mnuInvisible"));
    mnuOrdonnance = entree(mnuInvisible, QStringLiteral("mnuOrdonnance"), QStringLiteral("Ordonnance"));
    mnuMinimiser = entree(mnuInvisible, QStringLiteral("mnuMinimiser"), QStringLiteral("Minimiser"));
    mnuInvisible->addSeparator();
    mnuAccueil = entree(mnuInvisible, QStringLiteral("mnuAccueil"), QStringLiteral("Accueil"));
    mnuInvisible->addSeparator();
    mnuOptions = entree(mnuInvisible, QStringLiteral("mnuOptions"), QStringLiteral("Options"));
    mnuInvisible->addSeparator();
    mnuHauteurN = entree(mnuInvisible, QStringLiteral("mnuHauteurN"), QStringLiteral("Saut de ligne normal"));
    // Greyed while the custom gap is not in use.
    mnuHauteurN->setEnabled(false);
    mnuHauteurP = entree(mnuInvisible, QStringLiteral("mnuHauteurP"),
                         QStringLiteral("Hauteur de saut de ligne personnalisée"));
    mnuInvisible->addSeparator();
    mnuAide = mnuInvisible->addMenu(QStringLiteral("Aide ..."));
    mnuAide->setObjectName(QStringLiteral("mnuAide"));
    mnuAideOldIT = entree(mnuAide, QStringLiteral("mnuAideOldIT"), QStringLiteral("Aide"));
    mnuAideNewIT = entree(mnuAide, QStringLiteral("mnuAideNewIT"), QStringLiteral("Nouvelle version"));
    mnuAPropos = entree(mnuInvisible, QStringLiteral("mnuAPropos"), QStringLiteral("A propos"));
    mnuQuitter = entree(mnuInvisible, QStringLiteral("mnuQuitter"), QStringLiteral("Quitter"));
    // The default entry, shown in bold.
    mnuInvisible->setDefaultAction(mnuQuitter);

    mnuOutils = new QMenu(this);
    mnuOutils->setObjectName(QStringLiteral("mnuOutils"));
    mnuRepare = entree(mnuOutils, QStringLiteral("mnuRepare"),
                       QStringLiteral("Réparer et compacter les bases de données"));
    mnuOutils->addSeparator();
    mnuLogo = entree(mnuOutils, QStringLiteral("mnuLogo"), QStringLiteral("Insérer un logo"));
    mnuOutils->addSeparator();
    mnuBase = entree(mnuOutils, QStringLiteral("mnuBase"),
                     QStringLiteral("Choisir la base de données de la pharmacie"));
    mnuOutils->addSeparator();
    mnuTransfertDonn =
        entree(mnuOutils, QStringLiteral("mnuTransfertDonn"), QStringLiteral("Transfert des données"));
    mnuOutils->addSeparator();
    mnuJournal = entree(mnuOutils, QStringLiteral("mnuJournal"), QStringLiteral("Journal des ordonnances"));

    mnuAideInv = new QMenu(this);
    mnuAideInv->setObjectName(QStringLiteral("mnuAideInv"));
    mnuAideOld = entree(mnuAideInv, QStringLiteral("mnuAideOld"), QStringLiteral("Aide"));
    mnuAideNew = entree(mnuAideInv, QStringLiteral("mnuAideNew"), QStringLiteral("Nouvelle version"));

    connect(mnuOrdonnance, &QAction::triggered, this, &FrmDepart::mnuOrdonnance_Click);
    connect(mnuMinimiser, &QAction::triggered, this, &FrmDepart::mnuMinimiser_Click);
    connect(mnuAccueil, &QAction::triggered, this, &FrmDepart::mnuAccueil_Click);
    connect(mnuOptions, &QAction::triggered, this, &FrmDepart::mnuOptions_Click);
    connect(mnuHauteurN, &QAction::triggered, this, &FrmDepart::mnuHauteurN_Click);
    connect(mnuHauteurP, &QAction::triggered, this, &FrmDepart::mnuHauteurP_Click);
    // The help entries exist twice, in the tray menu and in the menu of the help button, and share
    // their handlers: mnuAideOldIT and mnuAideOld open the help, mnuAideNewIT and mnuAideNew the
    // guide.
    connect(mnuAideOldIT, &QAction::triggered, this, &FrmDepart::mnuAideContenu_Click);
    connect(mnuAideNewIT, &QAction::triggered, this, &FrmDepart::mnuAideGuide_Click);
    connect(mnuAPropos, &QAction::triggered, this, &FrmDepart::mnuAPropos_Click);
    connect(mnuQuitter, &QAction::triggered, this, &FrmDepart::mnuQuitter_Click);
    connect(mnuRepare, &QAction::triggered, this, &FrmDepart::mnuRepare_Click);
    connect(mnuLogo, &QAction::triggered, this, &FrmDepart::mnuLogo_Click);
    connect(mnuBase, &QAction::triggered, this, &FrmDepart::mnuBase_Click);
    connect(mnuTransfertDonn, &QAction::triggered, this, &FrmDepart::mnuTransfertDonn_Click);
    connect(mnuJournal, &QAction::triggered, this, &FrmDepart::mnuJournal_Click);
    connect(mnuAideOld, &QAction::triggered, this, &FrmDepart::mnuAideContenu_Click);
    connect(mnuAideNew, &QAction::triggered, this, &FrmDepart::mnuAideGuide_Click);
}

void FrmDepart::Form_Load()
{
    // When the program does not ask for the start-up here, m_suite keeps its initial value
    // Poursuit, and that is what suiteDemarrage() reports.
    if (m_programme.DemarrageAuChargement)
        m_suite = Demarrage::DemarreProgramme(m_programme, *this);
}

bool FrmDepart::Form_QueryUnload(RegistreFenetres::Origine origine)
{
    // Closing the main window ends the run, whoever asks.
    if (m_programme.FermeProgramme)
        m_programme.FermeProgramme();
    // The unload is accepted in every case; unlike FrmMedecins, this window does not weigh where
    // the request came from.
    return true;
}

void FrmDepart::Form_Activate()
{
    // Removes the cursor set on this window and one level of the application-wide override cursor,
    // so an hourglass left by earlier work does not stay once the window is active. With no
    // override in force the second call does nothing.
    unsetCursor();
    QGuiApplication::restoreOverrideCursor();
    update();
    // A disabled widget cannot take the keyboard focus, so it is left where it is while the list
    // is disabled.
    if (CboListeMed->isEnabled())
        CboListeMed->setFocus();
}

void FrmDepart::Form_MouseMove(int message)
{
    // Only the icon calls it: a mouse move over the window never does, so
    // there is nothing to tell apart, and a click is never dropped, whatever
    // state the desktop last gave this window.
    if (message == IconeNotification::BoutonGaucheEnfonce) {
        ordonnance()->montreEnEtat(Qt::WindowMaximized);
    } else if (message == IconeNotification::BoutonDroitEnfonce) {
        montreMenu(mnuInvisible);
    }
}

void FrmDepart::afficheEntete()
{
    // Draws into m_cible, not onto the widget. The header therefore survives later repaints, which
    // only copy the image, and has to be drawn again only when its content or the size changes.
    ImprimeEntete(m_programme, m_cible);
}

void FrmDepart::peintSansMedecin()
{
    m_cible.Cls();
    PeintDegrade(m_cible, 150, 120, 90, 250, 220, 190, 0, 0, 0);
    // The button colours are fixed values, not read from the image. They keep the gradient's steps
    // of 30 between red, green and blue, as in 220, 190, 160, and lie between its ends 150, 120,
    // 90 and 250, 220, 190. If the gradient changes, they must be changed with it.
    CmdAide->setBackColor(bgr(220, 190, 160));
    CmdAP->setBackColor(bgr(235, 205, 175));
    for (BoutonQV* b : {CmdMedecins, CmdNO})
        b->setBackColor(bgr(228, 198, 168));
    // The plain push buttons take their colour through the palette, as a QColor in red, green,
    // blue order; it is the same 228, 198, 168 that bgr() packs for the two buttons above.
    for (QPushButton* b : {CmdOptions, CmdOutils, CmdQuitter}) {
        QPalette pl = b->palette();
        pl.setColor(QPalette::Button, QColor(228, 198, 168));
        b->setPalette(pl);
    }
}

QString FrmDepart::titreSautPersonnalise()
{
    return QStringLiteral("Hauteur des sauts de lignes");
}

QString FrmDepart::inviteSautPersonnalise()
{
    return QStringLiteral("Pour personnaliser la hauteur du saut de ligne, déterminez sa\nHauteur en mm : ");
}

void FrmDepart::montreMenu(QMenu* menu)
{
    // popup() returns at once, so the user's choice arrives later through the actions' triggered
    // signals. Code placed after a call of montreMenu() runs before anything has been chosen.
    menu->popup(QCursor::pos());
}

bool FrmDepart::medecinChoisi()
{
    return MedecinChoisi(m_programme);
}

void FrmDepart::ouvreOptions(QWidget* fenetre, int onglet)
{
    // The hourglass belongs to the window passed in, not to the whole application:
    // mnuOptions_Click passes the prescription window because it has just hidden this one.
    fenetre->setCursor(Qt::WaitCursor);
    if (m_programme.OuvreOptions)
        m_programme.OuvreOptions(onglet);
    fenetre->unsetCursor();
}

void FrmDepart::activeSautNormal(bool actif)
{
    mnuHauteurN->setEnabled(actif);
    // Touching the prescription window's entry loads that window, hidden.
    ordonnance();
    // Runs after the load above, so the callback finds the prescription window in place.
    if (m_programme.ActiveSautNormalOrdo)
        m_programme.ActiveSautNormalOrdo(actif);
}

void FrmDepart::CmdNO_Click()
{
    FrmOrdo* ordo = ordonnance();
    // Passing the window its own state brings it back as the user left it, maximised or not,
    // whereas the tray commands force it to be maximised. It is shown before this window goes
    // away.
    ordo->montreEnEtat(ordo->windowState());
    reduit();
}

void FrmDepart::reduit()
{
    // Systeme is used without a test here and in changeEvent(), so it must be set before this
    // window can be minimised.
    if (m_programme.Systeme->iconePresente())
        cacheReduite();
    else
        reduitSurLeBureau();
}

void FrmDepart::CmdMedecins_Click()
{
    m_programme.fenetre<FrmMedecins>()->afficheModal();
}

void FrmDepart::CmdOptions_Click()
{
    ouvreOptions(this, 0);
}

void FrmDepart::CmdOutils_Click()
{
    montreMenu(mnuOutils);
}

void FrmDepart::CmdQuitter_Click()
{
    close();
}

void FrmDepart::CmdAP_Click()
{
    if (m_programme.AfficheAPropos)
        m_programme.AfficheAPropos();
}

void FrmDepart::CmdAide_Click()
{
    montreMenu(mnuAideInv);
}

void FrmDepart::mnuOrdonnance_Click()
{
    ordonnance()->montreEnEtat(Qt::WindowMaximized);
}

void FrmDepart::mnuMinimiser_Click()
{
    ordonnance()->minimise();
}

void FrmDepart::mnuAccueil_Click()
{
    // The order matters for what the user sees: the dependent window goes first, then the
    // prescription window, and only then does this one come back in its normal state, whether it
    // was hidden or minimised.
    if (m_programme.MasqueFenetreMedoc)
        m_programme.MasqueFenetreMedoc();
    ordonnance()->hide();
    montreEnEtat(Qt::WindowNoState);
}

void FrmDepart::mnuOptions_Click()
{
    if (m_programme.MasqueFenetreMedoc)
        m_programme.MasqueFenetreMedoc();
    hide();
    // No doctor is required here, unlike for the logo and database entries: with an empty
    // RepMedecin the options open on tab 1, otherwise on tab 2.
    ouvreOptions(ordonnance(), m_programme.Chemins.RepMedecin.isEmpty() ? 1 : 2);
}

void FrmDepart::mnuHauteurN_Click()
{
    // medecinChoisi() tells the user itself when there is no current doctor, so a false result
    // only needs a return.
    if (!medecinChoisi())
        return;
    // Only the flag and the text are reset. Marges.HauteurSaut keeps the last custom height, which
    // mnuHauteurP_Click then offers as its starting value.
    m_programme.Options.SautPersonnalise = 0;
    m_programme.TexteSautPersonnalise.clear();
    if (m_programme.MontreSautPersonnalise)
        m_programme.MontreSautPersonnalise(false, QString());
    activeSautNormal(false);
    enregistreSautEtRedessine();
}

void FrmDepart::mnuHauteurP_Click()
{
    if (!medecinChoisi())
        return;
    Programme& p = m_programme;
    const QString reponse = p.dialogues().saisie(inviteSautPersonnalise(), titreSautPersonnalise(),
                                                 Texte::decimalEcran(p.Marges.HauteurSaut));
    // An empty answer leaves settings, menu entries and files as they were, without an error
    // message.
    if (reponse.isEmpty())
        return;
    // A point and a comma give the same height; anything else, infinities
    // and heights no Single holds included, is refused before a value changes.
    QString texte = reponse;
    // An answer of 4.5 becomes 4,5, is read as the number 4.5, and the comma form is what
    // TexteSautPersonnalise keeps and the prescription window is given.
    texte.replace(QLatin1Char('.'), QLatin1Char(','));
    const std::optional<double> hauteur = Texte::litDecimalSaisi(texte);
    // The limit is tested on the double, before the cast below: converting a value beyond a
    // float's range, about 3.4e38, is undefined in C++. Taking the absolute value applies the same
    // limit to negative numbers.
    if (!hauteur || std::abs(*hauteur) > std::numeric_limits<float>::max()) {
        p.dialogues().message(QStringLiteral("Valeur numérique attendue."), Dialogues::Icone::Critique);
        return;
    }
    // From here on the answer is accepted. Height, flag and text are set together, before
    // enregistreSautEtRedessine() writes the first two to different files and redraws from them.
    p.Marges.HauteurSaut = static_cast<float>(*hauteur);
    p.Options.SautPersonnalise = 1;
    p.TexteSautPersonnalise = texte;
    if (p.MontreSautPersonnalise)
        p.MontreSautPersonnalise(true, texte);
    activeSautNormal(true);
    enregistreSautEtRedessine();
}

void FrmDepart::enregistreSautEtRedessine()
{
    Programme& p = m_programme;
    QString erreur;
    const QString rep = p.Chemins.RepMedecin;
    // The || stops at the first failure: if the margins cannot be written, the options are not
    // attempted, and erreur holds the reason for that one failure. The values in memory stay
    // changed, and the page is redrawn with them whether or not the files were written.
    if (!Reglages::ecrit(p.Marges, Dossiers::joint(rep, Reglages::NomMarges), &erreur) ||
        !Reglages::ecrit(p.Options, Dossiers::joint(rep, Reglages::NomOptions), &erreur))
        p.dialogues().message(erreur, Dialogues::Icone::Critique);
    redessinePage();
}

void FrmDepart::redessinePage()
{
    Programme& p = m_programme;
    // There may be no page to draw on; the settings then simply take effect at the next drawing.
    PageOrdonnance* page = p.PageOrdo();
    if (!page)
        return;
    // State 0 is drawn by DessinePrescription(). For any other state the page is cleared here and
    // handed to the certificate callback, and it stays clear when that callback is not set.
    if (p.DocumentCourant.EtatDocument == 0) {
        DessinePrescription(p);
        return;
    }
    page->cible().Cls();
    if (p.DessineCertificat)
        p.DessineCertificat();
}

void FrmDepart::mnuAideContenu_Click()
{
    if (!m_programme.Systeme->ouvreAide(m_programme.FichierAide))
        m_programme.dialogues().message(QStringLiteral("Impossible d'ouvrir l'aide : ") +
                                            m_programme.FichierAide,
                                        Dialogues::Icone::Critique);
}

void FrmDepart::mnuAideGuide_Click()
{
    // The path is built once, so the error message names the very file that could not be opened.
    const QString guide = Dossiers::joint(m_programme.Chemins.RepProgramme, Demarrage::NomGuide);
    if (!m_programme.Systeme->ouvre(guide))
        m_programme.dialogues().message(QStringLiteral("Impossible d'ouvrir le guide : ") + guide,
                                        Dialogues::Icone::Critique);
}

void FrmDepart::mnuAPropos_Click()
{
    CmdAP_Click();
}

void FrmDepart::mnuQuitter_Click()
{
    // Runs before close(), so that what it closes is gone when the closing of the main window
    // begins.
    if (m_programme.FermeFenetrePoso)
        m_programme.FermeFenetrePoso();
    close();
}

void FrmDepart::mnuRepare_Click()
{
    Reparation::ReparerEtCompacter(m_programme);
}

void FrmDepart::mnuLogo_Click()
{
    if (medecinChoisi())
        ouvreOptions(this, 6);
}

void FrmDepart::mnuBase_Click()
{
    if (medecinChoisi())
        ouvreOptions(this, 4);
}

void FrmDepart::mnuTransfertDonn_Click()
{
    TransfertDonnees::TransfereDonnees(m_programme);
}

void FrmDepart::mnuJournal_Click()
{
    if (m_programme.AfficheJournal)
        m_programme.AfficheJournal();
}

void FrmDepart::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    m_cible.peint(p);
}

void FrmDepart::resizeEvent(QResizeEvent* e)
{
    Fenetre::resizeEvent(e);
    // The image takes the new size before the header is drawn; the other way round, the header
    // would be laid out for the old size.
    m_cible.ajusteTaille(e->size());
    // Back in its normal state, the window repaints its header; minimised,
    // it has nothing to show.
    if (!isMinimized())
        afficheEntete();
}

void FrmDepart::changeEvent(QEvent* e)
{
    // Qt sends the state change after it has happened, so isMinimized() below describes the new
    // state and not the one just left.
    Fenetre::changeEvent(e);
    // Minimised by the desktop, it hides itself while the tray icon is there
    // to bring it back; without the icon it stays minimised where the
    // desktop shows it, so the program is never left without a window.
    if (e->type() == QEvent::WindowStateChange && isMinimized() && m_programme.Systeme->iconePresente())
        cacheReduite();
}

bool FrmDepart::event(QEvent* e)
{
    // This happens at each activation, not just the first, so coming back from another window also
    // refreshes this one and returns the focus to the doctor list. The event still goes on to the
    // base class.
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return Fenetre::event(e);
}
