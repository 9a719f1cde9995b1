"""The recipe pages of the pizza, hot dog, fries and nachos: their backgrounds, the ingredient
pictures that drop in, and the layouts res/*DisplayLayer.csb whose named children are where each
picture lands (design units, 640 x 960, centre-adapted; the pictures are centred on their place).

Pictures that the food's steps use as well (same path, same frame):
- pizza: bg/bg.jpg, 0/bk1.png (720 x 460 counter, placed at (320, 320)), 0/yeast.png, 0/oil.png and
  0/salt.png (160 x 130 bowls), 0/measuring_cup0.png (150 x 130, its lip at (8, 118) from the lower
  left corner);
- fries: 0/salt.png (126 x 190 shaker, its holes at (63, 178) from the lower left corner);
- nachos: the six bowls and their fillings (170 x 130, one frame: the filling lies in the bowl's
  opening, so clipped to its own pixels it shows over the bowl).
"""
import math
import random

from .. import layout as L
from .. import svg as S
from ..art import food as F
from ..art import ingredients as I
from ..art import kitchen as K
from ..art import paint as P
from ..art import toppings as T
from ..svg import Svg

PIZZA = "content/make/pizza/"
HOTDOG = "content/make/hotdog/"
FRIES = "content/make/fries/"
NACHOS = "content/make/nachos/"

# Landing places, in drop order. Each page's rows keep clear of the button bar at the top left.
PIZZA_PLACES = {
    "water0": (150, 460), "flour0": (320, 460), "yeast": (490, 460),
    "oil": (150, 270), "measuring_cup0": (320, 270), "salt": (490, 270),
}
HOTDOG_PLACES = {
    "onions": (140, 610), "chili": (320, 610), "paprika": (500, 610),
    "sugar": (220, 440), "garlic": (420, 440),
    "mustard": (220, 270), "oil": (420, 270),
}
FRIES_PLACES = {
    "citric_acid": (150, 640), "dextrose": (320, 640), "vegetable_oil": (490, 640),
    "acid_pyrophosphate": (230, 470), "beefflavor": (410, 470),
    "potatos": (230, 290), "salt": (410, 290),
}
NACHO_PLACES = {
    "bowl_b": (120, 620), "bowl_c": (320, 620), "bowl_n": (520, 620),
    "bowl_o": (120, 450), "bowl_p": (320, 450), "bowl_t": (520, 450),
    "cream0": (220, 280), "salsa0": (420, 280),
}
# Bowl of each filled nachos bowl, its colour and its filling.
NACHO_BOWLS = {
    "bowl_b": ("#e07a4a", "beans"), "bowl_c": (P.BLUE, "cheese"), "bowl_n": (P.RED, "nachos"),
    "bowl_o": (P.PURPLE, "onion"), "bowl_p": (P.YELLOW, "pepper"), "bowl_t": (P.GREEN, "tomato"),
}

BOWL_W, BOWL_H = 170, 130
STEEL = "#c9d3de"


def recipe_layout(name, places):
    children = [L.node("node", n, position=p) for n, p in places.items()]
    return L.layout(L.node("node", name, size=(640, 960), children=children))


def _shadow(cx, cy, rx, ry):
    return S.ellipse(cx, cy, rx, ry, fill="#3a2410", opacity=0.2)


def _grains(cx, cy, rx, ry, color, n, seed, r=2.2):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        a, d = rnd.uniform(0, math.tau), math.sqrt(rnd.uniform(0, 1))
        out.append(S.circle(cx + math.cos(a) * d * rx, cy + math.sin(a) * d * ry, r, fill=color))
    return S.g(out)


def _label(s, x, y, w, h, color="#ffffff"):
    return S.rect(x, y, w, h, rx=min(w, h) * 0.18, fill=color, stroke=P.darken(color, 0.35), stroke_width=2.5)


# ---- kitchens -----------------------------------------------------------------------------------

def _wall(s, h, a, b, line, shelf_jars):
    out = [K.tiles(s, 0, 0, 720, h, a=a, b=b, line=line), K.window(s, 290, 110, 160, 150)]
    # The shelves keep clear of the button bar's corner at the upper left.
    out.append(K.shelf(s, 500, h - 90, 180))
    for x, w, jh, col, lid in shelf_jars:
        out.append(K.jar(s, x, h - 90 - jh, w, jh, col, lid=lid))
    return out


