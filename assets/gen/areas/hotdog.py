"""The hot dog's making steps and eat scene (content/make/hotdog/1/ to 5/, content/make/hotdog/bg/),
the steps' particle lists and voice lines (the stove, the cut line hint and the shared bursts are drawn by the
burger, pizza and particles areas).

Sizes the scenes rely on (design units = picture pixels, y up from the bottom-left corner):
- 1/pan.png and 1/shovel.png take their frames from gen/geometry.py (physics polygons "pan" and
  "sholve"); the spatula's blade centre is its action point (77, 80).
- 1/oil.png is 160 x 220 so the filled spoon's snap point (+60, +20) lies inside it.
- 3/pan.png is 460 x 580: the grill places (220, 280 + 100 j) lie on it; 3/plate.png at scale 0.7
  holds y 740 to 840 around its centre 780.
- 4/bowl.png is 420 x 390 (at least 380 wide, 380 to 400 tall): the whisk's snap point and both of
  its limit rectangles fit into each other, so the whisk can always finish.
- 4/spoon.png (the whisk) has its head at (58, 40); 5/knife2.png its edge at (20, 164); the sauce
  bottles their nozzle at (64, 299) of 128 x 320.
- 5/bun3_down.png, bun3_on.png, bun3_sausage.png, bun3_onions.png and bun3_mask.png share one
  440 x 220 frame, centred on the same point; the mask covers where sauce may land."""
import math
import random

from .. import particle as E
from .. import svg as S
from ..art import kitchen as K
from ..art import paint as P
from ..geometry import HOTDOG_PAN, HOTDOG_SHOVEL
from ..svg import Svg
from . import sounds as snd

STEEL = "#b9c4d2"
PAN_DARK = "#4a4f5c"
OIL = "#ffcf4a"
SAUSAGE_RAW = "#f09a8a"
SAUSAGE_GRILLED = "#b5482c"
BUN = P.BUN
KETCHUP = "#e8261b"
MUSTARD = "#ffd21f"
CHILLI = "#d7301f"
PAPRIKA = "#c8562a"
SUGAR = "#a8642e"
GARLIC = "#f4efe4"
# raw, then browner per cooking stage (onion/1_* to onion/5_*)
ONION_STAGES = ["#f3ecf7", "#f6efc8", "#f2d98a", "#e3ad55", "#b7702e"]


# ---- kitchen ---------------------------------------------------------------------------------

def kitchen_bg(wall_a, wall_b, counter_top, counter_front, shelves=True):
    """The hot dog's kitchen: the same wall, back shelf and worktop in every step, in its own tint.
    The back shelf's board lies at design y about 730 (picture y 310 from the top), where the props
    that slide in at y 770 to 820 stand; the worktop's edge lies under the stove."""
    s = Svg(720, 1140)
    s.add(K.tiles(s, 0, 0, 720, 640, a=wall_a, b=wall_b, line=P.darken(wall_b, 0.08)))
    if not shelves:
        s.add(K.counter(s, 0, 640, 720, 500, top=counter_top, front=counter_front))
        return s
    s.add(S.rect(0, 310, 720, 22, fill=P.body_fill(s, P.WOOD), stroke=P.darken(P.WOOD, 0.4), stroke_width=3))
    s.add(S.rect(0, 332, 720, 10, fill="#000000", opacity=0.08))
    for x in (60, 660):
        s.add(S.path(f"M{x - 18},332 L{x + 18},332 L{x},370Z", fill=P.darken(P.WOOD, 0.25)))
    s.add(K.counter(s, 0, 640, 720, 500, top=counter_top, front=counter_front))
    return s


def table_bg():
    """The bun step: the same kitchen wall, a table with a checked cloth under the placemat."""
    s = kitchen_bg("#fff6ea", "#ffe6cf", P.WOOD, "#ffd89a", shelves=False)
    s.add(K.checker(s, 0, 150, 720, 990, "#ffffff", "#ffd0d6", size=60))
    s.add(S.rect(0, 140, 720, 14, fill=P.darken("#ffd0d6", 0.25)))
    return s


def eat_bg():
    """The eat scene: the kitchen wall with a window and bunting over a table in a yellow checked
    cloth; the table's edge lies at design y about 640, above the board at (320, 410)."""
    s = Svg(720, 1140)
    top = 410
    s.add(K.tiles(s, 0, 0, 720, top, a="#eef7ff", b="#dcecfb", line=P.darken("#dcecfb", 0.08)))
    s.add(K.window(s, 240, 90, 240, 200))
    s.add(K.bunting(s, 0, 30, 720, 40, [P.RED, P.YELLOW, P.GREEN, P.BLUE, P.PINK]))
    s.add(K.checker(s, 0, top, 720, 1140 - top, "#ffffff", "#ffe08a", size=56))
    s.add(S.rect(0, top - 6, 720, 14, fill=P.darken("#ffe08a", 0.3), opacity=0.7))
    return s


def placemat():
    s = Svg(600, 560)
    s.add(S.rect(10, 10, 580, 540, rx=60, fill=P.body_fill(s, "#bfe8ff", 0.15), stroke="#8cc8ec", stroke_width=6))
    s.add(S.rect(36, 36, 528, 488, rx=44, fill="none", stroke="#ffffff", stroke_width=5, stroke_dasharray="18 12"))
    return s


# ---- shared props ----------------------------------------------------------------------------

def oil_bottle():
    s = Svg(160, 220)
    ol = P.darken(OIL, 0.55)
    s.add(P.blob(s, lambda **kw: S.rect(62, 8, 36, 50, rx=8, **kw), "#fff0a0", sw=4))
    s.add(S.rect(56, 4, 48, 18, rx=6, fill=P.GREEN, stroke=P.darken(P.GREEN, 0.5), stroke_width=4))
    body = lambda **kw: S.path("M50,56 H110 Q150,90 146,150 V196 Q146,214 126,214 H34 Q14,214 14,196 V150 "
                               "Q10,90 50,56Z", **kw)
    s.add(P.blob(s, body, OIL, sw=5, outline=ol, bbox=(14, 56, 132, 158)))
    s.add(S.rect(34, 130, 92, 52, rx=10, fill="#ffffff", opacity=0.9))
    s.add(S.path("M80,140 Q96,158 80,172 Q64,158 80,140Z", fill=P.GREEN, stroke=P.darken(P.GREEN, 0.5),
                 stroke_width=3))
    return s


