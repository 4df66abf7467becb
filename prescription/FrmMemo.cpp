/*
 * Lists saved prescriptions, general ones in LstMemo[0] and the patient's own in LstMemo[1], and
 * loads or deletes the selected one. Liste reads the index, shows the window modally and, once it
 * has closed, offers the conversion. choisit keeps the selection in a single list and records
 * which in ListeChoisie; CmdEditer_Click passes that to LstMemo_DblClick, the method a double
 * click also reaches. Mouse presses and keys arrive through eventFilter, which the constructor
 * installs on the controls. Each action asks for the database again, and a failed read or deletion
 * is reported and leaves the lists unchanged.
 */
#include "prescription/FrmMemo.h"

#include "app/Programme.h"
#include "catalogue/FrmMedoc.h"
#include "catalogue/LignesPrescription.h"
#include "platform/ListesUi.h"
#include "platform/PanneauDegrade.h"
#include "platform/Polices.h"
#include "platform/Twips.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

using namespace OrdonnancesMemorisees;

using Twips::rectTwips;

FrmMemo::FrmMemo(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmMemo"));
    setWindowTitle(QStringLiteral(" Ordonnances mémorisées"));
    // A fixed tool window with no button on its title bar, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setPlacement(Placement::CentreEcran);
    setFixedSize(Largeur, Hauteur);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::black);
    setPalette(fond);
    setMouseTracking(true);

    HLBPanel2 = new PanneauDegrade(QStringLiteral("Ordonnances générales"), this);
    HLBPanel2->setObjectName(QStringLiteral("HLBPanel2"));
    HLBPanel2->setGeometry(rectTwips(120, 90, 5385, 300));
    HLB = new PanneauDegrade(QStringLiteral("Ordonnances spécifiques au patient"), this);
    HLB->setObjectName(QStringLiteral("HLB"));
    HLB->setGeometry(rectTwips(120, 1710, 5385, 300));
    const QRect places[2] = {rectTwips(120, 420, 5385, 1200), rectTwips(120, 2040, 5385, 1200)};
    for (int i = 0; i < 2; ++i) {
        ListeTrieeUi* l = new ListeTrieeUi(this);
        l->setObjectName(QStringLiteral("LstMemo(%1)").arg(i));
        l->setGeometry(places[i]);
        l->setFont(Polices::police(QStringLiteral("Courier New"), 9.75, true));
        // A list view receives its mouse events on its viewport, so that is where eventFilter has
        // to watch for presses and double clicks.
        l->viewport()->installEventFilter(this);
        connect(l, &QListWidget::currentRowChanged, this, [this, i] { choisit(i); });
        // A press on an entry leaves the focus on "Editer".
        connect(l, &QListWidget::itemPressed, this, [this] { CmdEditer->setFocus(); });
        LstMemo[i] = l;
    }

    HoteControles hote;
    const SacProprietes editer = BoutonQV::reglagesLegende(QStringLiteral("Editer"), font());
    CmdEditer = hote.creeBouton(this, QStringLiteral("CmdEditer"), &editer);
    CmdEditer->setGeometry(rectTwips(120, 3390, 1500, 450));
    const SacProprietes quitter = BoutonQV::reglagesLegende(QStringLiteral("Quitter"), font());
    CmdQuitter = hote.creeBouton(this, QStringLiteral("CmdQuitter"), &quitter);
    CmdQuitter->setGeometry(rectTwips(4005, 3390, 1500, 450));

    lblAS = new QLabel(QStringLiteral("A savoir ..."), this);
    lblAS->setObjectName(QStringLiteral("lblAS"));
    lblAS->setGeometry(rectTwips(1740, 3480, 2145, 270));
    lblAS->setAlignment(Qt::AlignCenter);
    lblAS->setCursor(Qt::PointingHandCursor);
    lblAS->setMouseTracking(true);
    QPalette lien = lblAS->palette();
    lien.setColor(QPalette::WindowText, QColor(128, 190, 255));
    lblAS->setPalette(lien);
    lblAS->installEventFilter(this);

    connect(CmdEditer, &BoutonQV::Click, this, &FrmMemo::CmdEditer_Click);
    connect(CmdQuitter, &BoutonQV::Click, this, &FrmMemo::CmdQuitter_Click);
    // The window sees the keys before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != lblAS)
            w->installEventFilter(this);
}