def _worktop(s, y, h, color):
    out = [S.rect(0, y, 720, 26, fill=P.darken(color, 0.25)),
           S.rect(0, y + 26, 720, h - 26, fill=P.body_fill(s, P.lighten(color, 0.25), strength=0.12))]
    for i in range(int((h - 40) / 54)):
        yy = y + 60 + i * 54
        out.append(S.path(f"M0,{yy} C240,{yy + 8} 480,{yy - 8} 720,{yy}", fill="none",
                          stroke=P.darken(color, 0.08), stroke_width=3, opacity=0.45))
    return out


def pizza_kitchen_bg():
    """The pizza kitchen: green tiles and a shelf above; the counter bk1.png stands in front, the
    cupboards show below it."""
    s = Svg(720, 1140)
    s.add(*_wall(s, 540, "#eefbe8", "#dcf3d2", "#c4e6b8",
                 [(520, 56, 66, P.RED, P.GREEN), (590, 50, 56, P.YELLOW, P.RED)]))
    s.add(K.counter(s, 0, 520, 720, 620, top=P.WOOD, front="#ffe2b0"))
    return s


def pizza_counter():
    """bk1.png: the worktop the pizza ingredients stand on, with its front edge."""
    s = Svg(720, 460)
    s.add(S.rect(0, 0, 720, 400, fill=P.body_fill(s, "#f3efe6", strength=0.12), stroke="#c9bfae", stroke_width=4))
    rnd = random.Random(3)
    for _ in range(16):
        x, y = rnd.uniform(20, 700), rnd.uniform(20, 380)
        s.add(S.path(f"M{x:.0f},{y:.0f} q{rnd.uniform(20, 60):.0f},{rnd.uniform(-15, 15):.0f} "
                     f"{rnd.uniform(60, 120):.0f},{rnd.uniform(-10, 10):.0f}", fill="none", stroke="#ddd5c6",
                     stroke_width=3, opacity=0.7))
    s.add(S.rect(0, 392, 720, 68, fill=P.body_fill(s, P.GREEN, strength=0.25), stroke=P.darken(P.GREEN, 0.45),
                 stroke_width=4))
    s.add(S.rect(0, 398, 720, 8, fill="#ffffff", opacity=0.35))
    return s


def hotdog_kitchen_bg():
    """The hot dog stand: red tiles, a shelf, and a checked cloth over the worktop from design
    height ~ 700 down, where the seven ingredients land."""
    s = Svg(720, 1140)
    s.add(*_wall(s, 340, "#fff1ee", "#ffe1dc", "#f5c6bd",
                 [(520, 56, 66, P.YELLOW, P.RED), (590, 50, 56, P.ORANGE, P.GREEN)]))
    s.add(S.rect(0, 330, 720, 26, fill=P.darken(P.RED, 0.2)))
    s.add(K.checker(s, 0, 356, 720, 784, "#fff6f2", "#ffd9d2", size=60))
    return s


def fries_board():
    """bg_choose.png: a big chopping board over the fries kitchen, its handle hole at the top."""
    s = Svg(600, 640)
    d = P.rrect_path(10, 40, 580, 590, 60)
    s.add(S.path(P.rrect_path(18, 52, 580, 590, 60), fill="#3a2410", opacity=0.2))
    s.add(P.blob(s, lambda **kw: S.path(d, **kw), "#e8b873", sw=6, bbox=(10, 40, 580, 590)))
    s.add(S.path(P.rrect_path(230, 6, 140, 70, 35), fill=P.body_fill(s, "#e8b873"), stroke=P.outline_of("#e8b873"),
                 stroke_width=6))
    s.add(S.path(P.rrect_path(262, 26, 76, 28, 14), fill="#7a5030", opacity=0.55))
    for i in range(9):
        y = 110 + i * 58
        s.add(S.path(f"M40,{y} C200,{y + 10} 400,{y - 10} 560,{y}", fill="none", stroke="#c9904d", stroke_width=3,
                     opacity=0.5))
    return s


