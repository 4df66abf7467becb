/*
 * Collects a patient's details in one form and, on validation, packs them into a
 * Patients::FichePatient that goes one of three ways. It rewrites the stored record m_cle when the
 * form was loaded through remplitDepuis, fills the program's current patient without storing a
 * record when ModePatient is 2, and otherwise adds a record to the data held by FrmPatient and a
 * row to its list. The caption of CmdOK tells the first case from the others, so remplitDepuis has
 * to be called before the user validates. Text is tidied as each box loses the focus, but it is
 * checked only in CmdOK_Click. Both buttons end in ferme(), which unloads the window through the
 * program's registry.
 */
#include "prescription/FrmNouveauP.h"

#include "app/Programme.h"
#include "platform/ListesUi.h"
#include "platform/Texte.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"
#include "prescription/FrmPatient.h"
#include "render/CalculeAge.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// The position in this list is the option number exchanged with Patients::optionDeCivilite and
// Patients::civiliteDeOption, so reordering the captions alone would give patients the wrong
// civility.
const QStringList kOptions = {QStringLiteral("M."),         QStringLiteral("Mme"),
                              QStringLiteral("Mlle"),       QStringLiteral("Enfant"),
                              QStringLiteral("Nourrisson"), QStringLiteral("Pas de civilité")};

QLabel* etiquette(QWidget* parent, const QString& texte, const QRect& place,
                  const QColor& couleur = Qt::white)
{
    auto* l = new QLabel(texte, parent);
    l->setGeometry(place);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, couleur);
    l->setPalette(p);
    return l;
}

// Marks a box that must be filled: the surname, the first name and the birth date, the last of
// which CmdOK_Click lets go when ModePatient is 2.
QLabel* etoile(QWidget* parent, const QRect& place)
{
    QLabel* l = etiquette(parent, QStringLiteral("*"), place, QColor(255, 64, 64));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QFont verdana(bool gras = false)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    f.setBold(gras);
    return f;
}

} // namespace

