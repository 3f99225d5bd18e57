"""One civilization's screen: the suggested layout of its entities, its background and its road.

Layout coordinates are reference pixels of the civilization's 720 x 1280 screen, measured from its top-left
corner with y pointing down; each entity's point is where its skeleton origin (the middle of its foot line)
stands."""

import json
import math
import random

from . import kit
from .colour import line, mix, shade
from .palette import CIVS, pal
from .svg import Svg, num

W, H = 720, 1280
SKY = 150          # height of the sky strip at the top of the world

TRUNK = [(330, 1010), (362, 900), (392, 800), (372, 700), (360, 612)]
LAYOUT = {
    "canvas": [W, H],
    "pixelsPerUnit": 127,
    "civHeightUnits": 10.08,
    "townHall": {"x": 360, "y": 606},
    "buildings": {"Upper": {"x": 148, "y": 792}, "Center": {"x": 574, "y": 910}, "Bottom": {"x": 150, "y": 1022}},
    "houses": {"Left": {"x": 118, "y": 1212, "scaleX": 1}, "Center": {"x": 360, "y": 1228, "scaleX": 1},
               "Right": {"x": 602, "y": 1212, "scaleX": -1}},
    "ruler": {"x": 468, "y": 668},
    "creatures": [{"x": 560, "y": 1048, "scaleX": -1}, {"x": 630, "y": 686, "scaleX": -1}],
    "paths": {
        "Left": [(100, 1198), (150, 1140), (250, 1110), (336, 1064)] + TRUNK,
        "Center": [(342, 1200), (346, 1130), (340, 1064)] + TRUNK,
        "Right": [(580, 1198), (560, 1138), (466, 1108), (350, 1066)] + TRUNK,
    },
    "roadTapArea": {"x": 250, "y": 600, "width": 220, "height": 620},
}

# Boxes (x0, y0, x1, y1) that scenery keeps clear of, from the entities' footprints.
CLEAR = [(140, 200, 580, 620), (30, 570, 270, 800), (450, 690, 700, 915), (30, 800, 270, 1030),
         (20, 1030, 220, 1220), (260, 1050, 460, 1240), (500, 1030, 700, 1220), (420, 560, 520, 680),
         (500, 980, 630, 1060), (560, 600, 700, 690)]


def layout_json():
    doc = dict(LAYOUT)
    doc["paths"] = {k: [list(p) for p in v] for k, v in LAYOUT["paths"].items()}
    doc["note"] = ("Screen pixels of one civilization (720 x 1280, y down from its top-left). World units: "
                   "x = (px - 360) / 127, y = (640 - py) / 127 from the civilization's centre. Paths run from a "
                   "house's door to the town hall's door.")
    return json.dumps(doc, indent=1) + "\n"


def clear(x, y, pad=0):
    for x0, y0, x1, y1 in CLEAR:
        if x0 - pad < x < x1 + pad and y0 - pad < y < y1 + pad:
            return False
    return True


def smooth_path(points):
    """A Catmull-Rom curve through the points, as cubic Bezier segments."""
    d = f"M{num(points[0][0])} {num(points[0][1])}"
    n = len(points)
    for i in range(n - 1):
        p0 = points[max(0, i - 1)]
        p1 = points[i]
        p2 = points[i + 1]
        p3 = points[min(n - 1, i + 2)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}"
    return d


def _along(points, step):
    """Points spaced `step` apart along the polyline."""
    out = []
    carry = 0.0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        t = carry
        while t < seg:
            u = t / seg
            out.append((x0 + (x1 - x0) * u, y0 + (y1 - y0) * u, math.atan2(y1 - y0, x1 - x0)))
            t += step
        carry = t - seg
    return out


