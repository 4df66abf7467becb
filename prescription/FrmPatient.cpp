/*
 * Runs a modal patient picker whose result is left in the program-wide PatientCourant and
 * DocumentCourant. Form_Load opens the window's own connection and fills the list; typing in the
 * search box moves the selection, and a change of selection reads that row into PatientCourant at
 * once, before any confirmation. "OK" therefore just shows the pending warning, hides the window
 * and has the page drawn, while cancelling has to erase what the selection wrote. Walk-in, new and
 * modified patients go through the record window FrmNouveauP, which communicates through the same
 * PatientCourant, notably its ModePatient.
 */
#include "prescription/FrmPatient.h"

#include "app/Programme.h"
#include "platform/CibleDessin.h"
#include "platform/ListesUi.h"
#include "platform/Polices.h"
#include "platform/Twips.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"
#include "prescription/CommandesDocument.h"
#include "prescription/FrmNouveauP.h"
#include "prescription/PageOrdonnance.h"
#include "prescription/Patients.h"
#include "render/CalculeAge.h"
#include "render/ImprimePatient.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QWhatsThis>

namespace {

// The resting text of the search box, also put before a name added by ajoutePatient.
// TxtCherche_Change trims both sides before comparing, so these blanks alone count as an empty
// search.
const QString kDeuxBlancs = QStringLiteral("  ");

using Twips::rectTwips;

QLabel* etiquetteTitre(QWidget* parent, const QString& nom, const QRect& place)
{
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(Polices::police(QStringLiteral("Times New Roman"), 9.75, true));
    QPalette pl = l->palette();
    pl.setColor(QPalette::WindowText, QColor(64, 0, 0));
    l->setPalette(pl);
    return l;
}

} // namespace

