"""Decoration items: burger layers, pizza toppings, drink-cup toppings and stickers. Each item
function draws item n of its kind centred on (cx, cy) within a box about k wide; `baked` browns a
pizza topping. The burger layers also come as wide flat strips (layer_*) to stack on a bun."""
import math
import random

from .. import svg as S
from . import food as F
from . import ingredients as I
from . import paint as P

BAKED = "#8a4a1c"


def _sw(k):
    return max(2, k * 0.045)


def _tone(color, baked):
    return P.mix(color, BAKED, 0.4) if baked else color


def _scorch(s, cx, cy, k, baked, seed):
    """A few toasted specks on a baked topping."""
    if not baked:
        return ""
    rnd = random.Random(seed)
    return S.g([S.circle(cx + rnd.uniform(-k * 0.25, k * 0.25), cy + rnd.uniform(-k * 0.25, k * 0.25),
                         k * rnd.uniform(0.03, 0.05), fill="#5a2a0c", opacity=0.55) for _ in range(4)])


# ---- burger -----------------------------------------------------------------------------------

CHEESES = ["#ffb627", "#ffd23f", "#ffe98a"]
LETTUCES = [("#8ad852", "#5fae38"), ("#4fb548", "#2f8a35"), ("#8fd660", "#b23a6a")]
SAUCES = [("ketchup", "#e8261b"), ("mustard", "#ffc61f"), ("mayo", "#fff4d6"), ("barbecue", "#7a3418")]


def cheese(s, cx, cy, k, n=1):
    """A square slice, one corner melting down, with holes."""
    col = CHEESES[(n - 1) % 3]
    h = k * 0.36
    d = (f"M{cx - h},{cy - h} L{cx + h},{cy - h} L{cx + h},{cy + h * 0.55} Q{cx + h * 0.8},{cy + h * 1.2} "
         f"{cx + h * 0.55},{cy + h * 0.7} Q{cx + h * 0.3},{cy + h} {cx},{cy + h} L{cx - h},{cy + h}Z")
    out = [P.blob(s, lambda **kw: S.path(d, **kw), col, sw=_sw(k), bbox=(cx - h, cy - h, 2 * h, 2 * h),
                  transform=f"rotate(-8 {cx} {cy})")]
    holes = ((-0.45, -0.4, 0.12), (0.3, -0.2, 0.16), (-0.2, 0.35, 0.1), (0.45, 0.5, 0.08))
    for dx, dy, r in holes if n != 2 else holes[:2]:
        out.append(S.circle(cx + dx * h, cy + dy * h, r * k, fill=P.darken(col, 0.18),
                            transform=f"rotate(-8 {cx} {cy})"))
    return S.g(out)


def layer_cheese(s, w, h, n=1):
    """A wide slice seen from the side, drips hanging over the edge."""
    col = CHEESES[(n - 1) % 3]
    top, band = h * 0.22, h * 0.3
    d = [f"M6,{top}", f"L{w - 6},{top}", f"L{w - 6},{top + band}"]
    for i, x in enumerate((0.82, 0.55, 0.3)):
        xx, drop = w * x, h * (0.36 if i % 2 == 0 else 0.24)
        d.append(f"L{xx + w * 0.05},{top + band} Q{xx},{top + band + drop * 2.2} {xx - w * 0.05},{top + band}")
    d.append(f"L6,{top + band}Z")
    out = [P.blob(s, lambda **kw: S.path(" ".join(d), **kw), col, sw=3, bbox=(6, top, w - 12, band))]
    if n == 3:
        for x in (0.15, 0.42, 0.68, 0.9):
            out.append(S.ellipse(w * x, top + band * 0.5, w * 0.025, band * 0.22, fill=P.darken(col, 0.18)))
    return S.g(out)


def lettuce(s, cx, cy, k, n=1):
    """A ruffled leaf with a pale rib and veins."""
    col, edge = LETTUCES[(n - 1) % 3]
    r = k * 0.4
    d = P.wobbly_circle_path(cx, cy, r, bumps=9, depth=0.12, phase=0.3)
    out = [P.blob(s, lambda **kw: S.path(d, **kw), col, sw=_sw(k), outline=P.darken(edge, 0.4),
                  fill=s.rad([(0, P.lighten(col, 0.45)), (0.7, col), (1, edge)]),
                  bbox=(cx - r, cy - r, 2 * r, 2 * r))]
    rib = P.lighten(col, 0.6)
    out.append(S.path(f"M{cx - r * 0.7},{cy + r * 0.6} Q{cx},{cy} {cx + r * 0.6},{cy - r * 0.7}", fill="none",
                      stroke=rib, stroke_width=k * 0.05, stroke_linecap="round"))
    for t in (0.3, 0.55, 0.8):
        x, y = cx - r * 0.7 + r * 1.3 * t, cy + r * 0.6 - r * 1.3 * t
        out.append(S.path(f"M{x},{y} l{-r * 0.35},{-r * 0.15} M{x},{y} l{r * 0.15},{r * 0.35}", fill="none",
                          stroke=rib, stroke_width=k * 0.025, stroke_linecap="round"))
    return S.g(out)