def nachos_bg():
    """The nachos fiesta: a warm wall with bunting and a striped cloth over the table from design
    height ~ 730 down."""
    s = Svg(720, 1140)
    s.add(K.tiles(s, 0, 0, 720, 330, a="#fff0d6", b="#ffe2b8", line="#f2c98e"))
    s.add(K.bunting(s, 170, 40, 560, 40, [P.RED, P.YELLOW, P.GREEN, P.BLUE, P.PINK], flags=10))
    s.add(K.window(s, 290, 120, 160, 140))
    s.add(S.rect(0, 310, 720, 26, fill=P.darken(P.WOOD, 0.25)))
    stripes = ["#ff9a6e", "#ffd36b", "#9fdc8a", "#8fd3ff", "#ff9fc4", "#fff4dc"]
    y, i = 336, 0
    while y < 1140:
        h = 70 if i % 2 == 0 else 24
        s.add(S.rect(0, y, 720, h, fill=stripes[i % len(stripes)]))
        y += h
        i += 1
    # Calmer than the bowls on it.
    s.add(S.rect(0, 336, 720, 804, fill="#fff8ee", opacity=0.55))
    return s


# ---- pizza (0/) ---------------------------------------------------------------------------------

def water_jug():
    s = Svg(140, 170)
    s.add(_shadow(70, 160, 50, 8))
    body = "M34,30 L24,18 L62,22 L104,22 Q110,90 108,150 Q70,162 32,150 Q28,90 34,30Z"
    s.add(S.path("M104,50 Q136,56 132,96 Q128,126 106,128", fill="none", stroke="#9fd3f0", stroke_width=10,
                 stroke_linecap="round"))
    s.add(S.path("M38,72 Q70,80 106,72 Q108,110 107,148 Q70,160 33,148 Q31,110 38,72Z",
                 fill=s.lin([(0, P.lighten(P.BLUE, 0.3)), (1, P.BLUE)]), opacity=0.9))
    s.add(S.path("M38,72 Q70,80 106,72", fill="none", stroke="#ffffff", stroke_width=3, opacity=0.8))
    s.add(S.path(body, fill="#dff3ff", fill_opacity=0.35, stroke="#5f9fc6", stroke_width=4, stroke_linejoin="round"))
    s.add(S.path("M46,40 Q42,90 46,134", fill="none", stroke="#ffffff", stroke_width=6, opacity=0.7,
                 stroke_linecap="round"))
    return s


def flour_sack():
    s = Svg(150, 170)
    s.add(_shadow(75, 160, 58, 9))
    s.add(I.sack(s, 75, 95, 160, "#f6ecd9", ""))
    # a heap of flour at the open top and a wheat ear on the sack
    s.add(S.path("M40,38 Q75,8 110,38Z", fill="#ffffff", stroke="#d8cdb8", stroke_width=3))
    s.add(S.line(75, 140, 75, 82, stroke="#c99a3c", stroke_width=4, stroke_linecap="round"))
    for i in range(4):
        y = 88 + i * 12
        for side in (-1, 1):
            s.add(S.ellipse(75 + side * 9, y, 8, 4.5, fill="#e7b84a", stroke="#a57a22", stroke_width=1.5,
                            transform=f"rotate({side * -35} {75 + side * 9} {y})"))
    s.add(S.ellipse(75, 78, 4.5, 8, fill="#e7b84a", stroke="#a57a22", stroke_width=1.5))
    return s


def pizza_bowl(kind):
    """yeast.png, oil.png, salt.png: a small bowl with its contents, 160 x 130."""
    s = Svg(160, 130)
    s.add(_shadow(80, 120, 62, 9))
    fills = {"yeast": ("#d9b27a", P.ORANGE), "oil": ("#ffd84a", P.GREEN), "salt": ("#ffffff", P.BLUE)}
    fill, bowl = fills[kind]
    s.add(I.bowl(s, 80, 62, 170, fill, bowl_color=bowl))
    if kind == "yeast":
        s.add(S.path("M30,55 Q80,22 130,55Z", fill=P.body_fill(s, "#d9b27a"), stroke="#a37a44", stroke_width=3))
        s.add(_grains(80, 46, 40, 10, "#8f6534", 22, 4, r=2.4))
    elif kind == "salt":
        s.add(S.path("M30,55 Q80,24 130,55Z", fill="#ffffff", stroke="#b8c6d6", stroke_width=3))
        s.add(_grains(80, 46, 40, 10, "#b8c6d6", 20, 5, r=2))
        s.add(P.spark(62, 40, 7, fill="#9fd3ff"), P.spark(100, 44, 6, fill="#9fd3ff"))
    else:
        s.add(S.ellipse(64, 52, 16, 4, fill="#ffffff", opacity=0.7))
        s.add(S.path("M108,10 Q118,26 108,32 Q98,26 108,10Z", fill="#ffd84a", stroke="#b8901c", stroke_width=2.5))
    return s


