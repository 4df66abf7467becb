/*
 * Builds the certificate window by hand and answers its events. A text loaded from a template,
 * from the ALD model or from the hand-over file enters the box through setTexte and goes out to
 * files through texte(), which keep two kinds of line break apart. The shift, the ALD flag and the
 * last written template live in the programme's EtatCertificat, not in the window, so restaure can
 * fill a later window from them. Form_Load must run before the user acts: it fills the template
 * list and the ALD header and footer. Writing and cancelling both record the outcome in
 * EtatDocument, then hide and unload the window.
 */
#include "settings/FrmCertif.h"

#include "app/Programme.h"
#include "platform/Dossiers.h"
#include "platform/FichierLignes.h"
#include "platform/Icones.h"
#include "platform/PanneauDegrade.h"
#include "platform/Polices.h"
#include "platform/Texte.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/CouleursControle.h"
#include "platform/controles/HoteControles.h"
#include "render/ImprimeCertificat.h"
#include "render/ImprimePrescriptions.h"
#include "settings/ModelesCertificat.h"
#include "settings/OutilsEditeurs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>

namespace {

// The size is fixed and each control is placed by absolute coordinates within it, so changing
// either value means moving controls too.
constexpr int Largeur = 900;
constexpr int Hauteur = 600;
// Qt's text documents mark a break inside a paragraph with U+2028 and the end of a paragraph with
// U+2029. texte(), setTexte and CmdPP_Click translate between these and the files' LF and CR LF.
const QChar SautDansLigne(0x2028);
const QChar FinParagraphe(0x2029);
const QColor CouleurMacro(48, 126, 173);
const QColor CouleurFenetre(238, 241, 252);

// The position counts: it is the index of the label in Lblmacro and the argument of
// Lblmacro_Click. The first six are inserted as written; the last, index 6, stands for a run of
// blanks and is itself never inserted.
const QString Jetons[7] = {QStringLiteral("<N>"),   QStringLiteral("<DN>"), QStringLiteral("<DJ>"),
                           QStringLiteral("<AD>"),  QStringLiteral("<DR>"), QStringLiteral("<EL>"),
                           QStringLiteral("<NBsp>")};

QFont policeFenetre()
{
    return Polices::police(QStringLiteral("Arial"), 9);
}

// A label of the window, in its Arial 9.
QLabel* etiquette(QWidget* parent, const QString& nom, const QString& texte, const QRect& place)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setGeometry(place);
    l->setFont(policeFenetre());
    return l;
}

enum class Stocke { Actif, Inactif };

// A caption button as the window stores it. The buttons that the load
// disables at once were stored disabled, with the tan caption a disabled
// button shows: enabled, their caption turns black.
BoutonQV* bouton(QWidget* parent, const QString& nom, const QString& texte, const QRect& place,
                 Stocke etat = Stocke::Actif, bool gras = false)
{
    HoteControles hote;
    SacProprietes sac = BoutonQV::reglagesLegende(texte, policeFenetre(), gras);
    // Both settings go into the bag before creeBouton receives it, so they are part of what the
    // button is created from.
    if (etat == Stocke::Inactif) {
        sac.ajoute(QStringLiteral("Enabled"), ValeurControle::Faux);
        sac.ajoute(QStringLiteral("ForeColor"), CouleurControle::rgb(210, 160, 110));
    }
    BoutonQV* b = hote.creeBouton(parent, nom, &sac);
    b->setGeometry(place);
    return b;
}

// A square help button showing its picture.
BoutonQV* aide(QWidget* parent, const QString& nom, const QIcon& image, const QRect& place)
{
    HoteControles hote;
    const SacProprietes sac = BoutonQV::reglagesImage(image.pixmap(16, 16), QString(), policeFenetre());
    BoutonQV* b = hote.creeBouton(parent, nom, &sac);
    b->setGeometry(place);
    return b;
}

// Changes only the text role of the label's own palette; its other colours stay as they were.
void colore(QLabel* l, const QColor& c)
{
    QPalette pl = l->palette();
    pl.setColor(QPalette::WindowText, c);
    l->setPalette(pl);
}

} // namespace