FrmNouveauP::FrmNouveauP(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmNouveauP"));
    setWindowTitle(QStringLiteral("       Nouveau patient"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Gives 630 by 403 pixels: 9450 / 15 = 630, and 6405 / 15 = 427 less 24. The pixel positions
    // below are laid out for this size.
    setFixedSize(9450 / 15, 6405 / 15 - 24);
    setPlacement(Placement::CentreEcran);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(48, 126, 173));
    setPalette(fond);

    for (int i = 0; i < 6; ++i) {
        Opt[i] = new QRadioButton(kOptions[i], this);
        Opt[i]->setObjectName(QStringLiteral("Opt%1").arg(i));
        // Buttons start every 92 pixels and are 88 wide, which leaves a gap of 4. The last has the
        // longest caption: it starts at 20 + 5 * 92 = 480 and ends at 610, inside the 630 of the
        // window.
        Opt[i]->setGeometry(20 + i * 92, 12, i == 5 ? 130 : 88, 22);
        QPalette po = Opt[i]->palette();
        po.setColor(QPalette::WindowText, Qt::white);
        Opt[i]->setPalette(po);
        // clicked, unlike toggled, is not emitted by setChecked, so neither the default below nor
        // remplitDepuis moves the focus.
        connect(Opt[i], &QRadioButton::clicked, this, [this, i] { Opt_Click(i); });
    }
    // Option 5, no civility, is also what optionChoisie falls back on.
    Opt[5]->setChecked(true);

    const auto boite = [&](const QString& nom, const QRect& place, bool gras, bool centre) {
        auto* b = new QLineEdit(this);
        b->setObjectName(nom);
        b->setFrame(false);
        b->setFont(verdana(gras));
        b->setGeometry(place);
        if (centre)
            b->setAlignment(Qt::AlignCenter);
        return b;
    };
    etiquette(this, QStringLiteral("Nom"), QRect(20, 46, 200, 16));
    // The indices of Txt are fixed by their use elsewhere: 0 surname, 1 first name, 2 and 4
    // telephones, 3 weight. Txt_LostFocus picks its treatment by them.
    Txt[0] = boite(QStringLiteral("Txt0"), QRect(20, 64, 220, 22), true, false);
    etoile(this, QRect(244, 64, 10, 16));
    etiquette(this, QStringLiteral("Prénom"), QRect(262, 46, 200, 16));
    Txt[1] = boite(QStringLiteral("Txt1"), QRect(262, 64, 200, 22), true, false);
    etoile(this, QRect(466, 64, 10, 16));
    etiquette(this, QStringLiteral("Date de naissance"), QRect(484, 46, 140, 16));
    MEB = boite(QStringLiteral("MEB"), QRect(484, 64, 110, 22), false, true);
    Lbl = etoile(this, QRect(598, 64, 10, 16));
    Lbl->setObjectName(QStringLiteral("Lbl"));
    etiquette(this, QStringLiteral("jj/mm/aaaa"), QRect(484, 88, 110, 16), QColor(210, 225, 240))
        ->setAlignment(Qt::AlignCenter);

    etiquette(this, QStringLiteral("Poids"), QRect(20, 110, 60, 16));
    // Created before the telephones although its index is higher: Qt's default tab order follows
    // creation, so Tab goes from the weight to Txt[2], then Txt[4].
    Txt[3] = boite(QStringLiteral("Txt3"), QRect(20, 128, 60, 22), false, true);
    etiquette(this, QStringLiteral("kg"), QRect(84, 131, 20, 16));
    etiquette(this, QStringLiteral("Téléphone"), QRect(130, 131, 70, 16));
    Txt[2] = boite(QStringLiteral("Txt2"), QRect(204, 128, 124, 22), false, true);
    Txt[4] = boite(QStringLiteral("Txt4"), QRect(338, 128, 124, 22), false, true);
    // Runs once all the boxes exist, since an entry not yet created could not take the filter. The
    // filter is what makes the losses of focus reach Txt_LostFocus.
    for (QLineEdit* t : Txt)
        t->installEventFilter(this);
    MEB->installEventFilter(this);

    const auto zone = [&](const QString& nom, const QRect& place) {
        auto* z = new QPlainTextEdit(this);
        z->setObjectName(nom);
        z->setFrameShape(QFrame::NoFrame);
        z->setFont(verdana());
        z->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on to the next field instead of entering a tab character in the text.
        z->setTabChangesFocus(true);
        z->setGeometry(place);
        return z;
    };
    etiquette(this, QStringLiteral(" Adresse"), QRect(20, 164, 200, 16));
    TxtAdrV = zone(QStringLiteral("TxtAdrV"), QRect(20, 182, 280, 80));
    etiquette(this, QStringLiteral("Antécédents"), QRect(320, 164, 200, 16));
    TxtAtcd = zone(QStringLiteral("TxtAtcd"), QRect(320, 182, 290, 80));
    etiquette(this, QStringLiteral("Données diverses (notes, données cliniques ...)"),
              QRect(20, 274, 380, 16));
    // Despite the similar names, TxtAdr holds the free notes and TxtAdrV the address.
    TxtAdr = zone(QStringLiteral("TxtAdr"), QRect(20, 292, 380, 104));

    LstCi = new ListeTrieeUi(this);
    LstCi->setObjectName(QStringLiteral("LstCi"));
    LstCi->setGeometry(420, 274, 190, 62);
    QFont fci(QStringLiteral("Times New Roman"));
    fci.setPointSizeF(8.25);
    LstCi->setFont(fci);
    QPalette pci = LstCi->palette();
    pci.setColor(QPalette::Base, QColor(232, 241, 251));
    LstCi->setPalette(pci);
    connect(LstCi, &QListWidget::itemDoubleClicked, this, [this] { LstCi_DblClick(); });

    HoteControles hote;
    const auto bouton = [&](const QString& nom, const QString& legende, const QRect& place) {
        const SacProprietes sac = BoutonQV::reglagesLegende(legende, font());
        BoutonQV* b = hote.creeBouton(this, nom, &sac);
        b->setGeometry(place);
        return b;
    };
    CmdCI = bouton(QStringLiteral("CmdCI"), QStringLiteral("Contre indications"), QRect(420, 340, 190, 24));
    CmdOK = bouton(QStringLiteral("CmdOK"), QStringLiteral("OK"), QRect(420, 370, 90, 26));
    CmdAnnuler = bouton(QStringLiteral("CmdAnnuler"), QStringLiteral("Annuler"), QRect(520, 370, 90, 26));
    connect(CmdCI, &BoutonQV::Click, this, &FrmNouveauP::CmdCI_Click);
    connect(CmdOK, &BoutonQV::Click, this, &FrmNouveauP::CmdOK_Click);
    connect(CmdAnnuler, &BoutonQV::Click, this, &FrmNouveauP::CmdAnnuler_Click);
}

// Turns focus changes of the watched boxes into form actions: leaving one of the Txt boxes
// reformats it, entering the birth date selects its text. The event then goes on to the base
// class, so nothing is swallowed here.
bool FrmNouveauP::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        for (int i = 0; i < 5; ++i)
            if (objet == Txt[i])
                Txt_LostFocus(i);
    } else if (e->type() == QEvent::FocusIn && objet == MEB) {
        MEB->selectAll();
    }
    return Fenetre::eventFilter(objet, e);
}

