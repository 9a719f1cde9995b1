"""The recipe pages of the pizza, hot dog, fries and nachos: their backgrounds, the ingredient
pictures that drop in, and the layouts res/*DisplayLayer.csb whose named children are where each
picture lands (design units, 640 x 960, centre-adapted; the pictures are centred on their place).

The pictures a page shares with its food's steps (the pizza's kitchen, counter, bowls and cup, the
fries' salt shaker, the six nacho bowls and their fillings) are drawn by the steps' own areas.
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


def register(pack):
    # The kitchen, the counter, the bowls and the cup are the pizza steps' own (pizza area).
    pack.picture(PIZZA + "0/water0.png", water_jug)
    pack.picture(PIZZA + "0/flour0.png", flour_sack)
    pack.json("res/PizzaDisplayLayer.csb", recipe_layout, name="PizzaDisplayLayer", places=PIZZA_PLACES)

    pack.picture(HOTDOG + "bg/bg_choose.jpg", hotdog_kitchen_bg)
    for name in HOTDOG_PLACES:
        pack.picture(HOTDOG + f"0/{name}.png", hotdog_item, name=name)
    pack.json("res/HotdogDisplayLayer.csb", recipe_layout, name="HotdogDisplayLayer", places=HOTDOG_PLACES)

    # The kitchen behind the board and the salt shaker are the fries flow's own.
    pack.picture(FRIES + "bg/bg_choose.png", fries_board)
    for name in FRIES_PLACES:
        if name != "salt":
            pack.picture(FRIES + f"0/{name}.png", fries_item, name=name)
    pack.json("res/FriesDisplayLayer.csb", recipe_layout, name="FriesDisplayLayer", places=FRIES_PLACES)

    pack.picture(NACHOS + "bg/nachos_bg1.jpg", nachos_bg)
    # The six bowls and their fillings are the nacho steps' own (nachos area).
    for name in NACHO_PLACES:
        if not name.startswith("bowl_"):
            pack.picture(NACHOS + f"0/{name}.png", nacho_bowl, name=name)
    pack.json("res/NachoDisplayLayer.csb", recipe_layout, name="NachoDisplayLayer", places=NACHO_PLACES)
