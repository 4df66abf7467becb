#include "catalogue/FrmNouveauM.h"

#include "app/Programme.h"
#include "catalogue/AspectFenetre.h"
#include "catalogue/FrmMedoc.h"
#include "catalogue/TablesMedicaments.h"
#include "platform/ListesUi.h"
#include "platform/PanneauDegrade.h"
#include "platform/Polices.h"
#include "platform/Texte.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using namespace AspectFenetre;

namespace {

const QString NomAbsent = QStringLiteral("Aucune indication de nom de médicament !");
// Lines of the list start with two blanks before the title.
const QString Retrait = QStringLiteral("  ");

QFont policeLegende()
{
    QFont f = Polices::police(QStringLiteral("Arial"), 9.75, true);
    f.setItalic(true);
    return f;
}

} // namespace

FrmNouveauM::FrmNouveauM(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmNouveauM"));
    // A thin border, no title bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(Largeur, Hauteur);
    setPlacement(Placement::CentreEcran);
    setAutoFillBackground(true);
    colore(this, QPalette::Window, QColor(242, 242, 242));
    setMouseTracking(true);

    LblPharma = new QLabel(QStringLiteral("PHARMACIE PERSONNELLE"), this);
    LblPharma->setObjectName(QStringLiteral("LblPharma"));
    LblPharma->setGeometry(1, 1, Largeur - 2, 30);
    LblPharma->setAlignment(Qt::AlignCenter);
    QFont titre = Polices::police(QStringLiteral("Arial"), 14.25, false);
    titre.setItalic(true);
    LblPharma->setFont(titre);
    LblPharma->setAutoFillBackground(true);
    colore(LblPharma, QPalette::Window, QColor(242, 213, 70));
    colore(LblPharma, QPalette::WindowText, QColor(128, 128, 128));

    LstP = new ListeTrieeUi(this);
    LstP->setObjectName(QStringLiteral("LstP"));
    LstP->setGeometry(8, 36, Largeur - 52, 110);
    colore(LstP, QPalette::Base, QColor(255, 255, 230));
    CmdSupp = new QToolButton(this);
    CmdSupp->setObjectName(QStringLiteral("CmdSupp"));
    CmdSupp->setGeometry(Largeur - 38, 36, 30, 28);
    CmdSupp->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    CmdSupp->setToolTip(QStringLiteral("Supprimer une entrée"));

    lblAS = new QLabel(QStringLiteral("A savoir ..."), this);
    lblAS->setObjectName(QStringLiteral("lblAS"));
    lblAS->setGeometry(8, 148, 120, 18);
    colore(lblAS, QPalette::WindowText, QColor(0, 0, 255));
    lblAS->setCursor(Qt::WhatsThisCursor);
    lblAS->setMouseTracking(true);

    HLBPanel = new PanneauDegrade(QStringLiteral("Ajouter"), this);
    HLBPanel->setObjectName(QStringLiteral("HLBPanel"));
    HLBPanel->setGeometry(8, 170, Largeur - 16, 22);
    LblTitre = new QLabel(QStringLiteral("Nom du médicament    "), this);
    LblTitre->setObjectName(QStringLiteral("LblTitre"));
    LblTitre->setGeometry(8, 196, Largeur - 16, 18);
    LblTitre->setFont(policeLegende());
    TxtNom = new QLineEdit(this);
    TxtNom->setObjectName(QStringLiteral("TxtNom"));
    TxtNom->setGeometry(8, 214, Largeur - 16, 22);
    TxtNom->setFrame(false);
    TxtNom->setFont(Polices::police(QStringLiteral("Arial"), 9, true));
    LblPoso = new QLabel(QStringLiteral("Posologie"), this);
    LblPoso->setObjectName(QStringLiteral("LblPoso"));
    LblPoso->setGeometry(8, 240, Largeur - 16, 18);
    LblPoso->setFont(policeLegende());
    TxtPoso = new QPlainTextEdit(this);
    TxtPoso->setObjectName(QStringLiteral("TxtPoso"));
    TxtPoso->setGeometry(8, 258, Largeur - 16, 58);
    TxtPoso->setFrameShape(QFrame::NoFrame);
    TxtPoso->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    HLBPanel1 = new PanneauDegrade(this);
    HLBPanel1->setObjectName(QStringLiteral("HLBPanel1"));
    HLBPanel1->setGeometry(1, Hauteur - 44, Largeur - 2, 43);
    HLBPanel1->setCouleurs(QColor(232, 241, 251), QColor(150, 170, 200));
    HLBPanel1->setVertical(true);
    CmdAnnuler = new QPushButton(QStringLiteral("Annuler / Quitter"), HLBPanel1);
    CmdAnnuler->setObjectName(QStringLiteral("CmdAnnuler"));
    CmdAnnuler->setGeometry(Largeur / 2 - 150, 8, 140, 27);
    CmdOK = new QPushButton(QStringLiteral("Enregistrer"), HLBPanel1);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setGeometry(Largeur / 2 + 10, 8, 140, 27);

    connect(CmdOK, &QPushButton::clicked, this, &FrmNouveauM::CmdOK_Click);
    connect(CmdAnnuler, &QPushButton::clicked, this, &FrmNouveauM::CmdAnnuler_Click);
    connect(CmdSupp, &QToolButton::clicked, this, &FrmNouveauM::CmdSupp_Click);
    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Read from the programme at each call rather than kept, so loading, storing and clearing follow
// the current base type.
bool FrmNouveauM::baseLocale() const
{
    return m_programme.BasePharmacie.TypeBase == QStringLiteral("BIP");
}

void FrmNouveauM::Form_Load()
{
    Programme& p = m_programme;
    // The list stays empty for this type, and the help label and bin button that go with it are
    // hidden; the base is not opened here.
    if (baseLocale()) {
        LblPharma->setText(QStringLiteral("PHARMACIE  KELVORA"));
        colore(LstP, QPalette::Base, Qt::black);
        lblAS->hide();
        CmdSupp->hide();
        return;
    }
    BaseMedoc& base = p.fenetre<FrmMedoc>()->Data;
    QStringList titres;
    QString erreur;
    // An unreadable base shows an empty list.
    if (!base.ouvre(p.Chemins.RepBase, &erreur) || !TablesMedicaments::lisTitresBiblio(base, titres, &erreur)) {
        qWarning("Pharmacie personnelle : %s", qUtf8Printable(erreur));
        return;
    }
    // With no title at all, the blank line is not added either.
    if (titres.isEmpty())
        return;
    // The empty line sorts first: choosing it deletes nothing.
    LstP->ajoute(QString());
    for (const QString& t : titres)
        LstP->ajoute(Retrait + t);
}

// Checks the name, stores the entry in the table that suits the base type, then refreshes the
// tree. The boxes are emptied only after a successful store.
void FrmNouveauM::CmdOK_Click()
{
    Programme& p = m_programme;
    Dialogues& d = p.dialogues();
    const QString nom = TxtNom->text();
    // Trimming serves the test only: a name made of blanks is refused, but an accepted name goes
    // on with the blanks typed around it.
    if (Texte::Trim(nom).isEmpty()) {
        d.message(NomAbsent, Dialogues::Icone::Critique);
        return;
    }
    FrmMedoc* medoc = p.fenetre<FrmMedoc>();
    BaseMedoc& base = medoc->Data;
    QString erreur;
    // The result is carried through the "ok &&" tests below: if opening fails, no write is
    // attempted and erreur still holds the opening message shown at the end.
    bool ok = base.ouvre(p.Chemins.RepBase, &erreur);
    if (baseLocale()) {
        qint32 num = 0;
        // Names are put in capitals without asking here, whereas the other branch leaves the
        // choice to the doctor.
        ok = ok && TablesMedicaments::ajouteMedicamentPropre(base, nom.toUpper(), TxtPoso->toPlainText(), num,
                                                             &erreur);
    } else {
        const bool majuscules = d.message(QStringLiteral("Enregistrer le texte en majuscules ?"),
                                          Dialogues::Icone::Question, Dialogues::Boutons::OuiNon,
                                          Dialogues::Reponse::Oui) == Dialogues::Reponse::Oui;
        ok = ok && TablesMedicaments::ajouteBiblio(base, majuscules ? nom.toUpper() : nom,
                                                   TxtPoso->toPlainText(), &erreur);
        // The list shows the name as typed until the window opens again.
        if (ok)
            LstP->ajoute(Retrait + nom);
    }
    if (!ok) {
        // Nothing was stored: the boxes keep what the doctor typed.
        d.message(erreur, Dialogues::Icone::Critique);
        return;
    }
    medoc->RemplitArbre();
    if (!baseLocale()) {
        TxtNom->clear();
        TxtPoso->clear();
    }
}

void FrmNouveauM::CmdAnnuler_Click()
{
    hide();
    m_programme.registre().decharge(this);
}

void FrmNouveauM::CmdSupp_Click()
{
    m_programme.dialogues().message(QStringLiteral("Pour supprimer une entrée de la Pharmacie Personnelle,\n"
                                                   "il faut la sélectionner, et appuyer sur F5."),
                                    Dialogues::Icone::Information);
}

void FrmNouveauM::lblAS_Click()
{
    Dialogues& d = m_programme.dialogues();
    d.message(QStringLiteral("En mode \"Base Vidal\", il faut que la zone de texte \"Reherche rapide\" soit "
                             "vide pour faire apparaitre les enregistrements de la pharmacie personnelle."),
              Dialogues::Icone::Information);
    d.message(QStringLiteral("Les astuces de formatage de textes sont les mêmes que pour les médicaments chosis."),
              Dialogues::Icone::Information);
}

// Deletes the selected entry on F5. It returns true for F5 even when nothing is selected, the
// doctor declines or the deletion fails, so the key goes no further; any other key returns false
// and continues its normal way.
bool FrmNouveauM::Form_KeyDown(int touche)
{
    if (touche != Qt::Key_F5)
        return false;
    // A list can keep a current line that is no longer selected, so both are tested before
    // anything is offered for deletion.
    const int ligne = LstP->indexCourant();
    if (ligne < 0 || !LstP->item(ligne)->isSelected())
        return true;
    Programme& p = m_programme;
    const QString texte = LstP->texte(ligne);
    // The "#" signs are dropped from the question only: a line "  AB#C" is shown as "  ABC", while
    // the deletion receives the full text.
    QString montre = texte;
    montre.remove(QLatin1Char('#'));
    // "Non" is the default answer, and anything but "Oui" leaves the entry in place.
    if (p.dialogues().message(QStringLiteral("Supprimer \"") + montre + QStringLiteral("\" ?"),
                              Dialogues::Icone::Question, Dialogues::Boutons::OuiNon,
                              Dialogues::Reponse::Non) != Dialogues::Reponse::Oui)
        return true;
    FrmMedoc* medoc = p.fenetre<FrmMedoc>();
    bool trouve = false;
    QString erreur;
    if (!medoc->Data.ouvre(p.Chemins.RepBase, &erreur) ||
        !TablesMedicaments::supprimeBiblio(medoc->Data, texte, trouve, &erreur)) {
        p.dialogues().message(erreur, Dialogues::Icone::Critique);
        return true;
    }
    // No matching entry was found, so the list and the tree have nothing to update.
    if (!trouve)
        return true;
    // The line goes only once the base has confirmed the deletion, so a failure leaves it visible.
    LstP->retire(ligne);
    medoc->RemplitArbre();
    return true;
}

// Receives the events of the child controls before they do. Returning true for a handled F5 also
// stops it from travelling up to keyPressEvent, which would ask the question a second time.
bool FrmNouveauM::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && Form_KeyDown(static_cast<QKeyEvent*>(e)->key()))
        return true;
    if (objet == lblAS) {
        if (e->type() == QEvent::MouseButtonRelease)
            lblAS_Click();
        else if (e->type() == QEvent::MouseMove) {
            // Kept from the window, whose own move takes the underline off.
            souligneAS(true);
            return true;
        }
    }
    return Fenetre::eventFilter(objet, e);
}

// Covers keys that reach the window itself, since the filter is installed on its children only.
void FrmNouveauM::keyPressEvent(QKeyEvent* e)
{
    if (!Form_KeyDown(e->key()))
        Fenetre::keyPressEvent(e);
}

void FrmNouveauM::mouseMoveEvent(QMouseEvent* e)
{
    souligneAS(false);
    Fenetre::mouseMoveEvent(e);
}

// Called for each mouse move, so it leaves at once when the underline is already as wanted and the
// font is not set again needlessly.
void FrmNouveauM::souligneAS(bool oui)
{
    QFont f = lblAS->font();
    if (f.underline() == oui)
        return;
    f.setUnderline(oui);
    lblAS->setFont(f);
}

void FrmNouveauM::paintEvent(QPaintEvent* e)
{
    Fenetre::paintEvent(e);
    QPainter p(this);
    p.setPen(QColor(100, 100, 100));
    // A one-pixel pen draws the right and bottom edges at x + width and y + height; without the -1
    // they would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
