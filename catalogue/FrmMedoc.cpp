/*
 * Runs the drug window: a drug is picked in a tree or through a search box, its name and posology
 * fill two boxes, and those boxes become lines of one or two prescription lists where lines can be
 * selected, moved, dragged or taken back. The nodes, the selection, the lines and the options
 * belong to Programme; the controls here mirror them. Many handlers split on baseLocale(), between
 * the own drug list and the Vidal base. Input arrives by signals and through eventFilter. A line
 * taken back lives only in the boxes, so TV_NodeClick and TxtCherche_Change call protegeReprise
 * before overwriting them.
 */
#include "catalogue/FrmMedoc.h"

#include "app/PeintDegrade.h"
#include "app/Programme.h"
#include "catalogue/AspectFenetre.h"
#include "catalogue/EditionLignes.h"
#include "catalogue/FrmCopyright.h"
#include "catalogue/FrmGEN.h"
#include "catalogue/FrmIAM.h"
#include "catalogue/FrmInd.h"
#include "catalogue/FrmNouveauM.h"
#include "catalogue/FrmPoso.h"
#include "catalogue/LignesPrescription.h"
#include "catalogue/NavigateurTexte.h"
#include "catalogue/RequetesVidal.h"
#include "catalogue/TablesMedicaments.h"
#include "platform/Dossiers.h"
#include "platform/ImageAnimee.h"
#include "platform/ListesUi.h"
#include "platform/PanneauDegrade.h"
#include "platform/Polices.h"
#include "platform/Texte.h"
#include "platform/controles/BoutonQV.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFileInfo>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

namespace {

const QString PageVierge = QStringLiteral("about:blank");
// The value of BasePharmacie.TypeBase that means the doctor's own list; baseLocale() treats every
// other value as the Vidal base.
const QString BaseLocale = QStringLiteral("BIP");
// Tag of a personal pharmacy entry shown among the Vidal nodes. In the own list a tag is the
// drug's number, which may also be 1, so comparisons with this constant go together with a
// baseLocale() test.
const QString TagPharmacie = QStringLiteral("1");
// F4 lengthens the name by this many blanks, or takes them off again.
constexpr int BlancsF4 = 30;

using AspectFenetre::colore;

// The pictures of the tree: a pack (a box) and an entry of a list (a cross),
// each with its look when selected.
QPixmap picto(bool paquet, bool choisi)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (paquet) {
        p.setPen(QPen(QColor(20, 60, 120), 1));
        p.setBrush(choisi ? QColor(255, 210, 80) : QColor(120, 170, 230));
        p.drawRoundedRect(QRectF(2.5, 4.5, 11, 8), 1.5, 1.5);
        p.drawLine(QPointF(2.5, 7.5), QPointF(13.5, 7.5));
    } else {
        // The two bars overlap in a 4 by 4 square, from 6 to 10 both ways. The winding fill keeps
        // that square filled, and simplified() merges the bars so that the pen draws the outer
        // outline alone.
        QPainterPath croix;
        croix.addRect(6, 2, 4, 12);
        croix.addRect(2, 6, 12, 4);
        croix.setFillRule(Qt::WindingFill);
        p.setPen(QPen(QColor(0, 90, 40), 1));
        p.setBrush(choisi ? QColor(255, 210, 80) : QColor(40, 170, 90));
        p.drawPath(croix.simplified());
    }
    return pm;
}

// The tree's pictures from its image list, by the picture numbers of each node.
class ModeleAvecImages : public QIdentityProxyModel
{
public:
    // The list is held by reference, not copied: it must stay at its address while the model is in
    // use, and a later change of its icons is seen without telling the model.
    ModeleAvecImages(const QList<QIcon>& images, QObject* parent)
        : QIdentityProxyModel(parent), m_images(images)
    {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DecorationRole) {
            // A number outside the list gives no picture rather than an error. Number 0 is inside
            // the list and gives its empty icon.
            const int image = QIdentityProxyModel::data(index, ModeleArbre::RoleImage).toInt();
            return image >= 0 && image < m_images.size() ? QVariant(m_images.at(image)) : QVariant();
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    const QList<QIcon>& m_images;
};

} // namespace

