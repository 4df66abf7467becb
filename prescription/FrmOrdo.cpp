/*
 * Runs the window of the prescription page: a drawn page that scrolls behind two alternative tool
 * bars, a ruler and the doctor list. The constructor builds the controls, Form_Load picks the bar
 * to show, and Form_Activate, reached through showEvent and changeEvent, places the rest once the
 * window's size is known. Clicks act on the state held by Programme, above all DocumentCourant,
 * and call its hooks to open other windows. Printing is left to a CommandeImpression that gets
 * this window as its services. Scrolling counts in millimetres, which enPixels turns into pixels.
 */
#include "prescription/FrmOrdo.h"

#include "app/FrmDepart.h"
#include "app/Programme.h"
#include "catalogue/DemarrageVidal.h"
#include "platform/AuPremierAffichage.h"
#include "platform/Imprimantes.h"
#include "platform/Legendes.h"
#include "platform/ListesUi.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"
#include "prescription/BoiteDessin.h"
#include "prescription/CommandesDocument.h"
#include "prescription/OrdonnancesMemorisees.h"
#include "render/DessineRegle.h"
#include "settings/FrmOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <array>
#include <cmath>

namespace {

// Design sizes in twips, 15 to a pixel.
constexpr int Twips = 15;
// Integer division drops any remainder. The bar comes to 613 by 57 pixels, a button to 37 and the
// step to 56, so the eleventh button starts at 8 + 10 * 56 = 568 and ends at 605, inside the bar.
constexpr int LargeurBarre = 9195 / Twips;
constexpr int HauteurBarre = 855 / Twips;
constexpr int TailleBouton = 555 / Twips;
constexpr int PasBoutons = 840 / Twips;
constexpr int GaucheBoutons = 120 / Twips;
constexpr int HauteurEtiquette = 16;

QString avisPdf(const QString& fichier)
{
    return QStringLiteral("Ordonnance enregistrée dans le fichier PDF :\n") +
           QDir::toNativeSeparators(fichier);
}

// A plain child widget does not fill its own ground, hence the auto-fill. Window serves ordinary
// widgets and Base the lists, so both roles are set and one helper does for either kind.
void colore(QWidget* w, const QColor& fond)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::Base, fond);
    w->setPalette(p);
}

// The patient list, made if need be, then shown.
void choisitPatient(Programme& p)
{
    // A hook that is not set is skipped, so the call may do nothing.
    if (p.CreeFenetrePatient)
        p.CreeFenetrePatient();
    if (p.AfficheFenetrePatient)
        p.AfficheFenetrePatient();
}

// The gradient of a tool bar, drawn under its buttons.
class PanneauDegrade : public QWidget
{
public:
    PanneauDegrade(QWidget* parent, QColor haut, QColor bas) : QWidget(parent), m_haut(haut), m_bas(bas) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter peintre(this);
        QLinearGradient degrade(0, 0, 0, height());
        degrade.setColorAt(0, m_haut);
        degrade.setColorAt(1, m_bas);
        peintre.fillRect(rect(), degrade);
        peintre.setPen(QColor(160, 160, 160));
        // A one-pixel pen draws one pixel beyond the rectangle's size. Without the -1, a bar 613
        // pixels wide would have its right edge at x = 613, outside the widget; with it the line
        // falls at 612.
        peintre.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor m_haut;
    QColor m_bas;
};

} // namespace

