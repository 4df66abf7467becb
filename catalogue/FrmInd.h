#pragma once

#include "platform/Fenetre.h"

class Programme;
class QLabel;
class QPlainTextEdit;
class QToolButton;

// The information text of a drug of the own list, in a small black window
// centred on the window that opens it; "X" closes it.
class FrmInd : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmInd(Programme& programme);

    // Centred on `proprietaire` when it shows.
    void setProprietaire(QWidget* proprietaire) { m_proprietaire = proprietaire; }

    QLabel* LblTitre = nullptr;
    QPlainTextEdit* Txt = nullptr;
    QToolButton* CmdFerme = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* m_proprietaire = nullptr;
};
