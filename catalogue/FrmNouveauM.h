#pragma once

#include "platform/Fenetre.h"

class ListeTrieeUi;
class PanneauDegrade;
class Programme;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The entry window of the doctor's own drug data, modal over the drug window:
// with the own list it adds drugs to it; in a drug database base it lists the
// personal pharmacy, adds entries to it and deletes them (F5). Created when it
// opens, destroyed by "Annuler / Quitter".
class FrmNouveauM : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmNouveauM(Programme& programme);

    void Form_Load() override;

    // --- Handlers ---
    void CmdOK_Click();
    void CmdAnnuler_Click();
    void CmdSupp_Click();
    void lblAS_Click();
    // F5: deletes the entry of the selected line. True when the key was F5.
    bool Form_KeyDown(int touche);

    // --- Controls ---
    QLabel* LblPharma = nullptr;
    ListeTrieeUi* LstP = nullptr;
    QLabel* lblAS = nullptr;
    QToolButton* CmdSupp = nullptr;
    PanneauDegrade* HLBPanel = nullptr;
    QLabel* LblTitre = nullptr;
    QLineEdit* TxtNom = nullptr;
    QLabel* LblPoso = nullptr;
    QPlainTextEdit* TxtPoso = nullptr;
    PanneauDegrade* HLBPanel1 = nullptr;
    QPushButton* CmdAnnuler = nullptr;
    QPushButton* CmdOK = nullptr;

    static constexpr int Largeur = 6720 / 15;
    static constexpr int Hauteur = 5505 / 15;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool baseLocale() const;
    void souligneAS(bool oui);

    Programme& m_programme;
};