// Order matters here: both bars must exist before creeBarre fills them, and dispose comes last
// because it restacks the controls made above. The page, ruler, scroll bar and doctor list get
// their places later, in Form_Activate.
FrmOrdo::FrmOrdo(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmOrdo"));
    setPlacement(Placement::Agrandie);
    setWindowTitle(QStringLiteral("   ") + Dialogues::titreApplication());
    colore(this, Qt::white);
    resize(860, 760);

    // The page slides inside PctPere, which the client area clips.
    PctPere = new QWidget(this);
    PctPere->setObjectName(QStringLiteral("PctPere"));
    colore(PctPere, QColor(238, 233, 213));

    PctOrdo = new BoiteDessin(PctPere);
    PctOrdo->setObjectName(QStringLiteral("PctOrdo"));
    PctOrdo->setTailleMm(210, 150);
    PctOrdo->installEventFilter(this);

    PctRegle = new BoiteDessin(this);
    PctRegle->setObjectName(QStringLiteral("PctRegle"));
    // The ruler draws in the system's window-text colour.
    const QColor texte = palette().color(QPalette::WindowText);
    PctRegle->cible().setForeColor(CibleDessin::rgb(texte.red(), texte.green(), texte.blue()));
    PctRegle->resize(PctRegle->width(), HauteurRegle);
    PctRegle->hide();

    Vsb = new QScrollBar(Qt::Vertical, this);
    Vsb->setObjectName(QStringLiteral("Vsb"));
    Vsb->hide();
    connect(Vsb, &QScrollBar::valueChanged, this, &FrmOrdo::Vsb_Change);

    PctMemo = new QWidget(this);
    PctMemo->setObjectName(QStringLiteral("PctMemo"));
    colore(PctMemo, Qt::white);
    PctMemo->resize(567 / Twips, 454 / Twips);
    ImgMemo = new QLabel(PctMemo);
    ImgMemo->setObjectName(QStringLiteral("ImgMemo"));
    ImgMemo->setGeometry(0, 0, 495 / Twips, 495 / Twips);
    AuPremierAffichage::image(ImgMemo,
                        [this] { return style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(495 / Twips); });
    ImgMemo->setScaledContents(true);
    ImgMemo->setToolTip(QStringLiteral("Ordonnance mémorisée"));
    ImgMemo->hide();

    CboMed = new ComboTriee(this);
    CboMed->setObjectName(QStringLiteral("CboMed"));
    CboMed->setFixedWidth(2895 / Twips);
    QFont gras(QStringLiteral("MS Sans Serif"));
    gras.setPointSizeF(8.25);
    gras.setBold(true);
    donnePoliceListe(CboMed, gras);
    colore(CboMed, QColor(232, 241, 251));
    programme.ListesMedecins.inscrit(CboMed);

    ChkCiv = new QCheckBox(QStringLiteral("Afficher civilité"), this);
    ChkCiv->setObjectName(QStringLiteral("ChkCiv"));
    QFont civ(QStringLiteral("MS Sans Serif"));
    civ.setPointSizeF(9.75);
    ChkCiv->setFont(civ);
    colore(ChkCiv, Qt::white);
    ChkCiv->setFixedWidth(1575 / Twips);
    ChkCiv->setChecked(true);
    // clicked answers the user alone: setChecked called from code does not emit it, so setting the
    // box in code does not redraw the prescription.
    connect(ChkCiv, &QCheckBox::clicked, this, &FrmOrdo::ChkCiv_Click);

    PctMenu1 = new PanneauDegrade(this, QColor(218, 234, 250), Qt::white);
    PctMenu1->setObjectName(QStringLiteral("PctMenu1"));
    PctMenu2 = new PanneauDegrade(this, QColor(64, 64, 64), QColor(222, 235, 250));
    PctMenu2->setObjectName(QStringLiteral("PctMenu2"));
    creeBarre(PctMenu1, 0);
    creeBarre(PctMenu2, 1);

    mnuInvisible = new QMenu(QStringLiteral("MenuInvisible"), this);
    mnuInvisible->setObjectName(QStringLiteral("mnuInvisible"));
    mnuOptions = mnuInvisible->addAction(QStringLiteral("Options"), this, &FrmOrdo::mnuOptions_Click);
    mnuInvisible->addSeparator();
    mnuHauteurN = mnuInvisible->addAction(QStringLiteral("Saut de ligne normal"), this,
                                          [this] { m_programme.fenetre<FrmDepart>()->mnuHauteurN_Click(); });
    mnuHauteurN->setEnabled(false);
    mnuHauteurP = mnuInvisible->addAction(QStringLiteral("Hauteur de saut de ligne personnalisée"), this,
                                          [this] { m_programme.fenetre<FrmDepart>()->mnuHauteurP_Click(); });
    mnuInvisible->addSeparator();
    mnuMinimiser = mnuInvisible->addAction(QStringLiteral("Minimiser"), this, &FrmOrdo::minimise);
    mnuInvisible->addSeparator();
    mnuAP = mnuInvisible->addAction(QStringLiteral("A propos"), this, [this] {
        if (m_programme.AfficheAPropos)
            m_programme.AfficheAPropos();
    });
    mnuInvisible->addSeparator();
    mnuQuitter = mnuInvisible->addAction(QStringLiteral("Quitter"), this, [this] { close(); });
    mnuInvisible->setDefaultAction(mnuQuitter);

    MnuAideInv = new QMenu(QStringLiteral("Aide"), this);
    MnuAideInv->setObjectName(QStringLiteral("MnuAideInv"));
    mnuAideOld = MnuAideInv->addAction(QStringLiteral("Aide"), this,
                                       [this] { m_programme.fenetre<FrmDepart>()->mnuAideContenu_Click(); });
    mnuAideNew = MnuAideInv->addAction(QStringLiteral("Nouvelle version"), this,
                                       [this] { m_programme.fenetre<FrmDepart>()->mnuAideGuide_Click(); });

    m_commande =
        std::make_unique<CommandeImpression>(m_programme, static_cast<CommandeImpression::Services&>(*this));
    dispose();
}

