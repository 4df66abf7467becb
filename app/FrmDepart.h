#pragma once

#include "app/SuiteDemarrage.h"
#include "platform/BaseDonnees.h"
#include "platform/CibleImage.h"
#include "platform/Fenetre.h"

class BoutonQV;
class ComboTriee;
class FrmOrdo;
class Programme;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

// The main window. It lives for the whole run; its load runs the start-up
// (when the program asks for it). Its background is a persistent drawing: the
// gradient and the current doctor's header. Minimised, it hides itself while
// the tray icon is shown; the icon's messages reach it through Form_MouseMove.
class FrmDepart : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmDepart(Programme& programme);

    void Form_Load() override;
    bool Form_QueryUnload(RegistreFenetres::Origine origine) override;
    void Form_Activate();
    // The tray callback: `message` is the icon's mouse message.
    void Form_MouseMove(int message);

    // How the start-up of the load ended: main() ends the run on FinProgramme.
    SuiteDemarrage suiteDemarrage() const { return m_suite; }

    // The window's own drawing surface (what the header procedure draws on).
    CibleImage& cible() { return m_cible; }
    // Repaints the background: gradient, then the current doctor's header.
    void afficheEntete();
    // With no doctor chosen: cleared, a brown gradient from left to right,
    // and its buttons in the gradient's colours.
    void peintSansMedecin();

    // Major, minor and revision of the build, joined by ".".
    QString TexteVersion;

    BoutonQV* CmdNO = nullptr;
    ComboTriee* CboListeMed = nullptr;
    QLabel* Label1 = nullptr;
    BoutonQV* CmdMedecins = nullptr;
    QPushButton* CmdOptions = nullptr;
    QPushButton* CmdOutils = nullptr;
    QPushButton* CmdQuitter = nullptr;
    BoutonQV* CmdAP = nullptr;
    BoutonQV* CmdAide = nullptr;
    QLabel* PctTitre = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* LblVersion = nullptr;
    // The two connections the database upgrade uses.
    BaseDonnees Data1;
    BaseDonnees Data2;

    // The tray menu.
    QMenu* mnuInvisible = nullptr;
    QAction* mnuOrdonnance = nullptr;
    QAction* mnuMinimiser = nullptr;
    QAction* mnuAccueil = nullptr;
    QAction* mnuOptions = nullptr;
    QAction* mnuHauteurN = nullptr;
    QAction* mnuHauteurP = nullptr;
    QMenu* mnuAide = nullptr;
    QAction* mnuAideOldIT = nullptr;
    QAction* mnuAideNewIT = nullptr;
    QAction* mnuAPropos = nullptr;
    QAction* mnuQuitter = nullptr;
    // The tools menu.
    QMenu* mnuOutils = nullptr;
    QAction* mnuRepare = nullptr;
    QAction* mnuLogo = nullptr;
    QAction* mnuBase = nullptr;
    QAction* mnuTransfertDonn = nullptr;
    QAction* mnuJournal = nullptr;
    // The help menu.
    QMenu* mnuAideInv = nullptr;
    QAction* mnuAideOld = nullptr;
    QAction* mnuAideNew = nullptr;

    void CmdNO_Click();
    void CmdMedecins_Click();
    void CmdOptions_Click();
    void CmdOutils_Click();
    void CmdQuitter_Click();
    void CmdAP_Click();
    void CmdAide_Click();

    void mnuOrdonnance_Click();
    void mnuMinimiser_Click();
    void mnuAccueil_Click();
    void mnuOptions_Click();
    void mnuHauteurN_Click();
    void mnuHauteurP_Click();
    void mnuAideContenu_Click();
    void mnuAideGuide_Click();
    void mnuAPropos_Click();
    void mnuQuitter_Click();
    void mnuRepare_Click();
    void mnuLogo_Click();
    void mnuBase_Click();
    void mnuTransfertDonn_Click();
    void mnuJournal_Click();

    // Enables both "Saut de ligne normal" entries, this window's and the
    // prescription window's (which is loaded for it).
    void activeSautNormal(bool actif);

    // The prescription window, loaded on first touch; its close request runs
    // the closing sequence.
    FrmOrdo* ordonnance();

    // The texts of the custom line-gap question.
    static QString titreSautPersonnalise();
    static QString inviteSautPersonnalise();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    // Minimises the main window as the program does: hidden while the tray
    // icon shows, else minimised where the desktop shows it.
    void reduit();
    // Its list of doctors, and its two connections closed with the others.
    void brancheProgramme();
    void construitMenus();
    // Pops a menu up at the pointer, without waiting for it.
    void montreMenu(QMenu* menu);
    // A current doctor, or the message and false.
    bool medecinChoisi();
    // The options window on `onglet` with the hourglass on `fenetre`.
    void ouvreOptions(QWidget* fenetre, int onglet);
    // Rewrites Marges.cfg, then Options.cfg, of the doctor; then the page.
    void enregistreSautEtRedessine();
    void redessinePage();

    Programme& m_programme;
    CibleImage m_cible;
    SuiteDemarrage m_suite = SuiteDemarrage::Poursuit;
};
