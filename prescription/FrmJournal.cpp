/*
 * Builds the journal viewer's window by hand and drives two linked lists and a read-only text box
 * from the entries held in the program's JournalLu. The ticked sort option decides which list is
 * filled first; choosing a row there fills the other list, and choosing a row in that one shows
 * the drugs. The same two row handlers therefore act either as first or as second step, according
 * to OptDate. The constructor fills nothing: RemplitListesJournal has to run for entries already
 * read to appear, and it runs after a file is opened or the sort option changes.
 */
#include "prescription/FrmJournal.h"

#include "app/Programme.h"
#include "platform/ListesUi.h"
#include "platform/Twips.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>

namespace {

using Twips::rectTwips;

QLabel* titre(QWidget* parent, const QString& texte, const QRect& place)
{
    auto* l = new QLabel(texte, parent);
    l->setGeometry(place);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The pointer shows the hourglass while the lists fill, and comes back
// however the filling ends.
class Sablier
{
public:
    // Qt stacks override cursors, so each push here needs exactly one pop in the destructor.
    Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sablier() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and pop one that somebody else had set.
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;
};

} // namespace

FrmJournal::FrmJournal(Programme& programme) : m_programme(programme)
{
    setObjectName(QStringLiteral("FrmJournal"));
    setWindowTitle(QStringLiteral(" Journal des prescriptions"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Twips become pixels at 15 to the pixel: 9765 / 15 = 651 wide and 6315 / 15 = 421 high, both
    // without remainder.
    setFixedSize(9765 / 15, 6315 / 15);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(0xEE, 0xF1, 0xFC));
    setPalette(fond);

    HoteControles hote;
    const SacProprietes sacOuvrir = BoutonQV::reglagesLegende(QStringLiteral("Ouvrir un journal"), font());
    CmdOuvrir = hote.creeBouton(this, QStringLiteral("CmdOuvrir"), &sacOuvrir);
    CmdOuvrir->setGeometry(rectTwips(180, 180, 2055, 390));
    const SacProprietes sacQuitter = BoutonQV::reglagesLegende(QStringLiteral("Fermer"), font());
    CmdQuitter = hote.creeBouton(this, QStringLiteral("CmdQuitter"), &sacQuitter);
    CmdQuitter->setGeometry(rectTwips(8040, 180, 1500, 390));

    // The option buttons carry their labels: a click on the label switches
    // the button on.
    OptDate = new QRadioButton(QStringLiteral("Tri par date"), this);
    OptDate->setObjectName(QStringLiteral("OptDate"));
    OptDate->setGeometry(rectTwips(2700, 240, 1800, 300));
    // Ticked before the toggled signals are connected further down, so the default choice does not
    // trigger a fill while the lists do not exist yet.
    OptDate->setChecked(true);
    OptPatient = new QRadioButton(QStringLiteral("Tri par patient"), this);
    OptPatient->setObjectName(QStringLiteral("OptPatient"));
    OptPatient->setGeometry(rectTwips(4620, 240, 2000, 300));

    titre(this, QStringLiteral("Date"), rectTwips(180, 780, 1500, 255));
    titre(this, QStringLiteral("Patient"), rectTwips(1860, 780, 3000, 255));
    titre(this, QStringLiteral("Prescriptions"), rectTwips(5880, 780, 3000, 255));
    // A journal of years lists thousands of dates and patients: lists whose
    // entries stay in one model and whose rows are not measured one by one,
    // shown whole all the same.
    LstDate = new ListeTrieeLongue(this);
    LstDate->montreEntreesEntieres();
    LstDate->setObjectName(QStringLiteral("LstDate"));
    LstDate->setGeometry(rectTwips(180, 1050, 1560, 4455));
    LstPat = new ListeTrieeLongue(this);
    LstPat->montreEntreesEntieres();
    LstPat->setObjectName(QStringLiteral("LstPat"));
    LstPat->setGeometry(rectTwips(1860, 1050, 3900, 4455));
    TxtPresc = new QPlainTextEdit(this);
    TxtPresc->setObjectName(QStringLiteral("TxtPresc"));
    TxtPresc->setGeometry(rectTwips(5880, 1050, 3660, 4455));
    TxtPresc->setReadOnly(true);
    TxtPresc->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtPresc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtPresc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        QPalette sombre = TxtPresc->palette();
        sombre.setColor(QPalette::Base, QColor(64, 64, 64));
        sombre.setColor(QPalette::Text, Qt::white);
        TxtPresc->setPalette(sombre);
    }

    LblDr = new QLabel(this);
    LblDr->setObjectName(QStringLiteral("LblDr"));
    LblDr->setGeometry(rectTwips(180, 5640, 9360, 330));
    {
        QFont f = LblDr->font();
        f.setBold(true);
        f.setPointSizeF(10);
        LblDr->setFont(f);
        QPalette p = LblDr->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        LblDr->setPalette(p);
    }

    // Without a primary screen the window keeps its default position. rect() starts at 0,0, so its
    // centre (325, 210) is the offset from the window's corner to its middle.
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());