// Defined here, where the types of m_commande and m_imprimantes are complete, as destroying the
// objects they own requires.
FrmOrdo::~FrmOrdo() = default;

namespace {

// The eleven commands of a tool bar, left to right, with what a click on
// them does where that needs no more than the window (the others are wired
// in creeBarre).
struct Commande
{
    // Pointer to a member array with one button per bar: (this->*c.boutons)[index] reaches the
    // button of bar 0 or 1, so one table serves both.
    FrmOrdo::Boutons FrmOrdo::*boutons;
    const char* nom;
    const char* legende;
    // Null for the three commands connected by hand: printing passes the bar's index, help pops up
    // a menu and quitting closes the window.
    void (FrmOrdo::*clic)();
};
// Entry i goes with signes[i], m_legendesBarres[index][i] and placeBouton(index, i). Adding or
// moving a command means changing the signs in step, as well as the 11 written in the loops.
constexpr Commande Commandes[] = {
    {&FrmOrdo::CmdNouvelle, "CmdNouvelle", "Nouvelle", &FrmOrdo::CmdNouvelle_Click},
    {&FrmOrdo::CmdPatient, "CmdPatient", "Patient", &FrmOrdo::CmdPatient_Click},
    {&FrmOrdo::CmdPharma, "CmdPharma", "Pharmacie", &FrmOrdo::CmdPharma_Click},
    {&FrmOrdo::CmdEnr, "CmdEnr", "Enregistrer", &FrmOrdo::CmdEnr_Click},
    {&FrmOrdo::CmdSupp, "CmdSupp", "Supprimer", &FrmOrdo::CmdSupp_Click},
    {&FrmOrdo::CmdImprime, "CmdImprime", "Imprimer", nullptr},
    {&FrmOrdo::CmdCertif, "CmdCertif", "Certificats", &FrmOrdo::CmdCertif_Click},
    {&FrmOrdo::CmdDate, "CmdDate", "Date", &FrmOrdo::CmdDate_Click},
    {&FrmOrdo::CmdAide, "CmdAide", "Aide", nullptr},
    {&FrmOrdo::CmdAccueil, "CmdAccueil", "Accueil", &FrmOrdo::CmdAccueil_Click},
    {&FrmOrdo::CmdFermer, "CmdFermer", "Quitter", nullptr},
};

} // namespace

