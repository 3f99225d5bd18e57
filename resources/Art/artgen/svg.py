"""A tiny SVG writer that only emits what the game's rasterizer understands.

The loader is a small parser: plain shapes, solid or gradient paint, opacity and
transforms. Everything here is restricted to that subset on purpose, so a
generated file can never depend on text, filters, masks, clipping, patterns,
CSS classes or <use>.
"""

from contextlib import contextmanager


def num(v):
    """Compact number text: integers stay integers, others get one decimal."""
    r = round(float(v), 1)
    if r == int(r):
        return str(int(r))
    return f"{r:.1f}"


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


_ATTR_NAMES = {
    "stroke_width": "stroke-width",
    "stroke_linejoin": "stroke-linejoin",
    "stroke_linecap": "stroke-linecap",
    "fill_opacity": "fill-opacity",
    "stroke_opacity": "stroke-opacity",
    "fill_rule": "fill-rule",
}


class Svg:
    def __init__(self, width, height):
        self.width = int(round(width))
        self.height = int(round(height))
        self._defs = []
        self._body = []
        self._ids = 0
        self._depth = 0
        self._paints = {}

    # ---- paint -------------------------------------------------------
    def _new_id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def linear(self, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
        """Linear gradient over the shape's box. Percentages keep the parser's
        bounding-box arithmetic exact (bare fractions would be read as pixels)."""
        s = "".join(self._stop(o, c) for o, c in stops)
        key = ("l", s, x1, y1, x2, y2)
        if key not in self._paints:
            gid = self._new_id("g")
            self._defs.append(
                f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')
            self._paints[key] = f"url(#{gid})"
        return self._paints[key]

    def linear_abs(self, stops, x1, y1, x2, y2):
        """Linear gradient in the sprite's own pixels, shared seamlessly by several shapes."""
        s = "".join(self._stop(o, c) for o, c in stops)
        key = ("la", s, x1, y1, x2, y2)
        if key not in self._paints:
            gid = self._new_id("a")
            self._defs.append(
                f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{num(x1)}" y1="{num(y1)}" '
                f'x2="{num(x2)}" y2="{num(y2)}">{s}</linearGradient>')
            self._paints[key] = f"url(#{gid})"
        return self._paints[key]

    def radial(self, stops, cx="50%", cy="50%", r="50%", fx=None, fy=None):
        s = "".join(self._stop(o, c) for o, c in stops)
        key = ("r", s, cx, cy, r, fx, fy)
        if key not in self._paints:
            gid = self._new_id("r")
            f = ""
            if fx is not None:
                f = f' fx="{fx}" fy="{fy}"'
            self._defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{f}>{s}</radialGradient>')
            self._paints[key] = f"url(#{gid})"
        return self._paints[key]

    @staticmethod
    def _stop(offset, colour):
        if isinstance(colour, tuple):
            c, a = colour
            return f'<stop offset="{num(offset * 100)}%" stop-color="{c}" stop-opacity="{round(a, 2)}"/>'
        return f'<stop offset="{num(offset * 100)}%" stop-color="{colour}"/>'

    # ---- attributes --------------------------------------------------
    @staticmethod
    def _attrs(kw):
        out = []
        stroke = kw.get("stroke")
        for k, v in kw.items():
            if v is None:
                continue
            name = _ATTR_NAMES.get(k, k.replace("_", "-"))
            if isinstance(v, float) or isinstance(v, int):
                v = num(v) if name not in ("opacity", "fill-opacity", "stroke-opacity") else str(round(v, 2))
            out.append(f'{name}="{v}"')
        if "fill" not in kw:
            out.append('fill="none"' if stroke else "")
        return " ".join(o for o in out if o)

    def _add(self, text):
        self._body.append(text)

    # ---- shapes ------------------------------------------------------
    def rect(self, x, y, w, h, rx=0, **kw):
        r = f' rx="{num(rx)}"' if rx else ""
        self._add(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{r} {self._attrs(kw)}/>')

    def circle(self, cx, cy, r, **kw):
        self._add(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" {self._attrs(kw)}/>')

    def ellipse(self, cx, cy, rx, ry, **kw):
        self._add(f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" {self._attrs(kw)}/>')

    def path(self, d, **kw):
        self._add(f'<path d="{d}" {self._attrs(kw)}/>')

    def polygon(self, points, **kw):
        self._add(f'<polygon points="{pts(points)}" {self._attrs(kw)}/>')

    def polyline(self, points, **kw):
        self._add(f'<polyline points="{pts(points)}" {self._attrs(kw)}/>')

    def line(self, x1, y1, x2, y2, **kw):
        self.polyline([(x1, y1), (x2, y2)], **kw)

    @contextmanager
    def group(self, transform=None, opacity=None):
        a = ""
        if transform:
            a += f' transform="{transform}"'
        if opacity is not None:
            a += f' opacity="{round(opacity, 2)}"'
        self._add(f"<g{a}>")
        self._depth += 1
        try:
            yield self
        finally:
            self._depth -= 1
            self._add("</g>")

    def embed(self, other, transform):
        """Draws another Svg inside this one, its gradient ids made unique."""
        prefix = self._new_id("e")
        defs = [d.replace('id="', f'id="{prefix}') for d in other._defs]
        self._defs += defs
        self._add(f'<g transform="{transform}">')
        for item in other._body:
            self._add(item.replace("url(#", f"url(#{prefix}"))
        self._add("</g>")

    # ---- output ------------------------------------------------------
    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">')
        # Gradients come first: the rasterizer resolves a paint reference when it meets the shape.
        defs = f"<defs>{''.join(self._defs)}</defs>" if self._defs else ""
        # Round joins and caps for every outline, inherited from one group.
        body = '<g stroke-linejoin="round" stroke-linecap="round">\n' + "\n".join(self._body) + "\n</g>"
        return head + "\n" + defs + ("\n" if defs else "") + body + "\n</svg>\n"


class PathBuilder:
    """Accumulates path commands with compact numbers."""

    def __init__(self):
        self._parts = []

    def M(self, x, y):
        self._parts.append(f"M{num(x)} {num(y)}")
        return self

    def L(self, x, y):
        self._parts.append(f"L{num(x)} {num(y)}")
        return self

    def Q(self, cx, cy, x, y):
        self._parts.append(f"Q{num(cx)} {num(cy)} {num(x)} {num(y)}")
        return self

    def C(self, c1x, c1y, c2x, c2y, x, y):
        self._parts.append(f"C{num(c1x)} {num(c1y)} {num(c2x)} {num(c2y)} {num(x)} {num(y)}")
        return self

    def A(self, rx, ry, rot, large, sweep, x, y):
        self._parts.append(f"A{num(rx)} {num(ry)} {num(rot)} {int(large)} {int(sweep)} {num(x)} {num(y)}")
        return self

    def Z(self):
        self._parts.append("Z")
        return self

    def d(self):
        return " ".join(self._parts)

    def __str__(self):
        return self.d()
