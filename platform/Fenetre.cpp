#include "platform/Fenetre.h"

#include "platform/Bureau.h"
#include "platform/Icones.h"
#include "platform/Legendes.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/ControleQV.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <vector>

namespace {

int modales = 0;

// Windows unloaded while a modal show runs. The handler that opened that show
// may belong to one of them, and Qt would destroy them as soon as the inner
// loop runs again, so they wait until the outermost modal show has ended.
std::vector<QPointer<Fenetre>>& enAttente()
{
    static std::vector<QPointer<Fenetre>> fenetres;
    return fenetres;
}

// Marks a text box whose fills are already followed.
constexpr char ProprieteSuivie[] = "kelvoraDebutMontre";

// A text box filled by the program shows its first character, as a text box
// does: Qt leaves the caret after the text, which scrolls a long name out of
// sight. What the user types, pastes or undoes (textEdited, which comes just
// before textChanged) keeps its caret; so does a caret the program places
// after the fill.
void suitRemplissages(QLineEdit* boite)
{
    if (boite->property(ProprieteSuivie).toBool())
        return;
    // The text parts of lists and number boxes belong to their box.
    QObject* parent = boite->parent();
    if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))
        return;
    boite->setProperty(ProprieteSuivie, true);
    auto saisie = std::make_shared<bool>(false);
    QObject::connect(boite, &QLineEdit::textEdited, boite, [saisie] { *saisie = true; });
    QObject::connect(boite, &QLineEdit::textChanged, boite, [boite, saisie] {
        if (!*saisie)
            boite->setCursorPosition(0);
        *saisie = false;
    });
    // Filled before the window was first shown: nobody has typed in it yet.
    if (!boite->hasFocus())
        boite->setCursorPosition(0);
}

} // namespace

Fenetre::Fenetre(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowIcon(Icones::programme());
}

void Fenetre::setVisible(bool visible)
{
    // Placed before the window system sees it, so that the program knows
    // where it stands: its lists and its message boxes open over it.
    if (visible && !m_place && !isVisible())
        place();
    if (visible) {
        for (QLineEdit* boite : findChildren<QLineEdit*>())
            suitRemplissages(boite);
        m_cacheeReduite = false;
    }
    const bool montree = visible && !isVisible();
    QWidget::setVisible(visible);
    if (montree && isVisible())
        Bureau::confirmePlaceApresAffichage(windowHandle());
}

void Fenetre::cacheReduite()
{
    m_montreeDepuis.invalidate();
    m_cacheeReduite = true;
    hide();
}

void Fenetre::reduitSurLeBureau()
{
    m_montreeDepuis.invalidate();
    showMinimized();
}

void Fenetre::montreEnEtat(Qt::WindowStates etat)
{
    // A window the desktop minimised and that hid itself leaves that state
    // before it is mapped again, so that it is not mapped minimised.
    setWindowState(etat & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // As it stands once shown: the first show may have maximised it.
    m_etatMontre = windowState() & ~(Qt::WindowMinimized | Qt::WindowActive);
    m_montreeDepuis.start();
}

void Fenetre::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized) ||
        !m_montreeDepuis.isValid())
        return;
    if (m_montreeDepuis.elapsed() >= m_attenteEtatBureau) {
        m_montreeDepuis.invalidate();
        return;
    }
    // The answer to a minimise asked before the program showed the window.
    setWindowState(m_etatMontre);
    show();
    raise();
}

void Fenetre::place()
{
    m_place = true;
    if (!m_premierAffichageFait) {
        m_premierAffichageFait = true;
        avantPremierAffichage();
    }
    if (m_gardeDessin && m_dessin.empty()) {
        m_dessin.push_back({this, geometry(), minimumSize(), maximumSize(), true});
        for (QWidget* w : Legendes::controlesDisposes(this))
            m_dessin.push_back(
                {w, w->geometry(), w->minimumSize(), w->maximumSize(), w->testAttribute(Qt::WA_Resized)});
    }
    // Its captions fit before anything measures it.
    Legendes::ajuste(this);
    if (m_placement == Placement::Libre)
        return;
    if (m_placement == Placement::Agrandie) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    QWidget* proprietaire = nullptr;
    if (m_placement == Placement::CentreFenetre) {
        proprietaire = QApplication::activeModalWidget();
        if (!proprietaire || proprietaire == this)
            proprietaire = QApplication::activeWindow();
        if (proprietaire == this || (proprietaire && !proprietaire->isVisible()))
            proprietaire = nullptr;
    }
    const QScreen* ecran = proprietaire ? proprietaire->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QRect zone = ecran->availableGeometry();
    const QRect centre = proprietaire ? proprietaire->frameGeometry() : zone;
    // The whole window, frame included, is centred: created now, it knows the
    // frame wherever the window system tells it before the first show.
    create();
    move(coinCentre(frameGeometry().size(), centre, zone));
}