void FrmOrdo::creeBarre(QWidget* barre, int index)
{
    // The buttons' pictures: one sign each, in the button's own font.
    const QString signes[] = {
        QStringLiteral("+"),      QStringLiteral("\u263A"), QStringLiteral("\u211E"), QStringLiteral("\u2193"),
        QStringLiteral("\u2715"), QStringLiteral("\u25A3"), QStringLiteral("\u270E"), QStringLiteral("31"),
        QStringLiteral("?"),      QStringLiteral("\u2302"), QStringLiteral("\u2297"),
    };
    HoteControles hote;
    QFont police(QStringLiteral("Arial"));
    police.setPointSizeF(8.25);
    const QColor encre = index == 0 ? Qt::black : Qt::white;
    for (int i = 0; i < 11; ++i) {
        const Commande& c = Commandes[i];
        QLabel* etiquette = new QLabel(QString::fromUtf8(c.legende), barre);
        etiquette->setObjectName(QStringLiteral("Lbl%1(%2)").arg(QString::fromLatin1(c.nom + 3)).arg(index));
        etiquette->setFont(police);
        etiquette->setAlignment(Qt::AlignCenter);
        QPalette pal = etiquette->palette();
        pal.setColor(QPalette::WindowText, encre);
        etiquette->setPalette(pal);
        m_legendesBarres[index][i] = etiquette;
    }
    // Their places wait for the captions' measure (disposeBarres).
    for (int i = 0; i < 11; ++i) {
        // signes is local to this call while the button may be made much later, so the settings
        // lambda holds copies of the sign and the font.
        const Commande& c = Commandes[i];
        // Each control is made when its bar is first shown (one of the two
        // bars never is), or when the window first sets one of its properties.
        BoutonQV* b = hote.creeBoutonAuPremierUsage(
            barre, QStringLiteral("%1(%2)").arg(QLatin1String(c.nom)).arg(index),
            [signe = signes[i], police = barre->font()] { return BoutonQV::reglagesLegende(signe, police); },
            [this](BoutonQV&) { disposeBarres(); });
        b->setToolTip(QString::fromUtf8(c.legende));
        (this->*c.boutons)[index] = b;
        if (c.clic)
            connect(b, &BoutonQV::Click, this, c.clic);
    }
    // These connections need the pointers stored by the loop. index is captured by value because
    // the click comes after this call has ended.
    connect(CmdImprime[index], &BoutonQV::Click, this, [this, index] { CmdImprime_Click(index); });
    connect(CmdAide[index], &BoutonQV::Click, this, [this] { MnuAideInv->popup(QCursor::pos()); });
    connect(CmdFermer[index], &BoutonQV::Click, this, [this] { close(); });
}

// Measures and places both bars at one go, the first time it is needed; later calls return at
// once. The first display, placeBouton or the making of a button may trigger it, whichever comes
// first. It touches the labels and buttons of both bars, so creeBarre must have run for each
// index.
void FrmOrdo::disposeBarres()
{
    if (m_barresDisposees)
        return;
    // Raised before the work: placeBouton, called below, calls this method again and would
    // otherwise recurse without end.
    m_barresDisposees = true;
    for (int index : {0, 1}) {
        QWidget* barre = index == 0 ? PctMenu1 : PctMenu2;
        // The step starts at the design's 56 pixels and can only widen. If the widest caption
        // needs 70, the buttons stand 70 apart and the bar grows by 10 * 14, from 613 to 753
        // pixels.
        int pas = PasBoutons;
        for (QLabel* etiquette : m_legendesBarres[index])
            pas = std::max(pas, Legendes::tailleNecessaire(etiquette).width());
        // Stored before the placing loop, because placeBouton reads it.
        m_pasBarres[index] = pas;
        // Each caption spans one step, centred over its button: where the font
        // runs wider than the design's, the buttons stand as far apart as the
        // widest caption needs, and the bar grows with them.
        barre->resize(LargeurBarre + 10 * (pas - PasBoutons), HauteurBarre);
        for (int i = 0; i < 11; ++i) {
            const QRect place = placeBouton(index, i);
            m_legendesBarres[index][i]->setGeometry(place.x() + TailleBouton / 2 - pas / 2, 1, pas,
                                                    HauteurEtiquette);
            (this->*Commandes[i].boutons)[index]->setGeometry(place);
        }
    }
    // The mark beside the bars.
    PctMemo->move(PctMenu1->width() + enPixels(9), enPixels(5));
}

// The step is unknown until the captions are measured, so the layout is forced first. With the
// design's step, button 1 stands at x = 8 + 56 = 64 and y = 17, just under its caption.
QRect FrmOrdo::placeBouton(int index, int i)
{
    disposeBarres();
    return {GaucheBoutons + i * m_pasBarres[index], HauteurEtiquette + 1, TailleBouton, TailleBouton};
}