def layer_lettuce(s, w, h, n=1):
    """A wavy frilled band, as lettuce sticks out of a burger."""
    col, edge = LETTUCES[(n - 1) % 3]
    top, bot = h * 0.2, h * 0.62
    pts_top = [(x, top + math.sin(x / w * math.pi * 7) * h * 0.08) for x in range(6, w - 5, 8)]
    pts_bot = [(x, bot + abs(math.sin(x / w * math.pi * 9)) * h * 0.28) for x in range(w - 6, 5, -8)]
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts_top + pts_bot) + "Z"
    out = [P.blob(s, lambda **kw: S.path(d, **kw), col, sw=3, outline=P.darken(edge, 0.4),
                  fill=s.lin([(0, P.lighten(col, 0.3)), (0.6, col), (1, edge)]), bbox=(6, top, w - 12, bot - top))]
    for x in range(20, w - 20, 34):
        out.append(S.line(x, top + h * 0.08, x + 10, bot + h * 0.1, stroke=P.lighten(col, 0.55), stroke_width=2.5,
                          stroke_linecap="round"))
    return S.g(out)


def _tomato_slice(s, cx, cy, rx, ry, sw):
    out = [S.ellipse(cx, cy, rx, ry, fill=P.round_fill(s, F.TOMATO, 0.25), stroke=P.darken(F.TOMATO, 0.5),
                     stroke_width=sw),
           S.ellipse(cx, cy, rx * 0.82, ry * 0.82, fill="#f8695c")]
    for i in range(5):
        a = math.radians(i * 72 - 90)
        x, y = cx + rx * 0.48 * math.cos(a), cy + ry * 0.48 * math.sin(a)
        out.append(S.ellipse(x, y, rx * 0.2, ry * 0.2, fill="#ffd0a8",
                             transform=f"rotate({i * 72} {x:.1f} {y:.1f})"))
        out.append(S.circle(x, y, max(1, rx * 0.06), fill="#fff6dc"))
    out.append(S.circle(cx, cy, rx * 0.14, fill="#ffb4a0"))
    return S.g(out)


def tomato(s, cx, cy, k, n=1):
    """A tomato slice: red skin ring, juicy flesh, pale seed chambers."""
    if n == 2:
        return S.g([_tomato_slice(s, cx - k * 0.15, cy + k * 0.1, k * 0.26, k * 0.26, _sw(k)),
                    _tomato_slice(s, cx + k * 0.16, cy - k * 0.12, k * 0.26, k * 0.26, _sw(k))])
    return _tomato_slice(s, cx, cy, k * 0.4, k * 0.4, _sw(k))


def layer_tomato(s, w, h, n=1):
    count = 3 if n == 1 else 4
    rx = (w - 20) / count / 2 + 6
    return S.g([_tomato_slice(s, 10 + rx - 6 + i * (rx * 2 - 12), h * 0.45, rx, h * 0.3, 3) for i in range(count)])


def _onion_ring(cx, cy, rx, ry, color, sw):
    edge = P.darken(color, 0.45)
    return S.g([S.ellipse(cx, cy, rx, ry, fill="none", stroke=edge, stroke_width=rx * 0.34),
                S.ellipse(cx, cy, rx, ry, fill="none", stroke=color, stroke_width=rx * 0.24),
                S.ellipse(cx, cy, rx * 0.62, ry * 0.62, fill="none", stroke=edge, stroke_width=rx * 0.2),
                S.ellipse(cx, cy, rx * 0.62, ry * 0.62, fill="none", stroke=P.lighten(color, 0.3),
                          stroke_width=rx * 0.12),
                S.path(f"M{cx - rx * 0.5},{cy - ry * 0.95} Q{cx},{cy - ry * 1.15} {cx + rx * 0.5},{cy - ry * 0.95}",
                       fill="none", stroke="#ffffff", stroke_width=max(1.5, sw * 0.6), opacity=0.8,
                       stroke_linecap="round")])


ONIONS = ["#f3ecff", "#b866c8"]


