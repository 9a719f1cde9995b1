"""The burger flow's kitchen (content/make/burger/0-5/, bg/ and the shared stove), its layout, the
decorating sparkle and its voice lines.

Geometry the code relies on (design units, y up; pictures are centred on their node):
- 1/bowl.png 420 x 300 at (320, 330): its box is the drop target; the rim's opening lies around
  the bowl-content node (350, 360), where the bowl_*.png pieces land.
- Spoons are 200 x 110 frames with the spoon bowl on the left (salt: action point (33, 80) on the
  bowl; pepper: (34, 15) at the bowl's tip); their streams are 200 x STREAM_H frames centred on
  the spoon, the stream falling from the spoon bowl (x = -55 from the centre) downwards.
- Sources (milk 130 x 190, sauce pot, salt and pepper 160 x 160) are big enough that the spoon's
  resting place lies inside their box (sauce, salt, pepper) or one short drag away (milk).
- 2/hand.png, hand_gloves_big_on.png and hand_gloves_big_down.png share one 260 x 360 frame, so the
  glove ends exactly on the hand.
- 3/beef_patty1-7.png share one 180 x 150 frame (the rubbing area); 3/plate.png is 480 x 300.
- 4/pan.png 480 x 280 at (200, 300) has its body centred at (310, 330) (picture offset (110, 30));
  4/beef_patty0-6.png 150 x 110 fit it; shovel.png 164 x 320 has its blade centred at (82, 82).
- The stove 600 x 400 at (320, 300); its flames (same frame) ring the burner outside the pan body.
- 5/plate.png (460 x 190): the serving dish; the burger stands on it 20 above its centre (decorate:
  (320, 520) under the burger at (320, 540); eat: (320, 320) under the saved burger at 340). The
  patty counts as placed over its box raised by 100, so its box is the dish's oval.
- 5/down.png (300 x 120): the open bottom bun at the burger's origin; its cut face lies at +25, where
  the patty (at +20) and the first layer (at +40) rest.
- 5/beef_patty.png (300 x 90): the fried patty, a little wider than the bun, centred on its picture.
- 5/bread_on.png (300 x 150): the sesame top bun; its flat underside lies 65 below its centre, so at
  top-of-stack + 80 it rests on the layer below.
- Every background is 720 x 1400, centred on the 640 x 960 design (design y = 1180 - pixel y). The
  wall (tiles, window, shelves) is the same in every scene that faces it; the worktop begins at
  design height ~ 790, below everything the steps place.
"""
import math
import random

from .. import layout as L
from .. import particle as E
from .. import svg as S
from ..art import food as F
from ..art import ingredients as I
from ..art import kitchen as K
from ..art import paint as P
from ..svg import Svg
from . import sounds as SND

B = "content/make/burger/"
STOVE = "content/make/common/stove/"

MEAT_RAW = "#e66a6e"
MEAT_MIX = "#d9747a"
MILK = "#fbfbf7"
SAUCE_C = "#d94a2a"
GARLIC_C = "#f2ecd8"
ONION_C = "#f3e6f2"
STEEL = "#c9d3de"
GLOVE = "#cfe9ff"
SKIN = "#f6c9a3"
BOARD = "#e2b070"
CRUMB = "#f6e3b4"
CLOTH = "#ff8f8a"

STREAM_H = 440

# Where the recipe page's pictures land (design units), in drop order.
RECIPE_PLACES = {
    "onions": (110, 600), "beef": (250, 600), "garlic": (390, 600), "pepper": (530, 600),
    "sauce": (180, 430), "slat": (320, 430), "plate": (460, 430),
    "egg": (180, 260), "bread": (320, 260), "milk": (460, 260),
}


# ---- kitchen backgrounds ------------------------------------------------------------------------

def worktop_bg():
    """The worktop seen from above (add ingredients, roll, fry): wood with a strip of wall tiles."""
    s = Svg(720, 1400)
    s.add(K.tiles(s, 0, 0, 720, 200, a="#eaf7ff", b="#d6efff", line="#bfe0f5"))
    s.add(S.rect(0, 190, 720, 24, fill=P.darken(P.WOOD, 0.25)))
    s.add(S.rect(0, 214, 720, 1186, fill=P.body_fill(s, P.lighten(P.WOOD, 0.25), strength=0.12)))
    rnd = random.Random(5)
    for i in range(22):
        y = 240 + i * 54 + rnd.uniform(-6, 6)
        s.add(S.path(f"M0,{y:.0f} C200,{y + rnd.uniform(-12, 12):.0f} 500,{y + rnd.uniform(-12, 12):.0f} 720,{y:.0f}",
                     fill="none", stroke=P.darken(P.WOOD, 0.08), stroke_width=3, opacity=0.45))
    return s


def _wall_and_worktop(s):
    """The wall the burger's kitchen faces (tiles, a window, shelves) over the wooden worktop."""
    s.add(K.tiles(s, 0, 0, 720, 380, a="#eaf7ff", b="#d6efff", line="#bfe0f5"))
    # The shelves keep clear of the button bar's corners at the top and of the recipe-card button;
    # the window lies below design height 960, so a 2:3 screen shows it whole too.
    s.add(K.window(s, 290, 236, 160, 116))
    s.add(K.shelf(s, 166, 330, 116), K.jar(s, 174, 262, 54, 68, P.YELLOW, lid=P.RED),
          K.jar(s, 232, 276, 44, 54, P.ORANGE, lid=P.GREEN))
    s.add(K.shelf(s, 490, 330, 190), K.jar(s, 520, 266, 60, 64, P.PINK, lid=P.BLUE))
    s.add(S.rect(0, 360, 720, 30, fill=P.darken(P.WOOD, 0.25)))
    s.add(S.rect(0, 390, 720, 1010, fill=P.body_fill(s, P.lighten(P.WOOD, 0.25), strength=0.12)))
    for i in range(19):
        y = 420 + i * 54
        s.add(S.path(f"M0,{y} C240,{y + 8} 480,{y - 8} 720,{y}", fill="none", stroke=P.darken(P.WOOD, 0.08),
                     stroke_width=3, opacity=0.45))


def kitchen_bg():
    """The same kitchen facing the wall (recipe page, gloves, kneading, decorating): the worktop from
    design height ~ 790 down, so the props of these steps all lie on it."""
    s = Svg(720, 1400)
    _wall_and_worktop(s)
    return s


