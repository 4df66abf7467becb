/*
 * Runs the options window: seven pages under one tab bar, all saved or abandoned together.
 * Form_Load fills the boxes from Programme, and setting a box fires the same handler as a click,
 * so construction order and signal blocking matter throughout. Many choices act on Programme and
 * the page at once; Form_Load therefore takes a snapshot that reprendSauvegarde puts back on
 * Cancel. Boxes with no immediate effect are read only by CmdOK_Click, which checks every page
 * before changing a setting, then writes the settings files and redraws. Both ways out end in
 * quitte, which silences the boxes and unloads the window.
 */
#include "settings/FrmOptions.h"

#include "app/ChargeVidal.h"
#include "app/Programme.h"
#include "platform/CibleDessin.h"
#include "platform/ImageEtiree.h"
#include "platform/Imprimantes.h"
#include "platform/Legendes.h"
#include "platform/Polices.h"
#include "platform/Texte.h"
#include "platform/Twips.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/EtiquetteQV.h"
#include "platform/controles/HoteControles.h"
#include "render/AfficheLogo.h"
#include "render/ImprimePatient.h"
#include "render/ImprimePrescriptions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QWhatsThis>

#include <cmath>
#include <optional>

namespace {

using Twips::px;
using Twips::rectTwips;

// The position in this list is the page's index in Frame, in Boutons and in PageGrise; callers of
// selectionneOnglet count from 1 instead. Moving an entry means moving it in all the tables.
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
// The first number is the slot in CmdOK and CmdAnnule and is not always the page's position: the
// fourth page uses 4, the fifth 5 and the sixth 3. The seven numbers are all different, so each
// slot is filled exactly once.
constexpr BoutonsPage Boutons[FrmOptions::NombreOnglets] = {
    {0, 1440, 3480, 3240, 3480, 1200}, {1, 4560, 1320, 4560, 1800, 1200}, {2, 1440, 2640, 3600, 2640, 1200},
    {4, 4320, 3360, 4320, 2985, 1200}, {5, 1560, 3240, 3360, 3240, 1200}, {3, 360, 3240, 1935, 3240, 840},
    {6, 3960, 3000, 3960, 3480, 1200},
};

// Pages 1, 3 and 7 are grey, the others pale blue; &H00BBGGRR as designed.
constexpr bool PageGrise[FrmOptions::NombreOnglets] = {true, false, true, false, false, false, true};

const QString MessageSansImprimante = QStringLiteral("Vous n'avez pas sélectionné l'imprimamte !");
const QString MessageSansBase = QStringLiteral("Choisissez votre base de données de pharmacie !");
const QString MessageSansLogo = QStringLiteral("Vous n'avez pas renseigné le fichier du logo !");
const QString MessageTailleLogo =
    QStringLiteral("Vous n'avez pas renseigné la taille du logo sur l'ordonnance !");
const QString MessageValeur = QStringLiteral("Valeur numérique attendue.");

// Whole number nearest to `x`, halves to the even one.
long arrondiPair(double x)
{
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<long>(std::nearbyint(x));
}

// A typed number as a 16-bit whole number; none when the text is not a number
// or lies beyond the field's range.
std::optional<qint16> entierSaisi(const QString& texte)
{
    const std::optional<double> v = Texte::litDecimalSaisi(texte);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    // Rounds before testing the range, so 32767.4 is accepted as 32767 while 32767.5 becomes 32768
    // and is refused. Infinite and undefined values were turned away above because they cannot be
    // cast.
    const double r = std::nearbyint(*v);
    if (r < -32768 || r > 32767)
        return std::nullopt;
    return static_cast<qint16>(r);
}

// Positions and sizes are given in twips and converted by rectTwips. The page is the parent, so it
// owns and deletes the control; the same holds for the other small builders here.
QCheckBox* caseA(QWidget* page, const QString& nom, const QString& legende, int x, int y, int largeur = 4200)
{
    QCheckBox* c = new QCheckBox(legende, page);
    c->setObjectName(nom);
    c->setGeometry(rectTwips(x, y, largeur, 240));
    return c;
}

QRadioButton* optionA(QWidget* page, const QString& nom, const QString& legende, int x, int y, int largeur)
{
    QRadioButton* o = new QRadioButton(legende, page);
    o->setObjectName(nom);
    o->setGeometry(rectTwips(x, y, largeur, 300));
    return o;
}

// A help button of a page: a click shows its What's This text over it, as
// the help buttons of the other windows do.
QToolButton* boutonAide(QWidget* page, const QString& nom, QStyle::StandardPixmap image, int x, int y,
                        const QString& texte)
{
    auto* b = new QToolButton(page);
    b->setObjectName(nom);
    b->setGeometry(rectTwips(x, y, 495, 495));
    b->setIcon(page->style()->standardIcon(image));
    b->setAutoRaise(true);
    b->setWhatsThis(texte);
    QObject::connect(b, &QToolButton::clicked, b,
                     [b] { QWhatsThis::showText(b->mapToGlobal(b->rect().center()), b->whatsThis(), b); });
    return b;
}

// A small picture of a page, beside the choice it illustrates.
QLabel* imageA(QWidget* page, QStyle::StandardPixmap image, int x, int y, int cote)
{
    auto* l = new QLabel(page);
    l->setGeometry(rectTwips(x, y, cote, cote));
    l->setPixmap(page->style()->standardIcon(image).pixmap(px(cote)));
    return l;
}

QLabel* texteA(QWidget* page, const QString& texte, int x, int y)
{
    QLabel* l = new QLabel(texte, page);
    l->move(px(x), px(y));
    return l;
}

// The designed size is only a minimum wish: at 15 twips to the pixel, 375 by 200 would be 25 by 13
// pixels, too small for the text, and is raised to 30 by 16.
QLineEdit* saisieA(QWidget* page, const QString& nom, int x, int y, int largeur, int hauteur)
{
    QLineEdit* e = new QLineEdit(page);
    e->setObjectName(nom);
    e->setFrame(false);
    e->setAlignment(Qt::AlignCenter);
    e->setGeometry(px(x), px(y), std::max(px(largeur), 30), std::max(px(hauteur), 16));
    return e;
}

QFont titrePage()
{
    QFont f(QStringLiteral("Times New Roman"), 12);
    f.setBold(true);
    f.setItalic(true);
    return f;
}

// Colours are written with blue in the high byte and red in the low one. 0x00AD7E30 is thus red
// 0x30, green 0x7E, blue 0xAD, a blue, and 0x000000FF is pure red.
void couleurTexte(QWidget* w, qint32 bgr)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, CibleDessin::couleurDe(bgr));
    w->setPalette(pal);
}

} // namespace

// Builds the tab bar, the empty pages with their button pairs, then the content of each page. It
// shows no page and reads no stored option; both are left to Form_Load.
FrmOptions::FrmOptions(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmOptions"));
    setPlacement(Placement::CentreEcran);
    setWindowTitle(QStringLiteral("        Options de Kelvora"));
    // No control box: the window is left through its OK and cancel buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(6390), px(4770));
    // The pages are laid out for the small dialog font of 8 points.
    QFont police = font();
    // Set before any page exists, so that the pages inherit it and the button captions built from
    // page->font() use the same size.
    police.setPointSizeF(8);
    setFont(police);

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
        fond.setColor(QPalette::Window, CibleDessin::couleurDe(PageGrise[n] ? 0x00F2F2F2 : 0x00FCF1EE));
        page->setPalette(fond);
        QLabel* bande = new QLabel(page);
        bande->setAutoFillBackground(true);
        QPalette jaune = bande->palette();
        jaune.setColor(QPalette::Window, CibleDessin::couleurDe(0x0046D5F2));
        bande->setPalette(jaune);
        bande->setGeometry(0, 0, px(6390), px(135));
        // All pages occupy the same rectangle, so just one may be visible. They start hidden;
        // Form_Load shows the first and TS_Click swaps them.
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
        // The index is passed along but CmdOK_Click and CmdAnnule_Click ignore it: whichever page
        // holds the button, it acts on the whole window.
        connect(ok, &BoutonQV::Click, this, [this, index] { CmdOK_Click(index); });
        connect(annule, &BoutonQV::Click, this, [this, index] { CmdAnnule_Click(index); });
        CmdOK[index] = ok;
        CmdAnnule[index] = annule;
    }

    // Outside the visible area: it takes the focus so that no box keeps the mark.
    CmdFoc = new QPushButton(this);
    CmdFoc->setObjectName(QStringLiteral("CmdFoc"));
    CmdFoc->setGeometry(-200, -200, 20, 20);

    // The pages are filled after CmdFoc has been created, because the handlers connected there
    // hand the focus to it and some use it directly as the receiver.
    construitPageConfiguration();
    construitPageGenerale();
    construitPageImprimantes();
    construitPagePharmacies();
    construitPageInteractions();
    construitPageLogo();
    construitPageDuplicata();
    // Connected last. QTabBar announces a current tab as soon as the first one is added, and
    // TS_Click would then run before the pages were ready.
    connect(TS, &QTabBar::currentChanged, this, &FrmOptions::TS_Click);
}