def spoon(w, h, held=False, tilt=0, metal=STEEL):
    """A kitchen spoon lying flat: the bowl at the left, the handle to the right; a held spoon tips a little."""
    s = Svg(w, h)
    cy, bx, br = h / 2, h * 0.55, h * 0.42
    g = [P.blob(s, lambda **kw: S.rect(bx + br * 0.6, cy - h * 0.09, w - bx - br * 0.6 - 6, h * 0.18, rx=h * 0.09,
                                       **kw), P.WOOD, sw=3),
         P.blob(s, lambda **kw: S.ellipse(bx, cy, br * 1.15, br, **kw), metal, sw=4,
                bbox=(bx - br * 1.15, cy - br, br * 2.3, br * 2)),
         S.ellipse(bx, cy + br * 0.1, br * 0.8, br * 0.62, fill=P.darken(metal, 0.12))]
    s.add(S.g(g, transform=f"rotate({-12 if held else tilt} {w / 2} {cy})"))
    return s


def spoon_load(w, h, color, held=False, amount=0.7, grains=False, seed=1):
    """What the spoon of the same frame carries, in its bowl."""
    s = Svg(w, h)
    cy, bx, br = h / 2, h * 0.55, h * 0.42
    g = [S.ellipse(bx, cy + br * 0.05, br * 0.8 * amount + br * 0.1, br * 0.55 * amount + br * 0.05,
                   fill=s.rad([(0, P.lighten(color, 0.35)), (1, color)], cx=0.4, cy=0.35),
                   stroke=P.darken(color, 0.3), stroke_width=2, opacity=0.95)]
    if grains:
        rnd = random.Random(seed)
        for _ in range(14):
            g.append(S.circle(bx + rnd.uniform(-br * 0.6, br * 0.6), cy + rnd.uniform(-br * 0.35, br * 0.35),
                              rnd.uniform(1.5, 3), fill=P.darken(color, 0.3)))
    s.add(S.g(g, transform=f"rotate({-12 if held else 0} {w / 2} {cy})"))
    return s


def stream(w, h, color, frame):
    """Oil running down from the spoon's bowl (the spoon's frame, centred on it, reaching below)."""
    s = Svg(w, h)
    x = h * 0.12 + 30
    top = h / 2
    length = h * (0.3 if frame == 3 else 0.48)
    s.add(S.path(f"M{x - 7},{top} Q{x - 10},{top + length * 0.6} {x - 3},{top + length} H{x + 3} "
                 f"Q{x + 10},{top + length * 0.6} {x + 7},{top}Z", fill=color, stroke=P.darken(color, 0.3),
                 stroke_width=2, opacity=0.9))
    for i in range(2 if frame == 3 else 4):
        s.add(S.circle(x + (i % 2) * 6 - 3, top + length + 10 + i * 14, 4, fill=color))
    return s


def drop(color, size=22, kind=0):
    s = Svg(size, size)
    c = size / 2
    if kind == 0:
        s.add(S.path(f"M{c},{2} Q{size - 3},{c + 2} {c},{size - 2} Q3,{c + 2} {c},2Z", fill=P.round_fill(s, color),
                     stroke=P.darken(color, 0.4), stroke_width=1.5))
    elif kind == 1:
        s.add(S.circle(c, c, c - 3, fill=P.round_fill(s, color), stroke=P.darken(color, 0.4), stroke_width=1.5))
    else:
        s.add(S.rect(3, 5, size - 6, size - 10, rx=3, fill=P.round_fill(s, color), stroke=P.darken(color, 0.4),
                     stroke_width=1.5, transform=f"rotate({20 * kind} {c} {c})"))
    s.add(S.circle(c - size * 0.15, c - size * 0.12, size * 0.1, fill="#ffffff", opacity=0.7))
    return s


def plate(w, h, rim="#cfe6f5", held=False):
    s = Svg(w, h)
    cx, cy = w / 2, h / 2
    s.add(S.ellipse(cx, cy + 4, w / 2 - 6, h / 2 - 8, fill="#000000", opacity=0.12))
    s.add(S.ellipse(cx, cy, w / 2 - 6, h / 2 - 10, fill=P.body_fill(s, "#ffffff", 0.1), stroke=P.darken(rim, 0.35),
                    stroke_width=5))
    s.add(S.ellipse(cx, cy, w / 2 - 30, h / 2 - 28, fill="none", stroke=rim, stroke_width=6))
    if held:
        s.add(S.ellipse(cx, cy, w / 2 - 6, h / 2 - 10, fill="none", stroke=P.YELLOW, stroke_width=5, opacity=0.7))
    return s


def dish(w, h, color, grains=True, held=False, seed=3):
    """A small round dish seen from the front, full of an ingredient."""
    s = Svg(w, h)
    cx = w / 2
    top = h * 0.38
    s.add(S.ellipse(cx, top, w / 2 - 8, h * 0.2, fill=s.rad([(0, P.lighten(color, 0.3)), (1, color)]),
                    stroke=P.darken(color, 0.4), stroke_width=3))
    if grains:
        rnd = random.Random(seed)
        for _ in range(22):
            s.add(S.circle(cx + rnd.uniform(-w * 0.35, w * 0.35), top + rnd.uniform(-h * 0.12, h * 0.12),
                           rnd.uniform(1.5, 3.5), fill=P.darken(color, 0.3)))
    body = f"M6,{top} H{w - 6} Q{w - 10},{h - 6} {cx},{h - 6} Q10,{h - 6} 6,{top}Z"
    s.add(P.blob(s, lambda **kw: S.path(body, **kw), "#7cc6f2", sw=4, bbox=(6, top, w - 12, h - top - 6)))
    if held:
        s.add(S.path(body, fill="none", stroke=P.YELLOW, stroke_width=5, opacity=0.7))
    return s


