"""Brush stamps and paint targets: the soft round brush, the pizza's oil and sauce layers (the size
of the rolled base, gen/geometry.py) and the hot dog's ketchup and mustard dots."""
import math
import random

from .. import geometry as G
from .. import svg as S
from ..art import paint as P
from ..svg import Svg


def soft_dot(size, color, core=0.55):
    """Round stamp: opaque centre, soft edge."""
    s = Svg(size, size)
    c = size / 2
    s.add(S.circle(c, c, c, fill=s.rad([(0, color, 1), (core, color, 1), (1, color, 0)])))
    return s


def sauce_drop(size, color):
    s = Svg(size, size)
    c = size / 2
    s.add(S.circle(c, c, c - 1, fill=s.rad([(0, P.lighten(color, 0.25)), (0.7, color), (1, P.darken(color, 0.2))],
                                            cx=0.4, cy=0.35), stroke=P.darken(color, 0.3), stroke_width=1))
    s.add(S.circle(c - size * 0.15, c - size * 0.15, size * 0.12, fill="#ffffff", opacity=0.6))
    return s


def oil_layer():
    w, h = G.PIZZA_BASE["size"]
    r = G.PIZZA_BASE["radius"]
    s = Svg(w, h)
    s.add(S.circle(w / 2, h / 2, r, fill=s.rad([(0, "#fff0a0", 0.3), (0.8, "#ffd84a", 0.38), (1, "#e6a92a", 0.5)])))
    rnd = random.Random(5)
    for _ in range(14):
        a, rr = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, r * 0.8)
        x, y = w / 2 + rr * math.cos(a), h / 2 + rr * math.sin(a)
        s.add(S.ellipse(x, y, rnd.uniform(10, 22), rnd.uniform(4, 8), fill="#ffffff", opacity=0.45,
                        transform=f"rotate({rnd.randint(-40, 40)} {x:.1f} {y:.1f})"))
    return s


def sauce_layer():
    w, h = G.PIZZA_BASE["size"]
    r = G.PIZZA_BASE["sauce_radius"]
    s = Svg(w, h)
    s.add(S.path(P.wobbly_circle_path(w / 2, h / 2, r, bumps=11, depth=0.04),
                 fill=s.rad([(0, "#f25a3a"), (0.8, "#de3b26"), (1, "#b92a1a")])))
    rnd = random.Random(8)
    for _ in range(26):
        a, rr = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, r * 0.85)
        x, y = w / 2 + rr * math.cos(a), h / 2 + rr * math.sin(a)
        s.add(S.circle(x, y, rnd.uniform(2, 5), fill=rnd.choice(["#a82416", "#ff8a6a", "#3fae4a"]), opacity=0.7))
    return s


def register(pack):
    pack.picture("content/make/brush.png", soft_dot, size=48, color="#ffffff")
    pack.picture("content/make/pizza/1/oil1.png", oil_layer)
    pack.picture("content/make/pizza/1/sauce1.png", sauce_layer)
    pack.picture("content/make/hotdog/5/0.png", sauce_drop, size=20, color="#e8261b")
    pack.picture("content/make/hotdog/5/1.png", sauce_drop, size=20, color="#ffd21f")
