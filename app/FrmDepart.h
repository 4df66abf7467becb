#pragma once

#include "platform/CibleImage.h"
#include "platform/Fenetre.h"

class Programme;

// The main window. It lives for the whole run; its load runs the start-up.
// Its background is a persistent drawing: the gradient and the current
// doctor's header.
class FrmDepart : public Fenetre
{
    Q_OBJECT
public:
    explicit FrmDepart(Programme& programme);

    void Form_Load() override;

    // The window's own drawing surface (what the header procedure draws on).
    CibleImage& cible() { return m_cible; }
    // Repaints the background: gradient, then the current doctor's header.
    void afficheEntete();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    Programme& m_programme;
    CibleImage m_cible;
};
