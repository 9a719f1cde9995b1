"""Ingredient icons for the recipe cards (and any later picture of an ingredient): one function per
ingredient, each drawn centred on (cx, cy) within a box about k wide."""
import random

from .. import svg as S
from . import food as F
from . import paint as P


def _b(s, shape, color, bbox, sw=None, k=60):
    return P.blob(s, shape, color, sw=sw or max(2, k * 0.05), bbox=bbox)


def bottle(s, cx, cy, k, color, cap=P.RED, label="#ffffff"):
    w, h = k * 0.46, k * 0.62
    x, y = cx - w / 2, cy - k * 0.22
    out = [_b(s, lambda **kw: S.rect(cx - k * 0.1, cy - k * 0.42, k * 0.2, k * 0.26, rx=k * 0.05, **kw), color,
              None, k=k),
           S.rect(cx - k * 0.12, cy - k * 0.5, k * 0.24, k * 0.12, rx=k * 0.04, fill=cap, stroke=P.darken(cap, 0.5),
                  stroke_width=k * 0.04),
           _b(s, lambda **kw: S.rect(x, y, w, h, rx=k * 0.12, **kw), color, (x, y, w, h), k=k),
           S.rect(x + w * 0.15, y + h * 0.3, w * 0.7, h * 0.36, rx=k * 0.04, fill=label, opacity=0.85)]
    return S.g(out)


def shaker(s, cx, cy, k, color, top="#d9dde6"):
    w, h = k * 0.44, k * 0.56
    x, y = cx - w / 2, cy - k * 0.2
    out = [_b(s, lambda **kw: S.rect(x, y, w, h, rx=k * 0.1, **kw), color, (x, y, w, h), k=k),
           S.path(f"M{x - k * 0.02},{y + k * 0.02} Q{cx},{y - k * 0.3} {x + w + k * 0.02},{y + k * 0.02}Z",
                  fill=P.body_fill(s, top), stroke=P.darken(top, 0.5), stroke_width=k * 0.04)]
    for dx in (-0.08, 0, 0.08):
        out.append(S.circle(cx + dx * k, y - k * 0.07, k * 0.02, fill=P.darken(top, 0.6)))
    return S.g(out)


def bowl(s, cx, cy, k, fill, bowl_color="#7cc6f2", dots=None):
    out = [S.ellipse(cx, cy - k * 0.04, k * 0.42, k * 0.12, fill=P.body_fill(s, fill), stroke=P.darken(fill, 0.45),
                     stroke_width=k * 0.04)]
    if dots:
        rnd = random.Random(4)
        for _ in range(7):
            out.append(S.ellipse(cx + rnd.uniform(-k * 0.3, k * 0.3), cy - k * 0.05 + rnd.uniform(-k * 0.05, k * 0.04),
                                 k * 0.05, k * 0.03, fill=dots, stroke=P.darken(dots, 0.4), stroke_width=1))
    d = f"M{cx - k * 0.46},{cy - k * 0.04} H{cx + k * 0.46} Q{cx + k * 0.42},{cy + k * 0.36} {cx},{cy + k * 0.36} " \
        f"Q{cx - k * 0.42},{cy + k * 0.36} {cx - k * 0.46},{cy - k * 0.04}Z"
    out.append(_b(s, lambda **kw: S.path(d, **kw), bowl_color, (cx - k * 0.46, cy - k * 0.04, k * 0.92, k * 0.4), k=k))
    return S.g(out)


def sack(s, cx, cy, k, color, mark):
    d = (f"M{cx - k * 0.26},{cy - k * 0.3} Q{cx},{cy - k * 0.2} {cx + k * 0.26},{cy - k * 0.3} "
         f"L{cx + k * 0.36},{cy + k * 0.34} Q{cx},{cy + k * 0.42} {cx - k * 0.36},{cy + k * 0.34}Z")
    return S.g([_b(s, lambda **kw: S.path(d, **kw), color, (cx - k * 0.36, cy - k * 0.3, k * 0.72, k * 0.7), k=k),
                S.rect(cx - k * 0.28, cy - k * 0.42, k * 0.56, k * 0.14, rx=k * 0.05, fill=P.darken(color, 0.1),
                       stroke=P.darken(color, 0.5), stroke_width=k * 0.04),
                S.text(cx, cy + k * 0.2, mark, k * 0.34, fill=P.darken(color, 0.5))])


