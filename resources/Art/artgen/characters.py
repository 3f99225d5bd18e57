"""People and animals, drawn as separate parts so that skeletons can animate them.

Humans are seen from the side, facing right (the engine mirrors them with ScaleX). Each civilization has three
heads (one per house: Left, Center, Right), three outfits (one per human type: Upper, Center, Bottom), and arms
matching both, because the hands share the head's skin tone."""

import math

from . import kit
from .colour import line, mix, shade
from .palette import pal
from .svg import Svg, num

# Skin tones of the three houses, per civilization (indices into a shared ramp).
SKIN_RAMP = ["#f8d8b8", "#f0c39a", "#dca57c", "#c68a60", "#a8704a", "#8c5a3a"]
CIV_SKINS = {
    "CroMagnons": (1, 2, 3), "Vikings": (0, 1, 2), "Aztecs": (3, 4, 2), "Egyptians": (3, 2, 4),
    "Indians": (3, 4, 2), "Romans": (1, 0, 2), "Chinese": (0, 1, 2), "Arabs": (2, 3, 4),
}


def skins(civ):
    return [SKIN_RAMP[i] for i in CIV_SKINS[civ]]


# ---- human parts --------------------------------------------------------------------------------------------
HEAD = (48, 50)
TORSO = (36, 40)
ARM = (14, 30)
LEG = (20, 30)


def _face_side(s, p, cx, cy, r, skin):
    ink = p["ink"]
    # eye, brow, cheek, nose, mouth — all on the right, where the face looks
    s.ellipse(cx + r * 0.45, cy - r * 0.05, r * 0.13, r * 0.19, fill=ink)
    s.circle(cx + r * 0.49, cy - r * 0.12, r * 0.05, fill="#ffffff")
    s.path(f"M{num(cx + r * 0.3)} {num(cy - r * 0.36)} Q{num(cx + r * 0.45)} {num(cy - r * 0.46)} {num(cx + r * 0.62)} {num(cy - r * 0.36)}",
           stroke=shade(ink, 0.2), stroke_width=2)
    s.circle(cx + r * 0.55, cy + r * 0.32, r * 0.17, fill="#f28a8a", opacity=0.45)
    s.path(f"M{num(cx + r * 0.92)} {num(cy - r * 0.05)} Q{num(cx + r * 1.14)} {num(cy + r * 0.12)} {num(cx + r * 0.9)} {num(cy + r * 0.2)}",
           fill=skin, stroke=line(skin), stroke_width=2)
    s.path(f"M{num(cx + r * 0.55)} {num(cy + r * 0.5)} Q{num(cx + r * 0.72)} {num(cy + r * 0.6)} {num(cx + r * 0.82)} {num(cy + r * 0.45)}",
           stroke=shade(ink, 0.25), stroke_width=2)


def _hair_cap(s, cx, cy, r, col, back=1.0, fringe=0.35):
    """Hair covering the back and top of a head that faces right."""
    d = (f"M{num(cx + r * 0.75)} {num(cy - r * 0.55)} Q{num(cx + r * 0.5)} {num(cy - r * 1.2)} {num(cx - r * 0.2)} {num(cy - r * 1.08)} "
         f"Q{num(cx - r * 1.2)} {num(cy - r * 0.85)} {num(cx - r * 1.08)} {num(cy + r * 0.1 + r * 0.5 * (back - 1))} "
         f"Q{num(cx - r * 0.9)} {num(cy + r * 0.55 * back)} {num(cx - r * 0.55)} {num(cy + r * 0.5 * back)} "
         f"Q{num(cx - r * 0.45)} {num(cy - r * 0.2)} {num(cx - r * 0.1)} {num(cy - r * 0.35)} "
         f"Q{num(cx + r * 0.3)} {num(cy - r * (0.45 - fringe * 0.3))} {num(cx + r * 0.75)} {num(cy - r * 0.55)} Z")
    s.path(d, fill=kit.vgrad(s, col, 0.15, -0.1), stroke=line(col), stroke_width=2.2)
    s.path(f"M{num(cx - r * 0.5)} {num(cy - r * 0.8)} Q{num(cx)} {num(cy - r * 1.02)} {num(cx + r * 0.4)} {num(cy - r * 0.85)}",
           stroke=shade(col, 0.4), stroke_width=2, opacity=0.7)


def human_head(civ, variant):
    p = pal(civ)
    skin = skins(civ)[variant]
    hair = p["hair"][variant]
    s = Svg(*HEAD)
    cx, cy, r = 22, 28, 17
    # hair behind the head (long hair, braids, scarves)
    style = HAIR[civ][variant]
    if style in ("long", "ponytail", "braid", "scarf", "keffiyeh", "nemes"):
        if style == "keffiyeh" or style == "scarf":
            scol = "#f7f3ea" if style == "keffiyeh" else p["accent"]
            s.path(f"M{num(cx - r * 0.2)} {num(cy - r * 1.15)} Q{num(cx - r * 1.45)} {num(cy - r * 0.8)} {num(cx - r * 1.25)} {num(cy + r * 1.15)} "
                   f"L{num(cx - r * 0.2)} {num(cy + r * 0.9)} Z", fill=kit.vgrad(s, scol), stroke=line(scol), stroke_width=2.2)
        elif style == "nemes":
            pass
        else:
            s.path(f"M{num(cx - r * 0.6)} {num(cy - r * 0.6)} Q{num(cx - r * 1.35)} {num(cy + r * 0.3)} {num(cx - r * 1.0)} {num(cy + r * 1.15)} "
                   f"L{num(cx - r * 0.45)} {num(cy + r * 0.7)} Z", fill=kit.vgrad(s, hair), stroke=line(hair), stroke_width=2.2)
            if style == "braid":
                for k in range(3):
                    s.circle(cx - r * 0.95 + k * 1.5, cy + r * (0.55 + k * 0.28), r * 0.18, fill=hair, stroke=line(hair), stroke_width=1.6)
    s.circle(cx, cy, r, fill=kit.vgrad(s, skin, 0.08, -0.08), stroke=line(skin), stroke_width=2.4)
    _face_side(s, p, cx, cy, r, skin)
    draw_hair(s, p, civ, style, cx, cy, r, hair, skin)
    return s


HAIR = {
    "CroMagnons": ("shaggy", "beard_shaggy", "ponytail"),
    "Vikings": ("braid", "helmet", "bun"),
    "Aztecs": ("feather", "bowl", "long"),
    "Egyptians": ("bob", "bald", "long"),
    "Indians": ("turban", "bun_bindi", "short"),
    "Romans": ("curly", "laurel", "bun"),
    "Chinese": ("topknot", "strawhat", "twin"),
    "Arabs": ("keffiyeh", "turban_small", "scarf"),
}