def eat_bg():
    """The same kitchen, its worktop laid with a checked cloth for the meal."""
    s = Svg(720, 1400)
    _wall_and_worktop(s)
    top = 440
    s.add(K.checker(s, 0, top, 720, 1400 - top, "#ffffff", CLOTH, size=48))
    s.add(S.rect(0, top, 720, 1400 - top, fill=s.lin([(0, "#ffffff", 0.25), (1, "#c0392b", 0.12)])))
    s.add(S.rect(0, top - 6, 720, 12, fill=P.darken(CLOTH, 0.25), opacity=0.6))
    return s


# ---- shared shapes ------------------------------------------------------------------------------

def _lumpy(cx, cy, rx, ry, bumps, depth, phase):
    pts = []
    for i in range(bumps * 4):
        a = i / (bumps * 4) * math.tau
        k = 1 + depth * math.sin(a * bumps + phase)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return P.rounded_poly_path(pts, min(rx, ry) * 0.08)


def _meat(s, cx, cy, rx, ry, color=MEAT_RAW, seed=1, bumps=10):
    """Minced meat: a lumpy pink mound with pale fat flecks."""
    d = _lumpy(cx, cy, rx, ry, bumps, 0.06 if bumps < 14 else 0.02, seed * 0.7)
    out = [P.blob(s, lambda **kw: S.path(d, **kw), color, sw=3, bbox=(cx - rx, cy - ry, 2 * rx, 2 * ry))]
    rnd = random.Random(seed)
    for _ in range(int(rx * ry / 120)):
        a, r = rnd.uniform(0, math.tau), rnd.uniform(0, 0.8)
        out.append(S.circle(cx + math.cos(a) * r * rx, cy + math.sin(a) * r * ry, rnd.uniform(1.5, 3.2),
                            fill="#ffd9d6", opacity=0.9))
    return S.g(out)


def _shadow(s, cx, cy, rx, ry):
    return S.ellipse(cx, cy, rx, ry, fill="#3a2410", opacity=0.22)


def _small_bowl(s, cx, cy, rx, ry, color):
    """A small bowl seen from a little above: the inside, then the front wall."""
    out = [S.ellipse(cx, cy, rx, ry, fill=P.darken(color, 0.15), stroke=P.outline_of(color), stroke_width=4)]
    d = (f"M{cx - rx},{cy} A{rx},{ry} 0 0 0 {cx + rx},{cy} Q{cx + rx * 0.9},{cy + ry * 2.2} {cx},{cy + ry * 2.3} "
         f"Q{cx - rx * 0.9},{cy + ry * 2.2} {cx - rx},{cy}Z")
    out.append(P.blob(s, lambda **kw: S.path(d, **kw), color, sw=4, bbox=(cx - rx, cy, 2 * rx, ry * 2.3)))
    return S.g(out)


def _mixing_bowl(s, w, h, color="#8fd0f5", rim_cy=None):
    """The big mixing bowl from a little above: the inside shade with a rim, and the front wall."""
    cx = w / 2
    rim_cy = rim_cy or h * 0.37
    rx, ry = w * 0.47, h * 0.24
    inner = S.ellipse(cx, rim_cy, rx, ry, fill=s.lin([(0, P.darken(color, 0.35)), (1, P.lighten(color, 0.2))]),
                      stroke=P.outline_of(color), stroke_width=5)
    d = (f"M{cx - rx},{rim_cy} A{rx},{ry} 0 0 0 {cx + rx},{rim_cy} Q{cx + rx * 0.92},{h - 12} {cx},{h - 8} "
         f"Q{cx - rx * 0.92},{h - 12} {cx - rx},{rim_cy}Z")
    front = P.blob(s, lambda **kw: S.path(d, **kw), color, sw=5, bbox=(cx - rx, rim_cy, 2 * rx, h - rim_cy))
    rim = S.ellipse(cx, rim_cy, rx, ry, fill="none", stroke=P.lighten(color, 0.6), stroke_width=4, opacity=0.8)
    return [inner, front, rim]


def _spoon(s, w, h, bx, by, color=STEEL, tilt=0.0, load=None):
    """A spoon: bowl centred at (bx, by) (SVG space), handle to the right."""
    out = []
    hx = w - 14
    hy = by + tilt
    out.append(S.path(f"M{bx + 30},{by - 5} L{hx},{hy - 7} Q{hx + 8},{hy} {hx},{hy + 7} L{bx + 30},{by + 5}Z",
                      fill=P.body_fill(s, color), stroke=P.outline_of(color), stroke_width=3, stroke_linejoin="round"))
    out.append(P.blob(s, lambda **kw: S.ellipse(bx, by, 38, 24, **kw), color, sw=3, bbox=(bx - 38, by - 24, 76, 48)))
    out.append(S.ellipse(bx, by + 2, 30, 17, fill=P.darken(color, 0.18)))
    if load:
        out.append(load)
    return S.g(out)


def _load(color, bx, by, grains=None, seed=2):
    out = [S.ellipse(bx, by + 2, 28, 15, fill=color, stroke=P.darken(color, 0.35), stroke_width=2)]
    if grains:
        rnd = random.Random(seed)
        for _ in range(14):
            out.append(S.circle(bx + rnd.uniform(-20, 20), by + 2 + rnd.uniform(-9, 9), 2, fill=grains))
    out.append(S.ellipse(bx - 9, by - 3, 9, 4, fill="#ffffff", opacity=0.5))
    return S.g(out)


def spoon_picture(kind, state):
    """kind: milk, sauce, salt, pepper, oil; state: empty, dipped, load, shadow."""
    w, h = 200, 110
    s = Svg(w, h)
    bx, by = (33, 30) if kind == "salt" else ((34, 64) if kind == "pepper" else (45, 55))
    loads = {"milk": (MILK, None), "sauce": (SAUCE_C, None), "salt": ("#ffffff", "#d7dde6"),
             "pepper": ("#6b5a4a", "#2d241c"), "oil": ("#f2cf3a", None)}
    color, grains = loads[kind]
    if state == "shadow":
        s.add(S.g([S.ellipse(bx + 6, by + 10, 40, 22), S.rect(bx + 30, by + 4, w - bx - 40, 14, rx=7)], fill="#3a2410",
                  opacity=0.22))
    elif state == "load":
        s.add(_load(color, bx, by, grains))
    else:
        wet = _load(P.lighten(color, 0.4), bx, by + 4, None) if state == "dipped" else None
        s.add(_spoon(s, w, h, bx, by, color="#e9b36a" if kind in ("salt", "pepper") else STEEL, load=wet))
    return s


