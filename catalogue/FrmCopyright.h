#pragma once

#include "platform/Fenetre.h"

class Programme;
class QLabel;
class QToolButton;

// The notice of the drug dictionary: white texts on red, the version of the
// drug database library; "x" closes it.
class FrmCopyright : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmCopyright(Programme& programme);

    void Form_Load() override;

    QLabel* LblTitre = nullptr;
    QLabel* LblEditeur = nullptr;
    QLabel* LblVersion = nullptr;
    QToolButton* CmdQuitter = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Programme& m_programme;
};