def onion(s, cx, cy, k, n=1):
    """Onion rings: pale translucent rings inside each other."""
    col = ONIONS[(n - 1) % 2]
    return S.g([_onion_ring(cx - k * 0.12, cy + k * 0.1, k * 0.26, k * 0.26, col, _sw(k)),
                _onion_ring(cx + k * 0.14, cy - k * 0.1, k * 0.24, k * 0.24, col, _sw(k))])


def layer_onion(s, w, h, n=1):
    col = ONIONS[(n - 1) % 2]
    return S.g([_onion_ring(40 + i * (w - 80) / 3, h * 0.45, w * 0.12, h * 0.28, col, 3) for i in range(4)])


PICKLE = "#7fb83a"


def _pickle_slice(s, cx, cy, rx, ry, sw, long_=False):
    if long_:
        rx, ry = rx * 1.5, ry * 0.7
    edge = P.darken(PICKLE, 0.5)
    # A crinkle-cut rim: the radius ripples around the ellipse.
    pts = []
    for i in range(84):
        a = 2 * math.pi * i / 84
        f = 1 - 0.05 * math.cos(14 * a) ** 2
        pts.append((cx + rx * f * math.cos(a), cy + ry * f * math.sin(a)))
    d = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in pts) + "Z"
    out = [S.path(d, fill="#4f8f24", stroke=edge, stroke_width=sw, stroke_linejoin="round"),
           S.ellipse(cx, cy, rx * 0.8, ry * 0.8, fill=s.rad([(0, "#e2f2a0"), (1, "#a9d25a")]))]
    for i in range(6):
        a = math.radians(i * 60)
        x, y = cx + rx * 0.42 * math.cos(a), cy + ry * 0.42 * math.sin(a)
        out.append(S.ellipse(x, y, max(1, rx * 0.09), max(1, ry * 0.14), fill="#f3f6d0", stroke="#8fb34a",
                             stroke_width=0.8))
    return S.g(out)


def pickle(s, cx, cy, k, n=1):
    """Pickle slices: a crinkled dark-green rim, pale flesh and a ring of seeds."""
    if n == 2:
        return S.g([_pickle_slice(s, cx, cy - k * 0.16, k * 0.26, k * 0.2, _sw(k), True),
                    _pickle_slice(s, cx, cy + k * 0.18, k * 0.26, k * 0.2, _sw(k), True)])
    return S.g([_pickle_slice(s, cx - k * 0.13, cy + k * 0.12, k * 0.25, k * 0.25, _sw(k)),
                _pickle_slice(s, cx + k * 0.15, cy - k * 0.12, k * 0.25, k * 0.25, _sw(k))])


def layer_pickle(s, w, h, n=1):
    count = 4 if n == 1 else 3
    step = (w - 40) / count
    return S.g([_pickle_slice(s, 20 + step * (i + 0.5), h * 0.45, step * 0.45, h * 0.3, 3, n == 2)
                for i in range(count)])


def sauce(s, cx, cy, k, n=1):
    """The sauce's squeeze bottle."""
    col = SAUCES[(n - 1) % 4][1]
    cap = {1: "#ffffff", 2: P.RED, 3: P.BLUE, 4: "#ffffff"}[(n - 1) % 4 + 1]
    out = [I.bottle(s, cx, cy + k * 0.08, k * 0.95, col, cap=cap, label="#ffffff")]
    # A drop on the label in the sauce's colour says what is inside.
    out.append(S.path(f"M{cx},{cy + k * 0.02} Q{cx + k * 0.08},{cy + k * 0.14} {cx},{cy + k * 0.18} "
                      f"Q{cx - k * 0.08},{cy + k * 0.14} {cx},{cy + k * 0.02}Z", fill=P.darken(col, 0.1),
                      stroke=P.darken(col, 0.5), stroke_width=1.5))
    return S.g(out)


def layer_sauce(s, w, h, n=1):
    """A zigzag drizzle across the burger."""
    col = SAUCES[(n - 1) % 4][1]
    pts = [(14 + i * (w - 28) / 12, h * (0.3 if i % 2 == 0 else 0.62)) for i in range(13)]
    d = "M" + f"{pts[0][0]:.1f},{pts[0][1]:.1f} " + " ".join(f"L{x:.1f},{y:.1f}" for x, y in pts[1:])
    return S.g([S.path(d, fill="none", stroke=P.darken(col, 0.45), stroke_width=h * 0.22, stroke_linecap="round",
                       stroke_linejoin="round"),
                S.path(d, fill="none", stroke=col, stroke_width=h * 0.15, stroke_linecap="round",
                       stroke_linejoin="round"),
                S.path(d, fill="none", stroke="#ffffff", stroke_width=h * 0.04, opacity=0.5,
                       stroke_linecap="round", transform=f"translate(-2 {-h * 0.03:.1f})")])


# ---- pizza toppings -------------------------------------------------------------------------