void FrmOptions::construitPageConfiguration()
{
    QWidget* page = Frame[0];
    HoteControles hote;
    const auto bouton = [&](const QString& nom, const QString& legende, int y) {
        const SacProprietes sac = BoutonQV::reglagesLegende(legende, page->font());
        BoutonQV* b = hote.creeBouton(page, nom, &sac);
        b->setGeometry(rectTwips(1560, y, 3015, 300));
        return b;
    };
    CmdET = bouton(QStringLiteral("CmdET"), QStringLiteral("Configurer En-tête ordonnance"), 720);
    CmdMEP = bouton(QStringLiteral("CmdMEP"), QStringLiteral("Configurer mise en page ordonnance"), 1260);
    connect(CmdET, &BoutonQV::Click, this, [this] { ouvreEditeur(true); });
    connect(CmdMEP, &BoutonQV::Click, this, [this] { ouvreEditeur(false); });
    texteA(page, QStringLiteral("Choix de barre de menu pour l'ordonnance"), 1560, 1965);
    auto* groupe = new QButtonGroup(page);
    for (int i = 0; i < 2; ++i) {
        Opt[i] = optionA(page, QStringLiteral("Opt(%1)").arg(i), QStringLiteral("Menu %1 ").arg(i + 1),
                         1440 + 1680 * i, 2340, 1000);
        imageA(page, i == 0 ? QStyle::SP_FileDialogListView : QStyle::SP_FileDialogDetailedView,
               2520 + 1680 * i, 2295, 375);
        groupe->addButton(Opt[i]);
        // toggled fires for both buttons of a switch, once for the one released and once for the
        // one chosen; the early return lets only the chosen one act. The choice goes straight into
        // Programme, and Cancel takes it back from the snapshot.
        connect(Opt[i], &QRadioButton::toggled, this, [this, i](bool choisi) {
            if (!choisi)
                return;
            m_programme.Options.BarreMenu = static_cast<quint8>(i);
            if (m_programme.MontreBarreMenu)
                m_programme.MontreBarreMenu(i);
            CmdFoc->setFocus();
        });
    }
    // The design state: no action runs for it.
    const QSignalBlocker silence(Opt[0]);
    // The connection above is already live, so without the blocker this would overwrite the stored
    // BarreMenu with 0 before Form_Load has read it.
    Opt[0]->setChecked(true);
}

void FrmOptions::construitPageGenerale()
{
    QWidget* page = Frame[1];
    Programme& p = m_programme;
    int y = 555;
    // Stacks the boxes 240 twips apart in the order of the calls, so inserting a call moves all
    // the later boxes down.
    const auto suivante = [&](const QString& nom, const QString& legende) {
        QCheckBox* c = caseA(page, nom, legende, 240, y, 4300);
        y += 240;
        return c;
    };
    ChkL = suivante(QStringLiteral("ChkL"), QStringLiteral("Lancer à l'ouverture de la session"));
    ChkIcone = suivante(QStringLiteral("ChkIcone"), QStringLiteral("Afficher une icône près de l'horloge"));
    ChkML = suivante(QStringLiteral("ChkML"), QStringLiteral("Réduire en icône au lancement"));
    ChkP = suivante(QStringLiteral("ChkP"), QStringLiteral("Indiquer le poids du patient sur l'ordonnance"));
    ChkDDN =
        suivante(QStringLiteral("ChkDDN"), QStringLiteral("Indiquer la date de naissance sur l'ordonnance"));
    ChkA = suivante(QStringLiteral("ChkA"), QStringLiteral("Indiquer l'age du patient sur l'ordonnance"));
    ChkS = suivante(QStringLiteral("ChkS"), QStringLiteral("Souligner le nom du patient sur l'ordonnance"));
    ChkR = suivante(QStringLiteral("ChkR"), QStringLiteral("Afficher la règle"));
    ChkMI = suivante(QStringLiteral("ChkMI"), QStringLiteral("Minimiser après impression"));
    ChkInc =
        suivante(QStringLiteral("ChkInc"), QStringLiteral("Incrémenter les médicaments dans l'ordonnance"));
    ChkNbMed = suivante(QStringLiteral("ChkNbMed"),
                        QStringLiteral("Inscrire nombre total de médicaments dans ordonnance"));
    // The two paper boxes share one line and are placed by hand. Eleven boxes above bring `y` from
    // 555 to 555 + 11 * 240 = 3195, the value written here; the extra step of 240 below then skips
    // that line.
    ChkF[0] = caseA(page, QStringLiteral("ChkF(0)"), QStringLiteral("Format  A4"), 240, 3195, 1400);
    ChkF[1] = caseA(page, QStringLiteral("ChkF(1)"), QStringLiteral("Format  A5"), 1800, 3195, 1400);
    y += 240;
    ChkJournal = suivante(QStringLiteral("ChkJournal"),
                          QStringLiteral("Tenir un journal des ordonnances prescriptes"));
    ChkDate = suivante(QStringLiteral("ChkDate"), QStringLiteral("Imprimer la date dans l'ordonnance"));
    // Ticked before the connections are made, so no action runs. Form_Load later triggers a
    // handler only where the stored value differs from this first state.
    for (QCheckBox* c : {ChkP, ChkA, ChkS, ChkR, ChkDate})
        c->setChecked(true);

    connect(ChkL, &QCheckBox::toggled, this, [this](bool coche) {
        // The box never claims an entry that is not there, nor the reverse.
        if (!posteDemarrage(coche)) {
            // Without the blocker, putting the tick back would fire toggled again and call
            // posteDemarrage a second time, in the opposite direction.
            const QSignalBlocker silence(ChkL);
            ChkL->setChecked(!coche);
        }
        CmdFoc->setFocus();
    });
    connect(ChkIcone, &QCheckBox::toggled, this, &FrmOptions::ChkIcone_Click);
    // The page options that change the drawing at once: A keeps the patient
    // block over a certificate, B does not.
    struct Immediate
    {
        QCheckBox* box;
        quint8 Options::*champ;
        bool patientToujours;
    };
    const Immediate immediates[] = {
        {ChkP, &Options::PoidsSurOrdo, false},
        {ChkDDN, &Options::NaissanceSurOrdo, false},
        {ChkA, &Options::AgeSurOrdo, false},
        {ChkS, &Options::NomSouligne, true},
        {ChkInc, &Options::MedicamentsNumerotes, true},
        {ChkNbMed, &Options::TotalMedicaments, false},
        {ChkDate, &Options::DateSurOrdo, true},
    };
    // `im` is captured by value because the table is local and is gone once this method returns.
    // Each handler stores 0 or 1 through the member pointer, redraws the page, then gives up the
    // focus.
    for (const Immediate& im : immediates)
        connect(im.box, &QCheckBox::toggled, this, [this, &p, im](bool coche) {
            p.Options.*im.champ = coche ? 1 : 0;
            redessinePage(im.patientToujours);
            CmdFoc->setFocus();
        });
    connect(ChkR, &QCheckBox::toggled, this, [this, &p](bool coche) {
        p.Options.RegleVisible = coche ? 1 : 0;
        if (p.MontreRegle)
            p.MontreRegle(coche);
        CmdFoc->setFocus();
    });
    connect(ChkJournal, &QCheckBox::toggled, this, [this, &p](bool coche) {
        if (p.ActiveJournal)
            p.ActiveJournal(coche);
        CmdFoc->setFocus();
    });
    for (int i = 0; i < 2; ++i)
        connect(ChkF[i], &QCheckBox::toggled, this, [this, i](bool coche) { ChkF_Click(i, coche); });
    // These two have no effect until OK; the connection only takes the focus mark off the box.
    for (QCheckBox* c : {ChkML, ChkMI})
        connect(c, &QCheckBox::toggled, CmdFoc, qOverload<>(&QWidget::setFocus));
}