// Builds the controls first, then the menus and the zone layout, then the connections, so that the
// values set while building do not run the handlers. The window loads no drug data here;
// Form_Activate fills the tree when the window shows.
FrmMedoc::FrmMedoc(Programme& programme)
    : m_programme(programme), m_fond(this), m_recherche(Arbre::rechercheVidal(programme.LiaisonVidal))
{
    setObjectName(QStringLiteral("FrmMedoc"));
    setWindowTitle(QStringLiteral("   Médicaments de la pharmacie"));
    // No minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Largeur, Hauteur);
    colore(this, QPalette::Window, QColor(232, 241, 251));
    // paintEvent covers the whole window with the prepared gradient, so Qt need not fill it with
    // the palette colour first.
    setAutoFillBackground(false);
    setMouseTracking(true);
    construitImages();

    // --- Search and tree ---
    HLBPanel3 = new PanneauDegrade(QStringLiteral("  Recherche rapide"), this);
    HLBPanel3->setObjectName(QStringLiteral("HLBPanel3"));
    HLBPanel3->setGeometry(8, 8, 236, 22);
    TxtCherche = new QLineEdit(this);
    TxtCherche->setObjectName(QStringLiteral("TxtCherche"));
    TxtCherche->setGeometry(8, 32, 210, 22);
    TxtCherche->setFrame(false);
    TxtCherche->setFont(Polices::police(QStringLiteral("Arial"), 9, true));
    TxtCherche->setMouseTracking(true);
    PctCherch = boutonImage(QStringLiteral("PctCherch"),
                            style()->standardIcon(QStyle::SP_FileDialogContentsView), QRect(220, 32, 24, 22));
    PctCherch->setCursor(Qt::PointingHandCursor);
    PctCherch->setToolTip(QStringLiteral("Rechercher"));
    PctCherch->hide();

    HLBPanel2 = new PanneauDegrade(QStringLiteral("  Pharmacie"), this);
    HLBPanel2->setObjectName(QStringLiteral("HLBPanel2"));
    HLBPanel2->setGeometry(8, 58, 236, 22);
    TV = new QTreeView(this);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setGeometry(8, 82, 236, 170);
    TV->setHeaderHidden(true);
    TV->setRootIsDecorated(false);
    TV->setUniformRowHeights(true);
    TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV->setSelectionMode(QAbstractItemView::SingleSelection);
    TV->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TV->setTextElideMode(Qt::ElideNone);
    // The view reads the program's nodes through this proxy, which adds the pictures and keeps the
    // rows as they are. A row of the view is therefore also an index into ArbreMedicaments.Noeuds,
    // which the handlers below rely on.
    TV->setModel(new ModeleAvecImages(ImgList, this));
    static_cast<QIdentityProxyModel*>(TV->model())->setSourceModel(&m_programme.ArbreMedicaments.Noeuds);
    TV->header()->setStretchLastSection(false);
    TV->header()->setSectionResizeMode(QHeaderView::Fixed);
    TV->viewport()->installEventFilter(this);

    CmdNouveau = bouton(QStringLiteral("CmdNouveau"), QStringLiteral("Ajouter Med dans la base de données"),
                        QRect(8, 256, 236, 22));
    CmdModifier =
        bouton(QStringLiteral("CmdModifier"), QStringLiteral("Modifier données Med"), QRect(8, 280, 236, 22));
    CmdRetire = bouton(QStringLiteral("CmdRetire"), QStringLiteral("Retirer Med de la base de données"),
                       QRect(8, 304, 236, 22));

    // --- The chosen drug ---
    HLBPanel1 = new PanneauDegrade(QStringLiteral("  Médicament choisi"), this);
    HLBPanel1->setObjectName(QStringLiteral("HLBPanel1"));
    HLBPanel1->setGeometry(252, 8, 240, 22);
    TxtMedoc = new QLineEdit(this);
    TxtMedoc->setObjectName(QStringLiteral("TxtMedoc"));
    TxtMedoc->setGeometry(252, 32, 240, 22);
    TxtMedoc->setFrame(false);
    TxtMedoc->setFont(Polices::police(QStringLiteral("Arial"), 9, true));
    TxtMedoc->setMouseTracking(true);
    TxtPoso = new QPlainTextEdit(this);
    TxtPoso->setObjectName(QStringLiteral("TxtPoso"));
    TxtPoso->setGeometry(252, 56, 240, 70);
    TxtPoso->setFrameShape(QFrame::NoFrame);
    TxtPoso->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    ChkDCI = new QCheckBox(this);
    ChkDCI->setObjectName(QStringLiteral("ChkDCI"));
    ChkDCI->setGeometry(252, 132, 18, 18);
    lblDCI =
        etiquette(QStringLiteral("lblDCI"), QStringLiteral("Prescrire en DCI"), QRect(272, 132, 200, 18));
    ChkMono = new QCheckBox(this);
    ChkMono->setObjectName(QStringLiteral("ChkMono"));
    ChkMono->setGeometry(252, 154, 18, 18);
    ChkMono->setChecked(true);
    Lblmono = etiquette(QStringLiteral("Lblmono"), QStringLiteral("Afficher monographies"),
                        QRect(272, 154, 200, 18));

    HlbG = new PanneauDegrade(QStringLiteral(" Génériques"), this);
    HlbG->setObjectName(QStringLiteral("HlbG"));
    HlbG->setGeometry(252, 178, 118, 24);
    HlbG->setCursor(Qt::PointingHandCursor);
    AniGIFG = new ImageAnimee(ImageAnimee::Motif::Generiques, HlbG);
    AniGIFG->setObjectName(QStringLiteral("AniGIFG"));
    AniGIFG->setGeometry(88, 1, 28, 22);
    AniGIFG->hide();
    HlbI = new PanneauDegrade(QStringLiteral(" Interactions"), this);
    HlbI->setObjectName(QStringLiteral("HlbI"));
    HlbI->setGeometry(374, 178, 118, 24);
    HlbI->setCursor(Qt::PointingHandCursor);
    AniGIFI = new ImageAnimee(ImageAnimee::Motif::Interactions, HlbI);
    AniGIFI->setObjectName(QStringLiteral("AniGIFI"));
    AniGIFI->setGeometry(88, 1, 28, 22);
    AniGIFI->hide();

    LblPoso = etiquette(QStringLiteral("LblPoso"), QStringLiteral("Ajouter une Posologie"),
                        QRect(252, 210, 190, 18));
    LblOrdoMem = etiquette(QStringLiteral("LblOrdoMem"), QStringLiteral("Ordonnances Mémorisées"),
                           QRect(252, 230, 190, 18));
    for (QLabel* lien : {LblPoso, LblOrdoMem}) {
        colore(lien, QPalette::WindowText, QColor(0, 0, 255));
        lien->setCursor(Qt::PointingHandCursor);
        lien->setMouseTracking(true);
        lien->installEventFilter(this);
    }
    CmdAide = boutonImage(QStringLiteral("CmdAide"), style()->standardIcon(QStyle::SP_MessageBoxQuestion),
                          QRect(462, 208, 28, 28));
    CmdAide->setToolTip(QStringLiteral("Aide"));

    CmdCopyright = boutonImage(QStringLiteral("CmdCopyright"),
                               style()->standardIcon(QStyle::SP_FileDialogInfoView), QRect(256, 254, 30, 28));
    Lbl1 = etiquette(QStringLiteral("Lbl1"), QStringLiteral("©"), QRect(256, 283, 30, 14));
    CmdVD = boutonImage(QStringLiteral("CmdVD"), style()->standardIcon(QStyle::SP_FileDialogListView),
                        QRect(306, 254, 30, 28));
    Lbl5 = etiquette(QStringLiteral("Lbl5"), QStringLiteral("Vidal"), QRect(298, 283, 46, 14));
    CmdPerso = boutonImage(QStringLiteral("CmdPerso"), style()->standardIcon(QStyle::SP_DirHomeIcon),
                           QRect(392, 254, 30, 28));
    Lbl2 =
        etiquette(QStringLiteral("Lbl2"), QStringLiteral("Pharmacie personnelle"), QRect(348, 283, 140, 14));
    for (QLabel* l : {Lbl1, Lbl5, Lbl2}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(Polices::police(QStringLiteral("Arial"), 7.5, false));
    }
    LblDatExp = etiquette(QStringLiteral("LblDatExp"), QString(), QRect(252, 304, 240, 16));
    LblDatExp->setAlignment(Qt::AlignCenter);
    colore(LblDatExp, QPalette::WindowText, QColor(64, 64, 64));

    // --- The lines area, on the dark end of the gradient ---
    LstChoix1 = new QListView(this);
    LstChoix1->setObjectName(QStringLiteral("LstChoix1"));
    // The view shows the program's own list, so lines added, moved or removed by the functions
    // working on OrdonnanceEnCours appear here without being copied into the window.
    LstChoix1->setModel(&m_programme.OrdonnanceEnCours.LstChoix1);
    LstChoix2 = new QListView(this);
    LstChoix2->setObjectName(QStringLiteral("LstChoix2"));
    LstChoix2->setModel(&m_programme.OrdonnanceEnCours.LstChoix2);
    for (QListView* l : {LstChoix1, LstChoix2}) {
        l->setFont(Polices::police(QStringLiteral("Arial"), 9, true));
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->setTextElideMode(Qt::ElideNone);
        l->setWordWrap(false);
        colore(l, QPalette::Base, Qt::white);
    }
    ImgUp = boutonImage(QStringLiteral("ImgUp"), style()->standardIcon(QStyle::SP_ArrowUp),
                        QRect(364, 340, 22, 22));
    ImgDown = boutonImage(QStringLiteral("ImgDown"), style()->standardIcon(QStyle::SP_ArrowDown),
                          QRect(364, 440, 22, 22));
    ImgUp->hide();
    ImgDown->hide();
    CmdAjouter1 = bouton(QStringLiteral("CmdAjouter1"), QStringLiteral("Ajouter"), QRect(392, 340, 100, 26));
    CmdAjouter2 =
        bouton(QStringLiteral("CmdAjouter2"), QStringLiteral("Ajouter non ALD"), QRect(392, 370, 100, 26));
    CmdSaut = bouton(QStringLiteral("CmdSaut"), QStringLiteral("Saut de ligne"), QRect(392, 400, 100, 26));
    Txt = new QLabel(this);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setAlignment(Qt::AlignCenter);
    Txt->setAutoFillBackground(true);
    colore(Txt, QPalette::Window, QColor(0xEE, 0xE9, 0xD5));
    colore(Txt, QPalette::WindowText, QColor(0x96, 0x78, 0x5A));
    Txt->hide();

    ChkALD = new QCheckBox(QStringLiteral("Ordonnance ALD"), this);
    ChkALD->setObjectName(QStringLiteral("ChkALD"));
    ChkALD->setGeometry(8, 472, 140, 20);
    ChkDup = new QCheckBox(QStringLiteral("Imprimer duplicata"), this);
    ChkDup->setObjectName(QStringLiteral("ChkDup"));
    ChkDup->setGeometry(156, 472, 150, 20);
    ChkTri = new QCheckBox(QStringLiteral("Imprimer triplicata"), this);
    ChkTri->setObjectName(QStringLiteral("ChkTri"));
    ChkTri->setGeometry(320, 472, 170, 20);
    for (QCheckBox* c : {ChkALD, ChkDup, ChkTri}) {
        colore(c, QPalette::WindowText, Qt::white);
        c->setFont(Polices::police(QStringLiteral("Arial"), 9, true));
    }
    CmdOrdo = bouton(QStringLiteral("CmdOrdo"), QStringLiteral("Créer Ordonnance"), QRect(8, 506, 160, 32));
    CmdClear = bouton(QStringLiteral("CmdClear"), QStringLiteral("Tout effacer"), QRect(176, 506, 150, 32));
    CmdAnnule = bouton(QStringLiteral("CmdAnnule"), QStringLiteral("Annuler"), QRect(334, 506, 158, 32));

    // --- The monograph page, the right half ---
    WB = new NavigateurTexte(this);
    WB->setObjectName(QStringLiteral("WB"));
    WB->setGeometry(500, 8, Largeur - 508, Hauteur - 16);

    construitMenus();
    // The two lists have no geometry until this call, which also gives CmdAjouter1 the caption of
    // the current mode; it needs the lists, the add buttons and ChkALD to exist.
    placeZones();

    connect(TxtCherche, &QLineEdit::textChanged, this, &FrmMedoc::TxtCherche_Change);
    TxtCherche->installEventFilter(this);
    TxtMedoc->installEventFilter(this);
    connect(PctCherch, &QToolButton::clicked, this, &FrmMedoc::PctCherch_Click);
    connect(TV, &QTreeView::clicked, this, [this](const QModelIndex& i) { TV_NodeClick(i.row()); });
    connect(TV, &QTreeView::doubleClicked, this, &FrmMedoc::TV_DblClick);
    // Keeps ArbreMedicaments.Selection equal to the view's current row, -1 for none, whether the
    // mouse, the arrow keys or selectionneNoeud moved it. It must follow setModel, which gives the
    // view a new selection model.
    connect(TV->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        m_programme.ArbreMedicaments.Selection = i.isValid() ? i.row() : -1;
    });
    connect(ChkDCI, &QCheckBox::clicked, this, &FrmMedoc::ChkDCI_Click);
    connect(ChkMono, &QCheckBox::toggled, this, &FrmMedoc::ChkMono_Click);
    connect(HlbG, &PanneauDegrade::Click, this, [this] { HlbG_Click(false); });
    connect(AniGIFG, &ImageAnimee::clicked, this, [this] { HlbG_Click(true); });
    connect(HlbI, &PanneauDegrade::Click, this, [this] { HlbI_Click(false); });
    connect(AniGIFI, &ImageAnimee::clicked, this, [this] { HlbI_Click(true); });
    connect(CmdCopyright, &QToolButton::clicked, this, &FrmMedoc::CmdCopyright_Click);
    connect(CmdVD, &QToolButton::clicked, this, [this] { mnuVidal->popup(QCursor::pos()); });
    connect(CmdAjouter1, &BoutonQV::Click, this, [this] { CmdAjouter_Click(1); });
    connect(CmdAjouter2, &BoutonQV::Click, this, [this] { CmdAjouter_Click(2); });
    connect(CmdClear, &BoutonQV::Click, this, &FrmMedoc::CmdClear_Click);
    connect(CmdAnnule, &BoutonQV::Click, this, &FrmMedoc::CmdAnnule_Click);
    connect(CmdOrdo, &BoutonQV::Click, this, &FrmMedoc::CmdOrdo_Click);
    connect(ChkALD, &QCheckBox::toggled, this, &FrmMedoc::ChkALD_Click);
    connect(ChkDup, &QCheckBox::toggled, this, [this](bool coche) {
        // The program decides what the two print choices become together, and the other box is
        // then set from its state. setChecked signals only on a real change, so a box that is
        // already right ends the exchange.
        choisitDuplicata(m_programme, coche);
        ChkTri->setChecked(m_programme.OrdonnanceEnCours.ChkTri);
    });
    connect(ChkTri, &QCheckBox::toggled, this, [this](bool coche) {
        choisitTriplicata(m_programme, coche);
        ChkDup->setChecked(m_programme.OrdonnanceEnCours.ChkDup);
    });
    for (QListView* l : {LstChoix1, LstChoix2})
        l->viewport()->installEventFilter(this);
    connect(ImgUp, &QToolButton::clicked, this, &FrmMedoc::ImgUp_Click);
    connect(ImgDown, &QToolButton::clicked, this, &FrmMedoc::ImgDown_Click);
    connect(CmdSaut, &BoutonQV::Click, this, &FrmMedoc::CmdSaut_Click);
    connect(CmdAide, &QToolButton::clicked, this, &FrmMedoc::CmdAide_Click);
    construitCurseurs();
    connect(CmdModifier, &BoutonQV::Click, this, &FrmMedoc::CmdModifier_Click);
    connect(CmdNouveau, &BoutonQV::Click, this, &FrmMedoc::CmdNouveau_Click);
    connect(CmdPerso, &QToolButton::clicked, this, &FrmMedoc::CmdPerso_Click);
    connect(CmdRetire, &BoutonQV::Click, this, &FrmMedoc::CmdRetire_Click);
    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