def veg_round(s, cx, cy, k, color, stem=P.LEAF, rx=0.36, ry=0.32):
    out = [_b(s, lambda **kw: S.ellipse(cx, cy + k * 0.05, k * rx, k * ry, **kw), color,
              (cx - k * rx, cy + k * 0.05 - k * ry, 2 * k * rx, 2 * k * ry), k=k)]
    out.append(S.path(f"M{cx},{cy - k * 0.22} q{-k * 0.12},{-k * 0.1} {-k * 0.2},{-k * 0.04} "
                      f"M{cx},{cy - k * 0.22} q{k * 0.12},{-k * 0.1} {k * 0.2},{-k * 0.04} M{cx},{cy - k * 0.22} "
                      f"v{-k * 0.12}", fill="none", stroke=stem, stroke_width=k * 0.07, stroke_linecap="round"))
    return S.g(out)


def onion(s, cx, cy, k):
    d = (f"M{cx},{cy - k * 0.36} Q{cx + k * 0.1},{cy - k * 0.2} {cx + k * 0.3},{cy - k * 0.02} "
         f"Q{cx + k * 0.42},{cy + k * 0.3} {cx},{cy + k * 0.36} Q{cx - k * 0.42},{cy + k * 0.3} "
         f"{cx - k * 0.3},{cy - k * 0.02} Q{cx - k * 0.1},{cy - k * 0.2} {cx},{cy - k * 0.36}Z")
    col = "#c77dd6"
    return S.g([_b(s, lambda **kw: S.path(d, **kw), col, (cx - k * 0.35, cy - k * 0.3, k * 0.7, k * 0.66), k=k),
                S.path(f"M{cx - k * 0.12},{cy + k * 0.3} Q{cx - k * 0.2},{cy} {cx},{cy - k * 0.3} "
                       f"M{cx + k * 0.12},{cy + k * 0.3} Q{cx + k * 0.2},{cy} {cx},{cy - k * 0.3}",
                       fill="none", stroke=P.lighten(col, 0.4), stroke_width=k * 0.03)])


def garlic(s, cx, cy, k):
    col = "#f4efe4"
    out = []
    for dx in (-0.14, 0.14, 0):
        out.append(_b(s, lambda dx=dx, **kw: S.ellipse(cx + dx * k, cy + k * 0.08, k * 0.18, k * 0.26, **kw), col,
                      (cx + dx * k - k * 0.18, cy - k * 0.18, k * 0.36, k * 0.5), k=k))
    out.append(S.path(f"M{cx},{cy - k * 0.18} q{-k * 0.02},{-k * 0.14} {k * 0.06},{-k * 0.22}", fill="none",
                      stroke=P.darken(col, 0.4), stroke_width=k * 0.05, stroke_linecap="round"))
    return S.g(out)


def chilli(s, cx, cy, k):
    d = (f"M{cx - k * 0.28},{cy - k * 0.22} Q{cx + k * 0.3},{cy - k * 0.3} {cx + k * 0.34},{cy + k * 0.3} "
         f"Q{cx + k * 0.06},{cy} {cx - k * 0.3},{cy - k * 0.06}Z")
    return S.g([_b(s, lambda **kw: S.path(d, **kw), P.RED, (cx - k * 0.3, cy - k * 0.3, k * 0.6, k * 0.5), k=k),
                S.path(f"M{cx - k * 0.28},{cy - k * 0.15} q{-k * 0.1},{-k * 0.05} {-k * 0.1},{-k * 0.2}", fill="none",
                       stroke=P.LEAF, stroke_width=k * 0.07, stroke_linecap="round")])


def bell_pepper(s, cx, cy, k):
    out = []
    for dx in (-0.16, 0.16, 0):
        out.append(_b(s, lambda dx=dx, **kw: S.ellipse(cx + dx * k, cy + k * 0.08, k * 0.2, k * 0.3, **kw), P.GREEN,
                      (cx + dx * k - k * 0.2, cy - k * 0.22, k * 0.4, k * 0.6), k=k))
    out.append(S.rect(cx - k * 0.04, cy - k * 0.36, k * 0.08, k * 0.16, rx=k * 0.03, fill=P.darken(P.LEAF, 0.2)))
    return S.g(out)


