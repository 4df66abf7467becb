#pragma once

#include "platform/Fenetre.h"
#include "render/StylePolice.h"

#include <array>

class BoiteDessin;
class BoutonQV;
class Programme;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The page-layout editor: the fonts of drug titles and posology lines, the
// gaps between prescriptions, the body's margins, line length, patient block
// and date positions, with a live preview of two sample drugs. Its load
// fills the three print fonts from the doctor's database.
class FrmConfOrdo : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmConfOrdo(Programme& programme);

    void Form_Load() override;
    bool Form_QueryUnload(RegistreFenetres::Origine origine) override;

    // "(Arial  9,75  G    )": name, size and the style letters of a font.
    static QString descriptionPolice(const StylePolice& police);
    StylePolice policeEchantillon(int i) const;

    // The custom-gap box set from elsewhere (the line-gap menus): its tick
    // and the height text.
    void montreSautPersonnalise(bool coche, const QString& texte);

    std::array<QLineEdit*, 2> Txt{};
    std::array<QLabel*, 2> LblMed{};
    QComboBox* CboInt = nullptr;
    QComboBox* CboM = nullptr;
    QCheckBox* ChkS = nullptr;
    QCheckBox* ChKSLP = nullptr;
    QLineEdit* TxtSLP = nullptr;
    QLineEdit* TxtL = nullptr;
    QLineEdit* TxtM = nullptr;
    QLineEdit* TxtG = nullptr;
    QLineEdit* TxtE = nullptr;
    QLineEdit* TxtGD = nullptr;
    QLineEdit* TxtHD = nullptr;
    QLineEdit* TxtGddn = nullptr;
    QLineEdit* TxtHddn = nullptr;
    BoiteDessin* PctMeP = nullptr;
    BoutonQV* CmdPolice = nullptr;
    BoutonQV* CmdEnregistrer = nullptr;
    BoutonQV* CmdRetour = nullptr;

    bool ConfOrdoActive() const { return m_active; }

    void PctMePMontre();
    void ChKSLP_Click();
    // False when the height was refused (the focus stays in the box).
    bool TxtSLP_LostFocus();
    void CmdPolice_Click();
    bool CmdEnregistrer_Click();
    void CmdRetour_Click();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void setEchantillon(int i, const StylePolice& police, bool decrit);
    void montreSaut();

    Programme& m_programme;
    bool m_active = false;
    bool m_chargement = false;
    int m_echantillon = 0;
};
