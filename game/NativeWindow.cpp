#include "game/NativeWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#if defined(TARNQUILL_X11) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define NATIVE_X11 1
#endif

namespace nativewindow {
namespace {

constexpr const char* kKeptOffTaskbar = "keptOffTaskbar";

#ifdef NATIVE_X11
// A window manager answers a frame request within a few milliseconds, or a few dozen when
// it is busy mapping another window; one that takes longer than this is not waited for.
constexpr auto kFrameAnswerWait = std::chrono::milliseconds(300);

enum Atom { WmState, SkipTaskbar, SkipPager, Supported, SupportingWmCheck, RequestFrameExtents, FrameExtents, AtomCount };
constexpr std::array<const char*, AtomCount> kAtomNames = {
    "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_SUPPORTED",
    "_NET_SUPPORTING_WM_CHECK", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
};

struct X11 {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_NONE;
    std::array<xcb_atom_t, AtomCount> atoms{};
};

// The X connection and the atoms, looked up once; null on any other platform.
const X11* x11()
{
    static const X11 found = [] {
        X11 x;
        auto* native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!native || !native->connection())
            return x;
        x.connection = native->connection();
        x.root = xcb_setup_roots_iterator(xcb_get_setup(x.connection)).data->root;
        std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
        for (int i = 0; i < AtomCount; ++i)
            cookies[i] = xcb_intern_atom(x.connection, false, uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
        for (int i = 0; i < AtomCount; ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(x.connection, cookies[i], nullptr);
            x.atoms[i] = reply ? reply->atom : XCB_NONE;
            std::free(reply);
        }
        return x;
    }();
    return found.connection ? &found : nullptr;
}

// A property's 32-bit values; empty when it is not there.
std::vector<uint32_t> property(const X11& x, xcb_window_t window, Atom name, xcb_atom_t type)
{
    const auto cookie = xcb_get_property(x.connection, false, window, x.atoms[name], type, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(x.connection, cookie, nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

bool contains(const std::vector<uint32_t>& values, uint32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// A running window manager that answers _NET_REQUEST_FRAME_EXTENTS. Its check window
// must name itself, so a property left behind by a manager that has gone counts for nothing.
bool managerAnswersFrameRequests(const X11& x)
{
    const std::vector<uint32_t> check = property(x, x.root, SupportingWmCheck, XCB_ATOM_WINDOW);
    if (check.empty() || property(x, check.front(), SupportingWmCheck, XCB_ATOM_WINDOW) != check)
        return false;
    return contains(property(x, x.root, Supported, XCB_ATOM_ATOM), x.atoms[RequestFrameExtents]);
}

void addSkipStates(const X11& x, xcb_window_t window)
{
    std::vector<uint32_t> states = property(x, window, WmState, XCB_ATOM_ATOM);
    for (Atom state : {SkipTaskbar, SkipPager})
        if (!contains(states, x.atoms[state]))
            states.push_back(x.atoms[state]);
    xcb_change_property(x.connection, XCB_PROP_MODE_REPLACE, window, x.atoms[WmState], XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
    xcb_flush(x.connection);
}

#endif

// Qt sends the Show event after making the native window and before mapping it, and it
// keeps the states it finds on the window when it adds its own at the mapping.
class SkipStatesOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
#ifdef NATIVE_X11
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* window = static_cast<QWidget*>(watched);
            if (const X11* x = x11(); x && window->testAttribute(Qt::WA_WState_Created))
                addSkipStates(*x, xcb_window_t(window->winId()));
        }
#else
        Q_UNUSED(watched);
        Q_UNUSED(event);
#endif
        return false;
    }
};

} // namespace

void keepOffTaskbar(QWidget& window)
{
    if (keptOffTaskbar(window))
        return;
    window.setProperty(kKeptOffTaskbar, true);
    window.installEventFilter(new SkipStatesOnShow(&window));
}

bool keptOffTaskbar(const QWidget& window)
{
    return window.property(kKeptOffTaskbar).toBool();
}

QMargins expectedFrame(QWidget& window)
{
#ifndef NATIVE_X11
    Q_UNUSED(window);
    return {};
#else
    // What the manager last answered with a real frame; some answer zero for a window
    // they then decorate like the others, or answer late while busy.
    static QMargins lastAnswered;
    const X11* x = x11();
    if (!x || !window.testAttribute(Qt::WA_WState_Created) || !managerAnswersFrameRequests(*x))
        return {};
    const auto id = xcb_window_t(window.winId());
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = x->atoms[RequestFrameExtents];
    xcb_send_event(x->connection, false, x->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(x->connection);

    // The answer is a property on the window; Qt's event reader takes the notification of
    // it, so look for the property itself, a round trip at a time.
    const auto deadline = std::chrono::steady_clock::now() + kFrameAnswerWait;
    std::vector<uint32_t> extents = property(*x, id, FrameExtents, XCB_ATOM_CARDINAL);
    while (extents.size() < 4 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        extents = property(*x, id, FrameExtents, XCB_ATOM_CARDINAL);
    }
    if (extents.size() >= 4) {
        const QMargins answer{int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3])};
        if (!answer.isNull())
            lastAnswered = answer;
    }
    return lastAnswered;
#endif
}

} // namespace nativewindow
