#pragma once

#include "platform/RegistreFenetres.h"

#include "platform/LaisseAfficher.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class BoutonQV;
class QEventLoop;

// Base of every window of the program. The constructor builds the controls;
// Form_Load is the load handler, run by the window registry once the window is
// registered; Form_QueryUnload is the close request, run on every unload. A
// window is hidden until shown; a modal show runs until it hides itself.
// Every window bears the program's icon. The base places a window at its
// first show (and, once shown, checks the program knows where the window
// manager put it), presses the focused push button on Return, the default
// button on Return elsewhere and the cancel button on Escape. Its text boxes
// show a text the program puts in them from its first character.
class Fenetre : public QWidget
{
    Q_OBJECT
public:
    // Where the first show puts the window: where the window system chooses,
    // centred on the screen, centred on the window that opens it (the active
    // one, else the screen), or maximised.
    enum class Placement { Libre, CentreEcran, CentreFenetre, Agrandie };

    explicit Fenetre(QWidget* parent = nullptr);
    ~Fenetre() override;

    void setPlacement(Placement placement) { m_placement = placement; }
    Placement placement() const { return m_placement; }
    // The corner of a window of `taille` (frame included) centred on `cible`,
    // never partly off `zone` when it fits.
    static QPoint coinCentre(const QSize& taille, const QRect& cible, const QRect& zone);
    // A button a key presses: a push button, a hosted button, or none.
    class BoutonTouche
    {
    public:
        BoutonTouche(std::nullptr_t = nullptr) {}
        BoutonTouche(QAbstractButton* bouton);
        // Pressed as a click on it would: its Click is emitted.
        BoutonTouche(BoutonQV* bouton);
        // Shown in `fenetre` and enabled.
        bool pret(const QWidget* fenetre) const;
        void presse() const { m_presse(); }

    private:
        QPointer<QWidget> m_bouton;
        std::function<void()> m_presse;
    };
    // The buttons Return and Escape press; none by default.
    void setBoutonDefaut(BoutonTouche bouton) { m_boutonDefaut = std::move(bouton); }
    void setBoutonAnnulation(BoutonTouche bouton) { m_boutonAnnulation = std::move(bouton); }

    void setVisible(bool visible) override;

    // The window's state as the program means it, whatever the desktop
    // answers and when. Minimised where the notification area brings it
    // back, the window is only hidden and held minimised: the desktop is
    // never asked, so no late answer of its finds the window hidden, or shown
    // again, with a minimised start left on it.
    void cacheReduite();
    // Minimised where the desktop shows it.
    void reduitSurLeBureau();
    // Hidden as minimised by cacheReduite, or minimised by the desktop.
    bool estReduite() const { return m_cacheeReduite || isMinimized(); }
    // Shown in `etat` (minimised taken out), in front and active. For a
    // moment the desktop's word that it is minimised is taken as a late
    // answer to an earlier request and the window is put back as shown.
    void montreEnEtat(Qt::WindowStates etat);
    // How long that moment lasts.
    void setAttenteEtatBureau(int millisecondes) { m_attenteEtatBureau = millisecondes; }
    static constexpr int AttenteEtatBureau = 2000;

    // Run by the registry just before the load: the window stands as it was
    // created, its hosted controls laid out at their sizes.
    void avantChargement();
    virtual void Form_Load() {}
    // False keeps the window loaded (and shown).
    virtual bool Form_QueryUnload(RegistreFenetres::Origine origine) { return true; }

    // Shows the window modally and returns once it is hidden (or destroyed).
    void afficheModal();
    // Waits, letting paints and timers run, until the window just shown is on
    // the screen (at most `limite` ms): the desktop puts it there a moment
    // after the show, and a window shown before a step that blocks would
    // stay undrawn through it.
    void attendAffichage(int limite = 2000);
    bool estModaleOuverte() const { return m_boucle != nullptr; }
    // How many modal shows are running, nested.
    static int modalesOuvertes();

    // For the registry.
    void attacheRegistre(RegistreFenetres* registre) { m_registre = registre; }
    bool demandeDechargement(RegistreFenetres::Origine origine);
    void detruitPlusTard();

protected:
    // Run once, at the first show, before the window's captions are
    // measured (Legendes): a layout only a shown window needs.
    virtual void avantPremierAffichage() {}
    // For a window whose captions the program changes between shows (a name
    // put in a label): its layout as created is kept at the first show, and
    // after refaitDisposition() the next show measures and places the window
    // again from that layout, as at its first, so that the new caption shows
    // whole and a shorter one leaves no room of an earlier one.
    void gardeDessin() { m_gardeDessin = true; }
    void refaitDisposition();
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void place();

    Placement m_placement = Placement::Libre;
    bool m_place = false;
    bool m_premierAffichageFait = false;
    struct Dessin
    {
        QPointer<QWidget> controle;
        QRect place;
        QSize minimum;
        QSize maximum;
        bool dimensionne;
    };
    // The window itself first, then its controls.
    std::vector<Dessin> m_dessin;
    bool m_gardeDessin = false;
    BoutonTouche m_boutonDefaut;
    BoutonTouche m_boutonAnnulation;
    QEventLoop* m_boucle = nullptr;
    RegistreFenetres* m_registre = nullptr;
    bool m_cacheeReduite = false;
    // Since when, and in which state, the program last showed the window.
    QElapsedTimer m_montreeDepuis;
    Qt::WindowStates m_etatMontre;
    int m_attenteEtatBureau = AttenteEtatBureau;
};
