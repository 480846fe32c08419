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


# ---- watching the program's windows appear ---------------------------------

_CREATE_NOTIFY, _DESTROY_NOTIFY, _UNMAP_NOTIFY, _MAP_NOTIFY, _REPARENT_NOTIFY, _CONFIGURE_NOTIFY = \
    16, 17, 18, 19, 21, 22
_STRUCTURE_NOTIFY_MASK = 1 << 17
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class _Head(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p)]


class _Create(ctypes.Structure):
    _fields_ = _Head._fields_ + [("parent", ctypes.c_ulong), ("window", ctypes.c_ulong),
                                 ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                                 ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                                 ("override_redirect", ctypes.c_int)]


class _Configure(ctypes.Structure):
    _fields_ = _Head._fields_ + [("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                                 ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                                 ("height", ctypes.c_int), ("border_width", ctypes.c_int),
                                 ("above", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class _Map(ctypes.Structure):
    _fields_ = _Head._fields_ + [("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                                 ("override_redirect", ctypes.c_int)]


class _Reparent(ctypes.Structure):
    _fields_ = _Head._fields_ + [("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                                 ("parent", ctypes.c_ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                                 ("override_redirect", ctypes.c_int)]


class _Event(ctypes.Union):
    _fields_ = [("head", _Head), ("create", _Create), ("configure", _Configure), ("map", _Map),
                ("reparent", _Reparent), ("pad", ctypes.c_long * 24)]


_x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
_x11.XPending.argtypes = [ctypes.c_void_p]
_x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
_x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_x11.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
_x11.XSetErrorHandler.restype = ctypes.c_void_p
# A window may be gone before the watch selects its events; that is no failure.
_ignore_errors = _ERROR_HANDLER(lambda display, error: 0)


class MapWatch:
    """Watches, from before the program starts, every top-level window that is
    not override-redirect: its size and, once a window manager frames it, its
    frame's place and size. `seen()` gives, per client window, each distinct
    (client size, frame rectangle) it showed while both were mapped, in order.
    Runs in its own thread on its own connection. It goes by what the root
    window reports (creation, configuration, reparenting and mapping of its
    children), which the server queues from the start however late the thread
    reads it; the clients' own configure events, selected once they are seen,
    add their size inside the frame."""

    def __init__(self, display):
        import threading
        _x11.XSetErrorHandler(_ignore_errors)
        self._d = _Display(display)
        self._root = _x11.XDefaultRootWindow(self._d.ptr)
        _x11.XSelectInput(self._d.ptr, self._root, _SUBSTRUCTURE_NOTIFY_MASK)
        _x11.XSync(self._d.ptr, 0)
        self._geometry = {}   # window: [x, y, w, h] relative to its parent
        self._mapped = set()
        self._frame_of = {}   # client: frame
        self._states = {}     # client: [(client size, frame rect), ...]
        self._stop = threading.Event()
        self._lock = threading.Lock()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def close(self):
        self._stop.set()
        self._thread.join(5)
        self._d.__exit__()

    def seen(self):
        with self._lock:
            return {w: list(s) for w, s in self._states.items()}

    def _run(self):
        import select
        fd = _x11.XConnectionNumber(self._d.ptr)
        ev = _Event()
        while not self._stop.is_set():
            if not _x11.XPending(self._d.ptr):
                select.select([fd], [], [], 0.05)
                continue
            _x11.XNextEvent(self._d.ptr, ctypes.byref(ev))
            with self._lock:
                self._handle(ev)

    def _handle(self, ev):
        kind = ev.head.type
        if kind == _CREATE_NOTIFY and ev.create.parent == self._root and not ev.create.override_redirect:
            c = ev.create
            self._geometry[c.window] = [c.x, c.y, c.width, c.height]
            # Its size inside a frame is reported to it alone.
            _x11.XSelectInput(self._d.ptr, c.window, _STRUCTURE_NOTIFY_MASK)
        elif kind == _CONFIGURE_NOTIFY and ev.configure.window in self._geometry:
            c = ev.configure
            self._geometry[c.window] = [c.x, c.y, c.width, c.height]
        elif kind == _REPARENT_NOTIFY and ev.reparent.window in self._geometry:
            r = ev.reparent
            self._geometry[r.window][:2] = [r.x, r.y]
            if r.parent in self._geometry:
                self._frame_of[r.window] = r.parent
        elif kind == _MAP_NOTIFY:
            self._mapped.add(ev.map.window)
        elif kind in (_UNMAP_NOTIFY, _DESTROY_NOTIFY):
            self._mapped.discard(ev.map.window)
        else:
            return
        self._record()

    def _record(self):
        for client, frame in self._frame_of.items():
            if frame in self._mapped:
                state = (tuple(self._geometry[client][2:]), tuple(self._geometry[frame]))
                states = self._states.setdefault(client, [])
                if not states or states[-1] != state:
                    states.append(state)