// Adds or removes the tray icon immediately but leaves Options.IconeHorloge alone. That option is
// written by CmdOK_Click only, which is how reprendSauvegarde still knows whether the icon should
// be there.
void FrmOptions::ChkIcone_Click(bool coche)
{
    Programme& p = m_programme;
    if (coche) {
        // Form_Load also arrives here when the option is on, possibly with the icon already in
        // place, so its presence is tested before adding it.
        if (!p.Systeme->iconePresente())
            p.Systeme->ajouteIcone(p.IconeNotification);
        ChkML->setEnabled(true);
    } else {
        p.Systeme->retireIcone(p.IconeNotification);
        // Starting reduced depends on the icon, so the dependent box is cleared as well as
        // disabled.
        ChkML->setChecked(false);
        ChkML->setEnabled(false);
    }
    CmdFoc->setFocus();
}

void FrmOptions::ChkF_Click(int index, bool coche)
{
    // Exactly one of the two papers stays ticked.
    QCheckBox* autre = ChkF[1 - index];
    // This fires the other box's toggled and re-enters the method once. The nested call sets this
    // box to the state it already has, which emits nothing, so the exchange stops there.
    autre->setChecked(!coche);
    // True when A4 ends up chosen, whichever box was used: ticking A4 gives true == true,
    // unticking A5 gives false == false. Unticking A4 gives true == false, hence A5. The nested
    // call reaches the same answer.
    const bool a4 = (index == 0) == coche;
    m_programme.Options.FormatA4 = a4 ? 1 : 0;
    CmdFoc->setFocus();
}

