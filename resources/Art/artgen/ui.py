"""Screen art: panels, buttons, bars, toggles, badges, icons, the tutorial's hand, helper and speech bubbles.
No text is drawn here: every caption is the engine's Text over these images."""

import math

from . import kit
from .colour import line, shade
from .svg import Svg, num
from . import world

INK = "#3b2a4a"          # outline of screen art
PARCHMENT = "#fdf3dc"
WOOD = "#9a6238"
GOLD = "#f4c23c"
BUTTONS = {"green": "#5cc44a", "blue": "#3f9be6", "gray": "#a3a9b4", "orange": "#f59a2c", "red": "#e8554a"}


def _lipped(s, x, y, w, h, r, col, lip=8, sw=4):
    """A chunky rounded slab with a darker lip underneath and a glossy top."""
    s.rect(x, y + lip, w, h - lip, r, fill=shade(col, -0.35), stroke=INK, stroke_width=sw)
    s.rect(x, y, w, h - lip, r, fill=s.linear([(0, shade(col, 0.28)), (0.5, col), (1, shade(col, -0.08))]), stroke=INK, stroke_width=sw)
    s.rect(x + r * 0.45, y + 5, w - r * 0.9, (h - lip) * 0.32, (h - lip) * 0.16, fill="#ffffff", opacity=0.28)


def button(colour, w=300, h=110):
    s = Svg(w, h)
    _lipped(s, 3, 3, w - 6, h - 6, min(30, h * 0.3), BUTTONS[colour])
    return s


def round_button(colour, size=96):
    s = Svg(size, size)
    c = size / 2
    col = BUTTONS[colour]
    s.circle(c, c + 4, c - 3, fill=shade(col, -0.35), stroke=INK, stroke_width=4)
    s.circle(c, c - 1, c - 5, fill=s.linear([(0, shade(col, 0.3)), (0.55, col), (1, shade(col, -0.1))]), stroke=INK, stroke_width=4)
    s.ellipse(c, c - size * 0.22, size * 0.26, size * 0.12, fill="#ffffff", opacity=0.3)
    return s


def panel(w, h):
    """A window: a wooden frame with gold corner studs around parchment."""
    s = Svg(w, h)
    s.rect(4, 10, w - 8, h - 12, 40, fill=shade(WOOD, -0.35), stroke=INK, stroke_width=5)
    s.rect(4, 4, w - 8, h - 14, 40, fill=s.linear([(0, shade(WOOD, 0.2)), (1, shade(WOOD, -0.1))]), stroke=INK, stroke_width=5)
    s.rect(22, 22, w - 44, h - 50, 26, fill=s.linear([(0, "#fffaf0"), (1, PARCHMENT)]), stroke=shade(WOOD, -0.4), stroke_width=4)
    s.rect(34, 30, w - 68, 16, 8, fill="#ffffff", opacity=0.5)
    for x, y in ((22, 22), (w - 22, 22), (22, h - 28), (w - 22, h - 28)):
        s.circle(x, y, 9, fill=s.linear([(0, "#fff0a8"), (1, GOLD)]), stroke=INK, stroke_width=3)
    return s


def header(w=520, h=110):
    """The title ribbon of a window, with folded ends."""
    s = Svg(w, h)
    col = "#e0523e"
    dark = shade(col, -0.35)
    for dx in (1, -1):
        x0 = 6 if dx == 1 else w - 6
        s.path(f"M{num(x0)} 34 L{num(x0 + dx * 70)} 34 L{num(x0 + dx * 70)} 96 L{num(x0)} 96 L{num(x0 + dx * 22)} 65 Z", fill=dark, stroke=INK, stroke_width=4)
    s.rect(50, 12, w - 100, 74, 14, fill=s.linear([(0, shade(col, 0.25)), (1, shade(col, -0.05))]), stroke=INK, stroke_width=4)
    s.rect(64, 20, w - 128, 16, 8, fill="#ffffff", opacity=0.3)
    for dx in (1, -1):
        x = 50 if dx == 1 else w - 50
        s.path(f"M{num(x)} 86 L{num(x + dx * 20)} 96 L{num(x + dx * 20)} 86 Z", fill=shade(col, -0.55), stroke=INK, stroke_width=3)
    return s