def heap(w, h, color, seed=1, lumps=9, shine=True):
    """A soft heap of chopped food (onions, garlic, mustard)."""
    s = Svg(w, h)
    rnd = random.Random(seed)
    for i in range(lumps):
        t = i / max(1, lumps - 1)
        x = w * (0.18 + 0.64 * t) + rnd.uniform(-6, 6)
        y = h * (0.62 - 0.28 * math.sin(math.pi * t)) + rnd.uniform(-4, 4)
        rx, ry = w * 0.14, h * 0.26
        c = P.mix(color, "#ffffff", rnd.uniform(0, 0.2))
        s.add(P.blob(s, lambda x=x, y=y, rx=rx, ry=ry, **kw: S.ellipse(x, y, rx, ry, **kw), c, sw=2.5,
                     bbox=(x - rx, y - ry, 2 * rx, 2 * ry) if shine else None))
    return s


# ---- 1: sauté the onions ---------------------------------------------------------------------

def fry_pan():
    p = HOTDOG_PAN
    w, h = p["size"]
    s = Svg(w, h)
    bx, by = p["bowl"][0], s.flip(p["bowl"][1])
    s.add(P.blob(s, lambda **kw: S.rect(6, by - 20, bx - p["outer"] + 10, 40, rx=20, **kw), "#3b3f49", sw=4))
    s.add(S.circle(40, by, 9, fill="#8c94a3"))
    s.add(S.circle(bx, by, p["outer"], fill=P.body_fill(s, "#6b7281", 0.3), stroke="#2e323b", stroke_width=6))
    s.add(S.circle(bx, by, p["inner"] + 4, fill=s.rad([(0, "#5a606d"), (1, "#30343d")], cx=0.45, cy=0.4)))
    s.add(S.path(f"M{bx - 90},{by - 70} Q{bx - 40},{by - 110} {bx + 20},{by - 104}", fill="none", stroke="#ffffff",
                 stroke_width=6, stroke_linecap="round", opacity=0.35))
    return s


def pan_oil(size, color=OIL):
    s = Svg(size, size)
    c = size / 2
    s.add(S.circle(c, c, c - 4, fill=s.rad([(0, "#fff7c0", 0.85), (0.7, color, 0.75), (1, color, 0.35)], cx=0.4,
                                           cy=0.35)))
    for dx, dy, r in ((-0.25, -0.2, 0.08), (0.2, 0.15, 0.05), (0.1, -0.3, 0.04)):
        s.add(S.circle(c + dx * size, c + dy * size, r * size, fill="#ffffff", opacity=0.6))
    return s


def onion_piece(stage, n):
    """A chopped onion piece: a curved slice of ring, browner with each stage, in a few shapes."""
    s = Svg(36, 36)
    col = ONION_STAGES[stage - 1]
    rnd = random.Random(stage * 31 + n)
    a0 = rnd.uniform(0, 360)
    span = rnd.uniform(70, 130)
    r_out, r_in = rnd.uniform(14, 17), rnd.uniform(7, 10)
    cx, cy = 18 + rnd.uniform(-2, 2), 18 + rnd.uniform(-2, 2)
    d = P.ring_sector_path(cx, cy, r_in, r_out, a0, a0 + span)
    s.add(S.path(d, fill=P.body_fill(s, col, 0.25), stroke=P.darken(col, 0.45 if stage < 4 else 0.35),
                 stroke_width=2, stroke_linejoin="round"))
    s.add(S.path(P.ring_sector_path(cx, cy, (r_in + r_out) / 2 - 1, (r_in + r_out) / 2 + 1, a0 + 8, a0 + span - 8),
                 fill=P.lighten(col, 0.5) if stage < 3 else P.darken(col, 0.15), opacity=0.8))
    if stage == 1 and n % 2 == 0:
        s.add(S.path(P.ring_sector_path(cx, cy, r_out - 2.5, r_out, a0, a0 + span), fill="#c98fd8", opacity=0.8))
    return s


def shovel(held=False):
    sh = HOTDOG_SHOVEL
    w, h = sh["size"]
    s = Svg(w, h)
    bx0, by0, bx1, by1 = sh["blade"]
    hx0, hy0, hx1, hy1 = sh["handle"]
    s.add(P.blob(s, lambda **kw: S.rect(hx0, s.flip(hy1), hx1 - hx0, hy1 - hy0 + 10, rx=14, **kw), P.RED, sw=4,
                 bbox=(hx0, s.flip(hy1), hx1 - hx0, hy1 - hy0)))
    s.add(S.circle((hx0 + hx1) / 2, s.flip(hy1) + 16, 5, fill="#ffffff"))
    blade = lambda **kw: S.rect(bx0, s.flip(by1), bx1 - bx0, by1 - by0, rx=14, **kw)
    s.add(P.blob(s, blade, STEEL, sw=4, bbox=(bx0, s.flip(by1), bx1 - bx0, by1 - by0)))
    for i in range(3):
        x = bx0 + (bx1 - bx0) * (0.3 + 0.2 * i)
        s.add(S.rect(x - 6, s.flip(by1) + 24, 12, (by1 - by0) - 60, rx=6, fill="#7f8a9b"))
    return s


def paper(stained=False):
    s = Svg(230, 150)
    s.add(S.path("M14,18 Q60,6 115,14 Q170,6 216,18 Q226,75 216,132 Q170,144 115,136 Q60,144 14,132 Q4,75 14,18Z",
                 fill="#fffdf4", stroke="#e0d6bd", stroke_width=3))
    for y in (50, 80, 110):
        s.add(S.path(f"M30,{y} Q115,{y - 8} 200,{y}", fill="none", stroke="#efe6cf", stroke_width=3))
    if stained:
        rnd = random.Random(5)
        for _ in range(6):
            s.add(S.ellipse(rnd.uniform(50, 180), rnd.uniform(40, 110), rnd.uniform(10, 22), rnd.uniform(6, 14),
                            fill=OIL, opacity=0.45))
    return s


def sugar_bowl():
    return dish(170, 120, SUGAR, seed=8)