// Clears the page and draws the patient and the prescriptions again. The patient block is left out
// only when the caller allows it and the document state is 1. Does nothing while no page is
// available. The header is not drawn here, so callers that need it use RepeintEntete.
void FrmOptions::redessinePage(bool patientToujours)
{
    Programme& p = m_programme;
    PageOrdonnance* page = p.PageOrdo ? p.PageOrdo() : nullptr;
    if (!page)
        return;
    CibleDessin& cible = page->cible();
    cible.Cls();
    if (patientToujours || p.DocumentCourant.EtatDocument != 1)
        ImprimePatient(p, cible);
    ImprimePrescriptions(p, cible);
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

    // Left empty here and filled by Form_Load, which also decides whether a printer is selected.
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

void FrmOptions::construitPagePharmacies()
{
    QWidget* page = Frame[OngletPharmacies - 1];
    QLabel* titre = texteA(page, QStringLiteral("Choisir la base de données de la pharmacie"), 120, 240);
    titre->setFont(titrePage());
    couleurTexte(titre, 0x00AD7E30);
    const int xLibelle[] = {360, 2520, 4080};
    const int yLibelle[] = {1200, 1215, 1215};
    const int xBouton[] = {1080, 2760, 4680};
    const int xImage[] = {960, 2640, 4560};
    const QString libelles[] = {QStringLiteral("Kelvora"), QStringLiteral("Vidal TVS"),
                                QStringLiteral("Vidal Dentaire")};
    auto* groupe = new QButtonGroup(page);
    for (int i = 0; i < 3; ++i) {
        QLabel* l = texteA(page, libelles[i], xLibelle[i], yLibelle[i]);
        couleurTexte(l, 0x00000080);
        imageA(page, i == 0 ? QStyle::SP_DirHomeIcon : QStyle::SP_DriveHDIcon, xImage[i], 720, 480);
        OptB[i] = optionA(page, QStringLiteral("OptB(%1)").arg(i), QString(), xBouton[i], 1440, 300);
        groupe->addButton(OptB[i]);
        // Only the button being chosen calls OptB_Click; the release of the former one is ignored.
        // Form_Load depends on the same path to announce the stored base.
        connect(OptB[i], &QRadioButton::toggled, this, [this, i](bool choisi) {
            if (choisi)
                OptB_Click(i);
        });
    }
    ChKMedU = caseA(page, QStringLiteral("ChKMedU"),
                    QStringLiteral("Mettre en \"relief\" les médicaments utilisés (pour une base Vidal)"),
                    360, 1920, 5600);
    connect(ChKMedU, &QCheckBox::toggled, CmdFoc, qOverload<>(&QWidget::setFocus));
    LblBase = new QLabel(page);
    LblBase->setObjectName(QStringLiteral("LblBase"));
    LblBase->setWordWrap(true);
    QFont gras = LblBase->font();
    gras.setBold(true);
    LblBase->setFont(gras);
    LblBase->setGeometry(rectTwips(600, 2640, 3600, 615));
}

// Applies a choice of pharmacy base at once and reports in LblBase whether it can be used. Index 0
// needs no check. The other two need the helper to load and then the path of their interface to be
// found; without the helper the choice falls back to index 0.
void FrmOptions::OptB_Click(int index)
{
    Programme& p = m_programme;
    LblBase->clear();
    // Lets the emptied label show before the helper is asked; not during
    // load, when the caller has not shown the window yet.
    if (isVisible())
        QCoreApplication::processEvents();
    struct Base
    {
        const char* type;
        qint32 produit;
        const char* nom;
    };
    static const Base bases[] = {
        {"BIP", -1, "Kelvora"}, {"TVS", 2, "VIDAL Expert"}, {"VDE", 1, "VIDAL Dentaire"}};
    const Base& b = bases[index];
    const QString nom = QString::fromUtf8(b.nom);
    // Both fields are set before the checks because demandeCheminApi below is given ProduitVidal.
    p.BasePharmacie.TypeBase = QString::fromLatin1(b.type);
    p.BasePharmacie.ProduitVidal = b.produit;
    if (index == 0) {
        ChKMedU->setChecked(false);
        ChKMedU->setEnabled(false);
    } else {
        // The tick comes back from the stored option, which stays untouched until OK. Passing
        // through the first base, which clears the box, therefore does not lose the user's
        // setting.
        ChKMedU->setChecked(p.Options.ReliefUtilises != 0);
        ChKMedU->setEnabled(true);
    }
    const auto annonce = [this](const QString& texte, bool rouge) {
        couleurTexte(LblBase, rouge ? 0x000000FF : 0);
        LblBase->setText(texte);
    };
    if (index == 0) {
        annonce(QStringLiteral("La base ") + nom + QStringLiteral(" sera utilisée."), false);
    } else if (!p.HelperVidalCharge || !p.HelperVidalCharge()) {
        {
            // Blocked so that the change of button does not call OptB_Click by itself. The group
            // still releases the other button, and its handler ignores a release.
            const QSignalBlocker silence(OptB[0]);
            OptB[0]->setChecked(true);
        }
        // Called by hand to clear and disable the relief box and set the base to "BIP". It also
        // writes its own announcement, so the red message has to come after it.
        OptB_Click(0);
        p.BasePharmacie.TypeBase = QStringLiteral("BIP");
        p.BasePharmacie.ProduitVidal = -1;
        annonce(QStringLiteral(
                    "Le VIDAL Expert n'est pas correctement installé. La base Kelvora sera utilisée. !"),
                true);
    } else if (!ChargeVidal::demandeCheminApi(p.LiaisonVidal, p.BasePharmacie.ProduitVidal)) {
        annonce(QStringLiteral("La base ") + nom + QStringLiteral(" n'est pas correctement installée !"),
                true);
    } else {
        annonce(QStringLiteral("La base ") + nom + QStringLiteral(" est correctement installée !"), false);
    }
    CmdFoc->setFocus();
}

void FrmOptions::construitPageInteractions()
{
    QWidget* page = Frame[4];
    QLabel* titre =
        new QLabel(QStringLiteral("Niveau de prise en compte des interactions médicamenteuses "), page);
    titre->setFont(titrePage());
    couleurTexte(titre, 0x00AD7E30);
    titre->setAlignment(Qt::AlignCenter);
    titre->setWordWrap(true);
    titre->setGeometry(rectTwips(480, 240, 5055, 615));
    const QString niveaux[] = {QStringLiteral("A prendre en compte"), QStringLiteral("Précaution d'emploi"),
                               QStringLiteral("Association déconseillée"),
                               QStringLiteral("Contre indication")};
    auto* groupe = new QButtonGroup(page);
    for (int i = 0; i < 4; ++i) {
        OptN[i] = optionA(page, QStringLiteral("OptN(%1)").arg(i), niveaux[i], 1800, 1200 + 360 * i, 3000);
        groupe->addButton(OptN[i]);
        connect(OptN[i], &QRadioButton::toggled, this, [this, i](bool choisi) {
            if (!choisi)
                return;
            // The button's position is the stored level, 0 to 3, so the order of the captions in
            // `niveaux` fixes the meaning of saved settings.
            m_programme.BasePharmacie.NiveauInteractions = i;
            CmdFoc->setFocus();
        });
    }
    // As on the first page, the handler is already connected: an unblocked tick would store level
    // 0 before Form_Load reads the doctor's own level.
    const QSignalBlocker silence(OptN[0]);
    OptN[0]->setChecked(true);
}

// The height and width boxes follow each other through TxtH_Change and TxtL_Change, and the event
// filter tells which of the two leads. The boxes stay disabled until a logo file is known.
void FrmOptions::construitPageLogo()
{
    QWidget* page = Frame[OngletLogo - 1];
    Programme& p = m_programme;
    ChkLog =
        caseA(page, QStringLiteral("ChkLog"), QStringLiteral("Insérer un logo d'en-tête"), 360, 240, 2800);
    CmdInfo = boutonAide(
        page, QStringLiteral("CmdInfo"), QStyle::SP_MessageBoxInformation, 1320, 3165,
        QStringLiteral("Cochez la case pour imprimer un logo dans l'en-tête, choisissez son côté, puis le "
                       "fichier de l'image avec « Chemin du fichier LOGO » : il est copié dans le dossier "
                       "Logo du médecin. La hauteur et la largeur en millimètres gardent les proportions "
                       "de l'image ; X et Y déplacent le logo (+ ou -, en mm)."));
    auto* groupe = new QButtonGroup(page);
    OptG = optionA(page, QStringLiteral("OptG"), QStringLiteral("A gauche"), 600, 480, 1050);
    OptD = optionA(page, QStringLiteral("OptD"), QStringLiteral("A droite"), 1680, 480, 1050);
    groupe->addButton(OptG);
    groupe->addButton(OptD);
    texteA(page, QStringLiteral("Hauteur sur ordo en mm"), 600, 960);
    TxtH = saisieA(page, QStringLiteral("TxtH"), 600, 1200, 375, 200);
    texteA(page, QStringLiteral("Largeur sur ordo  en mm"), 600, 1440);
    TxtL = saisieA(page, QStringLiteral("TxtL"), 600, 1680, 375, 200);
    CmdChemin = new QPushButton(QStringLiteral("Chemin du fichier LOGO"), page);
    CmdChemin->setObjectName(QStringLiteral("CmdChemin"));
    CmdChemin->setGeometry(rectTwips(360, 2280, 2055, 300));
    Img = new ImageEtiree(page);
    Img->setObjectName(QStringLiteral("Img"));
    Img->move(px(3840), px(600));
    texteA(page, QStringLiteral("+ ou -"), 3240, 3570);
    texteA(page, QStringLiteral("X ="), 3840, 3600);
    TxtX = saisieA(page, QStringLiteral("TxtX"), 4080, 3600, 375, 200);
    texteA(page, QStringLiteral("Y ="), 4560, 3600);
    TxtY = saisieA(page, QStringLiteral("TxtY"), 4800, 3600, 375, 200);
    texteA(page, QStringLiteral("mm"), 5280, 3600);
    for (QLineEdit* e : {TxtH, TxtL, TxtX, TxtY}) {
        e->setEnabled(false);
        e->installEventFilter(this);
    }
    TxtX->setText(QStringLiteral("0"));
    TxtY->setText(QStringLiteral("0"));

    connect(ChkLog, &QCheckBox::toggled, this, &FrmOptions::ChkLog_Click);
    // Moving from one side to the other fires both handlers, and only the chosen button writes: 1
    // for left, 2 for right.
    connect(OptG, &QRadioButton::toggled, this, [this, &p](bool choisi) {
        if (choisi)
            p.Options.CoteLogo = 1;
        CmdFoc->setFocus();
    });
    connect(OptD, &QRadioButton::toggled, this, [this, &p](bool choisi) {
        if (choisi)
            p.Options.CoteLogo = 2;
        CmdFoc->setFocus();
    });
    connect(TxtH, &QLineEdit::textChanged, this, &FrmOptions::TxtH_Change);
    connect(TxtL, &QLineEdit::textChanged, this, &FrmOptions::TxtL_Change);
    connect(CmdChemin, &QPushButton::clicked, this, &FrmOptions::CmdChemin_Click);
}

void FrmOptions::montreBordureImg(bool bordure)
{
    // More than decoration: CmdOK_Click reads this flag to know whether a logo file has been
    // shown, and refuses an active logo without it.
    m_bordureImg = bordure;
    Img->setStyleSheet(bordure ? QStringLiteral("border: 1px solid black;") : QString());
}

// Enables the logo controls and shows or empties the picture. It does not write LogoActif, which
// waits for OK, nor does it forget CheminLogo, so ticking the box again brings the same picture
// back.
void FrmOptions::ChkLog_Click(bool coche)
{
    const Options& o = m_programme.Options;
    for (QWidget* w :
         {static_cast<QWidget*>(CmdChemin), static_cast<QWidget*>(OptG), static_cast<QWidget*>(OptD)})
        w->setEnabled(coche);
    if (coche) {
        // With no file chosen yet, ticking only opens the side buttons and the file button; the
        // size and offset boxes are enabled once CmdChemin_Click has stored a logo.
        if (!o.CheminLogo.isEmpty()) {
            afficheLogo();
            for (QLineEdit* e : {TxtL, TxtH, TxtX, TxtY})
                e->setEnabled(true);
            montreBordureImg(true);
        }
        TxtL->setText(QString::number(o.LargeurLogo));
        TxtH->setText(QString::number(o.HauteurLogo));
    } else {
        for (QLineEdit* e : {TxtL, TxtH, TxtX, TxtY})
            e->setEnabled(false);
        Img->setPicture(QImage());
        montreBordureImg(false);
        TxtL->setText(QStringLiteral("0"));
        TxtH->setText(QStringLiteral("0"));
    }
    CmdFoc->setFocus();
}

// Computes the width when the height is the leading box. The ratio is width over height: a height
// of 20 with a ratio of 1.5 gives a width of 30.
void FrmOptions::TxtH_Change()
{
    // A text that is not a number leaves the other box as it is.
    if (TxtH->text().isEmpty()) {
        // Emptying one box empties the other. Clearing a box that is already empty emits no
        // change, so the two handlers do not call each other endlessly.
        TxtL->clear();
        return;
    }
    const std::optional<double> h = Texte::litDecimalSaisi(TxtH->text());
    // The ratio must be above zero before it is used; until a logo has supplied one, the two boxes
    // are typed independently.
    const float rapport = m_programme.EtatLogo.RapportLogo;
    if (m_saisieLargeur == 0 && h && std::isfinite(*h) && rapport > 0)
        TxtL->setText(QString::number(arrondiPair(*h * rapport)));
}

// Mirror of TxtH_Change. The leading flag stops rounding from coming back on the typed value: with
// a ratio of 3, a width of 20 gives a height of 7, and 7 would send 21 back over the 20 just
// typed.
void FrmOptions::TxtL_Change()
{
    if (TxtL->text().isEmpty()) {
        TxtH->clear();
        return;
    }
    const std::optional<double> l = Texte::litDecimalSaisi(TxtL->text());
    const float rapport = m_programme.EtatLogo.RapportLogo;
    if (m_saisieLargeur == 1 && l && std::isfinite(*l) && rapport > 0)
        TxtH->setText(QString::number(arrondiPair(*l / rapport)));
}

// Records which size box last took the focus, 0 for the height and 1 for the width, and selects
// the content of the box entered. The selection waits for the event loop, since a mouse click
// would otherwise place the caret and drop it. No event is swallowed.
bool FrmOptions::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (objet == TxtH)
            m_saisieLargeur = 0;
        else if (objet == TxtL)
            m_saisieLargeur = 1;
        if (auto* saisie = qobject_cast<QLineEdit*>(objet))
            QTimer::singleShot(0, saisie, &QLineEdit::selectAll);
    }
    return Fenetre::eventFilter(objet, e);
}

