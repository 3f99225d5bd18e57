"""Skeleton definitions of every animated thing: where each sprite part sits and how it moves."""

from . import characters as ch
from . import world
from .skeletons import (SMOOTH, Skeleton, flag_wave, hidden_then_shown, pop_body, smoke_rise, sparkle_burst,
                        twinkle)

FLAG = (46, 32)
FLAG_PIVOT = (2 / 46, 0.5)
SMOKE = (40, 40)
SPARKLE = (40, 40)


def staged(name, kind, civ, stages):
    """Town halls, buildings and houses: `stages` is a list of (skin name, sprite path, Svg with anchors)."""
    sk = Skeleton(name, kind, stages[0][0])
    for skin, rel, svg in stages:
        W, H, G = svg.width, svg.height, svg.ground
        sk.part(skin, "body", rel, (W, H), 0, 0, (0.5, G / H), 10)
        counts = {}
        for a in svg.anchors:
            kind_, ax, ay = a
            counts[kind_] = counts.get(kind_, 0) + 1
            n = counts[kind_]
            x, y = ax - W / 2, (H - G) - ay
            if kind_ == "flag":
                sk.part(skin, f"flag_{n}", f"Art/Civs/{civ}/flag.svg", FLAG, x, y - 10, FLAG_PIVOT, 5 if n > 2 else 20)
            elif kind_ == "smoke":
                sk.part(skin, f"smoke_{n}", "Art/World/smoke.svg", SMOKE, x, y, (0.5, 0.15), 30)
            elif kind_ == "sparkle":
                sk.part(skin, f"sparkle_{n}", "Art/World/sparkle.svg", SPARKLE, x, y, (0.5, 0.5), 40)
    idle = {
        "flag_1": repeat(flag_wave(0.0, 1.2), 2), "flag_2": repeat(flag_wave(0.5, 1.2), 2),
        "flag_3": repeat(flag_wave(0.25, 1.2), 2),
        "smoke_1": smoke_rise(0.0, 2.4), "smoke_2": smoke_rise(0.5, 2.4),
        "sparkle_1": twinkle(0.1, 2.4), "sparkle_2": twinkle(0.9, 2.4),
    }
    sk.animation("idle", 2.4, True, idle)
    upgrade = {"body": pop_body(0.6), "sparkle_1": sparkle_burst(0.15), "sparkle_2": sparkle_burst(0.3)}
    for k in ("flag_1", "flag_2", "flag_3", "smoke_1", "smoke_2"):
        upgrade[k] = hidden_then_shown(0.6)
    sk.animation("upgrade", 0.6, False, upgrade)
    return sk


def repeat(keys, factor):
    """Repeats a short looping track `factor` times, end to end, to fill a longer animation."""
    if abs(factor - 1.0) < 1e-6:
        return keys
    reps = int(round(factor))
    out = []
    span = keys[-1][0]
    for r in range(reps):
        for t, f in keys:
            tt = t + r * span
            if out and tt <= out[-1][0] + 1e-9:
                continue
            out.append((tt, f))
    return out


# ---- humans -------------------------------------------------------------------------------------------------
HOUSES = ["Left", "Center", "Right"]
HUMAN_TYPES = ["Upper", "Center", "Bottom"]
BODY_PARTS = ("torso", "head", "arm_front", "arm_back")