def potato(s, cx, cy, k):
    col = "#d8a863"
    d = P.wobbly_circle_path(cx, cy, k * 0.34, bumps=3, depth=0.12)
    out = [_b(s, lambda **kw: S.path(d, transform=f"translate({cx},{cy}) scale(1.2,0.85) translate({-cx},{-cy})", **kw),
              col, (cx - k * 0.4, cy - k * 0.28, k * 0.8, k * 0.56), k=k)]
    for dx, dy in ((-0.15, -0.05), (0.12, 0.06), (0.2, -0.1)):
        out.append(S.circle(cx + dx * k, cy + dy * k, k * 0.025, fill=P.darken(col, 0.4)))
    return S.g(out)


def egg(s, cx, cy, k):
    d = (f"M{cx},{cy - k * 0.38} Q{cx + k * 0.32},{cy - k * 0.3} {cx + k * 0.3},{cy + k * 0.1} "
         f"Q{cx + k * 0.26},{cy + k * 0.36} {cx},{cy + k * 0.36} Q{cx - k * 0.26},{cy + k * 0.36} "
         f"{cx - k * 0.3},{cy + k * 0.1} Q{cx - k * 0.32},{cy - k * 0.3} {cx},{cy - k * 0.38}Z")
    return _b(s, lambda **kw: S.path(d, **kw), "#fff1dc", (cx - k * 0.3, cy - k * 0.38, k * 0.6, k * 0.74), k=k)


def cheese(s, cx, cy, k):
    d = P.rounded_poly_path([(cx - k * 0.4, cy + k * 0.26), (cx + k * 0.4, cy + k * 0.26), (cx + k * 0.4, cy - k * 0.06),
                             (cx - k * 0.28, cy - k * 0.3)], k * 0.05)
    out = [_b(s, lambda **kw: S.path(d, **kw), F.CHEESE, (cx - k * 0.4, cy - k * 0.3, k * 0.8, k * 0.56), k=k)]
    for dx, dy, r in ((-0.2, 0.1, 0.06), (0.12, 0.02, 0.07), (0.25, 0.17, 0.04)):
        out.append(S.circle(cx + dx * k, cy + dy * k, r * k, fill=P.darken(F.CHEESE, 0.15)))
    return S.g(out)


def beef(s, cx, cy, k):
    d = P.wobbly_circle_path(cx, cy, k * 0.34, bumps=4, depth=0.1)
    return S.g([_b(s, lambda **kw: S.path(d, **kw), "#e0565b", (cx - k * 0.34, cy - k * 0.34, k * 0.68, k * 0.68), k=k),
                S.path(f"M{cx - k * 0.2},{cy - k * 0.05} Q{cx},{cy - k * 0.2} {cx + k * 0.18},{cy + k * 0.05}",
                       fill="none", stroke="#ffd7d2", stroke_width=k * 0.06, stroke_linecap="round"),
                S.circle(cx + k * 0.08, cy + k * 0.14, k * 0.06, fill="#ffd7d2")])


def milk(s, cx, cy, k):
    x, y, w, h = cx - k * 0.22, cy - k * 0.14, k * 0.44, k * 0.5
    return S.g([_b(s, lambda **kw: S.rect(x, y, w, h, rx=k * 0.04, **kw), "#ffffff", (x, y, w, h), k=k),
                S.polygon([(x, y), (cx, y - k * 0.24), (x + w, y)], fill=P.BLUE, stroke=P.darken(P.BLUE, 0.5),
                          stroke_width=k * 0.04, stroke_linejoin="round"),
                S.rect(x + w * 0.15, y + h * 0.3, w * 0.7, h * 0.35, rx=k * 0.04, fill=P.SKY),
                S.text(cx, y + h * 0.58, "M", k * 0.16, fill=P.darken(P.BLUE, 0.4))])


def bun(s, cx, cy, k):
    return F.burger_bun(s, cx, cy, k * 0.9) if hasattr(F, "burger_bun") else S.g([
        _b(s, lambda **kw: S.path(f"M{cx - k * 0.4},{cy + k * 0.1} Q{cx - k * 0.4},{cy - k * 0.32} {cx},{cy - k * 0.32} "
                                  f"Q{cx + k * 0.4},{cy - k * 0.32} {cx + k * 0.4},{cy + k * 0.1}Z", **kw), P.BUN,
           (cx - k * 0.4, cy - k * 0.32, k * 0.8, k * 0.42), k=k),
        S.rect(cx - k * 0.4, cy + k * 0.14, k * 0.8, k * 0.16, rx=k * 0.07, fill=P.body_fill(s, P.BUN),
               stroke=P.darken(P.BUN, 0.55), stroke_width=k * 0.05)] + F.seeds(cx, cy - k * 0.14, k * 0.55, k * 0.1, 5, 2))