def inset(w, h, col="#f1e2c0"):
    """A recessed box inside a panel: rows, info areas."""
    s = Svg(w, h)
    s.rect(3, 3, w - 6, h - 6, 20, fill=s.linear([(0, shade(col, -0.06)), (1, shade(col, 0.1))]), stroke=shade(col, -0.4), stroke_width=3)
    s.rect(8, 6, w - 16, 8, 4, fill=shade(col, -0.15), opacity=0.5)
    return s


def preview_back(size=300):
    """A white rounded square; the windows tint it with the previewed entity's colour."""
    s = Svg(size, size)
    s.rect(4, 4, size - 8, size - 8, 34, fill=s.radial([(0, "#ffffff"), (1, "#e4e4e4")], cx="50%", cy="40%", r="75%"), stroke="#9a9a9a", stroke_width=4)
    return s


def counter_back(w=300, h=72):
    """The pill behind the resource counter: opaque, a dark inset in the top bar, so digits read over anything."""
    s = Svg(w, h)
    r = (h - 6) / 2
    s.rect(3, 3, w - 6, h - 6, r, fill=s.linear([(0, "#140e22"), (1, "#2a1f40")]), stroke=INK, stroke_width=3)
    s.rect(r * 0.6, 6, w - r * 1.2, (h - 6) * 0.22, (h - 6) * 0.11, fill="#000000", opacity=0.25)
    s.rect(4.5, 4.5, w - 9, h - 9, r - 1.5, fill="none", stroke="#ffffff", stroke_width=2, opacity=0.35)
    return s


def top_bar(w=720, h=170, body=146):
    """The main screen's bar behind the counter, the level and the settings button: an opaque plum band with a
    lighter rim and a soft shadow on the world below it."""
    s = Svg(w, h)
    for k, a in enumerate((0.22, 0.14, 0.08, 0.04)):
        s.rect(0, body, w, 6 + k * 6, 0, fill="#1c1430", opacity=a)
    s.rect(-20, -30, w + 40, body + 30, 34, fill=s.linear([(0, "#2a1f3e"), (0.7, "#3b2a55"), (1, "#47336a")]),
           stroke=INK, stroke_width=4)
    s.path(f"M14 {body - 6} L{w - 14} {body - 6}", stroke="#8c6fb8", stroke_width=3, opacity=0.7)
    s.path(f"M30 {body - 1.5} L{w - 30} {body - 1.5}", stroke=GOLD, stroke_width=2, opacity=0.55)
    return s


def level_badge(size=72):
    s = Svg(size, size)
    c = size / 2
    pts = []
    for k in range(16):
        a = math.radians(k * 22.5)
        r = c - 3 if k % 2 == 0 else c - 9
        pts.append((c + math.cos(a) * r, c + math.sin(a) * r))
    s.path(kit.rounded_poly(pts, 3), fill=s.linear([(0, "#8fd0ff"), (1, "#3f7fe6")]), stroke=INK, stroke_width=3.5)
    s.circle(c, c, c - 14, fill=s.linear([(0, "#ffffff"), (1, "#dcecff")]), stroke=shade("#3f7fe6", -0.3), stroke_width=3)
    return s


def bar(w=260, h=34, fill=False):
    s = Svg(w, h)
    r = (h - 6) / 2
    if fill:
        s.rect(3, 3, w - 6, h - 6, r, fill=s.linear([(0, "#c8f56a"), (0.5, "#7fd63c"), (1, "#4fae2a")]), stroke="#2f7a1a", stroke_width=3)
        s.rect(3 + r * 0.6, 6, w - 6 - r * 1.2, (h - 6) * 0.28, (h - 6) * 0.14, fill="#ffffff", opacity=0.45)
    else:
        s.rect(3, 3, w - 6, h - 6, r, fill="#2a1e3a", stroke=INK, stroke_width=3)
        s.rect(6, h * 0.55, w - 12, (h - 6) * 0.3, (h - 6) * 0.15, fill="#000000", opacity=0.25)
    return s