# ---- the far scenery of each civilization --------------------------------------------------------------------
def far_scenery(s, civ, p):
    far, far2 = p["far"], p["far2"]
    rnd = random.Random(civ)
    base = SKY + 24
    if civ == "Vikings":
        for x, h, w in ((60, 110, 150), (230, 140, 190), (420, 120, 170), (610, 150, 200), (720, 100, 120)):
            kit.poly(s, [(x - w / 2, base), (x, base - h), (x + w / 2, base)], far, r=10, sw=2.5, light=0.15, dark=-0.05)
            s.path(f"M{num(x - w * 0.17)} {num(base - h * 0.66)} L{num(x)} {num(base - h + 4)} L{num(x + w * 0.17)} {num(base - h * 0.66)} "
                   f"Q{num(x + w * 0.08)} {num(base - h * 0.58)} {num(x)} {num(base - h * 0.7)} Q{num(x - w * 0.08)} {num(base - h * 0.58)} {num(x - w * 0.17)} {num(base - h * 0.66)} Z",
                   fill=far2, stroke=line(far), stroke_width=1.5)
        return
    if civ == "Aztecs":
        kit.poly(s, [(430, base), (520, base - 120), (560, base - 124), (660, base)], far, r=8, sw=2.5)
        for k in range(3):
            s.circle(540 + k * 14, base - 140 - k * 16, 12 + k * 4, fill="#f4f4f0", opacity=0.8 - k * 0.2)
    if civ == "Egyptians":
        for x, h in ((120, 70), (200, 100), (560, 60)):
            kit.poly(s, [(x - h * 0.9, base - 6), (x, base - h), (x + h * 0.9, base - 6)], far, r=3, sw=2, light=0.2, dark=-0.05)
    if civ == "Chinese":
        for x, h, w in ((40, 130, 70), (120, 170, 80), (210, 110, 70), (520, 150, 80), (600, 190, 90), (690, 120, 70)):
            s.path(f"M{num(x - w / 2)} {num(base)} Q{num(x - w * 0.55)} {num(base - h)} {num(x)} {num(base - h)} Q{num(x + w * 0.55)} {num(base - h)} {num(x + w / 2)} {num(base)} Z",
                   fill=kit.vgrad(s, far, 0.15, -0.05), stroke=line(far), stroke_width=2)
        # a wall along the ridge
        s.path(f"M240 {base - 30} Q330 {base - 60} 420 {base - 36} Q490 {base - 20} 560 {base - 40}", stroke=line(far2), stroke_width=9)
        s.path(f"M240 {base - 30} Q330 {base - 60} 420 {base - 36} Q490 {base - 20} 560 {base - 40}", stroke=shade(far2, 0.3), stroke_width=5)
    if civ == "Romans":
        y = base - 40
        s.rect(150, y, 420, 10, 2, fill=shade(far, 0.3), stroke=line(far), stroke_width=2)
        for k in range(8):
            x = 160 + k * 52
            s.path(f"M{x} {y + 10} L{x} {y + 42} L{x + 10} {y + 42} Q{x + 10} {y + 18} {x + 26} {y + 18} Q{x + 42} {y + 18} {x + 42} {y + 42} L{x + 52} {y + 42} L{x + 52} {y + 10} Z",
                   fill=shade(far, 0.3), stroke=line(far), stroke_width=1.5)
    # rolling hills for the rest (and in front of the features above)
    pts = [(0, base)]
    x = 0
    while x < W:
        x += rnd.uniform(90, 150)
        pts.append((x, base - rnd.uniform(20, 60 if civ not in ("Egyptians", "Arabs") else 34)))
    pts.append((W + 40, base))
    d = f"M-20 {num(base + 20)} L-20 {num(base - 30)}"
    for i in range(1, len(pts)):
        x0, y0 = pts[i - 1]
        x1, y1 = pts[i]
        d += f" Q{num((x0 + x1) / 2)} {num(min(y0, y1) - 18)} {num(x1)} {num(y1)}"
    d += f" L{W + 40} {num(base + 20)} Z"
    col = far2 if civ != "Vikings" else far
    s.path(d, fill=kit.vgrad(s, col, 0.12, -0.06), stroke=line(col), stroke_width=2)
    if civ in ("Romans",):
        for x in (60, 120, 610, 670):
            kit.tree(s, p, "cypress", x, base - 14, 56)
    if civ in ("Indians", "Arabs", "Egyptians"):
        for x in ((50, 640) if civ != "Indians" else (40, 110, 620, 690)):
            kit.tree(s, p, "palm", x, base - 10, 60)


