/*
 * Lets the doctor compose a posology in a frameless window that is hidden rather than destroyed,
 * so its lists and backdrop are prepared once by Form_Load while each show starts again through
 * Form_Activate. A change in a box goes through CboP_Change, which copies the boxes into Editeur,
 * has Poso::EcritPoso work out the sentence, then writes the result back to the boxes and to
 * TxtPoso. The buttons that accept go through rend, which hands the text to the drug window and
 * leaves the next step in Tag. Cancelling only hides the window.
 */
#include "catalogue/FrmPoso.h"

#include "app/PeintDegrade.h"
#include "app/Programme.h"
#include "catalogue/AspectFenetre.h"
#include "catalogue/FrmMedoc.h"
#include "platform/ListesUi.h"
#include "platform/PanneauDegrade.h"
#include "platform/Polices.h"
#include "platform/controles/BoutonQV.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QWhatsThis>

using namespace AspectFenetre;

namespace {

// Packs red into the low byte: bgr(173, 173, 171) gives 0xABADAD. Each component must lie in 0 to
// 255, as nothing is masked and a larger one would spill into its neighbour.
constexpr quint32 bgr(int r, int g, int b)
{
    return static_cast<quint32>(r) | (static_cast<quint32>(g) << 8) | (static_cast<quint32>(b) << 16);
}

// Left edge and width of each box, in pixels, the headings above them.
constexpr std::array<int, Poso::NbBoites> Gauches{6, 146, 196, 246, 296, 346, 466, 566};
// Each box ends 2 pixels before the next starts (6 + 138 = 144, then 146), and the last ends at
// 678, level with the right edge of TxtPoso (6 + 672).
constexpr std::array<int, Poso::NbBoites> Largeurs{138, 48, 48, 48, 48, 118, 98, 112};

} // namespace

FrmPoso::FrmPoso(Programme& programme) : m_programme(programme), m_fond(this)
{
    setObjectName(QStringLiteral("FrmPoso"));
    // Fixed border, no caption and no title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(px(10230), px(1875));
    setPlacement(Placement::CentreEcran);
    gardeDessin();
    setFont(Polices::police(QStringLiteral("Arial"), 8, false));

    HLBPanel1 = new PanneauDegrade(this);
    HLBPanel1->setObjectName(QStringLiteral("HLBPanel1"));
    HLBPanel1->setGeometry(0, 0, width(), 20);
    HLBPanel1->setCouleurs(QColor(48, 126, 173), Qt::white);
    for (int i = 0; i < Poso::NbBoites; ++i) {
        QLabel* t = new QLabel(Poso::titre(i), HLBPanel1);
        // The panel sits at the window's left edge, so the same offsets place a heading and its
        // box.
        t->setGeometry(Gauches[i], 2, Largeurs[i], 16);
        t->setAlignment(Qt::AlignCenter);
        // Dark headings read on both ends of the gradient.
        colore(t, QPalette::WindowText, QColor(16, 32, 64));
        t->setFont(Polices::police(QStringLiteral("Arial"), 8, true));
        Titres[i] = t;

        QComboBox* c = new ComboSaisie(this);
        c->setObjectName(QStringLiteral("CboP%1").arg(i));
        c->setGeometry(Gauches[i], 22, Largeurs[i], 22);
        c->setMaxVisibleItems(16);
        CboP[i] = c;
        // This signal also fires when the program changes the text, which is why the code that
        // fills or resets a box blocks it first.
        connect(c, &QComboBox::currentTextChanged, this, [this, i] { CboP_Change(i); });
    }

    TxtPoso = new QPlainTextEdit(this);
    TxtPoso->setObjectName(QStringLiteral("TxtPoso"));
    TxtPoso->setGeometry(6, 48, 672, 34);
    TxtPoso->setFrameShape(QFrame::NoFrame);
    TxtPoso->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    LblNomMed = new QLabel(this);
    LblNomMed->setObjectName(QStringLiteral("LblNomMed"));
    LblNomMed->setGeometry(6, 86, 672, 18);
    // A name too long for one line goes on in lines out of sight: the line
    // shown is its beginning.
    LblNomMed->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LblNomMed->setWordWrap(true);
    LblNomMed->setFont(Polices::police(QStringLiteral("Times New Roman"), 9.75, true));

    CmdQuitter = bouton(QStringLiteral("CmdQuitter"), QStringLiteral("Inscrire"), QRect(108, 104, 100, 20),
                        bgr(173, 173, 171));
    CmdAnnule = bouton(QStringLiteral("CmdAnnule"), QStringLiteral("Annuler"), QRect(214, 104, 100, 20),
                       bgr(173, 173, 171));
    CmdAjouter = bouton(QStringLiteral("CmdAjouter"), QStringLiteral("Ajouter"), QRect(320, 104, 100, 20),
                        bgr(201, 201, 199));
    CmdEnregistrer = bouton(QStringLiteral("CmdEnregistrer"), QStringLiteral("Ajouter / Enregistrer"),
                            QRect(426, 104, 150, 20), bgr(231, 231, 223));
    CmdAide = new QToolButton(this);
    CmdAide->setObjectName(QStringLiteral("CmdAide"));
    CmdAide->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    CmdAide->setGeometry(648, 102, 24, 22);
    CmdAide->setAutoRaise(true);
    CmdAide->setWhatsThis(QStringLiteral(
        "Choisissez la forme, les quantités du matin, du midi, du soir et du coucher, le moment par rapport "
        "aux repas, la fréquence et la durée : la phrase s'écrit au fur et à mesure et peut être retouchée. "
        "\"Inscrire\" la met dans la posologie du médicament, \"Ajouter\" ajoute aussi la ligne à "
        "l'ordonnance, \"Ajouter / Enregistrer\" la garde en plus comme posologie du médicament."));
    colore(CmdAide, QPalette::Button, QColor(204, 204, 199));

    connect(CmdQuitter, &BoutonQV::Click, this, &FrmPoso::CmdQuitter_Click);
    connect(CmdAnnule, &BoutonQV::Click, this, &FrmPoso::CmdAnnule_Click);
    connect(CmdAjouter, &BoutonQV::Click, this, &FrmPoso::CmdAjouter_Click);
    connect(CmdEnregistrer, &BoutonQV::Click, this, &FrmPoso::CmdEnregistrer_Click);
    connect(CmdAide, &QToolButton::clicked, this, &FrmPoso::CmdAide_Click);
    setBoutonAnnulation(nullptr);
}