def badge(size=44):
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c, c - 2, fill="#ffffff", stroke=INK, stroke_width=2.5)
    s.circle(c, c, c - 6, fill=s.linear([(0, "#ff7a6a"), (1, "#e0302a")]))
    s.ellipse(c, c - size * 0.16, size * 0.22, size * 0.1, fill="#ffffff", opacity=0.35)
    return s


def toggle(on, w=124, h=64):
    s = Svg(w, h)
    r = (h - 6) / 2
    col = "#5cc44a" if on else "#a3a9b4"
    s.rect(3, 3, w - 6, h - 6, r, fill=s.linear([(0, shade(col, -0.2)), (1, shade(col, 0.15))]), stroke=INK, stroke_width=3.5)
    kx = w - 3 - r if on else 3 + r
    s.circle(kx, h / 2 + 2, r - 5, fill=shade(col, -0.4), opacity=0.35)
    s.circle(kx, h / 2, r - 5, fill=s.linear([(0, "#ffffff"), (1, "#e2e4ea")]), stroke=INK, stroke_width=3)
    if on:
        s.path(f"M{num(22)} {num(h / 2)} L{num(30)} {num(h / 2 + 8)} L{num(44)} {num(h / 2 - 8)}", stroke="#ffffff", stroke_width=5)
    else:
        s.circle(w - 30, h / 2, 8, fill="none", stroke="#ffffff", stroke_width=4)
    return s


def lock_panel(w=260, h=150):
    """The sign over a locked building or house: a lock on top, room for the level and the price."""
    s = Svg(w, h)
    s.rect(6, 40, w - 12, h - 46, 22, fill=shade(WOOD, -0.35), stroke=INK, stroke_width=4)
    s.rect(6, 34, w - 12, h - 48, 22, fill=s.linear([(0, shade(WOOD, 0.25)), (1, WOOD)]), stroke=INK, stroke_width=4)
    s.line(20, 34 + (h - 48) / 2, w - 20, 34 + (h - 48) / 2, stroke=shade(WOOD, -0.3), stroke_width=2.5)
    s.rect(18, 44, w - 36, 12, 6, fill="#ffffff", opacity=0.25)
    lock(s, w / 2, 34, 30)
    return s


def lock_panel_civ(w=600, h=320):
    s = Svg(w, h)
    s.rect(6, 60, w - 12, h - 66, 34, fill=shade(WOOD, -0.35), stroke=INK, stroke_width=5)
    s.rect(6, 52, w - 12, h - 70, 34, fill=s.linear([(0, shade(WOOD, 0.25)), (1, WOOD)]), stroke=INK, stroke_width=5)
    s.rect(30, 80, w - 60, h - 130, 22, fill=PARCHMENT, stroke=shade(WOOD, -0.4), stroke_width=4)
    lock(s, w / 2, 56, 48)
    return s


def lock(s, cx, cy, size):
    """A padlock centred at (cx, cy)."""
    r = size * 0.5
    s.path(f"M{num(cx - r * 0.55)} {num(cy)} L{num(cx - r * 0.55)} {num(cy - r * 0.5)} A{num(r * 0.55)} {num(r * 0.55)} 0 0 1 {num(cx + r * 0.55)} {num(cy - r * 0.5)} L{num(cx + r * 0.55)} {num(cy)}",
           stroke=INK, stroke_width=size * 0.28)
    s.path(f"M{num(cx - r * 0.55)} {num(cy)} L{num(cx - r * 0.55)} {num(cy - r * 0.5)} A{num(r * 0.55)} {num(r * 0.55)} 0 0 1 {num(cx + r * 0.55)} {num(cy - r * 0.5)} L{num(cx + r * 0.55)} {num(cy)}",
           stroke="#c9d2dc", stroke_width=size * 0.15)
    s.rect(cx - r * 0.95, cy - r * 0.15, r * 1.9, r * 1.5, r * 0.35, fill=s.linear([(0, "#ffe27a"), (1, "#e8a81e")]), stroke=INK, stroke_width=max(2.5, size * 0.08))
    s.circle(cx, cy + r * 0.45, r * 0.22, fill=INK)
    s.rect(cx - r * 0.08, cy + r * 0.5, r * 0.16, r * 0.4, r * 0.08, fill=INK)