DECOR = {
    "CroMagnons": ("round", "rock", "bush"), "Vikings": ("snowpine", "rock", "pine"),
    "Aztecs": ("jungle", "bush", "jungle"), "Egyptians": ("palm", "rock", "bush"),
    "Indians": ("palm", "round", "bush"), "Romans": ("cypress", "round", "bush"),
    "Chinese": ("blossom", "bamboo", "bush"), "Arabs": ("palm", "rock", "bush"),
}

DECOR_SPOTS = [
    (48, 330, 0, 86), (100, 470, 1, 40), (40, 560, 0, 70), (680, 320, 0, 90), (640, 470, 2, 36), (690, 580, 0, 70),
    (300, 860, 1, 34), (438, 990, 2, 28), (690, 1000, 0, 80), (20, 1110, 0, 64), (236, 1250, 2, 30),
    (480, 1250, 2, 30), (705, 1250, 0, 56), (690, 760, 2, 30), (20, 770, 2, 28), (470, 1160, 1, 30),
    (250, 960, 2, 26), (120, 200, 2, 30), (600, 200, 2, 30),
]


# The world is one continuous land: a civilization's screen fades at its top into the ground of the one above and
# at its bottom into the one below. Only the last civilization has a sky.
SEAM_UP = 170      # a screen's top band, fading into the next civilization's ground (under the main screen's bar)
SEAM_DOWN = 44     # its bottom band, under the houses, fading into the previous civilization's ground


def neighbours(civ):
    i = CIVS.index(civ)
    return (CIVS[i - 1] if i > 0 else None), (CIVS[i + 1] if i + 1 < len(CIVS) else None)


def seam_colour(lower, upper):
    """The ground's colour on the line where `lower` ends and `upper` begins, the same in both screens."""
    return mix(pal(lower)["ground"], pal(upper)["ground2"], 0.5)


def seam_scenery(s, lower, upper, dy):
    """What lies across the line between two civilizations, drawn in both of their screens: in the lower one, whose
    top the line is, with dy = 0, and in the upper one, whose bottom it is, with dy = H. Each screen shows its own
    half of the same shapes, so the land goes on across the line. Everything here is low: in the lower screen it
    lies under the main screen's bar."""
    rnd = random.Random(lower + ">" + upper)
    pl, pu = pal(lower), pal(upper)
    for k in range(8):
        p = pl if k % 2 else pu
        s.ellipse(rnd.uniform(0, W), dy + rnd.uniform(-26, 26), rnd.uniform(80, 150), rnd.uniform(18, 30),
                  fill=shade(mix(p["ground"], p["ground2"], 0.5), 0.1 if k % 3 else -0.05), opacity=0.4)
    grass = mix(pl["grass"], pu["grass"], 0.5)
    for k in range(34):
        x = rnd.uniform(8, W - 8)
        y = dy + rnd.uniform(-38, 60)
        if k % 5 == 0:
            s.circle(x, y, 3, fill=[pl["accent2"], "#ffffff", pu["accent2"]][k % 3], stroke=line(grass), stroke_width=1)
        else:
            c = shade(grass, rnd.uniform(-0.1, 0.1))
            s.path(f"M{num(x - 6)} {num(y)} L{num(x - 3)} {num(y - 8)} L{num(x)} {num(y)} L{num(x + 3)} {num(y - 10)} L{num(x + 6)} {num(y)}",
                   stroke=c, stroke_width=2.2)
    # a loose hedge of low bushes and stones of both lands along the line
    x = rnd.uniform(10, 50)
    k = 0
    while x < W + 20:
        p = pu if k % 2 else pl
        base = dy + rnd.uniform(14, 34)
        if k % 3 == 2:
            kit.rock(s, x, base, rnd.uniform(22, 30), p["stone"])
        else:
            kit.bush(s, x, base, rnd.uniform(30, 40), p["leaf"], flowers=p["accent2"], seed=k)
        x += rnd.uniform(70, 120)
        k += 1


