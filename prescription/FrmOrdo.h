#pragma once

#include "platform/Fenetre.h"
#include "prescription/PageOrdonnance.h"
#include "render/CommandeImpression.h"

#include <array>
#include <memory>

class BoiteDessin;
class BoutonQV;
class ComboTriee;
class Imprimantes;
class Programme;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QScrollBar;

// The prescription window's flags, program-wide.
struct EtatFenetres
{
    // 0: the next activation lays the window out. 1 once an activation (or
    // the doctor switch) has started the drug database's API.
    quint8 OrdoDejaActivee = 0;
    // 1 while the prescription window is the active window.
    quint8 OrdoActive = 0;
};

// The prescription window: the A4 page PctOrdo inside PctPere, moved by the
// scroll bar Vsb in millimetres; the ruler PctRegle; the two alternative
// tool bars of eleven commands; this window's doctor list CboMed; the
// "Afficher civilité" box; the memorised-prescription mark; the page's and
// the help button's popup menus. It holds the printers of the run: the
// printer made current by a print stays current.
class FrmOrdo : public Fenetre, public PageOrdonnance, private CommandeImpression::Services
{
    Q_OBJECT
public:
    explicit FrmOrdo(Programme& programme);
    ~FrmOrdo() override;

    void Form_Load() override;
    bool Form_QueryUnload(RegistreFenetres::Origine origine) override;
    // The activation: lays the window out when it has not been, starts the
    // drug database's API on the first one, puts the page back at its top,
    // and goes back to the drug window after a cancelled certificate.
    void Form_Activate();
    void Form_Deactivate();

    ::EtatFenetres EtatFenetres;
    quint8& OrdoDejaActivee = EtatFenetres.OrdoDejaActivee;
    quint8& OrdoActive = EtatFenetres.OrdoActive;

    // Makes Programme reach this window's page, loading it on first touch.
    static void branchePage(Programme& programme);

    QWidget* PctPere = nullptr;
    BoiteDessin* PctOrdo = nullptr;
    BoiteDessin* PctRegle = nullptr;
    QScrollBar* Vsb = nullptr;
    QWidget* PctMemo = nullptr;
    QLabel* ImgMemo = nullptr;
    ComboTriee* CboMed = nullptr;
    QCheckBox* ChkCiv = nullptr;
    // The two alternative tool bars; BarreMenu tells which one shows.
    QWidget* PctMenu1 = nullptr;
    QWidget* PctMenu2 = nullptr;
    // Each command: index 0 on the light tool bar, 1 on the dark one.
    using Boutons = std::array<BoutonQV*, 2>;
    Boutons CmdNouvelle{}, CmdPatient{}, CmdPharma{}, CmdEnr{}, CmdSupp{}, CmdImprime{}, CmdCertif{},
        CmdDate{}, CmdAide{}, CmdAccueil{}, CmdFermer{};

    QMenu* mnuInvisible = nullptr;
    QAction* mnuOptions = nullptr;
    QAction* mnuHauteurN = nullptr;
    QAction* mnuHauteurP = nullptr;
    QAction* mnuMinimiser = nullptr;
    QAction* mnuAP = nullptr;
    QAction* mnuQuitter = nullptr;
    QMenu* MnuAideInv = nullptr;
    QAction* mnuAideOld = nullptr;
    QAction* mnuAideNew = nullptr;

    // Draws the ruler over what its box holds and shows it (true), or
    // clears and hides it (false).
    void montreRegle(bool visible);
    // Shows the tool bar of BarreMenu (0 the light one, 1 the dark one).
    void montreBarreMenu(int barre);

    // The document commands.
    void CmdNouvelle_Click();
    void CmdPatient_Click();
    void CmdPharma_Click();
    // "Enregistrer" and "Supprimer": the memorised prescription.
    void CmdEnr_Click();
    void CmdSupp_Click();
    void CmdDate_Click();
    void CmdCertif_Click();
    void ChkCiv_Click();
    void CmdImprime_Click(int index);
    void CmdAccueil_Click();
    void mnuOptions_Click();
    // "Minimiser" of the page's menu and of the tray menu, and the minimise
    // after printing: hidden while the tray icon shows, else maximised.
    void minimise();

    // The printers, made on first use.
    Imprimantes& imprimantes();

    // PageOrdonnance
    CibleDessin& cible() override;
    void remonte() override;
    void montreMemo(bool visible) override;

    static constexpr double HauteurPageMm = 297;
    // The ruler's box: 255 twips high.
    static constexpr int HauteurRegle = 17;
    // Millimetres of the window's client area.
    static double enMm(int pixels);
    static int enPixels(double mm);

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void avantPremierAffichage() override;

private:
    void Vsb_Change(int valeur);
    void dispose();
    void creeBarre(QWidget* barre, int index);
    // The bars' captions measured, their buttons spaced for them: at the
    // window's first show, or when a button is made before it.
    void disposeBarres();
    // Where button `i` of bar `index` stands.
    QRect placeBouton(int index, int i);
    void appliqueRegleMinimiser();

    // CommandeImpression::Services
    bool choisitImprimante(const QString& nom) override;
    TravailImpression::Sortie& sortie() override;
    void ouvreChoixImprimante() override;
    void minimiseOrdonnance() override;
    void laisseAfficher() override;

    Programme& m_programme;
    // Shown again, or another window of the program was active meanwhile:
    // the next activation is the window's. Coming back from another program
    // is not.
    bool m_activationDue = true;
    std::unique_ptr<Imprimantes> m_imprimantes;
    std::unique_ptr<CommandeImpression> m_commande;
    std::array<std::array<QLabel*, 11>, 2> m_legendesBarres{};
    // The step between two buttons of each bar, once measured.
    std::array<int, 2> m_pasBarres{};
    bool m_barresDisposees = false;
};
