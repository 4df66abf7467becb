#pragma once

#include "platform/Fenetre.h"
#include "render/StylePolice.h"

#include <array>
#include <functional>
#include <optional>

class BoutonQV;
class PanneauDegrade;
class Programme;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QRadioButton;

// The certificate editor: the doctor writes a free text for the current
// patient, usually from a template of the working base's "Certificats"
// folder, with macros, blanks, a right shift or the two-zone ALD text;
// "Ecrire" hands it to the page through the hand-over file and draws it.
// Modal; its close box acts as "Annuler".
class FrmCertif : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmCertif(Programme& programme);

    void Form_Load() override;
    bool Form_QueryUnload(RegistreFenetres::Origine origine) override;
    void Form_Activate();

    // The text box holds a CR LF as a paragraph break and a lone LF as a line
    // break inside it; these give the text in the files' form and back.
    QString texte() const;
    void setTexte(const QString& texte);

    // The templates' folder and the hand-over file.
    QString dossierModeles() const;
    QString fichierRemise() const;

    PanneauDegrade* Fond = nullptr;
    QPlainTextEdit* TxtCert = nullptr;
    QLabel* LblNote = nullptr;
    BoutonQV* cmdInfo = nullptr;
    QLabel* LblMacro = nullptr;
    std::array<QLabel*, 7> Lblmacro{};
    BoutonQV* Bouton_QV_XP1 = nullptr;
    std::array<QRadioButton*, 4> Optsp{};
    BoutonQV* CmdNouveau = nullptr;
    BoutonQV* CmdEnr = nullptr;
    QListWidget* LstCertif = nullptr;
    BoutonQV* CmdSupp = nullptr;
    QLabel* Image1 = nullptr;
    BoutonQV* CmdAnn = nullptr;
    BoutonQV* CmdEcrire = nullptr;
    QLabel* LblF = nullptr;
    BoutonQV* CmdPolice = nullptr;
    QLabel* LblDecaler = nullptr;
    BoutonQV* CmdDecD = nullptr;
    BoutonQV* CmdDecG = nullptr;
    BoutonQV* CmdAnnule = nullptr;
    BoutonQV* CmdPP = nullptr;
    QCheckBox* ChkALD = nullptr;
    QLabel* LblFleche = nullptr;
    BoutonQV* CmdAide = nullptr;
    QCheckBox* ChkP = nullptr;
    QLabel* LblRemarque = nullptr;
    QMenu* mnuInvisible = nullptr;
    QAction* mnuEnr = nullptr;
    QAction* mnuEnrSous = nullptr;

    void TxtCert_Change();
    void LstCertif_Click();
    void Lblmacro_Click(int index);
    void Image1_Click();
    void ChkALD_Click();
    void ChkP_Click();
    void CmdNouveau_Click();
    void CmdEnr_Click();
    void mnuEnr_Click();
    void mnuEnrSous_Click();
    void CmdSupp_Click();
    void CmdPolice_Click();
    void CmdDecD_Click();
    void CmdDecG_Click();
    void CmdAnnule_Click();
    void CmdPP_Click();
    void CmdEcrire_Click();
    void CmdAnn_Click();
    void cmdInfo_Click();
    void Bouton_QV_XP1_Click();
    void CmdAide_Click();

    // The prescription window's restore of the last written certificate:
    // the template written from, the ALD box, the hand-over file's text.
    void restaure();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The selected template's name; empty when none.
    QString modeleChoisi() const;
    void chargeModele();
    void focusApresCase();
    // "Ecrire" enabled, its caption back to its dark red.
    void activeEcrire();
    void information(const QString& texte);
    // Writes the scratch file before a shift; false (reported) when it fails.
    bool ecritBrouillon();
    // Saves the text under the template name; false (reported) when it fails.
    bool enregistreModele(const QString& nom);

    Programme& m_programme;
};