void FrmNouveauP::showEvent(QShowEvent* e)
{
    Fenetre::showEvent(e);
    // The doctor types the surname first: the civility options, first in
    // the tab order, show no mark of the focus and take no letters.
    Txt[0]->setFocus();
}

// The option number is not needed: the button keeps its own state, which optionChoisie reads at
// validation. The click only sends the cursor back to the surname.
void FrmNouveauP::Opt_Click(int)
{
    Txt[0]->setFocus();
}

// Rewrites the box's text in its stored form: surname in French capitals, first name through
// premiereMajuscule, telephones grouped. The weight, index 3, is left as typed, because
// CmdOK_Click checks it and can refuse it.
void FrmNouveauP::Txt_LostFocus(int index)
{
    QLineEdit* t = Txt[index];
    switch (index) {
    case 0:
        t->setText(Texte::localeFrancaise().toUpper(t->text()));
        break;
    case 1:
        t->setText(Patients::premiereMajuscule(t->text()));
        break;
    case 2:
    case 4:
        t->setText(Patients::telephoneRegroupe(t->text()));
        break;
    default:
        break;
    }
}

void FrmNouveauP::CmdCI_Click()
{
    const QString invite =
        QStringLiteral("Indiquez les allergies, contre-indications, ou pathologies... \n"
                       "susceptibles d'influencer les prescritions :\n\nCliquez sur annuler pour terminer.");
    // Asks again after each entry until the answer is empty. Entries join the list at once, so
    // ending the loop keeps those already given.
    for (;;) {
        const QString reponse = m_programme.dialogues().saisie(invite, QString(), QString());
        if (reponse.isEmpty())
            return;
        LstCi->ajoute(reponse);
    }
}

void FrmNouveauP::LstCi_DblClick()
{
    const int i = LstCi->indexCourant();
    // A double click with no current row has nothing to delete.
    if (i < 0)
        return;
    if (m_programme.dialogues().message(QStringLiteral("Supprimer la précaution ") + LstCi->texte(i) +
                                            QStringLiteral(" ?"),
                                        Dialogues::Icone::Question, Dialogues::Boutons::OuiNon,
                                        Dialogues::Reponse::Oui) == Dialogues::Reponse::Oui)
        LstCi->retire(i);
}

// Turns the form into an editor of the stored record `cle`: the key is kept for the rewriting, the
// fields are loaded, and the caption of CmdOK changes. Values are set directly, without the
// reformatting that a loss of focus brings.
void FrmNouveauP::remplitDepuis(const Patients::FichePatient& f, qint32 cle)
{
    m_cle = cle;
    LstCi->vide();
    Opt[Patients::optionDeCivilite(f.civilite)]->setChecked(true);
    const auto [nom, prenom] = Patients::coupeNomSeul(f.nomSeul);
    Txt[0]->setText(nom);
    Txt[1]->setText(prenom);
    MEB->setText(f.naissance);
    Txt[3]->setText(f.poids);
    // Splitting an empty string yields one empty item, which would appear as a blank row. "A*B"
    // gives two rows, A and B.
    if (!f.precautions.isEmpty())
        for (const QString& item : f.precautions.split(QLatin1Char('*')))
            LstCi->ajoute(item);
    TxtAdr->setPlainText(f.notes);
    TxtAtcd->setPlainText(f.antecedents);
    // The stored address has CR LF line ends; the text box takes each pair as one line break, and
    // CmdOK_Click puts the pairs back.
    TxtAdrV->setPlainText(f.adresse);
    Txt[2]->setText(f.telephone);
    Txt[4]->setText(f.telephone2);
    // More than a label: any caption other than "OK" makes CmdOK_Click rewrite record m_cle
    // instead of creating a patient.
    CmdOK->setCaption(QStringLiteral("Enregistrer"));
}

int FrmNouveauP::optionChoisie() const
{
    for (int i = 0; i < 6; ++i)
        if (Opt[i]->isChecked())
            return i;
    return 5;
}

// The message comes first and the focus after it, so that the user returns to the box to correct.
bool FrmNouveauP::refuse(const QString& texte, QWidget* boite, Dialogues::Icone icone)
{
    m_programme.dialogues().message(texte, icone);
    boite->setFocus();
    return false;
}