// Returns false when the index could not be read or is empty; true means only that the window was
// shown, whether or not anything was loaded.
bool FrmMemo::Liste(Programme& p)
{
    QString erreur;
    // ConnexionMedoc may be unset; base is then null and the message below gives no reason after
    // its first line.
    BaseDonnees* base = p.ConnexionMedoc ? p.ConnexionMedoc(&erreur) : nullptr;
    QList<IndexOrdo> index;
    if (!base || !litIndex(*base, p.PatientCourant, index, &erreur)) {
        p.dialogues().message(QStringLiteral("Les ordonnances mémorisées n'ont pas pu être lues :\n") +
                                  erreur,
                              Dialogues::Icone::Critique);
        return false;
    }
    if (index.isEmpty()) {
        p.dialogues().message(QStringLiteral("Aucun modèle d'ordonnance n'est enregistré."),
                              Dialogues::Icone::Information);
        return false;
    }
    FrmMemo* f = p.fenetre<FrmMemo>();
    f->remplit(entreesListes(index), p.PatientCourant.NomAffichePatient);
    // The window may unload itself through ferme() while it is modal, so f is not used after this
    // call and the unloading below goes by type.
    f->afficheModal();
    p.registre().decharge<FrmMemo>();
    laisseAfficher();
    if (ProposeConversion(p)) {
        // Emptied and listed again, so that the doctor loads the converted lines.
        FrmMedoc* medoc = p.fenetre<FrmMedoc>();
        medoc->CmdClear_Click();
        medoc->LblOrdoMem_Click();
    }
    return true;
}

void FrmMemo::remplit(const EntreesMemo& entrees, const QString& nomAffiche)
{
    LstMemo[0]->remplit(entrees.generales);
    LstMemo[1]->remplit(entrees.specifiques);
    HLB->setLegende(legendeSpecifiques(nomAffiche));
    // Until a row is chosen, "Editer" acts on the general list.
    ListeChoisie = 0;
}

int FrmMemo::selection(int index) const
{
    // A list can have a current row that is not highlighted; such a row does not count as a choice
    // and gives -1.
    const ListeTrieeUi* l = LstMemo[index];
    const int i = l->indexCourant();
    return i >= 0 && l->item(i)->isSelected() ? i : -1;
}

// A default PorteeOrdoMem stands for the general prescriptions. Loading and deleting both take
// their scope from here, so a title is looked up among those of the list it was picked from.
PorteeOrdoMem FrmMemo::portee(int index) const
{
    return index == 0 ? PorteeOrdoMem{} : porteeDuPatient(m_programme.PatientCourant);
}

void FrmMemo::choisit(int index)
{
    // Losing the current row also leads here; without this return it would clear the other list's
    // choice.
    if (LstMemo[index]->indexCourant() < 0)
        return;
    ListeTrieeUi* autre = LstMemo[1 - index];
    {
        // Blocked so that clearing the other list does not call choisit for it.
        const QSignalBlocker bloque(autre);
        autre->setIndexCourant(-1);
        autre->clearSelection();
    }
    ListeChoisie = static_cast<quint8>(index);
}

void FrmMemo::LstMemo_MouseDown(int, Qt::MouseButton bouton)
{
    if (bouton == Qt::RightButton)
        ferme();
}

void FrmMemo::LstMemo_DblClick(int index)
{
    Programme& p = m_programme;
    // Cleared before anything can return, so flags from an earlier load do not outlast a failed
    // attempt.
    p.OrdoMemorisee.DrapeauxOrdoMem.clear();
    const int i = selection(index);
    if (i < 0) {
        p.dialogues().message(QStringLiteral("Sélectionnez une ordonnance ."), Dialogues::Icone::Information);
        return;
    }
    const QString titre = titreDeEntree(LstMemo[index]->texte(i));
    const PorteeOrdoMem porteeChoisie = portee(index);
    QString erreur;
    BaseDonnees* base = p.ConnexionMedoc ? p.ConnexionMedoc(&erreur) : nullptr;
    QList<LigneLue> lignes;
    // The lines are read in full before the prescription is touched, so a failure here leaves it
    // as it was and keeps the window open for another choice.
    if (!base || !litLignes(*base, titre, porteeChoisie, lignes, &erreur)) {
        p.dialogues().message(QStringLiteral("L'ordonnance mémorisée n'a pas pu être lue :\n") + erreur,
                              Dialogues::Icone::Critique);
        return;
    }
    // Every save writes at least one line: none left means another
    // workstation deleted it since the list was read.
    if (lignes.isEmpty()) {
        p.dialogues().message(QStringLiteral("Cette ordonnance mémorisée n'existe plus."),
                              Dialogues::Icone::Information);
        return;
    }
    // The number kept with the entry is read as a flag, any nonzero value giving true. The box is
    // set only if a drug window exists, while basculeZones runs in either case.
    const bool ald = LstMemo[index]->donnee(i) != 0;
    if (FrmMedoc* medoc = p.registre().existante<FrmMedoc>())
        medoc->ChkALD->setChecked(ald);
    basculeZones(p, ald);
    chargeLignes(p, titre, porteeChoisie, lignes);
    // No yield here: the window goes once this handler has returned.
    ferme();
}