def stream_picture(color, frame, length=180):
    """A pour falling from the spoon bowl (at x = -55 from the centre) down toward the bowl."""
    w, h = 200, STREAM_H
    s = Svg(w, h)
    x0, y0 = 45, h / 2 + 4
    reach = length * (0.6 if frame == 0 else 1.0)
    d = (f"M{x0 - 10},{y0} C{x0 - 12},{y0 + reach * 0.4} {x0 - 20},{y0 + reach * 0.7} {x0 - 16},{y0 + reach} "
         f"L{x0 - 4},{y0 + reach} C{x0 - 6},{y0 + reach * 0.7} {x0 + 2},{y0 + reach * 0.4} {x0 + 8},{y0}Z")
    s.add(S.path(d, fill=color, stroke=P.darken(color, 0.3), stroke_width=2, opacity=0.95))
    s.add(S.ellipse(x0 - 10, y0 + reach, 16 if frame else 10, 6, fill=color, opacity=0.9))
    return s


# ---- recipe page (0/) ---------------------------------------------------------------------------

def recipe_item(name):
    s = Svg(150, 150)
    c = 75
    s.add(_shadow(s, c, 132, 52, 10))
    if name == "plate":
        s.add(F.plate(s, c, c + 20, 68, 34))
        s.add(S.path("M40,50 L40,95 M34,50 V70 M46,50 V70 M34,70 Q40,78 46,70", fill="none", stroke=STEEL,
                     stroke_width=5, stroke_linecap="round"))
        return s
    kinds = {"onions": "onion", "beef": "beef", "garlic": "garlic", "pepper": "black_pepper", "sauce": "sauce",
             "slat": "salt", "egg": "egg", "bread": "bun", "milk": "milk"}
    s.add(I.draw(s, kinds[name], c, c, 130))
    return s


def recipe_layout():
    places = [L.node("node", n, position=p) for n, p in RECIPE_PLACES.items()]
    return L.layout(L.node("node", "BurgerDisplayLayer", size=(640, 960), children=places))


# ---- add ingredients (1/) -----------------------------------------------------------------------

def mixing_bowl():
    s = Svg(420, 300)
    s.add(_shadow(s, 210, 286, 190, 14))
    s.add(*_mixing_bowl(s, 420, 300, rim_cy=110))
    return s


def bowl_piece(kind, stage=1):
    """What lies in the mixing bowl, seen from above, centred on the bowl-content node."""
    s = Svg(220, 130)
    c, m = 110, 65
    # A string seed is the same in every process (hash() of a string is not).
    rnd = random.Random(kind)
    if kind == "beef":
        s.add(_meat(s, c, m, 88, 40, seed=3))
    elif kind == "milk":
        # Small enough that the second spoonful's puddle, 80 right and 40 up, stays inside the rim.
        s.add(S.ellipse(c, m, 58, 25, fill=MILK, stroke="#dfe6ea", stroke_width=3, opacity=0.92))
        s.add(S.ellipse(c - 18, m - 8, 19, 6, fill="#ffffff", opacity=0.8))
    elif kind == "onions":
        for _ in range(16):
            x, y = c + rnd.uniform(-60, 60), m + rnd.uniform(-24, 24)
            s.add(S.rect(x - 9, y - 7, 18, 14, rx=4, fill=ONION_C, stroke="#c89ac6", stroke_width=2,
                         transform=f"rotate({rnd.uniform(0, 90):.0f},{x:.0f},{y:.0f})"))
    elif kind == "sauce":
        s.add(S.path(P.wobbly_circle_path(c, m, 40, bumps=7, depth=0.15), fill=SAUCE_C, stroke=P.darken(SAUCE_C, 0.4),
                     stroke_width=3, transform=f"translate({c},{m}) scale(1.5,0.7) translate({-c},{-m})"))
        s.add(S.ellipse(c - 15, m - 8, 14, 5, fill="#ffffff", opacity=0.5))
    elif kind in ("salt", "pepper"):
        col = "#ffffff" if kind == "salt" else "#3b2f25"
        for _ in range(70):
            s.add(S.circle(c + rnd.gauss(0, 30), m + rnd.gauss(0, 12), rnd.uniform(1.6, 2.8), fill=col,
                           stroke="#b9c3cf" if kind == "salt" else "none", stroke_width=0.8))
    elif kind == "garlic":
        for _ in range(24):
            x, y = c + rnd.uniform(-45, 45), m + rnd.uniform(-18, 18)
            s.add(S.circle(x, y, rnd.uniform(3, 5), fill=GARLIC_C, stroke="#c9b98f", stroke_width=1.5))
    elif kind == "egg":
        s.add(S.path(P.wobbly_circle_path(c, m, 44, bumps=6, depth=0.12), fill="#fffdf5", stroke="#e6dcc6",
                     stroke_width=3, transform=f"translate({c},{m}) scale(1.3,0.7) translate({-c},{-m})"))
        s.add(P.blob(s, lambda **kw: S.circle(c + 6, m, 20, **kw), "#ffb21f", sw=3, bbox=(c - 14, m - 20, 40, 40)))
    return s


def beef_plate(part):
    s = Svg(200, 130)
    if part == "shadow":
        s.add(_shadow(s, 104, 74, 96, 50))
    elif part == "plate":
        s.add(F.plate(s, 100, 62, 94, 52))
    else:
        s.add(_meat(s, 100, 58, 56, 28, seed=4))
    return s


