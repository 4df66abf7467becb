#pragma once

#include "platform/Fenetre.h"

class ListeTrieeUi;
class Programme;
class QPushButton;

// The generics of the selected product: a sorted list LstGen, one line per
// pack with a price, an empty line per generic group. A click on a pack's
// line hands its name to the drug window and closes the window.
class FrmGEN : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmGEN(Programme& programme);

    void Form_Load() override;
    void Form_Activate();

    // Fills LstGen (the window created hidden when needed) with the
    // generics of the product of `champsTag`; true when it holds a line,
    // empty group lines included (the drug window's icon then runs).
    static bool ChercheGeneriques(Programme& programme, const QStringList& champsTag);

    ListeTrieeUi* LstGen = nullptr;
    // Only holds the focus, out of sight.
    QPushButton* Cmd = nullptr;

    void LstGen_Click();
    // The tooltip of the line under `point` (the list's own coordinates).
    void LstGen_MouseMove(const QPoint& point, Qt::MouseButtons boutons);

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    Programme& m_programme;
};
