"""The pizza flow (content/make/pizza/): the kitchen, the mixing step (0/), the base, oil, sauce and
cheese step (1/), the bake and cut steps (2/), their particles and voice lines.

Registration the code relies on (design units, picture pixels from the lower-left corner):
- 0/bowl0.png and bowl1.png are 420 x 300: the stir limit (x + 150, y + 170, w - 220, 0.3 h) of the
  bowl's box holds bowl + (100, 100), where the stirring spoon is put.
- 0/measuring_cup*.png 130 x 125, lip at (8, 118); 0/water*.png 180 x 270, spout at (6, 259);
  0/spoon*.png 190 x 70, bowl at (15, 20); 0/wood_spoon*.png 120 x 300, head at (58, 40).
- 1/dough*.png, oil1.png, sauce1.png share the 440 x 440 base frame (gen/geometry.py); 1/pan.png is
  450 x 450 (the saved cheese and topping layers take its size); 1/oil_brush*.png 200 x 160 with the
  bristle tip at (34, 148); 1/sauce_spoon*.png 200 x 180 with the spoon bowl at (29, 174).
- 2/pizza1..6.png and their masks share one 414 x 262 frame: six wedges of an ellipse centred on it,
  cut along 0, 45 and -55 degrees; slice 2 lies in the lower-right quarter (it is the one eaten).
- 2/pan1.png is 440 x 280 with the pan's bowl centred, so 0.7 of it holds a slice quarter.
- 2/plate.png (540 x 330) stands at (320, 350) under the eaten slice's picture centred on (320, 340).
"""
import math
import random

from .. import geometry as G
from .. import particle as E
from .. import svg as S
from ..art import food as F
from ..art import ingredients as I
from ..art import kitchen as K
from ..art import paint as P
from ..svg import Svg
from . import sounds as SND

DOUGH = "#f3d9a4"
DOUGH_DARK = "#d9b070"
FLOUR = "#fbf8f0"
SAUCE = "#de3b26"
BOWL = "#7cc6f2"
STEEL = "#c9d2dc"
BASE = G.PIZZA_BASE
SLICE_W, SLICE_H = 414, 262
# Wedges of the slices, degrees counter-clockwise from +x with y up.
WEDGES = {1: (225, 305), 2: (305, 360), 3: (180, 225), 4: (125, 180), 5: (0, 45), 6: (45, 125)}


def _sw(k):
    return max(2.5, k * 0.02)


def _blob(s, shape, color, bbox, k):
    return P.blob(s, shape, color, sw=_sw(k), bbox=bbox)


# ---- kitchen -----------------------------------------------------------------------------------


def kitchen_bg(oven_space=False):
    s = Svg(720, 1140)
    s.add(K.tiles(s, 0, 0, 720, 640, a="#fff3e2", b="#ffe4c6", line="#f0cfa8"))
    if not oven_space:
        s.add(K.window(s, 230, 90, 260, 200))
    s.add(K.shelf(s, 20, 380, 170), K.jar(s, 40, 300, 56, 80, P.YELLOW, lid=P.RED),
          K.jar(s, 110, 318, 46, 62, P.GREEN, lid=P.ORANGE))
    s.add(K.shelf(s, 530, 380, 170), K.jar(s, 560, 305, 58, 75, P.RED, lid=P.GREEN))
    s.add(K.counter(s, 0, 640, 720, 500, top=P.WOOD, front="#ffc48a"))
    return s


def table_top():
    s = Svg(720, 660)
    s.add(S.rect(0, 30, 720, 630, fill=P.body_fill(s, P.WOOD, strength=0.2)))
    for y in range(90, 660, 110):
        s.add(S.path(f"M0,{y} C200,{y - 12} 500,{y + 12} 720,{y}", fill="none", stroke=P.darken(P.WOOD, 0.18),
                     stroke_width=3, opacity=0.6))
    s.add(S.rect(0, 0, 720, 36, rx=10, fill=P.body_fill(s, P.lighten(P.WOOD, 0.15)), stroke=P.darken(P.WOOD, 0.45),
                 stroke_width=4))
    return s


def worktop_bg():
    """The floured wooden board the base is rolled on, seen from above."""
    s = Svg(720, 1140)
    s.add(S.rect(0, 0, 720, 1140, fill=P.body_fill(s, "#e7b477", strength=0.15)))
    for i, y in enumerate(range(0, 1140, 190)):
        s.add(S.rect(0, y, 720, 186, fill=P.lighten("#e7b477", 0.08 if i % 2 else 0.0)))
        s.add(S.line(0, y + 188, 720, y + 188, stroke=P.darken("#e7b477", 0.3), stroke_width=4))
    rnd = random.Random(3)
    for _ in range(40):
        x, y = rnd.uniform(0, 720), rnd.uniform(0, 1140)
        s.add(S.ellipse(x, y, rnd.uniform(30, 90), rnd.uniform(3, 6), fill=P.darken("#e7b477", 0.15), opacity=0.4))
    for _ in range(60):
        s.add(S.circle(rnd.uniform(0, 720), rnd.uniform(0, 1140), rnd.uniform(2, 6), fill=FLOUR, opacity=0.5))
    return s