// Creates the controls first and connects them last, because a handler may touch controls other
// than its own: TxtCert_Change, for one, uses CmdEnr and CmdEcrire. Nothing is read from disk
// here; that waits for Form_Load.
FrmCertif::FrmCertif(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmCertif"));
    // The title bar bears no text.
    setWindowTitle(QStringLiteral(" "));
    // CustomizeWindowHint drops the default decorations, so only those named here remain: a title
    // bar and its close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Largeur, Hauteur);
    setPlacement(Placement::CentreEcran);

    Fond = new PanneauDegrade(this);
    Fond->setObjectName(QStringLiteral("Fond"));
    Fond->setGeometry(rect());
    Fond->setVertical(true);
    Fond->setCouleurs(Qt::white, QColor(222, 235, 250));
    // The controls are children of the background panel. It fills the window from its top left
    // corner, so their coordinates are also those of the window.
    QWidget* w = Fond;

    // The left column: macros and template commands.
    LblMacro = etiquette(w, QStringLiteral("LblMacro"), QStringLiteral("MACRO"), {20, 12, 60, 18});
    LblMacro->setFont(Polices::police(QStringLiteral("Arial"), 9, true));
    Bouton_QV_XP1 = aide(w, QStringLiteral("Bouton_QV_XP1"), Icones::question(), {90, 10, 22, 22});
    // One label every 24 pixels: index 0 lies at y = 40 and index 6 at 40 + 24 * 6 = 184, the
    // height of the option buttons below, which set the number of blanks for that last macro.
    for (int i = 0; i < 7; ++i) {
        Lblmacro[i] =
            etiquette(w, QStringLiteral("Lblmacro(%1)").arg(i), Jetons[i], {24, 40 + 24 * i, 60, 18});
        colore(Lblmacro[i], CouleurMacro);
        Lblmacro[i]->setToolTip(QStringLiteral(" Un click pour mettre la macro dans le texte. "));
        Lblmacro[i]->setCursor(Qt::PointingHandCursor);
        // A QLabel has no click signal: hovering, pressing and clicking are all recognised in
        // eventFilter.
        Lblmacro[i]->installEventFilter(this);
    }
    const QString libelles[4] = {QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"),
                                 QStringLiteral("100")};
    for (int i = 0; i < 4; ++i) {
        Optsp[i] = new QRadioButton(libelles[i], w);
        Optsp[i]->setObjectName(QStringLiteral("Optsp(%1)").arg(i));
        Optsp[i]->setGeometry(90 + 48 * i, 184, 46, 18);
        // Gives the focus back to the text, as Lblmacro_Click inserts there only when no other
        // control holds it. The lambda reads TxtCert at the time of the click, so it does not
        // matter that the box is created further down.
        connect(Optsp[i], &QRadioButton::clicked, this, [this] { TxtCert->setFocus(); });
    }
    // Matches the starting value of 50 blanks in Lblmacro_Click. setChecked emits no clicked
    // signal, so the lambda above does not run while TxtCert is still null.
    Optsp[1]->setChecked(true);

    CmdNouveau =
        bouton(w, QStringLiteral("CmdNouveau"), QStringLiteral("Nouveau modèle"), {20, 216, 250, 26});
    CmdEnr = bouton(w, QStringLiteral("CmdEnr"), QStringLiteral("Enregistrer modèle"), {20, 246, 250, 26});
    LstCertif = new QListWidget(w);
    LstCertif->setObjectName(QStringLiteral("LstCertif"));
    LstCertif->setGeometry(20, 278, 250, 160);
    // The rows follow the sorted names, so a template's row can change when the list is filled
    // again.
    LstCertif->setSortingEnabled(true);
    CmdSupp = bouton(w, QStringLiteral("CmdSupp"), QStringLiteral("Supprimer modèle"), {20, 444, 220, 26});
    Image1 = etiquette(w, QStringLiteral("Image1"), QString(), {248, 449, 16, 16});
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    CmdAnn = bouton(w, QStringLiteral("CmdAnn"), QStringLiteral("Annuler"), {20, 478, 120, 30});
    CmdEcrire = bouton(w, QStringLiteral("CmdEcrire"), QStringLiteral("Ecrire"), {150, 478, 120, 30},
                       Stocke::Inactif, true);
    LblF = etiquette(w, QStringLiteral("LblF"), QString(), {20, 516, 250, 18});
    CmdPolice =
        bouton(w, QStringLiteral("CmdPolice"), QStringLiteral("Police pour l'écriture"), {20, 538, 250, 26});

    // The text and the commands under it.
    LblNote = etiquette(w, QStringLiteral("LblNote"),
                        QStringLiteral("Le coin supérieur gauche correspond aux marges haute et gauche des "
                                       "prescriptions"),
                        {290, 12, 560, 18});
    cmdInfo = aide(w, QStringLiteral("cmdInfo"), Icones::information(), {858, 10, 22, 22});
    TxtCert = new QPlainTextEdit(w);
    TxtCert->setObjectName(QStringLiteral("TxtCert"));
    TxtCert->setGeometry(290, 36, 590, 448);
    TxtCert->setFont(Polices::police(QStringLiteral("Arial"), 9));
    // Long lines scroll instead of wrapping, so the breaks seen on screen are those that texte()
    // writes out.
    TxtCert->setLineWrapMode(QPlainTextEdit::NoWrap);
    {
        QPalette pl = TxtCert->palette();
        pl.setColor(QPalette::Base, Qt::white);
        TxtCert->setPalette(pl);
    }
    LblDecaler =
        etiquette(w, QStringLiteral("LblDecaler"), QStringLiteral("Décaler le texte "), {290, 494, 100, 22});
    CmdDecD = bouton(w, QStringLiteral("CmdDecD"), QStringLiteral(">"), {392, 492, 30, 26}, Stocke::Inactif);
    CmdDecG = bouton(w, QStringLiteral("CmdDecG"), QStringLiteral("<"), {426, 492, 30, 26}, Stocke::Inactif);
    CmdAnnule = bouton(w, QStringLiteral("CmdAnnule"), QStringLiteral("Annuler décalage"),
                       {462, 492, 130, 26}, Stocke::Inactif);
    CmdPP = bouton(w, QStringLiteral("CmdPP"), QStringLiteral("Copier sélection"), {600, 492, 130, 26});
    ChkALD = new QCheckBox(QStringLiteral("ALD"), w);
    ChkALD->setObjectName(QStringLiteral("ChkALD"));
    ChkALD->setGeometry(740, 494, 52, 22);
    LblFleche = etiquette(w, QStringLiteral("LblFleche"), QStringLiteral("==>"), {796, 496, 30, 18});
    colore(LblFleche, Qt::red);
    CmdAide = aide(w, QStringLiteral("CmdAide"), Icones::question(), {830, 494, 22, 22});
    ChkP = new QCheckBox(QStringLiteral("Ecrire l'identité du patient dansle document"), w);
    ChkP->setObjectName(QStringLiteral("ChkP"));
    ChkP->setGeometry(290, 530, 300, 22);
    // Without this the box would not paint its Window colour, which ChkP_Click changes to show
    // that the identity will be written.
    ChkP->setAutoFillBackground(true);
    LblRemarque = etiquette(w, QStringLiteral("LblRemarque"),
                            QStringLiteral("(Utile pour prescriptions d'examens complémentaires)"),
                            {596, 532, 290, 18});

    mnuInvisible = new QMenu(this);
    mnuInvisible->setObjectName(QStringLiteral("mnuInvisible"));
    mnuEnr = mnuInvisible->addAction(QStringLiteral("Enregistrer"));
    mnuEnrSous = mnuInvisible->addAction(QStringLiteral("Enregister sous ..."));

    // The panel's mouse moves tell eventFilter that the pointer has left the macro labels for the
    // background.
    Fond->installEventFilter(this);

    connect(TxtCert, &QPlainTextEdit::textChanged, this, &FrmCertif::TxtCert_Change);
    connect(LstCertif, &QListWidget::itemClicked, this, &FrmCertif::LstCertif_Click);
    // A double click begins with a plain click, so LstCertif_Click has already loaded the template
    // when this writes it.
    connect(LstCertif, &QListWidget::itemDoubleClicked, this, &FrmCertif::CmdEcrire_Click);
    // The clicked signal comes from the user only, not from setChecked. With toggled, ticking the
    // box for a loaded ALD template would run ChkALD_Click.
    connect(ChkALD, &QCheckBox::clicked, this, &FrmCertif::ChkALD_Click);
    connect(ChkP, &QCheckBox::clicked, this, &FrmCertif::ChkP_Click);
    connect(CmdNouveau, &BoutonQV::Click, this, &FrmCertif::CmdNouveau_Click);
    connect(CmdEnr, &BoutonQV::Click, this, &FrmCertif::CmdEnr_Click);
    connect(mnuEnr, &QAction::triggered, this, &FrmCertif::mnuEnr_Click);
    connect(mnuEnrSous, &QAction::triggered, this, &FrmCertif::mnuEnrSous_Click);
    connect(CmdSupp, &BoutonQV::Click, this, &FrmCertif::CmdSupp_Click);
    connect(CmdPolice, &BoutonQV::Click, this, &FrmCertif::CmdPolice_Click);
    connect(CmdDecD, &BoutonQV::Click, this, &FrmCertif::CmdDecD_Click);
    connect(CmdDecG, &BoutonQV::Click, this, &FrmCertif::CmdDecG_Click);
    connect(CmdAnnule, &BoutonQV::Click, this, &FrmCertif::CmdAnnule_Click);
    connect(CmdPP, &BoutonQV::Click, this, &FrmCertif::CmdPP_Click);
    connect(CmdEcrire, &BoutonQV::Click, this, &FrmCertif::CmdEcrire_Click);
    connect(CmdAnn, &BoutonQV::Click, this, &FrmCertif::CmdAnn_Click);
    connect(cmdInfo, &BoutonQV::Click, this, &FrmCertif::cmdInfo_Click);
    connect(Bouton_QV_XP1, &BoutonQV::Click, this, &FrmCertif::Bouton_QV_XP1_Click);
    connect(CmdAide, &BoutonQV::Click, this, &FrmCertif::CmdAide_Click);
    // Escape leaves as "Annuler" does.
    setBoutonAnnulation(CmdAnn);
}