def meat(s, cx, cy, k, n=1, baked=False):
    """1 pepperoni, 2 ham, 3 sausage slice, 4 bacon."""
    if n == 1:
        # Salami: a flat red slice speckled with pale fat, a darker skin round the edge.
        col = _tone("#d23a30", baked)
        rnd = random.Random(1)
        out = [S.circle(cx, cy, k * 0.42, fill=P.darken(col, 0.35), stroke=P.darken(col, 0.6), stroke_width=_sw(k)),
               S.circle(cx, cy, k * 0.36, fill=s.rad([(0, P.lighten(col, 0.15)), (1, col)], cx=0.4, cy=0.35))]
        for _ in range(11):
            a, r = rnd.uniform(0, 2 * math.pi), k * 0.3 * math.sqrt(rnd.random())
            out.append(S.ellipse(cx + r * math.cos(a), cy + r * math.sin(a), k * 0.045, k * 0.035,
                                 fill=_tone("#ffd9cf", baked)))
        out.append(S.ellipse(cx - k * 0.14, cy - k * 0.2, k * 0.12, k * 0.05, fill="#ffffff", opacity=0.35))
        out.append(_scorch(s, cx, cy, k, baked, 1))
        return S.g(out)
    if n == 2:
        col = _tone("#f7a1a8", baked)
        d = P.rounded_poly_path([(cx - k * 0.38, cy - k * 0.3), (cx + k * 0.36, cy - k * 0.38),
                                 (cx + k * 0.4, cy + k * 0.32), (cx - k * 0.34, cy + k * 0.38)], k * 0.1)
        return S.g([P.blob(s, lambda **kw: S.path(d, **kw), col, sw=_sw(k), bbox=(cx - k * .4, cy - k * .4, k * .8, k * .8)),
                    S.path(f"M{cx - k * 0.22},{cy - k * 0.05} Q{cx},{cy - k * 0.2} {cx + k * 0.22},{cy + k * 0.02}",
                           fill="none", stroke=P.lighten(col, 0.55), stroke_width=k * 0.07, stroke_linecap="round"),
                    _scorch(s, cx, cy, k, baked, 2)])
    if n == 3:
        col = _tone("#b8673a", baked)
        rnd = random.Random(3)
        out = [S.circle(cx, cy, k * 0.4, fill=P.round_fill(s, col, 0.3), stroke=P.darken(col, 0.55),
                        stroke_width=_sw(k))]
        for _ in range(9):
            a, r = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, k * 0.28)
            out.append(S.circle(cx + r * math.cos(a), cy + r * math.sin(a), k * 0.045, fill="#f6dcc0"))
        out.append(_scorch(s, cx, cy, k, baked, 3))
        return S.g(out)
    col = _tone("#d9534f", baked)
    fat = _tone("#ffe3d6", baked)
    wave = (f"M{cx - k * 0.45},{cy - k * 0.1} Q{cx - k * 0.22},{cy - k * 0.3} {cx},{cy - k * 0.1} "
            f"T{cx + k * 0.45},{cy - k * 0.1} L{cx + k * 0.45},{cy + k * 0.16} Q{cx + k * 0.22},{cy - k * 0.04} "
            f"{cx},{cy + k * 0.16} T{cx - k * 0.45},{cy + k * 0.16}Z")
    return S.g([P.blob(s, lambda **kw: S.path(wave, **kw), col, sw=_sw(k), bbox=None),
                S.path(f"M{cx - k * 0.42},{cy + k * 0.03} Q{cx - k * 0.22},{cy - k * 0.17} {cx},{cy + k * 0.03} "
                       f"T{cx + k * 0.42},{cy + k * 0.03}", fill="none", stroke=fat, stroke_width=k * 0.07),
                _scorch(s, cx, cy, k, baked, 4)])