def topping_backdrop():
    """Full-screen frame, opaque only in its lower part: the shelf behind the topping bars."""
    s = Svg(720, 1140)
    s.add(S.rect(0, 760, 720, 380, fill=P.body_fill(s, "#ffd9a8", strength=0.15)))
    s.add(S.rect(0, 748, 720, 24, rx=8, fill=P.body_fill(s, P.WOOD), stroke=P.darken(P.WOOD, 0.45), stroke_width=4))
    return s


# ---- step 0: bowl, flour, water, spoons -----------------------------------------------------


def _bowl_body(cx, top, rx, bottom):
    return (f"M{cx - rx},{top} Q{cx - rx + 10},{bottom} {cx},{bottom} Q{cx + rx - 10},{bottom} {cx + rx},{top}Z")


def mix_bowl(front=False):
    w, h = 420, 300
    s = Svg(w, h)
    cx, rim, rx, ry = 210, 140, 200, 66
    body = _bowl_body(cx, rim, rx, 292)
    if not front:
        s.add(_blob(s, lambda **kw: S.path(body, **kw), BOWL, (10, rim, 400, 292 - rim), 400))
        s.add(S.ellipse(cx, rim, rx, ry, fill=P.body_fill(s, P.darken(BOWL, 0.25)), stroke=P.darken(BOWL, 0.55),
                        stroke_width=5))
        s.add(S.ellipse(cx, rim + 8, rx - 18, ry - 12, fill=P.lighten(BOWL, 0.35), opacity=0.6))
    else:
        # The front half of the rim and the body, drawn over what is in the bowl.
        d = (f"M{cx - rx},{rim} A{rx},{ry} 0 0 0 {cx + rx},{rim} Q{cx + rx - 10},292 {cx},292 "
             f"Q{cx - rx + 10},292 {cx - rx},{rim}Z")
        s.add(_blob(s, lambda **kw: S.path(d, **kw), BOWL, (10, rim, 400, 292 - rim), 400))
        s.add(S.path(f"M{cx - rx + 6},{rim + 4} A{rx - 6},{ry - 4} 0 0 0 {cx + rx - 6},{rim + 4}", fill="none",
                     stroke=P.lighten(BOWL, 0.5), stroke_width=6, opacity=0.8))
    return s


def bowl_content(kind):
    """What shows in the bowl (340 x 140, centred on the bowl's opening)."""
    w, h = 340, 140
    s = Svg(w, h)
    cx, cy = w / 2, h / 2 + 4
    rnd = random.Random(sum(map(ord, kind)))
    if kind == "flour":
        d = f"M30,{cy + 30} Q{cx},-10 {w - 30},{cy + 30}Z"
        s.add(_blob(s, lambda **kw: S.path(d, **kw), FLOUR, (30, 10, w - 60, 90), 200))
    elif kind == "water":
        s.add(S.ellipse(cx, cy + 16, 130, 38, fill=s.rad([(0, "#bfe8ff", 0.85), (1, "#5ab8f0", 0.8)]),
                        stroke="#3f9bd6", stroke_width=3))
        s.add(S.ellipse(cx - 40, cy + 8, 40, 8, fill="#ffffff", opacity=0.6))
    elif kind in ("yeast", "salt", "oil"):
        color = {"yeast": "#b7793a", "salt": "#ffffff", "oil": "#ffd23f"}[kind]
        for _ in range(18 if kind != "oil" else 7):
            x, y = rnd.uniform(60, w - 60), rnd.uniform(cy - 10, cy + 35)
            r = rnd.uniform(5, 9) if kind != "oil" else rnd.uniform(12, 20)
            s.add(S.circle(x, y, r, fill=color, stroke=P.darken(color, 0.4), stroke_width=2,
                           opacity=0.85 if kind == "oil" else 1))
    else:
        stage = int(kind)  # 1 wet flour ... 5 smooth dough ball
        lump = 0.02 + 0.03 * (5 - stage)
        color = P.mix(FLOUR, DOUGH, (stage - 1) / 4)
        if stage == 5:
            d = f"M50,{cy + 40} Q{cx},-30 {w - 50},{cy + 40} Q{cx},{cy + 60} 50,{cy + 40}Z"
            s.add(_blob(s, lambda **kw: S.path(d, **kw), DOUGH, (50, 0, w - 100, 110), 240))
        else:
            s.add(S.path(P.wobbly_circle_path(cx, cy + 14, 140, bumps=12 - stage, depth=lump),
                         fill=P.round_fill(s, color, 0.2), stroke=P.darken(color, 0.4), stroke_width=4,
                         transform=f"translate(0 {cy + 14}) scale(1 0.38) translate(0 {-(cy + 14)})"))
            for _ in range(10 - 2 * stage):
                x, y = rnd.uniform(80, w - 80), rnd.uniform(cy - 5, cy + 30)
                s.add(S.circle(x, y, rnd.uniform(8, 16), fill=P.round_fill(s, P.lighten(color, 0.2)),
                               stroke=P.darken(color, 0.35), stroke_width=2))
            if stage == 1:
                s.add(S.ellipse(cx + 30, cy + 20, 50, 14, fill="#8fd3ff", opacity=0.7))
    return s


