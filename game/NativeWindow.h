#pragma once
#include <QMargins>
#include <optional>

class QWidget;

// What this program asks of the X11 window manager, in one place. Every call is a no-op
// (or answers "nothing known") on other platforms, the offscreen one included.
namespace nativewindow {

// The window gets no taskbar and no pager entry while staying an ordinary window that
// others can cover. The states go on the native window each time just before it is
// mapped, because a window manager drops them when the window is withdrawn.
void keepOffTaskbar(QWidget& window);

// How to centre a window by its outer size before it is first mapped, when the platform
// does not know its frame yet.
struct FramePlan {
    QMargins frame;                 // the frame to allow for around the client area
    // Place the client area centred as if it had no frame, and map the window with ICCCM
    // Center gravity: the manager then puts the centre of its frame where the client's
    // centre was asked, whatever frame it draws.
    bool byCentreGravity = false;

    bool operator==(const FramePlan&) const = default;
};

// What kind of window manager runs, as far as placing a new window goes.
enum class Manager {
    None,                 // no window manager: a window stands where it is put
    AnswersFrameRequest,  // lists _NET_REQUEST_FRAME_EXTENTS: ask it for the frame
    Other,                // manages windows but says nothing of a frame before the map
};

// What the run has learnt of the manager's frames, and the plan for each new window. A
// manager that lists the frame request may still answer it with nothing (zero margins),
// answer late, or not at all; it is waited for once at most in a run.
class FrameAnswers {
public:
    // Whether to ask the manager for the frame of a new window and wait for its answer.
    bool worthAsking(Manager manager) const;
    // The plan once asked: `answer` is the frame answered, or nothing when none came in time.
    FramePlan take(const std::optional<QMargins>& answer);
    // The plan without asking.
    FramePlan withoutAsking(Manager manager) const;

private:
    QMargins m_lastAnswered;  // the last real frame answered, for a window answered with zero
    bool m_unanswered = false;
};

// The plan for `window`, whose native window must exist; on X11 it may ask the manager
// and wait a short while for its answer. A plan by Center gravity is kept on the window
// for its next mapping (see Mapping). No frame and no gravity without a window manager,
// before the native window exists, or away from X11.
FramePlan planFrame(QWidget& window);

// Wrapped around QWidget::setVisible of a top-level window: when the window is mapped
// now and its place was planned by Center gravity, it goes to the manager with that
// gravity. Qt writes its own gravity into the size hints at every showing, just before
// it maps the window, so the server is held for the moment between, and the manager reads
// the hints only after they are rewritten.
class Mapping {
public:
    Mapping(QWidget& window, bool visible);
    ~Mapping();
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

private:
    QWidget* m_window = nullptr;  // set while the server is held
};

} // namespace nativewindow