FrmMedoc::~FrmMedoc()
{
    // The tree's model belongs to the program and outlives the window.
    static_cast<QIdentityProxyModel*>(TV->model())->setSourceModel(nullptr);
}

BoutonQV* FrmMedoc::bouton(const QString& nom, const QString& legende, const QRect& place)
{
    // The caption goes in through a property bag made for the window's current font, and the
    // control is created by the host m_hote rather than directly with new.
    const SacProprietes sac = BoutonQV::reglagesLegende(legende, font());
    BoutonQV* b = m_hote.creeBouton(this, nom, &sac);
    b->setGeometry(place);
    return b;
}

QLabel* FrmMedoc::etiquette(const QString& nom, const QString& texte, const QRect& place)
{
    QLabel* l = new QLabel(texte, this);
    l->setObjectName(nom);
    l->setGeometry(place);
    return l;
}

QToolButton* FrmMedoc::boutonImage(const QString& nom, const QIcon& icone, const QRect& place)
{
    QToolButton* b = new QToolButton(this);
    b->setObjectName(nom);
    b->setIcon(icone);
    b->setAutoRaise(true);
    b->setGeometry(place);
    return b;
}

void FrmMedoc::construitImages()
{
    // Picture n of a node is ImgList[n]; its look when selected comes with it.
    ImgList.clear();
    // Number 0 is an empty icon, for nodes without a picture. It also shifts the others: the loop
    // then gives number 1 to the pack and 2 to the cross.
    ImgList.append(QIcon());
    for (const bool paquet : {true, false}) {
        QIcon icone(picto(paquet, false));
        icone.addPixmap(picto(paquet, true), QIcon::Selected);
        ImgList.append(icone);
    }
    // 3 and 4 are the selected looks of 1 and 2, kept at their own numbers too.
    ImgList.append(QIcon(picto(true, true)));
    ImgList.append(QIcon(picto(false, true)));
}

void FrmMedoc::construitMenus()
{
    mnuVidal = new QMenu(QStringLiteral("Vidal"), this);
    mnuVidal->setObjectName(QStringLiteral("mnuVidal"));
    const auto filtre = [this](const QString& nom, const QString& texte, int valeur) {
        QAction* a = mnuVidal->addAction(texte);
        a->setObjectName(nom);
        a->setCheckable(true);
        // triggered comes from the user's choice and not from setChecked, so mnuFiltre_Click can
        // set the three ticks without calling itself. The value is captured by copy because the
        // lambda outlives this function.
        connect(a, &QAction::triggered, this, [this, valeur] { mnuFiltre_Click(valeur); });
        return a;
    };
    mnu64 = filtre(QStringLiteral("mnu64"), QStringLiteral("Pages Vidal"), Arbre::PagesVidal);
    mnu128 = filtre(QStringLiteral("mnu128"), QStringLiteral("Pages Saumon"), Arbre::PagesSaumon);
    mnu255 = filtre(QStringLiteral("mnu255"), QStringLiteral("Toutes"), Arbre::PagesToutes);
    mnu64->setChecked(true);

    mnuDemarquer = new QMenu(QStringLiteral("Demarquer"), this);
    mnuDemarquer->setObjectName(QStringLiteral("mnuDemarquer"));
    mnuDemark = mnuDemarquer->addAction(QStringLiteral("Marquer comme utilisation non fréquente"));
    mnuDemark->setObjectName(QStringLiteral("mnuDemark"));
    connect(mnuDemark, &QAction::triggered, this, &FrmMedoc::mnuDemark_Click);
}

bool FrmMedoc::baseLocale() const
{
    return m_programme.BasePharmacie.TypeBase == BaseLocale;
}

// --- Load, activation, close ---

void FrmMedoc::Form_Load()
{
    Programme& p = m_programme;
    peintFond();
    // When this changes the tick, toggled runs ChkMono_Click, which stores the choice back as 0 or
    // 1 and writes the options file if there is a doctor's folder. A stored value other than 1
    // counts as unticked.
    ChkMono->setChecked(p.Options.MonographiesVisibles == 1);
    if (p.Chemins.RepBase.isEmpty())
        return;
    // The entry boxes take the print fonts once per run; a font that cannot
    // be applied leaves the box as it was.
    const auto applique = [](QWidget* boite, const StylePolice& style) {
        // A style is used only with a font name and a size above 0 and up to 1000. With a size of
        // 0, for example, the lambda returns before touching the font, since Qt wants a point size
        // greater than zero.
        if (style.NomPolice.isEmpty() || !(style.TaillePolice > 0) || style.TaillePolice > 1000)
            return;
        QFont f = boite->font();
        f.setFamily(style.NomPolice);
        f.setPointSizeF(style.TaillePolice);
        f.setBold(style.GrasPolice != 0);
        boite->setFont(f);
    };
    applique(TxtMedoc, p.PoliceTitre);
    applique(TxtPoso, p.PolicePosologie);
}

bool FrmMedoc::Form_QueryUnload(RegistreFenetres::Origine origine)
{
    // Only the program closes it; the title bar's close box does nothing.
    return origine == RegistreFenetres::Origine::Code;
}

// Runs at each show, not once. The base may have changed while the window was hidden, so page,
// expiry text, tick and visible controls are set again before the tree is looked at.
void FrmMedoc::Form_Activate()
{
    Programme& p = m_programme;
    ArbreMedicaments& a = p.ArbreMedicaments;
    // With the Vidal base and a node still chosen, the page on show is kept; otherwise the
    // monograph half starts blank.
    if (baseLocale() || a.NoeudChoisi == ArbreMedicaments::AucunNoeud)
        navigue(PageVierge);
    if (baseLocale()) {
        LblDatExp->setText(QString());
    } else {
        const QString& fin = p.LiaisonVidal.DateFinBase;
        // The comparison below is strict: on the expiry day itself the base is still announced as
        // expiring, and from the next day as expired. An invalid date fails the test and takes the
        // second text.
        const QDate date = QDate::fromString(fin, QStringLiteral("dd/MM/yyyy"));
        // A text that is no date is shown as it came.
        if (date.isValid() && date < p.Aujourdhui())
            LblDatExp->setText(QStringLiteral("Fin d'exploitation de la base."));
        else
            LblDatExp->setText(QStringLiteral("La base expire le ") + fin);
    }
    ChkMono->setChecked(p.Options.MonographiesVisibles == 1);
    PrepareFenetreMedoc();
    // 0 and 1 ask for a filling and 2 marks it as done, so showing the window again keeps the
    // nodes. NoeudChoisi is tested after this block because RemplitArbre resets it.
    if (a.EtatArbre == 0 || a.EtatArbre == 1) {
        RemplitArbre();
        a.EtatArbre = 2;
    }
    // NoeudChoisi counts from 1 and rows count from 0: chosen node 5 is row 4.
    if (a.NoeudChoisi != ArbreMedicaments::AucunNoeud)
        selectionneNoeud(a.NoeudChoisi - 1);
    laisseAfficher();
    if (a.NoeudChoisi == ArbreMedicaments::AucunNoeud)
        TxtCherche->setFocus();
}

// The activation is called directly, after the window has been centred, so it does not depend on
// the window system reporting that the window became active.
void FrmMedoc::showEvent(QShowEvent* e)
{
    Fenetre::showEvent(e);
    AspectFenetre::centre(this);
    Form_Activate();
}

// Fits the controls to the base in use. Adding and removing drugs work on the own list and are
// greyed with the Vidal base; generics, interactions, DCI, monographs and the expiry text exist
// with the Vidal base alone. CmdModifier serves both under two captions, and its handler makes the
// same distinction.
void FrmMedoc::PrepareFenetreMedoc()
{
    const bool vidal = !baseLocale();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lbl1, Lbl2, Lbl5, CmdCopyright, CmdPerso, CmdVD, LblDatExp})
        w->setVisible(vidal);
    CmdModifier->setCaption(vidal ? QStringLiteral("Enregistrer posologie")
                                  : QStringLiteral("Modifier données Med"));
    CmdNouveau->setEnabled(!vidal);
    CmdRetire->setEnabled(!vidal);
    for (QWidget* w : std::initializer_list<QWidget*>{HlbG, HlbI, ChkMono, Lblmono, ChkDCI, lblDCI})
        w->setVisible(vidal);
    // With the Vidal base the button is left as it is: TxtCherche_Change shows or hides it by the
    // length of the search text.
    if (!vidal)
        PctCherch->hide();
}

// --- The background ---