def flour_bag(front=False):
    w, h = 220, 260
    s = Svg(w, h)
    paper = "#f4e3c3"
    if not front:
        d = "M20,40 L200,40 L210,250 L10,250Z"
        s.add(_blob(s, lambda **kw: S.path(d, **kw), paper, (10, 40, 200, 210), 200))
        s.add(S.ellipse(110, 44, 88, 22, fill=FLOUR, stroke=P.darken(FLOUR, 0.3), stroke_width=3))
        s.add(S.path("M40,44 Q110,0 180,44Z", fill=FLOUR, stroke=P.darken(FLOUR, 0.25), stroke_width=3))
    else:
        d = "M14,120 L206,120 L210,250 L10,250Z"
        s.add(_blob(s, lambda **kw: S.path(d, **kw), paper, (10, 120, 200, 130), 200))
        s.add(S.rect(45, 150, 130, 70, rx=14, fill="#ffffff", stroke=P.darken(paper, 0.4), stroke_width=3))
        s.add(S.text(110, 198, "FLOUR", 30, fill=P.BROWN))
    return s


def measuring_cup(stage):
    """0 empty, 1 full of flour, 2 pouring, 3 emptied; lip at the upper left."""
    w, h = 130, 125
    s = Svg(w, h)
    cup = "#ff9ab5"
    d = "M4,10 L96,10 L88,120 L16,120Z"
    s.add(S.path("M94,34 Q128,36 124,66 Q120,94 90,92", fill="none", stroke=P.darken(cup, 0.45), stroke_width=14,
                 stroke_linecap="round"))
    s.add(S.path("M94,34 Q128,36 124,66 Q120,94 90,92", fill="none", stroke=cup, stroke_width=8,
                 stroke_linecap="round"))
    s.add(_blob(s, lambda **kw: S.path(d, **kw), cup, (4, 10, 92, 110), 110))
    for y in (50, 75, 100):
        s.add(S.line(60, y, 84, y, stroke="#ffffff", stroke_width=3))
    if stage == 1:
        s.add(S.path("M6,14 Q50,-14 94,14Z", fill=FLOUR, stroke=P.darken(FLOUR, 0.3), stroke_width=3))
    elif stage == 2:
        s.add(S.ellipse(50, 12, 44, 7, fill=FLOUR, stroke=P.darken(FLOUR, 0.3), stroke_width=2))
    elif stage == 3:
        for x in (20, 45, 70):
            s.add(S.circle(x, 16, 4, fill=FLOUR, opacity=0.8))
    s.add(S.ellipse(50, 10, 46, 7, fill="none", stroke=P.darken(cup, 0.45), stroke_width=3))
    return s


def water_jug(stage):
    """1 full, 2 pouring, 3 empty; spout at the upper left."""
    w, h = 180, 270
    s = Svg(w, h)
    glass = "#d8f1ff"
    d = "M4,12 L30,30 L40,250 Q90,266 140,250 L150,30 L30,20Z"
    level = {1: 70, 2: 120, 3: 230}[stage]
    clip = s.clip(S.path(d))
    s.add(S.path("M148,60 Q200,70 190,140 Q182,200 142,200", fill="none", stroke="#7ab8de", stroke_width=16,
                 stroke_linecap="round"))
    s.add(S.path(d, fill=glass, opacity=0.9, stroke="#4f95c4", stroke_width=5, stroke_linejoin="round"))
    if stage != 3:
        s.add(S.g([S.rect(0, level, 180, 270, fill=s.lin([(0, "#7fd0ff"), (1, "#2f8fd8")]))], clip_path=clip))
        s.add(S.line(36, level, 146, level, stroke="#ffffff", stroke_width=4, opacity=0.7))
    s.add(S.rect(56, 60, 16, 170, rx=8, fill="#ffffff", opacity=0.5))
    return s