def draw_hair(s, p, civ, style, cx, cy, r, hair, skin):
    gold = p["gold"]
    if style in ("shaggy", "beard_shaggy"):
        d = (f"M{num(cx + r * 0.7)} {num(cy - r * 0.6)} L{num(cx + r * 0.55)} {num(cy - r * 1.2)} L{num(cx + r * 0.25)} {num(cy - r * 0.85)} "
             f"L{num(cx)} {num(cy - r * 1.35)} L{num(cx - r * 0.3)} {num(cy - r * 0.95)} L{num(cx - r * 0.75)} {num(cy - r * 1.2)} "
             f"L{num(cx - r * 0.85)} {num(cy - r * 0.7)} L{num(cx - r * 1.3)} {num(cy - r * 0.4)} L{num(cx - r * 1.0)} {num(cy + r * 0.1)} "
             f"L{num(cx - r * 1.2)} {num(cy + r * 0.6)} L{num(cx - r * 0.5)} {num(cy + r * 0.4)} Q{num(cx - r * 0.4)} {num(cy - r * 0.3)} {num(cx + r * 0.7)} {num(cy - r * 0.6)} Z")
        s.path(d, fill=kit.vgrad(s, hair, 0.15, -0.1), stroke=line(hair), stroke_width=2.2)
        if style == "beard_shaggy":
            side_beard(s, cx, cy, r, hair)
            s.path(f"M{num(cx - r * 0.55)} {num(cy - r * 0.95)} L{num(cx - r * 0.1)} {num(cy - r * 1.3)}", stroke=line(p["trim"]), stroke_width=5)
            s.path(f"M{num(cx - r * 0.55)} {num(cy - r * 0.95)} L{num(cx - r * 0.1)} {num(cy - r * 1.3)}", stroke=p["trim"], stroke_width=3)
    elif style in ("braid", "long", "ponytail", "bun", "short", "bun_bindi", "twin", "topknot", "bowl", "bob", "curly"):
        _hair_cap(s, cx, cy, r, hair, back=1.3 if style in ("bob", "long") else 1.0)
        if style == "bun" or style == "bun_bindi" or style == "topknot":
            s.circle(cx - r * 0.7, cy - r * 0.95, r * 0.38, fill=hair, stroke=line(hair), stroke_width=2)
            if style == "topknot":
                s.rect(cx - r * 0.9, cy - r * 1.05, r * 0.4, r * 0.2, 1, fill=p["accent"], stroke=line(p["accent"]), stroke_width=1.2)
        if style == "twin":
            for dx in (-0.85, 0.15):
                s.circle(cx + r * dx, cy - r * 1.0, r * 0.32, fill=hair, stroke=line(hair), stroke_width=2)
        if style == "bun_bindi":
            s.circle(cx + r * 0.72, cy - r * 0.42, r * 0.09, fill="#d2452f")
        if style == "ponytail":
            s.path(f"M{num(cx - r * 0.9)} {num(cy - r * 0.5)} Q{num(cx - r * 1.8)} {num(cy)} {num(cx - r * 1.4)} {num(cy + r * 0.8)} Q{num(cx - r * 1.2)} {num(cy + r * 0.1)} {num(cx - r * 0.8)} {num(cy - r * 0.1)} Z",
                   fill=hair, stroke=line(hair), stroke_width=2)
            s.circle(cx - r * 0.95, cy - r * 0.35, r * 0.14, fill=p["trim"], stroke=line(p["trim"]), stroke_width=1.2)
        if style == "bob":
            s.rect(cx - r * 0.9, cy - r * 0.82, r * 1.6, r * 0.2, r * 0.1, fill=gold, stroke=line(gold), stroke_width=1.4)
        if style == "curly":
            for k in range(5):
                s.circle(cx - r * 0.8 + k * r * 0.35, cy - r * (0.9 + 0.12 * math.sin(k * 1.7)), r * 0.24, fill=hair, stroke=line(hair), stroke_width=1.6)
        if style == "feather":
            band = p["accent"]
            s.rect(cx - r * 1.0, cy - r * 0.78, r * 1.75, r * 0.25, r * 0.1, fill=band, stroke=line(band), stroke_width=1.5)
            for k, c in enumerate((p["accent2"], p["gold"], p["accent"])):
                ang = -0.5 - k * 0.45
                fx, fy = cx - r * 0.85, cy - r * 0.7
                s.path(f"M{num(fx)} {num(fy)} Q{num(fx + math.cos(ang) * r * 0.9 - r * 0.2)} {num(fy + math.sin(ang) * r * 1.3)} "
                       f"{num(fx + math.cos(ang) * r * 0.6)} {num(fy + math.sin(ang) * r * 1.6)} Q{num(fx + math.cos(ang) * r * 0.5 + r * 0.2)} {num(fy + math.sin(ang) * r * 0.9)} {num(fx)} {num(fy)} Z",
                       fill=c, stroke=line(c), stroke_width=1.5)
        if style == "bowl":
            s.circle(cx + r * 0.05, cy + r * 0.45, r * 0.12, fill=p["accent"], stroke=line(p["accent"]), stroke_width=1.2)
    elif style == "bald":
        s.path(f"M{num(cx + r * 0.3)} {num(cy - r * 0.25)} Q{num(cx + r * 0.5)} {num(cy - r * 0.1)} {num(cx + r * 0.7)} {num(cy - r * 0.1)}",
               stroke=p["ink"], stroke_width=2.2)
        s.path(f"M{num(cx - r * 0.5)} {num(cy - r * 0.7)} Q{num(cx - r * 0.1)} {num(cy - r * 0.95)} {num(cx + r * 0.3)} {num(cy - r * 0.8)}",
               stroke=shade(skin, 0.5), stroke_width=3, opacity=0.7)
        s.circle(cx - r * 0.12, cy + r * 0.42, r * 0.09, fill=gold)
    elif style == "helmet":
        _hair_cap(s, cx, cy, r, hair, back=1.0)
        side_beard(s, cx, cy, r, hair)
        m = p["metal"]
        s.path(f"M{num(cx - r * 1.05)} {num(cy - r * 0.35)} Q{num(cx - r * 1.0)} {num(cy - r * 1.35)} {num(cx + r * 0.05)} {num(cy - r * 1.3)} "
               f"Q{num(cx + r * 0.95)} {num(cy - r * 1.2)} {num(cx + r * 0.95)} {num(cy - r * 0.4)} Z", fill=kit.vgrad(s, m, 0.3, -0.1), stroke=line(m), stroke_width=2.2)
        s.rect(cx - r * 1.1, cy - r * 0.5, r * 2.1, r * 0.22, r * 0.1, fill=shade(m, -0.15), stroke=line(m), stroke_width=1.6)
        s.rect(cx + r * 0.62, cy - r * 0.45, r * 0.16, r * 0.55, 1, fill=shade(m, -0.1), stroke=line(m), stroke_width=1.4)
    elif style == "laurel":
        _hair_cap(s, cx, cy, r, hair)
        g = "#6c9a40"
        for k in range(6):
            a = math.radians(200 + k * 26)
            lx, ly = cx + math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.95
            s.ellipse(lx, ly, r * 0.2, r * 0.1, fill=g, stroke=line(g), stroke_width=1.2, transform=f"rotate({num(math.degrees(a) + 90)} {num(lx)} {num(ly)})")
    elif style == "strawhat":
        _hair_cap(s, cx, cy, r, hair)
        c = "#e8c46a"
        s.path(f"M{num(cx - r * 1.5)} {num(cy - r * 0.55)} L{num(cx)} {num(cy - r * 1.5)} L{num(cx + r * 1.5)} {num(cy - r * 0.55)} Q{num(cx)} {num(cy - r * 0.4)} {num(cx - r * 1.5)} {num(cy - r * 0.55)} Z",
               fill=kit.vgrad(s, c, 0.2, -0.1), stroke=line(c), stroke_width=2.2)
        s.path(f"M{num(cx - r * 0.6)} {num(cy - r * 0.95)} L{num(cx + r * 0.6)} {num(cy - r * 0.95)}", stroke=shade(c, -0.3), stroke_width=1.4)
    elif style in ("turban", "turban_small"):
        c = p["roof"] if civ == "Indians" else "#f7f3ea"
        _hair_cap(s, cx, cy, r, hair, back=0.8)
        big = 1.0 if style == "turban" else 0.8
        s.path(f"M{num(cx - r * 1.1)} {num(cy - r * 0.35)} Q{num(cx - r * 1.3)} {num(cy - r * (1.3 + 0.3 * big))} {num(cx)} {num(cy - r * (1.25 + 0.35 * big))} "
               f"Q{num(cx + r * 1.15)} {num(cy - r * (1.2 + 0.2 * big))} {num(cx + r * 0.95)} {num(cy - r * 0.45)} Q{num(cx)} {num(cy - r * 0.75)} {num(cx - r * 1.1)} {num(cy - r * 0.35)} Z",
               fill=kit.vgrad(s, c, 0.2, -0.1), stroke=line(c), stroke_width=2.2)
        s.path(f"M{num(cx - r * 0.9)} {num(cy - r * 0.8)} Q{num(cx)} {num(cy - r * 1.4)} {num(cx + r * 0.8)} {num(cy - r * 0.75)}", stroke=shade(c, -0.25), stroke_width=1.6)
        if style == "turban":
            s.circle(cx + r * 0.45, cy - r * 0.95, r * 0.16, fill=p["accent"], stroke=line(p["accent"]), stroke_width=1.3)
    elif style in ("keffiyeh", "scarf"):
        c = "#f7f3ea" if style == "keffiyeh" else p["accent"]
        s.path(f"M{num(cx - r * 1.15)} {num(cy + r * 0.5)} Q{num(cx - r * 1.3)} {num(cy - r * 1.3)} {num(cx + r * 0.1)} {num(cy - r * 1.22)} "
               f"Q{num(cx + r * 1.0)} {num(cy - r * 1.1)} {num(cx + r * 0.85)} {num(cy - r * 0.5)} Q{num(cx + r * 0.1)} {num(cy - r * 0.7)} {num(cx - r * 0.35)} {num(cy + r * 0.6)} Z",
               fill=kit.vgrad(s, c, 0.15, -0.1), stroke=line(c), stroke_width=2.2)
        if style == "keffiyeh":
            s.path(f"M{num(cx - r * 1.0)} {num(cy - r * 0.75)} Q{num(cx)} {num(cy - r * 1.05)} {num(cx + r * 0.9)} {num(cy - r * 0.75)}", stroke="#2a2226", stroke_width=3.5)