def sugar_spoon(held=False):
    """A teaspoon tipped so its bowl sits at the top left, around the action point (18, 90)."""
    s = Svg(170, 110)
    s.add(S.g([P.blob(s, lambda **kw: S.rect(40, 46, 126, 16, rx=8, **kw), P.WOOD, sw=3),
               P.blob(s, lambda **kw: S.ellipse(30, 44, 26, 20, **kw), STEEL, sw=3, bbox=(4, 24, 52, 40)),
               S.ellipse(30, 46, 18, 13, fill=P.darken(STEEL, 0.12))],
              transform=f"rotate({12 if not held else 4} 30 44)"))
    return s


def sugar_load():
    s = Svg(170, 110)
    rnd = random.Random(2)
    s.add(S.ellipse(30, 38, 19, 13, fill=P.round_fill(s, SUGAR), stroke=P.darken(SUGAR, 0.4), stroke_width=2,
                    transform="rotate(12 30 44)"))
    for _ in range(10):
        s.add(S.circle(30 + rnd.uniform(-12, 12), 38 + rnd.uniform(-7, 7), 1.8, fill=P.darken(SUGAR, 0.35)))
    return s


def layer_scatter(w, h, color, seed, n=40, size=(3, 7)):
    s = Svg(w, h)
    rnd = random.Random(seed)
    for _ in range(n):
        a, r = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, 1) ** 0.5
        x, y = w / 2 + r * (w / 2 - 10) * math.cos(a), h / 2 + r * (h / 2 - 10) * math.sin(a)
        k = rnd.uniform(*size)
        s.add(S.rect(x - k / 2, y - k / 2, k, k * 0.8, rx=k * 0.3, fill=P.mix(color, "#ffffff", rnd.uniform(0, 0.25)),
                     stroke=P.darken(color, 0.35), stroke_width=1, transform=f"rotate({rnd.uniform(0, 90):.0f} {x:.1f} {y:.1f})"))
    return s


def garlic_bowl(held=False):
    return dish(160, 110, "#d9d2c3", grains=False, held=held)


def garlic_heap():
    return heap(110, 60, GARLIC, seed=4, lumps=7)


# ---- 2: grease the sausages ------------------------------------------------------------------

def grease_pan():
    s = Svg(440, 300)
    s.add(P.blob(s, lambda **kw: S.rect(360, 130, 76, 40, rx=20, **kw), "#3b3f49", sw=4))
    s.add(S.ellipse(200, 150, 190, 140, fill=P.body_fill(s, "#6b7281", 0.3), stroke="#2e323b", stroke_width=6))
    s.add(S.ellipse(200, 150, 164, 116, fill=s.rad([(0, "#5a606d"), (1, "#30343d")], cx=0.45, cy=0.4)))
    s.add(S.path("M80,90 Q130,50 200,48", fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round",
                 opacity=0.35))
    return s


def oil_ellipse(w, h):
    s = Svg(w, h)
    s.add(S.ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4,
                    fill=s.rad([(0, "#fff7c0", 0.85), (0.7, OIL, 0.7), (1, OIL, 0.3)], cx=0.4, cy=0.35)))
    s.add(S.ellipse(w * 0.35, h * 0.32, w * 0.12, h * 0.08, fill="#ffffff", opacity=0.55))
    return s


def sausage(w, h, stage, stages, raw=SAUSAGE_RAW, done=SAUSAGE_GRILLED, marks=False, shine=0.0):
    """A sausage lying flat; later stages are browner (and grill-marked), greased ones shinier."""
    s = Svg(w, h)
    t = (stage - 1) / max(1, stages - 1)
    col = P.mix(raw, done, t)
    body = lambda **kw: S.rect(4, 4, w - 8, h - 8, rx=(h - 8) / 2, **kw)
    s.add(P.blob(s, body, col, sw=max(3, h * 0.07), bbox=(4, 4, w - 8, h - 8)))
    for x in (10, w - 10):
        s.add(S.circle(x, h / 2, h * 0.08, fill=P.darken(col, 0.35)))
    if marks and t > 0.2:
        for i in range(5):
            x = w * (0.22 + 0.14 * i)
            s.add(S.line(x - 8, 8, x + 8, h - 8, stroke=P.darken(col, 0.5), stroke_width=4, stroke_linecap="round",
                         opacity=min(1, t * 1.3)))
    if shine > 0:
        s.add(S.rect(w * 0.14, h * 0.18, w * 0.6, h * 0.16, rx=h * 0.08, fill="#ffffff", opacity=shine))
        s.add(S.circle(w * 0.8, h * 0.3, h * 0.07, fill="#ffffff", opacity=shine))
    return s


# ---- 3: grill --------------------------------------------------------------------------------

def grill_pan():
    s = Svg(460, 580)
    s.add(P.blob(s, lambda **kw: S.rect(12, 12, 436, 556, rx=40, **kw), "#4a4f5c", sw=6))
    s.add(S.rect(34, 34, 392, 512, rx=26, fill="#30343d"))
    for i in range(11):
        y = 60 + i * 46
        s.add(S.rect(44, y, 372, 14, rx=7, fill="#5d6472"))
    s.add(S.path("M60,40 Q160,28 260,36", fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round",
                 opacity=0.3))
    return s


def grill_oil():
    s = Svg(420, 540)
    s.add(S.rect(20, 20, 380, 500, rx=30, fill=s.rad([(0, "#fff3b0", 0.45), (1, OIL, 0.15)], cx=0.4, cy=0.35)))
    for x, y, r in ((120, 120, 18), (300, 380, 12), (200, 260, 9), (90, 420, 10)):
        s.add(S.circle(x, y, r, fill="#ffffff", opacity=0.35))
    return s


# ---- 4: whisk the sauce ----------------------------------------------------------------------

