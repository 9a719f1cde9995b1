"""The nachos' making steps (content/make/nachos/0-1/, bg/), the oven glove, the pour shower and the
voice lines. The recipe page's layout is made with the recipe page.

Geometry the code relies on (design units, y up; pictures are centred on their node):
- 0/pan.png 380 x 360, shown at (320, 320) scale 1.1: its round dish holds the pour rings
  (radius up to 135 around (310, 336)); its box is the drop target.
- 0/bowl_*.png 240 x 170 and their fillings bowl_*1.png 200 x 110 share the centre; the filling
  is also the hidden picture of the handful whose box is the drop box.
- Pieces 0/<name><n>.png are 24-46 units; their toasted looks have the same frames.
- 1/pan2_1.png 440 x 280 is the size of the hand-over pictures; its dish holds the bake step's
  pieces (at (-10, 20) from its centre, scaled 1.2 x 0.62: about x -172..152, y -64..104) and
  the baked bases 1/nachos_0-2.png (360 x 190, at (0, 30)). 1/pan2_2.png is its front rim on
  the same canvas.
- 1/cream2_*.png and salsa2_*.png are 190 x 140, so the spoons' resting places (20 right of
  and 30 above each bowl's centre) lie inside their boxes; 1/spoon*.png 200 x 70.
- 1/spoon_eat.png is square (200 x 200): the eat scene anchors it at (70/W, 38/W), so only on a
  square canvas does the anchor fall on its action point, the bowl's middle at (70, 38).
- common/bake/glove0.png 260 x 260 with glove1.png (the thumb) on the same canvas.
"""
import math
import random

from .. import particle as E
from .. import svg as S
from ..art import food as F
from ..art import kitchen as K
from ..art import paint as P
from ..svg import Svg

N = "content/make/nachos/"
BAKE = "content/make/common/bake/"

BEAN = "#8a3b2a"
TOMATO = F.TOMATO
ONION = "#f4e6f3"
PEPPER = "#4fb548"
CHEESE = F.CHEESE
CREAM = "#fbfaf4"
SALSA = "#e0442c"
DISH = "#f29a55"
BOWL = "#7cc6f2"
WOODS = "#d9994f"

# name: (filling colour, bowl colour)
BOWLS = {
    "n": ("nachos", F.CHIP, "#ffb3c7"),
    "b": ("beans", BEAN, "#9fdc8a"),
    "t": ("tomato", TOMATO, "#ffe07a"),
    "o": ("onion", ONION, "#b8a4f0"),
    "p": ("pepper", PEPPER, "#ffb86b"),
    "c": ("cheese", CHEESE, BOWL),
}


def _toast(color, toasted):
    return P.darken(color, 0.3) if toasted else color


# ---- kitchen --------------------------------------------------------------------------------------

def kitchen(view):
    """The nachos kitchen: warm tiles with paper flags; 'top' looks down on the worktop (pouring,
    topping), 'oven' shows the wall with a low counter for the oven to stand on."""
    s = Svg(720, 1400)
    wall = 380 if view == "top" else 1000
    s.add(K.tiles(s, 0, 0, 720, wall, a="#fff1dc", b="#ffe0b8", line="#f2c38e"))
    s.add(K.bunting(s, 30, 40, 660, 40, [P.RED, P.YELLOW, P.GREEN, P.ORANGE, P.PINK], flags=14))
    if view == "top":
        s.add(S.rect(0, wall - 10, 720, 24, fill=P.darken(WOODS, 0.25)))
        s.add(S.rect(0, wall + 14, 720, 1400 - wall, fill=P.body_fill(s, P.lighten(WOODS, 0.25), strength=0.12)))
        rnd = random.Random(9)
        for i in range(18):
            y = wall + 40 + i * 54 + rnd.uniform(-6, 6)
            s.add(S.path(f"M0,{y:.0f} C220,{y + rnd.uniform(-12, 12):.0f} 480,{y + rnd.uniform(-12, 12):.0f} 720,{y:.0f}",
                         fill="none", stroke=P.darken(WOODS, 0.08), stroke_width=3, opacity=0.45))
    else:
        s.add(K.window(s, 470, 170, 170, 150))
        s.add(K.shelf(s, 480, 420, 180), K.jar(s, 500, 352, 56, 68, P.RED, lid=P.YELLOW),
              K.jar(s, 580, 366, 48, 54, P.GREEN, lid=P.ORANGE))
        s.add(K.counter(s, 0, wall - 40, 720, 1440 - wall, top=WOODS, front="#ffd08a"))
    return s