// Copies the chosen picture into the doctor's Logo folder and makes it the current logo. The
// checks run from the cheapest to the copy itself, and CheminLogo changes only after all have
// passed, so a refusal leaves the former logo in use.
void FrmOptions::CmdChemin_Click()
{
    Programme& p = m_programme;
    const QString choisi =
        p.dialogues().ouvreFichier(QStringLiteral("Chemin du Fichier Logo"), p.Chemins.RepBase,
                                   QStringLiteral("Images (*.bmp *.jpg *.gif *.png)"));
    if (choisi.isEmpty())
        return;
    const QString dossierLogo = p.Chemins.RepMedecin + QStringLiteral("/Logo");
    const QString cible = dossierLogo + QLatin1Char('/') + QFileInfo(choisi).fileName();
    // The settings file stores the path in its own code page.
    if (!Texte::estEntierementWindows1252(cible)) {
        p.dialogues().message(
            QStringLiteral("Le nom de ce fichier contient des caractères que Kelvora ne peut "
                           "pas enregistrer.\nRenommez-le puis choisissez-le à nouveau."),
            Dialogues::Icone::Critique);
        return;
    }
    if (!ChargeLogo(choisi)) {
        p.dialogues().message(QStringLiteral("Ce fichier n'est pas une image lisible :\n") + choisi,
                              Dialogues::Icone::Critique);
        return;
    }
    // canonicalFilePath is empty for a file that does not exist, so an empty target means a copy
    // is needed. Two equal paths mean the user picked the file already stored, and the copy is
    // skipped.
    const QString canonChoisi = QFileInfo(choisi).canonicalFilePath();
    const QString canonCible = QFileInfo(cible).canonicalFilePath();
    if (canonCible.isEmpty() || canonChoisi != canonCible) {
        QDir().mkpath(dossierLogo);
        // The copy is made under a temporary name beside the target and swapped in afterwards, so
        // a copy that fails part way does not damage the existing logo.
        const QString provisoire = cible + QStringLiteral(".copie");
        // QFile::copy and QFile::rename do not overwrite. A leftover temporary file is removed
        // here for that reason, and the old target is removed just before the rename.
        QFile::remove(provisoire);
        const bool copie = QFile::copy(choisi, provisoire) &&
                           (!QFile::exists(cible) || QFile::remove(cible)) &&
                           QFile::rename(provisoire, cible);
        if (!copie) {
            QFile::remove(provisoire);
            p.dialogues().message(QStringLiteral("Le logo n'a pas pu être copié dans le dossier :\n") +
                                      dossierLogo,
                                  Dialogues::Icone::Critique);
            return;
        }
    }
    p.Options.CheminLogo = cible;
    // A new picture starts without a size. An offset of 0 is valid, but CmdOK_Click refuses a
    // height or width of 0 while the logo is ticked, so the user has to give one.
    for (QLineEdit* e : {TxtL, TxtH, TxtX, TxtY}) {
        e->setEnabled(true);
        e->setText(QStringLiteral("0"));
    }
    montreBordureImg(true);
    afficheLogo();
}

// The first two numbers passed on are twice the centre of the preview, 7815 / 2 = 3907.5 and 2775
// / 2 = 1387.5, and the next two are the box around it. The path is then noted so that Form_Load
// can tell that this picture has been shown.
void FrmOptions::afficheLogo()
{
    // The preview's box: 1815 × 2055 twips centred on (3907.5, 1387.5).
    AfficheLogo(m_programme, 7815, 2775, 1815, 2055, *Img);
    m_logoMontre = m_programme.Options.CheminLogo;
}

// The sample LblDup is also the working copy of the mark: the font, colour and text buttons change
// the sample, and CmdOK_Click reads the result back from it into Programme's Dupli.
void FrmOptions::construitPageDuplicata()
{
    QWidget* page = Frame[OngletDuplicata - 1];
    CmdAide = boutonAide(
        page, QStringLiteral("CmdAide"), QStyle::SP_MessageBoxQuestion, 120, 240,
        QStringLiteral("Les copies (duplicata, triplicata) portent cette inscription. Choisissez sa police, "
                       "sa couleur et son texte (deux lignes séparées par une étoile *) ; X et Y placent "
                       "l'inscription sur la page, en millimètres."));
    ChkDup = new QCheckBox(page);
    ChkDup->setObjectName(QStringLiteral("ChkDup"));
    ChkDup->setGeometry(rectTwips(960, 225, 300, 240));
    QLabel* titre = texteA(page, QStringLiteral("Inscrire DUPLICATA sur les copies"), 1320, 210);
    titre->setFont(titrePage());
    couleurTexte(titre, 0x00AD7E30);
    const auto bouton = [page](const QString& nom, const QString& legende, int x) {
        QPushButton* b = new QPushButton(legende, page);
        b->setObjectName(nom);
        b->setGeometry(rectTwips(x, 720, 1200, 300));
        return b;
    };
    CmdPolice = bouton(QStringLiteral("CmdPolice"), QStringLiteral("Police"), 960);
    CmdColPol = bouton(QStringLiteral("CmdColPol"), QStringLiteral("Couleur Police"), 2280);
    CmdTexte = bouton(QStringLiteral("CmdTexte"), QStringLiteral("Texte"), 3960);
    LblColor = new QLabel(page);
    LblColor->setObjectName(QStringLiteral("LblColor"));
    LblColor->setFrameShape(QFrame::Box);
    LblColor->setAutoFillBackground(true);
    LblColor->setGeometry(rectTwips(3525, 840, 345, 165));
    LblPolice = texteA(page, QString(), 240, 1200);
    LblPolice->setObjectName(QStringLiteral("LblPolice"));
    LblPolice->setFont(QFont(QStringLiteral("Times New Roman"), 10));
    // The label is created empty and gets its text from ecritLblPolice, so room is reserved for it
    // in advance.
    LblPolice->setMinimumWidth(px(5000));
    HoteControles hote;
    // The sample as designed: grey edges on a white face.
    SacProprietes reglages = EtiquetteQV::reglagesRelief(
        QStringLiteral("DUPLICATA"), Polices::police(QStringLiteral("MS Sans Serif"), 8.25), 0x00808080,
        0x00E0E0E0, 0x00F2F2F2);
    reglages.ajoute(QStringLiteral("FillColor"), 0x00FFFFFF);
    LblDup = hote.creeEtiquette(page, QStringLiteral("LblDup"), &reglages);
    // Creating the sample may yield nothing. The other methods test LblDup in the same way, and
    // the page then works without a sample.
    if (LblDup) {
        LblDup->setGeometry(rectTwips(240, 1560, 5535, 1095));
        Legendes::marqueApercu(LblDup);
    }
    texteA(page, QStringLiteral("X ="), 360, 3120);
    TxtDupX = saisieA(page, QStringLiteral("TxtDupX"), 720, 3120, 375, 220);
    texteA(page, QStringLiteral("Y ="), 360, 3480);
    TxtDupY = saisieA(page, QStringLiteral("TxtDupY"), 720, 3480, 375, 220);
    QLabel* note = new QLabel(QStringLiteral("Coordonnnées, en mm, du coin sup gche du TEXTE"), page);
    note->setWordWrap(true);
    note->setGeometry(rectTwips(1320, 3075, 1575, 615));
    connect(ChkDup, &QCheckBox::toggled, this, &FrmOptions::ChkDup_Click);
    connect(CmdTexte, &QPushButton::clicked, this, &FrmOptions::CmdTexte_Click);
    connect(CmdPolice, &QPushButton::clicked, this, &FrmOptions::CmdPolice_Click);
    connect(CmdColPol, &QPushButton::clicked, this, &FrmOptions::CmdColPol_Click);
}

// Loads the sample before applying the box's state, since ChkDup_Click empties the caption and the
// coordinates again when the mark is not active.
void FrmOptions::chargePageDuplicata()
{
    const Dupli& d = m_programme.Dupli;
    if (LblDup) {
        // The stored font may be absent from this machine; when the sample refuses the name, Arial
        // takes its place.
        if (!LblDup->setFontName(d.PoliceDupli))
            LblDup->setFontName(QStringLiteral("Arial"));
        LblDup->setFontSize(d.TailleDupli);
        LblDup->setFontItalic(d.ItaliqueDupli);
        LblDup->setFontBold(d.GrasDupli);
        LblDup->setForeColor(static_cast<quint32>(d.CouleurDupli));
        LblDup->setCaption(d.TexteDupli);
    }
    QPalette pal = LblColor->palette();
    pal.setColor(QPalette::Window, CibleDessin::couleurDe(d.CouleurDupli));
    LblColor->setPalette(pal);
    TxtDupX->setText(QString::number(d.XDupli));
    TxtDupY->setText(QString::number(d.YDupli));
    {
        // Blocked and followed by a direct call. Otherwise the handler would run only if the tick
        // changed, and an inactive mark, whose box is already unticked, would leave its controls
        // enabled.
        const QSignalBlocker silence(ChkDup);
        ChkDup->setChecked(d.DupliActif != 0);
    }
    ChkDup_Click(ChkDup->isChecked());
    ecritLblPolice();
}

