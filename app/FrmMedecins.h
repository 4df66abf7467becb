#pragma once

#include "platform/CibleImage.h"
#include "platform/Fenetre.h"
#include "platform/controles/HoteControles.h"

class BoutonQV;
class ListeTrieeUi;
class Programme;
class QLabel;
class QToolButton;

// The doctors window: the master doctor list, where doctors are added,
// deleted and made the default doctor at start. Shown modally from the main
// window, loaded hidden by the start-up; closing it destroys it and the next
// touch reads Medecin.ini afresh. While it exists, its chosen entry is the
// current doctor.
class FrmMedecins : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmMedecins(Programme& programme);

    void Form_Load() override;
    bool Form_QueryUnload(RegistreFenetres::Origine origine) override;

    void CmdNouveau_Click();
    void CmdSupprime_Click();
    void CmdDefaut_Click();
    void CmdQuitter_Click();
    void CmdAide_Click();
    void LstMed_DblClick();

    ListeTrieeUi* LstMed;
    BoutonQV* CmdNouveau;
    BoutonQV* CmdSupprime;
    BoutonQV* CmdDefaut;
    BoutonQV* CmdQuitter;
    QToolButton* CmdAide;
    QLabel* LblMed;

    // The frame along the window's edge.
    static QColor couleurCadre() { return QColor(242, 213, 70); }
    static constexpr int EpaisseurCadre = 3;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    BoutonQV* bouton(const QString& nom, const QString& legende, const QRect& place);
    void peintDegrade();

    Programme& m_programme;
    HoteControles m_hote;
    // The background, a persistent drawing: the gradient the load asks for.
    CibleImage m_fond;
    bool m_degradeAPeindre = false;
    QColor m_couleurFond;
    QSize m_tailleFond;
};