void FrmMedoc::peintFond()
{
    m_fond.setCouleurFond(palette().color(QPalette::Window));
    m_fond.ajusteTaille(size());
    m_fond.Cls();
    // The gradient is drawn once into m_fond and paintEvent merely copies it. Size and clearing
    // come before it, as the drawing covers the surface as it then stands.
    PeintDegrade(m_fond, 232, 241, 251, 100, 100, 100, DebutDegrade, 0, 1);
    update();
}

void FrmMedoc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_fond.peint(p);
}

void FrmMedoc::resizeEvent(QResizeEvent* e)
{
    Fenetre::resizeEvent(e);
    m_fond.ajusteTaille(size());
}

void FrmMedoc::mouseMoveEvent(QMouseEvent* e)
{
    soulignLiens(false, false);
    Fenetre::mouseMoveEvent(e);
}

void FrmMedoc::soulignLiens(bool lblPoso, bool lblOrdoMem)
{
    const auto souligne = [](QLabel* l, bool oui) {
        QFont f = l->font();
        // Mouse moves come in quick succession; a label whose underline is already right is left
        // alone, which spares setting its font and drawing it again.
        if (f.underline() == oui)
            return;
        f.setUnderline(oui);
        l->setFont(f);
    };
    souligne(LblPoso, lblPoso);
    souligne(LblOrdoMem, lblOrdoMem);
}

// --- The tree ---

void FrmMedoc::RemplitArbre()
{
    Programme& p = m_programme;
    // The chosen node number refers to the nodes about to go, so it is dropped before they are.
    p.ArbreMedicaments.NoeudChoisi = ArbreMedicaments::AucunNoeud;
    // Hidden while its nodes go, the tree gives up the keyboard focus. Its
    // model takes every node away at once, so that nothing is ever drawn
    // halfway: a tree without the focus stays shown, and what lies under
    // it is not painted again at each key.
    const QWidget* focus = QApplication::focusWidget();
    const bool cache = focus && (focus == TV || TV->isAncestorOf(focus));
    if (cache)
        TV->hide();
    p.ArbreMedicaments.Noeuds.vide();
    if (cache)
        TV->show();
    if (!baseLocale())
        navigue(PageVierge);
    laisseAfficher();
    QString erreur;
    // An unreadable base gives an empty tree, without a message.
    if (!Arbre::Remplit(p, Data, TxtCherche->text(), m_recherche, &erreur))
        qWarning("Arbre des médicaments : %s", qUtf8Printable(erreur));
    // The column has a fixed width that does not follow its content, so it is computed again after
    // each filling, a failed one included.
    elargitArbre();
}

void FrmMedoc::elargitArbre()
{
    // Wide enough for the longest name, whole, without measuring every one
    // of a long list: its length in the widest letter.
    const ModeleArbre& noeuds = m_programme.ArbreMedicaments.Noeuds;
    // One pass finds the longest text and whether a node is bold. A single bold node is enough to
    // measure in bold, the wider face.
    qsizetype longueur = 0;
    bool gras = false;
    for (int i = 0; i < noeuds.nombre(); ++i) {
        longueur = std::max(longueur, noeuds.noeud(i).Texte.size());
        gras = gras || noeuds.noeud(i).Gras;
    }
    QFont f = TV->font();
    f.setBold(gras);
    // With a longest name of 40 characters and an M of 10 pixels, the column gets 40 * 10 + 40 =
    // 440 pixels. An empty tree gives 40, and the width of the viewport is then used instead.
    const int largeur = QFontMetrics(f).horizontalAdvance(QLatin1Char('M')) * static_cast<int>(longueur) + 40;
    TV->header()->resizeSection(0, std::max(largeur, TV->viewport()->width()));
}

// Both marks are reset before the nodes go, as they would otherwise name rows that no longer
// exist. EtatArbre is not touched: Form_Activate fills the tree again only if that state is 0 or
// 1.
void FrmMedoc::VideArbre()
{
    m_programme.ArbreMedicaments.NoeudChoisi = ArbreMedicaments::AucunNoeud;
    m_programme.ArbreMedicaments.Selection = -1;
    m_programme.ArbreMedicaments.Noeuds.vide();
}

// Selects and scrolls to a row; an index outside the nodes, such as -1, changes nothing. Setting
// the current index also updates ArbreMedicaments.Selection through the connection made in the
// constructor.
void FrmMedoc::selectionneNoeud(int index)
{
    const ModeleArbre& noeuds = m_programme.ArbreMedicaments.Noeuds;
    if (!noeuds.valide(index))
        return;
    const QModelIndex i = TV->model()->index(index, 0);
    TV->setCurrentIndex(i);
    TV->scrollTo(i);
}

void FrmMedoc::PctCherch_Click()
{
    RemplitArbre();
}

// eventFilter has already selected the pressed node, so Selection is the node under the pointer,
// or the earlier one after a press on the empty part. The keyboard goes to the search box with its
// text selected, so that the next letter starts a new search.
void FrmMedoc::TV_MouseDown(Qt::MouseButton bouton, const QPoint& position)
{
    videSelectionLignes();
    TxtCherche->setFocus();
    TxtCherche->selectAll();
    const ArbreMedicaments& a = m_programme.ArbreMedicaments;
    // The menu is for the right button on a bold node; its text names the node, so it is rewritten
    // before each opening.
    if (bouton != Qt::RightButton || !a.Noeuds.valide(a.Selection) || !a.Noeuds.noeud(a.Selection).Gras)
        return;
    mnuDemark->setText(QStringLiteral("Marquer ") + a.Noeuds.noeud(a.Selection).Texte +
                       QStringLiteral(" comme utilisation non fréquente ?"));
    mnuDemarquer->popup(TV->viewport()->mapToGlobal(position));
}

// Chooses a node, for a mouse click, for Return in the tree and for a change of ChkDCI. ClicNoeud
// works out what the boxes become; the window then shows it, looks for generics and loads the
// page.
void FrmMedoc::TV_NodeClick(int index)
{
    Programme& p = m_programme;
    protegeReprise();
    // With 1, the next press in the search box just places the caret instead of selecting the
    // text, see TxtCherche_MouseDown.
    RechercheSelectionnee = 1;
    selectionneNoeud(index);
    Arbre::ChoixNoeud choix;
    QString erreur;
    if (!Arbre::ClicNoeud(p, Data, index, ChkDCI->isChecked(), choix, &erreur))
        qWarning("Choix du médicament : %s", qUtf8Printable(erreur));
    // For a pack, ClicNoeud may leave the name to the DCI rule: afficheDCI then sets it, or leaves
    // the box as it is when there is no name to give.
    if (choix.changeNom)
        TxtMedoc->setText(choix.TxtMedoc);
    else if (choix.paquet)
        afficheDCI();
    if (choix.changePoso)
        TxtPoso->setPlainText(choix.TxtPoso);
    // Only a pack has generics.
    if (!choix.paquet)
        videGeneriques();
    // A pharmacy entry has no monograph and gets a page from the program's folder instead; a pack
    // gets its generics and its monograph. For other nodes the page stays as it is.
    if (choix.pharmacie) {
        if (ChkMono->isChecked())
            navigue(Dossiers::joint(p.Chemins.RepProgramme, QStringLiteral("zeromono.htm")));
    } else if (choix.paquet) {
        HlbG->setEnfonce(true);
        chercheGeneriques();
        if (ChkMono->isChecked())
            afficheMonographie();
        else
            navigue(PageVierge);
    }
    // The boxes now hold a drug of the tree, which can be stored. apresAjout and
    // LstChoix_MouseDown disable the button again, as the boxes are then empty or show a line of
    // the prescription.
    CmdModifier->setEnabled(true);
    // The name shows from its first letter, even when the click gave the box
    // the text it already had; a caret after a long name would hide it.
    TxtMedoc->setCursorPosition(0);
    TxtMedoc->setFocus();
}

// The first click of the pair has already run TV_NodeClick, so the boxes hold this drug when the
// line is added.
void FrmMedoc::TV_DblClick()
{
    // In two zones the doctor says which one with its own button.
    if (!ChkALD->isChecked())
        CmdAjouter_Click(1);
}

void FrmMedoc::mnuFiltre_Click(int filtre)
{
    m_programme.FiltrePages = filtre;
    // The three ticks are set by hand to act as one choice. Picking the item already ticked would
    // make Qt untick it; this puts the tick back.
    mnu64->setChecked(filtre == Arbre::PagesVidal);
    mnu128->setChecked(filtre == Arbre::PagesSaumon);
    mnu255->setChecked(filtre == Arbre::PagesToutes);
    RemplitArbre();
    TxtCherche->clear();
    TxtCherche->setFocus();
}

void FrmMedoc::mnuDemark_Click()
{
    QString erreur;
    // A false result with an empty error text is not reported: a message appears only when there
    // is a reason to show.
    if (!Arbre::RetireMarque(m_programme, Data, &erreur) && !erreur.isEmpty())
        m_programme.dialogues().message(erreur, Dialogues::Icone::Critique);
}

// --- The search box ---

void FrmMedoc::TxtCherche_Change()
{
    arreteAnimation(AniGIFG);
    const QString texte = TxtCherche->text();
    // The caret goes to the end after each change, also when the text was edited in the middle or
    // set by the program.
    TxtCherche->setCursorPosition(static_cast<int>(texte.size()));
    // Must come before the two boxes are cleared: they may hold a line taken back from a list, and
    // their text is what goes back with it.
    protegeReprise();
    TxtMedoc->clear();
    TxtPoso->clear();
    laisseAfficher();
    if (!baseLocale()) {
        // Typing does not search the Vidal base; it offers the button from the third character,
        // the same limit as Return in TxtCherche_KeyPress. "DO" hides the button and blanks the
        // page, "DOL" shows it. A text that is empty or made of blanks fills the tree at once.
        if (texte.size() > 2) {
            PctCherch->show();
        } else {
            PctCherch->hide();
            navigue(PageVierge);
        }
        if (Texte::Trim(texte).isEmpty())
            RemplitArbre();
        return;
    }
    // In the own list the nodes are already there, so typing moves the selection to the node
    // found. When none is found, the selection stays where it was.
    const int trouve = Arbre::chercheNoeud(m_programme.ArbreMedicaments.Noeuds, texte);
    if (trouve >= 0)
        selectionneNoeud(trouve);
}

