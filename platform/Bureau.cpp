/*
 * Queries the X server directly, over the connection the toolkit already holds, about where a
 * window stands and which frame it wears. Two entry points hang an event filter on the window and
 * return at once; their work runs later, from the event loop, at its first exposure. The third
 * waits for the server's answer and returns it. Without an X11 connection all of them give up
 * early, so a continuation passed in is dropped without being run.
 */
#include "platform/Bureau.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <utility>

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
    // These coordinates are relative to the parent, which is the manager's frame once the window
    // is framed; hence the translation to root coordinates below.
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!g)
        return;
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, g->root, 0, 0), nullptr);
    const qreal echelle = fenetre->devicePixelRatio();
    // The toolkit counts in scaled pixels, the server in physical ones: at a ratio of 1.5, x = 101
    // compares as 152.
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
        // xcb buffers requests; without the flush the notice could wait for some later one.
        xcb_flush(c);
    }
    std::free(t);
    std::free(g);
}

// Waits for the window's first exposure: the window manager has framed and
// placed it by then.
class AttenteExposition : public QObject
{
public:
    AttenteExposition(QWindow* fenetre, std::function<void()> suite)
        : QObject(fenetre), m_suite(std::move(suite))
    {
        // The window is also the parent, so the filter dies with it and the stored callback cannot
        // fire afterwards.
        fenetre->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        auto* fenetre = static_cast<QWindow*>(objet);
        const bool expose = e->type() == QEvent::Expose && fenetre->isExposed();
        // A window hidden before its exposure drops the wait: the continuation is not run at a
        // later show.
        if (expose || e->type() == QEvent::Hide) {
            fenetre->removeEventFilter(this);
            if (expose)
                m_suite();
            // Deferred, because this object is still inside its own event handler.
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_suite;
};

} // namespace

void Bureau::confirmePlaceApresAffichage(QWindow* fenetre)
{
    if (!fenetre || !connexionX11())
        return;
    new AttenteExposition(fenetre, [fenetre] { confirmePlace(fenetre); });
}

QMargins Bureau::cadre(QWindow* fenetre)
{
    xcb_connection_t* c = connexionX11();
    if (!fenetre || !c)
        return {};
    static const char nom[] = "_NET_FRAME_EXTENTS";
    // The 1 asks for an existing atom only: the answer is none if no client ever created that
    // name.
    xcb_intern_atom_reply_t* atome =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof(nom) - 1, nom), nullptr);
    if (!atome)
        return {};
    const xcb_atom_t etendue = atome->atom;
    std::free(atome);
    if (etendue == XCB_ATOM_NONE)
        return {};
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(fenetre->winId()), etendue, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    QMargins m;
    // Four 32-bit values make 16 bytes; an absent property fails this test and leaves the margins
    // null.
    if (r && r->format == 32 && xcb_get_property_value_length(r) == 16) {
        // Left, right, top, bottom, in the display's pixels.
        const auto* v = static_cast<const quint32*>(xcb_get_property_value(r));
        const qreal echelle = fenetre->devicePixelRatio();
        // QMargins takes left, top, right, bottom, hence the order 0, 2, 1, 3: values 2, 2, 60, 4
        // at ratio 2 give 1, 30, 1, 2.
        m = QMargins(qRound(v[0] / echelle), qRound(v[2] / echelle), qRound(v[1] / echelle),
                     qRound(v[3] / echelle));
    }
    std::free(r);
    return m;
}

void Bureau::apresAffichage(QWindow* fenetre, std::function<void()> suite)
{
    if (!fenetre || !connexionX11())
        return;
    new AttenteExposition(fenetre, std::move(suite));
}