def measuring_cup():
    """measuring_cup0.png: an empty glass cup, its lip at the upper left (8, 12 from the top)."""
    s = Svg(150, 130)
    s.add(_shadow(70, 122, 50, 7))
    s.add(S.path("M108,36 Q146,40 142,72 Q138,100 108,104", fill="none", stroke="#9fb8cc", stroke_width=11,
                 stroke_linecap="round"))
    body = "M8,12 L22,22 L112,18 Q114,70 108,118 Q66,128 30,118 Q22,70 22,22"
    s.add(S.path(body + "Z", fill="#e8f6ff", fill_opacity=0.6, stroke="#5f8fb0", stroke_width=4,
                 stroke_linejoin="round"))
    for i, w in enumerate((26, 16, 26, 16)):
        y = 44 + i * 18
        s.add(S.line(92 - w, y, 92, y, stroke=P.RED, stroke_width=3.5, stroke_linecap="round"))
    s.add(S.path("M34,30 Q30,70 36,108", fill="none", stroke="#ffffff", stroke_width=6, opacity=0.8,
                 stroke_linecap="round"))
    return s


# ---- hot dog (0/) -------------------------------------------------------------------------------

def _item(draw):
    s = Svg(150, 150)
    s.add(_shadow(75, 134, 52, 10))
    draw(s)
    return s


def hotdog_item(name):
    def onions(s):
        s.add(I.onion(s, 62, 66, 120))
        s.add(T.onion(s, 106, 104, 70))

    def chili(s):
        s.add(S.path("M40,128 Q75,100 112,128Z", fill=P.body_fill(s, "#c8321f"), stroke="#7a1e12", stroke_width=3))
        s.add(_grains(76, 120, 26, 5, "#7a1e12", 10, 7, r=1.8))
        s.add(I.chilli(s, 76, 66, 130))

    def paprika(s):
        s.add(I.shaker(s, 75, 72, 150, "#e8572e", top="#f2d9b8"))
        s.add(_label(s, 52, 74, 46, 36))
        s.add(I.chilli(s, 75, 92, 44))

    def sugar(s):
        s.add(I.sack(s, 66, 76, 130, "#c98b52", "S"))
        for x, y in ((108, 110), (124, 96), (118, 122)):
            s.add(P.blob(s, lambda x=x, y=y, **kw: S.rect(x - 10, y - 10, 20, 20, rx=3, **kw), "#b7733a", sw=2.5))

    def garlic(s):
        s.add(I.garlic(s, 75, 70, 150))

    def mustard(s):
        s.add(S.path("M64,30 L75,4 L86,30Z", fill=P.body_fill(s, P.RED), stroke=P.darken(P.RED, 0.5),
                     stroke_width=3, stroke_linejoin="round"))
        s.add(S.rect(58, 26, 34, 14, rx=4, fill=P.body_fill(s, P.RED), stroke=P.darken(P.RED, 0.5), stroke_width=3))
        s.add(P.blob(s, lambda **kw: S.rect(44, 38, 62, 92, rx=18, **kw), "#ffd21f", sw=4, bbox=(44, 38, 62, 92)))
        s.add(_label(s, 52, 68, 46, 34))
        s.add(S.path("M58,86 q6,-8 12,0 t12,0 t12,0", fill="none", stroke="#e0a800", stroke_width=5,
                     stroke_linecap="round"))

    def oil(s):
        s.add(I.bottle(s, 75, 74, 150, "#f2c53a", cap=P.GREEN))
        s.add(S.path("M75,94 Q86,108 75,114 Q64,108 75,94Z", fill="#f2c53a", stroke="#b8901c", stroke_width=2.5))

    return _item({"onions": onions, "chili": chili, "paprika": paprika, "sugar": sugar, "garlic": garlic,
                  "mustard": mustard, "oil": oil}[name])


# ---- fries (0/) ---------------------------------------------------------------------------------