def human(civ):
    d = f"Art/Civs/{civ}/"
    sk = Skeleton(f"human_{civ}", "human", "default")

    def add(skin, house, kind):
        sk.part(skin, "shadow", "Art/World/shadow_small.svg", (56, 16), 0, 0, (0.5, 0.5), 0)
        sk.part(skin, "arm_back", d + f"human_arm_back_{kind + 1}_{house + 1}.svg", ch.ARM, -3, 52, (0.5, 25 / 30), 1)
        sk.part(skin, "leg_back", d + f"human_leg_back_{kind + 1}.svg", ch.LEG, -3, 26, (0.4, 0.9), 2)
        sk.part(skin, "leg_front", d + f"human_leg_{kind + 1}.svg", ch.LEG, 3, 26, (0.4, 0.9), 3)
        sk.part(skin, "torso", d + f"human_torso_{kind + 1}.svg", ch.TORSO, 0, 24, (0.5, 0.1), 4)
        sk.part(skin, "arm_front", d + f"human_arm_{kind + 1}_{house + 1}.svg", ch.ARM, 1, 52, (0.5, 25 / 30), 5)
        sk.part(skin, "head", d + f"human_head_{house + 1}.svg", ch.HEAD, 1, 54, (22 / 48, 6 / 50), 6)

    add("default", 0, 0)
    for h, house in enumerate(HOUSES):
        for k, kind in enumerate(HUMAN_TYPES):
            add(f"{house}_{kind}", h, k)

    T = 0.56
    q = T / 4
    bob = [(0, {"y": 0, "curve": SMOOTH}), (q, {"y": 3, "curve": SMOOTH}), (2 * q, {"y": 0, "curve": SMOOTH}),
           (3 * q, {"y": 3, "curve": SMOOTH}), (T, {"y": 0})]
    swing = 28

    def rot(a, b):
        return [(0, {"rotation": a, "curve": SMOOTH}), (2 * q, {"rotation": b, "curve": SMOOTH}), (T, {"rotation": a})]

    gait = {p: bob for p in ("torso",)}
    gait["leg_front"] = rot(swing, -swing)
    gait["leg_back"] = rot(-swing, swing)
    gait["arm_front"] = merge(bob, rot(-32, 32))
    gait["arm_back"] = merge(bob, rot(32, -32))
    gait["head"] = merge(bob, [(0, {"rotation": -2, "curve": SMOOTH}), (2 * q, {"rotation": 2, "curve": SMOOTH}), (T, {"rotation": -2})])
    sk.animation("gait", T, True, gait)

    W = 0.8
    jump = [(0, {"y": 0, "curve": SMOOTH}), (0.18, {"y": 18, "curve": SMOOTH}), (0.36, {"y": 0}), (0.42, {"y": -2, "curve": SMOOTH}),
            (0.5, {"y": 0}), (W, {"y": 0})]
    win = {
        "torso": jump,
        "head": merge(jump, [(0, {"rotation": 0}), (0.18, {"rotation": 6}), (0.4, {"rotation": -3}), (W, {"rotation": 0})]),
        "arm_front": merge(jump, [(0, {"rotation": 118, "curve": SMOOTH}), (0.2, {"rotation": 132, "curve": SMOOTH}), (0.4, {"rotation": 108, "curve": SMOOTH}),
                                  (0.6, {"rotation": 128, "curve": SMOOTH}), (W, {"rotation": 118})]),
        "arm_back": merge(jump, [(0, {"rotation": -122, "curve": SMOOTH}), (0.2, {"rotation": -136, "curve": SMOOTH}), (0.4, {"rotation": -112, "curve": SMOOTH}),
                                 (0.6, {"rotation": -132, "curve": SMOOTH}), (W, {"rotation": -122})]),
        "leg_front": merge(jump, [(0, {"rotation": 0, "curve": SMOOTH}), (0.18, {"rotation": 22, "curve": SMOOTH}), (0.36, {"rotation": 0}), (W, {"rotation": 0})]),
        "leg_back": merge(jump, [(0, {"rotation": 0, "curve": SMOOTH}), (0.18, {"rotation": -14, "curve": SMOOTH}), (0.36, {"rotation": 0}), (W, {"rotation": 0})]),
        "shadow": [(0, {"scaleX": 1, "scaleY": 1, "curve": SMOOTH}), (0.18, {"scaleX": 0.7, "scaleY": 0.7, "alpha": 0.6, "curve": SMOOTH}),
                   (0.36, {"scaleX": 1, "scaleY": 1, "alpha": 1}), (W, {"scaleX": 1, "scaleY": 1})],
    }
    sk.animation("win", W, True, win)
    return sk