QString FrmCertif::dossierModeles() const
{
    return Dossiers::joint(m_programme.Chemins.RepBase, Noms::Certificats);
}

QString FrmCertif::fichierRemise() const
{
    return FichierCertificat(m_programme.Chemins);
}

// Reads the raw text because toPlainText turns both kinds of break into the same LF and would lose
// the difference. With "a", a line break, "b", a paragraph end and "c", the result is "a\nb\r\nc".
QString FrmCertif::texte() const
{
    QString t = TxtCert->document()->toRawText();
    QString sortie;
    // Room for about 5 % more characters, since each paragraph end grows from one character to
    // two.
    sortie.reserve(t.size() + t.size() / 20);
    for (QChar c : t) {
        if (c == FinParagraphe)
            sortie += QStringLiteral("\r\n");
        else if (c == SautDansLigne)
            sortie += QLatin1Char('\n');
        else
            sortie += c;
    }
    return sortie;
}

// The reverse of texte(): "a\nb\r\nc" becomes "a", U+2028, "b", LF, "c", and setPlainText starts a
// new paragraph at the LF. Replacing the content also raises textChanged, so TxtCert_Change
// updates the buttons, and it empties the undo history.
void FrmCertif::setTexte(const QString& texte)
{
    QString t;
    t.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == QLatin1Char('\r')) {
            // A lone CR ends its line as a CR LF does.
            t += QLatin1Char('\n');
            if (i + 1 < texte.size() && texte[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            t += SautDansLigne;
        } else {
            t += c;
        }
    }
    TxtCert->setPlainText(t);
}