def side_beard(s, cx, cy, r, col):
    """A full beard seen from the side: from the ear along the jaw, rounded under the chin."""
    d = (f"M{num(cx - r * 0.15)} {num(cy + r * 0.05)} Q{num(cx - r * 0.25)} {num(cy + r * 0.95)} {num(cx + r * 0.3)} {num(cy + r * 1.22)} "
         f"Q{num(cx + r * 0.78)} {num(cy + r * 1.2)} {num(cx + r * 0.86)} {num(cy + r * 0.62)} "
         f"Q{num(cx + r * 0.62)} {num(cy + r * 0.52)} {num(cx + r * 0.45)} {num(cy + r * 0.62)} "
         f"Q{num(cx + r * 0.2)} {num(cy + r * 0.45)} {num(cx + r * 0.12)} {num(cy + r * 0.12)} Z")
    s.path(d, fill=kit.vgrad(s, col, 0.15, -0.1), stroke=line(col), stroke_width=2)
    s.path(f"M{num(cx + r * 0.5)} {num(cy + r * 0.75)} Q{num(cx + r * 0.64)} {num(cy + r * 0.68)} {num(cx + r * 0.78)} {num(cy + r * 0.72)}",
           stroke=line(col), stroke_width=1.6)


def human_torso(civ, kind):
    p = pal(civ)
    col = p["cloth"][kind]
    s = Svg(*TORSO)
    cx = 18
    top, base = 4, 38
    d = (f"M{num(cx - 9)} {num(top)} Q{num(cx)} {num(top - 2)} {num(cx + 9)} {num(top)} Q{num(cx + 14)} {num(top + 14)} {num(cx + 14)} {num(base - 2)} "
         f"Q{num(cx)} {num(base + 2)} {num(cx - 14)} {num(base - 2)} Q{num(cx - 14)} {num(top + 14)} {num(cx - 9)} {num(top)} Z")
    s.path(d, fill=kit.vgrad(s, col, 0.12, -0.12), stroke=line(col), stroke_width=2.4)
    belt = OUTFIT_BELT.get(civ, p["wood"])
    s.path(f"M{num(cx - 13.5)} {num(top + 20)} Q{num(cx)} {num(top + 22)} {num(cx + 13.5)} {num(top + 20)} L{num(cx + 13.8)} {num(top + 25)} Q{num(cx)} {num(top + 27)} {num(cx - 13.8)} {num(top + 25)} Z",
           fill=belt, stroke=line(belt), stroke_width=1.6)
    trim = p["accent"] if kind != 2 else p["gold"]
    if civ == "CroMagnons":
        for k in range(4):
            s.ellipse(cx - 8 + k * 5, top + 9 + (k % 2) * 5, 2, 1.5, fill=shade(col, -0.35))
        s.path(f"M{num(cx - 14)} {num(base - 2)} L{num(cx - 9)} {num(base + 1)} L{num(cx - 4)} {num(base - 2)} L{num(cx + 1)} {num(base + 1)} L{num(cx + 6)} {num(base - 2)} L{num(cx + 11)} {num(base + 1)} L{num(cx + 14)} {num(base - 2)}",
               stroke=line(col), stroke_width=1.6)
    elif civ == "Egyptians":
        s.path(f"M{num(cx - 10)} {num(top + 1)} Q{num(cx)} {num(top + 12)} {num(cx + 10)} {num(top + 1)}", stroke=p["gold"], stroke_width=3.5)
        s.path(f"M{num(cx - 11)} {num(top + 4)} Q{num(cx)} {num(top + 16)} {num(cx + 11)} {num(top + 4)}", stroke=p["roof"], stroke_width=2.5)
    elif civ == "Vikings":
        s.path(f"M{num(cx - 10)} {num(top + 1)} Q{num(cx)} {num(top + 7)} {num(cx + 10)} {num(top + 1)}", stroke="#e8dccb", stroke_width=5)
    else:
        s.path(f"M{num(cx + 2)} {num(top)} Q{num(cx + 4)} {num(top + 10)} {num(cx + 9)} {num(top + 18)}", stroke=trim, stroke_width=2.5)
        s.line(cx - 13, base - 4, cx + 13, base - 4, stroke=trim, stroke_width=2.2, opacity=0.9)
    s.path(f"M{num(cx - 6)} {num(top + 5)} Q{num(cx - 9)} {num(top + 12)} {num(cx - 9)} {num(top + 18)}", stroke=shade(col, 0.45), stroke_width=2, opacity=0.6)
    return s


OUTFIT_BELT = {"Egyptians": "#f4c23c", "Romans": "#8a5a36", "Chinese": "#2a2226", "Arabs": "#c9543a", "Indians": "#f4c23c"}


def human_arm(civ, kind, variant, back=False):
    p = pal(civ)
    col = p["cloth"][kind]
    skin = skins(civ)[variant]
    if back:
        col, skin = shade(col, -0.18), shade(skin, -0.15)
    s = Svg(*ARM)
    cx = 7
    s.rect(cx - 4.5, 2, 9, 20, 4.5, fill=kit.vgrad(s, skin), stroke=line(skin), stroke_width=2)
    s.rect(cx - 5, 2, 10, 13, 5, fill=kit.vgrad(s, col), stroke=line(col), stroke_width=2)
    s.circle(cx, 24, 4.6, fill=skin, stroke=line(skin), stroke_width=2)
    return s


def human_leg(civ, kind, back=False):
    p = pal(civ)
    col = shade(p["cloth"][kind], -0.25)
    shoe = LEG_SHOE.get(civ, p["wood"])
    if back:
        col, shoe = shade(col, -0.18), shade(shoe, -0.15)
    s = Svg(*LEG)
    cx = 8
    s.rect(cx - 4.5, 1, 9, 23, 4, fill=kit.vgrad(s, col), stroke=line(col), stroke_width=2)
    s.path(f"M{num(cx - 5)} {num(22)} Q{num(cx - 5)} {num(28.5)} {num(cx + 1)} {num(28.5)} L{num(cx + 9)} {num(28.5)} Q{num(cx + 11)} {num(24)} {num(cx + 4)} {num(22)} Z",
           fill=shoe, stroke=line(shoe), stroke_width=2)
    return s


LEG_SHOE = {"Vikings": "#5a3a22", "Romans": "#8a5a36", "Chinese": "#2a2226", "Egyptians": "#c9a46a", "Arabs": "#c9543a"}


# ---- the ruler ----------------------------------------------------------------------------------------------
RULER_BODY = (92, 96)
RULER_HEAD = (84, 84)
RULER_ARM = (24, 50)
RULER_STAFF = (28, 130)
RULER_CAPE = (110, 100)


def ruler_cape(civ):
    p = pal(civ)
    col = RULER[civ]["cape"]
    s = Svg(*RULER_CAPE)
    cx = 55
    d = f"M{num(cx - 30)} 6 Q{num(cx)} 0 {num(cx + 30)} 6 L{num(cx + 50)} 94 Q{num(cx)} 102 {num(cx - 50)} 94 Z"
    s.path(d, fill=kit.vgrad(s, col, 0.1, -0.2), stroke=line(col), stroke_width=3)
    if civ in ("Vikings", "CroMagnons"):
        fur = "#efe4cc" if civ == "Vikings" else "#a8743f"
        s.path(f"M{num(cx - 34)} 10 Q{num(cx)} 26 {num(cx + 34)} 10 Q{num(cx + 20)} 0 {num(cx)} 2 Q{num(cx - 20)} 0 {num(cx - 34)} 10 Z", fill=fur, stroke=line(fur), stroke_width=2.5)
    return s


RULER = {
    "CroMagnons": {"robe": "#a8743f", "cape": "#7a5230", "trim": "#efe4cc", "hat": "fur", "beard": "#5a3a22", "staff": "club"},
    "Vikings": {"robe": "#3f6f9f", "cape": "#9c3a32", "trim": "#e6f4fb", "hat": "helm", "beard": "#d9a040", "staff": "axe"},
    "Aztecs": {"robe": "#f2efe0", "cape": "#2fa37a", "trim": "#f4c23c", "hat": "plumes", "beard": None, "staff": "feather"},
    "Egyptians": {"robe": "#fbf6e8", "cape": "#2e5aac", "trim": "#f4c23c", "hat": "nemes", "beard": "nemes", "staff": "crook"},
    "Indians": {"robe": "#f39a1e", "cape": "#1e9c9c", "trim": "#f4c23c", "hat": "turban", "beard": "#2a1e1a", "staff": "sceptre"},
    "Romans": {"robe": "#f6f2ea", "cape": "#b5232e", "trim": "#e1b84b", "hat": "laurel", "beard": None, "staff": "eagle"},
    "Chinese": {"robe": "#f0c040", "cape": "#c8312b", "trim": "#3aa57a", "hat": "mian", "beard": "#1a1614", "staff": "ruyi"},
    "Arabs": {"robe": "#f7f3ea", "cape": "#1e8b8a", "trim": "#e8b64a", "hat": "turban_big", "beard": "#2a1e1a", "staff": "sceptre"},
}


