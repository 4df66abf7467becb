#pragma once

#include "platform/Fenetre.h"

class BoutonQV;
class ListeTrieeLongue;
class Programme;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

// The journal viewer: opens a doctor's journal file and browses it by date
// (dates, then the patients of a date, then the drugs of one prescription) or
// by patient (patients, then the dates of a patient, then the drugs). Modal;
// it only reads. The entries read stay in the program's state (JournalLu),
// so that closing the window keeps them until another file is read.
class FrmJournal : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmJournal(Programme& programme);

    BoutonQV* CmdOuvrir = nullptr;
    QRadioButton* OptDate = nullptr;
    QRadioButton* OptPatient = nullptr;
    BoutonQV* CmdQuitter = nullptr;
    ListeTrieeLongue* LstDate = nullptr;
    ListeTrieeLongue* LstPat = nullptr;
    QPlainTextEdit* TxtPresc = nullptr;
    QLabel* LblDr = nullptr;

    // "Ouvrir un journal": the file chosen is read whole, then shown; a
    // cancelled choice or a file that cannot be read leaves what is shown.
    void CmdOuvrir_Click();
    // Fills the first list of the browsing mode from the entries read.
    void RemplitListesJournal();
    void LstDate_Click();
    void LstPat_Click();
    void CmdQuitter_Click();

private:
    void montrePrescriptions(const QString& medicaments);

    Programme& m_programme;
};
