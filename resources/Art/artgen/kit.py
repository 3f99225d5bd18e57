"""Shared shapes of the art kit. Civilizations differ in palette and in a few signature forms; everything
else (outlines, windows, doors, flags, props, plants) is drawn by these functions so the eight stay one
family."""

import math

from .colour import line, mix, shade
from .svg import num

SW = 3.0          # outline width of world sprites, in reference pixels
SHADOW = "#1d2a1a"


def kw(fill, sw=SW, outline=None, **extra):
    d = dict(fill=fill, stroke=outline or line(fill if fill.startswith("#") else "#888888"), stroke_width=sw)
    d.update(extra)
    return d


def paint(fill, base):
    """Outline keyword set for a gradient fill whose base colour is `base`."""
    return dict(fill=fill, stroke=line(base), stroke_width=SW)


def vgrad(s, col, light=0.1, dark=-0.1):
    return s.linear([(0, shade(col, light)), (1, shade(col, dark))])


def hgrad(s, col, light=0.1, dark=-0.12):
    return s.linear([(0, shade(col, light)), (1, shade(col, dark))], x1="0%", y1="0%", x2="100%", y2="0%")


def rounded_poly(points, r):
    """Closed path through `points` with every corner softened by radius-like distance r."""
    n = len(points)
    out = []
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        d1 = math.hypot(p1[0] - p0[0], p1[1] - p0[1]) or 1
        d2 = math.hypot(p2[0] - p1[0], p2[1] - p1[1]) or 1
        rr = min(r, d1 / 2.2, d2 / 2.2)
        a = (p1[0] + (p0[0] - p1[0]) * rr / d1, p1[1] + (p0[1] - p1[1]) * rr / d1)
        b = (p1[0] + (p2[0] - p1[0]) * rr / d2, p1[1] + (p2[1] - p1[1]) * rr / d2)
        out.append((a, p1, b))
    d = f"M{num(out[0][2][0])} {num(out[0][2][1])}"
    for i in range(1, n + 1):
        a, p1, b = out[i % n]
        d += f" L{num(a[0])} {num(a[1])} Q{num(p1[0])} {num(p1[1])} {num(b[0])} {num(b[1])}"
    return d + " Z"


def shadow(s, cx, cy, rx, ry, a=0.2):
    s.ellipse(cx, cy, rx, ry, fill=SHADOW, opacity=a)


def box(s, x, y, w, h, col, rx=4, sw=SW, side=True, grad=True):
    """An outlined wall box with a soft gradient and a shaded right side, which reads as volume."""
    fill = vgrad(s, col, 0.1, -0.08) if grad else col
    s.rect(x, y, w, h, rx, fill=fill, stroke=line(col), stroke_width=sw)
    if side and w > 14:
        s.rect(x + w * 0.78, y + sw / 2, w * 0.22 - sw / 2, h - sw, min(rx, 2), fill=shade(col, -0.6),
               opacity=0.12)


def poly(s, points, col, r=3, sw=SW, grad=True, light=0.1, dark=-0.1):
    fill = vgrad(s, col, light, dark) if grad else col
    s.path(rounded_poly(points, r), fill=fill, stroke=line(col), stroke_width=sw)


# ---- windows and doors -------------------------------------------------------------------------------

def _glass(s, p):
    return s.linear([(0, p["glass"]), (1, p["glass2"])])


