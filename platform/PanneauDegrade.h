#pragma once

#include <QColor>
#include <QWidget>

// A panel painted with a two-colour gradient, with a caption, that reports
// clicks and pointer moves over it (not over the controls placed on it). A
// title panel (made with its caption) is horizontal, in the program's blues,
// with a thin relief border that can be drawn sunken.
class PanneauDegrade : public QWidget
{
    Q_OBJECT
public:
    explicit PanneauDegrade(QWidget* parent = nullptr);
    PanneauDegrade(const QString& legende, QWidget* parent);

    // From `debut` to `fin`: top to bottom when vertical, else left to right.
    void setCouleurs(const QColor& debut, const QColor& fin);
    QColor couleurDebut() const { return m_debut; }
    QColor couleurFin() const { return m_fin; }
    void setVertical(bool vertical);
    bool vertical() const { return m_vertical; }

    // The caption is drawn in the widget's font, inside the panel less its margin.
    void setLegende(const QString& legende);
    QString legende() const { return m_legende; }
    void setCouleurLegende(const QColor& couleur);
    void setAlignementLegende(Qt::Alignment alignement);
    Qt::Alignment alignementLegende() const { return m_alignement; }
    void setMargeLegende(int marge);
    int margeLegende() const { return m_marge; }

    // The relief border; drawn sunken while `enfonce` is true.
    void setRelief(bool relief);
    bool enfonce() const { return m_enfonceAffiche; }
    void setEnfonce(bool enfonce);

    QSize sizeHint() const override;

signals:
    void Click();
    void MouseMove(Qt::MouseButtons boutons, const QPointF& position);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QColor m_debut = Qt::white;
    QColor m_fin = Qt::white;
    bool m_vertical = true;
    QString m_legende;
    QColor m_couleurLegende = Qt::black;
    Qt::Alignment m_alignement = Qt::AlignCenter;
    int m_marge = 8;
    bool m_enfonce = false;
    bool m_relief = false;
    bool m_enfonceAffiche = false;
};
