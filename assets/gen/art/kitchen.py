"""Scenery: skies, walls, counters, awnings, streets, and the bubbly title lettering."""
import math
import random

from .. import svg as S
from . import paint as P


def sunny_sky(s, w, h, horizon, top="#7fd0ff", bottom="#e8f8ff", rays=True):
    out = [S.rect(0, 0, w, h, fill=s.lin([(0, top), (1, bottom)]))]
    cx, cy = w * 0.5, horizon * 0.45
    if rays:
        ray = []
        for i in range(16):
            a0, a1 = i * 22.5, i * 22.5 + 11
            p0 = P.arc_point(cx, cy, w * 1.4, a0)
            p1 = P.arc_point(cx, cy, w * 1.4, a1)
            ray.append(S.polygon([(cx, cy), p0, p1], fill="#ffffff", opacity=0.13))
        out.append(S.g(ray))
    out.append(S.circle(cx, cy, w * 0.16, fill=s.rad([(0, "#fff7c2"), (0.7, "#ffe27a", 0.9), (1, "#ffe27a", 0)])))
    rnd = random.Random(2)
    for i in range(4):
        out.append(cloud(s, rnd.uniform(0, w), rnd.uniform(h * 0.08, horizon * 0.7), rnd.uniform(60, 110)))
    return S.g(out)


def cloud(s, x, y, k):
    parts = [(0, 0, 0.5), (-0.45, 0.12, 0.36), (0.45, 0.12, 0.38), (0.2, -0.2, 0.36), (-0.2, -0.15, 0.3)]
    shapes = [S.circle(x + dx * k, y + dy * k, r * k) for dx, dy, r in parts]
    return S.g([S.g(shapes, fill="#cfe9f7", transform="translate(0,5)")] + [S.g(shapes, fill="#ffffff")], opacity=0.95)


def awning(s, x, y, w, h, colors, stripes=8):
    sw = w / stripes
    out = []
    for i in range(stripes):
        col = colors[i % 2]
        x0 = x + i * sw
        d = (f"M{x0},{y} H{x0 + sw} V{y + h * 0.7} Q{x0 + sw / 2},{y + h * 1.1} {x0},{y + h * 0.7}Z")
        out.append(S.path(d, fill=P.body_fill(s, col, strength=0.2), stroke=P.darken(colors[0], 0.45), stroke_width=3))
    out.append(S.rect(x, y, w, h * 0.16, fill=P.darken(colors[0], 0.25)))
    return S.g(out, filter=s.shadow(0, 6, 5, 0.25))


def counter(s, x, y, w, h, top=P.WOOD, front="#ffc2d1"):
    out = [S.rect(x, y + 40, w, h - 40, fill=P.body_fill(s, front, strength=0.15)),
           S.rect(x, y, w, 46, fill=P.body_fill(s, top, strength=0.3), stroke=P.darken(top, 0.45), stroke_width=3),
           S.rect(x, y + 46, w, 10, fill=P.darken(front, 0.3), opacity=0.35)]
    # panels on the front
    n = 4
    pw = w / n
    for i in range(n):
        out.append(S.rect(x + i * pw + 18, y + 80, pw - 36, h - 130, rx=18, fill="none",
                          stroke=P.darken(front, 0.18), stroke_width=5))
        out.append(S.circle(x + i * pw + pw / 2, y + 110, 9, fill=P.lighten(front, 0.6),
                            stroke=P.darken(front, 0.3), stroke_width=3))
    return S.g(out)


def tiles(s, x, y, w, h, a="#fff6ea", b="#ffe6cf", size=60, line="#f0d2b4"):
    pat = s.pattern(size, size, S.rect(0, 0, size, size, fill=a), S.rect(2, 2, size - 4, size - 4, rx=6, fill=b,
                                                                          stroke=line, stroke_width=1.5))
    return S.rect(x, y, w, h, fill=pat)


def checker(s, x, y, w, h, a, b, size=50, skew=None):
    pat = s.pattern(size * 2, size * 2, S.rect(0, 0, size * 2, size * 2, fill=a), S.rect(0, 0, size, size, fill=b),
                    S.rect(size, size, size, size, fill=b))
    return S.rect(x, y, w, h, fill=pat)


def window(s, x, y, w, h, frame="#ffffff"):
    ol = P.darken("#9ad7f5", 0.5)
    out = [S.rect(x - 10, y - 10, w + 20, h + 20, rx=18, fill=frame, stroke=ol, stroke_width=4),
           S.rect(x, y, w, h, rx=10, fill=s.lin([(0, "#8fd8ff"), (1, "#dff6ff")])),
           cloud(s, x + w * 0.35, y + h * 0.35, w * 0.22),
           S.rect(x + w / 2 - 5, y, 10, h, fill=frame), S.rect(x, y + h / 2 - 5, w, 10, fill=frame),
           S.path(f"M{x + 12},{y + h * 0.55} L{x + w * 0.3},{y + 12}", stroke="#ffffff", stroke_width=8,
                  opacity=0.6, stroke_linecap="round")]
    return S.g(out)