def small_bowl(kind, part):
    """The onion and garlic bowls: bowl, its shadow, or its contents, all in one frame."""
    w, h = (190, 130) if kind == "onions" else (170, 120)
    s = Svg(w, h)
    c = w / 2
    color = "#ffb0cf" if kind == "onions" else "#b6e39a"
    if part == "shadow":
        s.add(_shadow(s, c + 6, h - 16, w * 0.44, 16))
    elif part == "bowl":
        s.add(_small_bowl(s, c, h * 0.38, w * 0.45, h * 0.2, color))
    else:
        rnd = random.Random(7 if kind == "onions" else 8)
        for _ in range(14 if kind == "onions" else 20):
            x, y = c + rnd.uniform(-w * 0.3, w * 0.3), h * 0.36 + rnd.uniform(-h * 0.1, h * 0.08)
            if kind == "onions":
                s.add(S.rect(x - 9, y - 7, 18, 14, rx=4, fill=ONION_C, stroke="#c89ac6", stroke_width=2,
                             transform=f"rotate({rnd.uniform(0, 90):.0f},{x:.0f},{y:.0f})"))
            else:
                s.add(S.circle(x, y, rnd.uniform(4, 6), fill=GARLIC_C, stroke="#c9b98f", stroke_width=1.5))
    return s


def milk_carton():
    s = Svg(130, 190)
    s.add(_shadow(s, 68, 178, 56, 10))
    s.add(I.milk(s, 65, 100, 230))
    return s


def sauce_pot():
    s = Svg(160, 160)
    s.add(_shadow(s, 82, 146, 66, 10))
    s.add(_small_bowl(s, 80, 62, 66, 22, "#ffd23f"))
    s.add(S.ellipse(80, 62, 56, 16, fill=SAUCE_C, stroke=P.darken(SAUCE_C, 0.4), stroke_width=3))
    return s


def shaker_source(kind):
    s = Svg(160, 160)
    s.add(_shadow(s, 82, 148, 58, 10))
    s.add(I.draw(s, "salt" if kind == "salt" else "black_pepper", 80, 92, 170))
    return s


def garlic_bit(n):
    s = Svg(22, 22)
    r = [7, 6, 8, 5][n - 1]
    s.add(S.circle(11, 11, r, fill=GARLIC_C, stroke="#c9b98f", stroke_width=1.5))
    return s


def egg_picture(part):
    s = Svg(100, 120)
    if part == "shadow":
        s.add(_shadow(s, 54, 106, 36, 10))
    else:
        s.add(I.egg(s, 50, 58, 120))
    return s


def cracking_egg(frame):
    """The egg breaking over the bowl: cracked, opening, the yolk falling, the shell gone."""
    s = Svg(160, 220)
    c = 80
    shell = "#fff1dc"
    ol = P.outline_of(shell)
    if frame == 1:
        s.add(I.egg(s, c, 70, 120))
        s.add(S.polyline([(c - 30, 70), (c - 15, 60), (c, 74), (c + 15, 60), (c + 30, 72)], fill="none", stroke=ol,
                         stroke_width=3))
        return s
    gap = {2: 16, 3: 34, 4: 60}[frame]
    for side in (-1, 1):
        x = c + side * gap
        d = (f"M{x - 34},{60} Q{x - 34},{20} {x},{16} Q{x + 34},{20} {x + 34},{60} L{x + 16},{52} L{x},{62} "
             f"L{x - 16},{52}Z")
        s.add(P.blob(s, lambda d=d, **kw: S.path(d, transform=f"rotate({side * 20 * (frame - 1)},{x},{40})", **kw),
                     shell, sw=3, bbox=(x - 34, 16, 68, 46)))
    if frame >= 2:
        y = {2: 88, 3: 130, 4: 180}[frame]
        s.add(S.path(f"M{c - 20},{y - 20} Q{c},{y - 40} {c + 20},{y - 20} Q{c + 26},{y + 10} {c},{y + 14} "
                     f"Q{c - 26},{y + 10} {c - 20},{y - 20}Z", fill="#fffdf5", stroke="#e6dcc6", stroke_width=2,
                     opacity=0.95))
        s.add(P.blob(s, lambda **kw: S.circle(c, y, 14, **kw), "#ffb21f", sw=3, bbox=(c - 14, y - 14, 28, 28)))
    if frame == 4:
        s = Svg(160, 220)
        y = 190
        s.add(S.path(f"M{c - 24},{y - 14} Q{c},{y - 30} {c + 24},{y - 14} Q{c + 30},{y + 12} {c},{y + 16} "
                     f"Q{c - 30},{y + 12} {c - 24},{y - 14}Z", fill="#fffdf5", stroke="#e6dcc6", stroke_width=2))
        s.add(P.blob(s, lambda **kw: S.circle(c, y, 14, **kw), "#ffb21f", sw=3, bbox=(c - 14, y - 14, 28, 28)))
    return s


# ---- gloves and kneading (2/) -------------------------------------------------------------------

def _hand_path(w, h):
    """An open hand, palm to us, fingers up, wrist at the bottom of a w x h frame."""
    cx = w / 2
    fingers = [(-0.30, 0.36, 0.36), (-0.12, 0.16, 0.39), (0.07, 0.12, 0.39), (0.25, 0.2, 0.38)]
    d = [f"M{cx - w * 0.22},{h} L{cx - w * 0.24},{h * 0.62}"]
    for dx, top, width in fingers:
        x = cx + dx * w
        fw = w * 0.085
        d.append(f"L{x - fw},{h * 0.5} L{x - fw},{h * top + fw} A{fw},{fw} 0 0 1 {x + fw},{h * top + fw} "
                 f"L{x + fw},{h * 0.5}")
    d.append(f"L{cx + w * 0.34},{h * 0.56} L{cx + w * 0.44},{h * 0.42} Q{cx + w * 0.5},{h * 0.44} "
             f"{cx + w * 0.46},{h * 0.52} L{cx + w * 0.3},{h * 0.78} L{cx + w * 0.22},{h}Z")
    return " ".join(d)


def hand_picture(kind):
    """hand: the bare hand; on: the glove pulled over it (same frame); down: the stroke area."""
    w, h = 260, 360
    s = Svg(w, h)
    d = _hand_path(w, h)
    if kind == "hand":
        s.add(P.blob(s, lambda **kw: S.path(d, **kw), SKIN, sw=4, bbox=(0, 0, w, h)))
        s.add(S.path(f"M{w * 0.35},{h * 0.72} Q{w * 0.5},{h * 0.78} {w * 0.62},{h * 0.7}", fill="none",
                     stroke=P.darken(SKIN, 0.25), stroke_width=3))
        return s
    s.add(S.path(d, fill=GLOVE, stroke="#7fb4de", stroke_width=5, opacity=0.72 if kind == "on" else 0.3,
                 transform=f"translate({w / 2},{h / 2}) scale(1.06) translate({-w / 2},{-h / 2})"))
    s.add(S.rect(w * 0.26, h * 0.9, w * 0.5, h * 0.1, rx=10, fill="#a9d6ff", stroke="#7fb4de", stroke_width=4,
                 opacity=0.85))
    s.add(S.path(f"M{w * 0.3},{h * 0.4} Q{w * 0.34},{h * 0.3} {w * 0.38},{h * 0.42}", fill="none", stroke="#ffffff",
                 stroke_width=6, opacity=0.7, stroke_linecap="round"))
    return s


