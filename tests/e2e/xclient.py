"""The few requests of another X client that no installed tool makes: a
close request (WM_DELETE_WINDOW) sent straight to a window, EWMH requests
to the window manager, and a probe that the manager frames windows. Plain
libX11 via ctypes."""

import ctypes
import ctypes.util
import time

_x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XInternAtom.restype = ctypes.c_ulong
_x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XCreateSimpleWindow.restype = ctypes.c_ulong
_x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
    [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p),
                            ctypes.POINTER(ctypes.c_uint)]

_CLIENT_MESSAGE = 33
_SUBSTRUCTURE_MASKS = (1 << 19) | (1 << 20)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Display:
    def __init__(self, name):
        self.ptr = _x11.XOpenDisplay(name.encode())
        if not self.ptr:
            raise RuntimeError(f"cannot open display {name}")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        _x11.XCloseDisplay(self.ptr)

    def atom(self, name):
        return _x11.XInternAtom(self.ptr, name.encode(), 0)

    def send(self, target, window, message_type, data, mask):
        ev = _ClientMessage(type=_CLIENT_MESSAGE, send_event=1, window=window,
                            message_type=self.atom(message_type), format=32)
        for i, v in enumerate(data):
            ev.data[i] = v
        if not _x11.XSendEvent(self.ptr, target, 0, mask, ctypes.byref(ev)):
            raise RuntimeError("XSendEvent failed")
        _x11.XSync(self.ptr, 0)


def wait_until_managing(display, timeout=10.0):
    """Maps a probe window until the window manager frames it. A manager that
    has only just announced itself may still drop a map request; once it has
    framed one window it answers every later one."""
    with _Display(display) as d:
        root = _x11.XDefaultRootWindow(d.ptr)
        probe = _x11.XCreateSimpleWindow(d.ptr, root, 0, 0, 8, 8, 0, 0, 0)
        deadline = time.monotonic() + timeout
        try:
            while time.monotonic() < deadline:
                _x11.XMapWindow(d.ptr, probe)
                _x11.XSync(d.ptr, 0)
                retry = time.monotonic() + 0.1
                while time.monotonic() < retry:
                    if _parent(d, probe) != root:
                        return
                    time.sleep(0.01)
                _x11.XUnmapWindow(d.ptr, probe)
                _x11.XSync(d.ptr, 0)
            raise RuntimeError("the window manager frames no window")
        finally:
            _x11.XDestroyWindow(d.ptr, probe)
            _x11.XSync(d.ptr, 0)


def _parent(d, window):
    root, parent, children, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p(), ctypes.c_uint()
    if not _x11.XQueryTree(d.ptr, window, ctypes.byref(root), ctypes.byref(parent),
                           ctypes.byref(children), ctypes.byref(count)):
        return None
    if children.value:
        _x11.XFree(children)
    return parent.value


def send_delete_window(display, window):
    """What a window manager sends when asked to close `window`, sent by us."""
    with _Display(display) as d:
        d.send(window, window, "WM_PROTOCOLS", [d.atom("WM_DELETE_WINDOW"), 0], 0)


def request_state(display, window, add, *states):
    """Asks the window manager to add (or remove) _NET_WM_STATE atoms."""
    with _Display(display) as d:
        atoms = [d.atom(s) for s in states] + [0, 0]
        d.send(_x11.XDefaultRootWindow(d.ptr), window, "_NET_WM_STATE",
               [1 if add else 0, atoms[0], atoms[1], 1], _SUBSTRUCTURE_MASKS)


def request_close(display, window):
    """Asks the window manager to close `window` (_NET_CLOSE_WINDOW)."""
    with _Display(display) as d:
        d.send(_x11.XDefaultRootWindow(d.ptr), window, "_NET_CLOSE_WINDOW", [0, 2],
               _SUBSTRUCTURE_MASKS)