def ruler_body(civ):
    p = pal(civ)
    r = RULER[civ]
    col = r["robe"]
    s = Svg(*RULER_BODY)
    cx = 46
    d = f"M{num(cx - 20)} 6 Q{num(cx)} 0 {num(cx + 20)} 6 Q{num(cx + 34)} 50 {num(cx + 36)} 88 Q{num(cx)} 96 {num(cx - 36)} 88 Q{num(cx - 34)} 50 {num(cx - 20)} 6 Z"
    s.path(d, fill=kit.vgrad(s, col, 0.12, -0.15), stroke=line(col), stroke_width=3)
    trim = r["trim"]
    s.path(f"M{num(cx)} 4 L{num(cx)} 92", stroke=line(trim), stroke_width=8)
    s.path(f"M{num(cx)} 4 L{num(cx)} 92", stroke=trim, stroke_width=5)
    s.path(f"M{num(cx - 35)} 86 Q{num(cx)} 94 {num(cx + 35)} 86", stroke=trim, stroke_width=4)
    s.path(f"M{num(cx - 24)} 40 Q{num(cx)} 46 {num(cx + 24)} 40 L{num(cx + 25)} 47 Q{num(cx)} 53 {num(cx - 25)} 47 Z", fill=p["gold"], stroke=line(p["gold"]), stroke_width=2)
    s.circle(cx, 46, 5, fill=p["accent"] if civ != "Aztecs" else p["accent2"], stroke=line(p["gold"]), stroke_width=2)
    # a collar or necklace
    if civ == "Egyptians":
        s.path(f"M{num(cx - 18)} 6 Q{num(cx)} 30 {num(cx + 18)} 6", stroke=p["gold"], stroke_width=6)
        s.path(f"M{num(cx - 20)} 10 Q{num(cx)} 36 {num(cx + 20)} 10", stroke=p["roof"], stroke_width=4)
    elif civ == "CroMagnons":
        for k in range(5):
            s.path(f"M{num(cx - 14 + k * 7)} {num(12 + abs(k - 2) * -2 + 6)} l2 8", stroke=line("#efe4cc"), stroke_width=5)
            s.path(f"M{num(cx - 14 + k * 7)} {num(12 + abs(k - 2) * -2 + 6)} l2 8", stroke="#efe4cc", stroke_width=3)
    else:
        s.path(f"M{num(cx - 16)} 6 Q{num(cx)} 22 {num(cx + 16)} 6", stroke=p["gold"], stroke_width=3.5)
    s.path(f"M{num(cx - 22)} 20 Q{num(cx - 28)} 50 {num(cx - 28)} 78", stroke=shade(col, 0.45), stroke_width=3, opacity=0.6)
    return s