def price_tag(w=200, h=52):
    """The price on a lock panel: a parchment pill with room for the pearl at its left (text area x 46..w-10)."""
    s = Svg(w, h)
    r = (h - 8) / 2
    s.rect(4, 6, w - 8, h - 8, r, fill=shade(PARCHMENT, -0.35), stroke=INK, stroke_width=3)
    s.rect(4, 3, w - 8, h - 9, r, fill=s.linear([(0, "#fffaf0"), (1, shade(PARCHMENT, -0.08))]), stroke=INK, stroke_width=3)
    s.rect(16, 7, w - 32, (h - 9) * 0.3, (h - 9) * 0.15, fill="#ffffff", opacity=0.45)
    return s


def unlock_button(size=104):
    """The buy button of a locked building, house or civilization: a green coin with a white hammer."""
    s = round_button("green", size)
    c = size / 2
    k = size / 96
    handle = [(c - 20 * k, c + 22 * k), (c - 13 * k, c + 29 * k), (c + 10 * k, c + 2 * k), (c + 3 * k, c - 5 * k)]
    s.path(kit.rounded_poly(handle, 2 * k), fill=s.linear([(0, "#f4d2a0"), (1, "#c98f55")]), stroke=INK, stroke_width=3.5 * k)
    head = [(c - 6 * k, c - 14 * k), (c + 10 * k, c - 30 * k), (c + 28 * k, c - 12 * k), (c + 12 * k, c + 4 * k)]
    s.path(kit.rounded_poly(head, 3 * k), fill=s.linear([(0, "#ffffff"), (1, "#c9d2dc")]), stroke=INK, stroke_width=4 * k)
    s.path(f"M{num(c + 2 * k)} {num(c - 20 * k)} L{num(c + 12 * k)} {num(c - 26 * k)}", stroke="#ffffff", stroke_width=3 * k, opacity=0.9)
    return s


def marker(kind, size=56):
    """The markers of a lock panel: "level" (the player level is too low: a red disc with a padlock) and
    "no_resources" (the resources fall short: a pearl crossed out)."""
    s = Svg(size, size)
    c = size / 2
    if kind == "level":
        s.circle(c, c + 2, c - 3, fill=shade(BUTTONS["red"], -0.35), stroke=INK, stroke_width=3)
        s.circle(c, c, c - 3, fill=s.linear([(0, "#ff8a7a"), (1, "#d93a30")]), stroke=INK, stroke_width=3)
        lock(s, c, c - 1, size * 0.5)
    else:
        s.circle(c, c, c - 3, fill="#ffffff", stroke=INK, stroke_width=3)
        s.embed(world.pearl(int(size * 0.64)), f"translate({num(size * 0.18)} {num(size * 0.18)})")
        s.circle(c, c, c - 7, fill="none", stroke="#e0302a", stroke_width=5)
        s.line(c - (c - 9) * 0.7, c - (c - 9) * 0.7, c + (c - 9) * 0.7, c + (c - 9) * 0.7, stroke="#e0302a", stroke_width=5)
    return s


def name_ribbon(colour, w=440, h=84):
    """The ribbon that carries a locked civilization's name, in the civilization's accent colour."""
    s = Svg(w, h)
    dark = shade(colour, -0.4)
    for dx in (1, -1):
        x0 = 4 if dx == 1 else w - 4
        s.path(f"M{num(x0)} 24 L{num(x0 + dx * 56)} 24 L{num(x0 + dx * 56)} 74 L{num(x0)} 74 L{num(x0 + dx * 18)} 49 Z", fill=dark, stroke=INK, stroke_width=3.5)
    s.rect(40, 8, w - 80, 60, 12, fill=s.linear([(0, shade(colour, 0.25)), (1, shade(colour, -0.08))]), stroke=INK, stroke_width=3.5)
    s.rect(52, 14, w - 104, 13, 6, fill="#ffffff", opacity=0.3)
    return s


# ---- icons ------------------------------------------------------------------------------------------------
ICON = 72


def _icon():
    return Svg(ICON, ICON)


def _stroke2(s, d, col, w):
    s.path(d, stroke=INK, stroke_width=w + 6)
    s.path(d, stroke=col, stroke_width=w)


