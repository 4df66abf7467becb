#pragma once

#include "platform/Fenetre.h"

#include <array>

class BoutonQV;
class ImageEtiree;
class Programme;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;

// The options window: modal, no close box, a tab strip TS of seven tabs whose
// pages are Frame(0..6). So far it holds the printer page, the one the print
// command needs, and the logo page's preview; the other pages carry only
// their OK and cancel buttons.
class FrmOptions : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmOptions(Programme& programme);

    void Form_Load() override;

    // Selects tab n (1 to 7) from code; the tab change runs as for a click.
    void selectionneOnglet(int onglet);
    int OngletCourant() const { return m_ongletCourant; }

    static constexpr int NombreOnglets = 7;
    static constexpr int OngletImprimantes = 3;
    static constexpr int OngletLogo = 6;

    QTabBar* TS = nullptr;
    std::array<QWidget*, NombreOnglets> Frame{};
    // Indexed as the pages number them (CmdOK(2) is on the printer page).
    std::array<BoutonQV*, NombreOnglets> CmdOK{};
    std::array<BoutonQV*, NombreOnglets> CmdAnnule{};
    QPushButton* CmdFoc = nullptr;
    QComboBox* CboPrint = nullptr;
    QCheckBox* Chkimp = nullptr;
    // The logo page's preview: the logo fitted and centred in its box.
    ImageEtiree* Img = nullptr;

    // Shows the logo of the options in Img (and loads it for the header).
    void afficheLogo();

protected:
    void changeEvent(QEvent* e) override;

private:
    void TS_Click();
    void CmdOK_Click(int index);
    void CmdAnnule_Click(int index);
    void Chkimp_Click(bool coche);
    void construitPageImprimantes();
    void construitPageLogo();
    void placePages();

    Programme& m_programme;
    int m_ongletCourant = 1;
};

// Opens the options window on tab n, creating it (its load shows tab 1) when
// it does not exist, and shows it modally until it is left.
void OuvreOptions(Programme& programme, int onglet);
