#pragma once

#include "app/SuiteDemarrage.h"
#include "platform/CibleImage.h"
#include "platform/Fenetre.h"

class ComboTriee;
class Programme;
class QComboBox;
class QLabel;
class QPushButton;

// The start dialog: where the working base lies and which doctor works. Shown
// once per run, modally, by the start-up. It leaves its choice in the program's
// records (Chemins.ChoixBase 0 = the run ends) and is destroyed on leaving.
class FrmChoixBase : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmChoixBase(Programme& programme);

    void Form_Load() override;
    void Form_Activate();

    // The upgrade asks for a restart: the next activation ends this run and
    // starts the program again.
    void DemandeRedemarrage();

    // Shows the dialog modally; FinProgramme when the run must end.
    SuiteDemarrage afficheChoix();

    void CboBase_Click();
    void CboMed_Click();
    void CmdSuite_Click();
    void CmdAnn_Click();

    QLabel* Label1;
    QComboBox* CboBase;
    QLabel* Label2;
    ComboTriee* CboMed;
    QPushButton* CmdSuite;
    QPushButton* CmdAnn;
    QLabel* lblversion;

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    void redemarre();
    void quitte();

    Programme& m_programme;
    // The background, a persistent drawing: the gradient painted at load.
    CibleImage m_fond;
    bool m_redemarrageLance = false;
};