void FrmMedoc::TxtCherche_KeyPress(QKeyEvent* e, bool& consomme)
{
    consomme = false;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (TxtCherche->text().size() > 2)
            PctCherch_Click();
        consomme = true;
        return;
    }
    const QString texte = e->text();
    // Typed letters a to z arrive as capitals; accented letters as typed.
    if (texte.size() == 1 && texte.at(0) >= QLatin1Char('a') && texte.at(0) <= QLatin1Char('z') &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // insert replaces the selected text just as typing would and signals the change. The key
        // is then consumed, or the box would add the small letter as well.
        TxtCherche->insert(texte.toUpper());
        consomme = true;
    }
}

// Presses alternate: from 0 a press selects the whole text and sets 1, from 1 it leaves the caret
// where the box put it and sets 0. It runs after the box has handled the press, since the box
// would otherwise undo the selection.
void FrmMedoc::TxtCherche_MouseDown()
{
    if (RechercheSelectionnee == 0) {
        TxtCherche->selectAll();
        RechercheSelectionnee = 1;
    } else {
        RechercheSelectionnee = 0;
    }
}

void FrmMedoc::TxtMedoc_KeyDown(QKeyEvent* e)
{
    if (e->key() != Qt::Key_F4)
        return;
    const QString texte = TxtMedoc->text();
    const QString range = Texte::Trim(texte);
    // "ABCD" becomes 4 + 30 = 34 characters, and the next F4 gives "ABCD" again. The last
    // character alone decides, so a name ending in one typed blank is first trimmed.
    if (texte.endsWith(QLatin1Char(' ')))
        TxtMedoc->setText(range);
    else
        TxtMedoc->setText(range + QString(BlancsF4, QLatin1Char(' ')));
    TxtMedoc->setCursorPosition(static_cast<int>(TxtMedoc->text().size()));
}

// Returning true keeps the event from the control, false lets it go on. Form_KeyDown is asked
// first, so F2 and F5 work whichever control has the focus. The constructor installs the filter on
// the children it finds at its end; a control created later must have it installed too.
bool FrmMedoc::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && Form_KeyDown(static_cast<QKeyEvent*>(e)->key()))
        return true;
    if (objet == TV && e->type() == QEvent::KeyPress) {
        // Return on the node the arrows reached chooses it, as a click does.
        const int touche = static_cast<QKeyEvent*>(e)->key();
        const QModelIndex courant = TV->currentIndex();
        // Arrow keys only move the current row and leave the boxes alone; the choice itself, with
        // its generics and page, waits for Return.
        if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && courant.isValid()) {
            TV_NodeClick(courant.row());
            return true;
        }
    }
    if (objet == TxtCherche) {
        if (e->type() == QEvent::KeyPress) {
            bool consomme = false;
            TxtCherche_KeyPress(static_cast<QKeyEvent*>(e), consomme);
            return consomme;
        }
        if (e->type() == QEvent::MouseButtonPress && !m_dansAppui) {
            // The box places its caret first; the rule then selects or not.
            m_dansAppui = true;
            // The event sent here comes back through this filter, and m_dansAppui lets it pass to
            // the box the second time. The outer call then returns true, so the box handles the
            // press once.
            QCoreApplication::sendEvent(TxtCherche, e);
            m_dansAppui = false;
            TxtCherche_MouseDown();
            return true;
        }
        // Pointing at the box is enough to type in it; mouse tracking makes the moves arrive with
        // no button held. TxtMedoc does the same below, but only when it holds text.
        if (e->type() == QEvent::MouseMove && !TxtCherche->hasFocus())
            TxtCherche->setFocus();
    } else if (objet == TxtMedoc) {
        if (e->type() == QEvent::KeyPress)
            TxtMedoc_KeyDown(static_cast<QKeyEvent*>(e));
        else if (e->type() == QEvent::MouseMove && !TxtMedoc->text().isEmpty() && !TxtMedoc->hasFocus())
            TxtMedoc->setFocus();
    } else if (objet == TV->viewport() && e->type() == QEvent::MouseButtonPress) {
        // The press selects its node first, as the tree's own mouse down does.
        const auto* souris = static_cast<QMouseEvent*>(e);
        const QModelIndex i = TV->indexAt(souris->position().toPoint());
        if (i.isValid())
            selectionneNoeud(i.row());
        // The press is not consumed: the tree still handles it, and its clicked and doubleClicked
        // signals follow from that.
        TV_MouseDown(souris->button(), souris->position().toPoint());
    } else if ((objet == LblPoso || objet == LblOrdoMem) && e->type() == QEvent::MouseMove) {
        soulignLiens(objet == LblPoso, objet == LblOrdoMem);
    } else if (objet == LblPoso && e->type() == QEvent::MouseButtonRelease) {
        LblPoso_Click();
    } else if (objet == LblOrdoMem && e->type() == QEvent::MouseButtonRelease) {
        LblOrdoMem_Click();
    } else if (objet == LstChoix1->viewport() || objet == LstChoix2->viewport()) {
        const int zone = objet == LstChoix2->viewport() ? 2 : 1;
        // Other kinds of event reach this branch too, so the cast pointer may be read only in the
        // mouse cases of the switch.
        const auto* souris = static_cast<QMouseEvent*>(e);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            LstChoix_MouseDown(zone, souris->position().toPoint());
            // The list does not see its own presses, moves and releases: Qt's selection and
            // dragging stay out of the way, and the handlers here set the current line themselves.
            return true;
        case QEvent::MouseButtonDblClick:
            LstChoix_DblClick(zone);
            return true;
        case QEvent::MouseMove:
            if (m_glisse)
                LstChoix_DragOver(mapFromGlobal(souris->globalPosition().toPoint()));
            return true;
        case QEvent::MouseButtonRelease:
            if (m_glisse)
                LstChoix_DragDrop(mapFromGlobal(souris->globalPosition().toPoint()));
            return true;
        default:
            break;
        }
    }
    return Fenetre::eventFilter(objet, e);
}

// --- The chosen drug's choices ---

void FrmMedoc::ChkDCI_Click()
{
    // The selected node is clicked again so that its name is worked out under the new tick. The
    // box is connected by clicked, so a setChecked from the program does not start this.
    const ArbreMedicaments& a = m_programme.ArbreMedicaments;
    if (a.Noeuds.valide(a.Selection))
        TV_NodeClick(a.Selection);
}

void FrmMedoc::ChkMono_Click()
{
    Programme& p = m_programme;
    p.Options.MonographiesVisibles = ChkMono->isChecked() ? 1 : 0;
    // Without a doctor's folder the choice holds in memory for the run and no file is written. A
    // failed write is reported, but the choice stays in force.
    if (!p.Chemins.RepMedecin.isEmpty()) {
        QString erreur;
        if (!Reglages::ecrit(p.Options, Dossiers::joint(p.Chemins.RepMedecin, Reglages::NomOptions), &erreur))
            p.dialogues().message(erreur, Dialogues::Icone::Critique);
    }
    const ArbreMedicaments& a = p.ArbreMedicaments;
    if (ChkMono->isChecked()) {
        if (a.Noeuds.valide(a.Selection))
            afficheMonographie();
    } else {
        navigue(PageVierge);
    }
}

void FrmMedoc::navigue(const QString& adresse)
{
    WB->navigue(adresse);
}

QString FrmMedoc::adresseMonographie() const
{
    return WB->adresse();
}

// --- Generics, interactions, notice ---

void FrmMedoc::arreteAnimation(ImageAnimee* animation)
{
    animation->arrete();
    animation->hide();
}

// The panel requires a selected node; the animated icon does not, as it runs only when the list of
// generics holds a line.
void FrmMedoc::HlbG_Click(bool depuisAnimation)
{
    const ArbreMedicaments& a = m_programme.ArbreMedicaments;
    if (!depuisAnimation && !a.Noeuds.valide(a.Selection))
        return;
    Programme& p = m_programme;
    FrmGEN* generiques = p.fenetre<FrmGEN>();
    if (generiques->LstGen->nombre() == 0) {
        p.dialogues().message(QStringLiteral("Pas de spécialité générique."), Dialogues::Icone::Information);
        return;
    }
    const QString texte = a.Noeuds.valide(a.Selection) ? a.Noeuds.noeud(a.Selection).Texte : QString();
    // The title shows the field at position 3 of ChampsTag as the price; value() gives an empty
    // text when the tag has fewer fields.
    generiques->setWindowTitle(QStringLiteral("   Génériques de ") + texte + QStringLiteral("   (Prix :  ") +
                               a.ChampsTag.value(3) + QStringLiteral(" €)"));
    generiques->afficheModal();
    if (!depuisAnimation)
        laisseAfficher();
    // The window is gone once closed: its list is made again for the same pack.
    chercheGeneriques();
    TxtMedoc->setFocus();
}

void FrmMedoc::HlbI_Click(bool depuisAnimation)
{
    FrmIAM::AfficheRapport(m_programme, depuisAnimation ? 11 : 9);
}