def mat():
    """The round woven mat the topping pan stands on."""
    s = Svg(600, 460)
    cx, cy = 300, 230
    s.add(S.ellipse(cx, cy + 10, 290, 214, fill="#3a2410", opacity=0.18))
    s.add(S.ellipse(cx, cy, 286, 210, fill=P.body_fill(s, "#f6c56a", strength=0.15), stroke="#b07a2a", stroke_width=5))
    for i, k in enumerate((0.82, 0.62, 0.42)):
        s.add(S.ellipse(cx, cy, 286 * k, 210 * k, fill="none", stroke=[P.RED, P.GREEN, P.ORANGE][i], stroke_width=10,
                        opacity=0.55))
    return s


# ---- pieces ---------------------------------------------------------------------------------------

def _piece_chip(s, w, h, toasted, look):
    col = _toast(F.CHIP, toasted)
    d = F.chip_path(w / 2, h / 2 + 3, w * 0.95, rot=look * 40)
    s.add(P.blob(s, lambda **kw: S.path(d, **kw), col, sw=2, bbox=(2, 2, w - 4, h - 4)))
    for dx, dy in ((-5, 2), (4, -1), (1, 7)):
        s.add(S.circle(w / 2 + dx, h / 2 + dy, 1.6, fill=P.darken(col, 0.35)))


def piece(name, look=0, toasted=False):
    """One poured piece (names as the game spells them: 'tomoto')."""
    sizes = {"nachos": (46, 46), "bean": (28, 20), "tomoto": (30, 30), "onion": (34, 30), "pepper": (34, 34),
             "cheese": (40, 24)}
    w, h = sizes[name]
    s = Svg(w, h)
    if name == "nachos":
        _piece_chip(s, w, h, toasted, look)
    elif name == "bean":
        col = _toast(BEAN, toasted)
        s.add(P.blob(s, lambda **kw: S.ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, **kw), col, sw=2,
                     bbox=(2, 2, w - 4, h - 4)))
        s.add(S.path(f"M{w * 0.35},{h * 0.4} Q{w / 2},{h * 0.62} {w * 0.65},{h * 0.4}", fill="none",
                     stroke=P.darken(col, 0.4), stroke_width=1.5))
    elif name == "tomoto":
        col = _toast(TOMATO, toasted)
        if look == 0:
            shape = lambda **kw: S.rect(4, 4, w - 8, h - 8, rx=6, **kw)
        else:
            shape = lambda **kw: S.path(f"M4,{h - 6} A{w / 2 - 4},{h / 2} 0 0 1 {w - 4},{h - 6}Z", **kw)
        s.add(P.blob(s, shape, col, sw=2, bbox=(4, 4, w - 8, h - 8)))
        for dx in (-5, 4):
            s.add(S.ellipse(w / 2 + dx, h / 2 + 2, 2, 3, fill="#ffe9a8"))
    elif name == "onion":
        col = _toast(ONION, toasted)
        ring = P.darken("#c78fd0", 0.25 if toasted else 0)
        if look == 0:
            s.add(S.path(f"M5,{h - 6} A{w / 2 - 5},{h - 10} 0 0 1 {w - 5},{h - 6}", fill="none", stroke=ring,
                         stroke_width=9, stroke_linecap="round"))
            s.add(S.path(f"M5,{h - 6} A{w / 2 - 5},{h - 10} 0 0 1 {w - 5},{h - 6}", fill="none", stroke=col,
                         stroke_width=5, stroke_linecap="round"))
        else:
            s.add(P.blob(s, lambda **kw: S.rect(5, 6, w - 10, h - 12, rx=5, **kw), col, sw=2,
                         outline=ring, bbox=(5, 6, w - 10, h - 12)))
    elif name == "pepper":
        col = _toast(PEPPER, toasted)
        s.add(S.circle(w / 2, h / 2, w / 2 - 5, fill="none", stroke=P.darken(col, 0.4), stroke_width=9))
        s.add(S.circle(w / 2, h / 2, w / 2 - 5, fill="none", stroke=col, stroke_width=6))
        s.add(S.circle(w / 2 + 2, h / 2 + 1, 2, fill="#fff6c8"))
    else:
        col = _toast(CHEESE, toasted)
        d = f"M4,{h * 0.55} C{w * 0.3},{h * 0.2} {w * 0.6},{h * 0.9} {w - 4},{h * 0.4}"
        s.add(S.path(d, fill="none", stroke=P.darken(col, 0.35), stroke_width=9, stroke_linecap="round"))
        s.add(S.path(d, fill="none", stroke=col, stroke_width=6, stroke_linecap="round"))
    return s