def mixing_bowl():
    """Seen from above at a slant: a wide opening (the sauce lies in it, round, turning) on a short body."""
    s = Svg(420, 390)
    s.add(S.ellipse(210, 376, 150, 12, fill="#000000", opacity=0.15))
    body = "M8,190 Q14,330 120,364 Q210,390 300,364 Q406,330 412,190Z"
    s.add(P.blob(s, lambda **kw: S.path(body, **kw), "#7cc6f2", sw=6, bbox=(8, 190, 404, 190)))
    s.add(S.ellipse(210, 190, 204, 162, fill="#e6f6ff", stroke=P.darken("#7cc6f2", 0.5), stroke_width=6))
    s.add(S.ellipse(210, 196, 186, 146, fill=s.lin([(0, "#a9d8f2"), (1, "#f4fbff")])))
    return s


def sauce_pool(w, h, color, swirl=0, grains=None, seed=1):
    s = Svg(w, h)
    s.add(S.ellipse(w / 2, h / 2, w / 2 - 6, h / 2 - 6, fill=s.rad([(0, P.lighten(color, 0.3)), (1, color)],
                                                                   cx=0.4, cy=0.35), stroke=P.darken(color, 0.25),
                    stroke_width=3, opacity=0.95))
    for i in range(swirl):
        r = (w / 2 - 20) * (0.3 + 0.7 * (i + 1) / (swirl + 1))
        s.add(S.path(f"M{w / 2 - r},{h / 2} A{r},{r * h / w} 0 0 1 {w / 2 + r * 0.7},{h / 2 - r * h / w * 0.7}",
                     fill="none", stroke=P.lighten(color, 0.35), stroke_width=7, stroke_linecap="round", opacity=0.8))
    if grains:
        rnd = random.Random(seed)
        for _ in range(40):
            s.add(S.circle(w / 2 + rnd.uniform(-w * 0.33, w * 0.33), h / 2 + rnd.uniform(-h * 0.28, h * 0.28),
                           rnd.uniform(1.5, 3.5), fill=grains))
    return s


def stir_stage(n):
    """The sauce as it comes together: four streaks of colour at first, one smooth sauce at the end."""
    s = Svg(280, 280)
    smooth = "#e0782e"
    t = n / 4
    s.add(S.ellipse(140, 140, 134, 134, fill=s.rad([(0, P.lighten(smooth, 0.3)), (1, smooth)], cx=0.4, cy=0.35),
                    stroke=P.darken(smooth, 0.25), stroke_width=3))
    for i, col in enumerate((OIL, MUSTARD, CHILLI, PAPRIKA)):
        if t >= 1:
            break
        a = i * math.pi / 2 + n
        x, y = 140 + 64 * math.cos(a), 140 + 64 * math.sin(a)
        s.add(S.ellipse(x, y, 46 * (1 - t), 30 * (1 - t), fill=col, opacity=0.8 * (1 - t) + 0.1))
    for i in range(3):
        r = 40 + i * 35
        s.add(S.path(f"M{140 - r},140 A{r},{r} 0 0 1 {140 + r * 0.7},{140 - r * 0.7}", fill="none",
                     stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.25 + 0.1 * n))
    return s


def whisk(held=False):
    """Wire loops at the bottom around the head point (58, 40), the handle up."""
    s = Svg(120, 300)
    hx = 60
    s.add(P.blob(s, lambda **kw: S.rect(hx - 13, 8, 26, 130, rx=13, **kw), P.RED if not held else P.ORANGE, sw=4,
                 bbox=(hx - 13, 8, 26, 130)))
    for rx in (12, 26, 40, 52):
        s.add(S.path(f"M{hx - 8},140 Q{hx - rx - 8},{250} {hx},{290} Q{hx + rx + 8},{250} {hx + 8},140", fill="none",
                     stroke="#8c94a3", stroke_width=5))
        s.add(S.path(f"M{hx - 8},140 Q{hx - rx - 8},{250} {hx},{290} Q{hx + rx + 8},{250} {hx + 8},140", fill="none",
                     stroke="#e3e8ef", stroke_width=2))
    if held:
        s.add(S.ellipse(hx, 268, 40, 18, fill="#e0782e", opacity=0.85))
    return s


def mustard_plate(held=False):
    return plate(200, 120, rim="#ffe28a", held=held)


# ---- 5: cut and fill the bun -----------------------------------------------------------------

def board():
    s = Svg(520, 300)
    s.add(S.rect(8, 14, 504, 278, rx=40, fill="#000000", opacity=0.12))
    s.add(P.blob(s, lambda **kw: S.rect(8, 8, 504, 276, rx=40, **kw), P.WOOD, sw=6, bbox=(8, 8, 504, 276)))
    for y in (70, 130, 200):
        s.add(S.path(f"M40,{y} Q260,{y - 14} 480,{y}", fill="none", stroke=P.darken(P.WOOD, 0.2), stroke_width=3,
                     opacity=0.6))
    s.add(S.circle(470, 60, 14, fill=P.darken(P.WOOD, 0.35)))
    return s


BUN_FRAME = (420, 150)


def whole_bun(part="all", cut=False):
    """The closed bun from the side. part "front" is its lower half alone (drawn over the knife)."""
    w, h = BUN_FRAME
    s = Svg(w, h)
    d = f"M16,{h * 0.55} Q16,12 {w / 2},14 Q{w - 16},12 {w - 16},{h * 0.55} Q{w - 10},{h - 10} {w / 2},{h - 8} " \
        f"Q10,{h - 10} 16,{h * 0.55}Z"
    if part == "front":
        cp = s.clip(S.rect(0, h * 0.5, w, h))
        s.add(S.g([P.blob(s, lambda **kw: S.path(d, **kw), BUN, sw=5)], clip_path=cp))
        return s
    s.add(P.blob(s, lambda **kw: S.path(d, **kw), BUN, sw=5, bbox=(16, 12, w - 32, h - 20)))
    for x in (0.3, 0.5, 0.7):
        s.add(S.ellipse(w * x, 36, 22, 6, fill="#fff3d6", opacity=0.6))
    if cut:
        s.add(S.path(f"M26,{h * 0.5} Q{w / 2},{h * 0.56} {w - 26},{h * 0.5}", fill="none", stroke="#fff3d6",
                     stroke_width=10, stroke_linecap="round"))
        s.add(S.path(f"M26,{h * 0.5} Q{w / 2},{h * 0.56} {w - 26},{h * 0.5}", fill="none",
                     stroke=P.darken(BUN, 0.5), stroke_width=3))
    return s