BoutonQV* FrmPoso::bouton(const QString& nom, const QString& legende, const QRect& place, quint32 couleur)
{
    // The caption settings take the window's current font, so the constructor must call setFont
    // before creating any button.
    const SacProprietes sac = BoutonQV::reglagesLegende(legende, font());
    BoutonQV* b = m_hote.creeBouton(this, nom, &sac);
    b->setGeometry(place);
    b->setBackColor(couleur);
    return b;
}

void FrmPoso::Form_Load()
{
    m_fond.setCouleurFond(palette().color(QPalette::Window));
    // The window size is fixed, so the backdrop is drawn once here and paintEvent only shows it
    // again. The gradient comes after Cls, which would otherwise wipe it.
    m_fond.ajusteTaille(size());
    m_fond.Cls();
    PeintDegrade(m_fond, 150, 150, 150, 255, 255, 245, 37, 0, 1);
    // The lists are filled once per run, each after its empty entry; the
    // forms show sorted.
    for (int i = 0; i < Poso::NbBoites; ++i) {
        // Adding the first entry to an empty combo box selects it; unblocked, that would run
        // CboP_Change in the middle of the filling.
        const QSignalBlocker bloque(CboP[i]);
        QStringList liste = Poso::entrees(i);
        if (i == Poso::Forme)
            liste.sort(Qt::CaseInsensitive);
        CboP[i]->addItem(QString());
        CboP[i]->addItems(liste);
        CboP[i]->setCurrentIndex(-1);
        CboP[i]->setEditText(QString());
    }
}

void FrmPoso::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    m_fond.peint(p);
    // The fixed single border of a window without a caption.
    p.setPen(QColor(64, 64, 64));
    // A one-pixel pen draws the right and bottom sides one pixel beyond the rectangle's size, so
    // without the -1 they would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FrmPoso::showEvent(QShowEvent* e)
{
    Fenetre::showEvent(e);
    Form_Activate();
    // Its boxes just emptied, the doctor's keys go to the first of them, not
    // to the button that closed the editor last time.
    CboP[0]->setFocus();
}