def melt(frame):
    """The cheese shred melting on the nachos (same frame as the shred)."""
    w, h = 40, 24
    s = Svg(w, h)
    k = 1 + frame * 0.3
    d = P.wobbly_circle_path(w / 2, h / 2, 9 * k, bumps=6, depth=0.2, phase=frame)
    s.add(S.g([S.path(d, fill=CHEESE, stroke=P.darken(CHEESE, 0.3), stroke_width=2)], transform=f"translate({w / 2},{h / 2}) scale(1.4,0.8) translate({-w / 2},{-h / 2})"))
    return s


def bubble():
    s = Svg(30, 34)
    s.add(S.circle(15, 18, 13, fill=s.rad([(0, "#fff3b0", 0.6), (1, CHEESE, 0.9)]), stroke=P.darken(CHEESE, 0.3),
                   stroke_width=2))
    s.add(S.ellipse(10, 13, 4, 3, fill="#ffffff", opacity=0.8))
    return s


# ---- the add step ---------------------------------------------------------------------------------

def pan():
    """The round orange baking dish from above."""
    s = Svg(380, 360)
    cx, cy = 190, 180
    s.add(S.ellipse(cx + 6, cy + 10, 180, 170, fill="#3a2410", opacity=0.2))
    s.add(P.blob(s, lambda **kw: S.ellipse(cx, cy, 178, 168, **kw), DISH, sw=5, bbox=(12, 12, 356, 336)))
    s.add(S.ellipse(cx, cy + 4, 154, 144, fill=s.lin([(0, P.darken(DISH, 0.2)), (1, P.lighten(DISH, 0.25))]),
                    stroke=P.darken(DISH, 0.35), stroke_width=4))
    s.add(S.ellipse(cx, cy + 6, 140, 130, fill="#fff4e4", opacity=0.55))
    return s


def bowl_body(key):
    _, _, col = BOWLS[key]
    w, h = 240, 170
    s = Svg(w, h)
    cx, rim = w / 2, 70
    s.add(S.ellipse(cx, h - 12, 90, 12, fill="#3a2410", opacity=0.2))
    s.add(S.ellipse(cx, rim, 112, 40, fill=P.darken(col, 0.3), stroke=P.outline_of(col), stroke_width=4))
    d = f"M{cx - 112},{rim} A112,40 0 0 0 {cx + 112},{rim} Q{cx + 100},{h - 14} {cx},{h - 10} Q{cx - 100},{h - 14} {cx - 112},{rim}Z"
    s.add(P.blob(s, lambda **kw: S.path(d, **kw), col, sw=4, bbox=(cx - 112, rim, 224, h - rim - 10)))
    return s