def merge(a, b):
    """Combines two tracks of the same part: keys at every time of either, fields interpolated linearly."""
    times = sorted({t for t, _ in a} | {t for t, _ in b})

    def at(track, t):
        prev = track[0]
        for k in track:
            if k[0] <= t + 1e-9:
                prev = k
        nxt = next((k for k in track if k[0] >= t - 1e-9), track[-1])
        if nxt[0] == prev[0]:
            return dict(prev[1])
        u = (t - prev[0]) / (nxt[0] - prev[0])
        out = {}
        for f in set(prev[1]) | set(nxt[1]):
            if f == "curve":
                continue
            v0 = prev[1].get(f, 1.0 if f in ("scaleX", "scaleY", "alpha") else 0.0)
            v1 = nxt[1].get(f, v0)
            out[f] = v0 + (v1 - v0) * u
        return out

    out = []
    for t in times:
        f = at(a, t)
        f.update(at(b, t))
        f["curve"] = SMOOTH
        out.append((t, f))
    return out


RULER_SCALE = 0.85   # drawn large for the windows' previews, shown a little smaller in the world

# ---- the ruler ------------------------------------------------------------------------------------------------
def ruler(civ):
    d = f"Art/Civs/{civ}/"
    sk = Skeleton(f"ruler_{civ}", "ruler", "default")
    K = RULER_SCALE

    def part(name, sprite, size, x, y, pivot, order, rotation=0):
        sk.part("default", name, sprite, size, x * K, y * K, pivot, order, scale=(K, K), rotation=rotation)

    part("shadow", "Art/World/shadow.svg", (110, 30), 0, 0, (0.5, 0.5), 0)
    part("cape", d + "ruler_cape.svg", ch.RULER_CAPE, 0, 2, (0.5, 0.04), 1)
    part("body", d + "ruler_body.svg", ch.RULER_BODY, 0, 0, (0.5, 0.04), 3)
    part("staff", d + "ruler_staff.svg", ch.RULER_STAFF, 31, 45, (0.5, 0.46), 4)
    part("arm_left", d + "ruler_arm.svg", ch.RULER_ARM, 26, 80, (0.5, 0.88), 5, rotation=8)
    part("arm_right", d + "ruler_arm.svg", ch.RULER_ARM, -26, 80, (0.5, 0.88), 5, rotation=-10)
    part("head", d + "ruler_head.svg", ch.RULER_HEAD, 0, 83, (0.5, 14 / 84), 6)
    T = 2.4
    breathe = [(0, {"scaleY": 1.0, "curve": SMOOTH}), (T / 2, {"scaleY": 1.025, "curve": SMOOTH}), (T, {"scaleY": 1.0})]
    lift = [(0, {"y": 0, "curve": SMOOTH}), (T / 2, {"y": 2, "curve": SMOOTH}), (T, {"y": 0})]
    wave = [(0, {"rotation": 0, "curve": SMOOTH}), (0.35, {"rotation": -135, "curve": SMOOTH}), (0.65, {"rotation": -110, "curve": SMOOTH}),
            (0.95, {"rotation": -135, "curve": SMOOTH}), (1.25, {"rotation": -110, "curve": SMOOTH}), (1.55, {"rotation": -135, "curve": SMOOTH}),
            (2.0, {"rotation": 0}), (T, {"rotation": 0})]
    sk.animation("idle", T, True, {
        "body": breathe,
        "cape": [(0, {"scaleX": 1.0, "curve": SMOOTH}), (T / 2, {"scaleX": 1.04, "y": 1, "curve": SMOOTH}), (T, {"scaleX": 1.0})],
        "head": merge(lift, [(0, {"rotation": 0, "curve": SMOOTH}), (0.6, {"rotation": 4, "curve": SMOOTH}), (1.6, {"rotation": -3, "curve": SMOOTH}), (T, {"rotation": 0})]),
        "arm_right": merge(lift, wave),
        "arm_left": lift,
        "staff": lift,
    })
    return sk


