"""Architectural styles. Every civilization draws the same building archetypes (town hall, workshop, tower,
temple, house) from the same calls; a style answers those calls with its own walls, roofs, windows and
signature forms, in its own palette."""

import math
import random

from . import kit
from .colour import line, mix, shade
from .palette import pal
from .svg import num


class Style:
    chimney = False
    golden_top = False
    window_kind = "rect"
    door_kind = "arch"
    roof_ratio = 0.55       # gable height per width

    def __init__(self, civ):
        self.civ = civ
        self.p = pal(civ)

    # ---- walls ---------------------------------------------------------------------------------------
    def wall(self, s, cx, base, w, h, stage=1, col=None, seed=0):
        """A wall block standing on `base`; returns its top y."""
        col = col or self.p["wall"]
        x, y = cx - w / 2, base - h
        kit.box(s, x, y, w, h, col, rx=4)
        self.texture(s, x, y, w, h, col, seed)
        # plinth
        s.rect(x - 2, base - 6, w + 4, 7, 3, fill=shade(self.p["stone"], -0.1), stroke=line(self.p["stone"]), stroke_width=2.5)
        return y

    def texture(self, s, x, y, w, h, col, seed):
        pass

    def windows(self, s, cx, cy, w, n, size, kind=None):
        kind = kind or self.window_kind
        if n <= 0:
            return
        step = w / n
        for i in range(n):
            wx = cx - w / 2 + step * (i + 0.5)
            kit.window(s, self.p, wx, cy, size, size * (1.25 if kind in ("arch", "pointed", "cusp") else 1.0), kind,
                       frame=self.frame())

    def frame(self):
        return self.p["wood"]

    def door(self, s, cx, base, w, h):
        kit.door(s, self.p, cx, base, w, h, self.door_kind, frame=self.frame())

    # ---- roofs ---------------------------------------------------------------------------------------
    def roof(self, s, cx, top, w, stage=1, kind="main"):
        """A roof over a wall whose top is `top`; returns the roof's top y."""
        h = w * self.roof_ratio
        t = kit.gable(s, cx, top, w, h, self.p["roof"])
        kit.shingles(s, cx, top, w, h, self.p["roof"])
        return t

    def house_roof(self, s, cx, top, w, level):
        return self.roof(s, cx, top, w, level, kind="small" if w < 90 else "main")

    def finial(self, s, cx, top, stage):
        if stage >= 4:
            g = self.p["gold"]
            s.line(cx, top + 2, cx, top - 8, stroke=line(g), stroke_width=4)
            s.circle(cx, top - 10, 4.5, fill=g, stroke=line(g), stroke_width=1.5)

    def tower(self, s, cx, base, w, h, stage=1):
        top = self.wall(s, cx, base, w, h, stage)
        self.windows(s, cx, top + h * 0.35, w, 1, min(14, w * 0.35))
        return self.roof(s, cx, top, w, stage, kind="tower")

    # ---- goods and decoration ------------------------------------------------------------------------
    def goods(self, s, cx, base, stage, seed=0):
        kit.barrel(s, cx - 10, base, 16, 20, self.p["wood"])
        kit.crate(s, cx + 10, base, 16, shade(self.p["wood"], 0.25))

    def plant(self, s, cx, base, w=24, seed=0):
        kit.bush(s, cx, base, w, self.p["leaf"], flowers=self.p["accent2"], seed=seed)

    def banner(self, s, x, y, w=14, h=30):
        kit.banner(s, x, y, w, h, self.p["accent"], self.p["gold"])

    def gold_trim(self, s, x1, y1, x2, y2):
        s.line(x1, y1, x2, y2, stroke=line(self.p["gold"]), stroke_width=6)
        s.line(x1, y1, x2, y2, stroke=self.p["gold"], stroke_width=3.5)

    # ---- the town hall's centre piece ------------------------------------------------------------------
    def signature(self, s, cx, base, stage):
        w = 120 + stage * 14
        h = 70 + stage * 10
        top = self.wall(s, cx, base, w, h, stage)
        self.windows(s, cx, top + h * 0.35, w * 0.8, 3, 16)
        self.door(s, cx, base - 4, 30, 42)
        return self.roof(s, cx, top, w, stage)