def vegetable(s, cx, cy, k, n=1, baked=False):
    """1 green pepper ring, 2 mushroom slice, 3 black olive, 4 red onion ring, 5 tomato slice."""
    if n == 1:
        col = _tone("#3fae4a", baked)
        d = P.wobbly_circle_path(cx, cy, k * 0.4, bumps=3, depth=0.1)
        inner = P.wobbly_circle_path(cx, cy, k * 0.3, bumps=3, depth=0.1)
        out = [S.path(d + " " + inner, fill_rule="evenodd", fill=P.round_fill(s, col, 0.35),
                      stroke=P.darken(col, 0.5), stroke_width=_sw(k))]
        for a in (40, 160, 280):
            x, y = cx + k * 0.12 * math.cos(math.radians(a)), cy + k * 0.12 * math.sin(math.radians(a))
            out.append(S.ellipse(x, y, k * 0.04, k * 0.025, fill="#fff4c8", stroke="#c9b26a", stroke_width=0.8))
        out.append(_scorch(s, cx, cy, k, baked, 5))
        return S.g(out)
    if n == 2:
        col = _tone("#efdcc0", baked)
        cap = (f"M{cx - k * 0.42},{cy + k * 0.02} Q{cx - k * 0.42},{cy - k * 0.4} {cx},{cy - k * 0.4} "
               f"Q{cx + k * 0.42},{cy - k * 0.4} {cx + k * 0.42},{cy + k * 0.02} Q{cx},{cy - k * 0.06} "
               f"{cx - k * 0.42},{cy + k * 0.02}Z")
        stem = (f"M{cx - k * 0.14},{cy - k * 0.04} L{cx - k * 0.17},{cy + k * 0.38} Q{cx},{cy + k * 0.44} "
                f"{cx + k * 0.17},{cy + k * 0.38} L{cx + k * 0.14},{cy - k * 0.04}Z")
        ol = P.darken("#9c7850", 0.3)
        return S.g([S.path(stem, fill=P.body_fill(s, col), stroke=ol, stroke_width=_sw(k)),
                    S.path(cap, fill=P.body_fill(s, _tone("#c99a6b", baked)), stroke=ol, stroke_width=_sw(k)),
                    S.path(f"M{cx - k * 0.34},{cy - k * 0.02} Q{cx},{cy - k * 0.12} {cx + k * 0.34},{cy - k * 0.02}",
                           fill="none", stroke=col, stroke_width=k * 0.05),
                    _scorch(s, cx, cy, k, baked, 6)])
    if n == 3:
        col = "#2d2a33" if not baked else "#201c24"
        return S.g([S.circle(cx, cy, k * 0.34, fill=P.round_fill(s, col, 0.5), stroke="#111016",
                             stroke_width=_sw(k)),
                    S.circle(cx, cy, k * 0.13, fill="#6b5f73"),
                    S.ellipse(cx - k * 0.12, cy - k * 0.17, k * 0.08, k * 0.04, fill="#ffffff", opacity=0.6)])
    if n == 4:
        return S.g([_onion_ring(cx, cy, k * 0.34, k * 0.34, _tone(ONIONS[1], baked), _sw(k)),
                    _scorch(s, cx, cy, k, baked, 7)])
    return S.g([_tomato_slice(s, cx, cy, k * 0.4, k * 0.4, _sw(k)), _scorch(s, cx, cy, k, baked, 8)])


