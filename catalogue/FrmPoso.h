#pragma once

#include "catalogue/EcritPoso.h"
#include "platform/CibleImage.h"
#include "platform/Fenetre.h"
#include "platform/controles/HoteControles.h"

#include <array>

class BoutonQV;
class PanneauDegrade;
class Programme;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

// The posology editor: eight boxes build a French sentence that the doctor
// may retouch, then hands to the drug window's posology box. Its tag tells
// the drug window what to do next: "1" add the line, "2" store the
// posology as the drug's default and add, "0" nothing more.
class FrmPoso : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmPoso(Programme& programme);

    void Form_Load() override;
    // Each show: tag "0", the boxes emptied, the drug window's posology.
    void Form_Activate();

    // The box's text changed, by typing or by choice.
    void CboP_Change(int index);
    void CmdAjouter_Click();
    void CmdEnregistrer_Click();
    void CmdQuitter_Click();
    void CmdAnnule_Click();
    void CmdAide_Click();
    // The drug's name over the boxes. Another name than the last lays the
    // editor out again around it at its next show: the whole name reads,
    // however long, and a short one leaves no empty lines of a longer one.
    void metNomMedicament(const QString& nom);

    QString Tag = QStringLiteral("0");

    PanneauDegrade* HLBPanel1 = nullptr;
    std::array<QLabel*, Poso::NbBoites> Titres{};
    std::array<QComboBox*, Poso::NbBoites> CboP{};
    QPlainTextEdit* TxtPoso = nullptr;
    QLabel* LblNomMed = nullptr;
    BoutonQV* CmdQuitter = nullptr;
    BoutonQV* CmdAnnule = nullptr;
    BoutonQV* CmdAjouter = nullptr;
    BoutonQV* CmdEnregistrer = nullptr;
    QToolButton* CmdAide = nullptr;

    // DernierCombo and QuantiteBesoin live here, between showings.
    Poso::Editeur Editeur;

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    BoutonQV* bouton(const QString& nom, const QString& legende, const QRect& place, quint32 couleur);
    void metBoite(int index, const QString& texte);
    void rend(const QString& tag);

    Programme& m_programme;
    HoteControles m_hote;
    CibleImage m_fond;
    bool m_dansEcrit = false;
};
