#pragma once

#include "platform/Fenetre.h"
#include "prescription/OrdonnancesMemorisees.h"

#include <array>

class BoutonQV;
class ListeTrieeUi;
class PanneauDegrade;
class Programme;
class QLabel;

// The memorised prescriptions that can be used with the current patient: the
// general ones above, the patient's own below, each list in alphabetical
// order and numbered. A double click (or "Editer") adds the lines of the one
// chosen to the current prescription; Suppr deletes it. Shown modally and
// destroyed whenever it closes.
class FrmMemo : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmMemo(Programme& programme);

    // The drug window's link: fills the lists and shows the window, then,
    // once it has closed, offers to convert the keys of an old memorised
    // prescription just loaded. False when there was nothing to list (the
    // user was told so).
    static bool Liste(Programme& programme);

    // Fills both lists and the caption above the patient's list.
    void remplit(const OrdonnancesMemorisees::EntreesMemo& entrees, const QString& nomAffiche);

    PanneauDegrade* HLBPanel2 = nullptr;
    PanneauDegrade* HLB = nullptr;
    std::array<ListeTrieeUi*, 2> LstMemo{};
    BoutonQV* CmdEditer = nullptr;
    BoutonQV* CmdQuitter = nullptr;
    QLabel* lblAS = nullptr;
    // The list on which an entry was chosen last.
    quint8 ListeChoisie = 0;

    // A press on a list: the right button closes the window.
    void LstMemo_MouseDown(int index, Qt::MouseButton bouton);
    // Loads the entry selected in that list.
    void LstMemo_DblClick(int index);
    void CmdEditer_Click();
    void CmdQuitter_Click();
    // Suppr deletes the memorised prescription selected; true when handled.
    bool Form_KeyDown(int touche);
    void lblAS_Click();

    static constexpr int Largeur = 5625 / 15;
    static constexpr int Hauteur = 4065 / 15;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // The row selected in a list, -1 when none.
    int selection(int index) const;
    // An entry selected, by the mouse or the keys: the other list's
    // selection goes, and this list is the one "Editer" loads from.
    void choisit(int index);
    PorteeOrdoMem portee(int index) const;
    void souligne(bool oui);
    void ferme();

    Programme& m_programme;
};