def small_bowl(fill, dots=None):
    s = Svg(170, 110)
    s.add(I.bowl(s, 85, 55, 170, fill, bowl_color="#ffd0de", dots=dots))
    return s


def spoon(load=None):
    """A teaspoon lying up to the right, its bowl at the lower left."""
    w, h = 190, 70
    s = Svg(w, h)
    s.add(S.path("M40,44 L184,10", stroke=P.darken(STEEL, 0.45), stroke_width=14, stroke_linecap="round"))
    s.add(S.path("M40,44 L184,10", stroke=STEEL, stroke_width=8, stroke_linecap="round"))
    s.add(_blob(s, lambda **kw: S.ellipse(26, 48, 24, 16, **kw), STEEL, (2, 32, 48, 32), 60))
    if load:
        color, kind = load
        if kind == "oil":
            s.add(S.ellipse(26, 46, 18, 10, fill=color, stroke=P.darken(color, 0.35), stroke_width=2, opacity=0.9))
        else:
            s.add(S.path("M6,46 Q26,26 46,46Z", fill=color, stroke=P.darken(color, 0.4), stroke_width=2))
            rnd = random.Random(len(color))
            for _ in range(6):
                s.add(S.circle(rnd.uniform(12, 40), rnd.uniform(36, 46), 2.5, fill=P.darken(color, 0.25)))
    return s


def wood_spoon(stirring=False):
    w, h = 120, 300
    s = Svg(w, h)
    out = [S.rect(52, 10, 18, 210, rx=9, fill=P.body_fill(s, P.WOOD, vertical=False), stroke=P.darken(P.WOOD, 0.5),
                  stroke_width=4),
           _blob(s, lambda **kw: S.ellipse(60, 252, 36, 46, **kw), P.WOOD, (24, 206, 72, 92), 100),
           S.ellipse(60, 252, 22, 30, fill=P.darken(P.WOOD, 0.12))]
    if stirring:
        out.append(S.path("M26,246 Q60,300 94,246 Q80,286 60,290 Q40,286 26,246Z", fill=DOUGH, opacity=0.9))
        s.add(S.g(out, transform="rotate(-12 60 250)"))
    else:
        s.add(S.g(out))
    return s


def yeast_grain():
    s = Svg(16, 16)
    s.add(S.ellipse(8, 8, 6, 4, fill="#b7793a", stroke="#6d4218", stroke_width=1.5))
    return s


def cloth():
    w, h = 480, 300
    s = Svg(w, h)
    d = "M20,60 Q240,-10 460,60 L470,250 Q420,290 380,250 Q330,290 280,252 Q240,292 200,252 Q150,290 110,250 " \
        "Q60,290 14,250Z"
    clip = s.clip(S.path(d))
    s.add(S.path(d, fill="#ffffff"))
    squares = [S.rect(x, y, 30, 30, fill="#f0483e", opacity=0.85)
               for x in range(0, w, 60) for y in range(0, h, 60)]
    squares += [S.rect(x + 30, y + 30, 30, 30, fill="#f0483e", opacity=0.85)
                for x in range(0, w, 60) for y in range(0, h, 60)]
    s.add(S.g(squares, clip_path=clip))
    s.add(S.path(d, fill="none", stroke="#a32a22", stroke_width=5, stroke_linejoin="round"))
    s.add(S.path("M40,70 Q240,20 440,70", fill="none", stroke="#ffffff", stroke_width=8, opacity=0.5))
    return s


# ---- step 1: base, roller, pan, brush, spoon, cheese ----------------------------------------


def flour_dust(size, puff=False):
    s = Svg(size, size)
    c = size / 2
    s.add(S.circle(c, c, c, fill=s.rad([(0, FLOUR, 0.8 if puff else 0.75), (0.7, FLOUR, 0.5), (1, FLOUR, 0)])))
    if not puff:
        rnd = random.Random(9)
        for _ in range(50):
            a, r = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, c * 0.9)
            s.add(S.circle(c + r * math.cos(a), c + r * math.sin(a), rnd.uniform(2, 5), fill="#ffffff", opacity=0.8))
    return s