def window(s, p, cx, cy, w, h, kind="rect", frame=None, sw=2.5):
    """A lit window. `kind`: rect, arch, pointed, cusp, round, slit, lattice, hole."""
    frame = frame or p["wood"]
    fk = dict(stroke=line(frame), stroke_width=sw)
    x, y = cx - w / 2, cy - h / 2
    if kind == "hole":
        s.ellipse(cx, cy, w / 2, h / 2, fill=shade(p["wall"], -0.7), stroke=line(p["wall"]), stroke_width=sw)
        s.ellipse(cx, cy + h * 0.12, w * 0.32, h * 0.28, fill=p["glass2"], opacity=0.55)
        return
    if kind == "round":
        s.circle(cx, cy, w / 2 + 2.5, fill=frame, **fk)
        s.circle(cx, cy, w / 2 - 1, fill=_glass(s, p))
        s.line(cx - w / 2 + 1, cy, cx + w / 2 - 1, cy, stroke=frame, stroke_width=2)
        s.line(cx, cy - w / 2 + 1, cx, cy + w / 2 - 1, stroke=frame, stroke_width=2)
        return
    if kind in ("arch", "pointed", "cusp"):
        d = arch_path(x, y, w, h, kind)
        s.path(d, fill=_glass(s, p), **fk)
        s.line(cx, y + w * 0.35, cx, y + h - 1, stroke=frame, stroke_width=2)
        if kind == "arch":
            s.line(x + 1, y + h * 0.62, x + w - 1, y + h * 0.62, stroke=frame, stroke_width=2)
        return
    # rectangular kinds
    s.rect(x - 2, y - 2, w + 4, h + 4, 3, fill=frame, **fk)
    s.rect(x + 1, y + 1, w - 2, h - 2, 1.5, fill=_glass(s, p))
    if kind == "lattice":
        for i in (1, 2):
            s.line(x + w * i / 3, y + 1, x + w * i / 3, y + h - 1, stroke=frame, stroke_width=1.6)
            s.line(x + 1, y + h * i / 3, x + w - 1, y + h * i / 3, stroke=frame, stroke_width=1.6)
    elif kind == "slit":
        pass
    else:
        s.line(cx, y + 1, cx, y + h - 1, stroke=frame, stroke_width=2)
        s.line(x + 1, cy, x + w - 1, cy, stroke=frame, stroke_width=2)
    # sill
    s.rect(x - 4, y + h + 1, w + 8, 4, 2, fill=shade(frame, 0.15), stroke=line(frame), stroke_width=1.5)


def arch_path(x, y, w, h, kind="arch"):
    r = w / 2
    cx = x + r
    if kind == "pointed":
        top = y
        spring = y + w * 0.75
        return (f"M{num(x)} {num(y + h)} L{num(x)} {num(spring)} Q{num(x)} {num(top + w * 0.2)} {num(cx)} {num(top)} "
                f"Q{num(x + w)} {num(top + w * 0.2)} {num(x + w)} {num(spring)} L{num(x + w)} {num(y + h)} Z")
    if kind == "cusp":
        spring = y + r
        a = r * 0.5
        return (f"M{num(x)} {num(y + h)} L{num(x)} {num(spring)} A{num(a)} {num(a)} 0 0 1 {num(cx - a * 0.55)} {num(y + r * 0.42)} "
                f"A{num(a * 0.7)} {num(a * 0.7)} 0 0 1 {num(cx)} {num(y - r * 0.05)} "
                f"A{num(a * 0.7)} {num(a * 0.7)} 0 0 1 {num(cx + a * 0.55)} {num(y + r * 0.42)} "
                f"A{num(a)} {num(a)} 0 0 1 {num(x + w)} {num(spring)} L{num(x + w)} {num(y + h)} Z")
    spring = y + r
    return (f"M{num(x)} {num(y + h)} L{num(x)} {num(spring)} A{num(r)} {num(r)} 0 0 1 {num(x + w)} {num(spring)} "
            f"L{num(x + w)} {num(y + h)} Z")


