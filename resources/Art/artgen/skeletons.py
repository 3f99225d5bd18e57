"""Skeleton assets: skins (lists of posed sprite parts) and keyframed animations, written as JSON for the
engine. Coordinates are reference pixels relative to the skeleton's origin, y up; the format is described in
resources/Skeletons/README.md."""

import json

PIXELS_PER_UNIT = 127


def r1(v, digits=2):
    v = round(float(v), digits)
    return int(v) if v == int(v) else v


class Skeleton:
    def __init__(self, name, kind, default_skin):
        self.name = name
        self.kind = kind
        self.default_skin = default_skin
        self.skins = {}
        self.animations = {}

    def part(self, skin, name, sprite, size, x, y, pivot, order, scale=(1, 1), rotation=0):
        self.skins.setdefault(skin, []).append({
            "part": name, "sprite": sprite, "width": int(size[0]), "height": int(size[1]),
            "x": r1(x), "y": r1(y), "pivotX": r1(pivot[0], 4), "pivotY": r1(pivot[1], 4),
            "scaleX": r1(scale[0]), "scaleY": r1(scale[1]), "rotation": r1(rotation), "order": int(order),
        })

    def animation(self, name, duration, loop, tracks):
        """tracks: {part: [(time, {field: value, ...}), ...]}; a 'curve' field shapes the way to the next key."""
        out = {}
        for part, keys in tracks.items():
            lst = []
            for t, fields in keys:
                k = {"time": r1(t)}
                for f, v in fields.items():
                    k[f] = v if isinstance(v, str) else r1(v)
                lst.append(k)
            out[part] = lst
        self.animations[name] = {"duration": r1(duration), "loop": bool(loop), "tracks": out}

    def part_names(self):
        return {p["part"] for parts in self.skins.values() for p in parts}

    def bounds(self):
        minx = miny = 1e9
        maxx = maxy = -1e9
        for parts in self.skins.values():
            for p in parts:
                w, h = p["width"] * abs(p["scaleX"]), p["height"] * abs(p["scaleY"])
                minx = min(minx, p["x"] - p["pivotX"] * w)
                maxx = max(maxx, p["x"] + (1 - p["pivotX"]) * w)
                miny = min(miny, p["y"] - p["pivotY"] * h)
                maxy = max(maxy, p["y"] + (1 - p["pivotY"]) * h)
        return [r1(minx), r1(miny), r1(maxx), r1(maxy)]

    def json(self):
        names = self.part_names()
        anims = {}
        for a, data in self.animations.items():
            tracks = {k: v for k, v in data["tracks"].items() if k in names}
            anims[a] = dict(data, tracks=tracks)
        doc = {
            "name": self.name,
            "kind": self.kind,
            "pixelsPerUnit": PIXELS_PER_UNIT,
            "defaultSkin": self.default_skin,
            "bounds": self.bounds(),
            "skins": self.skins,
            "animations": anims,
        }
        return json.dumps(doc, indent=1, separators=(",", ": ")) + "\n"


# ---- shared animations --------------------------------------------------------------------------------------
SMOOTH = "smooth"


def flag_wave(phase=0.0, duration=1.2):
    keys = []
    for i in range(5):
        t = i * duration / 4
        k = (i + phase * 4) % 4
        sx = (1.0, 0.84, 1.0, 0.9)[int(k) % 4]
        rot = (0, -4, 2, -2)[int(k) % 4]
        keys.append((t, {"scaleX": sx, "scaleY": 1.0 + (1 - sx) * 0.3, "rotation": rot, "curve": SMOOTH}))
    return keys


def smoke_rise(phase=0.0, duration=2.4):
    # one puff rising and fading; phase shifts it within the loop
    keys = [(0, {"y": 0, "scaleX": 0.45, "scaleY": 0.45, "alpha": 0.0}),
            (duration * 0.12, {"y": 4, "scaleX": 0.6, "scaleY": 0.6, "alpha": 0.85}),
            (duration * 0.9, {"y": 34, "x": 8, "scaleX": 1.3, "scaleY": 1.3, "alpha": 0.0}),
            (duration, {"y": 34, "x": 8, "scaleX": 1.3, "scaleY": 1.3, "alpha": 0.0})]
    if phase:
        shift = duration * phase
        keys = [(min(duration, t + shift), f) for t, f in keys if t + shift <= duration]
        keys.insert(0, (0, {"y": 0, "scaleX": 0.45, "scaleY": 0.45, "alpha": 0.0}))
    return keys


def twinkle(phase=0.0, duration=2.0):
    """A sparkle that flashes once per loop, at a moment set by phase (0..1)."""
    p = duration * 0.6 * phase
    return [(0.0, {"alpha": 0.0, "scaleX": 0.2, "scaleY": 0.2}),
            (p, {"alpha": 0.0, "scaleX": 0.2, "scaleY": 0.2}),
            (p + duration * 0.15, {"alpha": 1.0, "scaleX": 1.1, "scaleY": 1.1, "rotation": 45}),
            (p + duration * 0.3, {"alpha": 0.0, "scaleX": 0.4, "scaleY": 0.4, "rotation": 90}),
            (duration, {"alpha": 0.0, "scaleX": 0.4, "scaleY": 0.4, "rotation": 90})]


def pop_body(duration=0.6):
    return [(0.0, {"scaleX": 0.82, "scaleY": 0.7, "curve": SMOOTH}),
            (0.14, {"scaleX": 1.1, "scaleY": 0.9, "curve": SMOOTH}),
            (0.28, {"scaleX": 0.95, "scaleY": 1.08, "curve": SMOOTH}),
            (0.42, {"scaleX": 1.03, "scaleY": 0.98, "curve": SMOOTH}),
            (duration, {"scaleX": 1.0, "scaleY": 1.0})]


def hidden_then_shown(duration=0.6):
    return [(0.0, {"alpha": 0.0}), (duration * 0.7, {"alpha": 0.0}), (duration, {"alpha": 1.0})]


def sparkle_burst(delay, duration=0.6):
    return [(0.0, {"alpha": 0.0, "scaleX": 0.2, "scaleY": 0.2}),
            (delay, {"alpha": 0.0, "scaleX": 0.2, "scaleY": 0.2}),
            (min(duration, delay + 0.12), {"alpha": 1.0, "scaleX": 1.3, "scaleY": 1.3, "rotation": 45}),
            (duration, {"alpha": 0.0, "scaleX": 0.4, "scaleY": 0.4, "rotation": 90})]