// Also called by mnuEnrSous_Click to read the list again, so it has to stand being run on a window
// in use: it leaves the text box alone but drops the selection and greys the commands.
void FrmCertif::Form_Load()
{
    EtatCertificat& e = m_programme.EtatCertificat;
    // The identity choice outlives the window in EtatCertificat. setChecked emits no clicked
    // signal, hence the direct call, which sets the box's colour. The test on isChecked skips this
    // when the window is loaded again with the box already ticked.
    if (e.IdentiteCertificat == 1 && !ChkP->isChecked()) {
        ChkP->setChecked(true);
        ChkP_Click();
    }
    CmdAnnule->setEnabled(false);
    CmdEcrire->setEnabled(false);
    CmdDecG->setEnabled(false);
    CmdDecD->setEnabled(false);
    LstCertif->clear();
    LstCertif->addItems(ModelesCertificat::liste(dossierModeles()));
    CmdEnr->setEnabled(false);
    // Kept for ChkALD_Click, which builds the ALD text from these two parts.
    e.EnteteALD = ModelesCertificat::enteteALD();
    e.PiedALD = ModelesCertificat::piedALD();
    LblF->setText(ModelesCertificat::descriptionPolice(m_programme.PoliceCertificat));
}

bool FrmCertif::Form_QueryUnload(RegistreFenetres::Origine origine)
{
    // Only the close box is handled here, with the same two effects as CmdAnn_Click. For another
    // origin the state is left alone, so the 1 set by CmdEcrire_Click is not turned into a 2.
    if (origine == RegistreFenetres::Origine::CaseFermeture)
        m_programme.DocumentCourant.EtatDocument = 2;
    if (origine == RegistreFenetres::Origine::CaseFermeture && m_programme.ActiveCiviliteOrdo)
        m_programme.ActiveCiviliteOrdo(true);
    return true;
}

// CmdEcrire_Click and restaure leave ALDParCode at 1. Back at 0, the user's next click on the ALD
// box takes effect instead of being ignored as a change made by code.
void FrmCertif::Form_Activate()
{
    m_programme.EtatCertificat.ALDParCode = 0;
}

void FrmCertif::changeEvent(QEvent* e)
{
    // The event comes when the window gains activation and also when it loses it; the second test
    // keeps only the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    Fenetre::changeEvent(e);
}

bool FrmCertif::eventFilter(QObject* objet, QEvent* e)
{
    // For an object that is not a macro label, find returns the end of the array and the
    // difference is 7, so the test below doubles as "is it a label".
    const int i = int(std::find(Lblmacro.begin(), Lblmacro.end(), objet) - Lblmacro.begin());
    if (i < 7) {
        switch (e->type()) {
        case QEvent::MouseMove:
        case QEvent::Enter:
            // Going through all seven labels keeps at most one of them bold, even when the pointer
            // jumps straight from one to another.
            for (int j = 0; j < 7; ++j) {
                QFont f = Lblmacro[j]->font();
                f.setBold(j == i);
                Lblmacro[j]->setFont(f);
            }
            break;
        case QEvent::MouseButtonPress:
            for (int j = 0; j < 7; ++j)
                colore(Lblmacro[j], j == i ? QColor(255, 0, 0) : CouleurMacro);
            break;
        case QEvent::MouseButtonRelease:
            // Qt sends the release to the label that was pressed, so i is still the one turned
            // red. The colours are put back before the click is handled.
            for (QLabel* l : Lblmacro)
                colore(l, CouleurMacro);
            Lblmacro_Click(i);
            break;
        default:
            break;
        }
    } else if (objet == Fond && e->type() == QEvent::MouseMove) {
        for (QLabel* l : Lblmacro) {
            QFont f = l->font();
            f.setBold(false);
            l->setFont(f);
        }
    } else if (objet == Image1 && e->type() == QEvent::MouseButtonRelease) {
        Image1_Click();
    }
    // The filter only watches: the event goes on to the base class whatever was done above.
    return Fenetre::eventFilter(objet, e);
}

void FrmCertif::information(const QString& texte)
{
    m_programme.dialogues().message(texte, Dialogues::Icone::Information);
}

