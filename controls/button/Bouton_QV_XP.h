#pragma once

#include "controls/Constituants.h"
#include "controls/OutilsControles.h"
#include "platform/controles/ControleSimple.h"

#include <QTimer>
#include <QWidget>

// The push button of the library: a rounded body, four inner edge lines, a
// caption and a picture, with its styles, its hot, pressed, focused and
// disabled looks and its stored settings. Its widget is the control's client
// area; the parts are its named children and it paints them itself.
class Bouton_QV_XP : public QWidget, public ControleSimple
{
    Q_OBJECT
public:
    enum EtatBouton : qint32 { BoutonNormal = 0, BoutonEnfonce = 1, BoutonSelectionne = 2 };
    enum BoutonStyle : qint32 { Image = 0, Etiquette = 1, BleuImage = 2, BleuEtiquette = 3 };

    explicit Bouton_QV_XP(QWidget* conteneur);
    ~Bouton_QV_XP() override;

    static int instancesVivantes();

    QWidget* surface() override { return this; }
    StatutControle initProprietes() override;
    StatutControle litProprietes(SacProprietes& sac) override;
    StatutControle ecritProprietes(SacProprietes& sac) override;
    StatutControle lit(qint32 id, QVariant& valeur) override;
    StatutControle appelle(qint32 id, const QVariantList& arguments, QVariant& resultat) override;

    QSize sizeHint() const override { return {75, 25}; }
    // A caption button: the least size that shows its caption whole, a blank
    // clear of the body's edges. A picture button asks for nothing.
    QSize minimumSizeHint() const override;

    void Boutons_SetState(qint32 State);
    void ChangeStyle();
    void ShowAboutBox();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    StatutControle ecritSansAvis(qint32 id, const QVariant& valeur) override;
    QString nomPropriete(qint32 id) const override;

    void disposition();
    void metLegende(const QString& texte);
    void ajusteLegende();
    void mesureLegende();
    void ajusteImage();
    bool metPolice(const QFont& police);
    bool corpsEncadre() const { return Shp->Shape == 0 || Shp->Shape == 4; }
    bool styleLegende() const { return m_Style == Etiquette || m_Style == BleuEtiquette; }

    void lookNormal();
    void lookEnfonce();
    void lookSelectionne();
    void montreLignes(bool l1, bool l2, bool l3, bool lc);
    void montreQuatre(bool visible) { montreLignes(visible, visible, visible, visible); }

    void appui(QMouseEvent* e);
    void relache(QMouseEvent* e);
    void TimerEnd_Timer();
    bool pointeurDedans();
    // Not pressed, not hot, timer stopped.
    void remetAuRepos();
    QVariantList argumentsSouris(const QMouseEvent* e, Qt::MouseButtons boutons) const;

    template <class T> void pose(T& champ, const T& valeur)
    {
        if (!(champ == valeur)) {
            champ = valeur;
            update();
        }
    }

    FormeQV* Shp;
    LigneQV* Line1;
    LigneQV* Line2;
    LigneQV* Line3;
    LigneQV* LineC;
    LegendeQV* Lbl;
    ImageQV* Img;
    QTimer* TimerEnd;
    FormeQV* ShpC;

    QRect m_RectFenetre;
    QPoint m_PosCurseur;
    quint8 m_Appui = 0;
    float m_ImgLeftRepos = 0;
    bool m_FocusActif = false;
    qint32 m_Etat = BoutonNormal;
    qint32 m_Style = Image;
    qint32 m_BorderStyle = 0;
    QString m_ToolTipText;
    quint32 m_FillColor = 0;
    quint32 m_ForeColor = 0;
    bool m_Focus = false;

    // The control's own surface settings.
    quint32 m_BackColor;
    OutilsControles::PointeurSouris m_pointeur;
    // The release that ends a double-click gives no Click.
    bool m_doubleClic = false;
    // The layout has run once: the caption has its place on the body.
    bool m_dispose = false;
    // The caption changed (its text or its font) since it was last measured.
    bool m_legendeAMesurer = false;
};