def ruler_head(civ):
    p = pal(civ)
    r = RULER[civ]
    skin = skins(civ)[1]
    s = Svg(*RULER_HEAD)
    cx, cy, rr = 42, 50, 22
    hat = r["hat"]
    gold = p["gold"]
    if hat == "nemes":
        c1, c2 = "#2e5aac", gold
        s.path(f"M{num(cx - rr * 1.2)} {num(cy - rr * 0.3)} Q{num(cx - rr * 1.3)} {num(cy - rr * 1.45)} {num(cx)} {num(cy - rr * 1.35)} Q{num(cx + rr * 1.3)} {num(cy - rr * 1.45)} {num(cx + rr * 1.2)} {num(cy - rr * 0.3)} "
               f"L{num(cx + rr * 1.45)} {num(cy + rr * 1.35)} L{num(cx + rr * 0.7)} {num(cy + rr * 1.35)} L{num(cx - rr * 0.7)} {num(cy + rr * 1.35)} L{num(cx - rr * 1.45)} {num(cy + rr * 1.35)} Z",
               fill=c2, stroke=line(c2), stroke_width=2.5)
        for k in range(-3, 4):
            s.path(f"M{num(cx + k * rr * 0.33)} {num(cy - rr * 1.3)} Q{num(cx + k * rr * 0.45)} {num(cy)} {num(cx + k * rr * 0.48)} {num(cy + rr * 1.3)}",
                   stroke=c1, stroke_width=4)
    if hat in ("fur",):
        s.circle(cx, cy - rr * 0.2, rr * 1.2, fill="#5a3a22", stroke=line("#5a3a22"), stroke_width=2.5)
    s.circle(cx, cy, rr, fill=kit.vgrad(s, skin, 0.08, -0.08), stroke=line(skin), stroke_width=2.6)
    # face, looking at the player
    ink = p["ink"]
    for dx in (-1, 1):
        s.ellipse(cx + dx * rr * 0.36, cy - rr * 0.02, rr * 0.11, rr * 0.16, fill=ink)
        s.circle(cx + dx * rr * 0.36 + 1, cy - rr * 0.09, rr * 0.045, fill="#ffffff")
        s.circle(cx + dx * rr * 0.55, cy + rr * 0.3, rr * 0.14, fill="#f28a8a", opacity=0.45)
        s.path(f"M{num(cx + dx * rr * 0.2)} {num(cy - rr * 0.32)} Q{num(cx + dx * rr * 0.36)} {num(cy - rr * 0.42)} {num(cx + dx * rr * 0.52)} {num(cy - rr * 0.3)}", stroke=ink, stroke_width=2.2)
    beard = r["beard"]
    if beard and beard != "nemes":
        s.path(f"M{num(cx - rr * 0.75)} {num(cy + rr * 0.25)} Q{num(cx - rr * 0.6)} {num(cy + rr * 1.35)} {num(cx)} {num(cy + rr * 1.4)} Q{num(cx + rr * 0.6)} {num(cy + rr * 1.35)} {num(cx + rr * 0.75)} {num(cy + rr * 0.25)} "
               f"Q{num(cx)} {num(cy + rr * 0.7)} {num(cx - rr * 0.75)} {num(cy + rr * 0.25)} Z", fill=kit.vgrad(s, beard, 0.15, -0.1), stroke=line(beard), stroke_width=2.2)
        s.path(f"M{num(cx - rr * 0.3)} {num(cy + rr * 0.55)} Q{num(cx)} {num(cy + rr * 0.45)} {num(cx + rr * 0.3)} {num(cy + rr * 0.55)}", stroke=line(beard), stroke_width=2.2)
    else:
        s.path(f"M{num(cx - rr * 0.28)} {num(cy + rr * 0.45)} Q{num(cx)} {num(cy + rr * 0.68)} {num(cx + rr * 0.28)} {num(cy + rr * 0.45)}", stroke=ink, stroke_width=2.4)
    if beard == "nemes":
        s.rect(cx - rr * 0.12, cy + rr * 0.8, rr * 0.24, rr * 0.5, rr * 0.1, fill="#2e5aac", stroke=line("#2e5aac"), stroke_width=1.5)
        s.path(f"M{num(cx - rr)} {num(cy - rr * 0.6)} L{num(cx + rr)} {num(cy - rr * 0.6)}", stroke=gold, stroke_width=5)
        s.circle(cx, cy - rr * 0.95, rr * 0.18, fill=gold, stroke=line(gold), stroke_width=2)
    if hat == "fur":
        for dx in (-1, 1):
            s.path(f"M{num(cx + dx * rr * 0.8)} {num(cy - rr * 0.8)} Q{num(cx + dx * rr * 1.7)} {num(cy - rr * 1.2)} {num(cx + dx * rr * 1.4)} {num(cy - rr * 2.0)} "
                   f"Q{num(cx + dx * rr * 1.35)} {num(cy - rr * 1.3)} {num(cx + dx * rr * 0.6)} {num(cy - rr * 1.0)} Z", fill="#efe4cc", stroke=line("#efe4cc"), stroke_width=2)
        s.path(f"M{num(cx - rr * 1.1)} {num(cy - rr * 0.55)} Q{num(cx)} {num(cy - rr * 0.95)} {num(cx + rr * 1.1)} {num(cy - rr * 0.55)} Q{num(cx)} {num(cy - rr * 1.6)} {num(cx - rr * 1.1)} {num(cy - rr * 0.55)} Z",
               fill=kit.vgrad(s, "#8a5a34", 0.2, -0.1), stroke=line("#8a5a34"), stroke_width=2.5)
    elif hat == "helm":
        m = "#c8d4dc"
        s.path(f"M{num(cx - rr * 1.05)} {num(cy - rr * 0.35)} Q{num(cx - rr * 1.05)} {num(cy - rr * 1.45)} {num(cx)} {num(cy - rr * 1.45)} Q{num(cx + rr * 1.05)} {num(cy - rr * 1.45)} {num(cx + rr * 1.05)} {num(cy - rr * 0.35)} Z",
               fill=kit.vgrad(s, m, 0.3, -0.15), stroke=line(m), stroke_width=2.5)
        s.rect(cx - rr * 1.12, cy - rr * 0.52, rr * 2.24, rr * 0.26, rr * 0.12, fill=gold, stroke=line(gold), stroke_width=2)
        for dx in (-1, 1):
            s.path(f"M{num(cx + dx * rr * 0.95)} {num(cy - rr * 0.9)} Q{num(cx + dx * rr * 1.9)} {num(cy - rr * 1.1)} {num(cx + dx * rr * 1.7)} {num(cy - rr * 1.8)} "
                   f"Q{num(cx + dx * rr * 1.5)} {num(cy - rr * 1.25)} {num(cx + dx * rr * 0.8)} {num(cy - rr * 1.25)} Z", fill="#f7fcff", stroke="#9ab8ca", stroke_width=2)
        s.circle(cx, cy - rr * 1.0, rr * 0.16, fill=p["accent"], stroke=line(p["accent"]), stroke_width=1.5)
    elif hat == "plumes":
        for k in range(9):
            a = math.radians(-165 + k * 18.75)
            c = [p["accent"], p["accent2"], p["gold"]][k % 3]
            ex, ey = cx + math.cos(a) * rr * 1.95, cy - rr * 0.6 + math.sin(a) * rr * 1.55
            s.path(f"M{num(cx + math.cos(a) * rr * 0.5)} {num(cy - rr * 0.6 + math.sin(a) * rr * 0.4)} Q{num(ex - 6)} {num(ey + 8)} {num(ex)} {num(ey)} "
                   f"Q{num(ex + 6)} {num(ey + 10)} {num(cx + math.cos(a) * rr * 0.7)} {num(cy - rr * 0.5 + math.sin(a) * rr * 0.3)} Z", fill=c, stroke=line(c), stroke_width=2)
        s.rect(cx - rr * 1.05, cy - rr * 0.78, rr * 2.1, rr * 0.36, rr * 0.15, fill=gold, stroke=line(gold), stroke_width=2)
        for k in range(5):
            s.circle(cx - rr * 0.8 + k * rr * 0.4, cy - rr * 0.6, rr * 0.09, fill=p["accent"])
    elif hat == "turban" or hat == "turban_big":
        c = "#f39a1e" if hat == "turban" else "#f7f3ea"
        s.path(f"M{num(cx - rr * 1.15)} {num(cy - rr * 0.4)} Q{num(cx - rr * 1.5)} {num(cy - rr * 1.9)} {num(cx)} {num(cy - rr * 1.85)} Q{num(cx + rr * 1.5)} {num(cy - rr * 1.9)} {num(cx + rr * 1.15)} {num(cy - rr * 0.4)} "
               f"Q{num(cx)} {num(cy - rr * 0.75)} {num(cx - rr * 1.15)} {num(cy - rr * 0.4)} Z", fill=kit.vgrad(s, c, 0.2, -0.12), stroke=line(c), stroke_width=2.5)
        for k in range(3):
            s.path(f"M{num(cx - rr * 1.1)} {num(cy - rr * (0.7 + k * 0.3))} Q{num(cx)} {num(cy - rr * (1.5 + k * 0.1))} {num(cx + rr * 1.1)} {num(cy - rr * (0.7 + k * 0.3))}", stroke=shade(c, -0.2), stroke_width=1.8)
        s.circle(cx, cy - rr * 0.95, rr * 0.22, fill=p["accent"] if hat == "turban_big" else "#e4577a", stroke=line(gold), stroke_width=2.5)
        s.path(f"M{num(cx)} {num(cy - rr * 1.15)} Q{num(cx + rr * 0.4)} {num(cy - rr * 2.2)} {num(cx + rr * 0.15)} {num(cy - rr * 2.5)} Q{num(cx - rr * 0.05)} {num(cy - rr * 1.8)} {num(cx)} {num(cy - rr * 1.15)} Z",
               fill="#ffffff", stroke="#b9b0c6", stroke_width=1.5)
    elif hat == "laurel":
        hair = "#5a3a22"
        s.path(f"M{num(cx - rr * 1.0)} {num(cy - rr * 0.1)} Q{num(cx - rr * 1.1)} {num(cy - rr * 1.2)} {num(cx)} {num(cy - rr * 1.12)} Q{num(cx + rr * 1.1)} {num(cy - rr * 1.2)} {num(cx + rr * 1.0)} {num(cy - rr * 0.1)} "
               f"Q{num(cx + rr * 0.6)} {num(cy - rr * 0.75)} {num(cx)} {num(cy - rr * 0.7)} Q{num(cx - rr * 0.6)} {num(cy - rr * 0.75)} {num(cx - rr * 1.0)} {num(cy - rr * 0.1)} Z",
               fill=hair, stroke=line(hair), stroke_width=2)
        for k in range(11):
            a = math.radians(190 + k * 16)
            lx, ly = cx + math.cos(a) * rr * 1.02, cy - rr * 0.15 + math.sin(a) * rr * 0.95
            s.ellipse(lx, ly, rr * 0.24, rr * 0.11, fill=gold, stroke=line(gold), stroke_width=1.2, transform=f"rotate({num(math.degrees(a) + 90)} {num(lx)} {num(ly)})")
    elif hat == "mian":
        c = "#1a1614"
        s.path(f"M{num(cx - rr * 0.85)} {num(cy - rr * 0.5)} Q{num(cx - rr * 0.9)} {num(cy - rr * 1.15)} {num(cx)} {num(cy - rr * 1.15)} Q{num(cx + rr * 0.9)} {num(cy - rr * 1.15)} {num(cx + rr * 0.85)} {num(cy - rr * 0.5)} Z",
               fill=c, stroke=line("#555555"), stroke_width=2)
        s.rect(cx - rr * 1.45, cy - rr * 1.42, rr * 2.9, rr * 0.3, rr * 0.1, fill=c, stroke=gold, stroke_width=2)
        for k in range(8):
            bx = cx - rr * 1.3 + k * rr * 0.37
            s.line(bx, cy - rr * 1.12, bx, cy - rr * 0.6, stroke="#e8d9a8", stroke_width=1.2)
            s.circle(bx, cy - rr * 0.6, rr * 0.07, fill=[p["accent2"], "#c8312b", gold][k % 3])
    return s


def ruler_arm(civ):
    r = RULER[civ]
    skin = skins(civ)[1]
    col = r["robe"]
    s = Svg(*RULER_ARM)
    cx = 12
    s.path(f"M{num(cx - 8)} 4 Q{num(cx)} 0 {num(cx + 8)} 4 L{num(cx + 9)} 34 Q{num(cx)} 38 {num(cx - 9)} 34 Z", fill=kit.vgrad(s, col, 0.1, -0.15), stroke=line(col), stroke_width=2.5)
    s.rect(cx - 9, 30, 18, 5, 2.5, fill=r["trim"], stroke=line(r["trim"]), stroke_width=1.5)
    s.circle(cx, 41, 7, fill=skin, stroke=line(skin), stroke_width=2.2)
    return s