void FrmPoso::metNomMedicament(const QString& nom)
{
    // The label itself remembers the last name, so showing the same drug again asks for no new
    // layout.
    if (nom == LblNomMed->text())
        return;
    LblNomMed->setText(nom);
    refaitDisposition();
}

void FrmPoso::Form_Activate()
{
    // CmdAnnule_Click relies on this reset: it hides the window without touching Tag, which must
    // not keep the "1" or "2" of an earlier showing.
    Tag = QStringLiteral("0");
    for (int i = 0; i < Poso::NbBoites; ++i) {
        metBoite(i, QString());
        // metBoite blocks the signal, so CboP_Change does not run and the editor's copy has to be
        // emptied here.
        Editeur.boites[i].clear();
    }
    Editeur.quantitesActives = true;
    for (int i = 1; i <= 4; ++i)
        CboP[i]->setEnabled(true);
    FrmMedoc* medoc = m_programme.registre().existante<FrmMedoc>();
    TxtPoso->setPlainText(medoc ? medoc->TxtPoso->toPlainText() : QString());
    // Checked at each show: storing a posology needs an entry chosen in the drug tree.
    CmdEnregistrer->setEnabled(m_programme.ArbreMedicaments.NoeudChoisi != ArbreMedicaments::AucunNoeud);
}

void FrmPoso::metBoite(int index, const QString& texte)
{
    // The program's own changes run no rule: the whole sentence is
    // rebuilt by the run that made them.
    const QSignalBlocker bloque(CboP[index]);
    // setEditText changes only the visible text; without this the old entry would stay current
    // behind an empty box.
    if (texte.isEmpty())
        CboP[index]->setCurrentIndex(-1);
    CboP[index]->setEditText(texte);
}

void FrmPoso::CboP_Change(int index)
{
    // EcritPoso can ask for a quantity in the middle of a run; a box change arriving before the
    // run ends is dropped instead of starting a second one.
    if (m_dansEcrit)
        return;
    m_dansEcrit = true;
    Poso::Editeur& e = Editeur;
    for (int i = 0; i < Poso::NbBoites; ++i)
        e.boites[i] = CboP[i]->currentText();
    e.DernierCombo = index;
    Poso::EcritPoso(e, [this](const QString& invite) {
        return m_programme.dialogues().saisie(invite, QStringLiteral("Quantité"), QStringLiteral("1"));
    });
    // Only boxes whose text differs are rewritten, because setting the text again would move the
    // cursor of the box being typed in.
    for (int i = 0; i < Poso::NbBoites; ++i)
        if (CboP[i]->currentText() != e.boites[i])
            metBoite(i, e.boites[i]);
    for (int i = 1; i <= 4; ++i)
        CboP[i]->setEnabled(e.quantitesActives);
    // The sentence comes from the boxes alone, so changing a box replaces whatever was retouched
    // by hand.
    TxtPoso->setPlainText(e.phrase);
    m_dansEcrit = false;
}

void FrmPoso::rend(const QString& tag)
{
    const QString posologie = Poso::PosologieRendue(TxtPoso->toPlainText());
    TxtPoso->setPlainText(posologie);
    if (FrmMedoc* medoc = m_programme.registre().existante<FrmMedoc>())
        medoc->TxtPoso->setPlainText(posologie);
    // Tag is set before hiding, so code that resumes once the window is hidden finds the new
    // value.
    Tag = tag;
    hide();
}

void FrmPoso::CmdAjouter_Click()
{
    rend(QStringLiteral("1"));
}

void FrmPoso::CmdEnregistrer_Click()
{
    rend(QStringLiteral("2"));
}

void FrmPoso::CmdQuitter_Click()
{
    // The same tag as after a cancel; the difference is that rend has delivered the text.
    rend(QStringLiteral("0"));
}

void FrmPoso::CmdAnnule_Click()
{
    hide();
}

void FrmPoso::CmdAide_Click()
{
    QWhatsThis::showText(CmdAide->mapToGlobal(CmdAide->rect().center()), CmdAide->whatsThis(), CmdAide);
}