// The current item and the selected one can differ: clearSelection leaves a current row with
// nothing selected, as after a deletion. Both are tested so that such a row does not count as a
// choice.
QString FrmCertif::modeleChoisi() const
{
    const QListWidgetItem* item = LstCertif->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void FrmCertif::activeEcrire()
{
    // Enabled, a button takes back the caption colour last assigned to it:
    // none was, it would be black.
    CmdEcrire->setEnabled(true);
    CmdEcrire->setForeColor(CouleurControle::rgb(192, 0, 0));
}

// Runs for typing and also when setTexte or clear changes the content, so loading a template
// enables "Enregistrer modèle" as well. A text made only of blanks is not empty and can be
// written.
void FrmCertif::TxtCert_Change()
{
    CmdEnr->setEnabled(true);
    if (TxtCert->document()->isEmpty())
        CmdEcrire->setEnabled(false);
    else
        activeEcrire();
}

// Replaces the text and also the shift and ALD flag in EtatCertificat with those stored for the
// template; restaure has to save these two around the call. With nothing selected it does nothing.
void FrmCertif::chargeModele()
{
    const QString nom = modeleChoisi();
    if (nom.isEmpty())
        return;
    EtatCertificat& e = m_programme.EtatCertificat;
    const std::optional<QString> t = ModelesCertificat::litTexte(dossierModeles(), nom);
    if (!t) {
        // Deleted meanwhile, from another workstation perhaps.
        m_programme.dialogues().message(
            QStringLiteral("Le modèle \"%1\" n'existe plus : la liste des modèles est relue.").arg(nom),
            Dialogues::Icone::Exclamation);
        // Only the list is read again; the text box and the shared state keep what they had.
        LstCertif->clear();
        LstCertif->addItems(ModelesCertificat::liste(dossierModeles()));
        return;
    }
    setTexte(*t);
    const ModelesCertificat::Reglage r = ModelesCertificat::litReglage(dossierModeles(), nom);
    e.DecalageCertificat = r.DecalageCertificat;
    e.CertificatALD = r.CertificatALD;
    // An ALD text cannot be shifted, so both shift buttons follow the flag just read.
    CmdDecD->setEnabled(e.CertificatALD == 0);
    CmdDecG->setEnabled(e.CertificatALD == 0);
    // While the flag is 1, ChkALD_Click leaves the text alone. This protects the template just
    // loaded, which that handler would otherwise replace with the blank ALD text or clear.
    e.ALDParCode = 1;
    ChkALD->setChecked(e.CertificatALD == 1);
    e.ALDParCode = 0;
}

void FrmCertif::LstCertif_Click()
{
    chargeModele();
}

// Expects an index from 0 to 6. The number of blanks comes from the checked option: the third, i =
// 2, gives 25 * 3 = 75. Only index 6 uses it; the others insert their token and one space, which
// keeps two macros in a row apart.
void FrmCertif::Lblmacro_Click(int index)
{
    int blancs = 50;
    for (int i = 0; i < 4; ++i)
        if (Optsp[i]->isChecked())
            blancs = 25 * (i + 1);
    const QString insere = index < 6 ? Jetons[index] + QLatin1Char(' ') : QString(blancs, QLatin1Char(' '));
    // The clipboard receives the macro even when the text box does not, so the user can still
    // paste it by hand, as cmdInfo_Click explains.
    QClipboard* presse = QApplication::clipboard();
    presse->clear();
    presse->setText(insere);
    // The labels take no focus: the text box keeps it while the doctor writes.
    if (focusWidget() == TxtCert || !focusWidget())
        TxtCert->insertPlainText(insere);
}

void FrmCertif::Image1_Click()
{
    information(
        QStringLiteral("Formatage du texte possible, comme pour la rédaction des posologies (*,$,£)"));
}

// Takes the focus off the check box just clicked. "Ecrire" is disabled while the text is empty and
// could not take the focus, hence the second choice.
void FrmCertif::focusApresCase()
{
    if (CmdEcrire->isEnabled())
        CmdEcrire->setFocus();
    else
        CmdNouveau->setFocus();
}

// A user's click replaces the text in both directions: ticking loads the two-zone ALD text,
// unticking empties the box. When ALDParCode is 1 nothing but the focus changes.
void FrmCertif::ChkALD_Click()
{
    EtatCertificat& e = m_programme.EtatCertificat;
    if (e.ALDParCode != 1) {
        if (ChkALD->isChecked()) {
            setTexte(ModelesCertificat::texteALD(e.EnteteALD, e.PiedALD));
            e.CertificatALD = 1;
        } else {
            TxtCert->clear();
            e.CertificatALD = 0;
        }
        // The new text has not been shifted, so the count restarts at zero.
        e.DecalageCertificat = 0;
        CmdDecD->setEnabled(!ChkALD->isChecked());
        CmdDecG->setEnabled(!ChkALD->isChecked());
    }
    // Comes after the text change, which has already enabled or disabled "Ecrire" through
    // TxtCert_Change.
    focusApresCase();
    e.ALDParCode = 0;
}

// Records the choice as 0 or 1 in the shared state, from which Form_Load ticks the box again, and
// shows it by the background colour.
void FrmCertif::ChkP_Click()
{
    const bool coche = ChkP->isChecked();
    m_programme.EtatCertificat.IdentiteCertificat = coche ? 1 : 0;
    QPalette pl = ChkP->palette();
    pl.setColor(QPalette::Window, coche ? QColor(255, 128, 128) : CouleurFenetre);
    ChkP->setPalette(pl);
    focusApresCase();
}

void FrmCertif::CmdNouveau_Click()
{
    // With no template selected, modeleChoisi returns an empty name and the next save asks for a
    // file name instead of offering to overwrite.
    LstCertif->clearSelection();
    LstCertif->setCurrentItem(nullptr);
    TxtCert->clear();
    TxtCert->setFocus();
    // Set explicitly because clearing a box that was already empty need not raise textChanged.
    CmdEnr->setEnabled(true);
    CmdEcrire->setEnabled(false);
    m_programme.EtatCertificat.DecalageCertificat = 0;
    information(QStringLiteral("Ecrivez le texte dans la zone de texte située à droite."));
}

// Without a selected template there is nothing to overwrite, so it goes straight to "save as".
// Otherwise the menu opens just under the button; popup returns at once and the chosen action does
// the saving.
void FrmCertif::CmdEnr_Click()
{
    if (modeleChoisi().isEmpty())
        mnuEnrSous_Click();
    else
        mnuInvisible->popup(CmdEnr->mapToGlobal(QPoint(0, CmdEnr->height())));
}

// The shift and the ALD flag are stored with the text, and chargeModele restores all three
// together.
bool FrmCertif::enregistreModele(const QString& nom)
{
    const EtatCertificat& e = m_programme.EtatCertificat;
    QString erreur;
    if (!ModelesCertificat::enregistre(dossierModeles(), nom, texte(),
                                       {e.DecalageCertificat, e.CertificatALD}, &erreur)) {
        m_programme.dialogues().message(erreur, Dialogues::Icone::Exclamation);
        return false;
    }
    return true;
}

void FrmCertif::mnuEnr_Click()
{
    const QString nom = modeleChoisi();
    if (nom.isEmpty() || !enregistreModele(nom))
        return;
    // Reached only after a successful save; after a failure the button stays enabled for another
    // try.
    CmdEnr->setEnabled(false);
}

void FrmCertif::mnuEnrSous_Click()
{
    const QString reponse =
        m_programme.dialogues().enregistreFichier(QStringLiteral("Enregistrez votre modèle de certificat."),
                                                  dossierModeles(), QStringLiteral("*.txt (*.txt)"));
    if (reponse.isEmpty())
        return;
    // Only the file name counts: the templates stay in their folder.
    QString nom = QFileInfo(reponse).fileName();
    // The templates go by their name without extension: "Repos.txt" is saved as "Repos", and a
    // name typed without extension is kept as it is.
    if (nom.endsWith(QLatin1String(".txt")))
        nom.chop(4);
    if (!enregistreModele(nom))
        return;
    // Reads the folder again so that the new template appears in its sorted place.
    Form_Load();
}

void FrmCertif::CmdSupp_Click()
{
    const QString nom = modeleChoisi();
    if (nom.isEmpty()) {
        information(QStringLiteral("Sélectionnez le modèle de certificat à supprimer."));
        return;
    }
    if (m_programme.dialogues().message(QStringLiteral("Supprimer ") + nom + QStringLiteral(".txt ?"),
                                        Dialogues::Icone::Question, Dialogues::Boutons::OuiNon,
                                        Dialogues::Reponse::Non) != Dialogues::Reponse::Oui)
        return;
    QString erreur;
    if (!ModelesCertificat::supprime(dossierModeles(), nom, &erreur)) {
        m_programme.dialogues().message(erreur, Dialogues::Icone::Exclamation);
        return;
    }
    // takeItem hands the item over to the caller, who must delete it. The row goes only once the
    // file is deleted, so a failure leaves the list as it was.
    delete LstCertif->takeItem(LstCertif->currentRow());
    // Qt makes a neighbouring row current after a removal. Without this, that neighbour could pass
    // for the chosen template and be the target of the next delete or save.
    LstCertif->clearSelection();
    TxtCert->clear();
}

void FrmCertif::CmdPolice_Click()
{
    // The font belongs to the doctor's database: nothing to choose it for.
    if (!OutilsEditeurs::exigeMedecin(m_programme))
        return;
    const StylePolice& depart = m_programme.PoliceCertificat;
    // A stored size of zero or less means none was set, and the dialogue then opens at 9 points.
    Dialogues::Police police{depart.NomPolice, depart.TaillePolice > 0 ? depart.TaillePolice : 9.0,
                             depart.GrasPolice != 0, depart.ItaliquePolice != 0, depart.SoulignePolice != 0};
    if (!m_programme.dialogues().choisitPolice(police, true))
        return;
    const StylePolice choisie{police.nom, static_cast<float>(police.taille), static_cast<quint8>(police.gras ? 1 : 0),
                              static_cast<quint8>(police.italique ? 1 : 0),
                              static_cast<quint8>(police.souligne ? 1 : 0)};
    QString erreur;
    // If the database is closed the save is not attempted and erreur stays empty, so the message
    // carries no detail line.
    if (!m_programme.BaseOrdo.estOuverte() ||
        !ModelesCertificat::enregistrePolice(m_programme.BaseOrdo, choisie, &erreur)) {
        m_programme.dialogues().message(
            QStringLiteral("La police du certificat n'a pas pu être enregistrée.") +
                (erreur.isEmpty() ? QString() : QStringLiteral("\n") + erreur),
            Dialogues::Icone::Exclamation);
        return;
    }
    // The font in memory changes only after the database has accepted it, so the two do not part.
    m_programme.PoliceCertificat = choisie;
    LblF->setText(ModelesCertificat::descriptionPolice(choisie));
}

// The scratch file is the hand-over file itself, holding the text as it stood before the shift.
// Each step runs only if the one before succeeded, and erreur comes from the step that failed; an
// empty path gives none.
bool FrmCertif::ecritBrouillon()
{
    QString erreur;
    const QString fichier = fichierRemise();
    if (!fichier.isEmpty() && Dossiers::creeDossier(QFileInfo(fichier).path(), &erreur) &&
        EcritLignes().texte(texte()).enregistre(fichier, &erreur))
        return true;
    m_programme.dialogues().message(
        QStringLiteral("Le fichier %1 n'a pas pu être écrit.").arg(QDir::toNativeSeparators(fichier)) +
            (erreur.isEmpty() ? QString() : QStringLiteral("\n") + erreur),
        Dialogues::Icone::Exclamation);
    return false;
}

// The text and its count move together: each click adds 2, so three clicks give 6, and
// enregistreModele saves that figure with the text. When the scratch file cannot be written,
// neither changes.
void FrmCertif::CmdDecD_Click()
{
    CmdAnnule->setEnabled(true);
    CmdDecG->setEnabled(true);
    if (!ecritBrouillon())
        return;
    m_programme.EtatCertificat.DecalageCertificat += 2;
    setTexte(ModelesCertificat::decaleDroite(texte()));
}

void FrmCertif::CmdDecG_Click()
{
    CmdAnnule->setEnabled(true);
    if (!ecritBrouillon())
        return;
    const std::optional<QString> decale = ModelesCertificat::decaleGauche(texte());
    // No value means the text cannot go further left: the button is greyed and the count keeps its
    // value, since nothing moved.
    if (!decale) {
        CmdDecG->setEnabled(false);
        return;
    }
    m_programme.EtatCertificat.DecalageCertificat -= 2;
    setTexte(*decale);
}

// Goes back by loading the selected template again, not by shifting left, so the text, the count
// and the ALD flag all return to their stored values.
void FrmCertif::CmdAnnule_Click()
{
    CmdAnnule->setEnabled(false);
    CmdDecG->setEnabled(true);
    chargeModele();
}

void FrmCertif::CmdPP_Click()
{
    // A cursor's selected text carries the same two separators as the raw document and needs the
    // same translation as in texte().
    const QString choisi = TxtCert->textCursor()
                               .selectedText()
                               .replace(FinParagraphe, QStringLiteral("\r\n"))
                               .replace(SautDansLigne, QLatin1Char('\n'));
    QClipboard* presse = QApplication::clipboard();
    presse->clear();
    presse->setText(choisi);
    if (!choisi.isEmpty())
        information(QStringLiteral("Sélection copiée dans Presse-pappiers !"));
    else
        m_programme.dialogues().message(QStringLiteral("Pas de texte sélectionné !"),
                                        Dialogues::Icone::Exclamation);
}

// The checks and the file come first, and each failure returns with the window open and
// EtatCertificat unchanged. Only once the file is written are the states set, the page drawn and
// the window unloaded.
void FrmCertif::CmdEcrire_Click()
{
    // An empty doctor's folder means that no doctor is chosen; templates can still be edited and
    // saved.
    if (m_programme.Chemins.RepMedecin.isEmpty()) {
        information(QStringLiteral("Choisissez d'abord un médecin utilisateur.\nVous ne pouvez actuellement "
                                   "qu'enregistrer des modèles de certificats.\n\n'Annuler' pour sortir du "
                                   "module certificats."));
        return;
    }
    if (!Texte::estEntierementWindows1252(texte())) {
        // The page reads the hand-over file in the Western code page: such a
        // character would print as "?".
        m_programme.dialogues().message(
            QStringLiteral("Le texte contient des caractères qui ne peuvent pas être imprimés (hors de "
                           "l'alphabet occidental) : remplacez-les avant d'écrire le certificat."),
            Dialogues::Icone::Exclamation);
        return;
    }
    QString erreur;
    const QString fichier = fichierRemise();
    if (fichier.isEmpty() || !Dossiers::creeDossier(QFileInfo(fichier).path(), &erreur) ||
        !EcritLignes().texte(ModelesCertificat::texteRemis(texte())).enregistre(fichier, &erreur)) {
        m_programme.dialogues().message(QStringLiteral("Le certificat n'a pas pu être écrit.") +
                                            (erreur.isEmpty() ? QString() : QStringLiteral("\n") + erreur),
                                        Dialogues::Icone::Exclamation);
        return;
    }
    EtatCertificat& e = m_programme.EtatCertificat;
    // With no template selected the index is -1 and the name below is empty. restaure finds the
    // template by that name, not by this row.
    e.IndexModele =
        LstCertif->currentItem() && LstCertif->currentItem()->isSelected() ? LstCertif->currentRow() : -1;
    e.NomModele = modeleChoisi();
    // 1 marks the document as written; cancelling sets 2.
    m_programme.DocumentCourant.EtatDocument = 1;
    e.ALDParCode = 1;
    // The states are settled before the drawing functions below receive the programme. An ALD text
    // is not shifted, so its count is forced to zero.
    if (e.CertificatALD == 1)
        e.DecalageCertificat = 0;
    // Without a prescription page the certificate is not drawn, but its file is already written.
    // With one, the page is cleared first so that nothing of the former drawing remains under the
    // new one.
    if (PageOrdonnance* page = m_programme.PageOrdo()) {
        page->cible().Cls();
        ImprimeCertificat(m_programme, page->cible());
        ImprimePrescriptions(m_programme, page->cible());
    }
    hide();
    // Nothing comes after this call, so no member is used once the registry has unloaded the
    // window.
    m_programme.registre().decharge(this);
}

// Escape arrives here too, through setBoutonAnnulation. ActiveCiviliteOrdo may be unset, hence the
// test before the call.
void FrmCertif::CmdAnn_Click()
{
    m_programme.DocumentCourant.EtatDocument = 2;
    if (m_programme.ActiveCiviliteOrdo)
        m_programme.ActiveCiviliteOrdo(true);
    hide();
    m_programme.registre().decharge(this);
}

// Needs the list filled by Form_Load. The order matters: the template is loaded first, then its
// shift and ALD flag are replaced by the saved ones, and last its text by that of the hand-over
// file.
void FrmCertif::restaure()
{
    EtatCertificat& e = m_programme.EtatCertificat;
    // By name: another workstation may have added templates since.
    const QList<QListWidgetItem*> trouves = LstCertif->findItems(e.NomModele, Qt::MatchExactly);
    if (!e.NomModele.isEmpty() && !trouves.isEmpty()) {
        LstCertif->setCurrentItem(trouves.first());
        trouves.first()->setSelected(true);
        // The written certificate's shift and ALD flag, not the template's:
        // the text brought back was written with them.
        const float decalage = e.DecalageCertificat;
        const quint8 ald = e.CertificatALD;
        chargeModele();
        e.DecalageCertificat = decalage;
        e.CertificatALD = ald;
    }
    // Marks the tick as made by code. The flag stays at 1 until the window is activated or the box
    // is clicked.
    e.ALDParCode = 1;
    ChkALD->setChecked(e.CertificatALD == 1);
    // The written text may differ from its template, so it takes precedence. If the file cannot be
    // read, the text loaded above stays.
    if (const std::optional<QString> t = FichierLignes::litTout(fichierRemise()))
        setTexte(*t);
    activeEcrire();
}

// Describes what Lblmacro_Click does: the second and third ways work because each click on a macro
// also fills the clipboard.
void FrmCertif::cmdInfo_Click()
{
    information(
        QStringLiteral("Un click sur le libellé d'une macro vient l'inscrire dans la zone de texte, à "
                       "l'endroit où est placé le curseur ... "));
    information(QStringLiteral("Si deux macros se suivent, toujours laisser un espace entre elles (ce qui se "
                               "fait par défaut)."));
    information(QStringLiteral(
        "Pour insérer une macro si la procédure ne fonctionne pas, il existe 3 solutions :\n\n1- Taper le "
        "texte "
        "de la macro à la main,\n2- Cliquer sur le libellé voulu, et ensuite sur Ctrl + v du clavier,\n3- "
        "Cliquer sur le libellé voulu, et ensuite click droit dans la zone de texte, et choisir \"COLLER "
        ".\"\n\n"
        "Dans les 2 derniers cas, le texte de la macro s'inscrira à la position du curseur."));
}

// The legend of Jetons, written out by hand: a macro added or changed there has to be changed here
// as well.
void FrmCertif::Bouton_QV_XP1_Click()
{
    information(
        QStringLiteral("1- <N> = nom patient\n2- <DN> = sa date de naissance\n3- <AD> = son adresse\n4- "
                       "<DJ> = date du jour\n5- <DR> = nom du médecin\n6- <EL> =\"(signature "
                       "électronique)\"\n\n7- <NBsp> : déplace le curseur d'un nombre d'espaces défini "
                       "par les boutons d'option."));
}

// The advice to choose ALD first follows from ChkALD_Click, which replaces or empties the text at
// each click of the user.
void FrmCertif::CmdAide_Click()
{
    information(
        QStringLiteral("Le choix de faire ou non une prescription en ALD doit être fait en PREMIER.\n\nEn "
                       "effet, toute action sur la case à cocher effacera le texte précédemment inscit."));
    information(
        QStringLiteral("Si vous désirez inscrire en ALD une prescription enregistrée : \n\n1 - click sur la "
                       "prescription choisie, puis copier le texte (ctll + C)\n2 - click sur la case à "
                       "cocher ALD\n3 - puis coller (ctrl + V) à l'endroit désiré."));
}
