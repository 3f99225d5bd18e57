"""Colour arithmetic on #rrggbb strings."""


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(*(x + (y - x) * t for x, y in zip(ra, rb)))


def shade(c, f):
    """f > 0 lightens towards white, f < 0 darkens towards a warm near-black."""
    if f >= 0:
        return mix(c, "#ffffff", f)
    return mix(c, "#2a1a14", -f)


def line(c):
    """The soft outline colour of a fill: the same hue, much darker."""
    return shade(c, -0.55)