def door(s, p, cx, base, w, h, kind="arch", col=None, frame=None, sw=2.5):
    """A door standing on `base`. `kind`: arch, pointed, cusp, rect, trapezoid, flap, cave, round."""
    col = col or p["wood"]
    frame = frame or shade(col, -0.25)
    x, y = cx - w / 2, base - h
    if kind == "cave":
        s.path(arch_path(x, y, w, h + 2), fill=shade(p["wall"], -0.72), stroke=line(p["wall"]), stroke_width=sw)
        s.ellipse(cx, base - h * 0.25, w * 0.3, h * 0.14, fill=p["accent"], opacity=0.35)
        return
    if kind == "flap":
        s.path(f"M{num(x)} {num(base)} Q{num(cx)} {num(y - h * 0.1)} {num(x + w)} {num(base)} Z",
               fill=shade(p["wall"], -0.7), stroke=line(p["roof"]), stroke_width=sw)
        s.path(f"M{num(cx)} {num(y + h * 0.05)} Q{num(cx + w * 0.12)} {num(base - h * 0.5)} {num(x + w + 2)} {num(base)} "
               f"L{num(cx + w * 0.1)} {num(base)} Z", fill=shade(p["roof"], 0.1), stroke=line(p["roof"]), stroke_width=2)
        return
    if kind == "round":
        r = w / 2
        s.circle(cx, base - r, r + 3, fill=frame, stroke=line(frame), stroke_width=sw)
        s.circle(cx, base - r, r - 1, fill=shade(col, -0.35))
        s.rect(cx - r * 0.55, base - r * 1.2, r * 1.1, r * 1.2, 2, fill=col, stroke=line(col), stroke_width=2)
        return
    if kind == "trapezoid":
        d = f"M{num(x)} {num(base)} L{num(x + w * 0.1)} {num(y)} L{num(x + w * 0.9)} {num(y)} L{num(x + w)} {num(base)} Z"
        s.path(d, fill=vgrad(s, col, 0.05, -0.15), stroke=line(col), stroke_width=sw)
    elif kind == "rect":
        s.rect(x, y, w, h + 2, 2, fill=vgrad(s, col, 0.05, -0.15), stroke=line(col), stroke_width=sw)
    else:
        s.path(arch_path(x, y, w, h + 1, kind), fill=vgrad(s, col, 0.05, -0.15), stroke=line(col), stroke_width=sw)
    # planks and a knob
    if w > 14 and kind not in ("trapezoid",):
        for i in (1, 2):
            xx = x + w * i / 3
            s.line(xx, y + (w * 0.45 if kind != "rect" else 4), xx, base - 1, stroke=shade(col, -0.3), stroke_width=1.5)
    s.circle(cx + w * 0.28, base - h * 0.42, max(1.6, w * 0.06), fill=p["gold"], stroke=line(p["gold"]), stroke_width=1)


# ---- roofs used by several civilizations ---------------------------------------------------------------

def gable(s, cx, top, w, h, col, overhang=8, r=4, sw=SW):
    pts = [(cx - w / 2 - overhang, top), (cx, top - h), (cx + w / 2 + overhang, top)]
    poly(s, pts, col, r, sw, light=0.12, dark=-0.12)
    return top - h


def shingles(s, cx, top, w, h, col, rows=3, overhang=8):
    """Soft horizontal shingle lines inside a gable."""
    for i in range(1, rows + 1):
        t = i / (rows + 1)
        yy = top - h + h * t
        half = (w / 2 + overhang) * t - 3
        if half > 4:
            s.line(cx - half, yy, cx + half, yy, stroke=shade(col, -0.3), stroke_width=1.6, opacity=0.7)


def dome(s, cx, base, w, h, col, onion=False, finial=None, sw=SW):
    """A dome sitting on `base`: round, or onion-shaped with a pointed tip."""
    x0, x1 = cx - w / 2, cx + w / 2
    if onion:
        d = (f"M{num(x0)} {num(base)} C{num(x0 - w * 0.12)} {num(base - h * 0.55)} {num(cx - w * 0.18)} {num(base - h * 0.72)} "
             f"{num(cx)} {num(base - h)} C{num(cx + w * 0.18)} {num(base - h * 0.72)} {num(x1 + w * 0.12)} {num(base - h * 0.55)} "
             f"{num(x1)} {num(base)} Z")
    else:
        d = (f"M{num(x0)} {num(base)} C{num(x0)} {num(base - h * 1.3)} {num(x1)} {num(base - h * 1.3)} {num(x1)} {num(base)} Z")
    s.path(d, fill=s.linear([(0, shade(col, 0.3)), (0.5, col), (1, shade(col, -0.25))], x1="0%", y1="0%", x2="100%", y2="0%"),
           stroke=line(col), stroke_width=sw)
    s.path(f"M{num(cx - w * 0.28)} {num(base - h * 0.3)} Q{num(cx - w * 0.25)} {num(base - h * 0.7)} {num(cx - w * 0.05)} {num(base - h * 0.85)}",
           stroke=shade(col, 0.6), stroke_width=max(2, w * 0.06), opacity=0.6)
    tip = base - h if onion else base - h * 0.98
    if finial:
        s.line(cx, tip, cx, tip - max(8, h * 0.28), stroke=line(finial), stroke_width=3)
        s.circle(cx, tip - max(8, h * 0.28), max(2.6, w * 0.06), fill=finial, stroke=line(finial), stroke_width=1.5)
    return tip