def background(civ):
    p = pal(civ)
    s = Svg(W, H)
    rnd = random.Random(civ + "bg")
    lower, upper = neighbours(civ)
    bottom = seam_colour(lower, civ) if lower else p["ground2"]
    if upper:
        # ground from edge to edge, its colours running into the neighbours' at both edges
        top = 0
        s.rect(0, 0, W, H, 0, fill=s.linear_abs([(0, seam_colour(civ, upper)), (SEAM_UP / H, shade(p["ground"], 0.06)),
                                                   (0.5, p["ground"]), ((H - SEAM_DOWN) / H, p["ground2"]), (1, bottom)],
                                                  0, 0, 0, H))
    else:
        # the top of the world: the sky with the far scenery, then the ground with a soft wavy horizon
        s.rect(0, 0, W, SKY + 60, 0, fill=s.linear([(0, p["sky2"]), (1, p["sky"])]))
        for x, y, r in ((110, 52, 22), (150, 46, 28), (190, 54, 20), (520, 36, 18), (552, 30, 24), (586, 38, 17)):
            s.circle(x, y, r, fill="#ffffff", opacity=0.85)
        far_scenery(s, civ, p)
        top = SKY + 18
        # only the horizon is outlined: the sides and the foot run outside the picture, so that no line shows at
        # the screen's edges or across the seam with the civilization below
        d = f"M-4 {top + 8} L0 {top + 8}"
        for k in range(8):
            x0 = k * 90
            d += f" Q{num(x0 + 45)} {num(top - 6 if k % 2 else top + 10)} {num(x0 + 90)} {num(top + 4)}"
        d += f" L{W + 4} {top + 4} L{W + 4} {H + 4} L-4 {H + 4} Z"
        s.path(d, fill=s.linear_abs([(0, shade(p["ground"], 0.08)), (0.4, p["ground"]),
                                     ((H - SEAM_DOWN - top) / (H - top), p["ground2"]), (1, bottom)], 0, top, 0, H),
               stroke=line(p["ground"]), stroke_width=3)
    inner = max(top, SEAM_UP - 40)
    # large soft patches give the ground some depth
    for k in range(9):
        x = rnd.uniform(40, W - 40)
        y = rnd.uniform(inner + 80, H - SEAM_DOWN - 60)
        s.ellipse(x, y, rnd.uniform(70, 150), rnd.uniform(24, 46), fill=shade(p["ground"], 0.12 if k % 2 else -0.06), opacity=0.45)
    if civ == "Vikings":
        for k in range(7):
            x = rnd.uniform(30, W - 30)
            y = rnd.uniform(inner + 60, H - SEAM_DOWN - 40)
            if clear(x, y, 20):
                s.ellipse(x, y, rnd.uniform(40, 80), rnd.uniform(14, 24), fill="#f7fcff", stroke="#c5dbe6", stroke_width=2)
    if civ in ("Egyptians", "Arabs", "Indians", "Aztecs"):
        # an oasis pool at the left edge
        s.ellipse(40, 440, 70, 30, fill=kit.vgrad(s, p["water"], 0.2, -0.1), stroke=line(p["water"]), stroke_width=3)
        s.path("M10 436 Q40 428 70 436", stroke="#ffffff", stroke_width=3, opacity=0.7)
    else:
        s.ellipse(680, 450, 70, 28, fill=kit.vgrad(s, p["water"], 0.2, -0.1), stroke=line(p["water"]), stroke_width=3)
        s.path("M650 446 Q680 438 710 446", stroke="#ffffff", stroke_width=3, opacity=0.7)
    # grass tufts and little flowers
    for k in range(90):
        x = rnd.uniform(10, W - 10)
        y = rnd.uniform(inner + 30, H - SEAM_DOWN)
        if not clear(x, y, -6):
            continue
        c = shade(p["grass"], rnd.uniform(-0.1, 0.1))
        if k % 5 == 0:
            s.circle(x, y, 3, fill=[p["accent2"], "#ffffff", p["accent"]][k % 3], stroke=line(p["grass"]), stroke_width=1)
        else:
            s.path(f"M{num(x - 6)} {num(y)} L{num(x - 3)} {num(y - 8)} L{num(x)} {num(y)} L{num(x + 3)} {num(y - 10)} L{num(x + 6)} {num(y)}",
                   stroke=c, stroke_width=2.2)
    # what the line to each neighbour carries, this screen's half of it
    if lower:
        seam_scenery(s, lower, civ, H)
    if upper:
        seam_scenery(s, civ, upper, 0)
    # trees, rocks and bushes in the free spots, far ones first
    kinds = DECOR[civ]
    for x, y, k, size in sorted(DECOR_SPOTS, key=lambda t: t[1]):
        kind = kinds[k]
        if kind == "rock":
            kit.rock(s, x, y, size, p["stone"])
        elif kind == "bush":
            kit.bush(s, x, y, size, p["leaf"], flowers=p["accent2"], seed=int(x))
        else:
            kit.tree(s, p, kind, x, y, size, seed=int(x + y))
    return s