def dough(stage):
    """1 a lump, 2 and 3 being rolled out, 4 the round base with its rim."""
    w, h = BASE["size"]
    s = Svg(w, h)
    cx, cy = w / 2, h / 2
    r = {1: 110, 2: 150, 3: 180, 4: BASE["radius"]}[stage]
    if stage == 4:
        s.add(_blob(s, lambda **kw: S.circle(cx, cy, r, **kw), DOUGH_DARK, (cx - r, cy - r, 2 * r, 2 * r), 400))
        s.add(S.circle(cx, cy, r - 22, fill=P.round_fill(s, DOUGH, 0.15), stroke=P.darken(DOUGH, 0.2), stroke_width=3))
    else:
        squash = {1: 0.8, 2: 0.9, 3: 0.95}[stage]
        s.add(S.g([_blob(s, lambda **kw: S.path(P.wobbly_circle_path(cx, cy, r, bumps=7, depth=0.05), **kw), DOUGH,
                         (cx - r, cy - r, 2 * r, 2 * r), 300)],
                  transform=f"translate({cx} {cy}) scale(1 {squash}) translate({-cx} {-cy})"))
    rnd = random.Random(stage)
    for _ in range(6 + 3 * stage):
        a, rr = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, r * 0.7)
        s.add(S.circle(cx + rr * math.cos(a), cy + rr * math.sin(a), rnd.uniform(2, 4), fill=FLOUR, opacity=0.8))
    return s


def rolling_pin():
    w, h = 360, 80
    s = Svg(w, h)
    for x in (4, 296):
        s.add(S.rect(x, 28, 60, 24, rx=12, fill=P.body_fill(s, P.BROWN), stroke=P.darken(P.BROWN, 0.5), stroke_width=4))
    s.add(_blob(s, lambda **kw: S.rect(60, 8, 240, 64, rx=26, **kw), P.WOOD, (60, 8, 240, 64), 240))
    return s


def round_pan(size):
    s = Svg(size, size)
    c = size / 2
    s.add(_blob(s, lambda **kw: S.circle(c, c, c - 4, **kw), STEEL, (4, 4, size - 8, size - 8), size))
    s.add(S.circle(c, c, c - 24, fill=P.round_fill(s, P.darken(STEEL, 0.12), 0.2), stroke=P.darken(STEEL, 0.4),
                   stroke_width=3))
    return s


def dip_plate(color, oil=False):
    w, h = 170, 110
    s = Svg(w, h)
    s.add(S.ellipse(85, 60, 82, 44, fill=P.body_fill(s, "#ffffff"), stroke="#9fb4c8", stroke_width=4))
    s.add(S.ellipse(85, 58, 58, 28, fill=s.rad([(0, P.lighten(color, 0.3)), (1, color)]),
                    stroke=P.darken(color, 0.35), stroke_width=3, opacity=0.9 if oil else 1))
    s.add(S.ellipse(68, 50, 18, 6, fill="#ffffff", opacity=0.6))
    return s


def pastry_brush(coat=False):
    """Handle to the lower right, bristles at the upper left (tip at (34, 148) from the lower left)."""
    w, h = 200, 160
    s = Svg(w, h)
    if not coat:
        s.add(S.path("M70,60 L190,150", stroke=P.darken(P.RED, 0.5), stroke_width=20, stroke_linecap="round"))
        s.add(S.path("M70,60 L190,150", stroke=P.RED, stroke_width=13, stroke_linecap="round"))
        s.add(S.rect(52, 40, 36, 34, rx=6, fill=P.body_fill(s, STEEL), stroke=P.darken(STEEL, 0.5), stroke_width=3,
                     transform="rotate(37 70 57)"))
        s.add(S.path("M62,46 Q28,30 26,10 Q44,2 74,34Z", fill=P.body_fill(s, "#f7e2a8"), stroke="#b99650",
                     stroke_width=3))
        for i in range(5):
            s.add(S.line(34 + i * 8, 10 + i * 4, 60 + i * 3, 38 + i * 2, stroke="#c9a85e", stroke_width=2))
    else:
        s.add(S.path("M62,46 Q28,30 26,10 Q44,2 74,34Z", fill="#ffd23f", opacity=0.75))
        s.add(S.circle(30, 14, 5, fill="#fff3a0", opacity=0.9))
    return s


def sauce_spoon(coat=False):
    """A ladle-like spoon: bowl at the upper left (action point (29, 174)), handle to the lower right."""
    w, h = 200, 180
    s = Svg(w, h)
    if not coat:
        s.add(S.path("M50,30 L190,170", stroke=P.darken(STEEL, 0.45), stroke_width=16, stroke_linecap="round"))
        s.add(S.path("M50,30 L190,170", stroke=STEEL, stroke_width=9, stroke_linecap="round"))
        s.add(_blob(s, lambda **kw: S.ellipse(32, 14, 28, 12, **kw), STEEL, (4, 2, 56, 24), 60))
    else:
        s.add(S.ellipse(32, 13, 22, 8, fill=SAUCE, stroke=P.darken(SAUCE, 0.3), stroke_width=2))
    return s