def folded_glove():
    s = Svg(160, 120)
    s.add(_shadow(s, 84, 100, 66, 12))
    d = "M20,40 Q20,20 44,20 H120 Q144,20 142,44 L138,86 Q136,98 120,98 H40 Q22,98 20,84Z"
    s.add(S.path(d, fill=GLOVE, stroke="#7fb4de", stroke_width=4, opacity=0.9))
    for x in (50, 74, 98, 122):
        s.add(S.path(f"M{x},24 V58", stroke="#9cc6ea", stroke_width=3, stroke_linecap="round"))
    s.add(S.rect(24, 66, 112, 26, rx=10, fill="#a9d6ff", stroke="#7fb4de", stroke_width=3))
    return s


def knead_bowl():
    s = Svg(440, 320)
    s.add(_shadow(s, 220, 304, 200, 14))
    s.add(*_mixing_bowl(s, 440, 320, color="#ffb46e", rim_cy=120))
    return s


def mixture(stage):
    """The meat mixture, from separate ingredients (1) to a smooth kneaded mound (6)."""
    s = Svg(320, 150)
    c, m = 160, 80
    t = (stage - 1) / 5
    s.add(_meat(s, c, m, 130 - 10 * t, 52 - 6 * t, color=P.mix(MEAT_RAW, MEAT_MIX, t), seed=stage, bumps=12))
    rnd = random.Random(30 + stage)
    left = int(22 * (1 - t))
    for _ in range(left):
        x, y = c + rnd.uniform(-100, 100), m + rnd.uniform(-34, 30)
        kind = rnd.choice(["onion", "garlic", "pepper", "egg"])
        col = {"onion": ONION_C, "garlic": GARLIC_C, "pepper": "#3b2f25", "egg": "#ffb21f"}[kind]
        s.add(S.circle(x, y, 5 if kind != "pepper" else 2.5, fill=col, stroke=P.darken(col, 0.3), stroke_width=1))
    if stage >= 5:
        s.add(S.ellipse(c - 30, m - 20, 40, 10, fill="#ffffff", opacity=0.3))
    return s


def kneading_hand(frame):
    """The gloved hand reaching into the bowl from the lower right, fingers down; the frames press and lift."""
    w, h = 260, 300
    s = Svg(w, h)
    press = [1.0, 0.9, 0.82, 0.94][frame - 1]
    hw, hh = 200, 280
    d = _hand_path(hw, hh)
    place = (f"translate({w / 2 + 20},{h / 2 + 10}) rotate(150) scale(1,{press}) "
             f"translate({-hw / 2},{-hh / 2})")
    s.add(S.path(d, fill=SKIN, stroke=P.darken(SKIN, 0.4), stroke_width=4, stroke_linejoin="round", transform=place))
    s.add(S.path(d, fill=GLOVE, stroke="#7fb4de", stroke_width=4, opacity=0.65, transform=place))
    return s


# ---- rolling (3/) -------------------------------------------------------------------------------

def meat_bowl():
    s = Svg(300, 200)
    s.add(_shadow(s, 150, 190, 140, 10))
    s.add(*_mixing_bowl(s, 300, 200, color="#ffb46e", rim_cy=70))
    return s


def bowl_meat(stage):
    """Meat left in the bowl: full, then less after each ball."""
    s = Svg(300, 200)
    k = [1.0, 0.78, 0.56, 0.32][stage - 1]
    s.add(_meat(s, 150, 74, 118 * k + 12, 44 * k + 8, color=MEAT_MIX, seed=10 + stage))
    return s


def cutting_board():
    s = Svg(480, 300)
    s.add(S.rect(14, 22, 460, 270, rx=36, fill="#3a2410", opacity=0.2))
    s.add(P.blob(s, lambda **kw: S.rect(6, 8, 460, 270, rx=36, **kw), BOARD, sw=5, bbox=(6, 8, 460, 270)))
    s.add(S.circle(438, 40, 12, fill=P.darken(BOARD, 0.35)))
    rnd = random.Random(2)
    for i in range(6):
        y = 50 + i * 40
        s.add(S.path(f"M40,{y} Q240,{y + rnd.uniform(-8, 8):.0f} 420,{y}", fill="none", stroke=P.darken(BOARD, 0.12),
                     stroke_width=3))
    return s


def roll_patty(stage):
    """1 a ball of meat, 2-4 rolled flatter, 5-7 patted round; 7 the finished patty."""
    # Drawn high in the frame: the ball lying in the bowl stays under the meat that is left there.
    s = Svg(180, 150)
    c, m = 90, 58
    if stage == 1:
        s.add(_shadow(s, c + 4, m + 48, 50, 10))
        s.add(_meat(s, c, m, 54, 46, color=MEAT_MIX, seed=21, bumps=8))
        return s
    rx = [0, 0, 64, 72, 78, 80, 82, 82][stage]
    ry = [0, 0, 42, 36, 32, 32, 31, 31][stage]
    s.add(_shadow(s, c + 4, m + ry + 4, rx, 10))
    s.add(_meat(s, c, m, rx, ry, color=MEAT_MIX, seed=20 + stage, bumps=14 if stage < 5 else 24))
    if stage >= 5:
        # patted: a smooth rim and finger dents
        s.add(S.ellipse(c, m, rx - 4, ry - 3, fill="none", stroke=P.darken(MEAT_MIX, 0.2), stroke_width=3))
        for i in range(stage - 4):
            x = c - 30 + i * 30
            s.add(S.ellipse(x, m, 12, 6, fill=P.darken(MEAT_MIX, 0.12), opacity=0.8))
    return s


# ---- frying (4/ and the stove) ------------------------------------------------------------------