void FrmOrdo::avantPremierAffichage()
{
    // The captions are measured for a bar about to be seen, before the
    // window's own rule looks at them.
    disposeBarres();
}

void FrmOrdo::Form_Load()
{
    // Both tool bars at the same place, one of them shown; the mark stands
    // 4 mm to the right of them once they are laid out.
    PctMenu1->move(enPixels(5), enPixels(2));
    PctMenu2->move(enPixels(5), enPixels(2));
    montreBarreMenu(m_programme.Options.BarreMenu);
    // Makes the next Form_Activate lay the window out again.
    OrdoDejaActivee = 0;
    Vsb->hide();
}

bool FrmOrdo::Form_QueryUnload(RegistreFenetres::Origine)
{
    if (m_programme.FermeProgramme)
        m_programme.FermeProgramme();
    return true;
}

double FrmOrdo::enMm(int pixels)
{
    return pixels * CibleImage::PixelMm;
}

// Rounds to the nearest pixel, where a plain cast would cut toward zero; this keeps
// enPixels(enMm(n)) equal to n.
int FrmOrdo::enPixels(double mm)
{
    return static_cast<int>(std::lround(mm / CibleImage::PixelMm));
}

// 0 shows the first bar and any other value the second, so one bar is shown whatever the option
// holds.
void FrmOrdo::montreBarreMenu(int barre)
{
    PctMenu1->setVisible(barre == 0);
    PctMenu2->setVisible(barre != 0);
}

// Each raise puts its widget above those before it, so the list runs from the ruler up to PctMemo
// on top.
void FrmOrdo::dispose()
{
    // Lowest first: the page's frame lies beneath every other control.
    PctPere->lower();
    for (QWidget* w : {static_cast<QWidget*>(PctRegle), static_cast<QWidget*>(Vsb),
                       static_cast<QWidget*>(CboMed), static_cast<QWidget*>(ChkCiv), PctMenu1, PctMenu2,
                       PctMemo})
        w->raise();
}

// While OrdoDejaActivee is 0, the window is laid out from its current width and height. Each
// activation then shows the scroll bar and returns to the top of the page.
void FrmOrdo::Form_Activate()
{
    laisseAfficher();
    OrdoActive = 1;
    Programme& p = m_programme;
    if (OrdoDejaActivee == 0) {
        const int largeur = width();
        const double hauteurMm = enMm(height());
        PctPere->setGeometry(0, 0, largeur, enPixels(HauteurPageMm));
        PctOrdo->setGeometry(0, 0, largeur, enPixels(HauteurPageMm));
        PctRegle->setGeometry(0, enPixels(18), largeur, HauteurRegle);
        const int barre = Vsb->sizeHint().width();
        Vsb->setGeometry(PctPere->width() - barre - enPixels(0.5), 0, barre, height());
        // The bar counts in millimetres: a page step is the visible height, kept to at least 1,
        // and a single step is 5 mm. Vsb_Change converts the value to pixels.
        Vsb->setRange(0, MaximumDefilement(hauteurMm));
        Vsb->setPageStep(std::max(1, static_cast<int>(hauteurMm)));
        Vsb->setSingleStep(5);
        CboMed->move(PctPere->width() - barre - CboMed->width() - enPixels(5), enPixels(5));
        ChkCiv->move(PctPere->width() - barre - CboMed->width() - enPixels(100), enPixels(15));
        dispose();
        laisseAfficher();
        if (p.Options.RegleVisible == 1)
            montreRegle(true);
        if (p.BasePharmacie.TypeBase != QStringLiteral("BIP")) {
            // Raised before the call, so an activation arriving during it finds the layout done.
            OrdoDejaActivee = 1;
            DemarrageVidal::InitPharmacieVidal(p);
        }
    }
    laisseAfficher();
    Vsb->show();
    remonte();
    // State 2 asks for the pharmacy on arrival. CmdPharma_Click puts the state back to 0 once the
    // doctor check passes, so the next activation does not open it again.
    if (p.DocumentCourant.EtatDocument == 2)
        CmdPharma_Click();
}

void FrmOrdo::Form_Deactivate()
{
    OrdoActive = 0;
}