def title_text(s, cx, cy, word, size, color, outline=None):
    """Bubbly title letters: fat outline, coloured fill, white shine."""
    ol = outline or P.darken(color, 0.55)
    return S.g([S.text(cx, cy + size * 0.06, word, size, fill=ol, stroke=ol, sw=size * 0.26),
                S.text(cx, cy, word, size, fill=P.body_fill(s, color, strength=0.45), stroke="#ffffff", sw=size * 0.12),
                S.text(cx, cy, word, size, fill=s.lin([(0, "#ffffff", 0.55), (0.45, "#ffffff", 0), (1, "#ffffff", 0)]))])


def ribbon(s, cx, cy, w, h, color, label, size):
    ol = P.darken(color, 0.5)
    tail = h * 0.5
    left = [(cx - w / 2 - tail, cy - h * 0.3), (cx - w / 2 + 10, cy - h * 0.3), (cx - w / 2 + 10, cy + h * 0.55),
            (cx - w / 2 - tail, cy + h * 0.55), (cx - w / 2 - tail * 0.55, cy + h * 0.12)]
    right = [(cx + 2 * cx - x - cx, y) for x, y in left]
    right = [(2 * cx - x, y) for x, y in left]
    return S.g([S.polygon(left, fill=P.darken(color, 0.25), stroke=ol, stroke_width=3, stroke_linejoin="round"),
                S.polygon(right, fill=P.darken(color, 0.25), stroke=ol, stroke_width=3, stroke_linejoin="round"),
                S.rect(cx - w / 2, cy - h / 2, w, h, rx=10, fill=P.body_fill(s, color), stroke=ol, stroke_width=3),
                S.text(cx, cy + size * 0.35, label, size, fill="#ffffff", stroke=ol, sw=size * 0.15)])


def shelf(s, x, y, w):
    return S.g([S.rect(x, y, w, 16, rx=6, fill=P.body_fill(s, P.WOOD), stroke=P.darken(P.WOOD, 0.45), stroke_width=3),
                S.path(f"M{x + 20},{y + 16} l12,26 h8 l-6,-26z M{x + w - 20},{y + 16} l-12,26 h-8 l6,-26z",
                       fill=P.darken(P.WOOD, 0.2))])


def jar(s, x, y, w, h, color, lid=P.RED):
    return S.g([P.blob(s, lambda **kw: S.rect(x, y + h * 0.18, w, h * 0.82, rx=w * 0.2, **kw), "#dff3ff", sw=3,
                       bbox=(x, y + h * 0.18, w, h * 0.82)),
                S.rect(x + w * 0.12, y + h * 0.45, w * 0.76, h * 0.48, rx=w * 0.14, fill=color, opacity=0.9),
                S.rect(x - 3, y, w + 6, h * 0.22, rx=6, fill=P.body_fill(s, lid), stroke=P.darken(lid, 0.5),
                       stroke_width=3)])


def building(s, x, y, w, h, color, roof, seed=0):
    rnd = random.Random(seed)
    ol = P.darken(color, 0.45)
    out = [S.rect(x, y, w, h, fill=P.body_fill(s, color, strength=0.15), stroke=ol, stroke_width=3),
           S.path(f"M{x - 10},{y + 4} L{x + w / 2},{y - h * 0.18} L{x + w + 10},{y + 4}Z", fill=P.body_fill(s, roof),
                  stroke=P.darken(roof, 0.45), stroke_width=3, stroke_linejoin="round")]
    cols = max(1, int(w // 70))
    rows = max(1, int((h - 40) // 90))
    for r in range(rows):
        for c in range(cols):
            wx = x + (c + 0.5) * w / cols - 20
            wy = y + 30 + r * 90
            lit = rnd.random() < 0.3
            out.append(S.rect(wx, wy, 40, 52, rx=8, fill="#fff3a8" if lit else "#bfe8ff", stroke=ol, stroke_width=3))
            out.append(S.line(wx + 20, wy, wx + 20, wy + 52, stroke=ol, stroke_width=2))
    return S.g(out)


def tree(s, x, y, k):
    return S.g([S.rect(x - k * 0.08, y - k * 0.1, k * 0.16, k * 0.5, rx=4, fill=P.BROWN, stroke=P.darken(P.BROWN, 0.4),
                       stroke_width=3),
                S.circle(x, y - k * 0.35, k * 0.42, fill=P.round_fill(s, P.LEAF), stroke=P.darken(P.LEAF, 0.45),
                         stroke_width=3),
                S.circle(x - k * 0.15, y - k * 0.5, k * 0.1, fill="#ffffff", opacity=0.3)])


def bunting(s, x, y, w, sag, colors, flags=12):
    """A string of little flags hanging in a curve."""
    out = [S.path(f"M{x},{y} Q{x + w / 2},{y + sag * 2} {x + w},{y}", fill="none", stroke="#8a5a3a", stroke_width=3)]
    for i in range(flags):
        t = (i + 0.5) / flags
        px = x + w * t
        py = y + sag * 2 * 2 * t * (1 - t)
        col = colors[i % len(colors)]
        out.append(S.path(P.rounded_poly_path([(px - 20, py), (px + 20, py), (px, py + 44)], 4),
                          fill=P.body_fill(s, col), stroke=P.darken(col, 0.45), stroke_width=2.5))
    return S.g(out)