// Checks surname, first name, birth date and weight in that order and stops at the first refusal,
// with the window still open. Nothing is written before all of them have passed.
void FrmNouveauP::CmdOK_Click()
{
    Programme& p = m_programme;
    PatientCourant& patient = p.PatientCourant;
    if (Txt[0]->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Indiquez le nom du patient !"), Txt[0]);
        return;
    }
    if (Txt[1]->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Indiquez le prénom du patient !"), Txt[1]);
        return;
    }
    QString naissance = MEB->text().trimmed();
    const bool dateLue = Texte::litDateSaisie(naissance).has_value();
    // In mode 2 the birth date is optional: text that cannot be read as a date is dropped rather
    // than refused, and the record carries an empty one. In the other modes the date must be
    // readable.
    if (patient.ModePatient == 2) {
        if (!dateLue)
            naissance.clear();
    } else if (!dateLue) {
        refuse(QStringLiteral(
                   "Indiquez la date de naissance du patient\nau format jj/mm/aaaa (ex.: 20/03/1953) !"),
               MEB);
        return;
    }
    const std::optional<QString> poids = Patients::poidsSaisi(Txt[3]->text());
    // This tests whether a value came back at all, not whether it is empty: no value means the
    // text was refused as a number.
    if (!poids) {
        refuse(QStringLiteral("Valeur numérique attendue."), Txt[3], Dialogues::Icone::Critique);
        return;
    }

    QStringList precautions;
    for (int i = 0; i < LstCi->nombre(); ++i)
        precautions << LstCi->texte(i);
    Patients::FichePatient fiche;
    const int option = optionChoisie();
    fiche.civilite = Patients::civiliteDeOption(option);
    fiche.nomSeul = Patients::nomSeul(Txt[0]->text(), Txt[1]->text());
    fiche.naissance = naissance;
    fiche.poids = *poids;
    // Reverse of the split in remplitDepuis: rows A and B become "A*B", and an empty list becomes
    // an empty string, which loads back as no row.
    fiche.precautions = precautions.join(QLatin1Char('*'));
    fiche.notes = TxtAdr->toPlainText();
    fiche.antecedents = TxtAtcd->toPlainText();
    // The address is printed line by line: its lines end in CR LF.
    fiche.adresse = TxtAdrV->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    fiche.telephone = Txt[2]->text();
    fiche.telephone2 = Txt[4]->text();

    FrmPatient* liste = p.fenetre<FrmPatient>();
    QString erreur;
    // Tested before the mode, so a form loaded by remplitDepuis rewrites its record whatever
    // ModePatient says.
    if (CmdOK->Caption() != QStringLiteral("OK")) {
        if (!Patients::reecritFiche(liste->Data, m_cle, fiche, &erreur)) {
            // A failure without error text means that the record was not found under its key; with
            // text, that the writing itself failed.
            if (erreur.isEmpty())
                p.dialogues().message(QStringLiteral("Ce patient n'existe plus."),
                                      Dialogues::Icone::Information);
            else
                p.dialogues().message(QStringLiteral("Le patient n'a pas pu être enregistré :\n") + erreur,
                                      Dialogues::Icone::Critique);
        }
    } else if (patient.ModePatient == 2) {
        // Only the program's state is filled here, with the age worked out from the birth date,
        // which may be empty, and today's date. No record is added and the patient list gets no
        // row.
        Patients::remplitPatient(patient, fiche, CalculeAge(naissance, p.Options, p.Aujourdhui()));
    } else {
        // Key 0 stands for failure. With no open database the insertion is not attempted, so
        // `erreur` stays empty and the message below gives the lack of a working database as the
        // reason.
        const qint32 cle = liste->Data.estOuverte() ? Patients::ajouteFiche(liste->Data, fiche, &erreur) : 0;
        if (cle == 0) {
            p.dialogues().message(QStringLiteral("Le patient n'a pas pu être enregistré :\n") +
                                      (erreur.isEmpty() ? QStringLiteral("aucune base de travail.") : erreur),
                                  Dialogues::Icone::Critique);
            // Leaves before ferme(), so that what was typed is still there for another try.
            return;
        }
        // Done only once the record exists, because the new row needs the key that the insertion
        // returned.
        liste->ajoutePatient(fiche.nomSeul, cle);
    }
    ferme();
}

void FrmNouveauP::CmdAnnuler_Click()
{
    // Set before the unloading, so mode 3 is already in place when the window goes.
    m_programme.PatientCourant.ModePatient = 3;
    ferme();
}

void FrmNouveauP::ferme()
{
    m_programme.registre().decharge(this);
}

// The origin of the closing is not looked at: the answer is true in every case, so this form never
// holds back its own unloading.
bool FrmNouveauP::Form_QueryUnload(RegistreFenetres::Origine)
{
    m_programme.PatientCourant.PrecautionsPatient.clear();
    return true;
}
