#pragma once

#include "platform/Fenetre.h"
#include "prescription/PageOrdonnance.h"
#include "render/CommandeImpression.h"

#include <array>
#include <memory>

class BoiteDessin;
class BoutonQV;
class Imprimantes;
class Programme;
class QLabel;
class QScrollBar;

// The prescription window; for now its page: the A4 page PctOrdo, 210 mm
// wide and, once the window has been activated, 297 mm high, scrolled by Vsb,
// the ruler PctRegle above it and the memorised-prescription mark ImgMemo;
// and the two tool bars with their "Imprimer" buttons. It holds the printers of the run: the printer
// made current by a print stays current.
class FrmOrdo : public Fenetre, public PageOrdonnance, private CommandeImpression::Services
{
    Q_OBJECT
public:
    explicit FrmOrdo(Programme& programme);
    ~FrmOrdo() override;

    void Form_Load() override;
    // Activation: the first one lays the page out, 297 mm high, with its
    // scroll bar, and, in a drug database base, starts the database's API.
    void Form_Activate();
    void Form_Deactivate();

    // 1 once the first activation has started the drug database's API (or
    // the doctor switch did).
    quint8 OrdoDejaActivee = 0;
    // 1 while this window is the active one.
    quint8 OrdoActive = 0;

    // Makes Programme reach this window's page, loading it on first touch.
    static void branchePage(Programme& programme);

    BoiteDessin* PctOrdo = nullptr;
    // The centimetre ruler, between the tool bars and the page, its left edge
    // at the page's; shown while the ruler option is on.
    BoiteDessin* PctRegle = nullptr;
    QScrollBar* Vsb = nullptr;
    QLabel* ImgMemo = nullptr;
    // The two alternative tool bars; BarreMenu tells which one shows.
    QWidget* PctMenu1 = nullptr;
    QWidget* PctMenu2 = nullptr;
    // "Imprimer": index 0 on the first tool bar, 1 on the second.
    std::array<BoutonQV*, 2> CmdImprime{};

    // Draws the ruler over what its box holds and shows it (true), or
    // clears and hides it (false).
    void montreRegle(bool visible);

    // Prints the current document (both buttons run it with their index).
    void CmdImprime_Click(int index);
    // The printers, made on first use.
    Imprimantes& imprimantes();

    // PageOrdonnance
    CibleDessin& cible() override;
    void remonte() override;
    void montreMemo(bool visible) override;

    static constexpr double LargeurPageMm = 210;
    static constexpr double HauteurPageMm = 297;
    // The ruler's box: 255 twips high.
    static constexpr int HauteurRegle = 17;

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Vsb_Change(int valeur);
    void placeControles();

    // CommandeImpression::Services
    bool choisitImprimante(const QString& nom) override;
    TravailImpression::Sortie& sortie() override;
    void ouvreChoixImprimante() override;
    void minimiseOrdonnance() override;
    void laisseAfficher() override;

    Programme& m_programme;
    QWidget* m_cadre = nullptr;
    std::unique_ptr<Imprimantes> m_imprimantes;
    std::unique_ptr<CommandeImpression> m_commande;
};