def cheese_block():
    s = Svg(160, 130)
    s.add(I.cheese(s, 80, 62, 180))
    return s


def grater():
    w, h = 130, 170
    s = Svg(w, h)
    s.add(S.path("M40,30 Q65,0 90,30", fill="none", stroke=P.darken(STEEL, 0.5), stroke_width=10))
    s.add(_blob(s, lambda **kw: S.path("M30,30 L100,30 L122,166 L8,166Z", **kw), STEEL, (8, 30, 114, 136), 140))
    for row in range(5):
        for col in range(4):
            x, y = 34 + col * 20 + row * 1.5, 50 + row * 23
            s.add(S.path(f"M{x},{y} q6,-6 12,0", fill="none", stroke=P.darken(STEEL, 0.55), stroke_width=3))
    return s


def cheese_shred(n):
    s = Svg(36, 16)
    d = ["M3,9 Q18,1 33,7 Q18,12 3,9Z", "M4,6 Q16,14 32,10 Q16,4 4,6Z", "M6,8 L30,5 L31,10 L7,12Z"][n]
    s.add(S.path(d, fill=P.body_fill(s, F.CHEESE), stroke=P.darken(F.CHEESE, 0.35), stroke_width=1.5))
    return s


# ---- step 2: perspective pan, baked pizza, slices, cutter, glove ------------------------------


def perspective_pan(rim_only=False):
    w, h = 440, 280
    s = Svg(w, h)
    cx, cy, rx, ry = 220, 130, 180, 112
    if not rim_only:
        for x in (18, 422):
            s.add(S.ellipse(x, cy + 6, 26, 12, fill=P.body_fill(s, "#3a3f48"), stroke="#1e2127", stroke_width=3))
        s.add(S.ellipse(cx, cy + 14, rx, ry, fill=P.body_fill(s, "#59616e"), stroke="#2c3038", stroke_width=5))
        s.add(S.ellipse(cx, cy, rx - 14, ry - 12, fill=P.body_fill(s, "#7a8494"), stroke="#3c424c", stroke_width=3))
    else:
        s.add(S.path(f"M{cx - rx},{cy + 4} A{rx},{ry} 0 0 0 {cx + rx},{cy + 4} L{cx + rx},{cy + 14} "
                     f"A{rx},{ry} 0 0 1 {cx - rx},{cy + 14}Z", fill=P.body_fill(s, "#59616e"), stroke="#2c3038",
                     stroke_width=4))
        for x in (18, 422):
            s.add(S.ellipse(x, cy + 6, 26, 12, fill=P.body_fill(s, "#3a3f48"), stroke="#1e2127", stroke_width=3))
    return s


def baked_pizza():
    w, h = 264, 176
    s = Svg(w, h)
    s.add(S.g([F.pizza(s, 132, 88, 260, slices=False, seed=3)],
              transform="translate(132 88) scale(1 0.677) translate(-132 -88)"))
    return s


def serving_board():
    w, h = 520, 360
    s = Svg(w, h)
    s.add(S.ellipse(260, 190, 256, 160, fill=P.body_fill(s, P.darken(P.WOOD, 0.2)), stroke=P.darken(P.WOOD, 0.6),
                    stroke_width=6))
    s.add(S.ellipse(260, 178, 240, 148, fill=P.body_fill(s, P.WOOD, strength=0.2), stroke=P.darken(P.WOOD, 0.4),
                    stroke_width=3))
    return s


def eat_plate():
    """The plate the slice is eaten from: wide enough for the slice, which the eat scene shows half
    as big again above and left of the plate's middle."""
    s = Svg(540, 330)
    s.add(F.plate(s, 270, 155, 262, 150))
    return s


def _wedge_path(n, inset=0.0):
    a0, a1 = WEDGES[n]
    cx, cy, rx, ry = SLICE_W / 2, SLICE_H / 2, 200, 126
    pts = [(cx, cy)]
    for i in range(25):
        a = math.radians(a0 + (a1 - a0) * i / 24)
        pts.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))  # y up in the wedge table, y down in SVG
    return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in pts) + "Z"


def pizza_slice(n):
    s = Svg(SLICE_W, SLICE_H)
    clip = s.clip(S.path(_wedge_path(n)))
    whole = S.g([F.pizza(s, 207, 131, 400, slices=False, seed=3)],
                transform="translate(207 131) scale(1 0.63) translate(-207 -131)")
    s.add(S.g([whole], clip_path=clip))
    s.add(S.path(_wedge_path(n), fill="none", stroke=P.darken(F.CRUST, 0.45), stroke_width=3, stroke_linejoin="round"))
    return s


