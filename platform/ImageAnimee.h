#pragma once

#include <QTimer>
#include <QWidget>

// A small animated picture, drawn frame by frame: two capsules turning round
// each other (generics), or two tablets meeting under a blinking warning
// sign (interactions). Started and stopped by the program; a click gives
// clicked(). Stopped, it shows its first frame.
class ImageAnimee : public QWidget
{
    Q_OBJECT
public:
    enum class Motif { Generiques, Interactions };

    explicit ImageAnimee(Motif motif, QWidget* parent = nullptr);

    void demarre();
    void arrete();
    bool estAnimee() const { return m_minuterie.isActive(); }
    int image() const { return m_image; }

    static constexpr int NombreImages = 16;
    static constexpr int IntervalleMs = 90;

    QSize sizeHint() const override { return {28, 22}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void dessineGeneriques(class QPainter& p, double phase);
    void dessineInteractions(class QPainter& p, double phase);

    Motif m_motif;
    QTimer m_minuterie;
    int m_image = 0;
};
