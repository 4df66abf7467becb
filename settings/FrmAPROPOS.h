#pragma once

#include "platform/Fenetre.h"

class BoutonQV;
class PanneauDegrade;
class Programme;
class QLabel;
class QPushButton;

// The about box: the program's version and release month, and the maker's
// web and mail addresses, which open with the desktop's programs. Modal,
// without control box: its own "x" button closes it.
class FrmAPROPOS : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmAPROPOS(Programme& programme);

    void Form_Load() override;

    // The maker, as the deliverable names him.
    static QString legendeFabricant();
    static QString siteFabricant();
    static QString courrielFabricant();

    PanneauDegrade* Panneau = nullptr;
    BoutonQV* Bouton_QV_XP1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Lblversion = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdf = nullptr;

    void Form_Activate();
    void Bouton_QV_XP1_Click();
    void Label1_MouseMove();
    void Label2_MouseMove();
    void Panneau_MouseMove();
    void Label1_Click();
    void Label2_Click();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The pointer entered one link: hand cursor, that link underlined, the
    // other not; once per entry.
    void survole(QLabel* lien, bool& surLien, QLabel* autre, bool& surAutre);

    Programme& m_programme;
    // The pointer is over Label1, over Label2.
    bool m_surLabel1 = false;
    bool m_surLabel2 = false;
    bool m_enfonce = false;
};