void Fenetre::refaitDisposition()
{
    if (m_dessin.empty() || isVisible())
        return;
    for (const Dessin& d : m_dessin) {
        if (!d.controle)
            continue;
        d.controle->setMinimumSize(d.minimum);
        d.controle->setMaximumSize(d.maximum);
        // The window is placed again at its show.
        if (d.controle == this)
            resize(d.place.size());
        else
            d.controle->setGeometry(d.place);
        // A control never sized is measured again at its natural size.
        d.controle->setAttribute(Qt::WA_Resized, d.dimensionne);
    }
    m_place = false;
}

QPoint Fenetre::coinCentre(const QSize& taille, const QRect& cible, const QRect& zone)
{
    QPoint coin = cible.center() - QPoint((taille.width() - 1) / 2, (taille.height() - 1) / 2);
    coin.setX(qBound(zone.left(), coin.x(), qMax(zone.left(), zone.right() + 1 - taille.width())));
    coin.setY(qBound(zone.top(), coin.y(), qMax(zone.top(), zone.bottom() + 1 - taille.height())));
    return coin;
}

void Fenetre::avantChargement()
{
    // A hidden control hears of its size only at the first show, and its
    // layout then would undo what the load set since (a disabled button's
    // tan border). Laid out now, the first show has nothing left to do.
    for (ControleQV* controle : findChildren<ControleQV*>())
        controle->dimensionne();
}

Fenetre::BoutonTouche::BoutonTouche(QAbstractButton* bouton)
    : m_bouton(bouton), m_presse([bouton] { bouton->click(); })
{}

Fenetre::BoutonTouche::BoutonTouche(BoutonQV* bouton)
    : m_bouton(bouton), m_presse([bouton] { emit bouton->Click(); })
{}

bool Fenetre::BoutonTouche::pret(const QWidget* fenetre) const
{
    return m_bouton && m_bouton->isVisibleTo(fenetre) && m_bouton->isEnabled();
}

void Fenetre::keyPressEvent(QKeyEvent* e)
{
    // Keys that no control took: Return presses the focused push button (a
    // plain window gives it only Space), else the default button; Escape
    // presses the cancel button.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        BoutonTouche bouton;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            auto* focus = qobject_cast<QPushButton*>(focusWidget());
            if (focus && focus->isVisibleTo(this))
                bouton = focus;
            else
                bouton = m_boutonDefaut;
        } else if (e->key() == Qt::Key_Escape) {
            bouton = m_boutonAnnulation;
        }
        if (bouton.pret(this)) {
            e->accept();
            bouton.presse();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

Fenetre::~Fenetre()
{
    if (m_boucle)
        m_boucle->quit();
}

int Fenetre::modalesOuvertes()
{
    return modales;
}

void Fenetre::afficheModal()
{
    if (m_boucle)
        return;
    QPointer<Fenetre> garde(this);
    // Modality only takes hold when the window is shown anew.
    if (isVisible())
        hide();
    setWindowModality(Qt::ApplicationModal);
    QEventLoop boucle;
    m_boucle = &boucle;
    ++modales;
    show();
    // The show handlers may already have hidden or unloaded it.
    if (garde && !isHidden())
        boucle.exec(QEventLoop::DialogExec);
    --modales;
    if (garde) {
        m_boucle = nullptr;
        if (isHidden())
            setWindowModality(Qt::NonModal);
    }
    if (modales == 0) {
        auto fenetres = std::move(enAttente());
        enAttente().clear();
        for (QPointer<Fenetre>& f : fenetres)
            if (f)
                f->deleteLater();
    }
}

void Fenetre::attendAffichage(int limite)
{
    QWindow* fenetre = windowHandle();
    if (!fenetre || !isVisible())
        return;
    QElapsedTimer montre;
    montre.start();
    // Wakes the wait when the desktop sends nothing.
    QTimer reveil;
    reveil.start(20);
    while (!fenetre->isExposed() && montre.elapsed() < limite)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

bool Fenetre::demandeDechargement(RegistreFenetres::Origine origine)
{
    if (!Form_QueryUnload(origine))
        return false;
    hide();
    return true;
}

void Fenetre::detruitPlusTard()
{
    m_registre = nullptr;
    // deleteLater waits for the event loop that runs the current handler,
    // which keeps this window alive while its handler is on the stack.
    if (modales == 0)
        deleteLater();
    else
        enAttente().push_back(this);
}

void Fenetre::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // Hidden by the program: nothing it showed is left to hold.
    if (isHidden())
        m_montreeDepuis.invalidate();
    // Minimising sends a hide event too; only a real hide ends a modal show.
    if (m_boucle && isHidden())
        m_boucle->quit();
}

void Fenetre::closeEvent(QCloseEvent* e)
{
    // The program unloads its windows through the registry; a close event is
    // the close box, the system menu or the window system.
    const auto origine = RegistreFenetres::Origine::CaseFermeture;
    // A registered window closes by being unloaded; the registry hides it.
    if (m_registre) {
        e->ignore();
        m_registre->decharge(this, origine);
        return;
    }
    if (!Form_QueryUnload(origine)) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
