#pragma once

#include "platform/Fenetre.h"
#include "prescription/PageOrdonnance.h"

class BoiteDessin;
class Programme;
class QLabel;
class QScrollBar;

// The prescription window; for now its page alone: the A4 page PctOrdo,
// 210 mm wide and, once the window has been activated, 297 mm high, scrolled
// by Vsb, and the memorised-prescription mark ImgMemo.
class FrmOrdo : public Fenetre, public PageOrdonnance
{
    Q_OBJECT
public:
    explicit FrmOrdo(Programme& programme);

    void Form_Load() override;
    // Activation: lays the page out, 297 mm high, with its scroll bar.
    void Form_Activate();

    // Makes Programme reach this window's page, loading it on first touch.
    static void branchePage(Programme& programme);

    BoiteDessin* PctOrdo = nullptr;
    QScrollBar* Vsb = nullptr;
    QLabel* ImgMemo = nullptr;

    // PageOrdonnance
    CibleDessin& cible() override;
    void remonte() override;
    void montreMemo(bool visible) override;

    static constexpr double LargeurPageMm = 210;
    static constexpr double HauteurPageMm = 297;

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Vsb_Change(int valeur);
    void placeControles();

    Programme& m_programme;
    QWidget* m_cadre = nullptr;
};
