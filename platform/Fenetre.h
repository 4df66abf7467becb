#pragma once

#include "platform/RegistreFenetres.h"

#include "platform/LaisseAfficher.h"

#include <QWidget>

class QEventLoop;

// Base of every window of the program. The constructor builds the controls;
// Form_Load is the load handler, run by the window registry once the window is
// registered; Form_QueryUnload is the close request, run on every unload. A
// window is hidden until shown; a modal show runs until it hides itself.
class Fenetre : public QWidget
{
    Q_OBJECT
public:
    explicit Fenetre(QWidget* parent = nullptr);
    ~Fenetre() override;

    virtual void Form_Load() {}
    // False keeps the window loaded (and shown).
    virtual bool Form_QueryUnload(RegistreFenetres::Origine origine) { return true; }

    // Shows the window modally and returns once it is hidden (or destroyed).
    void afficheModal();
    bool estModaleOuverte() const { return m_boucle != nullptr; }
    // How many modal shows are running, nested.
    static int modalesOuvertes();

    // For the registry.
    void attacheRegistre(RegistreFenetres* registre) { m_registre = registre; }
    bool demandeDechargement(RegistreFenetres::Origine origine);
    void detruitPlusTard();

protected:
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QEventLoop* m_boucle = nullptr;
    RegistreFenetres* m_registre = nullptr;
};