void FrmOrdo::montreRegle(bool visible)
{
    if (visible) {
        PctRegle->show();
        dispose();
        DessineRegle(PctRegle->cible());
    } else {
        PctRegle->cible().Cls();
        PctRegle->hide();
    }
}

// The state is reset before the doctor is checked, so it becomes 0 even when the command stops
// there. It is set again after the clearing, whatever the calls between did to it.
void FrmOrdo::CmdNouvelle_Click()
{
    Programme& p = m_programme;
    p.DocumentCourant.EtatDocument = 0;
    if (!MedecinChoisi(p))
        return;
    // Undoes the lock that CmdCertif_Click puts on the civility box.
    ChkCiv->setEnabled(true);
    VideDocument(p);
    if (p.VideFenetreMedoc)
        p.VideFenetreMedoc();
    remonte();
    // True here and false in CmdPatient_Click, which changes the patient without clearing the
    // document.
    p.DocumentCourant.OuvrirPharmacie = true;
    p.DocumentCourant.EtatDocument = 0;
    choisitPatient(p);
}

void FrmOrdo::CmdPatient_Click()
{
    Programme& p = m_programme;
    if (!MedecinChoisi(p))
        return;
    p.DocumentCourant.OuvrirPharmacie = false;
    choisitPatient(p);
    RedessineApercu(p);
}

void FrmOrdo::CmdPharma_Click()
{
    Programme& p = m_programme;
    if (!MedecinChoisi(p))
        return;
    // CmdCertif_Click hides the mark; it comes back here if a memorised prescription is loaded.
    if (p.OrdoMemorisee.OrdoMemChargee)
        montreMemo(true);
    cible().Cls();
    p.DocumentCourant.EtatDocument = 0;
    if (p.AfficheFenetreMedoc)
        p.AfficheFenetreMedoc();
}

void FrmOrdo::CmdEnr_Click()
{
    OrdonnancesMemorisees::Enregistre(m_programme);
}

void FrmOrdo::CmdSupp_Click()
{
    // As if "Nouvelle" of the first tool bar were clicked.
    if (OrdonnancesMemorisees::Supprime(m_programme))
        CmdNouvelle_Click();
}

void FrmOrdo::CmdDate_Click()
{
    Programme& p = m_programme;
    if (!MedecinChoisi(p))
        return;
    if (DemandeDate(p))
        RedessineApercu(p);
}

// From state 0 the document becomes a certificate, state 1; a further click in state 1 asks
// whether to keep the patient. In another state, or without a doctor's folder, no question is put
// and the certificate window is opened directly.
void FrmOrdo::CmdCertif_Click()
{
    Programme& p = m_programme;
    // Read on entry, so ReprendCertificat gets the value as it stood before the question.
    const quint8 ald = p.EtatCertificat.CertificatALD;
    const auto pourPatientCourant = [&p] {
        return p.dialogues().message(QStringLiteral("Pour le patient en cours (") +
                                         p.PatientCourant.NomAffichePatient + QStringLiteral(") ?"),
                                     Dialogues::Icone::Question, Dialogues::Boutons::OuiNon) ==
               Dialogues::Reponse::Oui;
    };
    if (!p.Chemins.RepMedecin.isEmpty()) {
        ChkCiv->setEnabled(false);
        int& etat = p.DocumentCourant.EtatDocument;
        if (etat == 0) {
            etat = 1;
            // The question is put only when there is a name to show; an empty one goes straight to
            // the list. If the name is still empty afterwards, the command ends without opening
            // the certificate window.
            if (p.PatientCourant.NomAffichePatient.isEmpty() || !pourPatientCourant())
                choisitPatient(p);
            if (p.PatientCourant.NomAffichePatient.isEmpty())
                return;
        } else if (etat == 1) {
            const bool meme = pourPatientCourant();
            // Called for either answer, with meme telling which, and before the list is opened for
            // another patient.
            if (p.ReprendCertificat)
                p.ReprendCertificat(meme, ald);
            if (!meme)
                choisitPatient(p);
        }
    }
    montreMemo(false);
    cible().Cls();
    if (p.AfficheFenetreCertificat)
        p.AfficheFenetreCertificat();
}

