#include "game/NativeWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#if QT_CONFIG(xcb) && !defined(TARNQUILL_X11)
#error "Qt runs on X11 here, so the program needs libxcb (Debian: libxcb1-dev)"
#endif
#if defined(TARNQUILL_X11) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define NATIVE_X11 1
#endif

namespace nativewindow {

bool FrameAnswers::worthAsking(Manager manager) const
{
    return manager == Manager::AnswersFrameRequest && !m_unanswered;
}

FramePlan FrameAnswers::take(const std::optional<QMargins>& answer)
{
    if (!answer) {
        // Silent once, silent again: no later window waits for it.
        m_unanswered = true;
    } else if (!answer->isNull()) {
        m_lastAnswered = *answer;
        return {*answer, false};
    }
    return withoutAsking(Manager::AnswersFrameRequest);
}

FramePlan FrameAnswers::withoutAsking(Manager manager) const
{
    if (manager == Manager::None)
        return {};
    // A manager decorates this program's windows alike; a window it answered with zero,
    // or did not answer, gets the frame it gave another. Knowing none, leave the frame to it.
    if (!m_lastAnswered.isNull())
        return {m_lastAnswered, false};
    return {{}, true};
}

namespace {

#ifdef NATIVE_X11
// Set on a window whose next mapping goes with Center gravity.
constexpr const char* kCentreGravity = "mapByCentreGravity";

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
std::vector<uint32_t> property(const X11& x, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const auto cookie = xcb_get_property(x.connection, false, window, name, type, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(x.connection, cookie, nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

std::vector<uint32_t> property(const X11& x, xcb_window_t window, Atom name, xcb_atom_t type)
{
    return property(x, window, x.atoms[name], type);
}

bool contains(const std::vector<uint32_t>& values, uint32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The running window manager. Its check window must name itself, so a property left
// behind by a manager that has gone counts for nothing.
Manager runningManager(const X11& x)
{
    const std::vector<uint32_t> check = property(x, x.root, SupportingWmCheck, XCB_ATOM_WINDOW);
    if (check.empty() || property(x, check.front(), SupportingWmCheck, XCB_ATOM_WINDOW) != check)
        return Manager::None;
    return contains(property(x, x.root, Supported, XCB_ATOM_ATOM), x.atoms[RequestFrameExtents])
        ? Manager::AnswersFrameRequest
        : Manager::Other;
}

// Asks the manager for the frame it will put around the unmapped `window`; nothing when
// no answer comes in time.
std::optional<QMargins> askFrame(const X11& x, xcb_window_t window)
{
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = x.atoms[RequestFrameExtents];
    xcb_send_event(x.connection, false, x.root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(x.connection);

    // The answer is a property on the window; Qt's event reader takes the notification of
    // it, so look for the property itself, a round trip at a time.
    const auto deadline = std::chrono::steady_clock::now() + kFrameAnswerWait;
    std::vector<uint32_t> extents = property(x, window, FrameExtents, XCB_ATOM_CARDINAL);
    while (extents.size() < 4 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        extents = property(x, window, FrameExtents, XCB_ATOM_CARDINAL);
    }
    if (extents.size() < 4)
        return std::nullopt;
    return QMargins{int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3])};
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

// ICCCM's WM_SIZE_HINTS: 18 values, the flags first and the window gravity last.
constexpr std::size_t kSizeHintsLength = 18;
constexpr std::size_t kGravityIndex = 17;
constexpr uint32_t kGravityFlag = 1u << 9;  // PWinGravity

void setCentreGravity(const X11& x, xcb_window_t window)
{
    std::vector<uint32_t> hints = property(x, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    hints.resize(std::max(hints.size(), kSizeHintsLength), 0);
    hints[0] |= kGravityFlag;
    hints[kGravityIndex] = XCB_GRAVITY_CENTER;
    xcb_change_property(x.connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, uint32_t(hints.size()), hints.data());
}

// While the server is held for a mapping nobody else is heard, the window manager
// included: nothing may wait for it then.
bool s_serverHeld = false;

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
    window.installEventFilter(new SkipStatesOnShow(&window));
}

FramePlan planFrame(QWidget& window)
{
#ifndef NATIVE_X11
    Q_UNUSED(window);
    return {};
#else
    static FrameAnswers answers;  // one window manager for the run
    const X11* x = x11();
    if (!x || !window.testAttribute(Qt::WA_WState_Created))
        return {};
    const Manager manager = runningManager(*x);
    const FramePlan plan = answers.worthAsking(manager) && !s_serverHeld
        ? answers.take(askFrame(*x, xcb_window_t(window.winId())))
        : answers.withoutAsking(manager);
    window.setProperty(kCentreGravity, plan.byCentreGravity);
    return plan;
#endif
}

Mapping::Mapping(QWidget& window, bool visible)
{
#ifdef NATIVE_X11
    if (!visible || window.isVisible() || !window.property(kCentreGravity).toBool() || s_serverHeld)
        return;
    const X11* x = x11();
    if (!x || !window.testAttribute(Qt::WA_WState_Created))
        return;
    xcb_grab_server(x->connection);
    s_serverHeld = true;
    m_window = &window;
#else
    Q_UNUSED(window);
    Q_UNUSED(visible);
#endif
}

Mapping::~Mapping()
{
#ifdef NATIVE_X11
    if (!m_window)
        return;
    const X11* x = x11();
    setCentreGravity(*x, xcb_window_t(m_window->winId()));
    xcb_ungrab_server(x->connection);
    xcb_flush(x->connection);
    s_serverHeld = false;
    // Only the first mapping is placed so; Qt writes its own gravity again with any move.
    m_window->setProperty(kCentreGravity, false);
#endif
}

} // namespace nativewindow