# =========================================================================================================
class CroMagnons(Style):
    window_kind = "hole"
    door_kind = "flap"

    def texture(self, s, x, y, w, h, col, seed):
        rnd = random.Random(seed + 7)
        rows = max(1, int(h / 13))
        for r in range(rows):
            yy = y + 6 + r * (h - 8) / rows
            xx = x + 4 + (r % 2) * 7
            while xx < x + w - 10:
                sw = rnd.uniform(10, 17)
                c = shade(col, rnd.uniform(-0.14, 0.12))
                s.ellipse(xx + sw / 2, yy + 4, sw / 2, 5, fill=c, stroke=line(col), stroke_width=1.3, opacity=0.9)
                xx += sw + 2

    def wall(self, s, cx, base, w, h, stage=1, col=None, seed=0):
        col = col or self.p["stone"]
        x, y = cx - w / 2, base - h
        d = kit.rounded_poly([(x, base), (x + 3, y + 4), (x + w - 3, y + 4), (x + w, base)], 8)
        s.path(d, fill=kit.vgrad(s, col, 0.1, -0.1), stroke=line(col), stroke_width=kit.SW)
        self.texture(s, x, y, w, h, col, seed)
        return y + 4

    def roof(self, s, cx, top, w, stage=1, kind="main"):
        p = self.p
        h = w * (0.78 if kind == "tower" else 0.62)
        ow = w / 2 + 8
        # crossed poles poking out of the top
        for dx in (-1, 1):
            s.line(cx + dx * 6, top - h + 6, cx - dx * 12, top - h - 16, stroke=line(p["wood"]), stroke_width=6)
            s.line(cx + dx * 6, top - h + 6, cx - dx * 12, top - h - 16, stroke=p["wood"], stroke_width=3.5)
        d = (f"M{num(cx - ow)} {num(top + 2)} Q{num(cx - ow * 0.75)} {num(top - h * 0.75)} {num(cx)} {num(top - h)} "
             f"Q{num(cx + ow * 0.75)} {num(top - h * 0.75)} {num(cx + ow)} {num(top + 2)} Q{num(cx)} {num(top + 10)} {num(cx - ow)} {num(top + 2)} Z")
        s.path(d, fill=s.linear([(0, shade(p["roof"], 0.2)), (1, shade(p["roof"], -0.12))], x1="0%", y1="0%", x2="100%", y2="0%"),
               stroke=line(p["roof"]), stroke_width=kit.SW)
        # stitched seams of the hides
        for f in (-0.5, 0, 0.5):
            s.path(f"M{num(cx + f * 10)} {num(top - h + 4)} Q{num(cx + f * ow * 0.7)} {num(top - h * 0.4)} {num(cx + f * ow * 0.95)} {num(top + 4)}",
                   stroke=shade(p["roof"], -0.35), stroke_width=1.8)
        s.path(f"M{num(cx - ow * 0.5)} {num(top - h * 0.45)} Q{num(cx - ow * 0.3)} {num(top - h * 0.85)} {num(cx - 4)} {num(top - h * 0.95)}",
               stroke=shade(p["roof"], 0.45), stroke_width=3, opacity=0.6)
        return top - h - 10

    def finial(self, s, cx, top, stage):
        if stage >= 3:
            self.tusks(s, cx, top + 12, 22)

    def tusks(self, s, cx, base, size):
        bone = self.p["trim"]
        for dx in (-1, 1):
            s.path(f"M{num(cx + dx * size * 0.25)} {num(base)} Q{num(cx + dx * size * 1.1)} {num(base - size * 0.6)} {num(cx + dx * size * 0.55)} {num(base - size * 1.4)} "
                   f"Q{num(cx + dx * size * 0.75)} {num(base - size * 0.6)} {num(cx + dx * size * 0.05)} {num(base - size * 0.1)} Z",
                   fill=kit.vgrad(s, bone, 0.1, -0.1), stroke=line(bone), stroke_width=2.5)

    def goods(self, s, cx, base, stage, seed=0):
        kit.logs(s, cx, base, 30, self.p["wood"])
        kit.fire(s, cx, base - 4, 18, 26)
        return (cx, base - 28)

    def banner(self, s, x, y, w=14, h=30):
        kit.banner(s, x, y, w, h, self.p["accent"], self.p["trim"])

    def tower(self, s, cx, base, w, h, stage=1):
        """A totem pole: stacked carved faces."""
        p = self.p
        n = max(2, int(h / 30))
        seg = h / n
        cols = [p["wood"], p["accent"], shade(p["wood"], 0.25), p["accent2"]]
        for i in range(n):
            y = base - (i + 1) * seg
            c = cols[i % len(cols)]
            s.rect(cx - w * 0.32, y, w * 0.64, seg, 6, fill=kit.vgrad(s, c), stroke=line(c), stroke_width=2.5)
            s.circle(cx - w * 0.12, y + seg * 0.4, 3, fill=p["ink"])
            s.circle(cx + w * 0.12, y + seg * 0.4, 3, fill=p["ink"])
            s.path(f"M{num(cx - w * 0.14)} {num(y + seg * 0.68)} Q{num(cx)} {num(y + seg * 0.82)} {num(cx + w * 0.14)} {num(y + seg * 0.68)}",
                   stroke=p["ink"], stroke_width=2)
        top = base - h
        # wings on top
        s.path(f"M{num(cx - w * 0.3)} {num(top + 6)} Q{num(cx - w * 0.9)} {num(top - 4)} {num(cx - w)} {num(top - 14)} Q{num(cx - w * 0.5)} {num(top - 6)} {num(cx)} {num(top)} "
               f"Q{num(cx + w * 0.5)} {num(top - 6)} {num(cx + w)} {num(top - 14)} Q{num(cx + w * 0.9)} {num(top - 4)} {num(cx + w * 0.3)} {num(top + 6)} Z",
               fill=p["accent"], stroke=line(p["accent"]), stroke_width=2.5)
        return top - 10

    def fire_pit(self, s, cx, base, stage):
        """The fire pit: a ring of stones round a big fire, meat on a spit, and more of the camp with each stage."""
        p = self.p
        if stage >= 3:
            # a lean-to of hides behind the fire
            lx = cx - 46
            s.path(f"M{num(lx - 34)} {num(base - 8)} L{num(lx + 4)} {num(base - 78)} L{num(lx + 40)} {num(base - 8)} Z",
                   fill=kit.vgrad(s, p["roof"], 0.14, -0.12), stroke=line(p["roof"]), stroke_width=kit.SW)
            s.path(f"M{num(lx + 4)} {num(base - 78)} L{num(lx + 2)} {num(base - 10)}", stroke=shade(p["roof"], -0.35), stroke_width=2)
            for dx in (-6, 6):
                s.line(lx + 4, base - 78, lx + 4 + dx * 2.4, base - 96, stroke=line(p["wood"]), stroke_width=5)
                s.line(lx + 4, base - 78, lx + 4 + dx * 2.4, base - 96, stroke=p["wood"], stroke_width=3)
        if stage >= 2:
            # a rack of drying hides
            rx = cx + 64
            for dx in (-18, 18):
                s.line(rx + dx, base, rx + dx, base - 58, stroke=line(p["wood"]), stroke_width=5.5)
                s.line(rx + dx, base, rx + dx, base - 58, stroke=p["wood"], stroke_width=3.5)
            s.line(rx - 22, base - 54, rx + 22, base - 54, stroke=line(p["wood"]), stroke_width=5.5)
            s.line(rx - 22, base - 54, rx + 22, base - 54, stroke=p["wood"], stroke_width=3.5)
            kit.poly(s, [(rx - 15, base - 54), (rx + 15, base - 54), (rx + 13, base - 20), (rx, base - 14), (rx - 13, base - 20)],
                     p["roof"], r=5)
        # the ring of stones
        n = 9
        for i in range(n):
            a = math.pi * (0.05 + 0.9 * i / (n - 1))
            sx, sy = cx + math.cos(a) * 34, base - 4 - math.sin(a) * 6
            s.ellipse(sx, sy, 7, 5.5, fill=kit.vgrad(s, p["stone"]), stroke=line(p["stone"]), stroke_width=2)
        kit.logs(s, cx, base - 4, 40, p["wood"])
        kit.fire(s, cx, base - 8, 30, 44 + stage * 3)
        # a spit with a haunch roasting over the flames
        for dx in (-30, 30):
            s.line(cx + dx, base - 2, cx + dx * 0.9, base - 58, stroke=line(p["wood"]), stroke_width=5)
            s.line(cx + dx, base - 2, cx + dx * 0.9, base - 58, stroke=p["wood"], stroke_width=3)
        s.line(cx - 30, base - 54, cx + 30, base - 54, stroke=line(p["wood"]), stroke_width=4.5)
        s.line(cx - 30, base - 54, cx + 30, base - 54, stroke=p["wood"], stroke_width=2.5)
        s.ellipse(cx + 2, base - 54, 13, 8, fill=kit.vgrad(s, "#a0522d", 0.15, -0.15), stroke=line("#a0522d"), stroke_width=2)
        s.circle(cx - 13, base - 54, 3.5, fill=p["trim"], stroke=line(p["trim"]), stroke_width=1.5)
        s.anchors.append(("smoke", cx, base - 60))
        if stage >= 4:
            # logs to sit on round the fire
            for dx in (-1, 1):
                s.rect(cx + dx * 52 - 14, base - 10, 28, 10, 5, fill=kit.vgrad(s, p["wood"]), stroke=line(p["wood"]), stroke_width=2)
        if stage >= 5:
            kit.pole(s, cx + 92, base, 100, p["wood"], p["trim"])
            self.banner(s, cx + 93, base - 96, 12, 26)
            s.anchors.append(("sparkle", cx, base - 90))

    def shrine(self, s, cx, base, w, h, stage):
        """The shaman's rock: a tall standing stone painted with spirals and hands, a fire at its foot."""
        p = self.p
        rw, rh = w * 0.72, h * 2.3
        x0 = cx - rw / 2
        pts = [(x0, base), (x0 + rw * 0.04, base - rh * 0.55), (x0 + rw * 0.2, base - rh * 0.92), (cx + rw * 0.02, base - rh),
               (x0 + rw * 0.82, base - rh * 0.9), (x0 + rw * 0.98, base - rh * 0.5), (x0 + rw, base)]
        kit.poly(s, pts, p["stone"], r=22, light=0.16, dark=-0.16)
        # a crack and a lit edge give it weight
        s.path(f"M{num(x0 + rw * 0.72)} {num(base - rh * 0.86)} Q{num(x0 + rw * 0.62)} {num(base - rh * 0.7)} {num(x0 + rw * 0.7)} {num(base - rh * 0.55)}",
               stroke=shade(p["stone"], -0.35), stroke_width=2.2)
        s.path(f"M{num(x0 + rw * 0.14)} {num(base - rh * 0.2)} Q{num(x0 + rw * 0.1)} {num(base - rh * 0.6)} {num(x0 + rw * 0.26)} {num(base - rh * 0.86)}",
               stroke=shade(p["stone"], 0.4), stroke_width=3, opacity=0.6)
        # the painted spiral of the spirits
        sx, sy = cx, base - rh * 0.62
        d = f"M{num(sx)} {num(sy)}"
        for k in range(1, 9):
            a = k * math.pi / 2
            r = 2.2 * k
            d += f" Q{num(sx + math.cos(a - math.pi / 4) * r * 1.4)} {num(sy + math.sin(a - math.pi / 4) * r * 1.4)} {num(sx + math.cos(a) * r)} {num(sy + math.sin(a) * r)}"
        s.path(d, stroke=p["accent"], stroke_width=3, opacity=0.9)
        # hand prints, one more with each stage
        for i in range(min(stage, 4)):
            hx = cx + (-1 if i % 2 == 0 else 1) * rw * 0.22
            hy = base - rh * (0.34 + 0.2 * (i // 2))
            s.circle(hx, hy, 4.5, fill=p["accent2"], opacity=0.85)
            for k in range(4):
                a = math.radians(-140 + k * 32)
                s.line(hx, hy, hx + math.cos(a) * 8, hy + math.sin(a) * 8, stroke=p["accent2"], stroke_width=2.2, opacity=0.85)
        # the shaman's fire, and a ring of small stones once the rock is honoured
        kit.logs(s, cx, base + 2, 24, p["wood"])
        kit.fire(s, cx, base - 2, 16, 22)
        if stage >= 2:
            for dx in (-1, 1):
                for k in range(2):
                    kx = cx + dx * (rw * 0.5 + 10 + k * 16)
                    kit.poly(s, [(kx - 7, base), (kx - 6, base - 14 - k * 4), (kx + 6, base - 16 - k * 4), (kx + 7, base)], p["wall2"], r=4)
        top = base - rh
        if stage >= 3:
            self.tusks(s, cx, top + 14, 20)
        return top

    def signature(self, s, cx, base, stage):
        """A great rock with a cave mouth, fire-lit, crowned by mammoth tusks as it grows."""
        p = self.p
        w = 170 + stage * 22
        h = 120 + stage * 16
        x0 = cx - w / 2
        pts = [(x0, base), (x0 + w * 0.05, base - h * 0.55), (x0 + w * 0.22, base - h * 0.9), (cx - w * 0.05, base - h),
               (cx + w * 0.2, base - h * 0.94), (x0 + w * 0.9, base - h * 0.62), (x0 + w, base)]
        kit.poly(s, pts, p["stone"], r=30, light=0.14, dark=-0.14)
        # ledges and cracks
        rnd = random.Random(stage)
        for i in range(5 + stage):
            lx = x0 + w * rnd.uniform(0.12, 0.8)
            ly = base - h * rnd.uniform(0.25, 0.85)
            lw = rnd.uniform(18, 34)
            s.path(f"M{num(lx)} {num(ly)} Q{num(lx + lw / 2)} {num(ly - 6)} {num(lx + lw)} {num(ly)}",
                   stroke=shade(p["stone"], -0.35), stroke_width=2.2)
            s.path(f"M{num(lx + 2)} {num(ly - 3)} Q{num(lx + lw / 2)} {num(ly - 8)} {num(lx + lw - 3)} {num(ly - 3)}",
                   stroke=shade(p["stone"], 0.4), stroke_width=2, opacity=0.6)
        # moss on top
        s.path(f"M{num(x0 + w * 0.2)} {num(base - h * 0.88)} Q{num(cx - w * 0.05)} {num(base - h * 1.06)} {num(cx + w * 0.22)} {num(base - h * 0.9)} "
               f"Q{num(cx + w * 0.05)} {num(base - h * 0.96)} {num(x0 + w * 0.2)} {num(base - h * 0.88)} Z",
               fill=p["grass"], stroke=line(p["grass"]), stroke_width=2)
        # cave mouth
        cw, ch = 56 + stage * 6, 62 + stage * 6
        s.path(kit.arch_path(cx - cw / 2, base - ch, cw, ch + 2), fill=shade(p["stone"], -0.75), stroke=line(p["stone"]), stroke_width=kit.SW)
        s.ellipse(cx, base - ch * 0.28, cw * 0.36, ch * 0.2, fill=p["accent"], opacity=0.45)
        # painted hand prints and animals, more with each stage
        for i in range(min(stage + 1, 5)):
            hx = x0 + w * (0.16 + 0.14 * i)
            if abs(hx - cx) < cw * 0.6:
                hx += cw * (0.9 if hx > cx else -0.9)
            hy = base - h * (0.4 + 0.08 * (i % 2))
            s.circle(hx, hy, 5, fill=p["accent"], opacity=0.8)
            for k in range(4):
                a = math.radians(-140 + k * 32)
                s.line(hx, hy, hx + math.cos(a) * 9, hy + math.sin(a) * 9, stroke=p["accent"], stroke_width=2.5, opacity=0.8)
        if stage >= 2:
            # standing stones at the foot
            for dx in (-1, 1):
                sx = cx + dx * (w * 0.5 + 8)
                kit.poly(s, [(sx - 12, base), (sx - 10, base - 52), (sx, base - 60), (sx + 10, base - 50), (sx + 12, base)], p["wall2"], r=6)
        if stage >= 3:
            self.tusks(s, cx, base - ch - 4, 26)
        if stage >= 4:
            for dx in (-1, 1):
                tx = cx + dx * (cw * 0.5 + 18)
                kit.pole(s, tx, base, 40, p["wood"], p["trim"])
                kit.fire(s, tx, base - 40, 14, 20)
        if stage >= 5:
            self.tusks(s, cx, base - h + 6, 40)
        return base - h


# =========================================================================================================
class Vikings(Style):
    chimney = True
    window_kind = "slit"
    door_kind = "arch"
    roof_ratio = 0.72

    def texture(self, s, x, y, w, h, col, seed):
        n = max(2, int(w / 12))
        for i in range(1, n):
            xx = x + w * i / n
            s.line(xx, y + 3, xx, y + h - 6, stroke=shade(col, -0.3), stroke_width=1.6, opacity=0.8)
        # corner posts and a top beam
        for xx in (x + 3, x + w - 3):
            s.line(xx, y + 2, xx, y + h - 4, stroke=shade(col, -0.4), stroke_width=5)
        s.rect(x - 2, y - 2, w + 4, 7, 3, fill=shade(col, -0.25), stroke=line(col), stroke_width=2)

    def windows(self, s, cx, cy, w, n, size, kind=None):
        super().windows(s, cx, cy, w, n, size * 0.8, kind or "rect")

    def roof(self, s, cx, top, w, stage=1, kind="main"):
        p = self.p
        ratio = 0.8 if kind == "tower" else self.roof_ratio
        h = w * ratio
        ov = 9
        t = kit.gable(s, cx, top, w, h, p["roof"], overhang=ov)
        # rows of rounded shingles
        for i in range(1, 4):
            f = i / 4
            yy = top - h + h * f
            half = (w / 2 + ov) * f - 4
            n = max(2, int(half / 7))
            for k in range(-n, n):
                xx = cx + (k + 0.5) * half / n
                s.path(f"M{num(xx - half / n / 2)} {num(yy)} Q{num(xx)} {num(yy + 6)} {num(xx + half / n / 2)} {num(yy)}",
                       stroke=shade(p["roof"], -0.3), stroke_width=1.5, opacity=0.8)
        # snow cap
        sw_ = (w / 2 + ov) * 0.34
        s.path(f"M{num(cx - sw_)} {num(top - h + h * 0.34)} L{num(cx)} {num(top - h - 2)} L{num(cx + sw_)} {num(top - h + h * 0.34)} "
               f"Q{num(cx + sw_ * 0.7)} {num(top - h + h * 0.48)} {num(cx + sw_ * 0.4)} {num(top - h + h * 0.36)} "
               f"Q{num(cx + sw_ * 0.1)} {num(top - h + h * 0.5)} {num(cx - sw_ * 0.2)} {num(top - h + h * 0.36)} "
               f"Q{num(cx - sw_ * 0.6)} {num(top - h + h * 0.5)} {num(cx - sw_)} {num(top - h + h * 0.34)} Z",
               fill="#f7fcff", stroke="#aac8da", stroke_width=2)
        # barge boards in ice blue
        s.line(cx - w / 2 - ov + 3, top - 1, cx, top - h + 2, stroke=line(p["accent"]), stroke_width=6)
        s.line(cx - w / 2 - ov + 3, top - 1, cx, top - h + 2, stroke=p["accent"], stroke_width=3)
        s.line(cx + w / 2 + ov - 3, top - 1, cx, top - h + 2, stroke=line(p["accent"]), stroke_width=6)
        s.line(cx + w / 2 + ov - 3, top - 1, cx, top - h + 2, stroke=p["accent"], stroke_width=3)
        if kind != "tower" and w > 70:
            self.dragons(s, cx, t, min(18, w * 0.14))
        return t - 8

    def dragons(self, s, cx, top, size):
        """Crossed carved dragon heads at the gable's apex."""
        c = self.p["wood"]
        for dx in (-1, 1):
            s.path(f"M{num(cx)} {num(top + 4)} Q{num(cx + dx * size * 0.7)} {num(top - size * 0.6)} {num(cx + dx * size * 0.4)} {num(top - size * 1.1)} "
                   f"Q{num(cx + dx * size * 0.9)} {num(top - size * 1.3)} {num(cx + dx * size * 1.05)} {num(top - size * 0.95)}",
                   stroke=line(c), stroke_width=7)
            s.path(f"M{num(cx)} {num(top + 4)} Q{num(cx + dx * size * 0.7)} {num(top - size * 0.6)} {num(cx + dx * size * 0.4)} {num(top - size * 1.1)} "
                   f"Q{num(cx + dx * size * 0.9)} {num(top - size * 1.3)} {num(cx + dx * size * 1.05)} {num(top - size * 0.95)}",
                   stroke=shade(c, 0.2), stroke_width=4)

    def shield(self, s, cx, cy, r, col):
        s.circle(cx, cy, r, fill=kit.vgrad(s, col, 0.15, -0.1), stroke=line(col), stroke_width=2.5)
        s.path(f"M{num(cx - r * 0.7)} {num(cy - r * 0.7)} L{num(cx + r * 0.7)} {num(cy + r * 0.7)} M{num(cx + r * 0.7)} {num(cy - r * 0.7)} L{num(cx - r * 0.7)} {num(cy + r * 0.7)}",
               stroke=shade(col, 0.55), stroke_width=2.5)
        s.circle(cx, cy, r * 0.28, fill=self.p["metal"], stroke=line(self.p["metal"]), stroke_width=1.5)

    def goods(self, s, cx, base, stage, seed=0):
        kit.barrel(s, cx - 12, base, 16, 22, self.p["wood"], "#6b7c8a")
        kit.barrel(s, cx + 6, base, 16, 20, shade(self.p["wood"], 0.15), "#6b7c8a")
        # an axe in a stump
        s.rect(cx + 14, base - 14, 16, 14, 4, fill=self.p["trunk"], stroke=line(self.p["trunk"]), stroke_width=2)

    def signature(self, s, cx, base, stage):
        """The great mead hall: a long timber hall under a steep snowy roof, shields along its wall."""
        p = self.p
        w = 150 + stage * 22
        h = 62 + stage * 7
        top = self.wall(s, cx, base, w, h, stage)
        n = 2 + stage // 2
        for i in range(n):
            xx = cx - w / 2 + w * (i + 0.5) / n
            if abs(xx - cx) > 26:
                self.shield(s, xx, top + h * 0.42, 10 + stage * 0.6, [p["accent"], p["accent2"], p["metal"]][i % 3])
        self.door(s, cx, base - 5, 34, 48)
        return self.roof(s, cx, top, w, stage)

    def tower(self, s, cx, base, w, h, stage=1):
        top = self.wall(s, cx, base, w, h, stage)
        self.windows(s, cx, top + h * 0.3, w, 1, 12)
        return self.roof(s, cx, top, w, stage, kind="tower")


# =========================================================================================================
class Aztecs(Style):
    window_kind = "rect"
    door_kind = "rect"

    def texture(self, s, x, y, w, h, col, seed):
        rows = max(1, int(h / 12))
        for r in range(1, rows):
            yy = y + h * r / rows
            s.line(x + 3, yy, x + w - 3, yy, stroke=shade(col, -0.22), stroke_width=1.4, opacity=0.8)
            off = 0 if r % 2 else 11
            xx = x + 8 + off
            while xx < x + w - 6:
                s.line(xx, yy, xx, yy - h / rows, stroke=shade(col, -0.22), stroke_width=1.2, opacity=0.7)
                xx += 22
        # a jade frieze with gold studs under the roof line
        s.rect(x + 2, y + 3, w - 4, 9, 1, fill=self.p["accent"], stroke=line(self.p["accent"]), stroke_width=1.5)
        k = max(2, int(w / 16))
        for i in range(k):
            s.rect(x + 5 + i * (w - 10) / k + (w - 10) / k / 2 - 2.5, y + 5, 5, 5, 1, fill=self.p["gold"])

    def roof(self, s, cx, top, w, stage=1, kind="main"):
        p = self.p
        # a flat slab with stepped merlons of jade
        s.rect(cx - w / 2 - 5, top - 8, w + 10, 10, 3, fill=kit.vgrad(s, p["wall2"]), stroke=line(p["wall2"]), stroke_width=2.5)
        kit.crenels(s, cx - w / 2 - 2, top - 8, w + 4, p["roof"], n=max(3, int(w / 18)), mh=12, kind="step")
        if kind == "tower":
            return self.step_top(s, cx, top - 8, w * 0.7, stage)
        return top - 20

    def house_roof(self, s, cx, top, w, level):
        """Common folk lived under thatch."""
        straw = "#e2b95a"
        h = w * 0.5
        t = kit.gable(s, cx, top, w, h, straw, overhang=10, r=8)
        for i in range(1, 5):
            f = i / 5
            yy = top - h + h * f
            half = (w / 2 + 10) * f - 3
            s.path(f"M{num(cx - half)} {num(yy)} Q{num(cx)} {num(yy + 4)} {num(cx + half)} {num(yy)}", stroke=shade(straw, -0.3), stroke_width=1.6)
        s.rect(cx - 6, t - 4, 12, 8, 3, fill=self.p["roof"], stroke=line(self.p["roof"]), stroke_width=2)
        return t - 4

    def step_top(self, s, cx, base, w, stage):
        p = self.p
        for i in range(3):
            ww = w * (1 - i * 0.25)
            kit.box(s, cx - ww / 2, base - (i + 1) * 10, ww, 10, p["wall"], rx=2, side=False)
        s.circle(cx, base - 38, 7, fill=p["gold"], stroke=line(p["gold"]), stroke_width=2)
        return base - 45

    def finial(self, s, cx, top, stage):
        if stage >= 3:
            self.sun(s, cx, top - 10, 9)

    def sun(self, s, cx, cy, r):
        g = self.p["gold"]
        for k in range(8):
            a = math.radians(k * 45)
            s.line(cx + math.cos(a) * r, cy + math.sin(a) * r, cx + math.cos(a) * r * 1.6, cy + math.sin(a) * r * 1.6,
                   stroke=line(g), stroke_width=5)
            s.line(cx + math.cos(a) * r, cy + math.sin(a) * r, cx + math.cos(a) * r * 1.6, cy + math.sin(a) * r * 1.6,
                   stroke=g, stroke_width=2.5)
        s.circle(cx, cy, r, fill=kit.vgrad(s, g, 0.2, -0.1), stroke=line(g), stroke_width=2)
        s.circle(cx, cy, r * 0.45, fill=p_red(self.p), stroke=line(g), stroke_width=1.5)

    def banner(self, s, x, y, w=14, h=30):
        kit.banner(s, x, y, w, h, self.p["accent2"], self.p["gold"])

    def goods(self, s, cx, base, stage, seed=0):
        # baskets of maize
        for dx in (-11, 9):
            s.path(f"M{num(cx + dx - 9)} {num(base - 14)} L{num(cx + dx - 7)} {num(base)} L{num(cx + dx + 7)} {num(base)} L{num(cx + dx + 9)} {num(base - 14)} Z",
                   fill=kit.vgrad(s, "#c9954a"), stroke=line("#c9954a"), stroke_width=2)
            for k in range(3):
                s.ellipse(cx + dx - 5 + k * 5, base - 17, 3, 6, fill="#f2cc3c", stroke=line("#f2cc3c"), stroke_width=1.2)

    def signature(self, s, cx, base, stage):
        """A stepped pyramid with a stair up its face and a shrine on top."""
        p = self.p
        steps = 2 + stage
        w0 = 190 + stage * 24
        sh = 26 if stage < 4 else 24
        y = base
        for i in range(steps):
            ww = w0 * (1 - i * 0.62 / steps)
            kit.box(s, cx - ww / 2, y - sh, ww, sh, p["wall"] if i % 2 == 0 else p["wall2"], rx=3)
            s.line(cx - ww / 2 + 4, y - sh + 4, cx + ww / 2 - 4, y - sh + 4, stroke=shade(p["wall"], 0.4), stroke_width=2, opacity=0.7)
            if stage >= 3 and i % 2 == 1:
                k = int(ww / 20)
                for j in range(k):
                    s.rect(cx - ww / 2 + 6 + j * (ww - 12) / k, y - sh * 0.62, (ww - 12) / k * 0.55, sh * 0.3, 1, fill=p["accent"], opacity=0.85)
            y -= sh
        # the stair
        sw_ = 34 + stage * 3
        s.path(f"M{num(cx - sw_ / 2 - 6)} {num(base)} L{num(cx - sw_ / 2 + 4)} {num(y)} L{num(cx + sw_ / 2 - 4)} {num(y)} L{num(cx + sw_ / 2 + 6)} {num(base)} Z",
               fill=kit.vgrad(s, p["stone"], 0.2, -0.05), stroke=line(p["stone"]), stroke_width=2.5)
        for k in range(1, steps * 3):
            yy = base - (base - y) * k / (steps * 3)
            half = (sw_ / 2 + 6) - 10 * k / (steps * 3)
            s.line(cx - half + 2, yy, cx + half - 2, yy, stroke=shade(p["stone"], -0.25), stroke_width=1.5)
        for dx in (-1, 1):
            s.path(f"M{num(cx + dx * (sw_ / 2 + 6))} {num(base)} L{num(cx + dx * (sw_ / 2 - 4))} {num(y)}", stroke=line(p["accent2"]), stroke_width=7)
            s.path(f"M{num(cx + dx * (sw_ / 2 + 6))} {num(base)} L{num(cx + dx * (sw_ / 2 - 4))} {num(y)}", stroke=p["accent2"], stroke_width=4)
        # the shrine
        tw = 54 + stage * 6
        th = 30 + stage * 3
        top = self.wall(s, cx, y, tw, th, stage, col=p["wall"])
        kit.door(s, p, cx, y - 3, 16, 20, "rect", col=shade(p["wall"], -0.7))
        t = self.roof(s, cx, top, tw, stage)
        if stage >= 2:
            self.sun(s, cx, t - 12, 8 + stage)
            t -= 26
        if stage >= 4:
            for dx in (-1, 1):
                bx = cx + dx * (w0 * 0.5 - 14)
                kit.pole(s, bx, base - sh, 46, p["wood"], p["gold"])
                kit.banner(s, bx - (16 if dx > 0 else 0) + (0 if dx > 0 else 2), base - sh - 44, 14, 28, p["accent2"], p["gold"])
        return t


def p_red(p):
    return p.get("accent2", "#c8462e")


# =========================================================================================================
class Egyptians(Style):
    window_kind = "rect"
    door_kind = "trapezoid"

    def wall(self, s, cx, base, w, h, stage=1, col=None, seed=0):
        """Battered walls: wider at the foot than at the top."""
        p = self.p
        col = col or p["wall"]
        b = min(8, w * 0.08)
        pts = [(cx - w / 2, base), (cx - w / 2 + b, base - h), (cx + w / 2 - b, base - h), (cx + w / 2, base)]
        kit.poly(s, pts, col, r=3)
        s.path(kit.rounded_poly([(cx + w * 0.28, base - 2), (cx + w * 0.28, base - h + 2), (cx + w / 2 - b - 1.5, base - h + 2), (cx + w / 2 - 1.5, base - 2)], 2),
               fill=shade(col, -0.6), opacity=0.12)
        rows = max(1, int(h / 12))
        for r in range(1, rows):
            yy = base - h * r / rows
            inset = b * r / rows
            s.line(cx - w / 2 + inset + 3, yy, cx + w / 2 - inset - 3, yy, stroke=shade(col, -0.18), stroke_width=1.3, opacity=0.8)
        # cornice: lapis and gold stripes under a flared lip
        top = base - h
        s.rect(cx - w / 2 + b - 1, top + 4, w - 2 * b + 2, 6, 1, fill=p["roof"])
        k = max(3, int(w / 9))
        for i in range(k):
            xx = cx - w / 2 + b + 2 + i * (w - 2 * b - 4) / k
            s.rect(xx, top + 5, (w - 2 * b - 4) / k * 0.45, 4, 0.5, fill=p["gold"])
        return top

    def roof(self, s, cx, top, w, stage=1, kind="main"):
        p = self.p
        b = min(8, w * 0.08)
        d = (f"M{num(cx - w / 2 + b)} {num(top + 4)} Q{num(cx - w / 2 + b - 2)} {num(top - 4)} {num(cx - w / 2 + b - 8)} {num(top - 8)} "
             f"L{num(cx + w / 2 - b + 8)} {num(top - 8)} Q{num(cx + w / 2 - b + 2)} {num(top - 4)} {num(cx + w / 2 - b)} {num(top + 4)} Z")
        s.path(d, fill=kit.vgrad(s, p["wall"], 0.15, -0.05), stroke=line(p["wall"]), stroke_width=2.5)
        s.rect(cx - w / 2 + b - 9, top - 13, w - 2 * b + 18, 6, 2.5, fill=kit.vgrad(s, p["wall2"]), stroke=line(p["wall2"]), stroke_width=2.2)
        if kind == "tower":
            return self.pyramidion(s, cx, top - 13, w * 0.6)
        return top - 13

    def pyramidion(self, s, cx, base, w):
        g = self.p["gold"]
        kit.poly(s, [(cx - w / 2, base), (cx, base - w * 0.75), (cx + w / 2, base)], g, r=2, light=0.25, dark=-0.1)
        return base - w * 0.75

    def tower(self, s, cx, base, w, h, stage=1):
        """An obelisk."""
        p = self.p
        pts = [(cx - w * 0.32, base), (cx - w * 0.22, base - h), (cx + w * 0.22, base - h), (cx + w * 0.32, base)]
        kit.poly(s, pts, p["stone"], r=2)
        for i in range(3):
            yy = base - h * (0.3 + i * 0.2)
            s.rect(cx - 3, yy, 6, 8, 1.5, fill=p["roof"], opacity=0.8)
        return self.pyramidion(s, cx, base - h + 1, w * 0.46)

    def finial(self, s, cx, top, stage):
        if stage >= 3:
            g = self.p["gold"]
            s.path(f"M{num(cx - 26)} {num(top - 8)} Q{num(cx - 12)} {num(top - 18)} {num(cx)} {num(top - 10)} Q{num(cx + 12)} {num(top - 18)} {num(cx + 26)} {num(top - 8)} "
                   f"Q{num(cx + 12)} {num(top - 4)} {num(cx)} {num(top - 6)} Q{num(cx - 12)} {num(top - 4)} {num(cx - 26)} {num(top - 8)} Z",
                   fill=self.p["roof"], stroke=line(self.p["roof"]), stroke_width=2)
            s.circle(cx, top - 13, 7, fill=g, stroke=line(g), stroke_width=2)

    def goods(self, s, cx, base, stage, seed=0):
        for dx, c in ((-12, "#c8743e"), (2, "#d9a05a"), (15, "#c8743e")):
            kit.pot(s, cx + dx, base, 14, c)

    def plant(self, s, cx, base, w=24, seed=0):
        kit.tree(s, self.p, "palm", cx, base, w * 2.2)

    def door(self, s, cx, base, w, h):
        p = self.p
        s.rect(cx - w / 2 - 5, base - h - 6, w + 10, h + 6, 2, fill=kit.vgrad(s, p["roof"], 0.15, -0.1), stroke=line(p["roof"]), stroke_width=2)
        s.rect(cx - w / 2 - 5, base - h - 6, w + 10, 4, 1, fill=p["gold"])
        kit.door(s, p, cx, base, w, h, "trapezoid", frame=self.frame())

    def signature(self, s, cx, base, stage):
        """A temple pylon gate before a pyramid that rises higher with every stage."""
        p = self.p
        pw = 200 + stage * 26
        ph = 90 + stage * 26
        kit.poly(s, [(cx - pw / 2, base - 30), (cx, base - 30 - ph), (cx + pw / 2, base - 30)], p["stone"], r=4, light=0.2, dark=-0.08)
        s.path(f"M{num(cx)} {num(base - 30 - ph + 4)} L{num(cx + pw / 2 - 6)} {num(base - 32)} L{num(cx)} {num(base - 32)} Z", fill=shade(p["stone"], -0.6), opacity=0.14)
        for k in range(1, 5):
            yy = base - 30 - ph * k / 5
            half = pw / 2 * (1 - k / 5)
            s.line(cx - half + 4, yy, cx + half - 4, yy, stroke=shade(p["stone"], -0.2), stroke_width=1.4)
        if stage >= 3:
            kit.poly(s, [(cx - 16, base - 30 - ph + 22), (cx, base - 30 - ph), (cx + 16, base - 30 - ph + 22)], p["gold"], r=2, light=0.3)
        # the pylon: two battered towers with a gate between
        tw = 64 + stage * 8
        th = 72 + stage * 9
        gap = 34 + stage * 2
        for dx in (-1, 1):
            tcx = cx + dx * (gap / 2 + tw / 2)
            top = self.wall(s, tcx, base, tw, th, stage)
            self.roof(s, tcx, top, tw, stage)
            # a lapis relief with a winged gold disc
            px, py, pw_, ph_ = tcx - tw * 0.24, top + 18, tw * 0.48, th * 0.42
            s.rect(px, py, pw_, ph_, 3, fill=kit.vgrad(s, p["roof"], 0.15, -0.1), stroke=line(p["roof"]), stroke_width=2)
            s.rect(px + 3, py + ph_ - 8, pw_ - 6, 4, 1, fill=p["gold"])
            cy_ = py + ph_ * 0.4
            s.path(f"M{num(tcx - pw_ * 0.42)} {num(cy_)} Q{num(tcx - pw_ * 0.2)} {num(cy_ - 7)} {num(tcx)} {num(cy_)} "
                   f"Q{num(tcx + pw_ * 0.2)} {num(cy_ - 7)} {num(tcx + pw_ * 0.42)} {num(cy_)} Q{num(tcx)} {num(cy_ + 4)} {num(tcx - pw_ * 0.42)} {num(cy_)} Z",
                   fill=p["accent2"], stroke=line(p["accent2"]), stroke_width=1.5)
            s.circle(tcx, cy_ - 1, 5.5, fill=p["gold"], stroke=line(p["gold"]), stroke_width=1.5)
        gh = th * 0.72
        top = self.wall(s, cx, base, gap + 8, gh, stage, col=p["wall2"])
        self.roof(s, cx, top, gap + 8, stage)
        self.door(s, cx, base - 5, gap - 10, gh * 0.6)
        self.finial(s, cx, top - 12, stage)
        return base - 30 - ph


# =========================================================================================================
class Indians(Style):
    golden_top = True
    window_kind = "cusp"
    door_kind = "cusp"

    def texture(self, s, x, y, w, h, col, seed):
        p = self.p
        s.rect(x + 2, y + 6, w - 4, 5, 1, fill=p["accent2"], opacity=0.85)
        s.rect(x + 2, y + 12, w - 4, 3, 1, fill=p["trim"], opacity=0.9)
        k = max(2, int(w / 14))
        for i in range(k):
            s.circle(x + 6 + i * (w - 12) / max(1, k - 1), y + 8.5, 1.6, fill=p["gold"])

    def frame(self):
        return self.p["trim"]

    def roof(self, s, cx, top, w, stage=1, kind="main"):
        p = self.p
        # parapet
        s.rect(cx - w / 2 - 4, top - 8, w + 8, 10, 3, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.5)
        k = max(3, int(w / 20))
        for i in range(k + 1):
            xx = cx - w / 2 + i * w / k
            s.circle(xx, top - 10, 3, fill=p["trim"], stroke=line(p["trim"]), stroke_width=1.2)
        if kind == "tower" or w < 90:
            return self.chhatri(s, cx, top - 8, min(w * 0.8, 60), stage)
        dw = w * 0.5
        s.rect(cx - dw * 0.42, top - 18, dw * 0.84, 12, 2, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.2)
        t = kit.dome(s, cx, top - 18, dw, dw * 0.9, p["roof"], onion=True, finial=p["gold"])
        if w > 120:
            for dx in (-1, 1):
                self.chhatri(s, cx + dx * (w / 2 - 14), top - 8, 26, stage)
        return t - 10

    def house_roof(self, s, cx, top, w, level):
        p = self.p
        s.rect(cx - w / 2 - 4, top - 8, w + 8, 10, 3, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.5)
        return self.chhatri(s, cx - w * 0.18, top - 8, 30, level)

    def chhatri(self, s, cx, base, w, stage):
        """A small pillared kiosk under an onion dome."""
        p = self.p
        h = w * 0.55
        for dx in (-0.38, 0.38):
            s.rect(cx + dx * w - 2.5, base - h, 5, h, 2, fill=p["wall"], stroke=line(p["wall2"]), stroke_width=1.8)
        s.rect(cx - w / 2, base - h - 6, w, 7, 3, fill=p["trim"], stroke=line(p["trim"]), stroke_width=2)
        return kit.dome(s, cx, base - h - 6, w * 0.78, w * 0.75, p["roof"], onion=True, finial=p["gold"])

    def finial(self, s, cx, top, stage):
        pass

    def goods(self, s, cx, base, stage, seed=0):
        # sacks of spice, saffron, turmeric and chilli
        for dx, c in ((-12, "#f39a1e"), (2, "#e8c13a"), (15, "#d2452f")):
            s.path(f"M{num(cx + dx - 7)} {num(base)} Q{num(cx + dx - 9)} {num(base - 12)} {num(cx + dx - 4)} {num(base - 16)} L{num(cx + dx + 4)} {num(base - 16)} "
                   f"Q{num(cx + dx + 9)} {num(base - 12)} {num(cx + dx + 7)} {num(base)} Z", fill="#d8c09a", stroke=line("#d8c09a"), stroke_width=2)
            s.ellipse(cx + dx, base - 16, 5, 3, fill=c, stroke=line(c), stroke_width=1.2)

    def signature(self, s, cx, base, stage):
        """A palace raised on a terrace, crowned by a great saffron onion dome."""
        p = self.p
        w = 150 + stage * 20
        h = 64 + stage * 8
        # terrace
        s.rect(cx - w / 2 - 18, base - 14, w + 36, 14, 3, fill=kit.vgrad(s, p["stone"]), stroke=line(p["stone"]), stroke_width=2.5)
        top = self.wall(s, cx, base - 12, w, h, stage)
        n = 3 if stage < 3 else 5
        for i in range(n):
            xx = cx - w / 2 + w * (i + 0.5) / n
            if abs(xx - cx) > 20:
                kit.window(s, p, xx, top + h * 0.52, 15, 22, "cusp", frame=p["trim"])
        kit.door(s, p, cx, base - 16, 28, 40, "cusp", frame=p["trim"])
        s.rect(cx - w / 2 - 4, top - 8, w + 8, 10, 3, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.5)
        dw = 80 + stage * 12
        s.rect(cx - dw * 0.4, top - 24, dw * 0.8, 18, 2, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.2)
        for i in range(4):
            kit.window(s, p, cx - dw * 0.3 + i * dw * 0.2, top - 15, 6, 9, "arch", frame=p["trim"], sw=1.5)
        t = kit.dome(s, cx, top - 24, dw, dw * 0.95, p["roof"], onion=True, finial=p["gold"])
        if stage >= 2:
            for dx in (-1, 1):
                self.chhatri(s, cx + dx * (w / 2 - 16), top - 8, 30 + stage * 2, stage)
        if stage >= 4:
            for dx in (-1, 1):
                self.minar(s, cx + dx * (w / 2 + 30), base, 22, h + 40 + stage * 6)
        return t - 12

    def minar(self, s, cx, base, w, h):
        p = self.p
        s.rect(cx - w / 2, base - h, w, h, 4, fill=kit.hgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.5)
        for f in (0.3, 0.6):
            s.rect(cx - w / 2 - 3, base - h * f - 3, w + 6, 6, 2, fill=p["trim"], stroke=line(p["trim"]), stroke_width=1.5)
        self.chhatri(s, cx, base - h, w + 6, 5)


# =========================================================================================================
class Romans(Style):
    chimney = True
    window_kind = "arch"
    door_kind = "arch"
    roof_ratio = 0.32

    def texture(self, s, x, y, w, h, col, seed):
        # pilasters at the corners and a crimson frieze
        for xx in (x + 5, x + w - 11):
            s.rect(xx, y + 10, 6, h - 16, 1.5, fill=shade(col, 0.35), stroke=shade(col, -0.2), stroke_width=1.2)
        s.rect(x + 2, y + 3, w - 4, 6, 1, fill=self.p["accent"], opacity=0.9)

    def frame(self):
        return shade(self.p["wall2"], -0.15)

    def roof(self, s, cx, top, w, stage=1, kind="main"):
        p = self.p
        h = w * (0.5 if kind == "tower" else self.roof_ratio)
        t = kit.gable(s, cx, top, w, h, p["roof"], overhang=7)
        # curved tile rows
        for i in range(1, 4):
            f = i / 4
            yy = top - h + h * f
            half = (w / 2 + 7) * f - 3
            s.line(cx - half, yy, cx + half, yy, stroke=shade(p["roof"], -0.3), stroke_width=1.4)
        s.line(cx - w / 2 - 5, top, cx + w / 2 + 5, top, stroke=line(p["wall"]), stroke_width=6)
        s.line(cx - w / 2 - 5, top, cx + w / 2 + 5, top, stroke=p["wall"], stroke_width=3.5)
        return t

    def pediment(self, s, cx, top, w, stage):
        """A marble temple front: entablature and pediment."""
        p = self.p
        s.rect(cx - w / 2 - 6, top - 12, w + 12, 13, 2, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.5)
        s.rect(cx - w / 2 - 4, top - 8, w + 8, 4, 1, fill=p["accent"], opacity=0.9)
        h = w * 0.26
        kit.poly(s, [(cx - w / 2 - 10, top - 12), (cx, top - 12 - h), (cx + w / 2 + 10, top - 12)], p["wall"], r=3, light=0.15, dark=-0.05)
        kit.poly(s, [(cx - w / 2 + 8, top - 16), (cx, top - 10 - h + 6), (cx + w / 2 - 8, top - 16)], p["accent"], r=2, sw=2)
        if stage >= 3:
            self.laurel(s, cx, top - 16 - h * 0.32, h * 0.3)
        return top - 12 - h

    def laurel(self, s, cx, cy, r):
        """A golden wreath: two sprays of leaves meeting at the bottom."""
        g = self.p["gold"]
        for side in (-1, 1):
            for k in range(5):
                a = math.radians(90 + side * (20 + k * 30))
                lx, ly = cx + math.cos(a) * r, cy + math.sin(a) * r
                s.ellipse(lx, ly, r * 0.32, r * 0.15, fill=g, stroke=line(g), stroke_width=1.2,
                          transform=f"rotate({num(math.degrees(a) + 90 + side * 25)} {num(lx)} {num(ly)})")

    def columns(self, s, cx, base, w, h, n):
        p = self.p
        for i in range(n):
            xx = cx - w / 2 + w * i / (n - 1)
            s.rect(xx - 5, base - h, 10, h, 2, fill=kit.hgrad(s, p["wall"], 0.3, -0.15), stroke=line(p["wall2"]), stroke_width=2)
            for k in (-2, 2):
                s.line(xx + k, base - h + 4, xx + k, base - 4, stroke=shade(p["wall2"], -0.1), stroke_width=1, opacity=0.8)
            s.rect(xx - 7, base - h - 3, 14, 5, 1.5, fill=p["wall"], stroke=line(p["wall2"]), stroke_width=1.8)
            s.rect(xx - 7, base - 5, 14, 5, 1.5, fill=p["wall"], stroke=line(p["wall2"]), stroke_width=1.8)

    def finial(self, s, cx, top, stage):
        if stage >= 3:
            g = self.p["gold"]
            s.line(cx, top + 2, cx, top - 14, stroke=line(g), stroke_width=5)
            s.line(cx, top + 2, cx, top - 14, stroke=g, stroke_width=3)
            s.path(f"M{num(cx - 12)} {num(top - 16)} Q{num(cx - 6)} {num(top - 26)} {num(cx)} {num(top - 18)} Q{num(cx + 6)} {num(top - 26)} {num(cx + 12)} {num(top - 16)} "
                   f"Q{num(cx)} {num(top - 12)} {num(cx - 12)} {num(top - 16)} Z", fill=g, stroke=line(g), stroke_width=2)

    def goods(self, s, cx, base, stage, seed=0):
        for dx in (-12, 0, 12):
            c = "#c8743e"
            s.path(f"M{num(cx + dx - 4)} {num(base - 24)} L{num(cx + dx + 4)} {num(base - 24)} Q{num(cx + dx + 9)} {num(base - 16)} {num(cx + dx + 4)} {num(base - 5)} "
                   f"L{num(cx + dx)} {num(base)} L{num(cx + dx - 4)} {num(base - 5)} Q{num(cx + dx - 9)} {num(base - 16)} {num(cx + dx - 4)} {num(base - 24)} Z",
                   fill=kit.vgrad(s, c, 0.15, -0.12), stroke=line(c), stroke_width=2)

    def banner(self, s, x, y, w=14, h=30):
        kit.banner(s, x, y, w, h, self.p["accent"], self.p["gold"])

    def signature(self, s, cx, base, stage):
        """A marble temple-forum with a portico; a dome rises behind it from the third stage."""
        p = self.p
        w = 150 + stage * 20
        h = 70 + stage * 8
        # steps
        for i in range(3):
            s.rect(cx - w / 2 - 18 + i * 6, base - 6 * (i + 1), w + 36 - i * 12, 7, 2, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2)
        b = base - 18
        if stage >= 3:
            dw = w * 0.62
            s.rect(cx - dw / 2, b - h - 30, dw, 24, 2, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.5)
            kit.dome(s, cx, b - h - 28, dw * 0.9, dw * 0.42, mix(p["wall"], "#c9d6de", 0.35), finial=p["gold"])
        top = self.wall(s, cx, b, w - 20, h, stage, col=p["wall2"])
        self.door(s, cx, b - 5, 30, h * 0.62)
        ncol = 4 + (stage // 2) * 2
        self.columns(s, cx, b, w - 10, h, ncol)
        t = self.pediment(s, cx, top, w, stage)
        if stage >= 4:
            for dx in (-1, 1):
                self.banner(s, cx + dx * (w / 2 + 4) - 7, top + 6, 14, 34)
        if stage >= 5:
            self.finial(s, cx, t, stage)
        return t


# =========================================================================================================
class Chinese(Style):
    golden_top = True
    window_kind = "lattice"
    door_kind = "rect"

    def texture(self, s, x, y, w, h, col, seed):
        p = self.p
        for xx in (x + 4, x + w - 10):
            s.rect(xx, y + 2, 6, h - 8, 1.5, fill=p["wood"], stroke=line(p["wood"]), stroke_width=1.5)
        s.rect(x + 2, y + 2, w - 4, 6, 1, fill=p["wood"], opacity=0.95)

    def frame(self):
        return self.p["wood"]

    def door(self, s, cx, base, w, h):
        kit.door(s, self.p, cx, base, w, h, "rect", col=self.p["wood"], frame=shade(self.p["wood"], -0.3))

    def roof(self, s, cx, top, w, stage=1, kind="main", tiers=1):
        """Jade-tiled eaves sweeping up at both ends, a red ridge with gold ends."""
        p = self.p
        col = p["roof"]
        ov = w * 0.16 + 8
        h = w * (0.32 if kind == "tower" else 0.26)
        x0, x1 = cx - w / 2 - ov, cx + w / 2 + ov
        d = (f"M{num(x0 - 6)} {num(top - 12)} Q{num(x0 + ov * 0.6)} {num(top + 2)} {num(cx - w / 2)} {num(top)} "
             f"L{num(cx + w / 2)} {num(top)} Q{num(x1 - ov * 0.6)} {num(top + 2)} {num(x1 + 6)} {num(top - 12)} "
             f"Q{num(x1 - ov * 0.5)} {num(top - 8)} {num(cx + w * 0.32)} {num(top - h)} L{num(cx - w * 0.32)} {num(top - h)} "
             f"Q{num(x0 + ov * 0.5)} {num(top - 8)} {num(x0 - 6)} {num(top - 12)} Z")
        s.path(d, fill=kit.vgrad(s, col, 0.15, -0.12), stroke=line(col), stroke_width=kit.SW)
        n = max(3, int(w / 12))
        for i in range(n + 1):
            xx = cx - w * 0.3 + w * 0.6 * i / n
            s.line(xx, top - h + 3, xx + (xx - cx) * 0.35, top - 3, stroke=shade(col, -0.3), stroke_width=1.5, opacity=0.8)
        s.rect(cx - w * 0.36, top - h - 6, w * 0.72, 7, 3, fill=p["accent"], stroke=line(p["accent"]), stroke_width=2)
        for dx in (-1, 1):
            s.circle(cx + dx * w * 0.36, top - h - 4, 4.5, fill=p["gold"], stroke=line(p["gold"]), stroke_width=1.5)
        return top - h - 6

    def finial(self, s, cx, top, stage):
        if stage >= 3:
            g = self.p["gold"]
            for i, r in enumerate((6, 5, 4)):
                s.circle(cx, top - 6 - i * 9, r, fill=g, stroke=line(g), stroke_width=1.5)
            s.line(cx, top, cx, top - 32, stroke=line(g), stroke_width=2)

    def lantern(self, s, cx, y):
        p = self.p
        s.line(cx, y - 6, cx, y, stroke=p["ink"], stroke_width=1.5)
        s.ellipse(cx, y + 7, 6, 8, fill=kit.vgrad(s, p["accent"], 0.2, -0.1), stroke=line(p["accent"]), stroke_width=1.8)
        s.rect(cx - 3, y - 1, 6, 2.5, 1, fill=p["gold"])
        s.rect(cx - 3, y + 13.5, 6, 2.5, 1, fill=p["gold"])

    def goods(self, s, cx, base, stage, seed=0):
        for dx, c in ((-10, "#c8312b"), (8, "#3aa57a")):
            s.rect(cx + dx - 8, base - 12, 16, 12, 5, fill=kit.vgrad(s, c), stroke=line(c), stroke_width=2)
        s.rect(cx - 6, base - 24, 14, 12, 5, fill=kit.vgrad(s, "#f0c040"), stroke=line("#f0c040"), stroke_width=2)

    def tower(self, s, cx, base, w, h, stage=1):
        """A pagoda of stacked storeys."""
        n = max(2, int(h / 34))
        seg = h / n
        y = base
        for i in range(n):
            ww = w * (1 - i * 0.12)
            top = self.wall(s, cx, y, ww, seg - 8, stage)
            kit.window(s, self.p, cx, top + (seg - 8) * 0.5, 10, 10, "lattice", frame=self.p["wood"], sw=2)
            y = self.roof(s, cx, top, ww, stage, kind="main")
        return y

    def signature(self, s, cx, base, stage):
        """A palace hall on a white terrace under double eaves, growing into a pagoda."""
        p = self.p
        w = 150 + stage * 18
        h = 56 + stage * 6
        s.rect(cx - w / 2 - 20, base - 16, w + 40, 16, 3, fill=kit.vgrad(s, p["stone"]), stroke=line(p["stone"]), stroke_width=2.5)
        for i in range(int((w + 36) / 14)):
            s.rect(cx - w / 2 - 18 + i * 14, base - 24, 3, 8, 1, fill=p["stone"], stroke=line(p["stone"]), stroke_width=1)
        s.line(cx - w / 2 - 18, base - 24, cx + w / 2 + 18, base - 24, stroke=line(p["stone"]), stroke_width=2.5)
        top = self.wall(s, cx, base - 16, w, h, stage)
        for i, xx in enumerate((cx - w * 0.3, cx + w * 0.3)):
            kit.window(s, p, xx, top + h * 0.45, 20, 20, "lattice", frame=p["wood"])
        self.door(s, cx, base - 20, 30, h * 0.7)
        t = self.roof(s, cx, top, w, stage)
        if stage >= 2:
            w2 = w * 0.62
            t2 = self.wall(s, cx, t + 2, w2, 26 + stage * 2, stage)
            for i in range(3):
                kit.window(s, p, cx - w2 * 0.25 + i * w2 * 0.25, t2 + 14, 9, 9, "lattice", frame=p["wood"], sw=1.8)
            t = self.roof(s, cx, t2, w2, stage)
        if stage >= 4:
            w3 = w * 0.36
            t3 = self.wall(s, cx, t + 2, w3, 22, stage)
            t = self.roof(s, cx, t3, w3, stage)
        for dx in (-1, 1):
            self.lantern(s, cx + dx * (w / 2 - 6), top + 4)
        if stage >= 3:
            self.finial(s, cx, t, stage)
            t -= 30
        return t


# =========================================================================================================
class Arabs(Style):
    golden_top = True
    window_kind = "pointed"
    door_kind = "pointed"

    def texture(self, s, x, y, w, h, col, seed):
        p = self.p
        s.rect(x + 2, y + 8, w - 4, 6, 1, fill=p["accent"], opacity=0.9)
        k = max(2, int(w / 12))
        for i in range(k):
            xx = x + 4 + i * (w - 8) / k + (w - 8) / k / 2
            s.path(f"M{num(xx - 3)} {num(y + 11)} L{num(xx)} {num(y + 8)} L{num(xx + 3)} {num(y + 11)} L{num(xx)} {num(y + 14)} Z", fill=p["wall"])

    def frame(self):
        return self.p["accent"]

    def roof(self, s, cx, top, w, stage=1, kind="main"):
        p = self.p
        s.rect(cx - w / 2 - 3, top - 6, w + 6, 8, 2, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.5)
        kit.crenels(s, cx - w / 2 - 2, top - 6, w + 4, p["wall"], n=max(3, int(w / 16)), mh=9, kind="step", sw=2)
        if kind == "tower":
            return kit.dome(s, cx, top - 6, w * 0.86, w * 0.6, p["roof"], finial=p["metal"]) - 10
        if w >= 90:
            dw = w * 0.55
            s.rect(cx - dw * 0.45, top - 18, dw * 0.9, 13, 2, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.2)
            return kit.dome(s, cx, top - 18, dw, dw * 0.62, p["roof"], finial=p["metal"]) - 10
        return top - 15

    def house_roof(self, s, cx, top, w, level):
        p = self.p
        s.rect(cx - w / 2 - 3, top - 6, w + 6, 8, 2, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.5)
        kit.crenels(s, cx - w / 2 - 2, top - 6, w + 4, p["wall"], n=max(3, int(w / 16)), mh=9, kind="step", sw=2)
        if level >= 2:
            # a wind catcher that cools the house
            tx = cx - w * 0.22
            s.rect(tx - 9, top - 34, 18, 30, 2, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.2)
            s.rect(tx - 5, top - 28, 10, 12, 1.5, fill=shade(p["wall"], -0.6))
            s.rect(tx - 11, top - 38, 22, 6, 2, fill=p["accent"], stroke=line(p["accent"]), stroke_width=1.8)
            return top - 38
        return top - 15

    def minaret(self, s, cx, base, w, h):
        """A round palace tower with a crenellated gallery and a small dome."""
        p = self.p
        s.rect(cx - w / 2, base - h, w, h, 4, fill=kit.hgrad(s, p["wall"], 0.15, -0.12), stroke=line(p["wall2"]), stroke_width=2.5)
        s.rect(cx - w / 2 + 2, base - h * 0.55, w - 4, 6, 1, fill=p["accent"], opacity=0.9)
        kit.window(s, p, cx, base - h * 0.36, w * 0.3, w * 0.5, "pointed", frame=p["accent"], sw=1.5)
        kit.window(s, p, cx, base - h * 0.75, w * 0.26, w * 0.42, "pointed", frame=p["accent"], sw=1.5)
        s.rect(cx - w / 2 - 5, base - h - 6, w + 10, 8, 2.5, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.2)
        kit.crenels(s, cx - w / 2 - 4, base - h - 6, w + 8, p["wall"], n=3, mh=8, kind="step", sw=2)
        return kit.dome(s, cx, base - h - 6, w * 0.7, w * 0.5, p["roof"], finial=p["metal"])

    def tower(self, s, cx, base, w, h, stage=1):
        return self.minaret(s, cx, base, max(26, w * 0.7), h) - 10

    def finial(self, s, cx, top, stage):
        pass

    def goods(self, s, cx, base, stage, seed=0):
        # rolled carpets and a jar
        for dx, c in ((-10, "#c9543a"), (4, "#2bb3b1")):
            s.rect(cx + dx - 8, base - 10, 20, 10, 5, fill=kit.vgrad(s, c), stroke=line(c), stroke_width=2)
            s.circle(cx + dx - 3, base - 5, 3, fill=shade(c, 0.3), stroke=line(c), stroke_width=1)
        kit.pot(s, cx + 16, base, 12, "#d08a4a")

    def banner(self, s, x, y, w=14, h=30):
        kit.banner(s, x, y, w, h, self.p["accent"], self.p["metal"])

    def signature(self, s, cx, base, stage):
        """A palace with a great turquoise dome over an arched iwan; minarets join it as it grows."""
        p = self.p
        w = 150 + stage * 20
        h = 70 + stage * 8
        if stage >= 3:
            for dx in (-1, 1):
                self.minaret(s, cx + dx * (w / 2 + 20), base, 30 + stage * 2, h + 30 + stage * 8)
        top = self.wall(s, cx, base, w, h, stage)
        # the iwan: a tall pointed arch framed in turquoise
        iw, ih = 46 + stage * 3, h * 0.82
        s.rect(cx - iw / 2 - 8, base - ih - 10, iw + 16, ih + 10, 3, fill=p["accent"], stroke=line(p["accent"]), stroke_width=2.5)
        s.path(kit.arch_path(cx - iw / 2, base - ih, iw, ih, "pointed"), fill=shade(p["wall"], -0.15), stroke=line(p["wall2"]), stroke_width=2.5)
        kit.door(s, p, cx, base - 5, iw * 0.5, ih * 0.55, "pointed", col=p["wood"], frame=p["accent"])
        for dx in (-1, 1):
            for k in range(1 if stage < 3 else 2):
                kit.window(s, p, cx + dx * (iw / 2 + 22 + k * 26), top + h * 0.5, 13, 20, "pointed", frame=p["accent"])
        s.rect(cx - w / 2 - 3, top - 6, w + 6, 8, 2, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.5)
        kit.crenels(s, cx - w / 2 - 2, top - 6, w + 4, p["wall"], n=max(3, int(w / 16)), mh=9, kind="step", sw=2)
        dw = 86 + stage * 12
        s.rect(cx - dw * 0.42, top - 26, dw * 0.84, 20, 2, fill=kit.vgrad(s, p["wall"]), stroke=line(p["wall2"]), stroke_width=2.5)
        for i in range(5):
            kit.window(s, p, cx - dw * 0.3 + i * dw * 0.15, top - 16, 5, 9, "pointed", frame=p["accent"], sw=1.3)
        t = kit.dome(s, cx, top - 26, dw, dw * 0.62, p["roof"], finial=p["metal"])
        if stage >= 2:
            for dx in (-1, 1):
                kit.dome(s, cx + dx * (w / 2 - 18), top - 6, 28, 20, p["roof"], finial=p["metal"])
        return t - 12


STYLES = {
    "CroMagnons": CroMagnons, "Vikings": Vikings, "Aztecs": Aztecs, "Egyptians": Egyptians,
    "Indians": Indians, "Romans": Romans, "Chinese": Chinese, "Arabs": Arabs,
}


def style(civ):
    return STYLES[civ](civ)