def stove(flames=0):
    """The cooktop from above with its burner and knobs; frames 1 and 2 are the flames alone."""
    w, h = 600, 400
    s = Svg(w, h)
    bx, by = 320 - 20, 200 - 10   # the burner: design (320, 310) in a frame centred at (320, 300)
    if flames:
        rnd = random.Random(flames)
        for i in range(16):
            a = i / 16 * math.tau + (0.2 if flames == 2 else 0)
            r0 = 126
            ln = rnd.uniform(44, 62) * (1.1 if flames == 2 and i % 2 else 1)
            for col, k, wk in (("#5fb7ff", 1.0, 1.0), ("#ffb23a", 0.55, 0.5)):
                x0, y0 = bx + math.cos(a) * r0, by + math.sin(a) * r0 * 0.82
                x1, y1 = bx + math.cos(a) * (r0 + ln * k), by + math.sin(a) * (r0 + ln * k) * 0.82
                nx, ny = -math.sin(a) * 13 * wk, math.cos(a) * 13 * wk
                s.add(S.path(f"M{x0 + nx:.1f},{y0 + ny:.1f} Q{(x0 + x1) / 2 + nx:.1f},{(y0 + y1) / 2 + ny:.1f} "
                             f"{x1:.1f},{y1:.1f} Q{(x0 + x1) / 2 - nx:.1f},{(y0 + y1) / 2 - ny:.1f} "
                             f"{x0 - nx:.1f},{y0 - ny:.1f}Z", fill=col, stroke=P.darken(col, 0.3), stroke_width=2,
                             opacity=0.92))
        return s
    s.add(S.rect(10, 14, w - 20, h - 20, rx=30, fill="#3a2410", opacity=0.2))
    s.add(P.blob(s, lambda **kw: S.rect(4, 4, w - 20, h - 24, rx=30, **kw), "#e8edf3", sw=5, bbox=(4, 4, w - 20, h - 24)))
    s.add(S.ellipse(bx, by, 150, 124, fill="#4a4f58", stroke="#2b2f36", stroke_width=5))
    s.add(S.ellipse(bx, by, 120, 98, fill="#2b2f36"))
    for a in range(0, 360, 45):
        r = math.radians(a)
        s.add(S.line(bx + math.cos(r) * 40, by + math.sin(r) * 33, bx + math.cos(r) * 146, by + math.sin(r) * 120,
                     stroke="#656c78", stroke_width=10, stroke_linecap="round"))
    s.add(S.circle(bx, by, 36, fill="#656c78", stroke="#2b2f36", stroke_width=4))
    for x in (90, 510):
        s.add(P.blob(s, lambda x=x, **kw: S.circle(x, 330, 26, **kw), P.RED, sw=4, bbox=(x - 26, 304, 52, 52)))
        s.add(S.rect(x - 5, 308, 10, 26, rx=4, fill="#ffffff"))
    return s


def pan():
    """The frying pan from above, handle to the left; the body centred at (+110, +30) of the frame centre."""
    w, h = 480, 280
    s = Svg(w, h)
    cx, cy = w / 2 + 110, h / 2 - 30
    s.add(S.ellipse(cx + 8, cy + 14, 128, 102, fill="#3a2410", opacity=0.25))
    # The frame reaches past the screen's left edge; the handle stops short of it.
    s.add(P.blob(s, lambda **kw: S.rect(52, cy - 14, cx - 164, 28, rx=14, **kw), "#7a4a2a", sw=4,
                 bbox=(52, cy - 14, cx - 164, 28)))
    s.add(S.circle(72, cy, 7, fill="#3a2410"))
    s.add(S.ellipse(cx, cy, 128, 102, fill="#5b626d", stroke="#2b2f36", stroke_width=5))
    s.add(S.ellipse(cx, cy + 4, 110, 86, fill=s.rad([(0, "#4a505a"), (1, "#30343b")])))
    s.add(S.path(f"M{cx - 80},{cy - 50} Q{cx - 40},{cy - 80} {cx + 20},{cy - 82}", fill="none", stroke="#ffffff",
                 stroke_width=6, opacity=0.25, stroke_linecap="round"))
    return s


def pan_oil():
    s = Svg(220, 170)
    s.add(S.ellipse(110, 85, 104, 80, fill=s.rad([(0, "#fff2a8", 0.85), (0.7, "#f2cf3a", 0.7), (1, "#e0b020", 0.5)])))
    s.add(S.ellipse(80, 60, 30, 12, fill="#ffffff", opacity=0.45))
    return s


def oil_bottle():
    s = Svg(160, 240)
    s.add(_shadow(s, 84, 228, 62, 10))
    s.add(I.bottle(s, 80, 138, 250, "#b8d84a", cap=P.GREEN))
    s.add(S.text(80, 150, "OIL", 26, fill=P.darken(P.LEAF, 0.3)))
    return s


def fry_plate():
    s = Svg(260, 120)
    s.add(_shadow(s, 132, 80, 124, 36))
    s.add(F.plate(s, 130, 60, 124, 52))
    return s


def raw_patty():
    s = Svg(100, 80)
    s.add(_shadow(s, 52, 60, 44, 10))
    s.add(_meat(s, 50, 40, 44, 28, color=MEAT_MIX, seed=40, bumps=20))
    s.add(S.ellipse(50, 40, 40, 25, fill="none", stroke=P.darken(MEAT_MIX, 0.2), stroke_width=2))
    return s


def fry_patty(stage):
    """0 raw pink ... 6 browned with grill marks; one frame for all."""
    s = Svg(150, 110)
    c, m = 75, 55
    t = stage / 6
    col = P.mix(MEAT_MIX, F.PATTY, t)
    s.add(_meat(s, c, m, 68, 46, color=col, seed=50, bumps=22))
    if stage >= 3:
        for i in range(3):
            x = c - 34 + i * 34
            s.add(S.line(x - 16, m + 26, x + 16, m - 26, stroke=P.darken(F.PATTY, 0.45), stroke_width=5,
                         stroke_linecap="round", opacity=(stage - 2) / 4))
    if stage >= 1:
        rnd = random.Random(stage)
        for _ in range(3 + stage):
            s.add(S.circle(c + rnd.uniform(-50, 50), m + rnd.uniform(-30, 30), rnd.uniform(2, 4), fill="#fff2a8",
                           opacity=0.6))
    return s


