"""Shared world objects: the pearl, the bonus bird, the storm cloud, rain, small effects, ground shadows and
the waving flag of each civilization."""

import math

from . import kit
from .colour import line, shade
from .palette import pal
from .svg import Svg, num

PEARL_LINE = "#8d83b8"


def pearl(size):
    """The currency: a lustrous pearl with a pink-blue sheen."""
    s = Svg(size, size)
    c = size / 2
    r = size / 2 - max(1.5, size * 0.05)
    sw = max(1.5, size * 0.055)
    s.circle(c, c, r, fill=s.radial([(0, "#ffffff"), (0.45, "#f4eefb"), (0.8, "#d6cdef"), (1, "#b4a8dc")], cx="38%", cy="34%", r="70%"),
             stroke=PEARL_LINE, stroke_width=sw)
    s.path(f"M{num(c - r * 0.62)} {num(c + r * 0.35)} Q{num(c)} {num(c + r * 0.95)} {num(c + r * 0.62)} {num(c + r * 0.35)}",
           stroke="#f6c6dc", stroke_width=max(1.2, size * 0.05), opacity=0.8)
    s.ellipse(c - r * 0.32, c - r * 0.38, r * 0.3, r * 0.2, fill="#ffffff", opacity=0.95,
              transform=f"rotate(-35 {num(c - r * 0.32)} {num(c - r * 0.38)})")
    s.circle(c + r * 0.38, c - r * 0.52, r * 0.09, fill="#ffffff", opacity=0.9)
    return s


def shadow(w, h):
    s = Svg(w, h)
    s.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, fill=s.radial([(0, ("#1d2a1a", 0.35)), (1, ("#1d2a1a", 0.0))]))
    return s


def smoke():
    s = Svg(40, 40)
    for dx, dy, r in ((-7, 4, 10), (6, 2, 11), (0, -6, 12)):
        s.circle(20 + dx, 22 + dy, r, fill="#f2f2f0", stroke="#c9c9c4", stroke_width=2)
    s.circle(16, 13, 4, fill="#ffffff", opacity=0.8)
    return s


def sparkle(size=40, col="#fff6c8"):
    s = Svg(size, size)
    c = size / 2
    r = size / 2 - 2
    d = (f"M{num(c)} {num(c - r)} Q{num(c + r * 0.12)} {num(c - r * 0.12)} {num(c + r)} {num(c)} Q{num(c + r * 0.12)} {num(c + r * 0.12)} {num(c)} {num(c + r)} "
         f"Q{num(c - r * 0.12)} {num(c + r * 0.12)} {num(c - r)} {num(c)} Q{num(c - r * 0.12)} {num(c - r * 0.12)} {num(c)} {num(c - r)} Z")
    s.path(d, fill=s.radial([(0, "#ffffff"), (1, col)]), stroke="#f0b429", stroke_width=1.5)
    return s


def star(size=36):
    s = Svg(size, size)
    c = size / 2
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        rr = (size / 2 - 2.5) if k % 2 == 0 else (size / 2 - 2.5) * 0.48
        pts.append((c + math.cos(a) * rr, c + 1 + math.sin(a) * rr))
    kit.poly(s, pts, "#f7c634", r=2, sw=2.2, light=0.35, dark=-0.05)
    return s


def puff(size=80):
    s = Svg(size, size)
    c = size / 2
    for k in range(6):
        a = math.radians(k * 60 + 15)
        s.circle(c + math.cos(a) * size * 0.2, c + math.sin(a) * size * 0.2, size * 0.2, fill="#ffffff", stroke="#d6dbe2", stroke_width=2)
    s.circle(c, c, size * 0.24, fill="#ffffff")
    return s


def tap_heart(size=40):
    """The little heart a tapped animal sends up, pearl-pink with a white gleam."""
    s = Svg(size, size)
    c = size / 2
    k = size / 40
    d = (f"M{num(c)} {num(34 * k)} C{num(c - 4 * k)} {num(30 * k)} {num(3 * k)} {num(22 * k)} {num(4 * k)} {num(14 * k)} "
         f"C{num(5 * k)} {num(6 * k)} {num(15 * k)} {num(3 * k)} {num(c)} {num(11 * k)} "
         f"C{num(25 * k)} {num(3 * k)} {num(35 * k)} {num(6 * k)} {num(36 * k)} {num(14 * k)} "
         f"C{num(37 * k)} {num(22 * k)} {num(c + 4 * k)} {num(30 * k)} {num(c)} {num(34 * k)} Z")
    s.path(d, fill=s.linear([(0, "#ffb3c6"), (1, "#e8557a")]), stroke="#8a2a4a", stroke_width=2.2 * k)
    s.ellipse(12 * k, 13 * k, 4 * k, 3 * k, fill="#ffffff", opacity=0.7)
    return s