void FrmOrdo::ChkCiv_Click()
{
    Programme& p = m_programme;
    p.DocumentCourant.AfficherCivilite = ChkCiv->isChecked();
    DessinePrescription(p);
    // The focus goes to the first bar's print button, and only when that bar is the one in use:
    // isVisibleTo is false for a button whose bar is hidden.
    BoutonQV* imprime = CmdImprime[0];
    if (imprime->isVisibleTo(this) && imprime->isEnabled() && imprime->focusPolicy() != Qt::NoFocus)
        imprime->setFocus();
}

void FrmOrdo::CmdAccueil_Click()
{
    m_programme.fenetre<FrmDepart>()->mnuAccueil_Click();
}

void FrmOrdo::mnuOptions_Click()
{
    setCursor(Qt::WaitCursor);
    if (m_programme.OuvreOptions)
        m_programme.OuvreOptions(m_programme.Chemins.RepMedecin.isEmpty() ? 1 : 2);
    unsetCursor();
}

void FrmOrdo::CmdImprime_Click(int index)
{
    m_commande->CmdImprime_Click(index);
}

// Made on first request and then kept: choisitImprimante and sortie work on the same object, so
// the printer chosen is the one the job goes to.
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
    // Tabs count from 1 and CmdAnnule from 0, hence the - 1. Both controls are set before the
    // options window opens.
    FrmOptions* options = m_programme.fenetre<FrmOptions>();
    options->CmdAnnule[FrmOptions::OngletImprimantes - 1]->hide();
    options->Chkimp->show();
    OuvreOptions(m_programme, FrmOptions::OngletImprimantes);
}

void FrmOrdo::minimiseOrdonnance()
{
    minimise();
}

void FrmOrdo::laisseAfficher()
{
    ::laisseAfficher();
}

// The hook looks the window up at each call instead of keeping a pointer, which could dangle once
// the window is destroyed.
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

// Scrolling down moves the page up: at 50, its top lies 50 mm above the top of PctPere, which
// clips it.
void FrmOrdo::Vsb_Change(int valeur)
{
    PctOrdo->move(PctOrdo->x(), -enPixels(valeur));
}

// Without the icon, the window is maximized instead of minimized. The minimized bit is cleared, so
// the state change that follows finds nothing to do in appliqueRegleMinimiser and the exchange
// stops.
void FrmOrdo::minimise()
{
    // The rule applied at once: asking the desktop first would bring its
    // answer once the window is hidden, or shown again.
    if (m_programme.Systeme->iconePresente())
        cacheReduite();
    else
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void FrmOrdo::appliqueRegleMinimiser()
{
    // Hidden only where the icon shown can bring it back: with the option
    // on and no notification area, nothing could.
    if (windowState() & Qt::WindowMinimized)
        minimise();
}

// Form_Activate scrolls back to the top, so it must not run at each change of focus. When another
// program takes over, activeWindow is null and nothing is marked: on return the page stays where
// the user left it.
void FrmOrdo::changeEvent(QEvent* e)
{
    Fenetre::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        appliqueRegleMinimiser();
    } else if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            if (m_activationDue) {
                // Lowered first, so an activation change during Form_Activate does not start it a
                // second time.
                m_activationDue = false;
                Form_Activate();
            }
        } else if (QApplication::activeWindow() != nullptr) {
            // Another window of the program (a modal one, the main window)
            // took over: coming back is an activation.
            m_activationDue = true;
            Form_Deactivate();
        }
    }
}

// Showing only marks the activation as due; changeEvent carries it out when the window becomes
// active.
void FrmOrdo::showEvent(QShowEvent* e)
{
    Fenetre::showEvent(e);
    m_activationDue = true;
}

bool FrmOrdo::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == PctOrdo && e->type() == QEvent::MouseButtonPress) {
        auto* souris = static_cast<QMouseEvent*>(e);
        if (souris->button() == Qt::RightButton)
            mnuInvisible->popup(souris->globalPosition().toPoint());
        // The press is not swallowed: PctOrdo still receives it, right clicks included.
        return false;
    }
    return Fenetre::eventFilter(objet, e);
}
