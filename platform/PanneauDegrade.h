#pragma once

#include <QColor>
#include <QWidget>

// A title panel: a caption on a horizontal gradient, with a thin relief
// border. A click anywhere on it gives clicked(). Children (an animated
// picture) sit on it as on any widget.
class PanneauDegrade : public QWidget
{
    Q_OBJECT
public:
    explicit PanneauDegrade(const QString& legende, QWidget* parent = nullptr);

    QString legende() const { return m_legende; }
    void setLegende(const QString& legende);
    void setCouleurs(const QColor& gauche, const QColor& droite, const QColor& texte);
    // Drawn sunken while true; each choice of a pack sets it.
    bool enfonce() const { return m_enfonce; }
    void setEnfonce(bool enfonce);

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString m_legende;
    QColor m_gauche{33, 82, 156};
    QColor m_droite{178, 205, 240};
    QColor m_texte{Qt::white};
    bool m_enfonce = false;
};