void FrmOptions::ecritLblPolice()
{
    if (LblDup)
        LblPolice->setText(QStringLiteral("Police ") + LblDup->FontName() + QStringLiteral(" ; Taille ") +
                           Texte::decimalEcran(LblDup->FontSize()));
}

// Unticking hides the values without erasing them: the caption and coordinates are emptied on
// screen and come back from Programme's Dupli on the next tick. What was typed but not confirmed
// by OK is therefore replaced by the stored values.
void FrmOptions::ChkDup_Click(bool coche)
{
    const Dupli& d = m_programme.Dupli;
    if (LblDup)
        LblDup->setCaption(coche ? d.TexteDupli : QString());
    TxtDupX->setText(coche ? QString::number(d.XDupli) : QString());
    TxtDupY->setText(coche ? QString::number(d.YDupli) : QString());
    for (QWidget* w :
         {static_cast<QWidget*>(TxtDupX), static_cast<QWidget*>(TxtDupY), static_cast<QWidget*>(CmdPolice),
          static_cast<QWidget*>(CmdTexte), static_cast<QWidget*>(CmdColPol)})
        w->setEnabled(coche);
    LblPolice->setVisible(coche);
    LblColor->setVisible(coche);
}

// The mark's font: the sample takes what the dialog gives; a cancelled
// dialog changes nothing.
void FrmOptions::CmdPolice_Click()
{
    if (!LblDup)
        return;
    Dialogues::Police police{LblDup->FontName(), LblDup->FontSize(), LblDup->FontBold(), LblDup->FontItalic(), false};
    if (!m_programme.dialogues().choisitPolice(police, false))
        return;
    // Only the sample changes here; Dupli receives the font on OK, so Cancel has nothing to
    // restore for it.
    LblDup->setFontName(police.nom);
    LblDup->setFontSize(static_cast<float>(police.taille));
    LblDup->setFontItalic(police.italique);
    LblDup->setFontBold(police.gras);
    ecritLblPolice();
}

// The mark's colour, shown by the sample and the swatch beside the buttons.
void FrmOptions::CmdColPol_Click()
{
    if (!LblDup)
        return;
    qint32 couleur = static_cast<qint32>(LblDup->ForeColor());
    if (!m_programme.dialogues().choisitCouleur(couleur))
        return;
    LblDup->setForeColor(static_cast<quint32>(couleur));
    QPalette pal = LblColor->palette();
    pal.setColor(QPalette::Window, CibleDessin::couleurDe(couleur));
    LblColor->setPalette(pal);
}

void FrmOptions::CmdTexte_Click()
{
    if (!LblDup)
        return;
    Programme& p = m_programme;
    // The sample hands the text back with line feeds; the prompt shows stars.
    QString defaut = LblDup->Caption();
    // A caption of two lines "A\nB" is offered as "A*B", the form the prompt asks the user to
    // type.
    defaut.replace(QLatin1Char('\n'), QLatin1Char('*'));
    const QString texte = p.dialogues().saisie(
        QStringLiteral("Pour inscrire 2 lignes, écrivez les texte de chaque ligne, séparés "
                       "par une étoile (*), sans espace."),
        QStringLiteral("Texte pour les copies"), defaut);
    // An empty answer leaves the sample as it was.
    if (texte.isEmpty())
        return;
    if (!Texte::estEntierementWindows1252(texte)) {
        p.dialogues().message(QStringLiteral("Ce texte contient des caractères que Kelvora ne peut pas "
                                             "enregistrer. Le texte n'a pas été changé."),
                              Dialogues::Icone::Critique);
        return;
    }
    LblDup->setCaption(texte);
}

void FrmOptions::ouvreEditeur(bool entete)
{
    // The editor runs on its own once this window's modal show has ended;
    // its return button shows this window again.
    Programme& p = m_programme;
    hide();
    // The lambda keeps only Programme and the flag, not members of this window. With this window
    // as its context, the call is dropped if the window is destroyed first. The editor is created
    // before it is shown, and either callback may be unset.
    QTimer::singleShot(0, this, [&p, entete] {
        const std::function<void()>& cree = entete ? p.CreeFenetreEntete : p.CreeFenetreConfOrdo;
        const std::function<void()>& affiche = entete ? p.AfficheFenetreEntete : p.AfficheFenetreConfOrdo;
        if (cree)
            cree();
        if (affiche)
            affiche();
    });
}

// Fills every page from Programme. The steps are ordered: boxes first, with their actions; then
// the values those actions may have altered; then the snapshot for Cancel; and last the placing of
// the pages.
void FrmOptions::Form_Load()
{
    Programme& p = m_programme;
    Options& o = p.Options;
    // 1. The printers in the system's order; NomImprimante chosen only when
    // some printer bears exactly that name.
    const QStringList noms = Imprimantes::noms();
    CboPrint->addItems(noms);
    // An empty name, or one no printer bears, gives -1 and leaves the list without a selection.
    // CmdOK_Click then insists on a choice instead of taking the first printer.
    CboPrint->setCurrentIndex(o.NomImprimante.isEmpty() ? -1 : noms.indexOf(o.NomImprimante));

    // 2. Each box from its item, its action running when the value differs
    // from the box's first state. Later actions may change the items that
    // earlier boxes read, so every value is taken first.
    const Options lu = o;
    ChkL->setChecked(lu.DemarrageWindows == 1);
    ChkP->setChecked(lu.PoidsSurOrdo != 0);
    ChkA->setChecked(lu.AgeSurOrdo != 0);
    ChkDDN->setChecked(lu.NaissanceSurOrdo != 0);
    ChkDate->setChecked(lu.DateSurOrdo != 0);
    ChkS->setChecked(lu.NomSouligne != 0);
    ChkML->setChecked(lu.ReduitAuLancement != 0);
    ChkMI->setChecked(lu.MinimiseApresImpression != 0);
    // The box starts unticked, so a stored 0 triggers nothing and ChkML would stay enabled; step
    // 10 covers that case.
    ChkIcone->setChecked(lu.IconeHorloge != 0);
    ChkR->setChecked(lu.RegleVisible != 0);
    ChKMedU->setChecked(lu.ReliefUtilises != 0);
    // Only the two bars exist; another value keeps the first.
    Opt[lu.BarreMenu == 1 ? 1 : 0]->setChecked(true);
    ChkInc->setChecked(lu.MedicamentsNumerotes != 0);
    ChkNbMed->setChecked(lu.TotalMedicaments != 0);
    ChkLog->setChecked(lu.LogoActif != 0);
    ChkJournal->setChecked(lu.JournalActif != 0);
    // Both paper boxes start unticked, so for either value just one of these two calls ticks a
    // box, and ChkF_Click keeps the other clear.
    ChkF[0]->setChecked(lu.FormatA4 != 0);
    ChkF[1]->setChecked(lu.FormatA4 == 0);
    (lu.CoteLogo == 1 ? OptG : OptD)->setChecked(true);
    // 3.
    if (lu.LogoActif == 0) {
        // ChkLog starts unticked too, so its handler does not run when the logo is inactive. This
        // block disables the controls the handler would have disabled.
        montreBordureImg(false);
        for (QWidget* w :
             {static_cast<QWidget*>(CmdChemin), static_cast<QWidget*>(OptG), static_cast<QWidget*>(OptD)})
            w->setEnabled(false);
    }
    // 4.
    TxtH->setText(QString::number(lu.HauteurLogo));
    // Set after the height on purpose: while the height leads, writing TxtH recalculates the
    // width, and this puts the stored width back.
    TxtL->setText(QString::number(lu.LargeurLogo));
    TxtX->setText(QString::number(lu.DecalageXLogo));
    TxtY->setText(QString::number(lu.DecalageYLogo));
    // 5.
    const QString type = p.BasePharmacie.TypeBase;
    // Kept as it was before any button acts. CmdOK_Click compares it with the final type and asks
    // for the tree to be refilled only when they differ.
    p.TypeBaseAvantOptions = type;
    if (type == QLatin1String("BIP")) {
        // Ticking a button runs OptB_Click, which may change the base itself. A stored type that
        // matches none of the three ticks nothing, and CmdOK_Click then asks for a choice.
        OptB[0]->setChecked(true);
        ChKMedU->setEnabled(false);
    } else if (type == QLatin1String("TVS")) {
        OptB[1]->setChecked(true);
    } else if (type == QLatin1String("VDE")) {
        OptB[2]->setChecked(true);
    }
    // 6. A level outside the four keeps the first button.
    const qint32 niveau = p.BasePharmacie.NiveauInteractions;
    if (niveau >= 0 && niveau < 4)
        OptN[niveau]->setChecked(true);
    // 7.
    chargePageDuplicata();
    // 8.
    Sauvegarde& s = m_sauvegarde;
    // Filled by position, so the list must follow the order of the fields in Sauvegarde. It is
    // taken after the boxes' actions: if OptB_Click fell back to "BIP" while loading, that is the
    // base Cancel restores.
    s = {o.DemarrageWindows,
         o.BarreMenu,
         o.RegleVisible,
         o.AgeSurOrdo,
         o.NaissanceSurOrdo,
         o.DateSurOrdo,
         o.NomSouligne,
         o.FormatA4,
         o.PoidsSurOrdo,
         o.MedicamentsNumerotes,
         o.TotalMedicaments,
         o.LogoActif,
         o.HauteurLogo,
         o.LargeurLogo,
         o.CoteLogo,
         o.DecalageXLogo,
         o.DecalageYLogo,
         o.ReliefUtilises,
         o.JournalActif,
         o.CheminLogo,
         p.BasePharmacie.TypeBase,
         p.BasePharmacie.NiveauInteractions,
         p.BasePharmacie.ProduitVidal,
         p.Chemins.RepMedecin};
    // 9. The logo box's action has shown it already; a large picture is
    // not read twice.
    if (!o.CheminLogo.isEmpty() && o.LogoActif == 1 && m_logoMontre != o.CheminLogo)
        afficheLogo();
    // 10.
    if (o.IconeHorloge == 0)
        ChkML->setEnabled(false);
    // 11.
    placePages();
    // Has to agree with the page shown below, since TS_Click hides page m_ongletCourant - 1 before
    // showing another.
    m_ongletCourant = 1;
    {
        const QSignalBlocker silence(TS);
        TS->setCurrentIndex(0);
    }
    // Shown directly because the blocked tab bar has not run TS_Click.
    Frame[0]->show();
}