def ruler_staff(civ):
    p = pal(civ)
    kind = RULER[civ]["staff"]
    s = Svg(*RULER_STAFF)
    cx = 14
    gold = p["gold"]
    wood = "#8a5a34"
    if kind == "club":
        s.path(f"M{num(cx - 3)} 128 L{num(cx - 5)} 40 Q{num(cx - 12)} 14 {num(cx)} 6 Q{num(cx + 12)} 14 {num(cx + 5)} 40 L{num(cx + 3)} 128 Z", fill=kit.hgrad(s, wood, 0.2, -0.15), stroke=line(wood), stroke_width=2.5)
        for yy in (20, 30):
            s.circle(cx - 3, yy, 2.5, fill="#efe4cc", stroke=line("#efe4cc"), stroke_width=1)
        return s
    s.rect(cx - 2.5, 24, 5, 104, 2.5, fill=kit.hgrad(s, wood if kind not in ("sceptre", "ruyi", "eagle") else gold, 0.25, -0.15),
           stroke=line(wood if kind not in ("sceptre", "ruyi", "eagle") else gold), stroke_width=2)
    if kind == "axe":
        m = "#c8d4dc"
        s.path(f"M{num(cx + 2)} 18 Q{num(cx + 16)} 12 {num(cx + 13)} 6 Q{num(cx + 26)} 22 {num(cx + 13)} 40 Q{num(cx + 16)} 32 {num(cx + 2)} 30 Z", fill=kit.vgrad(s, m, 0.3, -0.1), stroke=line(m), stroke_width=2.2)
        s.rect(cx - 2.5, 10, 5, 20, 2.5, fill=wood, stroke=line(wood), stroke_width=1.5)
    elif kind == "feather":
        for k, c in enumerate((p["accent"], p["gold"], p["accent2"])):
            s.path(f"M{num(cx)} 26 Q{num(cx - 14 + k * 10)} 14 {num(cx - 8 + k * 8)} 2 Q{num(cx - 2 + k * 6)} 14 {num(cx)} 26 Z", fill=c, stroke=line(c), stroke_width=1.6)
        s.circle(cx, 26, 5, fill=gold, stroke=line(gold), stroke_width=1.5)
    elif kind == "crook":
        c = "#2e5aac"
        s.path(f"M{num(cx)} 40 L{num(cx)} 16 Q{num(cx)} 4 {num(cx + 9)} 4 Q{num(cx + 18)} 4 {num(cx + 18)} 14", stroke=line(c), stroke_width=9)
        s.path(f"M{num(cx)} 40 L{num(cx)} 16 Q{num(cx)} 4 {num(cx + 9)} 4 Q{num(cx + 18)} 4 {num(cx + 18)} 14", stroke=c, stroke_width=5.5)
        for yy in (12, 22, 32):
            s.line(cx - 3, yy, cx + 3, yy, stroke=gold, stroke_width=3)
    elif kind == "eagle":
        s.path(f"M{num(cx - 13)} 18 Q{num(cx - 6)} 2 {num(cx)} 12 Q{num(cx + 6)} 2 {num(cx + 13)} 18 Q{num(cx + 4)} 16 {num(cx)} 24 Q{num(cx - 4)} 16 {num(cx - 13)} 18 Z", fill=gold, stroke=line(gold), stroke_width=2)
        s.circle(cx, 10, 4, fill=gold, stroke=line(gold), stroke_width=1.5)
    elif kind == "ruyi":
        c = "#3aa57a"
        s.path(f"M{num(cx)} 28 Q{num(cx - 13)} 20 {num(cx - 8)} 10 Q{num(cx)} 2 {num(cx + 8)} 10 Q{num(cx + 13)} 20 {num(cx)} 28 Z", fill=kit.vgrad(s, c, 0.25, -0.1), stroke=line(c), stroke_width=2.2)
        s.circle(cx, 15, 4, fill=gold)
    else:  # sceptre
        s.circle(cx, 16, 9, fill=kit.vgrad(s, gold, 0.3, -0.1), stroke=line(gold), stroke_width=2.2)
        s.circle(cx, 16, 4.5, fill=p["accent"] if civ != "Indians" else "#e4577a", stroke=line(gold), stroke_width=1.5)
        s.path(f"M{num(cx)} 7 L{num(cx)} 1", stroke=gold, stroke_width=3)
    return s


# ---- creatures ----------------------------------------------------------------------------------------------
CREATURE_BODY = (96, 70)
CREATURE_HEAD = (80, 80)
CREATURE_LEG = (20, 34)
CREATURE_TAIL = (44, 40)

SPECIES = {
    "CroMagnons": "mammoth", "Vikings": "reindeer", "Aztecs": "jaguar", "Egyptians": "cat",
    "Indians": "cow", "Romans": "wolf", "Chinese": "panda", "Arabs": "camel",
}


def _spec(civ):
    p = pal(civ)
    return SPECIES[civ], p["creature"], p["creature2"], p


def creature_body(civ):
    kind, c1, c2, p = _spec(civ)
    s = Svg(*CREATURE_BODY)
    cx, cy = 48, 40
    rx, ry = 38, 24
    if kind == "mammoth":
        rx, ry = 40, 27
    if kind == "camel":
        s.path(f"M{num(cx - 12)} {num(cy - 18)} Q{num(cx - 2)} {num(cy - 44)} {num(cx + 10)} {num(cy - 18)} Z", fill=kit.vgrad(s, c1, 0.2, -0.05), stroke=line(c1), stroke_width=2.6)
    if kind == "cow":
        s.path(f"M{num(cx + 16)} {num(cy - 20)} Q{num(cx + 24)} {num(cy - 34)} {num(cx + 34)} {num(cy - 18)} Z", fill=kit.vgrad(s, c1, 0.1, -0.1), stroke=line(c1), stroke_width=2.4)
    body_fill = s.linear([(0, shade(c1, 0.15)), (0.7, c1), (1, shade(c1, -0.12))])
    s.ellipse(cx, cy, rx, ry, fill=body_fill, stroke=line(c1), stroke_width=2.8)
    if kind in ("reindeer", "cat", "wolf", "jaguar", "camel"):
        s.path(f"M{num(cx - rx * 0.7)} {num(cy + ry * 0.55)} Q{num(cx)} {num(cy + ry * 1.05)} {num(cx + rx * 0.7)} {num(cy + ry * 0.55)} Q{num(cx)} {num(cy + ry * 0.35)} {num(cx - rx * 0.7)} {num(cy + ry * 0.55)} Z",
               fill=c2 if kind != "jaguar" else "#f6e6c0", opacity=0.85)
    if kind == "jaguar":
        for (dx, dy) in ((-20, -8), (-6, -14), (10, -10), (24, -4), (-14, 6), (4, 2), (18, 8)):
            s.circle(cx + dx, cy + dy, 3.6, fill="none", stroke=c2, stroke_width=2.2)
            s.circle(cx + dx + 0.5, cy + dy + 0.5, 1.2, fill=c2)
    if kind == "mammoth":
        for k in range(7):
            x = cx - 30 + k * 10
            s.path(f"M{num(x)} {num(cy + ry * 0.55)} L{num(x + 3)} {num(cy + ry * 1.05)} L{num(x + 6)} {num(cy + ry * 0.55)}", fill=c1, stroke=line(c1), stroke_width=2)
        s.path(f"M{num(cx - 24)} {num(cy - 14)} Q{num(cx - 8)} {num(cy - 24)} {num(cx + 10)} {num(cy - 18)}", stroke=shade(c1, 0.35), stroke_width=3, opacity=0.8)
    if kind == "panda":
        s.path(f"M{num(cx + 8)} {num(cy - ry)} Q{num(cx + 30)} {num(cy - 10)} {num(cx + 18)} {num(cy + ry - 2)} L{num(cx + 4)} {num(cy + ry - 2)} Q{num(cx + 14)} {num(cy - 6)} {num(cx + 8)} {num(cy - ry)} Z",
               fill=c2, opacity=0.92)
    if kind == "cow":
        blanket = p["roof"]
        s.path(f"M{num(cx - 16)} {num(cy - ry + 2)} L{num(cx + 14)} {num(cy - ry + 2)} L{num(cx + 18)} {num(cy + 8)} L{num(cx - 20)} {num(cy + 8)} Z", fill=kit.vgrad(s, blanket), stroke=line(blanket), stroke_width=2)
        s.path(f"M{num(cx - 20)} {num(cy + 8)} L{num(cx + 18)} {num(cy + 8)}", stroke=p["accent"], stroke_width=3)
        for k in range(5):
            s.circle(cx - 16 + k * 8, cy + 11, 2, fill=p["gold"])
    if kind == "cat":
        s.path(f"M{num(cx - 10)} {num(cy - ry + 1)} Q{num(cx - 6)} {num(cy - 8)} {num(cx - 12)} {num(cy + 4)}", stroke=shade(c1, -0.3), stroke_width=2.5)
        s.path(f"M{num(cx + 4)} {num(cy - ry + 1)} Q{num(cx + 8)} {num(cy - 8)} {num(cx + 2)} {num(cy + 4)}", stroke=shade(c1, -0.3), stroke_width=2.5)
    if kind == "camel":
        s.path(f"M{num(cx - 18)} {num(cy - ry + 4)} L{num(cx + 16)} {num(cy - ry + 4)} L{num(cx + 12)} {num(cy + 4)} L{num(cx - 14)} {num(cy + 4)} Z", fill=p["accent2"], stroke=line(p["accent2"]), stroke_width=2)
        s.path(f"M{num(cx - 14)} {num(cy + 4)} L{num(cx + 12)} {num(cy + 4)}", stroke=p["accent"], stroke_width=3)
    return s


