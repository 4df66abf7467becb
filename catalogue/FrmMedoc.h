#pragma once

#include "catalogue/ArbreMedicaments.h"
#include "catalogue/BaseMedoc.h"
#include "catalogue/LigneOrdo.h"
#include "platform/CibleImage.h"
#include "platform/Fenetre.h"
#include "platform/controles/HoteControles.h"

#include <QCursor>
#include <QIcon>
#include <QList>

class BoutonQV;
class ImageAnimee;
class NavigateurTexte;
class PanneauDegrade;
class Programme;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QTreeView;

// The drug window: the search box and the drug tree, the chosen-drug boxes,
// the common-name and monograph choices, the generics and interactions
// panels, the monograph page, and the lines area where the prescription is
// composed in one zone or in the two zones of a long-term illness. It holds
// the connection to Medoc.mdb (Data) that the drug catalogue uses. Shown
// modally, hidden between uses, refusing its close box.
class FrmMedoc : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmMedoc(Programme& programme);
    ~FrmMedoc() override;

    void Form_Load() override;
    bool Form_QueryUnload(RegistreFenetres::Origine origine) override;
    // Each show: the monograph, the expiry label, the controls of the base
    // kind, the tree when a fill is due, the node chosen, the focus.
    void Form_Activate();

    // Shows or hides what depends on the drug base kind.
    void PrepareFenetreMedoc();
    // Rebuilds the tree from nothing for the base kind and the search text.
    void RemplitArbre();
    // No node chosen and an empty tree (the doctor switch, before its refill).
    void VideArbre();

    // The search of the drug database by name; tests may give their own.
    void setRecherchePaquets(Arbre::RecherchePaquets recherche) { m_recherche = std::move(recherche); }

    // --- Handlers ---
    void TxtCherche_Change();
    void PctCherch_Click();
    void TV_NodeClick(int index);
    void TV_DblClick();
    void ChkDCI_Click();
    void ChkMono_Click();
    void HlbG_Click(bool depuisAnimation);
    void HlbI_Click(bool depuisAnimation);
    void CmdCopyright_Click();
    void mnuFiltre_Click(int filtre);
    void mnuDemark_Click();
    void CmdAjouter_Click(int zone);
    void CmdClear_Click();
    // Emptied for a new prescription (the lines are already gone): the
    // indicators stopped, no tree entry chosen, the search box emptied (which
    // refills the tree), the chosen-drug and posology boxes emptied, "Ordonnance
    // ALD" unticked, the line-move buttons hidden.
    void VidePourNouvelle();
    // Before it is shown from the prescription window: no tree entry chosen,
    // the chosen-drug and posology boxes emptied.
    void VideChoix();
    void CmdAnnule_Click();
    void CmdOrdo_Click();
    void ChkALD_Click();
    // The lines already in the zone lists.
    void LstChoix_MouseDown(int zone, const QPoint& position);
    void LstChoix_DblClick(int zone);
    void ImgUp_Click();
    void ImgDown_Click();
    void CmdSaut_Click();
    void LblPoso_Click();
    // "Ordonnances Mémorisées": the list window, then the interactions of
    // the lines as they now stand.
    void LblOrdoMem_Click();
    void CmdAide_Click();
    // A line on its way: the label follows the pointer (in window
    // coordinates); the release drops it on what lies under the pointer.
    void LstChoix_DragOver(const QPoint& position);
    void LstChoix_DragDrop(const QPoint& position);
    bool glisseEnCours() const { return m_glisse; }
    // "Enregistrer posologie" / "Modifier données Med": stores the boxes into
    // the row of the selected node (also the posology editor's save).
    void CmdModifier_Click();
    void CmdNouveau_Click();
    void CmdPerso_Click();
    void CmdRetire_Click();
    // F5 and F2, seen before the controls; true when the key was handled.
    bool Form_KeyDown(int touche);

    // --- Controls, under the names the program gives them ---
    PanneauDegrade* HLBPanel3 = nullptr;
    QLineEdit* TxtCherche = nullptr;
    QToolButton* PctCherch = nullptr;
    PanneauDegrade* HLBPanel2 = nullptr;
    QTreeView* TV = nullptr;
    BoutonQV* CmdNouveau = nullptr;
    BoutonQV* CmdModifier = nullptr;
    BoutonQV* CmdRetire = nullptr;
    PanneauDegrade* HLBPanel1 = nullptr;
    QLineEdit* TxtMedoc = nullptr;
    QPlainTextEdit* TxtPoso = nullptr;
    QCheckBox* ChkDCI = nullptr;
    QLabel* lblDCI = nullptr;
    PanneauDegrade* HlbG = nullptr;
    ImageAnimee* AniGIFG = nullptr;
    PanneauDegrade* HlbI = nullptr;
    ImageAnimee* AniGIFI = nullptr;
    QCheckBox* ChkMono = nullptr;
    QLabel* Lblmono = nullptr;
    QLabel* LblPoso = nullptr;
    QLabel* LblOrdoMem = nullptr;
    QToolButton* CmdAide = nullptr;
    QLabel* LblDatExp = nullptr;
    QToolButton* CmdCopyright = nullptr;
    QLabel* Lbl1 = nullptr;
    QToolButton* CmdVD = nullptr;
    QLabel* Lbl5 = nullptr;
    QToolButton* CmdPerso = nullptr;
    QLabel* Lbl2 = nullptr;
    // The lines area.
    BoutonQV* CmdAjouter1 = nullptr;
    BoutonQV* CmdAjouter2 = nullptr;
    BoutonQV* CmdSaut = nullptr;
    QListView* LstChoix1 = nullptr;
    QListView* LstChoix2 = nullptr;
    QToolButton* ImgUp = nullptr;
    QToolButton* ImgDown = nullptr;
    QLabel* Txt = nullptr;
    QCheckBox* ChkALD = nullptr;
    QCheckBox* ChkDup = nullptr;
    QCheckBox* ChkTri = nullptr;
    BoutonQV* CmdOrdo = nullptr;
    BoutonQV* CmdClear = nullptr;
    BoutonQV* CmdAnnule = nullptr;
    // The monograph page.
    NavigateurTexte* WB = nullptr;
    // Hidden menus.
    QMenu* mnuVidal = nullptr;
    QAction* mnu64 = nullptr;
    QAction* mnu128 = nullptr;
    QAction* mnu255 = nullptr;
    QMenu* mnuDemarquer = nullptr;
    QAction* mnuDemark = nullptr;
    // The image list of the tree, indexed by picture number.
    QList<QIcon> ImgList;

    // The connection to Medoc.mdb.
    BaseMedoc Data;

    // 1: the next click in the search box leaves the caret where it falls.
    quint8 RechercheSelectionnee = 0;

    // Loads a page in the monograph browser: "about:blank" empties it.
    void navigue(const QString& adresse);
    QString adresseMonographie() const;
    // A generic chosen in the generics window: its name, and 30 blanks.
    void choisitGenerique(const QString& nom);

    static constexpr int Largeur = 1003;
    static constexpr int Hauteur = 566;
    // The gradient leaves the first lines of pixels unpainted.
    static constexpr int DebutDegrade = 330;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool baseLocale() const;
    BoutonQV* bouton(const QString& nom, const QString& legende, const QRect& place);
    QLabel* etiquette(const QString& nom, const QString& texte, const QRect& place);
    QToolButton* boutonImage(const QString& nom, const QIcon& icone, const QRect& place);
    void construitImages();
    void construitMenus();
    void peintFond();
    void placeZones();
    void selectionneNoeud(int index);
    void elargitArbre();
    void videSelectionLignes();
    void apresAjout();
    void TxtCherche_KeyPress(QKeyEvent* e, bool& consomme);
    void TxtCherche_MouseDown();
    void TxtMedoc_KeyDown(QKeyEvent* e);
    void supprimeEntreePharmacie();
    void afficheIndications();
    bool ouvreBase(QString& erreur);
    void TV_MouseDown(Qt::MouseButton bouton, const QPoint& position);
    void soulignLiens(bool lblPoso, bool lblOrdoMem);
    // The drug database queries of the pack chosen.
    void afficheMonographie();
    void afficheDCI();
    void chercheGeneriques();
    void videGeneriques();
    void arreteAnimation(ImageAnimee* animation);
    void anime(ImageAnimee* animation, bool oui);
    void calculeInteractions();
    QString tagSelection() const;

    Programme& m_programme;
    HoteControles m_hote;
    CibleImage m_fond;
    Arbre::RecherchePaquets m_recherche;
    bool m_dansAppui = false;
    // The drag of a zone line: its list, the press point within it, the
    // label's size, and the two cursors of the program.
    bool m_glisse = false;
    bool m_enRoute = false;
    QListView* m_listeAppui = nullptr;
    QPoint m_pointAppui;
    QSize m_tailleTxt;
    QCursor m_curseurAppui;
    QCursor m_curseurEnRoute;
    void construitCurseurs();
    void montreFleches(int zone);
    void deplaceSelection(bool versLeBas);
    void montreLigne(const LigneOrdo& ligne);
    void protegeReprise();
    void finGlisse();
    QListView* listeSous(const QPoint& position) const;
    int zoneDe(const QListView* liste) const { return liste == LstChoix2 ? 2 : 1; }
};
