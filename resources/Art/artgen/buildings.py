"""The building archetypes shared by all civilizations. Each returns an Svg whose `anchors` list the points
(in sprite pixels) where the skeleton attaches its animated parts: flags, chimney smoke and sparkles."""

from . import kit
from .colour import line, shade
from .svg import Svg

# Canvas sizes in reference pixels, and the height of the strip below the ground line kept for shadows.
TOWNHALL = (480, 440, 18)
TOWNHALL_SCALE = 1.12   # the hall is drawn on the common scale, then enlarged so it dominates its screen
BUILDING = (220, 210, 16)
HOUSE = (180, 170, 14)


def _canvas(size):
    w, h, g = size
    s = Svg(w, h)
    s.anchors = []
    s.ground = g
    return s, w / 2, h - g


def flagpole(s, st, x, base, h):
    """A pole drawn into the sprite; its flag is a separate, waving skeleton part."""
    kit.pole(s, x, base, h, st.p["wood"], st.p["gold"])
    s.anchors.append(("flag", x + 1, base - h + 3))


def townhall(st, stage):
    s, cx, base = _canvas(TOWNHALL)
    k = TOWNHALL_SCALE
    with s.group(transform=f"translate({cx} {base}) scale({k}) translate({-cx} {-base})"):
        n = len(s.anchors)
        _townhall(s, st, cx, base, stage)
    # anchors were recorded in drawing coordinates: move them to the enlarged sprite's
    s.anchors = s.anchors[:n] + [(a, cx + (x - cx) * k, base + (y - base) * k) for a, x, y in s.anchors[n:]]
    return s


def _townhall(s, st, cx, base, stage):
    p = st.p
    kit.shadow(s, cx, base, 150 + stage * 10, 18)
    if stage >= 2:
        for dx in (-1, 1):
            flagpole(s, st, cx + dx * (104 + stage * 13), base - 2, 110 + stage * 12)
    if stage >= 3:
        # wings behind the centre piece
        for dx in (-1, 1):
            wx = cx + dx * (118 + stage * 6)
            top = st.wall(s, wx, base, 74, 50 + stage * 3, stage, seed=dx + 5)
            st.windows(s, wx, top + 24, 60, 2, 12)
            st.roof(s, wx, top, 74, stage, kind="small")
    if stage >= 4:
        for dx in (-1, 1):
            st.tower(s, cx + dx * (150 + stage * 4), base, 36, 90 + stage * 8, stage)
    roof = p["roof"]
    if stage >= 5 and st.golden_top:
        # the crowning stage gilds the hall's great roof or dome
        p["roof"] = p["gold"]
    top = st.signature(s, cx, base, stage)
    p["roof"] = roof
    if stage >= 2:
        st.plant(s, cx - 118, base, 30, seed=1)
        st.plant(s, cx + 118, base, 26, seed=2)
    if stage >= 3:
        st.goods(s, cx + 82, base, stage)
    if stage >= 5:
        s.anchors.append(("sparkle", cx, top + 6))
        s.anchors.append(("sparkle", cx - 60, top + 70))


def workshop(st, stage):
    """The Bottom building: a wide workshop with its trade's goods at the door."""
    s, cx0, base = _canvas(BUILDING)
    cx = cx0 - 10
    kit.shadow(s, cx0, base, 70 + stage * 6, 11)
    if hasattr(st, "fire_pit"):
        # a people without workshops works around its fire
        st.fire_pit(s, cx0, base, stage)
        return s
    w = 92 + stage * 6
    h = 44 + stage * 3
    if stage >= 2:
        ax = cx - w / 2 - 16
        top = st.wall(s, ax, base, 40, 32, stage, seed=3)
        st.roof(s, ax, top, 40, stage, kind="small")
    if stage >= 4:
        h += 30
    top = st.wall(s, cx, base, w, h, stage, seed=stage)
    if stage >= 4:
        st.windows(s, cx, top + 18, w * 0.8, 3, 12)
    st.windows(s, cx + w * 0.22, base - 28, w * 0.4, 1, 16)
    st.door(s, cx - w * 0.18, base - 5, 28, 36)
    rt = st.roof(s, cx, top, w, stage)
    if stage >= 3 and st.chimney:
        # a chimney on the roof's right slope
        chx = cx + w * 0.28
        s.rect(chx - 7, top - w * 0.28, 14, w * 0.2, 2, fill=kit.vgrad(s, p_stone(st)), stroke=line(p_stone(st)), stroke_width=2.5)
        s.anchors.append(("smoke", chx, top - w * 0.28))
    st.finial(s, cx, rt, stage)
    smoke = st.goods(s, cx + w / 2 + 20, base, stage)
    if smoke and stage >= 2:
        s.anchors.append(("smoke",) + smoke)
    if stage >= 5:
        st.banner(s, cx - w / 2 + 6, top + 6, 12, 26)
        s.anchors.append(("sparkle", cx, rt + 4))
    if stage >= 3:
        flagpole(s, st, cx - w / 2 + 4, top + 2, 34)
    return s


def p_stone(st):
    return st.p["stone"]