def creature_head(civ):
    kind, c1, c2, p = _spec(civ)
    s = Svg(*CREATURE_HEAD)
    # the head faces right; its pivot (the neck joint) is near the lower left
    cx, cy, r = 44, 44, 20
    ink = p["ink"]
    if kind == "camel":
        s.path(f"M8 78 Q10 50 {num(cx - 8)} {num(cy - 4)} L{num(cx + 4)} {num(cy + 8)} Q24 56 28 78 Z", fill=kit.vgrad(s, c1, 0.15, -0.05), stroke=line(c1), stroke_width=2.6)
        cy -= 12
    if kind == "reindeer":
        s.path(f"M10 74 Q14 56 {num(cx - 8)} {num(cy)} L{num(cx + 2)} {num(cy + 10)} Q26 60 30 74 Z", fill=kit.vgrad(s, c1, 0.15, -0.05), stroke=line(c1), stroke_width=2.6)
        ant = "#8a6a44"
        for dx in (-6, 4):
            d = (f"M{num(cx + dx)} {num(cy - r * 0.8)} Q{num(cx + dx - 10)} {num(cy - r * 1.6)} {num(cx + dx - 4)} {num(cy - r * 2.3)} "
                 f"M{num(cx + dx - 7)} {num(cy - r * 1.5)} L{num(cx + dx - 16)} {num(cy - r * 1.8)} M{num(cx + dx - 5)} {num(cy - r * 2.0)} L{num(cx + dx + 5)} {num(cy - r * 2.3)}")
            s.path(d, stroke=line(ant), stroke_width=6)
            s.path(d, stroke=ant, stroke_width=3.5)
    if kind == "mammoth":
        return mammoth_head(s, p, c1)
    # ears behind the head
    if kind in ("cat", "jaguar", "wolf"):
        for dx in (-0.5, 0.25):
            ex = cx + r * dx
            s.path(f"M{num(ex - 7)} {num(cy - r * 0.6)} L{num(ex + (2 if kind != 'jaguar' else 0))} {num(cy - r * (1.55 if kind != 'jaguar' else 1.2))} L{num(ex + 9)} {num(cy - r * 0.7)} Z",
                   fill=c1, stroke=line(c1), stroke_width=2.4)
            s.path(f"M{num(ex - 3)} {num(cy - r * 0.7)} L{num(ex + 1.5)} {num(cy - r * (1.3 if kind != 'jaguar' else 1.05))} L{num(ex + 5)} {num(cy - r * 0.75)} Z", fill="#f2a0a0")
    if kind == "panda":
        for dx in (-0.55, 0.45):
            s.circle(cx + r * dx, cy - r * 0.8, r * 0.36, fill=c2, stroke=line(c2), stroke_width=2)
    if kind == "cow":
        for dx in (-1, 0.4):
            s.ellipse(cx + r * dx, cy - r * 0.35, r * 0.42, r * 0.2, fill=c1, stroke=line(c1), stroke_width=2.2)
        horn = "#e8d9b0"
        s.path(f"M{num(cx - r * 0.3)} {num(cy - r * 0.8)} Q{num(cx - r * 0.5)} {num(cy - r * 1.6)} {num(cx)} {num(cy - r * 1.7)} Q{num(cx - r * 0.15)} {num(cy - r * 1.3)} {num(cx + r * 0.1)} {num(cy - r * 0.85)} Z", fill=horn, stroke=line(horn), stroke_width=2)
    if kind == "mammoth":
        s.ellipse(cx - r * 0.55, cy - r * 0.05, r * 0.55, r * 0.7, fill=shade(c1, -0.1), stroke=line(c1), stroke_width=2.4)
    head_fill = kit.vgrad(s, c1, 0.15, -0.08)
    if kind in ("wolf",):
        s.path(f"M{num(cx - r)} {num(cy)} Q{num(cx - r)} {num(cy - r)} {num(cx)} {num(cy - r)} Q{num(cx + r * 0.6)} {num(cy - r)} {num(cx + r * 1.0)} {num(cy - r * 0.2)} "
               f"L{num(cx + r * 1.7)} {num(cy + r * 0.15)} Q{num(cx + r * 1.75)} {num(cy + r * 0.55)} {num(cx + r * 1.3)} {num(cy + r * 0.6)} "
               f"Q{num(cx + r * 0.4)} {num(cy + r * 1.1)} {num(cx - r * 0.4)} {num(cy + r * 0.85)} Q{num(cx - r)} {num(cy + r * 0.6)} {num(cx - r)} {num(cy)} Z",
               fill=head_fill, stroke=line(c1), stroke_width=2.6)
        s.path(f"M{num(cx + r * 0.2)} {num(cy + r * 0.45)} Q{num(cx + r * 0.8)} {num(cy + r * 0.8)} {num(cx + r * 1.35)} {num(cy + r * 0.55)}", fill=c2, stroke=line(c2), stroke_width=1.5)
        s.circle(cx + r * 1.68, cy + r * 0.18, r * 0.16, fill=ink)
    else:
        s.circle(cx, cy, r, fill=head_fill, stroke=line(c1), stroke_width=2.6)
    if kind in ("cat", "jaguar", "panda"):
        s.ellipse(cx + r * 0.55, cy + r * 0.38, r * 0.45, r * 0.32, fill="#f8f0e0" if kind != "panda" else "#ffffff", stroke=line(c1), stroke_width=1.5)
        s.path(f"M{num(cx + r * 0.78)} {num(cy + r * 0.18)} L{num(cx + r * 0.98)} {num(cy + r * 0.2)} L{num(cx + r * 0.88)} {num(cy + r * 0.34)} Z", fill="#e07a8a" if kind != "panda" else ink)
        if kind != "panda":
            for k in (-1, 1):
                s.path(f"M{num(cx + r * 0.95)} {num(cy + r * 0.42)} L{num(cx + r * 1.5)} {num(cy + r * (0.35 + k * 0.15))}", stroke=shade(c1, -0.4), stroke_width=1.2)
    if kind in ("cow", "reindeer", "camel"):
        s.ellipse(cx + r * 0.7, cy + r * 0.4, r * 0.48, r * 0.38, fill=mix(c1, "#f2c0b0", 0.5) if kind != "reindeer" else shade(c1, -0.2), stroke=line(c1), stroke_width=1.8)
        s.circle(cx + r * 0.92, cy + r * 0.38, r * 0.07, fill=ink)
    if kind == "reindeer":
        s.circle(cx + r * 1.1, cy + r * 0.35, r * 0.2, fill="#e84a3a", stroke=line("#e84a3a"), stroke_width=1.5)
    # eyes
    ex, ey = cx + r * 0.32, cy - r * 0.15
    if kind == "panda":
        s.ellipse(ex, ey + 1, r * 0.26, r * 0.33, fill=c2, transform=f"rotate(-20 {num(ex)} {num(ey)})")
    s.ellipse(ex, ey, r * 0.12, r * 0.17, fill=ink if kind != "panda" else "#ffffff")
    s.circle(ex + 1, ey - 1.5, r * 0.05, fill="#ffffff" if kind != "panda" else ink)
    s.circle(cx + r * 0.1, cy + r * 0.45, r * 0.16, fill="#f28a8a", opacity=0.4)
    if kind == "mammoth":
        trunk = c1
        s.path(f"M{num(cx + r * 0.5)} {num(cy + r * 0.2)} Q{num(cx + r * 1.4)} {num(cy + r * 0.5)} {num(cx + r * 1.25)} {num(cy + r * 1.5)} "
               f"Q{num(cx + r * 1.2)} {num(cy + r * 1.8)} {num(cx + r * 1.5)} {num(cy + r * 1.7)} L{num(cx + r * 1.55)} {num(cy + r * 1.95)} "
               f"Q{num(cx + r * 0.95)} {num(cy + r * 2.1)} {num(cx + r * 0.95)} {num(cy + r * 1.4)} Q{num(cx + r * 1.0)} {num(cy + r * 0.8)} {num(cx + r * 0.2)} {num(cy + r * 0.75)} Z",
               fill=kit.vgrad(s, trunk, 0.1, -0.1), stroke=line(trunk), stroke_width=2.4)
        tusk = "#f4ecd8"
        s.path(f"M{num(cx + r * 0.35)} {num(cy + r * 0.7)} Q{num(cx + r * 0.6)} {num(cy + r * 1.6)} {num(cx + r * 1.55)} {num(cy + r * 1.2)} Q{num(cx + r * 0.75)} {num(cy + r * 1.3)} {num(cx + r * 0.65)} {num(cy + r * 0.65)} Z",
               fill=tusk, stroke=line(tusk), stroke_width=2)
        s.path(f"M{num(cx - r * 0.6)} {num(cy - r * 0.9)} L{num(cx - r * 0.4)} {num(cy - r * 1.3)} L{num(cx - r * 0.15)} {num(cy - r * 0.95)} L{num(cx + r * 0.05)} {num(cy - r * 1.35)} L{num(cx + r * 0.25)} {num(cy - r * 0.92)}",
               stroke=line(c1), stroke_width=2, fill=c1)
    if kind == "panda":
        s.path(f"M{num(cx + r * 0.4)} {num(cy + r * 0.62)} Q{num(cx + r * 0.6)} {num(cy + r * 0.72)} {num(cx + r * 0.75)} {num(cy + r * 0.6)}", stroke=ink, stroke_width=1.6)
    if kind == "cat":
        g = p["gold"]
        s.path(f"M{num(cx - r * 0.6)} {num(cy + r * 0.8)} Q{num(cx + r * 0.1)} {num(cy + r * 1.15)} {num(cx + r * 0.7)} {num(cy + r * 0.85)}", stroke=line(g), stroke_width=6)
        s.path(f"M{num(cx - r * 0.6)} {num(cy + r * 0.8)} Q{num(cx + r * 0.1)} {num(cy + r * 1.15)} {num(cx + r * 0.7)} {num(cy + r * 0.85)}", stroke=p["roof"], stroke_width=3.5)
        s.circle(cx + r * 0.1, cy + r * 1.1, 3, fill=g, stroke=line(g), stroke_width=1)
    return s