    connect(CmdOuvrir, &BoutonQV::Click, this, &FrmJournal::CmdOuvrir_Click);
    connect(CmdQuitter, &BoutonQV::Click, this, &FrmJournal::CmdQuitter_Click);
    // Switching options makes both buttons emit toggled, one with false and one with true.
    // Reacting to true alone gives one refill per switch.
    connect(OptDate, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RemplitListesJournal();
    });
    connect(OptPatient, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RemplitListesJournal();
    });
    // A negative row means that no entry is current, so it is not taken for a choice. Listening to
    // the current row rather than to clicks lets the arrow keys browse too.
    connect(LstDate, &ListeTrieeLongue::currentRowChanged, this, [this](int ligne) {
        if (ligne >= 0)
            LstDate_Click();
    });
    connect(LstPat, &ListeTrieeLongue::currentRowChanged, this, [this](int ligne) {
        if (ligne >= 0)
            LstPat_Click();
    });
}

void FrmJournal::CmdOuvrir_Click()
{
    const QString chemin = m_programme.dialogues().ouvreFichier(QStringLiteral("Chemin du Fichier Journal"),
                                                                m_programme.Chemins.RepMedecin,
                                                                QStringLiteral("Journaux (*.log)"));
    if (chemin.isEmpty())
        return;
    // Read whole before anything changes: a failed read leaves the journal
    // shown, entries included.
    std::optional<JournalLu> lu = Journal::lit(chemin);
    if (!lu)
        return;
    // Name and entries are replaced together, so the doctor shown cannot belong to another file's
    // entries.
    m_programme.JournalLu = std::move(*lu);
    RemplitListesJournal();
}

void FrmJournal::RemplitListesJournal()
{
    const Sablier sablier;
    // Everything is emptied first because only one list is filled below; the other stays empty
    // until a row is chosen in the first.
    LstDate->vide();
    LstPat->vide();
    TxtPresc->clear();
    const JournalLu& journal = m_programme.JournalLu;
    // The name goes with the entries it belongs to, also when the window
    // shows entries read before it was last closed.
    LblDr->setText(journal.NomMedecin);
    if (OptDate->isChecked())
        LstDate->remplit(Journal::dates(journal.EntreesJournal));
    else
        LstPat->remplit(Journal::patients(journal.EntreesJournal));
    CmdOuvrir->setFocus();
}

// By date, this is the first step: the date chosen lists its patients. By patient, the dates shown
// belong to the patient still selected in LstPat, and the one chosen leads to the drugs.
void FrmJournal::LstDate_Click()
{
    const EntreesDuJournal& entrees = m_programme.JournalLu.EntreesJournal;
    const int choisi = LstDate->indexCourant();
    if (OptDate->isChecked()) {
        LstPat->vide();
        TxtPresc->clear();
        LstPat->remplit(Journal::patientsDuJour(entrees, LstDate->texte(choisi)));
    } else {
        TxtPresc->clear();
        // The number passed last comes from the row of the second list, the one just chosen, while
        // the first list supplies only its text. By patient, with patient row 2 and date row 0,
        // the call gets LstPat's text 2 and LstDate's text and data 0.
        montrePrescriptions(Journal::medicaments(entrees, LstPat->texte(LstPat->indexCourant()),
                                                 LstDate->texte(choisi), LstDate->donnee(choisi)));
    }
}

// Mirror of LstDate_Click: the second step when browsing by date, the first when browsing by
// patient.
void FrmJournal::LstPat_Click()
{
    const EntreesDuJournal& entrees = m_programme.JournalLu.EntreesJournal;
    const int choisi = LstPat->indexCourant();
    if (OptDate->isChecked()) {
        TxtPresc->clear();
        // Here the patient list is the second one, so the data comes from LstPat; the date is read
        // from the row still selected in LstDate.
        montrePrescriptions(Journal::medicaments(
            entrees, LstPat->texte(choisi), LstDate->texte(LstDate->indexCourant()), LstPat->donnee(choisi)));
    } else {
        LstDate->vide();
        TxtPresc->clear();
        LstDate->remplit(Journal::datesDuPatient(entrees, LstPat->texte(choisi)));
    }
}

void FrmJournal::CmdQuitter_Click()
{
    m_programme.registre().decharge(this);
}

void FrmJournal::montrePrescriptions(const QString& medicaments)
{
    // The box breaks lines at LF; the entry keeps the journal's CR LF.
    QString texte = medicaments;
    // replace() works in place, hence the local copy of the const argument. "A\r\nB" is shown as
    // "A\nB", two lines.
    TxtPresc->setPlainText(texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