def fruit(s, cx, cy, k, n=1, baked=False):
    """1 pineapple chunk, 2 strawberry, 3 cherries, 4 orange slice."""
    if n == 1:
        # A pineapple ring: golden flesh with fibres, a darker rind, the core cut out.
        col = _tone("#ffd23f", baked)
        rind = _tone("#e0a020", baked)
        out = [S.circle(cx, cy, k * 0.42, fill=rind, stroke=P.darken(rind, 0.5), stroke_width=_sw(k)),
               S.circle(cx, cy, k * 0.36, fill=s.rad([(0, P.lighten(col, 0.4)), (1, col)]))]
        for i in range(16):
            x0, y0 = P.arc_point(cx, cy, k * 0.16, i * 22.5)
            x1, y1 = P.arc_point(cx, cy, k * 0.33, i * 22.5)
            out.append(S.line(x0, y0, x1, y1, stroke=P.darken(col, 0.15), stroke_width=k * 0.02))
        out.append(S.circle(cx, cy, k * 0.12, fill="#fff3b0", stroke=P.darken(col, 0.35), stroke_width=_sw(k) * 0.7))
        out.append(_scorch(s, cx, cy, k, baked, 9))
        return S.g(out)
    if n == 2:
        col = _tone("#ee3b4a", baked)
        d = (f"M{cx},{cy + k * 0.42} Q{cx - k * 0.44},{cy + k * 0.05} {cx - k * 0.36},{cy - k * 0.2} "
             f"Q{cx - k * 0.2},{cy - k * 0.36} {cx},{cy - k * 0.28} Q{cx + k * 0.2},{cy - k * 0.36} "
             f"{cx + k * 0.36},{cy - k * 0.2} Q{cx + k * 0.44},{cy + k * 0.05} {cx},{cy + k * 0.42}Z")
        out = [P.blob(s, lambda **kw: S.path(d, **kw), col, sw=_sw(k), bbox=(cx - k * .4, cy - k * .3, k * .8, k * .7))]
        rnd = random.Random(12)
        for _ in range(9):
            x, y = cx + rnd.uniform(-k * 0.24, k * 0.24), cy + rnd.uniform(-k * 0.12, k * 0.22)
            out.append(S.ellipse(x, y, k * 0.025, k * 0.035, fill="#ffe98a"))
        leaf = "#3fae4a"
        for a in (-50, -15, 20, 55):
            out.append(S.ellipse(cx + k * 0.1 * math.sin(math.radians(a)), cy - k * 0.32, k * 0.06, k * 0.14,
                                 fill=leaf, stroke=P.darken(leaf, 0.5), stroke_width=1.5,
                                 transform=f"rotate({a} {cx} {cy - k * 0.3})"))
        return S.g(out)
    if n == 3:
        col = _tone("#d81b3c", baked)
        return S.g([S.path(f"M{cx - k * 0.18},{cy + k * 0.08} Q{cx - k * 0.1},{cy - k * 0.3} {cx + k * 0.12},{cy - k * 0.4} "
                           f"M{cx + k * 0.2},{cy + k * 0.12} Q{cx + k * 0.18},{cy - k * 0.2} {cx + k * 0.12},{cy - k * 0.4}",
                           fill="none", stroke="#6b8e23", stroke_width=k * 0.05, stroke_linecap="round"),
                    S.ellipse(cx + k * 0.18, cy - k * 0.4, k * 0.12, k * 0.05, fill=P.LEAF,
                              transform=f"rotate(-20 {cx + k * 0.18} {cy - k * 0.4})"),
                    S.circle(cx - k * 0.18, cy + k * 0.18, k * 0.2, fill=P.round_fill(s, col, 0.4),
                             stroke=P.darken(col, 0.5), stroke_width=_sw(k)),
                    S.circle(cx + k * 0.2, cy + k * 0.2, k * 0.2, fill=P.round_fill(s, col, 0.4),
                             stroke=P.darken(col, 0.5), stroke_width=_sw(k)),
                    S.circle(cx - k * 0.24, cy + k * 0.1, k * 0.05, fill="#ffffff", opacity=0.7),
                    S.circle(cx + k * 0.14, cy + k * 0.12, k * 0.05, fill="#ffffff", opacity=0.7)])
    col = _tone("#ff9a2e", baked)
    out = [S.circle(cx, cy, k * 0.4, fill=P.round_fill(s, col, 0.2), stroke=P.darken(col, 0.5), stroke_width=_sw(k)),
           S.circle(cx, cy, k * 0.33, fill="#fff1cc")]
    for i in range(8):
        a0, a1 = i * 45 + 4, i * 45 + 41
        out.append(S.path(P.ring_sector_path(cx, cy, k * 0.04, k * 0.3, a0, a1), fill=_tone("#ffb347", baked)))
    out.append(_scorch(s, cx, cy, k, baked, 10))
    return S.g(out)


# ---- drink-cup toppings and stickers ----------------------------------------------------------

SPRINKLE_SETS = [["#ff5a5a", "#ffd23f", "#5cc85a", "#3aa0f0", "#ff6fa5", "#9b6bdf"],
                 ["#6b3a1e", "#8a4f2a", "#4a2612"],
                 ["#ff6fa5", "#ffffff", "#ffb3d1"],
                 ["#ff5a5a", "#ffd23f", "#3aa0f0", "#5cc85a", "#ffffff"]]


def sprinkles(s, cx, cy, k, n=1):
    """A little heap of sprinkles: rods, or round dots for set 4."""
    cols = SPRINKLE_SETS[(n - 1) % 4]
    rnd = random.Random(20 + n)
    out = []
    for i in range(26):
        a, r = rnd.uniform(0, 2 * math.pi), k * 0.36 * math.sqrt(rnd.random())
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        col = cols[i % len(cols)]
        ol = P.darken(col, 0.45)
        if n == 4:
            out.append(S.circle(x, y, k * 0.045, fill=col, stroke=ol, stroke_width=1.2))
        else:
            out.append(S.rect(x - k * 0.07, y - k * 0.025, k * 0.14, k * 0.05, rx=k * 0.025, fill=col, stroke=ol,
                              stroke_width=1.2, transform=f"rotate({rnd.uniform(0, 180):.0f} {x:.1f} {y:.1f})"))
    return S.g(out)


