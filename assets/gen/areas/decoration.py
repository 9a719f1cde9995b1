"""Decoration pictures (content/category/, content/common/decorate/): the category bar's buttons,
the item strips' icons, the items themselves and the sticker edit frame.

- Category buttons content/category/icon/<IconImageName>.png and _h.png, 100 x 100, one per
  category of the configuration's pages (config.py PAGES); the selected one glows.
- Strip icons content/category/<name>_icon/<n>.png, 100 x 100; the strip's cell size comes from them.
- Items: burger layers content/category/<name>/<n>.png, 260 x 64 (wide flat layers stacked on a
  bun); pizza toppings content/category/beforbake/<typename>/<n>.png and their baked twins under
  afterbake/, 64 x 64 on the same frame; drink-cup toppings and stickers
  content/category/<name>/<n>.png, 90 x 90 (stickers 110 x 110).
- The edit frame content/common/decorate/public_frame_small.png (115 x 115) and public_frame.png
  (310 x 310) are nine-patches with insets 10: the line stays inside the 10-pixel border so it
  stretches cleanly; transparent_small.png and transparent.png are empty stand-ins of the same sizes.
- Bar and strip backgrounds: icon/dec_frameq1.png (640 x 260, the bar over its upper 130, the strip
  over its lower 130), icon/frame.png (the drink-cup strip, 590 x 150), icon/box2_1.png (a cup
  cell), icon/c.png (the selected cell, 110 x 110) and the frame look's icon/box_1_1.png, box_1_2.png
  and dec_icon_h.png (120 x 120)."""
from .. import svg as S
from ..art import food as F
from ..art import ingredients as I
from ..art import paint as P
from ..art import toppings as T
from ..art import ui
from ..svg import Svg
from .config import CATEGORIES, PAGES

ICON = 100
BURGER = ["cheese", "lettuce", "tomato", "onion", "pickle", "sauce"]
PIZZA = ["meat", "vegetable", "fruit"]
CUP = ["sprinkles", "candy", "fruit", "sticker"]
# The item that stands for its category on the bar button.
EMBLEM = {"onion": 2, "meat": 1, "vegetable": 2, "fruit": 2, "candy": 2, "sticker": 1}
TINT = {"cheese": P.YELLOW, "lettuce": P.GREEN, "tomato": P.RED, "onion": P.PURPLE, "pickle": P.LEAF,
        "sauce": P.ORANGE, "meat": P.RED, "vegetable": P.GREEN, "fruit": P.ORANGE, "sprinkles": P.PINK,
        "candy": P.PURPLE, "sticker": P.BLUE}
BOXES = ["#ef4a45", "#ff9a2e", "#ffd23f", "#5cc85a", "#2ec4b6", "#3aa0f0", "#ef4a45", "#9b6bdf", "#ff6fa5",
         "#a8642e", "#5a6b8c", "#ffffff"]


def _items(name):
    rec = CATEGORIES[name]
    return range(rec["beginIndex"], rec["beginIndex"] + rec["totalcount"])


def category_button(name, selected):
    """A round badge with the category's item; the selected one sits on a glowing yellow disc."""
    s = Svg(ICON, ICON)
    c = ICON / 2
    tint = TINT[name]
    if selected:
        s.add(S.circle(c, c, 49, fill=s.rad([(0, "#fff7c2", 1), (0.7, P.YELLOW, 0.9), (1, P.YELLOW, 0)])))
        s.add(S.circle(c, c + 1, 42, fill=P.round_fill(s, "#fff3a8", 0.5), stroke=P.ORANGE, stroke_width=6))
        for x, y in ((16, 20), (84, 18), (86, 80)):
            s.add(P.spark(x, y, 8))
    else:
        s.add(S.circle(c, c + 3, 43, fill=P.darken(tint, 0.3), opacity=0.5))
        s.add(S.circle(c, c, 42, fill=P.round_fill(s, "#ffffff", 0.2), stroke=tint, stroke_width=5))
    if name == "cheese":
        # The wedge with holes says "cheese" better than a flat slice.
        s.add(I.cheese(s, c, c + 2, 70))
    else:
        s.add(T.draw(s, name, c, c + 1, 66, EMBLEM.get(name, 1)))
    return s


def strip_icon(name, n):
    s = Svg(ICON, ICON)
    s.add(T.draw(s, name, ICON / 2, ICON / 2, 84, n))
    return s


def burger_layer(name, n):
    w, h = 260, 64
    s = Svg(w, h)
    s.add(T.LAYERS[name](s, w, h, n))
    return s


def topping(name, n, baked):
    s = Svg(64, 64)
    s.add(T.draw(s, name, 32, 32, 60, n, baked))
    return s


def cup_item(name, n, size):
    s = Svg(size, size)
    s.add(T.draw(s, name, size / 2, size / 2, size * 0.92, n))
    return s


def box_icon(n):
    """A fries box of design n: its colour, stripes on the second six."""
    s = Svg(ICON, ICON)
    col = BOXES[(n - 1) % len(BOXES)]
    s.add(F.fries(s, 50, 52, 86, box=col))
    if n > 6:
        cp = s.clip(S.path("M16,48 L84,48 L74,98 L26,98Z"))
        s.add(S.g([S.rect(x, 40, 6, 70, fill="#ffffff", opacity=0.55, transform=f"rotate(12 {x} 70)")
                   for x in range(14, 90, 16)], clip_path=cp))
    return s


