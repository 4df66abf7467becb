#pragma once

#include "controls/Constituants.h"
#include "controls/OutilsControles.h"
#include "platform/controles/ControleSimple.h"

#include <QWidget>

// The relief label of the library: a frame with a dark border whose top and
// left edges are overdrawn by light lines, and inside it the lines of the
// caption ("*" breaks the line). Its widget is the control's surface; the
// parts are its named children, placed in twips, and it paints them itself.
class Etiquette_QV : public QWidget, public ControleSimple
{
    Q_OBJECT
public:
    explicit Etiquette_QV(QWidget* conteneur);
    ~Etiquette_QV() override;

    static int instancesVivantes();

    QWidget* surface() override { return this; }
    StatutControle initProprietes() override;
    StatutControle litProprietes(SacProprietes& sac) override;
    StatutControle ecritProprietes(SacProprietes& sac) override;
    StatutControle lit(qint32 id, QVariant& valeur) override;
    StatutControle appelle(qint32 id, const QVariantList& arguments, QVariant& resultat) override;

    // A label newly placed: 2385 x 2250 twips.
    QSize sizeHint() const override { return {159, 150}; }
    // The least size that keeps the caption's lines inside the frame, a
    // blank clear of its sides.
    QSize minimumSizeHint() const override;

    void ShowAboutBox();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    StatutControle ecritSansAvis(qint32 id, const QVariant& valeur) override;
    QString nomPropriete(qint32 id) const override;

    void disposition();
    // The caption area's text; a real change runs the layout.
    void changeLegende(const QString& texte);
    // With its auto-size on, the caption area takes the natural size of its
    // text, its left edge and top kept.
    void ajusteLegende();
    QSizeF tailleNaturelle() const;
    void metPoliceLegende(const QFont& police);
    void placeCadreEtLegende(float largeurCadre);

    // Where a mouse event lands: the caption area, or the surface around it.
    bool surLegende(const QPointF& twips) const;
    void signaleSouris(qint32 evenement, const QMouseEvent* e, Qt::MouseButtons boutons, bool legende);

    FormeQV* Shp;
    LigneQV* Line1;
    LigneQV* Line2;
    LegendeQV* Lbl;

    bool m_AutoSize = false;
    qint16 m_Marge = 0;
    quint32 m_FillColor;
    quint32 m_ForeColor;
    quint32 m_BackColor;
    QString m_ToolTipText;

    // The surface's own settings.
    quint32 m_CouleurSurface;
    OutilsControles::PointeurSouris m_pointeur;
    qint16 m_ScaleMode = 1;

    // The size the last layout started from: a resize the layout already
    // answered (its own AutoSize width, delivered late) runs no second one.
    QSize m_tailleDisposee;
    // Where the held button went down: on the caption area or the surface.
    bool m_appuiLegende = false;
    // The release that ends a double-click gives no Click.
    bool m_doubleClic = false;
};
