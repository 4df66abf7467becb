#include "platform/Fenetre.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHideEvent>
#include <QPointer>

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

} // namespace

Fenetre::Fenetre(QWidget* parent) : QWidget(parent, Qt::Window) {}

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
