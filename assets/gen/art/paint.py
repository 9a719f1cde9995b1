"""Colours and the house style: soft dark outlines of the fill's own hue, a light-to-dark body
gradient and a white gloss, so every drawing reads as one cartoon set."""
import math

from .. import svg as S


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in t)


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t=0.35):
    return mix(c, "#ffffff", t)


def darken(c, t=0.3):
    return mix(c, "#2b1408", t)


def outline_of(c):
    return darken(c, 0.55)


# Child-friendly palette used across the pack.
RED = "#f0483e"
ORANGE = "#ff9a2e"
YELLOW = "#ffd23f"
GREEN = "#5cc85a"
LEAF = "#3fae4a"
TEAL = "#2ec4b6"
BLUE = "#3aa0f0"
SKY = "#8fd3ff"
PURPLE = "#9b6bdf"
PINK = "#ff6fa5"
CREAM = "#fff4dc"
BROWN = "#a8642e"
WOOD = "#d9994f"
BUN = "#e9a85a"
WHITE = "#ffffff"
GREY = "#b8c0cc"
INK = "#5a3418"


def body_fill(s, color, vertical=True, strength=0.3):
    """Gradient fill for a solid object: light at the top, the colour, a little darker at the bottom."""
    if vertical:
        return s.lin([(0, lighten(color, strength)), (0.55, color), (1, darken(color, strength * 0.6))])
    return s.lin([(0, lighten(color, strength)), (0.55, color), (1, darken(color, strength * 0.6))], 0, 0, 1, 0)


def round_fill(s, color, strength=0.35):
    return s.rad([(0, lighten(color, strength)), (0.6, color), (1, darken(color, strength * 0.5))],
                 cx=0.4, cy=0.35, r=0.75, fx=0.35, fy=0.3)


def blob(s, shape_fn, color, sw=4, outline=None, fill=None, gloss=True, bbox=None, **kw):
    """Draw a shape (a function of attrs returning an element) with body fill, outline and gloss.

    bbox (x, y, w, h) places the gloss; without it there is no gloss."""
    out = [shape_fn(fill=fill or body_fill(s, color), stroke=outline or outline_of(color), stroke_width=sw,
                    stroke_linejoin="round", **kw)]
    if gloss and bbox:
        out.append(gloss_on(s, shape_fn, bbox))
    return S.g(out)


def gloss_on(s, shape_fn, bbox, opacity=0.45):
    """A soft white highlight on the upper part of a shape, clipped to the shape."""
    x, y, w, h = bbox
    cp = s.clip(shape_fn())
    hi = s.lin([(0, "#ffffff", opacity), (1, "#ffffff", 0)])
    return S.g(S.ellipse(x + w * 0.42, y + h * 0.2, w * 0.42, h * 0.22, fill=hi), clip_path=cp)


def spark(cx, cy, r, fill="#ffffff", opacity=0.9):
    """A four-pointed twinkle."""
    k = r * 0.28
    d = (f"M{cx},{cy - r} Q{cx + k},{cy - k} {cx + r},{cy} Q{cx + k},{cy + k} {cx},{cy + r} "
         f"Q{cx - k},{cy + k} {cx - r},{cy} Q{cx - k},{cy - k} {cx},{cy - r}Z")
    return S.path(d, fill=fill, opacity=opacity)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly_path(pts, r):
    """A closed path through pts with corners rounded by radius r (quadratic joins)."""
    n = len(pts)
    d = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1) or 1, math.hypot(*v2) or 1
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        d.append(("M" if i == 0 else "L") + f"{a[0]:.2f},{a[1]:.2f}")
        d.append(f"Q{p1[0]:.2f},{p1[1]:.2f} {b[0]:.2f},{b[1]:.2f}")
    return " ".join(d) + "Z"


def star_path(cx, cy, r_out, r_in, n=5, round_=3, rot=-90):
    return rounded_poly_path(star_points(cx, cy, r_out, r_in, n, rot), round_)


def rrect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{x + r},{y} H{x + w - r} A{r},{r} 0 0 1 {x + w},{y + r} V{y + h - r} "
            f"A{r},{r} 0 0 1 {x + w - r},{y + h} H{x + r} A{r},{r} 0 0 1 {x},{y + h - r} V{y + r} "
            f"A{r},{r} 0 0 1 {x + r},{y}Z")


def wobbly_circle_path(cx, cy, r, bumps=12, depth=0.08, phase=0.0):
    """A circle with soft scallops (bites, clouds, lettuce)."""
    pts = []
    steps = bumps * 6
    for i in range(steps):
        a = 2 * math.pi * i / steps + phase
        rr = r * (1 - depth + depth * math.cos(bumps * a) ** 2)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in pts) + "Z"


def arc_point(cx, cy, r, deg_from_up):
    """Point on a circle at an angle measured clockwise from straight up (the engine's rotation sense)."""
    a = math.radians(deg_from_up)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def ring_sector_path(cx, cy, r_in, r_out, a0, a1):
    """Ring segment between two clockwise-from-up angles (a0 < a1)."""
    p0 = arc_point(cx, cy, r_out, a0)
    p1 = arc_point(cx, cy, r_out, a1)
    p2 = arc_point(cx, cy, r_in, a1)
    p3 = arc_point(cx, cy, r_in, a0)
    large = 1 if (a1 - a0) > 180 else 0
    return (f"M{p0[0]:.2f},{p0[1]:.2f} A{r_out},{r_out} 0 {large} 1 {p1[0]:.2f},{p1[1]:.2f} "
            f"L{p2[0]:.2f},{p2[1]:.2f} A{r_in},{r_in} 0 {large} 0 {p3[0]:.2f},{p3[1]:.2f}Z")