void FrmOptions::placePages()
{
    TS->setGeometry(0, 0, width(), TS->sizeHint().height());
    const QRect client(0, TS->height(), width(), height() - TS->height());
    for (QWidget* page : Frame)
        page->setGeometry(client);
}

// Tabs are counted from 1 to 7. Anything else, such as 0, leaves the present page in place, which
// lets a caller open the window without naming a page.
void FrmOptions::selectionneOnglet(int onglet)
{
    if (onglet < 1 || onglet > NombreOnglets)
        return;
    // Setting the tab that is already current emits no signal, so the handler is called directly
    // to show the page and move the focus.
    if (TS->currentIndex() == onglet - 1)
        TS_Click();
    else
        TS->setCurrentIndex(onglet - 1);
}

// Hides the old page through m_ongletCourant before updating it; reversed, the old page would stay
// visible behind the new one.
void FrmOptions::TS_Click()
{
    Frame[m_ongletCourant - 1]->hide();
    m_ongletCourant = TS->currentIndex() + 1;
    Frame[m_ongletCourant - 1]->show();
    CmdFoc->setFocus();
}

// On each activation Qt may give the focus back to a box; moving it to the button outside the
// visible area keeps the boxes unmarked.
void FrmOptions::changeEvent(QEvent* e)
{
    Fenetre::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        CmdFoc->setFocus();
}

void FrmOptions::closeEvent(QCloseEvent* e)
{
    // A close request (the session ending) leaves the window as Cancel does.
    e->ignore();
    // Deferred so that the window is not unloaded from inside its own close event. The argument
    // has no effect, as CmdAnnule_Click ignores it.
    QTimer::singleShot(0, this, [this] { CmdAnnule_Click(0); });
}

void FrmOptions::Chkimp_Click(bool coche)
{
    m_programme.EtatImpression.EtatChoixImprimante = coche ? 1 : 0;
    CmdOK[OngletImprimantes - 1]->setFocus();
}

// The order matters: changing the page sends the focus to CmdFoc, so the focus goes to the faulty
// box only afterwards.
bool FrmOptions::refuse(const QString& message, int icone, int onglet, QWidget* champ)
{
    m_programme.dialogues().message(message, static_cast<Dialogues::Icone>(icone));
    selectionneOnglet(onglet);
    if (champ)
        champ->setFocus();
    return false;
}

// Works in two halves. All the checks come first and leave through refuse with no setting changed;
// after them nothing stops the run, so the settings, the files, the drawing and the closing all
// follow. A file that cannot be written is reported but does not keep the window open.
void FrmOptions::CmdOK_Click(int)
{
    Programme& p = m_programme;
    const int critique = static_cast<int>(Dialogues::Icone::Critique);
    // 1. The checks, in order; each refusal leaves every file as it was.
    if (!OptB[0]->isChecked() && !OptB[1]->isChecked() && !OptB[2]->isChecked())
        return void(
            refuse(MessageSansBase, static_cast<int>(Dialogues::Icone::Exclamation), OngletPharmacies));
    if (CboPrint->currentIndex() < 0)
        return void(refuse(MessageSansImprimante, critique, OngletImprimantes));
    const bool logo = ChkLog->isChecked();
    // The border flag stands for "a logo has been shown"; without it there is no file to print.
    if (logo && !m_bordureImg)
        return void(refuse(MessageSansLogo, critique, OngletLogo));
    const std::optional<qint16> hauteur = entierSaisi(TxtH->text());
    const std::optional<qint16> largeur = entierSaisi(TxtL->text());
    // Sizes are rounded before being compared with zero, so 0.4 and 0.5 both become 0 and are
    // refused, while 0.6 becomes 1 and passes.
    if (logo && (!hauteur || !largeur || *hauteur <= 0 || *largeur <= 0))
        return void(refuse(MessageTailleLogo, critique, OngletLogo, TxtH));
    const std::optional<qint16> x = entierSaisi(TxtX->text());
    const std::optional<qint16> y = entierSaisi(TxtY->text());
    if (logo && !x)
        return void(refuse(MessageValeur, critique, OngletLogo, TxtX));
    if (logo && !y)
        return void(refuse(MessageValeur, critique, OngletLogo, TxtY));
    const bool dupli = ChkDup->isChecked();
    const std::optional<qint16> xDup = entierSaisi(TxtDupX->text());
    const std::optional<qint16> yDup = entierSaisi(TxtDupY->text());
    // An empty coordinate is accepted and keeps the stored one; only a text that is not a usable
    // number is refused.
    if (dupli && !TxtDupX->text().trimmed().isEmpty() && !xDup)
        return void(refuse(MessageValeur, critique, OngletDuplicata, TxtDupX));
    if (dupli && !TxtDupY->text().trimmed().isEmpty() && !yDup)
        return void(refuse(MessageValeur, critique, OngletDuplicata, TxtDupY));

    // 2. and 3.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Options& o = p.Options;
    const auto coche = [](const QCheckBox* c) -> quint8 { return c->isChecked() ? 1 : 0; };
    o.DemarrageWindows = coche(ChkL);
    o.PoidsSurOrdo = coche(ChkP);
    o.AgeSurOrdo = coche(ChkA);
    o.NaissanceSurOrdo = coche(ChkDDN);
    o.NomSouligne = coche(ChkS);
    // Reduced at start only shows in the tray: without the icon it would hide the program.
    o.ReduitAuLancement = ChkML->isChecked() && ChkIcone->isChecked() ? 1 : 0;
    o.MinimiseApresImpression = coche(ChkMI);
    o.IconeHorloge = coche(ChkIcone);
    o.RegleVisible = coche(ChkR);
    o.NomImprimante = CboPrint->currentText();
    o.MedicamentsNumerotes = coche(ChkInc);
    o.TotalMedicaments = coche(ChkNbMed);
    o.LogoActif = coche(ChkLog);
    o.ReliefUtilises = coche(ChKMedU);
    o.DateSurOrdo = coche(ChkDate);
    // One box is enough, because ChkF_Click keeps the two in opposite states.
    o.FormatA4 = coche(ChkF[0]);
    // An unticked logo page holds no size to check: its boxes keep what they can.
    if (hauteur)
        o.HauteurLogo = *hauteur;
    if (largeur)
        o.LargeurLogo = *largeur;
    if (x)
        o.DecalageXLogo = *x;
    if (y)
        o.DecalageYLogo = *y;
    o.JournalActif = coche(ChkJournal);
    Dupli& d = p.Dupli;
    if (LblDup) {
        d.PoliceDupli = LblDup->FontName();
        // The sample accepts fractions of a point but the setting is a whole number: 8.25 is
        // stored as 8 and 9.75 as 10.
        d.TailleDupli = static_cast<qint16>(arrondiPair(LblDup->FontSize()));
        d.ItaliqueDupli = LblDup->FontItalic();
        d.GrasDupli = LblDup->FontBold();
        d.CouleurDupli = static_cast<qint32>(LblDup->ForeColor());
        // Unticked, the sample is empty: the stored text stays for a later visit.
        if (dupli)
            d.TexteDupli = LblDup->Caption();
    }
    if (xDup)
        d.XDupli = *xDup;
    if (yDup)
        d.YDupli = *yDup;
    d.DupliActif = coche(ChkDup);
    // 4.
    if (p.BasePharmacie.TypeBase != p.TypeBaseAvantOptions && p.ArbreARemplir)
        p.ArbreARemplir();
    // 5. Without a doctor there is no folder of his to store the choices in;
    // they hold for the run.
    QStringList erreurs;
    const QString& rep = p.Chemins.RepMedecin;
    if (!rep.isEmpty()) {
        QString erreur;
        // Each file is attempted even if an earlier one failed. The three writes share one message
        // variable, so each result has to be noted before the next write.
        const auto note = [&](bool ecrit) {
            if (!ecrit)
                erreurs << erreur;
        };
        note(Reglages::ecrit(p.BasePharmacie, rep + QLatin1Char('/') + Reglages::NomBasePharmacie, &erreur));
        note(Reglages::ecrit(o, rep + QLatin1Char('/') + Reglages::NomOptions, &erreur));
        note(Reglages::ecrit(d, rep + QLatin1Char('/') + Reglages::NomDupli, &erreur));
    }
    // 6.
    if (p.DocumentCourant.EtatDocument != 0) {
        p.DocumentCourant.EtatDocument = 1;
        redessineApercu();
    } else if (!rep.isEmpty()) {
        // redessinePage draws the patient and the prescriptions but not the header, which is why
        // the header is repainted separately.
        redessinePage(true);
        if (p.RepeintEntete)
            p.RepeintEntete();
    } else {
        // With neither a document nor a doctor there is nothing to print on the page, so it is
        // cleared and the welcome is painted instead.
        if (PageOrdonnance* page = p.PageOrdo ? p.PageOrdo() : nullptr)
            page->cible().Cls();
        if (p.PeintAccueilSansMedecin)
            p.PeintAccueilSansMedecin();
    }
    // No return lies between setting the wait cursor and this line, so the pair stays balanced. It
    // comes before the message so that the user answers it with the normal pointer.
    QApplication::restoreOverrideCursor();
    if (!erreurs.isEmpty())
        p.dialogues().message(QStringLiteral("Les options n'ont pas été enregistrées.\n") +
                                  erreurs.join('\n'),
                              Dialogues::Icone::Critique);
    // 7.
    quitte();
}