def water(s, cx, cy, k):
    d = (f"M{cx},{cy - k * 0.4} Q{cx + k * 0.32},{cy} {cx + k * 0.28},{cy + k * 0.14} "
         f"A{k * 0.28},{k * 0.26} 0 0 1 {cx - k * 0.28},{cy + k * 0.14} Q{cx - k * 0.32},{cy} {cx},{cy - k * 0.4}Z")
    return _b(s, lambda **kw: S.path(d, **kw), P.BLUE, (cx - k * 0.3, cy - k * 0.4, k * 0.6, k * 0.8), k=k)


def yeast(s, cx, cy, k):
    x, y, w, h = cx - k * 0.3, cy - k * 0.24, k * 0.6, k * 0.48
    return S.g([_b(s, lambda **kw: S.rect(x, y, w, h, rx=k * 0.06, **kw), P.YELLOW, (x, y, w, h), k=k),
                S.path(f"M{x},{y + k * 0.08} h{w}", stroke=P.darken(P.YELLOW, 0.4), stroke_width=k * 0.03),
                S.circle(cx, cy + k * 0.06, k * 0.12, fill="#fff8e0", stroke=P.darken(P.YELLOW, 0.4),
                         stroke_width=k * 0.03)])


def hot_oil(s, cx, cy, k):
    return S.g([bowl(s, cx, cy + k * 0.06, k, "#ffd84a", bowl_color="#9aa6b8"),
                S.path(f"M{cx - k * 0.12},{cy - k * 0.16} q{-k * 0.06},{-k * 0.08} 0,{-k * 0.16} "
                       f"M{cx + k * 0.1},{cy - k * 0.16} q{-k * 0.06},{-k * 0.08} 0,{-k * 0.16}",
                       fill="none", stroke="#c9d6e2", stroke_width=k * 0.05, stroke_linecap="round")])


def draw(s, name, cx, cy, k):
    table = {
        "onion": onion, "garlic": garlic, "chilli": chilli, "bell_pepper": bell_pepper, "potato": potato,
        "egg": egg, "cheese": cheese, "beef": beef, "milk": milk, "bun": bun, "water": water, "yeast": yeast,
        "hot_oil": hot_oil,
        "tomato": lambda s, x, y, k: veg_round(s, x, y, k, F.TOMATO),
        "oil": lambda s, x, y, k: bottle(s, x, y, k, "#ffd84a", cap=P.GREEN),
        "olive_oil": lambda s, x, y, k: bottle(s, x, y, k, "#b8d84a", cap=P.GREEN),
        "mustard": lambda s, x, y, k: bottle(s, x, y, k, "#ffd21f", cap=P.RED),
        "ketchup": lambda s, x, y, k: bottle(s, x, y, k, "#e8261b", cap="#ffffff"),
        "sauce": lambda s, x, y, k: bottle(s, x, y, k, "#f28a3c", cap=P.YELLOW),
        "salsa": lambda s, x, y, k: bowl(s, x, y, k, "#e0402a", dots="#6cc644"),
        "sour_cream": lambda s, x, y, k: bowl(s, x, y, k, "#fffaf0", bowl_color=P.PINK),
        "beans": lambda s, x, y, k: bowl(s, x, y, k, "#8a4b2a", bowl_color=P.YELLOW, dots="#6b3418"),
        "paprika": lambda s, x, y, k: shaker(s, x, y, k, "#d9452b"),
        "salt": lambda s, x, y, k: shaker(s, x, y, k, "#f4f7fb"),
        "black_pepper": lambda s, x, y, k: shaker(s, x, y, k, "#6b5a4a"),
        "brown_sugar": lambda s, x, y, k: sack(s, x, y, k, "#c98b52", "S"),
        "flour": lambda s, x, y, k: sack(s, x, y, k, "#f6ecd9", "F"),
        "chips": lambda s, x, y, k: S.g([F.chip(s, x - k * 0.1, y + k * 0.05, k * 0.55, -15, seed=2),
                                         F.chip(s, x + k * 0.12, y - k * 0.02, k * 0.55, 20, seed=3)]),
    }
    return table[name](s, cx, cy, k)