def crumbs():
    s = Svg(460, 180)
    rnd = random.Random(9)
    for _ in range(46):
        x, y = rnd.uniform(20, 440), rnd.uniform(110, 170)
        k = rnd.uniform(4, 10)
        s.add(S.rect(x, y, k, k * 0.8, rx=k * 0.3, fill=P.mix(BUN, "#fff3d6", rnd.uniform(0, 0.6)),
                     stroke=P.darken(BUN, 0.35), stroke_width=1, transform=f"rotate({rnd.uniform(0, 90):.0f} {x:.1f} {y:.1f})"))
    return s


def knife(held=False):
    """Upright: the handle on top, the blade below with its edge at the left (action point (20, 164))."""
    s = Svg(120, 340)
    s.add(P.blob(s, lambda **kw: S.rect(34, 8, 52, 130, rx=18, **kw), P.BLUE if not held else P.TEAL, sw=4,
                 bbox=(34, 8, 52, 130)))
    for y in (40, 72, 104):
        s.add(S.circle(60, y, 5, fill="#ffffff"))
    blade = "M14,150 H96 V300 Q96,330 60,334 Q20,320 14,290Z"
    s.add(P.blob(s, lambda **kw: S.path(blade, **kw), "#dfe5ee", sw=4, bbox=(14, 150, 82, 184)))
    s.add(S.path("M18,156 V290", stroke="#ffffff", stroke_width=4, opacity=0.8))
    return s


HOTDOG_FRAME = (440, 220)


def bun_half(front):
    """The opened bun: the back half (drawn first) or the front half (drawn over the filling)."""
    w, h = HOTDOG_FRAME
    s = Svg(w, h)
    if front:
        d = f"M14,{h * 0.52} Q{w / 2},{h * 0.64} {w - 14},{h * 0.52} Q{w - 4},{h - 20} {w - 60},{h - 10} " \
            f"H60 Q4,{h - 20} 14,{h * 0.52}Z"
        s.add(P.blob(s, lambda **kw: S.path(d, **kw), BUN, sw=5, bbox=(14, h * 0.52, w - 28, h * 0.46)))
        s.add(S.path(f"M22,{h * 0.55} Q{w / 2},{h * 0.67} {w - 22},{h * 0.55}", fill="none", stroke="#fff3d6",
                     stroke_width=7, stroke_linecap="round"))
    else:
        d = f"M14,{h * 0.56} Q10,{h * 0.14} {w / 2},{h * 0.12} Q{w - 10},{h * 0.14} {w - 14},{h * 0.56}Z"
        s.add(P.blob(s, lambda **kw: S.path(d, **kw), P.darken(BUN, 0.06), sw=5))
        s.add(S.path(f"M30,{h * 0.54} Q{w / 2},{h * 0.3} {w - 30},{h * 0.54}Z", fill="#fff3d6", opacity=0.9))
    return s


def bun_sausage():
    w, h = HOTDOG_FRAME
    s = Svg(w, h)
    y = h * 0.5
    s.add(P.blob(s, lambda **kw: S.rect(6, y - 30, w - 12, 56, rx=28, **kw), SAUSAGE_GRILLED, sw=5,
                 bbox=(6, y - 30, w - 12, 56)))
    for i in range(6):
        x = w * (0.2 + 0.12 * i)
        s.add(S.line(x - 8, y - 24, x + 8, y + 20, stroke=P.darken(SAUSAGE_GRILLED, 0.5), stroke_width=4,
                     stroke_linecap="round"))
    return s


def bun_onions():
    w, h = HOTDOG_FRAME
    s = Svg(w, h)
    rnd = random.Random(12)
    for i in range(26):
        x, y = rnd.uniform(60, w - 60), h * 0.4 + rnd.uniform(-12, 10)
        col = P.mix(ONION_STAGES[4], ONION_STAGES[3], rnd.uniform(0, 1))
        s.add(S.path(P.ring_sector_path(x, y, 6, 12, rnd.uniform(0, 360), rnd.uniform(0, 360) + 100),
                     fill=col, stroke=P.darken(col, 0.35), stroke_width=1.5))
    return s


def bun_mask():
    """Where sauce may land: over the sausage, the onions and the front half's top."""
    w, h = HOTDOG_FRAME
    s = Svg(w, h)
    s.add(S.rect(10, h * 0.26, w - 20, h * 0.5, rx=h * 0.2, fill="#ffffff"))
    return s


def sauce_bottle(color, cap, squeezed=False):
    """Upright squeeze bottle, 128 x 320, its nozzle tip at (64, 299) from the bottom-left."""
    s = Svg(128, 320)
    tip = s.flip(299)
    s.add(S.path(f"M58,{tip} L70,{tip} L78,{tip + 44} H50Z", fill=P.body_fill(s, cap), stroke=P.darken(cap, 0.5),
                 stroke_width=3))
    s.add(S.rect(38, tip + 40, 52, 28, rx=8, fill=P.body_fill(s, cap), stroke=P.darken(cap, 0.5), stroke_width=4))
    body = (f"M26,{tip + 70} H102 Q{122 if not squeezed else 110},{tip + 150} 116,300 Q116,314 100,314 H28 "
            f"Q12,314 12,300 Q{6 if not squeezed else 18},{tip + 150} 26,{tip + 70}Z")
    s.add(P.blob(s, lambda **kw: S.path(body, **kw), color, sw=5, bbox=(12, tip + 70, 104, 314 - tip - 70)))
    s.add(S.rect(30, 190, 68, 60, rx=12, fill="#ffffff", opacity=0.9))
    s.add(S.circle(64, 220, 18, fill=color, stroke=P.darken(color, 0.4), stroke_width=3))
    return s


# ---- particles -------------------------------------------------------------------------------