def edit_frame(size):
    """Two-tone line (white on blue) just inside the nine-patch border, corners rounded within it."""
    s = Svg(size, size)
    s.add(S.rect(4, 4, size - 8, size - 8, rx=5, fill="none", stroke=P.darken(P.BLUE, 0.3), stroke_width=5))
    s.add(S.rect(4, 4, size - 8, size - 8, rx=5, fill="none", stroke="#ffffff", stroke_width=2.5))
    return s


def transparent(size):
    return Svg(size, size)


def zoom_handle():
    """Blue round handle with a turning arrow: drag it to scale and turn."""
    s = Svg(56, 56)
    s.add(ui.round_button(s, 28, 28, 25, P.BLUE, icon="reset", icon_scale=0.95))
    return s


def close_button():
    s = Svg(56, 56)
    s.add(ui.round_button(s, 28, 28, 25, P.RED))
    ol = P.darken(P.RED, 0.5)
    d = "M19,19 L37,37 M37,19 L19,37"
    s.add(S.path(d, fill="none", stroke=ol, stroke_width=10, stroke_linecap="round"),
          S.path(d, fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round"))
    return s


def bars_panel():
    """Behind the food pages' bars: the category bar on the upper shelf, the item strip below."""
    w, h = 640, 260
    s = Svg(w, h)
    s.add(S.rect(0, 10, w, h - 10, rx=28, fill=P.body_fill(s, "#ffe3b8", strength=0.25), stroke="#c98b4a",
                 stroke_width=5))
    s.add(S.rect(14, 20, w - 28, 108, rx=22, fill="#fff6e6", stroke="#f0c890", stroke_width=3))
    s.add(S.rect(14, 138, w - 28, 112, rx=22, fill="#fffaf2", stroke="#f0c890", stroke_width=3))
    s.add(S.rect(0, 128, w, 10, fill="#e8b070"))
    return s


def cup_strip():
    s = Svg(590, 150)
    s.add(ui.panel(s, 4, 4, 582, 142, "#bfe6ff", r=30))
    return s


def cup_cell():
    s = Svg(110, 120)
    s.add(S.rect(5, 5, 100, 110, rx=20, fill=P.body_fill(s, "#ffffff", strength=0.15), stroke="#9fc9e8",
                 stroke_width=4))
    return s


def selected_cell():
    """The glow behind the chosen item."""
    s = Svg(110, 110)
    s.add(S.rect(4, 4, 102, 102, rx=24, fill=s.rad([(0, "#fffbe0"), (0.75, "#ffe680"), (1, P.YELLOW)]),
                 stroke=P.ORANGE, stroke_width=6))
    for x, y in ((16, 16), (94, 20), (92, 92)):
        s.add(P.spark(x, y, 7))
    return s


def frame_button(look):
    s = Svg(120, 120)
    fill, edge = {"normal": ("#ffffff", "#9fc9e8"), "tapped": ("#fff3a8", P.ORANGE),
                  "selected": ("#ffe680", "#ff7a1a")}[look]
    s.add(S.rect(6, 6, 108, 108, rx=26, fill=P.body_fill(s, fill, strength=0.2), stroke=edge,
                 stroke_width=6 if look == "normal" else 8))
    return s


def register(pack):
    base = "content/category/"
    names = sorted({c for cats in PAGES.values() for c in cats})
    for name in names:
        pack.picture(f"{base}icon/icon_{name}.png", category_button, name=name, selected=False)
        pack.picture(f"{base}icon/icon_{name}_h.png", category_button, name=name, selected=True)
        for n in _items(name):
            pack.picture(f"{base}{name}_icon/{n}.png", strip_icon, name=name, n=n)
    for name in BURGER:
        for n in _items(name):
            pack.picture(f"{base}{name}/{n}.png", burger_layer, name=name, n=n)
    for name in PIZZA:
        for n in _items(name):
            pack.picture(f"{base}beforbake/{name}/{n}.png", topping, name=name, n=n, baked=False)
            pack.picture(f"{base}afterbake/{name}/{n}.png", topping, name=name, n=n, baked=True)
    for name in CUP:
        for n in _items(name):
            pack.picture(f"{base}{name}/{n}.png", cup_item, name=name, n=n, size=110 if name == "sticker" else 90)
    for n in _items("box"):
        pack.picture(f"{base}box_icon/{n}.png", box_icon, n=n)

    icon = base + "icon/"
    pack.picture(icon + "dec_frameq1.png", bars_panel)
    pack.picture(icon + "frame.png", cup_strip)
    pack.picture(icon + "box2_1.png", cup_cell)
    pack.picture(icon + "c.png", selected_cell)
    pack.picture(icon + "box_1_1.png", frame_button, look="normal")
    pack.picture(icon + "box_1_2.png", frame_button, look="tapped")
    pack.picture(icon + "dec_icon_h.png", frame_button, look="selected")

    dec = "content/common/decorate/"
    pack.picture(dec + "public_frame_small.png", edit_frame, size=115)
    pack.picture(dec + "public_frame.png", edit_frame, size=310)
    pack.picture(dec + "transparent_small.png", transparent, size=115)
    pack.picture(dec + "transparent.png", transparent, size=310)
    pack.picture(dec + "public_zoom.png", zoom_handle)
    pack.picture(dec + "public_btn_close.png", close_button)