def feather():
    s = Svg(34, 16)
    col = "#f6c544"
    s.path("M2 8 Q12 0 30 6 Q32 8 30 10 Q12 16 2 8 Z", fill=kit.vgrad(s, col, 0.2, -0.1), stroke=line(col), stroke_width=1.6)
    s.path("M3 8 L30 8", stroke=shade(col, -0.3), stroke_width=1.2)
    return s


def leaf():
    s = Svg(24, 16)
    col = "#6fae45"
    s.path("M2 8 Q10 0 22 8 Q10 16 2 8 Z", fill=kit.vgrad(s, col, 0.2, -0.1), stroke=line(col), stroke_width=1.6)
    return s


def raindrop():
    s = Svg(12, 32)
    s.path("M6 2 Q11 18 10 24 Q9 30 6 30 Q3 30 2 24 Q1 18 6 2 Z", fill=s.linear([(0, "#e8f6ff"), (1, "#7cc4ee")]), stroke="#4f95c4", stroke_width=1.5, opacity=0.9)
    return s


def splash():
    s = Svg(28, 12)
    s.ellipse(14, 7, 12, 4, fill="none", stroke="#9fd4f2", stroke_width=2, opacity=0.9)
    return s


def flag(civ):
    """The civilization's banner; its hoist (the left edge's middle) is the skeleton pivot."""
    p = pal(civ)
    s = Svg(46, 32)
    col = p["accent"] if civ not in ("Aztecs", "Chinese") else (p["accent2"] if civ == "Aztecs" else p["accent"])
    kit.flag_shape(s, 2, 5, 42, 22, col, emblem=p["gold"])
    return s


# ---- the bird --------------------------------------------------------------------------------------------
BIRD_BODY = (110, 90)
BIRD_WING = (64, 44)
BIRD_BODY_COL = "#ffd34a"
BIRD_WING_COL = "#2fbfb0"


def bird_body(dead=False):
    """A round golden bird, flying right, a pearl in its feet."""
    s = Svg(*BIRD_BODY)
    col = BIRD_BODY_COL
    cx, cy = 54, 46
    # tail feathers
    for k, c in enumerate((BIRD_WING_COL, "#ff7a4a", BIRD_WING_COL)):
        a = math.radians(160 + (k - 1) * 18)
        ex, ey = cx - 26 + math.cos(a) * 26, cy + 4 + math.sin(a) * 20
        s.path(f"M{num(cx - 24)} {num(cy + 2)} Q{num(ex + 6)} {num(ey - 10)} {num(ex)} {num(ey)} Q{num(ex + 10)} {num(ey + 6)} {num(cx - 22)} {num(cy + 10)} Z",
               fill=c, stroke=line(c), stroke_width=2)
    # pearl held below
    s.line(cx - 4, cy + 26, cx - 2, cy + 34, stroke="#e0803a", stroke_width=3)
    s.line(cx + 6, cy + 26, cx + 6, cy + 34, stroke="#e0803a", stroke_width=3)
    s.circle(cx + 2, cy + 38, 8, fill=s.radial([(0, "#ffffff"), (0.7, "#e6def6"), (1, "#b4a8dc")], cx="38%", cy="34%", r="70%"), stroke=PEARL_LINE, stroke_width=2)
    s.ellipse(cx, cy, 30, 27, fill=s.linear([(0, shade(col, 0.3)), (0.6, col), (1, shade(col, -0.15))]), stroke=line(col), stroke_width=3)
    s.ellipse(cx + 6, cy + 10, 18, 13, fill="#fff6d8", opacity=0.9)
    # crest
    for k in range(3):
        s.path(f"M{num(cx + 4 + k * 5)} {num(cy - 24)} Q{num(cx + k * 6 - 4)} {num(cy - 40 + k * 2)} {num(cx + 8 + k * 6)} {num(cy - 36 + k * 3)} Z",
               fill="#ff6b4a", stroke=line("#ff6b4a"), stroke_width=1.8)
    # beak
    s.path(f"M{num(cx + 26)} {num(cy - 8)} Q{num(cx + 42)} {num(cy - 4)} {num(cx + 44)} {num(cy + 2)} Q{num(cx + 36)} {num(cy + 4)} {num(cx + 26)} {num(cy + 2)} Z",
           fill="#ff9a3a", stroke=line("#ff9a3a"), stroke_width=2)
    ex, ey = cx + 14, cy - 8
    if dead:
        for a in (1, -1):
            s.line(ex - 5, ey - 5 * a, ex + 5, ey + 5 * a, stroke="#3b2a22", stroke_width=3)
    else:
        s.ellipse(ex, ey, 5.5, 7, fill="#ffffff", stroke=line("#ffffff"), stroke_width=1.2)
        s.ellipse(ex + 1.5, ey, 3, 4.5, fill="#3b2a22")
        s.circle(ex + 2.5, ey - 2, 1.3, fill="#ffffff")
    s.circle(cx + 14, cy + 6, 4.5, fill="#ff8a7a", opacity=0.5)
    return s