def slice_mask(n):
    s = Svg(SLICE_W, SLICE_H)
    s.add(S.path(_wedge_path(n), fill="#ffffff"))
    return s


def pizza_cutter(tilted=False):
    """A rolling cutter: wheel about 100 below the picture's centre, handle up."""
    w, h = 160, 300
    s = Svg(w, h)
    out = [S.rect(66, 10, 28, 150, rx=12, fill=P.body_fill(s, P.RED, vertical=False), stroke=P.darken(P.RED, 0.5),
                  stroke_width=4),
           S.rect(74, 150, 12, 90, fill=P.body_fill(s, STEEL, vertical=False), stroke=P.darken(STEEL, 0.5),
                  stroke_width=3),
           _blob(s, lambda **kw: S.circle(80, 250, 44, **kw), STEEL, (36, 206, 88, 88), 100),
           S.circle(80, 250, 30, fill="none", stroke=P.darken(STEEL, 0.35), stroke_width=3),
           S.circle(80, 250, 7, fill=P.darken(STEEL, 0.5))]
    s.add(S.g(out, transform="rotate(-18 80 150)") if tilted else S.g(out))
    return s


def cheese_strings():
    s = Svg(300, 30)
    rnd = random.Random(4)
    for i in range(7):
        y = 6 + i * 3
        s.add(S.path(f"M4,{y} Q{rnd.uniform(60, 240)},{y + rnd.uniform(-6, 6)} 296,{y + rnd.uniform(-3, 3)}",
                     fill="none", stroke=F.CHEESE if i % 2 else P.lighten(F.CHEESE, 0.3), stroke_width=3,
                     stroke_linecap="round"))
    return s


def cut_dotline():
    s = Svg(460, 24)
    for x in range(6, 460, 30):
        s.add(S.rect(x, 6, 18, 12, rx=6, fill="#ffffff", stroke="#5a6b80", stroke_width=2))
    return s


# ---- particles ------------------------------------------------------------------------------


def powder_fall(color=(1, 1, 1, 0.9), lifespan=1.0, duration=1.2):
    return E.emitter("tex_glow.png", color, (color[0], color[1], color[2], 0), maxParticles=60, duration=duration,
                     angle=270, angleVariance=20, speed=160, speedVariance=40, gravityy=-300,
                     particleLifespan=lifespan, particleLifespanVariance=0.3, startParticleSize=26,
                     startParticleSizeVariance=8, finishParticleSize=40, sourcePositionVariancex=10,
                     sourcePositionVariancey=4)


def water_stream(drops=False):
    return E.emitter("tex_glow.png", (0.55, 0.82, 1, 0.9), (0.3, 0.65, 1, 0.2), maxParticles=80 if not drops else 30,
                     duration=3.0, angle=260 if not drops else 90, angleVariance=6 if not drops else 60,
                     speed=220 if not drops else 120, speedVariance=30, gravityy=-600,
                     particleLifespan=0.7, particleLifespanVariance=0.2, startParticleSize=22 if not drops else 14,
                     finishParticleSize=12, sourcePositionVariancex=4)


def oil_drops():
    return E.emitter("tex_glow.png", (1, 0.85, 0.2, 1), (1, 0.75, 0.1, 0.3), maxParticles=24, duration=1.2, angle=270,
                     angleVariance=8, speed=100, gravityy=-500, particleLifespan=0.8, startParticleSize=20,
                     finishParticleSize=14)


VOICES = {
    "sound/vo_add_ingredients.mp3": "Let's add the ingredients!",
    "sound/vo_add_pizza_flour.mp3": "Scoop some flour!",
    "sound/vo_add_pizza_water.mp3": "Pour in the water!",
    "sound/vo_add_pizza_yeast.mp3": "Now add the yeast!",
    "sound/vo_add_pizza_salt.mp3": "A little salt!",
    "sound/vo_add_pizza_oil.mp3": "And some oil!",
    "sound/vo_roll_dough.mp3": "Roll out the dough!",
    "sound/vo_brush_oil.mp3": "Brush on some oil!",
    "sound/vo_slice_cheese.mp3": "Grate the cheese!",
    "sound/vo_great_combination.mp3": "Great combination!",
    "sound/vo_cut_pizza.mp3": "Cut the pizza!",
    "sound/vo_eat_pizza.mp3": "Yummy! Let's eat the pizza!",
}