def candy(s, cx, cy, k, n=1):
    """1 wrapped sweet, 2 lollipop, 3 gummy bear, 4 heart candy."""
    sw = _sw(k)
    if n == 1:
        col = P.PINK
        ol = P.darken(col, 0.5)
        return S.g([S.polygon([(cx - k * 0.22, cy), (cx - k * 0.46, cy - k * 0.2), (cx - k * 0.46, cy + k * 0.2)],
                              fill=P.lighten(col, 0.3), stroke=ol, stroke_width=sw, stroke_linejoin="round"),
                    S.polygon([(cx + k * 0.22, cy), (cx + k * 0.46, cy - k * 0.2), (cx + k * 0.46, cy + k * 0.2)],
                              fill=P.lighten(col, 0.3), stroke=ol, stroke_width=sw, stroke_linejoin="round"),
                    P.blob(s, lambda **kw: S.ellipse(cx, cy, k * 0.26, k * 0.2, **kw), col, sw=sw,
                           bbox=(cx - k * .26, cy - k * .2, k * .52, k * .4)),
                    S.path(f"M{cx - k * 0.1},{cy - k * 0.18} Q{cx + k * 0.05},{cy} {cx - k * 0.08},{cy + k * 0.18}",
                           fill="none", stroke="#ffffff", stroke_width=k * 0.05, opacity=0.8)])
    if n == 2:
        r = k * 0.28
        out = [S.rect(cx - k * 0.03, cy + k * 0.1, k * 0.06, k * 0.36, rx=k * 0.03, fill="#ffffff", stroke="#b8c0cc",
                      stroke_width=1.5),
               S.circle(cx, cy - k * 0.08, r, fill="#ffffff", stroke=P.darken(P.RED, 0.4), stroke_width=sw)]
        d = [f"M{cx},{cy - k * 0.08}"]
        for i in range(1, 40):
            a = i * 0.5
            rr = r * i / 40
            d.append(f"L{cx + rr * math.cos(a):.1f},{cy - k * 0.08 + rr * math.sin(a):.1f}")
        out.append(S.path(" ".join(d), fill="none", stroke=P.RED, stroke_width=k * 0.06, stroke_linecap="round"))
        return S.g(out)
    if n == 3:
        col = "#ff8a3d"
        ol = P.darken(col, 0.5)
        parts = [S.circle(cx - k * 0.13, cy - k * 0.32, k * 0.08), S.circle(cx + k * 0.13, cy - k * 0.32, k * 0.08),
                 S.circle(cx, cy - k * 0.18, k * 0.17), S.ellipse(cx, cy + k * 0.14, k * 0.22, k * 0.24),
                 S.circle(cx - k * 0.22, cy + k * 0.02, k * 0.07), S.circle(cx + k * 0.22, cy + k * 0.02, k * 0.07),
                 S.circle(cx - k * 0.14, cy + k * 0.36, k * 0.08), S.circle(cx + k * 0.14, cy + k * 0.36, k * 0.08)]
        body = S.g([S.g(parts, fill="none", stroke=ol, stroke_width=sw * 2),
                    S.g(parts, fill=s.rad([(0, P.lighten(col, 0.5)), (1, col)], cx=0.4, cy=0.3)),
                    S.circle(cx - k * 0.06, cy - k * 0.2, k * 0.025, fill=ol),
                    S.circle(cx + k * 0.06, cy - k * 0.2, k * 0.025, fill=ol),
                    S.ellipse(cx, cy - k * 0.12, k * 0.05, k * 0.03, fill=ol)], opacity=0.95)
        return body
    return S.g([P.blob(s, lambda **kw: S.path(_heart(cx, cy, k * 0.8), **kw), "#e8264f", sw=sw,
                       bbox=(cx - k * .4, cy - k * .35, k * .8, k * .7)),
                S.circle(cx - k * 0.14, cy - k * 0.12, k * 0.05, fill="#ffffff", opacity=0.8)])


def _heart(cx, cy, k):
    return (f"M{cx},{cy + k * 0.42} C{cx - k * 0.6},{cy + k * 0.02} {cx - k * 0.45},{cy - k * 0.48} {cx},{cy - k * 0.2} "
            f"C{cx + k * 0.45},{cy - k * 0.48} {cx + k * 0.6},{cy + k * 0.02} {cx},{cy + k * 0.42}Z")


STICKERS = ["star", "heart", "smile", "rainbow", "flower", "crown"]