def _tub(s, cx, cy, w, h, color, lid):
    """A round tub seen from the front: body with a label band, a lid on top."""
    x, y = cx - w / 2, cy - h / 2
    out = [P.blob(s, lambda **kw: S.rect(x, y + h * 0.16, w, h * 0.84, rx=w * 0.16, **kw), color, sw=4,
                  bbox=(x, y + h * 0.16, w, h * 0.84)),
           S.rect(x - 4, y, w + 8, h * 0.22, rx=8, fill=P.body_fill(s, lid), stroke=P.darken(lid, 0.5), stroke_width=4)]
    return S.g(out)


def fries_item(name):
    def citric_acid(s):
        s.add(_tub(s, 75, 78, 96, 110, "#fff3a8", P.YELLOW))
        s.add(_label(s, 39, 76, 72, 46))
        s.add(S.circle(75, 99, 19, fill="#ffd21f", stroke="#c99a00", stroke_width=3))
        s.add(S.circle(75, 99, 14, fill="#fff3a8"))
        for a in range(0, 360, 60):
            s.add(S.line(75, 99, 75 + 13 * math.cos(math.radians(a)), 99 + 13 * math.sin(math.radians(a)),
                         stroke="#ffd21f", stroke_width=2.5))

    def dextrose(s):
        s.add(I.sack(s, 75, 80, 140, "#ffffff", ""))
        for x, y in ((58, 96), (82, 96), (70, 76)):
            s.add(P.blob(s, lambda x=x, y=y, **kw: S.rect(x - 11, y - 11, 22, 22, rx=3, **kw), "#eef4fb", sw=2.5))
        s.add(S.path("M50,44 Q75,28 100,44", fill="none", stroke=P.PINK, stroke_width=5, stroke_linecap="round"))

    def vegetable_oil(s):
        s.add(I.bottle(s, 75, 74, 150, "#ffe066", cap=P.YELLOW))
        s.add(S.path("M66,92 q9,-18 18,0 q-9,14 -18,0Z", fill=P.LEAF, stroke=P.darken(P.LEAF, 0.4), stroke_width=2))

    def acid_pyrophosphate(s):
        s.add(_tub(s, 75, 80, 100, 104, "#cfe8ff", P.BLUE))
        s.add(_label(s, 39, 78, 72, 44))
        for x, y, r in ((62, 106, 8), (80, 94, 10), (92, 110, 6), (70, 90, 5)):
            s.add(S.circle(x, y, r, fill="#ffffff", stroke=P.BLUE, stroke_width=2.5))

    def beefflavor(s):
        s.add(_tub(s, 75, 80, 100, 104, "#9a5a34", P.RED))
        s.add(_label(s, 37, 76, 76, 48, color="#fff4dc"))
        s.add(I.beef(s, 75, 100, 52))

    def potatos(s):
        s.add(I.potato(s, 52, 94, 100))
        s.add(I.potato(s, 100, 100, 92))
        s.add(I.potato(s, 76, 64, 96))

    return _item({"citric_acid": citric_acid, "dextrose": dextrose, "vegetable_oil": vegetable_oil,
                  "acid_pyrophosphate": acid_pyrophosphate, "beefflavor": beefflavor, "potatos": potatos}[name])


def fries_salt():
    """salt.png: the salt shaker, its holes at the top (63, 12 from the top left)."""
    s = Svg(126, 190)
    s.add(_shadow(63, 180, 44, 8))
    s.add(P.blob(s, lambda **kw: S.rect(23, 52, 80, 128, rx=22, **kw), "#f4f7fb", sw=4, bbox=(23, 52, 80, 128)))
    s.add(S.path("M19,58 C19,-10 107,-10 107,58Z", fill=P.body_fill(s, STEEL), stroke=P.darken(STEEL, 0.5),
                 stroke_width=4))
    for dx, dy in ((0, 0), (-12, 9), (12, 9), (-22, 22), (0, 20), (22, 22)):
        s.add(S.circle(63 + dx, 12 + dy, 3.2, fill=P.darken(STEEL, 0.6)))
    s.add(_label(s, 36, 92, 54, 54, color=P.lighten(P.BLUE, 0.5)))
    s.add(S.text(63, 132, "S", 40, fill=P.darken(P.BLUE, 0.3)))
    return s


# ---- nachos (0/) --------------------------------------------------------------------------------

# The bowl's opening (SVG space of the 170 x 130 frame); fillings stay inside it or heap above it.
RIM = (85, 46, 76, 26)