def shovel():
    w, h = 164, 320
    s = Svg(w, h)
    # handle up, blade at the bottom centred on (82, h - 82)
    s.add(P.blob(s, lambda **kw: S.rect(70, 8, 24, 140, rx=12, **kw), "#7a4a2a", sw=4, bbox=(70, 8, 24, 140)))
    s.add(S.rect(76, 140, 12, 40, fill="#9aa6b8", stroke="#5e6978", stroke_width=3))
    d = f"M20,{h - 150} H144 Q156,{h - 150} 156,{h - 136} V{h - 20} Q156,{h - 8} 142,{h - 8} H22 Q8,{h - 8} 8,{h - 20} " \
        f"V{h - 136} Q8,{h - 150} 20,{h - 150}Z"
    s.add(P.blob(s, lambda **kw: S.path(d, **kw), STEEL, sw=4, bbox=(8, h - 150, 148, 142)))
    for x in (46, 82, 118):
        s.add(S.rect(x - 5, h - 130, 10, 70, rx=5, fill="#8d99a8"))
    return s


# ---- decorating and eating ----------------------------------------------------------------

def plate():
    s = Svg(460, 190)
    s.add(F.plate(s, 230, 90, 224, 86))
    return s


def bottom_bun():
    """The bun's lower half: a golden crust round a pale, crumbly cut face."""
    w, h = 300, 120
    s = Svg(w, h)
    top, bottom, x0, x1 = 35, 104, 10, 290
    crust = (f"M{x0},{top + 6} Q{x0},{top} {x0 + 16},{top} H{x1 - 16} Q{x1},{top} {x1},{top + 6} "
             f"L{x1 - 6},{bottom - 26} Q{x1 - 14},{bottom} {x1 - 48},{bottom} H{x0 + 48} "
             f"Q{x0 + 14},{bottom} {x0 + 6},{bottom - 26}Z")
    s.add(P.blob(s, lambda **kw: S.path(crust, **kw), P.BUN, sw=4, bbox=(x0, top, x1 - x0, bottom - top)))
    s.add(S.ellipse(w / 2, top + 6, (x1 - x0) / 2 - 6, 9, fill=CRUMB, stroke=P.darken(P.BUN, 0.25), stroke_width=2.5))
    for i in range(9):
        s.add(S.circle(36 + i * 29, top + 6 + (i % 3 - 1) * 2.5, 1.8, fill=P.darken(CRUMB, 0.18)))
    return s


def patty():
    """A fried beef patty: a thick, dark slab with grill stripes and a browned rim."""
    w, h = 300, 90
    s = Svg(w, h)
    x, y, pw, ph = 4, 16, 292, 58
    shape = lambda **kw: S.rect(x, y, pw, ph, rx=28, **kw)
    s.add(P.blob(s, shape, F.PATTY, sw=4, bbox=(x, y, pw, ph)))
    cp = s.clip(shape())
    marks = [S.path(f"M{mx},{y - 4} l-26,{ph + 8}", stroke=P.darken(F.PATTY, 0.5), stroke_width=7,
                    stroke_linecap="round", opacity=0.8) for mx in range(56, 290, 42)]
    s.add(S.g(marks, clip_path=cp))
    for i in range(14):
        s.add(S.circle(22 + i * 19.5, y + 12 + (i * 7) % 30, 2.2, fill=P.darken(F.PATTY, 0.45)))
    return s


def top_bun():
    """The sesame top bun: a glossy dome with a flat underside."""
    w, h = 300, 150
    s = Svg(w, h)
    base, crown, x0, x1 = 138, 14, 6, 294
    dome = (f"M{x0 + 8},{base} Q{x0 - 2},{base - 4} {x0},{base - 22} Q{x0 + 8},{crown} {w / 2},{crown} "
            f"Q{x1 - 8},{crown} {x1},{base - 22} Q{x1 + 2},{base - 4} {x1 - 8},{base}Z")
    s.add(P.blob(s, lambda **kw: S.path(dome, **kw), P.BUN, sw=4, bbox=(x0, crown, x1 - x0, base - crown)))
    s.add(S.path(f"M{x0 + 14},{base - 8} Q{w / 2},{base - 2} {x1 - 14},{base - 8}", fill="none",
                 stroke=P.darken(P.BUN, 0.3), stroke_width=3, opacity=0.6))
    s.add(*F.seeds(w / 2, 60, 220, 56, 11, 9))
    return s


def dec_sparkle():
    """A twinkle of yellow and white sparks round the burger as a layer lands."""
    return E.emitter("tex_sparkle.png", E.rgba(P.YELLOW), E.rgba("#ffffff", 0), maxParticles=26, duration=0.3,
                     angle=90, angleVariance=180, speed=170, speedVariance=60, particleLifespan=0.8,
                     particleLifespanVariance=0.2, startParticleSize=34, startParticleSizeVariance=10,
                     finishParticleSize=8, rotationEnd=180, rotationEndVariance=90, sourcePositionVariancex=120,
                     sourcePositionVariancey=30, blendFuncSource=770, blendFuncDestination=1)


VOICES = {
    "sound/vo_recipe_page0.mp3": "Here is what we need!",
    "sound/vo_recipe_page1.mp3": "Let's get everything ready!",
    "sound/vo_make_beef_patty.mp3": "Let's make beef patties!",
    "sound/vo_add_beef.mp3": "Add the beef!",
    "sound/vo_add_milk.mp3": "Add some milk!",
    "sound/vo_add_onion.mp3": "Add the onions!",
    "sound/vo_add_sauce.mp3": "Add the sauce!",
    "sound/vo_add_salt.mp3": "A little salt!",
    "sound/vo_add_garlic.mp3": "Add the garlic!",
    "sound/vo_add_pepper.mp3": "A little pepper!",
    "sound/vo_add_egg.mp3": "Now the egg!",
    "sound/vo_hand_mix.mp3": "Mix it with your hand!",
    "sound/vo_drag_meat.mp3": "Put the meat on the board!",
    "sound/vo_fry_beaf.mp3": "Let's fry the patties!",
    "sound/vo_pour_oil.mp3": "Pour some oil in the pan!",
    "sound/vo_drag_dry_patty.mp3": "Put a patty in the pan!",
    "sound/vo_notburn.mp3": "Don't let it burn! Tilt to flip it!",
    "sound/vo_cheese_veggies.mp3": "Now add cheese and veggies to your burger!",
    "sound/vo_eat_burger.mp3": "Yummy! Let's eat the burger!",
}