def falling_bits(color, count, spread=18):
    """A short shower of bits falling from where the spoon or bowl tips."""
    return E.emitter("tex_grain.png", E.rgba(color), E.rgba(color, 0.4), maxParticles=count, duration=0.6,
                     angle=270, angleVariance=spread, speed=220, speedVariance=60, gravityy=-600,
                     particleLifespan=0.8, particleLifespanVariance=0.2, startParticleSize=12,
                     startParticleSizeVariance=4, finishParticleSize=9, sourcePositionVariancex=14,
                     rotationEnd=180, rotationEndVariance=90)


# ---- sounds ----------------------------------------------------------------------------------

VOICES = {
    "sound/vo_hotdog_fry_onion.mp3": "Let's fry some onions!",
    "sound/vo_add_hotdog_oil.mp3": "Add two spoons of oil!",
    "sound/vo_hotdog_pour_onion.mp3": "Pour the onions into the pan!",
    "sound/vo_add_hotdog_sugar.mp3": "Now add some brown sugar!",
    "sound/vo_smell_it.mp3": "Mmm! Smell that!",
    "sound/vo_hotdog_onion2paper.mp3": "Put the onions on the paper!",
    "sound/vo_hotdog_sausage2pan.mp3": "Put a sausage in the pan!",
    "sound/vo_hotdog_wrap_oil.mp3": "Rub the sausage with oil!",
    "sound/vo_hotdog_prepare_sausages.mp3": "Let's grill the sausages!",
    "sound/vo_hotdog_notburn.mp3": "Don't let them burn!",
    "sound/vo_hotdog_cut_bread.mp3": "Cut the bun open!",
    "sound/vo_hotdog_drag_sausage2bread.mp3": "Put the sausage in the bun!",
    "sound/vo_add_hotdog_onions.mp3": "Add the onions!",
    "sound/vo_add_ketchup_mustard.mp3": "Draw with ketchup and mustard!",
    "sound/vo_eat_hotdog.mp3": "Yummy! Let's eat the hot dog!",
}


