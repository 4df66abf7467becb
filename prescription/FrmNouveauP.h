#pragma once

#include "platform/Dialogues.h"
#include "platform/Fenetre.h"
#include "prescription/Patients.h"

#include <array>

class BoutonQV;
class ListeTrieeUi;
class Programme;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The patient record: a new stored patient, a stored patient to modify (the
// validation button then reads "Enregistrer"), or a walk-in patient who is
// never stored. Loaded fresh for every use and unloaded when it closes; it
// tells the patient list what happened through ModePatient (3: cancelled).
class FrmNouveauP : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmNouveauP(Programme& programme);

    // Civility options: "M.", "Mme", "Mlle", "Enfant", "Nourrisson", "Pas de civilité".
    std::array<QRadioButton*, 6> Opt{};
    // 0 surname, 1 first name, 2 telephone, 3 weight, 4 second telephone.
    std::array<QLineEdit*, 5> Txt{};
    QLineEdit* MEB = nullptr;
    // The red mark of a required birth date.
    QLabel* Lbl = nullptr;
    QPlainTextEdit* TxtAdrV = nullptr;
    QPlainTextEdit* TxtAtcd = nullptr;
    QPlainTextEdit* TxtAdr = nullptr;
    ListeTrieeUi* LstCi = nullptr;
    BoutonQV* CmdCI = nullptr;
    BoutonQV* CmdOK = nullptr;
    BoutonQV* CmdAnnuler = nullptr;

    // Fills the boxes from a stored row, to be rewritten under this key.
    void remplitDepuis(const Patients::FichePatient& fiche, qint32 cle);

    void Opt_Click(int index);
    void Txt_LostFocus(int index);
    void CmdCI_Click();
    void LstCi_DblClick();
    void CmdOK_Click();
    void CmdAnnuler_Click();
    bool Form_QueryUnload(RegistreFenetres::Origine origine) override;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    int optionChoisie() const;
    bool refuse(const QString& texte, QWidget* boite, Dialogues::Icone icone = Dialogues::Icone::Information);
    void ferme();

    Programme& m_programme;
    qint32 m_cle = 0;
};
