"""The recipe card (content/make/common/menu/): the clipboard frame, one ingredient list per food
and the tick. Ticks land at (70, 580 - 60 r) in the frame's own pixels (y up), so every list puts
row r's tick box there."""
from .. import svg as S
from ..art import food as F
from ..art import ingredients as I
from ..art import paint as P
from ..art import ui
from ..svg import Svg

W, H = 480, 740
TICK_X, ROW0, STEP = 70, 580, 60

# Rows in the order the steps tick them.
RECIPES = {
    "hotdog": ("Hot Dog", 0, [("onion", "Onions"), ("oil", "Cooking oil"), ("brown_sugar", "Brown sugar"),
                              ("mustard", "Mustard"), ("paprika", "Smoked paprika"), ("chilli", "Chilli"),
                              ("olive_oil", "Olive oil"), ("garlic", "Garlic")]),
    "nachos": ("Nachos", 1, [("chips", "Tortilla chips"), ("beans", "Beans"), ("cheese", "Cheese"),
                             ("tomato", "Tomato"), ("salsa", "Salsa"), ("onion", "Onion"),
                             ("bell_pepper", "Pepper"), ("sour_cream", "Sour cream")]),
    "pizza": ("Pizza", 2, [("flour", "Flour"), ("yeast", "Yeast"), ("salt", "Salt"), ("oil", "Oil"),
                           ("water", "Water")]),
    "burger": ("Burger", 3, [("bun", "Burger bun"), ("beef", "Beef"), ("milk", "Milk"), ("egg", "Egg"),
                             ("sauce", "Sauce"), ("onion", "Onions"), ("garlic", "Garlic"), ("salt", "Salt"),
                             ("black_pepper", "Pepper")]),
    "fries": ("Fries", 4, [("potato", "Potatoes"), ("hot_oil", "Hot oil"), ("salt", "Salt"),
                           ("ketchup", "Ketchup")]),
}


def row_y(r):
    """SVG y of row r."""
    return H - (ROW0 - STEP * r)


def frame():
    s = Svg(W, H)
    board = P.darken(P.WOOD, 0.05)
    s.add(S.rect(6, 24, W - 12, H - 30, rx=30, fill=P.body_fill(s, board, strength=0.25), stroke=P.darken(board, 0.5),
                 stroke_width=5, filter=s.shadow(0, 6, 5, 0.3)))
    s.add(S.rect(24, 44, W - 48, H - 68, rx=16, fill="#fffdf6", stroke="#e9dcc2", stroke_width=3))
    for r in range(10):
        y = row_y(r) + 30
        s.add(S.line(40, y, W - 40, y, stroke="#cfe3f3", stroke_width=2))
    s.add(S.line(104, 50, 104, H - 30, stroke="#f6b5c4", stroke_width=2))
    # the clip
    metal = "#c4ccd8"
    s.add(S.rect(W / 2 - 80, 6, 160, 56, rx=18, fill=P.body_fill(s, metal, strength=0.5), stroke=P.darken(metal, 0.5),
                 stroke_width=4))
    s.add(S.circle(W / 2, 26, 10, fill="#fffdf6", stroke=P.darken(metal, 0.5), stroke_width=3))
    return s


def card(food):
    title, n, rows = RECIPES[food]
    s = Svg(W, H)
    s.add(S.text(W / 2 - 30, 128, title, 50, fill=F.FOOD_COLORS[n], stroke="#ffffff",
                 sw=10))
    s.add(S.g(F.draw_food(s, n, W - 90, 108, 80)))
    for r, (ing, label) in enumerate(rows):
        y = row_y(r)
        s.add(S.circle(TICK_X, y, 20, fill="#ffffff", stroke=P.GREEN, stroke_width=4))
        s.add(I.draw(s, ing, 140, y, 50))
        s.add(S.text(180, y + 12, label, 34, fill=P.INK, anchor="start"))
    return s


def tick():
    s = Svg(56, 56)
    s.add(ui.icon_check(28, 28, 52))
    return s


def register(pack):
    base = "content/make/common/menu/"
    pack.picture(base + "menu_frame.png", frame)
    for food in RECIPES:
        pack.picture(base + f"menu_{food}.png", card, food=food)
    pack.picture(base + "tick.png", tick)
