#pragma once

#include "platform/Fenetre.h"

#include <QList>
#include <QVariant>

#include <array>

class BoiteDessin;
class BoutonQV;
class EtiquetteQV;
class Programme;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The header editor: the current doctor's 24 header rows with their fonts
// and indents, the header ink, margins and block order, a preview and a test
// print. Its load binds BaseOrdo to the doctor's Ordo.mdb and fills the
// header colour, the indents and the signature name.
class FrmEntete : public Fenetre
{
    Q_OBJECT
public:
    static constexpr int NombreRangs = 24;
    static constexpr int RangBasDePage = 22;
    static constexpr int RangSignature = 23;

    explicit FrmEntete(Programme& programme);

    void Form_Load() override;
    bool Form_QueryUnload(RegistreFenetres::Origine origine) override;

    // The design text of row `i`, kept when the table has no row for it.
    static QString texteDessin(int i);

    // The text and font of a row box.
    QString texteRang(int i) const;
    void setTexteRang(int i, const QString& texte);
    QWidget* boiteRang(int i) const { return m_boites[i]; }

    int rangCourant() const { return m_rangCourant; }

    EtiquetteQV* Etiquette_QV1 = nullptr;
    std::array<QLineEdit*, NombreRangs> Txt{};
    QPlainTextEdit* TxtBas = nullptr; // Txt(22), several lines
    QLineEdit* TxtMG = nullptr;
    QLineEdit* TxtMH = nullptr;
    QLineEdit* TxtMB = nullptr;
    std::array<QRadioButton*, 2> Opt{};
    QLabel* LblColor = nullptr;
    BoiteDessin* PctEntete = nullptr;
    BoutonQV* CmdCouleur = nullptr;
    BoutonQV* CmdPolice = nullptr;
    BoutonQV* CmdImpression = nullptr;
    BoutonQV* CmdEnregistrer = nullptr;
    BoutonQV* CmdQuitter = nullptr;
    BoutonQV* CmdAide = nullptr;

    void Opt_Click(int i);
    void CmdCouleur_Click();
    void CmdPolice_Click();
    // False when nothing was saved (a margin refused, the database failed).
    bool CmdEnregistrer_Click();
    void CmdImpression_Click();
    void CmdQuitter_Click();
    void CmdAide_Click();
    // Draws the header in the preview.
    void dessineApercu();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void montreCouleur();
    QList<QVariantList> rangsEcrits() const;

    Programme& m_programme;
    std::array<QWidget*, NombreRangs> m_boites{};
    int m_rangCourant = 0;
    // The row text left of the caret at the last click, trimmed.
    QString m_avantCurseur;
};