def register(pack):
    bg = "content/make/hotdog/bg/"
    pack.picture(bg + "bg_make2.jpg", kitchen_bg, wall_a="#eefbe9", wall_b="#dcf3d2", counter_top=P.WOOD,
                 counter_front="#ffd89a")
    pack.picture(bg + "bg_make3.jpg", kitchen_bg, wall_a="#fff6ea", wall_b="#ffe6cf", counter_top=P.WOOD,
                 counter_front="#ffd89a")
    pack.picture(bg + "bg.jpg", table_bg)
    pack.picture(bg + "bg_decoration.png", placemat)
    pack.picture(bg + "bg_eat.jpg", eat_bg)

    d1 = "content/make/hotdog/1/"
    pack.picture(d1 + "pan.png", fry_pan)
    pack.picture(d1 + "pan_oil.png", pan_oil, size=236)
    pack.picture(d1 + "oil.png", oil_bottle)
    pack.picture(d1 + "oil_spoon.png", spoon, w=220, h=70)
    pack.picture(d1 + "oil_poon1_1.png", spoon, w=220, h=70, held=True)
    pack.picture(d1 + "oil_poon1_2.png", spoon_load, w=220, h=70, color=OIL, held=True)
    for n in (3, 4):
        pack.picture(d1 + f"oil_poon1_{n}.png", stream, w=220, h=260, color=OIL, frame=n)
    pack.picture(d1 + "plate_onions.png", plate, w=240, h=130)
    pack.picture(d1 + "plate_onions1.png", plate, w=240, h=130, held=True)
    pack.picture(d1 + "onions.png", heap, w=170, h=80, color=ONION_STAGES[0], seed=2, lumps=11)
    pack.picture(d1 + "suger_bowl.png", sugar_bowl)
    pack.picture(d1 + "suger_spoon.png", sugar_spoon)
    pack.picture(d1 + "suger_spoon1.png", sugar_spoon, held=True)
    pack.picture(d1 + "suger_spoon2.png", sugar_load)
    pack.picture(d1 + "onion/pan_sugar.png", layer_scatter, w=180, h=140, color=SUGAR, seed=3)
    pack.picture(d1 + "onion/pan_garlic.png", layer_scatter, w=160, h=130, color=GARLIC, seed=4, n=30, size=(5, 9))
    pack.picture(d1 + "garlic2.png", garlic_bowl)
    pack.picture(d1 + "garlic1.png", garlic_bowl, held=True)
    pack.picture(d1 + "garlic.png", garlic_heap)
    for k in range(1, 5):
        pack.picture(d1 + f"garlic_particle{k}.png", drop, color=GARLIC, size=18, kind=k % 3 + 1)
    for n in (1, 2):
        pack.picture(d1 + f"onion/{n}.png", onion_piece, stage=1, n=n + 10)
    for stage, count in ((1, 5), (2, 5), (3, 10), (4, 10), (5, 9)):
        for n in range(1, count + 1):
            pack.picture(d1 + f"onion/{stage}_{n}.png", onion_piece, stage=stage, n=n)
    pack.picture(d1 + "shovel.png", shovel)
    pack.picture(d1 + "onions_cooked_shovel.png", heap, w=130, h=70, color=ONION_STAGES[4], seed=6, lumps=8)
    pack.picture(d1 + "onions_cooked_plate.png", plate, w=280, h=180)
    pack.picture(d1 + "paper.png", paper)
    pack.picture(d1 + "paper_1.png", paper, stained=True)
    pack.picture(d1 + "onions_cooked.png", heap, w=190, h=90, color=ONION_STAGES[4], seed=7, lumps=12)

    d2 = "content/make/hotdog/2/"
    pack.picture(d2 + "plate.png", grease_pan)
    pack.picture(d2 + "pan_oil.png", oil_ellipse, w=300, h=200)
    pack.picture(d2 + "oil.png", oil_bottle)
    pack.picture(d2 + "oil_spoon_1.png", spoon, w=220, h=70)
    pack.picture(d2 + "oil_spoon1_1.png", spoon, w=220, h=70, held=True)
    pack.picture(d2 + "oil_spoon1_2.png", spoon_load, w=220, h=70, color=OIL, held=True)
    for n in (3, 4):
        pack.picture(d2 + f"oil_spoon1_{n}.png", stream, w=220, h=260, color=OIL, frame=n)
    pack.picture(d2 + "plate_small.png", plate, w=200, h=190)
    for n in range(1, 6):
        pack.picture(d2 + f"sausage{n}.png", sausage, w=160, h=48, stage=1, stages=1, shine=0.15 * (n - 1))
    for n in range(1, 4):
        pack.picture(d2 + f"oil_particle{n}.png", drop, color=OIL, size=20 + 2 * n, kind=(n - 1) % 2)

    d3 = "content/make/hotdog/3/"
    pack.picture(d3 + "pan.png", grill_pan)
    pack.picture(d3 + "pan_oil.png", grill_oil)
    pack.picture(d3 + "plate.png", plate, w=260, h=260)
    for n in range(1, 9):
        pack.picture(d3 + f"{n}.png", sausage, w=200, h=56, stage=n, stages=8, raw="#f3a08a", marks=True,
                     shine=0.4 if n == 1 else 0.1)

    d4 = "content/make/hotdog/4/"
    pack.picture(d4 + "bowl.png", mixing_bowl)
    pack.picture(d4 + "oil.png", dish, w=150, h=110, color=OIL, grains=False)
    pack.picture(d4 + "oil_spoon_1.png", spoon, w=200, h=64)
    pack.picture(d4 + "oil_spoon1_1.png", spoon, w=200, h=64, held=True)
    pack.picture(d4 + "oil_spoon1_2.png", spoon_load, w=200, h=64, color=OIL, held=True)
    for n in (3, 4):
        pack.picture(d4 + f"oil_spoon1_{n}.png", stream, w=200, h=240, color=OIL, frame=n)
    pack.picture(d4 + "mustard_plate.png", mustard_plate)
    pack.picture(d4 + "mustard_plate1.png", mustard_plate, held=True)
    pack.picture(d4 + "mustard.png", heap, w=130, h=70, color=MUSTARD, seed=3, lumps=6)
    pack.picture(d4 + "chilli.png", dish, w=190, h=120, color=CHILLI, seed=5)
    pack.picture(d4 + "chilli_spoon.png", spoon, w=200, h=64)
    pack.picture(d4 + "chilli_spoon1.png", spoon, w=200, h=64, held=True)
    pack.picture(d4 + "chilli_spoon2.png", spoon_load, w=200, h=64, color=CHILLI, held=True, grains=True)
    pack.picture(d4 + "smoked_paprika.png", dish, w=190, h=120, color=PAPRIKA, seed=6)
    pack.picture(d4 + "smoked_paprika_spoon.png", spoon, w=200, h=64, metal="#e5c99a")
    pack.picture(d4 + "smoked_paprika1.png", spoon_load, w=200, h=64, color=PAPRIKA, grains=True, seed=4)
    for n in range(1, 4):
        pack.picture(d4 + f"chilli_granule{n}.png", drop, color=P.mix(CHILLI, "#7a1408", 0.2 * (n - 1)), size=14,
                     kind=n)
    pack.picture(d4 + "smoked paprika_granule.png", drop, color=PAPRIKA, size=14, kind=2)
    pack.picture(d4 + "bowl_oil.png", sauce_pool, w=264, h=264, color=OIL)
    pack.picture(d4 + "bowl_mustard.png", sauce_pool, w=160, h=110, color=MUSTARD)
    pack.picture(d4 + "bowl_chilli.png", sauce_pool, w=150, h=100, color=CHILLI, grains="#7a1408", seed=2)
    pack.picture(d4 + "bowl_smoked-paprika.png", sauce_pool, w=150, h=100, color=PAPRIKA, grains="#6b2a10", seed=3)
    for n in range(1, 5):
        pack.picture(d4 + f"stir{n}.png", stir_stage, n=n)
    pack.picture(d4 + "spoon.png", whisk)
    pack.picture(d4 + "spoon1.png", whisk, held=True)

    d5 = "content/make/hotdog/5/"
    pack.picture(d5 + "board.png", board)
    pack.picture(d5 + "bun1.png", whole_bun)
    pack.picture(d5 + "bun1_2.png", whole_bun, part="front")
    pack.picture(d5 + "bun2.png", whole_bun, cut=True)
    pack.picture(d5 + "crumbs.png", crumbs)
    pack.picture(d5 + "knife2.png", knife)
    pack.picture(d5 + "knife1.png", knife, held=True)
    pack.picture(d5 + "plate_sausage.png", plate, w=320, h=130)
    pack.picture(d5 + "sausage_1.png", sausage, w=270, h=60, stage=8, stages=8, marks=True)
    pack.picture(d5 + "bun3_down.png", bun_half, front=False)
    pack.picture(d5 + "bun3_on.png", bun_half, front=True)
    pack.picture(d5 + "bun3_sausage.png", bun_sausage)
    pack.picture(d5 + "bun3_onions.png", bun_onions)
    pack.picture(d5 + "bun3_mask.png", bun_mask)
    pack.picture(d5 + "plate_onions.png", plate, w=280, h=140)
    pack.picture(d5 + "onions.png", heap, w=220, h=100, color=ONION_STAGES[4], seed=8, lumps=12)
    pack.picture(d5 + "sauce1_2.png", sauce_bottle, color=KETCHUP, cap="#ffffff")
    pack.picture(d5 + "sauce1_1.png", sauce_bottle, color=KETCHUP, cap="#ffffff", squeezed=True)
    pack.picture(d5 + "sauce2_2.png", sauce_bottle, color=MUSTARD, cap=P.RED)
    pack.picture(d5 + "sauce2_1.png", sauce_bottle, color=MUSTARD, cap=P.RED, squeezed=True)

    pack.plist("particle/brown_sugar.plist", falling_bits, color=SUGAR, count=40)
    pack.plist("particle/onion.plist", falling_bits, color=ONION_STAGES[4], count=30, spread=40)

    for path, line in VOICES.items():
        pack.voice(path, line)
    pack.sound("sound/fall.mp3", snd.thud)
    pack.sound("sound/fry_ok.mp3", snd.chime, notes=["C6", "G6"], step=0.12, tail=0.6)