def sticker(s, cx, cy, k, n=1):
    """A die-cut sticker with a white border: star, heart, smiley, rainbow, flower, crown."""
    kind = STICKERS[(n - 1) % len(STICKERS)]
    sw = _sw(k)
    if kind == "star":
        d = P.star_path(cx, cy + k * 0.03, k * 0.46, k * 0.22, round_=k * 0.05)
        body = [S.path(d, fill="#ffffff", stroke="#ffffff", stroke_width=k * 0.12, stroke_linejoin="round"),
                P.blob(s, lambda **kw: S.path(d, **kw), P.YELLOW, sw=sw, bbox=(cx - k * .4, cy - k * .4, k * .8, k * .8))]
    elif kind == "heart":
        d = _heart(cx, cy, k * 0.95)
        body = [S.path(d, fill="#ffffff", stroke="#ffffff", stroke_width=k * 0.12, stroke_linejoin="round"),
                P.blob(s, lambda **kw: S.path(d, **kw), P.PINK, sw=sw, bbox=(cx - k * .4, cy - k * .35, k * .8, k * .7))]
    elif kind == "smile":
        r = k * 0.38
        ol = P.darken(P.YELLOW, 0.55)
        body = [S.circle(cx, cy, r + k * 0.06, fill="#ffffff"),
                P.blob(s, lambda **kw: S.circle(cx, cy, r, **kw), P.YELLOW, sw=sw, bbox=(cx - r, cy - r, 2 * r, 2 * r)),
                S.ellipse(cx - r * 0.35, cy - r * 0.2, r * 0.1, r * 0.16, fill=ol),
                S.ellipse(cx + r * 0.35, cy - r * 0.2, r * 0.1, r * 0.16, fill=ol),
                S.path(f"M{cx - r * 0.5},{cy + r * 0.15} Q{cx},{cy + r * 0.75} {cx + r * 0.5},{cy + r * 0.15}",
                       fill="none", stroke=ol, stroke_width=k * 0.05, stroke_linecap="round")]
    elif kind == "rainbow":
        body = [S.path(f"M{cx - k * 0.48},{cy + k * 0.2} A{k * 0.48},{k * 0.48} 0 0 1 {cx + k * 0.48},{cy + k * 0.2} Z",
                       fill="#ffffff", stroke="#ffffff", stroke_width=k * 0.1, stroke_linejoin="round")]
        for i, col in enumerate(["#f0483e", "#ff9a2e", "#ffd23f", "#5cc85a", "#3aa0f0"]):
            r = k * (0.42 - i * 0.065)
            body.append(S.path(f"M{cx - r},{cy + k * 0.2} A{r},{r} 0 0 1 {cx + r},{cy + k * 0.2}", fill="none",
                               stroke=col, stroke_width=k * 0.066))
        for x in (-0.32, 0.32):
            body.append(S.circle(cx + x * k, cy + k * 0.24, k * 0.11, fill="#ffffff", stroke="#d6e6f5",
                                 stroke_width=1.5))
    elif kind == "flower":
        body = [S.circle(cx, cy, k * 0.46, fill="#ffffff")]
        for i in range(6):
            a = math.radians(i * 60)
            x, y = cx + k * 0.22 * math.cos(a), cy + k * 0.22 * math.sin(a)
            body.append(P.blob(s, lambda x=x, y=y, **kw: S.circle(x, y, k * 0.16, **kw), P.PURPLE, sw=sw * 0.8))
        body.append(P.blob(s, lambda **kw: S.circle(cx, cy, k * 0.14, **kw), P.YELLOW, sw=sw * 0.8))
    else:
        d = P.rounded_poly_path([(cx - k * 0.4, cy + k * 0.28), (cx - k * 0.44, cy - k * 0.26), (cx - k * 0.2, cy - k * 0.02),
                                 (cx, cy - k * 0.36), (cx + k * 0.2, cy - k * 0.02), (cx + k * 0.44, cy - k * 0.26),
                                 (cx + k * 0.4, cy + k * 0.28)], k * 0.04)
        body = [S.path(d, fill="#ffffff", stroke="#ffffff", stroke_width=k * 0.12, stroke_linejoin="round"),
                P.blob(s, lambda **kw: S.path(d, **kw), "#ffc12e", sw=sw, bbox=(cx - k * .4, cy - k * .3, k * .8, k * .6))]
        for x, col in ((-0.22, P.RED), (0, P.BLUE), (0.22, P.GREEN)):
            body.append(S.circle(cx + x * k, cy + k * 0.14, k * 0.06, fill=col, stroke="#ffffff", stroke_width=1.5))
    return S.g(body, filter=s.shadow(0, 2, 2, 0.3))


DRAW = {"cheese": cheese, "lettuce": lettuce, "tomato": tomato, "onion": onion, "pickle": pickle, "sauce": sauce,
        "meat": meat, "vegetable": vegetable, "fruit": fruit, "sprinkles": sprinkles, "candy": candy,
        "sticker": sticker}
LAYERS = {"cheese": layer_cheese, "lettuce": layer_lettuce, "tomato": layer_tomato, "onion": layer_onion,
          "pickle": layer_pickle, "sauce": layer_sauce}


def draw(s, kind, cx, cy, k, n=1, baked=False):
    fn = DRAW[kind]
    if kind in ("meat", "vegetable", "fruit"):
        return fn(s, cx, cy, k, n, baked)
    return fn(s, cx, cy, k, n)