def crenels(s, x, y, w, col, n=None, mh=8, sw=2.5, kind="square"):
    """A row of merlons standing on y."""
    n = n or max(3, int(w / 14))
    mw = w / (n * 2 - 1)
    for i in range(n):
        xx = x + i * 2 * mw
        if kind == "step":
            d = (f"M{num(xx)} {num(y)} L{num(xx)} {num(y - mh * 0.55)} L{num(xx + mw * 0.25)} {num(y - mh * 0.55)} "
                 f"L{num(xx + mw * 0.25)} {num(y - mh)} L{num(xx + mw * 0.75)} {num(y - mh)} L{num(xx + mw * 0.75)} {num(y - mh * 0.55)} "
                 f"L{num(xx + mw)} {num(y - mh * 0.55)} L{num(xx + mw)} {num(y)} Z")
            s.path(d, fill=col, stroke=line(col), stroke_width=sw)
        else:
            s.rect(xx, y - mh, mw, mh + 1, 1.5, fill=col, stroke=line(col), stroke_width=sw)


# ---- flags, banners and props ----------------------------------------------------------------------------

def flag_shape(s, x, y, w, h, col, sw=2.5, emblem=None):
    """A waving flag whose hoist edge is at x, top at y."""
    d = (f"M{num(x)} {num(y)} Q{num(x + w * 0.35)} {num(y - h * 0.22)} {num(x + w * 0.6)} {num(y + h * 0.05)} "
         f"Q{num(x + w * 0.82)} {num(y + h * 0.25)} {num(x + w)} {num(y + h * 0.08)} "
         f"L{num(x + w * 0.92)} {num(y + h * 0.55)} L{num(x + w)} {num(y + h)} "
         f"Q{num(x + w * 0.78)} {num(y + h * 1.12)} {num(x + w * 0.58)} {num(y + h * 0.95)} "
         f"Q{num(x + w * 0.32)} {num(y + h * 0.78)} {num(x)} {num(y + h * 0.92)} Z")
    s.path(d, fill=s.linear([(0, shade(col, 0.15)), (1, shade(col, -0.12))]), stroke=line(col), stroke_width=sw)
    if emblem:
        s.circle(x + w * 0.42, y + h * 0.45, h * 0.2, fill=emblem, stroke=line(emblem), stroke_width=1.5)


def pole(s, x, base, h, col="#7a5230", knob="#f4c23c", sw=3):
    s.line(x, base, x, base - h, stroke=line(col), stroke_width=sw + 2.5)
    s.line(x, base, x, base - h, stroke=col, stroke_width=sw)
    s.circle(x, base - h - 2, 3.5, fill=knob, stroke=line(knob), stroke_width=1.5)


def banner(s, x, y, w, h, col, trim, sw=2.5):
    """A hanging banner with a pointed tail."""
    d = (f"M{num(x)} {num(y)} L{num(x + w)} {num(y)} L{num(x + w)} {num(y + h)} L{num(x + w / 2)} {num(y + h - w * 0.35)} "
         f"L{num(x)} {num(y + h)} Z")
    s.path(d, fill=vgrad(s, col, 0.12, -0.12), stroke=line(col), stroke_width=sw)
    s.rect(x - 2, y - 3, w + 4, 5, 2, fill=trim, stroke=line(trim), stroke_width=1.5)
    s.circle(x + w / 2, y + h * 0.42, w * 0.22, fill=trim, stroke=line(trim), stroke_width=1.5)