def _bowl(s, color, inside=None):
    cx, cy, rx, ry = RIM
    out = [_shadow(cx, 122, 64, 8),
           S.ellipse(cx, cy, rx, ry, fill=inside or P.darken(color, 0.25), stroke=P.outline_of(color), stroke_width=4)]
    d = (f"M{cx - rx},{cy} A{rx},{ry} 0 0 0 {cx + rx},{cy} Q{cx + rx * 0.86},{cy + 72} {cx},{cy + 74} "
         f"Q{cx - rx * 0.86},{cy + 72} {cx - rx},{cy}Z")
    out.append(P.blob(s, lambda **kw: S.path(d, **kw), color, sw=4, bbox=(cx - rx, cy, 2 * rx, 74)))
    out.append(S.path(f"M{cx - rx * 0.6},{cy + 40} Q{cx},{cy + 52} {cx + rx * 0.6},{cy + 40}", fill="none",
                      stroke=P.lighten(color, 0.5), stroke_width=5, opacity=0.8, stroke_linecap="round"))
    return S.g(out)


def nacho_bowl(name):
    s = Svg(BOWL_W, BOWL_H)
    if name in NACHO_BOWLS:
        s.add(_bowl(s, NACHO_BOWLS[name][0]))
        return s
    cx, cy, rx, ry = RIM
    # cream0 and salsa0 come with what they hold
    if name == "cream0":
        s.add(_bowl(s, P.PINK, inside="#fffaf0"))
        s.add(S.path(f"M{cx - 34},{cy + 4} Q{cx - 20},{cy - 30} {cx},{cy - 34} Q{cx + 6},{cy - 20} {cx + 20},{cy - 22} "
                     f"Q{cx + 40},{cy - 10} {cx + 34},{cy + 4}Z", fill="#ffffff", stroke="#e2d6c0", stroke_width=3))
        s.add(S.path(f"M{cx - 14},{cy - 14} q10,-8 20,0", fill="none", stroke="#e2d6c0", stroke_width=3))
    else:
        s.add(_bowl(s, "#5fb8e8", inside="#d8362a"))
        s.add(_grains(cx, cy, rx * 0.8, ry * 0.7, "#ff8a6e", 14, 8, r=4))
        s.add(_grains(cx, cy, rx * 0.8, ry * 0.7, P.LEAF, 10, 9, r=3))
        s.add(_grains(cx, cy, rx * 0.7, ry * 0.6, "#fff4c8", 8, 10, r=2.5))
    return s