def register(pack):
    pack.picture(B + "bg/bg_make1.jpg", worktop_bg)
    pack.picture(B + "bg/bg_make2.jpg", kitchen_bg)

    for name in RECIPE_PLACES:
        pack.picture(B + f"0/{name}.png", recipe_item, name=name)
    pack.json("res/BurgerDisplayLayer.csb", recipe_layout)

    b1 = B + "1/"
    pack.picture(b1 + "bowl.png", mixing_bowl)
    for kind in ("beef", "milk", "onions", "sauce", "salt", "garlic", "pepper", "egg"):
        pack.picture(b1 + f"bowl_{kind}.png", bowl_piece, kind=kind)
    pack.picture(b1 + "beef_plate.png", beef_plate, part="plate")
    pack.picture(b1 + "beef_plate1.png", beef_plate, part="shadow")
    pack.picture(b1 + "beef_plate2.png", beef_plate, part="meat")
    for kind, stem in (("onions", "onions_bowl"), ("garlic", "garlic_bowl")):
        pack.picture(b1 + f"{stem}.png", small_bowl, kind=kind, part="bowl")
        pack.picture(b1 + f"{stem}1.png", small_bowl, kind=kind, part="shadow")
    pack.picture(b1 + "onions.png", small_bowl, kind="onions", part="contents")
    pack.picture(b1 + "garlic.png", small_bowl, kind="garlic", part="contents")
    pack.picture(b1 + "milk_1.png", milk_carton)
    pack.picture(b1 + "sauce.png", sauce_pot)
    pack.picture(b1 + "slat.png", shaker_source, kind="salt")
    pack.picture(b1 + "pepper.png", shaker_source, kind="pepper")
    spoons = {
        "milk": ("milk_spoon.png", "milk_spoon_shadow.png", "milk_spoon1_1.png", "milk_spoon1_2.png"),
        "sauce": ("sauce1.png", "sauce2.png", "sauce_spoon.png", "sauce_spoon3.png"),
        "salt": ("salt_spoon_1.png", "salt_spoon_2.png", "salt_spoon.png", "salt_spoon1.png"),
        "pepper": ("pepper_1.png", None, "pepper_spoon1.png", "pepper_spoon2.png"),
    }
    for kind, (empty, shadow, dipped, load) in spoons.items():
        pack.picture(b1 + empty, spoon_picture, kind=kind, state="empty")
        if shadow:
            pack.picture(b1 + shadow, spoon_picture, kind=kind, state="shadow")
        pack.picture(b1 + dipped, spoon_picture, kind=kind, state="dipped")
        pack.picture(b1 + load, spoon_picture, kind=kind, state="load")
    for n in (2, 3):
        pack.picture(b1 + f"milk1_{n}.png", stream_picture, color=MILK, frame=n - 2, length=150)
    for n in (1, 2):
        pack.picture(b1 + f"sauce_spoon{n}.png", stream_picture, color=SAUCE_C, frame=n - 1, length=140)
    for n in range(1, 5):
        pack.picture(b1 + f"garlic_particle{n}.png", garlic_bit, n=n)
        pack.picture(b1 + f"bowl_egg{n}.png", cracking_egg, frame=n)
    pack.picture(b1 + "egg.png", egg_picture, part="egg")
    pack.picture(b1 + "egg_shadow.png", egg_picture, part="shadow")

    b2 = B + "2/"
    pack.picture(b2 + "hand.png", hand_picture, kind="hand")
    pack.picture(b2 + "hand_gloves_big_on.png", hand_picture, kind="on")
    pack.picture(b2 + "hand_gloves_big_down.png", hand_picture, kind="down")
    pack.picture(b2 + "gloves_small.png", folded_glove)
    pack.picture(b2 + "bowl.png", knead_bowl)
    for n in range(1, 7):
        pack.picture(b2 + f"bowl_{n}.png", mixture, stage=n)
    for n in range(1, 5):
        pack.picture(b2 + f"hand_make{n}.png", kneading_hand, frame=n)

    b3 = B + "3/"
    pack.picture(b3 + "bowl.png", meat_bowl)
    for n in range(1, 5):
        pack.picture(b3 + f"bowl_beef{n}.png", bowl_meat, stage=n)
    pack.picture(b3 + "plate.png", cutting_board)
    for n in range(1, 8):
        pack.picture(b3 + f"beef_patty{n}.png", roll_patty, stage=n)

    b4 = B + "4/"
    pack.picture(STOVE + "stove.png", stove)
    pack.picture(STOVE + "stove_1.png", stove, flames=1)
    pack.picture(STOVE + "stove_2.png", stove, flames=2)
    pack.picture(b4 + "pan.png", pan)
    pack.picture(b4 + "pan_oil.png", pan_oil)
    pack.picture(b4 + "oilve oil.png", oil_bottle)
    pack.picture(b4 + "oil_spoon_1.png", spoon_picture, kind="oil", state="empty")
    pack.picture(b4 + "oil_spoon1_1.png", spoon_picture, kind="oil", state="dipped")
    pack.picture(b4 + "oil_spoon1_2.png", spoon_picture, kind="oil", state="load")
    for n in (3, 4):
        pack.picture(b4 + f"oil_spoon1_{n}.png", stream_picture, color="#f2cf3a", frame=n - 3, length=200)
    pack.picture(b4 + "plate.png", fry_plate)
    pack.picture(b4 + "beef_patty.png", raw_patty)
    for n in range(7):
        pack.picture(b4 + f"beef_patty{n}.png", fry_patty, stage=n)
    pack.picture(b4 + "shovel.png", shovel)

    for path, line in VOICES.items():
        pack.voice(path, line)
    pack.sound("sound/buter.mp3", SND.thud)

    b5 = B + "5/"
    pack.picture(b5 + "plate.png", plate)
    pack.picture(b5 + "down.png", bottom_bun)
    pack.picture(b5 + "beef_patty.png", patty)
    pack.picture(b5 + "bread_on.png", top_bun)
    pack.picture(B + "bg/bg_decoration.jpg", kitchen_bg)
    pack.picture(B + "bg/bg_decoration1.jpg", eat_bg)
    pack.plist("particle/dec.plist", dec_sparkle)