def fire(s, cx, base, w, h, sw=2):
    s.path(f"M{num(cx - w / 2)} {num(base)} Q{num(cx - w * 0.6)} {num(base - h * 0.5)} {num(cx - w * 0.15)} {num(base - h * 0.7)} "
           f"Q{num(cx - w * 0.1)} {num(base - h * 0.4)} {num(cx)} {num(base - h)} Q{num(cx + w * 0.25)} {num(base - h * 0.55)} "
           f"{num(cx + w * 0.2)} {num(base - h * 0.75)} Q{num(cx + w * 0.65)} {num(base - h * 0.45)} {num(cx + w / 2)} {num(base)} Z",
           fill=s.linear([(0, "#ffd54a"), (1, "#f0621e")]), stroke="#b8401a", stroke_width=sw)
    s.path(f"M{num(cx - w * 0.22)} {num(base)} Q{num(cx - w * 0.25)} {num(base - h * 0.35)} {num(cx)} {num(base - h * 0.55)} "
           f"Q{num(cx + w * 0.25)} {num(base - h * 0.35)} {num(cx + w * 0.22)} {num(base)} Z", fill="#fff3b0")


def logs(s, cx, base, w, col="#8a5a34"):
    for a in (-1, 1):
        s.line(cx - w / 2 * a, base, cx + w / 2 * a, base - 6, stroke=line(col), stroke_width=7)
        s.line(cx - w / 2 * a, base, cx + w / 2 * a, base - 6, stroke=col, stroke_width=4.5)


def barrel(s, cx, base, w, h, col="#9a6a3a", hoop="#5a5a60"):
    s.rect(cx - w / 2, base - h, w, h, w * 0.3, fill=vgrad(s, col, 0.12, -0.12), stroke=line(col), stroke_width=2.5)
    for t in (0.25, 0.75):
        s.line(cx - w / 2 + 1, base - h * t, cx + w / 2 - 1, base - h * t, stroke=hoop, stroke_width=2.5)


def crate(s, cx, base, w, col="#b07a48"):
    s.rect(cx - w / 2, base - w, w, w, 3, fill=vgrad(s, col), stroke=line(col), stroke_width=2.5)
    s.line(cx - w / 2 + 3, base - w + 3, cx + w / 2 - 3, base - 3, stroke=shade(col, -0.3), stroke_width=2)
    s.line(cx + w / 2 - 3, base - w + 3, cx - w / 2 + 3, base - 3, stroke=shade(col, -0.3), stroke_width=2)


def pot(s, cx, base, w, col, plant=None):
    s.path(f"M{num(cx - w * 0.35)} {num(base)} Q{num(cx - w * 0.6)} {num(base - w * 0.55)} {num(cx - w * 0.3)} {num(base - w * 0.85)} "
           f"L{num(cx + w * 0.3)} {num(base - w * 0.85)} Q{num(cx + w * 0.6)} {num(base - w * 0.55)} {num(cx + w * 0.35)} {num(base)} Z",
           fill=vgrad(s, col, 0.15, -0.12), stroke=line(col), stroke_width=2.2)
    if plant:
        for dx, r in ((-w * 0.22, w * 0.28), (w * 0.2, w * 0.26), (0, w * 0.34)):
            s.circle(cx + dx, base - w * 0.95 - r * 0.6, r, fill=plant, stroke=line(plant), stroke_width=2)