def _slash(s):
    _stroke2(s, "M14 14 L58 58", "#e8554a", 7)


def icon(name):
    s = _icon()
    c = ICON / 2
    if name == "settings":
        pts = []
        for k in range(16):
            a = math.radians(k * 22.5 + 11.25)
            r = 30 if (k // 2) % 2 == 0 else 23
            pts.append((c + math.cos(a) * r, c + math.sin(a) * r))
        s.path(kit.rounded_poly(pts, 2.5), fill=s.linear([(0, "#f2f4f8"), (1, "#b9c0cc")]), stroke=INK, stroke_width=4)
        s.circle(c, c, 10, fill="#6f7a8c", stroke=INK, stroke_width=3.5)
    elif name == "close":
        _stroke2(s, "M20 20 L52 52 M52 20 L20 52", "#ffffff", 10)
    elif name == "levelup":
        pts = [(c, 8), (64, 38), (46, 38), (46, 64), (26, 64), (26, 38), (8, 38)]
        s.path(kit.rounded_poly(pts, 4), fill=s.linear([(0, "#ffe27a"), (1, "#f59a2c")]), stroke=INK, stroke_width=4)
        s.path("M20 34 L36 18", stroke="#ffffff", stroke_width=4, opacity=0.7)
    elif name == "pearl":
        return world.pearl(ICON)
    elif name == "lock":
        lock(s, c, c - 2, 46)
    elif name in ("sound", "sound_off"):
        s.path("M12 28 L24 28 L40 14 L40 58 L24 44 L12 44 Z", fill=s.linear([(0, "#ffffff"), (1, "#d6dbe4")]), stroke=INK, stroke_width=4)
        if name == "sound":
            for r in (12, 22):
                d = f"M{46} {c - r * 0.8} A{r} {r} 0 0 1 {46} {c + r * 0.8}"
                s.path(d.replace("M46", "M" + num(46 + r * 0.1)), stroke=INK, stroke_width=9)
                s.path(d.replace("M46", "M" + num(46 + r * 0.1)), stroke="#ffffff", stroke_width=4)
        else:
            _slash(s)
    elif name in ("music", "music_off"):
        s.path("M26 50 L26 16 L58 10 L58 44", stroke=INK, stroke_width=10)
        s.path("M26 50 L26 16 L58 10 L58 44", stroke="#ffffff", stroke_width=5)
        for x, y in ((19, 52), (51, 46)):
            s.ellipse(x, y, 10, 8, fill="#ffffff", stroke=INK, stroke_width=4)
        if name == "music_off":
            _slash(s)
    elif name in ("vibration", "vibration_off"):
        s.rect(24, 10, 24, 52, 6, fill=s.linear([(0, "#ffffff"), (1, "#d6dbe4")]), stroke=INK, stroke_width=4)
        s.rect(29, 17, 14, 32, 2, fill="#8fd0ff")
        if name == "vibration":
            for dx in (-1, 1):
                x = c + dx * 20
                _stroke2(s, f"M{num(x)} 22 L{num(x + dx * 5)} 29 L{num(x)} 36 L{num(x + dx * 5)} 43 L{num(x)} 50", "#ffffff", 3)
        else:
            _slash(s)
    elif name == "crown":
        pts = [(10, 56), (8, 22), (24, 36), (c, 12), (48, 36), (64, 22), (62, 56)]
        s.path(kit.rounded_poly(pts, 3), fill=s.linear([(0, "#fff0a0"), (1, "#f0a81e")]), stroke=INK, stroke_width=4)
        s.rect(10, 50, 52, 10, 4, fill="#e08a1a", stroke=INK, stroke_width=3.5)
        for x, col in ((22, "#e8554a"), (c, "#3f9be6"), (50, "#5cc44a")):
            s.circle(x, 44, 4.5, fill=col, stroke=INK, stroke_width=2)
    elif name == "bird":
        s.embed(world.bird_body(), "translate(2 6) scale(0.62)")
    elif name == "x2":
        _stroke2(s, "M10 26 L28 48 M28 26 L10 48", "#ffe27a", 7)
        _stroke2(s, "M36 24 Q44 14 54 18 Q62 24 56 34 L38 52 L62 52", "#ffe27a", 7)
    elif name == "clock":
        s.circle(c, c, 28, fill=s.linear([(0, "#ffffff"), (1, "#dfe6f0")]), stroke=INK, stroke_width=4)
        for k in range(12):
            a = math.radians(k * 30)
            s.line(c + math.cos(a) * 21, c + math.sin(a) * 21, c + math.cos(a) * 24, c + math.sin(a) * 24, stroke=INK, stroke_width=2.5)
        s.path(f"M{c} {c} L{c} 18 M{c} {c} L50 {c + 6}", stroke=INK, stroke_width=4.5)
        s.circle(c, c, 4, fill="#e8554a", stroke=INK, stroke_width=2)
    elif name in ("star", "star_empty"):
        pts = []
        for k in range(10):
            a = math.radians(-90 + k * 36)
            r = 31 if k % 2 == 0 else 14
            pts.append((c + math.cos(a) * r, c + 3 + math.sin(a) * r))
        fill = s.linear([(0, "#fff0a0"), (1, "#f0a81e")]) if name == "star" else "#8a8296"
        s.path(kit.rounded_poly(pts, 3), fill=fill, stroke=INK, stroke_width=4)
        if name == "star":
            s.path("M26 30 L33 22", stroke="#ffffff", stroke_width=4, opacity=0.7)
    elif name == "check":
        _stroke2(s, "M14 38 L30 54 L58 20", "#ffffff", 9)
    elif name == "storm":
        for x, y, r in ((26, 32, 14), (42, 28, 17), (54, 38, 11), (20, 42, 10)):
            s.circle(x, y, r + 2, fill=INK)
        for x, y, r in ((26, 32, 14), (42, 28, 17), (54, 38, 11), (20, 42, 10)):
            s.circle(x, y, r, fill="#8d97ad")
        s.rect(14, 36, 46, 14, 7, fill="#8d97ad")
        s.path(kit.rounded_poly([(38, 44), (28, 60), (36, 60), (30, 70), (46, 54), (38, 54), (44, 44)], 1.5), fill="#ffd84a", stroke=INK, stroke_width=2.5)
    elif name == "back":
        _stroke2(s, "M44 14 L22 36 L44 58", "#ffffff", 10)
    elif name == "gift":
        s.rect(12, 30, 48, 34, 5, fill=s.linear([(0, "#ff8a7a"), (1, "#e0302a")]), stroke=INK, stroke_width=4)
        s.rect(8, 20, 56, 14, 5, fill=s.linear([(0, "#ff9a8a"), (1, "#e8554a")]), stroke=INK, stroke_width=4)
        s.rect(31, 20, 10, 44, 2, fill="#ffe27a", stroke=INK, stroke_width=3)
        for dx in (-1, 1):
            s.path(f"M{c} 20 Q{num(c + dx * 18)} 2 {num(c + dx * 20)} 14 Q{num(c + dx * 18)} 22 {c} 20 Z", fill="#ffe27a", stroke=INK, stroke_width=3)
    elif name == "exit":
        s.rect(14, 10, 30, 52, 4, fill=s.linear([(0, "#c98a5a"), (1, "#8a5a34")]), stroke=INK, stroke_width=4)
        s.circle(37, 38, 3, fill="#ffe27a")
        _stroke2(s, "M40 36 L64 36 M54 26 L64 36 L54 46", "#ffffff", 5)
    elif name == "info":
        s.circle(c, c, 28, fill=s.linear([(0, "#8fd0ff"), (1, "#3f7fe6")]), stroke=INK, stroke_width=4)
        s.circle(c, 22, 5, fill="#ffffff")
        s.rect(c - 4.5, 31, 9, 24, 4, fill="#ffffff")
    elif name == "speed":
        for dx in (0, 18):
            s.path(kit.rounded_poly([(14 + dx, 16), (38 + dx, c), (14 + dx, 56)], 3), fill=s.linear([(0, "#ffffff"), (1, "#d6dbe4")]), stroke=INK, stroke_width=4)
    return s


# ---- the tutorial -------------------------------------------------------------------------------------------
def hand():
    """A pointing hand, the fingertip at the top left (about 28%, 4% of the sprite)."""
    s = Svg(120, 150)
    skin = "#ffd9b8"
    sl = shade(skin, -0.6)
    g = s.linear([(0, "#ffffff"), (1, skin)])
    # index finger pointing up
    s.rect(24, 6, 22, 70, 11, fill=g, stroke=sl, stroke_width=4)
    # folded fingers and the palm
    s.path("M24 60 Q20 40 34 44 L46 46 Q52 34 62 40 Q68 32 78 40 Q86 36 92 46 Q100 70 94 98 Q90 130 62 140 Q36 142 26 120 Q18 100 24 60 Z",
           fill=g, stroke=sl, stroke_width=4)
    for x in (62, 78):
        s.path(f"M{x} 42 Q{x + 2} 56 {x - 2} 66", stroke=shade(skin, -0.35), stroke_width=2.5)
    s.path("M24 78 Q10 74 8 88 Q8 100 24 104", fill=g, stroke=sl, stroke_width=4)
    s.ellipse(35, 16, 6, 5, fill="#ffffff", opacity=0.8)
    # a cuff
    s.rect(36, 130, 56, 18, 8, fill="#3f9be6", stroke=INK, stroke_width=4)
    return s


def helper():
    """The guide of the tutorial: a wise, friendly owl."""
    s = Svg(260, 300)
    body = "#b08058"
    belly = "#f5e2c4"
    s.ellipse(130, 284, 80, 12, fill="#1d2a1a", opacity=0.2)
    s.ellipse(130, 190, 92, 96, fill=s.linear([(0, shade(body, 0.15)), (1, shade(body, -0.12))]), stroke=line(body), stroke_width=5)
    s.ellipse(130, 212, 60, 66, fill=belly, stroke=shade(belly, -0.3), stroke_width=3)
    for k in range(3):
        for j in range(3 - k % 2):
            x = 106 + j * 24 + (k % 2) * 12
            y = 196 + k * 22
            s.path(f"M{x - 7} {y} Q{x} {y + 9} {x + 7} {y}", stroke=shade(belly, -0.35), stroke_width=2.5)
    for dx in (-1, 1):
        s.path(f"M{130 + dx * 84} 150 Q{130 + dx * 112} 210 {130 + dx * 76} 262 Q{130 + dx * 70} 200 {130 + dx * 84} 150 Z",
               fill=shade(body, -0.15), stroke=line(body), stroke_width=4)
        s.path(f"M{130 + dx * 56} 54 L{130 + dx * 78} 16 L{130 + dx * 84} 72 Z", fill=shade(body, -0.1), stroke=line(body), stroke_width=4)
    s.ellipse(130, 100, 96, 70, fill=s.linear([(0, shade(body, 0.2)), (1, body)]), stroke=line(body), stroke_width=5)
    for dx in (-1, 1):
        ex = 130 + dx * 42
        s.circle(ex, 100, 36, fill="#ffffff", stroke=line(body), stroke_width=4)
        s.circle(ex + dx * 4, 104, 20, fill="#3b2a22")
        s.circle(ex + dx * 4 + 6, 96, 7, fill="#ffffff")
        s.path(f"M{ex - 30} 62 Q{ex} 50 {ex + 30} 62", stroke=shade(body, -0.5), stroke_width=5)
    s.path("M118 122 Q130 150 142 122 Q130 116 118 122 Z", fill="#f5a623", stroke=line("#f5a623"), stroke_width=3)
    # graduation cap: the owl is the game's teacher
    s.path("M60 40 L130 10 L200 40 L130 68 Z", fill="#2e3a5c", stroke=INK, stroke_width=4)
    s.rect(104, 44, 52, 20, 4, fill="#2e3a5c", stroke=INK, stroke_width=4)
    s.path("M196 42 L200 78", stroke=GOLD, stroke_width=4)
    s.circle(200, 82, 6, fill=GOLD, stroke=INK, stroke_width=2)
    for dx in (-1, 1):
        s.ellipse(130 + dx * 28, 282, 16, 8, fill="#f5a623", stroke=line("#f5a623"), stroke_width=3)
    return s


def bubble(placement, w=460, h=200):
    """A speech bubble; its tail points from the bubble towards the helper. `placement` says where the bubble
    sits relative to the helper (TopRight: above and to the right, so the tail points down-left)."""
    s = Svg(w, h)
    top = placement.startswith("Top")
    right = placement.endswith("Right")
    by0 = 6 if top else 46
    by1 = h - 46 if top else h - 6
    tx = 70 if right else w - 70
    if top:
        tail = f"M{tx - 26} {by1 - 8} L{tx + (-40 if right else 40)} {h - 4} L{tx + 26} {by1 - 8} Z"
    else:
        tail = f"M{tx - 26} {by0 + 8} L{tx + (-40 if right else 40)} 4 L{tx + 26} {by0 + 8} Z"
    s.path(tail, fill="#ffffff", stroke=INK, stroke_width=4)
    s.rect(6, by0, w - 12, by1 - by0, 34, fill="#ffffff", stroke=INK, stroke_width=4)
    s.path(tail.replace("Z", ""), fill="#ffffff")
    if top:
        s.rect(tx - 22, by1 - 12, 44, 10, 2, fill="#ffffff")
    else:
        s.rect(tx - 22, by0 + 2, 44, 10, 2, fill="#ffffff")
    s.rect(26, by0 + 10, w - 52, 12, 6, fill="#e8f2ff", opacity=0.8)
    return s


def dim():
    """A soft vignette for the tutorial's dimmed tap area (tinted by the engine)."""
    s = Svg(180, 320)
    s.rect(0, 0, 180, 320, 0, fill=s.radial([(0, ("#0c0a18", 0.35)), (1, ("#0c0a18", 0.7))], r="70%"))
    return s


def rays(size=220, count=12):
    """The sunburst behind an offer button: alternating warm rays that read well while they turn."""
    s = Svg(size, size)
    c = size / 2
    step = 360 / count
    for k in range(count):
        a0 = math.radians(k * step - step * 0.28)
        a1 = math.radians(k * step + step * 0.28)
        col = "#ffe27a" if k % 2 == 0 else "#ffb84a"
        s.path(f"M{num(c)} {num(c)} L{num(c + math.cos(a0) * (c - 2))} {num(c + math.sin(a0) * (c - 2))} "
               f"L{num(c + math.cos(a1) * (c - 2))} {num(c + math.sin(a1) * (c - 2))} Z", fill=col, opacity=0.85)
    s.circle(c, c, c * 0.5, fill="#fff3c4", opacity=0.9)
    return s


def ring(size=170, width=16, col="#5cc44a"):
    """A ring for a radial fill: how much of an offer's time has passed."""
    s = Svg(size, size)
    c = size / 2
    r = c - width / 2 - 3
    s.circle(c, c, r, fill="none", stroke=INK, stroke_width=width + 6)
    s.circle(c, c, r, fill="none", stroke=col, stroke_width=width)
    s.circle(c, c - 2, r, fill="none", stroke="#ffffff", stroke_width=width * 0.3, opacity=0.35)
    return s


def ring_back(size=170, width=16):
    s = Svg(size, size)
    c = size / 2
    r = c - width / 2 - 3
    s.circle(c, c, r, fill="none", stroke="#2a1e3a", stroke_width=width + 6, opacity=0.6)
    return s


def portrait_frame(size=150):
    """A round golden frame with a coloured inside for a character's portrait; the inside is tinted by the window."""
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c + 3, c - 3, fill=shade(GOLD, -0.4), stroke=INK, stroke_width=4)
    s.circle(c, c, c - 4, fill=s.linear([(0, "#fff0a8"), (1, GOLD)]), stroke=INK, stroke_width=4)
    s.circle(c, c, c - 14, fill="#ffffff", stroke=shade(GOLD, -0.45), stroke_width=3)
    return s


def dim_full(w=16, h=16):
    """A flat dark square, stretched over the world behind a popup."""
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, fill="#1c1430")
    return s


def disc(size=160):
    """A white disc; the windows tint it with a civilization's colour behind its ruler."""
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c, c - 2, fill=s.radial([(0, "#ffffff"), (1, "#dedede")], cx="50%", cy="38%", r="70%"))
    return s