def _heap(s, key, w, h):
    """The filling piled in the bowl's opening (upper part of the picture)."""
    name, col, _ = BOWLS[key]
    cx, cy = w / 2, 40
    s.add(S.ellipse(cx, cy, 96, 30, fill=P.darken(col, 0.1), stroke=P.darken(col, 0.4), stroke_width=2))
    rnd = random.Random(ord(key))
    for _ in range(26):
        a, r = rnd.uniform(0, math.tau), rnd.uniform(0, 1) ** 0.5
        x, y = cx + math.cos(a) * r * 80, cy - 6 + math.sin(a) * r * 20
        if name == "nachos":
            s.add(P.blob(s, lambda **kw: S.path(F.chip_path(x, y, 34, rnd.uniform(0, 120)), **kw), F.CHIP, sw=2,
                         gloss=False))
        elif name == "beans":
            s.add(S.ellipse(x, y, 8, 5, fill=BEAN, stroke=P.darken(BEAN, 0.4), stroke_width=1.5))
        elif name == "tomato":
            s.add(S.rect(x - 6, y - 6, 12, 12, rx=3, fill=TOMATO, stroke=P.darken(TOMATO, 0.4), stroke_width=1.5))
        elif name == "onion":
            s.add(S.rect(x - 7, y - 5, 14, 10, rx=3, fill=ONION, stroke="#c78fd0", stroke_width=2))
        elif name == "pepper":
            s.add(S.circle(x, y, 7, fill="none", stroke=PEPPER, stroke_width=4))
        else:
            s.add(S.path(f"M{x - 9},{y} q5,-5 9,0 t9,0", fill="none", stroke=CHEESE, stroke_width=4,
                         stroke_linecap="round"))


def _wood_spoon(s, bx, by, w, load=None):
    """A wooden spoon: bowl centred at (bx, by), handle up and to the right."""
    s.add(S.path(f"M{bx + 20},{by - 6} L{w - 8},{by - 30} Q{w - 2},{by - 24} {w - 8},{by - 18} L{bx + 22},{by + 6}Z",
                 fill=P.body_fill(s, WOODS), stroke=P.darken(WOODS, 0.45), stroke_width=3, stroke_linejoin="round"))
    s.add(P.blob(s, lambda **kw: S.ellipse(bx, by, 34, 22, **kw), WOODS, sw=3, bbox=(bx - 34, by - 22, 68, 44)))
    s.add(S.ellipse(bx, by + 2, 26, 15, fill=P.darken(WOODS, 0.2)))
    if load:
        rnd = random.Random(3)
        for _ in range(9):
            s.add(S.ellipse(bx + rnd.uniform(-18, 18), by + rnd.uniform(-9, 7), 7, 5, fill=load,
                            stroke=P.darken(load, 0.4), stroke_width=1.2))


def bowl_filling(key, spoon=True):
    w, h = 200, 110
    s = Svg(w, h)
    _heap(s, key, w, h)
    if key == "b" and spoon:
        _wood_spoon(s, 80, 44, 200, load=BEAN)
    return s


def bean_spoon(full):
    w, h = 170, 80
    s = Svg(w, h)
    _wood_spoon(s, 44, 44, w, load=BEAN if full else None)
    return s


# ---- the bake step --------------------------------------------------------------------------------

PAN_W, PAN_H = 440, 280
PAN_CX, PAN_CY = 220, 125          # the dish's opening (SVG space)