FrmPatient::FrmPatient(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmPatient"));
    setWindowTitle(QStringLiteral("               Liste des Patients"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Twips at 15 to the pixel: 4440 / 15 = 296 wide, and 6210 / 15 - 24 = 390 high.
    setFixedSize(4440 / 15, 6210 / 15 - 24);
    setPlacement(Placement::CentreEcran);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(238, 241, 252));
    setPalette(fond);

    LblTitre = etiquetteTitre(this, QStringLiteral("LblTitre"), rectTwips(120, 90, 4200, 270));
    LblPatient = etiquetteTitre(this, QStringLiteral("LblPatient"), rectTwips(120, 360, 4200, 270));

    auto* rechercher = new QLabel(QStringLiteral("Rechercher"), this);
    rechercher->setGeometry(rectTwips(120, 720, 1100, 270));
    auto* cadre = new QFrame(this);
    cadre->setGeometry(rectTwips(1200, 690, 3120, 330));
    cadre->setStyleSheet(QStringLiteral("QFrame { border: 2px solid rgb(255,255,0); background: white; }"));
    TxtCherche = new QLineEdit(this);
    TxtCherche->setObjectName(QStringLiteral("TxtCherche"));
    TxtCherche->setFrame(false);
    TxtCherche->setGeometry(rectTwips(1245, 735, 3030, 240));
    QPalette pc = TxtCherche->palette();
    pc.setColor(QPalette::Text, QColor(128, 0, 0));
    TxtCherche->setPalette(pc);
    // Set before textChanged is connected below, so this first text starts no search.
    TxtCherche->setText(kDeuxBlancs);
    TxtCherche->installEventFilter(this);

    LstPatient = new ListeTrieeLongue(this);
    LstPatient->setObjectName(QStringLiteral("LstPatient"));
    LstPatient->setGeometry(rectTwips(120, 1140, 2280, 4500));
    LstPatient->setFont(Polices::police(QStringLiteral("MS Sans Serif"), 8.25, true));
    QPalette pl = LstPatient->palette();
    pl.setColor(QPalette::Base, Qt::black);
    pl.setColor(QPalette::Text, Qt::white);
    LstPatient->setPalette(pl);
    // Mouse events of a Qt scroll area arrive at its viewport, so the filter goes there and not on
    // the list itself.
    LstPatient->viewport()->installEventFilter(this);

    HoteControles hote;
    const auto bouton = [&](const QString& nom, const QString& legende, int haut) {
        const SacProprietes sac = BoutonQV::reglagesLegende(legende, font());
        BoutonQV* b = hote.creeBouton(this, nom, &sac);
        // The window's background colour with its bytes in the reverse order: FC, F1, EE are 252,
        // 241, 238, against QColor(238, 241, 252) above.
        b->setBackColor(0x00FCF1EE);
        b->setGeometry(rectTwips(2490, haut, 1830, 420));
        return b;
    };
    CmdNouveauPatient = bouton(QStringLiteral("CmdNouveauPatient"), QStringLiteral("Nouveau Patient"), 1140);
    CmdPassage = bouton(QStringLiteral("CmdPassage"), QStringLiteral("Patient de passage"), 1680);
    CmdModifier = bouton(QStringLiteral("CmdModifier"), QStringLiteral("Modifier"), 2220);
    CmdSupprime = bouton(QStringLiteral("CmdSupprime"), QStringLiteral("Supprimer"), 2760);
    CmdOK = bouton(QStringLiteral("CmdOK"), QStringLiteral("OK"), 4140);
    CmdAnnule = bouton(QStringLiteral("CmdAnnule"), QStringLiteral("Annuler"), 4680);

    CmdAide = new QToolButton(this);
    CmdAide->setObjectName(QStringLiteral("CmdAide"));
    CmdAide->setGeometry(rectTwips(3270, 5250, 450, 450));
    CmdAide->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    CmdAide->setAutoRaise(true);
    CmdAide->setWhatsThis(QStringLiteral(
        "Tapez les premières lettres du nom pour trouver un patient, puis « OK » ou un double clic.\n"
        "« Patient de passage » identifie un patient sans l'enregistrer."));

    connect(TxtCherche, &QLineEdit::textChanged, this, &FrmPatient::TxtCherche_Change);
    // Mouse, keyboard and code selections all come through this signal. Code that must move the
    // selection without reading a patient blocks the list's signals first.
    connect(LstPatient, &ListeTrieeLongue::currentRowChanged, this, [this] { LstPatient_Click(); });
    connect(LstPatient, &QAbstractItemView::doubleClicked, this, [this] { CmdOK_Click(); });
    connect(CmdOK, &BoutonQV::Click, this, &FrmPatient::CmdOK_Click);
    connect(CmdPassage, &BoutonQV::Click, this, &FrmPatient::CmdPassage_Click);
    connect(CmdNouveauPatient, &BoutonQV::Click, this, &FrmPatient::CmdNouveauPatient_Click);
    connect(CmdModifier, &BoutonQV::Click, this, &FrmPatient::CmdModifier_Click);
    connect(CmdSupprime, &BoutonQV::Click, this, &FrmPatient::CmdSupprime_Click);
    connect(CmdAnnule, &BoutonQV::Click, this, &FrmPatient::CmdAnnule_Click);
    connect(CmdAide, &QToolButton::clicked, this, &FrmPatient::CmdAide_Click);
}

// With no base folder, or when the database can't be opened, the method returns before filling the
// list; the second case also shows the reason.
void FrmPatient::Form_Load()
{
    const QString rep = m_programme.Chemins.RepBase;
    if (rep.isEmpty())
        return;
    QString erreur;
    if (!Data.ouvre(rep + QStringLiteral("/Medoc.mdb"), &erreur)) {
        m_programme.dialogues().message(QStringLiteral("La liste des patients n'a pas pu être lue :\n") +
                                            erreur,
                                        Dialogues::Icone::Critique);
        return;
    }
    RemplitListe();
}

// With the connection closed, the list is filled from an empty set, which empties it rather than
// keeping old entries.
void FrmPatient::RemplitListe()
{
    EntreesGroupees entrees;
    if (Data.estOuverte())
        Patients::litEntrees(Data, entrees);
    LstPatient->remplit(std::move(entrees));
}

qint32 FrmPatient::cleChoisie() const
{
    const int i = LstPatient->indexCourant();
    return i < 0 ? 0 : LstPatient->donnee(i);
}

// On each activation the search box takes the focus. If that raises a FocusIn, eventFilter then
// puts the caret after the existing text, so typing continues behind the two blanks.
void FrmPatient::changeEvent(QEvent* e)
{
    Fenetre::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        TxtCherche->setFocus();
}

// Acts on the events in passing and hands them on to the base class. end(false) moves the caret
// without selecting, so the next key adds to the search instead of replacing it. Releasing the
// mouse in the list moves the focus to "OK".
bool FrmPatient::eventFilter(QObject* objet, QEvent* e)
{
    if (objet == TxtCherche && e->type() == QEvent::FocusIn)
        TxtCherche->end(false);
    else if (objet == LstPatient->viewport() && e->type() == QEvent::MouseButtonRelease)
        CmdOK->setFocus();
    return Fenetre::eventFilter(objet, e);
}

// Finds an entry beginning with the typed text, ignoring case and outer blanks: "  dup" is cut to
// "dup" and matches an entry "  Dupont". A blank search removes the selection and empties the
// labels.
void FrmPatient::TxtCherche_Change(const QString& texte)
{
    const QString cherche = texte.trimmed();
    if (cherche.isEmpty()) {
        const QSignalBlocker b(LstPatient);
        LstPatient->setIndexCourant(-1);
        LblTitre->clear();
        LblPatient->clear();
        return;
    }
    const int i = LstPatient->trouve(
        [&cherche](QStringView texte) { return texte.trimmed().startsWith(cherche, Qt::CaseInsensitive); });
    // Without a match the earlier selection stays: if "dup" selected Dupont, going on to "dupx"
    // leaves him selected.
    if (i < 0)
        return;
    // Setting the row that is already current would not signal a change, so the patient is read by
    // a direct call.
    if (i == LstPatient->indexCourant())
        LstPatient_Click();
    else
        LstPatient->setIndexCourant(i);
}

// Common end for a key whose row is no longer in the table, whether noticed on selecting,
// modifying or deleting. Reading the whole table again drops the stale entry, and the warning is
// cleared so that it can't be shown for another patient.
void FrmPatient::signalePatientDisparu()
{
    m_programme.dialogues().message(QStringLiteral("Ce patient n'existe plus."),
                                    Dialogues::Icone::Information);
    AvertissementPrecautions.clear();
    RemplitListe();
    LblTitre->clear();
    LblPatient->clear();
}

void FrmPatient::LstPatient_Click()
{
    const int i = LstPatient->indexCourant();
    if (i < 0 || LstPatient->nombre() == 0)
        return;
    // Cleared before the read, so that leaving early can't keep the previous patient's warning.
    AvertissementPrecautions.clear();
    PatientCourant& patient = m_programme.PatientCourant;
    patient.ModePatient = 1;
    // The entry's item data is the patient's key; the row is read afresh at each selection, so a
    // change made in the table since the list was filled is picked up.
    const std::optional<Patients::FichePatient> fiche = Patients::litFiche(Data, LstPatient->donnee(i));
    if (!fiche) {
        signalePatientDisparu();
        return;
    }
    Patients::remplitPatient(patient, *fiche,
                             CalculeAge(fiche->naissance, m_programme.Options, m_programme.Aujourdhui()));
    LblTitre->setText(patient.NomAffichePatient);
    LblPatient->setText(Patients::texteAgePoids(patient.AgePatient, patient.PoidsPatient));
    // Uses the precautions held in patient, so it has to follow remplitPatient.
    AvertissementPrecautions =
        Patients::avertissementPrecautions(LstPatient->texte(i), patient.PrecautionsPatient);
}

// Both resets are made with signals blocked, so neither LstPatient_Click nor TxtCherche_Change
// runs. PatientCourant and AvertissementPrecautions are left alone, which CmdOK_Click relies on:
// it calls this first and uses both afterwards.
void FrmPatient::reinitialise()
{
    {
        const QSignalBlocker b(LstPatient);
        LstPatient->setIndexCourant(-1);
    }
    LblTitre->clear();
    LblPatient->clear();
    const QSignalBlocker b(TxtCherche);
    TxtCherche->setText(kDeuxBlancs);
}

// With selonEtat the document's state decides: 0 draws the patient and goes on to the drugs or the
// prescription, 1 just clears the page, and other values draw nothing. Without it, state 0 is
// assumed. The date is set in every case.
void FrmPatient::dessinePatientChoisi(bool selonEtat)
{
    Programme& p = m_programme;
    DocumentCourant& d = p.DocumentCourant;
    d.DateOrdonnance = DateDuJour(p);
    PageOrdonnance* page = p.PageOrdo();
    const int etat = selonEtat ? d.EtatDocument : 0;
    if (etat == 1) {
        if (page)
            page->cible().Cls();
        return;
    }
    if (etat != 0)
        return;
    // The page may be null; the patient is then not drawn, but the next step still takes place.
    if (page)
        ImprimePatient(p, page->cible());
    if (d.OuvrirPharmacie) {
        // A callback that may not have been set; nothing is opened then.
        if (p.AfficheFenetreMedoc)
            p.AfficheFenetreMedoc();
    } else {
        DessinePrescription(p);
    }
}

// Also reached by a double click in the list. The patient was already loaded when his row was
// selected, so nothing is read here. The selection is tested first because reinitialise removes
// it.
void FrmPatient::CmdOK_Click()
{
    if (LstPatient->indexCourant() < 0) {
        m_programme.dialogues().message(
            QStringLiteral("Sélectionnez un nom dans la liste,\nou enregistrez un nouveau patient."),
            Dialogues::Icone::Information);
        return;
    }
    reinitialise();
    if (!AvertissementPrecautions.isEmpty()) {
        m_programme.dialogues().message(AvertissementPrecautions, Dialogues::Icone::Aucune);
        AvertissementPrecautions.clear();
    }
    hide();
    dessinePatientChoisi(true);
}

// ModePatient is 2 while the record window is open. The window is modal, so the value tested after
// it closes is the one it left: 3 keeps this list open and draws nothing.
void FrmPatient::CmdPassage_Click()
{
    PatientCourant& patient = m_programme.PatientCourant;
    patient.ModePatient = 2;
    reinitialise();
    FrmNouveauP* fiche = m_programme.fenetre<FrmNouveauP>();
    fiche->Lbl->hide();
    fiche->afficheModal();
    if (patient.ModePatient == 3)
        return;
    reinitialise();
    hide();
    // A walk-in patient chosen for a certificate follows the document as
    // "OK" does: the certificate goes on without the drug window.
    dessinePatientChoisi(true);
}

// Nothing is drawn and the list stays open: a patient stored meanwhile is handed over through
// ajoutePatient, which selects him, and "OK" then confirms him as for the others.
void FrmPatient::CmdNouveauPatient_Click()
{
    m_programme.PatientCourant.ModePatient = 1;
    reinitialise();
    FrmNouveauP* fiche = m_programme.fenetre<FrmNouveauP>();
    fiche->Lbl->show();
    fiche->afficheModal();
}

void FrmPatient::CmdModifier_Click()
{
    if (LstPatient->indexCourant() < 0) {
        m_programme.dialogues().message(QStringLiteral("Quel patient modifier ?"),
                                        Dialogues::Icone::Information);
        return;
    }
    // The key is kept aside because row numbers lose their meaning once the list is filled again.
    const qint32 cle = cleChoisie();
    const std::optional<Patients::FichePatient> ligne = Patients::litFiche(Data, cle);
    if (!ligne) {
        signalePatientDisparu();
        return;
    }
    m_programme.PatientCourant.ModePatient = 1;
    FrmNouveauP* fiche = m_programme.fenetre<FrmNouveauP>();
    fiche->Lbl->show();
    fiche->remplitDepuis(*ligne, cle);
    fiche->afficheModal();
    // The list is read again whatever was done, and the patient found again
    // by his key: his entry may have moved with his new name.
    RemplitListe();
    const int i = LstPatient->trouveDonnee(cle);
    // A change of selection here runs LstPatient_Click, so PatientCourant, the labels and the
    // warning follow the modified row.
    if (i >= 0)
        LstPatient->setIndexCourant(i);
    else {
        LblTitre->clear();
        LblPatient->clear();
    }
}

// Any answer but "Oui" leaves everything as it was. After a deletion just the one entry is
// removed, without reading the table again; a row already gone has the list refilled, and a
// failure keeps the entry and its selection and shows the reason.
void FrmPatient::CmdSupprime_Click()
{
    const int i = LstPatient->indexCourant();
    if (i < 0) {
        m_programme.dialogues().message(QStringLiteral("Quel patient supprimer ?"),
                                        Dialogues::Icone::Information);
        return;
    }
    if (m_programme.dialogues().message(QStringLiteral("Supprimer ") + LstPatient->texte(i) +
                                            QStringLiteral(", et les ordonnances associées ?"),
                                        Dialogues::Icone::Question, Dialogues::Boutons::OuiNon,
                                        Dialogues::Reponse::Non) != Dialogues::Reponse::Oui)
        return;
    const PatientCourant& patient = m_programme.PatientCourant;
    QString erreur;
    // The key comes from the list, the name and birth date from PatientCourant, which
    // LstPatient_Click filled when this row was selected.
    switch (Patients::supprimePatient(Data, LstPatient->donnee(i), patient.NomAffichePatient,
                                      patient.NaissancePatient, &erreur)) {
    case Patients::Suppression::Faite:
        LstPatient->retire(i);
        LblTitre->clear();
        LblPatient->clear();
        AvertissementPrecautions.clear();
        break;
    case Patients::Suppression::Disparue:
        signalePatientDisparu();
        break;
    case Patients::Suppression::Echec:
        m_programme.dialogues().message(QStringLiteral("Le patient n'a pas pu être supprimé :\n") + erreur,
                                        Dialogues::Icone::Critique);
        break;
    }
}

// Selecting a row has already written to PatientCourant, so hiding the window would not be enough
// to cancel. The weight goes back to the text "0", not to an empty one, and the document loses its
// date and returns to state 0.
void FrmPatient::CmdAnnule_Click()
{
    PatientCourant& patient = m_programme.PatientCourant;
    patient.NomAffichePatient.clear();
    patient.NomSeulPatient.clear();
    patient.NaissancePatient.clear();
    patient.AgePatient.clear();
    patient.PrecautionsPatient.clear();
    patient.AdressePatient.clear();
    patient.PoidsPatient = QStringLiteral("0");
    m_programme.DocumentCourant.DateOrdonnance.clear();
    reinitialise();
    m_programme.DocumentCourant.EtatDocument = 0;
    hide();
}

void FrmPatient::CmdAide_Click()
{
    QWhatsThis::showText(CmdAide->mapToGlobal(CmdAide->rect().center()), CmdAide->whatsThis(), CmdAide);
}

// ajoute gives the position where the entry was put, and selecting it makes LstPatient_Click read
// the row by cle. The row must therefore be in the table before this call, or the patient is
// reported as gone.
void FrmPatient::ajoutePatient(const QString& nomSeul, qint32 cle)
{
    LstPatient->setIndexCourant(LstPatient->ajoute(kDeuxBlancs + nomSeul, cle));
}
