#!/usr/bin/python3 -B
"""A stand-in window manager for the end-to-end tests: it lists _NET_REQUEST_FRAME_EXTENTS
and answers the request as told, maps every window where it asks to be, draws no frame,
and writes one line to standard output for each frame request and each mapping:

    request WINDOW
    map WINDOW gravity G at X Y size W H

Usage: stub_wm.py DISPLAY answers|zero|silent|late

answers: a frame of 30 px at the top and nothing on the sides, at once; zero: zero margins at
once; silent: no answer; late: the frame, a second after the request (long after the game
stops waiting for it).
"""

import ctypes
import sys
import threading

xlib = ctypes.CDLL("libX11.so.6")
Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class XAnyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window)]


class XMapRequestEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", Window), ("window", Window)]


class XConfigureRequestEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", Window), ("window", Window),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("above", Window),
                ("detail", ctypes.c_int), ("value_mask", ctypes.c_ulong)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xany", XAnyEvent), ("xmaprequest", XMapRequestEvent),
                ("xconfigurerequest", XConfigureRequestEvent), ("xclient", XClientMessageEvent),
                ("pad", ctypes.c_long * 24)]


class XWindowChanges(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("sibling", Window),
                ("stack_mode", ctypes.c_int)]


xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = Window
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XInternAtom.restype = Atom
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XCreateSimpleWindow.restype = Window
xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, Window] + [ctypes.c_int] * 2 + \
    [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
xlib.XChangeProperty.argtypes = [ctypes.c_void_p, Window, Atom, Atom, ctypes.c_int, ctypes.c_int,
                                 ctypes.c_void_p, ctypes.c_int]
xlib.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]
xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
xlib.XMapWindow.argtypes = [ctypes.c_void_p, Window]
xlib.XConfigureWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_uint,
                                  ctypes.POINTER(XWindowChanges)]
xlib.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long,
                                    ctypes.c_int, Atom, ctypes.POINTER(Atom),
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                    ctypes.POINTER(ctypes.c_ulong),
                                    ctypes.POINTER(ctypes.POINTER(ctypes.c_long))]
xlib.XGetGeometry.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

MAP_REQUEST, CONFIGURE_REQUEST, CLIENT_MESSAGE = 20, 23, 33
SUBSTRUCTURE_NOTIFY, SUBSTRUCTURE_REDIRECT = 1 << 19, 1 << 20
XA_ATOM, XA_CARDINAL, XA_WINDOW, XA_WM_NORMAL_HINTS, XA_WM_SIZE_HINTS = 4, 6, 33, 40, 41
PROP_MODE_REPLACE = 0
NORTH_WEST = 1
FRAME = (0, 0, 30, 0)  # left, right, top, bottom, as _NET_FRAME_EXTENTS orders them


# A window may be gone by the time it is answered or looked at; Xlib's own handler would end
# the process on the error.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
xlib.XSetErrorHandler.argtypes = [ERROR_HANDLER]
ignore_errors = ERROR_HANDLER(lambda dpy, error: 0)


def out(line):
    print(line, flush=True)


def set_cardinals(dpy, window, name, type_, values):
    data = (ctypes.c_long * len(values))(*values)
    xlib.XChangeProperty(dpy, window, xlib.XInternAtom(dpy, name, 0), type_, 32, PROP_MODE_REPLACE,
                         data, len(values))


def gravity(dpy, window):
    """The window gravity its size hints give (NorthWest when they give none)."""
    type_, fmt, n, after = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_long)()
    xlib.XGetWindowProperty(dpy, window, XA_WM_NORMAL_HINTS, 0, 18, 0, XA_WM_SIZE_HINTS,
                            ctypes.byref(type_), ctypes.byref(fmt), ctypes.byref(n),
                            ctypes.byref(after), ctypes.byref(data))
    result = NORTH_WEST
    if data:
        if n.value >= 18 and data[0] & (1 << 9):
            result = data[17]
        xlib.XFree(data)
    return result


def geometry(dpy, window):
    root = Window()
    x, y = ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    xlib.XGetGeometry(dpy, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                      ctypes.byref(w), ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
    return x.value, y.value, w.value, h.value


def answer_later(display_name, window):
    dpy = xlib.XOpenDisplay(display_name)
    set_cardinals(dpy, window, b"_NET_FRAME_EXTENTS", XA_CARDINAL, FRAME)
    xlib.XSync(dpy, 0)
    xlib.XCloseDisplay(dpy)


def main():
    display_name, mode = sys.argv[1].encode(), sys.argv[2]
    assert mode in ("answers", "zero", "silent", "late"), mode
    xlib.XSetErrorHandler(ignore_errors)
    dpy = xlib.XOpenDisplay(display_name)
    if not dpy:
        sys.exit(f"cannot open display {sys.argv[1]}")
    root = xlib.XDefaultRootWindow(dpy)
    request_atom = xlib.XInternAtom(dpy, b"_NET_REQUEST_FRAME_EXTENTS", 0)
    xlib.XSelectInput(dpy, root, SUBSTRUCTURE_REDIRECT | SUBSTRUCTURE_NOTIFY)
    check = xlib.XCreateSimpleWindow(dpy, root, -1, -1, 1, 1, 0, 0, 0)
    for window in (root, check):
        set_cardinals(dpy, window, b"_NET_SUPPORTING_WM_CHECK", XA_WINDOW, [check])
    supported = [request_atom] + [xlib.XInternAtom(dpy, n, 0) for n in
                                  (b"_NET_SUPPORTING_WM_CHECK", b"_NET_FRAME_EXTENTS")]
    set_cardinals(dpy, root, b"_NET_SUPPORTED", XA_ATOM, supported)
    xlib.XSync(dpy, 0)
    out("managing")

    event = XEvent()
    while True:
        xlib.XNextEvent(dpy, ctypes.byref(event))
        if event.type == MAP_REQUEST:
            window = event.xmaprequest.window
            x, y, w, h = geometry(dpy, window)
            out(f"map {window} gravity {gravity(dpy, window)} at {x} {y} size {w} {h}")
            xlib.XMapWindow(dpy, window)
        elif event.type == CONFIGURE_REQUEST:
            e = event.xconfigurerequest
            changes = XWindowChanges(e.x, e.y, e.width, e.height, e.border_width, e.above, e.detail)
            xlib.XConfigureWindow(dpy, e.window, e.value_mask & 0x7f, ctypes.byref(changes))
        elif event.type == CLIENT_MESSAGE and event.xclient.message_type == request_atom:
            window = event.xclient.window
            out(f"request {window}")
            if mode == "answers":
                set_cardinals(dpy, window, b"_NET_FRAME_EXTENTS", XA_CARDINAL, FRAME)
            elif mode == "zero":
                set_cardinals(dpy, window, b"_NET_FRAME_EXTENTS", XA_CARDINAL, (0, 0, 0, 0))
            elif mode == "late":
                threading.Timer(1.0, answer_later, (display_name, window)).start()
        xlib.XFlush(dpy)


if __name__ == "__main__":
    main()