def nacho_filling(name):
    """The filling of a bowl, drawn in the bowl's opening (same frame as the bowl)."""
    s = Svg(BOWL_W, BOWL_H)
    cx, cy, rx, ry = RIM
    kind = NACHO_BOWLS[name][1]
    base = {"beans": "#8a4b2a", "cheese": "#ffcf3f", "nachos": "#f4bb45", "onion": "#f6effa", "pepper": "#4fae3f",
            "tomato": "#e8402e"}[kind]
    heap = (f"M{cx - rx + 6},{cy + 2} Q{cx - rx * 0.6},{cy - 24} {cx},{cy - 26} Q{cx + rx * 0.6},{cy - 24} "
            f"{cx + rx - 6},{cy + 2} A{rx - 6},{ry - 4} 0 0 1 {cx - rx + 6},{cy + 2}Z")
    s.add(S.path(heap, fill=P.body_fill(s, base), stroke=P.darken(base, 0.45), stroke_width=3))
    rnd = random.Random(len(kind))
    if kind == "beans":
        for _ in range(22):
            x, y = cx + rnd.uniform(-rx * 0.75, rx * 0.75), cy + rnd.uniform(-18, 10)
            s.add(S.ellipse(x, y, 7, 4.5, fill="#a0552e", stroke="#5a2a14", stroke_width=1.5,
                            transform=f"rotate({rnd.uniform(-40, 40):.0f} {x:.1f} {y:.1f})"))
        # the spoon standing in the beans
        s.add(S.path(f"M{cx + 18},{cy - 6} L{cx + 52},{cy - 44}", stroke=STEEL, stroke_width=9,
                     stroke_linecap="round"))
        s.add(S.path(f"M{cx + 18},{cy - 6} L{cx + 52},{cy - 44}", stroke=P.darken(STEEL, 0.4), stroke_width=2,
                     fill="none"))
    elif kind == "cheese":
        for _ in range(26):
            x, y = cx + rnd.uniform(-rx * 0.7, rx * 0.7), cy + rnd.uniform(-20, 10)
            a = rnd.uniform(-60, 60)
            s.add(S.rect(x - 11, y - 2.5, 22, 5, rx=2.5, fill="#ffe27a", stroke="#d19a10", stroke_width=1.2,
                         transform=f"rotate({a:.0f} {x:.1f} {y:.1f})"))
    elif kind == "nachos":
        for i, (dx, dy, rot) in enumerate([(-36, -6, -20), (30, -8, 25), (0, -18, 180), (-14, -4, 160),
                                           (16, -2, 10), (-48, 4, 40), (48, 2, -35)]):
            s.add(F.chip(s, cx + dx, cy + dy - 6, 44, rot, seed=i))
    elif kind == "onion":
        for _ in range(18):
            x, y = cx + rnd.uniform(-rx * 0.7, rx * 0.7), cy + rnd.uniform(-20, 8)
            s.add(S.rect(x - 6, y - 6, 12, 12, rx=3, fill="#ffffff", stroke="#b866c8", stroke_width=2,
                         transform=f"rotate({rnd.uniform(0, 90):.0f} {x:.1f} {y:.1f})"))
    elif kind == "pepper":
        for _ in range(7):
            x, y = cx + rnd.uniform(-rx * 0.62, rx * 0.62), cy + rnd.uniform(-18, 6)
            s.add(T.vegetable(s, x, y, 34, n=1))
    else:
        for _ in range(16):
            x, y = cx + rnd.uniform(-rx * 0.7, rx * 0.7), cy + rnd.uniform(-20, 8)
            s.add(S.rect(x - 7, y - 7, 14, 14, rx=3, fill=P.body_fill(s, F.TOMATO), stroke=P.darken(F.TOMATO, 0.5),
                         stroke_width=2, transform=f"rotate({rnd.uniform(0, 90):.0f} {x:.1f} {y:.1f})"))
            s.add(S.circle(x + 2, y - 1, 2, fill="#ffd0a8"))
    return s


def register(pack):
    pack.picture(PIZZA + "bg/bg.jpg", pizza_kitchen_bg)
    pack.picture(PIZZA + "0/bk1.png", pizza_counter)
    pack.picture(PIZZA + "0/water0.png", water_jug)
    pack.picture(PIZZA + "0/flour0.png", flour_sack)
    for kind in ("yeast", "oil", "salt"):
        pack.picture(PIZZA + f"0/{kind}.png", pizza_bowl, kind=kind)
    pack.picture(PIZZA + "0/measuring_cup0.png", measuring_cup)
    pack.json("res/PizzaDisplayLayer.csb", recipe_layout, name="PizzaDisplayLayer", places=PIZZA_PLACES)

    pack.picture(HOTDOG + "bg/bg_choose.jpg", hotdog_kitchen_bg)
    for name in HOTDOG_PLACES:
        pack.picture(HOTDOG + f"0/{name}.png", hotdog_item, name=name)
    pack.json("res/HotdogDisplayLayer.csb", recipe_layout, name="HotdogDisplayLayer", places=HOTDOG_PLACES)

    # The kitchen behind the board, bg/bg.jpg, is the fries flow's own.
    pack.picture(FRIES + "bg/bg_choose.png", fries_board)
    for name in FRIES_PLACES:
        if name != "salt":
            pack.picture(FRIES + f"0/{name}.png", fries_item, name=name)
    pack.picture(FRIES + "0/salt.png", fries_salt)
    pack.json("res/FriesDisplayLayer.csb", recipe_layout, name="FriesDisplayLayer", places=FRIES_PLACES)

    pack.picture(NACHOS + "bg/nachos_bg1.jpg", nachos_bg)
    for name in NACHO_PLACES:
        pack.picture(NACHOS + f"0/{name}.png", nacho_bowl, name=name)
    for name, (_color, kind) in NACHO_BOWLS.items():
        pack.picture(NACHOS + f"0/bowl_{kind}1.png", nacho_filling, name=name)
    pack.json("res/NachoDisplayLayer.csb", recipe_layout, name="NachoDisplayLayer", places=NACHO_PLACES)