// Asks the system to add or remove the entry that starts the program with the session, and shows
// the system's message on failure. ChkL's handler uses the result to put its tick back.
bool FrmOptions::posteDemarrage(bool actif)
{
    Programme& p = m_programme;
    QString erreur;
    if (p.Systeme->demarrageAuto(actif, p.ExecutableProgramme, &erreur))
        return true;
    p.dialogues().message((actif ? QStringLiteral("Le lancement à l'ouverture de la session n'a pas pu être "
                                                  "enregistré :\n")
                                 : QStringLiteral("Le lancement à l'ouverture de la session n'a pas pu être "
                                                  "retiré :\n")) +
                              erreur,
                          Dialogues::Icone::Critique);
    return false;
}

// Puts the snapshot back and then repeats the visible effects: menu bar, ruler, tray icon,
// journal, logo and page. Restoring the values alone would leave the screen in the state of the
// abandoned choices. A new option that acts at once needs a field in Sauvegarde and a line here.
void FrmOptions::reprendSauvegarde()
{
    Programme& p = m_programme;
    const Sauvegarde& s = m_sauvegarde;
    Options& o = p.Options;
    // 1. The session's entry belongs to the user, the option to one doctor:
    // it is touched only when this visit changed the box.
    if (ChkL->isChecked() != (s.DemarrageWindows == 1))
        posteDemarrage(s.DemarrageWindows == 1);
    o.DemarrageWindows = s.DemarrageWindows;
    // 2. and 3.
    o.BarreMenu = s.BarreMenu;
    if (p.MontreBarreMenu)
        p.MontreBarreMenu(o.BarreMenu);
    o.RegleVisible = s.RegleVisible;
    if (p.MontreRegle)
        p.MontreRegle(o.RegleVisible == 1);
    // 4.
    o.AgeSurOrdo = s.AgeSurOrdo;
    o.NaissanceSurOrdo = s.NaissanceSurOrdo;
    o.DateSurOrdo = s.DateSurOrdo;
    o.NomSouligne = s.NomSouligne;
    o.FormatA4 = s.FormatA4;
    o.MedicamentsNumerotes = s.MedicamentsNumerotes;
    o.TotalMedicaments = s.TotalMedicaments;
    o.PoidsSurOrdo = s.PoidsSurOrdo;
    o.LogoActif = s.LogoActif;
    o.HauteurLogo = s.HauteurLogo;
    o.LargeurLogo = s.LargeurLogo;
    o.CheminLogo = s.CheminLogo;
    o.CoteLogo = s.CoteLogo;
    o.DecalageXLogo = s.DecalageXLogo;
    o.DecalageYLogo = s.DecalageYLogo;
    o.ReliefUtilises = s.ReliefUtilises;
    o.JournalActif = s.JournalActif;
    p.BasePharmacie.TypeBase = s.TypeBase;
    p.BasePharmacie.NiveauInteractions = s.NiveauInteractions;
    p.BasePharmacie.ProduitVidal = s.ProduitVidal;
    // 5.
    if (o.IconeHorloge != 0) {
        // IconeHorloge needs no restoring, since it is written on OK only; it still tells what the
        // tray should show, whatever the box did in between.
        if (!p.Systeme->iconePresente())
            p.Systeme->ajouteIcone(p.IconeNotification);
    } else {
        p.Systeme->retireIcone(p.IconeNotification);
    }
    if (p.ActiveJournal)
        p.ActiveJournal(o.JournalActif != 0);
    // Emptied first, so that no logo, or one that can no longer be read, leaves no picture from
    // the abandoned choice behind.
    p.PctLogo = QImage();
    if (!o.CheminLogo.isEmpty())
        if (const std::optional<LogoCharge> l = ChargeLogo(o.CheminLogo))
            p.PctLogo = l->image;
    // 7.
    redessineApercu();
}

// In state 1 the page holds a certificate, which has its own drawing: the page is cleared and
// DessineCertificat is called. Any other state goes through redessinePage with the patient block
// included.
void FrmOptions::redessineApercu()
{
    Programme& p = m_programme;
    if (p.DocumentCourant.EtatDocument != 1)
        return redessinePage(true);
    if (PageOrdonnance* page = p.PageOrdo ? p.PageOrdo() : nullptr)
        page->cible().Cls();
    if (p.DessineCertificat)
        p.DessineCertificat();
}

void FrmOptions::CmdAnnule_Click(int)
{
    // The state of "Ne plus montrer" is no setting and stays.
    reprendSauvegarde();
    quitte();
}

void FrmOptions::quitte()
{
    // Boxes going away must not run their actions on the records.
    for (QWidget* w : findChildren<QWidget*>())
        w->blockSignals(true);
    // Must stay last, as the registry may destroy this window here. The search above is recursive,
    // so it also silences the boxes that sit inside the pages.
    m_programme.registre().decharge(this);
}

void OuvreOptions(Programme& programme, int onglet)
{
    FrmOptions* f = programme.fenetre<FrmOptions>();
    // The page is chosen before the modal show, because that call does not come back until the
    // window has been left.
    f->selectionneOnglet(onglet);
    f->afficheModal();
}