def pan2(part):
    """The baking dish in perspective: 'back' the dish, 'front' its front rim on the same canvas."""
    s = Svg(PAN_W, PAN_H)
    cx, cy = PAN_CX, PAN_CY
    rx, ry = 212, 118
    wall = f"M{cx - rx},{cy} A{rx},{ry} 0 0 0 {cx + rx},{cy} L{cx + rx - 10},{cy + 30} A{rx - 10},{ry} 0 0 1 {cx - rx + 10},{cy + 30}Z"
    if part == "back":
        s.add(S.ellipse(cx, cy + 40, rx, ry, fill="#3a2410", opacity=0.2))
        s.add(P.blob(s, lambda **kw: S.ellipse(cx, cy + 22, rx - 4, ry, **kw), DISH, sw=5,
                     bbox=(cx - rx, cy - ry, 2 * rx, 2 * ry)))
        s.add(S.ellipse(cx, cy, rx - 20, ry - 18, fill=s.lin([(0, P.darken(DISH, 0.3)), (1, P.lighten(DISH, 0.15))]),
                        stroke=P.darken(DISH, 0.4), stroke_width=4))
        # handles
        for sx in (-1, 1):
            s.add(P.blob(s, lambda **kw: S.ellipse(cx + sx * (rx - 4), cy + 10, 14, 26, **kw), DISH, sw=4))
    else:
        s.add(P.blob(s, lambda **kw: S.path(wall, **kw), DISH, sw=4, bbox=(cx - rx, cy, 2 * rx, ry + 30)))
        s.add(S.path(f"M{cx - rx + 14},{cy + 14} A{rx - 14},{ry - 10} 0 0 0 {cx + rx - 14},{cy + 14}", fill="none",
                     stroke=P.lighten(DISH, 0.5), stroke_width=4, opacity=0.7))
    return s


def baked_base(level):
    """The baked chips: a light layer (0), fuller (1), heaped (2)."""
    w, h = 360, 190
    s = Svg(w, h)
    k = (0.82, 0.9, 1.0)[level]
    cx, cy = w / 2, h / 2
    s.add(S.ellipse(cx, cy, 170 * k, 82 * k, fill=P.darken(F.CHIP, 0.15), opacity=0.8))
    rnd = random.Random(11 + level)
    for i in range(28 + level * 14):
        a, r = rnd.uniform(0, math.tau), rnd.uniform(0, 1) ** 0.5
        x, y = cx + math.cos(a) * r * 150 * k, cy + math.sin(a) * r * 66 * k - level * 4
        col = P.darken(F.CHIP, rnd.uniform(0, 0.2))
        s.add(P.blob(s, lambda **kw: S.path(F.chip_path(x, y, 42, rnd.uniform(0, 120)), **kw), col, sw=2,
                     gloss=False))
    return s


def glove(part):
    """The oven mitt: the mitt ('mitt') and its thumb drawn over a carried pan ('thumb')."""
    s = Svg(260, 260)
    col = "#5ab3f0"
    mitt = "M70,240 L70,120 Q70,40 130,36 Q196,34 196,110 L196,240 Q133,256 70,240Z"
    thumb = "M70,160 Q20,150 22,110 Q26,80 56,96 L78,118Z"
    cuff = lambda **kw: S.rect(62, 214, 142, 40, rx=14, **kw)
    if part == "mitt":
        s.add(P.blob(s, lambda **kw: S.path(mitt, **kw), col, sw=5, bbox=(70, 36, 126, 210)))
        s.add(P.blob(s, cuff, "#ffffff", sw=4))
        for y in (90, 130, 170):
            s.add(S.path(f"M84,{y} Q133,{y + 14} 182,{y}", fill="none", stroke=P.darken(col, 0.2), stroke_width=3,
                         stroke_dasharray="6 6"))
    else:
        s.add(P.blob(s, lambda **kw: S.path(thumb, **kw), col, sw=5, bbox=(22, 90, 56, 70)))
    return s


# ---- the topping step -----------------------------------------------------------------------------

def sauce_bowl(kind, scooped):
    w, h = 190, 140
    s = Svg(w, h)
    sauce = CREAM if kind == "cream" else SALSA
    col = "#ffffff" if kind == "cream" else "#ffd36e"
    cx, rim = w / 2, 56
    s.add(S.ellipse(cx, h - 10, 70, 10, fill="#3a2410", opacity=0.2))
    s.add(S.ellipse(cx, rim, 86, 32, fill=P.darken(col, 0.2), stroke=P.outline_of(col), stroke_width=4))
    s.add(S.ellipse(cx, rim + 2, 76, 24, fill=sauce, stroke=P.darken(sauce, 0.2), stroke_width=2))
    if kind == "salsa":
        rnd = random.Random(5)
        for _ in range(10):
            s.add(S.rect(cx + rnd.uniform(-60, 55), rim + rnd.uniform(-14, 10), 8, 8, rx=2, fill=PEPPER if rnd.random() < 0.3 else "#ffe9c0"))
    if scooped:
        s.add(S.ellipse(cx - 10, rim + 2, 26, 10, fill=P.darken(sauce, 0.2)))
    d = f"M{cx - 86},{rim} A86,32 0 0 0 {cx + 86},{rim} Q{cx + 76},{h - 12} {cx},{h - 8} Q{cx - 76},{h - 12} {cx - 86},{rim}Z"
    s.add(P.blob(s, lambda **kw: S.path(d, **kw), col, sw=4, bbox=(cx - 86, rim, 172, h - rim - 8)))
    return s