def register(pack):
    root = "content/make/pizza/"
    pack.picture(root + "bg/bg.jpg", kitchen_bg)
    pack.picture(root + "bg/pizza_bg3.png", topping_backdrop)
    pack.picture(root + "0/bk1.png", table_top)
    pack.picture(root + "0/bowl0.png", mix_bowl)
    pack.picture(root + "0/bowl1.png", mix_bowl, front=True)
    pack.picture(root + "0/flour1_0.png", flour_bag)
    pack.picture(root + "0/flour1_1.png", flour_bag, front=True)
    for n in range(4):
        pack.picture(root + f"0/measuring_cup{n}.png", measuring_cup, stage=n)
    for n in range(1, 4):
        pack.picture(root + f"0/water{n}.png", water_jug, stage=n)
    pack.picture(root + "0/yeast.png", small_bowl, fill="#c98a4a", dots="#7a4a1e")
    pack.picture(root + "0/salt.png", small_bowl, fill="#ffffff", dots="#d9dde6")
    pack.picture(root + "0/oil.png", small_bowl, fill="#ffd23f")
    pack.picture(root + "0/spoon_yeast.png", spoon, load=("#b7793a", "powder"))
    pack.picture(root + "0/spoon_salt.png", spoon, load=("#ffffff", "powder"))
    pack.picture(root + "0/spoon_oil.png", spoon, load=("#ffd23f", "oil"))
    pack.picture(root + "0/spoon.png", spoon)
    pack.picture(root + "0/wood_spoon0.png", wood_spoon)
    pack.picture(root + "0/wood_spoon1.png", wood_spoon, stirring=True)
    for n in range(1, 6):
        pack.picture(root + f"0/mix{n}.png", bowl_content, kind=str(n))
    pack.picture(root + "0/flour2.png", bowl_content, kind="flour")
    pack.picture(root + "0/mix_water.png", bowl_content, kind="water")
    pack.picture(root + "0/yeast1.png", bowl_content, kind="yeast")
    pack.picture(root + "0/salt1.png", bowl_content, kind="salt")
    pack.picture(root + "0/bowl_oil.png", bowl_content, kind="oil")
    pack.picture(root + "0/yeast_particle.png", yeast_grain)
    pack.picture(root + "0/cloth1.png", cloth)

    pack.picture(root + "1/pizza_bg2.jpg", worktop_bg)
    pack.picture(root + "1/powder.png", flour_dust, size=480)
    pack.picture(root + "1/powder0.png", flour_dust, size=60, puff=True)
    for n in range(1, 5):
        pack.picture(root + f"1/dough{n}.png", dough, stage=n)
    pack.picture(root + "1/roller.png", rolling_pin)
    pack.picture(root + "1/pan.png", round_pan, size=450)
    pack.picture(root + "1/oil_plate.png", dip_plate, color="#ffd23f", oil=True)
    pack.picture(root + "1/sauce_plate.png", dip_plate, color=SAUCE)
    pack.picture(root + "1/oil_brush0.png", pastry_brush)
    pack.picture(root + "1/oil_brush1.png", pastry_brush, coat=True)
    pack.picture(root + "1/sauce_spoon0.png", sauce_spoon)
    pack.picture(root + "1/sauce_spoon1.png", sauce_spoon, coat=True)
    pack.picture(root + "1/cheese0.png", cheese_block)
    pack.picture(root + "1/grater.png", grater)
    for n in range(3):
        pack.picture(root + f"1/cheese1_{n}.png", cheese_shred, n=n)

    pack.picture(root + "2/pizza_bg2.jpg", kitchen_bg, oven_space=True)
    pack.picture(root + "2/pan1.png", perspective_pan)
    pack.picture(root + "2/pan1_h.png", perspective_pan, rim_only=True)
    pack.picture(root + "2/bake_pizza1.png", baked_pizza)
    pack.picture(root + "2/dec_pan.png", serving_board)
    for n in range(1, 7):
        pack.picture(root + f"2/pizza{n}.png", pizza_slice, n=n)
        pack.picture(root + f"2/pizza{n}_mask.png", slice_mask, n=n)
    pack.picture(root + "2/pizza_knife0.png", pizza_cutter)
    pack.picture(root + "2/pizza_knife1.png", pizza_cutter, tilted=True)
    pack.picture(root + "2/silk1.png", cheese_strings)
    pack.picture(root + "2/plate.png", eat_plate)
    pack.picture("content/common/tip/cut_dotline.png", cut_dotline)

    pack.plist("particle/flour.plist", powder_fall)
    pack.plist("particle/flour2.plist", powder_fall, lifespan=1.2, duration=-1)
    pack.plist("particle/water2.plist", water_stream)
    pack.plist("particle/water.plist", water_stream, drops=True)
    pack.plist("particle/oil_pour.plist", oil_drops)

    for path, line in VOICES.items():
        pack.voice(path, line)
    pack.sound("sound/pour.mp3", SND.powder)
    pack.sound("sound/cut_tool_fall.mp3", SND.thud)