# ---- creatures -------------------------------------------------------------------------------------------------
HEAD_PLACES = {
    # head pivot within its sprite, and where that pivot sits on the skeleton
    "default": ((24 / 80, 24 / 80), (30, 46)),
    "camel": ((16 / 80, 4 / 80), (28, 36)),
    "reindeer": ((18 / 80, 8 / 80), (28, 38)),
    "mammoth": ((20 / 80, 39 / 80), (28, 54)),
}


def creature(civ):
    d = f"Art/Civs/{civ}/"
    kind = ch.SPECIES[civ]
    sk = Skeleton(f"creature_{civ}", "creature", "default")
    S = "default"
    sk.part(S, "shadow", "Art/World/shadow.svg", (110, 30), 2, 0, (0.5, 0.5), 0)
    sk.part(S, "tail", d + "creature_tail.svg", ch.CREATURE_TAIL, -34, 44, (40 / 44, 0.5), 1)
    sk.part(S, "leg_back_far", d + "creature_leg_back.svg", ch.CREATURE_LEG, -18, 32, (0.5, 0.95), 2)
    sk.part(S, "leg_front_far", d + "creature_leg_back.svg", ch.CREATURE_LEG, 26, 32, (0.5, 0.95), 2)
    sk.part(S, "body", d + "creature_body.svg", ch.CREATURE_BODY, 0, 22, (0.5, 6 / 70), 3)
    sk.part(S, "leg_back_near", d + "creature_leg.svg", ch.CREATURE_LEG, -24, 32, (0.5, 0.95), 4)
    sk.part(S, "leg_front_near", d + "creature_leg.svg", ch.CREATURE_LEG, 20, 32, (0.5, 0.95), 4)
    pivot, at = HEAD_PLACES.get(kind, HEAD_PLACES["default"])
    sk.part(S, "head", d + "creature_head.svg", ch.CREATURE_HEAD, at[0], at[1], pivot, 5)
    T = 2.4
    sk.animation("idle", T, True, {
        "body": [(0, {"scaleY": 1.0, "curve": SMOOTH}), (T / 2, {"scaleY": 1.035, "curve": SMOOTH}), (T, {"scaleY": 1.0})],
        "head": [(0, {"rotation": 0, "y": 0, "curve": SMOOTH}), (0.5, {"rotation": -7, "y": -1, "curve": SMOOTH}), (1.0, {"rotation": 0, "y": 1, "curve": SMOOTH}),
                 (1.6, {"rotation": 5, "y": 1, "curve": SMOOTH}), (T, {"rotation": 0, "y": 0})],
        "tail": [(0, {"rotation": -12, "curve": SMOOTH}), (0.4, {"rotation": 16, "curve": SMOOTH}), (0.8, {"rotation": -12, "curve": SMOOTH}),
                 (1.2, {"rotation": 16, "curve": SMOOTH}), (1.6, {"rotation": -12}), (T, {"rotation": -12})],
    })
    hop = [(0, {"y": 0, "curve": SMOOTH}), (0.16, {"y": 16, "curve": SMOOTH}), (0.32, {"y": 0}), (0.38, {"y": -2, "scaleY": 0.96}), (0.5, {"y": 0})]
    tap = {p: hop for p in ("body", "tail", "leg_back_far", "leg_front_far", "leg_back_near", "leg_front_near")}
    tap["head"] = merge(hop, [(0, {"rotation": 0}), (0.16, {"rotation": 12}), (0.5, {"rotation": 0})])
    tap["shadow"] = [(0, {"scaleX": 1, "curve": SMOOTH}), (0.16, {"scaleX": 0.75, "scaleY": 0.75, "curve": SMOOTH}), (0.32, {"scaleX": 1, "scaleY": 1}), (0.5, {"scaleX": 1})]
    sk.animation("tap", 0.5, False, tap)
    return sk


