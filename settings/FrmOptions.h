#pragma once

#include "platform/Fenetre.h"

#include <QString>

#include <array>

class BoutonQV;
class EtiquetteQV;
class ImageEtiree;
class Programme;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;
class QRadioButton;
class QTabBar;

// The options window: modal, no close box, a tab strip TS of seven tabs whose
// pages are Frame(0..6). Most boxes act at once on the other windows; OK
// checks the pages, takes every box into the records and writes Base.cfg,
// Options.cfg and Dupli.cfg; Cancel puts back what the visit changed.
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
    static constexpr int OngletPharmacies = 4;
    static constexpr int OngletLogo = 6;
    static constexpr int OngletDuplicata = 7;

    QTabBar* TS = nullptr;
    std::array<QWidget*, NombreOnglets> Frame{};
    // Indexed as the pages number them (CmdOK(2) is on the printer page).
    std::array<BoutonQV*, NombreOnglets> CmdOK{};
    std::array<BoutonQV*, NombreOnglets> CmdAnnule{};
    QPushButton* CmdFoc = nullptr;

    // "Configuration"
    BoutonQV* CmdET = nullptr;
    BoutonQV* CmdMEP = nullptr;
    std::array<QRadioButton*, 2> Opt{};

    // "Options générales"
    QCheckBox* ChkL = nullptr;
    QCheckBox* ChkIcone = nullptr;
    QCheckBox* ChkML = nullptr;
    QCheckBox* ChkP = nullptr;
    QCheckBox* ChkDDN = nullptr;
    QCheckBox* ChkA = nullptr;
    QCheckBox* ChkS = nullptr;
    QCheckBox* ChkR = nullptr;
    QCheckBox* ChkMI = nullptr;
    QCheckBox* ChkInc = nullptr;
    QCheckBox* ChkNbMed = nullptr;
    std::array<QCheckBox*, 2> ChkF{};
    QCheckBox* ChkJournal = nullptr;
    QCheckBox* ChkDate = nullptr;

    // "Imprimantes"
    QComboBox* CboPrint = nullptr;
    QCheckBox* Chkimp = nullptr;

    // "Pharmacies"
    std::array<QRadioButton*, 3> OptB{};
    QCheckBox* ChKMedU = nullptr;
    QLabel* LblBase = nullptr;

    // "Interactions"
    std::array<QRadioButton*, 4> OptN{};

    // "Logo"
    QCheckBox* ChkLog = nullptr;
    QRadioButton* OptG = nullptr;
    QRadioButton* OptD = nullptr;
    QLineEdit* TxtH = nullptr;
    QLineEdit* TxtL = nullptr;
    QLineEdit* TxtX = nullptr;
    QLineEdit* TxtY = nullptr;
    QPushButton* CmdChemin = nullptr;
    // The logo page's preview: the logo fitted and centred in its box. Its
    // frame is the window's mark that a logo file is chosen.
    ImageEtiree* Img = nullptr;
    bool bordureImg() const { return m_bordureImg; }

    // "Duplicata"
    QCheckBox* ChkDup = nullptr;
    EtiquetteQV* LblDup = nullptr;
    QPushButton* CmdPolice = nullptr;
    QPushButton* CmdColPol = nullptr;
    QPushButton* CmdTexte = nullptr;
    QLabel* LblColor = nullptr;
    QLabel* LblPolice = nullptr;
    QLineEdit* TxtDupX = nullptr;
    QLineEdit* TxtDupY = nullptr;
    QToolButton* CmdAide = nullptr;
    QToolButton* CmdInfo = nullptr;

    // Shows the logo of the options in Img (and loads it for the header).
    void afficheLogo();

    // The buttons' actions, as a click runs them.
    void CmdOK_Click(int index);
    void CmdAnnule_Click(int index);
    void CmdChemin_Click();
    void CmdTexte_Click();
    void CmdPolice_Click();
    void CmdColPol_Click();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    // What Cancel puts back, taken at the end of load.
    struct Sauvegarde
    {
        int DemarrageWindows = 0, BarreMenu = 0, RegleVisible = 0, AgeSurOrdo = 0, NaissanceSurOrdo = 0,
            DateSurOrdo = 0, NomSouligne = 0, FormatA4 = 0, PoidsSurOrdo = 0, MedicamentsNumerotes = 0,
            TotalMedicaments = 0, LogoActif = 0, HauteurLogo = 0, LargeurLogo = 0, CoteLogo = 0,
            DecalageXLogo = 0, DecalageYLogo = 0, ReliefUtilises = 0, JournalActif = 0;
        QString CheminLogo, TypeBase;
        qint32 NiveauInteractions = 0, ProduitVidal = 0;
        QString RepMedecin;
    };

    void TS_Click();
    void Chkimp_Click(bool coche);
    void construitPageConfiguration();
    void construitPageGenerale();
    void construitPageImprimantes();
    void construitPagePharmacies();
    void construitPageInteractions();
    void construitPageLogo();
    void construitPageDuplicata();
    void placePages();
    void chargePageDuplicata();

    void ChkIcone_Click(bool coche);
    // Writes or removes the session's autostart entry; a failure is shown,
    // naming the file. False then.
    bool posteDemarrage(bool actif);
    void ChkF_Click(int index, bool coche);
    void OptB_Click(int index);
    void ChkLog_Click(bool coche);
    void ChkDup_Click(bool coche);
    void TxtH_Change();
    void TxtL_Change();
    void ecritLblPolice();
    void montreBordureImg(bool bordure);
    // The page redraw of a box: B draws the patient block only while no
    // certificate is shown.
    void redessinePage(bool patientToujours);
    // The page drawn again: a shown certificate, or the prescription with
    // its patient block.
    void redessineApercu();
    void ouvreEditeur(bool entete);
    // Refuses with `message` on the tab, the focus on `champ`; false.
    bool refuse(const QString& message, int icone, int onglet, QWidget* champ = nullptr);
    void reprendSauvegarde();
    // Unloads the window without its boxes' actions.
    void quitte();

    Programme& m_programme;
    int m_ongletCourant = 1;
    bool m_bordureImg = false;
    // 0 while the height box drives the width box, 1 the reverse.
    int m_saisieLargeur = 0;
    // The logo file the preview shows since this load.
    QString m_logoMontre;
    Sauvegarde m_sauvegarde;
};

// Opens the options window on tab n, creating it (its load shows tab 1) when
// it does not exist, and shows it modally until it is left.
void OuvreOptions(Programme& programme, int onglet);