def bush(s, cx, base, w, col, flowers=None, seed=0):
    h = w * 0.62
    d = (f"M{num(cx - w / 2)} {num(base)} Q{num(cx - w * 0.62)} {num(base - h * 0.7)} {num(cx - w * 0.22)} {num(base - h * 0.8)} "
         f"Q{num(cx - w * 0.1)} {num(base - h * 1.25)} {num(cx + w * 0.18)} {num(base - h * 0.9)} "
         f"Q{num(cx + w * 0.62)} {num(base - h * 0.85)} {num(cx + w / 2)} {num(base)} Z")
    s.path(d, fill=vgrad(s, col, 0.15, -0.15), stroke=line(col), stroke_width=2.5)
    s.path(f"M{num(cx - w * 0.25)} {num(base - h * 0.62)} Q{num(cx - w * 0.12)} {num(base - h * 0.9)} {num(cx + w * 0.08)} {num(base - h * 0.8)}",
           stroke=shade(col, 0.45), stroke_width=2.5, opacity=0.7)
    if flowers:
        for i, (fx, fy) in enumerate(((-0.25, 0.45), (0.12, 0.7), (0.3, 0.35), (-0.05, 0.3))):
            if (i + seed) % 4 == 3:
                continue
            s.circle(cx + fx * w, base - fy * h, max(2, w * 0.055), fill=flowers, stroke=line(flowers), stroke_width=1)


def rock(s, cx, base, w, col, h=None):
    h = h or w * 0.6
    pts = [(cx - w / 2, base), (cx - w * 0.42, base - h * 0.6), (cx - w * 0.12, base - h), (cx + w * 0.3, base - h * 0.88),
           (cx + w / 2, base - h * 0.3), (cx + w * 0.45, base)]
    poly(s, pts, col, r=w * 0.14, sw=2.5, light=0.15, dark=-0.15)
    s.path(f"M{num(cx - w * 0.25)} {num(base - h * 0.65)} Q{num(cx - w * 0.1)} {num(base - h * 0.88)} {num(cx + w * 0.12)} {num(base - h * 0.84)}",
           stroke=shade(col, 0.5), stroke_width=2, opacity=0.7)