def serving_spoon(load):
    w, h = 200, 70
    s = Svg(w, h)
    bx, by = 50, 35
    s.add(S.path(f"M{bx + 30},{by - 5} L{w - 12},{by - 8} Q{w - 4},{by} {w - 12},{by + 8} L{bx + 30},{by + 5}Z",
                 fill=P.body_fill(s, "#c9d3de"), stroke=P.outline_of("#c9d3de"), stroke_width=3))
    s.add(P.blob(s, lambda **kw: S.ellipse(bx, by, 40, 24, **kw), "#c9d3de", sw=3, bbox=(bx - 40, by - 24, 80, 48)))
    if load:
        c = CREAM if load == "cream" else SALSA
        s.add(S.path(P.wobbly_circle_path(bx, by - 2, 26, bumps=7, depth=0.12), fill=c, stroke=P.darken(c, 0.25),
                     stroke_width=2))
    else:
        s.add(S.ellipse(bx, by + 2, 30, 16, fill=P.darken("#c9d3de", 0.15)))
    return s


def eating_spoon():
    """The eat scene's spoon on a square canvas: its bowl round (70, 38) from the lower left, where
    the spoonful sits, the handle rising to the upper right."""
    w = 200
    s = Svg(w, w)
    bx, by = 70, w - 38
    metal = "#c9d3de"
    s.add(S.path(f"M{bx + 30},{by - 22} L{w - 18},{14} Q{w - 6},{8} {w - 10},{24} L{bx + 38},{by - 6}Z",
                 fill=P.body_fill(s, metal), stroke=P.outline_of(metal), stroke_width=3, stroke_linejoin="round"))
    s.add(P.blob(s, lambda **kw: S.ellipse(bx, by, 52, 34, **kw), metal, sw=3, bbox=(bx - 52, by - 34, 104, 68)))
    s.add(S.ellipse(bx, by + 2, 42, 25, fill=P.darken(metal, 0.15)))
    return s


def dollop(kind):
    w, h = 120, 84
    s = Svg(w, h)
    c = CREAM if kind == "cream" else SALSA
    d = P.wobbly_circle_path(w / 2, h / 2, 36, bumps=8, depth=0.14, phase=1.0 if kind == "cream" else 2.0)
    s.add(S.g([P.blob(s, lambda **kw: S.path(d, **kw), c, sw=3, outline=P.darken(c, 0.25), bbox=(20, 10, 80, 64))],
              transform=f"translate({w / 2},{h / 2}) scale(1.4,1) translate({-w / 2},{-h / 2})"))
    if kind == "salsa":
        rnd = random.Random(8)
        for _ in range(8):
            # chunks round the edge, the middle stays red
            dx, dy = rnd.choice((-1, 1)) * rnd.uniform(14, 34), rnd.uniform(-20, 14)
            s.add(S.rect(w / 2 + dx, h / 2 + dy, 7, 7, rx=2,
                         fill=PEPPER if rnd.random() < 0.4 else "#ffe9c0"))
    return s