def mammoth_head(s, p, c1):
    """A shaggy domed head with a long trunk curling at the tip and two great tusks."""
    cx, cy, r = 38, 28, 21
    ink = p["ink"]
    dark = shade(c1, -0.12)
    s.ellipse(cx - r * 0.6, cy + r * 0.2, r * 0.5, r * 0.62, fill=dark, stroke=line(c1), stroke_width=2.4)
    s.path(f"M{num(cx - r)} {num(cy + r * 0.4)} Q{num(cx - r * 1.1)} {num(cy - r * 1.25)} {num(cx + r * 0.1)} {num(cy - r * 1.15)} "
           f"Q{num(cx + r * 1.05)} {num(cy - r * 0.95)} {num(cx + r)} {num(cy + r * 0.2)} Q{num(cx + r * 0.8)} {num(cy + r * 0.95)} {num(cx)} {num(cy + r * 0.9)} "
           f"Q{num(cx - r * 0.8)} {num(cy + r * 0.9)} {num(cx - r)} {num(cy + r * 0.4)} Z", fill=kit.vgrad(s, c1, 0.15, -0.08), stroke=line(c1), stroke_width=2.6)
    # tuft on the crown
    s.path(f"M{num(cx - r * 0.5)} {num(cy - r * 0.95)} L{num(cx - r * 0.3)} {num(cy - r * 1.45)} L{num(cx - r * 0.05)} {num(cy - r * 1.05)} "
           f"L{num(cx + r * 0.15)} {num(cy - r * 1.5)} L{num(cx + r * 0.35)} {num(cy - r * 1.0)} Z", fill=c1, stroke=line(c1), stroke_width=2)
    # trunk
    d = (f"M{num(cx + r * 0.35)} {num(cy + r * 0.3)} Q{num(cx + r * 1.15)} {num(cy + r * 0.45)} {num(cx + r * 1.05)} {num(cy + r * 1.45)} "
         f"Q{num(cx + r * 1.0)} {num(cy + r * 2.05)} {num(cx + r * 1.45)} {num(cy + r * 1.95)} L{num(cx + r * 1.5)} {num(cy + r * 2.25)} "
         f"Q{num(cx + r * 0.7)} {num(cy + r * 2.45)} {num(cx + r * 0.72)} {num(cy + r * 1.5)} Q{num(cx + r * 0.75)} {num(cy + r * 0.95)} {num(cx + r * 0.1)} {num(cy + r * 0.8)} Z")
    s.path(d, fill=kit.vgrad(s, c1, 0.08, -0.12), stroke=line(c1), stroke_width=2.4)
    for k in range(3):
        y = cy + r * (1.1 + k * 0.32)
        s.path(f"M{num(cx + r * 0.78)} {num(y)} L{num(cx + r * 1.08)} {num(y - r * 0.05)}", stroke=shade(c1, -0.35), stroke_width=1.4)
    tusk = "#f4ecd8"
    s.path(f"M{num(cx + r * 0.3)} {num(cy + r * 0.75)} Q{num(cx + r * 0.55)} {num(cy + r * 1.75)} {num(cx + r * 1.75)} {num(cy + r * 1.1)} "
           f"Q{num(cx + r * 0.8)} {num(cy + r * 1.35)} {num(cx + r * 0.62)} {num(cy + r * 0.62)} Z", fill=kit.vgrad(s, tusk, 0.1, -0.1), stroke=line(tusk), stroke_width=2)
    ex, ey = cx + r * 0.42, cy - r * 0.15
    s.ellipse(ex, ey, r * 0.12, r * 0.17, fill=ink)
    s.circle(ex + 1, ey - 1.5, r * 0.05, fill="#ffffff")
    s.circle(cx + r * 0.1, cy + r * 0.42, r * 0.16, fill="#f28a8a", opacity=0.4)
    return s


def creature_leg(civ, back=False):
    kind, c1, c2, p = _spec(civ)
    col = c2 if kind == "panda" else c1
    if back:
        col = shade(col, -0.18)
    s = Svg(*CREATURE_LEG)
    cx = 10
    w = 13 if kind in ("mammoth", "panda", "cow") else 10
    if kind == "camel":
        w = 9
    s.rect(cx - w / 2, 1, w, 31, w / 2.2, fill=kit.vgrad(s, col, 0.1, -0.1), stroke=line(col), stroke_width=2.2)
    hoof = {"cow": "#5a4a3a", "reindeer": "#4a3a2a", "camel": "#6a4a2a", "mammoth": "#efe4cc"}.get(kind)
    if hoof:
        s.rect(cx - w / 2, 26, w, 6, 2.5, fill=hoof, stroke=line(hoof), stroke_width=1.6)
    return s


def creature_tail(civ):
    kind, c1, c2, p = _spec(civ)
    s = Svg(*CREATURE_TAIL)
    # pivot at the right end (where it joins the body); the tail trails to the left
    x0, y0 = 40, 20
    col = c1
    if kind in ("cat", "jaguar"):
        d = f"M{x0} {y0} Q{x0 - 22} {y0 + 4} {x0 - 30} {y0 - 12} Q{x0 - 34} {y0 - 18} {x0 - 28} {y0 - 16}"
        s.path(d, stroke=line(col), stroke_width=9)
        s.path(d, stroke=col, stroke_width=6)
        s.circle(x0 - 29, y0 - 15, 3.5, fill=c2 if kind == "jaguar" else shade(col, -0.25))
    elif kind == "wolf":
        s.path(f"M{x0} {y0 - 3} Q{x0 - 20} {y0 - 10} {x0 - 36} {y0 + 4} Q{x0 - 24} {y0 + 12} {x0} {y0 + 5} Z", fill=kit.vgrad(s, col, 0.15, -0.1), stroke=line(col), stroke_width=2.4)
        s.path(f"M{x0 - 36} {y0 + 4} Q{x0 - 30} {y0 + 2} {x0 - 28} {y0 + 8}", fill=c2, stroke=line(c2), stroke_width=1.5)
    elif kind in ("reindeer", "panda"):
        s.ellipse(x0 - 6, y0, 8, 6, fill=c2 if kind == "reindeer" else c1, stroke=line(c1), stroke_width=2.2)
    else:
        d = f"M{x0} {y0} Q{x0 - 12} {y0 + 2} {x0 - 16} {y0 + 12}"
        s.path(d, stroke=line(col), stroke_width=6)
        s.path(d, stroke=col, stroke_width=3.5)
        tuft = shade(col, -0.3)
        s.ellipse(x0 - 16, y0 + 14, 4, 6, fill=tuft, stroke=line(tuft), stroke_width=1.5)
    return s


RULER_ICON = (140, 140)


def ruler_icon(civ):
    """The ruler as a bust, for the screens that name the ruler: shoulders and head over a round cut."""
    s = Svg(*RULER_ICON)
    body = ruler_body(civ)
    head = ruler_head(civ)
    # the robe's top, then the head over it, centred
    s.embed(ruler_cape(civ), "translate(15 78) scale(1 0.7)")
    s.embed(body, "translate(24 84) scale(1 0.62)")
    s.embed(head, "translate(28 4) scale(1 1)")
    return s