def tree(s, p, kind, cx, base, size, seed=0):
    """Scenery trees: round, pine, snowpine, palm, cypress, jungle, bamboo, blossom."""
    trunk = p["trunk"]
    leaf, leaf2 = p["leaf"], p["leaf2"]
    if kind in ("pine", "snowpine"):
        s.rect(cx - size * 0.06, base - size * 0.25, size * 0.12, size * 0.25, 2, fill=trunk, stroke=line(trunk), stroke_width=2)
        for i, (wf, yf) in enumerate(((0.55, 0.22), (0.44, 0.5), (0.32, 0.76))):
            hh = size * 0.38
            y0 = base - size * yf
            pts = [(cx - size * wf, y0), (cx, y0 - hh), (cx + size * wf, y0)]
            poly(s, pts, leaf2 if i == 0 else leaf, r=4, sw=2.5)
            if kind == "snowpine":
                s.path(f"M{num(cx - size * wf * 0.45)} {num(y0 - hh * 0.55)} L{num(cx)} {num(y0 - hh)} L{num(cx + size * wf * 0.45)} {num(y0 - hh * 0.55)} "
                       f"Q{num(cx + size * 0.08)} {num(y0 - hh * 0.45)} {num(cx)} {num(y0 - hh * 0.6)} Q{num(cx - size * 0.08)} {num(y0 - hh * 0.45)} "
                       f"{num(cx - size * wf * 0.45)} {num(y0 - hh * 0.55)} Z", fill="#f6fbff", stroke="#b9d3e2", stroke_width=1.5)
        return
    if kind == "palm":
        s.path(f"M{num(cx - size * 0.05)} {num(base)} Q{num(cx + size * 0.02)} {num(base - size * 0.5)} {num(cx + size * 0.12)} {num(base - size * 0.86)} "
               f"L{num(cx + size * 0.2)} {num(base - size * 0.84)} Q{num(cx + size * 0.1)} {num(base - size * 0.5)} {num(cx + size * 0.07)} {num(base)} Z",
               fill=vgrad(s, trunk, 0.2, -0.1), stroke=line(trunk), stroke_width=2)
        tx, ty = cx + size * 0.16, base - size * 0.86
        for ang in (-160, -125, -60, -20, 15, -95):
            a = math.radians(ang)
            ex, ey = tx + math.cos(a) * size * 0.42, ty + math.sin(a) * size * 0.32 + size * 0.12
            mx, my = tx + math.cos(a) * size * 0.22, ty + math.sin(a) * size * 0.22 - size * 0.1
            s.path(f"M{num(tx)} {num(ty)} Q{num(mx)} {num(my - size * 0.06)} {num(ex)} {num(ey)} Q{num(mx)} {num(my + size * 0.06)} {num(tx)} {num(ty)} Z",
                   fill=leaf, stroke=line(leaf), stroke_width=2)
        s.circle(tx - 3, ty + 4, size * 0.04, fill="#7a5a2a", stroke=line("#7a5a2a"), stroke_width=1.2)
        s.circle(tx + 4, ty + 5, size * 0.04, fill="#7a5a2a", stroke=line("#7a5a2a"), stroke_width=1.2)
        return
    if kind == "cypress":
        s.rect(cx - size * 0.04, base - size * 0.12, size * 0.08, size * 0.12, 2, fill=trunk, stroke=line(trunk), stroke_width=2)
        s.path(f"M{num(cx)} {num(base - size)} Q{num(cx + size * 0.2)} {num(base - size * 0.55)} {num(cx + size * 0.12)} {num(base - size * 0.12)} "
               f"L{num(cx - size * 0.12)} {num(base - size * 0.12)} Q{num(cx - size * 0.2)} {num(base - size * 0.55)} {num(cx)} {num(base - size)} Z",
               fill=vgrad(s, leaf2, 0.15, -0.1), stroke=line(leaf2), stroke_width=2.5)
        return
    if kind == "bamboo":
        for i, dx in enumerate((-0.12, 0.02, 0.14)):
            hh = size * (0.95 - 0.12 * i)
            x = cx + dx * size
            s.rect(x - 3, base - hh, 6, hh, 3, fill=mix(leaf, "#d8e07a", 0.35), stroke=line(leaf), stroke_width=1.8)
            for k in range(1, 5):
                s.line(x - 3, base - hh * k / 5, x + 3, base - hh * k / 5, stroke=line(leaf), stroke_width=1.5)
            s.path(f"M{num(x)} {num(base - hh * 0.8)} Q{num(x + 12)} {num(base - hh * 0.86)} {num(x + 20)} {num(base - hh * 0.78)} Q{num(x + 10)} {num(base - hh * 0.76)} {num(x)} {num(base - hh * 0.8)} Z",
                   fill=leaf, stroke=line(leaf), stroke_width=1.5)
        return
    # round-crowned trees
    crown = leaf
    s.path(f"M{num(cx - size * 0.07)} {num(base)} L{num(cx - size * 0.05)} {num(base - size * 0.45)} L{num(cx + size * 0.05)} {num(base - size * 0.45)} L{num(cx + size * 0.07)} {num(base)} Z",
           fill=trunk, stroke=line(trunk), stroke_width=2)
    if kind == "blossom":
        crown = "#f4a7b9"
    if kind == "jungle":
        for dx, dy, r in ((-0.25, 0.55, 0.26), (0.25, 0.55, 0.26), (0, 0.72, 0.3)):
            s.ellipse(cx + dx * size, base - dy * size, r * size * 1.15, r * size * 0.7, fill=vgrad(s, leaf, 0.15, -0.15),
                      stroke=line(leaf), stroke_width=2.5)
        return
    for dx, dy, r in ((-0.2, 0.55, 0.24), (0.2, 0.58, 0.24), (0, 0.75, 0.28)):
        s.circle(cx + dx * size, base - dy * size, r * size, fill=vgrad(s, crown, 0.18, -0.15), stroke=line(crown), stroke_width=2.5)
    s.path(f"M{num(cx - size * 0.12)} {num(base - size * 0.88)} Q{num(cx)} {num(base - size * 0.98)} {num(cx + size * 0.12)} {num(base - size * 0.9)}",
           stroke=shade(crown, 0.5), stroke_width=3, opacity=0.7)
    if kind == "blossom":
        for dx, dy in ((-0.2, 0.62), (0.15, 0.8), (0.25, 0.5), (-0.05, 0.5)):
            s.circle(cx + dx * size, base - dy * size, size * 0.03, fill="#ffffff")