def tower(st, stage):
    """The Center building: a tall store or watchtower flanked by sheds as it grows."""
    s, cx, base = _canvas(BUILDING)
    kit.shadow(s, cx, base, 56 + stage * 8, 11)
    if stage >= 2:
        top = st.wall(s, cx - 52, base, 46, 34, stage, seed=4)
        st.roof(s, cx - 52, top, 46, stage, kind="small")
        kit.window(s, st.p, cx - 52, top + 16, 10, 10, "rect", frame=st.frame(), sw=2)
    if stage >= 3:
        top = st.wall(s, cx + 54, base, 44, 30, stage, seed=6)
        st.roof(s, cx + 54, top, 44, stage, kind="small")
    w = 58 + stage * 3
    h = 62 + stage * 10
    t = st.tower(s, cx, base, w, h, stage)
    st.door(s, cx, base - 5, 22, 30)
    if stage >= 4:
        st.plant(s, cx - 86, base, 22, seed=3)
        st.goods(s, cx + 86, base, stage)
    if stage >= 3:
        flagpole(s, st, cx + 18, t + 6, 28)
    if stage >= 5:
        s.anchors.append(("sparkle", cx - 6, t + 8))
    return s


def temple(st, stage):
    """The Upper building: the civilization's shrine or academy, raised on steps."""
    s, cx, base = _canvas(BUILDING)
    kit.shadow(s, cx, base, 74 + stage * 6, 11)
    b = base
    if stage >= 2:
        for i in range(2):
            s.rect(cx - 64 - stage * 4 + i * 8, b - 6, 128 + stage * 8 - i * 16, 7, 2, fill=kit.vgrad(s, st.p["stone"]),
                   stroke=line(st.p["stone"]), stroke_width=2)
            b -= 6
    if stage >= 3:
        for dx in (-1, 1):
            st.tower(s, cx + dx * (62 + stage * 2), b, 26, 54 + stage * 6, stage)
    w = 96 + stage * 6
    h = 48 + stage * 4
    t = temple_core(st, s, cx, b, w, h, stage)
    if stage >= 4:
        st.plant(s, cx - 90, base, 20, seed=2)
    if stage >= 5:
        s.anchors.append(("sparkle", cx, t + 6))
    if stage >= 4:
        flagpole(s, st, cx + w / 2 - 6, b - h + 2, 30)
    return s


def temple_core(st, s, cx, base, w, h, stage):
    if hasattr(st, "shrine"):
        # a civilization without walls to raise keeps its shrine in the open
        return st.shrine(s, cx, base, w, h, stage)
    if hasattr(st, "columns"):
        # marble temples show their colonnade
        top = st.wall(s, cx, base, w - 16, h, stage, col=st.p["wall2"])
        st.door(s, cx, base - 5, 22, h * 0.6)
        st.columns(s, cx, base, w - 8, h, 4 if stage < 3 else 6)
        t = st.pediment(s, cx, top, w, stage)
        st.finial(s, cx, t, stage)
        return t
    top = st.wall(s, cx, base, w, h, stage, seed=9)
    st.windows(s, cx, top + h * 0.45, w * 0.86, 2, 14)
    st.door(s, cx, base - 5, 24, 34)
    t = st.roof(s, cx, top, w, stage, kind="main")
    st.finial(s, cx, t, stage)
    if stage >= 4:
        st.banner(s, cx - w / 2 + 4, top + 8, 12, 24)
        st.banner(s, cx + w / 2 - 16, top + 8, 12, 24)
    return t


def house(st, level):
    """A family home; its level adds an annex, then a second storey."""
    s, cx0, base = _canvas(HOUSE)
    cx = cx0 - (10 if level >= 2 else 0)
    kit.shadow(s, cx0, base, 58 + level * 8, 10)
    w = 84 + level * 6
    h = {1: 42, 2: 48, 3: 74}[level]
    if level >= 2:
        ax = cx + w / 2 + 14
        top = st.wall(s, ax, base, 38, 30, level, seed=11)
        st.roof(s, ax, top, 38, level, kind="small")
    top = st.wall(s, cx, base, w, h, level, seed=level + 20)
    st.door(s, cx - w * 0.2, base - 5, 22, 30)
    st.windows(s, cx + w * 0.22, base - 26, w * 0.36, 1, 14)
    if level >= 3:
        st.windows(s, cx, top + 16, w * 0.7, 2, 12)
    t = st.house_roof(s, cx, top, w, level)
    if level >= 2:
        st.plant(s, cx - w / 2 - 8, base, 22, seed=level)
    if level >= 3:
        flagpole(s, st, cx + w / 2 - 8, top + 2, 30)
        s.anchors.append(("sparkle", cx, t + 6))
    return s


def plot(st):
    """A staked-out, empty building plot, shown under the lock panel of a building not yet bought."""
    s, cx, base = _canvas(BUILDING)
    p = st.p
    s.ellipse(cx, base - 8, 84, 24, fill=kit.vgrad(s, p["dirt"], 0.1, -0.1), stroke=line(p["dirt"]), stroke_width=2.5)
    s.ellipse(cx - 20, base - 12, 18, 5, fill=shade(p["dirt"], -0.15), opacity=0.6)
    s.ellipse(cx + 28, base - 4, 12, 4, fill=shade(p["dirt"], -0.15), opacity=0.6)
    stakes = [(cx - 70, base - 8), (cx - 22, base - 26), (cx + 34, base - 26), (cx + 72, base - 8), (cx + 22, base + 8), (cx - 30, base + 8)]
    for i in range(len(stakes)):
        x1, y1 = stakes[i]
        x2, y2 = stakes[(i + 1) % len(stakes)]
        s.line(x1, y1 - 14, x2, y2 - 14, stroke="#f0e6c8", stroke_width=2)
    for x, y in stakes:
        s.rect(x - 3, y - 20, 6, 22, 2, fill=p["wood"], stroke=line(p["wood"]), stroke_width=2)
    kit.crate(s, cx + 8, base - 4, 18, shade(p["wood"], 0.3))
    kit.logs(s, cx - 24, base - 2, 26, p["wood"])
    return s