# ---- the bird and the storm ----------------------------------------------------------------------------------
def bird():
    sk = Skeleton("bird", "bird", "default")
    for skin, body in (("default", "Art/World/bird_body.svg"), ("died", "Art/World/bird_body_died.svg")):
        sk.part(skin, "wing_back", "Art/World/bird_wing_back.svg", world.BIRD_WING, -2, 10, (56 / 64, 6 / 44), 0, rotation=-10)
        sk.part(skin, "body", body, world.BIRD_BODY, 0, 0, (0.5, 0.5), 1)
        sk.part(skin, "wing_front", "Art/World/bird_wing.svg", world.BIRD_WING, -8, 4, (56 / 64, 6 / 44), 2)
    T = 0.36
    bob = [(0, {"y": -3, "curve": SMOOTH}), (T / 2, {"y": 3, "curve": SMOOTH}), (T, {"y": -3})]
    sk.animation("fly", T, True, {
        "body": bob,
        "wing_front": merge(bob, [(0, {"rotation": 55, "curve": SMOOTH}), (T / 2, {"rotation": -25, "curve": SMOOTH}), (T, {"rotation": 55})]),
        "wing_back": merge(bob, [(0, {"rotation": 45, "curve": SMOOTH}), (T / 2, {"rotation": -30, "curve": SMOOTH}), (T, {"rotation": 45})]),
    })
    D = 1.5
    wobble = [(0, {"rotation": 0, "curve": SMOOTH}), (0.25, {"rotation": -18, "curve": SMOOTH}), (0.5, {"rotation": 14, "curve": SMOOTH}),
              (0.75, {"rotation": -10, "curve": SMOOTH}), (1.0, {"rotation": 6, "curve": SMOOTH}), (D, {"rotation": 0})]
    flail = []
    for i in range(11):
        flail.append((i * D / 10, {"rotation": 70 if i % 2 == 0 else 10, "curve": SMOOTH}))
    sk.animation("died", D, False, {"body": wobble, "wing_front": flail, "wing_back": flail})
    return sk


def storm():
    sk = Skeleton("storm", "storm", "default")
    sk.part("default", "bolt", "Art/World/storm_bolt.svg", world.STORM_BOLT, -40, -40, (0.5, 0.98), 0)
    sk.part("default", "bolt_2", "Art/World/storm_bolt.svg", world.STORM_BOLT, 56, -44, (0.5, 0.98), 0, scale=(-0.8, 0.8))
    sk.part("default", "cloud", "Art/World/storm_cloud.svg", world.STORM_CLOUD, 0, 0, (0.5, 0.5), 1)
    T = 2.0
    flicker = [(0, {"alpha": 0}), (1.0, {"alpha": 0}), (1.05, {"alpha": 1}), (1.15, {"alpha": 0.2}), (1.22, {"alpha": 1}), (1.45, {"alpha": 0}), (T, {"alpha": 0})]
    flicker2 = [(0, {"alpha": 0}), (0.3, {"alpha": 1}), (0.4, {"alpha": 0.1}), (0.46, {"alpha": 1}), (0.62, {"alpha": 0}), (T, {"alpha": 0})]
    sk.animation("idle", T, True, {
        "cloud": [(0, {"y": 0, "scaleX": 1, "scaleY": 1, "curve": SMOOTH}), (T / 2, {"y": 5, "scaleX": 1.03, "scaleY": 0.98, "curve": SMOOTH}), (T, {"y": 0, "scaleX": 1, "scaleY": 1})],
        "bolt": flicker, "bolt_2": flicker2,
    })
    sk.animation("hit", 0.3, False, {
        "cloud": [(0, {"scaleX": 1.12, "scaleY": 0.88, "curve": SMOOTH}), (0.15, {"scaleX": 0.95, "scaleY": 1.05, "curve": SMOOTH}), (0.3, {"scaleX": 1, "scaleY": 1})],
        "bolt": [(0, {"alpha": 1}), (0.3, {"alpha": 0})], "bolt_2": [(0, {"alpha": 1}), (0.3, {"alpha": 0})],
    })
    return sk
