#pragma once

#include "platform/BaseDonnees.h"
#include "platform/Fenetre.h"

class BoutonQV;
class ListeTrieeLongue;
class Programme;
class QLabel;
class QLineEdit;
class QToolButton;

// The patient list: a sorted list of the stored patients with an incremental
// search; "OK" takes the selected patient, "Patient de passage" a walk-in
// patient who is not stored; new, modify and delete act on table Patients.
// Shown modally; it hides itself and keeps its list between showings.
class FrmPatient : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmPatient(Programme& programme);

    void Form_Load() override;

    // The window's own connection to the working base's Medoc.mdb.
    BaseDonnees Data;

    ListeTrieeLongue* LstPatient = nullptr;
    QLabel* LblTitre = nullptr;
    QLabel* LblPatient = nullptr;
    QLineEdit* TxtCherche = nullptr;
    BoutonQV* CmdNouveauPatient = nullptr;
    BoutonQV* CmdPassage = nullptr;
    BoutonQV* CmdSupprime = nullptr;
    BoutonQV* CmdModifier = nullptr;
    BoutonQV* CmdAnnule = nullptr;
    BoutonQV* CmdOK = nullptr;
    QToolButton* CmdAide = nullptr;

    // The warning "OK" shows for the selected patient; empty when none.
    QString AvertissementPrecautions;

    void TxtCherche_Change(const QString& texte);
    // Reads the selected patient's row into PatientCourant and the labels.
    void LstPatient_Click();
    void CmdOK_Click();
    void CmdPassage_Click();
    void CmdNouveauPatient_Click();
    void CmdModifier_Click();
    void CmdSupprime_Click();
    void CmdAnnule_Click();
    void CmdAide_Click();

    // Fills the list again from the whole table.
    void RemplitListe();
    // A patient just stored by the record window: its entry, selected.
    void ajoutePatient(const QString& nomSeul, qint32 cle);
    // The key of the selected patient; 0 when none.
    qint32 cleChoisie() const;

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // No entry selected, labels empty, search reset to two blanks.
    void reinitialise();
    // Today's date on the document, then the page for the patient chosen.
    void dessinePatientChoisi(bool selonEtat);
    void signalePatientDisparu();

    Programme& m_programme;
};