void FrmMedoc::CmdCopyright_Click()
{
    Programme& p = m_programme;
    p.fenetre<FrmCopyright>()->afficheModal();
    p.registre().decharge<FrmCopyright>();
}

QString FrmMedoc::tagSelection() const
{
    const ArbreMedicaments& a = m_programme.ArbreMedicaments;
    return a.Noeuds.valide(a.Selection) ? a.Noeuds.noeud(a.Selection).Tag.toString() : QString();
}

void FrmMedoc::afficheMonographie()
{
    AfficheMonographie(m_programme, tagSelection(), m_programme.ArbreMedicaments.ChampsTag, *WB);
}

void FrmMedoc::afficheDCI()
{
    const ArbreMedicaments& a = m_programme.ArbreMedicaments;
    if (!a.Noeuds.valide(a.Selection))
        return;
    if (const auto nom =
            AfficheDCI(m_programme, tagSelection(), a.Noeuds.noeud(a.Selection).Texte, a.ChampsTag))
        TxtMedoc->setText(*nom);
}

void FrmMedoc::chercheGeneriques()
{
    // The icon shows the outcome: it runs when the search left at least one line in the list and
    // is stopped and hidden otherwise.
    anime(AniGIFG, FrmGEN::ChercheGeneriques(m_programme, m_programme.ArbreMedicaments.ChampsTag));
}

void FrmMedoc::videGeneriques()
{
    // existante looks for the window without creating it: when there is none, there is no list to
    // empty.
    if (FrmGEN* generiques = m_programme.registre().existante<FrmGEN>())
        generiques->LstGen->vide();
}

void FrmMedoc::choisitGenerique(const QString& nom)
{
    TxtMedoc->setText(nom);
    // From its first letter, not its 30 trailing blanks.
    TxtMedoc->setCursorPosition(0);
}

void FrmMedoc::anime(ImageAnimee* animation, bool oui)
{
    if (!oui) {
        arreteAnimation(animation);
        return;
    }
    animation->demarre();
    animation->show();
}

// To be called after a change in the lines, as the icon tells of the prescription as it stood at
// the last call. With the own list nothing is computed and the icon is left alone.
void FrmMedoc::calculeInteractions()
{
    if (!baseLocale())
        anime(AniGIFI, CalculeInteractions(m_programme));
}

// --- The lines area ---

void FrmMedoc::videSelectionLignes()
{
    // The highlight in the views and the current index kept in the program's lists are separate,
    // so both are cleared. The arrows go as well, since they act on a selected line.
    for (QListView* l : {LstChoix1, LstChoix2}) {
        l->clearSelection();
        l->setCurrentIndex(QModelIndex());
    }
    m_programme.OrdonnanceEnCours.LstChoix1.setIndexCourant(-1);
    m_programme.OrdonnanceEnCours.LstChoix2.setIndexCourant(-1);
    ImgUp->hide();
    ImgDown->hide();
}

void FrmMedoc::CmdAjouter_Click(int zone)
{
    Programme& p = m_programme;
    const ArbreMedicaments& a = p.ArbreMedicaments;
    // A snapshot of the boxes with the selected node and its tag, so that AjouteLigne works
    // without touching the controls. The tag stays empty when no node is selected.
    BoitesChoix boites{TxtMedoc->text(), TxtPoso->toPlainText(), a.Noeuds.valide(a.Selection), QString()};
    if (boites.noeudSelectionne)
        boites.TagNoeud = a.Noeuds.noeud(a.Selection).Tag.toString();
    QString erreur;
    // A refused add keeps the boxes as typed and returns to the search; a missing node clears the
    // name but keeps the posology. A new line and a line put back both go on to the common ending.
    switch (AjouteLigne(p, zone, boites, Data, &erreur)) {
    case ResultatAjout::Refuse:
        TxtCherche->setFocus();
        return;
    case ResultatAjout::SansNoeud:
        TxtMedoc->clear();
        return;
    case ResultatAjout::Ajoute:
    case ResultatAjout::Reprise:
        break;
    }
    // The line stands in the list even when an error text came with it, so the message does not
    // stop the clean-up that follows.
    if (!erreur.isEmpty())
        p.dialogues().message(erreur, Dialogues::Icone::Critique);
    apresAjout();
}

// Makes the window ready for the next drug. The search text stays but is selected, so typing
// replaces it, and the tree keeps its nodes. Interactions are computed first, on the lines with
// the new one among them.
void FrmMedoc::apresAjout()
{
    calculeInteractions();
    TxtCherche->selectAll();
    TxtCherche->setFocus();
    TxtMedoc->clear();
    TxtPoso->clear();
    CmdModifier->setEnabled(false);
    ImgUp->hide();
    ImgDown->hide();
    arreteAnimation(AniGIFG);
    videGeneriques();
    m_programme.ArbreMedicaments.NoeudChoisi = ArbreMedicaments::AucunNoeud;
    navigue(PageVierge);
}

void FrmMedoc::CmdClear_Click()
{
    // The prescription comes first: clearing a search box that holds text runs TxtCherche_Change,
    // whose protegeReprise works on the prescription and must find it already emptied.
    EffaceOrdonnance(m_programme);
    arreteAnimation(AniGIFG);
    arreteAnimation(AniGIFI);
    TxtCherche->clear();
    TxtMedoc->clear();
    TxtPoso->clear();
    ImgUp->hide();
    ImgDown->hide();
    navigue(PageVierge);
    TxtCherche->setFocus();
    calculeInteractions();
}

void FrmMedoc::VidePourNouvelle()
{
    arreteAnimation(AniGIFG);
    arreteAnimation(AniGIFI);
    VideChoix();
    TxtCherche->clear();
    // Unticking a ticked box runs ChkALD_Click, which switches the zones and lays the lists out
    // again; an unticked box does nothing here.
    ChkALD->setChecked(false);
    ImgUp->hide();
    ImgDown->hide();
}

void FrmMedoc::VideChoix()
{
    // clearSelection removes the highlight but not the view's current row, so
    // ArbreMedicaments.Selection keeps its value; what is reset here is NoeudChoisi, which
    // Form_Activate reads.
    TV->clearSelection();
    m_programme.ArbreMedicaments.NoeudChoisi = ArbreMedicaments::AucunNoeud;
    TxtMedoc->clear();
    TxtPoso->clear();
}

void FrmMedoc::CmdAnnule_Click()
{
    CmdClear_Click();
    // Hidden rather than closed: the window and its controls remain, and the next show runs
    // Form_Activate on them.
    hide();
}

void FrmMedoc::CmdOrdo_Click()
{
    arreteAnimation(AniGIFG);
    videGeneriques();
    CreeOrdonnance(m_programme);
    hide();
}

void FrmMedoc::ChkALD_Click()
{
    // The program changes its zones first; placeZones then reads the state it ended in, so the
    // layout and the tick follow the program and not the click.
    basculeZones(m_programme, ChkALD->isChecked());
    placeZones();
}

void FrmMedoc::placeZones()
{
    const DispositionZones d = dispositionZones(m_programme.OrdonnanceEnCours.ChkALD);
    CmdAjouter1->setCaption(d.legendeAjouter1);
    CmdAjouter2->setVisible(d.ajouter2Visible);
    constexpr int TwipsParPixel = 15;
    constexpr int Haut = 340;
    LstChoix1->setGeometry(8, Haut, 353, d.hauteurLstChoix1 / TwipsParPixel);
    // Heights come in twips, 15 to a pixel. With a first height of 900, the upper list covers 60
    // pixels from 340, and the lower one starts at 340 + 60 + 2 = 402 and is 930 / 15 = 62 high.
    LstChoix2->setGeometry(8, Haut + d.hauteurLstChoix1 / TwipsParPixel + 2, 353, 930 / TwipsParPixel);
    LstChoix2->setVisible(d.lstChoix2Visible);
    {
        // The box is brought in line with the program's state. Unblocked, a change here would
        // signal toggled and run ChkALD_Click, which calls this function again.
        const QSignalBlocker bloque(ChkALD);
        ChkALD->setChecked(m_programme.OrdonnanceEnCours.ChkALD);
    }
}

// --- Editing, moving and dragging the lines ---