void FrmMemo::CmdEditer_Click()
{
    LstMemo_DblClick(ListeChoisie);
}

void FrmMemo::CmdQuitter_Click()
{
    ferme();
}

// Returns true when the key has been dealt with, a refused or failed deletion included, so that it
// goes no further; false lets it travel on to the control or the base class.
bool FrmMemo::Form_KeyDown(int touche)
{
    if (touche != Qt::Key_Delete)
        return false;
    // choisit clears one list when a row is chosen in the other, so testing the first tells which
    // to use; if neither has a selection, selection(1) gives -1 and the key is passed on.
    int index = selection(0) >= 0 ? 0 : 1;
    const int i = selection(index);
    if (i < 0)
        return false;
    Programme& p = m_programme;
    const QString titre = titreDeEntree(LstMemo[index]->texte(i));
    if (p.dialogues().message(QStringLiteral("Supprimer  ") + titre + QStringLiteral("  ?"),
                              Dialogues::Icone::Question, Dialogues::Boutons::OuiNon,
                              Dialogues::Reponse::Non) != Dialogues::Reponse::Oui)
        return true;
    QString erreur;
    BaseDonnees* base = p.ConnexionMedoc ? p.ConnexionMedoc(&erreur) : nullptr;
    if (!base || !supprime(*base, titre, portee(index), &erreur)) {
        p.dialogues().message(QStringLiteral("L'ordonnance mémorisée n'a pas pu être supprimée :\n") + erreur,
                              Dialogues::Icone::Critique);
        return true;
    }
    // The row goes only after the database deletion has succeeded, so a failure leaves the entry
    // in view.
    LstMemo[index]->retire(i);
    if (LstMemo[0]->nombre() == 0 && LstMemo[1]->nombre() == 0) {
        p.dialogues().message(QStringLiteral("Plus d'ordonnance enregistrée !"),
                              Dialogues::Icone::Information);
        ferme();
    }
    return true;
}

void FrmMemo::lblAS_Click()
{
    m_programme.dialogues().message(
        QStringLiteral(
            "Pour supprimer une ordonnance enregistrée, il faut la sélectionner dans la liste, et taper "
            "sur la touche 'Suppr' du clavier."),
        Dialogues::Icone::Information);
}

void FrmMemo::souligne(bool oui)
{
    QFont f = lblAS->font();
    if (f.underline() == oui)
        return;
    f.setUnderline(oui);
    lblAS->setFont(f);
}

void FrmMemo::ferme()
{
    m_programme.registre().decharge(this);
}

bool FrmMemo::eventFilter(QObject* objet, QEvent* e)
{
    for (int i = 0; i < 2; ++i) {
        if (objet != LstMemo[i]->viewport())
            continue;
        if (e->type() == QEvent::MouseButtonPress) {
            const auto* souris = static_cast<QMouseEvent*>(e);
            LstMemo_MouseDown(i, souris->button());
            // The right button closed the window: the list has nothing to do.
            return souris->button() == Qt::RightButton;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            LstMemo_DblClick(i);
            // The first press of the double click has already selected the row, so selection(i)
            // finds it. The event stops here because the handler may have closed the window.
            return true;
        }
    }
    if (objet == lblAS) {
        if (e->type() == QEvent::MouseMove)
            souligne(true);
        else if (e->type() == QEvent::MouseButtonRelease)
            lblAS_Click();
    }
    // A key let through here can still reach keyPressEvent if the control ignores it; Form_KeyDown
    // then turns it down a second time, without effect.
    if (e->type() == QEvent::KeyPress && Form_KeyDown(static_cast<QKeyEvent*>(e)->key()))
        return true;
    return Fenetre::eventFilter(objet, e);
}

void FrmMemo::keyPressEvent(QKeyEvent* e)
{
    if (Form_KeyDown(e->key()))
        return;
    Fenetre::keyPressEvent(e);
}

void FrmMemo::mouseMoveEvent(QMouseEvent* e)
{
    souligne(false);
    Fenetre::mouseMoveEvent(e);
}