def shower():
    """Pieces tumbling into the pan: a short burst that ends by itself (the game sets the piece)."""
    return E.emitter("tex_grain.png", E.rgba("#ffffff"), E.rgba("#ffffff", 0.9), maxParticles=25, duration=0.6,
                     angle=270, angleVariance=20, speed=160, speedVariance=40, gravityy=-500,
                     particleLifespan=0.8, particleLifespanVariance=0.15, startParticleSize=30,
                     startParticleSizeVariance=4, finishParticleSize=32, rotationEnd=180, rotationEndVariance=120,
                     sourcePositionVariancex=90, sourcePositionVariancey=10)


VOICES = {
    "sound/vo_drag_pan.mp3": "Drag them into the pan!",
    "sound/vo_add_nacho_chips.mp3": "First, the nacho chips!",
    "sound/vo_add_other_ingredients0.mp3": "Now add the other ingredients!",
    "sound/vo_add_other_ingredients1.mp3": "Tap next for the next bowl!",
    "sound/vo_bake.mp3": "Into the oven they go!",
    "sound/vo_sauce_cream.mp3": "Top them with sour cream and salsa!",
    "sound/vo_nacho_eat.mp3": "Time to eat the nachos!",
    "sound/vo_nacho_eat1.mp3": "Take a spoonful from the pan!",
}


def register(pack):
    pack.picture(N + "bg/nachos_bg2.jpg", kitchen, view="top")
    pack.picture(N + "bg/nachos_bg3.jpg", kitchen, view="oven")
    pack.picture(N + "bg/nachos_bg.jpg", kitchen, view="top")
    pack.picture(N + "bg/nachos_bg5.jpg", kitchen, view="top")

    n0 = N + "0/"
    pack.picture(n0 + "pan.png", pan)
    for key, (name, _, _) in BOWLS.items():
        pack.picture(n0 + f"bowl_{key}.png", bowl_body, key=key)
        pack.picture(n0 + f"bowl_{name}1.png", bowl_filling, key=key)
    pack.picture(n0 + "bowl_beans2.png", bowl_filling, key="b", spoon=False)
    pack.picture(n0 + "spoon_beans.png", bean_spoon, full=True)
    pack.picture(n0 + "spoon_b.png", bean_spoon, full=False)
    for name, looks in (("nachos", 1), ("bean", 1), ("tomoto", 2), ("onion", 2), ("pepper", 1), ("cheese", 1)):
        for look in range(looks):
            pack.picture(n0 + f"{name}{look}.png", piece, name=name, look=look)
    for name in ("tomoto", "onion"):
        for look in range(2):
            pack.picture(n0 + f"toast_{name}{look}.png", piece, name=name, look=look, toasted=True)
    pack.picture(n0 + "toast_pepper.png", piece, name="pepper", toasted=True)
    pack.plist("particle/nachos.plist", shower)

    n1 = N + "1/"
    pack.picture(n1 + "pan2_1.png", pan2, part="back")
    pack.picture(n1 + "pan2_2.png", pan2, part="front")
    for level in range(3):
        pack.picture(n1 + f"nachos_{level}.png", baked_base, level=level)
    for look in range(2):
        pack.picture(n1 + f"toast_nachos{look}.png", piece, name="nachos", look=look, toasted=True)
        pack.picture(n1 + f"cheese{look}.png", melt, frame=look)
    pack.picture(n1 + "cheese_bubble.png", bubble)
    pack.picture(BAKE + "glove0.png", glove, part="mitt")
    pack.picture(BAKE + "glove1.png", glove, part="thumb")

    pack.picture(n1 + "nachos_bg4.png", mat)
    for kind in ("cream", "salsa"):
        pack.picture(n1 + f"{kind}2_1.png", sauce_bowl, kind=kind, scooped=False)
        pack.picture(n1 + f"{kind}2_2.png", sauce_bowl, kind=kind, scooped=True)
        pack.picture(n1 + f"spoon_{kind}.png", serving_spoon, load=kind)
        pack.picture(n1 + f"{kind}3.png", dollop, kind=kind)
    pack.picture(n1 + "spoon.png", serving_spoon, load=None)
    pack.picture(n1 + "spoon_eat.png", eating_spoon)

    for path, line in VOICES.items():
        pack.voice(path, line)
