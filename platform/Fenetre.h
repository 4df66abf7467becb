#pragma once

#include <QWidget>

class QEventLoop;

// Base of every window of the program. The constructor builds the controls;
// Form_Load is the load handler, run by the window registry once the window is
// registered. A modal show runs until the window hides itself.
class Fenetre : public QWidget
{
    Q_OBJECT
public:
    explicit Fenetre(QWidget* parent = nullptr);
    ~Fenetre() override;

    virtual void Form_Load() {}

    // Shows the window modally and returns once it is hidden (or destroyed).
    void afficheModal();
    bool estModaleOuverte() const { return m_boucle != nullptr; }

protected:
    void hideEvent(QHideEvent* e) override;

private:
    QEventLoop* m_boucle = nullptr;
};
