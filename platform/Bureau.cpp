#include "platform/Bureau.h"

#include <QEvent>
#include <QGuiApplication>
#include <QVariant>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t* connexionX11()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Where the display server has the window, and the notice a window manager
// gives when it places a window: the toolkit takes that notice's place as
// the window's own.
void confirmePlace(QWindow* fenetre)
{
    xcb_connection_t* c = connexionX11();
    if (!c)
        return;
    const auto w = xcb_window_t(fenetre->winId());
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!g)
        return;
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, g->root, 0, 0), nullptr);
    const qreal echelle = fenetre->devicePixelRatio();
    const QPoint cru(qRound(fenetre->x() * echelle), qRound(fenetre->y() * echelle));
    if (t && QPoint(t->dst_x, t->dst_y) != cru) {
        // Sent as 32 bytes, the size of every event on the wire.
        char tampon[32] = {};
        auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(tampon);
        e->response_type = XCB_CONFIGURE_NOTIFY;
        e->event = w;
        e->window = w;
        e->above_sibling = XCB_NONE;
        e->x = t->dst_x;
        e->y = t->dst_y;
        e->width = g->width;
        e->height = g->height;
        e->border_width = g->border_width;
        xcb_send_event(c, 0, w, XCB_EVENT_MASK_STRUCTURE_NOTIFY, tampon);
        xcb_flush(c);
    }
    std::free(t);
    std::free(g);
}

// Marks a window whose first exposure is awaited.
constexpr char ProprieteAttente[] = "kelvoraAttenteExposition";

// Waits for the window's first exposure: the window manager has framed and
// placed it by then.
class AttenteExposition : public QObject
{
public:
    explicit AttenteExposition(QWindow* fenetre) : QObject(fenetre)
    {
        fenetre->setProperty(ProprieteAttente, true);
        fenetre->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        auto* fenetre = static_cast<QWindow*>(objet);
        const bool expose = e->type() == QEvent::Expose && fenetre->isExposed();
        if (expose || e->type() == QEvent::Hide) {
            fenetre->removeEventFilter(this);
            fenetre->setProperty(ProprieteAttente, QVariant());
            if (expose)
                confirmePlace(fenetre);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void Bureau::confirmePlaceApresAffichage(QWindow* fenetre)
{
    if (!fenetre || !connexionX11() || fenetre->property(ProprieteAttente).toBool())
        return;
    new AttenteExposition(fenetre);
}
