"""Shared harness of the end-to-end tests.

Each test script starts its own Xvfb, a private session bus and accessibility bus, runs the
real program on them and drives it with X input (xdotool). What the program shows is read
back from the screen (ImageMagick's import) and from the accessibility tree (AT-SPI through
Debian's pyatspi). Every process started here is ended by its id when the session closes,
also when a check fails.

With a window manager named (`--wm NAME` after the program's path, or TARNQUILL_E2E_WM):
metacity, mutter, xfwm4, openbox or kwin (KDE's, with Breeze title bars when kwin-style-breeze
is installed), the session also runs that window manager on its X server, and the checks read the window manager's view of the windows
(stacking order, activation, frames).

Run the scripts with Debian's /usr/bin/python3: pyatspi comes from python3-pyatspi.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

GAME_TITLE = "Murtovane's Tarnquill"
SPLASH_TITLE = "Kettrow's Tarnquill"
RULES_TITLE = "Murtovane's Tarnquill - Rules"
DIALOG_TITLE = "Dialog Caption"
TEAL = (0, 128, 128)
SCREEN = (1280, 1024)
DISPLAYS = range(70, 80)
WATCHDOG_SECONDS = 120
# The window managers a session can run, each with what it needs under Xvfb.
WINDOW_MANAGERS = {
    "metacity": ["metacity"],
    "xfwm4": ["xfwm4", "--compositor=off"],
    "openbox": ["openbox"],
    "mutter": ["mutter", "--x11", "--sm-disable"],
    "kwin": ["kwin_x11", "--replace"],
}
# Settings a window manager runs with: KWin's compositor draws with software OpenGL under
# Xvfb, which costs much and changes nothing of what the scenarios check.
WINDOW_MANAGER_ENV = {
    "kwin": {"KWIN_COMPOSE": "N"},
}

SUITS = ["Spades", "Clubs", "Diamonds", "Hearts"]
RANKS = ["Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
         "Jack", "Queen", "King"]
CARD_NAMES = [f"{r} of {s}" for s in SUITS for r in RANKS]
GAP = "Gap"
EMPTY = "Empty"
GAP_VALUE = 52


class Failure(Exception):
    pass


def card_index(name):
    """The card index of a cell's accessible name, 52 for a gap, None for an empty cell."""
    if name == GAP:
        return GAP_VALUE
    return CARD_NAMES.index(name) if name in CARD_NAMES else None


def check(condition, message):
    if not condition:
        raise Failure(message)


def log(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", flush=True)


def wait_until(what, probe, timeout=15.0, interval=0.05):
    """Polls probe() until it returns something true and returns that; fails after timeout."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = probe()
            if value:
                return value
        except Failure:
            raise
        except Exception as e:  # a window or widget that is still coming up
            last_error = e
        if time.monotonic() > deadline:
            extra = f" (last error: {last_error!r})" if last_error else ""
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}{extra}")
        time.sleep(interval)


def stays(what, probe, duration=0.8, interval=0.1):
    """Checks that probe() stays true for a while (for 'nothing changes' checks)."""
    deadline = time.monotonic() + duration
    while time.monotonic() < deadline:
        check(probe(), f"{what} changed")
        time.sleep(interval)


class Image:
    """A screenshot as raw RGB, read through ImageMagick's PPM output."""

    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                              stdout=subprocess.PIPE, timeout=30).stdout
        # P6 header: magic, width, height, maxval, each followed by one whitespace.
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        check(fields[0] == b"P6" and fields[3] == b"255", f"unexpected image format in {path}")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]
        self.path = path

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def colours(self, rect, step=1):
        x, y, w, h = rect
        for yy in range(max(y, 0), min(y + h, self.height), step):
            for xx in range(max(x, 0), min(x + w, self.width), step):
                yield self.pixel(xx, yy)

    def fraction(self, rect, predicate, step=1):
        total = hits = 0
        for c in self.colours(rect, step):
            total += 1
            hits += bool(predicate(c))
        return hits / total if total else 0.0


def inset(rect, d):
    x, y, w, h = rect
    return (x + d, y + d, w - 2 * d, h - 2 * d)