ROAD_STYLE = {
    "CroMagnons": "pebbles", "Vikings": "stones", "Aztecs": "slabs", "Egyptians": "sand",
    "Indians": "pebbles", "Romans": "cobbles", "Chinese": "slabs", "Arabs": "sand",
}


def road(civ):
    p = pal(civ)
    s = Svg(W, H)
    paths = LAYOUT["paths"]
    edge, fill = p["road2"], p["road"]
    ds = [smooth_path(pts) for pts in paths.values()]
    th = LAYOUT["townHall"]
    # a small square before the town hall, and doorsteps at the houses
    s.ellipse(th["x"], th["y"] + 6, 82, 26, fill=edge)
    for d in ds:
        s.path(d, stroke=line(edge), stroke_width=58)
    s.ellipse(th["x"], th["y"] + 6, 86, 29, fill=line(edge))
    for d in ds:
        s.path(d, stroke=edge, stroke_width=52)
    s.ellipse(th["x"], th["y"] + 6, 82, 26, fill=edge)
    for d in ds:
        s.path(d, stroke=fill, stroke_width=40)
    s.ellipse(th["x"], th["y"] + 6, 72, 19, fill=fill)
    for d in ds:
        s.path(d, stroke=shade(fill, 0.18), stroke_width=10, opacity=0.5)
    rnd = random.Random(civ + "road")
    style = ROAD_STYLE[civ]
    done = set()
    for name, pts in paths.items():
        for x, y, a in _along(pts, 22 if style in ("cobbles", "slabs") else 17):
            key = (round(x / 12), round(y / 12))
            if key in done:
                continue
            done.add(key)
            nx, ny = -math.sin(a), math.cos(a)
            if style == "sand":
                for k in range(2):
                    o = rnd.uniform(-14, 14)
                    s.circle(x + nx * o, y + ny * o, rnd.uniform(1.2, 2.2), fill=shade(fill, -0.2), opacity=0.7)
            elif style == "pebbles":
                o = rnd.uniform(-13, 13)
                s.ellipse(x + nx * o, y + ny * o, rnd.uniform(3, 5), rnd.uniform(2, 3.5), fill=shade(fill, rnd.uniform(-0.2, 0.1)), stroke=line(fill), stroke_width=1)
            else:
                for o in ((-9, 9) if style != "stones" else (rnd.uniform(-10, 10),)):
                    w = 14 if style == "slabs" else 11
                    s.rect(x + nx * o - w / 2, y + ny * o - w / 2 + 1, w, w * 0.8, 3, fill=shade(fill, rnd.uniform(-0.12, 0.08)), stroke=shade(fill, -0.3), stroke_width=1.3,
                           transform=f"rotate({num(math.degrees(a))} {num(x + nx * o)} {num(y + ny * o)})")
    return s