def bird_wing(back=False):
    s = Svg(*BIRD_WING)
    col = shade(BIRD_WING_COL, -0.2) if back else BIRD_WING_COL
    # pivot at the lower left (the shoulder); the wing sweeps up and back
    d = "M8 38 Q4 14 26 4 Q40 0 58 6 Q50 12 56 16 Q44 18 50 24 Q36 26 38 32 Q22 34 8 38 Z"
    s.path(d, fill=s.linear([(0, shade(col, 0.25)), (1, shade(col, -0.1))]), stroke=line(col), stroke_width=2.4)
    s.path("M14 30 Q20 16 36 10", stroke=shade(col, 0.5), stroke_width=2, opacity=0.7)
    return s


# ---- the storm cloud -----------------------------------------------------------------------------------------
STORM_CLOUD = (300, 180)
STORM_BOLT = (60, 100)


def storm_cloud():
    s = Svg(*STORM_CLOUD)
    col = "#5c6780"
    bumps = [(70, 100, 46), (118, 72, 56), (178, 66, 60), (232, 96, 48), (150, 112, 58), (96, 122, 40), (214, 124, 40)]
    fill = s.linear_abs([(0, "#8d97ad"), (0.55, col), (1, "#3f475c")], 0, 20, 0, 160)
    for x, y, r in bumps:
        s.circle(x, y, r + 3, fill=line(col))
    for x, y, r in bumps:
        s.circle(x, y, r, fill=fill)
    s.rect(60, 110, 180, 44, 22, fill=fill)
    for x, y, r in bumps[:4]:
        s.path(f"M{num(x - r * 0.6)} {num(y - r * 0.45)} Q{num(x - r * 0.1)} {num(y - r * 0.95)} {num(x + r * 0.45)} {num(y - r * 0.6)}",
               stroke="#b9c2d4", stroke_width=5, opacity=0.55)
    # a grumpy face
    ink = "#23283a"
    for dx in (-1, 1):
        ex = 150 + dx * 30
        s.ellipse(ex, 104, 9, 11, fill="#ffffff", stroke=ink, stroke_width=2)
        s.circle(ex + dx * -1.5, 107, 5, fill=ink)
        s.path(f"M{num(ex - 14 * dx)} {num(84)} L{num(ex + 12 * dx)} {num(92)}", stroke=ink, stroke_width=5)
    s.path("M134 134 Q150 124 166 134", stroke=ink, stroke_width=4)
    s.circle(108, 124, 8, fill="#8fa0c8", opacity=0.5)
    s.circle(192, 124, 8, fill="#8fa0c8", opacity=0.5)
    return s


def storm_bolt():
    s = Svg(*STORM_BOLT)
    col = "#ffd84a"
    pts = [(34, 2), (14, 50), (30, 50), (18, 98), (48, 38), (32, 38), (44, 2)]
    kit.poly(s, pts, col, r=2, sw=2.5, light=0.4, dark=-0.05)
    return s


def glow(size=120, col="#fff3b0"):
    """A soft halo: concentric discs fading outwards, behind the magic bird."""
    s = Svg(size, size)
    c = size / 2
    for k in range(8):
        r = c * (1 - k / 8)
        s.circle(c, c, r, fill=col, opacity=0.09)
    return s