def centre(rect):
    x, y, w, h = rect
    return (x + w // 2, y + h // 2)


# ---------------------------------------------------------------------------------------
# Closing a window the way a window manager asks for it: a WM_DELETE_WINDOW client message.
# xdotool has no command for it (windowclose destroys the window, windowkill kills the
# client), so the message is built here with Xlib through ctypes.

class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_wm_delete(display_name, window):
    _send_client_message(display_name, window, window, b"WM_PROTOCOLS", [b"WM_DELETE_WINDOW", 0])


def send_wm_maximise(display_name, window):
    """Asks the window manager to maximise a window, as its maximise button would."""
    _send_client_message(display_name, window, None, b"_NET_WM_STATE",
                         [1, b"_NET_WM_STATE_MAXIMIZED_VERT", b"_NET_WM_STATE_MAXIMIZED_HORZ", 1])


def send_wm_state(display_name, window, add, state):
    """Asks the window manager to add (1) or remove (0) one state of a window."""
    _send_client_message(display_name, window, None, b"_NET_WM_STATE", [add, state.encode(), 0, 1])


def _send_client_message(display_name, window, destination, message_type, data):
    """A 32-bit client message about window, sent to destination (None: the root window,
    where a window manager listens). Atom names in data are turned into atoms."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(display_name.encode())
    check(dpy, f"cannot open display {display_name}")
    try:
        ev = _XEvent()
        ev.xclient.type = 33  # ClientMessage
        ev.xclient.window = window
        ev.xclient.message_type = xlib.XInternAtom(dpy, message_type, 0)
        ev.xclient.format = 32
        for i, value in enumerate(data):
            ev.xclient.data[i] = xlib.XInternAtom(dpy, value, 0) if isinstance(value, bytes) else value
        if destination is None:
            # SubstructureNotify | SubstructureRedirect, as the window manager listens.
            sent = xlib.XSendEvent(dpy, xlib.XDefaultRootWindow(dpy), 0, (1 << 19) | (1 << 20),
                                   ctypes.byref(ev))
        else:
            sent = xlib.XSendEvent(dpy, destination, 0, 0, ctypes.byref(ev))
        check(sent, "XSendEvent failed")
        xlib.XFlush(dpy)
    finally:
        xlib.XCloseDisplay(dpy)


def _die_with_parent():
    """In a child before exec: end it should this script be killed outright (SIGKILL)."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


# ---------------------------------------------------------------------------------------

class Session:
    """One Xvfb with its session and accessibility buses, and the programs run on it."""

    def __init__(self, binary, name):
        self.binary = os.path.abspath(binary)
        self.name = name
        self.wm = os.environ.get("TARNQUILL_E2E_WM", "")
        check(not self.wm or self.wm in WINDOW_MANAGERS, f"unknown window manager {self.wm!r}")
        self.procs = []        # (Popen, own process group) in start order
        self.program = None
        self.program_log = None
        self.logs = []
        self.display = None
        self.shots = os.path.abspath(os.environ.get("TARNQUILL_E2E_SHOTS", "e2e-shots"))
        os.makedirs(self.shots, exist_ok=True)
        self.tmp = tempfile.mkdtemp(prefix=f"tarnquill-{name}-")
        os.chmod(self.tmp, 0o700)
        self.env = dict(os.environ)
        for var in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER", "AT_SPI_BUS_ADDRESS"):
            self.env.pop(var, None)
        self.env["XDG_RUNTIME_DIR"] = self.tmp
        self.env["HOME"] = self.tmp  # nothing of a run lands in the real home directory
        self._atspi = None
        self._app = None

    # -- processes -------------------------------------------------------------------

    def _spawn(self, args, group=False, **kw):
        kw.setdefault("env", self.env)
        kw.setdefault("stdin", subprocess.DEVNULL)
        p = subprocess.Popen(args, start_new_session=group, preexec_fn=_die_with_parent, **kw)
        self.procs.append((p, group))
        return p

    def __enter__(self):
        try:
            self._start_x()
            self._start_buses()
            if self.wm:
                self._start_wm()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None and self.program_log:
            print("--- program output ---\n" + self.program_output() + "--- end ---", flush=True)
        self.close()
        return False

    def _start_x(self):
        for n in DISPLAYS:
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                continue
            r, w = os.pipe()
            p = self._spawn(["Xvfb", f":{n}", "-noreset", "-nolisten", "tcp", "-displayfd", str(w),
                             "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(w)
            ready = b""
            try:
                # Xvfb writes the display number when it accepts clients; EOF means it failed.
                while not ready.endswith(b"\n"):
                    chunk = os.read(r, 16)
                    if not chunk:
                        break
                    ready += chunk
            finally:
                os.close(r)
            if ready.strip() == str(n).encode():
                self.display = f":{n}"
                self.env["DISPLAY"] = self.display
                log(f"Xvfb on {self.display} (pid {p.pid})")
                return
            self._end(p, False)
        raise Failure(f"no free X display in :{DISPLAYS[0]}..:{DISPLAYS[-1]}")

    def _start_buses(self):
        p = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        address = p.stdout.readline().decode().strip()
        check(address, "the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # The launcher starts the accessibility bus and, on demand, the registry daemon;
        # both stay in its process group, which is ended as a whole.
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
                    group=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # This process reads the tree too: libatspi takes the buses from the environment.
        os.environ.update({k: self.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                                    "XDG_RUNTIME_DIR", "HOME")})
        wait_until("the accessibility bus", self._a11y_bus_ready, timeout=20)

    def _start_wm(self):
        command = WINDOW_MANAGERS[self.wm]
        check(shutil.which(command[0]), f"missing window manager: {command[0]}")
        env = dict(self.env, **WINDOW_MANAGER_ENV.get(self.wm, {}))
        self._spawn(command, group=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def managing():
            check_window = self.root_ids("_NET_SUPPORTING_WM_CHECK")
            return check_window and "_NET_CLIENT_LIST_STACKING" in self.root_text("_NET_SUPPORTED")
        wait_until(f"{self.wm} to manage the screen", managing, timeout=20, interval=0.1)
        log(f"window manager: {self.wm}")

    def _a11y_bus_ready(self):
        out = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                              "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                             env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             timeout=10)
        return out.returncode == 0 and b"unix:" in out.stdout

    def start_program(self):
        """Starts the game with accessibility on; returns its Popen."""
        check(self.program is None or self.program.poll() is not None, "the program is still running")
        env = dict(self.env)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.program_log = open(os.path.join(self.tmp, f"program-{len(self.logs)}.log"), "w+b")
        self.logs.append(self.program_log)
        self.program = self._spawn([self.binary], env=env, stdout=self.program_log,
                                   stderr=subprocess.STDOUT)
        self._app = None
        log(f"started {os.path.basename(self.binary)} (pid {self.program.pid})")
        return self.program

    def wait_exit(self, timeout=10.0):
        """Waits for the program to end by itself and returns its exit status."""
        try:
            rc = self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout:.0f} s")
        self._app = None
        log(f"the program ended with status {rc}")
        return rc

    def check_running(self):
        check(self.program is not None and self.program.poll() is None,
              f"the program is not running (status {self.program.poll() if self.program else None})")

    def _end(self, p, group):
        if p.poll() is None:
            try:
                p.terminate()
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait(timeout=5)
            except ProcessLookupError:
                pass
        if group:
            # What the process started in its own group (the accessibility bus, the registry).
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except (ProcessLookupError, PermissionError):
                pass
        if p.stdout:
            p.stdout.close()

    def close(self):
        # The program first, then the buses, Xvfb last.
        for p, group in reversed(self.procs):
            try:
                self._end(p, group)
            except Exception as e:
                log(f"could not end pid {p.pid}: {e!r}")
        self.procs.clear()
        for f in self.logs:
            f.close()
        self.logs.clear()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def program_output(self):
        if not self.program_log:
            return ""
        self.program_log.flush()
        self.program_log.seek(0)
        return self.program_log.read().decode(errors="replace")

    # -- X: windows, keys, mouse, screen ----------------------------------------------------

    def x(self, *args, timeout=10):
        out = subprocess.run(list(args), env=self.env, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=timeout)
        # xdotool search reports "nothing found" with status 1; that is an answer too.
        if out.returncode != 0 and tuple(args[:2]) != ("xdotool", "search"):
            raise Failure(f"{' '.join(args)} failed: {out.stderr.decode(errors='replace')}")
        return out

    def windows(self, title):
        """Ids of the mapped windows whose title is exactly title."""
        out = self.x("xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$")
        return [int(w) for w in out.stdout.split()]

    def wait_window(self, title, timeout=15.0, exclude=()):
        ws = wait_until(f'a window "{title}"',
                        lambda: [w for w in self.windows(title) if w not in exclude], timeout)
        return ws[-1]

    def wait_no_window(self, title, timeout=10.0):
        wait_until(f'the window "{title}" to close', lambda: not self.windows(title), timeout)

    def geometry(self, window):
        """The client area's place on the screen and size."""
        out = self.x("xwininfo", "-id", str(window)).stdout.decode()

        def field(name):
            return int(re.search(rf"^\s*{name}:\s*(-?\d+)", out, re.M).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                field("Height"))

    def prop(self, window, name):
        """The text xprop gives for one property of a window ("root" for the root window)."""
        where = ["-root"] if window == "root" else ["-id", str(window)]
        out = self.x("xprop", *where, name).stdout.decode().strip()
        # "NAME(TYPE) = values", "NAME(WINDOW): window id # ids", or "NAME:  not found."
        m = re.match(r"[\w]+\([\w]+\)\s*[:=]\s*(.*)", out, re.S)
        return m.group(1).strip() if m else ""

    def root_text(self, name):
        return self.prop("root", name)

    def root_ids(self, name):
        return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", self.root_text(name))]

    def frame_extents(self, window):
        """Left, right, top and bottom of the frame the window manager put around window."""
        text = self.prop(window, "_NET_FRAME_EXTENTS")
        return tuple(int(v) for v in text.split(",")) if text else (0, 0, 0, 0)

    def outer(self, window):
        """The window's outer rectangle on the screen, frame included."""
        x, y, w, h = self.geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def check_centred(self, window, what):
        """The window's outer rectangle, frame included, centred on the screen within 2 px."""
        x, y, w, h = self.outer(window)
        dx, dy = x + w / 2 - SCREEN[0] / 2, y + h / 2 - SCREEN[1] / 2
        check(abs(dx) <= 2 and abs(dy) <= 2,
              f"{what} is not centred on the screen: outer {w}x{h}+{x}+{y}, off by {dx:+.1f},{dy:+.1f}")
        return dx, dy

    def wm_states(self, window):
        return set(re.findall(r"_NET_WM_STATE_\w+", self.prop(window, "_NET_WM_STATE")))

    def stacking(self):
        """Top-level window ids from bottom to top: the window manager's list when one runs,
        else the root window's children."""
        if self.wm:
            return self.root_ids("_NET_CLIENT_LIST_STACKING")
        out = self.x("xwininfo", "-root", "-children").stdout.decode()
        # xwininfo lists the children top first.
        ids = [int(m.group(1), 16) for m in re.finditer(r"^\s+(0x[0-9a-f]+) ", out, re.M)]
        return ids[::-1]

    def activate(self, window):
        """Activates a window as the window manager would on a click on it."""
        self.x("xdotool", "windowactivate", "--sync", str(window))

    def raise_window(self, window):
        """Brings a window to the top, as a click on it would with a window manager."""
        if self.wm:
            self.activate(window)
        else:
            self.x("xdotool", "windowraise", str(window))
        wait_until("the window on top",
                   lambda: [w for w in self.stacking() if w in self.mapped()][-1] == window,
                   timeout=5)

    def mapped(self):
        out = self.x("xdotool", "search", "--onlyvisible", "--name", "").stdout
        return {int(w) for w in out.split()}

    def focus(self, window):
        # No window manager: nothing has the keyboard until a window is given the focus.
        # A window manager gives it with the activation, and may take back a focus given
        # behind its back.
        if self.wm:
            self.activate(window)
        else:
            self.x("xdotool", "windowfocus", "--sync", str(window))

    def key(self, *keys):
        self.x("xdotool", "key", "--delay", "60", *keys)

    def pointer(self):
        out = self.x("xdotool", "getmouselocation", "--shell").stdout.decode()
        g = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(g["X"]), int(g["Y"])

    def move(self, x, y):
        # Not --sync: it can block for seconds when the pointer is already there.
        self.x("xdotool", "mousemove", str(x), str(y))
        wait_until(f"the pointer at {x},{y}", lambda: self.pointer() == (x, y), timeout=5)

    def click(self, point):
        self.move(*point)
        self.x("xdotool", "click", "1")

    def drag(self, path, steps=6, held=None):
        """Press at path[0], move through every further point in a few steps, release.

        held(), when given, runs at the last point before the release."""
        self.move(*path[0])
        self.x("xdotool", "mousedown", "1")
        time.sleep(0.05)
        here = path[0]
        for target in path[1:]:
            for i in range(1, steps + 1):
                p = (here[0] + (target[0] - here[0]) * i // steps,
                     here[1] + (target[1] - here[1]) * i // steps)
                self.x("xdotool", "mousemove", str(p[0]), str(p[1]))
                time.sleep(0.03)
            here = target
            wait_until("the pointer on its way", lambda: self.pointer() == tuple(here), timeout=5)
        time.sleep(0.05)
        try:
            if held:
                held()
        finally:
            self.x("xdotool", "mouseup", "1")

    def screenshot(self, name, window=None, rect=None):
        """Saves the screen (or one window of it) as <shots>/<name>.png and returns it read."""
        full = os.path.join(self.tmp, f"{name}-full.png")
        self.x("import", "-window", "root", full, timeout=30)
        if window is not None:
            rect = self.geometry(window)
        path = os.path.join(self.shots, f"{name}.png")
        if rect is not None:
            x, y, w, h = rect
            self.x("convert", full, "-crop", f"{w}x{h}+{x}+{y}", "+repage", path, timeout=30)
        else:
            shutil.copyfile(full, path)
        log(f"screenshot {path}")
        return Image(full)

    def close_window(self, window):
        send_wm_delete(self.display, window)

    def fill_screen(self, window):
        """Makes a window as large as the screen allows: maximised by the window manager
        when one runs, else moved to the corner and sized to the screen. Returns the
        client area it should get."""
        if self.wm:
            send_wm_maximise(self.display, window)

            def maximised():
                left, right, top, bottom = self.frame_extents(window)
                whole = (left, top, SCREEN[0] - left - right, SCREEN[1] - top - bottom)
                return whole if self.geometry(window) == whole else None
            return wait_until("the window maximised to the screen", maximised, timeout=10)
        self.x("xdotool", "windowmove", str(window), "0", "0")
        self.x("xdotool", "windowsize", str(window), str(SCREEN[0]), str(SCREEN[1]))
        return (0, 0) + SCREEN

    # -- the accessibility tree ---------------------------------------------------------

    @property
    def atspi(self):
        if self._atspi is None:
            import pyatspi  # only now: it reads the bus addresses from the environment
            self._atspi = pyatspi
        return self._atspi

    def app(self):
        if self._app is None:
            pid = self.program.pid

            def find():
                for a in self.atspi.Registry.getDesktop(0):
                    if a is not None and a.get_process_id() == pid:
                        return a
                return None
            self._app = wait_until("the program in the accessibility tree", find, timeout=20,
                                   interval=0.2)
        return self._app

    def top_levels(self, name=None):
        return [w for w in self.app() if w is not None and (name is None or w.name == name)]

    def extents(self, acc):
        e = acc.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)

    def descendants(self, acc):
        for c in acc:
            if c is None:
                continue
            yield c
            yield from self.descendants(c)

    def find(self, root, name=None, role=None, visible=True):
        """Descendants of root with the accessible name and role name given."""
        found = []
        for a in self.descendants(root):
            if name is not None and a.name != name:
                continue
            if role is not None and a.getRoleName() != role:
                continue
            if visible and self.extents(a)[2] <= 0:
                continue
            found.append(a)
        return found

    def find_one(self, root, name=None, role=None):
        found = self.find(root, name, role)
        check(len(found) == 1, f"expected one {role or 'element'} {name!r}, found {len(found)}")
        return found[0]

    def wait_top_level(self, name, timeout=15.0):
        return wait_until(f'"{name}" in the accessibility tree',
                          lambda: (self.top_levels(name) or [None])[-1], timeout)

    def game_frame(self):
        return self.wait_top_level(GAME_TITLE)

    def start_game(self):
        """Starts the program and brings its game window to the top, above the splash.

        Returns the game window's X id and its accessible frame."""
        self.start_program()
        game = self.wait_window(GAME_TITLE)
        # Once the program answers here its start-up windows have all been asked for.
        frame = self.game_frame()
        self.raise_window(game)
        return game, frame

    def choose_menu(self, frame, menu, item):
        """Clicks a menu of the menu bar and then one of its items."""
        m = self.find_one(frame, menu, "menu item")
        mx, my, mw, mh = self.extents(m)
        if self.wm:
            # Another window may lie over the menu bar: bring the window to the front first,
            # as a click on its title bar would.
            for w in self.windows(frame.name):
                x, y, width, height = self.geometry(w)
                if x <= mx < x + width and y <= my < y + height:
                    self.activate(w)
        self.click(centre((mx, my, mw, mh)))

        def item_on_screen():
            # Until the menu opens its items report a place relative to nothing (0, y).
            for a in self.find(m, item, "menu item"):
                x, y, w, h = self.extents(a)
                if y >= my + mh - 1 and x >= mx - 1:
                    return (x, y, w, h)
            return None
        self.click(centre(wait_until(f"{menu} > {item} on the screen", item_on_screen, timeout=10)))

    def button(self, frame, text):
        return self.find_one(frame, text, "push button")

    def click_button(self, frame, text):
        b = self.button(frame, text)
        self.click(centre(self.extents(b)))

    def cells(self, frame=None):
        """The 52 table cells in slot order: list of (name, screen rect)."""
        frame = frame or self.game_frame()
        names = set(CARD_NAMES) | {GAP, EMPTY}
        found = []
        for a in self.descendants(frame):
            if a.name in names and a.getRoleName() == "image":
                r = self.extents(a)
                if r[2] > 0 and r[3] > 0:
                    found.append((a.name, r))
        check(len(found) == 52, f"expected 52 shown table cells, found {len(found)}")
        # Slot = row * 13 + column: order by the cells' places on the screen.
        found.sort(key=lambda c: (c[1][1], c[1][0]))
        rows = [sorted(found[i:i + 13], key=lambda c: c[1][0]) for i in range(0, 52, 13)]
        for row in rows:
            check(len({c[1][1] for c in row}) == 1, "the table cells are not in four rows")
        return [c for row in rows for c in row]

    def names(self, frame=None):
        return [n for n, _ in self.cells(frame)]


def run(main):
    """Runs a scenario: main(binary) raises Failure on a failed check; exit status 0 or 1."""
    args = sys.argv[1:]
    if len(args) == 3 and args[1] == "--wm":
        os.environ["TARNQUILL_E2E_WM"] = args[2]
        del args[1:]
    if len(args) != 1:
        print(f"usage: {sys.argv[0]} PATH-TO-TARNQUILL [--wm {'|'.join(WINDOW_MANAGERS)}]", file=sys.stderr)
        sys.exit(2)
    for tool in ("Xvfb", "xdotool", "import", "convert", "dbus-daemon", "dbus-send", "xwininfo"):
        if not shutil.which(tool):
            print(f"missing tool: {tool}", file=sys.stderr)
            sys.exit(1)
    started = time.monotonic()

    def stop(signum, frame):
        for sig in (signal.SIGALRM, signal.SIGTERM, signal.SIGINT):
            signal.signal(sig, signal.SIG_IGN)  # let the cleanup run to its end
        raise Failure(f"stopped by signal {signum}")
    # A watchdog well inside CTest's timeout, and SIGTERM/SIGINT, unwind through the
    # sessions' cleanup so that no Xvfb, bus or program is left behind.
    signal.signal(signal.SIGALRM, stop)
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    signal.alarm(WATCHDOG_SECONDS)
    try:
        main(args[0])
    except Failure as e:
        log(f"FAIL: {e}")
        sys.exit(1)
    except Exception:
        traceback.print_exc()
        log("FAIL: error in the test")
        sys.exit(1)
    log(f"PASS in {time.monotonic() - started:.1f} s")
