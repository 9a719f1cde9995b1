"""The food-choice scene (content/choose/): the street background, five food carts (button picture
and a glow that fades in under it), the foods that hop on them, and the cart places
(res/ChooseLayer.csb, children tagged 0-4)."""
from .. import layout as L
from .. import svg as S
from ..art import food as F
from ..art import kitchen as K
from ..art import paint as P
from ..svg import Svg

CART = 230
NAMES = ["Hot Dog", "Nachos", "Pizza", "Burger", "Fries"]
# Cart places in design coordinates (640 x 960; the scene spreads the rows over the visible height):
# two rows of two with one between, staggered so that each food hops in the empty column above its
# own counter and no other cart stands in it; the lower row stands on the bottom of the screen.
PLACES = [(150, 742), (522, 742), (372, 426), (136, 118), (505, 118)]


def street():
    s = Svg(720, 1140)
    s.add(K.sunny_sky(s, 720, 520, horizon=520, rays=False))
    colors = [("#ffb3c7", P.RED), ("#bfe3ff", P.BLUE), ("#fff0a8", P.ORANGE), ("#c9f0c0", P.LEAF), ("#e4d4ff", P.PURPLE)]
    x = -20
    for i, (wall, roof) in enumerate(colors):
        w = 150 + (i % 2) * 30
        h = 260 + (i * 37) % 90
        s.add(K.building(s, x, 470 - h, w, h, wall, roof, seed=i))
        x += w + 6
    s.add(K.tree(s, 150, 470, 110), K.tree(s, 520, 470, 120))
    s.add(S.rect(0, 460, 720, 30, fill="#c9c2b8"), S.rect(0, 460, 720, 8, fill="#e8e2da"))
    s.add(K.checker(s, 0, 490, 720, 650, "#fde9cf", "#f8d9b0", size=60))
    s.add(S.rect(0, 490, 720, 20, fill="#000000", opacity=0.06))
    return s


def cart(n):
    s = Svg(CART, CART)
    color = F.FOOD_COLORS[n]
    ol = P.darken(color, 0.5)
    # parasol on the left
    s.add(S.rect(44, 30, 8, 80, fill="#d8dde6", stroke="#8b94a3", stroke_width=2))
    canopy = "M4,48 Q48,-6 92,48 Q81,40 70,48 Q59,40 48,48 Q37,40 26,48 Q15,40 4,48Z"
    s.add(P.blob(s, lambda **kw: S.path(canopy, **kw), color, sw=3, bbox=(4, 8, 88, 40)))
    s.add(S.path("M48,10 L26,46 M48,10 L70,46", stroke="#ffffff", stroke_width=4, opacity=0.6))
    # counter and body
    s.add(S.rect(10, 96, 210, 16, rx=8, fill=P.body_fill(s, P.WOOD), stroke=P.darken(P.WOOD, 0.5), stroke_width=3))
    body = P.rrect_path(18, 110, 194, 82, 14)
    s.add(P.blob(s, lambda **kw: S.path(body, **kw), color, sw=4, bbox=(18, 110, 194, 82)))
    s.add(S.rect(40, 122, 150, 44, rx=12, fill="#ffffff", stroke=ol, stroke_width=3))
    s.add(S.text(115, 155, NAMES[n], 28, fill=ol))
    # wheels
    for x in (58, 172):
        s.add(S.circle(x, 200, 22, fill=P.round_fill(s, "#596273"), stroke="#2f3542", stroke_width=4),
              S.circle(x, 200, 8, fill="#d8dde6"))
    return s


def glow(n):
    s = Svg(CART + 60, CART + 60)
    c = F.FOOD_COLORS[n]
    s.add(S.ellipse(145, 240, 120, 24, fill=s.rad([(0, "#3a2410", 0.35), (1, "#3a2410", 0)])))
    s.add(S.circle(145, 130, 140, fill=s.rad([(0, P.lighten(c, 0.5), 0.75), (0.6, P.lighten(c, 0.3), 0.35),
                                               (1, c, 0)])))
    for x, y, r in ((40, 50, 12), (250, 70, 10), (225, 20, 7), (30, 150, 8)):
        s.add(P.spark(x, y, r))
    return s


def cart_food(n, j):
    sizes = {(0, 0): 110, (1, 0): 110, (1, 1): 64, (2, 0): 124, (3, 0): 100, (4, 0): 92}
    k = sizes[(n, j)]
    s = Svg(k + 12, k + 12)
    c = (k + 12) / 2
    if (n, j) == (1, 1):
        s.add(F.chip(s, c, c + 4, k * 0.9, 10, seed=9))
    else:
        s.add(F.draw_food(s, n, c, c + (6 if n == 4 else 0), k * (0.86 if n == 4 else 1)))
    return s


def choose_layer():
    places = [L.node("node", f"cart{n}", tag=n, position=p) for n, p in enumerate(PLACES)]
    return L.layout(L.node("node", "ChooseLayer", size=(640, 960), children=places))


def register(pack):
    base = "content/choose/"
    pack.picture(base + "bg.jpg", street)
    for n in range(5):
        pack.picture(base + f"cart{n}_0.png", glow, n=n)
        pack.picture(base + f"cart{n}_1.png", cart, n=n)
    for n, j in ((0, 0), (1, 0), (1, 1), (2, 0), (3, 0), (4, 0)):
        pack.picture(base + f"{n}_{j}.png", cart_food, n=n, j=j)
    pack.json("res/ChooseLayer.csb", choose_layer)