void FrmMedoc::construitCurseurs()
{
    // Two pointers of the program's own: an arrow holding a line, the line
    // grabbed (from the press), then with it on its way.
    const auto dessine = [](bool enRoute) {
        QPixmap image(32, 32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath fleche;
        fleche.moveTo(1, 1);
        fleche.lineTo(1, 17);
        fleche.lineTo(5, 13);
        fleche.lineTo(8, 20);
        fleche.lineTo(11, 19);
        fleche.lineTo(8, 12);
        fleche.lineTo(13, 12);
        fleche.closeSubpath();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPath(fleche);
        const QColor fond(0xEE, 0xE9, 0xD5);
        const QColor trait(0x96, 0x78, 0x5A);
        p.setPen(QPen(trait, 1));
        p.setBrush(fond);
        // On its way the line is drawn 2 pixels further right and down than when just grabbed, and
        // a plus sign is added at the top right.
        p.drawRect(enRoute ? 14 : 12, enRoute ? 18 : 16, 16, 10);
        p.drawLine(enRoute ? 17 : 15, enRoute ? 23 : 21, enRoute ? 27 : 25, enRoute ? 23 : 21);
        if (enRoute) {
            p.setPen(QPen(trait, 2));
            p.drawLine(22, 6, 30, 6);
            p.drawLine(26, 2, 26, 10);
        }
        return image;
    };
    // The hot spot 1, 1 is the tip of the arrow drawn above, so the place pointed at is the one
    // the drop uses.
    m_curseurAppui = QCursor(dessine(false), 1, 1);
    m_curseurEnRoute = QCursor(dessine(true), 1, 1);
}

void FrmMedoc::montreFleches(int zone)
{
    const Fleches f = MontreFleches(m_programme.OrdonnanceEnCours.liste(zone).nombre(),
                                    m_programme.OrdonnanceEnCours.Selection.index(zone));
    ImgUp->setVisible(f.haut);
    ImgDown->setVisible(f.bas);
}

void FrmMedoc::montreLigne(const LigneOrdo& ligne)
{
    TxtMedoc->setText(ligne.TexteLigne);
    TxtPoso->setPlainText(ligne.Posologie);
}

// To be called before the name and posology boxes are overwritten. With no line taken back it does
// nothing; when a line went back into its list, the interactions are computed again with it.
void FrmMedoc::protegeReprise()
{
    if (RemetLigneReprise(m_programme, TxtMedoc->text(), TxtPoso->toPlainText()))
        calculeInteractions();
}

void FrmMedoc::LstChoix_MouseDown(int zone, const QPoint& position)
{
    Programme& p = m_programme;
    QListView* liste = zone == 2 ? LstChoix2 : LstChoix1;
    // Read before SelectionneLigne, which sets ModeChoix to 2 and so hides that a line was being
    // edited.
    const bool reprise = p.OrdonnanceEnCours.ModeChoix == 1;
    const QModelIndex sous = liste->indexAt(position);
    LigneOrdo ligne;
    // The returned place counts, not the pressed row. With A, B, C and A taken back, the list
    // shows B, C; a press on C is row 1, but once A is back at 0, C stands at 2.
    const int index = SelectionneLigne(p, zone, sous.isValid() ? sous.row() : -1, TxtMedoc->text(),
                                       TxtPoso->toPlainText(), &ligne);
    // The line that was in the boxes is in its list again, even when the press itself hit no line,
    // so this comes before the early return.
    if (reprise)
        calculeInteractions();
    if (index < 0) {
        liste->clearSelection();
        return;
    }
    liste->setCurrentIndex(liste->model()->index(index, 0));
    // Dragging serves to change zone, so a press prepares it only when there are two zones; with
    // one zone the press just selects.
    if (zone == 2 || p.OrdonnanceEnCours.ChkALD) {
        // The label waits hidden under the press, its width that of the text.
        const QString& texte = p.OrdonnanceEnCours.Selection.TexteGlisse;
        Txt->setText(texte);
        const QFontMetrics mesure(font());
        // A text 80 pixels wide gives a label of 88, placed from 44 pixels left of the pointer, so
        // that it is centred under it.
        m_tailleTxt = QSize(mesure.horizontalAdvance(texte) + 8, mesure.height() + 2);
        Txt->setGeometry(position.x() - m_tailleTxt.width() / 2 + liste->x(), liste->y() + position.y(),
                         m_tailleTxt.width(), m_tailleTxt.height());
        m_pointAppui = position;
        m_listeAppui = liste;
        m_glisse = true;
        m_enRoute = false;
        // Qt stacks override cursors: this one is taken off by finGlisse, which every end of a
        // drag must go through, or the pointer would stay changed in the whole program.
        QApplication::setOverrideCursor(m_curseurAppui);
    }
    // One selected line for both lists together: the arrows and the boxes refer to a single line.
    QListView* autre = zone == 2 ? LstChoix1 : LstChoix2;
    autre->clearSelection();
    autre->setCurrentIndex(QModelIndex());
    montreFleches(zone);
    montreLigne(ligne);
    CmdModifier->setEnabled(false);
}

QListView* FrmMedoc::listeSous(const QPoint& position) const
{
    // Takes a point in window coordinates. Visibility is tested because a hidden LstChoix2 keeps
    // its geometry and would otherwise still catch the pointer.
    for (QListView* l : {LstChoix1, LstChoix2})
        if (l->isVisible() && l->geometry().contains(position))
            return l;
    return nullptr;
}

void FrmMedoc::LstChoix_DragOver(const QPoint& position)
{
    if (!m_glisse || !m_listeAppui)
        return;
    const int w = m_tailleTxt.width();
    const int h = m_tailleTxt.height();
    QWidget* sous = childAt(position);
    QListView* liste = listeSous(position);
    if (liste) {
        if (liste == LstChoix1 && !m_programme.OrdonnanceEnCours.ChkALD)
            return;
        // Made relative to the list so it can be compared with the press. After a press at 50, 20
        // the label stays hidden at 51, 21 and appears at x 52 or y 22; once on its way it follows
        // in every direction.
        const QPoint dans = position - liste->pos();
        // The label leaves once the pointer has gone a little right or down.
        if (dans.x() > m_pointAppui.x() + 1 || dans.y() > m_pointAppui.y() + 1 || m_enRoute) {
            m_enRoute = true;
            QApplication::changeOverrideCursor(m_curseurEnRoute);
            // dans is relative to the list under the pointer, so that list's top is added back.
            // For the left edge the pressed list serves, as both lists start at the same x. The
            // label ends up centred, its lower edge 3 pixels above the pointer.
            Txt->setGeometry(dans.x() - w / 2 + m_listeAppui->x(), dans.y() - h + liste->y() - 3, w, h);
            Txt->show();
            Txt->raise();
        }
    } else if (sous == nullptr || sous == Txt) {
        // On the bare background, or when the label itself lies under the pointer, the label
        // follows too. Over another control neither branch applies and it stays where it last was.
        m_enRoute = true;
        QApplication::changeOverrideCursor(m_curseurEnRoute);
        Txt->setGeometry(position.x() - w / 2, position.y() - h - 4, w, h);
        Txt->show();
        Txt->raise();
    }
}

// May be called with no drag under way, as a double-click can do: the override cursor is restored
// only if m_glisse says one was set, so calls to set and restore stay paired.
void FrmMedoc::finGlisse()
{
    Txt->hide();
    if (m_glisse)
        QApplication::restoreOverrideCursor();
    m_glisse = false;
    m_enRoute = false;
    m_listeAppui = nullptr;
}

void FrmMedoc::LstChoix_DragDrop(const QPoint& position)
{
    if (!m_glisse)
        return;
    // The source list and what lies under the pointer are read before finGlisse, which forgets the
    // list and hides the label.
    QListView* source = m_listeAppui;
    QListView* liste = listeSous(position);
    QWidget* sous = childAt(position);
    finGlisse();
    // Only a drop on the other list moves the line, and the boxes are then emptied. Released on
    // its own list, the line simply stays selected; over another control nothing happens.
    if (liste && liste != source) {
        if (DeposeLigne(m_programme, zoneDe(liste))) {
            for (QListView* l : {LstChoix1, LstChoix2}) {
                l->clearSelection();
                l->setCurrentIndex(QModelIndex());
            }
            TxtMedoc->clear();
            TxtPoso->clear();
            ImgUp->hide();
            ImgDown->hide();
        }
    } else if (!liste && (sous == nullptr || sous == Txt)) {
        // Dropped on the background: no line stays selected, the boxes
        // keep showing it.
        videSelectionLignes();
    }
}

void FrmMedoc::LstChoix_DblClick(int zone)
{
    Programme& p = m_programme;
    // The first press of the pair selected the line and, with two zones, began a drag. It is ended
    // here, so the release that follows the double-click drops nothing.
    finGlisse();
    ListeZone& liste = p.OrdonnanceEnCours.liste(zone);
    LigneOrdo ligne;
    if (!ReprendLigne(p, zone, liste.indexCourant(), &ligne))
        return;
    montreLigne(ligne);
    // The key of the line taken back travels with the name box as a property, beside the text the
    // doctor may now edit.
    TxtMedoc->setProperty("Tag", p.OrdonnanceEnCours.Selection.CleReprise);
    ImgUp->hide();
    ImgDown->hide();
    // The line has left its list for the boxes, so it no longer counts in the interactions until
    // it is put back.
    calculeInteractions();
    TxtCherche->setFocus();
}

void FrmMedoc::ImgUp_Click()
{
    deplaceSelection(false);
}

void FrmMedoc::ImgDown_Click()
{
    deplaceSelection(true);
}

void FrmMedoc::deplaceSelection(bool versLeBas)
{
    // A reference, not a copy: after DeplaceLigne it gives the line's new place, which is then
    // made current in the view. The arrows are judged again because the line may have reached an
    // end.
    const SelectionLignes& s = m_programme.OrdonnanceEnCours.Selection;
    if (!DeplaceLigne(m_programme, versLeBas))
        return;
    const int zone = s.ZoneSelection == 2 ? 2 : 1;
    QListView* l = zone == 2 ? LstChoix2 : LstChoix1;
    l->setCurrentIndex(l->model()->index(zone == 2 ? s.IndexSelection2 : s.IndexSelection1, 0));
    montreFleches(zone);
}

void FrmMedoc::CmdSaut_Click()
{
    Programme& p = m_programme;
    // With a single zone there is nothing to ask. A cancelled question gives 0 and no blank line
    // is added.
    const int zone = p.OrdonnanceEnCours.ChkALD ? DemandeZone(p, Dialogues::Icone::Question) : 1;
    if (zone != 0)
        AjouteSaut(p, zone);
    TxtCherche->setFocus();
}

void FrmMedoc::LblPoso_Click()
{
    Programme& p = m_programme;
    if (TxtMedoc->text().isEmpty()) {
        p.dialogues().message(QStringLiteral("Sélectionnez un médicament !"), Dialogues::Icone::Information);
        return;
    }
    FrmPoso* poso = p.fenetre<FrmPoso>();
    poso->metNomMedicament(TxtMedoc->text());
    poso->afficheModal();
    // The editor's ending button comes back in Tag: "1" adds the line, "2" first stores the
    // posology as the drug's default and then adds it, and other values change nothing.
    const QString tag = poso->Tag;
    if (tag == QStringLiteral("2")) {
        // The drug's default is stored only for the drug chosen in the tree,
        // never over a line of the prescription.
        if (p.OrdonnanceEnCours.ModeChoix == 0)
            CmdModifier_Click();
        laisseAfficher();
    } else if (tag != QStringLiteral("1")) {
        return;
    }
    const int zone = p.OrdonnanceEnCours.ChkALD ? DemandeZone(p, Dialogues::Icone::Aucune) : 1;
    if (zone != 0)
        CmdAjouter_Click(zone);
}

void FrmMedoc::LblOrdoMem_Click()
{
    Programme& p = m_programme;
    // The list of memorised prescriptions is a function that may not be set, hence the test before
    // the call. A false result ends here with the window as it was; after a true one the lines may
    // have changed, so the interactions are computed again.
    if (!p.ListeOrdonnancesMemorisees || !p.ListeOrdonnancesMemorisees())
        return;
    laisseAfficher();
    calculeInteractions();
    arreteAnimation(AniGIFG);
    videGeneriques();
}

void FrmMedoc::CmdAide_Click()
{
    m_programme.dialogues().message(TexteAideMarques(), Dialogues::Icone::Information);
}

// --- The doctor's own drug data ---

bool FrmMedoc::ouvreBase(QString& erreur)
{
    // Called before each access to the tables here. It costs little when repeated, as BaseMedoc
    // keeps a connection already open on the same file.
    return Data.ouvre(m_programme.Chemins.RepBase, &erreur);
}

// Stores what the boxes hold for the selected node, in one of three places: the posology of a
// Vidal pack, an entry of the personal pharmacy, or a drug of the own list. Base and tag decide
// which. Without a selected node it does nothing.
void FrmMedoc::CmdModifier_Click()
{
    Programme& p = m_programme;
    Dialogues& d = p.dialogues();
    const ArbreMedicaments& a = p.ArbreMedicaments;
    if (!a.Noeuds.valide(a.Selection))
        return;
    const NoeudArbre& n = a.Noeuds.noeud(a.Selection);
    const QString nom = TxtMedoc->text();
    const QString posologie = TxtPoso->toPlainText();
    QString erreur;
    const auto echec = [&] { d.message(erreur, Dialogues::Icone::Critique); };
    if (!baseLocale() && n.Tag.toString() != TagPharmacie) {
        // An empty posology would be stored as such, so it is confirmed first; an answer other
        // than Yes leaves the table untouched.
        if (posologie.isEmpty() &&
            d.message(QStringLiteral("La posologie n'est pas renseignée.\n\nVoulez-vous continuer ?"),
                      Dialogues::Icone::Question, Dialogues::Boutons::OuiNon,
                      Dialogues::Reponse::Oui) != Dialogues::Reponse::Oui)
            return;
        // Field 0 of ChampsTag identifies the pack. Only the posology is passed on: a name changed
        // in the box is not stored for a Vidal drug.
        if (!ouvreBase(erreur) ||
            !TablesMedicaments::enregistrePosologieVidal(Data, a.ChampsTag.value(0), posologie, &erreur))
            return echec();
        d.message(QStringLiteral("Modifications enregistrées !"), Dialogues::Icone::Information);
        return;
    }
    bool trouve = false;
    if (!baseLocale()) {
        // The node shows a blank before the title; a title renamed since the
        // last fill is no longer found and nothing is stored.
        if (!ouvreBase(erreur) ||
            !TablesMedicaments::modifieBiblio(Data, n.Texte, nom, posologie, trouve, &erreur))
            return echec();
        if (trouve)
            d.message(QStringLiteral("Modifications enregistrées !"), Dialogues::Icone::Information);
        return;
    }
    // found and changed are told apart: a drug that is there but needed no change ends without a
    // message.
    bool change = false;
    if (!ouvreBase(erreur) || !TablesMedicaments::modifieMedicamentPropre(Data, n.Tag.toInt(), nom, posologie,
                                                                          trouve, change, &erreur))
        return echec();
    if (!trouve) {
        // Another workstation removed it: what was typed is not stored.
        d.message(QStringLiteral("Ce médicament n'est plus dans la base de données."),
                  Dialogues::Icone::Critique);
        return;
    }
    if (change)
        d.message(QStringLiteral("Modifications enregistrées."), Dialogues::Icone::Information);
}

void FrmMedoc::CmdNouveau_Click()
{
    m_programme.fenetre<FrmNouveauM>()->afficheModal();
}

void FrmMedoc::CmdPerso_Click()
{
    // The window for new drugs also serves for the personal library, under other captions. They
    // are set before afficheModal, which returns once the window is closed.
    FrmNouveauM* f = m_programme.fenetre<FrmNouveauM>();
    f->LblTitre->setText(QStringLiteral("Bibliothèque personnelle : Titre"));
    f->LblPoso->setText(QStringLiteral("Commentaires ou posologie"));
    f->afficheModal();
}

void FrmMedoc::CmdRetire_Click()
{
    Programme& p = m_programme;
    ArbreMedicaments& a = p.ArbreMedicaments;
    if (!a.Noeuds.valide(a.Selection))
        return;
    // Copied because Selection is set to -1 further down, before the node is taken out by this
    // index.
    const int index = a.Selection;
    const qint32 num = a.Noeuds.noeud(index).Tag.toInt();
    bool trouve = false;
    QString nom;
    QString posologie;
    QString erreur;
    // The name for the question is read from the table by the drug's number, so it is the stored
    // one and not what the name box may hold by now.
    if (!ouvreBase(erreur) ||
        !TablesMedicaments::lisMedicamentPropre(Data, num, trouve, nom, posologie, &erreur)) {
        p.dialogues().message(erreur, Dialogues::Icone::Critique);
        return;
    }
    // Already removed by another workstation: nothing to ask, and the boxes
    // are emptied all the same.
    if (trouve &&
        p.dialogues().message(QStringLiteral("Supprimer ") + nom + QStringLiteral(" de la base de données ?"),
                              Dialogues::Icone::Question, Dialogues::Boutons::OuiNon,
                              Dialogues::Reponse::Non) == Dialogues::Reponse::Oui) {
        if (!TablesMedicaments::supprimeMedicamentPropre(Data, num, trouve, &erreur)) {
            p.dialogues().message(erreur, Dialogues::Icone::Critique);
        } else {
            // The nodes after it move up: no node stays chosen.
            a.NoeudChoisi = ArbreMedicaments::AucunNoeud;
            a.Selection = -1;
            a.Noeuds.retire(index);
        }
    }
    TxtMedoc->clear();
    TxtPoso->clear();
}

// True means the key is used up. F2 and F5 are taken even when they have nothing to act on, so no
// control gives them a meaning of its own. F5 deletes a pharmacy entry shown with the Vidal base;
// F2 shows the information text of a drug of the own list.
bool FrmMedoc::Form_KeyDown(int touche)
{
    const ArbreMedicaments& a = m_programme.ArbreMedicaments;
    const bool selection = a.Noeuds.valide(a.Selection);
    if (touche == Qt::Key_F5) {
        if (!baseLocale() && selection && a.Noeuds.noeud(a.Selection).Tag.toString() == TagPharmacie)
            supprimeEntreePharmacie();
        return true;
    }
    if (touche == Qt::Key_F2) {
        if (baseLocale() && selection)
            afficheIndications();
        return true;
    }
    return false;
}

void FrmMedoc::supprimeEntreePharmacie()
{
    Programme& p = m_programme;
    // The entry named by the name box, which the doctor may have changed.
    const QString nom = TxtMedoc->text();
    // The # marks are removed for the question alone: "#ABC" is shown as "ABC", but the table is
    // searched for the name with its marks.
    QString montre = nom;
    montre.remove(QLatin1Char('#'));
    if (p.dialogues().message(QStringLiteral("Supprimer \"") + montre + QStringLiteral("\" ?"),
                              Dialogues::Icone::Question, Dialogues::Boutons::OuiNon,
                              Dialogues::Reponse::Non) != Dialogues::Reponse::Oui)
        return;
    bool trouve = false;
    QString erreur;
    if (!ouvreBase(erreur) || !TablesMedicaments::supprimeBiblio(Data, nom, trouve, &erreur))
        p.dialogues().message(erreur, Dialogues::Icone::Critique);
    // Filled again after a failure too, or when no entry had that name, so that the tree shows
    // what the table now holds.
    RemplitArbre();
    TxtMedoc->clear();
    TxtPoso->clear();
}

void FrmMedoc::afficheIndications()
{
    Programme& p = m_programme;
    const ArbreMedicaments& a = p.ArbreMedicaments;
    bool presentes = false;
    QString indications;
    QString erreur;
    // A failure ends the key quietly.
    if (!ouvreBase(erreur) ||
        !TablesMedicaments::lisIndications(Data, a.Noeuds.noeud(a.Selection).Tag.toInt(), presentes,
                                           indications, &erreur) ||
        !presentes)
        return;
    FrmInd* f = p.fenetre<FrmInd>();
    f->setProprietaire(this);
    // The text goes in before the window is shown, as afficheModal returns when it is closed. The
    // window is then unloaded, so the next F2 starts with a new one.
    f->Txt->setPlainText(indications);
    f->afficheModal();
    p.registre().decharge<FrmInd>();
}

// Serves when the window itself has the focus: its own keys do not pass through the filter, which
// is installed on its children.
void FrmMedoc::keyPressEvent(QKeyEvent* e)
{
    if (!Form_KeyDown(e->key()))
        Fenetre::keyPressEvent(e);
}
